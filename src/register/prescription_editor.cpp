#include "register/prescription_editor.h"

#include "settings/shared_settings.h"
#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/prescription_form.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/fonts.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/order_by.h"
#include "refbooks/book_saving.h"
#include "platform/ui/form_buttons.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <functional>

int32_t PrizRek = 0;
int32_t CurRNakl = 0;
QString UgPrefix;

TForm17* Form17 = nullptr;

namespace prescriptions {

namespace {

bool hasBenefitCategory()
{
    return !data::currentValue(dmV->IBQuery23, "N_KL").isNull();
}

QVariant firstInstitution()
{
    db::Query& institutions = dmV->IBQuery8;
    if (!institutions.active())
        institutions.open();
    institutions.first();
    return data::currentValue(institutions, "KOD_LPU");
}

// Runs statements through IBSQL1 as one unit of work. On an error the
// transaction is rolled back retaining, `undo` runs and the error goes on;
// the statement is closed in every case.
void runAndCommit(const std::function<void(db::Statement&)>& work, const std::function<void()>& undo = {})
{
    db::Statement& sql = dmV->IBSQL1;
    const auto closeStatement = qScopeGuard([&sql] { sql.close(); });
    try {
        db::UnitOfWork unit(dmV->IBTransaction1);
        work(sql);
    } catch (...) {
        if (undo)
            undo();
        throw;
    }
}

void insertHeader(db::Statement& sql)
{
    sql.setSql(QStringLiteral("Select gen_id(gen_ras_nakl_id,1) from rdb$dataBase"));
    sql.execQuery();
    if (!sql.eof())
        CurRNakl = int32_t(sql.field(0).asInteger());
    sql.close();

    sql.setSql(QStringLiteral("insert into RAS_NAKL (n_rnakl, dat_nakl, nom, n_katlgot, kod_lpu, priz_rek) "
                              "values (:n_rnakl, :dat_nakl, :nom, :n_katlgot, :kod_lpu, :priz_rek)"));
    sql.paramByName(QStringLiteral("n_rnakl")).setAsInteger(CurRNakl);
    sql.paramByName(QStringLiteral("dat_nakl")).setAsDate(QDate::currentDate());
    sql.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
    sql.paramByName(QStringLiteral("n_katlgot")).clear();
    sql.paramByName(QStringLiteral("kod_lpu")).setValue(firstInstitution());
    sql.paramByName(QStringLiteral("priz_rek")).setAsString(PrizRek == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    sql.execQuery();
}

struct Check {
    const char* field;
    const char* message;
};

constexpr Check kPrescriptionChecks[] = {
    {"N_KATLGOT", "Не заполнено поле \"по ЛЬГОТЕ\"."},
    {"DAT_NAKL", "Не заполнено поле \"Дата рецепта\"."},
    {"KOD_LPU", "Не заполнено поле \"Леч.учреждение рецепта\"."},
};

constexpr Check kRecommendationChecks[] = {
    {"N_KATLGOT", "Не заполнено поле \"по ЛЬГОТЕ\"."},
    {"DAT_N", "Не заполнено поле \"Дата начала леч.\"."},
    {"DAT_K", "Не заполнено поле \"Дата оконч. леч.\"."},
    {"DAT_NAKL", "Не заполнено поле \"Дата рекомендации\"."},
    {"KOD_LPU", "Не заполнено поле \"Леч.учреждение\"."},
};

// A key is empty when it is 0 (or NULL); a date when it is NULL.
bool isEmpty(const db::Field& field)
{
    if (field.dataType() == db::FieldType::Date)
        return field.isNull();
    return field.asInteger() == 0;
}

// A line of the header for the current release form of the drug list,
// committed at once; on an error the header's cached changes are dropped.
void addLine(const QVariant& header, db::Query& drugs)
{
    runAndCommit(
        [&](db::Statement& sql) {
            sql.setSql(
                QStringLiteral("insert into RASHOD (n_rnakl, n_fvv, n_lec2) values (:n_rnakl, :n_fvv, :n_lec2)"));
            sql.paramByName(QStringLiteral("n_rnakl")).setValue(header);
            sql.paramByName(QStringLiteral("n_fvv")).setValue(data::currentValue(drugs, "N_FVV"));
            sql.paramByName(QStringLiteral("n_lec2")).setValue(data::currentValue(drugs, "N_LEC2"));
            sql.execQuery();
        },
        [] { refbooks::discardChanges(dmV->IBQuery32); });
}

}  // namespace

bool createHeader()
{
    if (!hasBenefitCategory()) {
        ui::messageBox(QStringLiteral("Не указана категория льготника."), ui::MsgKind::Warning);
        return false;
    }
    runAndCommit(insertHeader);
    return true;
}

void deleteHeader(qint64 key)
{
    runAndCommit([key](db::Statement& sql) {
        // The database's delete trigger takes the header's lines with it.
        sql.setSql(QStringLiteral("delete from RAS_NAKL where n_rnakl = :n_rnakl"));
        sql.paramByName(QStringLiteral("n_rnakl")).setAsInteger(key);
        sql.execQuery();
    });
}

QStringList missingFields(db::Query& header, int32_t prizRek)
{
    QStringList messages;
    const auto run = [&](const auto& checks) {
        for (const Check& check : checks)
            if (isEmpty(header.fieldByName(QString::fromUtf8(check.field))))
                messages << QString::fromUtf8(check.message);
    };
    if (prizRek == 0)
        run(kPrescriptionChecks);
    else if (prizRek == 1)
        run(kRecommendationChecks);
    return messages;
}

QString groupPrefix(const QString& categoryName)
{
    return categoryName.left(6);
}

}  // namespace prescriptions

namespace {

QLabel* label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

template <typename Control>
Control* headerControl(const QString& name, const QString& field, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(&dmV->DataSource32);
    control->setDataField(field);
    return control;
}

ui::TDBLookupComboboxEh* headerLookup(const QString& name, const QString& field, db::DataSource& list, int rows,
                                      QWidget* parent)
{
    auto* box = headerControl<ui::TDBLookupComboboxEh>(name, field, parent);
    box->setListSource(&list);
    box->setKeyField(field);
    box->setListField(QStringLiteral("NAME"));
    box->setDropDownRows(rows);
    return box;
}

void showMessage(const QString& text)
{
    ui::messageBox(text, ui::MsgKind::Information);
}

// The datasets of the editor in the order they are saved: lines, then header.
std::vector<db::Query*> editorDatasets()
{
    return {&dmV->IBQuery13, &dmV->IBQuery32};
}

}  // namespace

TForm17::TForm17(QWidget* parent) : ui::Form(parent)
{
    freeOnClose(Form17);
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Формирование рецепта"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildDrugList(), 1);
    middle->addWidget(buildLines(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(middle, 1);
    layout->addWidget(buildBottomPanel());
    resize(900, 600);
}

QWidget* TForm17::buildHeader()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("РЕЦЕПТ"), panel);
    Label1->setFont(ui::courierNewFont(14, true));
    QPalette maroon = Label1->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label1->setPalette(maroon);
    grid->addWidget(Label1, 0, 0, 1, 2);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Серия"), panel);
    DBEdit1 = headerControl<ui::TDBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("SER_NAKL"), panel);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("№"), panel);
    DBEdit2 = headerControl<ui::TDBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("NOM_NAKL"), panel);
    DBDateEdit1 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit1"), QStringLiteral("DAT_NAKL"), panel);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(DBEdit1, 0, 3);
    grid->addWidget(Label3, 0, 4);
    grid->addWidget(DBEdit2, 0, 5);
    grid->addWidget(label(QStringLiteral("Label4"), QStringLiteral("от"), panel), 0, 6);
    grid->addWidget(DBDateEdit1, 0, 7);

    DBComboBoxEh1 = headerControl<ui::TDBComboBoxEh>(QStringLiteral("DBComboBoxEh1"), QStringLiteral("OT_VR"), panel);
    DBComboBoxEh1->setEditable(true);
    grid->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Врач"), panel), 1, 0);
    grid->addWidget(DBComboBoxEh1, 1, 1, 1, 3);
    RxDBLookupCombo1 = headerLookup(QStringLiteral("RxDBLookupCombo1"), QStringLiteral("KOD_LPU"), dmV->DataSource8,
                                    12, panel);
    grid->addWidget(label(QStringLiteral("Label6"), QStringLiteral("Леч.учреждение, выдавшее рецепт"), panel), 1, 4,
                    1, 2);
    grid->addWidget(RxDBLookupCombo1, 1, 6, 1, 2);

    RxDBLookupCombo3 = headerLookup(QStringLiteral("RxDBLookupCombo3"), QStringLiteral("N_KATLGOT"),
                                    dmV->DataSource4, 5, panel);
    grid->addWidget(label(QStringLiteral("Label7"), QStringLiteral("по ЛЬГОТЕ"), panel), 2, 0);
    grid->addWidget(RxDBLookupCombo3, 2, 1, 1, 3);
    connect(RxDBLookupCombo3, &ui::TDBLookupComboboxEh::keyValueChanged, this,
            ui::guarded([this] { RxDBLookupCombo3Change(); }));

    Label8 = label(QStringLiteral("Label8"), QStringLiteral("Начало леч."), panel);
    DBDateEdit2 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit2"), QStringLiteral("DAT_N"), panel);
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("Оконч. леч."), panel);
    DBDateEdit3 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit3"), QStringLiteral("DAT_K"), panel);
    Label10 = label(QStringLiteral("Label10"), QStringLiteral("Пациент"), panel);
    RxDBLookupCombo2 = headerLookup(QStringLiteral("RxDBLookupCombo2"), QStringLiteral("N_KRITPAC"),
                                    dmV->DataSource68, 12, panel);
    grid->addWidget(Label8, 3, 0);
    grid->addWidget(DBDateEdit2, 3, 1);
    grid->addWidget(Label9, 3, 2);
    grid->addWidget(DBDateEdit3, 3, 3);
    grid->addWidget(Label10, 3, 4);
    grid->addWidget(RxDBLookupCombo2, 3, 5, 1, 3);

    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("Новый рецепт"), panel);
    BitBtn6 = ui::formButton(QStringLiteral("BitBtn6"), QStringLiteral("Удалить рецепт"), panel);
    BitBtn7 = ui::formButton(QStringLiteral("BitBtn7"), QStringLiteral("Сохранить"), panel);
    BitBtn5 = ui::formButton(QStringLiteral("BitBtn5"), QStringLiteral("Печать рецепта"), panel);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn6, BitBtn7, BitBtn5})
        buttons->addWidget(b);
    grid->addLayout(buttons, 0, 8, 4, 1);
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, ui::guarded([this] { BitBtn6Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, ui::guarded([this] { BitBtn7Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
    return panel;
}

QWidget* TForm17::buildDrugList()
{
    auto* box = new QGroupBox(QStringLiteral("Поиск препарата"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh2 = new ui::TDBGridEh(box);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setDataSource(&dmV->DataSource33);
    DBGridEh2->addColumn(QStringLiteral("NAME"));
    DBGridEh2->setReadOnly(true);
    DBGridEh2->setIncrementalSearch(true);
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn1Click(); }));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(DBGridEh2);
    return box;
}

QWidget* TForm17::buildLines()
{
    auto* box = new QGroupBox(QStringLiteral("Список для выдачи"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh4 = new ui::TDBGridEh(box);
    DBGridEh4->setObjectName(QStringLiteral("DBGridEh4"));
    DBGridEh4->setDataSource(&dmV->DataSource13);
    DBGridEh4->addColumn(QStringLiteral("NAME")).setReadOnly(true);
    DBGridEh4->addColumn(QStringLiteral("KOL_VID_UP")).setFooter(ui::FooterValue::Sum);
    DBGridEh4->setFooterRowCount(1);
    DBGridEh4->setTitleSortMarking(true);
    connect(DBGridEh4, &ui::TDBGridEh::sortMarkingChanged, this,
            ui::guarded([this] { DBGridEh4SortMarkingChanged(); }));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(DBGridEh4);
    return box;
}

QWidget* TForm17::buildBottomPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    BitBtn4 = ui::formButton(QStringLiteral("BitBtn4"), QStringLiteral("Удалить препарат"), panel);
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Включить в список"), panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn4);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    return panel;
}

bool TForm17::hasHeader() const
{
    return dmV->IBQuery32.active() && !dmV->IBQuery32.isEmpty();
}

void TForm17::FormActivate()
{
    TdmV& m = *dmV;
    for (db::Query* book : {&m.IBQuery4, &m.IBQuery6, &m.IBQuery68})
        book->reopen();
    m.IBQuery32.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    reopenDrugList();
    m.IBQuery13.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    fillDoctors();
    showMode();
}

void TForm17::reopenDrugList()
{
    UgPrefix = prescriptions::groupPrefix(RxDBLookupCombo3->displayText());
    dmV->IBQuery33.reopen(QStringLiteral("ug"), UgPrefix);
}

// Doctors as "Surname N.P." offered by the doctor box; free text is allowed.
void TForm17::fillDoctors()
{
    db::Query& doctors = dmV->IBQuery50;
    if (!doctors.active())
        doctors.open();
    QStringList names;
    for (doctors.first(); !doctors.eof(); doctors.next())
        names << doctors.fieldByName(QStringLiteral("FAM")).asString() + QLatin1Char(' ')
                     + doctors.fieldByName(QStringLiteral("NAM")).asString().left(1) + QLatin1Char('.')
                     + doctors.fieldByName(QStringLiteral("OTCH")).asString().left(1) + QLatin1Char('.');
    DBComboBoxEh1->setItems(names);
}

void TForm17::showMode()
{
    const bool prescription = data::currentValue(dmV->IBQuery32, "PRIZ_REK").toString() == QLatin1String("0");
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, DBEdit1, Label3, DBEdit2})
        w->setVisible(prescription);
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, DBDateEdit2, Label9, DBDateEdit3, Label10,
                                                     RxDBLookupCombo2})
        w->setVisible(!prescription);
    Label1->setText(prescription ? QStringLiteral("РЕЦЕПТ") : QStringLiteral("РЕКОМЕНДОВАНО"));
    db::Query& patient = dmV->IBQuery1;
    const QString name = data::currentValue(patient, "FAM").toString() + QLatin1Char(' ')
                         + data::currentValue(patient, "IMJA").toString() + QLatin1Char(' ')
                         + data::currentValue(patient, "OTCH").toString();
    setWindowTitle((prescription ? QStringLiteral("Формирование рецепта для ")
                                 : QStringLiteral("Формирование рекомендации для "))
                   + name);
}

void TForm17::RxDBLookupCombo3Change()
{
    reopenDrugList();
}

void TForm17::BitBtn1Click()
{
    db::Query& drugs = dmV->IBQuery33;
    if (!hasHeader() || !drugs.active() || drugs.isEmpty())
        return;
    prescriptions::addLine(data::currentValue(dmV->IBQuery32, "N_RNAKL"), drugs);
    dmV->IBQuery13.reopen();
}

// The deletion is cached; the lines' cache is applied in every case.
void TForm17::BitBtn4Click()
{
    db::Query& lines = dmV->IBQuery13;
    if (!lines.active() || lines.isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbOK | ui::mbNo)
        == ui::MsgResult::OK)
        lines.deleteRecord();
    lines.applyUpdates();
}

// A failed save is shown after the rollback; the changes stay cached for
// another try. The messages about the lines only inform: the data is saved.
void TForm17::BitBtn7Click()
{
    if (!refbooks::saveBooks({&dmV->IBQuery13, &dmV->IBQuery32}, db::SaveVariant::KeepChanges))
        return;
    db::Query& lines = dmV->IBQuery13;
    lines.reopen();
    if (lines.isEmpty()) {
        showMessage(QStringLiteral("Список для рецепта пуст"));
        return;
    }
    for (lines.first(); !lines.eof(); lines.next()) {
        if (lines.fieldByName(QStringLiteral("KOL_VID_UP")).asFloat() == 0) {
            showMessage(QStringLiteral("Не указано количество!"));
            return;
        }
    }
}

// Another header: the current one is deleted with its lines, or kept only
// once it has every field the closing asks for, so no header without a
// category is left where the card's lists cannot show it.
void TForm17::BitBtn2Click()
{
    if (hasHeader()) {
        if (ui::messageBox(QStringLiteral("Удалить текущий рецепт?"), ui::MsgKind::Confirmation, ui::mbYesNo)
            == ui::MsgResult::Yes) {
            deleteHeaderWithLines();
        } else if (!FormCloseQuery()) {
            return;
        }
    }
    db::saveDatasets(dmV->IBTransaction1, editorDatasets(), db::SaveVariant::KeepChanges);
    prescriptions::createHeader();
    dmV->IBQuery32.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    dmV->IBQuery13.reopen(QStringLiteral("n_rnakl"), CurRNakl);
    RxDBLookupCombo3Change();
}

void TForm17::deleteHeaderWithLines()
{
    db::Query& lines = dmV->IBQuery13;
    if (lines.active()) {
        lines.disableControls();
        while (!lines.isEmpty()) {
            lines.first();
            lines.deleteRecord();
        }
        lines.enableControls();
    }
    dmV->IBQuery32.deleteRecord();
}

void TForm17::BitBtn6Click()
{
    if (!hasHeader())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbOK | ui::mbNo)
        != ui::MsgResult::OK)
        return;
    deleteHeaderWithLines();
    db::saveDatasets(dmV->IBTransaction1, editorDatasets(), db::SaveVariant::CancelChanges);
    accept();
}

void TForm17::BitBtn5Click()
{
    TO_WORD_Rezept(QDir::currentPath() + QStringLiteral("/Рецепт1.dotx"), dmV->IBQuery1);
}

void TForm17::TO_WORD_Rezept(const QString& templatePath, db::Query& dataset)
{
    documents::printPrescription(templatePath, dataset);
}

void TForm17::DBGridEh4SortMarkingChanged()
{
    ui::replaceOrderByLine(dmV->IBQuery13, DBGridEh4->orderByClause());
}

// Every check of the kind runs and shows its message; a deleted header
// needs none.
bool TForm17::FormCloseQuery()
{
    if (!hasHeader())
        return true;
    ui::writePendingEdits(&dmV->IBQuery32);
    const QStringList missing = prescriptions::missingFields(dmV->IBQuery32, PrizRek);
    for (const QString& message : missing)
        ui::messageBox(message, ui::MsgKind::Warning);
    return missing.isEmpty();
}

void TForm17::FormClose()
{
    TdmV& m = *dmV;
    db::saveDatasets(m.IBTransaction1, editorDatasets(), db::SaveVariant::CancelChanges);
    for (db::Query* list : {&m.IBQuery13, &m.IBQuery6, &m.IBQuery68})
        list->close();
    if (m.IBTransaction1.inTransaction())
        m.IBTransaction1.commitRetaining();
}
