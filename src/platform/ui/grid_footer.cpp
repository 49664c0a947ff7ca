/*
 * Draws the footer cells in line with the header's sections. No column geometry is stored:
 * paintEvent() asks the header for it on each paint, and the header's signals merely trigger a
 * repaint.
 */
#include "platform/ui/grid_footer.h"

#include <QHeaderView>
#include <QPainter>

namespace ui {

GridFooter::GridFooter(QHeaderView* header, QWidget* parent) : QWidget(parent), header_(header)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    connect(header_, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

void GridFooter::setTexts(const QStringList& texts)
{
    if (texts == texts_)
        return;
    texts_ = texts;
    update();
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    for (int logical = 0; logical < texts_.size(); ++logical) {
        if (header_->isSectionHidden(logical))
            continue;
        // The texts go by logical index; the viewport position already accounts for moved columns
        // and scrolling.
        const int left = header_->sectionViewportPosition(logical);
        const QRect cell(left, 0, header_->sectionSize(logical), height());
        painter.setPen(palette().color(QPalette::Mid));
        // drawRect() reaches one pixel past the given width and height, so a cell 100 wide is
        // drawn with 99 to stay inside its section.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, texts_[logical]);
    }
}

}  // namespace ui
