#pragma once

// LibreOffice, headless, as the tests' real office suite: it opens what the
// program produced and converts it, which shows the files open in an office
// suite and lets a test read what it shows.

#include <QString>
#include <QStringList>

namespace testsupport {

// The path of soffice; empty when LibreOffice is not installed.
QString soffice();

struct Conversion {
    bool ended = false;    // false: still running after the time allowed, and killed
    bool crashed = false;  // soffice itself died by a signal on every attempt
    int exitCode = -1;
    QString output;        // what LibreOffice wrote to its output and error streams
};

// Converts `files` in one run into `folder` with the filter ("csv", "pdf",
// "txt:Text (encoded):UTF8"), each output named after its file. The run has
// a profile of its own in `profile`: a run that found the profile of an
// earlier one still in use would hand its work to that instance and end
// without converting. A new profile starts as a copy of one that a single
// conversion set up for the whole build, so that parallel tests do not all
// go through LibreOffice's first start at once; a run in which soffice dies
// by a signal (as it now and then does on a first start) is made again,
// while a conversion LibreOffice itself reports as failed stays failed.
Conversion convertWithLibreOffice(const QStringList& files, const QString& filter, const QString& folder,
                                  const QString& profile, int timeoutMs);

// The number of pages of a PDF file, as pdfinfo (poppler-utils) reports
// it; 0 when it cannot tell.
int pdfPages(const QString& pdf);

// Has LibreOffice convert every workbook's first sheet to CSV and every
// document to text, in one run for each kind, in folders below `work`; a
// file that gives no output fails the test. Does nothing where LibreOffice
// is not installed (the test script installs it).
void expectEachOpensInLibreOffice(const QStringList& files, const QString& work);

}  // namespace testsupport
