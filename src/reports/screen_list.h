#pragma once

#include "reports/report_run.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A report's list shown on screen in the universal book over the data
// module's scratch dataset IBQuery99 (DataSource99): the quoted aliases of
// its select list title the columns, and its last line is the ordering
// that the grid's title markers replace.
namespace reports {

// A title set on a column's field instead: the engine refuses an alias
// longer than 31 bytes, which is 15 Cyrillic letters.
struct ColumnTitle {
    QString field;
    QString title;
};

void showScreenList(int16_t menuMode, const QString& caption, const QStringList& sql, const Binds& values,
                    const std::vector<ColumnTitle>& titles = {});

}  // namespace reports
