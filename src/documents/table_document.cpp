/*
 * Builds a Word table out of plain text in two steps that share the instance in WordApplication1.
 * _Start_Word creates it and types the first text; _End_Word adds the last text, converts
 * everything and shows the result. _End_Word works on the document the first step left, so the
 * order is fixed.
 */
#include "documents/table_document.h"

#include "platform/office/word.h"

#include <QDir>

namespace documents {

office::WordApplication WordApplication1;

namespace {

constexpr double kTypedPoints = 14;
constexpr double kFirstColumnPoints = 30;
constexpr double kOtherColumnPoints = 75;
constexpr int kBorders = 6;  // top, left, bottom, right, inside horizontal, inside vertical
constexpr int kSingleLine = 1;

}  // namespace

void _Start_Word(const QString& text)
{
    WordApplication1 = office::WordApplication::Create();
    // The template is looked up in the working directory of the process at the moment of the call.
    WordApplication1.Documents.Add(QDir::currentPath() + QStringLiteral("/Normal.dotx"));
    WordApplication1.Selection.Font.Size = kTypedPoints;
    WordApplication1.Selection.InsertAfter(text);
}

void _End_Word(const QString& text)
{
    WordApplication1.Selection.InsertAfter(text);
    office::word::Table table = WordApplication1.ActiveDocument.Content().ConvertToTable();
    const int columns = table.columnCount();
    table.Columns(1).Width = kFirstColumnPoints;
    // Word counts columns from 1, and the first already has its own width; a table of one column
    // skips the loop.
    for (int column = 2; column <= columns; ++column)
        table.Columns(column).Width = kOtherColumnPoints;
    for (int border = 1; border <= kBorders; ++border)
        table.Borders(border).LineStyle = kSingleLine;
    WordApplication1.Visible = true;
}

}  // namespace documents
