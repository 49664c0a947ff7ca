#pragma once

#include <QLabel>

namespace db {
class DataSource;
class Field;
}

namespace ui {

class FieldDataLink;

// A label showing the display text of a field of the current row.
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;

private:
    FieldDataLink* link_;   // owned (child)
};

}  // namespace ui
