/*
 * Shows a dataset's rows in a combo box and keeps the selected row and a key in step. fillList()
 * builds the items with the key stored beside the text, and showKey() selects among them. The key
 * lives in the linked field, or in unboundKey_ when there is no data source. User choices arrive
 * in choose(), program changes in setKeyValue(); in a bound box both first ask for leave to edit,
 * then select the row, then write it out with updateRecord().
 */
#include "platform/ui/lookup_combo_box.h"

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/field_data_link.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace ui {
namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

// Nulls match only each other. Other keys are compared as text, so a number 5 from the list
// matches a "5" from the field.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (db::isNull(a) || db::isNull(b))
        return db::isNull(a) && db::isNull(b);
    return a.toString() == b.toString();
}

}  // namespace

TDBLookupComboboxEh::TDBLookupComboboxEh(QWidget* parent) : QComboBox(parent), DataControl(this), list_(this)
{
    for (auto signal : {&db::Query::rowInserted, &db::Query::rowRemoved, &db::Query::rowChanged})
        list_.follow(signal, [this] { fillList(); });
    list_.follow(&db::Query::rowsReset, [this] { fillList(); });
    list_.changed = [this] { fillList(); };
    // fillList() casts the model to this type unchecked, so it must be set before the first fill.
    setModel(new QStandardItemModel(this));
    link_->readFromField = [this] {
        const db::Field* f = field();
        showKey(f ? f->value() : QVariant());
    };
    // The selected item is what gets written, so the row must be selected before updateRecord() is
    // called.
    link_->writeToField = [this] { field()->setValue(currentData(kKeyRole)); };
    // activated comes from user choices alone; setCurrentIndex() does not raise it.
    connect(this, &QComboBox::activated, this, &TDBLookupComboboxEh::choose);
    fillList();
}

void TDBLookupComboboxEh::setListSource(db::DataSource* source)
{
    list_.setDataSource(source);
}

void TDBLookupComboboxEh::setKeyField(const QString& fieldName)
{
    keyField_ = fieldName;
    fillList();
}

void TDBLookupComboboxEh::setListField(const QString& fieldNames)
{
    listFields_ = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    fillList();
}

void TDBLookupComboboxEh::setDropDownFields(const QStringList& fieldNames)
{
    dropDownFields_ = fieldNames;
    // The table is made once, and only for two or more fields; the box takes ownership of it.
    if (dropDownFields_.size() > 1 && !qobject_cast<QTableView*>(view())) {
        auto* table = new QTableView;
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        setView(table);
    }
    fillList();
}

QVariant TDBLookupComboboxEh::keyValue() const
{
    if (!link_->dataSource())
        return unboundKey_;
    const db::Field* f = field();
    return f ? f->value() : QVariant();
}

void TDBLookupComboboxEh::setKeyValue(const QVariant& key)
{
    if (sameKey(key, keyValue()))
        return;
    if (!link_->dataSource()) {
        unboundKey_ = key;
        showKey(key);
        emit keyValueChanged();
        return;
    }
    if (!link_->edit())
        return;
    showKey(key);
    link_->setModified();
    if (link_->updateRecord())
        emit keyValueChanged();
}

void TDBLookupComboboxEh::setReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

QString TDBLookupComboboxEh::rowText(db::Query& list, int row, const QStringList& fieldNames) const
{
    QStringList parts;
    for (const QString& name : fieldNames) {
        if (const db::Field* f = list.findField(name))
            parts << list.displayTextAt(row, f->index());
    }
    return parts.join(QLatin1Char(' '));
}

void TDBLookupComboboxEh::fillList()
{
    // The key shown before the refill is shown again afterwards.
    const QVariant key = keyValue();
    auto* items = static_cast<QStandardItemModel*>(model());
    items->clear();
    const QStringList shown = dropDownFields_.size() > 1 ? dropDownFields_ : QStringList();
    // clear() drops the columns too, so they are set anew: one for the box's text and one per
    // drop-down field.
    items->setColumnCount(1 + int(shown.size()));
    items->appendRow(new QStandardItem(QString()));
    db::Query* list = list_.dataSet();
    // A closed list or unknown key field leaves just the empty choice; unboundKey_ is not touched,
    // so a later refill can find its row again.
    const db::Field* keyField = list && list->active() ? list->findField(keyField_) : nullptr;
    if (keyField) {
        for (int row = 0; row < list->recordCount(); ++row) {
            QList<QStandardItem*> cells;
            auto* item = new QStandardItem(rowText(*list, row, listFields_));
            item->setData(list->valueAt(row, keyField->index()), kKeyRole);
            cells << item;
            for (const QString& name : shown)
                cells << new QStandardItem(rowText(*list, row, {name}));
            items->appendRow(cells);
        }
    }
    setModelColumn(0);
    // The drop-down columns stand beside the box's own text, which they repeat.
    if (auto* table = qobject_cast<QTableView*>(view()))
        table->setColumnHidden(0, !shown.isEmpty());
    showKey(key);
}

void TDBLookupComboboxEh::showKey(const QVariant& key)
{
    // Item 0 is the empty choice and the fallback: with keys 10, 20 in items 1 and 2, key 20
    // selects 2 and key 99 selects 0.
    int index = 0;
    for (int i = 1; i < count(); ++i) {
        if (sameKey(itemData(i, kKeyRole), key)) {
            index = i;
            break;
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

void TDBLookupComboboxEh::choose(int index)
{
    if (!link_->dataSource()) {
        unboundKey_ = itemData(index, kKeyRole);
        emit keyValueChanged();
        return;
    }
    if (!beginUserChange())
        return;
    {
        // Selected again, since a readFromField run during beginUserChange() would have put the
        // old key's row back, and updateRecord() writes the selected item.
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    if (link_->updateRecord())
        emit keyValueChanged();
}

}  // namespace ui
