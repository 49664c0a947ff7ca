#pragma once

// The lists of the dead patients in "Умершие": the person rows of the
// dispensary lists (the HIV diagnosis as the target one), the
// epidemiological number, the registration and death, the first and last
// visits, the doctor and the pathological-anatomical diagnosis.
namespace reports {

// The patients who died in a period, with the cause and place of death.
void deathsInPeriod();
// Every patient whose register state is "died", without a period.
void allDeaths();

}  // namespace reports
