#include "platform/ui/field_data_link.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/error_display.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace ui {
namespace {

std::vector<FieldDataLink*>& allLinks()
{
    static std::vector<FieldDataLink*> links;
    return links;
}

// Guards a flag for the duration of a call that may re-enter the link
// through the dataset's signals.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = saved_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

FieldDataLink::FieldDataLink(QWidget* control) : QObject(control)
{
    control->installEventFilter(this);
    allLinks().push_back(this);
}

FieldDataLink::~FieldDataLink()
{
    auto& links = allLinks();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

void FieldDataLink::setDataSource(db::DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &db::DataSource::dataSetChanged, this, &FieldDataLink::rebind);
    rebind();
}

void FieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    reset();
}

db::Query* FieldDataLink::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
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
    if (!f || readOnly || f->readOnly || f->kind() == db::FieldKind::Calculated || !source_->enabled)
        return false;
    switch (dataSet()->state()) {
    case db::DataSetState::Edit:
    case db::DataSetState::Insert:
        return true;
    case db::DataSetState::Browse:
        return source_->autoEdit;   // editing an empty dataset inserts a row
    case db::DataSetState::Inactive:
        return false;
    }
    return false;
}

bool FieldDataLink::edit()
{
    if (!canModify())
        return false;
    db::Query* query = dataSet();
    if (query->state() != db::DataSetState::Browse)
        return true;
    FlagGuard guard(writing_);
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
    modified_ = false;
    if (!field() || !writeToField)
        return true;
    bool written = true;
    {
        FlagGuard guard(writing_);
        try {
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

void FieldDataLink::rebind()
{
    if (boundQuery_)
        disconnect(boundQuery_, nullptr, this, nullptr);
    boundQuery_ = dataSet();
    if (boundQuery_) {
        connect(boundQuery_, &db::Query::rowsReset, this, &FieldDataLink::reset);
        connect(boundQuery_, &db::Query::currentRowChanged, this, &FieldDataLink::reset);
        connect(boundQuery_, &db::Query::rowChanged, this, &FieldDataLink::onRowChanged);
        connect(boundQuery_, &db::Query::fieldChanged, this, &FieldDataLink::onFieldChanged);
        connect(boundQuery_, &db::Query::updateRecordRequested, this, [this] {
            if (modified_ && !writing_)
                updateRecord();
        });
        connect(boundQuery_, &db::Query::stateChanged, this, [this](db::DataSetState state) {
            // Leaving edit state (post or cancel) shows the stored value; other
            // changes only refresh whether the control may be changed.
            if (writing_)
                return;
            if (state == db::DataSetState::Browse || !modified_)
                reset();
        });
    }
    reset();
}

void FieldDataLink::onFieldChanged(db::Field* changed)
{
    if (writing_)
        return;
    if (!changed || changed == field())
        reset();
}

void FieldDataLink::onRowChanged(int row)
{
    if (writing_ || !boundQuery_)
        return;
    if (row == boundQuery_->recNo() - 1)
        reset();
}

void writePendingEdits(db::Query* dataSet)
{
    // Copy: writing may show a message box, whose event loop may add or
    // remove links.
    const std::vector<QPointer<FieldDataLink>> links(allLinks().begin(), allLinks().end());
    for (const QPointer<FieldDataLink>& link : links) {
        if (link && link->isModified() && link->dataSet() == dataSet)
            link->updateRecord();
    }
}

}  // namespace ui
