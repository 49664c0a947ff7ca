// The values the documents share, character by character, from the card's
// patient row as it stands in memory.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/db/query.h"

#include <QDate>
#include <utility>
#include <vector>

namespace {

using namespace documents;
using Fields = std::vector<std::pair<const char*, QVariant>>;

// Runs each rule on the card's live patient row: a case changes some fields in memory, the rule
// reads the row, and the next case starts again from the stored values.
class ValueRulesTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // A doctor without a patronymic, for the short name with a missing initial. The row goes
        // in before the card opens its datasets, so that they can read it.
        exec("insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (3, 'Сидоров', 'Семён', null)");
        openCard();
    }

    // The patient row with these fields changed, unsaved.
    db::Query& patientWith(const Fields& fields)
    {
        db::Query& patient = dm->IBQuery1;
        patient.edit();
        for (const auto& [name, value] : fields)
            patient.fieldByName(QString::fromLatin1(name)).setValue(value);
        // Posting ends the edit but leaves the change in the dataset's cache. Since applyUpdates
        // is not called, cancelUpdates can take it back.
        patient.post();
        return patient;
    }

    // One row of a rule's table. An empty field list means the patient exactly as stored, and the
    // label identifies the case when it fails.
    struct Case {
        const char* what;
        Fields fields;
        QString expected;
    };

    void expectRule(QString (*rule)(db::Query&), const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            // Drops the changes of the case before, so cases do not add up. Those of the last case
            // stay in the row until the next expectRule call or another cancelUpdates.
            dm->IBQuery1.cancelUpdates();
            EXPECT_EQ(rule(patientWith(c.fields)), c.expected) << c.what;
        }
    }
};

TEST_F(ValueRulesTest, NamesAndAddressesKeepTheirSeparatorsWhenAPartIsMissing)
{
    // The spaces between the parts are printed whether or not the parts exist: a missing
    // patronymic leaves one trailing space, and three missing parts leave the two separators
    // alone.
    expectRule(fullName, {
        {"every part", {}, "Иванов Иван Иванович"},
        {"no patronymic", {{"OTCH", QVariant()}}, "Иванов Иван "},
        {"no name at all", {{"FAM", QVariant()}, {"IMJA", QVariant()}, {"OTCH", QVariant()}}, "  "},
    });
    // A code without a reference row reads as an empty name, while the fixed text around it stays.
    // With all four parts empty, what remains is the comma, the bare " р-н" and two more commas.
    expectRule(fullAddress, {
        {"every part", {}, "Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1"},
        {"no territory", {{"COD_TER", QVariant()}}, ", Центральный р-н, Новосибирск, ул. Ленина, 1"},
        {"an unknown district", {{"COD_RAION", 9}}, "Новосибирская обл.,  р-н, Новосибирск, ул. Ленина, 1"},
        {"nothing", {{"COD_TER", QVariant()}, {"COD_RAION", QVariant()}, {"NAS_PUNKT", QVariant()}, {"ADRES", QVariant()}},
         ",  р-н, , "},
    });
    expectRule(shortAddress, {
        {"every part", {}, "Центральный р-н, Новосибирск, ул. Ленина, 1"},
        {"no settlement", {{"NAS_PUNKT", QVariant()}}, "Центральный р-н, , ул. Ленина, 1"},
    });
    // The dash goes with the category: without one only two spaces stand before the workplace.
    // Without workplace and post, the category keeps its dash and the separating spaces.
    expectRule(category, {
        {"every part", {}, "работающий - ООО «Ромашка» инженер"},
        {"no category", {{"COD_KAT", QVariant()}, {"KAT_NERAB", QVariant()}}, "  ООО «Ромашка» инженер"},
        {"no work", {{"MES_R", QVariant()}, {"DOLG", QVariant()}}, "работающий -  "},
    });
}

TEST_F(ValueRulesTest, ReferenceLookupsGiveTheNameOrNothing)
{
    // Code 0, a null code and a code missing from the reference table all give an empty text, not
    // an error.
    expectRule(institution, {
        {"the patient's institution", {}, "ЦРБ"},
        {"code 0", {{"KOD_LPU", 0}}, ""},
        {"no code", {{"KOD_LPU", QVariant()}}, ""},
        {"a code without its row", {{"KOD_LPU", 99}}, ""},
    });
    // The two spaces depend on the parts present. They are dropped when the number is null or the
    // insurer code is 0 or null, but code 7, which has no row, still counts as an insurer and
    // leaves them at the end.
    expectRule(policyWithInsurer, {
        {"number and insurer", {}, "5401234567890123  СК «Надежда-Мед»"},
        {"insurer alone", {{"NOM_POL", QVariant()}}, "СК «Надежда-Мед»"},
        {"number alone", {{"COD_FOMS", 0}}, "5401234567890123"},
        {"neither", {{"COD_FOMS", QVariant()}, {"NOM_POL", QVariant()}}, ""},
        {"an insurer without its row", {{"COD_FOMS", 7}}, "5401234567890123  "},
    });
    expectRule(insurerName, {
        {"the insurer", {}, "СК «Надежда-Мед»"},
        {"none", {{"COD_FOMS", 0}}, ""},
    });
    expectRule(benefit, {
        {"the benefit", {}, "Инвалиды II группы"},
        {"code 0", {{"N_LGOT", 0}}, ""},
        {"a code without its row", {{"N_LGOT", 5}}, ""},
    });
}

TEST_F(ValueRulesTest, DisabilityCodesHaveTheirTexts)
{
    // Codes are compared as text. Only "1" to "6" have a wording; an empty code, "0" and the
    // out-of-range "7" give an empty string.
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"0", ""},
        {"1", "инвалид 1 группы"},
        {"2", "инвалид 2 группы"},
        {"3", "инвалид 3 группы"},
        {"4", "отказался"},
        {"5", "нет"},
        {"6", "неизвестно"},
        {"7", ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(disabilityText(code), text) << code.toStdString();
}

TEST_F(ValueRulesTest, ShortDoctorNameMovesTheDoctorList)
{
    // The form is surname, two initials with dots and a closing space. A null patronymic loses its
    // letter but keeps its dot, hence "С.. "; a null or unknown code gives an empty text without
    // even the space.
    const std::vector<std::pair<QVariant, QString>> cases = {
        {1, "Петров П.С. "},
        {2, "Андреева А.Л. "},
        {3, "Сидоров С.. "},
        {QVariant(), ""},
        {42, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(shortDoctorName(code), name) << code.toString().toStdString();
    // The lookup leaves IBQuery50 standing on the doctor it found, so code that reads this dataset
    // afterwards sees that row. The call is repeated because the loop above ended on a code that
    // finds nobody.
    shortDoctorName(2);
    EXPECT_EQ(dm->IBQuery50.fieldByName("COD_VR").asInteger(), 2);
}

TEST_F(ValueRulesTest, ValuesArePrintedAsTheDocumentsWriteThem)
{
    EXPECT_EQ(fieldText(dm->IBQuery1, "VOZR"), "01.05.1970");
    EXPECT_EQ(fieldText(dm->IBQuery1, "KOD_SNILS"), "123-456-789 01");
    EXPECT_EQ(fieldText(dm->IBQuery1, "NOM"), "1");
    openWith(dm->IBQuery13, "n_rnakl", 900);
    EXPECT_EQ(fieldText(dm->IBQuery13, "KOL_VID_UP"), "3");
    // The stored row is changed behind the open dataset, so refresh is needed to see it. A whole
    // quantity prints without decimals, as the 3 above, and a fraction with a comma.
    exec("update RASHOD set KOL_VID_UP = 2.5 where N_RAS = 1");
    dm->IBQuery13.refresh();
    EXPECT_EQ(fieldText(dm->IBQuery13, "KOL_VID_UP"), "2,5");
    dm->IBQuery43.close();
    EXPECT_EQ(fieldText(dm->IBQuery43, "DATE_POS"), "");  // a closed dataset has no values

    // Trimming takes control characters such as \x01 off the ends along with spaces, tabs and line
    // breaks, but leaves the double space inside.
    EXPECT_EQ(trimmedText(QStringLiteral("\t  текст с  пробелами \r\n\x01")), "текст с  пробелами");
    // Only the pair CR LF is shortened to CR; a lone CR or a lone LF stays as it is.
    EXPECT_EQ(withCrBreaks(QStringLiteral("а\r\nб\rв\nг")), "а\rб\rв\nг");
    EXPECT_EQ(trimmedMemo(QStringLiteral(" строка 1\r\nстрока 2\r\n")), "строка 1\rстрока 2");
    // A text of blanks alone becomes empty, but any other text comes back untouched, with its
    // outer spaces.
    EXPECT_EQ(nonBlankText(patientWith({{"NEPERENOS", " \t"}}), "NEPERENOS"), "");
    EXPECT_EQ(nonBlankText(patientWith({{"NEPERENOS", " йод "}}), "NEPERENOS"), " йод ");
}

}  // namespace
