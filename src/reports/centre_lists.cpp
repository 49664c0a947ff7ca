/*
 * Fills the four-sheet workbooks of the hepatitis and HIV centres. A Centre value and the kind
 * together decide the SQL text, its parameters and the columns, so both centres run through the
 * same writeGroups and writePersons. writeCentreLists asks for the period, opens the template and
 * activates each sheet before calling its builder, which writes to whatever sheet is active.
 * IBSQL1 holds the rows being walked, IBSQL2 the lookups for the current row and IBSQL3 the
 * manifestations, so a nested query must not be moved onto the statement of an outer loop.
 */
#include "reports/centre_lists.h"

#include "reports/centre_person.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/diagnosis_signs.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

#include <QStringList>

namespace reports {

namespace {

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;

// Testing with exists keeps a patient with several such visits from multiplying the rows. It
// refers to the alias k, which the enclosing statement must define.
const QString kFirstVisitInPeriod = QStringLiteral(
    "exists (select h.nom from hist_bol h where h.nom=k.nom and h.vpervye='0' and h.date_pos between :begin and :end)");
// The comparison is strict: with a period ending 31 March, a patient removed on 31 March is left
// out and one removed on 1 April stays in. NULL means not removed.
const QString kRegisteredAtEnd = QStringLiteral("(k.dat_snyat_uch is null or k.dat_snyat_uch>:end)");

// A sign column of the grouped sheet: its name and the sign kinds, as a
// condition on n_prdiag.
struct GroupSign {
    // Serves as the SQL alias, the field name read back and the parameter name in groupVisits, so
    // it must be a plain identifier, unique within the centre.
    const char* column;
    // Must start with n_prdiag and be a single comparison: the users put "p1." or "p." directly in
    // front, and a second term joined by "or" would stay unqualified.
    const char* kinds;
};

// What the two centres' lists differ in.
struct Centre {
    // Spliced in after "and", so alternatives inside it need their own brackets.
    QString diagnosis;     // the centre's diagnoses, a condition on d7
    bool registeredAtEnd;  // the diagnosis registered and the patient still on the register at the end
    // The order fixes both the join aliases p1, p2 and so on and the sheet columns from 4 onwards.
    std::vector<GroupSign> signs;
    void (*writeSigns)(int row, db::Statement& person);  // columns 13 to 15 of a person
};

bool firstVisitsOnly(const QString& kind)
{
    return kind == QLatin1String("1");
}

Binds periodBinds()
{
    return {{QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

// The parameters of a sheet's statement: the period for first visits, its
// end for the register at the end.
Binds sheetBinds(const Centre& centre, const QString& kind)
{
    // The parameters must match those that diagnosisJoin and sheetCondition put into the text.
    // Kind "1" binds both dates, which also covers the :end of the register conditions; kind "0"
    // needs :end for HIV and nothing for hepatitis.
    if (firstVisitsOnly(kind))
        return periodBinds();
    if (centre.registeredAtEnd)
        return {{QStringLiteral("end"), PeriodEnd}};
    return {};
}

// The join of the centre's diagnoses d (d7 the code) to the card k.
QString diagnosisJoin(const Centre& centre)
{
    // An inner join gives one row per matching diagnosis, so a patient with two of them appears
    // twice. The strict comparison leaves out a diagnosis registered on the end date itself, and
    // one without a registration date.
    return QStringLiteral("join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7 and ") + centre.diagnosis +
           (centre.registeredAtEnd ? QStringLiteral(" and d.dat_post_uch<:end") : QString());
}

// The where-clause of a sheet, empty when it has no condition.
QString sheetCondition(const Centre& centre, const QString& kind)
{
    // Hepatitis with kind "0" adds no condition, and a bare "where" would be a syntax error.
    QStringList conditions;
    if (centre.registeredAtEnd)
        conditions << kRegisteredAtEnd;
    if (firstVisitsOnly(kind))
        conditions << kFirstVisitInPeriod;
    return conditions.isEmpty() ? QString() : QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
}

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// The sheet's statement on IBSQL1; false, after "Нет данных.", without rows.
bool openSheetRows(const QString& sql, const Centre& centre, const QString& kind)
{
    // The period is written before the rows are checked, so a sheet without data still shows it.
    // On success IBSQL1 is left on its first row for the caller's loop.
    put(3, 2, periodText(PeriodBegin, PeriodEnd));
    execStatement(dmV->IBSQL1, sql, sheetBinds(centre, kind));
    if (!dmV->IBSQL1.eof())
        return true;
    showNoData();
    return false;
}

// --- grouped sheet

QString groupsSql(const Centre& centre, const QString& kind)
{
    // For HIV this yields d7.kod, d7.Name, the two signs as stadia and spid, and the count. The
    // sign expressions are collected once and reused in "group by" and "order by", which keeps the
    // three clauses in step.
    QStringList columns{QStringLiteral("d7.kod"), QStringLiteral("d7.Name")};
    QStringList joins;
    QStringList signs;
    for (size_t i = 0; i < centre.signs.size(); ++i) {
        const QString p = QStringLiteral("p%1").arg(i + 1);
        // A sign stored as an empty text is no sign: one group with the NULLs.
        const QString sign = QStringLiteral("nullif(%1.result,'')").arg(p);
        columns << sign + QStringLiteral(" as ") + QLatin1String(centre.signs[i].column);
        // The left join keeps a diagnosis without the sign, which then falls into the group with
        // an empty value.
        joins << QStringLiteral("left join priz_diag %1 on d.nom_dp=%1.nom_dp and %1.%2")
                     .arg(p, QLatin1String(centre.signs[i].kinds));
        signs << sign;
    }
    QStringList sql{QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(", count(*) as KOL_pac"),
                    QStringLiteral("from karta k ") + diagnosisJoin(centre)};
    // An empty condition adds a blank line, which SQL ignores.
    sql << joins << sheetCondition(centre, kind);
    const QString groups =
        (QStringList{QStringLiteral("d7.kod"), QStringLiteral("d7.Name")} + signs).join(QStringLiteral(", "));
    const QString order = (QStringList{QStringLiteral("d7.kod")} + signs).join(QStringLiteral(", "));
    sql << QStringLiteral("group by ") + groups + QStringLiteral(" order by ") + order;
    return sql.join(QLatin1Char('\n'));
}

// The visits in the period of the group's patients.
int groupVisits(db::Statement& group, const Centre& centre, const QString& kind)
{
    // Both dates are bound for either kind, because the visits counted are those of the period
    // even where the patients are not limited to it.
    Binds binds = periodBinds();
    binds.push_back({QStringLiteral("kod"), fieldText(group, "kod")});
    QStringList sql{QStringLiteral(
        "select count(*) as Kol_obr from hist_bol h, karta k, diag_pacien d, diag7 d7 "
        "where h.date_pos between :begin and :end and k.nom=h.nom and h.nom=d.nom and d.nom7=d7.nom7 and d7.kod=:kod")};
    if (centre.registeredAtEnd)
        sql << QStringLiteral("d.dat_post_uch<:end") << kRegisteredAtEnd;
    // The alias h1 is separate from the counted visit h: once a patient has a first visit in the
    // period, the patient's other visits in it count too.
    if (firstVisitsOnly(kind))
        sql << QStringLiteral("exists (select * from hist_bol h1 where h1.nom=h.nom and h1.vpervye='0'"
                              " and h1.date_pos between :begin and :end)");
    // Adds a bind when the group's value is not empty, so this loop has to finish before the
    // statement is run. The sign is looked up for the patient, not for the single diagnosis.
    for (const GroupSign& sign : centre.signs)
        sql << patientSignCondition(sign.kinds, fieldText(group, sign.column), QLatin1String(sign.column), binds);
    int visits = 0;
    readFirstRow(dmV->IBSQL2, sql.join(QStringLiteral(" and ")), binds,
                 [&visits](db::Statement& c) { visits = c.fieldByName(QStringLiteral("Kol_obr")).asInteger(); });
    return visits;
}

// --- person sheet

QString personsSql(const Centre& centre, const QString& kind)
{
    // The left joins keep patients whose reference codes are not filled in. The aliases are read
    // by name in writePerson and writeRegisterColumns, so renaming one means changing it there as
    // well; nom_dp is there for the sign lookups.
    QStringList sql{
        QStringLiteral("select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, k.pr_live, k.nas_punkt, k.adres,"
                       " k.diag_soput, k.priz_uch, k.dat_snyat_uch, r.name as raion, sp.name as priver,"
                       " d.nom_dp, d7.kod, d7.Name as diag, d.dopoln, d.oslog, d.data_diag, d.dat_post_uch as dat_post,"
                       " pp.name as protiv_pokaz, ep.name as epid_anam_name, ss.name as soc_status_name"),
        QStringLiteral("from karta k left join sp_raion r on k.cod_raion=r.cod_raion"),
        QStringLiteral("left join sp_soc_status ss on k.n_ss=ss.n_ss"),
        QStringLiteral("left join sp_priver_lech sp on k.n_prlech=sp.n_prlech"),
        diagnosisJoin(centre),
        QStringLiteral("left join sp_epid_anam ep on d.n_epid=ep.n_epid"),
        QStringLiteral("left join sp_protiv_pokaz pp on d.n_ppok=pp.n_ppok"),
        sheetCondition(centre, kind),
    };
    // With k.nom after the names, the rows of two patients with the same full name do not mix.
    sql << QStringLiteral("order by k.fam, k.imja, k.otch, k.nom, d.nom_dp");
    return sql.join(QLatin1Char('\n'));
}

// The "not" covers the whole hepatitis condition because hepatitisCode() returns it in brackets.
// The order makes the diagnosis with the lowest nom_dp the one readFirstRow takes.
const QString kOtherDiagnosisSql =
    QStringLiteral("select d7.kod, d7.Name from diag_pacien d join diag7 d7 on d.nom7=d7.nom7 and not ") +
    hepatitisCode() + QStringLiteral(" where d.nom=:nom order by d.nom_dp");
void writePerson(int row, db::Statement& p, const Centre& centre)
{
    int column = 2;
    for (const char* name : {"fam", "imja", "otch", "pol", "vozr"})
        put(row, column++, fieldText(p, name));
    // The field vozr is read as a date: column 6 shows it as it is, and this cell the whole years
    // from it to today, not to the end of the period.
    ExcelApp.Cells(row, 7) = text::wholeYears(p.fieldByName(QStringLiteral("vozr")).asDate(), QDate::currentDate());
    put(row, 8, codeText(CodedColumn::PlaceOfLiving, fieldText(p, "pr_live")));
    put(row, 9, fieldText(p, "raion"));
    put(row, 10, fieldText(p, "nas_punkt") + QStringLiteral(", ") + fieldText(p, "adres"));
    put(row, 11, fieldText(p, "kod"));
    put(row, 12, fieldText(p, "diag"));
    centre.writeSigns(row, p);
    put(row, 16, fieldText(p, "dopoln"));
    put(row, 17, fieldText(p, "data_diag"));
    put(row, 18, fieldText(p, "oslog"));
    // Runs on IBSQL2 because p is the open row of IBSQL1. Without another diagnosis column 19 is
    // not written.
    readFirstRow(
        dmV->IBSQL2, kOtherDiagnosisSql, {{QStringLiteral("nom"), p.fieldByName(QStringLiteral("nom")).value()}},
        [row](db::Statement& d) { put(row, 19, fieldText(d, "kod") + QLatin1Char(' ') + fieldText(d, "Name")); });
    writeRegisterColumns(row, 20, p);
}

void writeHepatitisSigns(int row, db::Statement& person)
{
    const DiagnosisSigns signs(person.fieldByName(QStringLiteral("nom_dp")).value());
    put(row, 13, signs.genotype());
    put(row, 14, signs.activity());
    put(row, 15, signs.fibrosis());
}

const QString kManifestationsSql =
    QStringLiteral("select s.name, p.result from priz_diag p join sp_priz_diag s on s.n_prdiag=p.n_prdiag "
                   "where p.nom_dp=:nom_dp and p.n_prdiag=9 order by s.npp, p.n_prd");

// " name value;" of every manifestation of the diagnosis that has a value.
QString manifestations(const QVariant& diagnosis)
{
    // Values "1", empty and "2" for the names A, B and C give " A 1; C 2;".
    QString text;
    db::Statement& s = dmV->IBSQL3;
    execStatement(s, kManifestationsSql, {{QStringLiteral("nom_dp"), diagnosis}});
    for (; !s.eof(); s.next())
        if (const QString result = fieldText(s, "result"); !result.isEmpty())
            text += QLatin1Char(' ') + fieldText(s, "name") + QLatin1Char(' ') + result + QLatin1Char(';');
    s.close();
    return text;
}

void writeHivSigns(int row, db::Statement& person)
{
    const QVariant diagnosis = person.fieldByName(QStringLiteral("nom_dp")).value();
    const DiagnosisSigns signs(diagnosis);
    put(row, 13, signs.stage());
    put(row, 14, manifestations(diagnosis));
    put(row, 15, signs.aids());
}

// Built during static initialisation, so hepatitisCode() and what it calls must not rely on
// namespace-scope objects of other source files, whose initialisation order is not fixed.
const Centre kHepatitisCentre{hepatitisCode(),
                              false,
                              {{"genotip", "n_prdiag in (2,4,5,6)"}, {"activ", "n_prdiag=1"}, {"fibroz", "n_prdiag=3"}},
                              writeHepatitisSigns};
// Two signs are grouped but three columns are written per person: the manifestations are a joined
// text of several values and appear on the person sheet alone.
const Centre kHivCentre{data::hivIcdCode(QStringLiteral("d7.kod")),
                        true,
                        {{"stadia", "n_prdiag=7"}, {"spid", "n_prdiag=10"}},
                        writeHivSigns};

void writeGroups(const Centre& centre, const QString& kind)
{
    if (!openSheetRows(groupsSql(centre, kind), centre, kind))
        return;
    showProgress(kProgressMaximum);
    db::Statement& groups = dmV->IBSQL1;
    // The loop keeps IBSQL1 open while groupVisits works on IBSQL2 for the current group.
    for (int row = kFirstRow; !groups.eof(); groups.next(), ++row) {
        stepProgress();
        int column = 2;
        put(row, column++, fieldText(groups, "kod"));
        put(row, column++, fieldText(groups, "Name"));
        for (const GroupSign& sign : centre.signs)
            put(row, column++, fieldText(groups, sign.column));
        // The column follows from the number of signs: hepatitis has three, which puts the
        // patients in column 7 and the visits in 8; HIV has two, which gives 6 and 7.
        ExcelApp.Cells(row, column++) = groups.fieldByName(QStringLiteral("KOL_pac")).asInteger();
        ExcelApp.Cells(row, column) = groupVisits(groups, centre, kind);
    }
}

void writePersons(const Centre& centre, const QString& kind)
{
    if (!openSheetRows(personsSql(centre, kind), centre, kind))
        return;
    showProgress(kProgressMaximum);
    db::Statement& persons = dmV->IBSQL1;
    for (int row = kFirstRow; !persons.eof(); persons.next(), ++row) {
        stepProgress();
        writePerson(row, persons, centre);
    }
}

struct Sheet {
    const char* name;
    void (*build)(const QString& kind);
    const char* kind;
};

// The four sheets of a centre's workbook, filled in turn, the first shown.
void writeCentreLists(const QString& templateName, void (*grouped)(const QString&), void (*persons)(const QString&))
{
    // When the period dialog is not confirmed, the run ends before a template is opened.
    runReport(TransactionMode::Own, [&](ReportRun& run) {
        if (!askPeriod()) {
            run.keepTransaction();
            return;
        }
        openReportTemplate(templateName);
        // The names must equal the sheet names in the template, since the sheets are looked up by
        // them.
        const Sheet sheets[] = {
            {"Состоящие на учёте1", grouped, "0"},
            {"Состоящие на учёте2", persons, "0"},
            {"Первичные1", grouped, "1"},
            {"Первичные2", persons, "1"},
        };
        for (const Sheet& sheet : sheets) {
            // Has to come before the builder, because put() addresses cells of the active sheet.
            ExcelApp.Sheets(QString::fromUtf8(sheet.name)).Activate();
            sheet.build(QLatin1String(sheet.kind));
        }
        ExcelApp.Sheets(QString::fromUtf8(sheets[0].name)).Activate();
        ExcelApp.Cells.Select();
        showWorkbook();
    });
}

}  // namespace

void Str1(const QString& kind)
{
    writeGroups(kHepatitisCentre, kind);
}

// With kind "0" the period affects nothing but the heading here.
void Str2(const QString& kind)
{
    writePersons(kHepatitisCentre, kind);
}

// PeriodEnd selects the patients even with kind "0", so it must be set before a direct call as
// well.
void Str3(const QString& kind)
{
    writeGroups(kHivCentre, kind);
}

void Str4(const QString& kind)
{
    writePersons(kHivCentre, kind);
}

// The grouped builder goes first and the person builder second; both have the same type, so
// swapping them would compile and fill the wrong sheets.
void hepatitisCentreLists()
{
    writeCentreLists(QStringLiteral("Отчёт гепатоцентр_2"), Str1, Str2);
}

void hivCentreLists()
{
    writeCentreLists(QStringLiteral("Отчёт СПИДцентр_2"), Str3, Str4);
}

}  // namespace reports
