/*
 * Edits the single row of IBQuery2 through twelve boxes laid out from one table of labels and
 * fields. The query is reopened at each showing, stored only by the button and closed with the
 * dialog; in between, edits are pending changes of the query.
 */
#include "refbooks/requisites_dialog.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/form_buttons.h"
#include "refbooks/book_saving.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TForm20* Form20 = nullptr;

namespace {

struct Requisite {
    const char* label;
    const char* field;
};

// The index ties everything together: entry 3 (GLAV_VR) fills DBEdit[3], which is named DBEdit4
// and stands in grid row 3. A new entry also needs the loop bound and the array in the header
// changed.
constexpr Requisite kRequisites[12] = {
    {"Краткое наименование", "NAME"},
    {"Полное наименование", "NAME_FULL"},
    {"Адрес", "ADRES"},
    {"Руководитель", "GLAV_VR"},
    {"Главный бухгалтер", "GLAV_BUH"},
    {"Расчетный счет", "R_CH"},
    {"Банк", "BANK"},
    {"БИК", "BIK"},
    {"ИНН", "INN"},
    {"КПП", "KPP"},
    {"Кор. счет", "KOR_SCHET"},
    {"Код ОГРН", "KOD_OGRN"},
};
// Must follow GLAV_VR if the table is reordered, as the save button is placed beside that row.
constexpr int kHeadDoctorRow = 3;

}  // namespace

TForm20::TForm20(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral("Реквизиты учреждения"));
    freeOnClose(Form20);

    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Сохранить"), this, QStringLiteral("Запомнить"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm20::BitBtn1Click);

    auto* layout = new QGridLayout(this);
    for (int i = 0; i < 12; ++i) {
        DBEdit[i] = new ui::TDBEdit(this);
        DBEdit[i]->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        DBEdit[i]->setDataSource(&dmV->DataSource2);
        DBEdit[i]->setDataField(QString::fromLatin1(kRequisites[i].field));
        layout->addWidget(new QLabel(QString::fromUtf8(kRequisites[i].label), this), i, 0);
        layout->addWidget(DBEdit[i], i, 1);
    }
    layout->addWidget(BitBtn1, kHeadDoctorRow, 2);
    layout->setColumnStretch(1, 1);
    resize(640, 420);
}

void TForm20::FormShow()
{
    dmV->IBQuery2.reopen();
}

void TForm20::BitBtn1Click()
{
    // The dialog stays open whether or not the store succeeds, so the result is not used.
    refbooks::saveBooks({&dmV->IBQuery2}, db::SaveVariant::CancelChanges);
}

// What was not stored with "Сохранить" is dropped.
void TForm20::FormClose()
{
    refbooks::discardChanges(dmV->IBQuery2);
    dmV->IBQuery2.close();
}
