#pragma once

#include <cstdint>

// The summary of the dispensary observation of one disease group for a
// period, in "Диспансеризация": one row per district with patients of the
// group, then the patients of no known district, then the totals. Per row:
// the patients, those who died, were removed for reasons 6, 8 and 7, were
// alive and on the register at the start and at the end, and those examined
// in the period with their share in percent.
namespace statforms {

// kind 1: HIV; 2: hepatitis; any other: patients with any diagnosis.
void Otchet_Dispans(int16_t kind);

}  // namespace statforms
