#include "reports/investigation_lists.h"

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "platform/office/excel.h"
#include "reports/diagnosis_signs.h"
#include "reports/drug_list.h"
#include "reports/report_inputs.h"
#include "reports/report_progress.h"
#include "reports/report_run.h"
#include "reports/report_sheet.h"
#include "reports/report_texts.h"
#include "settings/shared_settings.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <memory>

namespace reports {

namespace {

constexpr int kHeadingRow = 6;
constexpr int kFirstRow = 7;
constexpr int kDateColumn = 12;
constexpr int kFirstDetailColumn = 13;
constexpr int kProgressMaximum = 1000;

const QString kDiagnosesSql =
    QStringLiteral("select d7.Kod, d7.name, d.nom_dp, d.dopoln, d.data_diag from diag7 d7, diag_pacien d "
                   "where d.nom7=d7.nom7 and d.nom=:nom order by d.nom_dp");
// The part of a list that differs between the two: the detail of one
// patient and date from column 13 on.
class Detail {
public:
    virtual ~Detail() = default;
    // Once the workbook is open, before the first row.
    virtual void writeHeadings() {}
    // Writes the row's detail and returns the column after its last one.
    virtual int writeRow(int row, const QVariant& nom, const QVariant& date) = 0;
};

// The patient and date rows of the list: nom ... raion and the date as
// date_issl; parameters key, begin and end.
QString listSql(const QString& table, const QString& keyColumn, const QString& dateColumn)
{
    return QStringLiteral("Select distinct k.nom,k.fam,k.Imja,k.otch,k.pol,k.vozr,k.nas_punkt,k.adres,"
                          "rai.name as raion,li.%3 as date_issl\n"
                          "from Karta k left join sp_raion rai on k.cod_raion=rai.cod_raion\n"
                          "join %1 li on k.nom=li.nom and li.%2=:key and li.%3 between :begin and :end\n"
                          "Order by k.fam,k.imja,k.otch,k.nom,li.%3")
        .arg(table, keyColumn, dateColumn);
}

void put(int row, int column, const QString& text)
{
    ExcelApp.Cells(row, column) = text;
}

void append(QString& to, const QString& value)
{
    if (!to.isEmpty())
        to += QStringLiteral("; ");
    to += value;
}

QString labelled(const char* label, const QString& value)
{
    return value.isEmpty() ? QString() : QString::fromUtf8(label) + value;
}

// Columns 10 and 11: every diagnosis of the patient, one after the other,
// with its addition and signs, and the date of the last one.
void writeDiagnoses(int row, const QVariant& nom)
{
    QString text;
    QString lastDate;
    db::Statement& d = dmV->IBSQL2;
    execStatement(d, kDiagnosesSql, {{QStringLiteral("nom"), nom}});
    for (; !d.eof(); d.next()) {
        text += fieldText(d, "Kod") + QLatin1Char(' ') + fieldText(d, "name");
        if (const QString addition = fieldText(d, "dopoln"); !addition.isEmpty())
            text += QLatin1Char(' ') + addition;
        const DiagnosisSigns signs(d.fieldByName(QStringLiteral("nom_dp")).value());
        text += labelled(", генотип ", signs.genotype()) + labelled(", активность ", signs.activity()) +
                labelled(", фиброз ", signs.fibrosis());
        lastDate = fieldText(d, "data_diag");
    }
    d.close();
    put(row, 10, text);
    put(row, 11, lastDate);
}

void writePatient(int row, db::Statement& r)
{
    ExcelApp.Cells(row, 1) = r.fieldByName(QStringLiteral("nom")).asInteger();
    int column = 2;
    for (const char* name : {"fam", "Imja", "otch", "pol", "vozr", "raion", "nas_punkt", "adres"})
        put(row, column++, fieldText(r, name));
}

void writeList(ReportRun& run, Detail& detail)
{
    db::Statement& rows = run.driving();
    showProgress(kProgressMaximum);
    detail.writeHeadings();
    int row = kFirstRow;
    int endColumn = kFirstDetailColumn;
    qint64 previousPatient = 0;
    for (; !rows.eof(); rows.next(), ++row) {
        stepProgress();
        const QVariant nom = rows.fieldByName(QStringLiteral("nom")).value();
        if (const qint64 patient = nom.toLongLong(); patient != previousPatient) {
            previousPatient = patient;
            writePatient(row, rows);
        }
        writeDiagnoses(row, nom);
        put(row, kDateColumn, fieldText(rows, "date_issl"));
        // The widest row sets the frame, so that no written cell is left outside it.
        endColumn =
            std::max(endColumn, detail.writeRow(row, nom, rows.fieldByName(QStringLiteral("date_issl")).value()));
    }
    if (endColumn > kFirstDetailColumn)
        frameBlock(kHeadingRow, kFirstDetailColumn, kHeadingRow, endColumn - 1);
    frameBlock(kFirstRow, 1, row - 1, endColumn - 1);
}

Binds periodOf(const QString& key)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("begin"), PeriodBegin}, {QStringLiteral("end"), PeriodEnd}};
}

void runList(const QString& templateName, const QString& sql, const QString& key,
             const std::function<std::unique_ptr<Detail>()>& makeDetail)
{
    runReport(TransactionMode::Borrowed, [&](ReportRun& run) {
        if (!askPeriod())
            return;
        if (!run.openDriving(sql, periodOf(key)))
            return;
        openReportTemplate(templateName);
        put(2, 1, ChooserText);
        put(4, 1, periodText(PeriodBegin, PeriodEnd));
        writeList(run, *makeDetail());
        fitCells(Fit::Rows);
        showWorkbook();
    });
}

// The indicators of the method in their order, then any other indicator
// that has a result of the method in the period: each gets its column.
const QString kIndicatorsSql = QStringLiteral(
    "select pr.n_prlab, pr.name, lp.npp, 0 as extra from lab_issl_priz lp "
    "join sp_priz_lab_issl pr on pr.n_prlab=lp.n_prlab where lp.n_lissl=:key\n"
    "union\n"
    "select distinct pr.n_prlab, pr.name, 0, 1 from lab_issl_bol li "
    "join sp_priz_lab_issl pr on pr.n_prlab=li.n_prlab "
    "where li.n_lissl=:key and li.date_issled between :begin and :end "
    "and not exists (select * from lab_issl_priz lp where lp.n_lissl=li.n_lissl and lp.n_prlab=li.n_prlab)\n"
    "order by 4, 3, 1");
const QString kLabResultsSql =
    QStringLiteral("Select li.n_prlab, li.result, pr.ed_izm from Lab_issl_bol li, sp_priz_lab_issl pr "
                   "Where li.n_prlab=pr.n_prlab and li.nom=:nom and li.n_lissl=:key and li.date_issled=:date "
                   "Order by li.n_isbol");

// One column per indicator, headed once in row 6; a result goes under its
// own indicator, so an indicator missing on a date leaves its cell empty.
class LaboratoryDetail : public Detail {
public:
    explicit LaboratoryDetail(const QString& key) : key_(key) {}

    void writeHeadings() override
    {
        db::Statement& s = dmV->IBSQL2;
        execStatement(s, kIndicatorsSql, periodOf(key_));
        for (; !s.eof(); s.next()) {
            const qint64 indicator = s.fieldByName(QStringLiteral("n_prlab")).asInteger();
            if (columns_.contains(indicator))
                continue;
            const int column = kFirstDetailColumn + int(columns_.size());
            columns_.insert(indicator, column);
            put(kHeadingRow, column, fieldText(s, "name"));
        }
        s.close();
    }

    int writeRow(int row, const QVariant& nom, const QVariant& date) override
    {
        // Two results of one indicator on one date are both shown, apart by "; ".
        QHash<int, QString> cells;
        db::Statement& s = dmV->IBSQL2;
        execStatement(s, kLabResultsSql,
                      {{QStringLiteral("nom"), nom}, {QStringLiteral("key"), key_}, {QStringLiteral("date"), date}});
        for (; !s.eof(); s.next()) {
            const QString result = fieldText(s, "result");
            const int column = columns_.value(s.fieldByName(QStringLiteral("n_prlab")).asInteger());
            if (!result.isEmpty() && column > 0)
                append(cells[column], result + QLatin1Char(' ') + fieldText(s, "ed_izm"));
        }
        s.close();
        for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell)
            put(row, cell.key(), cell.value());
        return kFirstDetailColumn + int(columns_.size());
    }

private:
    QString key_;
    QHash<qint64, int> columns_;
};

const QString kInvestigationsSql =
    QStringLiteral("Select li.resume, li.vrach, si.name as vid_is from Obsled li, sp_issled2 si "
                   "Where li.n_issl2=si.n_issl2 and li.nom=:nom and li.n_issl=:key and li.date_obsled=:date "
                   "Order by li.n_obsled");

// Three columns per investigation of the date: the subsection, the
// conclusion and the doctor.
class AdditionalDetail : public Detail {
public:
    explicit AdditionalDetail(const QString& key) : key_(key) {}

    int writeRow(int row, const QVariant& nom, const QVariant& date) override
    {
        int column = kFirstDetailColumn;
        db::Statement& s = dmV->IBSQL2;
        execStatement(s, kInvestigationsSql,
                      {{QStringLiteral("nom"), nom}, {QStringLiteral("key"), key_}, {QStringLiteral("date"), date}});
        for (; !s.eof(); s.next()) {
            for (const char* name : {"vid_is", "resume", "vrach"}) {
                if (const QString text = fieldText(s, name); !text.isEmpty())
                    put(row, column, text);
                ++column;
            }
        }
        s.close();
        return column;
    }

private:
    QString key_;
};

}  // namespace

void Otchet_LAB(const QString& key)
{
    runList(QStringLiteral("Отчёт_лаб"),
            listSql(QStringLiteral("lab_issl_bol"), QStringLiteral("n_lissl"), QStringLiteral("date_issled")), key,
            [&key] { return std::make_unique<LaboratoryDetail>(key); });
}

void Otchet_D_ISSL(const QString& key)
{
    runList(QStringLiteral("Отчёт_ДопИссл"),
            listSql(QStringLiteral("obsled"), QStringLiteral("n_issl"), QStringLiteral("date_obsled")), key,
            [&key] { return std::make_unique<AdditionalDetail>(key); });
}

}  // namespace reports
