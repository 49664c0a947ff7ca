#pragma once

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/ui/data_set_follower.h"

#include "platform/ui/grid_column.h"

#include <QPointer>
#include <QTableView>
#include <memory>
#include <vector>

namespace ui {

class GridFooter;
class GridModel;

// The data grid: a table over the dataset of a data source whose current
// row is the dataset's current row. Columns are declared with addColumn or,
// when none are, follow the dataset's visible fields (keeping each column's
// settings by field name when the dataset reopens). Titles set sort
// markers: a click marks one column, Ctrl+click adds a column to the
// marking, Shift+click removes a column's marker; forms turn the markers
// into the query's ordering line with orderByClause().
class TDBGridEh : public QTableView {
    Q_OBJECT
public:
    explicit TDBGridEh(QWidget* parent = nullptr);
    ~TDBGridEh() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return follower_.dataSource(); }
    db::Query* dataSet() const { return follower_.dataSet(); }

    // Columns.
    TColumnEh& addColumn(const QString& fieldName);
    void clearColumns();  // back to the dataset's visible fields
    int columnCount() const { return int(columns_.size()); }
    TColumnEh& column(int index) { return *columns_.at(size_t(index)); }
    const TColumnEh& column(int index) const { return *columns_.at(size_t(index)); }
    int columnIndex(const QString& fieldName) const;  // -1 when none
    db::Field* fieldOf(const TColumnEh& column) const;

    // Options.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void setRowSelect(bool wholeRows);
    void setMultiSelect(bool multi);
    void setRowSizing(bool allowed);
    void setTitleLines(int lines);
    void setFooterRowCount(int rows);  // 0 or 1
    void setIncrementalSearch(bool on) { incrementalSearch_ = on; }
    void setTitleSortMarking(bool on, bool multiColumn = true);

    // Sort markers, in the order the columns were marked.
    SortMarker sortMarker(int column) const;
    void setSortMarker(int column, SortMarker marker);  // does not emit sortMarkingChanged
    void clearSortMarkers();
    std::vector<int> sortMarkedColumns() const;
    // " ORDER BY 2, 5 DESC " from the markers ("" without markers): a column
    // marked Up sorts descending; each column is referred to by its
    // position in the select list (or its sort expression), so quoted
    // aliases with blanks order safely.
    QString orderByClause() const;

    // The first row whose text in `column` starts with `prefix` (case
    // ignored) becomes current; false when none does.
    bool locateText(int column, const QString& prefix);
    // What the grid shows in a cell (a check box column: its stored text).
    QString cellText(int row, int column) const;
    QString footerText(int column) const;
    // Copies the selected cells (or the current one) to the clipboard as
    // tab-separated text, CSV and an HTML table.
    void copySelection() const;
    bool hasSelection() const;

    // Used by the columns and the cell editors.
    void columnChanged(const TColumnEh& column);
    void setLookupKey(db::Field& lookupField, const QVariant& key);
    db::QueryModel* queryModel() const { return queryModel_; }

signals:
    void sortMarkingChanged();
    void editButtonClicked(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SortMark {
        QString fieldName;
        SortMarker marker;
        int position;  // in the select list, taken when marked or reopened
    };

    void connectModel();
    void modelWasReset();
    void syncAutoColumns();
    void applyColumns();
    int titlePixels(const QString& title) const;
    void applyColumn(int i);
    void updateFooter();
    void followDataset(int row);
    void moveDataset(int row);
    void titleClicked(int section);
    int selectPosition(const QString& fieldName) const;
    std::vector<SortMark>::iterator findMark(const QString& fieldName);
    std::vector<SortMark>::const_iterator findMark(const QString& fieldName) const;

    db::QueryModel* queryModel_;  // owned (child)
    GridModel* gridModel_;        // owned (child)
    GridFooter* footer_;          // owned (child)
    DataSetFollower follower_;
    std::vector<std::unique_ptr<TColumnEh>> columns_;
    bool declaredColumns_ = false;
    std::vector<SortMark> sortMarks_;
    bool readOnly_ = false;
    bool titleSortMarking_ = true;
    bool multiSortMarking_ = true;
    bool incrementalSearch_ = false;
    int footerRows_ = 0;
    bool syncing_ = false;
    Qt::KeyboardModifiers titleModifiers_;  // of the last click on a title
    QString searchText_;
    qint64 lastSearchKey_ = 0;
};

}  // namespace ui
