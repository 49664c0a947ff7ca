// The consultation certificate and the visit coupon, filled from the card
// and read back.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/certificates.h"
#include "platform/db/query.h"
#include "platform/office/word_tables.h"

namespace {

using namespace documents;

// The certificate and the coupon are filled from the current row of the visits query, so each test
// chooses its visit by moving IBQuery43: first() is the finished visit 100, last() the open visit
// 101.
class CertificatesTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        openCard();
        dm->IBQuery43.first();
    }
};

TEST_F(CertificatesTest, ConsultationCertificateOfTheVisit)
{
    // The command only produces the file; print() catches the path handed to the opener and loads
    // the saved document from there.
    const auto doc = print([&] { TO_WORD_SprKons(templatePath("Справка.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    // The whole column is compared, so an extra or a missing row fails as well as a wrong value.
    EXPECT_EQ(column(*doc, 1, 2), (QStringList{"Иванов Иван Иванович", "М", "01.05.1970",
                                               "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1",
                                               "5401234567890123  СК «Надежда-Мед»", "123-456-789 01"}));
    const QStringList text = lines(*doc);
    // Each text must equal a complete line, trailing blanks included: every laboratory value ends
    // with "; ", so that line ends with a blank.
    for (const char* expected : {
             "консультация 10.01.2024 - 20.01.2024, режим: дневной стационар",
             "ВИЧ-инфекция с проявлениями вирусных инфекций Стадия: 4Б; стадия 4Б,",
             "Осложнения: кандидоз",
             "Сопутствующие заболевания: Гипертоническая болезнь",
             // The latest study of each method.
             "11.01.2024  Общий анализ крови Гемоглобин 120 г/л; Лейкоциты 4,5 10^9/л; ",
             "05.02.2024  Биохимия АЛТ 40 Ед/л; ",
             "05.03.2024  УЗИ печени",
             "ламивудин + тенофовир",
             "Особенности лечения: без особенностей",
             "Продолжить АРВТ",
             "Больничный лист с 10.01.2024 по 20.01.2024 дней 11",
             "Врач-консультант  ________________  /Андреева А.Л. /",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The blood count of 01.11.2023 gives way to the one of 11.01.2024, so its date must not
    // appear anywhere.
    EXPECT_FALSE(doc->text().contains("01.11.2023"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(CertificatesTest, CertificateOfAnOpenVisitWithBlankMemos)
{
    // Visit 101 has no discharge date and no sick leave dates, and its memos hold only blanks.
    dm->IBQuery43.last();
    const auto doc = print([&] { TO_WORD_SprKons(templatePath("Справка.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    const QStringList text = lines(*doc);
    // With no end date the period stops after the dash and its blank, and the comma of the
    // template follows.
    EXPECT_TRUE(text.contains("консультация 01.03.2024 - , режим: амбулаторный"));
    // The stored single blank is not copied; otherwise the line would end with two blanks.
    EXPECT_TRUE(text.contains("Особенности лечения: "));
    // The recommendation is printed as stored when it is not empty, blanks and all.
    const qsizetype at = text.indexOf("Рекомендации:");
    // The index is checked first because the next line of the document is read through it.
    ASSERT_GE(at, 0);
    EXPECT_EQ(text[at + 1], "   ");
    EXPECT_FALSE(doc->text().contains("Больничный"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(CertificatesTest, VisitCouponWithTheCodesOfEveryDiagnosis)
{
    const auto doc = print([&] { TO_WORD_Talon(templatePath("Талон.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(doc);
    EXPECT_TRUE(lines(*doc).contains("даты обращения: 10.01.2024 - 20.01.2024"));
    // The first row is skipped and the next thirteen are compared, so the last value here,
    // "первичный", has index 13 in the full column.
    EXPECT_EQ(column(*doc, 2, 3).mid(1, 13),
              (QStringList{"Иванов Иван Иванович", "М", "01.05.1970",
                           "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1",
                           "работающий -  ООО «Ромашка» инженер", "5004  № 123456 ОВД Центрального р-на", "ЦРБ",
                           "5401234567890123  СК «Надежда-Мед»", "123-456-789 01", "инвалид 2 группы",
                           "Инвалиды II группы", "B20.3, B18", "первичный"}));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());

    // The fixture stores VPERVYE as '0' for visit 100 and '1' for visit 101; the same cell, index
    // 13, must change with the visit.
    dm->IBQuery43.last();
    const auto repeated = print([&] { TO_WORD_Talon(templatePath("Талон.dotx"), dm->IBQuery43); });
    ASSERT_TRUE(repeated);
    EXPECT_EQ(column(*repeated, 2, 3)[13], "повторный");
}

}  // namespace
