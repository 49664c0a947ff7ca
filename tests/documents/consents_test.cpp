// The consents, notices and certificate, and the epidemiological card,
// referrals and vaccination card with their boxes for single characters,
// filled from the card and read back.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/consents.h"
#include "documents/epid_cards.h"
#include "platform/db/query.h"
#include "platform/office/word_tables.h"
#include "platform/text/formats.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace {

using namespace documents;

// The templates filled by TO_WORD_Soglas. Each one must print the patient's full name and the
// doctor's, which the loop over this list checks.
const char* const kConsents[] = {
    "Согласие на биопсию печени.dotx", "Согласие на ПВТ.dotx", "Согласие на проф-ку ВИЧ беременным.dotx",
    "Согласие на лечение.dotx", "Согласие_на_обследование.dotx", "Уведомлен_о_рез-те_обслед_ВИЧ.dotx",
    "Уведомлен_пац_о_диагнозе_ВИЧ.dotx", "Сертификат_об_отсутствии_ВИЧ.dotx",
};

// The templates filled by TO_WORD_KartaEpid, which differ in layout: the boxes of the diagnosis
// code are table 3 in the epidemiological card but table 4 in the vaccination card.
const char* const kEpidCards[] = {
    "Карта эпидрасследования.dotx", "Направление_на_клинич_иссл.dotx", "Направление_на_биохимию.dotx",
    "Направление_на_ПЦР.dotx", "Направление_на_ВИЧ_и_гепатиты.dotx", "Направление_на_инфекции.dotx",
    "Направление_на_иссл_крови.dotx", "Направление_на_леч.dotx", "Карта_проф_прививок.dotx",
};

// The documents here are filled from the card itself, IBQuery1, so a test varies its input by
// changing the patient rather than by moving to another visit.
class ConsentsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        openCard();
    }

    // The boxes of a row of single characters, "_" for an empty one.
    static QString boxes(const office::WordDocument& doc, int table)
    {
        const pugi::xml_node t = doc.table(table);
        QString text;
        // Reading starts at the second cell of the first row, since the first is not a box. The
        // loop has no bound of its own: it ends when cellInRow throws for a cell past the end of
        // the row.
        for (int c = 2;; ++c) {
            QString box;
            try {
                box = office::word::cellText(office::word::cellInRow(t, 1, c));
            } catch (const std::exception&) {
                return text;
            }
            // Only an empty box becomes "_"; a box holding a blank stays a blank. The two must
            // differ, because a missing policy fills its boxes with blanks while a short one
            // leaves the rest empty.
            text += box.isEmpty() ? QStringLiteral("_") : box;
        }
    }

    std::unique_ptr<office::WordDocument> epidCard(const char* name)
    {
        return print([&] { TO_WORD_KartaEpid(templatePath(QString::fromUtf8(name)), dm->IBQuery1); });
    }
};

TEST_F(ConsentsTest, CertificateCarriesEveryValueOfTheConsents)
{
    const auto doc = print([&] { TO_WORD_Soglas(templatePath("Сертификат_об_отсутствии_ВИЧ.dotx"), dm->IBQuery1); });
    ASSERT_TRUE(doc);
    // The institution's name comes from the shared settings, where the base fixture puts it, not
    // from the database.
    EXPECT_TRUE(lines(*doc).contains("ГБУЗ «Городская инфекционная больница № 1»"));
    EXPECT_EQ(column(*doc, 1, 2), (QStringList{"Иванов Иван Иванович", "01.05.1970", "Россия", "серия 5004  № 123456",
                                               "ОВД Центрального р-на", "Центральный р-н, Новосибирск, ул. Ленина, 1"}));
    // The stub: card numbers, the document in one line, the card's doctor
    // with no full stop after the last initial.
    EXPECT_EQ(column(*doc, 2, 2), (QStringList{"1", "Э-77", "5004 №123456 выдан ОВД Центрального р-на", "Петров П.С"}));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(ConsentsTest, EveryConsentAndNoticeIsFilled)
{
    for (const char* name : kConsents) {
        const auto doc = print([&] { TO_WORD_Soglas(templatePath(QString::fromUtf8(name)), dm->IBQuery1); });
        // Without a document there is nothing to read, so the first template that fails ends the
        // test and is named in the message.
        ASSERT_TRUE(doc) << name;
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList()) << name;
        EXPECT_TRUE(doc->text().contains("Иванов Иван Иванович")) << name;
        EXPECT_TRUE(doc->text().contains("Петров П.С")) << name;
    }
}

TEST_F(ConsentsTest, ConsentOfAPatientWithoutADoctorOrDocument)
{
    // The card is already open, so changing the stored row is not enough; the query has to be
    // refreshed before printing.
    exec("update KARTA set COD_VR = null, SER_DOK = null, NOM_DOK = null, KEM_VID = null where NOM = 1");
    dm->IBQuery1.refresh();  // the doctor's name comes with the stored row
    const auto doc = print([&] { TO_WORD_Soglas(templatePath("Сертификат_об_отсутствии_ВИЧ.dotx"), dm->IBQuery1); });
    ASSERT_TRUE(doc);
    // The two card numbers are skipped. What remains shows that the fixed words are written even
    // without values: "№" and "выдан" for the document, a blank and a full stop for the doctor.
    EXPECT_EQ(column(*doc, 2, 2).mid(2), (QStringList{" № выдан ", " ."}));
}

TEST_F(ConsentsTest, EpidemiologicalCardWritesThePolicyBenefitAndCodeOneCharacterABox)
{
    const auto doc = epidCard("Карта эпидрасследования.dotx");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(lines(*doc).contains("ГИБ №1"));
    // The sixteen characters of the policy in "#p1" to "#p16"; "#p1" was
    // replaced before it could eat the start of "#p10" to "#p16".
    EXPECT_EQ(boxes(*doc, 1), "5401234567890123____");
    // The patient stores only N_LGOT = 1; the three characters are KOD_LGOT of that row in the
    // benefit list.
    EXPECT_EQ(boxes(*doc, 2), "082");
    EXPECT_EQ(boxes(*doc, 3), "B20.3");
    EXPECT_EQ(column(*doc, 4, 2), (QStringList{"1", "Иванов Иван Иванович", "01.05.1970", "М",
                                               "Центральный р-н, Новосибирск, ул. Ленина, 1", "B20.3"}));
    const QStringList text = lines(*doc);
    EXPECT_TRUE(text.contains("Врач-эпидемиолог  ________________  /Петров П.С. /"));
    // The document carries the day of printing, so the expected line is built at run time.
    EXPECT_TRUE(text.contains("Дата: " + text::formatDate(QDate::currentDate())));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
    EXPECT_EQ(dm->IBQuery45.fieldByName("N_LGOT").asInteger(), 1);  // the benefit list moved to the code
}

TEST_F(ConsentsTest, BoxesOfMissingOrShortCodes)
{
    // Only a three-character code exists so far. The list is already open, so it is refreshed to
    // take in the new row.
    exec("insert into SP_LGOT (N_LGOT, NAME, KOD_LGOT) values (2, 'Ветераны', '01')");
    dm->IBQuery45.refresh();
    // A case names the fields to change on the card and the expected contents of the three rows of
    // boxes: twenty for the policy, three for the benefit, five for the diagnosis code.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> fields;
        const char* policy;
        const char* benefit;
        const char* code;
    };
    // A null policy gives twenty blanks, not twenty empty boxes. For the benefit, 0 and a number
    // missing from the list, such as 9, both leave the boxes empty, while the code "01" leaves
    // one.
    const std::vector<Case> cases = {
        {"no policy: a blank in every box", {{"NOM_POL", QVariant()}}, "                    ", "082", "B20.3"},
        {"a policy of twenty", {{"NOM_POL", "12345678901234567890"}}, "12345678901234567890", "082", "B20.3"},
        {"a two-character benefit code", {{"N_LGOT", 2}}, "5401234567890123____", "01_", "B20.3"},
        {"no benefit", {{"N_LGOT", 0}}, "5401234567890123____", "___", "B20.3"},
        {"a benefit not in the list", {{"N_LGOT", 9}}, "5401234567890123____", "___", "B20.3"},
    };
    for (const Case& c : cases) {
        // The changes of the previous case are dropped first, so each case starts from the stored
        // card: the policy of twenty characters doesn't reach the benefit cases.
        dm->IBQuery1.cancelUpdates();
        for (const auto& [field, value] : c.fields)
            setPatient(field, value);
        const auto doc = epidCard("Направление_на_биохимию.dotx");
        ASSERT_TRUE(doc) << c.what;
        EXPECT_EQ(boxes(*doc, 1), QString::fromUtf8(c.policy)) << c.what;
        EXPECT_EQ(boxes(*doc, 2), QString::fromUtf8(c.benefit)) << c.what;
        EXPECT_EQ(boxes(*doc, 3), QString::fromUtf8(c.code)) << c.what;
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList()) << c.what;
    }
}

TEST_F(ConsentsTest, NoDiagnosesAndNoDoctorLeaveTheirPlacesEmpty)
{
    // The signs refer to their diagnosis by NOM_DP, so they are deleted before the diagnoses.
    exec("delete from PRIZ_DIAG");
    exec("delete from DIAG_PACIEN");
    setPatient("COD_VR", QVariant());
    const auto doc = epidCard("Карта_проф_прививок.dotx");
    ASSERT_TRUE(doc);
    // No code leaves five empty boxes, and the sixth row of the next table, read below, stays
    // empty too.
    EXPECT_EQ(boxes(*doc, 4), "_____");
    EXPECT_EQ(column(*doc, 5, 2)[5], "");
    // The slashes around the doctor's name belong to the line itself and meet when there is no
    // name.
    EXPECT_TRUE(lines(*doc).contains("Врач  ________________  //"));
    EXPECT_EQ(placeholdersIn(doc->text()), QStringList());
}

TEST_F(ConsentsTest, EveryEpidemiologicalDocumentIsFilled)
{
    for (const char* name : kEpidCards) {
        const auto doc = epidCard(name);
        ASSERT_TRUE(doc) << name;
        EXPECT_EQ(placeholdersIn(doc->text()), QStringList()) << name;
        EXPECT_TRUE(doc->text().contains("Иванов Иван Иванович")) << name;
    }
}

}  // namespace
