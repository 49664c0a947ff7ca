// The diagnosis texts of the documents, character by character.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/diagnosis_texts.h"
#include "platform/db/query.h"

#include <vector>

namespace {

using namespace documents;

// The values stand in the order code, name, date, addition, signs, complication. The signs bring
// their own leading blank and closing semicolon, so the texts append them to the name as they are.
const Diagnosis kMain{"B20.3", "ВИЧ-инфекция", "01.04.2012", "стадия 4Б,\rфаза прогрессирования", " Стадия: 4Б;",
                      "кандидоз"};
// A diagnosis with signs but without a complication, placed between two that have one, to show
// that no empty item is joined into the list.
const Diagnosis kSecond{"B18.2", "Хронический гепатит C", "01.06.2014", "", " Фаза: ремиссия;", ""};
const Diagnosis kThird{"B18.1", "Хронический гепатит B", "", "", "", "цирроз"};

// One set of diagnoses with every text expected from it. The names and codes are joined by "|", a
// character found in neither, so the separator can't be mistaken for content.
struct Case {
    const char* what;
    Diagnoses diagnoses;
    QString combined;
    QString split;
    QString complications;
    QString names;
    QString codes;
};

// In the combined text each diagnosis starts with CR and the addition precedes the signs; in the
// split text the signs come first and CR stands only between diagnoses. "Осложнения: " is written
// even with nothing after it, whereas the concomitant pathology gets its label only when there is
// one.
const std::vector<Case> kCases = {
    {"no diagnoses", {{}, ""}, "\rОсложнения: ", "", "", "", ""},
    {"no diagnoses, a concomitant pathology", {{}, "ГБ II\rстадии"},
     "\rОсложнения: \rСопутствующая патология: ГБ II\rстадии", "", "", "", ""},
    {"one with addition, signs and complication", {{kMain}, ""},
     "\rВИЧ-инфекция стадия 4Б,\rфаза прогрессирования Стадия: 4Б;\rОсложнения: кандидоз",
     "ВИЧ-инфекция Стадия: 4Б; стадия 4Б,\rфаза прогрессирования", "кандидоз", "ВИЧ-инфекция", "B20.3"},
    {"three, two complications", {{kMain, kSecond, kThird}, "ГБ"},
     "\rВИЧ-инфекция стадия 4Б,\rфаза прогрессирования Стадия: 4Б;\rХронический гепатит C Фаза: ремиссия;"
     "\rХронический гепатит B\rОсложнения: кандидоз, цирроз\rСопутствующая патология: ГБ",
     "ВИЧ-инфекция Стадия: 4Б; стадия 4Б,\rфаза прогрессирования\rХронический гепатит C Фаза: ремиссия;"
     "\rХронический гепатит B",
     "кандидоз, цирроз", "ВИЧ-инфекция|Хронический гепатит C|Хронический гепатит B", "B20.3|B18.2|B18.1"},
};

// The texts are built from plain values, so this test needs neither the database nor the fixture.
TEST(DiagnosisTextsTest, FourVariantsOfTheSameDiagnoses)
{
    for (const Case& c : kCases) {
        EXPECT_EQ(combinedText(c.diagnoses), c.combined) << c.what;
        const SplitText split = splitText(c.diagnoses);
        EXPECT_EQ(split.diagnoses, c.split) << c.what;
        EXPECT_EQ(split.complications, c.complications) << c.what;
        // The concomitant pathology passes through unchanged, CR included and without a label.
        EXPECT_EQ(split.concomitant, c.diagnoses.concomitant) << c.what;
        EXPECT_EQ(complications(c.diagnoses), c.complications) << c.what;
        EXPECT_EQ(names(c.diagnoses, QStringLiteral("|")), c.names) << c.what;
        EXPECT_EQ(codes(c.diagnoses, QStringLiteral("|")), c.codes) << c.what;
    }
}

// These tests read through the data module's queries, hence the database fixture; the card has to
// be opened in each of them.
class ReadDiagnosesTest : public DocumentsTest {};

TEST_F(ReadDiagnosesTest, MainDiagnosisFirstWithSignsAdditionsAndComplications)
{
    openCard();
    const Diagnoses read = readDiagnoses(dm->IBQuery1);
    // Both items are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(read.items.size(), 2u);
    const Diagnosis& main = read.items[0];
    EXPECT_EQ(main.code, "B20.3");
    EXPECT_EQ(main.name, "ВИЧ-инфекция с проявлениями вирусных инфекций");
    EXPECT_EQ(main.established, "01.04.2012");
    EXPECT_EQ(main.addition, "стадия 4Б,\rфаза прогрессирования");  // trimmed, CR LF turned to CR
    EXPECT_EQ(main.signs, " Стадия: 4Б;");                         // the sign without a value is left out
    EXPECT_EQ(main.complication, "кандидоз");
    const Diagnosis& second = read.items[1];
    EXPECT_EQ(second.code, "B18");
    EXPECT_EQ(second.addition, "");
    EXPECT_EQ(second.signs, " Фаза: ремиссия;");
    EXPECT_EQ(second.complication, "");  // a blank complication is none
    EXPECT_EQ(read.concomitant, "Гипертоническая болезнь\rII стадии");
    EXPECT_EQ(dm->IBQuery34.fieldByName("NOM_DP").asInteger(), 10);  // left on the main diagnosis
}

TEST_F(ReadDiagnosesTest, UnsavedChangesOfTheCardAreReadAndKept)
{
    openCard();
    db::Query& diagnoses = dm->IBQuery34;
    // The last row is diagnosis 11, whose stored complication is two blanks and would be read as
    // none; the new text has to replace it.
    diagnoses.last();
    diagnoses.edit();
    diagnoses.fieldByName("OSLOG").setAsString(QStringLiteral("асцит"));
    diagnoses.post();
    // The concomitant pathology is a field of the card, not of a diagnosis, so it is changed in
    // another query. Neither change has been applied to the database when the diagnoses are read.
    dm->IBQuery1.edit();
    dm->IBQuery1.fieldByName("DIAG_SOPUT").setAsString(QStringLiteral("нет"));
    dm->IBQuery1.post();

    const Diagnoses read = readDiagnoses(dm->IBQuery1);
    EXPECT_EQ(complications(read), "кандидоз, асцит");
    EXPECT_EQ(read.concomitant, "нет");
    // Reading for a document does not lose the change: the card still saves it.
    EXPECT_TRUE(diagnoses.updatesPending());
    // The order matters: the pending change is applied, the transaction committed, and only then
    // the query's own record of the change is settled.
    diagnoses.applyUpdates();
    dm->IBTransaction1.commitRetaining();
    diagnoses.commitUpdates();
    // The stored row is read by its key, which proves that the change reached the database and not
    // just the open query.
    EXPECT_EQ(committed("select OSLOG from DIAG_PACIEN where NOM_DP = 11"), "асцит");
}

}  // namespace
