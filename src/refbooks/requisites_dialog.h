#pragma once

#include "platform/ui/form.h"

class QPushButton;

namespace ui {
class TDBEdit;
}

// The institution's requisites: the one row of RECV_ST (dmV.IBQuery2).
// "Сохранить" stores what was typed (a failure discards it); closing drops
// whatever was not stored. The window title and the documents take the new
// names at the next start of the program. Created by the menu command when
// Form20 is nil; frees itself when closed and resets Form20.
class TForm20 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);

    // The boxes in the order of the form, DBEdit1 (NAME) to DBEdit12
    // (KOD_OGRN); all owned by the dialog.
    ui::TDBEdit* DBEdit[12];
    QPushButton* BitBtn1;  // "Сохранить"

    void FormShow() override;
    void BitBtn1Click();
    void FormClose() override;
};

extern TForm20* Form20;
