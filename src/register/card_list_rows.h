#pragma once

namespace db {
class Query;
}

// How the lists of the card's pages (visits, examinations, consilia,
// vaccinations) add, delete and read their rows. Additions and deletions
// are written into the open transaction at once; the card's next save
// commits them.
namespace patients {

// The width of a date column in these lists, enough for the date and its title.
constexpr int kDateColumnWidth = 130;
// The width of a list of dates standing beside the page it selects for.
constexpr int kDatesListWidth = 200;

// Reads the current patient's rows of `list` again, so rows stored by other
// windows appear; a list still holding changes that a failed save kept for
// the retry is left as it is.
void reopenForPatient(db::Query& list);

// A new row with the list's defaults, written at once.
void addListRow(db::Query& list);

// The current row after "Вы уверены?", deleted at once; nothing is asked or
// changed when the list is empty.
void deleteListRow(db::Query& list);

}  // namespace patients
