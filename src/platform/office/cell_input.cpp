#include "platform/office/cell_input.h"

namespace office {
namespace {

constexpr int kMaxExactDigits = 15;  // what a double (and Excel) keeps exactly

const QDate kEpoch(1899, 12, 30);  // day 0 as Excel counts from 01.03.1900 on

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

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
bool readNumber(const QString& s, double& value)
{
    QStringView body(s);
    if (body.startsWith(u'-') || body.startsWith(u'+'))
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
    QString c = s;
    c.replace(u',', u'.');
    bool ok = false;
    value = c.toDouble(&ok);
    return ok;
}

// "01.02.2010" or "1.2.2010": a real calendar day from 01.03.1900 on.
bool readDate(const QString& s, QDate& date)
{
    const QList<QStringView> parts = QStringView(s).split(u'.');
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return false;
    for (QStringView p : parts)
        if (!allDigits(p))
            return false;
    date = QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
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
