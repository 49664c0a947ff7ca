// The diagnosis text, the contact's name, the term of pregnancy and the
// ICD-10 code check.

#include "support/data/data_module_fixture.h"

#include "platform/db/error.h"
#include "platform/ui/message_box.h"

#include <QDate>
#include <map>

namespace {

// Card 101 is the patient whose rows the tests add and open. Card 103 exists to be pointed at as a
// contact.
class ComputedFieldsTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The base class has to run first: it makes the module and connects it, and exec() needs
        // both.
        DataModuleTest::SetUp();
        exec("insert into KARTA (NOM, FAM, IMJA, OTCH) values (101, 'Иванов', 'Иван', 'Иванович')");
        exec("insert into KARTA (NOM, FAM, IMJA, OTCH) values (103, 'Петров', 'Пётр', 'Петрович')");
        openWith(dm->IBQuery1, "nom", 101);
    }
};

TEST_F(ComputedFieldsTest, DiagnosisTextJoinsCodeDatesSignsAdditionsAndComplications)
{
    exec("insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', 'N')");
    exec("insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'S', 1)");
    exec("insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'T', 2)");
    exec("insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (3, 'U', 3)");
    // The extra columns and values each begin with a comma, so two empty strings still give a
    // valid statement: diagnosis(12, "", "") inserts (NOM_DP, NOM, NOM7) with (12, 101, 1). Each
    // arg() fills the lowest place still open, so the calls must keep this order.
    const auto diagnosis = [&](int nomDp, const QString& columns, const QString& values) {
        exec(QStringLiteral("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7%1) values (%2, 101, 1%3)")
                 .arg(columns)
                 .arg(nomDp)
                 .arg(values));
    };
    // An empty result is stored as an empty string, not as null.
    const auto sign = [&](int nPrd, int sign, int nomDp, const QString& result) {
        exec(QStringLiteral(
                 "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (%1, %2, %3, 101, '%4')")
                 .arg(nPrd)
                 .arg(sign)
                 .arg(nomDp)
                 .arg(result));
    };
    // The example: a date and one sign with its result.
    diagnosis(11, ", DATA_DIAG", ", '2010-02-01'");
    sign(1, 1, 11, "R");
    // Nothing but the code and the name.
    diagnosis(12, "", "");
    // Complications keep their trailing blanks.
    diagnosis(13, ", OSLOG", ", 'осл  '");
    // Additions are trimmed and their line breaks become blanks.
    diagnosis(14, ", DOPOLN", ", '  доп1' || ascii_char(13) || ascii_char(10) || 'доп2  '");
    // Signs in their order; a sign without a result is left out.
    diagnosis(15, "", "");
    // The rows go in as U, S, T, while the expected text has T before U. The order therefore comes
    // from the signs' own list and not from the key N_PRD.
    sign(2, 3, 15, "r3");
    sign(3, 1, 15, "");
    sign(4, 2, 15, "r2");
    // The refinement date alone.
    diagnosis(16, ", DAT_UT_DIAG", ", '2011-03-04'");
    // Everything together.
    diagnosis(17, ", DATA_DIAG, DOPOLN, OSLOG, DAT_UT_DIAG", ", '2010-02-01', 'доп', 'осл', '2011-03-04'");
    sign(5, 1, 17, "R");
    // Blank additions and complications add nothing.
    diagnosis(18, ", DOPOLN, OSLOG", ", '   ', '  '");

    // Two blanks set off the date and the first part after it, and "; " joins further parts. That
    // is why the complication follows two blanks in row 13, where it stands alone, but "; " in row
    // 17. The refinement date in row 17 comes last and is joined like any other part.
    const std::map<qint64, QString> expected{
        {11, "B20.0 N  (01.02.2010)  S: R"},
        {12, "B20.0 N"},
        {13, "B20.0 N  осл  "},
        {14, "B20.0 N  доп1 доп2"},
        {15, "B20.0 N  T: r2; U: r3"},
        {16, "B20.0 N  (04.03.2011)"},
        {17, "B20.0 N  (01.02.2010)  S: R; доп; осл; (04.03.2011)"},
        {18, "B20.0 N"},
    };
    openWith(dm->IBQuery34, "nom", 101);
    db::Query& diagnoses = dm->IBQuery34;
    // The equal count catches a row that is missing; at() in the loop throws for a key that was
    // not expected.
    ASSERT_EQ(diagnoses.recordCount(), int(expected.size()));
    for (diagnoses.first(); !diagnoses.eof(); diagnoses.next()) {
        const qint64 nomDp = diagnoses.fieldByName("NOM_DP").asInteger();
        EXPECT_EQ(diagnoses.fieldByName("diagnoz").asString(), expected.at(nomDp)) << nomDp;
    }

    // The text follows an edit of the row at once.
    ASSERT_TRUE(diagnoses.locate("NOM_DP", {12}));
    diagnoses.edit();
    diagnoses.fieldByName("OSLOG").setValue("новое");
    // Read before post(), so the computed text has to follow the field's change and not the saving
    // of the row.
    EXPECT_EQ(diagnoses.fieldByName("diagnoz").asString(), "B20.0 N  новое");
}

TEST_F(ComputedFieldsTest, DiagnosisTextIsCutAt255Characters)
{
    exec("insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', '" + QString(200, 'N') + "')");
    exec("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, OSLOG) values (11, 101, 1, '" + QString(200, 'O') + "')");
    openWith(dm->IBQuery34, "nom", 101);
    const QString text = dm->IBQuery34.fieldByName("diagnoz").asString();
    // The full text would have 408 characters: 6 for the code and its blank, 200 for the name, 2
    // blanks and 200 for the complications. The cut at 255 leaves 47 of the last 200.
    EXPECT_EQ(text.size(), 255);
    EXPECT_TRUE(text.startsWith("B20.0 " + QString(200, 'N') + "  OOO"));
}

TEST_F(ComputedFieldsTest, ContactNameComesFromTheContactsCard)
{
    // Four kinds of reference: an existing card, zero, a number with no card, and null. The last
    // three must give an empty name and raise no error.
    exec("insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (1, 101, 103)");
    exec("insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (2, 101, 0)");
    exec("insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (3, 101, 999)");
    exec("insert into KONTAKT (N_KNT, NOM, NOM_KONT) values (4, 101, null)");
    const std::map<qint64, QString> expected{{1, "Петров Пётр Петрович"}, {2, ""}, {3, ""}, {4, ""}};
    openWith(dm->IBQuery75, "nom", 101);
    ASSERT_EQ(dm->IBQuery75.recordCount(), 4);
    for (dm->IBQuery75.first(); !dm->IBQuery75.eof(); dm->IBQuery75.next()) {
        const qint64 key = dm->IBQuery75.fieldByName("N_KNT").asInteger();
        EXPECT_EQ(dm->IBQuery75.fieldByName("Fio").asString(), expected.at(key)) << key;
    }
}

TEST_F(ComputedFieldsTest, PregnancyTermIsWholeWeeksFromStartToDetection)
{
    struct Case {
        QDate start;
        QDate detected;
        qint64 weeks;
    };
    // The term is the number of days divided by seven: 14 days give 2, 13 give 1, and -19 give -2,
    // where rounding down would give -3.
    const Case cases[] = {
        {{2020, 1, 1}, {2020, 1, 15}, 2},  {{2020, 1, 1}, {2020, 1, 14}, 1}, {{2020, 1, 1}, {2020, 1, 1}, 0},
        {{2020, 1, 22}, {2020, 1, 1}, -3},  // a start after the detection gives a negative term
        {{2020, 1, 20}, {2020, 1, 1}, -2},  // truncated toward zero
    };
    openWith(dm->IBQuery70, "nom", 101);
    for (const Case& c : cases) {
        dm->IBQuery70.append();
        // The start must be set first, because setting the detection date is what computes the
        // term.
        dm->IBQuery70.fieldByName("DAT_BEREM").setAsDate(c.start);
        dm->IBQuery70.fieldByName("DAT_VYV").setAsDate(c.detected);
        EXPECT_EQ(dm->IBQuery70.fieldByName("SROK_BEREM").asInteger(), c.weeks) << c.start.toString().toStdString();
        // Drops the new row, so each case starts with empty dates and nothing is stored.
        dm->IBQuery70.cancel();
    }
}

TEST_F(ComputedFieldsTest, PregnancyTermWaitsForBothDatesAndFollowsOnlyTheDetectionDate)
{
    openWith(dm->IBQuery70, "nom", 101);
    dm->IBQuery70.append();
    db::Field& term = dm->IBQuery70.fieldByName("SROK_BEREM");
    dm->IBQuery70.fieldByName("DAT_VYV").setAsDate({2020, 2, 1});
    EXPECT_TRUE(term.isNull());
    // Both dates are now present, yet the term stays empty: a change of the start date does not
    // compute it.
    dm->IBQuery70.fieldByName("DAT_BEREM").setAsDate({2020, 1, 1});
    EXPECT_TRUE(term.isNull());
    // From 1 to 29 January is 28 days, hence 4 weeks.
    dm->IBQuery70.fieldByName("DAT_VYV").setAsDate({2020, 1, 29});
    EXPECT_EQ(term.asInteger(), 4);
    // Computed anew from this start, the term would be 56 weeks (393 days). The expected 4 shows
    // that the old value is kept.
    dm->IBQuery70.fieldByName("DAT_BEREM").setAsDate({2019, 1, 1});
    EXPECT_EQ(term.asInteger(), 4);
}

TEST_F(ComputedFieldsTest, IcdCodesMustBeginWithACapitalLatinLetter)
{
    std::vector<QString> messages;
    // Collects the messages instead of showing a box that would wait for a user. The function
    // refers to the local list, so the previous service has to be put back before the test
    // returns.
    const ui::MessageService previous = ui::setMessageService([&](const ui::MessageRequest& request) {
        messages.push_back(request.text);
        return ui::MsgResult::OK;
    });
    for (db::Query* entries : {&dm->IBQuery76, &dm->IBQuery78}) {
        SCOPED_TRACE(entries->name().toStdString());
        messages.clear();
        openWith(*entries, "nom", 101);
        entries->append();
        db::Field& code = entries->fieldByName("MKB");
        code.setValue("B20.0");
        for (const char* wrong : {"b20.0", "В20.0", "120.0"}) {  // small, Cyrillic, digit
            // A refused code both throws db::Abort and leaves the former value in the field.
            EXPECT_THROW(code.setValue(QString::fromUtf8(wrong)), db::Abort) << wrong;
            EXPECT_EQ(code.asString(), "B20.0");
        }
        // One message for each of the three wrong codes, so no refusal is silent or reported
        // twice.
        EXPECT_EQ(messages, std::vector<QString>(3, "Введите заглавную латинскую букву"));
        // Clearing the code is allowed. So is "Z21", which has no decimal part. The count of 3
        // below shows that neither brought up a message.
        code.setValue(QVariant());
        EXPECT_TRUE(code.isNull());
        code.setValue("Z21");
        EXPECT_EQ(code.asString(), "Z21");
        EXPECT_EQ(messages.size(), 3u);
        entries->cancel();
    }
    ui::setMessageService(previous);
}

}  // namespace
