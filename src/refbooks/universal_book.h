#pragma once

#include "platform/ui/form.h"
#include "refbooks/design_order.h"

#include <QPointer>
#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitterHandle;
class QWidget;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class TDBGridEh;
class TDBMemo;
class TDBNavigator;
}  // namespace ui

// A template text edited beside the book's grid: the caption of its group
// box and the field of the book it shows.
struct TemplateText {
    QString caption;
    QString field;
};

// The universal reference book: the editor of every simple book, the list
// from which the card ticks rows of a book, the picker of text templates and
// the viewer of two reports' lists. It works on the dataset the caller puts
// into SprQuery2/SprSource2 and behaves as MenuMode says. The caller binds
// the grid and the navigator to SprSource2, sets the caption and whatever
// else it changes (memo panel, buttons, window state, field visibility), shows
// the window modally and restores what it changed afterwards. On closing the
// pick modes leave their result in SprResult/SprResult2 or insert the ticked
// rows into SprQuery3; changes not stored with "Запомнить" are discarded.
class Tun_spr : public ui::Form {
    Q_OBJECT
public:
    explicit Tun_spr(QWidget* parent = nullptr);

    // Components the callers work with; all owned by the window.
    ui::TDBGridEh* DBGridEh1;
    ui::TDBNavigator* DBNavigator1;
    QPushButton* Button2;  // "Запомнить"
    QPushButton* Button4;  // "Отменить"
    QPushButton* Button1;  // "Выход"
    QPushButton* Button3;  // "Поиск"
    QLabel* Label1;        // "Введите символы"
    QLineEdit* Edit1;      // the search text
    QPushButton* Button5;  // "Корректировать шаблон", mode 17 only
    QWidget* Panel1;       // the template text editors, hidden until a caller shows them
    QSplitterHandle* Splitter1;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    ui::TDBMemo* DBMemo1;
    ui::TDBMemo* DBMemo2;
    QAction* Exel1;  // "Выгрузка в Excel"

    // The memo panel beside the grid: one memo, or two when `second` names a
    // field; hiding it also unbinds the memos.
    void showTemplatePanel(db::DataSource* source, const TemplateText& first, const TemplateText& second = {});
    void hideTemplatePanel();

    void FormActivate() override;
    void Button2Click();
    void Button4Click();
    void Button3Click();
    void Button5Click();
    void Edit1Change();
    void Edit1Exit();
    void DBGridEh1SortMarkingChanged();
    void Exel1Click();
    void FormClose() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildButtonPanel();
    QWidget* buildTemplatePanel();
    void showSearch(bool visible);
    void makeTickColumn();
    void collectResult();
    void collectNames(const QString& separator);
    void collectFirstTicked();
    void insertTicked(const QString& keyField);

    QPointer<db::Query> book_;  // SprQuery2 of this showing
    refbooks::DesignOrder order_;
};

extern Tun_spr* un_spr;
