// The examination, consilium and investigation documents filled from the
// card and read back.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/examination_documents.h"
#include "platform/db/query.h"
#include "platform/office/word_tables.h"
#include "settings/shared_settings.h"

namespace {

using namespace documents;

// Prints the examination, consilium and investigation documents from the current row of their
// datasets and checks the paragraphs and table cells read back. A test chooses the row, or edits
// and posts it, before it prints, since the builders receive the dataset and not a key. The
// consilium tests also show how the consilium's date limits what is gathered from the rest of the
// card, and what remains when that date is missing.
class ExaminationDocumentsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        openCard();
    }

    // Goes to the first consilium, of 15.01.2024, before each print, so a test can call it
    // repeatedly without caring where the previous print left the cursor.
    std::unique_ptr<office::WordDocument> consilium(const char* templateName)
    {
        dm->IBQuery44.first();
        return print([&] { TO_WORD_Konsilium(templatePath(QString::fromUtf8(templateName)), dm->IBQuery44); });
    }
};

TEST_F(ExaminationDocumentsTest, ExaminationPrintsTheCurrentRowWithTheDiagnoses)
{
    // Asserted, because a failed search would leave another examination current and the checks
    // below would be about the wrong row.
    ASSERT_TRUE(dm->IBQuery29.locate("N_OSM", {1}));  // 12.01.2024, the first of that day
    const auto doc = print([&] { TO_WORD_Osmotr(templatePath("Осмотр.dotx"), dm->IBQuery29); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("ГБУЗ «Городская инфекционная больница № 1»"));
    EXPECT_TRUE(text.contains("Дата осмотра: 12.01.2024"));
    EXPECT_EQ(column(*doc, 1, 2), (QStringList{"Иванов Иван Иванович", "01.05.1970"}));
    // The text as stored, its line break a new paragraph.
    const qsizetype at = text.indexOf("Состояние удовлетворительное.");
    ASSERT_GE(at, 0);
    // The trailing space belongs to the paragraph in this document; the consilium protocol prints
    // the same sentence without it.
    EXPECT_EQ(text[at + 1], "Жалоб нет. ");
    // The combined diagnosis text: it starts a paragraph of its own after the label.
    const qsizetype diagnosis = text.indexOf("Диагноз: ");
    ASSERT_GE(diagnosis, 0);
    // The sign "Стадия: 4Б;" follows the full diagnosis text here, while the epicrisis puts it
    // before "стадия 4Б,". The line break inside the diagnosis splits it over two paragraphs.
    EXPECT_EQ(text.mid(diagnosis + 1, 5),
              (QStringList{"ВИЧ-инфекция с проявлениями вирусных инфекций стадия 4Б,",
                           "фаза прогрессирования Стадия: 4Б;", "Хронический вирусный гепатит Фаза: ремиссия;",
                           "Осложнения: кандидоз", "Сопутствующая патология: Гипертоническая болезнь"}));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(ExaminationDocumentsTest, AValueHoldingALaterPlaceholderGetsItsValueToo)
{
    dm->IBQuery29.first();
    dm->IBQuery29.edit();
    // The value carries the placeholder of the diagnoses, which are filled in after the
    // examination text, so the later replacement finds it inside the text already inserted.
    dm->IBQuery29.fieldByName("TEXT").setAsString("Без изменений. #Диагноз&");
    dm->IBQuery29.post();
    const auto doc = print([&] { TO_WORD_Osmotr(templatePath("Осмотр.dotx"), dm->IBQuery29); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    // The diagnosis went where the text named it; the template's own place stays empty.
    const qsizetype at = text.indexOf("Без изменений. ");
    ASSERT_GE(at, 0);
    EXPECT_EQ(text[at + 1], "ВИЧ-инфекция с проявлениями вирусных инфекций стадия 4Б,");
    // A placeholder is filled in one place, so the one after the label is still there literally.
    // That is why this test does not expect an empty list from placeholdersIn.
    EXPECT_TRUE(text.contains("Диагноз: #Диагноз&"));
}

TEST_F(ExaminationDocumentsTest, ConsiliumProtocolOfEveryCommission)
{
    // The three templates share the number line and must each be filled without a leftover; the
    // contents are then checked on one of them.
    for (const char* name : {"Консилиум_ВИЧ.dotx", "Консилиум_ГЕПАТ.dotx", "Консилиум_КЭК.dotx"}) {
        const auto doc = consilium(name);
        ASSERT_TRUE(doc) << name;
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList()) << name;
        EXPECT_TRUE(lines(*doc).contains("№ ______ от 15.01.2024")) << name;
    }
    const auto doc = consilium("Консилиум_ВИЧ.dotx");
    ASSERT_TRUE(doc);
    // Column 2 of the patient table from top to bottom. Some cells differ from the epicrisis: the
    // insurer is shown as "Надежда", and the disability starts with a space and adds its date in
    // brackets.
    const QStringList expectedRows = {
        "Иванов Иван Иванович",
        "01.05.1970",
        "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1",
        "работающий - ООО «Ромашка» инженер",
        "ЦРБ",
        "5401234567890123 Надежда",
        "123-456-789 01",
        " инвалид 2 группы (10.03.2015)",
        "Инвалиды II группы",
    };
    // Table rows count from 1 and the list from 0, hence row - 1.
    for (int row = 1; row <= expectedRows.size(); ++row)
        EXPECT_EQ(cell(*doc, 1, row, 2), expectedRows[row - 1]) << row;

    const QStringList text = lines(*doc);
    // The consilium is of 15.01.2024, so the examinations of 12.01, the results of 11.01 and the
    // investigation of 13.01 qualify. The treatment is not cut at that date: the visit from
    // 01.03.2024 is listed as well.
    EXPECT_TRUE(text.contains("Комиссия в составе: Петров П.С., Андреева А.Л."));
    // The examinations of the latest day up to the consilium, the results
    // and investigations up to it, every visit's treatment and the plan.
    for (const char* expected : {
             "12.01.2024: Состояние удовлетворительное.", "Жалоб нет.", "12.01.2024: Второй осмотр",
             "11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; ",
             "13.01.2024  УЗИ селезёнки", "Повторно: без динамики",
             "10.01.2024 - 20.01.2024: ламивудин + тенофовир", "01.03.2024 - : без изменений",
             "Продолжить АРВТ", "контроль через 3 мес.",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(doc->text().contains("Осмотр после выписки"));  // after the consilium
    // Case matters: the capitalised word must be absent although "контроль через 3 мес." is
    // expected above.
    EXPECT_FALSE(doc->text().contains("Контроль"));
}

TEST_F(ExaminationDocumentsTest, ConsiliumDisabilityWithoutDateOrWithACodeOfNoGroup)
{
    struct Case {
        QVariant code;
        QVariant date;
        const char* shown;
    };
    // The cell is a space, the wording of the code, a space and the date in brackets if there is
    // one. Code 6 with a date gives " неизвестно (02.01.2020)", code 3 without one gives " инвалид
    // 3 группы ", and code 0 or null leaves a single space.
    for (const Case& c : {Case{"3", QVariant(), " инвалид 3 группы "}, Case{"4", QVariant(), " отказался "},
                          Case{"6", QDate(2020, 1, 2), " неизвестно (02.01.2020)"}, Case{"0", QVariant(), " "},
                          Case{QVariant(), QVariant(), " "}}) {
        // Both fields are set in each pass, so no code or date carries over from the case before.
        dm->IBQuery1.edit();
        dm->IBQuery1.fieldByName("INVALID").setValue(c.code);
        dm->IBQuery1.fieldByName("INV_DATA").setValue(c.date);
        dm->IBQuery1.post();
        const auto doc = consilium("Консилиум_КЭК.dotx");
        ASSERT_TRUE(doc);
        EXPECT_EQ(cell(*doc, 1, 8, 2), QString::fromUtf8(c.shown)) << c.code.toString().toStdString();
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
    }
}

TEST_F(ExaminationDocumentsTest, ConsiliumWithoutADatePrintsABlankAndEmptyLists)
{
    dm->IBQuery44.first();
    dm->IBQuery44.edit();
    // The date is the upper limit for the examinations and results, so clearing it leaves nothing
    // to select, while the labels are still printed.
    dm->IBQuery44.fieldByName("DATE_KONS").clear();
    dm->IBQuery44.post();
    const auto doc = print([&] { TO_WORD_Konsilium(templatePath("Консилиум_ГЕПАТ.dotx"), dm->IBQuery44); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("№ ______ от  "));
    EXPECT_TRUE(text.contains("Лабораторные исследования: "));
    EXPECT_TRUE(text.contains("Дополнительные исследования: "));
    EXPECT_FALSE(doc->text().contains("Общий анализ крови"));
    EXPECT_FALSE(doc->text().contains("12.01.2024:"));
}

TEST_F(ExaminationDocumentsTest, InvestigationPrintsTheDialogsRow)
{
    openWith(dm->IBQuery56, "nom", 1);
    // The query is closed to take its second parameter and opened again, so that it runs for
    // investigation 1 of patient 1.
    dm->IBQuery56.close();
    dm->IBQuery56.paramByName("n_obsled").setValue(1);
    dm->IBQuery56.open();
    const auto doc = print([&] { TO_WORD_Obsled(templatePath("Обслед.dotx"), dm->IBQuery56); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("УЗИ печени"));
    EXPECT_EQ(cell(*doc, 1, 1, 2), "Иванов Иван Иванович");
    EXPECT_EQ(cell(*doc, 1, 3, 2), "13.01.2024");
    EXPECT_TRUE(text.contains("Печень увеличена"));
    EXPECT_TRUE(text.contains("гепатомегалия"));
    EXPECT_TRUE(text.contains("Врач  ________________  /Сидоров С.С./"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

}  // namespace
