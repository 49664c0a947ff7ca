// The clinic's work reports and the unload of the newly admitted, read back
// from the workbooks they show; the no-show list from the book it shows.

#include "report_fixture.h"

#include "data/data_module.h"
#include "dialogs/months_dialog.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/office/styles.h"
#include "platform/text/dates.h"
#include "platform/ui/db_grid.h"
#include "refbooks/universal_book.h"
#include "reports/clinic_work.h"
#include "reports/report_progress.h"
#include "reports/unloads.h"
#include "settings/shared_settings.h"

#include <QLineEdit>
#include <QProgressBar>

namespace reports_test {
namespace {

// 1 Антонов: hepatitis C (genotype 1b, an empty activity, a two-line
//   addition) and HIV; a first visit with a doctor on 1 March, a repeated
//   one without a doctor on 15 March that ended last.
// 2 Белова: no birth date, no diagnosis, a visit without a doctor on 5 March.
// 3 Ковалев: died; hepatitis C entered twice; no institution.
// 4 Дмитриев: no diagnosis, no visits.
// 5 Егорова: cirrhosis only; a visit in April.
const char* const kClinic = R"sql(
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_LPU (KOD_LPU, NAME) values (2, 'Больница / филиал');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Сергей', 'Николаевич');
insert into SP_RESULT (COD_RES, NAME) values (1, 'лечение продолжено');
insert into SP_ISHOD (COD_ISH, NAME) values (1, 'улучшение');
insert into SP_SOC_STATUS (N_SS, NAME) values (1, 'работающий');
insert into SP_PRIVER_LECH (N_PRLECH, NAME) values (1, 'высокая');
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'половой');
insert into SP_PROTIV_POKAZ (N_PPOK, NAME) values (1, 'нет');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'K74.6', 'Цирроз печени');
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Активность', 1);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'Генотип', 2);

insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, KOD_LPU, PRIZ_UCH,
    DAT_POST_UCH, N_SS, N_PRLECH, DIAG_SOPUT)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-03-14', '0', 1, 'Самара', 'ул. Гагарина, 1', 1, '0',
    '2015-06-02', 1, 1, 'гастрит');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, PR_LIVE, NAS_PUNKT, ADRES, KOD_LPU)
  values (2, 'Белова', 'Татьяна', 'Николаевна', 'Ж', '1', 'Чапаевск', 'ул. Советская, 5', 2);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, PRIZ_UCH)
  values (3, 'Ковалев', 'Игорь', 'Петрович', '1974-02-21', '0', '2');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, KOD_LPU)
  values (4, 'Дмитриев', 'Олег', 'Павлович', 'М', '1990-11-05', '4', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_LPU) values (5, 'Егорова', 'Мария', 'Ивановна', '1985-07-22', 2);

insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, OSLOG, DOPOLN, N_EPID, N_PPOK)
  values (1, 1, 1, '2016-02-10', 'фиброз', 'на фоне' || ascii_char(13) || ascii_char(10) || 'АРВТ  ', 1, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (2, 1, 2, '2015-05-20');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 3, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (4, 3, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 5, 3);
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 2, 1, 1, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 1, 1, 1, '');

insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, VPERVYE) values (1, 1, '2024-03-01', '2024-03-02', 1, '0');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, VPERVYE, SHEMA_LECH, PR_END, COD_RES, COD_ISH)
  values (2, 1, '2024-03-15', '2024-03-20', '1', 'схема 1', '0', 1, 1);
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, VPERVYE) values (3, 2, '2024-03-05', '2024-03-05', '1');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, VPERVYE) values (4, 5, '2024-04-10', '2024-04-10', 1, '0');
)sql";

// Of the seeded visits, 1, 2 and 3 fall into these days, the first of them on the opening day
// itself; visit 4, of 10 April, stays outside.
const QDate kMarchBegin{2024, 3, 1};
const QDate kMarchEnd{2024, 3, 31};

// Runs the reports on the kClinic data, seeded afresh for each test. Reports that ask for a period
// go through runShown, those that start at once through runWithoutDialog.
class ClinicWork : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kClinic);
    }

    // Runs a report without a dialog, answers "Закрыть EXCEL?" and returns
    // the first sheet of the workbook it showed.
    office::Worksheet& runWithoutDialog(const std::function<void()>& builder)
    {
        // The answer is queued before the report starts because the question comes up while
        // builder() is running. Comparing the whole list of texts also proves that no other
        // message was shown.
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        builder();
        EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
        return shownSheet();
    }
};

TEST_F(ClinicWork, TheVisitJournalListsEachVisitAndEachPatientWithDiagnosesAndDoctor)
{
    // Returns the first sheet, with one row per visit; the second sheet, with one row per patient,
    // is fetched by name further down.
    office::Worksheet& visits = runShown([] { reports::visitJournal(); }, kMarchBegin, kMarchEnd);
    EXPECT_EQ(visits.name(), "Принятые");
    expectCells(visits, {{3, 2, "за период с 01.03.2024 по 31.03.2024"}});
    const QString codes = "B18.2, B20.3";
    const QString names = "Хронический вирусный гепатит C, Болезнь, вызванная ВИЧ";
    // Data starts in row 6, and mid(1) drops the first column, so the texts are those of columns 2
    // to 14. Both diagnoses share one cell, joined by a comma, and the doctor is shortened from
    // Петров Сергей Николаевич to Петров С.Н. The visit counts as первичный because its VPERVYE is
    // '0'.
    EXPECT_EQ(rowTexts(visits, 6, 14).mid(1),
              QStringList({"01.03.2024", "1", "Антонов", "Борис", "Викторович", "14.03.1980", "Поликлиника № 1",
                           "Ленинский", "Самара ул. Гагарина, 1", codes, names, "Петров С.Н.", "первичный"}));
    // No diagnosis, no doctor: empty cells, and no birth date either.
    EXPECT_EQ(rowTexts(visits, 7, 14).mid(1),
              QStringList({"05.03.2024", "2", "Белова", "Татьяна", "Николаевна", "", "Больница / филиал", "",
                           "Чапаевск ул. Советская, 5", "", "", "", ""}));
    // Rows follow the visit date: the visit of 15 March comes after Белова's of 5 March although
    // its key is lower. The 3 is a running number, as Антонов is patient 1.
    EXPECT_EQ(rowTexts(visits, 8, 14).mid(1, 3), QStringList({"15.03.2024", "3", "Антонов"}));
    // Visit 2 has no doctor, and its VPERVYE of '1' leaves the last column empty.
    EXPECT_EQ(visits.displayText(8, 13), "");
    EXPECT_EQ(visits.displayText(8, 14), "");
    EXPECT_EQ(visits.displayText(9, 2), "");

    office::Worksheet& patients = *shown->sheet("Пациенты");
    expectCells(patients, {{3, 2, "за период с 01.03.2024 по 31.03.2024"}});
    // Антонов's two visits become one row, with both dates joined in the last cell.
    EXPECT_EQ(rowTexts(patients, 6, 12).mid(1),
              QStringList({"1", "Антонов", "Борис", "Викторович", "14.03.1980", "Поликлиника № 1", "Ленинский",
                           "Самара ул. Гагарина, 1", codes, names, "01.03.2024, 15.03.2024"}));
    EXPECT_EQ(rowTexts(patients, 7, 12).mid(1, 2), QStringList({"2", "Белова"}));
    EXPECT_EQ(patients.displayText(7, 12), "05.03.2024");
    EXPECT_EQ(patients.displayText(8, 3), "");
    // A report that ran to its end leaves no transaction open.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(ClinicWork, ALeftPeriodRunsNothingAndAnEmptyOneShowsNoData)
{
    // Both reports must behave alike when the period dialog is left: no workbook and no commit.
    for (const auto& run : std::vector<std::function<void()>>{reports::visitJournal, reports::severalDiagnoses}) {
        {
            gui_test::ScriptedModals modals;
            modals.answer(cancel());
            run();
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(dm->IBTransaction1.inTransaction());  // a run stopped at its dialog does not commit
        }
        // Ends the transaction the left run kept. Without this the check in the second pass would
        // hold simply because the first report's transaction was still open.
        dm->IBTransaction1.commit();
    }
    gui_test::ScriptedModals modals;
    // No seeded visit lies in 2023. In contrast to a left dialog, this run did query the data, and
    // it ends its transaction.
    modals.answer(period({2023, 1, 1}, {2023, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::visitJournal();
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(ClinicWork, TheCrossTableCountsDiagnosesByInstitutionAndCodeWithTotals)
{
    const office::Worksheet& sheet = runWithoutDialog(reports::icdCrossTable);
    expectCells(sheet, {{1, 1, "Сводный отчет по нозологиям"}});
    // The columns are the codes patients actually have, in order of code, followed by one for
    // patients without a diagnosis. The sixth, empty text shows that the heading ends there.
    EXPECT_EQ(rowTexts(sheet, 3, 6), QStringList({"ЛПУ \\ МКБ-10", "B18.2", "B20.3", "K74.6", "Без диагнозов", ""}));
    // Institutions by name; counts above 0 only; Ковалев's code entered
    // twice counts twice in the row of the patients without institution.
    EXPECT_EQ(rowTexts(sheet, 4, 5), QStringList({"Больница / филиал", "", "", "1", "1"}));
    // Антонов gives one B18.2 and one B20.3, and Дмитриев, who has no diagnosis, the 1 in the last
    // column. The missing K74.6 stays an empty cell instead of 0.
    EXPECT_EQ(rowTexts(sheet, 5, 5), QStringList({"Поликлиника № 1", "1", "1", "", "1"}));
    EXPECT_EQ(rowTexts(sheet, 6, 5), QStringList({"Без ЛПУ", "2", "", "", ""}));
    EXPECT_EQ(sheet.displayText(7, 1), "ИТОГО");
    for (int column = 2; column <= 5; ++column) {
        // Turns a column number into its letter: 2 gives B and the formula =SUM(B4:B6), 5 gives E.
        // The totals are formulas over the three institution rows, so another seeded institution
        // would shift both the range and the total row.
        const QString letter(QChar(u'A' + column - 1));
        EXPECT_EQ(sheet.formula(7, column), "=SUM(" + letter + "4:" + letter + "6)") << column;
    }
    EXPECT_EQ(sheet.formula(7, 6), "");
    const office::StyleSheet& styles = shown->styles();
    // Heading and total row are bold, the counts between them are not. The frame runs from the
    // heading at row 3 to the total at row 7, column 5, and stops there.
    EXPECT_TRUE(styles.isBold(sheet.formatAt(3, 5)));
    EXPECT_TRUE(styles.isBold(sheet.formatAt(7, 2)));
    EXPECT_FALSE(styles.isBold(sheet.formatAt(5, 2)));
    EXPECT_TRUE(styles.isBold(sheet.formatAt(1, 1)));
    EXPECT_EQ(styles.fontColor(sheet.formatAt(1, 1)), 0xFF0000u);
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(3, 1)));
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(7, 5)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(8, 1)));
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// A code that a patient of the second institution gets while the first is
// counted has no column: the columns stay those of the heading.
TEST_F(ClinicWork, TheCrossTableKeepsTheColumnsOfTheCodesItStartedWith)
{
    QProgressBar bar;
    reports::setProgressBar(&bar);
    reports::setRepaintInterval(std::chrono::milliseconds(0));
    bool added = false;
    // Runs inside the report, at the moment the bar reaches 1, when the heading is fixed and one
    // institution has been counted. The flag is set before the insert so that a repeated value of
    // 1 cannot insert the same keys twice.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
        if (value != 1 || added)
            return;
        added = true;
        seed("insert into DIAG7 (NOM7, KOD, NAME) values (4, 'A00', 'Холера');\n"
             "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (6, 4, 4);");
    });
    const office::Worksheet& sheet = runWithoutDialog(reports::icdCrossTable);
    // The bar is a local of this test, so the reports must let go of it before it is destroyed.
    // The repaint interval is shared by later tests as well and goes back to 50 ms.
    reports::setProgressBar(nullptr);
    reports::setRepaintInterval(std::chrono::milliseconds(50));
    // Without the insert the table would be the ordinary one, and the unchanged heading below
    // would prove nothing.
    ASSERT_TRUE(added);
    // A00 would sort before B18.2, yet no column appears for it. Дмитриев also leaves the count of
    // patients without a diagnosis: that cell was 1 in the plain run and is empty here.
    EXPECT_EQ(rowTexts(sheet, 3, 6), QStringList({"ЛПУ \\ МКБ-10", "B18.2", "B20.3", "K74.6", "Без диагнозов", ""}));
    // Дмитриев has a diagnosis now, of a code without a column.
    EXPECT_EQ(rowTexts(sheet, 5, 6), QStringList({"Поликлиника № 1", "1", "1", "", "", ""}));
}

TEST_F(ClinicWork, TheCrossTableOfARegisterWithoutDiagnosesShowsNoData)
{
    // The patients and institutions remain; with no diagnosis left the report stops before it
    // makes a workbook.
    seed("delete from DIAG_PACIEN;");
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::icdCrossTable();
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ClinicWork, SeveralDiagnosesPutsThePatientOnTheFirstOfOneRowPerDiagnosis)
{
    const office::Worksheet& sheet = runShown([] { reports::severalDiagnoses(); }, {2024, 1, 1}, kMarchEnd);
    // In the first row the age is 44, which Антонов reached on 14 March 2024, so it is not counted
    // from the period's first day. The diagnosis text takes the genotype and skips the sign with
    // an empty result; the addition loses its trailing blanks and keeps its line break as a single
    // \r. The first and the last visit have a cell each, and the treatment data come from the
    // visit of 15 March.
    expectCells(sheet, {{3, 2, "за период с 01.01.2024 по 31.03.2024"}});
    // Ковалев has two diagnoses too, but died.
    EXPECT_EQ(rowTexts(sheet, 6, 28).mid(1), QStringList({"Антонов",
                                                          "Борис",
                                                          "Викторович",
                                                          "М",
                                                          "44",
                                                          "города",
                                                          "города",
                                                          "Ленинский",
                                                          "B18.2",
                                                          "Хронический вирусный гепатит C  Генотип: 1b; на фоне\rАРВТ",
                                                          "10.02.2016",
                                                          "фиброз",
                                                          "гастрит",
                                                          "02.06.2015",
                                                          "половой",
                                                          "работающий",
                                                          "состоит на учете",
                                                          "",
                                                          "01.03.2024",
                                                          "15.03.2024",
                                                          "схема 1",
                                                          "высокая",
                                                          "нет",
                                                          "не закончен",
                                                          "лечение продолжено",
                                                          "улучшение",
                                                          "Самара ул. Гагарина, 1"}));
    // The patient's own columns are left empty on the second row. Index 0 here is column 2, so 8,
    // 9 and 10 are the code, the name and the date of the diagnosis in columns 10 to 12.
    QStringList second(27);
    second[8] = "B20.3";
    // The blank after the name stays even when neither signs nor an addition follow it.
    second[9] = "Болезнь, вызванная ВИЧ ";
    second[10] = "20.05.2015";
    EXPECT_EQ(rowTexts(sheet, 7, 28).mid(1), second);
    // Егорова, with a single diagnosis, is left out as well.
    EXPECT_EQ(rowTexts(sheet, 8, 28).join(QString()), "");
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(ClinicWork, WithoutDiagnosisListsThePatientsWithoutAnyFramed)
{
    const office::Worksheet& sheet = runWithoutDialog(reports::withoutDiagnosis);
    EXPECT_EQ(sheet.displayText(2, 1), " ");
    // This report counts the age up to today, so the expected value is worked out at run time; a
    // fixed number would go wrong at the next birthday. Белова, without a birth date, gets 0.
    const int age = text::wholeYears({1990, 11, 5}, QDate::currentDate());
    EXPECT_EQ(rowTexts(sheet, 5, 9), QStringList({"1", "Белова", "Татьяна", "Николаевна", "Ж", "0", "области", "",
                                                  "Чапаевск ул. Советская, 5"}));
    // Дмитриев has neither a town nor a street, so all that is left of his address is the blank
    // that joins the two.
    EXPECT_EQ(rowTexts(sheet, 6, 9),
              QStringList({"2", "Дмитриев", "Олег", "Павлович", "М", QString::number(age), "иностр.гражд.", "", " "}));
    EXPECT_EQ(dataRows(sheet), 2);
    const office::StyleSheet& styles = shown->styles();
    // The frame reaches the last column of the last patient and does not run into the empty row
    // below.
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(6, 9)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(7, 1)));
}

TEST_F(ClinicWork, TheNewlyAdmittedAreOneRowPerVisitOfThePeriod)
{
    const office::Worksheet& sheet = runShown([] { reports::newlyAdmitted(); }, kMarchBegin, kMarchEnd);
    EXPECT_EQ(rowTexts(sheet, 1, 5), QStringList({"Номер", "Фамилия", "Имя", "Отчество", "Дата рождения"}));
    // The headings are in row 1, so the data begins in row 2. Антонов was seen twice in March and
    // therefore takes two equal rows; both come before Белова, although her visit lies between his
    // by date.
    EXPECT_EQ(rowTexts(sheet, 2, 5), QStringList({"1", "Антонов", "Борис", "Викторович", "14.03.1980"}));
    EXPECT_EQ(rowTexts(sheet, 3, 5), rowTexts(sheet, 2, 5));
    EXPECT_EQ(rowTexts(sheet, 4, 5), QStringList({"2", "Белова", "Татьяна", "Николаевна", ""}));
    EXPECT_EQ(rowTexts(sheet, 5, 5).join(QString()), "");
    const office::StyleSheet& styles = shown->styles();
    EXPECT_TRUE(styles.isBold(sheet.formatAt(1, 5)));
    EXPECT_FALSE(styles.isBold(sheet.formatAt(2, 1)));
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(4, 5)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(5, 1)));
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());

    // An empty period shows "Нет данных." and, like a left one, keeps the
    // transaction.
    gui_test::ScriptedModals modals;
    // Differs from visitJournal, which ends its transaction when the period turns out to be empty.
    modals.answer(period({2023, 1, 1}, {2023, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::newlyAdmitted();
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

// The no-show list in the universal book: every visit of the patients whose
// latest visit ended by the day that many months back.
class NoShowList : public ClinicWork {
protected:
    // The report reaches its two windows through the globals Form5 and un_spr, so both must be set
    // before noShowList runs. The fixture owns the windows; the globals merely point to them.
    void SetUp() override
    {
        ClinicWork::SetUp();
        months = std::make_unique<TForm5>();
        Form5 = months.get();
        book = std::make_unique<Tun_spr>();
        un_spr = book.get();
    }

    // Undoes SetUp in reverse: first the globals are cleared so that they never point to a
    // destroyed window, then the windows go, and the base fixture comes last.
    void TearDown() override
    {
        un_spr = nullptr;
        Form5 = nullptr;
        book.reset();
        months.reset();
        ClinicWork::TearDown();
    }

    // Visits ending `daysAgo` days ago for Белова and Егорова (the latest
    // of each), and an older one of Егорова.
    void endVisits(int belova, int egorova)
    {
        // Visit 3 is Белова's and visit 4 Егорова's. Each arg() fills the lowest placeholder still
        // open, so the days go in first and the visit key second.
        const QString update = "update HIST_BOL set DATE_VIP = current_date - %1 where NOM_H = %2;\n";
        seed(update.arg(belova).arg(3) + update.arg(egorova).arg(4) +
             "insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP) values (5, 5, current_date - 400, current_date - "
             "400);");
    }

    // Enters the count in the month dialog, then runs `script` in the book.
    void show(const QString& count, const std::function<void(Tun_spr&)>& script)
    {
        // The answers are used in the order they are queued: the month dialog comes first, the
        // book second. Each casts the dialog to a reference of the expected type, which throws if
        // another window turns up in its place.
        gui_test::ScriptedModals modals;
        modals.answer([count](QDialog& dialog) {
            auto& form = dynamic_cast<TForm5&>(dialog);
            form.Edit1->setText(count);
            form.BitBtn1Click();
            return int(QDialog::Accepted);
        });
        // The checks run while the book is open, because the query and the grid are to be examined
        // in that state. Holding script by reference works since noShowList returns before show()
        // does.
        modals.answer([&script](QDialog& dialog) {
            script(dynamic_cast<Tun_spr&>(dialog));
            return int(QDialog::Rejected);
        });
        gui_test::RecordedErrors errors;
        gui_test::ScriptedMessages noMessages;
        reports::noShowList();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join("\n").toStdString();
    }

    // The surnames row by row in the order of the list, repeated for a patient with several
    // visits, so that both order and row count can be compared.
    static QStringList surnames(db::Query& list)
    {
        QStringList names;
        for (int row = 0; row < list.recordCount(); ++row)
            names << list.displayTextAt(row, 0);
        return names;
    }

    // Owners of the windows that Form5 and un_spr point to between SetUp and TearDown.
    std::unique_ptr<TForm5> months;
    std::unique_ptr<Tun_spr> book;
};

TEST_F(NoShowList, ListsEachVisitOfThePatientsWhoseLatestVisitEndedByTheDay)
{
    // Белова's latest visit ended exactly two months ago, Егорова's a day later.
    const int twoMonths = int(QDate::currentDate().addMonths(-2).daysTo(QDate::currentDate()));
    endVisits(twoMonths, twoMonths - 1);
    db::Query& list = dm->IBQuery99;
    show("2", [&](Tun_spr& window) {
        EXPECT_EQ(window.windowTitle(), "Список больных, не явившихся на прием ");
        // Егорова is missing in spite of her visit of 400 days ago: what counts is the latest
        // visit of a patient, and hers is one day too recent. Антонов passes and is listed with
        // both of his visits.
        EXPECT_EQ(MenuMode, 61);
        // Антонов's visits ended in 2024; Ковалев and Дмитриев have none.
        EXPECT_EQ(surnames(list), QStringList({"Антонов", "Антонов", "Белова"}));
        QStringList titles;
        for (int column = 0; column < window.DBGridEh1->columnCount(); ++column)
            titles << window.DBGridEh1->column(column).title();
        EXPECT_EQ(titles, QStringList({"Фамилия", "Имя", "Отчество", " Дата рождения", "Последняя дата выписки"}));
        // Each row shows its own visit's end.
        QStringList ends;
        for (int row = 0; row < 2; ++row)
            ends << list.displayTextAt(row, 4);
        // The test does not fix which of Антонов's two rows comes first, so the dates are sorted
        // before the comparison. Sorting them as text is enough here because both lie in the same
        // month.
        ends.sort();
        EXPECT_EQ(ends, QStringList({"02.03.2024", "20.03.2024"}));
        // Sorting by a quoted column, down, replaces the list's order line.
        gui_test::clickTitle(window.DBGridEh1, 0);
        // The second click on the same title turns the order round to descending, which puts
        // Белова first.
        gui_test::clickTitle(window.DBGridEh1, 0);
        EXPECT_TRUE(list.sql().last().contains("DESC"));
        EXPECT_EQ(surnames(list), QStringList({"Белова", "Антонов", "Антонов"}));
    });
    // After sorting, the condition on the latest visit is still in the query exactly once, so just
    // the ordering was replaced.
    EXPECT_EQ(list.sqlText().count("(select max(h1.date_vip) from hist_bol h1 Where h1.nom=k.nom)<=:d"), 1);
}

TEST_F(NoShowList, ThreeMonthsListsAlsoTheLongAbsentAndCancelShowsNothing)
{
    // Белова's 10 days are well within three months, and Егорова's 200 days are beyond them.
    // Егорова therefore appears twice, with the visit of 200 days ago and the one of 400.
    endVisits(10, 200);
    show("3", [&](Tun_spr&) {
        EXPECT_EQ(surnames(dm->IBQuery99), QStringList({"Антонов", "Антонов", "Егорова", "Егорова"}));
    });
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    reports::noShowList();
    // Only the month dialog was shown; leaving it keeps the book from opening.
    EXPECT_EQ(modals.shown.size(), 1);
}

}  // namespace
}  // namespace reports_test
