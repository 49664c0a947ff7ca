#pragma once

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/data_control.h"
#include "platform/ui/data_set_follower.h"

#include <QComboBox>
#include <QStringList>
#include <QVariant>

namespace ui {

// A lookup box: it lists the rows of the list dataset (listSource) by their
// list fields (several joined by blanks) and stands for the key of the
// chosen row. Bound to a data source and field, the key is that field's
// value; unbound (search panels, dialogs), the box keeps the key itself.
// The first item is the empty choice (no key). The register's forms use it
// under both of their names, TDBLookupComboboxEh and TRxDBLookupCombo.
class TDBLookupComboboxEh : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit TDBLookupComboboxEh(QWidget* parent = nullptr);

    // The list: its dataset, key field and shown fields ("NAME", or
    // "FAM;nam;otch"); more fields may be shown as columns of the drop-down.
    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const { return list_.dataSource(); }
    void setKeyField(const QString& fieldName);
    QString keyField() const { return keyField_; }
    void setListField(const QString& fieldNames);
    QString listField() const { return listFields_.join(QLatin1Char(';')); }
    void setDropDownFields(const QStringList& fieldNames);
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }

    // The key of the chosen row; an invalid QVariant for the empty choice.
    // An unbound box keeps its key while its list is closed and shows it
    // again when the list reopens.
    QVariant keyValue() const;
    // Chooses the row of that key (the empty choice when none has it); a
    // bound box writes the key to its field.
    void setKeyValue(const QVariant& key);
    QString displayText() const { return currentText(); }

    void setReadOnly(bool readOnly);

signals:
    void keyValueChanged();  // the user chose a row, or setKeyValue changed the key

private:
    void fillList();
    void showKey(const QVariant& key);
    void choose(int index);
    QString rowText(db::Query& list, int row, const QStringList& fieldNames) const;

    DataSetFollower list_;
    QString keyField_;
    QStringList listFields_;
    QStringList dropDownFields_;
    QVariant unboundKey_;
};

using TRxDBLookupCombo = TDBLookupComboboxEh;

}  // namespace ui
