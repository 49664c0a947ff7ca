#include "reports/query_names.h"

namespace reports {
namespace {

bool isNameCharacter(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'$';
}

// The index just past a literal or quoted name that opens at `from` with
// `quote`; a doubled quote stands for one inside it.
qsizetype pastQuoted(const QString& text, qsizetype from, QChar quote)
{
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        if (text[i] != quote)
            continue;
        if (i + 1 < text.size() && text[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return text.size();
}

// The index just past q'<x>…<y>' opening at `from` (the q): <y> is <x> or
// its closing bracket, and no quote inside counts.
qsizetype pastAlternativeLiteral(const QString& text, qsizetype from)
{
    const QChar open = text[from + 2];
    const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
    const qsizetype end = text.indexOf(QString(close) + u'\'', from + 3);
    return end < 0 ? text.size() : end + 2;
}

bool opensAlternativeLiteral(const QString& text, qsizetype at)
{
    return (text[at] == u'q' || text[at] == u'Q') && at + 2 < text.size() && text[at + 1] == u'\'' &&
           (at == 0 || !isNameCharacter(text[at - 1]));
}

}  // namespace

QStringList sqlNames(const QString& text)
{
    QStringList names;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (ch == u'-' && next == u'-') {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end + 1;
        } else if (ch == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 2;
        } else if (opensAlternativeLiteral(text, i)) {
            i = pastAlternativeLiteral(text, i);
        } else if (ch == u'\'') {
            i = pastQuoted(text, i, ch);
        } else if (ch == u'"') {
            const qsizetype end = pastQuoted(text, i, ch);
            names << text.mid(i + 1, end - i - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            i = end;
        } else if (isNameCharacter(ch)) {
            qsizetype end = i;
            while (end < text.size() && isNameCharacter(text[end]))
                ++end;
            names << text.mid(i, end - i).toUpper();
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

QString generatorOrNonSelect(const QStringList& names)
{
    if (names.isEmpty() || (names.first() != QLatin1String("SELECT") && names.first() != QLatin1String("WITH")))
        return QStringLiteral("Выполнять можно только запрос на выборку данных (SELECT).");
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool nextValueFor = names[i] == QLatin1String("NEXT") && i + 2 < names.size() &&
                                  names[i + 1] == QLatin1String("VALUE") && names[i + 2] == QLatin1String("FOR");
        if (names[i] == QLatin1String("GEN_ID") || nextValueFor)
            return QStringLiteral("Запрос берёт значение генератора (GEN_ID или NEXT VALUE FOR) и сдвинул бы его, "
                                  "а генераторы дают номера новым записям. Запрос не выполнен: уберите это из его "
                                  "текста.");
    }
    return QString();
}

}  // namespace reports
