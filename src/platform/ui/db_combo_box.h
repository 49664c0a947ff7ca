#pragma once

#include "platform/ui/data_control.h"

#include <QComboBox>
#include <QStringList>

namespace ui {

// A combo box bound to a field. With key items, the box shows the texts
// and stores the key of the chosen text ("города" stores "0"); without
// them it stores the chosen text. An editable box also stores free text.
class TDBComboBoxEh : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit TDBComboBoxEh(QWidget* parent = nullptr);

    void setItems(const QStringList& texts);
    void setKeyItems(const QStringList& keys);  // same order as the texts
    QStringList keyItems() const { return keys_; }
    void setReadOnly(bool readOnly);

private:
    void showField();
    void storeValue();
    void choose(int index);
    QStringList keys_;
    bool loading_ = false;
};

}  // namespace ui
