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

// The slots alone; the doctors' columns are filled from the day's
// appointments, read once (dayAppointmentsSql), so that neither the engine's
// limit on the tables of one statement nor the number of doctors times the
// number of appointments weighs on building the view.
QStringList allDoctorsSql()
{
    return {
        QStringLiteral("select t.N_TP, cast(:dat_text as varchar(10)) as DAT_PR, t.TIME_PRIEM"),
        QStringLiteral("from SP_TIME_PRIEM t"),
        QStringLiteral("order by t.N_TP"),
    };
}

QStringList dayAppointmentsSql()
{
    return {
        QStringLiteral("select p.N_TP, p.COD_VR, %1 as FIO").arg(kPatientName),
        QStringLiteral("from PRIEM p left join KARTA k on k.NOM = p.NOM"),
        QStringLiteral("where p.DAT_PR = :dat_pr"),
    };
}

}  // namespace patients
