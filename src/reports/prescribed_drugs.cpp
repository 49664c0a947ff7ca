/*
 * Produces the drug lists of one benefit kind over a period that the user enters, either line by
 * line or summed. Both forms take the same path: ask for the period, open the query, open the
 * template, write the title, then pass the run and a layout to writeDrugList. They differ in the
 * query text and in the layout, which also decides whether patient data is repeated on every row.
 */
#include "reports/prescribed_drugs.h"

#include "reports/drug_list.h"
#include "reports/drug_list_sql.h"
#include "reports/report_inputs.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"

#include <QStringList>

namespace reports {

namespace {

using namespace drug_sql;

// Every drug line of the kind's sheets dated in the period. The line's key
// is selected, so that two equal lines of one sheet are both listed.
QString listSql()
{
    // n_ras keeps equal lines apart under distinct: two lines of 2 packs each on one sheet stay
    // two rows instead of collapsing into one.
    return QStringList{
        QStringLiteral("select distinct ras.n_ras, ") + kPatientColumns +
            QStringLiteral(", ras.n_fvv, ras.kol_vid_up, lpu.name as lpu, lr.name as lr, r.dat_nakl, "
                           "rai.name as raion, ras.kol_vid_up, ") +
            kReleaseFormColumns + QStringLiteral(", kp.name as KritPac, k.cod_vr, r.ot_vr as vrach"),
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("join ras_nakl r on k.nom=r.nom and ") + kIssuedInPeriod +
            QStringLiteral(" and r.n_katlgot=:kind and r.priz_rek=:flag"),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        QStringLiteral("join rashod ras on r.n_rnakl=ras.n_rnakl"),
        kReleaseFormJoins,
        QStringLiteral("left join sp_krit_pac kp on r.n_kritpac=kp.n_kritpac"),
        kListOrder,
    }
        .join(QLatin1Char('\n'));
}

// The flag is used twice: here it picks the period condition, and as the parameter :flag it
// filters the sheets.
QString sumSql(const QString& flag)
{
    // Each selected column that is not summed must also stand in the group by list, including
    // those that come from the shared column constants. Grouping by k.nom keeps namesakes apart.
    // Lines of 2 and 3 packs with equal grouping values become one row with summa 5.
    return QStringList{
        QStringLiteral("select ") + kPatientColumns + QStringLiteral(", lpu.name as lpu, rai.name as raion, ") +
            kReleaseFormColumns + QStringLiteral(", sum(ras.kol_vid_up) as summa"),
        QStringLiteral("from Karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
        QStringLiteral("join ras_nakl r on k.nom=r.nom and r.n_katlgot=:kind and r.priz_rek=:flag and ") +
            (flag == QLatin1String("1") ? kCurrentInPeriod : kIssuedInPeriod),
        QStringLiteral("left join sp_lpu lr on r.kod_lpu=lr.kod_lpu"),
        QStringLiteral("join rashod ras on r.n_rnakl=ras.n_rnakl"),
        kReleaseFormJoins,
        QStringLiteral("group by k.nom, k.fam, k.Imja, k.otch, k.cod_raion, k.vozr, k.ser_pol, k.nas_punkt, "
                       "k.adres, k.KOD_SNILS, k.inv_data, k.invalid, ll.name, lpu.name, rai.name, sv.name, "
                       "lec.name_krat, sv.sut, sv.mes, sv.kvart, sv.dlit, sv.cena, lu.name, ed.name, sv.kol_1_up, "
                       "sv.sod_text, lv.name"),
        QStringLiteral("order by lpu.name, rai.name, k.fam, k.imja, k.otch, k.nom, sv.name"),
    }
        .join(QLatin1Char('\n'));
}

void prescribedList(const QString& kind, const QString& flag, PatientBlock block)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        // The order matters: the parameters are built only after askPeriod has succeeded, because
        // || stops at the first true operand.
        if (!askPeriod() || !run.openDriving(listSql(), periodKindFlag(kind, flag)))
            return;
        openReportTemplate(kDrugListTemplate);
        writeKindTitle(QStringLiteral("Выписано"), kind);
        DrugListLayout layout{block, DiagnosisText::Plain, DrugLine::Issued};
        // Column 25 gets the KritPac text only for flag "1"; otherwise the layout keeps its
        // default for that column.
        if (flag == QLatin1String("1"))
            layout.column25 = [](db::Statement& row) { return fieldText(row, "KritPac"); };
        writeDrugList(run, layout);
    });
}

}  // namespace

void Otchet(const QString& kind, const QString& flag)
{
    prescribedList(kind, flag, PatientBlock::Once);
}

void Otchet2(const QString& kind, const QString& flag)
{
    prescribedList(kind, flag, PatientBlock::EveryRow);
}

void Otchet_sum(const QString& kind, const QString& flag)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!askPeriod() || !run.openDriving(sumSql(flag), periodKindFlag(kind, flag)))
            return;
        openReportTemplate(kDrugListTemplate);
        writeKindTitle(QStringLiteral("Выписано"), kind);
        // Rows come from a grouped query, so the layout asks for the summed quantity and repeats
        // the patient on each row.
        writeDrugList(run, {PatientBlock::EveryRow, DiagnosisText::Plain, DrugLine::Summed});
    });
}

}  // namespace reports
