#pragma once

#include <QString>

namespace text {

// First letter upper case, the rest lower case ("иВАНОВ" -> "Иванов").
QString capitalizeWord(const QString& word);

// Every occurrence of `what` replaced by `with`, case ignored.
QString replaceAllIgnoreCase(const QString& source, const QString& what, const QString& with);

// Every occurrence of `what` removed (case-sensitive); returns how many were removed.
int deleteAll(QString& source, const QString& what);

// The n-th word (from 1) of `source`, words separated by any of `delimiters`;
// empty when there is no such word.
QString wordN(int n, const QString& source, const QString& delimiters);

}  // namespace text
