/*
 * Makes conditions in two halves, an SQL text with its bound values and a test for a card already
 * read, and joins both halves in step through operator&&. Factories that read f.row, among them
 * the code and sign ones, work only inside diagnosis(), which hands them one diagnosis row after
 * another. The period is copied when a condition is built, so it has to be set first. A change to
 * one half needs the same change in the other, or the two ways of counting part.
 */
#include "statforms/f61_conditions.h"

#include "data/icd_codes.h"
#include "platform/text/dates.h"
#include "settings/shared_settings.h"

#include <algorithm>

namespace statforms::f61 {

namespace {

const QString kBegin = QStringLiteral("begin");
const QString kEnd = QStringLiteral("end");

reports::Binds periodBinds()
{
    return {{kBegin, PeriodBegin}, {kEnd, PeriodEnd}};
}

reports::Binds endBind()
{
    return {{kEnd, PeriodEnd}};
}

// 'a','b',... for an "in" list.
QString sqlTexts(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& text : texts)
        quoted << sqlText(text);
    return quoted.join(QLatin1Char(','));
}

// The database's order of two texts, the shorter padded with spaces. The
// texts the form puts in order are ICD-10 codes against codes of its own,
// which are Latin letters and digits; against those the order of character
// codes is the order of the database's character set.
int compareTexts(const QString& a, const QString& b)
{
    // Running to the longer length makes a missing character count as a space: "B20" equals "B20
    // ", and "B2" comes before "B20" because a space sorts below '0'.
    const qsizetype length = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t x = i < a.size() ? a[i].unicode() : u' ';
        const char16_t y = i < b.size() ? b[i].unicode() : u' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool textIn(const std::optional<QString>& stored, const QStringList& texts)
{
    return std::any_of(texts.begin(), texts.end(), [&stored](const QString& t) { return sameText(stored, t); });
}

// A sign row of the diagnosis row d.
Condition sign(const QString& condition, reports::Binds binds, std::function<bool(const DiagnosisSign&)> test)
{
    // The text leans on the alias d of the enclosing exists, as the test leans on f.row being set.
    // An empty condition leaves just the link, so any sign row will do.
    QString sql = QStringLiteral("exists (select * from priz_diag p where p.nom_dp=d.nom_dp");
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    return Condition(sql + QLatin1Char(')'), std::move(binds), [test = std::move(test)](const Fact& f) {
        return std::any_of(f.row->signs.begin(), f.row->signs.end(), test);
    });
}

// A test on the code of the diagnosis row; a row without a code meets none.
Test codeTest(std::function<bool(const QString&)> test)
{
    return [test = std::move(test)](const Fact& f) { return f.row->code && test(*f.row->code); };
}

bool categoryBetween(const QString& code, const QString& first, const QString& last)
{
    // Cutting to three characters lets subcodes of the last category in: "B24.9" becomes "B24" and
    // passes an upper bound of "B24", while the full code would sort after it.
    const QString category = code.left(3);
    return compareTexts(category, first) >= 0 && compareTexts(category, last) <= 0;
}

// A test that the date of `column` is set and meets `test`.
Test dateTest(const DateColumn& column, std::function<bool(const QDate&)> test)
{
    return [read = column.read, test = std::move(test)](const Fact& f) {
        const QDate date = read(f);
        // A null QDate sorts before every valid one, so without the null check a missing date
        // would pass beforeEnd, where SQL lets a comparison with NULL fail.
        return !date.isNull() && test(date);
    };
}

// Whole years from `birth` to `at`, as text::sqlWholeYears counts them.
int wholeYears(const QDate& birth, const QDate& at)
{
    // Month and day are packed into one number: an end on 30 June gives 630, a birthday on 1 July
    // 701, so the birthday is still ahead and a difference of 8 years counts as 7. On the birthday
    // itself the year is complete.
    const bool beforeBirthday = at.month() * 100 + at.day() < birth.month() * 100 + birth.day();
    return at.year() - birth.year() - (beforeBirthday ? 1 : 0);
}

}  // namespace

// The two columns that read f.row can be used only inside diagnosis(); kDied reads the card and
// works in both places.
const DateColumn kDiagnosisRegistered{QStringLiteral("d.dat_post_uch"),
                                      [](const Fact& f) { return f.row->registered; }};
const DateColumn kDiagnosed{QStringLiteral("d.data_diag"), [](const Fact& f) { return f.row->diagnosed; }};
const DateColumn kDied{QStringLiteral("k.data_smerti"), [](const Fact& f) { return f.card.died; }};

Condition::Condition(QString sql, reports::Binds binds, Test test)
    : sql_(std::move(sql)), binds_(std::move(binds)), test_(std::move(test))
{}

Condition Condition::operator&&(const Condition& other) const
{
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    // The texts are joined without brackets, and "and" binds tighter than "or", so a text
    // containing "or" has to bring its own, as notDeadBeforePeriod does.
    Condition both(sql_ + QStringLiteral(" and ") + other.sql_, binds_,
                   [first = test_, second = other.test_](const Fact& f) {
                       return (!first || first(f)) && (!second || second(f));
                   });
    // The first side's value is kept for a shared name, so one name must mean one value on both
    // sides. Joining {begin, end} with {begin} leaves two binds.
    for (const auto& bind : other.binds_) {
        const auto same = [&bind](const auto& b) { return b.first == bind.first; };
        if (std::none_of(both.binds_.begin(), both.binds_.end(), same))
            both.binds_.push_back(bind);
    }
    return both;
}

QString sqlText(const QString& text)
{
    QString quoted = text;
    // Done before the outer quotes are added, which must stay single: O'B becomes 'O''B'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool sameText(const std::optional<QString>& stored, const QString& text)
{
    return stored && compareTexts(*stored, text) == 0;
}

Condition hivCode()
{
    // B20 to B24 are matched by category, Z21 as the whole code apart from trailing spaces.
    return Condition(data::hivIcdCode(QStringLiteral("d7.kod")), {}, codeTest([](const QString& code) {
                         return categoryBetween(code, QStringLiteral("B20"), QStringLiteral("B24")) ||
                                sameText(code, QStringLiteral("Z21"));
                     }));
}

Condition categoriesBetween(const QString& first, const QString& last)
{
    return Condition(data::icdCategories(QStringLiteral("d7.kod"), first, last), {},
                     codeTest([first, last](const QString& code) { return categoryBetween(code, first, last); }));
}

Condition codeIn(const QStringList& codes)
{
    return Condition(QStringLiteral("d7.kod in (%1)").arg(sqlTexts(codes)), {},
                     codeTest([codes](const QString& code) { return textIn(code, codes); }));
}

Condition codeStartingWith(const QString& code)
{
    // Nothing is padded here, unlike in sameText; it is a plain prefix match, so "B20.1" takes
    // "B20.10" too.
    return Condition(QStringLiteral("d7.kod starting with ") + sqlText(code), {},
                     codeTest([code](const QString& stored) { return stored.startsWith(code); }));
}

Condition stageIs(const QString& stage)
{
    // Comparing an empty kind with 7 gives false, as NULL does in the text.
    return sign(QStringLiteral("p.n_prdiag=7 and p.result=:stage"), {{QStringLiteral("stage"), stage}},
                [stage](const DiagnosisSign& s) { return s.kind == 7 && sameText(s.result, stage); });
}

Condition stageNotSet()
{
    // The sign row itself must exist: a diagnosis row with no sign of kind 7 meets neither this
    // nor stageIs.
    return sign(QStringLiteral("p.n_prdiag=7 and p.result is null"), {},
                [](const DiagnosisSign& s) { return s.kind == 7 && !s.result; });
}

Condition signIn(int kind, const QStringList& results)
{
    return sign(QStringLiteral("p.n_prdiag=%1 and p.result in (%2)").arg(kind).arg(sqlTexts(results)), {},
                [kind, results](const DiagnosisSign& s) { return s.kind == kind && textIn(s.result, results); });
}

Condition hasSigns()
{
    return sign(QString(), {}, [](const DiagnosisSign&) { return true; });
}

Condition epidIs(int epid)
{
    return Condition(QStringLiteral("d.n_epid=%1").arg(epid), {},
                     [epid](const Fact& f) { return f.row->epid == epid; });
}

Condition diagnosis(const Condition& row)
{
    // Starting from the link to the card keeps the where clause filled even when `row` is empty,
    // which then asks just for some diagnosis row with an ICD-10 entry.
    Condition all(QStringLiteral("d.nom=k.nom"), {}, {});
    all = all && row;
    return Condition(QStringLiteral("exists (select * from diag_pacien d join diag7 d7 on d7.nom7=d.nom7 where ") +
                         all.sql() + QLatin1Char(')'),
                     all.binds(), [row](const Fact& f) {
                         // The test needs no link, since the card holds its own diagnosis rows.
                         // Two diagnosis() conditions joined with && may each be met by a
                         // different row.
                         return std::any_of(f.card.diagnoses.begin(), f.card.diagnoses.end(),
                                            [&](const DiagnosisRow& d) {
                                                return row.holds({f.card, &d});
                                            });
                     });
}

Condition inPeriod(const DateColumn& column)
{
    return Condition(column.sql + QStringLiteral(" between :begin and :end"), periodBinds(),
                     dateTest(column, [begin = PeriodBegin, end = PeriodEnd](const QDate& date) {
                         return date >= begin && date <= end;
                     }));
}

Condition withPeriod(const QString& sql, Test test)
{
    return Condition(sql, periodBinds(), std::move(test));
}

Condition beforeEnd(const DateColumn& column)
{
    // Strictly before: with an end on the 31st, a date on the 30th passes and the 31st itself does
    // not; onOrBeforeEnd takes it.
    return Condition(column.sql + QStringLiteral("<:end"), endBind(),
                     dateTest(column, [end = PeriodEnd](const QDate& date) { return date < end; }));
}

Condition onOrBeforeEnd(const DateColumn& column)
{
    return Condition(column.sql + QStringLiteral("<=:end"), endBind(),
                     dateTest(column, [end = PeriodEnd](const QDate& date) { return date <= end; }));
}

Condition man()
{
    // The comparison tells upper and lower case apart, hence both letters.
    return Condition(QStringLiteral("k.pol in ('М','м')"), {}, [](const Fact& f) {
        return textIn(f.card.sex, {QStringLiteral("М"), QStringLiteral("м")});
    });
}

Condition cityResident()
{
    return Condition(QStringLiteral("k.pr_live='0'"), {},
                     [](const Fact& f) { return sameText(f.card.residence, QStringLiteral("0")); });
}

Condition notDeadBeforePeriod()
{
    return Condition(QStringLiteral("(k.data_smerti is null or k.data_smerti>=:begin)"), {{kBegin, PeriodBegin}},
                     [begin = PeriodBegin](const Fact& f) { return f.card.died.isNull() || f.card.died >= begin; });
}

Condition aliveAtEnd()
{
    return Condition(QStringLiteral("(k.data_smerti is null or k.data_smerti>=:end)"), endBind(),
                     [end = PeriodEnd](const Fact& f) { return f.card.died.isNull() || f.card.died >= end; });
}

Condition ageBand(int band)
{
    static constexpr int kBands[][2] = {{0, 7}, {8, 14}, {15, 17}};
    // A band outside 1 to 3 is moved to the nearest one, 0 to the first and 5 to the last, so the
    // index stays within kBands.
    const auto [youngest, oldest] = kBands[std::clamp(band, 1, 3) - 1];
    const QString age = text::sqlWholeYears(QStringLiteral("k.vozr"), QStringLiteral(":end"));
    return Condition(age + QStringLiteral(" between %1 and %2").arg(youngest).arg(oldest), endBind(),
                     [end = PeriodEnd, youngest, oldest](const Fact& f) {
                         if (f.card.birth.isNull())
                             return false;
                         const int years = wholeYears(f.card.birth, end);
                         return years >= youngest && years <= oldest;
                     });
}

Condition diedOfHiv()
{
    return Condition(
        QStringLiteral("exists (select * from sp_prich_smerti c where c.n_prsm=k.prich_smerti and c.cod='13')"), {},
        [](const Fact& f) { return f.card.diedOfHiv; });
}

Condition homeRegion()
{
    return Condition(QStringLiteral("k.cod_ter in (select t.cod_ter from sp_ter t where t.nom=1)"), {},
                     [](const Fact& f) { return f.card.homeRegion; });
}

Condition notForeign()
{
    // In SQL a NULL is neither equal nor unequal to '4', so cards without a residence have to be
    // let in explicitly.
    return Condition(QStringLiteral("(k.pr_live is null or k.pr_live<>'4')"), {}, [](const Fact& f) {
        return !f.card.residence || !sameText(f.card.residence, QStringLiteral("4"));
    });
}

Condition died()
{
    return Condition(QStringLiteral("k.priz_uch='2'"), {},
                     [](const Fact& f) { return sameText(f.card.state, QStringLiteral("2")); });
}

Condition onRegisterInPeriod()
{
    return Condition(QStringLiteral("(k.dat_snyat_uch is null or k.dat_snyat_uch>:begin"
                                    " or (k.dat_snyat_uch<k.dat_post_uch and k.dat_post_uch<:end))"),
                     periodBinds(), [begin = PeriodBegin, end = PeriodEnd](const Fact& f) {
                         const Card& k = f.card;
                         // A removal on the first day itself fails here, so that card counts only
                         // by a later registration: removed on the 1st and registered on the 10th,
                         // it passes if the period ends after the 10th.
                         if (k.removed.isNull() || k.removed > begin)
                             return true;
                         return !k.registered.isNull() && k.removed < k.registered && k.registered < end;
                     });
}

Condition notRemovedAtEnd()
{
    return Condition(QStringLiteral("(k.dat_snyat_uch is null or k.dat_snyat_uch>:end)"), endBind(),
                     [end = PeriodEnd](const Fact& f) { return f.card.removed.isNull() || f.card.removed > end; });
}

}  // namespace statforms::f61
