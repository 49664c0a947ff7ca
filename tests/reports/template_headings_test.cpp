// Every report template, as built: a wrapped text of a template (a column
// heading, a title) breaks between its words, never inside one, and shows
// all its lines, in the fonts, column widths and row heights the template
// gives it.

#include "platform/office/sheet_text_metrics.h"
#include "platform/office/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using office::Worksheet;

// The cell, or the merge it begins.
office::Area areaOf(const Worksheet& sheet, int row, int column)
{
    for (const office::Area& m : sheet.merges())
        if (m.contains(row, column))
            return m;
    return office::Area::cell(row, column);
}

// The pixels a text may fill in the area, across all its columns.
double roomOf(const Worksheet& sheet, const office::Area& area, office::SheetTextMetrics& metrics)
{
    double room = 0;
    for (int c = area.left; c <= area.right; ++c)
        room += metrics.textRoom(sheet.columnWidth(c));
    return room;
}

// The points of the area's rows when the template sets the height of each;
// 0 when some row is left to be fitted.
double setHeightOf(const Worksheet& sheet, const office::Area& area)
{
    double height = 0;
    for (int r = area.top; r <= area.bottom; ++r) {
        if (sheet.rowHeight(r) <= 0)
            return 0;
        height += sheet.rowHeight(r);
    }
    return height;
}

// What a wrapped cell does not show well: each word wider than the cell,
// and the lines that a height set by the template cuts off.
QStringList badTexts(const QString& file)
{
    QStringList broken;
    const auto book = office::Workbook::fromTemplate(file);
    office::SheetTextMetrics& metrics = book->textMetrics();
    for (int i = 0; i < book->sheetCount(); ++i) {
        const Worksheet& sheet = book->sheetAt(i);
        const auto used = sheet.usedArea();
        for (int r = used ? used->top : 1; used && r <= used->bottom; ++r)
            for (int c = used->left; c <= used->right; ++c) {
                const uint32_t xf = sheet.formatAt(r, c);
                const QString text = sheet.displayText(r, c);
                if (text.isEmpty() || !book->styles().wraps(xf))
                    continue;
                const office::Area area = areaOf(sheet, r, c);
                const double room = roomOf(sheet, area, metrics);
                const office::StyleSheet::FontMetrics font = book->styles().fontMetrics(xf);
                const QString where = QStringLiteral("%1, %2, %3: ").arg(QFileInfo(file).completeBaseName(),
                                                                          sheet.name(), office::areaName(area));
                const int lines = metrics.wrappedLines(text, font, room);
                if (const double height = setHeightOf(sheet, area);
                    height > 0 && height < metrics.rowHeight(lines, font))
                    broken << where + QStringLiteral("%1 lines need %2 points, the rows have %3")
                                          .arg(lines)
                                          .arg(metrics.rowHeight(lines, font))
                                          .arg(height);
                // A line breaks at blanks and after a hyphen or a slash.
                static const QRegularExpression breaks(QStringLiteral("\\s+|(?<=[-/])"));
                for (const QString& word : text.split(breaks, Qt::SkipEmptyParts))
                    if (const double width = metrics.textWidth(word, font); width > room)
                        broken << where + QStringLiteral("\"%1\" needs a column %2 wide, has %3")
                                              .arg(word)
                                              .arg(metrics.widthFor(width), 0, 'f', 2)
                                              .arg(metrics.widthFor(room), 0, 'f', 2);
            }
    }
    return broken;
}

TEST(TemplateHeadings, EveryWrappedTextOfEveryReportTemplateBreaksBetweenWordsAndShowsAllItsLines)
{
    // The report templates lie beside the program.
    const QFileInfoList files =
        QDir(QCoreApplication::applicationDirPath()).entryInfoList({QStringLiteral("*.xltx")}, QDir::Files);
    ASSERT_GT(files.size(), 30);
    QStringList broken;
    for (const QFileInfo& file : files)
        broken << badTexts(file.filePath());
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}

}  // namespace
