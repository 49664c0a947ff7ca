/*
 * Builds the laboratory data and the forms that the laboratory and investigation tests share.
 * SetUp fills the books, opens the patient and only then creates the global forms and shows the
 * laboratory tab, so the tab finds its data ready. Tests then add results with plain SQL, rebuild
 * the pivot through showMethod and compare storedResults with the expected lines. TearDown removes
 * the forms before the base class takes down what lies beneath them.
 */
#include "lab_fixture.h"

#include "data/data_module.h"
#include "dialogs/date_dialog.h"
#include "platform/ui/date_edit.h"
#include "register/patient_card.h"

namespace {

// NPP is the indicator's place within its method, counted from 1 for each method: АЛТ, АСТ and
// Билирубин are 1, 2 and 3 in method 2.
const char* const kRows[] = {
    "insert into KARTA (NOM, FAM, IMJA) values (2, 'Петров', 'Петр')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (1, 'Общий анализ крови', 'OAK')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (2, 'Биохимический анализ крови', 'BAK')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (3, 'Иммунный статус', 'IMM')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (1, 'Гемоглобин', 'г/л', 'HGB')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (2, 'Эритроциты', '10^12/л', 'RBC')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (20, 'АЛТ', 'Ед/л', 'ALT')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (21, 'АСТ', 'Ед/л', 'AST')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (22, 'Билирубин', 'мкмоль/л', 'TBIL')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM, COD) values (29, 'CD4', 'кл/мкл', 'CD4')",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (1, 1, 1)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (1, 2, 2)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (2, 20, 1)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (2, 21, 2)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (2, 22, 3)",
    "insert into LAB_ISSL_PRIZ (N_LISSL, N_PRLAB, NPP) values (3, 29, 1)",
};

}  // namespace

void LabTest::SetUp()
{
    ClinicalTest::SetUp();
    for (const char* sql : kRows)
        exec(QString::fromUtf8(sql));
    openPatient();
    Form32 = new TForm32;
    Form7 = new TForm7;
    Form7->TabSheet8Show();
}

void LabTest::TearDown()
{
    delete Form7;  // with the dialogs it made
    Form7 = nullptr;
    delete Form32;
    Form32 = nullptr;
    ClinicalTest::TearDown();
}

// A null QString is stored as SQL NULL, while an empty one is stored as the empty text ''.
void LabTest::addResult(int method, int indicator, const QDate& date, const QString& result, int nom)
{
    exec(QStringLiteral("insert into LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) "
                        "values (%1, %2, %3, '%4', %5)")
             .arg(nom)
             .arg(method)
             .arg(indicator)
             .arg(date.toString(Qt::ISODate),
                  result.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(result)));
}

void LabTest::showMethod(int method)
{
    // LabIs works on the current method, so the list has to stand on it first.
    ASSERT_TRUE(dm->IBQuery53.locate(QStringLiteral("N_LISSL"), {method}));
    dm->LabIs();
}

std::function<int(QDialog&)> LabTest::chooseDate(const QDate& date)
{
    // The date is captured by value because the returned function runs later, when the caller's
    // argument may be gone.
    return [date](QDialog& dialog) {
        auto& dateDialog = static_cast<TForm32&>(dialog);
        if (date.isNull()) {
            dateDialog.reject();
            return int(QDialog::Rejected);
        }
        dateDialog.DateEdit1->setDate(date);
        dateDialog.BitBtn1Click();
        return int(QDialog::Accepted);
    };
}

QStringList LabTest::storedResults()
{
    // The sort puts the date before the indicator, unlike the printed order: "1 2 2024-01-10 null"
    // comes before "1 1 2024-04-01 130".
    return column("select N_LISSL || ' ' || N_PRLAB || ' ' || DATE_ISSLED || ' ' || coalesce(RESULT, 'null') "
                  "from LAB_ISSL_BOL where NOM = 1 order by N_LISSL, DATE_ISSLED, N_PRLAB");
}
