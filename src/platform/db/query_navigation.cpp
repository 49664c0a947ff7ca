/*
 * Moves the current row of a dataset among its fetched rows and keeps the bof and eof flags. A
 * move first settles an open edit through checkBrowseMode, then sets the flags, then goes through
 * scrollTo, which runs the scroll handlers and signals. Rows arrive in slices, so calls that need
 * the end of the set, or a row beyond those fetched, run fetchRest first.
 */
#include "platform/db/conversion_p.h"
#include "platform/db/error.h"
#include "platform/db/query_p.h"

#include <algorithm>

namespace db {

// Ends an open edit or insert before a move. The modified flag is read only after
// requestUpdateRecord, so what that call changes in it decides between post and cancel.
void Query::Impl::checkBrowseMode()
{
    checkActive();
    if (state == DataSetState::Browse)
        return;
    requestUpdateRecord();
    if (modified)
        q.post();
    else
        q.cancel();
}

// The target is taken unchecked: callers pass a valid index, or -1 for an empty set. Both handlers
// run even when the row stays the same; only the signals depend on the index changing.
void Query::Impl::scrollTo(int target)
{
    if (q.beforeScroll)
        q.beforeScroll(q);
    const int previous = current;
    current = target;
    if (current != previous) {
        emitCurrent();
        notifyDetails();
    }
    if (q.afterScroll)
        q.afterScroll(q);
}

void Query::first()
{
    d_->checkBrowseMode();
    d_->bof = true;
    // With one row, eof stays false here; a following next() finds no row to go to and sets it.
    d_->eof = d_->rows.empty();
    d_->scrollTo(d_->rows.empty() ? -1 : 0);
}

void Query::last()
{
    d_->checkBrowseMode();
    d_->fetchRest();
    d_->eof = true;
    d_->bof = d_->rows.empty();
    // An empty set gives -1, the mark for no current row.
    d_->scrollTo(int(d_->rows.size()) - 1);
}

void Query::next()
{
    moveBy(1);
}
void Query::prior()
{
    moveBy(-1);
}

// Returns the rows really moved. With 5 rows and index 3, moveBy(4) wants 7, lands on 4, sets eof
// and returns 1.
int Query::moveBy(int distance)
{
    d_->checkBrowseMode();
    if (distance == 0 || (distance > 0 && d_->eof) || (distance < 0 && d_->bof))
        return 0;
    if (distance > 0 && d_->current + distance >= int(d_->rows.size()))
        d_->fetchRest();
    const int count = int(d_->rows.size());
    const int from = d_->current;
    const int wanted = from + distance;
    // With no rows both bounds are -1, which keeps the range valid for clamp.
    const int target = std::clamp(wanted, count > 0 ? 0 : -1, count - 1);
    // Landing exactly on the last row leaves eof false, so a loop until eof still visits that row.
    d_->eof = wanted > target || count == 0;
    d_->bof = wanted < target || count == 0;
    d_->scrollTo(target);
    return target - from;
}

bool Query::eof() const
{
    return d_->eof;
}
bool Query::bof() const
{
    return d_->bof;
}
// Counts from 1; 0 means no current row.
int Query::recNo() const
{
    return d_->current + 1;
}

void Query::setRecNo(int recNo)
{
    d_->checkBrowseMode();
    if (recNo > int(d_->rows.size()))
        d_->fetchRest();
    if (d_->rows.empty())
        return;
    // Out-of-range numbers go to the nearest end: 0 selects the first row.
    const int target = std::clamp(recNo, 1, int(d_->rows.size())) - 1;
    if (target == d_->current)
        return;
    d_->bof = d_->eof = false;
    d_->scrollTo(target);
}

// Fetches the remaining rows, although const, so the count is not just that of the slices so far.
int Query::recordCount() const
{
    d_->fetchRest();
    return int(d_->rows.size());
}
bool Query::isEmpty() const
{
    return d_->rows.empty();
}

namespace {

// Null matches only null, also for partial keys. A partial key compares as text whatever the field
// type, so 12 finds 123.
bool matches(const Field& field, const QVariant& actual, const QVariant& wanted, int options)
{
    if (isNull(wanted) || isNull(actual))
        return isNull(wanted) && isNull(actual);
    const bool textual = field.dataType() == FieldType::String || field.dataType() == FieldType::Memo;
    if (textual || (options & LocatePartialKey)) {
        const QString a = field.textOf(actual);
        const QString w = toText(wanted);
        const Qt::CaseSensitivity cs = (options & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return (options & LocatePartialKey) ? a.startsWith(w, cs) : a.compare(w, cs) == 0;
    }
    try {
        return field.coerce(wanted) == actual;
    } catch (const DatabaseError&) {
        return false;  // a text that is not of the field's type matches nothing
    }
}

}  // namespace

// Searches from the first row, not the current one. A miss leaves the row and flags alone, but an
// open edit has already been posted or cancelled.
bool Query::locate(const QString& keyFields, const QVariantList& values, int options)
{
    d_->checkBrowseMode();
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DatabaseError(QStringLiteral("%1: число значений не совпадает с числом полей поиска").arg(d_->name));
    std::vector<int> indexes;
    for (const QString& n : names)
        indexes.push_back(fieldByName(n.trimmed()).index());
    d_->fetchRest();
    for (int r = 0; r < int(d_->rows.size()); ++r) {
        bool all = true;
        for (std::size_t k = 0; k < indexes.size() && all; ++k)
            all = matches(*d_->fields[indexes[k]], valueAt(r, indexes[k]), values[int(k)], options);
        if (all) {
            d_->bof = d_->eof = false;
            d_->scrollTo(r);
            return true;
        }
    }
    return false;
}

// The mark is the row's id, not its index, so it still finds the row after others are inserted or
// removed; 0 means no row.
Bookmark Query::bookmark() const
{
    return d_->hasRow() ? d_->rows[d_->current].id : 0;
}

bool Query::bookmarkValid(Bookmark mark) const
{
    return mark != 0 && std::any_of(d_->rows.begin(), d_->rows.end(), [&](const Row& r) { return r.id == mark; });
}

// Looks only among rows already fetched, and throws before touching the flags or the current row.
void Query::gotoBookmark(Bookmark mark)
{
    d_->checkBrowseMode();
    const auto it = std::find_if(d_->rows.begin(), d_->rows.end(), [&](const Row& r) { return r.id == mark; });
    if (it == d_->rows.end())
        throw DatabaseError(QStringLiteral("%1: закладка не найдена").arg(d_->name));
    d_->bof = d_->eof = false;
    d_->scrollTo(int(it - d_->rows.begin()));
}

}  // namespace db
