#pragma once

#include "platform/ui/edit_mask.h"

#include <QLineEdit>

namespace db {
class DataSource;
class Field;
}

namespace ui {

class FieldDataLink;

// A text box bound to a field. It shows the field's display text, and its
// edit text while focused; the field's edit mask (register notation)
// becomes the box's input mask, and the value is stored as the mask says.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;
    // The box's own read-only setting; the box is also read-only whenever
    // the field cannot be changed.
    void setReadOnly(bool readOnly);
    FieldDataLink& dataLink() { return *link_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void storeText();
    FieldDataLink* link_;   // owned (child)
    EditMask mask_;
};

}  // namespace ui
