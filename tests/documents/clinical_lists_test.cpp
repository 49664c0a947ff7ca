// The lists of examinations, laboratory results, investigations and
// consilia, and the visit's values, as the documents write them.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/clinical_lists.h"
#include "documents/visit_values.h"
#include "platform/db/query.h"
#include "platform/db/trace.h"

#include <QDate>

namespace {

using namespace documents;

// Card 1 owns all the clinical rows of the fixture, and the null variant stands for a date the
// document doesn't have.
const QVariant kNom = 1;
const QVariant kNoDate;

QVariant date(int y, int m, int d)
{
    return QDate(y, m, d);
}

// The list functions take the patient's number and dates rather than the card's queries, so the
// card stays closed here except in VisitValues.
class ClinicalListsTest : public DocumentsTest {};

TEST_F(ClinicalListsTest, ExaminationsOfTheLatestDayTheDocumentAllows)
{
    // Both examinations of the day are written, each with its own date and a closing CR. Inside a
    // text CR LF becomes CR, and the blanks at its ends are trimmed: "Жалоб нет. " loses its last
    // one.
    const QString day12 = "12.01.2024: Состояние удовлетворительное.\rЖалоб нет.\r12.01.2024: Второй осмотр\r";
    EXPECT_EQ(examinationsUpTo(kNom, date(2024, 1, 15)), day12);
    // The limit is inclusive: an examination made on the very date is found. A limit before the
    // first examination, or none at all, gives an empty string.
    EXPECT_EQ(examinationsUpTo(kNom, date(2023, 12, 1)), "01.12.2023: Ранний осмотр\r");
    EXPECT_EQ(examinationsUpTo(kNom, date(2023, 1, 1)), "");
    EXPECT_EQ(examinationsUpTo(kNom, kNoDate), "");
    EXPECT_EQ(examinationsOfPeriod(kNom, date(2024, 1, 10), date(2024, 1, 20)), day12);
    // An open visit, or one without examinations, falls back to the latest day.
    EXPECT_EQ(examinationsOfPeriod(kNom, date(2024, 3, 1), kNoDate), "01.02.2024: Осмотр после выписки\r");
    EXPECT_EQ(examinationsOfPeriod(kNom, date(2022, 1, 1), date(2022, 2, 1)), "01.02.2024: Осмотр после выписки\r");
    EXPECT_EQ(latestExaminations(kNom), "01.02.2024: Осмотр после выписки\r");
    EXPECT_EQ(latestExaminations(2), "");
}

TEST_F(ClinicalListsTest, LaboratoryResultsUnderAHeadingPerStudyWithoutEmptyResults)
{
    // The biochemistry of 11.01.2024 has no value: neither it nor its heading is written.
    EXPECT_EQ(labResultsUpTo(kNom, date(2024, 1, 15)),
              "\r01.11.2023  Общий анализ крови Гемоглобин 110 г/л; "
              "\r11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; ");
    // The latest date is chosen for each method on its own: 11.01.2024 for the blood count,
    // 05.02.2024 for the biochemistry.
    EXPECT_EQ(latestLabResultsByMethod(kNom),
              "\r11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; "
              "\r05.02.2024  Биохимия АЛТ 40 Ед/л; ");
    // In January the biochemistry has only its empty result, so the method is absent altogether;
    // the value of 05.02.2024 lies outside the period.
    EXPECT_EQ(labResultsByMethodWithin(kNom, date(2024, 1, 1), date(2024, 1, 31)),
              "\r11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; ");
    EXPECT_EQ(allLabResults(kNom),
              "\r01.11.2023  Общий анализ крови Гемоглобин 110 г/л; "
              "\r11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; "
              "\r05.02.2024  Биохимия АЛТ 40 Ед/л; ");
    EXPECT_EQ(labResultsUpTo(kNom, kNoDate), "");
    EXPECT_EQ(allLabResults(2), "");
}

TEST_F(ClinicalListsTest, InvestigationsOfOneDateMethodAndNameComeUnderOneHeading)
{
    // The second liver examination was entered after the spleen's: it still
    // joins the first under the heading of the liver.
    const QString day13 =
        "\r\r13.01.2024  УЗИ печени\rПечень увеличена\rЗаключение: гепатомегалия"
        "\rПовторно: без динамики\rЗаключение: без динамики"
        "\r\r13.01.2024  УЗИ селезёнки\rСелезёнка не увеличена\rЗаключение: норма";
    // A heading is preceded by two CRs and its entries by one, with the conclusion on a line of
    // its own. The rows were entered as liver, spleen, liver, yet the third is written before the
    // second.
    EXPECT_EQ(investigationsUpTo(kNom, date(2024, 1, 15)), day13);
    EXPECT_EQ(allInvestigations(kNom), day13 + "\r\r05.03.2024  УЗИ печени\rКонтроль\rЗаключение: норма");
    EXPECT_EQ(investigationsUpTo(kNom, kNoDate), "");
}

TEST_F(ClinicalListsTest, ConsiliaWithTheirMembersAndPlans)
{
    const QString first = "15.01.2024:  в составе: Петров П.С., Андреева А.Л.\rПлан лечения: Продолжить АРВТ\r"
                          "контроль через 3 мес.\r";
    EXPECT_EQ(consiliaWithin(kNom, date(2024, 1, 10), date(2024, 1, 20)), first);
    // A period without an end gives nothing here, whereas examinationsOfPeriod falls back to the
    // latest day.
    EXPECT_EQ(consiliaWithin(kNom, date(2024, 3, 1), kNoDate), "");
    EXPECT_EQ(allConsilia(kNom), first + "20.02.2024:  в составе: Петров П.С.\rПлан лечения: Отменить гепатопротекторы\r");
}

TEST_F(ClinicalListsTest, ListsBindThePatientAndTheDates)
{
    std::vector<db::TraceEntry> statements;
    // The hook writes into a local vector, so the previous one is put back right after the call,
    // before an ASSERT can leave the test.
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { statements.push_back(e); });
    consiliaWithin(kNom, date(2024, 1, 10), date(2024, 1, 20));
    db::setTraceHook(previous);
    ASSERT_EQ(statements.size(), 1u);
    // The dates must not be pasted into the statement; they travel as parameters, three in all:
    // the patient, the start and the end.
    EXPECT_FALSE(statements[0].sql.contains("2024"));
    EXPECT_EQ(statements[0].params.size(), 3);
}

TEST_F(ClinicalListsTest, VisitValues)
{
    openCard();
    db::Query& visits = dm->IBQuery43;
    visits.first();
    EXPECT_EQ(visitPeriodText(visits), "10.01.2024 - 20.01.2024");
    // The attributes are looked up by the visit's number, NOM_H, not through the current row.
    EXPECT_EQ(visitAttributes(100), "АРВТ, Гепатопротекторы");
    EXPECT_EQ(caseStateText(visits), "закончен");
    EXPECT_EQ(sickLeaveText(visits), "Больничный лист с 10.01.2024 по 20.01.2024 дней 11");
    visits.next();
    EXPECT_EQ(visitPeriodText(visits), "01.03.2024 - ");
    EXPECT_EQ(visitAttributes(101), "");
    EXPECT_EQ(caseStateText(visits), "не закончен");
    // Visit 101 has a length of 0 and no sick leave dates, which gives no text at all.
    EXPECT_EQ(sickLeaveText(visits), "");
    visits.edit();
    // PR_END gives "закончен" for '1' and "не закончен" for '0'; a value that is neither, such as
    // "2", yields an empty text.
    visits.fieldByName("PR_END").setAsString("2");
    visits.post();
    EXPECT_EQ(caseStateText(visits), "");
}

}  // namespace
