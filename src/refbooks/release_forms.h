#pragma once

#include "platform/ui/form.h"

class QPushButton;

namespace ui {
class TDBEdit;
class TDBLookupComboboxEh;
}  // namespace ui

// The dialog of one release form of a drug (the current row of
// dmV.IBQuery26). A new form starts with the drug's trade name. It closes
// only when the form's name, quantity of accounting units and unit of
// measure are filled, and stores the form when it closes; a failed store
// discards the form's changes and keeps the dialog open. Created by the
// drug book when FV is nil; frees itself when closed and resets FV.
class TFV : public ui::Form {
    Q_OBJECT
public:
    explicit TFV(QWidget* parent = nullptr);

    // All owned by the dialog.
    ui::TDBEdit* DBEdit1;                        // NAME
    ui::TDBEdit* DBEdit2;                        // UID
    ui::TDBEdit* DBEdit3;                        // SOD
    ui::TDBLookupComboboxEh* DBLookupComboBox1;  // N_L1UP
    QPushButton* BitBtn1;                        // "Сохранить"

    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
};

extern TFV* FV;
