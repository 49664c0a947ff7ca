/*
 * Finds patients in KARTA by the beginnings of up to four values and links the chosen one to the
 * card's patient by an insert into KONTAKT. BitBtn5Click puts the statement together and opens the
 * form's own IBQuery1, which the grid shows through DataSource1. BitBtn1Click then takes one key
 * from that query and the other from dmV->IBQuery1, so both must stand on the right row. FormShow
 * empties the boxes and FormClose closes the result.
 */
#include "register/contact_search.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/unit_of_work.h"
#include "platform/text/strings.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm15* Form15 = nullptr;

namespace {

// The condition 1=1 is true for every row and lets each criterion be added as " and ..." without
// asking which comes first. The left join keeps patients whose district is not in SP_RAION.
const QString kSelect =
    QStringLiteral("select k.NOM, k.FAM, k.IMJA, k.OTCH, k.VOZR, k.NAS_PUNKT, k.ADRES, k.UID, r.NAME as RAION "
                   "from KARTA k left join SP_RAION r on r.COD_RAION = k.COD_RAION where 1=1");
const QString kOrderBy = QStringLiteral("order by k.FAM, k.IMJA, k.OTCH");

// NOM is selected but not shown; BitBtn1Click needs it as the key of the chosen patient.
const char* const kGridColumns[] = {"FAM", "IMJA", "OTCH", "VOZR", "NAS_PUNKT", "ADRES", "UID"};

// One criterion: the column, the parameter and the edit it is typed into.
struct Criterion {
    // column and param are put into the SQL text, while what is typed into edit goes in only as a
    // parameter value.
    const char* column;
    const char* param;
    QLineEdit* edit;
};

}  // namespace

// DataSource1 takes the address of IBQuery1, so the query has to be declared first. dmV must exist
// before the form, as the query is built on its database and transaction.
TForm15::TForm15(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1(QStringLiteral("IBQuery1"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery1)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Поиск контактных"));
    const std::pair<const char*, const char*> labels[] = {
        {"FAM", "Фамилия"},          {"IMJA", "Имя"},    {"OTCH", "Отчество"}, {"VOZR", "Дата рождения"},
        {"NAS_PUNKT", "Нас. пункт"}, {"ADRES", "Адрес"}, {"UID", "Эпид.№"},
    };
    for (const auto& [field, label] : labels)
        IBQuery1.fieldSettings(QLatin1String(field)).displayLabel = QString::fromUtf8(label);

    auto* criteria = new QGridLayout;
    const auto edit = [&](const char* name, const QString& label) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        // Read before the two widgets are added, so the label and its box share one new column;
        // read between them it would set the box one column further right.
        const int column = criteria->columnCount();
        criteria->addWidget(new QLabel(label, this), 0, column);
        criteria->addWidget(box, 1, column);
        return box;
    };
    Edit1 = edit("Edit1", QStringLiteral("Фамилия"));
    Edit2 = edit("Edit2", QStringLiteral("Имя"));
    Edit3 = edit("Edit3", QStringLiteral("Отчество"));
    Edit4 = edit("Edit4", QStringLiteral("Эпид.№"));
    BitBtn5 = new QPushButton(QStringLiteral("Найти"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setDefault(true);  // Enter in any box searches
    criteria->addWidget(BitBtn5, 1, criteria->columnCount());

    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&DataSource1);
    for (const char* field : kGridColumns)
        DBGridEh1->addColumn(QLatin1String(field));
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setRowSelect(true);

    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Выбрть"), this);
    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("Выход"), this);
    connect(BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn1Click(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(ui::buttonRow({}, {BitBtn1, BitBtn2}));
    resize(800, 450);
}

void TForm15::FormShow()
{
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4})
        box->clear();
    Edit1->setFocus();
}

// Each filled box is one condition: the column begins with the capitalised
// text (the comparison itself minds the case).
void TForm15::BitBtn5Click()
{
    const Criterion criteria[] = {
        {"k.FAM", "fam", Edit1}, {"k.IMJA", "imja", Edit2}, {"k.OTCH", "otch", Edit3}, {"k.UID", "uid", Edit4}};
    QStringList sql{kSelect};
    std::vector<std::pair<QString, QString>> values;
    for (const Criterion& c : criteria) {
        const QString typed = c.edit->text().trimmed();
        if (typed.isEmpty())
            continue;
        // With Edit1 and Edit4 filled the text reads "where 1=1 and k.FAM starting with :fam and
        // k.UID starting with :uid" before the ordering.
        sql << QStringLiteral(" and %1 starting with :%2").arg(QLatin1String(c.column), QLatin1String(c.param));
        values.emplace_back(QLatin1String(c.param), text::capitalizeWord(typed));
    }
    // Nothing typed would list the whole table. The return comes before IBQuery1 is closed, so an
    // earlier result stays in the grid.
    if (values.empty()) {
        ui::messageBox(QStringLiteral("Задайте значения для поиска!"), ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    sql << kOrderBy;
    IBQuery1.close();
    IBQuery1.setSql(sql);
    for (const auto& [param, value] : values)
        IBQuery1.paramByName(param).setAsString(value);
    IBQuery1.open();
}

// The chosen patient becomes a contact of the card's patient; a failed
// insert leaves the dialog open with nothing stored.
void TForm15::BitBtn1Click()
{
    // With no patient found or no search made the insert is skipped and the form just closes.
    if (IBQuery1.active() && !IBQuery1.isEmpty()) {
        db::Statement& statement = dmV->IBSQL1;
        db::UnitOfWork work(statement);
        statement.close();
        statement.setSql(QStringLiteral("insert into KONTAKT (NOM, NOM_KONT) values (:nom, :nom_kont)"));
        // Two queries named IBQuery1 meet here: the data module's gives the card's patient, the
        // form's own gives the chosen one.
        statement.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
        statement.paramByName(QStringLiteral("nom_kont")).setValue(data::currentValue(IBQuery1, "NOM"));
        statement.execQuery();
        statement.close();
    }
    close();
}

void TForm15::BitBtn2Click()
{
    close();
}

void TForm15::FormClose()
{
    IBQuery1.close();
}
