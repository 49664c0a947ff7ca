#include "register/patient_list.h"

#include "data/dm_zarem.h"

#include <QVBoxLayout>

TForm3* Form3 = nullptr;

namespace {

const QStringList kDesignSql = {
    QStringLiteral("Select k.*,r.name as raion,lpu.name as LPU,v.fam as Vrach "),
    QStringLiteral("from KARTA k"),
    QStringLiteral(" left join sp_raion r on k.cod_raion=r.cod_raion"),
    QStringLiteral(" left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
    QStringLiteral(" left join sp_vr v on k.cod_vr=v.cod_vr"),
    QStringLiteral("order by fam,imja,otch"),
};

const struct {
    const char* field;
    const char* label;
} kLabels[] = {
    {"FAM", "Фамилия"},         {"IMJA", "Имя"},       {"OTCH", "Отчество"},
    {"VOZR", "Дата рождения"},  {"KOD_SNILS", "СНИЛС"}, {"RAION", "Район"},
    {"LPU", "ЛПУ"},             {"SER_POL", "Серия полиса"}, {"NOM_POL", "№ полиса"},
    {"VRACH", "Врач"},
};

const QStringList kGridColumns = {"FAM", "IMJA", "OTCH", "VOZR", "NOM_POL",
                                  "KOD_SNILS", "RAION", "LPU", "VRACH"};

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent),
      IBQuery2(QStringLiteral("IBQuery2"), &dmV->IBDatabase1, &dmV->IBTransaction1),
      DataSource1(QStringLiteral("DataSource1"), &IBQuery2)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Список  больных"));
    setWindowState(Qt::WindowMaximized);
    IBQuery2.setSql(kDesignSql);
    for (const auto& label : kLabels)
        IBQuery2.fieldSettings(QString::fromLatin1(label.field)).displayLabel = QString::fromUtf8(label.label);

    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&DataSource1);
    for (const QString& field : kGridColumns)
        DBGridEh1->addColumn(field);
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setRowSelect(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
}

void TForm3::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TForm3::FormClose()
{
    IBQuery2.close();
}
