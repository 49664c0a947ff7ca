/*
 * Displays a field's formatted text in a label, empty without a field; no write callback is set,
 * so nothing flows back.
 */
#include "platform/ui/db_text.h"

#include "platform/db/field.h"
#include "platform/ui/field_data_link.h"

namespace ui {

TDBText::TDBText(QWidget* parent) : QLabel(parent), DataControl(this)
{
    // Keeps markup in the data from being rendered as rich text.
    setTextFormat(Qt::PlainText);
    link_->readOnly = true;
    link_->readFromField = [this] {
        const db::Field* f = field();
        setText(f ? f->displayText() : QString());
    };
}

}  // namespace ui
