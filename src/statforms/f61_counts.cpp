/*
 * Wraps a condition in a count statement over karta, runs it on the shared IBSQL2 and returns the
 * first row as numbers. Where a statement holds several conditions, they are joined with `&&` only
 * to merge their binds. Results start at zero and are filled in by the callback that reads the
 * row.
 */
#include "statforms/f61_counts.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "statforms/statistical_module.h"

namespace statforms::f61 {

namespace {

qint64 countOf(db::Statement& statement, const char* column)
{
    return statement.fieldByName(QString::fromLatin1(column)).asInteger();
}

}  // namespace

// One pass over the cards: the bands are counted beside the whole.
AgeCounts countByAge(const Condition& cards)
{
    static const char* const kColumns[] = {"Vsego_7", "Vsego_14", "Vsego_17"};
    // Only the binds of `all` are used; its text would demand all three bands at once.
    Condition all = cards;
    QString sql = QStringLiteral("select count(*) as Vsego");
    for (int band = 1; band <= 3; ++band) {
        const Condition inBand = ageBand(band);
        // count() skips nulls: a card aged 10 adds to Vsego and Vsego_14 only, one aged 30 to
        // Vsego alone, so the bands may sum to less than the whole.
        sql += QStringLiteral(", count(iif(%1, 1, null)) as %2").arg(inBand.sql(), QLatin1String(kColumns[band - 1]));
        all = all && inBand;
    }
    // `cards` must not be empty, or the text would end at "where".
    sql += QStringLiteral(" from karta k where ") + cards.sql();
    AgeCounts counts{};
    reports::readFirstRow(dmV->IBSQL2, sql, all.binds(), [&counts](db::Statement& s) {
        counts = {countOf(s, "Vsego"), countOf(s, "Vsego_7"), countOf(s, "Vsego_14"), countOf(s, "Vsego_17")};
    });
    return counts;
}

qint64 countCards(const Condition& cards)
{
    qint64 count = 0;
    reports::readFirstRow(dmV->IBSQL2, QStringLiteral("select count(*) as Vsego from karta k where ") + cards.sql(),
                          cards.binds(), [&count](db::Statement& s) { count = countOf(s, "Vsego"); });
    return count;
}

std::array<qint64, 2> countTwo(const Condition& first, const Condition& second)
{
    const Condition both = first && second;
    // rdb$database holds a single row, so both counts arrive in one row; a card meeting both
    // conditions is counted in each.
    const QString sql = QStringLiteral("select (select count(*) from karta k where %1) as Vsego,"
                                       " (select count(*) from karta k where %2) as Vsego_new from rdb$database")
                            .arg(first.sql(), second.sql());
    std::array<qint64, 2> counts{};
    reports::readFirstRow(dmV->IBSQL2, sql, both.binds(), [&counts](db::Statement& s) {
        counts = {countOf(s, "Vsego"), countOf(s, "Vsego_new")};
    });
    return counts;
}

void writeCounts(std::span<const qint64> counts)
{
    for (const qint64 count : counts)
        writeCount(count);
}

}  // namespace statforms::f61
