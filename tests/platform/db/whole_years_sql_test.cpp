// The reports' SQL age expression against wholeYears, on the real Firebird.

#include "platform/db/statement.h"
#include "platform/text/dates.h"
#include "support/db/temp_database.h"
#include "test_schema.h"

#include <gtest/gtest.h>

namespace {

class WholeYearsSql : public ::testing::Test {
protected:
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    db::Statement statement{QStringLiteral("IBSQL1"), &fixture.database()};

    // One card per day of birth from 1996 to 2025, eight 29 Februaries
    // among them, and one card without a birth date.
    void SetUp() override
    {
        fixture.exec(QStringLiteral("set term ^ ;\n"
                                    "execute block as declare n integer = 1; declare b date = date '1996-01-01'; begin"
                                    " while (b <= date '2025-12-31') do begin"
                                    " insert into KARTA (NOM, VOZR) values (:n, :b); n = n + 1; b = b + 1; end"
                                    " insert into KARTA (NOM) values (0); end^\n"
                                    "set term ; ^\n"));
    }

    // Every card's SQL age at `atSql` (binding :at to `at` when it names it)
    // compared with wholeYears; a birth after the date gives a negative age.
    void expectAgesAt(const QDate& at, const QString& atSql)
    {
        statement.setSql(QStringLiteral("select VOZR, %1 as AGE from KARTA order by NOM")
                             .arg(text::sqlWholeYears(QStringLiteral("VOZR"), atSql)));
        if (atSql.startsWith(QLatin1Char(':')))
            statement.paramByName(atSql.mid(1)).setValue(at);
        statement.execQuery();
        ASSERT_FALSE(statement.eof());
        EXPECT_TRUE(statement.fieldByName("AGE").isNull());  // the card without a birth date
        int cards = 0;
        for (statement.next(); !statement.eof(); statement.next(), ++cards) {
            const QDate birth = statement.fieldByName("VOZR").asDate();
            const qint64 age = statement.fieldByName("AGE").asInteger();
            if (birth > at)
                EXPECT_LT(age, 0) << birth.toString(Qt::ISODate).toStdString();
            else
                EXPECT_EQ(age, text::wholeYears(birth, at))
                    << birth.toString(Qt::ISODate).toStdString() << " at " << at.toString(Qt::ISODate).toStdString();
        }
        EXPECT_EQ(cards, QDate(1996, 1, 1).daysTo(QDate(2025, 12, 31)) + 1);
    }
};

// Period ends and the days about 29 February, as a bound parameter.
TEST_F(WholeYearsSql, EqualsWholeYearsForEveryBirthDate)
{
    for (const QDate& at : {QDate(2024, 12, 31), QDate(2023, 9, 30), QDate(2023, 12, 31), QDate(2024, 2, 28),
                            QDate(2024, 2, 29), QDate(2025, 2, 28), QDate(2025, 3, 1)})
        expectAgesAt(at, QStringLiteral(":at"));
}

// The query builder writes its reference date as a dd.MM.yyyy literal.
TEST_F(WholeYearsSql, TakesTheDateAsALiteralToo)
{
    expectAgesAt(QDate(2024, 12, 31), QStringLiteral("'31.12.2024'"));
}

}  // namespace
