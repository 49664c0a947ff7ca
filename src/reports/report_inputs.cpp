/*
 * Shows a dialog modally, then decides from the shared settings whether the report can go on;
 * nothing that showModal may return is used.
 */
#include "reports/report_inputs.h"

#include "dialogs/chooser_dialog.h"
#include "dialogs/date_dialog.h"
#include "dialogs/months_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/ui/modal.h"
#include "settings/shared_settings.h"

#include <QLabel>

namespace reports {

namespace {

bool periodGiven()
{
    return PeriodBegin.isValid() && PeriodEnd.isValid();
}

}  // namespace

bool askPeriod()
{
    ui::showModal(*Form4);
    return periodGiven();
}

bool askDate()
{
    ui::showModal(*Form32);
    // Form32 fills the same two dates as the period dialog, so the same test serves both.
    return periodGiven();
}

bool askMonths()
{
    ui::showModal(*Form5);
    return KolMes < 0;
}

void runChosen(int16_t menuMode, const QString& prompt, const std::function<void(const QString& key)>& builder)
{
    MenuMode = menuMode;
    Form2->Label2->setText(prompt);
    // A chooser closed without OK must not hand an earlier choice on.
    ChooserResult = QStringLiteral("0");
    ui::showModal(*Form2);
    // The comparison goes character by character, not by number: "10" passes because "1" sorts
    // after "0".
    if (ChooserResult > QLatin1String("0"))
        builder(ChooserResult);
}

}  // namespace reports
