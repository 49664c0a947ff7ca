// Every command of the main menu and the toolbar, run on the demo
// database the way a user would answer it: a period of the last year, a
// date of today, the first entry of every chooser, "Да" or "OK" to every
// question but those about files in the program's folder. Each command must
// show its window or produce its document or workbook, and none may end in
// an error or an empty list; an office suite opens every file produced.

#include "support/app/register_session.h"
#include "support/office/libreoffice.h"

#include "app/main_window.h"
#include "dialogs/chooser_dialog.h"
#include "dialogs/date_dialog.h"
#include "dialogs/months_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/db/query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/modal.h"
#include "refbooks/universal_book.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QToolButton>

namespace {

// Commands that end the program or only open a web page.
const QStringList kNotWalked{"N4", "RxSpeedButton4"};

// Builds the demo databases and their "Reg.INI" in `folder`, as a new user
// gets them.
void makeDemo(const QString& folder)
{
    QProcess make;
    make.start(QStringLiteral("bash"), {QStringLiteral(MAKE_DEMO), folder});
    ASSERT_TRUE(make.waitForFinished(300000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
}

// What one command did.
struct Outcome {
    QStringList dialogs;   // modal windows shown, by object name
    QStringList messages;  // texts of message boxes
    QStringList errors;    // errors that reached the error display
    QStringList emptyLists;  // universal-book lists shown without a row
    int documents = 0;     // documents and workbooks opened for the user
};

// The first entry of a box the chooser shows (the empty choice comes first).
void choose(ui::TRxDBLookupCombo* box)
{
    if (box->isHidden())
        return;
    for (int i = 0; i < box->count(); ++i)
        if (!box->itemText(i).isEmpty()) {
            gui_test::chooseItem(box, i);
            return;
        }
}

// Answers a dialog as a user doing the command for the first time.
int answerDialog(QDialog& dialog)
{
    if (auto* period = dynamic_cast<TForm4*>(&dialog)) {
        period->DateEdit1->setDate(QDate::currentDate().addYears(-1));
        period->DateEdit2->setDate(QDate::currentDate());
        period->BitBtn1Click();
    } else if (auto* date = dynamic_cast<TForm32*>(&dialog)) {
        date->DateEdit1->setDate(QDate::currentDate());
        date->BitBtn1Click();
    } else if (auto* months = dynamic_cast<TForm5*>(&dialog)) {
        months->Edit1->setText(QStringLiteral("12"));
        months->BitBtn1Click();
    } else if (auto* chooser = dynamic_cast<TForm2*>(&dialog)) {
        for (ui::TRxDBLookupCombo* box :
             {chooser->RxDBLookupCombo2, chooser->RxDBLookupCombo1, chooser->RxDBLookupCombo3})
            choose(box);
        chooser->BitBtn1Click();
    } else {
        dialog.reject();  // a window of its own: seen, then closed
    }
    return dialog.result();
}

class CommandWalk : public apptest::ProgramForms {
protected:
    static void SetUpTestSuite()
    {
        demo = new QTemporaryDir;
        makeDemo(demo->path());
    }
    static void TearDownTestSuite()
    {
        delete demo;
        demo = nullptr;
    }

    void SetUp() override
    {
        ProgramForms::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Form1->settingsPath = demo->filePath(QStringLiteral("Reg.INI"));
        showLoggedIn();
    }

    // Runs one command with every dialog and message answered.
    Outcome run(const std::function<void()>& command)
    {
        current = {};
        const ui::ModalService modals = ui::setModalService([this](QDialog& dialog) {
            current.dialogs << dialog.objectName();
            // The universal book has opened its list by now: a book or a
            // screen list of the demo database shows rows.
            if (&dialog == un_spr && (!SprQuery2 || SprQuery2->recordCount() == 0))
                current.emptyLists << dialog.windowTitle();
            return answerDialog(dialog);
        });
        const ui::MessageService messages = ui::setMessageService([this](const ui::MessageRequest& request) {
            current.messages << request.text;
            // "Да / Нет / Отмена" asks whether to write a file into the
            // program's folder: the walk writes none there.
            if (request.buttons & ui::mbCancel && request.buttons & ui::mbNo)
                return ui::MsgResult::No;
            if (request.buttons & ui::mbYes)
                return ui::MsgResult::Yes;
            return ui::MsgResult::OK;
        });
        gui_test::RecordedErrors errors;
        const qsizetype documentsBefore = opened.size();
        try {
            command();
        } catch (const std::exception& e) {
            errors.messages << QString::fromUtf8(e.what());  // so the walk goes on to the next command
        }
        closeOtherWindows();
        current.documents = int(opened.size() - documentsBefore);
        current.errors = errors.messages;
        ui::setMessageService(messages);
        ui::setModalService(modals);
        return current;
    }

    // Windows a command left open (those not shown modally) are closed
    // before the next one.
    void closeOtherWindows()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != Form1 && window->isVisible() && !qobject_cast<QMenu*>(window)) {
                current.dialogs << window->objectName();
                window->close();
            }
        gui_test::flushDeletes();
    }

    static void expectDone(const QString& command, const Outcome& outcome)
    {
        SCOPED_TRACE(command.toStdString());
        EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join(" | ").toStdString();
        EXPECT_TRUE(outcome.emptyLists.isEmpty()) << outcome.emptyLists.join(" | ").toStdString();
        for (const QString& text : outcome.messages)
            EXPECT_FALSE(text.contains(QStringLiteral("шибк"))) << text.toStdString();
        // The demo database has rows for every report; a command producing
        // several files may find one of them empty.
        if (outcome.messages.contains(QStringLiteral("Нет данных.")))
            EXPECT_GT(outcome.documents, 0) << "no data for the command";
        // The shared dialogs only ask; something must have come of them.
        QStringList windows = outcome.dialogs;
        windows.removeIf([](const QString& name) {
            return name == QLatin1String("Form4") || name == QLatin1String("Form32") ||
                   name == QLatin1String("Form5") || name == QLatin1String("Form2");
        });
        EXPECT_TRUE(outcome.documents > 0 || !windows.isEmpty() || !outcome.messages.isEmpty())
            << "the command showed nothing; dialogs: " << outcome.dialogs.join(' ').toStdString();
    }

    static QTemporaryDir* demo;
    Outcome current;
};

QTemporaryDir* CommandWalk::demo = nullptr;

TEST_F(CommandWalk, EveryMenuItemShowsItsWindowOrProducesItsDocument)
{
    int walked = 0;
    for (QAction* action : Form1->menuBar()->findChildren<QAction*>()) {
        const QString name = action->objectName();
        if (action->menu() || action->isSeparator() || !action->isVisible() || kNotWalked.contains(name) ||
            !action->isEnabled())
            continue;
        ++walked;
        expectDone(name + QLatin1Char(' ') + action->text(), run([action] { action->trigger(); }));
    }
    EXPECT_GT(walked, 100);
    testsupport::expectEachOpensInLibreOffice(opened, folder.path());
}

TEST_F(CommandWalk, EveryToolbarButtonShowsItsWindow)
{
    int walked = 0;
    for (QToolButton* button : Form1->findChildren<QToolButton*>()) {
        const QString name = button->objectName();
        if (!name.startsWith(QLatin1String("RxSpeedButton")) || kNotWalked.contains(name))
            continue;
        ++walked;
        expectDone(name, run([button] { button->click(); }));
    }
    EXPECT_EQ(walked, 5);
}

}  // namespace
