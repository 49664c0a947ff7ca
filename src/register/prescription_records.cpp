/*
 * Creates and deletes RAS_NAKL headers, adds their RASHOD lines and reports which fields of a
 * header are still empty. The three writing functions go through runAndCommit, so they share the
 * statement IBSQL1 and the transaction IBTransaction1 and must not be nested in one another.
 * createHeader depends on shared state: PrizRek has to be set before the call, and CurRNakl holds
 * the new key afterwards.
 */
#include "register/prescription_records.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_saving.h"

#include <QDate>
#include <QScopeGuard>
#include <functional>

int32_t PrizRek = 0;
int32_t CurRNakl = 0;
QString UgPrefix;

namespace prescriptions {

namespace {

bool hasBenefitCategory()
{
    return !data::currentValue(dmV->IBQuery23, "N_KL").isNull();
}

QVariant firstInstitution()
{
    db::Query& institutions = dmV->IBQuery8;
    if (!institutions.active())
        institutions.open();
    // Moves the cursor of the shared IBQuery8 and leaves it on the first row, so other users of
    // that query find it there.
    institutions.first();
    return data::currentValue(institutions, "KOD_LPU");
}

// Runs statements through IBSQL1 as one unit of work. On an error the
// transaction is rolled back retaining, `undo` runs and the error goes on;
// the statement is closed in every case.
void runAndCommit(const std::function<void(db::Statement&)>& work, const std::function<void()>& undo = {})
{
    db::Statement& sql = dmV->IBSQL1;
    // Declared outside the try block so that it fires last, after the unit of work has ended and
    // undo has run.
    const auto closeStatement = qScopeGuard([&sql] { sql.close(); });
    try {
        db::UnitOfWork unit(dmV->IBTransaction1);
        work(sql);
    } catch (...) {
        // createHeader and deleteHeader pass no undo, and calling an empty std::function would
        // throw bad_function_call in place of the original error.
        if (undo)
            undo();
        throw;
    }
}

void insertHeader(db::Statement& sql)
{
    // The key is drawn before the insert so that the row and CurRNakl carry the same number.
    // Generators stand outside transactions: a rolled-back insert leaves a gap in n_rnakl.
    sql.setSql(QStringLiteral("Select gen_id(gen_ras_nakl_id,1) from rdb$dataBase"));
    sql.execQuery();
    if (!sql.eof())
        CurRNakl = int32_t(sql.field(0).asInteger());
    sql.close();

    sql.setSql(QStringLiteral("insert into RAS_NAKL (n_rnakl, dat_nakl, nom, n_katlgot, kod_lpu, priz_rek) "
                              "values (:n_rnakl, :dat_nakl, :nom, :n_katlgot, :kod_lpu, :priz_rek)"));
    sql.paramByName(QStringLiteral("n_rnakl")).setAsInteger(CurRNakl);
    sql.paramByName(QStringLiteral("dat_nakl")).setAsDate(QDate::currentDate());
    sql.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
    // The category starts as NULL, which isEmpty treats as 0, so missingFields names "по ЛЬГОТЕ"
    // for a new header until one is chosen.
    sql.paramByName(QStringLiteral("n_katlgot")).clear();
    sql.paramByName(QStringLiteral("kod_lpu")).setValue(firstInstitution());
    sql.paramByName(QStringLiteral("priz_rek")).setAsString(PrizRek == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    sql.execQuery();
}

struct Check {
    const char* field;
    const char* message;
};

constexpr Check kPrescriptionChecks[] = {
    {"N_KATLGOT", "Не заполнено поле \"по ЛЬГОТЕ\"."},
    {"DAT_NAKL", "Не заполнено поле \"Дата рецепта\"."},
    {"KOD_LPU", "Не заполнено поле \"Леч.учреждение рецепта\"."},
};

constexpr Check kRecommendationChecks[] = {
    {"N_KATLGOT", "Не заполнено поле \"по ЛЬГОТЕ\"."},    {"DAT_N", "Не заполнено поле \"Дата начала леч.\"."},
    {"DAT_K", "Не заполнено поле \"Дата оконч. леч.\"."}, {"DAT_NAKL", "Не заполнено поле \"Дата рекомендации\"."},
    {"KOD_LPU", "Не заполнено поле \"Леч.учреждение\"."},
};

// A key is empty when it is 0 (or NULL); a date when it is NULL.
bool isEmpty(const db::Field& field)
{
    if (field.dataType() == db::FieldType::Date)
        return field.isNull();
    return field.asInteger() == 0;
}

}  // namespace

bool createHeader()
{
    // Tested before runAndCommit, so a refusal neither draws a key nor touches CurRNakl.
    if (!hasBenefitCategory()) {
        ui::messageBox(QStringLiteral("Не указана категория льготника."), ui::MsgKind::Warning);
        return false;
    }
    runAndCommit(insertHeader);
    return true;
}

void deleteHeader(qint64 key)
{
    runAndCommit([key](db::Statement& sql) {
        // The database's delete trigger takes the header's lines with it.
        sql.setSql(QStringLiteral("delete from RAS_NAKL where n_rnakl = :n_rnakl"));
        sql.paramByName(QStringLiteral("n_rnakl")).setAsInteger(key);
        sql.execQuery();
    });
}

void addLine(const QVariant& header, db::Query& drugs)
{
    runAndCommit(
        [&](db::Statement& sql) {
            sql.setSql(
                QStringLiteral("insert into RASHOD (n_rnakl, n_fvv, n_lec2) values (:n_rnakl, :n_fvv, :n_lec2)"));
            sql.paramByName(QStringLiteral("n_rnakl")).setValue(header);
            sql.paramByName(QStringLiteral("n_fvv")).setValue(data::currentValue(drugs, "N_FVV"));
            sql.paramByName(QStringLiteral("n_lec2")).setValue(data::currentValue(drugs, "N_LEC2"));
            sql.execQuery();
        },
        [] { refbooks::discardChanges(dmV->IBQuery32); });
}

QStringList missingFields(db::Query& header, int32_t prizRek)
{
    QStringList messages;
    // Generic because the two tables are arrays of different lengths, three and five entries. A
    // prizRek other than 0 or 1 runs neither and yields an empty list, the same answer as for a
    // complete header.
    const auto run = [&](const auto& checks) {
        for (const Check& check : checks)
            if (isEmpty(header.fieldByName(QString::fromUtf8(check.field))))
                messages << QString::fromUtf8(check.message);
    };
    if (prizRek == 0)
        run(kPrescriptionChecks);
    else if (prizRek == 1)
        run(kRecommendationChecks);
    return messages;
}

QString groupPrefix(const QString& categoryName)
{
    // A shorter name comes back whole; "Инвалиды" becomes "Инвали".
    return categoryName.left(6);
}

}  // namespace prescriptions
