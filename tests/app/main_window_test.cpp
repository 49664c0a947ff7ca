/*
 * Drives the main window on an embedded register: start-up and login, the commands each user and
 * role may use, closing, the menu's structure and the information label. A test that logs in
 * writes the settings first and queues its dialog and message answers, then shows the window or
 * calls FormShow, because the login runs inside that call and takes the answers in order. Results
 * are read from Form1, dmV and the global institution strings. The password is "any" unless a test
 * gives another, so failed logins are provoked by a missing database file or by characters the
 * connection's charset lacks.
 */
#include "support/app/register_session.h"

#include "app/main_window.h"
#include "data/data_module.h"
#include "platform/db/statement.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using apptest::login;
using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

const QString kLoginFailed = "Неверно введен пароль или имя пользователя.";
const QString kLoginCancelled = "Вход в программу отменён. ОК — войти снова, Отмена — завершить работу программы.";

// Fixture for tests that start the window with a single login. Settings must be written before
// startAs, and its script covers only the dialogs shown while show() runs.
class MainWindow : public apptest::RegisterSession {
protected:
    // Shows the main window, the login answered with `typedUser`.
    void startAs(const QString& typedUser)
    {
        ScriptedModals modals;
        modals.answer(login(typedUser));
        Form1->show();
    }

    // Commands whose enabled state the role rules decide or must leave alone.
    static bool commandEnabled(const QString& name)
    {
        // Menu commands are tried first, then tool buttons, so one list can name both. A name that
        // is neither counts as disabled, which the SYSDBA case of RoleRules would expose, as it
        // expects the full set enabled.
        if (QAction* item = Form1->menuItem(name))
            return item->isEnabled();
        auto* button = gui_test::find<QToolButton>(Form1, name);
        return button && button->isEnabled();
    }
};

TEST_F(MainWindow, StartupConnectsShowsTheRequisitesAndTheConnectionMessage)
{
    database->exec("update RECV_ST set NAME_FULL = 'ГБУЗ \"Центр профилактики\"', NAME = 'Центр';");
    writeSettings({"DBPath=" + database->path(), "DBUser=SYSDBA", "DBRole=REG", "OTD=Поликлиника"});
    ScriptedModals modals;
    QString proposedUser;
    modals.answer([&proposedUser](QDialog& dialog) {
        // Read before login() overwrites the field, so this is the name taken from DBUser.
        proposedUser = gui_test::find<QLineEdit>(&dialog, "UserName")->text();
        return login("SYSDBA")(dialog);
    });
    Form1->show();

    EXPECT_EQ(proposedUser, "SYSDBA");
    ASSERT_TRUE(dmV->IBDatabase1.connected());
    // The whole list is compared, order included, so any further parameter, such as a password,
    // would fail here.
    EXPECT_EQ(dmV->IBDatabase1.params, QStringList({"lc_ctype=WIN1251", "user_name=SYSDBA", "sql_role_name=REG"}));
    EXPECT_EQ(OtdName, "Поликлиника");
    EXPECT_EQ(InstitutionFullName, "ГБУЗ \"Центр профилактики\"");
    EXPECT_EQ(InstitutionName, "Центр");
    EXPECT_EQ(Form1->windowTitle(), InstitutionFullName);
    EXPECT_FALSE(dmV->IBQuery2.active());
    EXPECT_EQ(Form1->StatusBar1->currentMessage(),
              "Успешное подключение к базе данных " + QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_TRUE(Form1->ProgressBar1->isHidden());

    // Moving over the menu keeps the message.
    Form1->menuItem("N7")->showStatusText(Form1->menuBar());
    EXPECT_EQ(Form1->StatusBar1->currentMessage(),
              "Успешное подключение к базе данных " + QDate::currentDate().toString("dd.MM.yyyy"));
}

// One connection and what it opens. proposedUser and role go into the settings, typedUser is
// entered at the prompt; the two names differ where the test must show which one counts.
struct RoleCase {
    const char* label;
    const char* proposedUser;
    const char* typedUser;
    const char* role;
    // Must be a subset of kReferenceCommands: the test loops over that set and expects those
    // missing here to be disabled. A name outside it would never be checked.
    QSet<QString> enabledReferenceCommands;
};

// The commands that depend on user and role. For a doctor, 7 of these 21 are expected enabled and
// the other 14 disabled.
const QSet<QString> kReferenceCommands = {
    "N2",
    "RxSpeedButton1",
    "RxSpeedButton2",
    "RxSpeedButton6",
    "N15",
    "N16",
    "N38",
    "N41",
    "N56",
    "N28",
    "N30",
    "N31",
    "N33",
    "N35",
    "N37",
    "N83",
    "N85",
    "N51",
    "N80",
    "N81",
    "N82",
};
const QSet<QString> kDoctorCommands = {"N2", "RxSpeedButton1", "RxSpeedButton2", "RxSpeedButton6", "N51", "N80", "N81"};

// GoogleTest finds this overload by argument-dependent lookup and prints the label in place of the
// struct's raw bytes.
void PrintTo(const RoleCase& c, std::ostream* out)
{
    *out << c.label;
}

class RoleRules : public MainWindow, public testing::WithParamInterface<RoleCase> {};

TEST_P(RoleRules, EnableWhatTheConnectionAllows)
{
    const RoleCase& c = GetParam();
    // IVANOVA is granted all three roles in each case, so the outcome depends on the role named in
    // the settings and not on a missing grant.
    for (const char* granted : {"DOK", "EPIDEM", "REG"})
        database->exec(QString("grant %1 to IVANOVA;").arg(granted));
    writeSettings(c.proposedUser, c.role);
    startAs(c.typedUser);
    ASSERT_TRUE(dmV->IBDatabase1.connected());

    for (const QString& name : kReferenceCommands)
        EXPECT_EQ(commandEnabled(name), c.enabledReferenceCommands.contains(name)) << name.toStdString();
    // These stay enabled in each case, even for the registry role that opens no reference command.
    for (const char* untouched :
         {"N1", "N24", "N12", "N4", "RxSpeedButton5", "RxSpeedButton7", "RxSpeedButton4", "N87", "N79", "N6"})
        EXPECT_TRUE(commandEnabled(untouched)) << untouched;
}

// The labels become the last part of the test names, as in "EnableWhatTheConnectionAllows/Doctor",
// so they must be unique and hold only letters, digits and underscores. The first case uses role
// "dok", which opens nothing for IVANOVA in the last one, so its full set can only come from the
// typed SYSDBA.
INSTANTIATE_TEST_SUITE_P(Connections, RoleRules,
                         testing::Values(
                             // The name typed at the prompt counts, in any case; the role then does not matter.
                             RoleCase{"SysdbaTypedAtThePrompt", "IVANOVA", "SYSDBA", "dok", kReferenceCommands},
                             RoleCase{"Doctor", "IVANOVA", "IVANOVA", "DOK", kDoctorCommands},
                             RoleCase{"Epidemiologist", "IVANOVA", "IVANOVA", "EPIDEM", {"N2", "N82"}},
                             RoleCase{"Registry", "IVANOVA", "IVANOVA", "REG", {}},
                             // Roles are compared exactly: a role in small letters is no doctor's role.
                             RoleCase{"RoleInSmallLetters", "IVANOVA", "IVANOVA", "dok", {}}),
                         [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.label); });

TEST_F(MainWindow, EpidemiologistsGetTheWholeEpidemiologicalSubmenu)
{
    database->exec("grant EPIDEM to PETROV;");
    writeSettings("PETROV", "EPIDEM");
    startAs("PETROV");
    // RoleRules looks at N82 as a single command; here its menu is fetched to examine the entries
    // inside.
    const QMenu* submenu = Form1->findChild<QMenu*>("N82");
    ASSERT_NE(submenu, nullptr);
    // Checked before the loop, which would pass without testing anything if the menu were empty.
    ASSERT_EQ(submenu->actions().size(), 15);
    for (const QAction* item : submenu->actions())
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
}

TEST_F(MainWindow, OkAfterAFailedLoginAsksAgainAndCancelEndsWithoutData)
{
    writeSettings({"DBPath=" + folder.filePath("missing.fdb"), "DBUser=IVANOVA", "DBRole=DOK"});
    const QString designTitle = Form1->windowTitle();
    QSignalSpy ended(Form1, &TForm1::programEnded);
    ScriptedMessages messages;
    // The run is prompt, box answered OK, prompt, box answered Cancel, end. No database file
    // exists at the configured path, so the second login fails like the first.
    messages.answer(ui::MsgResult::OK).answer(ui::MsgResult::Cancel);
    ScriptedModals modals;
    modals.answer(login("IVANOVA")).answer(login("IVANOVA"));
    Form1->show();

    EXPECT_EQ(modals.shown, QStringList({"LoginDialog", "LoginDialog"}));
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const ui::MessageRequest& box : messages.shown) {
        EXPECT_EQ(box.kind, ui::MsgKind::Error);
        EXPECT_EQ(box.buttons, ui::mbOKCancel);
        // The database's own reason stands on the line below the message.
        const QStringList lines = box.text.split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.first(), kLoginFailed);
        EXPECT_FALSE(lines.at(1).trimmed().isEmpty());
    }
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(dmV->IBDatabase1.connected());
    EXPECT_EQ(Form1->windowTitle(), designTitle);
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().isEmpty());
}

TEST_F(MainWindow, ALoginWindows1251CannotCarryIsAFailedLoginAndAsksAgain)
{
    writeSettings("SYSDBA", "");
    // The check mark has no code in Windows-1251, while the Cyrillic letters do. The first pair
    // puts it in the password, the second in the user name, so both fields are covered.
    for (const auto& [user, password] : {std::pair<QString, QString>{"SYSDBA", "пароль✓"}, {"Иванова✓", "any"}}) {
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        ScriptedModals modals;
        modals.answer(login(user, password)).answer(login("SYSDBA"));
        // Called directly because its result tells whether the login succeeded. The second pass
        // begins after the first has left a connection open and must still prompt anew.
        ASSERT_TRUE(Form1->FormShow()) << user.toStdString();
        EXPECT_EQ(modals.shown, QStringList({"LoginDialog", "LoginDialog"}));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Error);
        EXPECT_EQ(messages.shown.front().buttons, ui::mbOKCancel);
        EXPECT_TRUE(messages.shown.front().text.startsWith(kLoginFailed + '\n'))
            << messages.shown.front().text.toStdString();
        EXPECT_TRUE(dmV->IBDatabase1.connected());
        EXPECT_EQ(dmV->IBDatabase1.userName(), "SYSDBA");
    }
}

TEST_F(MainWindow, CancelledPromptOrClosedBoxEndsTheProgram)
{
    writeSettings("SYSDBA", "");
    // Closing the box without choosing a button counts as Cancel.
    for (ui::MsgResult answer : {ui::MsgResult::Cancel, ui::MsgResult::Closed}) {
        ScriptedMessages messages;
        messages.answer(answer);
        ScriptedModals modals;
        // A cancelled prompt leads to the same OK/Cancel box as a failed login, but with its own
        // text.
        modals.answer(apptest::cancelLogin());
        EXPECT_FALSE(Form1->FormShow());
        ASSERT_EQ(messages.shown.size(), 1u);
        // Nobody typed a wrong password.
        EXPECT_EQ(messages.shown.front().text, kLoginCancelled);
        EXPECT_EQ(messages.shown.front().buttons, ui::mbOKCancel);
        EXPECT_FALSE(dmV->IBDatabase1.connected());
    }
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    ScriptedModals modals;
    modals.answer(apptest::cancelLogin()).answer(login("SYSDBA"));
    EXPECT_TRUE(Form1->FormShow());  // OK asks again
    EXPECT_TRUE(dmV->IBDatabase1.connected());
}

TEST_F(MainWindow, ClosingCommitsTheSessionAndDisconnects)
{
    writeSettings("SYSDBA", "");
    startAs("SYSDBA");
    dmV->IBSQL1.setSql("insert into SP_RAION (COD_RAION, NAME) values (901, 'Заречный')");
    dmV->IBSQL1.execQuery();
    // Shows that the insert is still uncommitted, so the row found at the end can only have been
    // stored by the closing commit.
    ASSERT_TRUE(dmV->IBTransaction1.inTransaction());
    // A change no save applied is no part of the session's work.
    db::Query& institutions = dmV->IBQuery8;
    institutions.open();
    institutions.append();
    institutions.fieldByName("NAME").setAsString("Несохранённая");
    // Posting keeps the row in the query's own pending changes; the count of 0 in SP_LPU at the
    // end proves that closing did not apply it.
    institutions.post();

    gui_test::click(gui_test::find<QToolButton>(Form1, "RxSpeedButton4"));

    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(dmV->IBDatabase1.connected());
    // Reads over the test's own connection, which cannot see uncommitted work of another one.
    db::Statement check("check", &database->database(), &database->transaction());
    check.setSql("select NAME from SP_RAION where COD_RAION = 901");
    check.execQuery();
    // Guards the field read below, which needs a current row.
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check.field(0).asString(), "Заречный");
    check.setSql("select count(*) from SP_LPU where NAME = 'Несохранённая'");
    check.execQuery();
    EXPECT_EQ(check.field(0).asInteger(), 0);
}

TEST_F(MainWindow, MenuHoldsHiddenCommandsAndNestedReports)
{
    for (const char* hidden : {"N45", "N17", "N23", "N48"})
        EXPECT_FALSE(Form1->menuItem(hidden)->isVisible()) << hidden;

    QStringList bar;
    for (const QAction* title : Form1->findChild<QMenuBar*>("MainMenu1")->actions())
        bar << title->text();
    EXPECT_EQ(bar, QStringList({"Пациенты", "Справочники", "Отчеты", "Сервис", "Выход"}));

    QStringList path;
    // Climbs from N10 through its parents to the menu bar and prepends each name, so the path
    // reads from the outermost menu inwards. The null check ends the walk if the bar is never
    // reached.
    for (QObject* step = Form1->menuItem("N10"); step && step->objectName() != "MainMenu1"; step = step->parent())
        path.prepend(step->objectName());
    EXPECT_EQ(path, QStringList({"N24", "N124", "N8", "N3", "N10"}));
    EXPECT_EQ(Form1->menuItem("N14")->text(), "Поиск \"двойников\"");
    EXPECT_EQ(gui_test::find<QToolButton>(Form1, "RxSpeedButton6")->text(), "Схемы\nлечения");
}

// Records the addresses the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name as text, so it must be a slot in a Q_OBJECT class;
    // as the class lives in a source file, the moc output is included at the end.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(MainWindow, InformationLabelOpensTheConfiguredAddressAndGrowsUnderTheMouse)
{
    writeSettings({"InfoURL=https://example.org/register"});
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QTest::mouseClick(Form1->Label1, Qt::LeftButton);
    // Handlers are registered for the whole process, and the recorder is a local object, so it
    // must be removed before the test ends.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(recorder.opened, QList<QUrl>({QUrl("https://example.org/register")}));

    // The events are sent straight to the label, so the test needs no real pointer: a move inside
    // it raises the font from 9 to 10 points, and leaving brings back 9.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form1->Label1, &move);
    EXPECT_EQ(Form1->Label1->font().pointSize(), 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form1->Label1, &leave);
    EXPECT_EQ(Form1->Label1->font().pointSize(), 9);
}

TEST_F(MainWindow, InformationLabelRefusesAnAddressThatIsNoWebPage)
{
    UrlRecorder recorder;
    // The refused schemes get a handler too, so an address opened by mistake lands in the recorder
    // and not in a desktop program.
    for (const char* scheme : {"file", "http", "https", "mailto", "javascript", "smb"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    // The first address has no scheme and the last has a permitted one but no host; the others
    // have schemes that are not for web pages.
    for (const char* address : {"/etc/passwd", "file:///home/user/.ssh/id_rsa", "mailto:info@example.org",
                                "javascript:alert(1)", "smb://server/share", "https://"}) {
        // Rewritten on each pass without restarting anything, which works because the label takes
        // the address from the settings when clicked.
        writeSettings({QString("InfoURL=") + address});
        ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        QTest::mouseClick(Form1->Label1, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u) << address;
        EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Warning);
        EXPECT_TRUE(messages.shown.front().text.contains(address)) << messages.shown.front().text.toStdString();
    }
    // A site written without its scheme is a web address.
    writeSettings({"InfoURL=www.example.org/register"});
    QTest::mouseClick(Form1->Label1, Qt::LeftButton);
    for (const char* scheme : {"file", "http", "https", "mailto", "javascript", "smb"})
        QDesktopServices::unsetUrlHandler(scheme);
    // Covers the whole test: one entry, with http put in front, means that none of the six refused
    // addresses was opened.
    EXPECT_EQ(recorder.opened, QList<QUrl>({QUrl("http://www.example.org/register")}));
}

}  // namespace

#include "main_window_test.moc"
