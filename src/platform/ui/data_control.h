#pragma once

#include <QString>

class QWidget;

namespace db {
class DataSource;
class Field;
}  // namespace db

namespace ui {

class FieldDataLink;

// What every control bound to a field has in common: the field link and
// the accessors that name the data source and field. Controls inherit it
// beside their Qt widget class.
class DataControl {
public:
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;  // null while the dataset is closed or lacks the field
    FieldDataLink& dataLink() { return *link_; }

    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

protected:
    // The link becomes a child of `control`.
    explicit DataControl(QWidget* control);
    ~DataControl() = default;

    // The control's own read-only setting; the control is also read-only
    // whenever the field cannot be changed.
    void setLinkReadOnly(bool readOnly);
    // The user started changing the control: puts the dataset into edit and
    // marks the change pending, or shows the field again when the change is
    // refused (returns false then).
    bool beginUserChange();

    FieldDataLink* link_;  // owned by the control (child)
};

}  // namespace ui
