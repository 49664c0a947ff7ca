#pragma once

#include <QPlainTextEdit>

namespace db {
class DataSource;
class Field;
}

namespace ui {

class FieldDataLink;

// A multi-line text box bound to a text or memo field. Lines are stored
// with carriage return and line feed, as the register's texts always were.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;
    void setReadOnly(bool readOnly);
    FieldDataLink& dataLink() { return *link_; }

private:
    void showField();
    FieldDataLink* link_;   // owned (child)
    bool loading_ = false;
};

}  // namespace ui
