#pragma once

#include "data/window_hooks.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QString>
#include <cstdint>

class QPushButton;

namespace ui {
class TDBDateEdit;
class TDBEdit;
class TDBGridEh;
class TDBLookupComboboxEh;
class TDBMemo;
class TDBText;
}  // namespace ui

namespace diagnoses {

// Names ticked in the universal reference book, appended to a text field.
struct NamePick {
    int16_t mode;                              // the book's pick mode (7, 8 or 9)
    QString caption;                           // the book's caption
    db::DataSource* book;                      // the reference book and its data source
    db::Query* target;                         // the dataset whose current row gets the names
    QString field;                             // the text field they go into
    QString separator = QStringLiteral(", ");  // what the book's mode puts after each name
};

// Shows the book; the names ticked there (joined by the mode's separator)
// are appended to the field after ", " (or replace a blank field), and the
// target's cached updates are applied without a commit. Nothing ticked
// changes nothing.
void appendPickedNames(const NamePick& pick);

}  // namespace diagnoses

// The diagnosis editor: dates, additions, complications, epidemiological
// anamnesis and contraindications of the current diagnosis (dmV.IBQuery34),
// and the signs of the diagnosis (dmV.IBQuery30) with a pick list of each
// sign's possible results. Only the user "sysdba" adds or deletes signs.
// The editor lives from start-up to the end.
class TForm6 : public ui::Form, public data::SignResultsView {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    // The possible results of the current sign (SP_PRIZ_RESULT).
    db::Query IBQuery1;
    db::DataSource DataSource1;

    // All owned by the form.
    ui::TDBText* DBText1;                          // KOD
    ui::TDBText* DBText2;                          // NAME
    ui::TDBDateEdit* DBDateEdit1;                  // "Дата установления диагноза"
    ui::TDBDateEdit* DBDateEdit2;                  // "Дата постановки на учет"
    ui::TDBDateEdit* DBDateEdit3;                  // "Дата уточнения диагноза"
    ui::TDBMemo* DBMemo1;                          // "Дополнения к основному диагнозу"
    QPushButton* BitBtn29;                         // picks additions
    ui::TDBEdit* DBEdit1;                          // "Осложнения"
    QPushButton* BitBtn3;                          // picks complications
    ui::TDBLookupComboboxEh* DBLookupComboboxEh1;  // "Эпиданамнез"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh2;  // "Противопоказания к лечению"
    ui::TDBGridEh* DBGridEh5;                      // the signs
    QPushButton* BitBtn13;                         // adds signs
    QPushButton* BitBtn14;                         // deletes a sign
    QPushButton* BitBtn1;                          // "Сохранить"
    QPushButton* BitBtn2;                          // "Отмена"

    void FormShow() override;
    void BitBtn13Click();
    void BitBtn14Click();
    void DBGridEh5Exit();
    void BitBtn29Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;

    // data::SignResultsView
    db::Query& resultsQuery() override { return IBQuery1; }
    void setResultPickList(const QStringList& names) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildDiagnosisFields();
    QWidget* buildSigns();
    QWidget* buildButtons();
};

extern TForm6* Form6;
