#pragma once

#include "platform/ui/form.h"
#include "platform/ui/lookup_combo_box.h"

class QLabel;

// Asks for one entry of a reference book (benefit category, contingent or
// disease, as MenuMode says) and, in one mode, a disease as well. OK leaves
// the keys in ChooserResult and ChooserResult2 ("0" for no choice) and the
// text in ChooserText; "Выход", Esc and the close box leave ChooserResult "0".
class TForm2 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label2;                          // the caller's question
    ui::TRxDBLookupCombo* RxDBLookupCombo2;  // benefit category, or the caller's book
    ui::TRxDBLookupCombo* RxDBLookupCombo1;  // contingent or disease, in place of the first
    QLabel* Label1;                          // "Заболевание"
    ui::TRxDBLookupCombo* RxDBLookupCombo3;  // disease, beside a contingent
    // All owned by the form.

    void FormShow() override;
    void BitBtn1Click();  // OK
    void reject() override;
    void FormClose() override;

private:
    void bindFirstBox(db::DataSource* source, const QString& keyField);
};

extern TForm2* Form2;
