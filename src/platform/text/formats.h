#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace text {

// The register's fixed formats, whatever the desktop's locale says.
QString formatDate(const QDate& date);           // dd.MM.yyyy; empty for a null date
QString formatDateTime(const QDateTime& value);  // dd.MM.yyyy hh:mm:ss
// dd.MM.yyyy; d.M.yy accepted, a two-digit year taken within the 100 years
// starting 50 years before the current one.
std::optional<QDate> parseDate(const QString& text);

// Numbers with a decimal comma.
QString formatNumber(double value);                      // up to 15 significant digits: "2,5", "12"
std::optional<double> parseNumber(const QString& text);  // accepts "," or "."

// The register's display formats of numbers: "#0.0#", "#0.00" and the like
// ("0" a required digit, "#" an optional one, "." the decimal comma's place),
// rounded half away from zero. Other pattern characters throw invalid_argument.
QString formatWithPattern(double value, const QString& pattern);
// The same for a fixed-point value `units` × 10^-scale, every digit exact.
QString formatWithPattern(qint64 units, int scale, const QString& pattern);

}  // namespace text
