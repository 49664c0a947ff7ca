#pragma once

#include <QDate>
#include <QString>
#include <vector>

// The run the epidemiologist's reports on the registrations (EPID_UCHET) of
// one registration contingent share. A report fills a grouped-counts sheet,
// where each row is a combination of attributes with its count, and the
// per-person sheet, one row per person row of its query: the person block
// of columns 2 to 23 (name, ages, citizenship and residence, the
// registration, education, social and family status, the register state,
// the last case's date), then the report's own columns. Each report is a
// description of what it adds to that run; runEpidReport does the rest.
namespace statforms {

// Which registrations of the contingent the per-person rows start from.
enum class Registrations {
    InPeriod,  // DAT_REG_EPID in the period
    Any,       // whatever their date
};

struct EpidReport {
    const char* templateName = nullptr;
    // The period dialog is asked and the period bound as :begin and :end;
    // a report without it measures the register state at today's date.
    bool asksPeriod = true;
    // The disease chosen beside the contingent, bound as :zab.
    bool usesDisease = false;

    // The grouped-counts sheet and its query, whose columns go to the
    // sheet from column 2 in their order, the count last; no sheet name
    // for a report with the per-person sheet alone.
    const char* groupedSheet = nullptr;
    QString groupedSql{};

    // The per-person query: the common columns and joins, and these.
    Registrations registrations = Registrations::InPeriod;
    QString personColumns{};  // each with its leading ", "
    QString personJoins{};    // the rows the report multiplies the registrations by, and their books
    QString personOrder{};    // after the name, the card and the registration, each with its leading ", "

    // Columns 24 to 26: the state, result and outcome of the last case.
    bool lastCaseColumns = true;
    // Then one column per field of the person query, written when it has a text.
    std::vector<const char*> tail{};

    bool framed = true;  // thin lines on the filled rows of each sheet

    int lastColumn() const;
};

// Pieces of the reports' queries on the card k.
// The registrations e of the contingent :ku (of the period :begin..:end).
QString contingentRegistrations(Registrations registrations);
// The patient's citizenship a (country g) and residence a1 (country g1,
// region obl), outer joins: a card without either keeps its registrations
// with those columns empty.
QString addressJoins();
// A condition: the patient has a registration of the contingent in the period.
QString registeredInPeriod();

// The report of the contingent `contingent` (its key as text): the
// shared transaction, the period, the sheets, the closing question.
void runEpidReport(const EpidReport& report, const QString& contingent);

// The register state at `at` of a card put on the register on `putOn` and
// taken off on `takenOff` (either may be empty, which counts as earlier
// than any date): "не состоит на учете" when it was put on at `at` or
// later, else "состоит на учете" unless it was taken off before `at`.
QString registerStateAt(const QDate& putOn, const QDate& takenOff, const QDate& at);

}  // namespace statforms
