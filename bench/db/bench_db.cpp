// Measures the dataset layer against the engine, in one run:
//   1. open 100,000 rows of a 12-column card-like table and produce the
//      display text of every cell, as the grid and its export show them;
//      against isql-fb printing the same query to /dev/null and against a
//      plain loop over the client API fetching every row into its buffer;
//   2. what a form does to store 10,000 new rows (append, set the fields,
//      post, apply, commit), the dataset set up as the data module sets up
//      every dataset it stores (key from the generator, the stored row read
//      back), against the client API running one prepared parameterised
//      INSERT 10,000 times in one transaction; on the embedded engine and,
//      when the test server's settings are in the environment
//      (FB_TEST_HOST, FB_TEST_SYSDBA_PASSWORD), on that server;
//   3. memory per cached row of that table.
// Each figure is the median of the runs after the first; the first (cold)
// run is printed apart. A ratio to the client API loop is the median of the
// ratios of runs taken one right after the other: the stores run in pairs,
// each measure in turn first, several pairs a round.

#include "isql.h"
#include "raw_client.h"
#include "runs.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/save_sequence.h"
#include "platform/db/script_runner.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include "data/dataset_setup.h"
#include "data/table_def.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 12;
constexpr int kInserts = 10000;
constexpr int kRuns = 11;  // the cold run and ten more
constexpr int kStorePairs = 6;  // store runs of each measure a round

const char* const kSchema = R"sql(
CREATE TABLE KARTA (
  NOM INTEGER NOT NULL PRIMARY KEY,
  FAM VARCHAR(40), IMJA VARCHAR(30), OTCH VARCHAR(30),
  VOZR DATE, POL CHAR(1), ADRES VARCHAR(100), COD_TER INTEGER,
  PL_TELA NUMERIC(9,3), DAT_VVOD TIMESTAMP, PRIZ_UCH SMALLINT, KOD_SNILS VARCHAR(14)
);
CREATE GENERATOR GEN_KARTA_NEW;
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

const char* const kSelect = "SELECT * FROM KARTA";

// The new cards' table as the data module describes the tables it stores.
const data::TableDef kNewCards{QStringLiteral("KARTA_NEW"), QStringLiteral("NOM"),
                               QStringList{"NOM", "FAM", "IMJA", "OTCH", "VOZR", "POL", "ADRES", "COD_TER",
                                           "PL_TELA", "DAT_VVOD", "PRIZ_UCH", "KOD_SNILS"}};
// Reading the emptied table clears away the deleted rows' versions before
// the next timed run, which would otherwise meet them when it opens the table.
const char* const kCollectGarbage = "SELECT COUNT(*) FROM KARTA_NEW";

// Bytes the process has allocated and not freed (glibc's count).
double allocatedBytes()
{
    return double(mallinfo2().uordblks);
}

// Opens the dataset and makes the text of every cell the grid shows.
qsizetype openAndShow(db::Query& query)
{
    query.open();
    qsizetype characters = 0;
    for (int row = 0; row < query.recordCount(); ++row)
        for (int column = 0; column < query.fieldCount(); ++column)
            characters += query.displayTextAt(row, column).size();
    return characters;
}

// A form storing new cards: append (the key comes from the generator), set
// every other field, post; then its save.
void storeCards(db::Query& cards, db::Transaction& transaction)
{
    // The values every row shares are made once, as the client-API loop does.
    const QDate birth(1961, 2, 1);
    const QDateTime entered(QDate(2010, 2, 1), QTime(9, 30));
    const QString surname = QStringLiteral("Преображенская");
    cards.open();
    for (int i = 1; i <= kInserts; ++i) {
        cards.append();
        cards.fieldByName(QStringLiteral("FAM")).setValue(surname + QString::number(i));
        cards.fieldByName(QStringLiteral("IMJA")).setValue(QStringLiteral("Екатерина"));
        cards.fieldByName(QStringLiteral("OTCH")).setValue(QStringLiteral("Сергеевна"));
        cards.fieldByName(QStringLiteral("VOZR")).setValue(birth);
        cards.fieldByName(QStringLiteral("POL")).setValue(QStringLiteral("Ж"));
        cards.fieldByName(QStringLiteral("ADRES")).setValue(QStringLiteral("г. Новосибирск, ул. Ленина, д. 5"));
        cards.fieldByName(QStringLiteral("COD_TER")).setValue(7);
        cards.fieldByName(QStringLiteral("PL_TELA")).setValue(72.125);
        cards.fieldByName(QStringLiteral("DAT_VVOD")).setValue(entered);
        cards.fieldByName(QStringLiteral("PRIZ_UCH")).setValue(3);
        cards.fieldByName(QStringLiteral("KOD_SNILS")).setValue(QStringLiteral("123-456-789 01"));
        cards.post();
    }
    db::saveDatasets(transaction, {&cards}, db::SaveVariant::KeepChanges);
}

// The store measure on one database: the form's dataset and the client-API
// loop take turns in pairs, each pair's two runs one right after the other
// and in turn first; the new table is emptied before each run, untimed.
class StoreMeasure {
public:
    StoreMeasure(db::Database& database, db::Transaction& transaction)
        : database_(database), transaction_(transaction), cards_(QStringLiteral("IBQuery2"), &database)
    {
        cards_.setSql(QStringLiteral("SELECT * FROM KARTA_NEW"));
        data::storeIn(cards_, kNewCards, QStringLiteral("GEN_KARTA_NEW"));
    }

    void runPairs(RawClient& raw, std::vector<double>& rawTimes, std::vector<double>& ourTimes)
    {
        for (int pair = 0; pair < kStorePairs; ++pair) {
            const auto storeRaw = [&] {
                emptyNewTable();
                rawTimes.push_back(timeOnce([&] { raw.insertCards("KARTA_NEW", kInserts); }));
            };
            const auto storeOurs = [&] {
                emptyNewTable();
                ourTimes.push_back(timeOnce([&] { storeCards(cards_, transaction_); }));
            };
            if (pair % 2 == 0) {
                storeRaw();
                storeOurs();
            } else {
                storeOurs();
                storeRaw();
            }
        }
        emptyNewTable();
    }

private:
    void emptyNewTable()
    {
        cards_.close();
        db::executeScript(database_, transaction_, QStringLiteral("DELETE FROM KARTA_NEW; COMMIT;"));
        db::Statement collect(QStringLiteral("IBSQL1"), &database_, &transaction_);
        collect.setSql(QString::fromLatin1(kCollectGarbage));
        collect.execQuery();
    }

    db::Database& database_;        // not owned
    db::Transaction& transaction_;  // not owned
    db::Query cards_;
};

// A database of the benchmark's schema at `path`, with a transaction as the
// data module's.
struct BenchDatabase {
    BenchDatabase(const QString& path, const QStringList& params)
    {
        db::Database::create(path, params);
        database.databaseName = path;
        database.params = params;
        transaction.params = QStringList{"read_committed", "rec_version", "nowait"};
        database.defaultTransaction = &transaction;
        db::executeScript(database, transaction, QString::fromUtf8(kSchema));
        database.close();
    }
    db::Database database;
    db::Transaction transaction{QStringLiteral("IBTransaction1"), &database};
};

// Where the server measure's database goes, when the test server's
// settings are in the environment: a folder the server's own user may
// write, below `dir`. Empty when no server is set.
QString serverPath(const QTemporaryDir& dir)
{
    const QString host = qEnvironmentVariable("FB_TEST_HOST");
    if (host.isEmpty() || qEnvironmentVariable("FB_TEST_SYSDBA_PASSWORD").isEmpty())
        return QString();
    const QString folder = dir.filePath(QStringLiteral("server"));
    QDir().mkpath(folder);
    for (const QString& f : {dir.path(), folder})
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    return host + QLatin1Char(':') + QDir(folder).filePath(QStringLiteral("bench.fdb"));
}

void printFigures(const char* what, const Figures& f)
{
    std::printf("  %-34s %7.0f ms   (cold run %.0f ms)\n", what, f.median, f.cold);
}

void printRatio(const char* what, double ratio, double goal)
{
    std::printf("  ratio %-32s %5.2f   goal at most %.1f - %s\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    const QStringList params{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
    BenchDatabase embedded(path, params);
    db::Database& database = embedded.database;
    db::Transaction& transaction = embedded.transaction;
    const QString onServer = serverPath(dir);
    const QString serverPassword = qEnvironmentVariable("FB_TEST_SYSDBA_PASSWORD");
    std::unique_ptr<BenchDatabase> server;
    if (!onServer.isEmpty())
        server = std::make_unique<BenchDatabase>(onServer, params + QStringList{"password=" + serverPassword});

    const QString connect = QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\n").arg(path);
    const QString startScript = writeIsqlScript(dir, "start.sql", connect + "SELECT 1 FROM RDB$DATABASE;\n");
    const QString fetchScript = writeIsqlScript(dir, "fetch.sql", connect + kSelect + ";\n");

    db::Query query(QStringLiteral("IBQuery1"), &database);
    query.setSql(QString::fromLatin1(kSelect));
    query.fieldSettings("PL_TELA").displayFormat = "#0.0#";  // as the patient list shows it
    StoreMeasure embeddedStore(database, transaction);
    std::unique_ptr<StoreMeasure> serverStore;
    if (server)
        serverStore = std::make_unique<StoreMeasure>(server->database, server->transaction);

    // The measures take turns in every round, so that other work on the
    // machine weighs on all of them alike.
    std::vector<double> isqlStart, isqlFetch, rawFetch, ourOpen, ourShow, rawInsert, ourInsert;
    std::vector<double> serverRawInsert, serverOurInsert;
    qsizetype characters = 0;
    for (int round = 0; round < kRuns; ++round) {
        isqlStart.push_back(timeOnce([&] { runIsqlScript(startScript); }));
        isqlFetch.push_back(timeOnce([&] { runIsqlScript(fetchScript); }));
        RawClient raw(path);
        // The engine dropped its page cache with the last connection: one
        // untimed read fills it again for both the loop and the dataset.
        raw.fetchAll(kSelect);
        rawFetch.push_back(timeOnce([&] {
            if (raw.fetchAll(kSelect) != kRows)
                std::exit(1);
        }));
        // Closing frees the rows of the run before, which the client API
        // loop does not have to: it goes between the runs, untimed.
        ourOpen.push_back(timeOnce([&] { query.open(); }));
        query.close();
        ourShow.push_back(timeOnce([&] { characters = openAndShow(query); }));
        if (query.recordCount() != kRows || query.fieldCount() != kColumns || characters == 0)
            return 1;
        query.close();

        embeddedStore.runPairs(raw, rawInsert, ourInsert);
        if (serverStore) {
            RawClient serverRaw(onServer, serverPassword);
            serverStore->runPairs(serverRaw, serverRawInsert, serverOurInsert);
            server->database.close();
        }
        database.close();  // isql-fb's turn comes next
    }

    // Memory of the cached rows, in a dataset opened for the first time:
    // one opened before keeps its rows' blocks for the next opening.
    const double before = allocatedBytes();
    db::Query fresh(QStringLiteral("IBQuery3"), &database);
    fresh.setSql(QString::fromLatin1(kSelect));
    fresh.open();
    const double bytesPerRow = (allocatedBytes() - before) / kRows;
    fresh.close();

    const Figures isqlStartFigures = figuresOf(isqlStart), isqlFetchFigures = figuresOf(isqlFetch);
    const Figures rawFetchFigures = figuresOf(rawFetch), ourShowFigures = figuresOf(ourShow);
    const Figures rawInsertFigures = figuresOf(rawInsert), ourInsertFigures = figuresOf(ourInsert);
    const double isqlNet = isqlFetchFigures.median - isqlStartFigures.median;
    std::printf("Fetch %d rows x %d columns and make the display text of every cell, median of %d runs:\n", kRows,
                kColumns, kRuns - 1);
    printFigures("dataset: open (decoded values)", figuresOf(ourOpen));
    printFigures("dataset: open and display text", ourShowFigures);
    printFigures("client API loop, no conversion", rawFetchFigures);
    printFigures("isql-fb to /dev/null", isqlFetchFigures);
    printFigures("  of which isql-fb start-up", isqlStartFigures);
    printRatio("to isql-fb, net of its start-up", ourShowFigures.median / isqlNet, 1.0);
    std::printf("  (to isql-fb with its start-up: %.2f)\n", ourShowFigures.median / isqlFetchFigures.median);
    printRatio("to the client API loop", pairedRatio(ourShow, rawFetch), 1.5);
    std::printf("Store %d new rows (append with the key from the generator, set 11 fields, post; apply, commit), median of %d runs:\n", kInserts,
                kRuns * kStorePairs - 1);
    printFigures("dataset as a form does", ourInsertFigures);
    printFigures("client API, one prepared INSERT", rawInsertFigures);
    printRatio("to the client API loop", pairedRatio(ourInsert, rawInsert), 1.2);
    if (serverStore) {
        std::printf("The same store on the Firebird server at %s:\n", qPrintable(qEnvironmentVariable("FB_TEST_HOST")));
        printFigures("dataset as a form does", figuresOf(serverOurInsert));
        printFigures("client API, one prepared INSERT", figuresOf(serverRawInsert));
        printRatio("to the client API loop", pairedRatio(serverOurInsert, serverRawInsert), 1.2);
    } else {
        std::printf("(no server measure: FB_TEST_HOST and FB_TEST_SYSDBA_PASSWORD are not set)\n");
    }
    std::printf("Memory per cached row: %.0f bytes\n", bytesPerRow);
    return 0;
}
