/*
 * Turns the criteria and ticked output fields of a patient query into the lines of one SQL select.
 * QueryAssembly::lines() puts together the columns, the tables they come from, the conditions and
 * a closing order line; withOrdering() can later swap that last line for another order. The mode
 * decides what a row stands for: Cases starts from HIST_BOL under the alias h, the other mode
 * starts from KARTA and reaches the cases only through exists subqueries. Columns, joins and
 * conditions share the aliases k, h, d, d7, r and so on, so a change to one part must keep the
 * others in step. Values are written into the text itself: strings and dates through sqlText(),
 * keys as plain digits.
 */
#include "reports/query_assembly.h"

#include "platform/text/dates.h"

namespace reports {
namespace {

// An output field as the user sees it and as the query needs it. Each line opens with a comma
// because it is appended after the fixed columns of selectLines(), and one line may bring two
// columns, as the diagnosis does with its code and name.
struct OutputField {
    const char* item;  // in the output-field list
    const char* line;  // added to the select part
};

// Column titles are identifiers of at most 31 bytes for the database, so
// the longer Russian titles are abbreviated. Epidemiological anamnesis and
// social status show the names of the books
// the card refers to (joined below), not free texts.
const std::array<OutputField, kOutputFieldCount> kOutputFields{{
    {"Категория пациента(раб./нераб)", R"(,kat.name as "Категория")"},
    {"Категория неработающего", R"(,k.kat_nerab as "Кат. нераб.")"},
    {"Инвалидность",
     R"(,Case k.invalid  When '1' then '1 группа' When '2' then '2 группа' When '3' then '3 группа' When '4' then 'отказался' When '5' then 'нет'  When '6' then 'неизвестно' else '' end as "Инвалидность")"},
    {"Дата получ. инв.", R"(,k.inv_data as "Дата получ. инв.")"},
    {"СНИЛС", R"(,k.kod_snils as "СНИЛС")"},
    {"№ полиса", R"(,k.nom_pol as "№ полиса")"},
    {"Страховая компания", R"(,f.name as " Страх. компания")"},
    {"Льгота", R"(,l.name as "Льгота")"},
    {"Житель города/области",
     R"(,Case k.pr_live When '0' then 'города' When '1' then 'области' When '2' then 'неизвестно' When '3' then 'иногородний' else '' end as "Житель гор./обл.")"},
    {"Район", R"(,r.name as "Район")"},
    {"Нас. пункт", R"(,k.nas_punkt as "Нас. пункт")"},
    {"Адрес", R"(,k.adres as "Адрес")"},
    {"Состояние учета",
     R"(,Case k.priz_uch When '0' then 'состоит на уч.' When '1' then 'выбыл' When '2' then 'умер' When '3' then 'не состоит на учете' When '4' then 'не проживает' When '5' then 'отказался' else '' end as "Сост. учета")"},
    {"Диагноз", R"(,d7.kod as "Код МКБ",d7.name as "Диагноз")"},
    {"Дата диагноза", R"(,d.data_diag as "Дата диагн.")"},
    {"Дата пост. на учет", R"(,k.DAT_POST_UCH as "Дата пост. на уч.")"},
    {"Дата снятия с учета", R"(,k.DAT_SNYAT_UCH as "Дата снятия с уч.")"},
    {"ЭпидАнамнез", R"(,ea.name as "Эпиданамнез")"},
    {"Соц. статус", R"(,ss.name as "Соц. статус")"},
    {"Дата обращения", R"(,h.date_pos as "Дата нач. случая")"},
    {"Дата оконч. леч.", R"(,h.date_vip as "Дата оконч. случ.")"},
    {"Случай закончен",
     R"(,Case h.pr_end When '0' then 'незакончен' When '1' then 'закончен' else '' end as "Случай закончен" )"},
    {"Режим", R"(,reg.name as "Режим")"},
    {"Результат обращения", R"(,res.name as "Результат обр.")"},
    {"Исход обращения", R"(,ish.name as "Исход обращения")"},
    {"Лечащий врач", R"(,sv1.Fam as "Леч. врач")"},
}};

// Zero-based positions in kOutputFields of the fields that bring a join of their own. An entry
// inserted or moved in that array shifts them: one new entry before the diagnosis would make it 14
// and leave these numbers pointing at the wrong fields.
enum Field {
    Diagnosis = 13,
    DiagnosisDate = 14,
    EpidAnamnesis = 17,
    SocialStatus = 18,
    Regime = 22,
    Result = 23,
    Outcome = 24,
    Doctor = 25
};

QString number(qint64 value)
{
    return QString::number(value);
}

// " exists (Select h.nom from hist_bol h   Where k.nom=h.nom and h.<column>=<key>)"
// per person, " h.<column>=<key>" per case.
QString caseCondition(QueryMode mode, const char* column, qint64 key)
{
    // Key 7 for cod_vr gives h.cod_vr=7. In person mode each such condition becomes an exists of
    // its own, so a doctor and a result asked for together may be met by two different cases of
    // the patient; in Cases mode both must hold for the same row.
    const QString test = QStringLiteral("h.%1=%2").arg(QLatin1String(column)).arg(key);
    if (mode == QueryMode::Cases)
        return QLatin1Char(' ') + test;
    return QStringLiteral(" exists (Select h.nom from hist_bol h   Where k.nom=h.nom and ") + test + QLatin1Char(')');
}

// " <whole years at the date> >= 30": the age compared with the years typed.
QString ageTerm(int years, const QDate& refDate, const char* comparison)
{
    return QLatin1Char(' ') + text::sqlWholeYears(QStringLiteral("k.vozr"), sqlDate(refDate)) +
           QLatin1String(comparison) + QString::number(years);
}

}  // namespace

// Filled once, on the first call, in the order of kOutputFields, so that an index into this list
// is also the position field() expects.
const std::array<const char*, kOutputFieldCount>& outputFieldItems()
{
    static const std::array<const char*, kOutputFieldCount> items = [] {
        std::array<const char*, kOutputFieldCount> list{};
        for (int i = 0; i < kOutputFieldCount; ++i)
            list[size_t(i)] = kOutputFields[size_t(i)].item;
        return list;
    }();
    return items;
}

// Makes an SQL string literal, doubling each quote inside so that it does not end the literal
// early: O'Neil becomes 'O''Neil'.
QString sqlText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Quoted with day first and dots between: 5 March 2024 becomes '05.03.2024'.
QString sqlDate(const QDate& date)
{
    return sqlText(date.toString(QStringLiteral("dd.MM.yyyy")));
}

// Equal dates give a single date and ascending ones "c 01.02.2024 по 29.02.2024"; a period whose
// end lies before its start gives an empty string.
QString periodValueText(const QDate& from, const QDate& to)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    if (from == to)
        return from.toString(format);
    if (from < to)
        return QStringLiteral("c ") + from.toString(format) + QStringLiteral(" по ") + to.toString(format);
    return QString();
}

// Ignores case and outer spaces, but expects exactly one space between the two words.
bool isOrderingLine(const QString& line)
{
    return line.trimmed().startsWith(QLatin1String("order by"), Qt::CaseInsensitive);
}

// Leaves exactly one order line at the end: an order line or a blank line in last place is
// overwritten, while any other last line stays and the order goes after it, as it does for an
// empty list. Only the last line is looked at, so an order line further up would remain.
QStringList withOrdering(QStringList lines, const QString& ordering)
{
    if (!lines.isEmpty() && (isOrderingLine(lines.last()) || lines.last().trimmed().isEmpty()))
        lines.last() = ordering;
    else
        lines << ordering;
    return lines;
}

QueryAssembly::QueryAssembly(QueryMode mode, const QueryCriteria& criteria, const OutputFields& fields)
    : mode_(mode), criteria_(criteria), fields_(fields)
{}

bool QueryAssembly::field(int position) const
{
    // Fields from kFirstCaseField on count as not chosen outside Cases mode, because their columns
    // read h or tables joined through it. The first line using h stands at position 19, so the
    // constant must not be higher than that.
    return fields_[size_t(position)] && (position < kFirstCaseField || mode_ == QueryMode::Cases);
}

// The diagnosis join serves the diagnosis columns and the diagnosis
// condition alike, so a condition never refers to a table that is absent.
bool QueryAssembly::diagnosisJoined() const
{
    // Asks for the finished condition, not just whether the criterion is set: a diagnosis
    // criterion with a blank code yields no condition, and joining for it would needlessly drop
    // patients without a diagnosis.
    return field(Diagnosis) || field(DiagnosisDate) || !condition(9).isEmpty();
}

QStringList QueryAssembly::lines() const
{
    QStringList text = selectLines() + sourceLines();
    // A condition that is always true, so that each real one can be added with " and " whether or
    // not it is the first.
    text << QStringLiteral(" Where 1=1");
    // The numbers are the case labels of condition(); a new criterion needs both its case there
    // and a higher limit here. An empty string means the criterion is not set and adds no line.
    for (int number = 1; number <= 15; ++number)
        if (const QString c = condition(number); !c.isEmpty())
            text << QStringLiteral(" and ") + c + QLatin1Char(' ');
    text << QStringLiteral(" order by k.fam,k.imja,k.otch");
    return text;
}

QStringList QueryAssembly::selectLines() const
{
    QStringList text{QStringLiteral(
        R"(select k.uid as "Идентификатор",k.nom as "Уник.№", k.fam as "Фамилия",k.imja as "Имя",k.otch as "Отчество",k.pol as "Пол",k.vozr as "Дата рожд.")")};
    for (int position = 0; position < kOutputFieldCount; ++position)
        if (field(position))
            text << QString::fromUtf8(kOutputFields[size_t(position)].line);
    return text;
}

QStringList QueryAssembly::sourceLines() const
{
    const bool cases = mode_ == QueryMode::Cases;
    QStringList text;
    // Cases gives a row per case, the other mode a row per card. The four books are joined in both
    // modes, chosen or not, because the district condition also reads r; as left joins they keep
    // patients who have no entry in them.
    text << (cases ? QStringLiteral(" from hist_bol h join karta k on h.nom=k.nom Left join sp_foms f on "
                                    "k.cod_foms=f.cod_foms  Left join sp_kat kat on k.cod_kat=kat.cod_kat  Left join "
                                    "sp_lgot l on k.n_lgot=l.n_lgot  Left join sp_raion r on k.cod_raion=r.cod_raion ")
                   : QStringLiteral(" from karta k Left join sp_foms f on k.cod_foms=f.cod_foms Left join sp_kat kat "
                                    "on k.cod_kat=kat.cod_kat Left join sp_lgot l on k.n_lgot=l.n_lgot Left join "
                                    "sp_raion r on k.cod_raion=r.cod_raion "));
    const bool diagnosis = diagnosisJoined();
    // An inner join: patients without a diagnosis drop out, and one with three diagnoses gives
    // three rows for each card or case, fewer if condition 9 narrows them.
    if (diagnosis)
        text << (cases ? QStringLiteral("  join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7")
                       : QStringLiteral(" join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7"));
    // This join and the next three hang on h, which is in the from part only in Cases mode;
    // field() holds them back otherwise.
    if (field(Outcome))
        text << QStringLiteral(" Left join sp_ishod ish on h.cod_ish=ish.cod_ish ");
    if (field(Result))
        text << QStringLiteral(" Left join sp_result res on h.cod_res=res.cod_res ");
    if (field(Regime))
        text << QStringLiteral(" Left join sp_regim reg on h.n_reg=reg.n_reg ");
    if (field(Doctor))
        text << QStringLiteral(" left join sp_vr sv1 on h.cod_vr=sv1.cod_vr ");
    // The anamnesis of the row's diagnosis when diagnoses are joined, else
    // that of the patient's latest epidemiological registration.
    if (field(EpidAnamnesis))
        text << (diagnosis ? QStringLiteral(" Left join sp_epid_anam ea on d.n_epid=ea.n_epid ")
                           : QStringLiteral(" Left join sp_epid_anam ea on ea.n_epid=(select first 1 eu.n_epid from "
                                            "epid_uchet eu where eu.nom=k.nom order by eu.n_epuch desc) "));
    if (field(SocialStatus))
        text << QStringLiteral(" Left join sp_soc_status ss on k.n_ss=ss.n_ss ");
    return text;
}

// Gives one criterion as an SQL test without its "and", or an empty string when it is unset,
// incomplete or not a number from 1 to 15. It reads only the mode and the criteria, which lets
// diagnosisJoined() call it before any join is decided.
QString QueryAssembly::condition(int criterion) const
{
    const QueryCriteria& c = criteria_;
    const bool cases = mode_ == QueryMode::Cases;
    switch (criterion) {
    case 1: {
        if (!c.period || c.period->from.isNull() || c.period->to.isNull())
            return {};
        // Both end dates belong to the period. A case without an end date never matches, since
        // between is not true for null.
        const QString between =
            QStringLiteral("h.date_vip between %1 and %2").arg(sqlDate(c.period->from), sqlDate(c.period->to));
        if (cases)
            return QLatin1Char(' ') + between;
        return QStringLiteral(" exists (Select h.nom from hist_bol h         Where k.nom=h.nom and ") + between +
               QLatin1Char(')');
    }
    case 2:
        if (c.sex == QStringLiteral("муж"))
            return cases ? QStringLiteral(" k.pol='М'") : QStringLiteral(" (k.pol='М' or k.pol='м')");
        if (c.sex == QStringLiteral("жен"))
            return cases ? QStringLiteral(" k.pol='Ж'") : QStringLiteral(" (k.pol='Ж' or k.pol='ж')");
        return {};
    case 3: {
        if (!c.age || !c.age->years)
            return {};
        const int n = *c.age->years;
        switch (c.age->comparison) {
        case AgeComparison::AtLeast: return ageTerm(n, c.age->refDate, ">=");
        case AgeComparison::AtMost: return ageTerm(n, c.age->refDate, "<=");
        case AgeComparison::Exactly: return ageTerm(n, c.age->refDate, "=");
        }
        return {};
    }
    case 4:
        // Here and in the similar cases below, both the criterion and its value must be present.
        // The test is for presence, not for a non-zero number, so residence 0 still gives
        // k.pr_live='0'. It is quoted because the column holds the digit as text, as does
        // k.priz_uch; the keys of books go in unquoted.
        return c.residence && *c.residence ? QStringLiteral(" k.pr_live=") + sqlText(number(**c.residence)) : QString();
    case 5: return c.category && *c.category ? QStringLiteral(" k.cod_kat=") + number(**c.category) : QString();
    case 6:
        return c.notWorking && !c.notWorking->isEmpty() ? QStringLiteral(" k.kat_nerab= ") + sqlText(*c.notWorking)
                                                        : QString();
    case 7: return c.district && *c.district ? QStringLiteral(" r.cod_raion=") + number(**c.district) : QString();
    case 8:
        if (!c.benefit)
            return {};
        // "All" means any benefit at all, so cards with a null or zero key are left out; otherwise
        // a single key is compared, and without a key there is no condition.
        if (c.benefit->all)
            return QStringLiteral(" (k.n_lgot is not null) and (k.n_lgot>0)");
        return c.benefit->key ? QStringLiteral(" k.n_lgot=") + number(*c.benefit->key) : QString();
    case 9: {
        if (!c.diagnosis)
            return {};
        const QString lead = cases ? QStringLiteral("  ") : QStringLiteral(" ");
        // The first of three that applies wins: the class, then the key, then the typed code.
        // Class 0 takes codes beginning with C, 1 those with D, 2 all the rest; another number
        // falls through to the key.
        if (c.diagnosis->tumourClass) {
            switch (*c.diagnosis->tumourClass) {
            case 0: return lead + QStringLiteral("d7.Kod starting 'C'");
            case 1: return lead + QStringLiteral("d7.Kod starting 'D'");
            case 2: return lead + QStringLiteral("d7.Kod not like 'C%' and d7.Kod not like 'D%'");
            }
        }
        if (c.diagnosis->key)
            return QStringLiteral(" d.nom7=") + number(*c.diagnosis->key);
        // The code is matched as a beginning: " C22 " is trimmed to C22 and also finds C22.0.
        // Spaces alone set no condition.
        const QString code = c.diagnosis->code.trimmed();
        return code.isEmpty() ? QString() : QStringLiteral(" d7.kod starting ") + sqlText(code);
    }
    case 10:
        return c.registerState && *c.registerState ? QStringLiteral(" k.priz_uch=") + sqlText(number(**c.registerState))
                                                   : QString();
    case 11: return c.result && *c.result ? caseCondition(mode_, "cod_res", **c.result) : QString();
    case 12: return c.outcome && *c.outcome ? caseCondition(mode_, "cod_ish", **c.outcome) : QString();
    case 13: return c.doctor && *c.doctor ? caseCondition(mode_, "cod_vr", **c.doctor) : QString();
    // The card keeps the anamnesis as a key on each diagnosis and each
    // epidemiological registration, the social status as KARTA.N_SS.
    case 14:
        if (!c.epidAnamnesis || !*c.epidAnamnesis)
            return {};
        // Either place is enough, whatever the date of the entry. The outer brackets keep the "or"
        // together once lines() puts " and " before it; without them the second exists would let
        // rows past the other conditions. The one argument fills both %1.
        return QStringLiteral(" (exists (Select dp.nom from diag_pacien dp Where dp.nom=k.nom and dp.n_epid=%1)"
                              " or exists (Select eu.nom from epid_uchet eu Where eu.nom=k.nom and eu.n_epid=%1))")
            .arg(**c.epidAnamnesis);
    case 15:
        return c.socialStatus && *c.socialStatus ? QStringLiteral(" k.n_ss=") + number(**c.socialStatus) : QString();
    }
    return {};
}

}  // namespace reports
