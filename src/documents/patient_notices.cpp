// The notices about the patient: of an HIV immunoblot, of an HIV diagnosis
// established, of the arrival of a patient with HIV, of a laboratory HIV
// diagnosis withdrawn, and of an infectious disease.

#include "data/current_row.h"
#include "data/icd_codes.h"
#include "documents/card_documents.h"
#include "documents/document_queries.h"
#include "documents/patient_form_cells.h"
#include "documents/word_values.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "settings/shared_settings.h"

namespace documents {

namespace {

// The codes that make a diagnosis an HIV diagnosis.
const QString kHivCondition = data::hivIcdCode(QStringLiteral("s.KOD"));
// The N_PRDIAG value that `stageOf` binds to pick the stage out of a diagnosis's signs in
// PRIZ_DIAG.
constexpr int kStageSign = 7;

// Notice kinds 2 to 4 (IzvKind).
constexpr int kDiagnosisEstablished = 2;
constexpr int kArrival = 3;
constexpr int kDiagnosisWithdrawn = 4;

// The separators and " р-он" are added even when a field is empty, so a patient without either
// name still gets "  р-он".
QString district(db::Query& patient)
{
    return fieldText(patient, "name_ter") + u' ' + fieldText(patient, "name_raion") + QStringLiteral(" р-он");
}

// One row found by `firstDiagnosis`. It shares its name with the struct in
// documents/diagnosis_texts.h; including that header here would make the use in
// `TO_Excel_Izv_InfZab` ambiguous.
struct Diagnosis {
    // Key of the diagnosis and the mark of a hit: it stays null when no row was found, and callers
    // test it before using the other two fields.
    QVariant nomDp;
    QString date;
    QString code;
};

// The first diagnosis of the patient that is (or is not) an HIV
// diagnosis, in no particular order; no key when there is none.
Diagnosis firstDiagnosis(db::Query& patient, bool hiv)
{
    Diagnosis found;
    // "not " is put straight before the condition, so the condition has to be one predicate or
    // stand in parentheses for all of it to be negated. The inner join skips diagnoses without a
    // row in DIAG7.
    forEachRow(QStringList{QStringLiteral("select first 1 d.NOM_DP, d.DATA_DIAG, s.KOD from DIAG_PACIEN d"),
                           QStringLiteral("join DIAG7 s on s.NOM7 = d.NOM7"),
                           QStringLiteral("where d.NOM = :nom and ") + (hiv ? QString() : QStringLiteral("not ")) +
                               kHivCondition}
                   .join(u'\n'),
               {{"nom", data::currentValue(patient, "NOM")}}, [&found](db::Statement& row) {
                   // The values are copied out inside the callback because `forEachRow` closes the
                   // statement before it returns.
                   found.nomDp = row.fieldByName(QStringLiteral("NOM_DP")).value();
                   found.date = columnText(row, "DATA_DIAG");
                   found.code = columnText(row, "KOD");
               });
    return found;
}

// The stage of a diagnosis: the value of its sign 7; empty when it has none.
QString stageOf(const QVariant& nomDp)
{
    return firstValue(QStringLiteral("select RESULT from PRIZ_DIAG where NOM_DP = :nom_dp and N_PRDIAG = :n_prdiag"),
                      {{"nom_dp", nomDp}, {"n_prdiag", kStageSign}});
}

// Fills the diagnosis cells of notice kinds 2 and 3. A patient without an HIV diagnosis leaves
// them as the template has them.
void writeHivDiagnosis(db::Query& patient)
{
    const Diagnosis hiv = firstDiagnosis(patient, true);
    if (hiv.nomDp.isNull())
        return;
    // An arrival notice (kind 3) gets the code and the stage but no date of diagnosis; cell (25,
    // 22) then keeps the template's content.
    if (IzvKind == kDiagnosisEstablished)
        ExcelApp.Cells(25, 22) = hiv.date;
    // `asCode` puts an apostrophe before the value so that Excel keeps it as text: a stage "4" is
    // written as "'4" and is not turned into a number.
    ExcelApp.Cells(29, 22) = asCode(hiv.code);
    const QString stage = stageOf(hiv.nomDp);
    if (!stage.isEmpty())
        ExcelApp.Cells(31, 29) = asCode(stage);
}

}  // namespace

// Cells are addressed as (row, column), so the numbers must follow the template's layout. Surname,
// first name and patronymic have separate cells here, unlike the other two notices, which print
// `fullName` in one.
void TO_Excel_Izv_Blot(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    ExcelApp.Cells(2, 1) = InstitutionName;
    ExcelApp.Cells(13, 7) = fieldText(patient, "FAM");
    ExcelApp.Cells(14, 4) = fieldText(patient, "IMJA");
    ExcelApp.Cells(14, 28) = fieldText(patient, "OTCH");
    ExcelApp.Cells(16, 4) = fieldText(patient, "POL");
    ExcelApp.Cells(16, 16) = fieldText(patient, "VOZR");
    ExcelApp.Cells(18, 14) = district(patient);
    ExcelApp.Cells(19, 5) = fieldText(patient, "NAS_PUNKT") + u' ' + fieldText(patient, "ADRES");
    ExcelApp.Cells(21, 15) = fieldText(patient, "MES_R");
    ExcelApp.Cells(36, 1) = fieldText(patient, "FAM_VR");
    showPatientForm();
}

// One template layout serves several notice kinds: the patient's part is the same for all, then
// IzvKind, set before the call, decides what rows 25 to 31 hold.
void TO_Excel_Izv_VICh(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    ExcelApp.Cells(9, 1) = InstitutionFullName;
    ExcelApp.Cells(11, 11) = fullName(patient);
    ExcelApp.Cells(13, 10) = asCode(fieldText(patient, "UID"));
    ExcelApp.Cells(15, 11) = fieldText(patient, "VOZR");
    ExcelApp.Cells(18, 1) =
        district(patient) + u' ' + fieldText(patient, "NAS_PUNKT") + u' ' + fieldText(patient, "ADRES");
    // Column 22 changes meaning with the kind. For kinds 2 and 3 row 27 holds DAT_POST_UCH; for
    // kind 4 that date moves up to row 25 and row 27 takes DAT_SNYAT_UCH. Any other kind leaves
    // these cells untouched.
    if (IzvKind == kDiagnosisEstablished || IzvKind == kArrival) {
        writeHivDiagnosis(patient);
        ExcelApp.Cells(27, 22) = fieldText(patient, "DAT_POST_UCH");
    } else if (IzvKind == kDiagnosisWithdrawn) {
        ExcelApp.Cells(25, 22) = fieldText(patient, "DAT_POST_UCH");
        ExcelApp.Cells(27, 22) = fieldText(patient, "DAT_SNYAT_UCH");
    }
    // Comes after the last cell is written, since it shows the workbook and asks whether to close
    // Excel.
    showPatientForm();
}

void TO_Excel_Izv_InfZab(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    ExcelApp.Cells(2, 1) = InstitutionName;
    ExcelApp.Cells(12, 1) = fullName(patient);
    ExcelApp.Cells(14, 6) = fieldText(patient, "POL");
    ExcelApp.Cells(14, 21) = fieldText(patient, "VOZR");
    ExcelApp.Cells(16, 15) = fieldText(patient, "name_ter");
    ExcelApp.Cells(16, 34) = fieldText(patient, "name_raion") + QStringLiteral(" р-он");
    ExcelApp.Cells(18, 1) = fieldText(patient, "NAS_PUNKT") + u' ' + fieldText(patient, "ADRES");
    ExcelApp.Cells(21, 1) = fieldText(patient, "MES_R");
    // Asks for a diagnosis outside the HIV codes and prints its date; when the patient has none,
    // cell (29, 20) stays as in the template.
    const Diagnosis other = firstDiagnosis(patient, false);
    if (!other.nomDp.isNull())
        ExcelApp.Cells(29, 20) = other.date;
    ExcelApp.Cells(49, 17) = fieldText(patient, "FAM_VR");
    showPatientForm();
}

}  // namespace documents
