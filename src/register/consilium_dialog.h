#pragma once

#include "register/consilium_members.h"

#include "platform/ui/form.h"

class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class TDBDateEdit;
class TDBMemo;
}  // namespace ui

// The consilium dialog: the date, the members and the treatment plan of
// the current consilium of the card's list (dmV.IBQuery44). The members
// are ticked in a panel over the doctors; the plan may come from a
// template; the consilium prints as one of three commission documents.
// NewRecFlag says whether the card has just added the consilium shown.
// The card creates the dialog when it first needs it, and it lives as long
// as the card; Form10 is reset when it goes.
class TForm10 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);
    ~TForm10() override;

    // All owned by the form.
    ui::TDBDateEdit* DBDateEdit1;  // "Дата консилиума"
    ui::TDBMemo* DBMemo1;          // "Состав"
    QPushButton* BitBtn1;          // shows the members panel
    ui::TDBMemo* DBMemo2;          // "План лечения"
    QWidget* Panel1;               // the members panel, hidden until asked for
    QTableView* MembersGrid;       // the doctors with their ticks and qualifications
    QPushButton* BitBtn19;         // takes the ticked doctors over
    QPushButton* BitBtn17;         // "Копировать из шаблона"
    QToolButton* RxSpeedButton1;   // "Печать"
    QMenu* PopupMenu1;     // "Комиссия ВИЧ", "Комиссия гепатологическая", "КЭК"
    QPushButton* Button5;  // "Сохранить"
    QPushButton* Button3;  // "Отменить"
    QPushButton* Button2;  // "Выход"

    consilium::MembersModel Members;

    // The doctors of the panel read again from dmV.IBQuery50, none ticked.
    void loadMembers();

    void BitBtn1Click();
    void BitBtn19Click();
    void BitBtn17Click();
    void Button5Click();
    void Button3Click();
    void Button2Click();
    void N1Click();
    void N2Click();
    void N3Click();

private:
    QWidget* buildFields();
    QWidget* buildMembersPanel();
    QWidget* buildButtons();
    void print(const QString& templateName);
};

extern TForm10* Form10;
