#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "register/patient_search.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class TDBGridEh;
class TDBLookupComboboxEh;
}  // namespace ui

// The patient list: the register's entry point. The user searches the
// register by name, numbers, place and institution, and from the rows
// found adds a patient, opens a patient's card or deletes a patient. The
// main window's commands may fill the list's query themselves before they
// show it.
class TForm3 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    db::Query IBQuery2;          // the list's rows; the last SQL line is the ordering line
    db::DataSource DataSource1;  // over IBQuery2

    // All owned by the form.
    ui::TDBGridEh* DBGridEh1;
    QLineEdit* Edit2;                              // "Фамилия"
    QLineEdit* Edit3;                              // "Имя"
    QLineEdit* Edit4;                              // "Отчество"
    QLineEdit* Edit1;                              // "Уник. №"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh3;  // "Страна"
    QComboBox* ComboBox1;                          // "Житель"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh4;  // "Территория"
    QLineEdit* Edit5;                              // "Эпид. №"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh2;  // "Район"
    ui::TDBLookupComboboxEh* DBLookupComboboxEh1;  // "ЛПУ"
    QLineEdit* Edit6;                              // "СНИЛС"
    QPushButton* BitBtn5;                          // "Поиск", the default button
    QPushButton* BitBtn1;                          // "Добавить пациента"
    QPushButton* BitBtn2;                          // "Удалить пациента"
    QPushButton* BitBtn3;                          // "Исправить"
    QPushButton* Button2;                          // "Записать на прием"
    QPushButton* Button1;                          // "Завершить"

    // The criteria of the last search; only the list uses them.
    patients::SearchCriteria criteria;

    void FormActivate() override;
    void BitBtn5Click();
    void DBGridEh1SortMarkingChanged();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void Button2Click();
    void Button1Click();
    void FormClose() override;

    // The reference books and the patient's datasets the card needs open
    // when it is shown, for the patient `nom`.
    void openCardDatasets(qint64 nom);

private:
    void buildSearchPanel();
    void buildGrid();
    void buildButtons();
    qint64 currentNom();
    void showCard(qint64 nom);
    void reopenAt(qint64 nom);
};

extern TForm3* Form3;
