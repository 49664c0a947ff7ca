#pragma once

#include "platform/db/data_source.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/data_set_follower.h"

#include <QWidget>
#include <initializer_list>
#include <map>

class QToolButton;

namespace ui {

// The navigator's buttons; objectNames are "nbFirst", "nbPrior", ...
enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// A row of buttons that move through and edit the dataset of a data source.
// Delete asks "Удалить запись?" first (unless confirmDelete is off); Post
// writes what the focused control still holds before it posts. Errors are
// shown and the form goes on.
class TDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return follower_.dataSource(); }
    // Shows only the given buttons (all by default).
    void setVisibleButtons(std::initializer_list<NavButton> buttons);
    QToolButton* button(NavButton which) const;
    bool confirmDelete = true;

    // What a click on the button does.
    void click(NavButton which);

private:
    void updateButtons();
    void run(NavButton which);

    DataSetFollower follower_;
    std::map<NavButton, QToolButton*> buttons_;  // owned (children)
};

}  // namespace ui
