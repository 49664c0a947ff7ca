#pragma once

// The drug request to the national health project, in "Заявка_в_НП": for a
// period, every release form recommended to patients of benefit category 6
// with the number of recommendation lines in the period, in total and per
// patient criterion ("Лист1"), and the patients of each criterion by age
// band and sex ("Лист2"). The command leaves the shared transaction active.
namespace statforms {

void Zayavka_NP();

}  // namespace statforms
