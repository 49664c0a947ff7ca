#pragma once

#include <QString>
#include <QStringList>

// The query builder's ".sql" files: Windows-1251 text, one query line per
// file line, each ended by CR LF; a file in UTF-8 is read as well. A file
// with a NUL byte or longer than any query is refused. Failures throw
// std::runtime_error with a message for the user.
namespace reports {

QStringList readQueryFile(const QString& path);
// Writes a temporary file beside `path` and renames it over the old one,
// so a failed save leaves the previous file as it was.
void writeQueryFile(const QString& path, const QStringList& lines);

}  // namespace reports
