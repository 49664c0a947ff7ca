// Fills the 40 placeholders of a two-page document through the Word facade
// and, for reference, with python-docx (Debian's, run by /usr/bin/python3)
// doing the same replacements; reports the median time of one fill of each,
// opening and saving included, and their ratio (goal: python-docx at least
// 10 times slower than the office layer). Medians, taken in rounds that
// alternate the two, keep the other load of the machine out of the ratio.
// Every fill is saved as a new file, as shown documents are.

#include "bench_child.h"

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
constexpr int kRounds = 3;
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
        const ChildRun ours = runInChild([&] {
            std::vector<double> times;
            for (int i = 0; i < kIterations; ++i) {
                const auto start = std::chrono::steady_clock::now();
                fillThroughTheFacade(templatePath,
                                     dir.filePath(QStringLiteral("office-%1-%2.docx").arg(round).arg(i)));
                times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            return median(times);
        });
        oursMedians.push_back(ours.seconds);
        peakKilobytes = std::max(peakKilobytes, ours.peakKilobytes);

        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(DOCX_REFERENCE_SCRIPT), document,
                      dir.filePath(QStringLiteral("python-%1-%d.docx").arg(round)),
                      QString::number(kIterations)});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "python-docx run failed: %s\n", python.readAllStandardError().constData());
            return 1;
        }
        pythonMedians.push_back(python.readAllStandardOutput().trimmed().toDouble());
    }
    const double oursMedian = median(oursMedians);
    const double pythonMedian = median(pythonMedians);

    std::printf("document with %d placeholders, median of %d rounds of %d fills (open, replace, save)\n",
                kPlaceholders, kRounds, kIterations);
    std::printf("python-docx:   %8.2f ms\n", pythonMedian * 1000);
    std::printf("office layer:  %8.2f ms   peak memory %ld MB\n", oursMedian * 1000, peakKilobytes / 1024);
    const double ratio = pythonMedian / oursMedian;
    std::printf("speed-up office / python-docx: %.1f (goal: at least 10) - %s\n", ratio, ratio >= 10 ? "met" : "MISSED");
    return 0;
}
