// The statistical card, the hospital cards and the ambulatory card, filled
// from the card and read back; the admission card through its dialog.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/admission_card_dialog.h"
#include "documents/medical_cards.h"
#include "platform/db/query.h"
#include "platform/office/word_tables.h"
#include "platform/text/dates.h"
#include "platform/ui/date_edit.h"
#include "settings/shared_settings.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace documents;

// The stay cards print whichever row dm->IBQuery43 stands on, so a test picks its visit by moving
// that query before it prints. The ambulatory card is printed from dm->IBQuery1 instead and does
// not depend on that position.
class MedicalCardsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        openCard();
        // The first row is the finished stay of 10.01.2024 to 20.01.2024. A test that needs a
        // visit without an outcome calls last() itself, and this line puts the query back to a
        // known row for each test.
        dm->IBQuery43.first();
    }
};

TEST_F(MedicalCardsTest, StatisticalCardCodesTheSexTheResidenceAndTheAge)
{
    const auto doc = print([&] { TO_WORD_STAT(templatePath("СтатКарта.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    // The printed age depends on the day of the run, so it is computed here and not written as a
    // constant. On 30 April 2024 it would be 53, and one day later 54.
    const QString age = QString::number(text::wholeYears(QDate(1970, 5, 1), QDate::currentDate()));
    EXPECT_TRUE(lines(*doc).contains("№ медицинской карты 1"));
    // The order of this list matters to the next test, which picks items by zero-based index: 1 is
    // the sex code, 2 the birth date with the age, 6 the residence and 11 the outcome.
    EXPECT_EQ(column(*doc, 2, 3),
              (QStringList{"Иванов Иван Иванович", "1", "01.05.1970   возраст (полных лет): " + age,
                           "серия 5004   № 123456", "Центральный р-н, Новосибирск, ул. Ленина, 1", "1", "1",
                           "5401234567890123", "Надежда", "10.01.2024", "20.01.2024", "3"}));
    // Printing also has to leave the age in the shared AgeYears, not just in the document text.
    EXPECT_EQ(AgeYears, age.toUInt());
    // The names and the codes, one a line, side by side.
    EXPECT_EQ(cell(*doc, 3, 2, 1), "ВИЧ-инфекция с проявлениями вирусных инфекций\rХронический вирусный гепатит");
    // The codes must keep the order of the names in the cell to the left: B20.3 belongs to the
    // first line there and B18 to the second. The "\r" stands for the break between them.
    EXPECT_EQ(cell(*doc, 3, 2, 2), "B20.3\rB18");
    // The second places of the sex and the territory.
    EXPECT_EQ(cell(*doc, 4, 1, 2), "1");
    EXPECT_EQ(cell(*doc, 4, 1, 4), "1");
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("Осложнения: кандидоз"));
    EXPECT_TRUE(text.contains("Сопутствующие заболевания: Гипертоническая болезнь"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(MedicalCardsTest, StatisticalCardLeavesUnknownCodesEmpty)
{
    struct Case {
        QVariant sex;
        const char* code;
    };
    // The code depends on the exact letter: "Ж" gives 2, while the lower-case "м" gives no code at
    // all, just as a null does. An unknown value must end as an empty cell, not as a default sex.
    for (const Case& c : {Case{"Ж", "2"}, Case{"м", ""}, Case{QVariant(), ""}}) {
        setPatient("POL", c.sex);
        setPatient("PR_LIVE", QVariant());
        setPatient("VOZR", QVariant());
        dm->IBQuery43.last();  // no outcome
        const auto doc = print([&] { TO_WORD_STAT(templatePath("СтатКарта.dotx"), dm->IBQuery43); });
        ASSERT_TRUE(doc);
        const QStringList items = column(*doc, 2, 3);
        EXPECT_EQ(items[1], QString::fromUtf8(c.code)) << c.sex.toString().toStdString();
        EXPECT_EQ(cell(*doc, 4, 1, 2), QString::fromUtf8(c.code));
        // With a null birth date the date part is empty but the fixed words stay, so the text
        // starts with the three blanks that normally follow the date, and the age comes out as 0.
        EXPECT_EQ(items[2], "   возраст (полных лет): 0");
        EXPECT_EQ(items[6], "");   // residence
        EXPECT_EQ(items[11], "");  // outcome
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
    }
}

TEST_F(MedicalCardsTest, HospitalCardOfTheVisit)
{
    const auto doc = print([&] { TO_WORD_MEDKarta(templatePath("МедКарта.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    EXPECT_EQ(cell(*doc, 2, 1, 2), "Иванов Иван Иванович");
    EXPECT_EQ(cell(*doc, 2, 1, 4), "10.01.2024");
    const QStringList text = lines(*doc);
    // Each string has to equal a whole line of the document, since contains on a string list does
    // not look for parts. The 11 bed-days count both the first and the last day: 20 - 10 + 1.
    for (const char* expected : {
             "Дата и время поступления: 10.01.2024", "Дата и время выписки: 20.01.2024", "Проведено койко-дней: 11",
             "Побочное действие лекарств (непереносимость): пенициллин", "1. Фамилия, имя, отчество: Иванов Иван Иванович",
             "2. Пол: М", "4. Постоянное место жительства: Центральный р-н, Новосибирск, ул. Ленина, 1",
             "8. Диагноз клинический (дата установления 01.04.2012):", "Код по МКБ-10: B20.3", "B18",
             "9. Исход заболевания: выписан",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The clinical diagnosis runs on into the complications and the concomitant pathology.
    const qsizetype at = text.indexOf("8. Диагноз клинический (дата установления 01.04.2012):");
    // indexOf gives -1 for a heading that is not found, and mid(at + 1, 4) would then quietly
    // compare the first four lines of the document.
    ASSERT_GE(at, 0);
    EXPECT_EQ(text.mid(at + 1, 4), (QStringList{"ВИЧ-инфекция с проявлениями вирусных инфекций Стадия: 4Б; стадия 4Б,",
                                                "фаза прогрессирования",
                                                "Хронический вирусный гепатит Фаза: ремиссия;кандидозГипертоническая "
                                                "болезнь",
                                                "II стадии"}));
    // count matches whole lines too, so the phrase must stand alone on its line in all three
    // places.
    EXPECT_EQ(text.count("фаза прогрессирования"), 3);  // on referral, on admission, clinical
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(MedicalCardsTest, HospitalCardWithoutDiagnosesOfAnOpenVisit)
{
    // Rows of PRIZ_DIAG refer to a diagnosis by NOM_DP, so they go before the diagnoses and none
    // is left pointing at a deleted row.
    exec("delete from PRIZ_DIAG");
    exec("delete from DIAG_PACIEN");
    dm->IBQuery43.last();
    const auto doc = print([&] { TO_WORD_MEDKarta(templatePath("МедКарта.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    // Without a discharge date there is no period to count, so the label is followed by nothing,
    // not by 0.
    EXPECT_TRUE(text.contains("Проведено койко-дней: "));
    EXPECT_TRUE(text.contains("8. Диагноз клинический (дата установления ):"));
    EXPECT_TRUE(text.contains("Код по МКБ-10: "));
    EXPECT_FALSE(doc->text().contains("Гипертоническая"));  // no diagnosis, so no clinical text at all
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(MedicalCardsTest, AdmissionCardFromTheDialogPrintedTwice)
{
    Form9 = new TForm9;
    Form9->show();
    Form9->DateEdit1->setDate(QDate(2024, 4, 2));
    // Just the four digits are typed; the mask of the field supplies the colon, which is why
    // entries() gives "09:30" below.
    QTest::keyClicks(Form9->MaskEdit1, "0930");
    Form9->Edit1->setText("Инфекционное отделение № 2");
    Form9->Memo1->setPlainText("ВИЧ-инфекция\nпневмония");
    Form9->Memo2->setPlainText("ВИЧ-инфекция, стадия 4В");
    EXPECT_EQ(Form9->entries().time, "09:30");
    const auto first = print([&] { Form9->BitBtn48->click(); });
    const auto second = print([&] { Form9->BitBtn48->click(); });
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Form9->isVisible());  // the dialog stays for another print
    EXPECT_EQ(first->text(), second->text());
    EXPECT_EQ(cell(*first, 2, 1, 2), "Иванов Иван Иванович");
    EXPECT_EQ(cell(*first, 2, 1, 4), "Инфекционное отделение № 2");
    const QStringList text = lines(*first);
    const qsizetype referral = text.indexOf("6. Диагноз направившего учреждения:");
    ASSERT_GE(referral, 0);
    // The line break typed into the memo must come out as a separate line of the document,
    // directly under the heading.
    EXPECT_EQ(text.mid(referral + 1, 2), (QStringList{"ВИЧ-инфекция", "пневмония"}));
    for (const char* expected : {"Дата и время поступления: 02.04.2024  09:30",
                                 "1. Фамилия, имя, отчество: Иванов Иван Иванович", "3. Дата рождения: 01.05.1970",
                                 "ВИЧ-инфекция, стадия 4В"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(placeholdersIn(first->text()), QStringList());

    // Shown again, the dialog starts from empty boxes.
    Form9->close();
    Form9->show();
    // The five entries are joined so that one comparison covers them all: the sum is empty only if
    // each part is. This includes the time, which must not come back as the bare colon of its
    // mask.
    const AdmissionEntries entries = Form9->entries();
    EXPECT_EQ(entries.date + entries.time + entries.department + entries.referralDiagnosis + entries.admissionDiagnosis,
              "");
    const auto empty = print([&] { Form9->BitBtn48->click(); });
    ASSERT_TRUE(empty);
    // Three blanks remain: one after the colon of the label and the two that separate date and
    // time, as in "02.04.2024  09:30" above.
    EXPECT_TRUE(lines(*empty).contains("Дата и время поступления:   "));
    delete Form9;
}

TEST_F(MedicalCardsTest, AmbulatoryCardTitlePage)
{
    const auto doc = print([&] { TO_WORD_AmbKarta(templatePath("АмбКарта.dotx"), dm->IBQuery1); });
    ASSERT_TRUE(doc);
    EXPECT_TRUE(lines(*doc).contains("ГИБ №1"));  // the short name
    EXPECT_TRUE(lines(*doc).contains("эпидемиологический номер Э-77"));
    // The diagnosis codes are joined by a comma in a single cell here, whereas the statistical
    // card puts them on separate lines.
    EXPECT_EQ(column(*doc, 2, 3),
              (QStringList{"СК «Надежда-Мед»", "5401234567890123", "082", "123-456-789 01", "Иванов", "Иван",
                           "Иванович", "М", "01.05.1970", "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1",
                           "222-33-44", "5004  123456 ОВД Центрального р-на", "инвалид 2 группы", "работающий",
                           "ООО «Ромашка»", "инженер", "ЦРБ", "B20.3, B18"}));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());

    // A zero in these fields means that nothing is chosen. The insurer and the "082" item must
    // then be empty, not show a 0.
    setPatient("N_LGOT", 0);
    setPatient("COD_FOMS", 0);
    const auto without = print([&] { TO_WORD_AmbKarta(templatePath("АмбКарта.dotx"), dm->IBQuery1); });
    ASSERT_TRUE(without);
    EXPECT_EQ(column(*without, 2, 3)[0], "");
    EXPECT_EQ(column(*without, 2, 3)[2], "");
}

}  // namespace
