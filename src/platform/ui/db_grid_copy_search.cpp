// Copying the grid's cells to the clipboard, and the incremental search
// that moves to the first row starting with what was typed.

#include "platform/ui/db_grid.h"

#include "platform/ui/grid_model.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeyEvent>
#include <QMimeData>
#include <map>
#include <set>

namespace ui {
namespace {

// A cell with a comma is quoted too, although the rows are joined with semicolons. Inner quotes
// are doubled: 5" becomes "5""".
QString csvCell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

// Searches from the top, not from the current row, and an empty prefix matches the first row.
// Making the cell current also moves the dataset, through currentChanged.
bool TDBGridEh::locateText(int index, const QString& prefix)
{
    if (index < 0 || index >= columnCount())
        return false;
    if (dataSet())
        dataSet()->fetchAll();  // the model then holds every row
    for (int row = 0; row < gridModel_->rowCount(); ++row) {
        if (cellText(row, index).startsWith(prefix, Qt::CaseInsensitive)) {
            setCurrentIndex(gridModel_->index(row, index));
            return true;
        }
    }
    return false;
}

QString TDBGridEh::cellText(int row, int index) const
{
    return gridModel_->displayText(gridModel_->index(row, index));
}

bool TDBGridEh::hasSelection() const
{
    // The current cell counts as well, since copySelection falls back on it.
    return selectionModel() && (selectionModel()->hasSelection() || currentIndex().isValid());
}

void TDBGridEh::copySelection() const
{
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    if (cells.isEmpty())
        return;
    // The sets put rows and columns in ascending order, whatever order the cells were selected in,
    // and span a full rectangle. With cells (1,0) and (3,2) selected, the copy has rows 1 and 3
    // and columns 0 and 2, and the two cells not selected come out empty.
    std::set<int> rows;
    std::set<int> cols;
    std::map<std::pair<int, int>, QString> texts;
    for (const QModelIndex& cell : cells) {
        // A selection of whole rows includes the hidden columns, which the user does not see.
        if (isColumnHidden(cell.column()))
            continue;
        rows.insert(cell.row());
        cols.insert(cell.column());
        texts[{cell.row(), cell.column()}] = cellText(cell.row(), cell.column());
    }
    QStringList plain, csv, html;
    html << QStringLiteral("<table>");
    for (int row : rows) {
        QStringList plainRow, csvRow, htmlRow;
        for (int col : cols) {
            const QString text = texts.count({row, col}) ? texts[{row, col}] : QString();
            plainRow << text;
            csvRow << csvCell(text);
            htmlRow << QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        plain << plainRow.join(QLatin1Char('\t'));
        csv << csvRow.join(QLatin1Char(';'));
        html << QStringLiteral("<tr>") + htmlRow.join(QString()) + QStringLiteral("</tr>");
    }
    html << QStringLiteral("</table>");
    auto* mime = new QMimeData;
    mime->setText(plain.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    mime->setData(QStringLiteral("text/csv"), (csv.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    mime->setHtml(html.join(QString()));
    // The clipboard takes ownership of mime.
    QApplication::clipboard()->setMimeData(mime);
}

void TDBGridEh::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    const QString typed = event->text();
    const bool printable =
        !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (incrementalSearch_ && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // After a pause longer than the input interval the next letter starts a new search.
        if (now - lastSearchKey_ > QApplication::keyboardInputInterval())
            searchText_.clear();
        if (printable || (event->key() == Qt::Key_Backspace && !searchText_.isEmpty())) {
            lastSearchKey_ = now;
            const QString next = printable ? searchText_ + typed : searchText_.chopped(1);
            // Text that matches no row is not kept: after "ив", a letter that fits nothing leaves
            // "ив" and the current row as they were. The key is used up either way, so it does not
            // open a cell editor.
            if (next.isEmpty() || locateText(currentIndex().column(), next))
                searchText_ = next;
            return;
        }
        // Another key, such as an arrow, ends the search and gets its usual effect.
        searchText_.clear();
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ui
