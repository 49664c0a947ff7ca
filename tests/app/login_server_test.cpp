/*
 * Starts the main window against a register on a Firebird server and follows the login to its
 * three outcomes: a refused password tried again, a refused password given up, and a login
 * accepted without the role's rights. Each test creates a temporary server database, writes
 * settings that point to it and queues the answers for dialogs and message boxes before it shows
 * the window. That order matters because prompt, connection and first read all run inside show().
 * What happened is then read from the recorded messages, Form1 and dmV.
 */
#include "support/app/register_session.h"

#include "app/main_window.h"
#include "data/data_module.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>

using apptest::login;
using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// Only the first line of the box; the reason follows after a line break, so the test splits the
// text before comparing.
const QString kLoginFailed = "Неверно введен пароль или имя пользователя.";

// The register's schema on the Firebird server, which checks the password,
// with the institution's requisites filled in.
QString serverRegister()
{
    // The update has no where clause and adds no row, so it relies on the schema having put one
    // into RECV_ST.
    return testsupport::registerSchemaText() +
           "update RECV_ST set NAME = 'Центр', NAME_FULL = 'Центр профилактики и борьбы со СПИД';";
}

class ServerLogin : public apptest::ProgramForms {};

TEST_F(ServerLogin, WrongPasswordShowsTheServersReasonAndOkAsksAgain)
{
    REQUIRE_FB_SERVER(server);
    // The settings ask for role REG, so it is granted here; without the grant the first read after
    // the login would fail for missing rights.
    testsupport::TempServerDatabase registerDb(server, serverRegister() + "grant REG to " + server.user + ";");
    writeSettings({"DBPath=" + registerDb.databaseName(), "DBUser=" + server.user, "DBRole=REG"});

    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    ScriptedModals modals;
    QString proposedAgain;
    modals.answer(login(server.user, "not-the-password"));
    // The name is read before login() fills the prompt in, so it is what the second prompt
    // proposes by itself.
    modals.answer([&](QDialog& dialog) {
        proposedAgain = gui_test::find<QLineEdit>(&dialog, "UserName")->text();
        return login(server.user, server.userPassword)(dialog);
    });
    Form1->show();

    ASSERT_EQ(messages.shown.size(), 1u);
    const QStringList lines = messages.shown.front().text.split('\n');
    // Guards lines.at(1) below, which needs a second line to exist.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first(), kLoginFailed);
    // The server's reason in Russian, its own text below it.
    EXPECT_TRUE(lines.at(1).startsWith("Неверное имя пользователя или пароль.")) << lines.at(1).toStdString();
    EXPECT_TRUE(messages.shown.front().text.contains("Your user name and password are not defined"));
    EXPECT_FALSE(messages.shown.front().text.contains("not-the-password"));
    EXPECT_EQ(proposedAgain, server.user);

    ASSERT_TRUE(dmV->IBDatabase1.connected());
    EXPECT_EQ(dmV->IBDatabase1.userName().toUpper(), server.user.toUpper());
    EXPECT_EQ(Form1->windowTitle(), "Центр профилактики и борьбы со СПИД");
    EXPECT_EQ(InstitutionName, "Центр");
    // Role REG opens none of the reference commands, N2 included.
    EXPECT_FALSE(Form1->menuItem("N2")->isEnabled());
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().startsWith("Успешное подключение к базе данных "));
    Form1->close();
    EXPECT_FALSE(dmV->IBDatabase1.connected());
}

TEST_F(ServerLogin, CancelAfterAWrongPasswordEndsTheProgramUnconnected)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase registerDb(server, serverRegister());
    writeSettings({"DBPath=" + registerDb.databaseName(), "DBUser=" + server.user, "DBRole=REG"});
    const QString designTitle = Form1->windowTitle();
    // This global outlives a single test; a value left by an earlier one would spoil the check
    // that a cancelled start loads nothing.
    InstitutionFullName.clear();

    // Must be attached before show(), since the signal is emitted during that call.
    QSignalSpy ended(Form1, &TForm1::programEnded);
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::Cancel);
    ScriptedModals modals;
    modals.answer(login(server.user, "not-the-password"));
    Form1->show();

    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(dmV->IBDatabase1.connected());
    EXPECT_EQ(Form1->windowTitle(), designTitle);
    EXPECT_TRUE(InstitutionFullName.isEmpty());
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().isEmpty());
}

// Firebird connects a user whose role in "Reg.INI" was never granted to
// them, without the role's rights: the first read at start-up says so in
// Russian.
TEST_F(ServerLogin, AnUngrantedRoleIsToldAsMissingRights)
{
    REQUIRE_FB_SERVER(server);
    testsupport::TempServerDatabase registerDb(server, serverRegister());
    writeSettings({"DBPath=" + registerDb.databaseName(), "DBUser=" + server.user2, "DBRole=DOK"});
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    ScriptedModals modals;
    modals.answer(login(server.user2, server.user2Password));
    Form1->show();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Error);
    const QString text = messages.shown.front().text;
    EXPECT_TRUE(text.startsWith("Недостаточно прав для этого действия")) << text.toStdString();
    EXPECT_TRUE(text.contains("no permission")) << text.toStdString();
    Form1->close();
}

}  // namespace
