/*
 * Describes ten epidemiologist's reports as SQL text and sheet settings and hands each description
 * to runEpidReport, which carries it out. Grouped-counts queries are built whole here, while the
 * per-person sheet gets only the columns, joins and ordering to add to a common query. The pieces
 * fit together by table alias: k is the card and, in the person query, e is the registration, so a
 * new join needs an alias its neighbours don't use. The parameters :ku, :begin, :end and :zab stay
 * in the text for the run to bind.
 */
#include "statforms/epid_person_reports.h"

#include "statforms/epid_report_base.h"

#include <QStringList>
#include <vector>

namespace statforms {

namespace {

// --- reports 1 to 5: the registrations of the period by address and one attribute of the card

struct GroupColumn {
    // Goes unchanged into the select, group by and order by lists, so it must be valid in all
    // three, and the query must join its table alias.
    const char* expression;
    // Names the result field only; grouping and sorting repeat the expression.
    const char* alias;
};

// These five columns rely on aliases joined in addressGroupsSql: g, g1 and obl come from
// addressJoins, e from contingentRegistrations, lpu from the query's own join.
const GroupColumn kCitizenship{"g.name", "gos"};
const GroupColumn kCountry{"g1.name", "strana"};
const GroupColumn kRegion{"obl.name", "oblast"};
const GroupColumn kCode{"e.mkb", "mkb"};
const GroupColumn kInstitution{"lpu.name", "lpu"};

// The registrations of the period grouped and ordered by the columns, with
// the patient's addresses and institution and `join` for the card's attribute.
QString addressGroupsSql(const std::vector<GroupColumn>& columns, const char* join = "")
{
    // Both lists take the columns in the same order: {g.name, gos} gives "g.name as gos" in the
    // first and "g.name" in the second. A column selected but not grouped would make the query
    // invalid beside count(*).
    QStringList selected;
    QStringList grouped;
    for (const GroupColumn& column : columns) {
        selected << QLatin1String(column.expression) + QStringLiteral(" as ") + QLatin1String(column.alias);
        grouped << QLatin1String(column.expression);
    }
    // `join` is appended straight after "lpu.kod_lpu", so a non-empty one must begin with a space
    // or the two words run together. The outer join to the institutions keeps cards without one;
    // they are counted in a group with an empty name.
    return QStringList{
        QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + QStringLiteral(", count(*) as kol"),
        QStringLiteral("from karta k ") + contingentRegistrations(Registrations::InPeriod), addressJoins(),
        QStringLiteral("left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu") + QLatin1String(join),
        QStringLiteral("group by ") + grouped.join(QStringLiteral(", ")) + QStringLiteral(" order by ") +
            grouped.join(QStringLiteral(", "))}
        .join(QLatin1Char('\n'));
}

// One attribute of the card, then the five columns of the citizenship report.
QString attributeGroupsSql(const GroupColumn& attribute, const char* join)
{
    // The attribute comes first, so the rows are sorted by it before citizenship. Its expression
    // must use the alias that `join` introduces, as obr.name does with sp_obraz obr.
    return addressGroupsSql({attribute, kCitizenship, kCountry, kRegion, kCode, kInstitution}, join);
}

// --- reports 8 to 10

// The books of a registration e.
const QString kRegistrationBooks = QStringLiteral(
    "left join sp_gr_epid gr on e.n_grepid=gr.n_grepid left join sp_prich_post_uch pp on e.prich_post_uch=pp.n_ppu\n"
    "left join sp_cod_vyv vv on e.n_cvyv=vv.n_cvyv left join sp_zarag z on e.n_zar=z.n_zar\n"
    "left join sp_epid_anam p on e.n_epid=p.n_epid");

// The patient's epidemiological note and epidemiologist, the last two columns of a person.
const QString kEpidemiologistColumns = QStringLiteral(", k.prim_epid, v.fam as vr_epid");
// Supplies the alias v that kEpidemiologistColumns reads. The leading newline lets it be appended
// directly to other joins, and the outer join keeps patients without an epidemiologist.
const QString kEpidemiologistJoin = QStringLiteral("\nleft join sp_vr v on k.vr_epid=v.cod_vr");

// The groups are formed on the full dates; the sheet shows their years.
const QString kRegistrationGroupsSql =
    QStringLiteral(
        "select lpu.name as lpu, gr.name as gr_uch, e.mkb, extract(year from e.dat_reg_epid) as god, pp.name as ppost,"
        " vv.cod as cod_vyv, z.cod as cod_zarag, p.name as put, count(*) as kol\n"
        "from karta k left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu ") +
    contingentRegistrations(Registrations::InPeriod) + QLatin1Char('\n') + kRegistrationBooks +
    QStringLiteral("\ngroup by lpu.name, gr.name, e.mkb, e.dat_reg_epid, "
                   "pp.name, vv.cod, z.cod, p.name\n"
                   "order by lpu.name, gr.name, e.mkb, e.dat_reg_epid, "
                   "pp.name, vv.cod, z.cod, p.name");

// Each detection record of a patient registered in the period counts once,
// however many registrations the patient has there.
const QString kDetectionGroupsSql =
    QStringLiteral(
        "select co.cod as cod_obsl, extract(year from e.dat_zab_kr) as god_zab, lpu.name as lpu, m.name as met,"
        " extract(year from e.dat_analiz) as god_an, e.result, count(*) as kol\n"
        "from karta k join epid_vyv e on k.nom=e.nom left join sp_cod_obsled co on e.n_co=co.n_co\n"
        "left join sp_lpu lpu on e.kod_lpu_vyv=lpu.kod_lpu left join sp_metvyv m on e.n_mv=m.n_mv\nwhere ") +
    registeredInPeriod() +
    QStringLiteral("\ngroup by co.cod, e.dat_zab_kr, lpu.name, m.name, e.dat_analiz, e.result\n"
                   "order by co.cod, e.dat_zab_kr, lpu.name, m.name, e.dat_analiz, e.result");

// The patient's first (z) and last (z1) course records of the disease in
// the period, where they differ; a patient registered in the period counts
// once however many registrations there are. Of several records on the
// first date the one entered first is the first record, of several on the
// last date the one entered last is the last: one pair per patient.
QString courseRecord(const char* alias, const char* order)
{
    // The direction applies to both sort keys, so ties on a date are settled by n_erz. With
    // records 5 and 7 on 10 January and 8 and 9 on 3 March, "asc" picks 5 and "desc" picks 9. The
    // inner join drops a patient with no record of the disease in the period.
    return QStringLiteral("join epid_raz_zab %1 on %1.n_erz=(select first 1 r.n_erz from epid_raz_zab r"
                          " where r.nom=k.nom and r.n_zab=:zab and r.dat_sost between :begin and :end"
                          " order by r.dat_sost %2, r.n_erz %2)")
        .arg(QLatin1String(alias), QLatin1String(order));
}

// Counts patients, not registrations, because registeredInPeriod is a condition and not a join. A
// patient with a single record gets the same row as z and z1, all four comparisons are false, and
// the patient is left out.
QString courseGroupsSql()
{
    // The disease name is read through z alone, since both subqueries filter on the same :zab.
    // Each set of lookup joins has to follow the course record whose alias it uses.
    return QStringList{
        QStringLiteral("select sz.name as zab, z.mkb, st.name as stadia, extract(year from z.dat_sost) as god_sost,"
                       " so.name as sost, z1.mkb as mkb1, st1.name as stadia1,"
                       " extract(year from z1.dat_sost) as god_sost1, so1.name as sost1, count(*) as kol"),
        QStringLiteral("from karta k ") + courseRecord("z", "asc"),
        QStringLiteral("left join sp_zabol sz on z.n_zab=sz.n_zab left join sp_stadia st on z.n_sta=st.n_sta"
                       " left join sp_sost so on z.n_sos=so.n_sos"),
        courseRecord("z1", "desc"),
        QStringLiteral("left join sp_stadia st1 on z1.n_sta=st1.n_sta left join sp_sost so1 on z1.n_sos=so1.n_sos"),
        QStringLiteral("where ") + registeredInPeriod() +
            QStringLiteral(" and (z.mkb<>z1.mkb or st.name<>st1.name or z.dat_sost<>z1.dat_sost or so.name<>so1.name)"),
        QStringLiteral(
            "group by sz.name, z.mkb, st.name, z.dat_sost, so.name, z1.mkb, st1.name, z1.dat_sost, so1.name"),
        QStringLiteral(
            "order by sz.name, z.mkb, st.name, z.dat_sost, so.name, z1.mkb, st1.name, z1.dat_sost, so1.name"),
    }
        .join(QLatin1Char('\n'));
}

}  // namespace

// The person sheet adds nothing of its own here: the defaults give the period's registrations, the
// common block and the last-case columns.
void Epid_Otchet1_Grazhd(const QString& contingent)
{
    // Designated initializers must follow the order of the fields in EpidReport; those left out
    // keep their defaults.
    runEpidReport({.templateName = "Эпид_отчёт_1_гражданство",
                   .groupedSheet = "Гражданство",
                   .groupedSql = addressGroupsSql({kCitizenship, kCountry, kRegion, kCode, kInstitution})},
                  contingent);
}

// Forms the same groups as the first report but puts the country of residence ahead of
// citizenship, which changes the column order and the sorting, not the counts.
void Epid_Otchet2_Adres(const QString& contingent)
{
    runEpidReport({.templateName = "Эпид_отчёт_2_адрес",
                   .groupedSheet = "Гражданство",
                   .groupedSql = addressGroupsSql({kCountry, kCitizenship, kRegion, kCode, kInstitution})},
                  contingent);
}

void Epid_Otchet3_Obraz(const QString& contingent)
{
    runEpidReport(
        {.templateName = "Эпид_отчёт_3_образование",
         .groupedSheet = "Образование",
         .groupedSql = attributeGroupsSql({"obr.name", "obr"}, " left join sp_obraz obr on k.n_obr=obr.n_obr")},
        contingent);
}

// The two extra card fields follow the last-case columns 24 to 26, so they land in columns 27 and
// 28. A name in `tail` must match a field of the person query.
void Epid_Otchet4_SocPol(const QString& contingent)
{
    runEpidReport(
        {.templateName = "Эпид_отчёт_4_соц_полож",
         .groupedSheet = "Социал_положение",
         .groupedSql = attributeGroupsSql({"ss.name", "social"}, " left join sp_soc_status ss on k.n_ss=ss.n_ss"),
         .personColumns = QStringLiteral(", k.mes_r, k.dolg"),
         .tail = {"mes_r", "dolg"}},
        contingent);
}

void Epid_Otchet5_SemPol(const QString& contingent)
{
    runEpidReport(
        {.templateName = "Эпид_отчёт_5_семей_полож",
         .groupedSheet = "Семейн_положение",
         .groupedSql = attributeGroupsSql({"sem.name", "sem"}, " left join sp_sempol sem on k.n_sem=sem.n_sem"),
         .personColumns = QStringLiteral(", k.deti"),
         .tail = {"deti"}},
        contingent);
}

// The period limits the date of detection, not of registration, hence Registrations::Any. The
// inner join leaves out patients with no pregnancy detected in the period, and two registrations
// with two such pregnancies give four rows. Without a grouped sheet name only the person sheet is
// filled.
void Epid_Otchet6_Berem(const QString& contingent)
{
    // The sheet's column order follows `tail`, not the select list: dat_zakon is written before
    // zakon.
    runEpidReport(
        {.templateName = "Эпид_отчёт_6_беременности",
         .registrations = Registrations::Any,
         .personColumns = QStringLiteral(", b.dat_vyv, b.srok_berem, b.zakon, b.dat_zakon, ber.name as merberem"),
         .personJoins = QStringLiteral("join epid_berem b on k.nom=b.nom and b.dat_vyv between :begin and :end"
                                       " left join sp_merberem ber on b.n_merberem=ber.n_merberem"),
         .personOrder = QStringLiteral(", b.n_berem"),
         .tail = {"dat_vyv", "srok_berem", "dat_zakon", "zakon", "merberem"}},
        contingent);
}

// With no period asked, :begin and :end have no values, so neither the joins nor the choice of
// registrations may refer to them.
void Epid_Otchet7_Kontakt(const QString& contingent)
{
    // Concatenating a null gives null in SQL, so without coalesce one empty name part would blank
    // the contact's whole name. The inner joins list only contacts that have a card of their own
    // and a known contact type.
    runEpidReport(
        {.templateName = "Эпид_отчёт_7_контактные",
         .asksPeriod = false,
         .registrations = Registrations::Any,
         .personColumns = QStringLiteral(
             ", coalesce(kk.fam, '') || ' ' || coalesce(kk.imja, '') || ' ' || coalesce(kk.otch, '') as kname,"
             " kk.uid, ko.nom_kont, tk.name as typ_kont"),
         .personJoins = QStringLiteral("join kontakt ko on k.nom=ko.nom join karta kk on ko.nom_kont=kk.nom"
                                       " join sp_epid_anam tk on ko.n_epid=tk.n_epid"),
         .personOrder = QStringLiteral(", ko.n_knt"),
         .tail = {"kname", "uid", "nom_kont", "typ_kont"}},
        contingent);
}

// The joined books only describe a registration and are all outer joins, so none is lost and no
// further ordering is given. The fields mkb and dat_reg_epid in `tail` come from the common
// columns, not from personColumns.
void Epid_Otchet8_Kontingent(const QString& contingent)
{
    runEpidReport({.templateName = "Эпид_отчёт_8_контингенты",
                   .groupedSheet = "Группы учёта",
                   .groupedSql = kRegistrationGroupsSql,
                   .personColumns = QStringLiteral(", gr.name as gr_uch, pp.name as ppost, vv.cod as cod_vyv,"
                                                   " z.cod as cod_zarag, p.name as put, e.mesto_reg, e.him_profil") +
                                    kEpidemiologistColumns,
                   .personJoins = kRegistrationBooks + kEpidemiologistJoin,
                   .lastCaseColumns = false,
                   .tail = {"gr_uch", "mkb", "dat_reg_epid", "ppost", "mesto_reg", "cod_vyv", "cod_zarag", "put",
                            "him_profil", "prim_epid", "vr_epid"},
                   .framed = false},
                  contingent);
}

// The two sheets count differently: a patient with two registrations in the period and three
// detection records adds 3 to the grouped counts but gets six person rows. Detection dates are not
// limited to the period in either query.
void Epid_Otchet9_Vyyavl(const QString& contingent)
{
    // The detection record is ec here because e is already the registration; in
    // kDetectionGroupsSql e is the detection record itself. The institution is the one that made
    // the detection, not the card's.
    runEpidReport(
        {.templateName = "Эпид_отчёт_9_выявление",
         .groupedSheet = "Группы учёта",
         .groupedSql = kDetectionGroupsSql,
         .personColumns = QStringLiteral(", co.cod as cod_obsl, ec.dat_zab_kr, lpu.name as lpu, m.name as met,"
                                         " ec.result, ec.dat_analiz, ec.laboratory, ec.prim") +
                          kEpidemiologistColumns,
         .personJoins =
             QStringLiteral("join epid_vyv ec on k.nom=ec.nom left join sp_cod_obsled co on ec.n_co=co.n_co\n"
                            "left join sp_lpu lpu on ec.kod_lpu_vyv=lpu.kod_lpu"
                            " left join sp_metvyv m on ec.n_mv=m.n_mv") +
             kEpidemiologistJoin,
         .personOrder = QStringLiteral(", ec.n_vyv"),
         .lastCaseColumns = false,
         .tail = {"cod_obsl", "dat_zab_kr", "lpu", "met", "result", "dat_analiz", "laboratory", "prim", "prim_epid",
                  "vr_epid"},
         .framed = false},
        contingent);
}

// The grouped sheet compares only the first and last course records, while the person sheet lists
// all records of the disease in the period, by date and then n_erz. Both queries use :zab, so
// usesDisease must stay set.
void Epid_Otchet10_Dinamika(const QString& contingent)
{
    // The record's code is renamed zmkb to keep it apart from the registration's mkb among the
    // common columns.
    runEpidReport(
        {.templateName = "Эпид_отчёт_10_динамика",
         .usesDisease = true,
         .groupedSheet = "Группы учёта",
         .groupedSql = courseGroupsSql(),
         .personColumns =
             QStringLiteral(", sz.name as zab, z.mkb as zmkb, st.name as stadia, z.dat_sost, so.name as sost,"
                            " z.prim") +
             kEpidemiologistColumns,
         .personJoins =
             QStringLiteral("join epid_raz_zab z on k.nom=z.nom and z.n_zab=:zab"
                            " and z.dat_sost between :begin and :end\n"
                            "left join sp_zabol sz on z.n_zab=sz.n_zab left join sp_stadia st on z.n_sta=st.n_sta"
                            " left join sp_sost so on z.n_sos=so.n_sos") +
             kEpidemiologistJoin,
         .personOrder = QStringLiteral(", z.dat_sost, z.n_erz"),
         .lastCaseColumns = false,
         .tail = {"zab", "zmkb", "stadia", "dat_sost", "sost", "prim", "vr_epid"},
         .framed = false},
        contingent);
}

}  // namespace statforms
