#pragma once

#include <QString>
#include <array>
#include <cstdint>

// What the statistical forms share: the row and column counters of the
// sheet being filled, the running sums of the HIV form 61 and its ICD-10
// code tables, and the way every form chooses, fills, frames and leaves a
// sheet of the workbook in ExcelApp. Everything runs on the GUI thread, one
// command at a time, so the state needs no locking; each builder sets the
// counters before it uses them.
namespace statforms {

// The first row of the table block being filled (the top of the frame),
// the row being written, the block's last column (the frame's right edge)
// and the column of the next value.
extern int32_t StartRow;
extern int32_t CurRow;
extern int32_t LastCol;
extern int32_t CurCol;

// The running sums of sheets 1 and 2 of form 61: rows "Всего", men, city
// residents; columns the patient groups × the four age bands in sheet
// order. The form zeroes them at the start of every run.
extern std::array<std::array<int32_t, 12>, 3> F61Total1;
extern std::array<std::array<int32_t, 8>, 3> F61Total2;

// The codes sheet 3 of form 61 counts, in its row order (B21 has no
// B21.4 to B21.6).
extern const std::array<const char*, 11> KodB20;
extern const std::array<const char*, 8> KodB21;
extern const std::array<const char*, 4> KodB22;

// Makes the sheet of that name of the active workbook the active sheet,
// which every later cell write addresses.
void chooseSheet(const QString& name);

// A count goes to (CurRow, CurCol) only when it is above 0, so a zero
// leaves the template's cell as it is; CurCol moves on either way.
void writeCount(qint64 count);

// Thin lines on the block from (StartRow, 2) to (CurRow, LastCol).
void frameCounters();

// Selects the whole sheet and then A1, so the sheet opens at its top.
void leaveSheet();

}  // namespace statforms
