/*
 * Checks the reading side of a Query: opening, moving, searching, bookmarks, field settings,
 * lookup and calculated fields, and the signals sent to controls. The tests start from three KARTA
 * rows and compare what the dataset shows with literals or with a plain Statement that runs the
 * same SELECT. Fields read the current row, while valueAt() and displayTextAt() read a row by
 * index without moving the cursor. Two tests also look inside the dataset to see that rows are
 * held packed until something needs them decoded.
 */
#include "dataset_helpers.h"
#include "platform/db/error.h"
#include "platform/db/query_p.h"
#include "platform/db/statement.h"
#include "test_schema.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using db::DataSetState;
using db::Query;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The odd values are used below: card 2 has a NULL PL_TELA, and card 3 has territory code
        // 7, which no lookup row matches.
        fixture.exec(
            QStringLiteral("INSERT INTO KARTA (NOM, FAM, IMJA, PL_TELA, COD_TER) VALUES (1, 'Иванов', 'Иван', 70.5, 1);"
                           "INSERT INTO KARTA (NOM, FAM, IMJA, PL_TELA, COD_TER) VALUES (2, 'Петров', 'Пётр', NULL, 2);"
                           "INSERT INTO KARTA (NOM, FAM, IMJA, PL_TELA, COD_TER) VALUES (3, 'Сидорова', 'Анна', 55, 7);"
                           "SET GENERATOR GEN_NOM TO 100;"));
    }
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    std::unique_ptr<Query> karta = kartaQuery(fixture);
};

TEST_F(QueryTest, OpenFetchesEveryRowAndNavigates)
{
    karta->open();
    EXPECT_EQ(karta->state(), DataSetState::Browse);
    EXPECT_TRUE(fixture.transaction().inTransaction());  // started on demand
    EXPECT_EQ(karta->recordCount(), 3);
    EXPECT_EQ(karta->recNo(), 1);
    EXPECT_TRUE(karta->bof());
    QStringList surnames;
    // The end flag is set by the next() that fails on the last row, so the loop visits all three
    // rows and the cursor stays on row 3. The field is found although its name is given in lower
    // case.
    for (karta->first(); !karta->eof(); karta->next())
        surnames << karta->fieldByName("fam").asString();
    EXPECT_EQ(surnames, (QStringList{"Иванов", "Петров", "Сидорова"}));
    EXPECT_EQ(karta->recNo(), 3);
    // Being at the end costs no extra step: prior() goes from row 3 straight to row 2.
    karta->prior();
    EXPECT_EQ(karta->recNo(), 2);
    // From row 2 of 3 just one step is possible, so moveBy(5) returns 1, the distance really
    // moved, and sets the end flag.
    EXPECT_EQ(karta->moveBy(5), 1);
    EXPECT_TRUE(karta->eof());
    karta->setRecNo(1);
    EXPECT_EQ(karta->fieldByName("NOM").asInteger(), 1);
    // Row indexes start at 0 while recNo() starts at 1, so index 2 is the third record.
    EXPECT_EQ(karta->valueAt(2, karta->fieldByName("FAM").index()), QVariant("Сидорова"));
    EXPECT_THROW(karta->fieldByName("NO_SUCH"), db::DatabaseError);
}

TEST_F(QueryTest, SqlLinesAndParametersAreReplacedBeforeReopening)
{
    // The SQL is a list of lines that can be edited in place while the dataset is closed; here the
    // last one, the sort order, is replaced.
    karta->sql().last() = QStringLiteral(" ORDER BY NOM DESC");
    karta->open();
    EXPECT_EQ(karta->fieldByName("NOM").asInteger(), 3);
    karta->close();
    karta->setSql(QStringLiteral("SELECT * FROM KARTA WHERE COD_TER = :cod_ter"));
    // The parameter exists once the new text is set, and its name matches whatever the case: the
    // SQL spells it in lower case.
    karta->paramByName("COD_TER").setValue(2);
    karta->open();
    ASSERT_EQ(karta->recordCount(), 1);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Петров"));

    // A text without the parameters of the one before opens as it stands.
    karta->close();
    karta->setSql(QStringList{QStringLiteral("SELECT * FROM KARTA"), QStringLiteral("ORDER BY NOM")});
    karta->open();
    EXPECT_EQ(karta->recordCount(), 3);
}

TEST_F(QueryTest, LocateIgnoresCaseAndMatchesPrefixesOnRequest)
{
    karta->open();
    EXPECT_FALSE(karta->locate("FAM", {"петров"}));
    EXPECT_TRUE(karta->locate("FAM", {"петров"}, db::LocateCaseInsensitive));
    EXPECT_EQ(karta->recNo(), 2);
    EXPECT_TRUE(karta->locate("FAM", {"сид"}, db::LocateCaseInsensitive | db::LocatePartialKey));
    EXPECT_EQ(karta->recNo(), 3);
    // Several key fields are separated by semicolons and matched with the values in the same
    // order. The text "1" matches the integer 1.
    EXPECT_TRUE(karta->locate("NOM;COD_TER", {1, "1"}));
    EXPECT_EQ(karta->recNo(), 1);
    EXPECT_FALSE(karta->locate("NOM", {42}));
    EXPECT_EQ(karta->recNo(), 1);  // a failed search stays put
}

TEST_F(QueryTest, BookmarksFollowTheirRowAcrossInsertsAndDeletes)
{
    karta->open();
    karta->setRecNo(3);
    // Taken on row 3. Deleting the first row moves that record up to position 2, and the appended
    // row then takes position 3, so a bookmark that was a mere row number would lead to the new
    // row.
    const db::Bookmark third = karta->bookmark();
    karta->first();
    karta->deleteRecord();
    karta->append();
    karta->fieldByName("FAM").setValue("Новый");
    karta->post();
    EXPECT_TRUE(karta->bookmarkValid(third));
    karta->gotoBookmark(third);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Сидорова"));
    // Once its own row is deleted, the bookmark is invalid, and going to it throws instead of
    // landing on a neighbour.
    karta->deleteRecord();
    EXPECT_FALSE(karta->bookmarkValid(third));
    EXPECT_THROW(karta->gotoBookmark(third), db::DatabaseError);
}

TEST_F(QueryTest, PersistentFieldsKeepTheirSettingsAcrossReopening)
{
    // Settings are given before the dataset has been opened, and the fields pick them up when it
    // opens.
    karta->fieldSettings("PL_TELA").displayFormat = "#0.0#";
    karta->fieldSettings("PL_TELA").displayLabel = "Площадь тела";
    karta->fieldSettings("IMJA").visible = false;
    karta->open();
    db::Field* area = &karta->fieldByName("PL_TELA");
    EXPECT_EQ(area->displayLabel, QStringLiteral("Площадь тела"));
    // The format asks for at least one decimal and allows a second: 70.5 shows as "70,5", and 55
    // shows as "55,0" further down.
    EXPECT_EQ(area->displayText(), QStringLiteral("70,5"));
    EXPECT_EQ(karta->fieldByName("FAM").displayLabel, QStringLiteral("FAM"));
    EXPECT_FALSE(karta->fieldByName("IMJA").visible);
    area->displayWidth = 12;
    karta->close();
    karta->fieldSettings("FAM").visible = false;  // designer settings given later reach the field
    karta->sql().last() = QStringLiteral(" ORDER BY NOM DESC");
    karta->open();
    // The field object survives closing and a change of the SQL, so the pointer taken earlier
    // stays usable and the width set on it at run time is kept.
    EXPECT_EQ(&karta->fieldByName("PL_TELA"), area);  // the same field object
    EXPECT_EQ(area->displayWidth, 12);
    EXPECT_EQ(area->displayText(), QStringLiteral("55,0"));
    EXPECT_FALSE(karta->fieldByName("FAM").visible);
}

TEST_F(QueryTest, LookupFieldsResolveAndFollowTheirDataset)
{
    Query territories(QStringLiteral("IBQuery17"), &fixture.database());
    territories.setSql(QStringLiteral("SELECT * FROM SP_TER"));
    territories.updateSql.modifySql = QStringLiteral("UPDATE SP_TER SET NAME = :NAME WHERE COD_TER = :OLD_COD_TER");
    // The code in a card's COD_TER is looked up in the COD_TER of the territories, and the NAME
    // found there becomes the value of TER.
    karta->addLookupField("TER", "COD_TER", &territories, "COD_TER", "NAME", db::FieldType::String, 60);
    karta->open();
    db::Field& ter = karta->fieldByName("TER");
    EXPECT_EQ(ter.kind(), db::FieldKind::Lookup);
    EXPECT_TRUE(ter.isNull());  // the book is not open
    // Opening the book is enough for the field to resolve; the card dataset is neither reopened
    // nor moved.
    territories.open();
    EXPECT_EQ(ter.asString(), QStringLiteral("Город"));
    EXPECT_EQ(karta->displayTextAt(1, ter.index()), QStringLiteral("Область"));
    EXPECT_TRUE(karta->valueAt(2, ter.index()).isNull());  // no territory 7
    // A name changed in the book must show in the cards at once, so a looked-up text may not be
    // kept from an earlier read.
    territories.locate("COD_TER", {2});
    territories.edit();
    territories.fieldByName("NAME").setValue("Район");
    territories.post();
    EXPECT_EQ(karta->displayTextAt(1, ter.index()), QStringLiteral("Район"));
    // Choosing a lookup value sets the key field.
    karta->edit();
    // Setting a lookup field works backwards: the name is searched in the book and its code goes
    // into the key field. A name that is not there is refused.
    ter.setValue(QStringLiteral("Город"));
    EXPECT_EQ(karta->fieldByName("COD_TER").asInteger(), 1);
    EXPECT_THROW(ter.setValue(QStringLiteral("Нет такого")), db::DatabaseError);
}

// Rows are kept as fetched, a blob as its id, and decoded when asked for:
// every value of every type, NULL or not, reads and shows as the statement
// reads and shows it, a blob first read after a commit retaining included,
// and still does once an edit of its row has decoded the whole row.
TEST_F(QueryTest, RowsKeptAsFetchedReadAsTheStatementReadsThem)
{
    // The values sit at the edges of their types: an empty string beside NULLs, a time with a
    // fraction of a second, negative numbers, and a 64-bit integer too large for a double to hold
    // exactly. The empty PRIM on card 2 tells an empty blob from a NULL one.
    fixture.exec(QStringLiteral(
        "INSERT INTO KARTA (NOM, FAM, IMJA, PRIZ, VOZR, VREMJA, DAT_VVOD, PL_TELA, SUMMA, KOEF, KOL, BIG_KOL,"
        " ACTIVE_FLAG, PRIM) VALUES (4, 'Ёлкина', '', 'Д', '1961-02-28', '13:45:30.1200', '2010-02-01 09:05:00',"
        " -0.125, 1.25, 0.1, -7, 9000000000000000001, TRUE, 'Аллергия на пенициллин');"
        "UPDATE KARTA SET PRIM = '' WHERE NOM = 2;"));
    // Longer than one segment of a blob read.
    const QString longNote = QStringLiteral("Сопутствующий диагноз; ").repeated(2000);
    // The note is 23 characters repeated 2000 times, 46,000 in all, and goes in as a parameter.
    db::Statement note(QStringLiteral("IBSQL2"), &fixture.database());
    note.setSql(QStringLiteral("UPDATE KARTA SET PRIM = :prim WHERE NOM = 3"));
    note.paramByName("PRIM").setValue(longNote);
    note.execQuery();
    fixture.transaction().commit();
    const QString select = QStringLiteral(
        "SELECT NOM, FAM, IMJA, PRIZ, VOZR, VREMJA, DAT_VVOD, PL_TELA, SUMMA, KOEF, KOL, BIG_KOL, ACTIVE_FLAG, PRIM,"
        " COD_TER FROM KARTA ORDER BY NOM");
    // Reads the expected values and texts cell by cell through a plain statement, before the
    // dataset opens.
    db::Statement statement(QStringLiteral("IBSQL1"), &fixture.database());
    statement.setSql(select);
    std::vector<std::vector<QVariant>> values;
    std::vector<QStringList> texts;
    for (statement.execQuery(); !statement.eof(); statement.next()) {
        values.emplace_back();
        texts.emplace_back();
        for (int c = 0; c < statement.fieldCount(); ++c) {
            values.back().push_back(statement.field(c).value());
            texts.back() << statement.field(c).displayText();
        }
    }
    ASSERT_EQ(values.size(), 4u);
    Query cards(QStringLiteral("IBQuery2"), &fixture.database());
    cards.setSql(select);
    cards.cachedUpdates = true;
    cards.updateSql = kartaUpdates();
    // Captures by reference, so the second call compares with the expected values as corrected
    // after the edit.
    const auto expectRowsAsRead = [&] {
        ASSERT_EQ(cards.recordCount(), int(values.size()));
        ASSERT_EQ(cards.fieldCount(), int(values[0].size()));
        for (int r = 0; r < cards.recordCount(); ++r) {
            for (int c = 0; c < cards.fieldCount(); ++c) {
                const QVariant v = cards.valueAt(r, c);
                EXPECT_EQ(v, values[r][c]) << r << " " << c;
                // Compared separately, because two QVariants of different numeric types can be
                // equal.
                EXPECT_EQ(v.typeId(), values[r][c].typeId()) << r << " " << c;
                EXPECT_EQ(cards.displayTextAt(r, c), texts[r][c]) << r << " " << c;
            }
        }
    };
    cards.open();
    // Checked before any value is read, to show that opening alone decodes nothing.
    for (int r = 0; r < cards.recordCount(); ++r)
        EXPECT_TRUE(cards.impl().rows[r].isPacked()) << r;
    // Comes before the first read of a blob, so the notes have to be fetched by their ids after
    // the commit.
    fixture.transaction().commitRetaining();
    expectRowsAsRead();
    EXPECT_EQ(cards.valueAt(2, cards.fieldByName("PRIM").index()), QVariant(longNote));
    cards.setRecNo(4);
    // Fixed-width text keeps its padding: the single letter comes back with two trailing blanks.
    EXPECT_EQ(cards.fieldByName("PRIZ").oldValue(), QVariant(QStringLiteral("Д  ")));
    cards.edit();
    cards.fieldByName("FAM").setValue(QStringLiteral("Ёлкина-Иванова"));
    cards.post();
    // Index 3 is card 4 and column 1 is FAM, the one cell the edit changed. The other cells of the
    // row must read as before.
    values[3][1] = QStringLiteral("Ёлкина-Иванова");
    texts[3][1] = QStringLiteral("Ёлкина-Иванова");
    expectRowsAsRead();
    EXPECT_EQ(cards.fieldByName("FAM").oldValue(), QVariant(QStringLiteral("Ёлкина")));
}

// A record keeps wider lengths when a text column is longer than 255: long
// texts, and the NULL after them, read back as the statement reads them.
TEST_F(QueryTest, RowsWithLongTextsReadAsTheStatementReadsThem)
{
    // Two columns of 20,000 characters come before PL_TELA, which is NULL on card 2. If a long
    // text were measured wrongly, the columns after it would be read from the wrong place.
    const QString select = QStringLiteral(
        "SELECT NOM, CAST(RPAD(FAM, 20000, '.') AS VARCHAR(20000)) AS F,"
        " CAST(RPAD(IMJA, 20000, '-') AS VARCHAR(20000)) AS I, PL_TELA FROM KARTA ORDER BY NOM");
    db::Statement statement(QStringLiteral("IBSQL1"), &fixture.database());
    statement.setSql(select);
    Query cards(QStringLiteral("IBQuery2"), &fixture.database());
    cards.setSql(select);
    cards.open();
    int row = 0;
    for (statement.execQuery(); !statement.eof(); statement.next(), ++row) {
        // An assertion that stops the test, since the next line indexes the row directly.
        ASSERT_LT(row, cards.recordCount());
        EXPECT_TRUE(cards.impl().rows[row].isPacked());
        for (int c = 0; c < statement.fieldCount(); ++c)
            EXPECT_EQ(cards.valueAt(row, c), statement.field(c).value()) << row << " " << c;
    }
    // Shows that the loop really compared three rows and did not pass on an empty result.
    EXPECT_EQ(row, 3);
    EXPECT_EQ(cards.valueAt(1, 2).toString().size(), 20000);
    EXPECT_TRUE(db::isNull(cards.valueAt(1, 3)));
}

TEST_F(QueryTest, CalculatedFieldsAreComputedPerRowAndAfterChanges)
{
    karta->addCalculatedField("FIO", db::FieldType::String, 80);
    int calls = 0;
    // The handler may set the calculated field although the dataset is not being edited. It reads
    // the other fields of whichever row is being computed.
    karta->onCalcFields = [&](Query& q) {
        ++calls;
        q.fieldByName("FIO").setValue(q.fieldByName("FAM").asString() + " " + q.fieldByName("IMJA").asString());
    };
    karta->open();
    // One call for each of the three rows on opening.
    EXPECT_EQ(calls, 3);
    const int fio = karta->fieldByName("FIO").index();
    EXPECT_EQ(karta->valueAt(0, fio), QVariant("Иванов Иван"));
    EXPECT_EQ(karta->valueAt(2, fio), QVariant("Сидорова Анна"));
    karta->edit();
    karta->fieldByName("IMJA").setValue("Игорь");
    // The name is computed again as soon as a field it depends on changes, before the row is
    // posted.
    EXPECT_EQ(karta->fieldByName("FIO").asString(), QStringLiteral("Иванов Игорь"));
    karta->post();
    EXPECT_EQ(karta->valueAt(0, fio), QVariant("Иванов Игорь"));
    EXPECT_THROW(karta->fieldByName("FIO").setValue("x"), db::DatabaseError);  // only the handler sets it
}

TEST_F(QueryTest, DisabledControlsHearNothingUntilEnabled)
{
    karta->open();
    QSignalSpy resets(karta.get(), &Query::rowsReset);
    QSignalSpy moves(karta.get(), &Query::currentRowChanged);
    // Calls are counted: after two disables the first enable changes nothing, and the second lets
    // the signals through.
    karta->disableControls();
    karta->disableControls();
    karta->last();
    karta->first();
    karta->enableControls();
    EXPECT_TRUE(karta->controlsDisabled());
    EXPECT_EQ(moves.count(), 0);
    karta->enableControls();
    EXPECT_FALSE(karta->controlsDisabled());
    // However many moves were made meanwhile, the last enable sends one reset and one move.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    karta->next();
    EXPECT_EQ(moves.count(), 2);
    // The signal carries an index that starts at 0, so moving to the second row reports 1.
    EXPECT_EQ(moves.last().at(0).toInt(), 1);
}

TEST_F(QueryTest, ReadOnlyDatasetRefusesChanges)
{
    // No update statements are given, and that is what makes this dataset read-only.
    Query list(QStringLiteral("IBQuery7"), &fixture.database());
    list.setSql(QStringLiteral("SELECT * FROM SP_TER"));
    list.open();
    EXPECT_THROW(list.edit(), db::DatabaseError);
    EXPECT_THROW(list.append(), db::DatabaseError);
    EXPECT_THROW(list.deleteRecord(), db::DatabaseError);
    EXPECT_THROW(list.fieldByName("NAME").setValue("x"), db::DatabaseError);  // not in edit state
    // Refused commands leave the dataset browsing, not stuck in an edit or insert that cannot be
    // posted.
    EXPECT_EQ(list.state(), DataSetState::Browse);
}

}  // namespace
