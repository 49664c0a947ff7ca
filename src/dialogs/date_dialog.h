#pragma once

#include "platform/ui/form.h"

namespace ui {
class TDateEdit;
}

// Asks for one date: OK leaves it in PeriodBegin and the last day of its
// month in PeriodEnd. Both are null from the moment the dialog shows, so an
// empty box, "Отмена" or the close box leave them null.
class TForm32 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);

    ui::TDateEdit* DateEdit1;  // owned by the form

    void FormActivate() override;
    void BitBtn1Click();  // OK
    void reject() override;
};

extern TForm32* Form32;
