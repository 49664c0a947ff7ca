/*
 * Runs one SELECT as an editable in-memory dataset: opening executes the statement, builds a Field
 * per column plus the extra lookup and calculated ones, and reads the rows whole or in timed
 * slices. Query is the outer face, and Impl holds the rows, the current position, the parameters
 * and the links to master and details. Opening and refreshing both go through reload, which fills
 * parameters from the master, executes, builds the fields and only then fetches, since rows are
 * sized by the fields. Unsaved changes are set aside under a key of the parameters their rows were
 * read with and put back when the same key is loaded again. A change of the master's row reopens
 * its open details, which notify their own details in turn.
 */
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_params_p.h"
#include "platform/db/query_p.h"
#include "platform/db/statement_p.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <cstring>

namespace db {

namespace {

// Room reserved before the first row of a fetch arrives; larger results grow the vector as usual.
constexpr std::size_t kInitialRows = 1024;
// Fetching in slices: the first slice fills a tall grid with rows to
// scroll; a later one takes a few tens of milliseconds, short enough for
// the window to answer between them.
constexpr int kFirstSliceRows = 200;
constexpr int kSliceRows = 4096;

// Overwrites the field's properties with the settings, defaults included; the display label alone
// is kept when the settings leave it empty.
void applySettings(Field& field, const FieldSettings& s)
{
    if (!s.displayLabel.isEmpty())
        field.displayLabel = s.displayLabel;
    field.visible = s.visible;
    field.displayWidth = s.displayWidth;
    field.displayFormat = s.displayFormat;
    field.editFormat = s.editFormat;
    field.editMask = s.editMask;
    field.readOnly = s.readOnly;
    field.required = s.required;
    field.onValidate = s.onValidate;
    field.onChange = s.onChange;
}

}  // namespace

// ---- Impl: shared helpers -------------------------------------------------

Query::Impl::Impl(Query& owner) : q(owner)
{
    // Single shot with no delay: a slice runs when the event loop is next reached, and fetchSlice
    // starts the timer again while rows remain. Pending window events thus get their turn between
    // slices.
    sliceTimer.setSingleShot(true);
    sliceTimer.setInterval(0);
    QObject::connect(&sliceTimer, &QTimer::timeout, &q, [this] { fetchSlice(kSliceRows); });
}

Database& Query::Impl::database()
{
    if (!q.database)
        throw DatabaseError(QStringLiteral("Для %1 не задана база данных").arg(name));
    return *q.database;
}

// Has a lasting effect: the default transaction found here is stored in the query, so a later
// change of the database's default does not reach it.
Transaction& Query::Impl::transaction()
{
    // A dataset without a transaction of its own works on the database's default one.
    if (!q.transaction)
        q.transaction = database().defaultTransaction;
    Transaction* t = q.transaction;
    if (!t)
        throw DatabaseError(QStringLiteral("Для %1 не задана транзакция").arg(name));
    return *t;
}

void Query::Impl::syncParams()
{
    // Parsing is skipped while the text is the one parsed last. QString holds a null and an empty
    // text equal, so the null check tells "never parsed" from "parsed an empty text".
    const QString current = text();
    if (current == paramsText && !paramsText.isNull())
        return;
    params.rebuild(parseNamedParams(current).names());
    paramsText = current;
}

void Query::Impl::emitReset()
{
    if (signalling())
        emit q.rowsReset();
}

void Query::Impl::emitCurrent()
{
    if (signalling())
        emit q.currentRowChanged(current);
}

void Query::Impl::requestUpdateRecord()
{
    if (signalling())
        emit q.updateRecordRequested();
}

void Query::Impl::emitState()
{
    if (signalling())
        emit q.stateChanged(state);
}

int Query::Impl::fieldIndex(const QString& fieldName) const
{
    // Forms name fields as the statement does: the exact spelling is looked
    // for first, since comparing without case costs several times more.
    // Names are compared as bytes: QString's own equality goes through the
    // general three-way comparison.
    const QStringView name(fieldName);
    // The sizes are compared first, which also keeps memcmp within both names.
    const auto named = [&](std::size_t i) {
        const QStringView own(fields[i]->fieldName());
        return own.size() == name.size() && std::memcmp(own.data(), name.data(), name.size() * sizeof(QChar)) == 0;
    };
    // A form sets a row's fields in the same order row after row: the
    // field after the one found last is looked at first.
    if (nextLookedUp < fields.size() && named(nextLookedUp))
        return int(nextLookedUp++);
    // With fields A, B, C, finding A here sets the hint to 1, so B and C are then found at once.
    // After C the hint is 3, past the end, and the next row's A comes through this loop again. The
    // hint may be out of date after the fields change, which costs only a scan, as the bound and
    // the name are checked before it is used.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (named(i)) {
            nextLookedUp = i + 1;
            return int(i);
        }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->hasName(fieldName))
            return int(i);
    return -1;
}

// Takes its id from the counter that numbers fetched rows, so the two kinds never share one.
Row Query::Impl::makeRow()
{
    Row row;
    row.values().resize(fields.size());
    row.id = nextId++;
    return row;
}

// ---- Impl: opening and closing --------------------------------------------

void Query::Impl::buildFields()
{
    // Fields are built in the order of the described columns, then the extras. An old Field that
    // still fits is moved over rather than replaced, so pointers to it outlive a reopening; one
    // whose type, size, scale or kind differs is replaced and its pointers end.
    paramSources.clear();  // the columns may stand elsewhere now
    resultColumns.clear();
    auto& described = select.impl().fields;
    std::vector<std::unique_ptr<Field>> built;
    built.reserve(described.size() + extras.size());
    // Moving a field out leaves a null pointer in the old list, hence the test of f; a second
    // column of the same name gets a field of its own.
    const auto takeExisting = [&](const QString& fieldName) -> std::unique_ptr<Field> {
        for (auto& f : fields)
            if (f && f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
                return std::move(f);
        return nullptr;
    };
    for (std::size_t i = 0; i < described.size(); ++i) {
        const Field& column = *described[i];
        std::unique_ptr<Field> field = takeExisting(column.fieldName());
        if (field && field->kind() == FieldKind::Data && field->dataType() == column.dataType() &&
            field->scale() == column.scale() && field->size() == column.size()) {
            field->setIndex(int(i));
            // A reused field keeps what was set on it directly, unless its settings were asked for
            // since the last build.
            if (settingsTouched.count(column.fieldName().toUpper()))
                applySettings(*field, settings[column.fieldName().toUpper()]);
        } else {
            field = std::make_unique<Field>(&q, int(i), column.fieldName(), column.dataType(), column.size(),
                                            column.scale());
            const auto s = settings.find(column.fieldName().toUpper());
            if (s != settings.end())
                applySettings(*field, s->second);
        }
        built.push_back(std::move(field));
    }
    // Indexes below this count are the statement's columns; the extras start at it.
    dataFieldCount = int(built.size());
    for (const ExtraField& extra : extras) {
        std::unique_ptr<Field> field = takeExisting(extra.name);
        const int index = int(built.size());
        if (field && field->kind() == extra.kind) {
            field->setIndex(index);
            if (settingsTouched.count(extra.name.toUpper()))
                applySettings(*field, settings[extra.name.toUpper()]);
        } else {
            field = std::make_unique<Field>(&q, index, extra.name, extra.type, extra.size, 0, extra.kind);
            field->keyFields = extra.keyFields;
            field->lookupDataSet = extra.lookupDataSet;
            field->lookupKeyFields = extra.lookupKeyFields;
            field->lookupResultField = extra.lookupResultField;
            const auto s = settings.find(extra.name.toUpper());
            if (s != settings.end())
                applySettings(*field, s->second);
        }
        built.push_back(std::move(field));
    }
    // Old fields that no column or extra took are destroyed here.
    fields = std::move(built);
    settingsTouched.clear();
}

// Replaces all rows by the first `limit` rows of the cursor just executed.
void Query::Impl::fetchRows(int limit)
{
    // Must come before the use count is looked at: packed rows share the block store, and while
    // one of them lives its memory cannot be reused.
    rows.clear();
    rows.reserve(kInitialRows);
    if (select.impl().output.packable()) {
        Statement::Impl& cursor = select.impl();
        // The width counts the extras too: 5 columns and 2 lookup fields give 7, and the fields
        // past the packed columns read as NULL.
        const int width = int(fields.size());
        // Taken from the cursor itself, since the query's own database and transaction can be set
        // to others while these rows are shown.
        const BlobOrigin blobs{&cursor.preparedOn->handle(), &cursor.cursorTransaction->handle(),
                               cursor.cursorGeneration};
        // A count of one means that only this query holds the store. Otherwise, say with a row
        // copy still alive, a new store is made and the old one lives until its last holder goes.
        if (packedRows && packedRows.use_count() == 1)
            packedRows->restart(cursor.output.packedColumns(), width, blobs);
        else
            packedRows = std::make_shared<PackedRows>(cursor.output.packedColumns(), width, blobs);
    } else {
        packedRows.reset();
    }
    moreRows = true;
    fetchMore(limit);
}

void Query::Impl::fetchMore(int limit)
{
    const int first = int(rows.size());
    moreRows = false;  // unless the limit stops the fetch, or when it fails
    if (packedRows)
        fetchPacked(limit);
    else
        fetchDecoded(limit);
    // Only the rows added by this call are calculated; earlier ones were done when they came.
    for (int i = first; i < int(rows.size()); ++i)
        calculateFields(i);
}

// Reaching the end of the cursor returns early and leaves moreRows false. A result of exactly
// `limit` rows still sets it, so a result of 200 rows with a limit of 200 takes one more fetch,
// which finds nothing.
void Query::Impl::fetchPacked(int limit)
{
    Statement::Impl& cursor = select.impl();
    for (int n = 0; n < limit; ++n) {
        if (!cursor.fetchNext())
            return;
        Row& row = rows.emplace_back();
        row.setPacked(packedRows, cursor.output.pack(*packedRows));
        row.id = nextId++;
    }
    moreRows = true;
}

void Query::Impl::fetchDecoded(int limit)
{
    Statement::Impl& cursor = select.impl();
    for (int n = 0; n < limit; ++n) {
        Row row;
        // Sized for every field, not just the columns: the fetch gets a plain array to fill, and
        // calculated values have their place behind it. The row made for the fetch that finds the
        // end is dropped.
        row.values().resize(fields.size());
        if (!cursor.fetchInto(row.values().data()))
            return;
        row.id = nextId++;
        rows.push_back(std::move(row));
    }
    moreRows = true;
}

void Query::Impl::fetchSlice(int limit)
{
    if (!moreRows)
        return;
    // Fetching now takes the place of a slice that is waiting. The timer is started again only
    // after fetchMore returns, so a failed fetch ends the slicing.
    sliceTimer.stop();
    const int first = int(rows.size());
    fetchMore(limit);
    if (moreRows)
        sliceTimer.start();
    // The slice after an exact multiple of the limit brings no rows; listeners then hear nothing,
    // as there is no range to report.
    if (int(rows.size()) == first)
        return;
    ++changeSerial;
    if (signalling())
        emit q.rowsFetched(first, int(rows.size()) - 1);
}

// Registers the query with the database and transaction its rows were read from. Nothing happens
// for a pair already attached, so reload can call this every time without registering twice.
void Query::Impl::attachTo(Database& db, Transaction& tr)
{
    if (attachedDatabase != &db) {
        if (attachedDatabase)
            attachedDatabase->detach(&q);
        db.attach(&q);
        attachedDatabase = &db;
    }
    if (attachedTransaction != &tr) {
        if (attachedTransaction)
            attachedTransaction->detach(&q);
        tr.attach(&q);
        attachedTransaction = &tr;
    }
}

void Query::Impl::detachAll()
{
    if (attachedDatabase)
        attachedDatabase->detach(&q);
    if (attachedTransaction)
        attachedTransaction->detach(&q);
    // Without this a later attachTo would take the query for still attached and skip registering
    // it.
    attachedDatabase = nullptr;
    attachedTransaction = nullptr;
}

void Query::Impl::clearRows()
{
    moreRows = false;
    sliceTimer.stop();
    rows.clear();
    deleted.clear();
    backup = Row();  // which may hold on to the fetched rows' blocks
    // An empty dataset stands at -1 and is at both its beginning and its end.
    current = -1;
    bof = eof = true;
    modified = false;
    // Both serials move on, so whatever was remembered under the old numbers no longer matches.
    ++editSerial;
    ++changeSerial;
}

// Closes and drops the changes set aside for other parameter values. Of the carried changes only
// those with an applied epoch stay; an epoch of 0 marks one that was not applied.
void Query::Impl::closeDiscarding()
{
    aside.clear();
    carried.erase(
        std::remove_if(carried.begin(), carried.end(), [](const CarriedChange& c) { return c.appliedEpoch == 0; }),
        carried.end());
    closeRows();
}

// Leaves the fields in place, so Field pointers stay good while the dataset is closed. Does
// nothing when it is closed already.
void Query::Impl::closeRows()
{
    if (state == DataSetState::Inactive)
        return;
    try {
        select.close();
    } catch (const DatabaseError&) {
        // The rows are all fetched; a cursor that will not close is dropped with the statement.
    }
    // Rows and state are settled before the first signal, so a listener that asks back sees a
    // closed, empty dataset.
    clearRows();
    state = DataSetState::Inactive;
    emitReset();
    emitState();
    emitCurrent();
    notifyDetails();
}

QString Query::Impl::paramsKey()
{
    std::vector<QVariant> values;
    for (int i = 0; i < params.count(); ++i)
        values.push_back(params[i].value());
    return lookupKey(values);
}

// The key belongs to the parameters the rows were read with, not to the present ones, which may
// already be new. If a master moves from 7 to 8, the changes are filed under 7 and come back when
// it returns to 7.
void Query::Impl::setAside()
{
    PendingRows pending = takePending();
    if (pending.empty())
        return;
    for (AsideRows& a : aside) {
        if (a.paramsKey != shownParamsKey)
            continue;
        // Changes already filed under this key are kept, and the new ones are added behind them.
        std::move(pending.rows.begin(), pending.rows.end(), std::back_inserter(a.pending.rows));
        std::move(pending.deleted.begin(), pending.deleted.end(), std::back_inserter(a.pending.deleted));
        return;
    }
    aside.push_back(AsideRows{shownParamsKey, std::move(pending)});
}

void Query::Impl::restoreAside(bool rebase)
{
    const auto it =
        std::find_if(aside.begin(), aside.end(), [this](const AsideRows& a) { return a.paramsKey == shownParamsKey; });
    if (it == aside.end())
        return;
    // The entry is taken out of the list before it is applied, so the same changes cannot be
    // restored twice.
    PendingRows pending = std::move(it->pending);
    aside.erase(it);
    restorePending(std::move(pending), rebase);
}

// Reopens with other parameters without losing unsaved changes, unlike Query::reopen, whose close
// discards them. On a closed dataset it only sets the parameters and opens.
void Query::Impl::reopenKeeping(const std::function<void()>& setParams)
{
    if (state != DataSetState::Inactive) {
        if (q.beforeClose)
            q.beforeClose(q);
        checkBrowseMode();
        setAside();
        closeRows();
        if (q.afterClose)
            q.afterClose(q);
    }
    if (setParams)
        setParams();
    q.open();
}

// Executes the statement again and replaces the rows, keeping the position as far as it still
// exists. It neither sets the state nor sends signals; the callers do that once it has succeeded.
void Query::Impl::reload(bool rebase, int limit)
{
    const int recNo = current;
    syncParams();  // the text may have changed since the parameters were last read
    setParamsFromMaster();
    // Computed after the master's values are in, as it names the rows about to be read.
    shownParamsKey = paramsKey();
    // Rows set aside come back in the place of their stored rows: every row must be there.
    if (std::any_of(aside.begin(), aside.end(), [this](const AsideRows& a) { return a.paramsKey == shownParamsKey; }))
        limit = std::numeric_limits<int>::max();
    Transaction& tr = transaction();
    tr.startIfInactive();
    select.database = &database();
    select.transaction = &tr;
    select.setSql(sql);
    // The statement has parameters of its own, parsed from the same text, so each value is copied
    // over by name.
    for (int i = 0; i < params.count(); ++i)
        select.params().byName(params[i].name()).setValue(params[i].value());
    select.impl().execute();
    // A failure of execute above leaves the old rows alone. From here on the fields and rows are
    // being replaced, so a failure closes the cursor and empties the dataset rather than leaving a
    // mixture.
    try {
        buildFields();
        deleted.clear();
        fetchRows(limit);
        // Comes before the position is computed, because restored changes can alter the number of
        // rows.
        restoreAside(rebase);
    } catch (...) {
        select.close();
        clearRows();
        throw;
    }
    attachTo(database(), tr);
    ++editSerial;
    ++changeSerial;
    // Position 9 with 5 rows left becomes 4; the -1 of a closed dataset becomes 0.
    current = rows.empty() ? -1 : std::clamp(recNo, 0, int(rows.size()) - 1);
    bof = current <= 0;
    eof = rows.empty();
}

// ---- Impl: master and details ---------------------------------------------

void Query::Impl::setParamsFromMaster()
{
    // Parameters are matched to the master's fields by name. One without such a field keeps its
    // value.
    Query* m = master ? master->dataSet() : nullptr;
    if (!m)
        return;
    syncParams();
    for (int i = 0; i < params.count(); ++i) {
        Field* f = m->findField(params[i].name());
        // A closed or empty master gives NULL, not the value of the row it showed last.
        if (f)
            params[i].setValue(m->active() && !m->isEmpty() ? f->value() : QVariant());
    }
}

void Query::Impl::masterChanged()
{
    if (state == DataSetState::Inactive)
        return;
    // No parameters are set here, because opening reads them from the master.
    reopenKeeping({});
}

void Query::Impl::notifyDetails()
{
    if (controlsDisabled) {
        // However many changes come while controls are disabled, the details are reopened once, by
        // enableControls.
        detailsPending = true;
        return;
    }
    // Goes through a copy, since hooks run by a reopening detail may register or unregister
    // details and change the list.
    for (Query* detail : std::vector<Query*>(details))
        detail->impl().masterChanged();
}

void Query::Impl::registerWithMaster()
{
    // Leaving the old master first keeps the query from being listed twice.
    unregisterFromMaster();
    Query* m = master ? master->dataSet() : nullptr;
    // A query that was its own master would reopen itself without end.
    if (!m || m == &q)
        return;
    m->impl().details.push_back(&q);
    masterQuery = m;
}

void Query::Impl::unregisterFromMaster()
{
    // The query registered with is remembered, as the data source may already point to another one
    // by now.
    if (masterQuery) {
        auto& list = masterQuery->impl().details;
        list.erase(std::remove(list.begin(), list.end(), &q), list.end());
    }
    masterQuery = nullptr;
}

// ---- Query ------------------------------------------------------------------

Query::Query(const QString& name, Database* database, Transaction* transaction, QObject* parent)
    : QObject(parent), database(database), transaction(transaction), d_(std::make_unique<Impl>(*this))
{
    d_->name = name;
    setObjectName(name);
    d_->select.impl().name = name;
}

Query::~Query()
{
    // Closing ends in notifyDetails, which with a nonzero count only makes a note, so no detail is
    // reopened from a query being destroyed.
    d_->controlsDisabled = 1;  // nobody listens any more
    d_->closeDiscarding();
    d_->detachAll();
    d_->unregisterFromMaster();
    QObject::disconnect(d_->masterChange);
}

QString Query::name() const
{
    return d_->name;
}

QStringList& Query::sql()
{
    return d_->sql;
}
void Query::setSql(const QString& text)
{
    d_->sql = text.split(QLatin1Char('\n'));
}
void Query::setSql(const QStringList& lines)
{
    d_->sql = lines;
}
QString Query::sqlText() const
{
    return d_->text();
}

Params& Query::params()
{
    // A changed text rebuilds the list, so a reference to a Param should not be kept across a
    // change of the SQL.
    d_->syncParams();
    return d_->params;
}

Param& Query::paramByName(const QString& name)
{
    return params().byName(name);
}

FieldSettings& Query::fieldSettings(const QString& fieldName)
{
    // Settings changed after the field was made reach it at the next opening.
    if (findField(fieldName))
        d_->settingsTouched.insert(fieldName.toUpper());
    // The upper-case key makes "Price" and "PRICE" one entry, created with defaults when first
    // asked for.
    return d_->settings[fieldName.toUpper()];
}

void Query::addLookupField(const QString& name, const QString& keyFields, Query* lookupDataSet,
                           const QString& lookupKeyFields, const QString& lookupResultField, FieldType type, int size)
{
    // Only noted here; the Field is made when the dataset is next opened or refreshed.
    d_->extras.push_back(
        ExtraField{name, FieldKind::Lookup, type, size, keyFields, lookupDataSet, lookupKeyFields, lookupResultField});
}

void Query::addCalculatedField(const QString& name, FieldType type, int size)
{
    d_->extras.push_back(ExtraField{name, FieldKind::Calculated, type, size, {}, nullptr, {}, {}});
}

void Query::removeCalculatedFields()
{
    std::erase_if(d_->extras, [](const ExtraField& extra) { return extra.kind == FieldKind::Calculated; });
}

void Query::setMasterSource(DataSource* master)
{
    // The old source is let go first, or its changes would still register this query anew.
    QObject::disconnect(d_->masterChange);
    d_->master = master;
    d_->registerWithMaster();
    if (master)
        d_->masterChange =
            QObject::connect(master, &DataSource::dataSetChanged, this, [this] { d_->registerWithMaster(); });
}

DataSource* Query::masterSource() const
{
    return d_->master;
}

void Query::open()
{
    if (active())
        return;
    // Lets beforeOpen see the master's values. reload reads them once more, so a value the hook
    // gives a parameter named like a master field is replaced.
    d_->setParamsFromMaster();
    if (beforeOpen)
        beforeOpen(*this);
    d_->reload(false, fetchInSlices ? kFirstSliceRows : std::numeric_limits<int>::max());
    if (d_->moreRows)
        d_->sliceTimer.start();
    d_->current = d_->rows.empty() ? -1 : 0;
    d_->bof = true;
    // Set only after reload has returned: an opening that throws leaves the dataset inactive.
    d_->state = DataSetState::Browse;
    d_->emitReset();
    d_->emitState();
    d_->emitCurrent();
    d_->notifyDetails();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

void Query::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    // A pending edit goes with the closing, as every change no save applied.
    if (d_->state == DataSetState::Edit)
        d_->row() = d_->backup;
    // Has to come before the closing, which clears the rows.
    d_->carryApplied();
    d_->closeDiscarding();
    if (afterClose)
        afterClose(*this);
}

void Query::reopen()
{
    close();
    open();
}

void Query::reopen(const QString& param, const QVariant& value)
{
    close();
    paramByName(param).setValue(value);
    open();
}

void Query::followMaster(const QString& param, const QVariant& value)
{
    d_->reopenKeeping([&] { paramByName(param).setValue(value); });
}

bool Query::active() const
{
    return d_->state != DataSetState::Inactive;
}

bool Query::fetching() const
{
    return d_->moreRows;
}

void Query::fetchAll()
{
    d_->fetchRest();
}

int Query::fetchedCount() const
{
    return int(d_->rows.size());
}

void Query::refresh()
{
    d_->checkActive();
    d_->checkBrowseMode();
    // Moves the unsaved changes out of the rows, so that reload can apply them to the rows it
    // reads anew.
    d_->setAside();
    try {
        d_->reload(true);
    } catch (...) {
        d_->restoreAside(false);  // the rows not read again keep their changes
        d_->emitReset();
        throw;
    }
    d_->emitReset();
    d_->emitCurrent();
    d_->notifyDetails();
}

DataSetState Query::state() const
{
    return d_->state;
}

int Query::fieldCount() const
{
    return int(d_->fields.size());
}
// Throws std::out_of_range for an index outside the fields.
Field& Query::field(int index)
{
    return *d_->fields.at(index);
}

Field* Query::findField(const QString& name)
{
    const int index = d_->fieldIndex(name);
    return index < 0 ? nullptr : d_->fields[index].get();
}

Field& Query::fieldByName(const QString& name)
{
    if (const int index = d_->fieldIndex(name); index >= 0)
        return *d_->fields[index];
    throw DatabaseError(QStringLiteral("%1: поле %2 не найдено").arg(d_->name, name));
}

std::vector<Field*> Query::fields()
{
    std::vector<Field*> result;
    for (auto& f : d_->fields)
        result.push_back(f.get());
    return result;
}

void Query::disableControls()
{
    ++d_->controlsDisabled;
}

void Query::enableControls()
{
    // Calls nest: after two disableControls the first enableControls only lowers the count to 1,
    // and the second sends the signals. A call too many has no effect.
    if (d_->controlsDisabled == 0 || --d_->controlsDisabled > 0)
        return;
    emit rowsReset();
    emit currentRowChanged(d_->current);
    if (d_->detailsPending) {
        d_->detailsPending = false;
        d_->notifyDetails();
    }
}

bool Query::controlsDisabled() const
{
    return d_->controlsDisabled > 0;
}

void Query::connectNotify(const QMetaMethod&)
{
    ++d_->connections;
}

void Query::disconnectNotify(const QMetaMethod&)
{
    // Kept from going below zero, so that a later connection still counts.
    d_->connections = std::max(d_->connections - 1, 0);
}

QVariant Query::fieldValue(const Field& field) const
{
    if (!d_->hasRow())
        return QVariant();
    return valueAt(d_->current, field.index());
}

// The value before unsaved changes: nothing for an inserted row, else the stored original, else
// the copy made when the running edit began, else the present value. Lookup and calculated fields
// have no old value and give their present one.
QVariant Query::fieldOldValue(const Field& field) const
{
    if (!d_->hasRow())
        return QVariant();
    const Row& row = d_->rows[d_->current];
    if (field.kind() != FieldKind::Data)
        return fieldValue(field);
    if (row.status == UpdateStatus::Inserted)
        return QVariant();
    if (!row.original().empty())
        return row.original()[field.index()];
    if (d_->state == DataSetState::Edit)
        return d_->backup.value(field.index());
    return row.value(field.index());
}

QVariant Query::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d_->rows.size()))
        return QVariant();
    const Field& f = *d_->fields.at(fieldIndex);
    // A lookup value is worked out at every call and not stored in the row; a calculated one was
    // stored by calculateFields.
    if (f.kind() == FieldKind::Lookup)
        return d_->lookupValue(f, d_->rows[row]);
    return d_->rows[row].value(fieldIndex);
}

QString Query::displayTextAt(int row, int fieldIndex) const
{
    const Field& f = *d_->fields.at(fieldIndex);
    // The grid asks for every cell: a stored value is read in place, not
    // copied, and a packed one is decoded alone; a text shows as it is.
    if (f.kind() == FieldKind::Data && row >= 0 && row < int(d_->rows.size())) {
        const Row& r = d_->rows[row];
        if (!r.isPacked())
            return f.displayTextOf(r.values()[fieldIndex]);
        return f.dataType() == FieldType::String ? r.packedText(fieldIndex) : f.displayTextOf(r.value(fieldIndex));
    }
    // Lookup and calculated fields come this way, as do rows out of range, which are formatted
    // from an empty value.
    return f.displayTextOf(valueAt(row, fieldIndex));
}

}  // namespace db
