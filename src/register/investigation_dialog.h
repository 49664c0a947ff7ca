#pragma once

#include "platform/ui/form.h"

#include <QStringList>
#include <cstdint>

class QPushButton;

namespace ui {
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboboxEh;
class TDBMemo;
}  // namespace ui

// How the investigation dialog opens: 1 for a new investigation of the
// patient, 2 for the current row of the card's list (dmV.IBQuery52).
extern int16_t ObsledMode;

// One additional investigation of the patient (dmV.IBQuery56): its date,
// method, name (of the chosen method), description, conclusion and doctor.
// A new investigation exists only in the dialog until a save that passes
// the checks stores it; "Отменить" and "Выход" leave nothing behind. The
// card creates the dialog when it first needs it, and it lives as long as
// the card; Form13 is reset when it goes.
class TForm13 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);
    ~TForm13() override;

    // All owned by the form.
    ui::TDBDateEdit* DBDateEdit1;                  // "Дата исследования"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh1;  // "Метод исследования"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh2;  // "Название исследования", of the method
    ui::TDBMemo* DBMemo1;                          // "Описание"
    ui::TDBMemo* DBMemo2;                          // "Заключение"
    ui::TDBEdit* DBEdit1;                          // "Врач"
    QPushButton* BitBtn17;                         // "Копировать из шаблона"
    QPushButton* Button1;                          // "Печать"
    QPushButton* Button5;                          // "Сохранить"
    QPushButton* Button3;                          // "Отменить"
    QPushButton* Button2;                          // "Выход"

    void FormShow() override;
    void FormClose() override;
    void DBLookupComboboxEh1KeyValueChanged();
    void DBLookupComboboxEh1CloseUp();
    void Button5Click();
    void Button3Click();
    void Button2Click();
    void BitBtn17Click();
    void Button1Click();

    // What the investigation lacks for a save, in the order the user is told.
    QStringList missingFields() const;

private:
    void FormCreate();
    // Stores the investigation when nothing is missing (else says what is).
    void save();
    void showNamesOf(const QVariant& method);
};

extern TForm13* Form13;
