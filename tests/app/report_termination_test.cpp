// A termination signal during a long report: the report stops at its next
// statement, shows nothing and ends its transaction as an error would, so
// the program ends within moments instead of when the report is done.

#include "support/app/register_session.h"

#include "app/main_window.h"
#include "app/termination_signals.h"
#include "data/data_module.h"
#include "platform/db/trace.h"
#include "platform/office/output_folder.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QDir>
#include <csignal>
#include <ctime>
#include <pthread.h>

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// One stage of HIV, so that form 61 has its tables to count.
const char* const kRegister = R"sql(
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (7, 'Стадия', 1);
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (1, 7, '3');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20', 'Болезнь, вызванная ВИЧ');
insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (1, 1, 7);
insert into KARTA (NOM, FAM, POL, VOZR) values (1, 'Антонова', 'Ж', '1990-05-01');
)sql";

class ReportOnTermination : public apptest::ShownRegister {
protected:
    ReportOnTermination() : ShownRegister(kRegister) {}

    void SetUp() override
    {
        pthread_sigmask(SIG_BLOCK, nullptr, &mask_);
        TerminationSignals::block();  // as the program does first of all
        ShownRegister::SetUp();
    }
    void TearDown() override
    {
        // The raised signal must not outlive the test.
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        const timespec now{};
        while (sigtimedwait(&set, nullptr, &now) == SIGTERM) {
        }
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        ShownRegister::TearDown();
    }

private:
    sigset_t mask_;
};

// The period dialog left with the year 2024 given.
ScriptedModals::Script period2024()
{
    return [](QDialog&) {
        PeriodBegin = QDate(2024, 1, 1);
        PeriodEnd = QDate(2024, 12, 31);
        return int(QDialog::Accepted);
    };
}

// Form 61 reads the register statement after statement and then counts;
// SIGTERM comes with the third statement.
TEST_F(ReportOnTermination, Form61StopsAtItsNextStatementAndShowsNothing)
{
    TerminationSignals termination;
    int statements = 0;
    int afterSignal = 0;
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry&) {
        if (statements++ == 2)
            ::raise(SIGTERM);
        else if (statements > 2)
            ++afterSignal;
    });
    ScriptedModals modals;
    modals.answer(period2024());
    ScriptedMessages messages;  // "Закрыть EXCEL?" or an error box fails here
    Form1->menuItem("N62")->trigger();
    db::setTraceHook(previous);

    EXPECT_GT(statements, 2);
    EXPECT_EQ(afterSignal, 0);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(office::outputFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(dmV->IBTransaction1.inTransaction());
}

}  // namespace
