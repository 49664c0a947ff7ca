// HIV form 61 for the year 2024 over a register of 200,000 patients, a
// quarter of them with HIV (stages, manifestations, AIDS, hepatitis,
// sexually transmitted infections, visits with case features, deaths and
// removals spread over the years), counted in one pass over the cards read
// once, against isql-fb replaying, as one script in the same run, the
// statements of the form counted one statement per count, with their
// values written in (caught by the trace hook). Goals: at most 5 s, and at
// least 15 times faster than the replay. Each measure runs in a process of
// its own: the first run is cold, the median of the others is compared;
// peak memory is reported.

#include "bench_child.h"
#include "isql.h"
#include "register_database.h"
#include "report_process.h"
#include "runs.h"
#include "trace_replay.h"

#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 3;
const QDate kBegin(2024, 1, 1);
const QDate kEnd(2024, 12, 31);

// Birth dates over 80 years before the period's end; every fourth patient
// has HIV of one of eleven codes and ten stages (the tenth without a
// result), every sixth a hepatitis, every fortieth a sexually transmitted
// infection, every eighth two visits in the year with case features, every
// fiftieth a death and every thirty-seventh a removal between 2017 and 2025.
const char* const kFill = R"sql(
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (1, 'Активность', 1);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (7, 'Стадия', 7);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (9, 'Проявления', 9);
INSERT INTO SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) VALUES (10, 'СПИД', 10);
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (1, 7, '1');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (2, 7, '2А');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (3, 7, '2Б');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (4, 7, '2В');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (5, 7, '3');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (6, 7, '4А');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (7, 7, '4Б');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (8, 7, '4В');
INSERT INTO SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) VALUES (9, 7, '5');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (1, 'ВИЧ-инфекция', '13');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (2, 'туберкулез', '01');
INSERT INTO SP_PRICH_SMERTI (N_PRSM, NAME, COD) VALUES (3, 'прочие причины', '99');
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (1, 'Самарская область', 1);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (2, 'Оренбургская область', 0);
INSERT INTO SP_TER (COD_TER, NAME, NOM) VALUES (3, 'Ульяновская область', 0);
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (1, 'B20', 'Болезнь, вызванная ВИЧ, с инфекционными болезнями');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (2, 'B20.0', 'с микобактериальной инфекцией');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (3, 'B20.1', 'с бактериальными инфекциями');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (4, 'B20.3', 'с вирусными инфекциями');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (5, 'B20.4', 'с кандидозом');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (6, 'B20.8', 'с другими инфекционными болезнями');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (7, 'B21.0', 'с саркомой Капоши');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (8, 'B22.0', 'с энцефалопатией');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (9, 'B23.2', 'с гематологическими нарушениями');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (10, 'B24', 'неуточненная');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (11, 'Z21', 'Бессимптомный инфекционный статус');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (12, 'B18.2', 'Хронический вирусный гепатит C');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (13, 'B18.1', 'Хронический вирусный гепатит B');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (14, 'B17.1', 'Острый гепатит C');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (15, 'A51', 'Ранний сифилис');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (16, 'A63.0', 'Аногенитальные бородавки');
INSERT INTO DIAG7 (NOM7, KOD, NAME) VALUES (17, 'A60', 'Аногенитальная герпетическая инфекция');
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE N INTEGER = 1;
BEGIN
  WHILE (N <= 11) DO
  BEGIN
    INSERT INTO DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) VALUES (:N, :N, 7);
    N = N + 1;
  END
END^
EXECUTE BLOCK AS
  DECLARE I INTEGER = 1;
  DECLARE D INTEGER = 0;
  DECLARE S INTEGER = 0;
  DECLARE H INTEGER = 0;
  DECLARE F INTEGER = 0;
  DECLARE DIED DATE;
BEGIN
  WHILE (I <= 200000) DO
  BEGIN
    DIED = IIF(MOD(I, 50) = 0, DATEADD(MOD(I, 3000) DAY TO DATE '2017-01-01'), NULL);
    INSERT INTO KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, PR_LIVE, COD_TER, PRIZ_UCH, DAT_POST_UCH, DAT_SNYAT_UCH,
                       DATA_SMERTI, PRICH_SMERTI)
    VALUES (:I, 'Фамилия' || MOD(:I, 997), 'Имя' || MOD(:I, 37), 'Отчество' || MOD(:I, 23),
            IIF(MOD(:I, 2) = 0, 'М', 'Ж'), DATEADD(-MOD(:I * 7, 29000) DAY TO DATE '2024-12-31'), MOD(:I, 5),
            1 + MOD(:I, 3), IIF(:DIED IS NULL, '0', '2'), DATEADD(MOD(:I, 5000) DAY TO DATE '2010-01-01'),
            IIF(MOD(:I, 37) = 0, DATEADD(MOD(:I, 2900) DAY TO DATE '2017-01-01'), NULL), :DIED,
            IIF(:DIED IS NULL, NULL, 1 + MOD(:I, 3)));
    IF (MOD(I, 4) = 0) THEN
    BEGIN
      D = D + 1;
      INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DAT_POST_UCH, PR_OSN, N_EPID)
        VALUES (:D, :I, 1 + MOD(:I / 4, 11), DATEADD(MOD(:I, 5400) DAY TO DATE '2010-03-01'),
                DATEADD(MOD(:I, 5400) DAY TO DATE '2010-03-10'), '1', 1 + MOD(:I, 6));
      S = S + 1;
      INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT)
        VALUES (:S, 7, :D, :I, DECODE(MOD(:I / 4, 10), 0, '1', 1, '2А', 2, '2Б', 3, '2В', 4, '3', 5, '4А', 6, '4Б',
                                     7, '4В', 8, '5', NULL));
      IF (MOD(I, 12) = 0) THEN
      BEGIN
        S = S + 1;
        INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT)
          VALUES (:S, 9, :D, :I, DECODE(MOD(:I / 12, 4), 0, 'туберкулеза', 1, 'орган. поражений', 2, 'пораж. ЦНС',
                                       'криптоспоридоза'));
      END
      IF (MOD(I, 20) = 0) THEN
      BEGIN
        S = S + 1;
        INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (:S, 10, :D, :I, 'СПИД');
      END
    END
    IF (MOD(I, 6) = 0) THEN
    BEGIN
      D = D + 1;
      INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DAT_POST_UCH, PR_OSN)
        VALUES (:D, :I, 12 + MOD(:I / 6, 3), DATEADD(MOD(:I, 5000) DAY TO DATE '2011-01-01'),
                DATEADD(MOD(:I, 5000) DAY TO DATE '2011-01-01'), '0');
      S = S + 1;
      INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (:S, 1, :D, :I, 'умеренная');
    END
    IF (MOD(I, 40) = 0) THEN
    BEGIN
      D = D + 1;
      INSERT INTO DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DAT_POST_UCH, PR_OSN)
        VALUES (:D, :I, 15 + MOD(:I / 40, 3), DATEADD(MOD(:I, 4000) DAY TO DATE '2014-01-01'),
                DATEADD(MOD(:I, 4000) DAY TO DATE '2014-01-01'), '0');
      S = S + 1;
      INSERT INTO PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) VALUES (:S, 1, :D, :I, 'выявлено');
    END
    IF (MOD(I, 8) = 0) THEN
    BEGIN
      H = H + 1;
      INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, N_REG) VALUES (:H, :I, DATEADD(MOD(:I, 360) DAY TO DATE '2024-01-01'), 2);
      F = F + 1;
      INSERT INTO PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) VALUES (:F, :I, :H, 1 + MOD(:I / 8, 10));
      H = H + 1;
      INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, N_REG)
        VALUES (:H, :I, DATEADD(MOD(:I * 3, 360) DAY TO DATE '2024-01-01'), 1 + MOD(:I / 8, 2));
      F = F + 1;
      INSERT INTO PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) VALUES (:F, :I, :H, 1 + MOD(:I / 16, 10));
    END
    I = I + 1;
  END
END^
SET TERM ; ^
)sql";

const QStringList kParams{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};

// A process of the program: the data module on the register, the period
// dialog answered with the year and "Закрыть EXCEL?" with OK. Returns the
// path of the workbook the form showed.
QString runForm(const QString& path, const QString& output)
{
    return runReportCommand(path, kParams, output, kBegin, kEnd, [] { statforms::Otchet_VICh_F61(); });
}

}  // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.fdb"));
    std::printf("Filling a register of 200,000 patients, 50,000 of them with HIV...\n");
    std::fflush(stdout);
    runInChild([&] {
        createRegister(path, kParams, {QString::fromUtf8(kFill), QString::fromUtf8(kIndexStatistics)});
        return 0.0;
    });

    // One run with the trace hook, one statement per count: the statements
    // for isql-fb.
    const QString script = dir.filePath(QStringLiteral("replay.sql"));  // written by the traced run
    runInChild([&] {
        statforms::f61::setCountWay(statforms::f61::CountWay::Statements);
        QString shown;
        const int statements = traceForIsql(dir, QStringLiteral("replay.sql"), path,
                                            [&] { shown = runForm(path, dir.filePath(QStringLiteral("traced"))); });
        if (shown.isEmpty())
            std::exit(1);
        std::printf("the form ran %d statements\n", statements);
        std::fflush(stdout);
        return 0.0;
    });

    // The two measures take turns, so that other work on the machine weighs
    // on both alike. The form's own time runs from the menu command to
    // "Закрыть EXCEL?" answered; the process start and the connection are
    // not counted.
    long ourPeak = 0;
    std::vector<double> ourSamples, isqlSamples;
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun run =
            runInChild([&] { return timeOnce([&] { runForm(path, dir.filePath(QStringLiteral("ours"))); }) / 1000; });
        ourSamples.push_back(run.seconds * 1000);
        ourPeak = std::max(ourPeak, run.peakKilobytes);
        isqlSamples.push_back(timeOnce([&] { runIsqlScript(script); }));
    }
    const Figures ours = figuresOf(ourSamples);
    const Figures isql = figuresOf(isqlSamples);
    const double speedup = isql.median / ours.median;
    const bool inTime = ours.median <= 5000;
    std::printf("form 61, one pass (cold %.2f s): %6.2f s   peak memory %ld MB (goal: at most 5 s) - %s\n",
                ours.cold / 1000, ours.median / 1000, ourPeak / 1024, inTime ? "met" : "MISSED");
    std::printf("isql-fb replay of the statements per count (cold %.2f s): %6.2f s\n", isql.cold / 1000,
                isql.median / 1000);
    std::printf("ratio form / isql-fb: %.3f, %.1f times faster (goal: at least 15) - %s\n", 1 / speedup, speedup,
                speedup >= 15 ? "met" : "MISSED");
    return 0;
}
