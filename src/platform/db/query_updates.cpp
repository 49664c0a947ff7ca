/*
 * Resolves lookup fields, writes cached changes through the update statements and settles them
 * when the transaction ends. The link between these is appliedEpoch: 0 marks a change as not yet
 * written, the running epoch marks it as written in this transaction. applyPending writes what
 * lacks the running epoch, and transactionEnded then either cleans those changes or sets them back
 * to 0. When rows must be dropped or read anew, takePending and restorePending carry the changes
 * across, while carryApplied keeps written ones as statements with their values.
 */
#include "platform/db/client_p.h"
#include "platform/db/error.h"
#include "platform/db/named_params_p.h"
#include "platform/db/query_p.h"
#include "platform/db/statement_p.h"

#include <QHash>
#include <algorithm>

namespace db {

namespace {

// Gives numbers equal in value the same text whatever their type: a Numeric with 500 units and
// scale 2 has unit 100 and becomes "5", as do the integer 5 and the double 5.0.
QString keyText(const QVariant& v)
{
    // Null has a text of its own, so it does not meet an empty string in an index.
    if (isNull(v))
        return QStringLiteral("\x01");
    if (v.typeId() == qMetaTypeId<Numeric>()) {
        const Numeric n = v.value<Numeric>();
        qint64 unit = 1;
        for (int i = 0; i < n.scale; ++i)
            unit *= 10;
        return n.units % unit == 0 ? QString::number(n.units / unit) : n.toString();
    }
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        // 17 significant digits are enough to keep two different doubles apart.
        return QString::number(d, 'g', 17);
    }
    return v.toString();
}

QStringList splitNames(const QString& names)
{
    QStringList result;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result << n.trimmed();
    return result;
}

}  // namespace

QString lookupKey(const std::vector<QVariant>& values)
{
    QStringList parts;
    for (const QVariant& v : values)
        parts << keyText(v);
    // The separator keeps multi-column keys distinct: without it ("1", "23") and ("12", "3") would
    // both read "123".
    return parts.join(QChar(0x1F));
}

// ---- lookups -----------------------------------------------------------------

std::vector<int> Query::Impl::keyColumns(const QString& keyFields) const
{
    // The order follows keyFields; lookups pair the columns of two datasets by position, so it
    // must be kept.
    std::vector<int> columns;
    for (const QString& n : splitNames(keyFields)) {
        const int c = fieldIndex(n);
        if (c < 0)
            throw DatabaseError(QStringLiteral("%1: поле %2 не найдено").arg(name, n));
        columns.push_back(c);
    }
    return columns;
}

// Returns the index of the first row with this key, or -1. The key must come from lookupKey with
// its values in the order of keyFields. The index is rebuilt when changeSerial has moved on, so
// code that changes rows has to raise that counter or lookups go on using old positions.
int Query::Impl::lookupRow(const QString& keyFields, const QString& key) const
{
    // Upper-cased, so spellings of the field list that differ only in case share one index.
    LookupIndex& index = lookupIndexes[keyFields.toUpper()];
    if (index.serial != changeSerial) {
        index.rows.clear();
        const std::vector<int> columns = keyColumns(keyFields);
        index.rows.reserve(qsizetype(rows.size()));
        std::vector<QVariant> values(columns.size());
        // Backwards, so the first row of a key wins.
        for (int r = int(rows.size()) - 1; r >= 0; --r) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                values[k] = rows[r].value(columns[k]);
            index.rows[lookupKey(values)] = r;
        }
        // Set last: if keyColumns throws, the index still counts as outdated and the next call
        // builds it again.
        index.serial = changeSerial;
    }
    return index.rows.value(key, -1);
}

// Builds a key from this row's key fields and finds it in the source dataset's index. A source
// that is absent or closed, an all-null key and a key without a row all give null; a result field
// that does not exist throws.
QVariant Query::Impl::lookupValue(const Field& field, const Row& row) const
{
    Query* source = field.lookupDataSet;
    if (!source || !source->active())
        return QVariant();
    std::vector<QVariant> values;
    bool allNull = true;
    for (const int c : keyColumns(field.keyFields)) {
        values.push_back(row.value(c));
        allNull = allNull && isNull(values.back());
    }
    // Only a wholly null key stops here; a partly null one is looked up, with null matching null.
    if (allNull)
        return QVariant();
    // The index covers only fetched rows, so a key further down would be missed without this.
    source->fetchAll();
    const Impl& other = source->impl();
    const int r = other.lookupRow(field.lookupKeyFields, lookupKey(values));
    if (r < 0)
        return QVariant();
    const int result = other.fieldIndex(field.lookupResultField);
    if (result < 0)
        throw DatabaseError(QStringLiteral("%1: поле %2 не найдено").arg(other.name, field.lookupResultField));
    return source->valueAt(r, result);
}

// ---- update statements ---------------------------------------------------------

Statement& Query::Impl::statementFor(std::unique_ptr<Statement>& statement, const QString& sqlText)
{
    if (!statement)
        statement = std::make_unique<Statement>(name);
    // Set on each call, so a reused statement follows the dataset's present database and
    // transaction.
    statement->database = &database();
    statement->transaction = &transaction();
    if (statement->impl().text() != sqlText) {
        statement->setSql(sqlText);
        // Both caches hold positions resolved for the old text; kept, they would bind or store
        // values in the wrong columns.
        paramSources.erase(statement.get());
        resultColumns.erase(statement.get());
    }
    return *statement;
}

Query::Impl::ParamSource Query::Impl::paramSource(const QString& param) const
{
    int column = fieldIndex(param);
    bool old = false;
    // The full name is tried first, so a field really called OLD_X wins over the prefix. Otherwise
    // OLD_PRICE means column PRICE of the original values, and NEW_PRICE the same column of the
    // current ones.
    if (column < 0) {
        const QString prefix = param.left(4).toUpper();
        old = prefix == QLatin1String("OLD_");
        if (old || prefix == QLatin1String("NEW_"))
            column = fieldIndex(param.mid(4));
    }
    if (column < 0)
        throw DatabaseError(QStringLiteral("%1: параметру %2 не соответствует поле").arg(name, param));
    return {column, old};
}

namespace {

// Lives as long as the program because runUpdate keeps its address among the bound values; a
// temporary null would leave a dangling pointer.
const QVariant kNoValue;

// Read in place: an update statement takes every parameter of every row from here.
inline const QVariant& sourceValue(const Query::Impl::ParamSource& source, const std::vector<QVariant>& values,
                                   const std::vector<QVariant>& oldValues)
{
    // An inserted row has no originals, so its OLD_ parameters are null.
    if (source.old)
        return oldValues.empty() ? kNoValue : oldValues[source.column];
    return values[source.column];
}

}  // namespace

// Returns a copy, unlike sourceValue, so carryApplied can keep the value after the row is gone.
QVariant Query::Impl::updateParamValue(const QString& param, const std::vector<QVariant>& values,
                                       const std::vector<QVariant>& oldValues) const
{
    return sourceValue(paramSource(param), values, oldValues);
}

// Runs one update statement for one row. Both value vectors must stay unchanged until execQuery
// returns, as the statement reads them through pointers.
void Query::Impl::runUpdate(std::unique_ptr<Statement>& statement, const QString& sqlText,
                            const std::vector<QVariant>& values, const std::vector<QVariant>& oldValues)
{
    if (QStringView(sqlText).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Для набора данных %1 не задан запрос сохранения").arg(name));
    Statement& update = statementFor(statement, sqlText);
    Params& ps = update.params();
    std::vector<ParamSource>& sources = paramSources[&update];
    // The counts differ on the first run of a new text, since statementFor dropped the old entry;
    // later rows reuse the resolved columns.
    if (int(sources.size()) != ps.count()) {
        sources.clear();
        for (int i = 0; i < ps.count(); ++i)
            sources.push_back(paramSource(ps[i].name()));
    }
    // The values are bound from the row where they stand, not copied into
    // the statement's parameters first.
    boundValues.resize(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        boundValues[i] = &sourceValue(sources[i], values, oldValues);
    try {
        update.impl().execQuery(boundValues.data());
    } catch (const ParamEncodingError& e) {
        // Named as the form names the field, for the user to find it.
        QString reason = e.message();
        reason[0] = reason[0].toLower();
        // The error's parameter number indexes sources, which were filled in parameter order, and
        // so leads back to the field.
        const Field& field = *fields[size_t(sources[size_t(e.param)].column)];
        throw DatabaseError(QStringLiteral("Поле «%1»: %2").arg(field.displayLabel, reason));
    }
}

// Copies a result row into the dataset row by field name. Columns that match no data field,
// calculated and lookup fields included, get -1 and are skipped.
void Query::Impl::copyStoredValues(Row& row, Statement& statement)
{
    std::vector<int>& columns = resultColumns[&statement];
    if (int(columns.size()) != statement.fieldCount()) {
        columns.clear();
        for (int i = 0; i < statement.fieldCount(); ++i) {
            const int column = fieldIndex(statement.field(i).fieldName());
            columns.push_back(column >= 0 && column < dataFieldCount ? column : -1);
        }
    }
    // The statement's row is read anew by its next run: its values move.
    std::vector<QVariant>& stored = statement.impl().row;
    std::vector<QVariant>& values = row.values();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] >= 0)
            values[columns[i]] = std::move(stored[i]);
}

// Reads the row back with refreshSql, using the row's own values as parameters. When no row is
// found, the values stay as they were.
void Query::Impl::refreshRow(Row& row, const std::vector<QVariant>& oldValues)
{
    if (QStringView(q.updateSql.refreshSql).trimmed().isEmpty())
        return;
    runUpdate(refreshStatement, q.updateSql.refreshSql, row.values(), oldValues);
    if (!refreshStatement->eof())
        copyStoredValues(row, *refreshStatement);
    refreshStatement->close();
}

// Gives 0 outside a transaction, the same value that marks a change as unwritten.
quint64 Query::Impl::currentEpoch()
{
    Transaction& tr = transaction();
    return tr.inTransaction() ? tr.handle().epoch : 0;
}

// Writes one inserted or modified row and then reads it back if so configured. The epoch is set
// only on the ways out that succeed, so a row whose statement throws still counts as unwritten.
void Query::Impl::applyRow(Row& row)
{
    const quint64 epoch = currentEpoch();
    if (row.status == UpdateStatus::Inserted) {
        runUpdate(insertStatement, q.updateSql.insertSql, row.values(), {});
        if (!q.updateSql.refreshInserted) {
            row.appliedEpoch = epoch;
            return;
        }
    } else if (!runModify(row.values(), row.original(), &row)) {
        row.appliedEpoch = epoch;  // changed back to what is stored: nothing to write
        return;
    }
    if (QStringView(q.updateSql.refreshSql).trimmed().isEmpty()) {
        row.appliedEpoch = epoch;  // nothing is read back: the row holds what was written
        return;
    }
    // Copied because refreshRow overwrites the values. Say the user changed PRICE from 10 to 12
    // and left NAME at A, while the stored NAME is now B. NAME was written as it started, so its
    // original becomes B; PRICE differs, so its original stays 10.
    const std::vector<QVariant> written = row.values();
    refreshRow(row, row.original());
    // Columns this user left alone follow what is stored now; the changed
    // ones keep the value the user started from, for the next comparison.
    if (!row.original().empty())
        for (int i = 0; i < dataFieldCount; ++i)
            if (written[i] == row.original()[i])
                row.setOriginal(i, row.values()[i]);
    row.appliedEpoch = epoch;
}

// The originals serve as both current and old values, so the statement looks for the row as it was
// stored, not as it was edited before the delete.
void Query::Impl::applyDeleted(Row& row)
{
    runUpdate(deleteStatement, q.updateSql.deleteSql, row.original(), row.original());
    row.appliedEpoch = currentEpoch();
}

// Rows written but not committed still count, because their status changes only when they are
// cleaned. Carried changes count only while unwritten.
bool Query::Impl::hasPending() const
{
    if (!q.cachedUpdates)
        return false;
    return !deleted.empty() || !aside.empty() ||
           std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.status != UpdateStatus::Unmodified; }) ||
           std::any_of(carried.begin(), carried.end(), [](const CarriedChange& c) { return c.appliedEpoch == 0; });
}

// Writes the changes the running transaction does not hold yet, so a second save in the same
// transaction skips what the first wrote. Nothing is committed here, and an exception leaves the
// changes before it marked with the epoch.
void Query::Impl::applyPending()
{
    if (!hasPending())
        return;
    reservedKeys = ReservedKeys();
    Transaction& tr = transaction();
    tr.startIfInactive();
    tr.noteAppliedChanges();
    // Read after the transaction is started: before that it could be 0, and unwritten changes
    // would then look already written.
    const quint64 epoch = currentEpoch();
    // Carried changes are older than anything the rows hold now: they go first.
    for (CarriedChange& c : carried) {
        if (c.appliedEpoch == epoch)
            continue;
        Statement& statement = statementFor(carriedStatement, c.sql);
        for (const auto& [param, value] : c.params)
            statement.paramByName(param).setValue(value);
        statement.execQuery();
        if (c.mustFindRow && statement.rowsAffected() == 0)
            throw UpdateConflict(QStringLiteral("Другой пользователь уже изменил или удалил запись, которую вы "
                                                "правили. Ничего не сохранено."));
        // Set after the conflict check, so a change that found no row stays unwritten.
        c.appliedEpoch = epoch;
    }
    // Deletes first, so a key deleted and entered again does not collide.
    const auto applyAll = [&](std::vector<Row>& changed, std::vector<Row>& gone) {
        for (Row& r : gone)
            if (r.appliedEpoch != epoch)
                applyDeleted(r);
        for (Row& r : changed)
            if (r.status != UpdateStatus::Unmodified && r.appliedEpoch != epoch)
                applyRow(r);
    };
    // Rows set aside under other masters are saved too, before the ones shown.
    for (AsideRows& a : aside)
        applyAll(a.pending.rows, a.pending.deleted);
    applyAll(rows, deleted);
}

// Leaves only unmodified rows in the dataset and does not adjust the current index; the caller has
// to.
PendingRows Query::Impl::takePending()
{
    PendingRows pending;
    pending.deleted = std::move(deleted);
    deleted.clear();
    // The moved-from rows stay in place until the erase below, which still recognises them because
    // moving a Row leaves its status readable.
    for (Row& r : rows)
        if (r.status != UpdateStatus::Unmodified)
            pending.rows.push_back(std::move(r));
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.status != UpdateStatus::Unmodified; }),
        rows.end());
    return pending;
}

// Derives the key from the statements: a condition on :OLD_ID yields the ID column. The delete
// statement is asked only when the modify statement names no such field; an empty result means
// rows cannot be matched.
std::vector<int> Query::Impl::rowKeyColumns() const
{
    for (const QString* text : {&q.updateSql.modifySql, &q.updateSql.deleteSql}) {
        std::vector<int> columns;
        for (const QString& param : parseNamedParams(*text).names()) {
            if (!param.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                continue;
            const int column = fieldIndex(param.mid(4));
            if (column >= 0 && column < dataFieldCount)
                columns.push_back(column);
        }
        if (!columns.empty())
            return columns;
    }
    return {};
}

namespace {

// Uses the original key when there is one, so a row whose key the user edited is still found under
// its stored key.
QString rowKey(const Row& row, const std::vector<int>& columns)
{
    std::vector<QVariant> key;
    for (const int c : columns)
        key.push_back(row.original().empty() ? row.value(c) : row.original()[c]);
    return lookupKey(key);
}

}  // namespace

// Deletes are handled first, then changed rows replace their stored ones, and new rows are
// collected for the end. The indexes in the stored map refer to the rows as read, so nothing is
// removed or appended until both loops are done.
void Query::Impl::restorePending(PendingRows pending, bool rebase)
{
    if (pending.empty())
        return;
    const std::vector<int> columns = rowKeyColumns();
    QHash<QString, int> stored;
    if (!columns.empty())
        for (int i = 0; i < int(rows.size()); ++i)
            stored.insert(rowKey(rows[i], columns), i);
    // Without key columns no row is matched: changed rows go to the end and unwritten deletes are
    // dropped.
    const auto storedRow = [&](const Row& r) { return columns.empty() ? -1 : stored.value(rowKey(r, columns), -1); };
    // A change already in the transaction is in the rows just read: the
    // stored row is then no original to rebase on.
    const auto rebased = [&](const Row& r) { return rebase && r.appliedEpoch == 0; };

    std::vector<bool> gone(rows.size(), false);
    for (Row& r : pending.deleted) {
        const int at = storedRow(r);
        if (at < 0 && r.appliedEpoch == 0)
            continue;  // nobody stores this row any more
        if (at >= 0) {
            if (rebased(r))
                r.setOriginal(rows[at].values());
            gone[at] = true;
        }
        // A delete already written may have no row among those read. It is kept, placed at the
        // end, because a rollback makes it pending again.
        r.deletedAt = at < 0 ? int(rows.size()) : at;
        deleted.push_back(std::move(r));
    }
    std::vector<Row> added;
    for (Row& r : pending.rows) {
        const int at = storedRow(r);
        // A row without a stored counterpart is appended, and so is one whose stored row was just
        // deleted: key 7 deleted and entered again must not land in the place about to be removed.
        if (at < 0 || gone[at]) {
            added.push_back(std::move(r));
            continue;
        }
        if (rebased(r) && r.status == UpdateStatus::Modified)
            rebaseOnto(r, rows[at]);
        rows[at] = std::move(r);
        calculateFields(at);
    }
    std::vector<Row> kept;
    kept.reserve(rows.size() + added.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!gone[i])
            kept.push_back(std::move(rows[i]));
    for (Row& r : added)
        kept.push_back(std::move(r));
    rows = std::move(kept);
    // The appended rows are the last ones: with 10 rows of which 2 were added, this covers indexes
    // 8 and 9. It waits for the assignment above because calculateFields works on indexes into
    // rows.
    for (int i = int(rows.size()) - int(added.size()); i < int(rows.size()); ++i)
        calculateFields(i);
    // Row positions have moved, so the lookup indexes must be rebuilt.
    ++changeSerial;
}

// Must run while the rows still exist. Only changes written in the running transaction are turned
// into statements; unwritten ones are passed over. The order is that of applyPending, set-aside
// rows first and deletes before the rest, so a replay after a rollback runs in the same sequence.
void Query::Impl::carryApplied()
{
    const quint64 epoch = currentEpoch();
    if (epoch == 0)
        return;
    const auto carry = [&](const QString& sqlText, const std::vector<QVariant>& values,
                           const std::vector<QVariant>& oldValues, bool mustFindRow = false) {
        if (sqlText.isNull())
            return;  // a row changed back to what is stored
        CarriedChange change{sqlText, {}, epoch, mustFindRow};
        for (const QString& param : parseNamedParams(sqlText).names())
            change.params.emplace_back(param, updateParamValue(param, values, oldValues));
        carried.push_back(std::move(change));
    };
    const auto carryAll = [&](const std::vector<Row>& changed, const std::vector<Row>& gone) {
        for (const Row& r : gone)
            if (r.appliedEpoch == epoch)
                carry(q.updateSql.deleteSql, r.original(), r.original());
        for (const Row& r : changed) {
            if (r.status == UpdateStatus::Unmodified || r.appliedEpoch != epoch)
                continue;
            // Only a modified row demands to find its record when replayed; inserts and deletes do
            // not.
            if (r.status == UpdateStatus::Inserted)
                carry(q.updateSql.insertSql, r.values(), {});
            else
                carry(changedColumnsUpdate(r.values(), r.original()), r.values(), r.original(), true);
        }
    };
    for (const AsideRows& a : aside)
        carryAll(a.pending.rows, a.pending.deleted);
    carryAll(rows, deleted);
}

// Keeps the current values and drops the marks of a change. The emptied original matters, since
// rowKey and the OLD_ parameters read it as having no earlier version.
void Query::Impl::markClean(Row& row)
{
    row.status = UpdateStatus::Unmodified;
    row.setOriginal({});
    row.appliedEpoch = 0;
}

// Settles the changes written in the given epoch. For a row written in epoch 5, a commit makes it
// clean, while a rollback sets its epoch to 0 so that applyPending writes it again. Changes with
// another epoch keep their state in rows, deletes and set-aside rows. The epoch must not be 0,
// which would match unwritten changes too.
void Query::Impl::transactionEnded(quint64 epoch, bool committed, bool retaining)
{
    const auto inEpoch = [epoch](const auto& change) { return change.appliedEpoch == epoch; };
    const auto dropIn = [&](auto& list) { list.erase(std::remove_if(list.begin(), list.end(), inEpoch), list.end()); };
    // A full end closed the datasets; what a closed one still carries
    // pending was applied by no save that is still running.
    if (!retaining)
        carried.erase(
            std::remove_if(carried.begin(), carried.end(), [](const CarriedChange& c) { return c.appliedEpoch == 0; }),
            carried.end());
    if (committed) {
        // What was applied is stored now: those rows are clean, and rows
        // set aside have nothing left to wait for.
        dropIn(deleted);
        dropIn(carried);
        for (Row& r : rows)
            if (inEpoch(r))
                markClean(r);
        for (AsideRows& a : aside) {
            dropIn(a.pending.deleted);
            dropIn(a.pending.rows);
        }
        aside.erase(std::remove_if(aside.begin(), aside.end(), [](const AsideRows& a) { return a.pending.empty(); }),
                    aside.end());
        return;
    }
    if (!retaining)
        carried.clear();  // the transaction's work is gone
    // Rolled back: the applied changes are cached again, waiting for the next save.
    const auto pendingAgain = [&](auto& list) {
        for (auto& change : list)
            if (inEpoch(change))
                change.appliedEpoch = 0;
    };
    pendingAgain(carried);
    pendingAgain(deleted);
    pendingAgain(rows);
    for (AsideRows& a : aside) {
        pendingAgain(a.pending.deleted);
        pendingAgain(a.pending.rows);
    }
}

// Hands out keys from a reserved block and asks the generator when it is used up. Blocks grow with
// the keys taken since the last save: 1, 1, 2, 4, 8 and so on, up to 256.
qint64 Query::Impl::nextKey()
{
    constexpr int kMaxReserved = 256;
    ReservedKeys& keys = reservedKeys;
    const int step = q.generatorField.incrementBy;
    if (keys.left == 0) {
        const int count = std::clamp(keys.takenInBatch, 1, kMaxReserved);
        Statement& generator =
            statementFor(generatorStatement, generatorSql(q.generatorField.generator, step * count));
        generator.execQuery();
        // GEN_ID gives the last value of the block it moved over.
        keys.next = generator.field(0).asInteger() - qint64(step) * (count - 1);
        keys.left = count;
        generator.close();
    }
    const qint64 key = keys.next;
    keys.next += step;
    --keys.left;
    ++keys.takenInBatch;
    return key;
}

// ---- Query -----------------------------------------------------------------------

bool Query::updatesPending() const
{
    return d_->hasPending();
}

UpdateStatus Query::updateStatus() const
{
    return d_->hasRow() ? d_->rows[d_->current].status : UpdateStatus::Unmodified;
}

// Posts an open edit first so that it is saved with the rest. The rows keep their changed status,
// as the transaction may still be rolled back.
void Query::applyUpdates()
{
    d_->checkActive();
    post();
    d_->applyPending();
}

// Writes nothing and does not look at the epochs: changes not yet applied lose their marks too and
// would not be saved later. Call it after applyUpdates has succeeded.
void Query::commitUpdates()
{
    for (Row& r : d_->rows)
        d_->markClean(r);
    d_->deleted.clear();
    d_->carried.clear();
    d_->aside.clear();
}

// Returns the dataset to its stored state: inserted rows go, modified ones take back their
// originals and deleted ones return. Carried and set-aside changes are dropped even when the
// dataset is closed.
void Query::cancelUpdates()
{
    d_->carried.clear();
    d_->aside.clear();
    if (!active())
        return;
    cancel();
    std::vector<Row> kept;
    kept.reserve(d_->rows.size() + d_->deleted.size());
    for (Row& r : d_->rows) {
        if (r.status == UpdateStatus::Inserted)
            continue;
        // Must come before markClean, which empties the original.
        if (r.status == UpdateStatus::Modified)
            r.values() = r.original();
        d_->markClean(r);
        kept.push_back(std::move(r));
    }
    // Undone last to first, as each position was noted when the earlier deletes were already gone.
    // From A B C, deleting A and then B notes 0 twice; putting back B and then A at 0 restores A B
    // C.
    for (auto it = d_->deleted.rbegin(); it != d_->deleted.rend(); ++it) {
        Row r = std::move(*it);
        // Dropping inserted rows can leave the noted position past the end, hence the clamp.
        const int at = std::clamp(r.deletedAt, 0, int(kept.size()));
        d_->markClean(r);
        r.deletedAt = -1;
        kept.insert(kept.begin() + at, std::move(r));
    }
    d_->deleted.clear();
    d_->rows = std::move(kept);
    for (int i = 0; i < int(d_->rows.size()); ++i)
        d_->calculateFields(i);
    // Keeps the index, not the row, so another row may be current afterwards.
    d_->current = d_->rows.empty() ? -1 : std::clamp(d_->current, 0, int(d_->rows.size()) - 1);
    d_->bof = d_->eof = d_->rows.empty();
    ++d_->changeSerial;
    // Signals go out last, when rows, flags and the serial agree with each other.
    d_->emitReset();
    d_->emitCurrent();
    d_->notifyDetails();
}

}  // namespace db
