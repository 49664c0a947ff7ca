// Measures the dataset layer against the raw client (isql-fb) in one run:
//   1. open and fetch 100,000 rows of a 12-column card-like table;
//   2. apply 10,000 cached inserts and commit, against the same inserts run
//      by isql-fb from a script in one transaction;
//   3. memory per cached row of that table.
// Prints the times and their ratios; each time is the best of three runs.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/script_runner.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

constexpr int kRows = 100000;
constexpr int kInserts = 10000;
constexpr int kRuns = 3;

const char* const kSchema = R"sql(
CREATE TABLE KARTA (
  NOM INTEGER NOT NULL PRIMARY KEY,
  FAM VARCHAR(40), IMJA VARCHAR(30), OTCH VARCHAR(30),
  VOZR DATE, POL CHAR(1), ADRES VARCHAR(100), COD_TER INTEGER,
  PL_TELA NUMERIC(9,3), DAT_VVOD TIMESTAMP, PRIZ_UCH SMALLINT, KOD_SNILS VARCHAR(14)
);
CREATE TABLE KARTA_NEW (
  NOM INTEGER NOT NULL PRIMARY KEY,
  FAM VARCHAR(40), IMJA VARCHAR(30), OTCH VARCHAR(30),
  VOZR DATE, POL CHAR(1), ADRES VARCHAR(100), COD_TER INTEGER,
  PL_TELA NUMERIC(9,3), DAT_VVOD TIMESTAMP, PRIZ_UCH SMALLINT, KOD_SNILS VARCHAR(14)
);
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 100000) DO
  BEGIN
    INSERT INTO KARTA VALUES (:I, 'Преображенская' || :I, 'Екатерина', 'Сергеевна',
      DATEADD(:I - 1 DAY TO DATE '1940-01-01'), 'Ж', 'г. Новосибирск, ул. Ленина, д. ' || MOD(:I, 200),
      MOD(:I, 40), 70.125 + MOD(:I, 30), TIMESTAMP '2010-02-01 09:30:00', MOD(:I, 6), '123-456-789 01');
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

// The best time of `run`; `prepare` goes before each run, untimed.
double bestOf(const std::function<void()>& run, const std::function<void()>& prepare = [] {}) {
    double best = 1e100;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// isql-fb runs while this process holds no connection: the embedded engine
// opens a database file for one process at a time.
double runIsql(const QString& scriptPath, const std::function<void()>& prepare = [] {}) {
    return bestOf(
        [&] {
            QProcess isql;
            isql.setStandardOutputFile(QProcess::nullDevice());
            isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-i"), scriptPath});
            if (!isql.waitForFinished(600000) || isql.exitCode() != 0) {
                std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().left(500).constData());
                std::exit(1);
            }
        },
        prepare);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    file.write(text::toCp1251(text));   // isql reads the bytes of the connection's character set
    return path;
}

// Bytes the process has allocated and not freed (glibc's count).
double allocatedBytes() { return double(mallinfo2().uordblks); }

QString insertScript(const QString& connect) {
    QString script = connect;
    QTextStream out(&script);
    for (int i = 1; i <= kInserts; ++i)
        out << "INSERT INTO KARTA_NEW VALUES (" << i << ", 'Преображенская" << i
            << "', 'Екатерина', 'Сергеевна', '01.02.1961', 'Ж', 'г. Новосибирск, ул. Ленина, д. 5', 7, 72.125,"
               " '01.02.2010 09:30:00', 3, '123-456-789 01');\n";
    out << "COMMIT;\n";
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    const QStringList params{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
    db::Database::create(path, params);
    db::Database database;
    database.databaseName = path;
    database.params = params;
    db::Transaction transaction(QStringLiteral("IBTransaction1"), &database);
    transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
    database.defaultTransaction = &transaction;
    db::executeScript(database, transaction, QString::fromUtf8(kSchema));
    database.close();

    const QString connect = QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\n").arg(path);
    const QString selectSql = QStringLiteral("SELECT * FROM KARTA");
    const double isqlStart = runIsql(writeFile(dir, "start.sql", connect + "SELECT 1 FROM RDB$DATABASE;\n"));
    const double isqlFetch = runIsql(writeFile(dir, "fetch.sql", connect + selectSql + ";\n"));
    const auto emptyNewTable = [&] {
        db::executeScript(database, transaction, QStringLiteral("DELETE FROM KARTA_NEW; COMMIT;"));
        database.close();
    };
    const double isqlInsert = runIsql(writeFile(dir, "insert.sql", insertScript(connect)), emptyNewTable);
    emptyNewTable();

    // 1. Fetch.
    db::Query query(QStringLiteral("IBQuery1"), &database);
    query.setSql(selectSql);
    const double ourFetch = bestOf([&] {
        query.close();
        query.open();
    });
    if (query.recordCount() != kRows || query.fieldCount() != 12) return 1;

    // 3. Memory of the cached rows.
    query.close();
    const double before = allocatedBytes();
    query.open();
    const double bytesPerRow = (allocatedBytes() - before) / kRows;
    query.close();
    transaction.commit();

    // 2. Apply cached inserts and commit.
    db::Query inserts(QStringLiteral("IBQuery2"), &database);
    inserts.setSql(QStringLiteral("SELECT * FROM KARTA_NEW"));
    inserts.cachedUpdates = true;
    inserts.updateSql.insertSql = QStringLiteral(
        "INSERT INTO KARTA_NEW VALUES (:NOM, :FAM, :IMJA, :OTCH, :VOZR, :POL, :ADRES, :COD_TER, :PL_TELA,"
        " :DAT_VVOD, :PRIZ_UCH, :KOD_SNILS)");
    double ourInsert = 1e100;
    for (int run = 0; run < kRuns; ++run) {
        inserts.open();
        inserts.disableControls();
        for (int i = 1; i <= kInserts; ++i) {
            inserts.append();
            inserts.fieldByName("NOM").setValue(i);
            inserts.fieldByName("FAM").setValue(QStringLiteral("Преображенская%1").arg(i));
            inserts.fieldByName("IMJA").setValue(QStringLiteral("Екатерина"));
            inserts.fieldByName("OTCH").setValue(QStringLiteral("Сергеевна"));
            inserts.fieldByName("VOZR").setValue(QDate(1961, 2, 1));
            inserts.fieldByName("POL").setValue(QStringLiteral("Ж"));
            inserts.fieldByName("ADRES").setValue(QStringLiteral("г. Новосибирск, ул. Ленина, д. 5"));
            inserts.fieldByName("COD_TER").setValue(7);
            inserts.fieldByName("PL_TELA").setValue(72.125);
            inserts.fieldByName("DAT_VVOD").setValue(QDateTime(QDate(2010, 2, 1), QTime(9, 30)));
            inserts.fieldByName("PRIZ_UCH").setValue(3);
            inserts.fieldByName("KOD_SNILS").setValue(QStringLiteral("123-456-789 01"));
            inserts.post();
        }
        inserts.enableControls();
        QElapsedTimer timer;
        timer.start();
        inserts.applyUpdates();
        transaction.commitRetaining();
        inserts.commitUpdates();
        ourInsert = std::min(ourInsert, timer.nsecsElapsed() / 1e6);
        inserts.close();
        db::executeScript(database, transaction, QStringLiteral("DELETE FROM KARTA_NEW; COMMIT;"));
    }

    std::printf("Open and fetch %d rows x 12 columns: dataset %.0f ms, isql-fb %.0f ms (of which %.0f ms start-up)\n",
                kRows, ourFetch, isqlFetch, isqlStart);
    std::printf("  ratio %.2f (net of isql-fb start-up %.2f); goal at most 1.5\n", ourFetch / isqlFetch,
                ourFetch / std::max(1.0, isqlFetch - isqlStart));
    std::printf("Apply %d cached inserts and commit: dataset %.0f ms, isql-fb script %.0f ms (of which %.0f ms start-up)\n",
                kInserts, ourInsert, isqlInsert, isqlStart);
    std::printf("  ratio %.2f (net of isql-fb start-up %.2f); goal at most 2\n", ourInsert / isqlInsert,
                ourInsert / std::max(1.0, isqlInsert - isqlStart));
    std::printf("Memory per cached row: %.0f bytes\n", bytesPerRow);
    return 0;
}
