/*
 * Prints the dispensary lists of one disease. writeList is the common path of the three workbook
 * lists: ask the dates, build and open the query, fill the template; a DispensaryList supplies
 * what differs. The dialog has to come first, since the parameters and the heading are read from
 * PeriodBegin and PeriodEnd after it. The screen list takes no dates from a dialog and hands its
 * SQL text in parts to showScreenList.
 */
#include "reports/dispensary_lists.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/formats.h"
#include "reports/dispensary_person.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/screen_list.h"
#include "settings/shared_settings.h"

#include <functional>

namespace reports {

namespace {

constexpr int kLastColumn = 20;
constexpr int16_t kNotCameMode = 66;

// Stops before the Where, which writeList adds. The left joins keep a patient who has no district,
// doctor or kind of next visit.
const QString kListSql = QStringLiteral(
    "Select k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.nas_punkt,k.adres,k.diag_soput,k.dat_sled,"
    "rai.name as raion,v.fam as vrach,y.name as Yavka from karta k "
    "left join sp_raion rai on k.cod_raion=rai.cod_raion left join sp_vr v on k.cod_vr=v.cod_vr "
    "left join sp_sled_yav y on k.n_sy=y.n_sy");

// The patient has a diagnosis of the disease.
QString hasDisease(const QString& disease)
{
    // An exists and not a join, so that a patient with several diagnoses of the disease stays one
    // row.
    return QStringLiteral("exists (Select * from diag7 d7,diag_pacien d Where d.nom7=d7.nom7 and d.nom=k.nom and ") +
           dispensaryTest(disease).test + QLatin1Char(')');
}

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// Columns 16 to 20 of a list.
using Tail = void (*)(int row, db::Statement& person, const QVariant& nom);

void plannedTail(int row, db::Statement& p, const QVariant& nom)
{
    writeVisit(row, 16, Visit::First, nom);
    writeVisit(row, 17, Visit::Last, nom);
    put(row, 18, fieldText(p, "dat_sled"));
    put(row, 19, fieldText(p, "Yavka"));
    put(row, 20, fieldText(p, "vrach"));
}

// The same five values as in plannedTail in another order: the last visit stands in 19, and the
// planned date and its kind move up to 17 and 18.
void cameTail(int row, db::Statement& p, const QVariant& nom)
{
    writeVisit(row, 16, Visit::First, nom);
    put(row, 17, fieldText(p, "dat_sled"));
    put(row, 18, fieldText(p, "Yavka"));
    writeVisit(row, 19, Visit::Last, nom);
    put(row, 20, fieldText(p, "vrach"));
}

// What the three lists differ in.
struct DispensaryList {
    const char* templateName;
    std::function<bool()> ask;
    QString selection;  // a condition on k, with the parameters of `binds`
    // A function, like `heading`, because the lists are constants made at program start, before a
    // dialog has set the dates.
    std::function<Binds()> binds;
    std::function<QString()> heading;  // cell (2,1)
    Tail tail;
};

Binds periodBinds()
{
    return {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

QString periodHeading()
{
    return QStringLiteral("на период с ") + text::formatDate(PeriodBegin) + QStringLiteral(" по ") +
           text::formatDate(PeriodEnd);
}

const DispensaryList kPlanned{"Запланированы_на_диспансеризацию",
                              askPeriod,
                              QStringLiteral("k.n_sy=1 and k.dat_sled between :begin and :end"),
                              periodBinds,
                              periodHeading,
                              plannedTail};

// A visit that starts in the period is enough, both ends included; the planned date plays no part
// in the selection.
const DispensaryList kCame{
    "Прошли_диспансеризацию",
    askPeriod,
    QStringLiteral("exists (Select * from hist_bol h Where h.nom=k.nom and h.date_pos between :begin and :end)"),
    periodBinds,
    periodHeading,
    cameTail};

// The chosen day D is PeriodBegin of the date dialog.
const DispensaryList kNotCome{"Не_прошли_диспансеризацию",
                              askDate,
                              QStringLiteral("not exists (Select h.date_pos from hist_bol h Where h.nom=k.nom and "
                                             "h.date_pos between k.dat_sled and :day) and k.dat_sled < :day"),
                              [] {
                                  // The one value fills both places of :day. With 3 March planned
                                  // and 20 March chosen, a visit begun on 10 March takes the
                                  // patient off the list and one begun on 1 March does not.
                                  // Without a planned date the comparison is unknown and the
                                  // patient is left out.
                                  return Binds{{QStringLiteral("day"), PeriodBegin}};
                              },
                              [] { return QStringLiteral("на ") + text::formatDate(PeriodBegin); },
                              plannedTail};

void writeList(const DispensaryList& list, const QString& disease)
{
    runReport(TransactionMode::Own, [&](ReportRun& run) {
        if (!list.ask()) {
            run.keepTransaction();
            return;
        }
        const QString sql = kListSql + QStringLiteral(" Where ") + list.selection + QStringLiteral(" and ") +
                            hasDisease(disease) + QStringLiteral(" Order By k.fam,k.Imja,k.otch");
        // The query is opened before the template, so a false result ends the report without a
        // workbook.
        if (!run.openDriving(sql, list.binds()))
            return;
        openReportTemplate(QString::fromUtf8(list.templateName));
        put(2, 1, list.heading());
        writePersonRows(run.driving(), dispensaryTest(disease), kLastColumn, list.tail);
        showWorkbook();
    });
}

}  // namespace

void Disp_plan(const QString& disease)
{
    writeList(kPlanned, disease);
}

void Disp_proshli(const QString& disease)
{
    writeList(kCame, disease);
}

void Disp_NeProshli(const QString& disease)
{
    writeList(kNotCome, disease);
}

void Disp_Neyav(const QString& disease)
{
    // Both date comparisons are strict: a latest visit ended on 5 May and a next one planned for
    // 20 May list the patient from 21 May on. With no ended visit max() is null, so the patient is
    // not listed.
    showScreenList(kNotCameMode, QStringLiteral("Список больных, не явившихся на диспансеризацию"),
                   {QStringLiteral("Select k.fam as \"Фамилия\",k.imja as \"Имя\",k.otch as \"Отчество\","
                                   "k.vozr as \" Дата рождения\",k.dat_sled as \"Дата след. явки\"  from KARTA k  "
                                   "Where k.n_sy=1"),
                    QStringLiteral("and k.dat_sled < :today"),
                    QStringLiteral("and k.dat_sled > (select max(h1.date_vip) from hist_bol h1 Where h1.nom=k.nom)"),
                    QStringLiteral("and ") + hasDisease(disease), QStringLiteral(" Order By k.fam,k.Imja,k.otch")},
                   {{QStringLiteral("today"), QDate::currentDate()}});
}

}  // namespace reports
