#pragma once

#include <QComboBox>
#include <QStringList>

namespace db {
class DataSource;
class Field;
}

namespace ui {

class FieldDataLink;

// A combo box bound to a field. With key items, the box shows the texts
// and stores the key of the chosen text ("города" stores "0"); without
// them it stores the chosen text. An editable box also stores free text.
class TDBComboBoxEh : public QComboBox {
    Q_OBJECT
public:
    explicit TDBComboBoxEh(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;

    void setItems(const QStringList& texts);
    void setKeyItems(const QStringList& keys);  // same order as the texts
    QStringList keyItems() const { return keys_; }
    void setReadOnly(bool readOnly);
    FieldDataLink& dataLink() { return *link_; }

private:
    void showField();
    void storeValue();
    void choose(int index);
    FieldDataLink* link_;   // owned (child)
    QStringList keys_;
    bool loading_ = false;
};

}  // namespace ui
