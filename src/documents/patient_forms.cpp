// The patient's outpatient coupon, consent to the processing of personal
// data and referral for high-technology care.

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/card_documents.h"
#include "documents/patient_form_cells.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/office/excel.h"
#include "settings/shared_settings.h"

namespace documents {

namespace {

// NULL and text that is not a number both come out as 0, which matches none of the statuses tested
// below.
qint64 number(db::Query& patient, const char* name)
{
    return data::currentValue(patient, name).toLongLong();
}

// Cells are written to whichever sheet is active, so this decides where the writes that follow it
// will land.
void activate(const char* sheet)
{
    ExcelApp.Application().ActiveWorkbook().Sheets(QString::fromUtf8(sheet)).Activate();
}

// The coupon's code of the patient's social category: working, not
// working or pensioner, overridden by the social statuses 12 and 3.
QString couponCategory(db::Query& patient)
{
    // The later tests win. COD_KAT "1" with N_SS 3 first gives "3" and then ends as "6". KAT_NERAB
    // is looked at only when COD_KAT is neither "1" nor "2", and a patient who matches nothing
    // gets an empty code, which writeCode does not print.
    const QString kind = fieldText(patient, "COD_KAT");
    QString code;
    if (kind == u"1")
        code = QStringLiteral("3");
    else if (kind == u"2")
        code = QStringLiteral("4");
    else if (fieldText(patient, "KAT_NERAB") == u"пенсионер")
        code = QStringLiteral("5");
    const qint64 status = number(patient, "N_SS");
    if (status == 12)
        code = QStringLiteral("8");
    else if (status == 3)
        code = QStringLiteral("6");
    return code;
}

// The coupon's disability code: the group, overridden by benefit 26.
QString couponDisability(db::Query& patient)
{
    const QString group = fieldText(patient, "INVALID");
    QString code;
    if (group == u"1" || group == u"2" || group == u"3")
        code = group;
    // Tested after the group so that it wins: group "2" with benefit 26 gives "6", and so does
    // benefit 26 without any group.
    if (fieldText(patient, "N_LGOT") == u"26")
        code = QStringLiteral("6");
    return code;
}

QString doctorName(db::Query& patient)
{
    const QVariant doctor = data::currentValue(patient, "COD_VR");
    db::Query& doctors = dmV->IBQuery50;
    // The name is read from the row that the search has just selected. Without this return, a
    // patient with no doctor could be given the name from whatever row the book stood on.
    if (!findInBook(doctors, "COD_VR", doctor))
        return QString();
    return fieldText(doctors, "FAM") + u' ' + fieldText(doctors, "NAM") + u' ' + fieldText(doctors, "OTCH");
}

QString insurer(db::Query& patient)
{
    const QVariant code = data::currentValue(patient, "COD_FOMS");
    if (code.isNull() || code.toLongLong() <= 0)
        return QString();
    return bookValue(dmV->IBQuery5, "COD_FOMS", code, "NAME");
}

// An empty code leaves the template's cell alone, whereas assigning empty text directly would
// overwrite what the template holds there.
void writeCode(int row, int column, const QString& code)
{
    if (!code.isEmpty())
        ExcelApp.Cells(row, column) = asCode(code);
}

// The coupon's first sheet.
void writeCouponPatient(db::Query& patient)
{
    ExcelApp.Cells(2, 1) = InstitutionName;
    writeBoxes(8, 31, 1, 8, todayInBoxes());
    // The cells assigned directly, like this one, are overwritten even by an empty value. Those
    // filled through writeBoxes, writeCode or a check for empty text keep the template's content
    // when there is nothing to print.
    ExcelApp.Cells(8, 23) = asCode(fieldText(patient, "UID"));
    const QString sex = fieldText(patient, "POL");
    writeCode(16, 9, sex == u"М" ? QStringLiteral("1") : sex == u"Ж" ? QStringLiteral("2") : QString());
    writeBoxes(10, 8, 1, 3, benefitCode(patient));
    writeBoxes(10, 21, 1, 25, fieldText(patient, "NOM_POL"));
    writeBoxes(12, 21, 1, 20, fieldText(patient, "KOD_SNILS"));
    ExcelApp.Cells(14, 20) = fullName(patient);
    // A birth date of 5 March 1960 becomes "05031960" and fills columns 18 to 25. The zeros
    // survive because writeBoxes writes every digit as text.
    writeBoxes(16, 18, 1, 8, dateInBoxes(patient, "VOZR", QStringLiteral("ddMMyyyy")));
    ExcelApp.Cells(18, 19) = QStringLiteral("паспорт  ") + fieldText(patient, "SER_DOK") + QStringLiteral(" №") +
                             fieldText(patient, "NOM_DOK");
    ExcelApp.Cells(20, 13) = fullAddress(patient);
    const QString residence = fieldText(patient, "PR_LIVE");
    // Only "0" and "1" have a code on this form; any other value leaves the cell as it is, while
    // the statistical card also accepts further numbers.
    writeCode(22, 35, residence == u"0" ? QStringLiteral("1") : residence == u"1" ? QStringLiteral("2") : QString());
    writeCode(26, 36, couponCategory(patient));
    writeCode(30, 15, couponDisability(patient));
    const QString doctor = doctorName(patient);
    if (!doctor.isEmpty())
        ExcelApp.Cells(32, 20) = doctor;
    const QString insurerName = insurer(patient);
    if (!insurerName.isEmpty())
        ExcelApp.Cells(47, 27) = insurerName;
    ExcelApp.Cells(48, 27) = fieldText(patient, "MES_R");
    ExcelApp.Cells(49, 27) = fieldText(patient, "DOLG");
}

}  // namespace

// Both sheets are activated by name, so the coupon does not depend on which sheet the template was
// saved with. The patient goes on the first and the diagnosis code on the second, where it is
// printed in two places.
void TO_Excel_TalonAmb(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    activate("Лист1");
    writeCouponPatient(patient);
    activate("Лист2");
    const QString diagnosis = firstDiagnosisCode(patient);
    // The dot of a code takes a box too: "J45.0" fills all five, columns 6 to 10, and anything
    // longer is cut.
    writeBoxes(1, 6, 1, 5, diagnosis);
    writeBoxes(19, 6, 1, 5, diagnosis);
    // Returns to the first sheet so that the user sees the patient's side when the window appears.
    activate("Лист1");
    showPatientForm();
}

void TO_Excel_SoglasObr(const QString& templatePath, db::Query& patient)
{
    // No sheet is activated here, so the values go to the one that is active when the template
    // opens.
    openPatientForm(templatePath);
    // Pairs a row with its text; the column is the same for the whole form. asCode is applied to
    // the policy number, SNILS, postal index and telephone, which Excel would otherwise read as
    // numbers, losing leading zeros or digits.
    const struct {
        int row;
        QString value;
    } cells[] = {
        {5, fieldText(patient, "FAM")},
        {6, fieldText(patient, "IMJA")},
        {7, fieldText(patient, "OTCH")},
        {8, fieldText(patient, "POL")},
        {9, fieldText(patient, "VOZR")},
        {14, fieldText(patient, "SER_DOK") + QStringLiteral("  ") + fieldText(patient, "NOM_DOK")},
        {18, fieldText(patient, "KEM_VID")},
        {25, asCode(fieldText(patient, "NOM_POL"))},
        {27, fieldText(patient, "name_foms")},
        {39, asCode(fieldText(patient, "KOD_SNILS"))},
        {44, fieldText(patient, "MES_R")},
        {46, fieldText(patient, "DOLG")},
        {51, asCode(fieldText(patient, "P_INDEX"))},
        {53, fieldText(patient, "name_ter")},
        {54, fieldText(patient, "name_raion") + QStringLiteral(" р-он")},
        {55, fieldText(patient, "NAS_PUNKT")},
        {58, fieldText(patient, "ADRES")},
        {67, asCode(fieldText(patient, "FONE"))},
    };
    // Empty values are written as well, so a missing field clears its cell.
    for (const auto& cell : cells)
        ExcelApp.Cells(cell.row, 4) = cell.value;
    showPatientForm();
}

void TO_Excel_Napr_VMP(const QString& templatePath, db::Query& patient)
{
    openPatientForm(templatePath);
    activate("Лист1");
    // One box of this form spans four sheet columns, so neighbouring characters are four columns
    // apart.
    constexpr int kStep = 4;
    writeBoxes(16, 118, kStep, 8, todayInBoxes());
    QString snils = fieldText(patient, "KOD_SNILS");
    // The separators are dropped so that only digits take boxes: "123-456-789 01" becomes 11
    // characters in columns 66 to 106. The coupon prints the same field as it is stored.
    snils.remove(u'-').remove(u' ');
    writeBoxes(20, 66, kStep, 20, snils);
    writeBoxes(21, 25, kStep, 3, benefitCode(patient));
    writeBoxes(21, 70, kStep, 25, fieldText(patient, "NOM_POL"));
    const QString sex = fieldText(patient, "POL");
    // Here the sex decides the place as well as the digit: "1" goes to column 20 or "2" to column
    // 38. Any other value marks neither.
    if (sex == u"М")
        writeCode(24, 20, QStringLiteral("1"));
    else if (sex == u"Ж")
        writeCode(24, 38, QStringLiteral("2"));
    ExcelApp.Cells(22, 12) = fullName(patient);
    // The dots count as characters: "05.03.60" is eight long and exactly fills columns 94 to 122.
    // The ddMMyyyy format of the coupon would fit too, but would put digits in the boxes of the
    // dots.
    writeBoxes(24, 94, kStep, 8, dateInBoxes(patient, "VOZR", QStringLiteral("dd.MM.yy")));
    writeBoxes(26, 115, kStep, 4, fieldText(patient, "SER_DOK"));
    writeBoxes(26, 138, kStep, 6, fieldText(patient, "NOM_DOK"));
    ExcelApp.Cells(27, 42) = fullAddress(patient);
    const QString residence = fieldText(patient, "PR_LIVE");
    // Residence works like the sex above, with a separate cell for each of the two answers.
    if (residence == u"0")
        writeCode(30, 24, QStringLiteral("1"));
    else if (residence == u"1")
        writeCode(30, 42, QStringLiteral("2"));
    const QString group = fieldText(patient, "INVALID");
    const int groupColumns[] = {28, 52, 75};
    // The comparison must come before the index: it admits only 1 to 3, which become 0 to 2. Group
    // "2" therefore selects column 52, and an empty or unknown group never reaches the array.
    if (group == u"1" || group == u"2" || group == u"3")
        writeCode(38, groupColumns[group.toInt() - 1], group);
    // firstDiagnosisCode reads the shared diagnosis list anew, so IBQuery34 is left on this
    // patient's first row afterwards. A patient without diagnoses leaves the boxes blank.
    writeBoxes(46, 90, kStep, 5, firstDiagnosisCode(patient));
    showPatientForm();
}

}  // namespace documents
