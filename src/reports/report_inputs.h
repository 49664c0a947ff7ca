#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// The inputs a report asks for in the shared dialogs, and the gates that
// let it go on. Each dialog leaves its result in the shared settings
// (PeriodBegin, PeriodEnd, KolMes, ChooserResult), where the report reads it.
namespace reports {

// The period dialog Form4; true when both dates were given.
bool askPeriod();
// The date dialog Form32 (the date and the last day of its month); true
// when a date was given.
bool askDate();
// The month-count dialog Form5; true when a count was given (KolMes holds
// it negated).
bool askMonths();

// The chooser entry of a menu command: MenuMode and the prompt go to the
// chooser Form2, which is shown modally; the builder runs with the chosen
// key only when it compares greater than "0" as text ("0" is no choice).
// ChooserResult is "0" before the chooser shows, so however it is closed
// without a choice, an earlier choice does not run the builder.
void runChosen(int16_t menuMode, const QString& prompt, const std::function<void(const QString& key)>& builder);

// The chooser code of every drug-accounting command: the benefit kinds.
constexpr int16_t kBenefitKindMode = 21;

}  // namespace reports
