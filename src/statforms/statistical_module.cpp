/*
 * Keeps the counters and sums the statistical forms share, and writes through them to the active
 * Excel sheet. A builder activates its sheet and sets the counters first, then each writeCount
 * fills one cell and steps right.
 */
#include "statforms/statistical_module.h"

#include "platform/office/excel.h"
#include "reports/report_sheet.h"

namespace statforms {

int32_t StartRow = 0;
int32_t CurRow = 0;
int32_t LastCol = 0;
int32_t CurCol = 0;

std::array<std::array<int32_t, 12>, 3> F61Total1{};
std::array<std::array<int32_t, 8>, 3> F61Total2{};

const std::array<const char*, 11> KodB20 = {"B20",   "B20.0", "B20.1", "B20.2", "B20.3", "B20.4",
                                            "B20.5", "B20.6", "B20.7", "B20.8", "B20.9"};
const std::array<const char*, 8> KodB21 = {"B21", "B21.0", "B21.1", "B21.2", "B21.3", "B21.7", "B21.8", "B21.9"};
const std::array<const char*, 4> KodB22 = {"B22", "B22.0", "B22.1", "B22.2"};

void chooseSheet(const QString& name)
{
    ExcelApp.Application().ActiveWorkbook().Sheets(name).Activate();
}

void writeCount(qint64 count)
{
    if (count > 0)
        ExcelApp.Cells(CurRow, CurCol) = count;
    ++CurCol;
}

void frameCounters()
{
    // CurRow must still be on the last written row here, not one past it, or the frame gains an
    // empty row.
    reports::frameBlock(StartRow, 2, CurRow, LastCol);
}

void leaveSheet()
{
    ExcelApp.Cells.Select();
    ExcelApp.Range("A1").Select();
}

}  // namespace statforms
