#pragma once

#include "platform/ui/form.h"
#include "refbooks/design_order.h"

class QToolButton;

namespace ui {
class TDBGridEh;
}

// Which rows of one book belong to each row of another: the groups
// (SprQuery3/SprSource3), the members of the current group
// (SprQuery4/SprSource4) and the candidates (SprSource5), as the menu
// command sets them for its mode (6, 34 or 39). "Запомнить " and closing
// store the members and the groups together; an error is shown and the
// changes stay for another try, and closing stays open then. Created by the
// menu commands when Form12 is nil; frees itself when closed and resets
// Form12.
class TForm12 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);

    // All owned by the form.
    ui::TDBGridEh* DBGridEh1;   // groups
    QToolButton* SpeedButton1;  // add a group
    QToolButton* SpeedButton2;  // delete the group
    ui::TDBGridEh* DBGridEh3;   // candidates
    QToolButton* SpeedButton3;  // "Добавить в выбранную группу"
    QToolButton* SpeedButton4;  // "Удалить из выбранной группы"
    QToolButton* SpeedButton5;  // "Запомнить "
    ui::TDBGridEh* DBGridEh2;   // members of the current group

    void FormActivate() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    bool SpeedButton5Click();
    void DBGridEh1SortMarkingChanged();
    void FormClose() override;

private:
    refbooks::DesignOrder groupsOrder_;
};

extern TForm12* Form12;
