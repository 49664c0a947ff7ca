#pragma once

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/data_set_follower.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Binds one control to a field of the dataset behind a data source: the
// control shows the field of the current row and follows every move and
// change of the dataset; what the user types is written to the field when
// the control is left, and whenever the dataset is about to post (a save
// or a move while the control still has the focus).
class FieldDataLink : public QObject {
    Q_OBJECT
public:
    // `control` is watched for leaving it; the link is its child.
    explicit FieldDataLink(QWidget* control);

    void setDataSource(db::DataSource* source) { follower_.setDataSource(source); }
    db::DataSource* dataSource() const { return follower_.dataSource(); }
    void setFieldName(const QString& name);
    QString fieldName() const { return fieldName_; }

    db::Query* dataSet() const { return follower_.dataSet(); }
    db::Field* field() const;  // null while the dataset is closed or lacks the field
    bool readOnly = false;     // the control's own read-only setting

    // The control may change the field: a field is bound and writable, and
    // the dataset is being edited or may be put into edit by the control.
    bool canModify() const;
    // Called when the user starts changing the control: puts the dataset
    // into edit state (when browsing and the source allows it). False when
    // the change must be refused.
    bool edit();
    // The control holds a change not yet written to the field.
    void setModified() { modified_ = true; }
    bool isModified() const { return modified_; }

    // Writes a pending change through `writeToField`; a rejected value
    // shows its error (a silent abort shows nothing) and the control shows
    // the field again. Returns false when the value was rejected.
    bool updateRecord();
    // Shows the field again, dropping a pending change.
    void reset();

    std::function<void()> readFromField;  // the control shows field() (null field: empty)
    std::function<void()> writeToField;   // the control's value into field()

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFieldChanged(db::Field* changed);
    void onRowChanged(int row);

    DataSetFollower follower_;
    QString fieldName_;
    bool modified_ = false;
    bool writing_ = false;
};

// Writes the pending changes of every control bound to `dataSet` at once,
// before the dataset itself asks for them (e.g. to read a field back): the
// same request the dataset makes before it posts.
void writePendingEdits(db::Query* dataSet);

}  // namespace ui
