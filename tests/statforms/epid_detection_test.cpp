// The detection and infection books, read back from the workbook they show:
// the counts by sex and age band at both reference dates, the totals'
// formulas and the per-person sheet.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "platform/office/package.h"
#include "settings/shared_settings.h"
#include "statforms/epid_detection.h"

namespace reports_test {
namespace {

// Registrations of contingent 1 in 2024 (ages in full years at the
// registration date, then at 31 December):
//  E1 Антонов, man, 6 / 7: under 8 both times; no infection code; a
//     full card, two cases, two course records of 2024 and one of 2025;
//  E2, E3 Борисова, woman, twice under one code, 8 (on her birthday) / 8: 8-14;
//  E4 Васильев ("м"), 7 / 7: under 8; no case;
//  E5 Григорьева ("ж"), no birth date;
//  E6 Дмитриев, man, born 2010-01-01, 14 / 14 (15 a day later): 8-14 both times;
//  E7 Егоров, man, born 2009-12-31, 14 / 15: 8-14, then 15-17;
//  E8 Жукова, sex "X": in neither block;
//  E9 Зайцев, man of 34, no detection code;
//  E10 Иванова, woman of 74, the second codes.
// Not counted: Антонов's registration of 2023 and Борисова's under
// contingent 2.
const char* const kRegistrations = R"sql(
insert into SP_KONTUCH (N_KU, NAME) values (1, 'Беременные');
insert into SP_KONTUCH (N_KU, NAME) values (2, 'Доноры');
insert into SP_COD_VYV (N_CVYV, COD, NAME) values (1, '101', 'обследованные по клиническим показаниям');
insert into SP_COD_VYV (N_CVYV, COD, NAME) values (2, '109', 'беременные');
insert into SP_ZARAG (N_ZAR, COD, NAME) values (1, '201', 'половой путь');
insert into SP_ZARAG (N_ZAR, COD, NAME) values (2, '202', 'парентеральный путь');
insert into SP_GOS (COD_GOS, NAME) values (1, 'Россия');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный');
insert into SP_OBRAZ (N_OBR, NAME) values (1, 'среднее');
insert into SP_SOC_STATUS (N_SS, NAME) values (1, 'учащийся');
insert into SP_SEMPOL (N_SEM, NAME) values (1, 'холост');
insert into SP_SLED_YAV (N_SY, NAME) values (1, 'плановая');
insert into SP_GR_EPID (N_GREPID, NAME) values (1, 'дети');
insert into SP_PRICH_POST_UCH (N_PPU, NAME) values (1, 'впервые выявленный');
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'перинатальный');
insert into SP_STADIA (N_STA, NAME) values (1, '3');
insert into SP_STADIA (N_STA, NAME) values (2, '4А');
insert into SP_SOST (N_SOS, NAME) values (1, 'удовлетворительное');
insert into SP_SOST (N_SOS, NAME) values (2, 'средней тяжести');
insert into SP_RESULT (COD_RES, NAME) values (1, 'улучшение');
insert into SP_ISHOD (COD_ISH, NAME) values (1, 'выписан');
insert into SP_PRIZ_BOL (N_PRBOL, NAME) values (1, 'первичный');
insert into SP_PRIZ_BOL (N_PRBOL, NAME) values (2, 'экстренный');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ, с другими вирусными инфекциями');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, N_OBR, N_SS, N_SEM,
    DAT_POST_UCH, DAT_SLED, N_SY)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '2017-03-02', '0', 1, 'Самара', 'ул. Ленина, 1', 1, 1, 1,
    '2024-03-01', '2025-01-15', 1);
insert into KARTA (NOM, FAM, POL, VOZR) values (2, 'Борисова', 'Ж', '2016-06-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (3, 'Васильев', 'м', '2017-02-17');
insert into KARTA (NOM, FAM, POL) values (4, 'Григорьева', 'ж');
insert into KARTA (NOM, FAM, POL, VOZR) values (5, 'Дмитриев', 'М', '2010-01-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (6, 'Егоров', 'М', '2009-12-31');
insert into KARTA (NOM, FAM, POL, VOZR) values (7, 'Жукова', 'X', '1980-01-01');
insert into KARTA (NOM, FAM, POL, VOZR) values (8, 'Зайцев', 'М', '1990-01-15');
insert into KARTA (NOM, FAM, POL, VOZR) values (9, 'Иванова', 'Ж', '1950-03-10');
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (1, 1, '1', 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR, N_GREPID, MKB, PRICH_POST_UCH, MESTO_REG,
    N_EPID, HIM_PROFIL)
  values (1, 1, 1, '2024-03-01', 1, null, 1, 'B20.3', 1, 'Самара', 1, 'нет');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (2, 2, 1, '2024-06-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (3, 2, 1, '2024-09-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (4, 3, 1, '2024-04-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (5, 4, 1, '2024-05-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (6, 5, 1, '2024-07-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (7, 6, 1, '2024-07-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (8, 7, 1, '2024-08-01', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (9, 8, 1, '2024-02-01', null, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (10, 9, 1, '2024-10-01', 2, 2);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (11, 1, 1, '2023-12-31', 1, 1);
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (12, 2, 2, '2024-06-01', 1, 1);
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_STA, N_SOS, DAT_SOST, PRIM) values (1, 1, 1, 1, '2024-02-01', 'впервые');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_STA, N_SOS, DAT_SOST, PRIM) values (2, 1, 2, 2, '2024-05-01', 'ухудшение');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_STA, N_SOS, DAT_SOST, PRIM) values (3, 1, 1, 1, '2025-01-10', 'позже');
insert into HIST_BOL (NOM_H, NOM, DATE_POS) values (1, 1, '2024-03-01');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, PR_END, COD_RES, COD_ISH) values (2, 1, '2024-06-01', '1', 1, 1);
insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (1, 1, 2, 1);
insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (2, 1, 2, 2);
insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (3, 1, 1, 2);
)sql";

// The tests share one set of registrations and run either book through built(), since both have
// the same signature and the same layout of counts.
class EpidDetection : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kRegistrations);
        // The sheets take their heading from this text and not from the contingent's number: the
        // last test passes "3", which SP_KONTUCH lacks, and still finds "Беременные" in row 2.
        ChooserText = QStringLiteral("Беременные");
    }

    // The book built for contingent 1 in 2024.
    office::Workbook& built(void (*book)(const QString&))
    {
        // The sheet that runShown() returns is dropped, because the callers need the whole
        // workbook with its three sheets.
        runShown([book] { book(QStringLiteral("1")); }, kYearBegin, kYearEnd);
        // The workbook stays with the fixture, so callers may keep references to its sheets after
        // this call, until another book is shown.
        return *shown;
    }

    // The counts (columns 3 to 27) of the sheet's row labelled `label`.
    static QStringList codeRow(const office::Worksheet& sheet, const QString& label)
    {
        // Row 8 holds the totals and the code rows start at 9. The scan stops at the first blank
        // label, so it relies on the code rows having no gap. Dropping columns 1 and 2 leaves 25
        // cells, the length that counts() builds.
        for (int row = 9; !sheet.displayText(row, 2).isEmpty(); ++row)
            if (sheet.displayText(row, 2) == label)
                return rowTexts(sheet, row, 27).mid(2);
        // ADD_FAILURE records the failure without leaving the function, so a list must still be
        // returned. An empty one makes the caller's comparison fail too, with the missing label
        // named here.
        ADD_FAILURE() << "no row " << label.toStdString();
        return {};
    }
};

// The counts of a code row: men's 0-7 to 80+, no age, all; a blank for
// column 15; the women's.
QStringList counts(const char* men, const char* women)
{
    // Each string needs twelve numbers with single spaces between them, as a double space would
    // add an empty entry and shift the rest. Twelve, the blank and twelve make 25: the men's in
    // columns 3 to 14, the women's in 16 to 27.
    return QString::fromLatin1(men).split(' ') + QStringList{QString()} + QString::fromLatin1(women).split(' ');
}

// The two sheets hold the same registrations and differ in the date at which the age is taken.
// What is equal on both is checked in the loop, and the row of code 101, where an age band
// changes, after it.
TEST_F(EpidDetection, CountsEachCodeBySexAndAgeBandAtTheRegistrationDateAndAtThePeriodsEnd)
{
    office::Workbook& book = built(statforms::Epid_Vyyavlenie);
    const office::Worksheet& atRegistration = book.sheetOrThrow("Выявление1");
    const office::Worksheet& atEnd = book.sheetOrThrow("Выявление2");
    for (const office::Worksheet* sheet : {&atRegistration, &atEnd}) {
        expectCells(*sheet, {{2, 2, "Беременные"}, {4, 3, "01.01.2024"}, {4, 8, "31.12.2024"}});
        // Two code rows; the registration without a code is on neither.
        EXPECT_TRUE(sheet->displayText(11, 2).isEmpty());
        // Иванова is the one registration under code 109. She is 74 at both dates, so the row is
        // the same on both sheets: one in the women's band before 80+ and one in their total.
        EXPECT_EQ(codeRow(*sheet, "109 - беременные"), counts("0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 1 0 0 1"));
        // Row 8 sums rows 9 and 10 in every count column.
        EXPECT_EQ(sheet->formula(8, 3), "=SUM(C9:C10)");
        // Columns 14 and 16 are the last of the men's and the first of the women's, the two sides
        // of the blank column, where a formula is most easily misplaced.
        EXPECT_EQ(sheet->formula(8, 14), "=SUM(N9:N10)");
        EXPECT_EQ(sheet->formula(8, 16), "=SUM(P9:P10)");
        EXPECT_EQ(sheet->formula(8, 27), "=SUM(AA9:AA10)");
        // Column 15 separates the two blocks and has no counts to sum.
        EXPECT_TRUE(sheet->formula(8, 15).isEmpty());
        // The code rows are framed as the total row, column 15 apart.
        const office::StyleSheet& styles = book.styles();
        for (const int column : {2, 14, 16, 27})
            EXPECT_TRUE(styles.hasThinBorders(sheet->formatAt(10, column))) << column;
        EXPECT_FALSE(styles.hasThinBorders(sheet->formatAt(10, 15)));
        // Row 11 is the first below the two code rows, so the frame must end with the data.
        EXPECT_FALSE(styles.hasThinBorders(sheet->formatAt(11, 2)));
    }
    const char* const label = "101 - обследованные по клиническим показаниям";
    // Men: Антонов (6) and Васильев (7) are under 8, Дмитриев and Егоров (both 14) in 8-14, four
    // in all. Women: Борисова counts twice, as registrations are counted and not persons, and
    // Григорьева falls under no age, three in all. The lower-case "м" and "ж" count like the
    // capitals, while Жукова's "X" enters neither total.
    EXPECT_EQ(codeRow(atRegistration, label), counts("2 2 0 0 0 0 0 0 0 0 0 4", "0 2 0 0 0 0 0 0 0 0 1 3"));
    // Егоров turns 15 on 31 December itself and moves to 15-17, so a birthday on the reference
    // date already counts. Дмитриев, born a day later, is still 14 and stays. Антонов has turned
    // 7, which is the same band, and the totals do not change.
    EXPECT_EQ(codeRow(atEnd, label), counts("2 1 1 0 0 0 0 0 0 0 0 4", "0 2 0 0 0 0 0 0 0 0 1 3"));
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// This book groups the same registrations by N_ZAR instead of N_CVYV, so a registration can be
// counted in one book and be missing from the other.
TEST_F(EpidDetection, TheInfectionBookCountsByTheInfectionCodeOnItsOwnSheets)
{
    office::Workbook& book = built(statforms::Epid_Zarazhenie);
    // Two sheets of counts and the sheet of persons. ASSERT stops the test here, before sheets are
    // looked up by name.
    ASSERT_EQ(book.sheetCount(), 3);
    const office::Worksheet& atRegistration = book.sheetOrThrow("Заражение1");
    // Антонов has no infection code; Зайцев, without a detection code, is here.
    EXPECT_EQ(codeRow(atRegistration, "201 - половой путь"),
              counts("1 2 0 0 1 0 0 0 0 0 0 4", "0 2 0 0 0 0 0 0 0 0 1 3"));
    // Code 202 belongs to Иванова alone, and this row is read from the sheet for the period's end.
    EXPECT_EQ(codeRow(book.sheetOrThrow("Заражение2"), "202 - парентеральный путь"),
              counts("0 0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 1 0 0 1"));
    // Антонов is on no code row of this book but still opens the sheet of persons, which does not
    // depend on the infection code.
    EXPECT_EQ(book.sheetOrThrow("Полицевой").displayText(6, 2), "Антонов");
}

TEST_F(EpidDetection, ThePersonSheetHasARowPerRegistrationWithTheCardTheStateAndTheLastCase)
{
    const office::Worksheet& persons = built(statforms::Epid_Vyyavlenie).sheetOrThrow("Полицевой");
    expectCells(persons, {{2, 2, "Беременные"}, {3, 2, "за период с 01.01.2024 по 31.12.2024"}});
    QStringList names;
    // Ten registrations fill rows 6 to 15. The eleventh row is read as well, to show that nothing
    // follows them, such as the registration of 2023 or the one under contingent 2.
    for (int row = 6; row <= 16; ++row)
        names << persons.displayText(row, 2);
    EXPECT_EQ(names, QStringList({"Антонов", "Борисова", "Борисова", "Васильев", "Григорьева", "Дмитриев", "Егоров",
                                  "Жукова", "Зайцев", "Иванова", ""}));

    // Columns 2 to 40 of Антонов, born on 2 March 2017; his age today is
    // compared apart.
    QStringList antonov = rowTexts(persons, 6, 40).mid(1);
    // The sheet shows the age on the day of the run, so a fixed number would fail after the next
    // birthday.
    const QDate today = QDate::currentDate();
    // The list starts at column 2, so index 5 is column 7. On 1 March 2025 the result is 8 - 1 =
    // 7, and from 2 March it is 8. takeAt() also removes the cell, which leaves 38 fixed values
    // for the comparison below.
    EXPECT_EQ(antonov.takeAt(5).toInt(), today.year() - 2017 - (today < QDate(today.year(), 3, 2) ? 1 : 0));
    // The stage, its date, the state and the note come from the course record of 1 May 2024, the
    // latest within the period; that of January 2025 is passed over. The signs, result and outcome
    // belong to the later case, of 1 June: its two signs are joined by a comma, and the sign of
    // the March case is not added. The blank after "101" is the missing infection code.
    EXPECT_EQ(antonov, QStringList({"Антонов",
                                    "Борис",
                                    "Викторович",
                                    "М",
                                    "6",
                                    "Россия",
                                    "города",
                                    "Центральный",
                                    "Самара, ул. Ленина, 1",
                                    "среднее",
                                    "учащийся",
                                    "холост",
                                    "01.03.2024",
                                    "",
                                    "",
                                    "Беременные",
                                    "дети",
                                    "B20.3",
                                    "Болезнь, вызванная ВИЧ, с другими вирусными инфекциями",
                                    "4А",
                                    "01.05.2024",
                                    "01.03.2024",
                                    "впервые выявленный",
                                    "Самара",
                                    "101",
                                    "",
                                    "перинатальный",
                                    "нет",
                                    "средней тяжести",
                                    "ухудшение",
                                    "01.03.2024",
                                    "01.06.2024",
                                    "15.01.2025",
                                    "плановая",
                                    "первичный, экстренный",
                                    "закончен",
                                    "улучшение",
                                    "выписан"}));
    // Васильев has no case, no course record; Григорьева no birth date;
    // Зайцев no detection code but an infection code.
    const QStringList vasiliev = rowTexts(persons, 9, 40);
    // This list keeps column 1, so an index is one less than its column: 21 and 22 are the stage
    // and its date in columns 22 and 23.
    EXPECT_EQ(vasiliev.mid(21, 2), QStringList({"", ""}));
    // Columns 33 and 34 are the dates of the cases, 37 to 40 the signs, the completion, the result
    // and the outcome. Columns 35 and 36 are left out because they come from the card and not from
    // a case.
    EXPECT_EQ(vasiliev.mid(32, 2) + vasiliev.mid(36, 4), QStringList(6, QString()));
    // Without a town and a street the separator of the address remains by itself.
    EXPECT_EQ(vasiliev[10], ", ");
    // Without a birth date both ages are written as 0 for Григорьева in row 10, although the
    // counts put her under no age and not in 0-7. Зайцев in row 14 has column 27 empty for
    // detection and 201 in column 28 for infection; he turned 34 two weeks before his
    // registration.
    expectCells(persons, {{10, 6, "0"}, {10, 7, "0"}, {14, 27, ""}, {14, 28, "201"}, {14, 6, "34"}});
}

TEST_F(EpidDetection, ThePersonSheetPrintsLandscapeAtFullSizeAcrossPagesUnderItsHeadings)
{
    for (auto* book : {statforms::Epid_Vyyavlenie, statforms::Epid_Zarazhenie}) {
        // The list of opened files must be emptied first, or the second pass would read the first
        // book's file again at index 0.
        opened.clear();
        built(book);
        // The print settings are read from the parts of the file itself, as that is what the
        // spreadsheet program will use.
        const office::Package file = office::Package::load(opened.value(0));
        // The sheet of persons is the third: part names count from 1, so it is sheet3.xml, while
        // localSheetId in the workbook part counts from 0 and is 2.
        const QString sheet = QString::fromUtf8(file.part("xl/worksheets/sheet3.xml"));
        EXPECT_TRUE(sheet.contains(QStringLiteral("<pageSetup paperSize=\"9\" orientation=\"landscape\"/>")));
        EXPECT_FALSE(sheet.contains(QStringLiteral("fitToPage"))) << "forty columns squeezed onto one page";
        // Row 5 holds the headings, right above the first person in row 6, and is repeated at the
        // top of the printed pages.
        EXPECT_TRUE(QString::fromUtf8(file.part("xl/workbook.xml"))
                        .contains(QStringLiteral("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"2\">"
                                                 "'Полицевой'!$5:$5</definedName>")));
    }
}

TEST_F(EpidDetection, ALeftPeriodBuildsNothingAndAContingentWithoutRegistrationsLeavesTheHeadings)
{
    {
        // The block ends this script before the next one is created, so the two runs do not share
        // answers.
        gui_test::ScriptedModals modals;
        modals.answer(cancel());
        statforms::Epid_Vyyavlenie(QStringLiteral("1"));
        EXPECT_TRUE(opened.isEmpty());
    }
    gui_test::ScriptedModals modals;
    modals.answer(period(kYearBegin, kYearEnd));
    gui_test::ScriptedMessages messages;
    // Four messages are expected: "Нет данных." three times, once for each sheet of the book, and
    // then the question about closing. Unlike the vaccination list, this book is shown even when
    // there is nothing to list.
    messages.answer(ui::MsgResult::OK).answer(ui::MsgResult::OK).answer(ui::MsgResult::OK).answer(ui::MsgResult::OK);
    // No registration is seeded under contingent 3.
    statforms::Epid_Vyyavlenie(QStringLiteral("3"));
    EXPECT_EQ(messages.texts(), QStringList({"Нет данных.", "Нет данных.", "Нет данных.", "Закрыть EXCEL?"}));
    // Called for its effect on `shown`, which the lines below read; the sheet it returns is not
    // needed. Here the book was run directly and not through built().
    shownSheet();
    const office::Worksheet& atEnd = shown->sheetOrThrow("Выявление2");
    expectCells(atEnd, {{2, 2, "Беременные"}, {4, 8, "31.12.2024"}, {9, 2, ""}});
    // Without code rows there is no range to sum, so the total row gets no formula.
    EXPECT_TRUE(atEnd.formula(8, 3).isEmpty());
    EXPECT_EQ(shown->sheetOrThrow("Полицевой").displayText(6, 2), "");
}

}  // namespace
}  // namespace reports_test
