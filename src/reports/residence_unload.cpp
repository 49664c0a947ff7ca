/*
 * Lists the registered patients of one benefit kind and one place of living with the drugs issued
 * to them, as a workbook. Otchet_vse asks for the period and runs the text of unloadSql as the
 * driving query. The template is opened only after that, because writeTitles and writeDrugList
 * both write into the open workbook. The rows go straight from the query to writeDrugList, and the
 * layout tells it what to print from each.
 */
#include "reports/residence_unload.h"

#include "platform/office/excel.h"
#include "reports/drug_list.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"

#include <QStringList>

namespace reports {

namespace {

using namespace drug_sql;

// The period and the flag are conditions of the ras_nakl join, not of the where clause: there they
// would drop the patients without a matching sheet. Ordering by k.nom after the names keeps the
// rows of namesakes apart.
QString unloadSql()
{
    return QStringList{
        QStringLiteral("select distinct ras.n_ras, ") + kPatientColumns +
            QStringLiteral(", ras.n_fvv, ras.kol_vid_up, lpu.name as lpu, lr.name as lr, r.dat_nakl, "
                           "r.n_katlgot as rkat, kat.n_katlgot, rai.name as raion, ") +
            kReleaseFormColumns + QStringLiteral(", k.cod_vr, r.ot_vr as vrach"),
        QStringLiteral("from Karta k join kat_lgot kat on k.nom=kat.nom and kat.n_katlgot=:kind"),
        QStringLiteral("left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("left join ras_nakl r on k.nom=r.nom and ") + kIssuedInPeriod +
            QStringLiteral(" and r.priz_rek=:flag"),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        QStringLiteral("left join rashod ras on r.n_rnakl=ras.n_rnakl"),
        kReleaseFormJoins,
        QStringLiteral("where k.pr_live=:place and k.priz_uch='0'"),
        QStringLiteral(" Order by kat.n_katlgot,k.fam,k.imja,k.otch,k.nom,ras.n_ras"),
    }
        .join(QLatin1Char('\n'));
}

// A place or kind outside the listed codes leaves its cell as the template has it. Place "1" with
// kind "2" gives "Область" and "(Региональные льготники)".
void writeTitles(const QString& kind, const QString& place)
{
    if (place == QLatin1String("0"))
        ExcelApp.Cells(1, 1) = "Город";
    else if (place == QLatin1String("1"))
        ExcelApp.Cells(1, 1) = "Область";
    if (kind == QLatin1String("1"))
        ExcelApp.Cells(1, 3) = "(Федеральные льготники)";
    else if (kind == QLatin1String("2"))
        ExcelApp.Cells(1, 3) = "(Региональные льготники)";
    ExcelApp.Cells(4, 25) = "Льгота (по рецепту)";
}

}  // namespace

void Otchet_vse(const QString& kind, const QString& flag, const QString& place)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!askPeriod())
            return;
        Binds values = periodKindFlag(kind, flag);
        values.push_back({QStringLiteral("place"), place});
        if (!run.openDriving(unloadSql(), values))
            return;
        openReportTemplate(kDrugListTemplate);
        writeTitles(kind, place);
        DrugListLayout layout{PatientBlock::Once, DiagnosisText::Plain, DrugLine::Issued};
        // rkat is the kind on the sheet itself, which may differ from the :kind that selected the
        // patient.
        layout.column25 = [](db::Statement& row) { return codeText(CodedColumn::BenefitKind, fieldText(row, "rkat")); };
        layout.lastColumn = 25;
        writeDrugList(run, layout);
    });
}

}  // namespace reports
