#include "reports/clinic_work.h"

#include "reports/report_inputs.h"
#include "reports/screen_list.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace reports {

namespace {

constexpr int16_t kNoShowMode = 61;

// Each visit of a patient whose latest visit ended on the date or before,
// under that visit's own end date. The last line is the list's order.
// The end date's title is longer than an alias may be: its field gets it.
const QStringList kNoShowSql{
    QStringLiteral("Select k.fam as \"Фамилия\",k.imja as \"Имя\",k.otch as \"Отчество\","
                   "k.vozr as \" Дата рождения\",h.date_vip as POSL_VIP"),
    QStringLiteral(" from KARTA k,Hist_bol h  Where k.nom=h.nom"),
    QStringLiteral(" and (select max(h1.date_vip) from hist_bol h1 Where h1.nom=k.nom)<=:d"),
    QStringLiteral(" order by k.fam,k.imja,k.otch"),
};

}  // namespace

void noShowList()
{
    MenuMode = kNoShowMode;
    if (!askMonths())
        return;
    // KolMes holds the months negated: that many months back, a day the
    // month lacks becoming its last day.
    const QDate last = QDate::currentDate().addMonths(KolMes);
    showScreenList(kNoShowMode, QStringLiteral("Список больных, не явившихся на прием "), kNoShowSql,
                   {{QStringLiteral("d"), last}},
                   {{QStringLiteral("POSL_VIP"), QStringLiteral("Последняя дата выписки")}});
}

}  // namespace reports
