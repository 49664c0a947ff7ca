#pragma once

#include "reports/report_run.h"
#include "statforms/f61_cards.h"

#include <QString>
#include <QStringList>
#include <functional>

// The conditions the counts of form 61 are made of. Every count is a count
// of patient cards `k` (KARTA); a condition on one diagnosis is written on
// the diagnosis row `d` (DIAG_PACIEN) and its ICD-10 entry `d7` (DIAG7) and
// put inside one "exists" over the patient's diagnosis rows by `diagnosis`,
// so that its code, signs and dates must all hold for the same row.
//
// Values from the data (a stage text) and the period are bound as
// parameters; the form's own code sets and captions are part of the text.
//
// Each condition is also a test on the cards read once (f61_cards.h) that
// holds exactly where the SQL does, so the form can count in one pass what
// the statements count one by one. Texts are compared as the database
// compares them: the shorter one padded with spaces.
namespace statforms::f61 {

// What a test looks at: the card and, inside `diagnosis`, one of its
// diagnosis rows.
struct Fact {
    const Card& card;
    const DiagnosisRow* row = nullptr;
};
using Test = std::function<bool(const Fact&)>;

// A condition with the values of the parameters it names.
class Condition {
public:
    // No condition: it holds for every row and leaves `&&` the other one.
    Condition() = default;
    Condition(QString sql, reports::Binds binds, Test test);

    // Both conditions; a parameter named by both is bound once.
    Condition operator&&(const Condition& other) const;

    const QString& sql() const { return sql_; }
    const reports::Binds& binds() const { return binds_; }
    bool isEmpty() const { return sql_.isEmpty(); }
    bool holds(const Fact& fact) const { return !test_ || test_(fact); }

private:
    QString sql_;
    reports::Binds binds_;
    Test test_;
};

// A date column of the card k or of the diagnosis row d.
struct DateColumn {
    QString sql;
    QDate (*read)(const Fact&);
};
extern const DateColumn kDiagnosisRegistered;  // d.dat_post_uch
extern const DateColumn kDiagnosed;            // d.data_diag
extern const DateColumn kDied;                 // k.data_smerti

// Texts equal as the database compares them.
bool sameText(const std::optional<QString>& stored, const QString& text);

// A text as an SQL string literal ('…', quotes doubled).
QString sqlText(const QString& text);

// --- the diagnosis row d and its code d7

// The row's ICD-10 code is an HIV code: of the categories B20 to B24, or Z21.
Condition hivCode();
// The row's code belongs to a category from `first` to `last`, subcodes
// of the last one included.
Condition categoriesBetween(const QString& first, const QString& last);
Condition codeIn(const QStringList& codes);
Condition codeStartingWith(const QString& code);

// The HIV stage (sign 7) of the row has this text.
Condition stageIs(const QString& stage);
// The row has a stage sign without a text.
Condition stageNotSet();
// The row has a sign of this kind with one of these texts.
Condition signIn(int kind, const QStringList& results);
// The row has at least one sign.
Condition hasSigns();

// The row's epidemiological anamnesis (N_EPID) is this one.
Condition epidIs(int epid);

// The card `k` has a diagnosis row meeting `row`.
Condition diagnosis(const Condition& row);

// --- dates; the period is PeriodBegin..PeriodEnd, both days included

Condition inPeriod(const DateColumn& column);
// A condition written out that names :begin and :end.
Condition withPeriod(const QString& sql, Test test);
Condition beforeEnd(const DateColumn& column);
Condition onOrBeforeEnd(const DateColumn& column);

// --- the card k

Condition man();
Condition cityResident();
// No death date, or one on or after the period's first day.
Condition notDeadBeforePeriod();
// No death date, or one on or after the period's last day: alive when the
// period ends.
Condition aliveAtEnd();
// Aged 0 to 7 (band 1), 8 to 14 (band 2) or 15 to 17 (band 3) full years
// at the period's end (text::sqlWholeYears). The bands follow one another
// without a gap: up to the 8th birthday, from it to the 15th, from the 15th
// to the 18th. A card without a birth date, or born after the period, is in
// no band.
Condition ageBand(int band);
// The cause of death is the one coded "13", the disease caused by HIV.
Condition diedOfHiv();
// The region marked as the home one in the regions book.
Condition homeRegion();
// Not a foreign citizen: PR_LIVE not "4".
Condition notForeign();
// The register state "2", died.
Condition died();

// The card on the register in the period: never removed, removed after the
// period's first day, or removed and registered again (a later DAT_POST_UCH
// of the card) before the period's end. A card without a registration date
// is judged by its removal date alone.
Condition onRegisterInPeriod();
// The card not taken off the register by the period's end: no removal date,
// or one after the end.
Condition notRemovedAtEnd();

}  // namespace statforms::f61
