#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace ui {

// An edit mask in the register's notation ("000\-000\-000 00;1;_", "L00.0"):
// the mask, whether literals are stored with the value (default yes), and
// the character shown in unfilled places (default "_"). It translates to a
// QLineEdit input mask and converts between what the box shows and what the
// field stores.
class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return slots_.empty(); }
    QString qtInputMask() const;  // for QLineEdit::setInputMask
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // The stored value for the box's display text: unfilled places become
    // blanks, literals are kept or dropped as the mask says; a box with no
    // place filled stores "" (empty).
    QString storedValue(const QString& displayText) const;
    // The text to put in the box for a stored value.
    QString editText(const QString& stored) const;
    // Every required place is filled (or nothing at all is filled).
    bool isComplete(const QString& displayText) const;

private:
    enum class Kind { Literal, Digit, Letter, AlphaNumeric, AnyChar, DigitOrSign };
    struct Slot {
        Kind kind;
        bool required;
        QChar literal;     // for Kind::Literal
        QChar caseSwitch;  // '>', '<' or '!' starting before this slot; null when none
    };
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

}  // namespace ui
