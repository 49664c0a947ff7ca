// The report frame: the entry gates, the two transaction modes, the end of
// a run on every way out of it, the empty result and the progress bar.

#include "report_fixture.h"

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/trace.h"
#include "platform/office/excel.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/modal.h"
#include "refbooks/universal_book.h"
#include "reports/prescribed_drugs.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_texts.h"
#include "reports/screen_list.h"
#include "settings/shared_settings.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace reports_test {
namespace {

using reports::TransactionMode;

// NOM 1 is the card that SetUp seeds and NOM 2 is not there, so the one statement serves both the
// run that reads a row and the run that finds nothing.
const QString kOnePatient = QStringLiteral("select nom, fam from karta where nom=:nom");

// A shown window with a progress bar registered as the main window's.
struct ShownBar : QObject {
    // The bar starts hidden in a visible window, so showProgress has to bring it up. The filter
    // sits on the bar itself, as paint events go to the widget being painted. A zero repaint
    // interval keeps quick steps from being skipped, which the record of paints relies on.
    ShownBar()
    {
        window.resize(300, 60);
        auto* layout = new QVBoxLayout(&window);
        bar = new QProgressBar(&window);
        bar->hide();
        layout->addWidget(bar);
        window.show();
        bar->installEventFilter(this);
        reports::setProgressBar(bar);
        reports::setRepaintInterval(std::chrono::milliseconds(0));
    }
    ~ShownBar() override
    {
        // The bar dies with the window after this body, so the reports must let go of the pointer
        // first. The interval outlives this object too and goes back to 50 ms for the tests that
        // follow.
        reports::setProgressBar(nullptr);
        reports::setRepaintInterval(std::chrono::milliseconds(50));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The value is noted before the bar handles the event; returning false passes the event
        // on, so the bar still draws itself.
        if (watched == bar && event->type() == QEvent::Paint)
            painted << bar->value();
        return false;
    }

    QWidget window;
    QProgressBar* bar = nullptr;  // owned by the window
    QList<int> painted;           // the bar's position at each paint
};

// Checks how a report run begins and ends, mainly through runReadingPatient, which leaves
// something to tidy up on purpose: an active IBQuery4, a visible progress bar and an open driving
// statement. The tests then look at the shared dm objects to see what the run closed and whether
// the transaction is still there.
class ReportFrame : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed("insert into KARTA (NOM, FAM) values (1, 'Антонов');"
             "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (1, 'Федеральная льгота');"
             "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (2, 'Региональная льгота');"
             "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (10, 'Ветеран труда');");
    }

    // A run whose body reads the one patient and, when asked, then fails on
    // a statement the database refuses.
    void runReadingPatient(TransactionMode mode, bool fail, QString* read = nullptr)
    {
        reports::runReport(mode, [&](reports::ReportRun& run) {
            // closeAtEnd comes before open, so IBQuery4 is already registered if anything later
            // throws.
            run.closeAtEnd(dm->IBQuery4);
            dm->IBQuery4.open();
            reports::showProgress(1000);
            ASSERT_TRUE(run.openDriving(kOnePatient, {{"nom", 1}}));
            if (read)
                *read = run.driving().fieldByName("fam").asString();
            reports::stepProgress();
            // The failure comes last, with the progress started, IBQuery4 active and the driving
            // statement open, so that the end of the run has all three to undo.
            if (fail)
                reports::execStatement(dm->IBSQL2, "select no_such_column from karta", {});
        });
    }
};

TEST_F(ReportFrame, TheChooserRunsTheBuilderOnlyForAKeyAboveZeroAsText)
{
    // An OK with no key and a key left by "Выход" both leave the builder unrun. The two-digit 10
    // shows that the key arrives as whole text, "10".
    const struct {
        QVariant key;      // chosen in the box; invalid: nothing chosen
        bool ok;           // left with OK, else with "Выход"
        const char* runs;  // the key the builder got; nullptr: not run
    } cases[] = {
        {1, true, "1"},
        {10, true, "10"},
        {QVariant(), true, nullptr},
        {2, false, nullptr},
    };
    for (const auto& c : cases) {
        gui_test::ScriptedModals modals;
        modals.answer([&](QDialog& dialog) {
            auto& form = dynamic_cast<TForm2&>(dialog);
            EXPECT_EQ(MenuMode, reports::kBenefitKindMode);
            EXPECT_EQ(form.Label2->text(), "Льгота (для рекомендации)");
            EXPECT_FALSE(form.RxDBLookupCombo2->isHidden());
            form.RxDBLookupCombo2->setKeyValue(c.key);
            if (c.ok)
                form.BitBtn1Click();
            else
                form.reject();
            return form.result();
        });
        QStringList ran;
        reports::runChosen(reports::kBenefitKindMode, "Льгота (для рекомендации)",
                           [&](const QString& key) { ran << key; });
        EXPECT_EQ(ran, c.runs ? QStringList{c.runs} : QStringList()) << c.key.toString().toStdString();
    }
}

TEST_F(ReportFrame, APeriodGoesOnOnlyWithBothDates)
{
    // One missing date is enough to stop, whichever it is. The dates of the last case go unused,
    // as cancel() answers the dialog in place of period().
    const struct {
        QDate begin, end;
        bool cancel;
        bool goesOn;
    } cases[] = {
        {kYearBegin, kYearEnd, false, true},
        {kYearBegin, QDate(), false, false},
        {QDate(), kYearEnd, false, false},
        {kYearBegin, kYearEnd, true, false},
    };
    for (const auto& c : cases) {
        gui_test::ScriptedModals modals;
        modals.answer(c.cancel ? cancel() : period(c.begin, c.end));
        EXPECT_EQ(reports::askPeriod(), c.goesOn) << c.begin.toString().toStdString() << c.cancel;
    }
}

TEST_F(ReportFrame, ALeftPeriodRunsNoQueryAndOpensNoWorkbook)
{
    QStringList executed;
    // The hook writes into the local list by reference, so the previous one goes back as soon as
    // the report returns, before the list is gone.
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { executed << e.sql; });
    gui_test::ScriptedModals modals;
    modals.answer(cancel());
    reports::Otchet("1", "0");
    db::setTraceHook(previous);
    EXPECT_TRUE(executed.isEmpty()) << executed.join("\n").toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(ExcelApp);
}

TEST_F(ReportFrame, ABorrowedRunStartsTheTransactionAFullCommitEndedAndLeavesItOpen)
{
    // A commit needs a transaction to end, and startIfInactive makes sure of one; after it the run
    // has to start its own.
    dm->IBTransaction1.startIfInactive();
    dm->IBTransaction1.commit();
    ASSERT_FALSE(dm->IBTransaction1.inTransaction());
    QString read;
    runReadingPatient(TransactionMode::Borrowed, false, &read);
    EXPECT_EQ(read, "Антонов");
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
    EXPECT_FALSE(dm->IBSQL1.isOpen());
    EXPECT_FALSE(dm->IBQuery4.active()) << "the datasets the run opened for itself close";

    // A dataset open before a borrowed run stays open on its rows.
    dm->IBQuery2.open();
    runReadingPatient(TransactionMode::Borrowed, false);
    EXPECT_TRUE(dm->IBQuery2.active());
}

TEST_F(ReportFrame, AnOwnRunEndsWithAFullCommitThatClosesEveryDataset)
{
    dm->IBTransaction1.startIfInactive();
    dm->IBTransaction1.commit();
    // IBQuery2 is never given to closeAtEnd, so its closing can come only from the commit at the
    // end of the run.
    dm->IBQuery2.open();
    QString read;
    runReadingPatient(TransactionMode::Own, false, &read);
    EXPECT_EQ(read, "Антонов");
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
    EXPECT_FALSE(dm->IBQuery2.active());

    // Also when its statement finds nothing, and not when the report keeps it.
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::runReport(TransactionMode::Own, [&](reports::ReportRun& run) {
        EXPECT_FALSE(run.openDriving(kOnePatient, {{"nom", 2}}));
    });
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
    // The run before this left no transaction, so the one found open afterwards was started here
    // and spared by keepTransaction.
    reports::runReport(TransactionMode::Own, [&](reports::ReportRun& run) { run.keepTransaction(); });
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

TEST_F(ReportFrame, AFailingStatementEndsTheRunAsItsModeSays)
{
    for (const TransactionMode mode : {TransactionMode::Borrowed, TransactionMode::Own}) {
        ShownBar shown;
        dm->IBTransaction1.startIfInactive();
        // The error reaches the caller, and the tidying is done by then in both modes. The modes
        // differ in the transaction alone, kept by Borrowed and ended by Own.
        EXPECT_THROW(runReadingPatient(mode, true), db::DatabaseError);
        EXPECT_TRUE(shown.bar->isHidden());
        EXPECT_FALSE(dm->IBSQL1.isOpen());
        EXPECT_FALSE(dm->IBQuery4.active());
        EXPECT_EQ(dm->IBTransaction1.inTransaction(), mode == TransactionMode::Borrowed);

        // The next report runs as if nothing happened.
        QString read;
        runReadingPatient(mode, false, &read);
        EXPECT_EQ(read, "Антонов");
    }
}

TEST_F(ReportFrame, AnEmptyResultSaysSoAndOpensNoWorkbook)
{
    gui_test::ScriptedModals modals;
    modals.answer(period(kYearBegin, kYearEnd));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    reports::Otchet("1", "0");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Нет данных.");
    EXPECT_EQ(messages.shown[0].kind, ui::MsgKind::Information);
    EXPECT_EQ(messages.shown[0].buttons, ui::mbOK);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(ExcelApp);
    EXPECT_FALSE(dm->IBSQL1.isOpen());
}

TEST_F(ReportFrame, TheBarAdvancesAndRepaintsStepByStepAndStartsAgainPastItsMaximum)
{
    ShownBar shown;
    reports::showProgress(1000);
    EXPECT_TRUE(shown.bar->isVisible());
    EXPECT_EQ(shown.bar->maximum(), 1000);
    EXPECT_EQ(shown.bar->value(), 0);
    for (int i = 0; i < 1500; ++i)
        reports::stepProgress();
    // Step 1000 reaches the maximum, step 1001 starts again at 0, and the remaining 499 steps end
    // at 499.
    EXPECT_EQ(shown.bar->value(), 499);
    ASSERT_GT(shown.painted.size(), 100);
    EXPECT_TRUE(shown.painted.contains(1000));
    // The order is checked up to the first 1000 only, since the positions fall back to 0 after it.
    EXPECT_TRUE(std::is_sorted(shown.painted.begin(), shown.painted.begin() + shown.painted.indexOf(1000)));
    reports::hideProgress();
    EXPECT_TRUE(shown.bar->isHidden());
}

TEST_F(ReportFrame, CodesPrintTheirTextsAndOtherCodesNothing)
{
    using reports::CodedColumn;
    // A code has a meaning only within its column: 5 gives a text for RegisterState and nothing
    // for PlaceOfLiving or Disability. An unknown or an empty code prints as an empty text, and
    // the space after "2 группа " belongs to the text.
    const struct {
        CodedColumn column;
        const char* code;
        const char* text;
    } cases[] = {
        {CodedColumn::PlaceOfLiving, "0", "города"},
        {CodedColumn::PlaceOfLiving, "4", "иностр.гражд."},
        {CodedColumn::PlaceOfLiving, "5", ""},
        {CodedColumn::RegisterState, "5", "отказался от обследования и лечения"},
        {CodedColumn::Disability, "2", "2 группа "},
        {CodedColumn::Disability, "5", ""},
        {CodedColumn::VisitEnded, "1", "закончен"},
        {CodedColumn::BenefitKind, "2", "рег"},
        {CodedColumn::BenefitKind, "3", ""},
        {CodedColumn::BenefitKind, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::codeText(c.column, c.code), QString::fromUtf8(c.text)) << c.code;
    EXPECT_EQ(reports::doctorShortName("Петров", "Сергей", "Николаевич"), "Петров С.Н.");
    EXPECT_EQ(reports::periodText(kYearBegin, kYearEnd), "за период с 01.01.2024 по 31.12.2024");
}

// A screen list longer than a screen shows its first rows at once; the
// navigator's "last" reaches the last row before the rest has arrived.
TEST_F(ReportFrame, AScreenListShowsItsFirstRowsAtOnceAndItsLastOnDemand)
{
    // Cards 2 to 1001 join card 1 from SetUp, making 1001 rows. SET TERM changes the terminator to
    // ^ so that the semicolons inside the block do not end the statement.
    seed("SET TERM ^ ;\n"
         "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 1001) DO BEGIN\n"
         "INSERT INTO KARTA (NOM, FAM) VALUES (:I, 'Карта' || :I); I = I + 1; END END^\n"
         "SET TERM ; ^\n");
    Tun_spr book;
    un_spr = &book;
    // un_spr points at a local book. The guard is declared after the book and so runs before its
    // destructor, leaving no dangling pointer on any way out.
    const auto forget = qScopeGuard([] { un_spr = nullptr; });
    int shown = 0;
    bool fetching = false;
    QString last;
    gui_test::ScriptedModals modals;
    modals.answer([&](QDialog&) {
        ui::TDBGridEh& grid = *un_spr->DBGridEh1;
        // The row count and the fetching flag are taken before the click, as going to the last row
        // brings in the rest: 1001 rows after it.
        shown = grid.model()->rowCount();
        fetching = dm->IBQuery99.fetching();
        un_spr->DBNavigator1->button(ui::NavButton::Last)->click();
        last = grid.model()->index(grid.currentIndex().row(), 1).data().toString();
        EXPECT_EQ(grid.model()->rowCount(), 1001);
        return int(QDialog::Rejected);
    });
    reports::showScreenList(66, QStringLiteral("Список"), {QStringLiteral("select NOM, FAM from karta"),
                                                          QStringLiteral(" order by NOM")},
                            {});
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1001);
    EXPECT_TRUE(fetching);
    EXPECT_EQ(last, "Карта1001");
    EXPECT_FALSE(dm->IBQuery99.active());
}

}  // namespace
}  // namespace reports_test
