#pragma once

// The hepatitis centre's monitoring, in "Отчёт гепатоцентр_1": for every day
// of a period on which patients with hepatitis were seen, the visits by
// kind of hepatitis diagnosed that day, social status, disability and
// benefit, residence, regime and treatment.
namespace reports {

void hepatitisMonitoring();

}  // namespace reports
