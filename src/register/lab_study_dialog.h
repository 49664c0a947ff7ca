#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

namespace ui {
class TDBGridEh;
}

// How the results dialog opens: 1 for the study the card has just added on
// PeriodBegin, 2 for the date in LabDateText (the title of the pivot column
// the user double-clicked); any other value opens nothing.
extern int16_t LabMode;
extern QString LabDateText;

// The results of one study (patient, current method and date) in the
// method's indicator order, of which only the result can be typed. The
// card creates the dialog when it first needs it, and it lives as long as
// the card; Form11 is reset when it goes.
class TForm11 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);
    ~TForm11() override;

    QLabel* Label2;            // the study date beside "Дата исследования"; owned by the form
    ui::TDBGridEh* DBGridEh1;  // "Показатель", "Результат", "Ед. изм."
    QPushButton* Button5;      // "Сохранить"
    QPushButton* Button3;      // "Отменить"

    db::Query IBQuery2;  // LAB_ISSL_BOL of the study with the indicator's name and unit
    db::DataSource DataSource1;

    void FormShow() override;
    void FormClose() override;
    void Button5Click();
    void Button3Click();
};

extern TForm11* Form11;
