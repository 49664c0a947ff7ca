/*
 * Copies one patient's laboratory results from the laboratory database into the register's
 * LAB_ISSL_BOL. The patient's studies are read into memory first, then each one without a stored
 * result goes through its own unit of work, with a savepoint that undoes that study alone on a
 * database error. The two databases are matched by the codes of methods and indicators, which are
 * turned into the register's keys through maps built once per import. The caller gets the
 * register's key of the last method imported, or a null value.
 */
#include "register/lab_import.h"

#include "data/data_module.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/message_box.h"
#include "settings/lab_login.h"
#include "settings/shared_settings.h"

#include <QDate>
#include <QScopeGuard>
#include <map>
#include <optional>
#include <vector>

namespace patients {

namespace {

// One study of the laboratory: a method's results of the patient on one date.
struct LabStudy {
    QDate date;
    // The code links the two databases: the register's own N_LISSL is looked up from it, and the
    // laboratory's n_lissl is never written to the register.
    QString methodCode;
};

// The register's keys by code, the first row of each code in the list's
// order. The rows are read where they stand: moving in the method list
// would rebuild the card's pivot at every row.
using KeysByCode = std::map<QString, QVariant>;

KeysByCode keysByCode(db::Query& list, const QString& keyField)
{
    KeysByCode keys;
    list.reopen();
    const int code = list.fieldByName(QStringLiteral("COD")).index();
    const int key = list.fieldByName(keyField).index();
    for (int row = 0; row < list.recordCount(); ++row) {
        const QString text = list.valueAt(row, code).toString();
        // Rows without a code can't be matched and are left out. Codes "A", "" and "A" with keys
        // 5, 6 and 9 give a single entry, "A" with 5, because try_emplace keeps what is there.
        if (!text.isEmpty())
            keys.try_emplace(text, list.valueAt(row, key));
    }
    return keys;
}

void connectLaboratory(const LabLogin& login)
{
    db::Database& lab = dmV->IBDatabase2;
    // An open connection is closed first, so that the path and login set below are the ones the
    // next open uses.
    if (lab.connected())
        lab.close();
    lab.loginPrompt = false;
    lab.databaseName = DBPathLab;
    // The assignment replaces the whole list, so a password from an earlier login does not stay
    // behind when this one has none.
    lab.params = {QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("sql_role_name=DOK"),
                  QStringLiteral("user_name=") + login.userName};
    if (!login.password.isEmpty())
        lab.params << QStringLiteral("password=") + login.password;
    lab.open();
    dmV->IBTransaction2.startIfInactive();
}

// Gives one entry per row of issled, oldest date first; two rows with the same method and date
// give two equal entries. The order decides which method the import returns.
std::vector<LabStudy> readStudies(const QVariant& nom)
{
    db::Statement& studies = dmV->IBSQL4;
    // Closes the shared statement on every way out, including an exception from the query.
    const auto closeStudies = qScopeGuard([&studies] { studies.close(); });
    studies.close();
    studies.setSql(QStringList{QStringLiteral("select i.n_lissl, i.dat_issled, i.nom, s.cod as codis from issled i"),
                               QStringLiteral("join sp_lab_issled s on s.n_lissl = i.n_lissl"),
                               QStringLiteral("where i.nom = :nom order by i.dat_issled")});
    studies.paramByName(QStringLiteral("nom")).setValue(nom);
    std::vector<LabStudy> found;
    for (studies.execQuery(); !studies.eof(); studies.next())
        found.push_back({studies.fieldByName(QStringLiteral("dat_issled")).asDate(),
                         studies.fieldByName(QStringLiteral("codis")).asString()});
    return found;
}

// A savepoint of the main transaction: left without release() it rolls
// the transaction back to where it was set.
class Savepoint {
public:
    // The savepoint's name is fixed, so one object must be gone before the next is made.
    explicit Savepoint(db::Statement& statement) : statement_(statement) { run(QStringLiteral("savepoint LAB_STUDY")); }
    ~Savepoint()
    {
        if (released_)
            return;
        // An exception leaving a destructor would end the program, so a failed rollback stops
        // here.
        try {
            run(QStringLiteral("rollback to savepoint LAB_STUDY"));
        } catch (const db::DatabaseError&) {
            // The failure that brought us here is the one the user is told of.
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release()
    {
        run(QStringLiteral("release savepoint LAB_STUDY"));
        // Set only after the release has succeeded; if it throws, the destructor still rolls back.
        released_ = true;
    }

private:
    void run(const QString& sql)
    {
        statement_.close();
        statement_.setSql(sql);
        statement_.execQuery();
        statement_.close();
    }

    // Must outlive the savepoint, as the destructor runs it once more.
    db::Statement& statement_;
    bool released_ = false;
};

class Import {
public:
    explicit Import(const QVariant& nom) : nom_(nom) {}

    QVariant run();

private:
    bool present(const LabStudy& study);
    std::optional<QString> write(const LabStudy& study);
    void writeResults(const LabStudy& study, QString& handled);

    QVariant nom_;
    // Results another desk stored or is storing at the same time.
    int storedElsewhere_ = 0;
    KeysByCode methods_;
    KeysByCode indicators_;
    // Kept apart from result_, whose text is set once and must survive the savepoint commands run
    // between the results of two studies.
    db::Statement savepoint_{QStringLiteral("labSavepoint"), &dmV->IBDatabase1, &dmV->IBTransaction1};
    // An indicator's result is written unless it has one on that date already.
    db::Statement result_{QStringLiteral("labResult"), &dmV->IBDatabase1, &dmV->IBTransaction1};
};

QVariant Import::run()
{
    const std::vector<LabStudy> studies = readStudies(nom_);
    methods_ = keysByCode(dmV->IBQuery53, QStringLiteral("N_LISSL"));
    indicators_ = keysByCode(dmV->IBQuery54, QStringLiteral("N_PRLAB"));
    // RDB$DATABASE has exactly one row, so each run inserts one result or none. There is no branch
    // for a match, so a stored result is never overwritten.
    result_.setSql(QStringList{
        QStringLiteral("merge into LAB_ISSL_BOL b using RDB$DATABASE"),
        QStringLiteral("on b.NOM = :nom and b.N_LISSL = :n_lissl and b.N_PRLAB = :n_prlab and b.DATE_ISSLED = :date"),
        QStringLiteral("when not matched then insert (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT)"),
        QStringLiteral("values (:nom, :n_lissl, :n_prlab, :date, :result)")});
    QVariant lastMethod;
    for (const LabStudy& study : studies) {
        if (present(study))
            continue;
        // Declared outside the block so that the unit of work has ended before the message box
        // waits for the user.
        std::optional<QString> failedOn;
        {
            db::UnitOfWork work(dmV->IBTransaction1);
            failedOn = write(study);
        }
        if (failedOn) {
            ui::messageBox(QStringLiteral("Ошибка записи для показателя - ") + *failedOn, ui::MsgKind::Error);
            continue;
        }
        // Skipped and failed studies don't reach this point, and a code unknown to the register
        // changes nothing. If A (key 5) is written, B is already present and C is unknown, the
        // import returns 5.
        if (methods_.count(study.methodCode))
            lastMethod = methods_.at(study.methodCode);
    }
    // Counts only inserts refused for a duplicate key; results the merge itself finds already
    // stored are not included.
    if (storedElsewhere_ > 0)
        ui::messageBox(QStringLiteral("Пропущено результатов, уже записанных в базу: %1.").arg(storedElsewhere_),
                       ui::MsgKind::Information);
    return lastMethod;
}

// One stored result of the method on that date is enough for the whole study to be skipped.
bool Import::present(const LabStudy& study)
{
    db::Statement& existing = dmV->IBSQL1;
    const auto closeExisting = qScopeGuard([&existing] { existing.close(); });
    existing.close();
    existing.setSql(QStringList{
        QStringLiteral("select first 1 b.N_ISBOL from LAB_ISSL_BOL b join SP_LAB_ISSLED s on s.N_LISSL = b.N_LISSL"),
        QStringLiteral("where b.NOM = :nom and s.COD = :codis and b.DATE_ISSLED = :date")});
    existing.paramByName(QStringLiteral("nom")).setValue(nom_);
    existing.paramByName(QStringLiteral("codis")).setAsString(study.methodCode);
    existing.paramByName(QStringLiteral("date")).setAsDate(study.date);
    existing.execQuery();
    return !existing.eof();
}

// The study's results under a savepoint; the name of the laboratory
// indicator being handled when it failed, whose results are then undone.
std::optional<QString> Import::write(const LabStudy& study)
{
    QString handled;
    try {
        // Lives inside the try, so an error rolls the study back before the handler below returns.
        Savepoint savepoint(savepoint_);
        writeResults(study, handled);
        savepoint.release();
        return std::nullopt;
    } catch (const db::DatabaseError&) {
        // The name may be empty when the error came before the first row; the optional still holds
        // a value, so the caller sees a failure.
        return handled;
    }
}

void Import::writeResults(const LabStudy& study, QString& handled)
{
    db::Statement& results = dmV->IBSQL5;
    const auto closeResults = qScopeGuard([&results] { results.close(); });
    results.close();
    results.setSql(QStringList{
        QStringLiteral("select i.nom, i.dat_issled, b.n_lissl, b.n_prlab, b.result, p.cod, p.name, s.cod as codis"),
        QStringLiteral("from issled i join lab_issl_bol b on b.n_issled = i.n_issled"),
        QStringLiteral("join sp_priz_lab_issl p on p.n_prlab = b.n_prlab"),
        QStringLiteral("join sp_lab_issled s on s.n_lissl = i.n_lissl"),
        QStringLiteral("where i.nom = :nom and s.cod = :codis and i.dat_issled = :date")});
    results.paramByName(QStringLiteral("nom")).setValue(nom_);
    results.paramByName(QStringLiteral("codis")).setAsString(study.methodCode);
    results.paramByName(QStringLiteral("date")).setAsDate(study.date);
    for (results.execQuery(); !results.eof(); results.next()) {
        // Noted before the row is worked on, so an error in its insert is reported under its own
        // name.
        handled = results.fieldByName(QStringLiteral("name")).asString();
        const auto method = methods_.find(results.fieldByName(QStringLiteral("codis")).asString());
        const auto indicator = indicators_.find(results.fieldByName(QStringLiteral("cod")).asString());
        // A result whose method or indicator has no code in the register is passed over without a
        // message.
        if (method == methods_.end() || indicator == indicators_.end())
            continue;
        const QString text = results.fieldByName(QStringLiteral("result")).asString();
        result_.paramByName(QStringLiteral("nom")).setValue(nom_);
        result_.paramByName(QStringLiteral("n_lissl")).setValue(method->second);
        result_.paramByName(QStringLiteral("n_prlab")).setValue(indicator->second);
        result_.paramByName(QStringLiteral("date")).setAsDate(study.date);
        // An empty result is stored as null, not as an empty text.
        result_.paramByName(QStringLiteral("result")).setValue(text.isEmpty() ? QVariant() : QVariant(text));
        try {
            result_.execQuery();
        } catch (const db::DatabaseError& error) {
            // The key of the result refuses a second one: the engine has
            // undone this statement alone, the study goes on.
            if (!db::isDuplicateKey(error.engineCode()))
                throw;
            ++storedElsewhere_;
        }
        // Reached after a refused duplicate too, so the statement is closed before the next
        // result.
        result_.close();
    }
}

}  // namespace

// Returns a null value when the login is refused or nothing was imported. Database errors outside
// the writing of a study, such as a failed connection, go on to the caller.
QVariant importLabStudies(const QVariant& nom, const QString& settingsPath)
{
    const LabLogin login = readLabLogin(settingsPath);
    if (!login.usable()) {
        ui::messageBox(login.refusal, ui::MsgKind::Error);
        return {};
    }
    connectLaboratory(login);
    const QVariant lastMethod = Import(nom).run();
    // A read left unfinished by an error ends with the next connection.
    dmV->IBTransaction2.commit();
    return lastMethod;
}

}  // namespace patients
