#include "platform/text/strings.h"

namespace text {

QString capitalizeWord(const QString& word)
{
    if (word.isEmpty())
        return word;
    return word.left(1).toUpper() + word.mid(1).toLower();
}

QString replaceAllIgnoreCase(const QString& source, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return source;
    return QString(source).replace(what, with, Qt::CaseInsensitive);
}

int deleteAll(QString& source, const QString& what)
{
    if (what.isEmpty())
        return 0;
    // Counted by what was removed: QString::count() also counts overlapping
    // occurrences, which one removal pass does not take out.
    const qsizetype before = source.size();
    source.remove(what, Qt::CaseSensitive);
    return static_cast<int>((before - source.size()) / what.size());
}

// A run of delimiters separates two words, so empty words never count.
QString wordN(int n, const QString& source, const QString& delimiters)
{
    if (n < 1)
        return {};
    int word = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= source.size(); ++i) {
        const bool delimiter = i == source.size() || delimiters.contains(source[i]);
        if (!delimiter && start < 0) {
            start = i;
        } else if (delimiter && start >= 0) {
            if (++word == n)
                return source.mid(start, i - start);
            start = -1;
        }
    }
    return {};
}

}  // namespace text
