#include "register/appointment_queries.h"

namespace patients {

namespace {

// NULL for a free slot, where no patient row is joined.
const QString kPatientName =
    QStringLiteral("case when k.NOM is null then null "
                   "else coalesce(k.FAM, '') || ' ' || coalesce(k.IMJA, '') || ' ' || coalesce(k.OTCH, '') end");

}  // namespace

QStringList doctorDaySql()
{
    return {
        QStringLiteral("select p.N_PR, cast(:dat_text as varchar(10)) as DAT_PR, t.N_TP, t.TIME_PRIEM,"),
        QStringLiteral("  %1 as FIO,").arg(kPatientName),
        QStringLiteral("  k.VOZR, k.NOM_POL, k.UID, v.FAM, r.NAME as NAME_RAION, k.NAS_PUNKT, k.ADRES"),
        QStringLiteral("from SP_TIME_PRIEM t"),
        QStringLiteral("left join PRIEM p on p.N_TP = t.N_TP and p.DAT_PR = :dat_pr and p.COD_VR = :cod_vr"),
        QStringLiteral("left join KARTA k on k.NOM = p.NOM"),
        QStringLiteral("left join SP_RAION r on r.COD_RAION = k.COD_RAION"),
        QStringLiteral("left join SP_VR v on v.COD_VR = p.COD_VR"),
        QStringLiteral("order by t.N_TP, p.N_PR"),
    };
}

QString doctorColumn(int position)
{
    return QStringLiteral("D%1").arg(position);
}

QString doctorParam(int position)
{
    return QStringLiteral("vr%1").arg(position);
}

// The appointments of the day are joined once and spread into the doctors'
// columns by grouping on the slot: the engine's limit on the tables of one
// statement does not bound the number of doctors.
QStringList allDoctorsSql(int doctorCount)
{
    QStringList sql{QStringLiteral("select t.N_TP, cast(:dat_text as varchar(10)) as DAT_PR, t.TIME_PRIEM")};
    for (int i = 1; i <= doctorCount; ++i)
        sql << QStringLiteral(", max(iif(p.COD_VR = :%1, p.FIO, null)) as %2").arg(doctorParam(i), doctorColumn(i));
    sql << QStringLiteral("from SP_TIME_PRIEM t")
        << QStringLiteral("left join (select p.N_TP, p.COD_VR, %1 as FIO").arg(kPatientName)
        << QStringLiteral("  from PRIEM p left join KARTA k on k.NOM = p.NOM where p.DAT_PR = :dat_pr) p")
        << QStringLiteral("  on p.N_TP = t.N_TP") << QStringLiteral("group by t.N_TP, t.TIME_PRIEM")
        << QStringLiteral("order by t.N_TP");
    return sql;
}

}  // namespace patients
