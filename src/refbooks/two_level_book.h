#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace db {
class Query;
}

namespace ui {
class TDBGridEh;
}

// The book of two levels: sections (SprQuery3) and the subsections of the
// current section (SprQuery4). It serves the clarifying signs of diagnoses
// with their results and the sections of additional investigations, whose
// templates it opens in the universal reference book (mode 41). Entering
// one level's grid stores the other level, so a new section is stored
// before subsections are added to it; closing stores both and stays open
// when that fails. A failed save discards the changes of the levels
// concerned.
class TForm8 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    // All owned by the form.
    QLabel* Label1;
    QGroupBox* GroupBox1;  // sections
    ui::TDBGridEh* DBGridEh1;
    QToolButton* SpeedButton1;  // add a section
    QToolButton* SpeedButton2;  // delete the section
    QToolButton* SpeedButton3;  // correct the section
    QGroupBox* GroupBox2;       // subsections
    ui::TDBGridEh* DBGridEh2;
    QToolButton* SpeedButton4;  // add a subsection
    QToolButton* SpeedButton5;  // delete the subsection
    QToolButton* SpeedButton6;  // correct the subsection
    QPushButton* Button4;       // "Шаблон", investigations only
    QPushButton* Button1;       // "Выход"
    QPushButton* Button2;       // "Сохранить"
    QPushButton* Button3;       // "Отменить"

    void FormShow() override;
    void FormActivate() override;
    void Button2Click();
    void Button3Click();
    void Button4Click();
    bool FormCloseQuery() override;
    void FormClose() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LevelControls {
        QGroupBox* box;
        ui::TDBGridEh* grid;
        QToolButton* add;
        QToolButton* remove;
        QToolButton* correct;
        QHBoxLayout* buttons;
    };
    LevelControls buildLevel(int number, const QString& caption, const QString& levelName, db::Query* const& level);
};

extern TForm8* Form8;
