/*
 * Turns the list's itemChanged signal into clickCheck, with loading_ as the shared switch that
 * mutes it while the code itself changes items.
 */
#include "platform/ui/check_list_box.h"

#include <QScopedValueRollback>

namespace ui {

TRxCheckListBox::TRxCheckListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
        if (!loading_)
            emit clickCheck(row(changed));
    });
}

void TRxCheckListBox::setItems(const QStringList& texts)
{
    // Items join the list on construction, so setting their flags and check state already fires
    // itemChanged; the rollback restores loading_ on every exit.
    const QScopedValueRollback loading(loading_, true);
    clear();
    for (const QString& text : texts) {
        auto* item = new QListWidgetItem(text, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

bool TRxCheckListBox::checked(int index) const
{
    // item() gives null for an index out of range, which reads as unchecked.
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TRxCheckListBox::setChecked(int index, bool on)
{
    if (QListWidgetItem* it = item(index)) {
        const QScopedValueRollback loading(loading_, true);
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

QList<int> TRxCheckListBox::checkedIndexes() const
{
    QList<int> out;
    for (int i = 0; i < count(); ++i) {
        if (checked(i))
            out << i;
    }
    return out;
}

}  // namespace ui
