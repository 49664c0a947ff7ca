#pragma once

#include <QString>
#include <QStringList>

// The query builder's ".sql" files: Windows-1251 text, one query line per
// file line, each ended by CR LF. Failures throw std::runtime_error with a
// message for the user.
namespace reports {

QStringList readQueryFile(const QString& path);
// Writes a temporary file beside `path` and renames it over the old one,
// so a failed save leaves the previous file as it was.
void writeQueryFile(const QString& path, const QStringList& lines);

}  // namespace reports
