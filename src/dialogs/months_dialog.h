#pragma once

#include "platform/ui/form.h"

class QLineEdit;

// Asks for a number of months; OK leaves minus that number in KolMes,
// Cancel (or the close box, or Esc) leaves 0.
class TForm5 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QLineEdit* Edit1;  // owned by the form

    void FormShow() override;
    void BitBtn1Click();  // OK
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm5* Form5;
