#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class Query;
class Statement;
}  // namespace db

// The run of one report: the shared transaction, the data module's
// statements and the end of the run. A builder writes its body as
//
//   reports::runReport(reports::TransactionMode::Borrowed, [&](reports::ReportRun& run) {
//       if (!reports::askPeriod())
//           return;
//       if (!run.openDriving(sql, {{"begin", PeriodBegin}, {"end", PeriodEnd}}))
//           return;                                  // "Нет данных." was shown
//       ...                                          // workbook, rows, finishing
//   });
//
// and every way out of the body, an error included, ends the run the same
// way: the progress bar hidden, the driving statement IBSQL1 and the
// datasets the run named closed, and an own transaction ended (committed,
// or rolled back when an error ended the body).
namespace reports {

enum class TransactionMode {
    // The report ends the shared transaction with a full commit, which
    // closes every dataset open on it.
    Own,
    // The report leaves the shared transaction as the data module keeps it.
    Borrowed,
};

// The values of a statement's parameters by name; dates are QDates.
using Binds = std::vector<std::pair<QString, QVariant>>;

// Closes the statement, puts the text in, binds the values and executes it.
void execStatement(db::Statement& statement, const QString& sql, const Binds& values);

// Runs a look-up on a statement and hands its first row, when it has one,
// to `read`; the statement is closed afterwards either way. Returns whether
// there was a row.
bool readFirstRow(db::Statement& statement, const QString& sql, const Binds& values,
                  const std::function<void(db::Statement&)>& read);

// "Нет данных." in an information box.
void showNoData();

// Whether the program has been asked to end (a termination signal); the
// program registers its test, and with none registered nothing asks. A
// report run asks at each statement and progress step and, when so, stops
// there: the run ends as an error ends it, with nothing shown, so the
// program can end at once instead of finishing a long report first.
void setEndRequested(std::function<bool()> requested);
// Stops the run when the program has been asked to end.
void stopIfEndRequested();

class ReportRun {
public:
    // Starts the shared transaction when it is not active, in both modes: a
    // report that borrows it must run even after another report ended it.
    explicit ReportRun(TransactionMode mode);
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // The driving statement IBSQL1, run with its values bound. False, after
    // "Нет данных.", when it returns no row.
    bool openDriving(const QString& sql, const Binds& values);
    db::Statement& driving();

    // A dataset the report opens for itself, closed when the run ends.
    void closeAtEnd(db::Query& dataset);
    // The run ends without committing the own transaction (the centre lists
    // whose period dialog was left keep it as their start left it).
    void keepTransaction();

    // The end of the run (runReport calls it). An error end rolls the own
    // transaction back instead of committing it and throws nothing, so the
    // error that ended the body is the one the user sees.
    void end(bool completed);

private:
    TransactionMode mode_;
    bool keepTransaction_ = false;
    std::vector<db::Query*> datasets_;  // not owned
};

// Runs `body` as one report run and ends the run on every way out of it;
// a run stopped because the program is ending returns quietly.
void runReport(TransactionMode mode, const std::function<void(ReportRun&)>& body);

}  // namespace reports
