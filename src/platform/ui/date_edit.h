#pragma once

#include "platform/ui/data_control.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;

namespace ui {

// A date box that may be empty: dd.MM.yyyy typed into a mask, or picked
// from a calendar. An empty box is the null date (the "0" of the register's
// dialogs). A typed text that is no date is refused with a message and the
// previous date comes back.
class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    QDate date() const { return date_; }
    void setDate(const QDate& date);  // a null date empties the box
    void clear() { setDate(QDate()); }
    bool isEmpty() const { return date_.isNull(); }
    QString text() const;  // what the box shows; "" when empty

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Opens the calendar on the box's date (today when empty).
    void showCalendar();

signals:
    void dateChanged(const QDate& date);  // the user changed the date, or setDate did

protected:
    // The date the box's text stands for: a null date when the box is
    // empty, nothing when the text is no date.
    std::optional<QDate> typedDate() const;
    QString invalidDateMessage() const;
    // Shows a date without telling anyone.
    void showDate(const QDate& date);

    // Steps a bound box takes in place of the plain box's: whether a change
    // may start, what typing does, committing the typed text, and storing a
    // date set by the calendar or by setDate.
    virtual bool beginChange() { return true; }
    virtual void textTyped() {}
    virtual void commitTyped();
    virtual void storeDate(const QDate& date);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;      // owned (child)
    QToolButton* button_;  // owned (child)
    QDate date_;
    bool readOnly_ = false;
    bool typed_ = false;
};

// The date box bound to a date field.
class TDBDateEdit : public TDateEdit, public DataControl {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);

    void setFieldReadOnly(bool readOnly);

protected:
    bool beginChange() override;
    void textTyped() override;
    void commitTyped() override;
    void storeDate(const QDate& date) override;

private:
    void showField();
};

}  // namespace ui
