#pragma once

#include "reports/report_run.h"
#include "settings/shared_settings.h"

#include <QString>

// Pieces the queries of the drug lists share. Every list orders its
// patients by institution, district and name, then by NOM, so that two
// namesakes never interleave, and a patient's lines by their key.
namespace reports::drug_sql {

// The patient's columns of every list.
inline const QString kPatientColumns =
    QStringLiteral("k.nom, k.fam, k.Imja, k.otch, k.cod_raion, k.vozr, k.ser_pol, k.nas_punkt, k.adres, k.KOD_SNILS, "
                   "k.inv_data, k.invalid, ll.name as lgota");

// The release form's columns of every list.
inline const QString kReleaseFormColumns =
    QStringLiteral("sv.name as Tnn, lec.name_krat as Mnn, sv.sut, sv.mes, sv.kvart, sv.dlit, sv.cena, lu.name as lf, "
                   "ed.name as ed, sv.kol_1_up, sv.sod_text, lv.name as lv");

// The books of the release form, the district and the card's benefit.
inline const QString kReleaseFormJoins = QStringLiteral("left join sp_fvvod sv on ras.n_fvv=sv.n_fvv "
                                                        "left join sp_lec2 lec on sv.n_lec2=lec.n_lec2 "
                                                        "left join sp_lec_fv lv on sv.n_lfv=lv.n_lfv "
                                                        "left join sp_lec_fu lu on sv.n_lfu=lu.n_lfu "
                                                        "left join sp_lec_1up ed on sv.n_l1up=ed.n_l1up "
                                                        "left join sp_raion rai on k.cod_raion=rai.cod_raion "
                                                        "left join sp_lgot ll on k.n_lgot=ll.n_lgot");

// The columns of the lists of recommendations (the requests and the
// waiting list): the line's key, the patient, the line, the sheet's dates,
// the release form and the doctors.
inline const QString kRecommendationColumns =
    QStringLiteral("select distinct ras.n_ras, ") + kPatientColumns +
    QStringLiteral(", ras.n_fvv, ras.kol_vid_up, lpu.name as lpu, lr.name as lr, r.dat_nakl, rai.name as raion, "
                   "r.dat_n, r.dat_k, ") +
    kReleaseFormColumns + QStringLiteral(", k.cod_vr, r.ot_vr as vrach");

// A recommendation current in the period: its validity overlaps it.
inline const QString kCurrentInPeriod =
    QStringLiteral("((r.dat_n between :begin and :end) or (r.dat_k between :begin and :end) "
                   "or (r.dat_n<=:begin and r.dat_k>=:end))");

inline const QString kIssuedInPeriod = QStringLiteral("r.dat_nakl between :begin and :end");

inline const QString kListOrder = QStringLiteral(" Order by lpu.name,rai.name,k.fam,k.imja,k.otch,k.nom,ras.n_ras");

// The period of the dialog, the benefit kind and the PRIZ_REK flag.
inline Binds periodKindFlag(const QString& kind, const QString& flag)
{
    return {{QStringLiteral("begin"), PeriodBegin},
            {QStringLiteral("end"), PeriodEnd},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("flag"), flag}};
}

}  // namespace reports::drug_sql
