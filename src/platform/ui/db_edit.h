#pragma once

#include "platform/ui/data_control.h"
#include "platform/ui/edit_mask.h"

#include <QLineEdit>

namespace ui {

// A text box bound to a field. It shows the field's display text, and its
// edit text while focused; the field's edit mask (register notation)
// becomes the box's input mask, and the value is stored as the mask says.
class TDBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    // The box's own read-only setting; the box is also read-only whenever
    // the field cannot be changed.
    void setReadOnly(bool readOnly);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void storeText();
    EditMask mask_;
};

}  // namespace ui
