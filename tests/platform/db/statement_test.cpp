/*
 * Checks how `db::Statement` carries values to Firebird and back, and how it reports what the
 * engine or the client side refuses. A test binds values to named parameters, executes, and then
 * reads the rows again through the same statement object. Each test gets a new fixture and with it
 * a new temporary database, so row numbers can repeat from test to test. Refusals are checked
 * twice where it matters: the exception must come, and the stored row must be unchanged.
 */
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/trace.h"
#include "platform/db/transaction.h"
#include "support/db/temp_database.h"
#include "test_schema.h"

#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

using db::Numeric;
using db::Statement;

namespace {

class StatementTest : public ::testing::Test {
protected:
    // Comes before the statement, which keeps a pointer to its database, so the database is
    // destroyed last.
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    Statement statement{QStringLiteral("IBSQL1"), &fixture.database()};

    // Replaces the text of the shared statement and with it the parameters and the current row, so
    // values still needed must be copied out before the next call. Nothing commits in between: a
    // SELECT run this way sees what the INSERT before it wrote.
    void run(const QString& sql)
    {
        statement.setSql(sql);
        statement.execQuery();
    }
};

TEST_F(StatementTest, EveryColumnTypeRoundTrips)
{
    // 14 letters, a hyphen and 8 letters make 23 characters. Ё lies outside the main Cyrillic
    // range А to я, so a conversion by simple offset would lose it.
    const QString surname = QStringLiteral("Преображенская-Ёлкинова");  // 22 letters with Ё
    ASSERT_EQ(surname.size(), 23);
    // 102400 characters are more than one blob segment can hold, as its length is at most 65535
    // bytes, so the text has to be written and read in pieces.
    const QString note = QString(100 * 1024, QChar(0x0416));  // 100 KB of "Ж"
    statement.setSql(
        QStringLiteral("INSERT INTO KARTA (NOM, FAM, PRIZ, VOZR, VREMJA, DAT_VVOD, PL_TELA, SUMMA, KOEF, KOL,"
                       " BIG_KOL, ACTIVE_FLAG, PRIM) VALUES (:nom, :fam, :priz, :vozr, :vremja, :dat, :pl, :summa,"
                       " :koef, :kol, :big, :flag, :prim)"));
    statement.paramByName("nom").setValue(1);
    statement.paramByName("fam").setValue(surname);
    statement.paramByName("priz").setValue(QStringLiteral("Д"));
    statement.paramByName("vozr").setValue(QDate(1961, 2, 28));
    statement.paramByName("vremja").setValue(QTime(13, 45, 30, 120));
    statement.paramByName("dat").setValue(QDateTime(QDate(2010, 2, 1), QTime(9, 5)));
    // The pair is the unscaled integer and the number of decimals: 72125 with 3 is 72.125.
    statement.paramByName("pl").setValue(QVariant::fromValue(Numeric{72125, 3}));
    // A double bound to a decimal column is scaled to the column: 1.25 comes back below as 125
    // with 2 decimals.
    statement.paramByName("summa").setValue(1.25);
    statement.paramByName("koef").setValue(0.1);
    statement.paramByName("kol").setValue(-7);
    // Larger than 2^53, so passing it through a double anywhere would lose the final 1.
    statement.paramByName("big").setValue(Q_INT64_C(9000000000000000001));
    statement.paramByName("flag").setValue(true);
    statement.paramByName("prim").setValue(note);
    statement.execQuery();
    EXPECT_EQ(statement.rowsAffected(), 1);

    run(QStringLiteral("SELECT * FROM KARTA WHERE NOM = 1"));
    ASSERT_FALSE(statement.eof());
    EXPECT_EQ(statement.fieldByName("FAM").asString(), surname);
    EXPECT_EQ(statement.fieldByName("PRIZ").asString(), QStringLiteral("Д  "));  // CHAR keeps its padding
    EXPECT_EQ(statement.fieldByName("VOZR").asDate(), QDate(1961, 2, 28));
    EXPECT_EQ(statement.fieldByName("VREMJA").value().toTime(), QTime(13, 45, 30, 120));
    // Built with timestampOf because a stored timestamp does not follow the local time rules, so
    // the expected value must not either.
    EXPECT_EQ(statement.fieldByName("DAT_VVOD").asDateTime(), db::timestampOf(QDate(2010, 2, 1), QTime(9, 5)));
    EXPECT_EQ(statement.fieldByName("PL_TELA").value().value<Numeric>(), (Numeric{72125, 3}));
    // As text the number has a decimal comma and all decimals of the column.
    EXPECT_EQ(statement.fieldByName("PL_TELA").asString(), QStringLiteral("72,125"));
    EXPECT_EQ(statement.fieldByName("SUMMA").value().value<Numeric>(), (Numeric{125, 2}));
    // SUMMA was bound as a double, but the type reported is that of the column.
    EXPECT_EQ(statement.fieldByName("SUMMA").dataType(), db::FieldType::Numeric);
    EXPECT_DOUBLE_EQ(statement.fieldByName("KOEF").asFloat(), 0.1);
    EXPECT_EQ(statement.fieldByName("KOL").asInteger(), -7);
    EXPECT_EQ(statement.fieldByName("BIG_KOL").asInteger(), Q_INT64_C(9000000000000000001));
    EXPECT_EQ(statement.fieldByName("ACTIVE_FLAG").value(), QVariant(true));
    EXPECT_EQ(statement.fieldByName("PRIM").asString(), note);
    EXPECT_EQ(statement.fieldByName("PRIM").dataType(), db::FieldType::Memo);
    // COD_TER and IMJA were not in the INSERT, so they are NULL, and value() gives an invalid
    // QVariant for that, not an empty text.
    EXPECT_TRUE(statement.fieldByName("COD_TER").isNull());
    EXPECT_EQ(statement.fieldByName("IMJA").value(), QVariant());
    // Moving past the single row is what sets eof(); reading its fields did not.
    statement.next();
    EXPECT_TRUE(statement.eof());
}

// 02:30 on 28 March 2010 did not exist in Moscow: the clocks went from
// 02:00 to 03:00. A stored timestamp is a date and a time of day whatever
// the local rules, so it reads, shows and is written back as it is.
TEST_F(StatementTest, TimestampsTheLocalSummerTimeSkipsStayAsStored)
{
    // Keeps a null array apart from an empty one, so that a variable that was not set can be
    // removed again at the end.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Moscow");
    // Makes the C library read TZ again; changing the variable alone need not alter the rules
    // already in use.
    tzset();
    run(QStringLiteral("INSERT INTO KARTA (NOM, DAT_VVOD) VALUES (7, '2010-03-28 02:30:00')"));
    run(QStringLiteral("SELECT DAT_VVOD FROM KARTA WHERE NOM = 7"));
    // Copied into locals, because the same statement runs the UPDATE next. The checks wait until
    // the zone is restored.
    const QDateTime stored = statement.field(0).asDateTime();
    const QString shown = statement.field(0).asString();
    statement.setSql(QStringLiteral("UPDATE KARTA SET DAT_VVOD = :dat WHERE NOM = 7"));
    // Binds the value exactly as it was read, so a shift in either direction would show in the
    // row.
    statement.paramByName("dat").setValue(stored);
    statement.execQuery();
    // The server makes this text, so it shows what is stored without the client's own date
    // conversion.
    run(QStringLiteral("SELECT CAST(DAT_VVOD AS VARCHAR(24)) FROM KARTA WHERE NOM = 7"));
    const QString written = statement.field(0).asString();
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
    EXPECT_TRUE(stored.isValid());
    EXPECT_EQ(shown, QStringLiteral("28.03.2010 02:30:00"));
    EXPECT_EQ(written, QStringLiteral("2010-03-28 02:30:00.0000"));
}

// One prepared statement run row after row: each row gets its own values,
// NULL or not, shorter or longer than the row before.
TEST_F(StatementTest, EachExecutionBindsItsOwnValues)
{
    struct Row {
        QVariant fam, priz, pl, kol;
    };
    // The second row follows a filled one with NULLs, which would show values left over from the
    // row before. The third gives an empty text for a number, which is stored as NULL. The fourth
    // gives an empty text for the CHAR column PRIZ, which is stored as spaces and is not NULL.
    const Row rows[] = {
        {QStringLiteral("Ли"), QStringLiteral("Д"), QVariant::fromValue(Numeric{1500, 3}), 1},
        {QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("Преображенская-Ёлкинова"), QStringLiteral("Нет"), 2.25, QStringLiteral("")},
        {QStringLiteral("Ан"), QStringLiteral(""), QStringLiteral("3,5"), -2},
    };
    // Set once outside the loop: the rows differ only in the values bound.
    statement.setSql(
        QStringLiteral("INSERT INTO KARTA (NOM, FAM, PRIZ, PL_TELA, KOL) VALUES (:nom, :fam, :priz, :pl, :kol)"));
    for (int i = 0; i < 4; ++i) {
        statement.paramByName("nom").setValue(i + 1);
        statement.paramByName("fam").setValue(rows[i].fam);
        statement.paramByName("priz").setValue(rows[i].priz);
        statement.paramByName("pl").setValue(rows[i].pl);
        statement.paramByName("kol").setValue(rows[i].kol);
        statement.execQuery();
    }
    statement.paramByName("nom").setValue(5);
    // PRIZ, PL_TELA and KOL keep the values of row 4, so the name is the only thing wrong with
    // this execution.
    statement.paramByName("fam").setValue(QString(41, QChar(u'Ж')));  // longer than the column
    EXPECT_THROW(statement.execQuery(), db::DatabaseError);

    run(QStringLiteral("SELECT FAM, PRIZ, PL_TELA, KOL FROM KARTA ORDER BY NOM"));
    // 2.25 and the text "3,5" both come back with the column's three decimals, and "Д" padded to
    // the three characters of PRIZ. The refused row 5 is not in the list.
    const char* const expected[][4] = {
        {"Ли", "Д  ", "1,500", "1"},
        {"", "", "", ""},
        {"Преображенская-Ёлкинова", "Нет", "2,250", ""},
        {"Ан", "   ", "3,500", "-2"},
    };
    for (const auto& row : expected) {
        ASSERT_FALSE(statement.eof());
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(statement.field(c).asString(), QString::fromUtf8(row[c])) << row[0] << c;
        statement.next();
    }
    // Also shows that the refused fifth row was not stored with a shortened name.
    EXPECT_TRUE(statement.eof());
    // asString() gives an empty text for NULL as well, so the comparison above cannot tell the two
    // apart. Only row 2 has all three columns NULL: row 3 has a name, and the PRIZ of row 4 holds
    // spaces.
    run(QStringLiteral("SELECT COUNT(*) FROM KARTA WHERE FAM IS NULL AND KOL IS NULL AND PRIZ IS NULL"));
    EXPECT_EQ(statement.field(0).asInteger(), 1);
}

TEST_F(StatementTest, TextsBoundToNumbersAndDatesAreParsed)
{
    statement.setSql(
        QStringLiteral("INSERT INTO KARTA (NOM, PL_TELA, SUMMA, VOZR, KOL) VALUES (:nom, :pl, :summa, :vozr, :kol)"));
    statement.paramByName("nom").setValue(QStringLiteral("5"));
    // A comma and, in the next value, a point are both taken as the decimal sign.
    statement.paramByName("pl").setValue(QStringLiteral("72,125"));
    // 1.255 has no exact binary form, so the expected 1,26 depends on rounding the decimal digits
    // of the text.
    statement.paramByName("summa").setValue(QStringLiteral("1.255"));  // rounds half away from zero
    // Read as day, month, year: 1 February, not 2 January.
    statement.paramByName("vozr").setValue(QStringLiteral("01.02.2010"));
    statement.paramByName("kol").setValue(QStringLiteral(""));  // an empty text is NULL
    statement.execQuery();
    run(QStringLiteral("SELECT PL_TELA, SUMMA, VOZR, KOL FROM KARTA WHERE NOM = 5"));
    EXPECT_EQ(statement.field(0).asString(), QStringLiteral("72,125"));
    EXPECT_EQ(statement.field(1).asString(), QStringLiteral("1,26"));
    EXPECT_EQ(statement.field(2).asDate(), QDate(2010, 2, 1));
    EXPECT_TRUE(statement.field(3).isNull());

    // The parameter gets its type from the comparison with a DATE, so no table is needed.
    statement.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE :d > DATE '2000-01-01'"));
    // February has no day 31, and the text must be refused, not moved on into March.
    statement.paramByName("d").setValue(QStringLiteral("31.02.2010"));
    EXPECT_THROW(statement.execQuery(), db::DatabaseError);
}

TEST_F(StatementTest, NumbersTheColumnCannotHoldAreErrorsNotZero)
{
    run(QStringLiteral("INSERT INTO KARTA (NOM, PL_TELA, BIG_KOL) VALUES (1, 5, 6)"));
    statement.setSql(QStringLiteral("UPDATE KARTA SET PL_TELA = :pl, BIG_KOL = :big WHERE NOM = 1"));
    // NaN is no number at all, and 1e20 is beyond the 64-bit limit of about 9.2e18. The text form
    // takes the parsing path to the same limit.
    for (const QVariant& wrong : {QVariant(std::nan("")), QVariant(1e20), QVariant(QStringLiteral("1e20"))}) {
        // Each wrong value is tried in one column while the other gets a good one, so either
        // column has to refuse it by itself.
        statement.paramByName("pl").setValue(2.5);
        statement.paramByName("big").setValue(wrong);
        EXPECT_THROW(statement.execQuery(), db::DatabaseError) << wrong.toString().toStdString();
        statement.paramByName("pl").setValue(wrong);
        statement.paramByName("big").setValue(3);
        EXPECT_THROW(statement.execQuery(), db::DatabaseError) << wrong.toString().toStdString();
    }
    run(QStringLiteral("SELECT PL_TELA, BIG_KOL FROM KARTA WHERE NOM = 1"));
    // The row still holds 5 and 6. Had any of the six executions run, there would be 2.5, 3 or a
    // converted wrong value instead.
    EXPECT_EQ(statement.field(0).asString(), QStringLiteral("5,000"));
    EXPECT_EQ(statement.field(1).asInteger(), 6);
}

// A date Firebird cannot hold, or no date at all, is refused before the
// statement runs; the row stays as it was.
TEST_F(StatementTest, DatesOutsideFirebirdsRangeAreErrorsNotAnotherDate)
{
    run(QStringLiteral("INSERT INTO KARTA (NOM, VOZR, DAT_VVOD) VALUES (1, '2000-01-02', '2000-01-02 03:04:05')"));
    statement.setSql(QStringLiteral("UPDATE KARTA SET VOZR = :vozr, DAT_VVOD = :vvod WHERE NOM = 1"));
    // Executes with whatever is bound at that moment; `wrong` only names the case in the failure
    // text.
    const auto expectRefused = [this](const QDate& wrong) {
        try {
            statement.execQuery();
            ADD_FAILURE() << "ran with " << wrong.toString().toStdString();
        } catch (const db::DatabaseError& e) {
            // The Russian opening tells this check from an error the engine would give for a bad
            // date.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Неверная дата"))) << e.what();
        }
    };
    const QDateTime fine(QDate(2010, 5, 6), QTime(7, 8, 9));
    // QDate has no year 0, so the first two are both invalid dates. 1 January 10000 is valid for
    // Qt but one day past Firebird's last date, 31.12.9999.
    for (const QDate& wrong : {QDate(), QDate(0, 12, 31), QDate(10000, 1, 1)}) {
        statement.paramByName("vozr").setValue(wrong);
        statement.paramByName("vvod").setValue(fine);
        expectRefused(wrong);
        statement.paramByName("vozr").setValue(fine.date());
        // A QDateTime built on an invalid date is invalid too, while with year 10000 it is a valid
        // one that is out of range. The time of day is good in both cases, so the date part
        // decides.
        statement.paramByName("vvod").setValue(QDateTime(wrong, QTime(1, 2, 3)));
        expectRefused(wrong);
    }
    run(QStringLiteral("SELECT VOZR, DAT_VVOD FROM KARTA WHERE NOM = 1"));
    EXPECT_EQ(statement.field(0).asDate(), QDate(2000, 1, 2));
    EXPECT_EQ(statement.field(1).asDateTime(), QDateTime(QDate(2000, 1, 2), QTime(3, 4, 5)));
}

TEST_F(StatementTest, RepeatedNamedParameterTakesOneValueEverywhere)
{
    run(QStringLiteral("INSERT INTO KARTA (NOM, FAM, IMJA) VALUES (1, 'a', 'b')"));
    // Only the unquoted :name and :Name outside comments are parameters. ':name' is a string
    // literal, ":x" a quoted identifier, and each :other stands in a comment.
    statement.setSql(
        QStringLiteral("SELECT COUNT(*) FROM KARTA WHERE (FAM = :name OR IMJA = :name) AND ':name' <> :Name -- :other\n"
                       "/* :other */ AND \":x\" IS NULL"));
    ASSERT_EQ(statement.params().count(), 1);
    // The parameter carries the spelling of its first use.
    EXPECT_EQ(statement.params()[0].name(), QStringLiteral("name"));
    // Parameter names are found without regard to case.
    statement.paramByName("NAME").setValue(QStringLiteral("b"));
    EXPECT_THROW(statement.execQuery(), db::DatabaseError);  // the quoted identifier ":x" is no column
    // The same query without the quoted identifier, so that it can run.
    statement.setSql(
        QStringLiteral("SELECT COUNT(*) FROM KARTA WHERE (FAM = :name OR IMJA = :name) AND ':name' <> :Name"));
    statement.paramByName("name").setValue(QStringLiteral("b"));
    statement.execQuery();
    // FAM is 'a' and does not match, IMJA is 'b' and does. The literal ':name' differs from 'b',
    // so the last condition holds and the row is counted once.
    EXPECT_EQ(statement.field(0).asInteger(), 1);
}

TEST_F(StatementTest, TraceShowsTheTextWithMarkersAndTheBoundValues)
{
    std::vector<db::TraceEntry> entries;
    // The hook is one for the whole process and captures `entries` by reference, so the previous
    // one has to be put back before this test ends.
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { entries.push_back(e); });
    statement.setSql(QStringLiteral("SELECT COUNT(*) FROM KARTA WHERE FAM = :fam"));
    statement.paramByName("fam").setValue(QStringLiteral("O'Brien"));
    statement.execQuery();
    db::setTraceHook(previous);
    // Setting the text and the value adds no entry of its own; the single execution gives exactly
    // one.
    ASSERT_EQ(entries.size(), 1u);
    // The trace keeps the named marker as written, not the positional form sent to the engine.
    EXPECT_EQ(entries[0].sql, QStringLiteral("SELECT COUNT(*) FROM KARTA WHERE FAM = :fam"));
    ASSERT_EQ(entries[0].params.size(), 1);
    EXPECT_EQ(entries[0].params[0].first, QStringLiteral("fam"));
    // The value is given as it was bound: the apostrophe is not doubled as it would be inside an
    // SQL literal.
    EXPECT_EQ(entries[0].params[0].second, QVariant(QStringLiteral("O'Brien")));
}

TEST_F(StatementTest, ServerErrorsCarryMessageAndCodes)
{
    try {
        run(QStringLiteral("SELECT NO_SUCH_COLUMN FROM KARTA"));
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_COLUMN"))) << e.message().toStdString();
        // SQLCODE -206 is the engine's answer to an unknown column.
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_NE(e.engineCode(), 0);
    }
    // Stores the key, so that the same INSERT run again fails because of the data and not because
    // of its text.
    run(QStringLiteral("INSERT INTO KARTA (NOM) VALUES (1)"));
    try {
        run(QStringLiteral("INSERT INTO KARTA (NOM) VALUES (1)"));
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlCode(), -803);  // unique key violation
    }
}

TEST_F(StatementTest, EngineErrorsAreToldInRussianWithTheEnginesTextBelow)
{
    run(QStringLiteral("ALTER TABLE KARTA ADD CONSTRAINT KOL_POSITIVE CHECK (KOL > 0)"));
    // The new constraint has to be committed before the cases below can count on it.
    fixture.transaction().commit();
    // A second transaction on the same database, used by one case only; the others pass nullptr
    // and run in the default one.
    db::Transaction readOnly(QStringLiteral("ReadOnly"), &fixture.database());
    readOnly.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    // Each case fails for its own reason: a misspelt keyword, a valid query made too long by 11 MB
    // of trailing spaces, KOL 0 against the check KOL > 0, and an insert in a read-only
    // transaction. The Russian sentence must open the message, and the engine's own words must
    // still be found in it.
    const struct {
        QString sql;
        db::Transaction* transaction;
        const char* sentence;  // how the message starts
        const char* engine;    // a part of the engine's text that follows
    } cases[] = {
        {QStringLiteral("SELEC NOM FROM KARTA"), nullptr, "База данных не поняла текст запроса", "Token unknown"},
        {QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 1 = 1") + QString(11 * 1024 * 1024, u' '), nullptr,
         "Запрос слишком длинный", "too long"},
        {QStringLiteral("INSERT INTO KARTA (NOM, KOL) VALUES (1, 0)"), nullptr, "База данных не принимает такое значение",
         "KOL_POSITIVE"},
        {QStringLiteral("INSERT INTO KARTA (NOM) VALUES (2)"), &readOnly, "Эта работа только читает данные",
         "read-only transaction"},
    };
    for (const auto& c : cases) {
        // Adds the expected sentence to a failure, since all cases share the same checks.
        SCOPED_TRACE(c.sentence);
        // Set before run(), because the text is prepared and executed in the transaction chosen
        // here.
        statement.transaction = c.transaction;
        try {
            run(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.sentence))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.engine))) << e.message().toStdString();
        }
    }
}

TEST_F(StatementTest, TextOutsideWindows1251IsAnErrorNotAQuestionMark)
{
    statement.setSql(QStringLiteral("INSERT INTO KARTA (NOM, FAM) VALUES (1, :fam)"));
    // These characters have no place in Windows-1251, so a lossy conversion would store question
    // marks in their stead.
    statement.paramByName("fam").setValue(QStringLiteral("日本"));
    EXPECT_THROW(statement.execQuery(), db::DatabaseError);
    run(QStringLiteral("SELECT COUNT(*) FROM KARTA"));
    // Zero rows show that the insert did not happen, not even with replaced characters.
    EXPECT_EQ(statement.field(0).asInteger(), 0);
}

TEST_F(StatementTest, GeneratorValuesAndProcedureResults)
{
    const qint64 first = db::nextGeneratorValue(fixture.database(), fixture.transaction(), QStringLiteral("GEN_NOM"));
    // Two calls in a row give neighbouring numbers, so each call moves the generator by one.
    EXPECT_EQ(db::nextGeneratorValue(fixture.database(), fixture.transaction(), QStringLiteral("GEN_NOM")), first + 1);
    // A text that is more than a generator's name must end in an error, not run as a part of the
    // statement.
    EXPECT_THROW(db::nextGeneratorValue(fixture.database(), fixture.transaction(), QStringLiteral("GEN_NOM; DROP")),
                 db::DatabaseError);
    // An INSERT with RETURNING gives its values as a row, read through the same fields as the
    // result of a SELECT.
    run(QStringLiteral("INSERT INTO KARTA (NOM, FAM) VALUES (7, 'x') RETURNING NOM, FAM"));
    ASSERT_FALSE(statement.eof());
    EXPECT_EQ(statement.fieldByName("NOM").asInteger(), 7);
}

}  // namespace
