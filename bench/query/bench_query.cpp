// The query builder's "Выполнить" on a file of one line, "select * from
// karta", over a register of 200,000 cards: the time from the command to
// the grid's first painted rows and to the footer's complete row count,
// against isql-fb running the same query with its output thrown away.
// Goal: the complete fetch at most 1.5 times isql-fb. Each measure runs in
// a process of its own: the first run is cold, the median of the others is
// compared; peak memory is reported.

#include "bench_child.h"
#include "isql.h"
#include "register_database.h"
#include "runs.h"

#include "data/data_module.h"
#include "platform/db/script_runner.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "reports/query_builder.h"
#include "reports/query_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kCards = 200000;

const char* const kFill = R"sql(
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (1, 'Ленинский');
INSERT INTO SP_LGOT (N_LGOT, NAME) VALUES (1, 'Граждане, страдающие ВИЧ-инфекцией или вирусными гепатитами B и C');
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= 200000) DO
  BEGIN
    INSERT INTO KARTA (NOM, UID, FAM, IMJA, OTCH, POL, VOZR, KOD_SNILS, SER_POL, NOM_POL, PR_LIVE, COD_RAION,
                       NAS_PUNKT, ADRES, INVALID, INV_DATA, N_LGOT, PRIZ_UCH, KAT_NERAB, DAT_POST_UCH)
    VALUES (:I, 'ИД-' || :I, 'Фамилия' || MOD(:I, 997), 'Имя' || MOD(:I, 37), 'Отчество' || MOD(:I, 23),
            IIF(MOD(:I, 2) = 0, 'М', 'Ж'), DATEADD(MOD(:I, 25000) DAY TO DATE '1935-01-01'),
            '123-456-789 ' || MOD(:I, 100), '63', '6300' || :I, MOD(:I, 2), 1, 'Самара',
            'ул. Ленина, д. ' || MOD(:I, 200) || ', кв. ' || MOD(:I, 90), IIF(MOD(:I, 7) = 0, '2', '5'),
            IIF(MOD(:I, 7) = 0, DATE '2015-03-01', NULL), IIF(MOD(:I, 3) = 0, 1, NULL), '0',
            IIF(MOD(:I, 5) = 0, 'пенсионер', NULL), DATEADD(MOD(:I, 3000) DAY TO DATE '2010-01-01'));
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

const QStringList kParams{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};

void createRegister(const QString& path)
{
    createRegister(path, kParams, {QString::fromUtf8(kFill)});
}

// Marks the moment the grid first paints its rows.
struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted)
            painted = true;
        return false;
    }
    bool painted = false;
};

struct Times {
    double firstRows;  // seconds
    double complete;
};

// A process of the program: the builder shown, "Выполнить" with the file
// chosen in the open dialog. The process start and the connection are not
// counted.
Times runBuilder(const QString& path, const QString& queryFile)
{
    int argc = 1;
    char name[] = "bench_query";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    TdmV module;
    dmV = &module;
    module.IBDatabase1.databaseName = path;
    module.IBDatabase1.params = kParams;
    module.IBDatabase1.loginPrompt = false;
    module.IBDatabase1.open();
    ui::setMessageService([](const ui::MessageRequest& request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        std::exit(1);
        return ui::MsgResult::OK;
    });
    ui::setModalService([&](QDialog& dialog) {
        static_cast<QFileDialog&>(dialog).selectFile(queryFile);
        return int(QDialog::Accepted);
    });
    Tzad_krit builder;
    builder.resize(1200, 800);
    builder.show();
    QApplication::processEvents();
    FirstPaint paint;
    builder.DBGridEh1->viewport()->installEventFilter(&paint);

    const auto start = std::chrono::steady_clock::now();
    builder.N4Click();
    const QString count = builder.DBGridEh1->footerText(1);
    const double complete = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    while (!paint.painted)
        QApplication::processEvents();
    const double firstRows = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (count != QString::number(kCards)) {
        std::fprintf(stderr, "footer shows %s rows\n", qPrintable(count));
        std::exit(1);
    }
    builder.close();
    dmV = nullptr;
    return {firstRows, complete};
}

}  // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.fdb"));
    std::printf("Filling a register of 200,000 cards...\n");
    std::fflush(stdout);
    runInChild([&] {
        createRegister(path);
        return 0.0;
    });
    const QString queryFile = dir.filePath(QStringLiteral("karta.sql"));
    reports::writeQueryFile(queryFile, {QStringLiteral("select * from karta")});
    const QString script = writeIsqlScript(
        dir, QStringLiteral("select.sql"),
        QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\nselect * from karta;\n").arg(path));

    // The two take turns, so that other work on the machine weighs on both.
    long peak = 0;
    std::vector<double> firstRows, complete, isqlSamples;
    for (int i = 0; i < kRuns; ++i) {
        const auto builderRun = [&] {
            // The child reports the complete fetch; the first paint comes
            // back through a file, as the pipe carries one figure.
            const QString paintFile = dir.filePath(QStringLiteral("paint.txt"));
            const ChildRun run = runInChild([&] {
                const Times t = runBuilder(path, queryFile);
                QFile file(paintFile);
                if (!file.open(QIODevice::WriteOnly))
                    std::exit(1);
                file.write(QByteArray::number(t.firstRows, 'f', 6));
                return t.complete;
            });
            QFile file(paintFile);
            if (!file.open(QIODevice::ReadOnly))
                std::exit(1);
            firstRows.push_back(file.readAll().toDouble() * 1000);
            complete.push_back(run.seconds * 1000);
            peak = std::max(peak, run.peakKilobytes);
        };
        builderRun();
        isqlSamples.push_back(timeOnce([&] { runIsqlScript(script); }));
    }
    const Figures shown = figuresOf(firstRows);
    const Figures fetched = figuresOf(complete);
    const Figures isql = figuresOf(isqlSamples);
    const double ratio = fetched.median / isql.median;
    std::printf("builder, first rows painted (cold %.2f s): %6.2f s\n", shown.cold / 1000, shown.median / 1000);
    std::printf("builder, footer count complete (cold %.2f s): %6.2f s   peak memory %ld MB\n", fetched.cold / 1000,
                fetched.median / 1000, peak / 1024);
    std::printf("isql-fb, whole query with start and connection (cold %.2f s): %6.2f s\n", isql.cold / 1000,
                isql.median / 1000);
    std::printf("ratio complete fetch / isql-fb: %.2f (goal: at most 1.5) - %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}
