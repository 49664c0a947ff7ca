#include "reports/report_run.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_box.h"
#include "reports/report_progress.h"

namespace reports {

namespace {

// Thrown where a run stops because the program is ending; derived from
// nothing, so that no handler of errors takes it for one.
struct RunStopped {};

std::function<bool()>& endRequested()
{
    static std::function<bool()> requested;
    return requested;
}

}  // namespace

void setEndRequested(std::function<bool()> requested)
{
    endRequested() = std::move(requested);
}

void stopIfEndRequested()
{
    if (endRequested() && endRequested()())
        throw RunStopped{};
}

void execStatement(db::Statement& statement, const QString& sql, const Binds& values)
{
    stopIfEndRequested();
    statement.close();
    statement.setSql(sql);
    for (const auto& [name, value] : values)
        statement.paramByName(name).setValue(value);
    statement.execQuery();
}

bool readFirstRow(db::Statement& statement, const QString& sql, const Binds& values,
                  const std::function<void(db::Statement&)>& read)
{
    execStatement(statement, sql, values);
    const bool found = !statement.eof();
    // `read` must copy what it needs, because the statement is closed as soon as it returns.
    if (found)
        read(statement);
    statement.close();
    return found;
}

void showNoData()
{
    ui::messageBox(QStringLiteral("Нет данных."), ui::MsgKind::Information, ui::mbOK);
}

ReportRun::ReportRun(TransactionMode mode) : mode_(mode)
{
    dmV->IBTransaction1.startIfInactive();
}

bool ReportRun::openDriving(const QString& sql, const Binds& values)
{
    execStatement(driving(), sql, values);
    if (!driving().eof())
        return true;
    showNoData();
    return false;
}

db::Statement& ReportRun::driving()
{
    return dmV->IBSQL1;
}

void ReportRun::closeAtEnd(db::Query& dataset)
{
    // Only the pointer is kept, so the dataset must outlive the run.
    datasets_.push_back(&dataset);
}

void ReportRun::keepTransaction()
{
    keepTransaction_ = true;
}

void ReportRun::end(bool completed)
{
    hideProgress();
    // After an error each step is still tried, but its own failure would
    // only hide the error that ended the run.
    const auto step = [completed](const std::function<void()>& action) {
        if (completed) {
            action();
            return;
        }
        try {
            action();
        } catch (...) {
        }
    };
    step([] { dmV->IBSQL1.close(); });
    for (db::Query* dataset : datasets_)
        step([dataset] { dataset->close(); });
    db::Transaction& transaction = dmV->IBTransaction1;
    // The body may have ended the transaction itself, hence the inTransaction test.
    // keepTransaction holds back the rollback after an error as well as the commit.
    if (mode_ == TransactionMode::Own && !keepTransaction_ && transaction.inTransaction())
        step([&transaction, completed] { completed ? transaction.commit() : transaction.rollback(); });
}

void runReport(TransactionMode mode, const std::function<void(ReportRun&)>& body)
{
    ReportRun run(mode);
    try {
        body(run);
    } catch (const RunStopped&) {
        run.end(false);
        return;
    } catch (...) {
        run.end(false);
        throw;
    }
    run.end(true);
}

}  // namespace reports
