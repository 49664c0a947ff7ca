// The query builder's "Выполнить" on a file of one line, "select * from
// karta", over a register of 200,000 cards (or as many as the first
// argument says, 1000000 for instance): the time from the command to the
// grid's first painted rows, the longest pause of the event loop while the
// rest arrives, the time to the footer's complete row count, against isql-fb
// running the same query with its output thrown away, and the memory a
// cached row costs. Goals: first rows within 0.2 s, the complete fetch at
// most 1.5 times isql-fb, at most 400 bytes a row. Each measure runs in a
// process of its own: the first run is cold, the median of the others is
// compared; peak memory is reported, and the bytes a row are the peak's
// growth over a run whose result is empty, divided by the rows.

#include "child_application.h"
#include "grid_figures.h"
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
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRuns = 5;

const char* const kFill = R"sql(
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (1, 'Ленинский');
INSERT INTO SP_LGOT (N_LGOT, NAME) VALUES (1, 'Граждане, страдающие ВИЧ-инфекцией или вирусными гепатитами B и C');
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
BEGIN
  WHILE (I <= %1) DO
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

void createRegister(const QString& path, int cards)
{
    createRegister(path, kParams, {QString::fromUtf8(kFill).arg(cards)});
}

// A process of the program: the builder shown, "Выполнить" with the file
// chosen in the open dialog, the rest of the rows fetched from the event
// loop. The process start and the connection are not counted.
GridTimes runBuilder(const QString& path, const QString& queryFile, int rows)
{
    ChildApplication<QApplication> app;
    TdmV module;
    connectDataModule(module, path, kParams);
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
    const GridTimes times = timeGridCommand(
        builder.DBGridEh1->viewport(), [&] { builder.N4Click(); }, [&] { return builder.IBQuery1.fetching(); },
        rows == 0);
    const QString count = builder.DBGridEh1->footerText(1);
    if (count != QString::number(rows)) {
        std::fprintf(stderr, "footer shows %s rows\n", qPrintable(count));
        std::exit(1);
    }
    builder.close();
    dmV = nullptr;
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int cards = argc > 1 ? std::atoi(argv[1]) : 200000;
    if (cards <= 0)
        return 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.fdb"));
    std::printf("Filling a register of %d cards...\n", cards);
    std::fflush(stdout);
    runInChild([&] {
        createRegister(path, cards);
        return 0.0;
    });
    const QString queryFile = dir.filePath(QStringLiteral("karta.sql"));
    reports::writeQueryFile(queryFile, {QStringLiteral("select * from karta")});
    const QString emptyFile = dir.filePath(QStringLiteral("none.sql"));
    reports::writeQueryFile(emptyFile, {QStringLiteral("select * from karta where nom < 0")});
    const QString script = writeIsqlScript(
        dir, QStringLiteral("select.sql"),
        QStringLiteral("SET NAMES WIN1251;\nCONNECT '%1' USER 'SYSDBA';\nselect * from karta;\n").arg(path));

    const QString figuresFile = dir.filePath(QStringLiteral("figures.txt"));
    const auto builderRun = [&](const QString& file, int rows, GridTimes& times) {
        return runGridChild(figuresFile, [&] { return runBuilder(path, file, rows); }, times);
    };
    GridTimes none;
    const long emptyPeak = builderRun(emptyFile, 0, none);

    // The two take turns, so that other work on the machine weighs on both.
    long peak = 0;
    std::vector<double> firstRows, pauses, complete, isqlSamples;
    for (int i = 0; i < kRuns; ++i) {
        GridTimes t;
        peak = std::max(peak, builderRun(queryFile, cards, t));
        firstRows.push_back(t.firstRows * 1000);
        pauses.push_back(t.longestPause * 1000);
        complete.push_back(t.complete * 1000);
        isqlSamples.push_back(timeOnce([&] { runIsqlScript(script); }));
    }
    const Figures shown = figuresOf(firstRows);
    const Figures paused = figuresOf(pauses);
    const Figures fetched = figuresOf(complete);
    const Figures isql = figuresOf(isqlSamples);
    const double ratio = fetched.median / isql.median;
    const double rowBytes = double(peak - emptyPeak) * 1024 / cards;
    std::printf("%d cards\n", cards);
    std::printf("builder, first rows painted (cold %.2f s): %6.2f s (goal: at most 0.2) - %s\n", shown.cold / 1000,
                shown.median / 1000, shown.median <= 200 ? "met" : "MISSED");
    std::printf("builder, longest pause of the event loop while the rest arrives: %.0f ms\n", paused.median);
    std::printf("builder, footer count complete (cold %.2f s): %6.2f s   peak memory %ld MB\n", fetched.cold / 1000,
                fetched.median / 1000, peak / 1024);
    std::printf("builder, bytes a cached row (peak over an empty result's %ld MB): %.0f (goal: at most 400) - %s\n",
                emptyPeak / 1024, rowBytes, rowBytes <= 400 ? "met" : "MISSED");
    std::printf("isql-fb, whole query with start and connection (cold %.2f s): %6.2f s\n", isql.cold / 1000,
                isql.median / 1000);
    std::printf("ratio complete fetch / isql-fb: %.2f (goal: at most 1.5) - %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    return 0;
}
