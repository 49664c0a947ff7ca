#pragma once

#include "statforms/f61_conditions.h"

#include <QtGlobal>
#include <array>
#include <span>

// The counts of form 61 and how they reach the sheet. A count is made from
// the cards with HIV read once for the run (f61_cards.h) while a
// CountScope in the one-pass way lives; otherwise it is a statement on the
// data module's statement IBSQL2 that counts the patient cards `k` meeting
// its condition. Both ways give the same numbers.
namespace statforms::f61 {

enum class CountWay { OnePass, Statements };
// The way the next CountScope counts; one pass unless set.
void setCountWay(CountWay way);

// The counts made while it lives come from the cards it reads when made,
// in the one-pass way.
class CountScope {
public:
    CountScope();
    ~CountScope();
    CountScope(const CountScope&) = delete;
    CountScope& operator=(const CountScope&) = delete;
};

// "Vsego", "Vsego_7", "Vsego_14", "Vsego_17": all the cards, and those
// aged 0 to 7, 8 to 14 and 15 to 17 full years at the period's end.
using AgeCounts = std::array<qint64, 4>;

AgeCounts countByAge(const Condition& cards);
// One count, "Vsego".
qint64 countCards(const Condition& cards);
// Two counts of one statement: "Vsego" of the first condition and
// "Vsego_new" of the second.
std::array<qint64, 2> countTwo(const Condition& first, const Condition& second);

// The counts at CurRow from CurCol on, each only when above 0; CurCol moves
// on by one per count.
void writeCounts(std::span<const qint64> counts);

}  // namespace statforms::f61
