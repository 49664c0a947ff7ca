/*
 * Builds the main window and carries the session from login to shutdown. The constructor only
 * assembles widgets. The first show event runs FormShow, which reads the settings, connects, takes
 * the institution's names and enables commands by role, in that order, because each step uses what
 * the one before it set up. A login given up emits programEnded instead. Closing the window by any
 * route goes through closeEvent, which commits and disconnects, and a requested end waits for the
 * event loop to be idle before taking that same route.
 */
#include "app/main_window.h"

#include "app/role_rules.h"
#include "data/data_module.h"
#include "platform/db/error.h"
#include "platform/text/cp1251.h"
#include "platform/text/formats.h"
#include "platform/ui/message_box.h"
#include "reports/report_progress.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Null until the forms are created; main connects to it and shows it only after createForms.
TForm1* Form1 = nullptr;

namespace {

const QString kLoginFailed = QStringLiteral("Неверно введен пароль или имя пользователя.");
const QString kLoginCancelled =
    QStringLiteral("Вход в программу отменён. ОК — войти снова, Отмена — завершить работу программы.");
const QString kConnected = QStringLiteral("Успешное подключение к базе данных ");

// The label opens web pages only: a settings file must not be able to make
// it open a local file or start another program's handler.
bool isWebAddress(const QUrl& url)
{
    // The scheme test alone would let through an address such as "http:page", which parses but
    // names no host.
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Works on a copy of the label's font, so bold and underline survive and only the size changes.
void setLabelSize(QLabel* label, int pointSize)
{
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), settingsPath(regIniPath())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Регистр льготных пациентов"));
    buildMenu();
    buildToolBar();
    buildCentralArea();
    // Must follow buildCentralArea, which creates the bar; before it there is nothing to hand to
    // the reports.
    reports::setProgressBar(ProgressBar1);
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    resize(888, 672);
    // Centres by the size set just above: on a free area of 1920 by 1040 the centres are (959,
    // 519) and (443, 335), so the window goes to (516, 184). Without a screen the position is left
    // to the system.
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

void TForm1::buildToolBar()
{
    QToolBar* coolBar = addToolBar(QString());
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    coolBar->setMovable(false);
    coolBar->setFloatable(false);
    coolBar->setFixedHeight(89);
    coolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    coolBar->setIconSize(QSize(32, 32));
    // The name becomes the button's object name, by which applyRoleRules finds it, so renaming an
    // entry here detaches it from its role rule. The captions hold Cyrillic and are therefore
    // decoded as UTF-8, while the names are plain ASCII.
    const struct {
        const char* name;
        const char* caption;
        QStyle::StandardPixmap picture;
        void (TForm1::*handler)();
    } buttons[] = {
        {"RxSpeedButton5", "Поиск\nпациента", QStyle::SP_FileDialogContentsView, &TForm1::N5Click},
        {"RxSpeedButton7", "Журнал\nобращений", QStyle::SP_FileDialogDetailedView, &TForm1::N310Click},
        {"RxSpeedButton1", "Шаблоны\nосмотров", QStyle::SP_FileIcon, &TForm1::N51Click},
        {"RxSpeedButton2", "Шаблоны\nконсилиумов", QStyle::SP_FileLinkIcon, &TForm1::N80Click},
        {"RxSpeedButton6", "Схемы\nлечения", QStyle::SP_FileDialogListView, &TForm1::N56Click},
        {"RxSpeedButton4", "Выход", QStyle::SP_DialogCloseButton, &TForm1::N4Click},
    };
    for (const auto& spec : buttons) {
        auto* button = new QToolButton(coolBar);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setText(QString::fromUtf8(spec.caption));
        button->setIcon(style()->standardIcon(spec.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(84, 83);
        // Two lines of the longest caption fit the button's width.
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() - 1);
        button->setFont(font);
        connect(button, &QToolButton::clicked, this, spec.handler);
        coolBar->addWidget(button);
    }
}

void TForm1::buildCentralArea()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/main_picture.png")));
    Image1->setScaledContents(true);
    // With its own size ignored, the picture cannot force a minimum size on the window; the
    // stretch of 1 gives it whatever height the label and the progress bar leave.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(Image1, 1);

    Label1 = new QLabel(QStringLiteral("Информационный сайт учреждения"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = Label1->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPointSize(9);
    Label1->setFont(font);
    Label1->setStyleSheet(QStringLiteral("color: maroon;"));
    Label1->setCursor(Qt::PointingHandCursor);
    // Without tracking, the label would get move events only while a mouse button is held, and
    // hovering would not enlarge it.
    Label1->setMouseTracking(true);
    Label1->setContentsMargins(0, 0, 8, 0);
    // A QLabel has no clicked signal, so clicks, moves and leaving are picked up in eventFilter.
    Label1->installEventFilter(this);
    layout->addWidget(Label1);

    ProgressBar1 = new QProgressBar(central);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    setCentralWidget(central);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (started_)
        return;
    // Show events can come again, and the login runs its own event loops inside this one, so the
    // flag is set before FormShow to keep the startup from being entered twice. The signal may be
    // emitted before the program's loop runs, which is why main connects it queued.
    started_ = true;
    if (!FormShow())
        emit programEnded();
}

bool TForm1::FormShow()
{
    // A connection already open is dropped first, so that the new one is made with the settings
    // read next.
    db::Database& database = dmV->IBDatabase1;
    if (database.connected())
        database.close();
    readStartupSettings(settingsPath);
    if (!connectToRegister())
        return false;
    loadRequisites();
    applyRoleRules(database.userName());
    StatusBar1->showMessage(kConnected + text::formatDate(QDate::currentDate()));
    return true;
}

// Asks for the password until the connection is made; false when the user
// gives up. The database's own reason goes on a line below the message, so
// that an unreachable or locked database is told apart from a wrong password.
// A user name or password with a character the connection's Windows-1251
// cannot carry is a failed login too; a cancelled prompt is asked about
// without a word about the password.
bool TForm1::connectToRegister()
{
    db::Database& database = dmV->IBDatabase1;
    for (;;) {
        // Set again on every pass, so a retry starts from the configured path, user and role and
        // not from what the failed attempt left behind.
        database.loginPrompt = true;
        database.databaseName = DBPath;
        database.params = {QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=") + DBUser,
                           QStringLiteral("sql_role_name=") + DBRole};
        QString message;
        // The handlers only choose the text; the box after them is shared. OK goes round the loop
        // again, and any other answer ends the login.
        try {
            database.open();
            return true;
        } catch (const db::LoginCancelled&) {
            message = kLoginCancelled;
        } catch (const db::DatabaseError& error) {
            message = kLoginFailed + QLatin1Char('\n') + error.message();
        } catch (const text::EncodingError& error) {
            message = kLoginFailed + QLatin1Char('\n') + error.message();
        }
        const ui::MsgResult answer = ui::messageBox(message, ui::MsgKind::Error, ui::mbOKCancel, this);
        if (answer != ui::MsgResult::OK)
            return false;
    }
}

void TForm1::loadRequisites()
{
    db::Query& requisites = dmV->IBQuery2;
    requisites.reopen();
    // An empty result gives two empty names, and the title set in the constructor is replaced even
    // then. The test comes first because there is no row to read fields from.
    InstitutionFullName = requisites.isEmpty() ? QString() : requisites.fieldByName("NAME_FULL").asString();
    InstitutionName = requisites.isEmpty() ? QString() : requisites.fieldByName("NAME").asString();
    setWindowTitle(InstitutionFullName);
    requisites.close();
}

void TForm1::applyRoleRules(const QString& userName)
{
    // A name is looked up among the menu items first and then among the toolbar buttons; one found
    // in neither is passed over, and commands not listed keep their state.
    for (const CommandState& command : roleCommandStates(userName, DBRole)) {
        if (QAction* item = menuItem(command.name))
            item->setEnabled(command.enabled);
        else if (auto* button = findChild<QToolButton*>(command.name))
            button->setEnabled(command.enabled);
    }
}

// The status line keeps the connection message for the whole session;
// hovering over the menu, whose items carry no tips, must not wipe it.
bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose()
{
    // A transaction cannot outlive its connection, so open work is committed before the close and
    // is kept on exit.
    if (dmV->IBTransaction1.inTransaction())
        dmV->IBTransaction1.commit();
    dmV->IBDatabase1.close();
}

void TForm1::endOnSignal()
{
    if (ending_)
        return;
    // Keeps a repeated request from connecting the slot a second time. Nothing is closed here.
    ending_ = true;
    // A report repaints through the event loop while it runs; the loop is
    // about to wait for events only when no command is midway.
    connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock, this,
            &TForm1::endWhenIdle);
}

void TForm1::endWhenIdle()
{
    // Hiding a modal form ends its loop; the command that showed it then
    // finishes, and the next idle moment comes back here until the
    // program's own loop has ended.
    bool hidden = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Other non-modal windows don't hold up a command and are left alone.
        const bool blocking = window->windowModality() != Qt::NonModal || window->windowType() == Qt::Popup;
        if (window != this && window->isVisible() && blocking) {
            window->hide();
            hidden = true;
        }
    }
    // After hiding something, the waiting commands must first return, so closing is left to a
    // later idle moment. Once the window itself is hidden, further calls do nothing.
    if (hidden || !isVisible())
        return;
    // Closing first lets closeEvent commit and disconnect. The explicit quit is needed because
    // another window still open would keep the program running.
    close();
    QCoreApplication::quit();
}

void TForm1::N4Click()
{
    close();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease: Label1Click(); break;
        case QEvent::MouseMove: Label1MouseMove(); break;
        case QEvent::Leave: Label1MouseLeave(); break;
        default: break;
        }
    }
    // The event is passed on in each case, so the label still handles it as usual.
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Label1Click()
{
    const QString address = readInfoUrl(settingsPath).trimmed();
    if (address.isEmpty())
        return;
    // A bare host name gets the http scheme here, while a path to a local file becomes a file
    // address, which isWebAddress then refuses.
    const QUrl url = QUrl::fromUserInput(address);
    if (!isWebAddress(url)) {
        ui::messageBox(QStringLiteral("Адрес информационного сайта (InfoURL в файле Reg.INI) не открыт: "
                                      "открываются только адреса http и https.\n%1")
                           .arg(address),
                       ui::MsgKind::Warning, ui::mbOK, this);
        return;
    }
    QDesktopServices::openUrl(url);
}

void TForm1::Label1MouseMove()
{
    setLabelSize(Label1, 10);
}

void TForm1::Label1MouseLeave()
{
    // The same size as buildCentralArea sets; the two must agree, or the label would not return to
    // its first look.
    setLabelSize(Label1, 9);
}
