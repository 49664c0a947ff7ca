#include "platform/office/cell_input.h"

namespace office {
namespace {

constexpr int kMaxExactDigits = 15;  // what a double (and Excel) keeps exactly

const QDate kEpoch(1899, 12, 30);  // day 0 as Excel counts from 01.03.1900 on

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int countDigits(QStringView s)
{
    int n = 0;
    for (QChar c : s)
        n += isDigit(c) ? 1 : 0;
    return n;
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// "12", "-3", "+7", "2,5", "-0,25": digits with an optional sign and one
// decimal comma. The integer part keeps its digits: "007" and "0012,5" are
// not numbers, "0", "0,5" are.
bool readNumber(QStringView s, double& value)
{
    QStringView body = s;
    const bool negative = body.startsWith(u'-');
    if (negative || body.startsWith(u'+'))
        body = body.mid(1);
    const qsizetype comma = body.indexOf(u',');
    const QStringView whole = comma < 0 ? body : body.left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : body.mid(comma + 1);
    if (!allDigits(whole) || (comma >= 0 && !allDigits(fraction)))
        return false;
    if (whole.size() > 1 && whole.front() == u'0')
        return false;
    if (countDigits(body) > kMaxExactDigits)
        return false;
    // At most 15 digits: they and the power of ten are exact doubles, so one
    // division gives the double nearest to the decimal, as parsing its text would.
    qint64 digits = 0;
    for (QStringView part : {whole, fraction})
        for (QChar c : part)
            digits = digits * 10 + (c.unicode() - u'0');
    double scale = 1;
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    value = double(digits) / scale;
    if (negative)
        value = -value;
    return true;
}

// "01.02.2010" or "1.2.2010": a real calendar day from 01.03.1900 on.
bool readDate(QStringView s, QDate& date)
{
    const qsizetype first = s.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : s.indexOf(u'.', first + 1);
    if (first < 1 || first > 2 || second - first - 1 < 1 || second - first - 1 > 2)
        return false;
    const QStringView day = s.left(first);
    const QStringView month = s.mid(first + 1, second - first - 1);
    const QStringView year = s.mid(second + 1);
    if (year.size() != 4 || !allDigits(day) || !allDigits(month) || !allDigits(year))
        return false;
    date = QDate(year.toInt(), month.toInt(), day.toInt());
    return date.isValid() && excelDayNumber(date) > 0;
}

}  // namespace

CellInput CellInput::interpret(const QString& typed)
{
    CellInput input;
    if (typed.isEmpty())
        return input;
    if (typed.startsWith(u'\'')) {
        input.kind = Kind::Text;
        input.text = typed.mid(1);
        input.quoted = true;
        return input;
    }
    if (readNumber(typed, input.number)) {
        input.kind = Kind::Number;
        return input;
    }
    QDate date;
    if (readDate(typed, date)) {
        input.kind = Kind::Date;
        input.number = excelDayNumber(date);
        return input;
    }
    input.kind = Kind::Text;
    input.text = typed;
    return input;
}

double excelDayNumber(const QDate& date)
{
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return 0;
    return double(kEpoch.daysTo(date));
}

QDate dateFromExcelDayNumber(double day)
{
    if (day < 61)
        return QDate();
    return kEpoch.addDays(qint64(day));
}

}  // namespace office
