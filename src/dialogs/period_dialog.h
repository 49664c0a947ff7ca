#pragma once

#include "platform/ui/form.h"

namespace ui {
class TDateEdit;
}

// Asks for a period. OK leaves the two dates in PeriodBegin and PeriodEnd
// (a null date for an empty box); Cancel, Esc and the close box leave both
// null, so that no report runs on a dismissed period. The boxes keep their
// dates from one use to the next.
class TForm4 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    ui::TDateEdit* DateEdit1;  // owned by the form
    ui::TDateEdit* DateEdit2;  // owned by the form

    void BitBtn1Click();  // OK
    void reject() override;
};

extern TForm4* Form4;
