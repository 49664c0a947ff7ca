/*
 * Answers a count either by walking the cards held in readCards or, when that is empty, by a
 * statement on IBSQL2. CountScope fills readCards when made and empties it when it ends, so only
 * one scope may live at a time: a second one's end would take the cards from the first.
 * setCountWay does not touch a scope already made, and the period must stay unchanged while one
 * lives.
 */
#include "statforms/f61_counts.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "statforms/statistical_module.h"

#include <optional>

namespace statforms::f61 {

namespace {

CountWay countWay = CountWay::OnePass;
// The cards of the CountScope alive, if any.
std::optional<std::vector<Card>> readCards;

// Counts the read cards that meet `cards` into counts[0] and those of them
// in each of the bands into the counts after it.
void countRead(const Condition& cards, std::span<const Condition> bands, std::span<qint64> counts)
{
    for (const Card& card : *readCards) {
        // The fact has no diagnosis row, so `cards` and the bands may look at rows only through
        // diagnosis().
        const Fact fact{card};
        if (!cards.holds(fact))
            continue;
        ++counts[0];
        // The bands need not add up to the whole: a patient aged 40 raises counts[0] alone.
        for (size_t band = 0; band < bands.size(); ++band)
            if (bands[band].holds(fact))
                ++counts[band + 1];
    }
}

qint64 countOf(db::Statement& statement, const char* column)
{
    return statement.fieldByName(QString::fromLatin1(column)).asInteger();
}

}  // namespace

void setCountWay(CountWay way)
{
    countWay = way;
}

CountScope::CountScope()
{
    if (countWay == CountWay::OnePass)
        readCards = readHivCards();
}

CountScope::~CountScope()
{
    readCards.reset();
}

// The bands are counted beside the whole in the same pass or statement.
AgeCounts countByAge(const Condition& cards)
{
    AgeCounts counts{};
    if (readCards) {
        const Condition bands[] = {ageBand(1), ageBand(2), ageBand(3)};
        countRead(cards, bands, counts);
        return counts;
    }
    static const char* const kColumns[] = {"Vsego_7", "Vsego_14", "Vsego_17"};
    Condition all = cards;
    QString sql = QStringLiteral("select count(*) as Vsego");
    for (int band = 1; band <= 3; ++band) {
        const Condition inBand = ageBand(band);
        sql += QStringLiteral(", count(iif(%1, 1, null)) as %2").arg(inBand.sql(), QLatin1String(kColumns[band - 1]));
        // Joined just for the binds: the bands stand in the select list and name :end, which
        // `cards` may not bind. The joined text is not run.
        all = all && inBand;
    }
    // `cards` must have a text, or the where clause would be left bare.
    sql += QStringLiteral(" from karta k where ") + cards.sql();
    reports::readFirstRow(dmV->IBSQL2, sql, all.binds(), [&counts](db::Statement& s) {
        counts = {countOf(s, "Vsego"), countOf(s, "Vsego_7"), countOf(s, "Vsego_14"), countOf(s, "Vsego_17")};
    });
    return counts;
}

qint64 countCards(const Condition& cards)
{
    qint64 count = 0;
    if (readCards) {
        countRead(cards, {}, {&count, 1});
        return count;
    }
    reports::readFirstRow(dmV->IBSQL2, QStringLiteral("select count(*) as Vsego from karta k where ") + cards.sql(),
                          cards.binds(), [&count](db::Statement& s) { count = countOf(s, "Vsego"); });
    return count;
}

std::array<qint64, 2> countTwo(const Condition& first, const Condition& second)
{
    if (readCards)
        return {countCards(first), countCards(second)};
    const Condition both = first && second;
    // rdb$database holds a single row, so both counts come back in one row. One arg call fills
    // both places, so a percent sign in the first text is not read as a marker.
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
