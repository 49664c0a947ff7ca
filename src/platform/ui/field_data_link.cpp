/*
 * Carries values between a control and its field through two callbacks. The control marks its
 * change with setModified(); losing the focus or a request from the dataset then runs
 * updateRecord(), which enters edit state, writes and shows the field again. Dataset signals flow
 * the other way and end in reset(). The writing_ flag makes the row, field and state handlers
 * ignore signals raised by the link's own work.
 */
#include "platform/ui/field_data_link.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/error_display.h"

#include <QEvent>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

namespace ui {

FieldDataLink::FieldDataLink(QWidget* control) : QObject(control), follower_(this)
{
    control->installEventFilter(this);
    follower_.follow(&db::Query::rowsReset, [this] { reset(); });
    follower_.follow(&db::Query::currentRowChanged, [this] { reset(); });
    follower_.follow(&db::Query::rowChanged, [this](int row) { onRowChanged(row); });
    follower_.follow(&db::Query::fieldChanged, [this](db::Field* changed) { onFieldChanged(changed); });
    follower_.follow(&db::Query::updateRecordRequested, [this] {
        if (modified_ && !writing_)
            updateRecord();
    });
    follower_.follow(&db::Query::stateChanged, [this](db::DataSetState state) {
        // Leaving edit state (post or cancel) shows the stored value; other
        // changes only refresh whether the control may be changed.
        if (writing_)
            return;
        // A pending change survives the switch into edit or insert state, because resetting then
        // would wipe what the user has just typed.
        if (state == db::DataSetState::Browse || !modified_)
            reset();
    });
    follower_.changed = [this] { reset(); };
}

void FieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    reset();
}

db::Field* FieldDataLink::field() const
{
    db::Query* query = dataSet();
    if (!query || !query->active() || fieldName_.isEmpty())
        return nullptr;
    return query->findField(fieldName_);
}

bool FieldDataLink::canModify() const
{
    const db::Field* f = field();
    if (!f || readOnly || f->readOnly || f->kind() == db::FieldKind::Calculated || !dataSource()->enabled)
        return false;
    switch (dataSet()->state()) {
    case db::DataSetState::Edit:
    case db::DataSetState::Insert: return true;
    case db::DataSetState::Browse: return dataSource()->autoEdit;  // editing an empty dataset inserts a row
    case db::DataSetState::Inactive: return false;
    }
    return false;
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    db::Query* query = dataSet();
    // Already in edit or insert state, since canModify() has ruled out an inactive dataset.
    if (query->state() != db::DataSetState::Browse)
        return true;
    // Keeps a stateChanged raised by edit() from resetting the control. The rollback restores the
    // earlier value, so the flag stays set when updateRecord() is the caller.
    const QScopedValueRollback writing(writing_, true);
    try {
        query->edit();
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
    return query->state() == db::DataSetState::Edit;
}

bool FieldDataLink::updateRecord()
{
    if (!modified_)
        return true;
    // Cleared before writing, because the error box below can take the focus; the resulting
    // FocusOut would otherwise submit the same value again.
    modified_ = false;
    if (!field() || !writeToField)
        return true;
    bool written = true;
    {
        const QScopedValueRollback writing(writing_, true);
        try {
            // Only an exception here makes the result false. When edit() refuses, nothing is
            // written and the reset below restores the field's value.
            if (edit())
                writeToField();
        } catch (...) {
            written = false;
            showException(std::current_exception());
        }
    }
    reset();
    return written;
}

void FieldDataLink::reset()
{
    modified_ = false;
    if (readFromField)
        readFromField();
}

bool FieldDataLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A drop-down or a calendar taking the focus is not leaving the control.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            updateRecord();
    }
    return QObject::eventFilter(watched, event);
}

void FieldDataLink::onFieldChanged(db::Field* changed)
{
    if (writing_)
        return;
    // A null field names no particular one, so the control is refreshed in any case.
    if (!changed || changed == field())
        reset();
}

void FieldDataLink::onRowChanged(int row)
{
    if (writing_ || !dataSet())
        return;
    // Rows in this signal count from 0 and record numbers from 1: record 3 is row 2.
    if (row == dataSet()->recNo() - 1)
        reset();
}

void writePendingEdits(db::Query* dataSet)
{
    if (dataSet)
        emit dataSet->updateRecordRequested();
}

}  // namespace ui
