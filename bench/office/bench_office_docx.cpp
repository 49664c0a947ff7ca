// Fills the 40 placeholders of a two-page document through the Word facade
// and, for reference, with python-docx (Debian's, run by /usr/bin/python3)
// doing the same replacements; opening and saving included, every fill is
// saved as a new file, as shown documents are. The two take turns in rounds,
// each round a process of its own: the first round fills once (the cold
// run, printed apart), every later one 40 times, and the figure is the
// median of those rounds' median fills. Goal: python-docx at least 10
// times slower than the office layer.

#include "bench_child.h"
#include "runs.h"

#include "platform/office/office_error.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kIterations = 40;
constexpr int kRounds = 4;  // the cold round and three more
constexpr int kPlaceholders = 40;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void fillThroughTheFacade(const QString& templatePath, const QString& output)
{
    WordApp = office::WordApplication::Create();
    WordApp.Options.CheckSpellingAsYouType = false;
    WordApp.Options.CheckGrammarAsYouType = false;
    WordApp.Documents.Add(templatePath);
    for (int n = 1; n <= kPlaceholders; ++n)
        WordApp.Find_rep(QStringLiteral("#Поле%1&").arg(n), QStringLiteral("Значение поля %1").arg(n));
    WordApp.ActiveDocument.Range(1, 1).Select();
    WordApp.ActiveDocument.document().save(output);
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString templatePath = QStringLiteral(OFFICE_BENCH_TEMPLATES "/Замер документа.dotx");
    // python-docx opens documents only, not templates: it gets the same file as a .docx.
    const QString document = dir.filePath(QStringLiteral("document.docx"));
    try {
        office::WordDocument::fromTemplate(templatePath)->save(document);
        fillThroughTheFacade(templatePath, dir.filePath(QStringLiteral("check.docx")));
    } catch (const office::OfficeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::vector<double> oursMedians, pythonMedians;
    long peakKilobytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int fills = round == 0 ? 1 : kIterations;
        const ChildRun ours = runInChild([&] {
            std::vector<double> times;
            for (int i = 0; i < fills; ++i) {
                const auto start = std::chrono::steady_clock::now();
                fillThroughTheFacade(templatePath, dir.filePath(QStringLiteral("office-%1-%2.docx").arg(round).arg(i)));
                times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            return median(times);
        });
        oursMedians.push_back(ours.seconds * 1000);
        peakKilobytes = std::max(peakKilobytes, ours.peakKilobytes);

        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(DOCX_REFERENCE_SCRIPT), document,
                      dir.filePath(QStringLiteral("python-%1-%d.docx").arg(round)), QString::number(fills)});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "python-docx run failed: %s\n", python.readAllStandardError().constData());
            return 1;
        }
        pythonMedians.push_back(python.readAllStandardOutput().trimmed().toDouble() * 1000);
    }
    const Figures ours = figuresOf(oursMedians);
    const Figures python = figuresOf(pythonMedians);

    std::printf("document with %d placeholders, one fill (open, replace, save), median of %d rounds of %d fills\n",
                kPlaceholders, kRounds - 1, kIterations);
    std::printf("  python-docx:   %8.2f ms   (cold run %.2f ms)\n", python.median, python.cold);
    std::printf("  office layer:  %8.2f ms   (cold run %.2f ms)   peak memory %ld MB\n", ours.median, ours.cold,
                peakKilobytes / 1024);
    const double ratio = python.median / ours.median;
    std::printf("  speed-up office layer / python-docx: %.1f (goal: at least 10) - %s\n", ratio,
                ratio >= 10 ? "met" : "MISSED");
    return 0;
}
