#pragma once

#include <QStringList>
#include <QWidget>

class QHeaderView;

namespace ui {

// The footer row of a data grid: one cell under each column, aligned with
// the columns as they are resized, moved and scrolled.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QHeaderView* header, QWidget* parent);
    void setTexts(const QStringList& texts);
    QStringList texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* header_;  // not owned: the grid's horizontal header
    QStringList texts_;
};

}  // namespace ui
