// The largest list of the drug accounting, "Вариант 2 (ФИО в каждой
// строке)" of the federal prescriptions of a year, on a register of
// 200,000 patients of whom 10,000 get a federal prescription every month:
// 180,000 rows of 24 columns, each with its diagnosis and, on half of them,
// its doctor looked up. Measured against the sum of two references taken in
// the same run: the very statements the report ran (caught with their
// values by the trace hook) replayed through the client API, each text
// prepared once as the program prepares it, and libxlsxwriter writing the
// very cells the report wrote. Goal: at most 1.3 times that sum. Each
// measure runs in a process of its own, the three taking turns in every
// round: the first round is cold, the median of the others is compared;
// peak memory is reported.

#include "bench_child.h"
#include "raw_client.h"
#include "register_database.h"
#include "report_process.h"
#include "runs.h"
#include "trace_replay.h"

#include "platform/db/script_runner.h"
#include "platform/office/workbook.h"
#include "reports/prescribed_drugs.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kFirstRow = 5;
constexpr int kLastColumn = 24;
const QDate kBegin(2024, 1, 1);
const QDate kEnd(2024, 12, 31);

// Every tenth patient has a benefit kind, federal for every twentieth; each
// of them gets a prescription a month, of two lines every other month, half
// of them with the doctor typed on the sheet.
const char* const kFill = R"sql(
INSERT INTO SP_LPU (KOD_LPU, NAME) VALUES (1, 'ГБУЗ "Городская поликлиника № 1"');
INSERT INTO SP_LPU (KOD_LPU, NAME) VALUES (2, 'ГБУЗ "Городская поликлиника № 3"');
INSERT INTO SP_LPU (KOD_LPU, NAME) VALUES (3, 'ГБУЗ "Областная инфекционная больница"');
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (1, 'Ленинский');
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (2, 'Кировский');
INSERT INTO SP_RAION (COD_RAION, NAME) VALUES (3, 'Советский');
INSERT INTO SP_LGOT (N_LGOT, NAME) VALUES (1, 'Граждане, страдающие ВИЧ-инфекцией или вирусными гепатитами B и C');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH) VALUES (1, 'Петров', 'Сергей', 'Николаевич');
INSERT INTO SP_VR (COD_VR, FAM, NAM, OTCH) VALUES (2, 'Волкова', 'Наталья', 'Сергеевна');
INSERT INTO SP_KRIT_PAC (N_KRITPAC, NAME) VALUES (1, 'продолжающий лечение');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (1, 'B20.3', 'Болезнь, вызванная ВИЧ, с проявлениями других вирусных инфекций');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (2, 'B18.2', 'Хронический вирусный гепатит C');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (3, 'B18.1', 'Хронический вирусный гепатит B без дельта-агента');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (4, 'Z21', 'Бессимптомный инфекционный статус, вызванный ВИЧ');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (5, 'B24', 'Болезнь, вызванная ВИЧ, неуточненная');
INSERT INTO SP_LEC_FV (N_LFV, NAME) VALUES (1, 'табл.');
INSERT INTO SP_LEC_FU (N_LFU, NAME) VALUES (1, 'упаковка');
INSERT INTO SP_LEC_1UP (N_L1UP, NAME) VALUES (1, 'мг');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (1, 'Вирид', 'Тенофовир');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (2, 'Эпивир', 'Ламивудин');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (3, 'Стокрин', 'Эфавиренз');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (4, 'Калетра', 'Лопинавир + ритонавир');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (5, 'Совальди', 'Софосбувир');
INSERT INTO SP_LEC2 (N_LEC2, NAME, NAME_KRAT) VALUES (6, 'Бараклюд', 'Энтекавир');
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE F INTEGER = 1;
BEGIN
  WHILE (F <= 6) DO
  BEGIN
    INSERT INTO SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD_TEXT, SUT, MES, KVART, DLIT, CENA)
      VALUES (:F, :F, 'Форма выпуска ' || :F || ' табл. п/о ' || (100 * :F) || ' мг № 30', 1, 1, 1, 100 * :F,
              (100 * :F) || ' мг', 1, 30, 90, '30', 1000 + 250.5 * :F);
    F = F + 1;
  END
END^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE M INTEGER;
  DECLARE S INTEGER = 0;
  DECLARE L INTEGER = 0;
BEGIN
  WHILE (I <= 200000) DO
  BEGIN
    INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_SNILS, SER_POL, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES,
                       INVALID, INV_DATA, N_LGOT, PRIZ_UCH, KOD_LPU, COD_VR)
    VALUES (:I, 'Фамилия' || MOD(:I, 997), 'Имя' || MOD(:I, 37), 'Отчество' || MOD(:I, 23),
            DATEADD(MOD(:I, 25000) DAY TO DATE '1935-01-01'), '123-456-789 ' || MOD(:I, 100), '63',
            MOD(:I, 2), 1 + MOD(:I, 3), 'Самара', 'ул. Ленина, д. ' || MOD(:I, 200) || ', кв. ' || MOD(:I, 90),
            IIF(MOD(:I, 7) = 0, '2', '5'), IIF(MOD(:I, 7) = 0, DATE '2015-03-01', NULL), IIF(MOD(:I, 3) = 0, 1, NULL),
            '0', 1 + MOD(:I, 3), 1 + MOD(:I, 2));
    INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN)
      VALUES (:I, :I, 1 + MOD(:I, 5), DATEADD(MOD(:I, 3000) DAY TO DATE '2010-01-01'), '1');
    IF (MOD(I, 10) = 0) THEN
    BEGIN
      M = 1;
      WHILE (M <= 12) DO
      BEGIN
        S = S + 1;
        INSERT INTO RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_KRITPAC)
          VALUES (:S, :I, '0', DATEADD(:M - 1 MONTH TO DATE '2024-01-05') + MOD(:I, 20),
                  IIF(MOD(:M, 2) = 0, 'Иванова Е. П.', NULL), 1 + MOD(:I + :M, 3), IIF(MOD(:I, 20) = 0, 1, 2), 1);
        L = L + 1;
        INSERT INTO RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) VALUES (:L, :S, 1 + MOD(:I + :M, 6), 1 + MOD(:M, 3));
        IF (MOD(M, 2) = 0) THEN
        BEGIN
          L = L + 1;
          INSERT INTO RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) VALUES (:L, :S, 1 + MOD(:I + :M + 3, 6), 1);
        END
        M = M + 1;
      END
    END
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

const QStringList kParams{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};

// A register in use has current index statistics (a restore computes them);
// without them the optimiser takes the diagnosis code's index for a
// selective one.
void createRegister(const QString& path)
{
    createRegister(path, kParams, {QString::fromUtf8(kFill), QString::fromUtf8(kIndexStatistics)});
}

// A process of the program: the data module on the register, the period
// dialog answered with the year and "Закрыть EXCEL?" with OK. Returns the
// path of the workbook the report showed.
QString runReport(const QString& path, const QString& output)
{
    return runReportCommand(path, kParams, output, kBegin, kEnd,
                            [] { reports::Otchet2(QStringLiteral("1"), QStringLiteral("0")); });
}

struct Cell {
    int row;
    int column;
    QVariant value;
};

// The cells the report wrote below the headings, read back from its file
// and kept in a compact file of their own, so that the reference writer's
// process holds the cells only.
int saveWrittenCells(const QString& workbook, const QString& cellsFile)
{
    const std::unique_ptr<office::Workbook> book = office::Workbook::fromTemplate(workbook);
    office::Worksheet& sheet = book->sheetAt(0);
    QFile file(cellsFile);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    QDataStream out(&file);
    int rows = 0;
    for (int r = kFirstRow;; ++r, ++rows) {
        bool any = false;
        for (int c = 1; c <= kLastColumn; ++c)
            if (const QVariant value = sheet.value(r, c); value.isValid()) {
                out << qint32(r) << qint32(c) << value;
                any = true;
            }
        if (!any)
            return rows;
    }
}

std::vector<Cell> loadCells(const QString& cellsFile)
{
    QFile file(cellsFile);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    QDataStream in(&file);
    std::vector<Cell> cells;
    while (!in.atEnd()) {
        qint32 row = 0, column = 0;
        QVariant value;
        in >> row >> column >> value;
        cells.push_back({row, column, value});
    }
    return cells;
}

void writeWithLibxlsxwriter(const std::vector<Cell>& cells, const QString& file)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    lxw_format* framed = workbook_add_format(book);
    format_set_border(framed, LXW_BORDER_THIN);
    format_set_text_wrap(framed);
    lxw_format* framedDate = workbook_add_format(book);
    format_set_border(framedDate, LXW_BORDER_THIN);
    format_set_num_format(framedDate, "dd.mm.yyyy");
    for (const Cell& cell : cells) {
        const auto row = lxw_row_t(cell.row - 1);
        const auto col = lxw_col_t(cell.column - 1);
        switch (cell.value.typeId()) {
        case QMetaType::Double: worksheet_write_number(sheet, row, col, cell.value.toDouble(), framed); break;
        case QMetaType::QDate: {
            const QDate d = cell.value.toDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, row, col, &dt, framedDate);
            break;
        }
        default: worksheet_write_string(sheet, row, col, cell.value.toString().toUtf8().constData(), framed);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        std::fprintf(stderr, "libxlsxwriter failed\n");
        std::exit(1);
    }
}

double seconds(const Figures& f)
{
    return f.median / 1000;
}

}  // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.fdb"));
    std::printf("Filling a register of 200,000 patients with a year of prescriptions...\n");
    std::fflush(stdout);
    // Every process of its own, so that this one stays small and the peak
    // memory of each measured child is its own.
    runInChild([&] {
        createRegister(path);
        return 0.0;
    });

    // One run with the trace hook: the statements to replay and the
    // workbook whose cells libxlsxwriter writes.
    const QString trace = dir.filePath(QStringLiteral("statements.bin"));
    const QString cellsFile = dir.filePath(QStringLiteral("cells.bin"));
    runInChild([&] {
        QString shown;
        const int statements =
            traceToFile(trace, [&] { shown = runReport(path, dir.filePath(QStringLiteral("traced"))); });
        if (shown.isEmpty())
            std::exit(1);
        const int rows = saveWrittenCells(shown, cellsFile);
        std::printf("the report ran %d statements and wrote %d rows\n", statements, rows);
        std::fflush(stdout);
        return 0.0;
    });

    // The measures take turns, so that other work on the machine weighs on
    // all of them alike. The report's own time runs from the menu command
    // to "Закрыть EXCEL?" answered; no measure counts its process start,
    // its connection or reading its input.
    long ourPeak = 0;
    long writerPeak = 0;
    std::vector<double> ourSamples, replaySamples, writerSamples;
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun report =
            runInChild([&] { return timeOnce([&] { runReport(path, dir.filePath(QStringLiteral("ours"))); }) / 1000; });
        ourSamples.push_back(report.seconds * 1000);
        ourPeak = std::max(ourPeak, report.peakKilobytes);
        replaySamples.push_back(runInChild([&] {
                                    const std::vector<db::TraceEntry> statements = loadTrace(trace);
                                    RawClient client(path);
                                    long rows = 0;
                                    const double ms = timeOnce([&] { rows = client.replay(statements); });
                                    if (i == 0) {
                                        std::printf("the replay fetched %ld rows\n", rows);
                                        std::fflush(stdout);
                                    }
                                    return ms / 1000;
                                }).seconds *
                                1000);
        const ChildRun writing = runInChild([&] {
            const std::vector<Cell> cells = loadCells(cellsFile);
            return timeOnce([&] { writeWithLibxlsxwriter(cells, dir.filePath(QStringLiteral("reference.xlsx"))); }) /
                   1000;
        });
        writerSamples.push_back(writing.seconds * 1000);
        writerPeak = std::max(writerPeak, writing.peakKilobytes);
    }
    const Figures ours = figuresOf(ourSamples);
    const Figures replay = figuresOf(replaySamples);
    const Figures writer = figuresOf(writerSamples);

    const double sum = seconds(replay) + seconds(writer);
    const double ratio = seconds(ours) / sum;
    std::printf("report (cold %.2f s):        %6.2f s   peak memory %ld MB\n", ours.cold / 1000, seconds(ours),
                ourPeak / 1024);
    std::printf("client-API replay (cold %.2f s): %6.2f s\n", replay.cold / 1000, seconds(replay));
    std::printf("libxlsxwriter (cold %.2f s):  %6.2f s   peak memory %ld MB\n", writer.cold / 1000, seconds(writer),
                writerPeak / 1024);
    std::printf("ratio report / (client-API replay + libxlsxwriter): %.2f (goal: at most 1.3) - %s\n", ratio,
                ratio <= 1.3 ? "met" : "MISSED");
    return 0;
}
