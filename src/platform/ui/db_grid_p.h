#pragma once

#include <QString>

namespace ui {

// Columns and sort markers name their fields as the server's identifiers
// do, without regard to case.
inline bool sameFieldName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace ui
