/*
 * Runs the prescription editor over datasets shared through dmV: IBQuery32 holds the header,
 * IBQuery13 its lines, IBQuery33 the drugs on offer. FormActivate opens them for the key in
 * CurRNakl, and the button handlers then work on whatever row is current there. Deletions and
 * edits collect in the datasets' caches until a save writes lines and header together; only the
 * removal of a single line is applied at once. Replacing the header and closing both pass through
 * FormCloseQuery, which holds the user back while required fields are missing.
 */
#include "register/prescription_editor.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/prescription_form.h"
#include "platform/db/save_sequence.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/order_by.h"
#include "refbooks/book_saving.h"

#include <QDir>
#include <QLabel>

TForm17* Form17 = nullptr;

namespace {

void showMessage(const QString& text)
{
    ui::messageBox(text, ui::MsgKind::Information);
}

// The datasets of the editor in the order they are saved: lines, then header.
std::vector<db::Query*> editorDatasets()
{
    return {&dmV->IBQuery13, &dmV->IBQuery32};
}

}  // namespace

bool TForm17::hasHeader() const
{
    return dmV->IBQuery32.active() && !dmV->IBQuery32.isEmpty();
}

void TForm17::FormActivate()
{
    TdmV& m = *dmV;
    for (db::Query* book : {&m.IBQuery4, &m.IBQuery6, &m.IBQuery68})
        book->reopen();
    // The header opens before the drug list because reopenDrugList reads the category shown in the
    // header's lookup box. showMode comes last since it reads PRIZ_REK from this row.
    m.IBQuery32.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    reopenDrugList();
    m.IBQuery13.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    fillDoctors();
    showMode();
}

void TForm17::reopenDrugList()
{
    // The prefix is taken from the text the box displays, not from its key, so the category's name
    // must be loaded before this runs.
    UgPrefix = prescriptions::groupPrefix(RxDBLookupCombo3->displayText());
    dmV->IBQuery33.reopen(QStringLiteral("ug"), UgPrefix);
}

// Doctors as "Surname N.P." offered by the doctor box; free text is allowed.
void TForm17::fillDoctors()
{
    db::Query& doctors = dmV->IBQuery50;
    // An already open doctor list is read again from its first row but not queried again.
    if (!doctors.active())
        doctors.open();
    QStringList names;
    // Only the first letter of NAM and OTCH is used. An empty NAM still leaves its dot, giving
    // "Surname .P.".
    for (doctors.first(); !doctors.eof(); doctors.next())
        names << doctors.fieldByName(QStringLiteral("FAM")).asString() + QLatin1Char(' ') +
                     doctors.fieldByName(QStringLiteral("NAM")).asString().left(1) + QLatin1Char('.') +
                     doctors.fieldByName(QStringLiteral("OTCH")).asString().left(1) + QLatin1Char('.');
    DBComboBoxEh1->setItems(names);
}

void TForm17::showMode()
{
    // The flag is compared as text: only "0" selects the prescription layout, and an empty value
    // falls to the recommendation one.
    const bool prescription = data::currentValue(dmV->IBQuery32, "PRIZ_REK").toString() == QLatin1String("0");
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, DBEdit1, Label3, DBEdit2})
        w->setVisible(prescription);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label8, DBDateEdit2, Label9, DBDateEdit3, Label10, RxDBLookupCombo2})
        w->setVisible(!prescription);
    Label1->setText(prescription ? QStringLiteral("РЕЦЕПТ") : QStringLiteral("РЕКОМЕНДОВАНО"));
    db::Query& patient = dmV->IBQuery1;
    const QString name = data::currentValue(patient, "FAM").toString() + QLatin1Char(' ') +
                         data::currentValue(patient, "IMJA").toString() + QLatin1Char(' ') +
                         data::currentValue(patient, "OTCH").toString();
    setWindowTitle((prescription ? QStringLiteral("Формирование рецепта для ")
                                 : QStringLiteral("Формирование рекомендации для ")) +
                   name);
}

void TForm17::RxDBLookupCombo3Change()
{
    reopenDrugList();
}

void TForm17::BitBtn1Click()
{
    db::Query& drugs = dmV->IBQuery33;
    // A line needs both a header key and a current drug, so the click does nothing when either is
    // absent. The double click in the drug grid comes here too.
    if (!hasHeader() || !drugs.active() || drugs.isEmpty())
        return;
    prescriptions::addLine(data::currentValue(dmV->IBQuery32, "N_RNAKL"), drugs);
    dmV->IBQuery13.reopen();
}

// The deletion is cached; the lines' cache is applied in every case.
void TForm17::BitBtn4Click()
{
    db::Query& lines = dmV->IBQuery13;
    if (!lines.active() || lines.isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbOK | ui::mbNo) ==
        ui::MsgResult::OK)
        lines.deleteRecord();
    lines.applyUpdates();
}

// A failed save is shown after the rollback; the changes stay cached for
// another try. The messages about the lines only inform: the data is saved.
void TForm17::BitBtn7Click()
{
    // Leaving here on failure matters: the reopen below would otherwise reread the lines while
    // their changes are still unsaved.
    if (!refbooks::saveBooks({&dmV->IBQuery13, &dmV->IBQuery32}, db::SaveVariant::KeepChanges))
        return;
    db::Query& lines = dmV->IBQuery13;
    lines.reopen();
    if (lines.isEmpty()) {
        showMessage(QStringLiteral("Список для рецепта пуст"));
        return;
    }
    // The walk stops at the first line with zero quantity and leaves the cursor on it, so one
    // message is shown however many lines lack a quantity.
    for (lines.first(); !lines.eof(); lines.next()) {
        if (lines.fieldByName(QStringLiteral("KOL_VID_UP")).asFloat() == 0) {
            showMessage(QStringLiteral("Не указано количество!"));
            return;
        }
    }
}

// Another header: the current one is deleted with its lines, or kept only
// once it has every field the closing asks for, so no header without a
// category is left where the card's lists cannot show it.
void TForm17::BitBtn2Click()
{
    // Any answer but Yes counts as keeping the header, and a header with missing fields then
    // cancels the whole command.
    if (hasHeader()) {
        if (ui::messageBox(QStringLiteral("Удалить текущий рецепт?"), ui::MsgKind::Confirmation, ui::mbYesNo) ==
            ui::MsgResult::Yes) {
            deleteHeaderWithLines();
        } else if (!FormCloseQuery()) {
            return;
        }
    }
    // The old header's deletion or edits must be written before the datasets are reopened under
    // another key. CurRNakl is read again only after createHeader.
    db::saveDatasets(dmV->IBTransaction1, editorDatasets(), db::SaveVariant::KeepChanges);
    prescriptions::createHeader();
    dmV->IBQuery32.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    dmV->IBQuery13.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    RxDBLookupCombo3Change();
}

void TForm17::deleteHeaderWithLines()
{
    db::Query& lines = dmV->IBQuery13;
    if (lines.active()) {
        lines.disableControls();
        // Each pass deletes the first remaining row, so the loop needs no position of its own and
        // ends when the dataset is empty. Controls are off meanwhile to spare the grid a refresh
        // per row.
        while (!lines.isEmpty()) {
            lines.first();
            lines.deleteRecord();
        }
        lines.enableControls();
    }
    dmV->IBQuery32.deleteRecord();
}

void TForm17::BitBtn6Click()
{
    if (!hasHeader())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbOK | ui::mbNo) !=
        ui::MsgResult::OK)
        return;
    deleteHeaderWithLines();
    // Deletions are only cached until this save, so it must come before the form is accepted.
    db::saveDatasets(dmV->IBTransaction1, editorDatasets(), db::SaveVariant::CancelChanges);
    accept();
}

void TForm17::BitBtn5Click()
{
    // The template is looked up in the process's current directory, which need not be the
    // program's own folder.
    TO_WORD_Rezept(QDir::currentPath() + QStringLiteral("/Рецепт1.dotx"), dmV->IBQuery1);
}

void TForm17::TO_WORD_Rezept(const QString& templatePath, db::Query& dataset)
{
    documents::printPrescription(templatePath, dataset);
}

void TForm17::DBGridEh4SortMarkingChanged()
{
    ui::replaceOrderByLine(dmV->IBQuery13, DBGridEh4->orderByClause());
}

// Every check of the kind runs and shows its message; a deleted header
// needs none.
bool TForm17::FormCloseQuery()
{
    if (!hasHeader())
        return true;
    // Text still being typed must reach the row first, or missingFields would report a field the
    // user has just filled in.
    ui::writePendingEdits(&dmV->IBQuery32);
    const QStringList missing = prescriptions::missingFields(dmV->IBQuery32, PrizRek);
    for (const QString& message : missing)
        ui::messageBox(message, ui::MsgKind::Warning);
    return missing.isEmpty();
}

void TForm17::FormClose()
{
    TdmV& m = *dmV;
    db::saveDatasets(m.IBTransaction1, editorDatasets(), db::SaveVariant::CancelChanges);
    // Closed only after the save, which still needs IBQuery13's cached changes. The header, drug
    // and doctor queries are left open.
    for (db::Query* list : {&m.IBQuery13, &m.IBQuery6, &m.IBQuery68})
        list->close();
    if (m.IBTransaction1.inTransaction())
        m.IBTransaction1.commitRetaining();
}
