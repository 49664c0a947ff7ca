#pragma once

// The movement of the dispensary group of one contingent of epidemiological
// registration in a period, in "Движение_дисп_группы": on "Лист2" the
// patients registered in the contingent, deregistered or dead in the
// period, one row per registration; on "Лист1" the counts by reason of
// registration and of deregistration.
namespace reports {

// Asks for the period and the contingent, then builds the workbook.
void groupMovement();

}  // namespace reports
