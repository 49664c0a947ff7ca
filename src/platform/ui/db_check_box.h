#pragma once

#include <QCheckBox>

namespace db {
class DataSource;
class Field;
}

namespace ui {

class FieldDataLink;

// A check box bound to a field: ticked stores valueChecked, unticked
// valueUnchecked; any other stored value shows unticked. A click is
// written to the field at once.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    void setDataField(const QString& fieldName);
    QString dataField() const;
    db::Field* field() const;
    void setValues(const QString& valueChecked, const QString& valueUnchecked);
    void setReadOnly(bool readOnly);
    FieldDataLink& dataLink() { return *link_; }

protected:
    void nextCheckState() override;

private:
    void showField();
    FieldDataLink* link_;   // owned (child)
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

}  // namespace ui
