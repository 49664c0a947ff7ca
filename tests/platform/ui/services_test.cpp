// Message boxes, modal showing, the login prompt and the error display.

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/ui/error_display.h"
#include "platform/ui/fonts.h"
#include "platform/ui/login_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "support/db/temp_database.h"
#include "support/gui/gui_harness.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

using ui::MsgKind;
using ui::MsgResult;

// Runs `act` on the real message box once it is up, then shows it.
MsgResult withRealBox(const QString& text, MsgKind kind, int buttons, std::function<void(QMessageBox&)> act,
                      QStringList* buttonTexts = nullptr, QMessageBox::Icon* icon = nullptr)
{
    // The zero timer is queued before the box opens and fires inside the box's own event loop,
    // because messageBox blocks until the box closes. Capturing by reference is sound for the same
    // reason: this frame stays alive while the box is up. `act` has to end the box, or the call
    // below would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), text);
        // The button texts and the icon are copied out while the box still exists; a caller that
        // doesn't need them leaves the pointers null.
        if (buttonTexts) {
            for (QAbstractButton* b : box->buttons())
                *buttonTexts << b->text();
        }
        if (icon)
            *icon = box->icon();
        act(*box);
    });
    return ui::messageBox(text, kind, buttons);
}

// Matches the whole text exactly. When nothing matches it records a failure without stopping the
// test and returns null, so the caller has to check the pointer before clicking.
QAbstractButton* buttonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons()) {
        if (b->text() == text)
            return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// One click to try: the button set asked for, the label to press and the result messageBox should
// return.
struct ButtonCase {
    int buttons;
    // UTF-8 bytes, turned into a QString with fromUtf8 before they are compared with a label.
    const char* clicked;
    MsgResult expected;
};

TEST(MessageBox, EachButtonReportsItselfWithRussianText)
{
    // Sets with two buttons appear twice, once for each button. The last row joins two flags by
    // hand, so a mask without a ready-made name has to work as well.
    const ButtonCase cases[] = {
        {ui::mbOK, "ОК", MsgResult::OK},
        {ui::mbOKCancel, "ОК", MsgResult::OK},
        {ui::mbOKCancel, "Отмена", MsgResult::Cancel},
        {ui::mbYesNo, "Да", MsgResult::Yes},
        {ui::mbYesNo, "Нет", MsgResult::No},
        {ui::mbOK | ui::mbNo, "Нет", MsgResult::No},
    };
    for (const ButtonCase& c : cases) {
        const MsgResult result = withRealBox("Вопрос", MsgKind::Confirmation, c.buttons, [&](QMessageBox& box) {
            if (QAbstractButton* b = buttonWithText(box, QString::fromUtf8(c.clicked)))
                b->click();
        });
        EXPECT_EQ(result, c.expected) << c.clicked;
    }
}

TEST(MessageBox, ShowsOnlyTheAskedButtonsAndTheKindsIcon)
{
    QStringList texts;
    // Starts at a value no check below expects, so a match can only come from the real box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    withRealBox(
        "Сообщение", MsgKind::Error, ui::mbYesNo, [](QMessageBox& box) { box.close(); }, &texts, &icon);
    // The order of the buttons isn't under test, so the labels are sorted before the comparison;
    // "Да" comes before "Нет".
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Да", "Нет"}));
    EXPECT_EQ(icon, QMessageBox::Critical);

    const std::pair<MsgKind, QMessageBox::Icon> icons[] = {
        {MsgKind::Information, QMessageBox::Information},
        {MsgKind::Warning, QMessageBox::Warning},
        {MsgKind::Confirmation, QMessageBox::Question},
    };
    // The Error kind was checked above, so this loop takes the other kinds. The same `icon`
    // variable is overwritten on each pass.
    for (const auto& [kind, expected] : icons) {
        withRealBox(
            "x", kind, ui::mbOK, [](QMessageBox& box) { box.close(); }, nullptr, &icon);
        EXPECT_EQ(icon, expected);
    }
}

// withRealBox passes no caption to messageBox, so the title seen here is chosen from the kind
// alone.
TEST(MessageBox, WithoutACaptionIsTitledByItsKind)
{
    const std::pair<MsgKind, QString> titles[] = {
        {MsgKind::Information, "Информация"},
        {MsgKind::Warning, "Предупреждение"},
        {MsgKind::Error, "Ошибка"},
        {MsgKind::Confirmation, "Подтверждение"},
    };
    for (const auto& [kind, expected] : titles) {
        QString title;
        withRealBox("x", kind, ui::mbOK, [&title](QMessageBox& box) {
            title = box.windowTitle();
            box.close();
        });
        EXPECT_EQ(title, expected);
    }
}

TEST(MessageBox, AShortTextLeavesRoomForTheWholeTitle)
{
    for (const char* caption : {"", "Выгружать данные"}) {
        int width = 0;
        QString title;
        // withRealBox can't pass a caption, so this test sets its own timer. The width and title
        // are read while the box is shown, before it is closed.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            title = box->windowTitle();
            box->close();
        });
        ui::messageBox("Да", MsgKind::Information, ui::mbOK, nullptr, QString::fromUtf8(caption));
        // The title is measured in bold, a wider estimate than the plain application font. A title
        // that measures 130 pixels needs a box at least 230 pixels wide.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title bar's icon and three buttons take some 100 pixels beside the title.
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
    }
}

TEST(MessageBox, BelongsToTheActiveWindowSoItStandsInFrontOfIt)
{
    QWidget main;
    main.show();
    QDialog dialog(&main);
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    // Activation may arrive later through the event loop, so the helper waits until the
    // application reports the dialog as active instead of relying on the request alone.
    const auto activateDialog = [&] {
        QApplication::setActiveWindow(&dialog);
        return gui_test::waitFor([&] { return QApplication::activeWindow() == &dialog; });
    };
    ASSERT_TRUE(activateDialog());

    QWidget* parent = nullptr;
    // No owner is given here, so the parent has to come from the active window: the dialog, not
    // the main window under it.
    withRealBox("x", MsgKind::Warning, ui::mbOK, [&](QMessageBox& box) {
        parent = box.parentWidget();
        box.close();
    });
    EXPECT_EQ(parent, &dialog);
    ASSERT_TRUE(activateDialog());  // as the window manager does when the box closes
    // The scripted service is created only now, because the check above needed a real box. From
    // here on, calls are answered from the queue and recorded with their owner.
    gui_test::ScriptedMessages messages;
    messages.answer(MsgResult::OK).answer(MsgResult::OK);
    ui::messageBox("без владельца", MsgKind::Information);
    // The owner passed is a field inside the dialog, yet the recorded owner is the dialog itself:
    // a child widget is resolved to its window.
    ui::messageBox("от поля диалога", MsgKind::Information, ui::mbOK, field);
    // A fatal check, since the lines below index into the list and would read past its end if a
    // call were not recorded.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].owner, &dialog);
    EXPECT_EQ(messages.shown[1].owner, &dialog);
}

// Closing the window gives Closed even for the OK and Cancel set, where Escape gives Cancel, so
// callers can tell a dismissed box from a pressed button.
TEST(MessageBox, CloseBoxIsToldApartFromEveryButton)
{
    // The cast gives the elements of the braced list one common type, which the loop needs to
    // deduce the list's type.
    for (int buttons : {int(ui::mbOK), ui::mbOKCancel, ui::mbYesNo}) {
        const MsgResult result =
            withRealBox("Закрыть EXCEL?", MsgKind::Information, buttons, [](QMessageBox& box) { box.close(); });
        EXPECT_EQ(result, MsgResult::Closed) << buttons;
    }
}

TEST(MessageBox, EscapeIsCancelOnlyWhenTheBoxHasCancel)
{
    // The key goes to the box itself, so its own key handling decides the result; nothing is
    // clicked by the script.
    auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    EXPECT_EQ(withRealBox("a", MsgKind::Confirmation, ui::mbOKCancel, escape), MsgResult::Cancel);
    EXPECT_EQ(withRealBox("b", MsgKind::Information, ui::mbOK, escape), MsgResult::Closed);
    EXPECT_EQ(withRealBox("c", MsgKind::Confirmation, ui::mbYesNo, escape), MsgResult::Closed);
}

TEST(MessageBox, ScriptedServiceAnswersAndRecords)
{
    gui_test::ScriptedMessages messages;
    // Answers are used in the order they are queued: No goes to the first question and Closed to
    // the second.
    messages.answer(MsgResult::No).answer(MsgResult::Closed);
    EXPECT_EQ(ui::messageBox("Вы уверены?", MsgKind::Confirmation, ui::mbYesNo), MsgResult::No);
    // No button set is passed; the record checked at the end shows that the default is OK alone.
    EXPECT_EQ(ui::messageBox("Закрыть EXCEL?", MsgKind::Information), MsgResult::Closed);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(messages.shown[0].buttons, ui::mbYesNo);
    EXPECT_EQ(messages.shown[1].buttons, ui::mbOK);
}

// A dialog that notes when its show event ran.
class NotingDialog : public QDialog {
public:
    // Stays true after the dialog is hidden, so a test can tell afterwards that it really was
    // shown.
    bool shownOnce = false;

protected:
    void showEvent(QShowEvent* event) override
    {
        shownOnce = true;
        QDialog::showEvent(event);
    }
};

// The script ends the dialog itself with done(7) and hands back result(), so 7 travels from the
// dialog through the script to the caller of showModal. The event flag proves that the dialog was
// really shown and not merely passed to the script.
TEST(Modal, ScriptWorksTheShownDialogAndItsCodeIsReturned)
{
    gui_test::ScriptedModals modals;
    NotingDialog dialog;
    // The scripted service records dialogs by object name, which is what the last check compares.
    dialog.setObjectName("Form4");
    modals.answer([](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        d.done(7);
        return d.result();
    });
    EXPECT_EQ(ui::showModal(dialog), 7);
    EXPECT_TRUE(dialog.shownOnce);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(modals.shown, QStringList{"Form4"});
}

TEST(Modal, DialogLeftOpenByTheScriptIsClosedWithItsCode)
{
    gui_test::ScriptedModals modals;
    QDialog dialog;
    // The script returns a code without closing anything. showModal then has to hide the dialog
    // and store that code as its result, as if the user had ended it.
    modals.answer([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A book opens a card, and the card later opens the book: the book now
// belongs to the card, and no window becomes its own ancestor (the
// modality checks would walk that chain for ever).
TEST(Modal, AFormOpenedFromTheFormItOpenedBelongsToItWithoutACycle)
{
    gui_test::ScriptedModals modals;
    QWidget main;
    QDialog book, card;
    gui_test::focus(&main);
    // This answer runs while the book is open. It queues a second answer and shows the card from
    // inside, so the two modal calls are nested and the card returns first.
    modals.answer([&](QDialog&) {
        gui_test::focus(&book);
        modals.answer([](QDialog&) { return int(QDialog::Accepted); });
        return ui::showModal(card);
    });
    ui::showModal(book);
    // Fatal, because the rest only makes sense if the card really belonged to the book: that is
    // the link which must be undone below.
    ASSERT_EQ(card.windowHandle()->transientParent(), book.windowHandle());

    gui_test::focus(&card);
    modals.answer([](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_EQ(ui::showModal(book), QDialog::Accepted);
    EXPECT_EQ(book.windowHandle()->transientParent(), card.windowHandle());
    // With the book now under the card, the old link from card to book has to be gone; keeping
    // both would give book, card, book and so on without end.
    EXPECT_EQ(card.windowHandle()->transientParent(), nullptr);
}

TEST(Modal, WithoutAServiceTheDialogRunsItsOwnLoop)
{
    QDialog dialog;
    // No scripted service exists in this test, so showModal blocks in a real loop. The timer must
    // be queued beforehand, as nothing after the call runs until the dialog is accepted.
    QTimer::singleShot(0, &dialog, [&] { dialog.accept(); });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
}

TEST(LoginPrompt, AsksWithTheNamePrefilledAndReturnsWhatWasTyped)
{
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Database Login");
        auto* user = gui_test::find<QLineEdit>(&d, "UserName");
        auto* password = gui_test::find<QLineEdit>(&d, "Password");
        EXPECT_EQ(user->text(), "doctor");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        user->setText("SYSDBA");
        password->setText("secret");
        // Clicking OK sets the dialog's result, which the script returns; promptLogin turns it
        // into true and writes both typed values into the request.
        gui_test::click(gui_test::find<QPushButton>(&d, "OKButton"));
        return d.result();
    });
    db::LoginRequest request{"/var/lib/register/main.fdb", "doctor", QString()};
    ASSERT_TRUE(ui::promptLogin(request));
    EXPECT_EQ(request.userName, "SYSDBA");
    EXPECT_EQ(request.password, "secret");
}

TEST(LoginPrompt, CancelLeavesTheRequestAlone)
{
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog& d) {
        // A password is typed before cancelling, so the empty password checked below shows that
        // the typed text was dropped and not just never entered.
        gui_test::find<QLineEdit>(&d, "Password")->setText("typed");
        gui_test::click(gui_test::find<QPushButton>(&d, "CancelButton"));
        return d.result();
    });
    db::LoginRequest request{"db", "doctor", QString()};
    EXPECT_FALSE(ui::promptLogin(request));
    EXPECT_EQ(request.userName, "doctor");
    EXPECT_TRUE(request.password.isEmpty());
}

TEST(LoginPrompt, IsTheDatabasesPromptOnceInstalled)
{
    testsupport::TempDatabase created;
    db::Database database("IBDatabase1");
    database.databaseName = created.path();
    // The user_name parameter supplies the name that the prompt shows prefilled; the script then
    // replaces it, and userName() must report the typed one.
    database.params = {"lc_ctype=WIN1251", "user_name=doctor"};
    database.loginPrompt = true;
    ui::installLoginPrompt();
    gui_test::ScriptedModals modals;
    modals.answer([](QDialog& d) {
        auto* user = gui_test::find<QLineEdit>(&d, "UserName");
        EXPECT_EQ(user->text(), "doctor");
        user->setText("SYSDBA");
        gui_test::find<QLineEdit>(&d, "Password")->setText("any");
        gui_test::click(gui_test::find<QPushButton>(&d, "OKButton"));
        return d.result();
    });
    database.open();
    EXPECT_TRUE(database.connected());
    EXPECT_EQ(database.userName(), "SYSDBA");
    // The connection has to be closed, so that the next open() goes through the prompt again.
    database.close();

    modals.answer([](QDialog& d) {
        gui_test::click(gui_test::find<QPushButton>(&d, "CancelButton"));
        return d.result();
    });
    EXPECT_THROW(database.open(), db::DatabaseError) << "a cancelled prompt connects nobody";
    EXPECT_FALSE(database.connected());
    // The provider is set on the class and not on this object, so it would outlive the test.
    // Clearing it keeps later tests from getting the prompt.
    db::Database::setLoginProvider(nullptr);
}

TEST(ErrorDisplay, DatabaseErrorShowsItsMessageAndAbortIsSilent)
{
    gui_test::ScriptedMessages messages;
    // One answer is enough for two exceptions, because Abort must not open a box at all.
    messages.answer(MsgResult::OK);
    ui::showException(std::make_exception_ptr(db::DatabaseError("violation of FOREIGN KEY", -530)));
    ui::showException(std::make_exception_ptr(db::Abort()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "violation of FOREIGN KEY");
    EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
}

// The message is optional: Abort gives none, while a thrown value that is no exception object,
// such as the number 42, still has to give some text. value_or makes a missing text and an empty
// one fail alike.
TEST(ErrorDisplay, MessagesOfOtherExceptions)
{
    EXPECT_EQ(ui::exceptionMessage(std::make_exception_ptr(std::runtime_error("Файл не найден"))),
              QString("Файл не найден"));
    EXPECT_FALSE(ui::exceptionMessage(std::make_exception_ptr(db::Abort())).has_value());
    EXPECT_FALSE(ui::exceptionMessage(std::make_exception_ptr(42)).value_or("").isEmpty());
}

TEST(ErrorDisplay, HandlerExceptionIsShownAndTheProgramGoesOn)
{
    gui_test::RecordedErrors errors;
    QPushButton button;
    int runs = 0;
    // guarded wraps the handler so that the exception is caught inside the slot and never passes
    // through Qt's signal code. Both clicks therefore return normally and each adds one message.
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded([&] {
        ++runs;
        throw db::DatabaseError("lock conflict on no wait transaction");
    }));
    button.click();
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(errors.messages,
              QStringList({"lock conflict on no wait transaction", "lock conflict on no wait transaction"}));
}

TEST(ErrorDisplay, ExceptionEscapingAnEventReachesTheApplicationsDisplay)
{
    gui_test::RecordedErrors errors;
    bool after = false;
    // Nothing guards this handler, so its exception leaves the timer's slot and has to be caught
    // where the application delivers events. The second timer shows that the loop keeps running
    // afterwards.
    QTimer::singleShot(0, [] { throw std::runtime_error("из обработчика"); });
    QTimer::singleShot(0, [&] { after = true; });
    EXPECT_TRUE(gui_test::waitFor([&] { return after; }));
    EXPECT_EQ(errors.messages, QStringList{"из обработчика"});
}

}  // namespace

namespace {

TEST(Fonts, CourierNewStandInIsFixedPitch)
{
    const QFont font = ui::courierNewFont(10, true);
    // QFontInfo describes the font the system really matched, while QFont holds only what was
    // requested; a proportional substitute would fail here.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), 10);
    // The exact family can be checked only on a machine that has it installed; elsewhere any
    // fixed-pitch match is enough.
    if (QFontDatabase::hasFamily("Liberation Mono")) {
        EXPECT_EQ(QFontInfo(font).family(), "Liberation Mono");
    }
}

}  // namespace
