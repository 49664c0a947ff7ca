#pragma once

#include <QListWidget>

namespace ui {

// A list of items with check marks. clickCheck reports the item whose mark
// the user changed (by mouse or the space bar); setChecked does not.
class TRxCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TRxCheckListBox(QWidget* parent = nullptr);

    void setItems(const QStringList& texts);  // all unchecked
    bool checked(int index) const;
    void setChecked(int index, bool checked);
    QList<int> checkedIndexes() const;

signals:
    void clickCheck(int index);

private:
    bool loading_ = false;
};

}  // namespace ui
