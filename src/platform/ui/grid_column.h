#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace ui {

class TDBGridEh;

// The sort marker of a grid column. A first click on a title marks it
// Down (ascending); each further click flips it; Up sorts descending.
enum class SortMarker { None, Down, Up };

// What a column's footer cell shows.
enum class FooterValue { None, Text, Count, Sum };

// One column of a data grid: the field it shows and how. Setters take
// effect at once.
class TColumnEh {
public:
    TColumnEh(TDBGridEh* grid, const QString& fieldName);

    QString fieldName() const { return fieldName_; }

    // The title; empty means the field's display label. "\n" breaks lines.
    TColumnEh& setTitle(const QString& title);
    QString title() const;  // as shown (label when unset)
    TColumnEh& setWidth(int pixels);
    int width() const;
    TColumnEh& setVisible(bool visible);
    bool visible() const { return visible_; }
    TColumnEh& setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }

    // The cells' background and text colours and their alignment; an
    // invalid colour or no alignment leaves the grid's own.
    TColumnEh& setColor(const QColor& background);
    QColor color() const { return color_; }
    TColumnEh& setFontColor(const QColor& text);
    QColor fontColor() const { return fontColor_; }
    TColumnEh& setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }

    // A check box storing `checked` when ticked and `unchecked` when not.
    TColumnEh& setCheckBox(const QString& checked = QStringLiteral("1"),
                           const QString& unchecked = QStringLiteral("0"));
    bool isCheckBox() const { return checkBox_; }
    QString checkedValue() const { return checkedValue_; }
    QString uncheckedValue() const { return uncheckedValue_; }

    // A pick list offered by a drop-down. With keys, the column stores the
    // key and shows the text of it; without, it stores the text and free
    // text is allowed too.
    TColumnEh& setPickList(const QStringList& texts, const QStringList& keys = {});
    QStringList pickList() const { return pickList_; }
    QStringList keyList() const { return keyList_; }
    bool hasPickList() const { return !pickList_.isEmpty(); }

    // A button in the current cell; clicking it emits the grid's
    // editButtonClicked(column).
    TColumnEh& setEditButton(bool on);
    bool hasEditButton() const { return editButton_; }

    TColumnEh& setFooter(FooterValue value, const QString& text = QString());
    FooterValue footerValue() const { return footerValue_; }
    QString footerText() const { return footerText_; }

    // The SQL expression the ordering line uses for this column; empty
    // means the column's position in the query's select list.
    TColumnEh& setSortExpression(const QString& expression);
    QString sortExpression() const { return sortExpression_; }

private:
    void changed();

    TDBGridEh* grid_;  // not owned: the grid owns the column
    QString fieldName_;
    QString title_;
    int width_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
    QColor color_;
    QColor fontColor_;
    Qt::Alignment alignment_;
    bool checkBox_ = false;
    QString checkedValue_;
    QString uncheckedValue_;
    QStringList pickList_;
    QStringList keyList_;
    bool editButton_ = false;
    FooterValue footerValue_ = FooterValue::None;
    QString footerText_;
    QString sortExpression_;
};

}  // namespace ui
