// The drug lists of "LGOTA", read back from the workbooks they show.

#include "report_fixture.h"

#include "reports/patient_drugs.h"
#include "reports/prescribed_drugs.h"
#include "reports/recommended_drugs.h"
#include "reports/residence_unload.h"
#include "reports/waiting_list.h"

#include "platform/db/trace.h"

#include <QDir>

namespace reports_test {
namespace {

// Columns 2 to 11 of a patient block.
using Patient = QStringList;
// Columns 12 to 24 of a drug line.
using Line = QStringList;

// Ten empty cells for a further line of a patient already shown. They keep the expected row at its
// full width, so stray text in columns 2 to 11 is noticed.
const Patient kNoBlock(10);
// Entry i belongs to column i + 2: the diagnosis code is entry 6 (column 8) and its name with the
// date entry 7 (column 9). The tests for requests and the waiting list replace just these entries
// in a copy.
const Patient kAntonov{"Поликлиника № 1", "Антонов Борис Викторович",
                       "14.03.1980",      "Ленинский р-он",
                       "Самара",          "ул. Гагарина, 1",
                       "B20.3",           "Болезнь, вызванная ВИЧ (20.05.2015)",
                       "112-345-678 01",  "2 группа Инвалиды II группы 16.05.2018"};
// Shares the full name and even the diagnosis with kKovalev3; birth date, street and disability
// tell them apart. A list that grouped by name would merge the two.
const Patient kKovalev2{"Поликлиника № 1",
                        "Ковалев Игорь Петрович",
                        "03.06.1969",
                        "Ленинский р-он",
                        "Самара",
                        "ул. Школьная, 4",
                        "B18.2",
                        "Хронический вирусный гепатит C",
                        "",
                        ""};
// The blank at the end of "3 группа " belongs to the cell. Антонов's cell goes on after the group
// with a kind and a date; here nothing follows the separator.
const Patient kKovalev3{
    "Поликлиника № 1", "Ковалев Игорь Петрович",         "21.02.1974", "Ленинский р-он", "Самара", "ул. Полевая, 17",
    "B18.2",           "Хронический вирусный гепатит C", "",           "3 группа "};
const Patient kBelova{"Инфекционная больница",
                      "Белова Татьяна Николаевна",
                      "30.01.1962",
                      "Кировский р-он",
                      "Чапаевск",
                      "ул. Советская, 5",
                      "",
                      "",
                      "145-678-912 04",
                      ""};

// The three release forms as the drug line shows them, the price with its
// kopecks: issuing institution, policy series, quantity, date and doctor vary.
Line tenofovir30(const char* issuer, const char* policy, const char* quantity, const char* date, const char* doctor)
{
    // Thirteen cells for columns 12 to 24. Entry 0 is the issuer, 3 the policy series, 5 the
    // quantity, 11 the date and 12 the doctor; summed() relies on these positions.
    return {issuer,
            "Тенофовир",
            "Тенофовир табл. 300 мг № 30",
            policy,
            "300 300 мг мг",
            quantity,
            "1",
            "30",
            "90",
            "30",
            "1250,00",
            date,
            doctor};
}
Line tenofovir90(const char* issuer, const char* policy, const char* quantity, const char* date, const char* doctor)
{
    // Has the same drug name and dose as the pack of 30. Only the release form, the pack size and
    // the price differ, which is what lets the sums prove that they add by release form and not by
    // drug.
    return {issuer,
            "Тенофовир",
            "Тенофовир табл. 300 мг № 90",
            policy,
            "300 300 мг мг",
            quantity,
            "1",
            "90",
            "90",
            "90",
            "3600,00",
            date,
            doctor};
}
Line lamivudine(const char* issuer, const char* policy, const char* quantity, const char* date, const char* doctor)
{
    // The price of 980,50 is the one with kopecks other than zero, so a price cut to whole roubles
    // would be caught on this line.
    return {issuer,
            "Ламивудин",
            "Ламивудин табл. 150 мг № 60",
            policy,
            "150 150 мг мг",
            quantity,
            "2",
            "60",
            "180",
            "30",
            "980,50",
            date,
            doctor};
}
// A summed line: no issuer, date or doctor.
Line summed(Line line)
{
    // Entries 0, 11 and 12 are columns 12, 23 and 24. The line comes in by value, so the caller's
    // own is left as it was. The quantity is not touched: callers pass the sum they expect.
    line[0] = line[11] = line[12] = QString();
    return line;
}

// Builds the full width of a row, 1 + 10 + 13 + 1 = 25 cells. An empty number marks a further line
// of the same patient, and the note in column 25 is empty unless a list fills it.
QStringList row(const char* number, const Patient& patient, const Line& line, const char* note = "")
{
    return QStringList{number} + patient + line + QStringList{note};
}

class DrugLists : public ReportTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, then the register of patients and sheets is loaded afresh
        // for each test.
        ReportTest::SetUp();
        seed(kDrugRegister);
    }

    // The rows from 5 on: exactly `rows`, and nothing below them.
    void expectRows(const office::Worksheet& sheet, const std::vector<QStringList>& rows)
    {
        // Entry i is expected in sheet row 5 + i. EXPECT rather than ASSERT lets the loop go on,
        // so one failure still shows the other rows that differ.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rowTexts(sheet, 5 + int(i)), rows[i]) << "row " << 5 + i;
        // The loop alone would miss rows written below the expected ones; the count catches them.
        EXPECT_EQ(dataRows(sheet), int(rows.size()));
    }
    // Thin lines frame exactly the rows written, up to `last`.
    void expectFramed(const office::Worksheet& sheet, int rows, int last)
    {
        // The format numbers of the cells are looked up in the styles of the workbook shown last,
        // so the sheet passed in must come from that same workbook.
        const office::StyleSheet& styles = shown->styles();
        // Samples three corners inside the frame, then one cell just below it and one just to its
        // right. For 7 rows and 24 columns these are (5,1), (11,24) and (5,24) with lines, (12,1)
        // and (5,25) without.
        for (const auto& [r, c] : {std::pair{5, 1}, {4 + rows, last}, {5, last}})
            EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(r, c))) << "row " << r << ", column " << c;
        EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(5 + rows, 1)));
        EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(5, last + 1)));
    }
};

TEST_F(DrugLists, Variant1WritesThePatientOnceAndNumbersPatients)
{
    // The first argument is the benefit kind, "1" federal and "2" regional. The second chooses
    // between sheets prescribed, "0", and recommended, "1".
    const office::Worksheet& sheet = runShown([] { reports::Otchet("1", "0"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Выписано по Федеральной льготе"}, {2, 1, ""}, {4, 3, "Фамилия, имя, отчество"}});
    const Line first = tenofovir30("Инфекционная больница", "63", "2", "10.02.2024", "Иванова Е. П.");
    // Seven lines but three numbers, as the number and the block appear on a patient's first line
    // only. The two equal lines of Антонов must both stay, so the list may not drop duplicates.
    expectRows(sheet,
               {
                   row("1", kAntonov, first),
                   row("", kNoBlock, first),  // an equal line of the same sheet is listed too
                   row("", kNoBlock, lamivudine("Инфекционная больница", "63", "1", "10.02.2024", "Иванова Е. П.")),
                   // Namesakes: each patient's lines stay together under one block.
                   row("2", kKovalev2, tenofovir30("Инфекционная больница", "", "1", "01.03.2024", "Петров С.Н.")),
                   row("", kNoBlock, lamivudine("Инфекционная больница", "", "3", "01.03.2024", "Петров С.Н.")),
                   row("3", kKovalev3, tenofovir30("Инфекционная больница", "", "1", "01.03.2024", "")),
                   row("", kNoBlock, tenofovir90("Инфекционная больница", "", "1", "01.03.2024", "")),
               });
    expectFramed(sheet, 7, 24);
}

// The same choice of sheets as in variant 1, laid out so that every row can be read alone.
TEST_F(DrugLists, Variant2WritesThePatientOnEveryRowAndNumbersRows)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet2("2", "0"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Выписано по Региональной льготе"}});
    expectRows(sheet, {row("1", kBelova, lamivudine("Поликлиника № 1", "", "2", "05.05.2024", ""))});

    // Clears the first workbook and runs the federal list in one expression, so that its result
    // can be bound to a reference. The regional sheet is not read again afterwards.
    const office::Worksheet& federal = [&]() -> const office::Worksheet& {
        opened.clear();
        return runShown([] { reports::Otchet2("1", "0"); }, kYearBegin, kYearEnd);
    }();
    EXPECT_EQ(dataRows(federal), 7);
    // Row 5 carries number 1 and row 11 number 7: the count goes by lines, where variant 1 reached
    // only 3 for the same sheets.
    for (int r = 5; r <= 11; ++r)
        EXPECT_EQ(federal.displayText(r, 1), QString::number(r - 4));
    // Rows 6 and 11 are second lines of their patients. Variant 1 leaves their blocks blank; here
    // they must be filled, and row 11 with the right one of the two namesakes.
    EXPECT_EQ(rowTexts(federal, 6).mid(1, 10), kAntonov);
    EXPECT_EQ(rowTexts(federal, 11).mid(1, 10), kKovalev3);
}

// Here a recommendation is chosen by its own date, 20.12.2024. Those dated November 2023 are left
// out, although the request lists show them for the same period. The heading remains the one for
// prescribed sheets, and column 25 holds the criterion.
TEST_F(DrugLists, RecommendationsByDateCarryThePatientCriterion)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet("1", "1"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Выписано по Федеральной льготе"}});
    expectRows(sheet,
               {row("1", kBelova, lamivudine("Поликлиника № 1", "", "4", "20.12.2024", ""), "продолжающий лечение")});
}

TEST_F(DrugLists, AnotherKindHasNoTitle)
{
    // Moves one sheet to kind 3, so that the list has a row to show. The check is that a kind
    // without a heading of its own leaves the title blank and still lists the patient.
    seed("update RAS_NAKL set N_KATLGOT = 3 where N_RNAKL = 5;");
    const office::Worksheet& sheet = runShown([] { reports::Otchet("3", "0"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, ""}, {5, 3, "Белова Татьяна Николаевна"}});
}

// The seven lines of variant 1 become six rows: Антонов's two equal tenofovir lines of 2 are added
// up to 4. Every row carries a number and the patient block, and within a patient the drugs are in
// alphabetical order.
TEST_F(DrugLists, TheSumAddsAPatientsLinesOfOneReleaseForm)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet_sum("1", "0"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Выписано по Федеральной льготе"}, {2, 1, ""}});
    // The packs of 30 and 90 of the second namesake stay on separate rows, and the sums of the two
    // namesakes are not mixed.
    expectRows(sheet, {
                          row("1", kAntonov, summed(lamivudine("", "63", "1", "", ""))),
                          row("2", kAntonov, summed(tenofovir30("", "63", "4", "", ""))),
                          row("3", kKovalev2, summed(lamivudine("", "", "3", "", ""))),
                          row("4", kKovalev2, summed(tenofovir30("", "", "1", "", ""))),
                          row("5", kKovalev3, summed(tenofovir30("", "", "1", "", ""))),
                          row("6", kKovalev3, summed(tenofovir90("", "", "1", "", ""))),
                      });
    expectFramed(sheet, 6, 24);
}

// The quantities 1, 3 and 6 are those of the recommendations dated November 2023 in the request
// lists. They count because they are still current in the period, whatever their own date.
TEST_F(DrugLists, TheSumOfRecommendationsTakesTheSheetsCurrentInThePeriod)
{
    const office::Worksheet& sheet = runShown([] { reports::Otchet_sum("1", "1"); }, kYearBegin, kYearEnd);
    expectRows(sheet, {
                          row("1", kAntonov, summed(lamivudine("", "63", "1", "", ""))),
                          row("2", kAntonov, summed(tenofovir30("", "63", "3", "", ""))),
                          row("3", kKovalev3, summed(lamivudine("", "", "6", "", ""))),
                      });
}

TEST_F(DrugLists, RequestsListRecommendationsCurrentInThePeriodWithTheDiagnosisSigns)
{
    Patient antonov = kAntonov;
    // The signs follow the diagnosis after two spaces, the stage first and closed by a semicolon.
    antonov[7] = "Болезнь, вызванная ВИЧ (20.05.2015)  Стадия: 4А; на фоне АРВТ";
    Patient kovalev = kKovalev3;
    // This diagnosis has neither date nor signs, yet the separating blank is still written at its
    // end.
    kovalev[7] = "Хронический вирусный гепатит C ";
    const Line tenofovir = tenofovir30("Поликлиника № 1", "63", "3", "20.11.2023", "Петров С.Н.");
    const Line lamivudineOfAntonov = lamivudine("Поликлиника № 1", "63", "1", "20.11.2023", "Петров С.Н.");
    const Line lamivudineOfKovalev = lamivudine("Поликлиника № 1", "", "6", "25.11.2023", "");

    // Both variants are run on the same sheets. The first numbers the patients, giving 1, blank,
    // 2; the second numbers the lines, giving 1, 2, 3, and repeats the block.
    const office::Worksheet& variant1 = runShown([] { reports::Otchet3("1", "1"); }, kYearBegin, kYearEnd);
    expectCells(variant1, {{1, 1, "Рекомендовано по Федеральной льготе"}, {2, 1, ""}});
    expectRows(variant1, {row("1", antonov, tenofovir), row("", kNoBlock, lamivudineOfAntonov),
                          row("2", kovalev, lamivudineOfKovalev)});
    expectFramed(variant1, 3, 24);

    opened.clear();
    const office::Worksheet& variant2 = runShown([] { reports::Otchet4("1", "1"); }, kYearBegin, kYearEnd);
    expectRows(variant2, {row("1", antonov, tenofovir), row("2", antonov, lamivudineOfAntonov),
                          row("3", kovalev, lamivudineOfKovalev)});
}

// Differs from the requests in two ways: the diagnosis shown is the one for which the patient
// waits, and a patient with no recommendation still gets a row.
TEST_F(DrugLists, TheWaitingListShowsTheWaitingListDiagnosisAndPatientsWithoutRecommendations)
{
    const office::Worksheet& sheet = runShown([] { reports::List_O("1"); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "Лист ожидания"}});
    Patient antonov = kAntonov;
    // Антонов's usual block shows his HIV diagnosis; on this list hepatitis takes its place, and
    // the rest of the block is unchanged.
    antonov[6] = "B18.2";
    // Two dates stand in the brackets with a slash between them, and the sign carries a date of
    // its own. Дмитриев lacks the first date, so his brackets begin with the slash.
    antonov[7] = "Хронический вирусный гепатит C(10.02.2016/01.03.2016)  Генотип: 1b(01.06.2024)";
    const Patient dmitriev{"Поликлиника № 1",
                           "Дмитриев Олег Павлович",
                           "05.11.1990",
                           "Ленинский р-он",
                           "",
                           "",
                           "B18.2",
                           "Хронический вирусный гепатит C(/14.01.2020) ",
                           "",
                           ""};
    // The drug cells of a patient without sheets. Entry 4, the dose, is built from several parts
    // joined by blanks, so two blanks remain there when the parts are missing; the other cells are
    // empty.
    Line nothing(13);
    nothing[4] = "  ";
    expectRows(sheet, {
                          row("1", antonov, tenofovir30("Поликлиника № 1", "63", "3", "20.11.2023", "Петров С.Н.")),
                          row("", kNoBlock, lamivudine("Поликлиника № 1", "63", "1", "20.11.2023", "Петров С.Н.")),
                          row("2", dmitriev, nothing),
                      });
    expectFramed(sheet, 3, 24);
}

TEST_F(DrugLists, OnePatientsTableListsEverySheetOfTheKindWithItsBenefit)
{
    // The template is found beside the program wherever the user stands.
    const QString here = QDir::currentPath();
    // The current directory is moved to the output folder, where a template looked up by a
    // relative path would not be found. If the move fails the test stops, since it would prove
    // nothing.
    ASSERT_TRUE(QDir::setCurrent(output.path()));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    // The first argument is the patient. No dialog is scripted, because this table asks for no
    // period; that is why the sheet of 29.12.2023 appears beside those of 2024.
    reports::LEC_pac("1", "0");
    // The directory belongs to the whole process, so it is put back before the results are
    // checked.
    QDir::setCurrent(here);
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    const office::Worksheet& sheet = shownSheet();
    expectCells(sheet, {{1, 1, "Рецепты"}, {3, 25, "По льготе"}});
    const Line first = tenofovir30("Инфекционная больница", "63", "2", "10.02.2024", "Иванова Е. П.");
    // The newest sheets come first. The number and block stand once, while the benefit is repeated
    // on every line.
    expectRows(sheet,
               {
                   row("1", kAntonov, first, "Федеральная льгота"),
                   row("", kNoBlock, first, "Федеральная льгота"),
                   row("", kNoBlock, lamivudine("Инфекционная больница", "63", "1", "10.02.2024", "Иванова Е. П."),
                       "Федеральная льгота"),
                   row("", kNoBlock, lamivudine("Инфекционная больница", "63", "5", "29.12.2023", "Петров С.Н."),
                       "Федеральная льгота"),
               });
    // The frame ends at column 24, so the benefit in column 25 stays outside it. The unload below
    // frames column 25 as well.
    expectFramed(sheet, 4, 24);
}

// An empty result must end with the one message and open nothing, not even a workbook holding only
// the headings.
TEST_F(DrugLists, OnePatientsTableWithoutSheetsOfTheKindHasNoData)
{
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::LEC_pac("5", "1");
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DrugLists, TheUnloadListsTheRegisteredPatientsOfTheKindWhereTheyLive)
{
    // The first argument is again the benefit kind; the last one chooses where the patients live,
    // "0" for the city and "1" for the region.
    const office::Worksheet& city = runShown([] { reports::Otchet_vse("1", "0", "0"); }, kYearBegin, kYearEnd);
    expectCells(city, {{1, 1, "Город"}, {1, 3, "(Федеральные льготники)"}, {4, 25, "Льгота (по рецепту)"}});
    const Line first = tenofovir30("Инфекционная больница", "63", "2", "10.02.2024", "Иванова Е. П.");
    // The namesake with the disability group has federal sheets in this period, as variant 1
    // shows, but gets no row here.
    expectRows(
        city,
        {
            row("1", kAntonov, first, "фед"),
            row("", kNoBlock, first, "фед"),
            row("", kNoBlock, lamivudine("Инфекционная больница", "63", "1", "10.02.2024", "Иванова Е. П."), "фед"),
            row("2", kKovalev2, tenofovir30("Инфекционная больница", "", "1", "01.03.2024", "Петров С.Н."), "фед"),
            row("", kNoBlock, lamivudine("Инфекционная больница", "", "3", "01.03.2024", "Петров С.Н."), "фед"),
        });
    expectFramed(city, 5, 25);

    // Белова has two kinds and is listed once under the one chosen; Егорова
    // has no sheets; Ковалев of the same kind lives in the city.
    opened.clear();
    const office::Worksheet& region = runShown([] { reports::Otchet_vse("2", "0", "1"); }, kYearBegin, kYearEnd);
    expectCells(region, {{1, 1, "Область"}, {1, 3, "(Региональные льготники)"}});
    const Patient egorova{"Инфекционная больница",
                          "Егорова Мария Ивановна",
                          "22.07.1985",
                          "Кировский р-он",
                          "Чапаевск",
                          "",
                          "",
                          "",
                          "",
                          ""};
    // Егорова is listed without any sheet. Her note stays empty too, since column 25 takes the
    // benefit from the prescription.
    Line nothing(13);
    nothing[4] = "  ";
    expectRows(region, {row("1", kBelova, lamivudine("Поликлиника № 1", "", "2", "05.05.2024", ""), "рег"),
                        row("2", egorova, nothing)});
}

// Watches the statements that one list sends, to make sure that dates, kind and patient number
// travel as parameters and do not become part of the SQL text.
TEST_F(DrugLists, EveryValueIsBoundNotWrittenIntoTheQuery)
{
    QVector<db::TraceEntry> statements;
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { statements << e; });
    runShown([] { reports::Otchet3("1", "1"); }, kYearBegin, kYearEnd);
    // The hook writes into the local vector, so it must be taken out before the function can end.
    // It is put back ahead of the ASSERT below, which returns at once when it fails.
    db::setTraceHook(previous);
    ASSERT_FALSE(statements.isEmpty());
    // The first statement traced is the one that picks the sheets by period and kind; the later
    // ones are checked only for values written into their text.
    const db::TraceEntry& driving = statements.front();
    EXPECT_TRUE(driving.sql.contains(":begin") && driving.sql.contains(":kind"));
    QVariantMap values;
    // The names are brought to lower case, so the lookups below do not depend on the case in which
    // the trace reports them.
    for (const auto& [name, value] : driving.params)
        values[name.toLower()] = value;
    EXPECT_EQ(values["begin"].toDate(), kYearBegin);
    EXPECT_EQ(values["end"].toDate(), kYearEnd);
    EXPECT_EQ(values["kind"].toString(), "1");
    // Covers every statement of the run: neither the year of the period nor the number of the
    // first patient may appear as text.
    for (const db::TraceEntry& e : statements)
        EXPECT_FALSE(e.sql.contains("2024") || e.sql.contains("nom=1")) << e.sql.toStdString();
}

}  // namespace
}  // namespace reports_test
