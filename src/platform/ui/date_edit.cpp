/*
 * Edits a date as masked text or through a popup calendar, and binds the same box to a database
 * field in the derived class. Typing only marks the text as pending in typed_; leaving the box or
 * pressing Enter commits it through commitTyped(), while the calendar and setDate() go through
 * storeDate(). The plain box keeps the result in date_, and the bound box overrides these steps to
 * send the value through its link, whose callbacks read the text back or show the field again.
 */
#include "platform/ui/date_edit.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/text/formats.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/message_box.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    edit_->setObjectName("DateText");
    edit_->setInputMask("99.99.9999;_");
    button_->setObjectName("CalendarButton");
    button_->setText("...");
    button_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);

    // textEdited fires for the user's typing and not for setText(), so showDate() can restore the
    // old date here without coming back.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (!beginChange()) {
            showDate(date_);
            return;
        }
        typed_ = true;
        textTyped();
    });
    connect(button_, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

QString TDateEdit::text() const
{
    return text::formatDate(date_);
}

void TDateEdit::setDate(const QDate& date)
{
    // With typed text pending, even the same date goes on, so that it replaces that text.
    if (date == date_ && !typed_)
        return;
    if (!beginChange())
        return;
    storeDate(date);
}

void TDateEdit::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    edit_->setReadOnly(readOnly);
    button_->setEnabled(!readOnly);
}

void TDateEdit::showCalendar()
{
    if (readOnly_ || !beginChange())
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName("CalendarPopup");
    auto* calendar = new QCalendarWidget(popup);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(date_.isNull() ? QDate::currentDate() : date_);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    // close() defers the popup's deletion (WA_DeleteOnClose), so the calendar is still alive when
    // its own signal returns.
    connect(calendar, &QCalendarWidget::activated, this, [this, popup](const QDate& picked) {
        popup->close();
        storeDate(picked);
    });
    connect(calendar, &QCalendarWidget::clicked, this, [this, popup](const QDate& picked) {
        popup->close();
        storeDate(picked);
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

std::optional<QDate> TDateEdit::typedDate() const
{
    // displayText() includes the mask's blanks: "__.__.____" has no digit and gives a null date,
    // while "05.0_.____" fails to parse and gives nothing.
    const QString shown = edit_->displayText();
    if (!shown.contains(QRegularExpression("[0-9]")))
        return QDate();
    return text::parseDate(shown);
}

QString TDateEdit::invalidDateMessage() const
{
    return QStringLiteral("\"%1\" - неверная дата.").arg(edit_->displayText());
}

void TDateEdit::showDate(const QDate& date)
{
    date_ = date;
    typed_ = false;
    edit_->setText(date.isNull() ? QString() : date.toString("dd.MM.yyyy"));
}

void TDateEdit::commitTyped()
{
    const std::optional<QDate> typed = typedDate();
    if (!typed) {
        messageBox(invalidDateMessage(), MsgKind::Error, mbOK, this);
        showDate(date_);
        return;
    }
    storeDate(*typed);
}

void TDateEdit::storeDate(const QDate& date)
{
    // Compared before showDate() overwrites date_.
    const bool changed = date != date_;
    showDate(date);
    if (changed)
        emit dateChanged(date_);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && typed_) {
        // Losing focus to a popup, such as the calendar or a context menu, leaves the text
        // pending.
        const bool left =
            event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        const bool entered =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (left || entered) {
            // Cleared first, since a message box shown by the commit takes the focus and the
            // resulting FocusOut would commit again.
            typed_ = false;
            commitTyped();
        }
    }
    return QWidget::eventFilter(watched, event);
}

TDBDateEdit::TDBDateEdit(QWidget* parent) : TDateEdit(parent), DataControl(this)
{
    link_->readFromField = [this] { showField(); };
    // Throwing keeps an invalid text out of the field; an empty box clears the field instead of
    // storing a date.
    link_->writeToField = [this] {
        const std::optional<QDate> typed = typedDate();
        if (!typed)
            throw db::DatabaseError(invalidDateMessage());
        if (typed->isNull())
            field()->clear();
        else
            field()->setAsDate(*typed);
    };
    showField();
}

void TDBDateEdit::setFieldReadOnly(bool readOnly)
{
    setLinkReadOnly(readOnly);
}

bool TDBDateEdit::beginChange()
{
    return link_->edit();
}

void TDBDateEdit::textTyped()
{
    link_->setModified();
}

void TDBDateEdit::commitTyped()
{
    // date_ is not set here: it changes when the update leads back to showField(), so the
    // comparison has to follow updateRecord().
    const QDate before = date();
    link_->updateRecord();
    if (date() != before)
        emit dateChanged(date());
}

void TDBDateEdit::storeDate(const QDate& date)
{
    const QDate before = this->date();
    // The date must be in the box before updateRecord(), because writeToField takes it from the
    // text through typedDate().
    showDate(date);
    link_->setModified();
    link_->updateRecord();
    if (this->date() != before)
        emit dateChanged(this->date());
}

void TDBDateEdit::showField()
{
    const db::Field* f = field();
    showDate(f ? f->asDate() : QDate());
    TDateEdit::setReadOnly(!link_->canModify());
}

}  // namespace ui
