/*
 * Parses a mask into slots, one for each character place in the box, and every conversion walks
 * that list. Slot i therefore matches character i of the displayed text; a case switch takes no
 * place and is attached to the slot after it. storedValue() and editText() are counterparts and
 * must agree on whether literals occupy a position in the stored value.
 */
#include "platform/ui/edit_mask.h"

#include <QStringList>

namespace ui {
namespace {

// Characters that mean something in a Qt input mask and must be escaped
// when they stand as literals.
const QString kQtMaskMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");

}  // namespace

EditMask::EditMask(const QString& mask)
{
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString body = parts.value(0);
    // Only "0" drops the literals; a missing second part or any other text keeps the default of
    // storing them.
    if (parts.size() > 1 && parts[1].trimmed() == QLatin1String("0"))
        saveLiterals_ = false;
    if (parts.size() > 2 && !parts[2].isEmpty())
        blank_ = parts[2].at(0);

    QChar pendingCase;
    // Hands the pending case switch to the new slot and clears it, so that it is output once. A
    // switch with no slot after it has no effect.
    auto add = [&](Kind kind, bool required, QChar literal = QChar()) {
        slots_.push_back({kind, required, literal, pendingCase});
        pendingCase = QChar();
    };
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        switch (c.unicode()) {
        case '\\':
            // The escaped character is consumed here, so it is not read as a mask code: "00\-0"
            // gives two digits, a literal hyphen and a digit. A lone backslash at the end adds
            // nothing.
            if (i + 1 < body.size())
                add(Kind::Literal, false, body[++i]);
            break;
        case '>':
        case '<':
            // "<>" ends case conversion, which Qt writes as "!". Both characters are consumed,
            // otherwise the ">" would start upper case.
            if (c == QLatin1Char('<') && i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
                pendingCase = QLatin1Char('!');
                ++i;
            } else {
                pendingCase = c;
            }
            break;
        case '!':  // a trimming flag of the notation; nothing to show
            break;
        case '0': add(Kind::Digit, true); break;
        case '9': add(Kind::Digit, false); break;
        case '#': add(Kind::DigitOrSign, false); break;
        case 'L': add(Kind::Letter, true); break;
        case 'l': add(Kind::Letter, false); break;
        case 'A': add(Kind::AlphaNumeric, true); break;
        case 'a': add(Kind::AlphaNumeric, false); break;
        case 'C': add(Kind::AnyChar, true); break;
        case 'c': add(Kind::AnyChar, false); break;
        // The register shows dates as dd.MM.yyyy and times as hh:mm.
        case '/': add(Kind::Literal, false, QLatin1Char('.')); break;
        case ':': add(Kind::Literal, false, QLatin1Char(':')); break;
        case '_': add(Kind::Literal, false, QLatin1Char(' ')); break;
        default: add(Kind::Literal, false, c); break;
        }
    }
}

QString EditMask::qtInputMask() const
{
    if (slots_.empty())
        return QString();
    QString out;
    for (const Slot& slot : slots_) {
        if (!slot.caseSwitch.isNull())
            out += slot.caseSwitch;
        switch (slot.kind) {
        case Kind::Literal:
            // Without the backslash Qt would take a literal such as "A" or "0" for an input place,
            // and the slots would no longer line up with the text.
            if (kQtMaskMeta.contains(slot.literal))
                out += QLatin1Char('\\');
            out += slot.literal;
            break;
        // The digit codes are swapped between the notations: "0" is required here but optional in
        // Qt, where "9" is the required one. The mask "L00.0" becomes "A99.9;_".
        case Kind::Digit: out += QLatin1Char(slot.required ? '9' : '0'); break;
        case Kind::DigitOrSign: out += QLatin1Char('#'); break;
        case Kind::Letter: out += QLatin1Char(slot.required ? 'A' : 'a'); break;
        case Kind::AlphaNumeric: out += QLatin1Char(slot.required ? 'N' : 'n'); break;
        case Kind::AnyChar: out += QLatin1Char(slot.required ? 'X' : 'x'); break;
        }
    }
    out += QLatin1Char(';');
    out += blank_;
    return out;
}

QString EditMask::storedValue(const QString& displayText) const
{
    QString out;
    bool anyFilled = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Text shorter than the mask counts as unfilled from its end on.
        const QChar shown = qsizetype(i) < displayText.size() ? displayText[qsizetype(i)] : blank_;
        if (slots_[i].kind == Kind::Literal) {
            if (saveLiterals_)
                out += slots_[i].literal;
            continue;
        }
        const bool filled = shown != blank_ && shown != QLatin1Char(' ');
        anyFilled = anyFilled || filled;
        // A space keeps the place, so later characters stay in position. With mask "000\-000;0;_"
        // the text "12_-4__" is stored as "12 4" followed by two spaces.
        out += filled ? shown : QLatin1Char(' ');
    }
    // Without this, an untouched box would store blanks and literals instead of an empty value.
    return anyFilled ? out : QString();
}

QString EditMask::editText(const QString& stored) const
{
    QString out;
    qsizetype pos = 0;
    for (const Slot& slot : slots_) {
        if (slot.kind == Kind::Literal) {
            out += slot.literal;
            // The literal shown comes from the mask; the stored one is only skipped. When literals
            // are not stored, the position stays put, so "12 4" under "000\-000;0;_" shows as
            // "12_-4__".
            if (saveLiterals_)
                ++pos;
            continue;
        }
        const QChar c = pos < stored.size() ? stored[pos] : QLatin1Char(' ');
        ++pos;
        out += c == QLatin1Char(' ') ? blank_ : c;
    }
    return out;
}

bool EditMask::isComplete(const QString& displayText) const
{
    bool anyFilled = false;
    bool missing = false;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].kind == Kind::Literal)
            continue;
        const QChar shown = qsizetype(i) < displayText.size() ? displayText[qsizetype(i)] : blank_;
        const bool filled = shown != blank_ && shown != QLatin1Char(' ');
        anyFilled = anyFilled || filled;
        missing = missing || (slots_[i].required && !filled);
    }
    // An untouched box passes so that a field can be left empty. For the mask "00", "__" and "12"
    // are complete and "1_" is not.
    return !anyFilled || !missing;
}

}  // namespace ui
