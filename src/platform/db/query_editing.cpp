/*
 * Carries a row of a dataset through its edit cycle: insert, append and edit open it,
 * setFieldValue fills it, and post, cancel or deleteRecord end it. The state goes from Browse to
 * Edit or Insert and comes back through endEdit, while backup holds the row as it was before an
 * edit. Without cached updates, post and deleteRecord run their statement at once; with them, the
 * row's status, its original values and the deleted list record what is still to be stored. Rows
 * and state change before the signals go out, so listeners already see the new situation.
 */
#include "platform/db/error.h"
#include "platform/db/query_p.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <utility>

namespace db {

// ---- Impl ------------------------------------------------------------------

void Query::Impl::checkActive() const
{
    if (state == DataSetState::Inactive)
        throw DatabaseError(QStringLiteral("Набор данных %1 закрыт").arg(name));
}

// Whitespace alone counts as no statement, so a text of blank lines also rules out this kind of
// change. The text in what ends the message and is decoded as UTF-8.
void Query::Impl::checkCanModify(const QString& sqlText, const char* what) const
{
    if (QStringView(sqlText).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Набор данных %1 не допускает %2").arg(name, QString::fromUtf8(what)));
}

// Shared by insert and append. The position must lie between 0 and the number of rows, the latter
// meaning the end. Both before handlers run while the rows are still untouched, so an exception
// from one of them leaves no half-made row.
void Query::Impl::beginRow(int position)
{
    checkBrowseMode();
    checkCanModify(q.updateSql.insertSql, "добавление записей");
    if (q.beforeInsert)
        q.beforeInsert(q);
    if (q.beforeScroll)
        q.beforeScroll(q);
    // Remembered for removeCurrentRow: cancelling an append made from row 1 goes back to row 1,
    // not to the last row.
    returnTo = current;
    rows.insert(rows.begin() + position, makeRow());
    current = position;
    // A new row has no earlier values. That is why post does not compare it with backup and cancel
    // removes it instead of restoring it.
    backup = Row();
    state = DataSetState::Insert;
    modified = false;
    bof = eof = false;
    if (signalling())
        emit q.rowInserted(position);
    emitState();
    emitCurrent();
    // The row is already in the list and announced, so a failing generator or handler must take it
    // out again before the exception goes on.
    try {
        // The key is taken now, so details created before the save carry it.
        if (q.generatorField.isSet())
            row().values()[q.fieldByName(q.generatorField.field).index()] = QVariant(qlonglong(nextKey()));
        if (q.onNewRecord)
            q.onNewRecord(q);
    } catch (...) {
        removeCurrentRow();
        throw;
    }
    // Defaults set by onNewRecord may have raised the flag; a new row the user has not touched
    // counts as unmodified.
    modified = false;
    calculateFields(current);
    notifyDetails();
    if (q.afterInsert)
        q.afterInsert(q);
    if (q.afterScroll)
        q.afterScroll(q);
}

// Undoes beginRow. With three rows and current at 1, an insert puts the new row at 1; erasing it
// brings the old row back to 1, which is also returnTo. If no row is left, the minimum is taken
// with -1 and current becomes -1.
void Query::Impl::removeCurrentRow()
{
    const int removed = current;
    rows.erase(rows.begin() + removed);
    current = std::min(returnTo, int(rows.size()) - 1);
    endEdit();
    eof = bof = rows.empty();
    if (signalling())
        emit q.rowRemoved(removed);
    emitState();
    emitCurrent();
    notifyDetails();
}

// Raising editSerial tells storeValidated that the edit it began in is over, even if another one
// has started since.
void Query::Impl::endEdit()
{
    state = DataSetState::Browse;
    modified = false;
    ++editSerial;
    ++changeSerial;
}

// Compares values, not the modified flag: a field changed from 5 to 7 and back to 5 gives false,
// and post then writes nothing. Only the first dataFieldCount values count, which leaves out the
// fields behind them. Backup must hold a row, so this is not for the Insert state.
bool Query::Impl::rowChangedSinceBackup() const
{
    const Row& r = rows[current];
    for (int i = 0; i < dataFieldCount; ++i)
        if (r.values()[i] != backup.values()[i])
            return true;
    return false;
}

// Makes the given row current for the time of the handler, because field access goes through the
// current row. Calculated values are cleared first, so one the handler skips ends up null instead
// of stale. Both the flag and the position are put back on an exception too.
void Query::Impl::calculateAll(int rowIndex)
{
    const bool any =
        std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f->kind() == FieldKind::Calculated; });
    if (!any)
        return;
    Row& r = rows[rowIndex];
    for (const auto& f : fields)
        if (f->kind() == FieldKind::Calculated)
            r.values()[f->index()] = QVariant();
    const int saved = current;
    current = rowIndex;
    calculating = true;
    try {
        q.onCalcFields(q);
    } catch (...) {
        calculating = false;
        current = saved;
        throw;
    }
    calculating = false;
    current = saved;
}

// Setting a lookup field really sets its key fields. The value is searched in the lookup dataset
// by its text, the first match wins, and the keys are copied in pairs: "A;B" with "X;Y" fills A
// from X and B from Y. A null value clears the keys without needing the lookup dataset.
void Query::Impl::setLookupValue(Field& field, const QVariant& value)
{
    const QStringList keys = field.keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList lookupKeys = field.lookupKeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (isNull(value)) {
        for (const QString& k : keys)
            q.fieldByName(k.trimmed()).clear();
        return;
    }
    Query* source = field.lookupDataSet;
    if (!source || !source->active())
        throw DatabaseError(QStringLiteral("Справочник поля %1 не открыт").arg(field.fieldName()));
    Field& result = source->fieldByName(field.lookupResultField);
    for (int r = 0; r < source->recordCount(); ++r) {
        if (result.textOf(source->valueAt(r, result.index())) != field.textOf(value))
            continue;
        for (int k = 0; k < keys.size() && k < lookupKeys.size(); ++k)
            q.fieldByName(keys[k].trimmed())
                .setValue(source->valueAt(r, source->fieldByName(lookupKeys[k].trimmed()).index()));
        return;
    }
    throw DatabaseError(QStringLiteral("Значение «%1» не найдено в справочнике").arg(value.toString()));
}

void Query::Impl::checkSettable(const Field& field) const
{
    checkActive();
    if (field.kind() == FieldKind::Calculated)
        throw DatabaseError(QStringLiteral("Поле %1 вычисляемое").arg(field.fieldName()));
    if (field.readOnly)
        throw DatabaseError(QStringLiteral("Поле %1 только для чтения").arg(field.fieldName()));
    if (state == DataSetState::Browse)
        throw DatabaseError(QStringLiteral("Набор данных %1 не в режиме редактирования").arg(name));
}

void Query::Impl::throwTooLong(const Field& field)
{
    throw DatabaseError(
        QStringLiteral("Значение поля «%1» длиннее %2 символов").arg(field.displayLabel).arg(field.size()));
}

// The new value goes into the row before the handler runs, so the handler reads it through the
// field. If the handler throws, the old value returns, provided the same edit and the same row are
// still there.
void Query::Impl::storeValidated(Field& field, QVariant value)
{
    const int index = field.index();
    QVariant old = std::exchange(row().values()[index], std::move(value));
    const quint64 serial = editSerial;
    const Bookmark id = row().id;
    try {
        field.onValidate(field);
    } catch (...) {
        // A handler that cancelled the whole edit has already restored the row.
        if (editSerial == serial && hasRow() && row().id == id)
            row().values()[index] = std::move(old);
        throw;
    }
}

// ---- Query -----------------------------------------------------------------

void Query::insert()
{
    d_->checkActive();
    d_->fetchRest();  // a change is saved and shown among every row
    d_->beginRow(d_->hasRow() ? d_->current : 0);
}

void Query::append()
{
    d_->checkActive();
    d_->fetchRest();
    d_->beginRow(int(d_->rows.size()));
}

void Query::edit()
{
    d_->checkActive();
    if (d_->state != DataSetState::Browse)
        return;
    // Comes before the test for an empty list, which is only conclusive once the remaining rows
    // are in.
    d_->fetchRest();
    if (d_->rows.empty()) {
        insert();
        return;
    }
    d_->checkCanModify(updateSql.modifySql, "изменение записей");
    if (beforeEdit)
        beforeEdit(*this);
    // Copies the whole row, including its status and original values, so cancel also restores what
    // a failed post had already marked.
    d_->backup = d_->row();
    d_->state = DataSetState::Edit;
    d_->modified = false;
    d_->emitState();
    if (afterEdit)
        afterEdit(*this);
}

void Query::post()
{
    if (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert)
        return;
    d_->requestUpdateRecord();
    if (beforePost)
        beforePost(*this);
    // An exception here leaves the state as it is, so the user can fill in the field and post
    // again.
    for (const auto& f : d_->fields)
        if (f->required && f->kind() == FieldKind::Data && f->isNull())
            throw DatabaseError(QStringLiteral("Поле «%1» должно иметь значение").arg(f->displayLabel));
    Row& r = d_->row();
    const bool inserting = d_->state == DataSetState::Insert;
    const bool changed = inserting || d_->rowChangedSinceBackup();
    if (!cachedUpdates) {
        if (inserting)
            d_->runUpdate(d_->insertStatement, updateSql.insertSql, r.values(), {});
        else if (changed)
            d_->runModify(r.values(), d_->backup.values(), nullptr);
        if (changed) {
            d_->refreshRow(r, inserting ? std::vector<QVariant>() : d_->backup.values());
            d_->transaction().noteAppliedChanges();
        }
    } else if (inserting) {
        r.status = UpdateStatus::Inserted;
    } else if (changed) {
        // Only the first change since the row was clean records the originals. Going from 1 to 2
        // and later to 3 keeps 1 as the original, and an inserted row stays Inserted.
        if (r.status == UpdateStatus::Unmodified) {
            r.status = UpdateStatus::Modified;
            r.setOriginal(d_->backup.values());
        }
        if (r.appliedEpoch != 0 && r.appliedEpoch == d_->currentEpoch()) {
            // The row's earlier change is already in the transaction: this one joins it.
            d_->runModify(r.values(), d_->backup.values(), nullptr);
            d_->transaction().noteAppliedChanges();
        }
    }
    // Reached only when the statements above succeeded; a failing one leaves the edit open, with
    // backup intact.
    d_->endEdit();
    d_->calculateFields(d_->current);
    d_->emitState();
    if (d_->signalling())
        emit rowChanged(d_->current);
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (d_->state != DataSetState::Edit && d_->state != DataSetState::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    if (d_->state == DataSetState::Insert) {
        d_->removeCurrentRow();
    } else {
        d_->row() = d_->backup;
        d_->endEdit();
        d_->emitState();
        if (d_->signalling())
            emit rowChanged(d_->current);
    }
    if (afterCancel)
        afterCancel(*this);
}

void Query::deleteRecord()
{
    d_->checkActive();
    d_->fetchRest();
    // A row still being inserted was never stored, so dropping it is the whole deletion.
    if (d_->state == DataSetState::Insert) {
        cancel();
        return;
    }
    cancel();
    if (d_->rows.empty())
        throw DatabaseError(QStringLiteral("Набор данных %1 пуст").arg(d_->name));
    d_->checkCanModify(updateSql.deleteSql, "удаление записей");
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    Row& r = d_->row();
    // An epoch of 0 never matches, even if the current one is 0 too. A row applied in epoch 4
    // counts only while the current epoch is 4.
    const bool inTransaction = r.appliedEpoch != 0 && r.appliedEpoch == d_->currentEpoch();
    if (!cachedUpdates || inTransaction) {
        // Not cached, or the row's change is already in the transaction.
        d_->runUpdate(d_->deleteStatement, updateSql.deleteSql, r.values(), r.values());
        d_->transaction().noteAppliedChanges();
    }
    // A row that was only inserted here leaves no trace in the deleted list. For others the
    // original values are kept, or the current ones if the row had not been changed.
    if (cachedUpdates && r.status != UpdateStatus::Inserted) {
        Row gone = std::move(r);
        if (gone.original().empty())
            gone.setOriginal(gone.values());
        gone.status = UpdateStatus::Deleted;
        gone.deletedAt = d_->current;
        d_->deleted.push_back(std::move(gone));
    }
    const int removed = d_->current;
    d_->rows.erase(d_->rows.begin() + removed);
    // The following row moves up into the gap; after deleting the last row the one before it
    // becomes current, and -1 means none is left.
    d_->current = std::min(removed, int(d_->rows.size()) - 1);
    d_->eof = d_->bof = d_->rows.empty();
    ++d_->changeSerial;
    if (d_->signalling())
        emit rowRemoved(removed);
    d_->emitCurrent();
    d_->notifyDetails();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

bool Query::modified() const
{
    return d_->modified;
}

void Query::setFieldValue(Field& field, const QVariant& value)
{
    // The onCalcFields handler writes straight into the row whatever the state, without marking it
    // modified or emitting signals, which also keeps calculateAll from calling itself again.
    if (d_->calculating) {  // the rows may still be coming in while the dataset opens
        if (field.kind() != FieldKind::Calculated)
            throw DatabaseError(QStringLiteral("Поле %1 нельзя менять при вычислении полей").arg(field.fieldName()));
        d_->row().values()[field.index()] = field.coerce(value);
        return;
    }
    d_->checkSettable(field);
    if (field.kind() == FieldKind::Lookup) {
        d_->setLookupValue(field, value);
        return;
    }
    QVariant coerced = field.coerce(value);
    // The length is checked after coercion, on the text that would be stored; exactly size()
    // characters still fit.
    if (field.dataType() == FieldType::String && field.size() > 0 && coerced.typeId() == QMetaType::QString &&
        static_cast<const QString*>(coerced.constData())->size() > field.size())
        d_->throwTooLong(field);
    if (field.onValidate)
        d_->storeValidated(field, std::move(coerced));
    else
        d_->row().values()[field.index()].swap(coerced);
    d_->modified = true;
    if (field.onChange)
        field.onChange(field);
    d_->calculateFields(d_->current);
    if (d_->signalling()) {
        emit fieldChanged(&field);
        emit rowChanged(d_->current);
    }
}

}  // namespace db
