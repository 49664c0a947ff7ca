#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace ui {
class TDBGridEh;
}

// The search for a contact of the card's patient among the register's own
// patients. "Найти" lists the patients whose names and epidemiological
// number begin with what was typed; "Выбрть" (or a double click) records the
// chosen one as a contact of the card's patient and closes. The card reads
// its contact list again afterwards.
class TForm15 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);

    db::Query IBQuery1;          // the patients found, with their district
    db::DataSource DataSource1;  // over IBQuery1

    // All owned by the form.
    QLineEdit* Edit1;      // "Фамилия"
    QLineEdit* Edit2;      // "Имя"
    QLineEdit* Edit3;      // "Отчество"
    QLineEdit* Edit4;      // "Эпид.№"
    QPushButton* BitBtn5;  // "Найти", the default button
    QPushButton* BitBtn1;  // "Выбрть"
    QPushButton* BitBtn2;  // "Выход"
    ui::TDBGridEh* DBGridEh1;

    void FormShow() override;
    void BitBtn5Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;
};

extern TForm15* Form15;
