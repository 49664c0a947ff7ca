// The epidemiologist's reports on the registrations of a contingent, each
// run on one fixture register and read back from the workbook it shows.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "platform/text/dates.h"
#include "settings/shared_settings.h"
#include "statforms/epid_person_reports.h"
#include "statforms/epid_report_base.h"

#include <functional>

namespace reports_test {
namespace {

// Contingent 1, the period 2024:
//  1 Антонов: a Russian living in Samara; registered twice in the period
//    with B20.3 and once under contingent 2 in 2019 with Z21; put on the
//    register on the period's last day; two cases, the last one open; one
//    detection record of 2015; two course records of HIV in the period
//    (stage 2А, then 2Б).
//  2 Белова: no citizenship row, a residence; registered in the period with
//    Z21 and under the contingent in 2015; taken off on the period's last
//    day; a pregnancy detected in the period and one in 2022; contacts
//    Ковалев (sexual) and Антонов (no type); no cases.
//  3 Ковалев: a citizen of Kazakhstan living in Russia without a region,
//    registered under the contingent only on either side of the period; no
//    birth date and no register dates; his contact Антонов (parenteral).
//  4 Дмитриев: a citizen of Kazakhstan without a residence row; registered
//    on the period's last day; taken off the day before; two detection
//    records; one course record of HIV in the period, one in 2023.
const char* const kEpidRegister = R"sql(
insert into SP_GOS (COD_GOS, NAME) values (1, 'Россия');
insert into SP_GOS (COD_GOS, NAME) values (2, 'Казахстан');
insert into SP_TER (COD_TER, NAME) values (1, 'Самарская область');
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_LPU (KOD_LPU, NAME) values (2, 'Инфекционная больница');
insert into SP_OBRAZ (N_OBR, NAME) values (1, 'высшее');
insert into SP_OBRAZ (N_OBR, NAME) values (2, 'среднее');
insert into SP_SOC_STATUS (N_SS, NAME) values (1, 'работающий');
insert into SP_SOC_STATUS (N_SS, NAME) values (2, 'безработный');
insert into SP_SEMPOL (N_SEM, NAME) values (1, 'холост (не замужем)');
insert into SP_SEMPOL (N_SEM, NAME) values (2, 'женат (замужем)');
insert into SP_PRICH_SNYAT_UCH (N_PSU, NAME) values (1, 'выбыл за пределы области');
insert into SP_RESULT (COD_RES, NAME) values (1, 'лечение продолжено');
insert into SP_ISHOD (COD_ISH, NAME) values (2, 'улучшение');
insert into SP_KONTUCH (N_KU, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_KONTUCH (N_KU, NAME) values (2, 'Контактные');
insert into SP_GR_EPID (N_GREPID, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_PRICH_POST_UCH (N_PPU, NAME) values (1, 'впервые выявленный');
insert into SP_COD_VYV (N_CVYV, NAME, COD) values (1, 'по клиническим показаниям', '01');
insert into SP_ZARAG (N_ZAR, NAME, COD) values (1, 'гетеросексуальный контакт', '101');
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'половой');
insert into SP_EPID_ANAM (N_EPID, NAME) values (2, 'парентеральный');
insert into SP_COD_OBSLED (N_CO, NAME, COD) values (1, 'по клиническим показаниям', '113');
insert into SP_COD_OBSLED (N_CO, NAME, COD) values (2, 'беременные', '109');
insert into SP_METVYV (N_MV, NAME) values (1, 'ИФА');
insert into SP_METVYV (N_MV, NAME) values (2, 'иммунный блот');
insert into SP_ZABOL (N_ZAB, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_STADIA (N_STA, NAME) values (1, '2А');
insert into SP_STADIA (N_STA, NAME) values (2, '2Б');
insert into SP_SOST (N_SOS, NAME) values (1, 'удовлетворительное');
insert into SP_MERBEREM (N_MERBEREM, NAME) values (1, 'химиопрофилактика');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Сергей', 'Николаевич');

insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_LPU, N_OBR, N_SS, N_SEM, DAT_POST_UCH, MES_R, DOLG, DETI,
    VR_EPID, PRIM_EPID, UID)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-03-14', 1, 1, 1, 2, '2024-12-31', 'ООО "Ромашка"', 'инженер',
    'сын 2010 г.р.', 1, 'контакт установлен', '63-001');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_LPU, N_OBR, N_SS, N_SEM, DAT_POST_UCH, DAT_SNYAT_UCH,
    PRICH_SNYAT_UCH)
  values (2, 'Белова', 'Татьяна', 'Николаевна', 'Ж', '1990-07-22', 1, 2, 2, 1, '2020-01-01', '2024-12-31', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, UID) values (3, 'Ковалев', 'Игорь', 'Петрович', 'М', '63-003');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, KOD_LPU, N_OBR, DAT_POST_UCH, DAT_SNYAT_UCH)
  values (4, 'Дмитриев', 'Олег', 'Павлович', 'М', '1975-01-10', 2, 2, '2010-01-01', '2024-12-30');

insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (1, 1, '1', 1);
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES)
  values (2, 1, '2', 1, 1, 'Ленинский', 'Самара', 'ул. Гагарина, 1');
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES)
  values (3, 2, '2', 1, 1, 'Кировский', 'Самара', 'ул. Школьная, 4');
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (4, 3, '1', 2);
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (5, 3, '2', 1);
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (6, 4, '1', 2);

insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB, N_GREPID, PRICH_POST_UCH, N_CVYV, N_ZAR, N_EPID, MESTO_REG)
  values (1, 1, 1, '2024-03-01', 'B20.3', 1, 1, 1, 1, 1, 'Самара');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB, N_GREPID, PRICH_POST_UCH, N_CVYV, N_ZAR, N_EPID, MESTO_REG)
  values (2, 1, 1, '2024-06-10', 'B20.3', 1, 1, 1, 1, 1, 'Самара');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB) values (3, 1, 2, '2019-05-05', 'Z21');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB, N_GREPID, PRICH_POST_UCH, N_CVYV, N_ZAR, N_EPID,
    HIM_PROFIL)
  values (4, 2, 1, '2024-04-15', 'Z21', 1, 1, 1, 1, 1, 'в родах');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB) values (5, 2, 1, '2015-02-02', 'Z21');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB) values (6, 3, 1, '2023-12-31', 'B20.0');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB) values (7, 3, 1, '2025-01-01', 'B20.0');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, MKB) values (8, 4, 1, '2024-12-31', 'B20.3');

insert into HIST_BOL (NOM_H, NOM, DATE_POS, PR_END) values (1, 1, '2024-02-01', '1');
insert into HIST_BOL (NOM_H, NOM, DATE_POS, PR_END, COD_RES, COD_ISH) values (2, 1, '2024-05-20', '0', 1, 2);

insert into EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ, LABORATORY, PRIM)
  values (1, 1, 1, '2015-05-12', 1, 1, '1', '2015-05-14', 'Лаборатория центра', 'подтвержден');
insert into EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ)
  values (2, 4, 1, '2024-02-10', 2, 1, '1', '2024-02-12');
insert into EPID_VYV (N_VYV, NOM, N_CO, DAT_ZAB_KR, KOD_LPU_VYV, N_MV, RESULT, DAT_ANALIZ)
  values (3, 4, 1, '2024-03-01', 2, 2, '1', '2024-03-05');

insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, MKB, N_STA, DAT_SOST, N_SOS, PRIM)
  values (1, 1, 1, 'B20.3', 1, '2024-03-01', 1, 'впервые');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, MKB, N_STA, DAT_SOST, N_SOS) values (2, 1, 1, 'B20.3', 2, '2024-07-01', 1);
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, MKB, N_STA, DAT_SOST, N_SOS) values (3, 4, 1, 'B20.3', 1, '2023-05-05', 1);
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, MKB, N_STA, DAT_SOST, N_SOS) values (4, 4, 1, 'B20.3', 2, '2024-09-01', 1);

insert into EPID_BEREM (N_BEREM, NOM, DAT_VYV, SROK_BEREM, ZAKON, DAT_ZAKON, N_MERBEREM)
  values (1, 2, '2024-05-01', 12, 'роды', '2024-11-20', 1);
insert into EPID_BEREM (N_BEREM, NOM, DAT_VYV, SROK_BEREM) values (2, 2, '2022-03-01', 8);

insert into KONTAKT (N_KNT, NOM, NOM_KONT, N_EPID) values (1, 2, 3, 1);
insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (2, 2, 1);
insert into KONTAKT (N_KNT, NOM, NOM_KONT, N_EPID) values (3, 3, 1, 2);
)sql";

using Builder = void (*)(const QString&);

// Each test starts from the same register and the same chooser answers, so a test can change the
// shared settings without the next one noticing. The helpers below count rows from 6 and columns
// from 2, where the expected report cells begin.
class EpidPersonReports : public ReportTest {
protected:
    // The inherited setup goes first and the rows and chooser answers follow, so nothing the base
    // class does can overwrite them.
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kEpidRegister);
        // The chooser text is what the reports are expected to print as the title in row 2. The
        // result beside it is the chosen disease: with "0" instead of "1" the dynamics report ends
        // without data, as the no-data test shows.
        ChooserText = QStringLiteral("ВИЧ-инфекция");
        ChooserResult2 = QStringLiteral("1");
    }

    // The report of contingent 1 for 2024 (or the given period), its
    // workbook read back.
    office::Workbook& run(Builder builder, const QDate& begin = kYearBegin, const QDate& end = kYearEnd)
    {
        // The sheet that runShown returns is dropped here, because the reports started through
        // this helper are read on two sheets: the groups and the persons. The caller gets the
        // workbook and picks the sheets by name.
        runShown([builder] { builder(QStringLiteral("1")); }, begin, end);
        return *shown;
    }

    // A renamed or absent sheet throws here and fails the test at once, instead of giving a row of
    // empty cells to compare.
    static office::Worksheet& sheet(office::Workbook& book, const char* name)
    {
        return book.sheetOrThrow(QString::fromUtf8(name));
    }

    // The texts of a row from column 2 to `last`.
    static QStringList cells(const office::Worksheet& sheet, int row, int last)
    {
        // rowTexts begins at column 1, which is dropped, so index 0 of the result is column 2.
        // With `last` 7 the list has six texts, columns 2 to 7.
        return rowTexts(sheet, row, last).mid(1);
    }

    // The rows from 6 on until the first empty one.
    static int rows(const office::Worksheet& sheet)
    {
        // A row that holds nothing but blanks counts as empty and ends the count, so rows below a
        // gap are not seen. The 40 columns read reach past the widest sheet tested here, which
        // ends at column 34.
        int count = 0;
        while (!rowTexts(sheet, 6 + count, 40).join(QString()).trimmed().isEmpty())
            ++count;
        return count;
    }

    // The format is looked up in the styles of the workbook shown last, so the sheet passed in
    // must belong to that workbook and not to one of an earlier run.
    bool framed(const office::Worksheet& sheet, int row, int column)
    {
        return shown->styles().hasThinBorders(sheet.formatAt(row, column));
    }
};

// Column 6 of the person block is the age today, so the expected text is computed at run time.
// Column 7, the age at registration, does not move and is written as a plain number in the tests.
QString ageToday(const QDate& birth)
{
    return QString::number(text::wholeYears(birth, QDate::currentDate()));
}

// Report 1 groups registrations by citizenship, country and region of residence, code and clinic.
// The counts 1, 1 and 2 add up to the four registrations that the persons sheet lists one by one.
TEST_F(EpidPersonReports, CitizenshipCountsEveryRegistrationOfThePeriodAndListsItsPersonBlock)
{
    office::Workbook& book = run(statforms::Epid_Otchet1_Grazhd);
    office::Worksheet& groups = sheet(book, "Гражданство");
    // Row 2 carries the chooser text and row 3 the period entered in the dialog. Both sheets
    // repeat these two lines.
    expectCells(groups, {{2, 2, "ВИЧ-инфекция"}, {3, 2, "за период с 01.01.2024 по 31.12.2024"}});
    // Белова has no citizenship row and is counted with an empty one; both
    // of Антонов's registrations count in one group.
    EXPECT_EQ(cells(groups, 6, 7), (QStringList{"", "Россия", "Самарская область", "Z21", "Поликлиника № 1", "1"}));
    // Patient 4 has no residence row, so the country and the region stay empty, but his
    // registration is still counted. A join that required a residence would lose this group.
    EXPECT_EQ(cells(groups, 7, 7), (QStringList{"Казахстан", "", "", "B20.3", "Инфекционная больница", "1"}));
    EXPECT_EQ(cells(groups, 8, 7),
              (QStringList{"Россия", "Россия", "Самарская область", "B20.3", "Поликлиника № 1", "2"}));
    // Three groups and no more: the registration of 2019 under contingent 2 and those just outside
    // the period must not open a fourth.
    EXPECT_EQ(rows(groups), 3);
    // The frame has to end with the data: the count cell of the last group, row 8, is framed, and
    // row 9 below it is not.
    EXPECT_TRUE(framed(groups, 8, 7));
    EXPECT_FALSE(framed(groups, 9, 2));

    office::Worksheet& persons = sheet(book, "Состоящие на учёте");
    expectCells(persons, {{2, 2, "ВИЧ-инфекция"}, {3, 2, "за период с 01.01.2024 по 31.12.2024"}});
    // Registrations 1, 2, 4 and 8 are left. Number 8 is dated 31.12.2024, so the last day belongs
    // to the period, while 6 and 7, dated 31.12.2023 and 01.01.2025, miss it by one day on either
    // side.
    EXPECT_EQ(rows(persons), 4);
    // One row per registration; the other codes of the patient come from any
    // contingent and date, a second registration with the same code adds
    // none; the last case gives columns 23 to 26.
    EXPECT_EQ(cells(persons, 6, 26), (QStringList{"Антонов",
                                                  "Борис",
                                                  "Викторович",
                                                  "М",
                                                  ageToday({1980, 3, 14}),
                                                  "43",
                                                  "Россия",
                                                  "Россия",
                                                  "Самарская область",
                                                  "Ленинский",
                                                  "Самара ул. Гагарина, 1",
                                                  "B20.3",
                                                  "01.03.2024",
                                                  "Z21",
                                                  "высшее",
                                                  "работающий",
                                                  "женат (замужем)",
                                                  "не состоит на учете",
                                                  "31.12.2024",
                                                  "",
                                                  "",
                                                  "20.05.2024",
                                                  "не закончен",
                                                  "лечение продолжено",
                                                  "улучшение"}));
    // The second registration of patient 1 has its own row. He was born on 14.03.1980, so he is 43
    // on 01.03.2024 and 44 on 10.06.2024: column 7 follows the registration date and not the
    // period.
    expectCells(persons, {{7, 14, "10.06.2024"}, {7, 7, "44"}});
    // No citizenship row, no case.
    EXPECT_EQ(cells(persons, 8, 26), (QStringList{"Белова",
                                                  "Татьяна",
                                                  "Николаевна",
                                                  "Ж",
                                                  ageToday({1990, 7, 22}),
                                                  "33",
                                                  "",
                                                  "Россия",
                                                  "Самарская область",
                                                  "Кировский",
                                                  "Самара ул. Школьная, 4",
                                                  "Z21",
                                                  "15.04.2024",
                                                  "",
                                                  "среднее",
                                                  "безработный",
                                                  "холост (не замужем)",
                                                  "состоит на учете",
                                                  "01.01.2020",
                                                  "31.12.2024",
                                                  "выбыл за пределы области",
                                                  "",
                                                  "",
                                                  "",
                                                  ""}));
    // No residence row: columns 9 to 11 empty, a single blank in 12.
    EXPECT_EQ(cells(persons, 9, 13), (QStringList{"Дмитриев", "Олег", "Павлович", "М", ageToday({1975, 1, 10}), "49",
                                                  "Казахстан", "", "", "", " ", "B20.3"}));
    // He was taken off on 30.12.2024, one day before the period ends, and so is no longer on the
    // register. Patient 2, taken off on the last day itself, still is.
    expectCells(persons, {{9, 19, "не состоит на учете"}});
    // Column 26, the outcome of the last case, closes the person block. Reports with columns of
    // their own continue from 27.
    EXPECT_TRUE(framed(persons, 9, 26));
    EXPECT_FALSE(framed(persons, 9, 27));
    // After a workbook has been shown the shared transaction is closed. The runs without data
    // further down leave it open, and the two checks together fix that difference.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

// Reports 2 to 5: the grouped rows (lead column first) and the columns
// the report adds to the person block.
struct AttributeCase {
    // Names the case in the trace, so that a failure inside the shared loop can be told apart.
    const char* name;
    Builder builder;
    // Name of the groups sheet, which differs between these reports. The persons sheet has the
    // same name in all four.
    const char* sheet;
    // Expected groups in sheet order, as texts from column 2 up to and including the count. The
    // rows of one report must be equally long, because the count column is worked out from the
    // first.
    std::vector<QStringList> groups;
    QStringList antonovTail;  // columns 27 on of Антонов's first row
    // Last framed column of the persons sheet: 26 plus the number of texts in antonovTail, so 28
    // for the two columns of the social status report.
    int lastColumn;
};

// The four reports group the same four registrations and differ in the leading column, and with it
// in the order of the rows. That is why one loop can check them against a table.
TEST_F(EpidPersonReports, AttributeReportsLeadTheirGroupsWithTheAttributeAndAddTheirColumns)
{
    // An empty attribute is a group of its own and sorts first: patient 4 has neither a social nor
    // a family status, so his row leads those two reports. In the education report both patients
    // with "среднее" stay apart, because the columns after it differ.
    const std::vector<AttributeCase> cases{
        {"country first",
         statforms::Epid_Otchet2_Adres,
         "Гражданство",
         {{"", "Казахстан", "", "B20.3", "Инфекционная больница", "1"},
          {"Россия", "", "Самарская область", "Z21", "Поликлиника № 1", "1"},
          {"Россия", "Россия", "Самарская область", "B20.3", "Поликлиника № 1", "2"}},
         {},
         26},
        {"education",
         statforms::Epid_Otchet3_Obraz,
         "Образование",
         {{"высшее", "Россия", "Россия", "Самарская область", "B20.3", "Поликлиника № 1", "2"},
          {"среднее", "", "Россия", "Самарская область", "Z21", "Поликлиника № 1", "1"},
          {"среднее", "Казахстан", "", "", "B20.3", "Инфекционная больница", "1"}},
         {},
         26},
        {"social status",
         statforms::Epid_Otchet4_SocPol,
         "Социал_положение",
         {{"", "Казахстан", "", "", "B20.3", "Инфекционная больница", "1"},
          {"безработный", "", "Россия", "Самарская область", "Z21", "Поликлиника № 1", "1"},
          {"работающий", "Россия", "Россия", "Самарская область", "B20.3", "Поликлиника № 1", "2"}},
         {"ООО \"Ромашка\"", "инженер"},
         28},
        {"family status",
         statforms::Epid_Otchet5_SemPol,
         "Семейн_положение",
         {{"", "Казахстан", "", "", "B20.3", "Инфекционная больница", "1"},
          {"женат (замужем)", "Россия", "Россия", "Самарская область", "B20.3", "Поликлиника № 1", "2"},
          {"холост (не замужем)", "", "Россия", "Самарская область", "Z21", "Поликлиника № 1", "1"}},
         {"сын 2010 г.р."},
         27},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the workbook of the previous pass off the list, so that this pass starts with an
        // empty one like the first.
        opened.clear();
        office::Workbook& book = run(c.builder);
        office::Worksheet& groups = sheet(book, c.sheet);
        // Groups start in column 2, so the last text lies in column 1 plus their number: 7 for the
        // six texts of report 2 and 8 for the seven of the other reports.
        const int countColumn = 1 + int(c.groups.front().size());
        for (size_t i = 0; i < c.groups.size(); ++i)
            EXPECT_EQ(cells(groups, 6 + int(i), countColumn), c.groups[i]);
        // The loop above compares just the expected rows; this check catches a surplus group after
        // them.
        EXPECT_EQ(rows(groups), int(c.groups.size()));
        // Row 8 is the last group row, since each case in the table has three groups starting at
        // row 6.
        EXPECT_TRUE(framed(groups, 8, countColumn));
        office::Worksheet& persons = sheet(book, "Состоящие на учёте");
        EXPECT_EQ(rows(persons), 4);
        // Dropping 26 texts leaves column 27 onwards. Where lastColumn is 26 nothing is left,
        // which equals the empty tail of the reports that add no column.
        EXPECT_EQ(rowTexts(persons, 6, c.lastColumn).mid(26), c.antonovTail);
        EXPECT_TRUE(framed(persons, 9, c.lastColumn));
        // The column after the last one has no frame, so a column too many would show up here even
        // if its cells were empty.
        EXPECT_FALSE(framed(persons, 9, c.lastColumn + 1));
    }
}

// In this report the period selects pregnancies by their detection date and leaves the
// registrations alone. That is how the registration of 2015 comes to stand in a report for 2024.
TEST_F(EpidPersonReports, PregnanciesOfThePeriodForEveryRegistrationOfTheContingent)
{
    // This report is read from the single sheet that runShown returns, as there is no groups sheet
    // to pick by name.
    const office::Worksheet& persons =
        runShown([] { statforms::Epid_Otchet6_Berem(QStringLiteral("1")); }, kYearBegin, kYearEnd);
    expectCells(persons, {{2, 2, "ВИЧ-инфекция"}, {3, 2, "за период с 01.01.2024 по 31.12.2024"}});
    // Белова's registration of the period and that of 2015, each with the
    // pregnancy detected in the period; the one of 2022 is not listed.
    EXPECT_EQ(rows(persons), 2);
    // Column 14 tells the two rows apart, the registration of 2024 coming before that of 2015. She
    // was taken off on 31.12.2024, the last day of the period, and therefore still counts as on
    // the register.
    expectCells(persons, {{6, 14, "15.04.2024"}, {7, 14, "02.02.2015"}, {6, 19, "состоит на учете"}});
    // Columns 24 to 31. The first three belong to the case part of the person block and are empty
    // because she has no case; the pregnancy starts at column 27 with its detection date.
    const QStringList pregnancy{"", "", "", "01.05.2024", "12", "20.11.2024", "роды", "химиопрофилактика"};
    EXPECT_EQ(rowTexts(persons, 6, 31).mid(23), pregnancy);
    EXPECT_EQ(rowTexts(persons, 7, 31).mid(23), pregnancy);
    // The five pregnancy columns, 27 to 31, lie inside the frame, down to the last row.
    EXPECT_TRUE(framed(persons, 7, 31));
    EXPECT_FALSE(framed(persons, 7, 32));
}

// Report 7 is called directly and not through run(), because it shows no period dialog that would
// need an answer.
TEST_F(EpidPersonReports, ContactsAskNoPeriodAndTakeTheRegisterStateOfToday)
{
    // The last period dialog left the end of 2024, when Белова was still on
    // the register; she was taken off before today.
    PeriodBegin = kYearBegin;
    // A leftover period end is the trap of this test: taken as the reference day, it would put
    // patient 2 on the register, since she was taken off on that very day.
    PeriodEnd = kYearEnd;
    gui_test::ScriptedModals modals;  // no dialog expected
    gui_test::ScriptedMessages messages;
    // The one message expected is the closing question about the workbook, and it needs an answer
    // ready before the report starts.
    messages.answer(ui::MsgResult::OK);
    statforms::Epid_Otchet7_Kontakt(QStringLiteral("1"));
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    const office::Worksheet& persons = shownSheet();
    // Row 3 stays empty where other reports print the period, even though the shared settings
    // still hold one.
    expectCells(persons, {{2, 2, "ВИЧ-инфекция"}, {3, 2, ""}});
    // Белова's two registrations with her typed contact, Ковалев's two
    // (outside 2024 both) with his; a contact without a type is left out.
    EXPECT_EQ(rows(persons), 4);
    // Columns 27 to 30: full name, UID and card number of the contact, then the type of contact.
    // They describe the contact person, while the columns before them describe the registered
    // patient.
    const QStringList kovalev{"Ковалев Игорь Петрович", "63-003", "3", "половой"};
    EXPECT_EQ(rowTexts(persons, 6, 30).mid(26), kovalev);
    EXPECT_EQ(rowTexts(persons, 7, 30).mid(26), kovalev);
    // Row 6 is patient 2, whose state is that of today. Row 8 is patient 3: without a birth date
    // the age is shown as 0, and without register dates he counts as on the register.
    expectCells(persons, {{6, 19, "не состоит на учете"}, {8, 2, "Ковалев"}, {8, 6, "0"}, {8, 19, "состоит на учете"}});
    // The contact of patient 3 is patient 1, who is listed here as a contact although he has no
    // contact rows of his own.
    EXPECT_EQ(rowTexts(persons, 9, 30).mid(26),
              (QStringList{"Антонов Борис Викторович", "63-001", "1", "парентеральный"}));
    EXPECT_TRUE(framed(persons, 9, 30));
}

// Report 8 groups by the details of the registration itself, and both of its sheets come without
// frames, unlike those of the other reports checked for them.
TEST_F(EpidPersonReports, ContingentGroupsShowTheYearOfEachRegistrationDate)
{
    office::Workbook& book = run(statforms::Epid_Otchet8_Kontingent);
    office::Worksheet& groups = sheet(book, "Группы учёта");
    expectCells(groups, {{2, 2, "ВИЧ-инфекция"}, {3, 2, "за период с 01.01.2024 по 31.12.2024"}});
    // Columns 2 to 10: clinic, group, code, year, reason for registering, the two codes, the type
    // of contact and the count. The count is 1 although the patient has two such registrations.
    const QStringList antonov{
        "Поликлиника № 1", "ВИЧ-инфекция", "B20.3", "2024", "впервые выявленный", "01", "101", "половой", "1"};
    // Registration 8 was entered without these details. It still forms a group, with empty texts
    // in their places.
    EXPECT_EQ(cells(groups, 6, 10), (QStringList{"Инфекционная больница", "", "B20.3", "2024", "", "", "", "", "1"}));
    // Two registration dates of one year: two rows showing the same year.
    EXPECT_EQ(cells(groups, 7, 10), antonov);
    // The grouping uses the full date and the sheet shows its year: 01.03.2024 and 10.06.2024 give
    // two rows that read the same. Grouping by year would merge them into one row with the count
    // 2.
    EXPECT_EQ(cells(groups, 8, 10), antonov);
    expectCells(groups, {{9, 4, "Z21"}, {9, 10, "1"}});
    EXPECT_EQ(rows(groups), 4);
    EXPECT_FALSE(framed(groups, 6, 2));

    office::Worksheet& persons = sheet(book, "Состоящие на учёте");
    EXPECT_EQ(rows(persons), 4);
    // Columns 23 to 34. The case part shrinks to its date in column 23, and the details of the
    // registration follow from 24 on, ending with the remark and the doctor from the patient's
    // card.
    EXPECT_EQ(rowTexts(persons, 6, 34).mid(22),
              (QStringList{"20.05.2024", "ВИЧ-инфекция", "B20.3", "01.03.2024", "впервые выявленный", "Самара", "01",
                           "101", "половой", "", "контакт установлен", "Петров"}));
    // Column 32 is filled from HIM_PROFIL, which patient 2 alone has. Patient 4 has no group in
    // column 24, but the registration date in column 26 is there.
    expectCells(persons, {{8, 32, "в родах"}, {9, 24, ""}, {9, 26, "31.12.2024"}});
    EXPECT_FALSE(framed(persons, 6, 2));
}

// The period applies to the registrations, not to the detection records, so a record of 2015
// belongs in the report for 2024. The groups count records, while the persons sheet pairs
// registrations with records.
TEST_F(EpidPersonReports, DetectionRecordsCountOnceHoweverManyRegistrationsThePatientHas)
{
    office::Workbook& book = run(statforms::Epid_Otchet9_Vyyavl);
    office::Worksheet& groups = sheet(book, "Группы учёта");
    // Антонов's record of 2015 counts once for his two registrations.
    EXPECT_EQ(cells(groups, 6, 8), (QStringList{"113", "2015", "Поликлиника № 1", "ИФА", "2015", "1", "1"}));
    // Patient 4 has one registration and two records that differ in method, so he appears in two
    // groups with a count of 1 in each.
    EXPECT_EQ(cells(groups, 7, 8), (QStringList{"113", "2024", "Инфекционная больница", "ИФА", "2024", "1", "1"}));
    EXPECT_EQ(cells(groups, 8, 8),
              (QStringList{"113", "2024", "Инфекционная больница", "иммунный блот", "2024", "1", "1"}));
    // Patient 2 is registered in the period but has no detection record, so she adds no group.
    EXPECT_EQ(rows(groups), 3);

    // The persons: each registration with each record of the patient.
    office::Worksheet& persons = sheet(book, "Состоящие на учёте");
    // Two registrations with one record and one registration with two records give 2 + 2 rows.
    // Patient 2 is missing here as well.
    EXPECT_EQ(rows(persons), 4);
    // Columns 24 to 33: the detection record up to its note in column 31, then the remark and the
    // doctor from the card.
    const QStringList record{
        "113",         "12.05.2015",         "Поликлиника № 1", "ИФА", "1", "14.05.2015", "Лаборатория центра",
        "подтвержден", "контакт установлен", "Петров"};
    EXPECT_EQ(rowTexts(persons, 6, 33).mid(23), record);
    EXPECT_EQ(rowTexts(persons, 7, 33).mid(23), record);
    // Row 7 repeats the record beside the second registration. Rows 8 and 9 are patient 4, his
    // records in the order of their dates.
    expectCells(persons, {{7, 14, "10.06.2024"}, {8, 2, "Дмитриев"}, {8, 25, "10.02.2024"}, {9, 27, "иммунный блот"}});
}

// Report 10 compares the first and the last course record that a patient has within the period.
// Here the period limits the records too, unlike in the detection report.
TEST_F(EpidPersonReports, DynamicsCountsAChangedCourseOncePerPatientAndListsEveryRecordOfThePeriod)
{
    office::Workbook& book = run(statforms::Epid_Otchet10_Dinamika);
    office::Worksheet& groups = sheet(book, "Группы учёта");
    // Антонов's first and last records differ; Дмитриев has one record in
    // the period and is not counted.
    EXPECT_EQ(cells(groups, 6, 11), (QStringList{"ВИЧ-инфекция", "B20.3", "2А", "2024", "удовлетворительное", "B20.3",
                                                 "2Б", "2024", "удовлетворительное", "1"}));
    // Patient 4 has a record of 2023 with stage 2А and one of 2024 with 2Б. If records from before
    // the period were taken in, he would count as changed and a second group would appear.
    EXPECT_EQ(rows(groups), 1);

    office::Worksheet& persons = sheet(book, "Состоящие на учёте");
    // Patient 1 gives two registrations with two records, four rows, and patient 4 one row.
    // Whether the course changed matters for the groups but not for this sheet.
    EXPECT_EQ(rows(persons), 5);
    // Columns 24 to 30: disease, code, stage, date, state and note of the course record, then the
    // doctor.
    EXPECT_EQ(rowTexts(persons, 6, 30).mid(23),
              (QStringList{"ВИЧ-инфекция", "B20.3", "2А", "01.03.2024", "удовлетворительное", "впервые", "Петров"}));
    // Records run within a registration: row 7 is the second record of the first registration, and
    // row 8 begins the second registration. Row 10 is the one record of patient 4 in the period.
    expectCells(persons, {{7, 27, "01.07.2024"}, {8, 14, "10.06.2024"}, {10, 2, "Дмитриев"}, {10, 27, "01.09.2024"}});
}

TEST_F(EpidPersonReports, DynamicsCountsAPatientOnceWithTwoRecordsOnTheFirstDate)
{
    // A second record of Антонов's first date, as the first one but entered later.
    seed("insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, MKB, N_STA, DAT_SOST, N_SOS)"
         " values (5, 1, 1, 'B20.3', 1, '2024-03-01', 1);");
    office::Workbook& book = run(statforms::Epid_Otchet10_Dinamika);
    office::Worksheet& groups = sheet(book, "Группы учёта");
    EXPECT_EQ(cells(groups, 6, 11).mid(1, 2), (QStringList{"B20.3", "2А"}));
    EXPECT_EQ(groups.displayText(6, 11), "1");
    EXPECT_EQ(rows(groups), 1);
}

// A report with no groups but with persons still opens its workbook; "no data" is reserved for
// runs that find no persons either.
TEST_F(EpidPersonReports, DynamicsShowsItsPersonsWhenNoPatientsCourseChanged)
{
    // Only Дмитриев is registered from August on, with one course record.
    office::Workbook& book = run(statforms::Epid_Otchet10_Dinamika, {2024, 8, 1}, kYearEnd);
    // The groups sheet is still there, with its title and period, and simply has no rows from 6
    // on.
    office::Worksheet& groups = sheet(book, "Группы учёта");
    expectCells(groups, {{2, 2, "ВИЧ-инфекция"}, {3, 2, "за период с 01.08.2024 по 31.12.2024"}});
    EXPECT_EQ(rows(groups), 0);
    office::Worksheet& persons = sheet(book, "Состоящие на учёте");
    // Both registrations of patient 1 and his last course record, of 01.07.2024, lie before
    // 01.08.2024, so he drops out entirely.
    EXPECT_EQ(rows(persons), 1);
    expectCells(persons, {{6, 2, "Дмитриев"}, {6, 27, "01.09.2024"}});
}

// A report without rows, and one whose period dialog was left: no workbook,
// and the shared transaction stays as the start of the run left it.
struct NoDataCase {
    const char* name;
    // Takes no argument, unlike Builder, so that a case can name its own contingent and change a
    // setting just before the report starts.
    std::function<void()> builder;
    // Compared to the letter: the pregnancy report has no full stop in its message, the other two
    // have one.
    const char* message;
};

TEST_F(EpidPersonReports, WithoutRowsNoWorkbookIsOpenedAndNothingIsCommitted)
{
    // Contingent 2 has a single registration, patient 1 in 2019. It lies outside the period for
    // report 1, and for report 6, which ignores registration dates, that patient has no pregnancy.
    const std::vector<NoDataCase> cases{
        {"no registration of the contingent", [] { statforms::Epid_Otchet1_Grazhd(QStringLiteral("2")); },
         "Нет данных."},
        {"no pregnancy", [] { statforms::Epid_Otchet6_Berem(QStringLiteral("2")); }, "Нет данных"},
        {"no disease chosen",
         [] {
             // Set inside the case so that the earlier ones still run with a disease chosen. The
             // value stays for the rest of this test, and SetUp puts "1" back for the next.
             ChooserResult2 = QStringLiteral("0");
             statforms::Epid_Otchet10_Dinamika(QStringLiteral("1"));
         },
         "Нет данных."},
    };
    for (const NoDataCase& c : cases) {
        SCOPED_TRACE(c.name);
        gui_test::ScriptedModals modals;
        // The period dialog is answered in full, so it is the empty result that ends the report
        // and not a cancelled dialog.
        modals.answer(period(kYearBegin, kYearEnd));
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        c.builder();
        // The whole list is compared: the message about missing data is the one message shown, and
        // the question about closing the workbook must not follow.
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(opened.isEmpty());
        // Nothing was shown, so the transaction is still active when the report returns. A commit
        // on this path would fail here.
        EXPECT_TRUE(dm->IBTransaction1.inTransaction());
    }
    // Second way out: the dialog is cancelled. No message is scripted for it, and neither a
    // workbook nor the end of the transaction may result.
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    statforms::Epid_Otchet8_Kontingent(QStringLiteral("1"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

// Needs no register: the state depends on the two dates and the reference day passed in, so a
// plain TEST is enough.
TEST(EpidRegisterState, IsTakenAtTheStartOfTheReferenceDay)
{
    const QDate end{2024, 12, 31};
    // A default QDate is invalid and stands for a date missing on the card.
    const QDate none;
    struct Case {
        QDate putOn;
        QDate takenOff;
        const char* state;
    };
    // On the register means put on before the reference day, or no such date, and not taken off
    // before it. So 30.12.2024 as the first date counts and 31.12.2024 does not, while taken off
    // on 31.12.2024 is still on and on 30.12.2024 is not. The last row shows that a later removal
    // does not help someone put on too late.
    const Case cases[] = {
        {none, none, "состоит на учете"},
        {{2024, 12, 30}, none, "состоит на учете"},
        {end, none, "не состоит на учете"},
        {{2025, 1, 1}, none, "не состоит на учете"},
        {{2020, 1, 1}, end, "состоит на учете"},
        {{2020, 1, 1}, {2025, 1, 1}, "состоит на учете"},
        {{2020, 1, 1}, {2024, 12, 30}, "не состоит на учете"},
        {none, {2024, 12, 30}, "не состоит на учете"},
        {end, {2025, 1, 1}, "не состоит на учете"},
    };
    // Both dates go into the failure message; a missing one prints as an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(statforms::registerStateAt(c.putOn, c.takenOff, end), QString::fromUtf8(c.state))
            << c.putOn.toString(Qt::ISODate).toStdString() << " " << c.takenOff.toString(Qt::ISODate).toStdString();
}

}  // namespace
}  // namespace reports_test
