/*
 * Builds test fixtures in layers: the program's forms alone, the forms over a fresh database, and
 * a logged-in main window with rows already loaded. The database path reaches the forms through
 * the settings file, so that file is written before the main window is shown. Teardown runs in the
 * reverse order of setup.
 */
#include "support/app/register_session.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "platform/office/output_folder.h"
#include "platform/ui/login_dialog.h"

#include <QFile>
#include <QLineEdit>

namespace apptest {

gui_test::ScriptedModals::Script login(const QString& userName, const QString& password)
{
    return [userName, password](QDialog& dialog) {
        gui_test::find<QLineEdit>(&dialog, "UserName")->setText(userName);
        gui_test::find<QLineEdit>(&dialog, "Password")->setText(password);
        return int(QDialog::Accepted);
    };
}

gui_test::ScriptedModals::Script cancelLogin()
{
    return [](QDialog&) { return int(QDialog::Rejected); };
}

void ProgramForms::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    iniPath = folder.filePath("Reg.INI");
    ui::installLoginPrompt();
    createForms();
    Form1->settingsPath = iniPath;
}

void ProgramForms::TearDown()
{
    // The opener set by showLoggedIn captures this fixture, so it is removed before the fixture
    // goes away.
    office::setOpener(nullptr);
    office::setOutputFolder(QString());
    destroyForms();
}

void ProgramForms::showLoggedIn()
{
    office::setOutputFolder(folder.filePath("documents"));
    office::setOpener([this](const QString& path) { opened << path; });
    gui_test::ScriptedModals modals;
    modals.answer(login("SYSDBA"));
    Form1->show();
}

void ProgramForms::writeSettings(const QStringList& lines)
{
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncation makes each call replace the earlier settings as a whole; a key left out of the
    // new lines is gone.
    file.write(("[options]\n" + lines.join('\n') + '\n').toUtf8());
}

void RegisterSession::SetUp()
{
    database.emplace(testsupport::freshRegister());
    ProgramForms::SetUp();
}

void RegisterSession::TearDown()
{
    // The forms are destroyed while the database file still exists; resetting the database first
    // would delete its folder under them.
    ProgramForms::TearDown();
    database.reset();
}

void RegisterSession::writeSettings(const QString& user, const QString& role)
{
    writeSettings({"DBPath=" + database->path(), "DBUser=" + user, "DBRole=" + role});
}

void ShownRegister::SetUp()
{
    RegisterSession::SetUp();
    database->exec(rows_);
    writeSettings("SYSDBA", "");
    showLoggedIn();
}

}  // namespace apptest
