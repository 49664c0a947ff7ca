/*
 * Runs the patient list: it gathers the search boxes into criteria, turns them into the text and
 * parameters of IBQuery2, and shows the rows in a read-only grid. The row the query stands on is
 * the patient that the edit, delete and appointment commands act on. The card is shown modally,
 * and afterwards the list runs its query again, returns to that patient and resets the panel.
 * NewCard and PriemNom live outside the form and are set here before the card or the appointment
 * book is shown. The form works on the datasets, connection and transaction of dmV, which must
 * exist before the form is built.
 */
#include "register/patient_list.h"

#include "data/data_module.h"
#include "platform/db/save_sequence.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/order_by.h"
#include "register/appointment_book.h"
#include "register/patient_card.h"
#include "register/patient_removal.h"
#include "settings/shared_settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm3* Form3 = nullptr;

namespace {

// The text the query holds until a search replaces it; it has no condition, so it reads the whole
// register. The ordering stays on a line of its own at the end, because sorting by a grid title
// replaces that line.
const QStringList kDesignSql = {
    QStringLiteral("Select k.*,r.name as raion,lpu.name as LPU,v.fam as Vrach "),
    QStringLiteral("from KARTA k"),
    QStringLiteral(" left join sp_raion r on k.cod_raion=r.cod_raion"),
    QStringLiteral(" left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu"),
    QStringLiteral(" left join sp_vr v on k.cod_vr=v.cod_vr"),
    QStringLiteral("order by fam,imja,otch"),
};

// Captions by field name, used for the grid and the dataset alike. The labels are UTF-8 and must
// be read with fromUtf8; the field names are plain ASCII.
const struct {
    const char* field;
    const char* label;
} kLabels[] = {
    {"FAM", "Фамилия"}, {"IMJA", "Имя"}, {"OTCH", "Отчество"},        {"VOZR", "Дата рождения"}, {"KOD_SNILS", "СНИЛС"},
    {"RAION", "Район"}, {"LPU", "ЛПУ"},  {"SER_POL", "Серия полиса"}, {"NOM_POL", "№ полиса"},   {"VRACH", "Врач"},
};

// The order matters: buildGrid addresses columns 0 and 1 by position for the footer and the first
// sort mark.
const char* const kGridColumns[] = {"FAM", "IMJA", "OTCH", "VOZR", "NOM_POL", "KOD_SNILS", "RAION", "LPU", "VRACH"};

// The lookup lists of the search panel.
std::vector<db::Query*> lookupLists()
{
    // FormActivate reopens these and FormClose closes them, so a new lookup box in the panel needs
    // its query added here.
    return {&dmV->IBQuery8, &dmV->IBQuery14, &dmV->IBQuery17, &dmV->IBQuery73};
}

// A box with no choice gives an empty string, which the search reads as "criterion not given".
QString lookupKey(const ui::TDBLookupComboboxEh* box)
{
    const QVariant key = box->keyValue();
    return db::isNull(key) ? QString() : key.toString();
}

// Reads the dataset's current row. An empty part still keeps its separator, so a patient without a
// patronymic gets a title ending in a space.
QString fullName(db::Query& patient)
{
    QStringList parts;
    for (const char* name : {"FAM", "IMJA", "OTCH"})
        parts << patient.fieldByName(QLatin1String(name)).displayText();
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// DataSource1 takes the address of IBQuery2, which the class declares first and so constructs
// first. The query is only prepared here, not opened.
TForm3::TForm3(QWidget* parent)
    : ui::Form(parent)
    , IBQuery2(QStringLiteral("IBQuery2"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery2)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Список  больных"));
    setWindowState(Qt::WindowMaximized);
    IBQuery2.setSql(kDesignSql);
    IBQuery2.fetchInSlices = true;  // the list shows its first rows while the rest arrives
    for (const auto& label : kLabels)
        IBQuery2.fieldSettings(QString::fromLatin1(label.field)).displayLabel = QString::fromUtf8(label.label);

    // The search panel must come first: it creates the form's layout, to which the other two add
    // their parts.
    buildSearchPanel();
    buildGrid();
    buildButtons();
}

void TForm3::buildSearchPanel()
{
    auto* panel = new QGridLayout;
    int column = 0;
    // Fills two rows, pair by pair: control number n goes to row n % 2, with its label in grid
    // column (n / 2) * 2 and its box in the next. The fifth control, n = 4, gets row 0, columns 4
    // and 5.
    const auto add = [&](const QString& label, QWidget* control, const char* objectName) {
        control->setObjectName(QLatin1String(objectName));
        panel->addWidget(new QLabel(label, this), column % 2, (column / 2) * 2);
        panel->addWidget(control, column % 2, (column / 2) * 2 + 1);
        ++column;
    };
    const auto lookup = [this](db::DataSource& list, const char* key) {
        auto* box = new ui::TDBLookupComboboxEh(this);
        box->setListSource(&list);
        box->setKeyField(QLatin1String(key));
        box->setListField(QStringLiteral("NAME"));
        return box;
    };
    add(QStringLiteral("Фамилия"), Edit2 = new QLineEdit(this), "Edit2");
    add(QStringLiteral("Имя"), Edit3 = new QLineEdit(this), "Edit3");
    add(QStringLiteral("Отчество"), Edit4 = new QLineEdit(this), "Edit4");
    add(QStringLiteral("Уник. №"), Edit1 = new QLineEdit(this), "Edit1");
    add(QStringLiteral("Страна"), DBLookupComboboxEh3 = lookup(dmV->DataSource73, "COD_GOS"), "DBLookupComboboxEh3");
    ComboBox1 = new QComboBox(this);
    // The position of an item is the residence code compared with PR_live, so "города" is 0 and
    // "иностранный гражд." is 4. Reordering the items would change what a search finds.
    ComboBox1->addItems({QStringLiteral("города"), QStringLiteral("области"), QStringLiteral("неизвестно"),
                         QStringLiteral("иногородний"), QStringLiteral("иностранный гражд.")});
    add(QStringLiteral("Житель"), ComboBox1, "ComboBox1");
    add(QStringLiteral("Территория"), DBLookupComboboxEh4 = lookup(dmV->DataSource17, "COD_TER"),
        "DBLookupComboboxEh4");
    add(QStringLiteral("Эпид. №"), Edit5 = new QLineEdit(this), "Edit5");
    add(QStringLiteral("Район"), DBLookupComboboxEh2 = lookup(dmV->DataSource14, "COD_RAION"), "DBLookupComboboxEh2");
    add(QStringLiteral("ЛПУ"), DBLookupComboboxEh1 = lookup(dmV->DataSource8, "KOD_LPU"), "DBLookupComboboxEh1");
    add(QStringLiteral("СНИЛС"), Edit6 = new QLineEdit(this), "Edit6");

    BitBtn5 = new QPushButton(QStringLiteral("Поиск"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn5->setDefault(true);  // Enter in any box runs the search
    // After eleven controls the last pair takes columns 10 and 11; the button gets (11 / 2 + 1) *
    // 2 = 12 and spans both rows.
    panel->addWidget(BitBtn5, 0, (column / 2 + 1) * 2, 2, 1);
    connect(BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
}

void TForm3::buildGrid()
{
    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&DataSource1);
    for (const char* field : kGridColumns)
        DBGridEh1->addColumn(QLatin1String(field));
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setRowSelect(true);
    DBGridEh1->setTitleLines(2);
    DBGridEh1->setTitleSortMarking(true);
    DBGridEh1->setIncrementalSearch(true);
    DBGridEh1->setFooterRowCount(1);
    DBGridEh1->column(0).setFooter(ui::FooterValue::Text, QStringLiteral("Всего"));
    DBGridEh1->column(1).setFooter(ui::FooterValue::Count);
    // Marks the surname, the leading field of the initial ordering. The signal is connected only
    // afterwards, so this call cannot start a re-sort during construction.
    DBGridEh1->setSortMarker(0, ui::SortMarker::Down);
    connect(DBGridEh1, &ui::TDBGridEh::sortMarkingChanged, this,
            ui::guarded([this] { DBGridEh1SortMarkingChanged(); }));
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn3Click(); }));
    // The cast relies on the QVBoxLayout made by buildSearchPanel. Stretch 1 gives the grid the
    // spare height.
    static_cast<QBoxLayout*>(layout())->addWidget(DBGridEh1, 1);
}

void TForm3::buildButtons()
{
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Добавить пациента"), this);
    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("Удалить пациента"), this);
    BitBtn3 = ui::formButton(QStringLiteral("BitBtn3"), QStringLiteral("Исправить"), this);
    Button2 = ui::formButton(QStringLiteral("Button2"), QStringLiteral("Записать на прием"), this);
    Button1 = ui::formButton(QStringLiteral("Button1"), QStringLiteral("Завершить"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setToolTip(b->text());
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(Button2, &QPushButton::clicked, this, ui::guarded([this] { Button2Click(); }));
    connect(Button1, &QPushButton::clicked, this, ui::guarded([this] { Button1Click(); }));

    static_cast<QBoxLayout*>(layout())->addLayout(ui::buttonRow({BitBtn1, BitBtn2, BitBtn3}, {Button2, Button1}));
}

// Each showing, and again when the card closes over the list: empty boxes
// (the lookup boxes keep their choice), fresh lookup lists, the buttons the
// role allows.
void TForm3::FormActivate()
{
    NewCard = 0;
    // Only the criteria are emptied; IBQuery2 keeps its text and rows, so the patients found stay
    // on screen above empty boxes.
    criteria = {};
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->clear();
    // No item selected, which the search takes as no residence criterion; index 0 would mean
    // "города".
    ComboBox1->setCurrentIndex(-1);
    Edit2->setFocus();
    for (db::Query* list : lookupLists())
        list->reopen();
    BitBtn1->setEnabled(true);
    BitBtn3->setEnabled(true);
    BitBtn2->setEnabled(DBRole != QLatin1String("REG"));
}

void TForm3::BitBtn5Click()
{
    criteria.SrchFam = Edit2->text().trimmed();
    criteria.SrchImja = Edit3->text().trimmed();
    criteria.SrchOtch = Edit4->text().trimmed();
    criteria.SrchNom = Edit1->text().trimmed();
    criteria.SrchUID = Edit5->text().trimmed();
    criteria.SrchSnils = Edit6->text().trimmed();
    criteria.SrchGos = lookupKey(DBLookupComboboxEh3);
    criteria.SrchTer = lookupKey(DBLookupComboboxEh4);
    criteria.SrchRaion = lookupKey(DBLookupComboboxEh2);
    criteria.SrchLpu = lookupKey(DBLookupComboboxEh1);
    // With nothing selected the index is -1, so the text is tested first; "области" gives "1".
    criteria.SrchLive = ComboBox1->currentText().isEmpty() ? QString() : QString::number(ComboBox1->currentIndex());
    // Both checks come before the query is touched, so a refused search leaves the previous rows
    // in place.
    if (criteria.isEmpty()) {
        ui::messageBox(QStringLiteral("Задайте значения для поиска!"), ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    if (const QString tooLong = patients::tooLongCriterion(criteria); !tooLong.isEmpty()) {
        ui::messageBox(tooLong, ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    IBQuery2.close();
    // Throws when the unique number is not whole, such as "12a"; the new text and parameters are
    // then not set.
    const patients::SearchQuery query = patients::buildSearchQuery(criteria);
    IBQuery2.setSql(query.sql);
    // The parameters belong to the text just set, so they are bound after setSql and before
    // opening. One criterion may bring two: a surname is bound as fam1 and fam2.
    for (const auto& [name, value] : query.params)
        IBQuery2.paramByName(name).setValue(value);
    IBQuery2.open();
}

void TForm3::DBGridEh1SortMarkingChanged()
{
    // Conditions of the last search survive a re-sort, since only the ordering line changes.
    ui::replaceOrderByLine(IBQuery2, DBGridEh1->orderByClause());
}

void TForm3::openCardDatasets(qint64 nom)
{
    TdmV& m = *dmV;
    for (db::Query* book :
         {&m.IBQuery4, &m.IBQuery5, &m.IBQuery7, &m.IBQuery8, &m.IBQuery14, &m.IBQuery17, &m.IBQuery35, &m.IBQuery45})
        book->reopen();
    // These four are bound to the patient's number, IBQuery23 with the benefit categories among
    // them; the groups before and after take no parameter.
    for (db::Query* ofPatient : {&m.IBQuery23, &m.IBQuery24, &m.IBQuery27, &m.IBQuery34})
        ofPatient->reopen(QStringLiteral("nom"), nom);
    for (db::Query* book : {&m.IBQuery50, &m.IBQuery51, &m.IBQuery69, &m.IBQuery73})
        book->reopen();
}

// A new patient is stored at once, so that the card's datasets can refer
// to the patient's number; the card then opens on it.
void TForm3::BitBtn1Click()
{
    db::Query& patient = dmV->IBQuery1;
    patient.reopen();
    patient.insert();
    // Read before the row is saved, so the insert itself must already have supplied the number.
    const qint64 nom = patient.fieldByName(QStringLiteral("NOM")).asInteger();
    db::saveDatasets(dmV->IBTransaction1, {&patient}, db::SaveVariant::CancelChanges);
    NewCard = 1;
    // showCard dereferences Form7, so the card has to be created before that call.
    TForm7& card = ui::ensureCreated(Form7);
    openCardDatasets(nom);
    card.setWindowTitle(QStringLiteral("Больной: ") + fullName(patient));
    card.setActivePage(0);
    showCard(nom);
}

void TForm3::BitBtn3Click()
{
    NewCard = 0;
    const qint64 nom = currentNom();
    if (nom == 0)
        return;
    dmV->IBQuery1.reopen(QStringLiteral("nom"), nom);
    openCardDatasets(nom);
    TForm7& card = ui::ensureCreated(Form7);
    card.setWindowTitle(QStringLiteral("Пациент: ") + fullName(dmV->IBQuery1));
    card.setActivePage(0);
    // Sets the doctor's label and the work fields for the row just loaded, so it must follow the
    // reopening of IBQuery1. With a category above zero it also puts the row into editing and
    // clears the fields it hides: category 2 clears MES_R and DOLG, another one KAT_NERAB.
    card.DBLookupComboboxEh5KeyValueChanged();
    showCard(nom);
}

void TForm3::showCard(qint64 nom)
{
    ui::showModal(*Form7);
    // Runs once the modal card has closed, so the list shows what was changed there; FormActivate
    // then resets NewCard and the boxes.
    reopenAt(nom);
    FormActivate();
}

// Repeats whatever text the query last had. A new patient who does not meet the last search is not
// among the rows, and the result of locate is not checked.
void TForm3::reopenAt(qint64 nom)
{
    IBQuery2.reopen();
    IBQuery2.locate(QStringLiteral("NOM"), {nom});
}

// The patient goes with everything recorded about them.
void TForm3::BitBtn2Click()
{
    if (ui::messageBox(QStringLiteral("Вы уверены в удалении ?"), ui::MsgKind::Confirmation, ui::mbYesNo, this) !=
        ui::MsgResult::Yes)
        return;
    const qint64 nom = currentNom();
    if (nom == 0)
        return;
    // An error passes out of this method, so the list is read again only after a completed
    // deletion.
    patients::deletePatient(dmV->IBSQL1, nom);
    IBQuery2.reopen();
}

// The appointment book for the current patient; the list comes back to the
// front afterwards.
void TForm3::Button2Click()
{
    if (currentNom() == 0)
        return;
    PriemNom = IBQuery2.fieldByName(QStringLiteral("NOM")).asString();
    TForm14& book = ui::ensureCreated(Form14);
    book.setWindowTitle(QStringLiteral("Запись на прием - ") + fullName(IBQuery2));
    ui::showModal(book);
    // Unlike after the card, the list is not read again here; only the panel is reset.
    FormActivate();
}

void TForm3::Button1Click()
{
    close();
}

// Zero stands for "no current patient", when the list is closed or empty, and callers then do
// nothing.
qint64 TForm3::currentNom()
{
    if (!IBQuery2.active() || IBQuery2.isEmpty())
        return 0;
    return IBQuery2.fieldByName(QStringLiteral("NOM")).asInteger();
}

// The next FormActivate reopens the lookup lists but not IBQuery2, so the list stays without rows
// until something opens it.
void TForm3::FormClose()
{
    IBQuery2.close();
    for (db::Query* list : lookupLists())
        list->close();
}
