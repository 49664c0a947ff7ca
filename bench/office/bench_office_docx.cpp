// Fills the 40 placeholders of a two-page document through the Word facade
// and, for reference, with python-docx (Debian's, run by /usr/bin/python3)
// doing the same replacements; reports the mean time of each, opening and
// saving included, and their ratio (goal: python-docx at least 10 times
// slower than the office layer).

#include "bench_child.h"

#include "platform/office/office_error.h"
#include "platform/office/word.h"
#include "platform/office/word_document.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kIterations = 50;
constexpr int kPlaceholders = 40;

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

    const ChildRun ours = runInChild([&] {
        for (int i = 0; i < kIterations; ++i)
            fillThroughTheFacade(templatePath, dir.filePath(QStringLiteral("office.docx")));
    });
    const double oursMean = ours.seconds / kIterations;

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(DOCX_REFERENCE_SCRIPT), document, dir.filePath(QStringLiteral("python.docx")),
                  QString::number(kIterations)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python-docx run failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    const double pythonMean = python.readAllStandardOutput().trimmed().toDouble();

    std::printf("document with %d placeholders, mean of %d runs (open, replace, save)\n", kPlaceholders, kIterations);
    std::printf("python-docx:   %8.2f ms\n", pythonMean * 1000);
    std::printf("office layer:  %8.2f ms   peak memory %ld MB\n", oursMean * 1000, ours.peakKilobytes / 1024);
    const double ratio = pythonMean / oursMean;
    std::printf("speed-up office / python-docx: %.1f (goal: at least 10) - %s\n", ratio, ratio >= 10 ? "met" : "MISSED");
    return 0;
}
