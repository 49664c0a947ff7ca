// The epicrisis of a visit and the discharge extract, filled from the card
// and read back.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/epicrises.h"
#include "platform/db/query.h"
#include "platform/office/word_tables.h"
#include "platform/text/formats.h"

#include <QDate>

namespace {

using namespace documents;

// Fills the epicrisis of one visit and the extract over the whole card from their Word templates,
// then checks the text read back from the written document. Each test first puts the visits
// dataset IBQuery43 on a row, because the epicrisis prints the visit that is current there, and
// then hands the print to the fixture as a lambda. The documents are compared as whole paragraphs
// and table cells, so spaces and punctuation count. Some tests also check where the print leaves
// the dataset's cursor.
class EpicrisesTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: openCard works on the datasets and the card it
        // prepares.
        DocumentsTest::SetUp();
        openCard();
    }

    // The `count` paragraphs after the one that reads `label`.
    static QStringList section(const QStringList& text, const QString& label, int count)
    {
        // The label must equal a whole paragraph, trailing space included: the epicrisis has
        // "Проведённое лечение:" and the extract "Проведённое лечение: ". A missing label returns
        // a list that says so, which makes the comparison fail with a readable reason. Near the
        // end of the document mid() returns fewer than `count` paragraphs.
        const qsizetype at = text.indexOf(label);
        return at < 0 ? QStringList{"no " + label} : text.mid(at + 1, count);
    }
};

TEST_F(EpicrisesTest, EpicrisisOfADayHospitalVisit)
{
    dm->IBQuery43.first();  // 10.01 to 20.01.2024, regime 2, finished
    const auto doc = print([&] { TO_WORD_Epikriz(templatePath("Эпикриз.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    // Comparing the whole column also fixes the number and order of the rows: ten here, with the
    // sex in second place.
    EXPECT_EQ(column(*doc, 1, 2), (QStringList{"Иванов Иван Иванович", "М", "01.05.1970",
                                              "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1",
                                              "работающий - ООО «Ромашка» инженер", "ЦРБ",
                                              "5401234567890123  СК «Надежда-Мед»", "123-456-789 01",
                                              "инвалид 2 группы", "Инвалиды II группы"}));
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("период лечения 10.01.2024 - 20.01.2024, режим: дневной стационар"));
    // The first diagnosis takes two paragraphs because its text holds a line break after "стадия
    // 4Б,"; the second diagnosis then starts a paragraph of its own.
    EXPECT_EQ(section(text, "Диагноз основной:", 3),
              (QStringList{"ВИЧ-инфекция с проявлениями вирусных инфекций Стадия: 4Б; стадия 4Б,",
                           "фаза прогрессирования", "Хронический вирусный гепатит Фаза: ремиссия;"}));
    // contains() on a string list looks for an equal paragraph, not for a part of one, so the
    // trailing "; " of the laboratory line is part of the expectation. The sick leave counts both
    // end days: 10.01 to 20.01 gives 20 - 10 + 1 = 11.
    for (const char* expected : {
             "Осложнения: кандидоз",
             "Сопутствующие заболевания: Гипертоническая болезнь",
             "Аллергологический анамнез (непереносимость препаратов): пенициллин",
             "12.01.2024: Второй осмотр",
             // Regime 2: the results of the visit's own period only.
             "11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; ",
             "15.01.2024:  в составе: Петров П.С., Андреева А.Л.",
             "АРВТ, Гепатопротекторы",
             "ламивудин + тенофовир",
             "Особенности лечения: без особенностей",
             "Ламивудин табл. на период 01.02.2024 - 30.04.2024 по статье Федеральный - 3 уп.",
             "Случай обращения закончен; результат: улучшение; исход: выписан",
             "Продолжить АРВТ",
             "Больничный лист с 10.01.2024 по 20.01.2024 дней 11",
             "Лечащий врач  ________________  /Андреева А.Л. /",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(doc->text().contains("Биохимия"));  // its result of 05.02 lies after the visit
    // The second consilium is dated a month after the visit ended on 20.01, so the period keeps it
    // out.
    EXPECT_FALSE(doc->text().contains("20.02.2024:"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
    EXPECT_EQ(dm->IBQuery43.fieldByName("NOM_H").asInteger(), 100);  // the visit stays current
}

TEST_F(EpicrisesTest, EpicrisisOfAnOpenVisitFallsBackToTheLatestRecords)
{
    dm->IBQuery43.last();  // from 01.03.2024, not finished, no attributes
    // With the intolerance field null the line is still printed and reads "нет".
    dm->IBQuery1.edit();
    dm->IBQuery1.fieldByName("NEPERENOS").clear();
    dm->IBQuery1.post();
    const auto doc = print([&] { TO_WORD_Epikriz(templatePath("Эпикриз.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    for (const char* expected : {
             "период лечения 01.03.2024 - , режим: амбулаторный",
             "Аллергологический анамнез (непереносимость препаратов): нет",
             "01.02.2024: Осмотр после выписки",
             // Another regime: the latest study of each method, whenever it was.
             "05.02.2024  Биохимия АЛТ 40 Ед/л; ",
             "Случай обращения не закончен; результат: ; исход: ",
             "Особенности лечения: ",
             "Лечащий врач  ________________  /Петров П.С. /",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // No attributes: no treatment, even with a scheme; no consilium or plan in an open period.
    EXPECT_EQ(section(text, "Проведённое лечение:", 1), QStringList{""});
    // This is the scheme of the open visit, which the consilium protocol does print; here the
    // missing attributes suppress it.
    EXPECT_FALSE(doc->text().contains("без изменений"));
    // Both consilia, of 15.01 and 20.02, are earlier than the visit's start on 01.03.
    EXPECT_FALSE(doc->text().contains("в составе"));
    // The search is case-sensitive: the capital letter matches the plan's line, while the scheme
    // of the first visit is written in lower case.
    EXPECT_FALSE(doc->text().contains("Ламивудин"));
    EXPECT_FALSE(doc->text().contains("Больничный"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(EpicrisesTest, ExtractOverEveryVisit)
{
    // Starting from the last visit makes the final check meaningful: the cursor has to move for
    // the first visit to be current afterwards.
    dm->IBQuery43.last();
    const auto doc = print([&] { TO_WORD_EpikrizO(templatePath("ЭпикризО.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("Форма № 027/у"));
    // The issue date is the day of the run, so the expected text is built here rather than written
    // out.
    EXPECT_TRUE(text.contains("дата выдачи " + text::formatDate(QDate::currentDate())));
    EXPECT_EQ(column(*doc, 2, 2).size(), 9);  // after the form's corner; no sex on the extract
    // Each visit gives six paragraphs: the treatment, a blank, the peculiarities, the outcome and
    // two blanks, so two visits give 2 x 6 = 12. The open visit keeps the same six, with its
    // values left blank.
    EXPECT_EQ(section(text, "Проведённое лечение: ", 12),
              (QStringList{"10.01.2024 - 20.01.2024 место проведения лечения: дневной стационар, режим: дневной "
                           "стационар, получал лечение: АРВТ, Гепатопротекторы ламивудин + тенофовир.",
                           "", "Особенности лечения: без особенностей.", "Случай обращения закончен, результат: "
                           "улучшение, исход: выписан.", "", "",
                           "01.03.2024 -  место проведения лечения: поликлиника, режим: амбулаторный, получал "
                           "лечение: .", "", "Особенности лечения:  .", "Случай обращения не закончен, результат: , "
                           "исход: .", "", ""}));
    // The extract is not limited to a visit's period: the blood test of 01.11.2023 precedes both
    // visits, and the consilium of 20.02.2024 falls between them.
    for (const char* expected : {
             "01.02.2024: Осмотр после выписки",
             "01.11.2023  Общий анализ крови Гемоглобин 110 г/л; ",
             "05.03.2024  УЗИ печени",
             "20.02.2024:  в составе: Петров П.С.",
             "05.05.2023 профилактика инфекции: Гепатит B, вакцина: Энджерикс-B, V1",
             // The last visit's recommendation is blank, its doctor is Петров.
             "Лечащий врач  ________________  /Петров П.С. /",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(section(text, "Рекомендации:", 1), QStringList{""});
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
    EXPECT_EQ(dm->IBQuery43.fieldByName("NOM_H").asInteger(), 100);  // back on the first visit
}

TEST_F(EpicrisesTest, ExtractOfAPatientWithoutVisitsOrVaccinations)
{
    exec("delete from PRIZ_BOL");
    exec("delete from HIST_BOL");
    exec("delete from VACCINACIA");
    // The dataset was opened with the card in SetUp, so it has to run its query again to lose the
    // deleted visits.
    dm->IBQuery43.reopen();
    dm->IBQuery46.close();  // opened by the extract for the patient
    const auto doc = print([&] { TO_WORD_EpikrizO(templatePath("ЭпикризО.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    EXPECT_EQ(section(text, "Профилактические прививки:", 1), QStringList{""});
    EXPECT_TRUE(text.contains("Проведённое лечение: "));
    // Without a visit there is no doctor to name, and the signature line keeps its two slashes
    // with nothing between them.
    EXPECT_TRUE(text.contains("Лечащий врач  ________________  //"));
    // It was closed just before the print, so being active now shows that the extract opened it.
    EXPECT_TRUE(dm->IBQuery46.active());
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

}  // namespace
