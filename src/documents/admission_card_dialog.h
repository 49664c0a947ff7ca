#pragma once

#include "documents/medical_cards.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class TDateEdit;
}

// "Печать Мед.карты": asks for what the medical card on admission needs
// besides the card (date and time of admission, department, the diagnoses
// on referral and on admission) and prints it for the card's patient. The
// dialog stays open after printing, so the card can be printed again with
// other entries; every showing starts from empty boxes.
class TForm9 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    ui::TDateEdit* DateEdit1;  // "Дата госпитализации"
    QLineEdit* MaskEdit1;      // "Время госпитализации", hh:mm
    QLineEdit* Edit1;          // "Отделение"
    QPlainTextEdit* Memo1;     // "Диагноз при направлении"
    QPlainTextEdit* Memo2;     // "Диагноз при госпитализации"
    QPushButton* BitBtn48;     // "Печать мед.карты"

    void FormShow() override;
    void BitBtn48Click();

    // The boxes' texts as typed; the time keeps its ":".
    documents::AdmissionEntries entries() const;
};

extern TForm9* Form9;
