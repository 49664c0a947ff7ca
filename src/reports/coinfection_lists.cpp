/*
 * Fills a workbook on patients with both HIV and hepatitis, with a grouped sheet and a person
 * sheet for each of four groups. The kind "1" to "4" decides through groupCondition which patients
 * belong, and through hepatitisOfKind which of their hepatitis diagnoses is shown beside the HIV
 * one. There is no period: patients are taken by priz_uch='0' as it stands. IBSQL1 carries the
 * outer loop, while the lookups share IBSQL2 one after another, so each must be finished before
 * the next starts.
 */
#include "reports/coinfection_lists.h"

#include "data/data_module.h"
#include "data/icd_codes.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "platform/text/dates.h"
#include "reports/centre_person.h"
#include "reports/diagnosis_signs.h"
#include "reports/drug_list.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"

#include <QStringList>
#include <algorithm>

namespace reports {

namespace {

constexpr int kFirstRow = 6;
constexpr int kProgressMaximum = 1000;

// The quotes belong to the value, as it is spliced into SQL. This one is also compared with "=",
// so it has to stay a single code.
const char* const kChronicC = "'B18.2'";
const char* const kChronicB = "'B18.0','B18.1'";

// The ICD-10 entry `table` is a hepatitis other than chronic B and C.
QString otherHepatitis(const char* table)
{
    // The comparison is by text: 'B18.9' lies between 'B18.8' and 'B19.9', while 'B18.2' does not.
    // The bare 'B18' sorts before 'B18.8' and therefore stands in the list.
    const QString code = QLatin1String(table) + QStringLiteral(".kod");
    return QStringLiteral(
               "(%1 or (%2 between 'B18.8' and 'B19.9') or %2 in ('B18','B94.2','K75.2','K75.3','O98.4','Z22.5')"
               " or %3)")
        .arg(data::icdCategories(code, "B15", "B17"), code, data::icdCategories(code, "K73", "K73"));
}

bool bothChronic(const QString& kind)
{
    return kind == QLatin1String("3");
}

// The patient k has a diagnosis with one of the codes.
QString has(const char* codes)
{
    // The aliases dx and x are the subquery's own, so it fits into statements that already use d
    // and d7; k must come from outside.
    return QStringLiteral("exists (select * from diag_pacien dx join diag7 x on dx.nom7=x.nom7 "
                          "where dx.nom=k.nom and x.kod in (%1))")
        .arg(QLatin1String(codes));
}

// The patient k is in the group of the kind.
QString groupCondition(const QString& kind)
{
    // The first three groups exclude each other: a patient with B18.2 and B18.1 is in group "3"
    // alone. The fourth is independent of them, so a patient with B18.2 and B19.9 is in both "1"
    // and "4".
    if (kind == QLatin1String("1"))
        return has(kChronicC) + QStringLiteral(" and not ") + has(kChronicB);
    if (kind == QLatin1String("2"))
        return has(kChronicB) + QStringLiteral(" and not ") + has(kChronicC);
    if (bothChronic(kind))
        return has(kChronicC) + QStringLiteral(" and ") + has(kChronicB);
    return QStringLiteral("exists (select * from diag_pacien dx join diag7 x on dx.nom7=x.nom7 "
                          "where dx.nom=k.nom and %1)")
        .arg(otherHepatitis("x"));
}

// The diagnosis d7 is the group's hepatitis (for kind "3" its chronic C).
QString hepatitisOfKind(const QString& kind)
{
    if (kind == QLatin1String("2"))
        return QStringLiteral("d7.kod in (%1) and ").arg(QLatin1String(kChronicB)) + groupCondition(kind);
    // No group condition is needed here, because having such a diagnosis is itself what puts the
    // patient in group "4".
    if (kind == QLatin1String("4"))
        return otherHepatitis("d7");
    return QStringLiteral("d7.kod=%1 and ").arg(QLatin1String(kChronicC)) + groupCondition(kind);
}

// The chronic B of kind "3".
QString chronicB()
{
    return QStringLiteral("d7.kod in (%1)").arg(QLatin1String(kChronicB));
}

// An inner join on the HIV diagnosis gives one row for each; the left joins keep those without a
// value for p1 or p2. The text is built during static initialisation, so hivIcdCode must not
// depend on objects of other source files being ready.
const QString kHivJoin = QStringLiteral("join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7 and %1 "
                                        "left join priz_diag p1 on d.nom_dp=p1.nom_dp and p1.n_prdiag=7 "
                                        "left join priz_diag p2 on d.nom_dp=p2.nom_dp and p2.n_prdiag=10")
                             .arg(data::hivIcdCode(QStringLiteral("d7.kod")));

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

// --- grouped sheet

QString groupsSql(const QString& kind)
{
    return QStringLiteral("select d7.kod, d7.Name, p1.result as stadia, p2.result as spid, count(*) as KOL_pac "
                          "from karta k ") +
           kHivJoin + QStringLiteral(" where k.priz_uch='0' and ") + groupCondition(kind) +
           QStringLiteral(" group by d7.kod, d7.Name, p1.result, p2.result order by d7.kod, p1.result, p2.result");
}

// Code and name of a hepatitis `diagnosis` of the patients with the group
// row's HIV code, stage and AIDS value, each followed by a blank.
void writeCoinfection(int row, int column, db::Statement& group, const QString& diagnosis)
{
    // patientSignCondition adds to the binds while the text is being put together, so the
    // statement must be complete before they are passed on. Parameters are matched by name, so the
    // order of adding does not matter.
    Binds binds{{QStringLiteral("kod"), fieldText(group, "kod")}};
    const QString sql =
        QStringLiteral("select distinct d7.kod, d7.Name from karta k, diag_pacien d, diag7 d7 "
                       "where k.nom=d.nom and d.nom7=d7.nom7 and ") +
        diagnosis +
        QStringLiteral(" and exists (select * from diag_pacien dh join diag7 h7 on dh.nom7=h7.nom7 "
                       "where dh.nom=k.nom and h7.kod=:kod) and ") +
        patientSignCondition("n_prdiag=7", fieldText(group, "stadia"), QStringLiteral("stadia"), binds) +
        QStringLiteral(" and ") +
        patientSignCondition("n_prdiag=10", fieldText(group, "spid"), QStringLiteral("spid"), binds);
    // Without a match the two cells get a single blank instead of staying empty; with one, the
    // code cell holds for instance "B18.2 ".
    QString code = QStringLiteral(" ");
    QString name = QStringLiteral(" ");
    readFirstRow(dmV->IBSQL2, sql, binds, [&](db::Statement& h) {
        code = fieldText(h, "kod") + QLatin1Char(' ');
        name = fieldText(h, "Name") + QLatin1Char(' ');
    });
    put(row, column, code);
    put(row, column + 1, name);
}

// --- person sheet

QString personsSql(const QString& kind)
{
    // The diagnosis fields kod, diag, data_diag and dat_post are those of the HIV diagnosis; the
    // hepatitis is fetched separately for each patient. The aliases are read by name in
    // writePatient and writeRegisterColumns.
    return QStringLiteral(
               "select k.nom, k.fam, k.imja, k.otch, k.pol, k.vozr, k.pr_live, k.nas_punkt, k.adres, k.diag_soput,"
               " k.priz_uch, k.dat_snyat_uch, r.name as raion, sp.name as priver, ss.Name as soc_status_name,"
               " d7.kod, d7.Name as diag, d.data_diag, d.dat_post_uch as dat_post, ea.name as epid_anam_name,"
               " pp.name as protiv_pokaz, p1.result as stadia, p2.result as spid "
               "from karta k left join sp_raion r on k.cod_raion=r.cod_raion "
               "left join sp_priver_lech sp on k.n_prlech=sp.n_prlech left join sp_soc_status ss on k.n_ss=ss.n_ss ") +
           kHivJoin +
           QStringLiteral(
               " left join sp_epid_anam ea on d.n_epid=ea.n_epid left join sp_protiv_pokaz pp on d.n_ppok=pp.n_ppok"
               " where k.priz_uch='0' and ") +
           groupCondition(kind) + QStringLiteral(" order by k.fam, k.imja, k.otch, k.nom, d.nom_dp");
}

// Selects by patient, so the values of all the patient's diagnoses are gathered.
const QString kManifestationsSql =
    QStringLiteral("select p.result from priz_diag p where p.nom=:nom and p.n_prdiag=9 order by p.n_prd");

// Every manifestation of the patient that has a value, each with a blank.
QString manifestations(const QVariant& nom)
{
    // Results "a", empty and "b" give "a b ".
    QString text;
    db::Statement& s = dmV->IBSQL2;
    execStatement(s, kManifestationsSql, {{QStringLiteral("nom"), nom}});
    for (; !s.eof(); s.next())
        if (const QString value = fieldText(s, "result"); !value.isEmpty())
            text += value + QLatin1Char(' ');
    // writePatient runs its next query on this same statement.
    s.close();
    return text;
}

QString hepatitisSql(const QString& diagnosis)
{
    // The condition is appended after "and" and may refer to k and d7. nom_dp is selected because
    // the signs are looked up by it.
    return QStringLiteral("select d.nom_dp, d7.kod, d7.Name, d.data_diag from karta k "
                          "join diag_pacien d on k.nom=d.nom join diag7 d7 on d.nom7=d7.nom7 "
                          "where k.nom=:nom and ") +
           diagnosis + QStringLiteral(" order by d.nom_dp");
}

// Code, name, genotype, activity, fibrosis and date of a hepatitis.
void writeHepatitis(int row, int column, db::Statement& h)
{
    const DiagnosisSigns signs(h.fieldByName(QStringLiteral("nom_dp")).value());
    // Six columns are written, a width that the starting columns in writePatient depend on.
    for (const QString& text : {fieldText(h, "kod"), fieldText(h, "Name"), signs.genotype(), signs.activity(),
                                signs.fibrosis(), fieldText(h, "data_diag")})
        put(row, column++, text);
}

// Writes one patient from `row` and returns the row after the patient's
// rows: the patient's own row or the last of the hepatitis rows.
int writePatient(int row, db::Statement& p, const QString& kind)
{
    const QVariant nom = p.fieldByName(QStringLiteral("nom")).value();
    const Binds ofPatient{{QStringLiteral("nom"), nom}};
    int column = 2;
    for (const char* name : {"fam", "imja", "otch", "pol"})
        put(row, column++, fieldText(p, name));
    ExcelApp.Cells(row, 6) = text::wholeYears(p.fieldByName(QStringLiteral("vozr")).asDate(), QDate::currentDate());
    put(row, 7, codeText(CodedColumn::PlaceOfLiving, fieldText(p, "pr_live")));
    put(row, 8, fieldText(p, "raion"));
    put(row, 9, fieldText(p, "nas_punkt") + QStringLiteral(", ") + fieldText(p, "adres"));
    put(row, 10, fieldText(p, "kod"));
    put(row, 11, fieldText(p, "diag"));
    put(row, 12, fieldText(p, "stadia"));
    put(row, 13, manifestations(nom));
    put(row, 14, fieldText(p, "spid"));
    put(row, 15, fieldText(p, "data_diag"));

    // The patient's own row counts even if no hepatitis row follows. With three hepatitis rows
    // starting at row 6, rows 6 to 8 are used and 9 is returned.
    int next = row + 1;
    db::Statement& h = dmV->IBSQL2;
    execStatement(h, hepatitisSql(hepatitisOfKind(kind)), ofPatient);
    for (int hepatitisRow = row; !h.eof(); h.next(), ++hepatitisRow) {
        writeHepatitis(hepatitisRow, 16, h);
        next = std::max(next, hepatitisRow + 1);
    }
    h.close();
    // Uses the statement that was closed just above. The first chronic B stands in columns 22 to
    // 27 of the patient's first row, beside the chronic C in 16 to 21.
    if (bothChronic(kind))
        readFirstRow(h, hepatitisSql(chronicB()), ofPatient, [row](db::Statement& b) { writeHepatitis(row, 22, b); });
    // The register columns follow the last hepatitis block: 16 + 6 = 22, and 28 where a second
    // block was written.
    writeRegisterColumns(row, bothChronic(kind) ? 28 : 22, p);
    return next;
}

struct Group {
    const char* kind;
    const char* groupedSheet;
    const char* personSheet;
};

// The sheet names must match the template, and the first entry is the sheet shown when the
// workbook is finished.
const Group kGroups[] = {
    {"1", "ВИЧ+ХГС", "На_учётеВИЧ+ХГС"},
    {"2", "ВИЧ+ХГВ", "На_учётеВИЧ+ХГВ"},
    {"3", "ВИЧ+ХГС_и_В", "На_учётеВИЧ+ХГС_и_В"},
    {"4", "ВИЧ+ПрочГепатит", "На_учётеВИЧ+ПрочГепатит"},
};

}  // namespace

void VIG1(const QString& kind)
{
    db::Statement& groups = dmV->IBSQL1;
    execStatement(groups, groupsSql(kind), {});
    // A group without patients leaves its sheet as the template has it, without a message.
    if (groups.eof())
        return;
    showProgress(kProgressMaximum);
    for (int row = kFirstRow; !groups.eof(); groups.next(), ++row) {
        stepProgress();
        int column = 2;
        for (const char* name : {"kod", "Name", "stadia", "spid"})
            put(row, column++, fieldText(groups, name));
        // The group's own fields end at column 5, so the hepatitis takes 6 and 7. Kind "3" adds
        // chronic B in 8 and 9, which moves the patient count from column 8 to 10.
        writeCoinfection(row, column, groups, hepatitisOfKind(kind));
        column += 2;
        if (bothChronic(kind)) {
            writeCoinfection(row, column, groups, chronicB());
            column += 2;
        }
        ExcelApp.Cells(row, column) = groups.fieldByName(QStringLiteral("KOL_pac")).asInteger();
    }
}

void VIG2(const QString& kind)
{
    db::Statement& persons = dmV->IBSQL1;
    execStatement(persons, personsSql(kind), {});
    if (persons.eof())
        return;
    showProgress(kProgressMaximum);
    // The row is not advanced in the loop header, because a patient may take several rows;
    // writePatient returns the next free one.
    for (int row = kFirstRow; !persons.eof(); persons.next()) {
        stepProgress();
        row = writePatient(row, persons, kind);
    }
}

void coinfectionLists()
{
    runReport(TransactionMode::Own, [](ReportRun&) {
        openReportTemplate(QStringLiteral("ОтчётВИЧиГепатит"));
        for (const Group& group : kGroups) {
            // Must precede VIG1, which writes to the active sheet; the same holds for the person
            // sheet and VIG2.
            ExcelApp.Sheets(QString::fromUtf8(group.groupedSheet)).Activate();
            VIG1(QLatin1String(group.kind));
            ExcelApp.Sheets(QString::fromUtf8(group.personSheet)).Activate();
            VIG2(QLatin1String(group.kind));
        }
        ExcelApp.Sheets(QString::fromUtf8(kGroups[0].groupedSheet)).Activate();
        ExcelApp.Cells.Select();
        showWorkbook();
    });
}

}  // namespace reports
