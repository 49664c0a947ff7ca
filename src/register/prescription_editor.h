#pragma once

#include "platform/ui/form.h"
#include "register/prescription_records.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>

class QLabel;
class QPushButton;

namespace db {
class Query;
}

namespace ui {
class TDBComboBoxEh;
class TDBDateEdit;
class TDBEdit;
class TDBGridEh;
class TDBLookupComboboxEh;
}  // namespace ui

// The prescription editor: the header of one prescription or
// recommendation (dmV.IBQuery32, key CurRNakl), the drug list of release
// forms allowed for its benefit category (dmV.IBQuery33) and its lines
// (dmV.IBQuery13). "Сохранить", "Новый рецепт" and closing commit; closing
// is refused while a required field of the header is empty. The editor
// frees itself when closed.
class TForm17 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);

    // Header panel; all owned by the form.
    QLabel* Label1;                             // "РЕЦЕПТ" or "РЕКОМЕНДОВАНО"
    QLabel* Label2;                             // "Серия"
    ui::TDBEdit* DBEdit1;                       // SER_NAKL
    QLabel* Label3;                             // "№"
    ui::TDBEdit* DBEdit2;                       // NOM_NAKL
    ui::TDBDateEdit* DBDateEdit1;               // "от", DAT_NAKL
    ui::TDBComboBoxEh* DBComboBoxEh1;           // "Врач", OT_VR
    ui::TDBLookupComboboxEh* RxDBLookupCombo1;  // "Леч.учреждение, выдавшее рецепт", KOD_LPU
    ui::TDBLookupComboboxEh* RxDBLookupCombo3;  // "по ЛЬГОТЕ", N_KATLGOT
    QLabel* Label8;                             // "Начало леч."
    ui::TDBDateEdit* DBDateEdit2;               // DAT_N
    QLabel* Label9;                             // "Оконч. леч."
    ui::TDBDateEdit* DBDateEdit3;               // DAT_K
    QLabel* Label10;                            // "Пациент"
    ui::TDBLookupComboboxEh* RxDBLookupCombo2;  // N_KRITPAC
    QPushButton* BitBtn2;                       // "Новый рецепт"
    QPushButton* BitBtn6;                       // "Удалить рецепт"
    QPushButton* BitBtn7;                       // "Сохранить"
    QPushButton* BitBtn5;                       // "Печать рецепта"

    ui::TDBGridEh* DBGridEh2;  // "Поиск препарата": the drug list
    ui::TDBGridEh* DBGridEh4;  // "Список для выдачи": the lines
    QPushButton* BitBtn4;      // "Удалить препарат"
    QPushButton* BitBtn1;      // "Включить в список"

    void FormActivate() override;
    void RxDBLookupCombo3Change();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn7Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void BitBtn5Click();
    void DBGridEh4SortMarkingChanged();
    bool FormCloseQuery() override;
    void FormClose() override;

    // Fills the prescription form from the template for the header, its
    // first line, the current diagnosis and the patient `dataset`.
    void TO_WORD_Rezept(const QString& templatePath, db::Query& dataset);

private:
    QWidget* buildHeader();
    QWidget* buildDrugList();
    QWidget* buildLines();
    QWidget* buildBottomPanel();
    bool hasHeader() const;
    void reopenDrugList();
    void fillDoctors();
    void showMode();
    void deleteHeaderWithLines();
};

extern TForm17* Form17;
