// The card's tab "Эпид.учет": the registration fields of the patient row in
// its header, and on three inner pages the patient's addresses, contacts,
// pregnancies, detection records, registration entries and the course of
// the disease, each list with its add and delete buttons.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/exit_watcher.h"
#include "register/field_grid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

using patients::FieldGrid;

namespace {

// A grid column: the field and, for a column with a fixed list, the texts
// offered and the keys they store (no keys: the text itself is stored and
// free text is allowed). Columns of short codes and dates get a width
// their title fits in.
struct ListColumn {
    // Turned into a QString through QLatin1String, as are the grid and button names below, so it
    // must hold Latin-1 characters only.
    const char* field;
    // Paired with keys by position: the first text belongs to the first key. When keys are given,
    // both lists must have the same length and order.
    QStringList picks = {};
    QStringList keys = {};
    // Zero means that listGrid sets no width and the column keeps the one the grid gives it.
    int width = 0;
};
using ListColumns = std::vector<ListColumn>;

constexpr int kShortWidth = 90;
constexpr int kKindWidth = 120;

// The order is tied to stored data: with kCodes123, "Гражданство" is "1" and "Основной" is "2".
// The copy of the card's addresses inserts PRIZ '1' and '2' for those same two kinds, so moving a
// text here would relabel those rows.
const QStringList kAddressKinds = {QStringLiteral("Гражданство"), QStringLiteral("Основной"),
                                   QStringLiteral("Дополнительный")};
// Used without keys, so these words themselves go into ZAKON. Rewording one leaves the rows
// already stored with the old words, which then match no text on offer.
const QStringList kPregnancyEnds = {QStringLiteral("неизвестно"), QStringLiteral("роды"),
                                    QStringLiteral("прерывание самостоят."), QStringLiteral("прерывание искусств.")};
// Matched with kCodes0123, which starts at zero: "отриц." is stored as "0", "полож." as "1" and
// "неопред." as "3".
const QStringList kResults = {QStringLiteral("отриц."), QStringLiteral("полож."), QStringLiteral("сомнит."),
                              QStringLiteral("неопред.")};
const QStringList kCodes123 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kCodes0123 = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

const ListColumns kAddressColumns = {
    {"PRIZ", kAddressKinds, kCodes123, kKindWidth}, {"GOS"}, {"TER"}, {"RAION"}, {"NAS_PUNKT"}, {"ADRES"}};
// UID must stay first: buildEpidPatientPage makes column 0 read-only by its position, not by its
// field name.
const ListColumns kContactColumns = {{"UID"}, {"TIP_KONT"}, {"Fio"}};
const ListColumns kPregnancyColumns = {
    {"DAT_BEREM", {}, {}, kShortWidth}, {"DAT_VYV", {}, {}, kShortWidth},   {"SROK_BEREM"},
    {"ZAKON", kPregnancyEnds},          {"DAT_ZAKON", {}, {}, kShortWidth}, {"MERBEREM"}};
// COD_OBSLED must stay first, because buildEpidRecordsPage gives the two-field drop-down to column
// 0.
const ListColumns kDetectionColumns = {
    {"COD_OBSLED", {}, {}, kShortWidth},           {"DAT_ZAB_KR", {}, {}, kShortWidth}, {"LPU"},        {"METVYV"},
    {"RESULT", kResults, kCodes0123, kShortWidth}, {"DAT_ANALIZ", {}, {}, kShortWidth}, {"LABORATORY"}, {"PRIM"}};
// The left half of one registration entry; kRegistrationRightColumns holds the rest. A field
// belongs in just one of the two, or the same value would show twice in the row.
const ListColumns kRegistrationLeftColumns = {
    {"KONTUCH"}, {"GR_EPID"}, {"MKB", {}, {}, kShortWidth}, {"DAT_REG_EPID", {}, {}, kShortWidth}, {"PRICH_POST"}};
const ListColumns kRegistrationRightColumns = {
    {"MESTO_REG"}, {"COD_VYV", {}, {}, kShortWidth}, {"COD_ZAR", {}, {}, kShortWidth}, {"PUT_ZAR"}, {"HIM_PROFIL"}};
const ListColumns kCourseColumns = {
    {"ZABOL"}, {"MKB", {}, {}, kShortWidth}, {"STADIA"}, {"DAT_SOST", {}, {}, kShortWidth}, {"SOST"}, {"PRIM"}};

// Builds one list from its column table. The order of the table is the order on screen, and
// callers that reach for column(0) depend on it. The source is kept by address, so it has to
// outlive the grid.
ui::TDBGridEh* listGrid(const char* name, db::DataSource& source, const ListColumns& columns, QWidget* parent)
{
    auto* grid = new ui::TDBGridEh(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setDataSource(&source);
    grid->setTitleLines(2);
    for (const ListColumn& c : columns) {
        ui::TColumnEh& column = grid->addColumn(QLatin1String(c.field));
        // A column without picks is left alone, since an empty list would not mean "free text".
        // Picks with empty keys are still passed on, as for ZAKON.
        if (!c.picks.isEmpty())
            column.setPickList(c.picks, c.keys);
        if (c.width > 0)
            column.setWidth(c.width);
    }
    return grid;
}

// A titled group: the grids side by side, the buttons in a row below.
QGroupBox* listGroup(const QString& caption, std::initializer_list<ui::TDBGridEh*> grids,
                     std::initializer_list<QWidget*> buttons, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    auto* lists = new QHBoxLayout;
    for (ui::TDBGridEh* grid : grids) {
        // The grids were created on the tab page; here they become children of the group, which
        // then owns and deletes them. The buttons follow when their row joins the group's layout,
        // as Qt gives widgets in a nested layout the layout's parent.
        grid->setParent(group);
        lists->addWidget(grid);
    }
    auto* layout = new QVBoxLayout(group);
    // The stretch of 1 gives all spare height to the grids; the button row keeps its natural
    // height.
    layout->addLayout(lists, 1);
    layout->addLayout(ui::buttonRow(buttons));
    return group;
}

// Only makes the button. It does nothing until buildEpidTab connects it, so a new list needs an
// entry in the handler table there too.
QPushButton* addButton(const char* name, QWidget* parent)
{
    return ui::formButton(QLatin1String(name), QStringLiteral("Добавить запись"), parent);
}

QPushButton* deleteButton(const char* name, QWidget* parent)
{
    return ui::formButton(QLatin1String(name), QStringLiteral("Удалить запись"), parent);
}

}  // namespace

// The pages are built before anything is connected, because the handler table and the exit
// watchers below read the button and box members that the four builders assign.
void TForm7::buildEpidTab()
{
    buildEpidHeader();
    buildEpidPatientPage();
    buildEpidRecordsPage();
    buildEpidCoursePage();

    // The table copies the button pointers as they are now, so a button created after this point
    // would be connected through a stale pointer.
    const std::pair<QPushButton*, void (TForm7::*)()> handlers[] = {
        {BitBtn30, &TForm7::BitBtn30Click}, {BitBtn31, &TForm7::BitBtn31Click}, {BitBtn32, &TForm7::BitBtn32Click},
        {BitBtn33, &TForm7::BitBtn33Click}, {BitBtn34, &TForm7::BitBtn34Click}, {BitBtn35, &TForm7::BitBtn35Click},
        {BitBtn36, &TForm7::BitBtn36Click}, {BitBtn37, &TForm7::BitBtn37Click}, {BitBtn38, &TForm7::BitBtn38Click},
        {BitBtn39, &TForm7::BitBtn39Click}, {BitBtn40, &TForm7::BitBtn40Click}, {BitBtn41, &TForm7::BitBtn41Click},
        {BitBtn16, &TForm7::BitBtn16Click}, {BitBtn49, &TForm7::BitBtn49Click}, {BitBtn1, &TForm7::BitBtn1Click},
    };
    // The handler is copied into the lambda by an init capture: the table is local and gone when
    // this function returns, while the clicks come later. A plain capture of a structured binding
    // is also not allowed before C++20.
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, ui::guarded([this, handler = handler] { (this->*handler)(); }));
    // Leaving the epidemiological number, the children or the pathological
    // diagnosis capitalises the patient's names, as the passport's boxes do.
    for (ui::TDBEdit* box : {DBEdit_UID_Epid, DBEdit_DETI, DBEdit_DIAG_PATAN})
        new patients::ExitWatcher(box, box->dataLink(), [this] { DBEdit12Exit(); });
}

// Above the inner pages: the registration fields (the header panel the
// roles lock), the next visit, "V", which writes the lists, and the print
// of the epidemiological investigation card.
void TForm7::buildEpidHeader()
{
    TdmV& m = *dmV;
    FieldGrid header(EpidHeaderPanel, QString());
    // Kept in a member, unlike the date boxes beside it, because buildEpidTab attaches an exit
    // watcher to it.
    DBEdit_UID_Epid = header.edit("UID");
    DBEdit_UID_Epid->setObjectName(QStringLiteral("DBEdit_UID_Epid"));
    header.add(QStringLiteral("Эпид. №"), DBEdit_UID_Epid);
    header.add(QStringLiteral("Дата постановки на учет"), header.date("DAT_POST_UCH"));
    header.add(QStringLiteral("Дата снятия с учета"), header.date("DAT_SNYAT_UCH"));
    // The names differ between the two sides: the patient's PRICH_SNYAT_UCH holds the N_PSU of the
    // chosen reason, and NAME is what the user reads.
    header.add(QStringLiteral("Причина снятия с учета"),
               header.lookup("PRICH_SNYAT_UCH", m.DataSource79, "N_PSU", "NAME"));
    (new QVBoxLayout(EpidHeaderPanel))->addWidget(header.box());
    EpidHeaderPanel->layout()->setContentsMargins(0, 0, 0, 0);

    // The parent is the tab page and not EpidHeaderPanel, so disabling the panel as a whole does
    // not reach the next visit and its purpose.
    FieldGrid next(TabSheet10, QString());
    auto* nextVisit = next.date("DAT_SLED");
    nextVisit->setObjectName(QStringLiteral("DBDateEdit_DAT_SLED_Epid"));
    next.add(QStringLiteral("Дата следующей явки"), nextVisit);
    auto* purpose = next.lookup("N_SY", m.DataSource69, "N_SY", "NAME");
    purpose->setObjectName(QStringLiteral("DBLookupComboboxEh_N_SY_Epid"));
    next.add(QStringLiteral("цель"), purpose);
    BitBtn16 =
        ui::formButton(QStringLiteral("BitBtn16"), QStringLiteral("V"), TabSheet10, QStringLiteral("Сохранить запись"));

    // Outside the header panel: the roles that lock the header still print.
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Печать карты эпидрасследования"), TabSheet10);

    auto* row = new QHBoxLayout;
    row->addWidget(EpidHeaderPanel, 1);
    row->addWidget(next.box(), 1);
    row->addWidget(BitBtn16, 0, Qt::AlignBottom);
    row->addWidget(BitBtn1, 0, Qt::AlignBottom);
    // The page must already have a layout, and it must be a box layout: static_cast checks
    // neither, and insertLayout and setStretch exist only for boxes.
    auto* layout = static_cast<QBoxLayout*>(TabSheet10->layout());
    // The panel now sits inside row, so the page's layout must hold no item of its own for it.
    // With the panel at 0 and the inner pages at 1, taking it out moves the pages to 0, and
    // inserting row at 0 brings them back to 1, where the stretch below expects them.
    layout->removeWidget(EpidHeaderPanel);
    layout->insertLayout(0, row);
    layout->setStretch(1, 1);
}

void TForm7::buildEpidPatientPage()
{
    TdmV& m = *dmV;
    FieldGrid social(TabSheet11, QString());
    social.add(QStringLiteral("Образование"), social.lookup("N_OBR", m.DataSource100, "N_OBR", "NAME"));
    auto* status = social.lookup("N_SS", m.DataSource35, "N_SS", "NAME");
    status->setObjectName(QStringLiteral("DBLookupComboboxEh_N_SS_Epid"));
    social.add(QStringLiteral("Социальное положение"), status);
    social.add(QStringLiteral("Семейное положение"), social.lookup("N_SEM", m.DataSource101, "N_SEM", "NAME"));
    DBEdit_DETI = social.edit("DETI");
    social.add(QStringLiteral("Сведения о детях"), DBEdit_DETI);

    DBGridEhAdres = listGrid("DBGridEhAdres", m.DataSource74, kAddressColumns, TabSheet11);
    BitBtn30 = addButton("BitBtn30", TabSheet11);
    BitBtn31 = deleteButton("BitBtn31", TabSheet11);
    // Works only on an empty list: its handler returns at once when the address list already has
    // rows.
    BitBtn49 = ui::formButton(QStringLiteral("BitBtn49"), QStringLiteral("Копировать из карты"), TabSheet11);

    DBGridEhKontakt = listGrid("DBGridEhKontakt", m.DataSource75, kContactColumns, TabSheet11);
    // The epidemiological number and the name belong to the contact's card.
    DBGridEhKontakt->column(0).setReadOnly(true);
    // Unlike the other add buttons, this one appends no blank row: its handler stores the list's
    // pending changes, opens the search dialog and reads the list again.
    BitBtn32 = addButton("BitBtn32", TabSheet11);
    BitBtn33 = deleteButton("BitBtn33", TabSheet11);

    DBGridEhBerem = listGrid("DBGridEhBerem", m.DataSource70, kPregnancyColumns, TabSheet11);
    BitBtn40 = addButton("BitBtn40", TabSheet11);
    BitBtn41 = deleteButton("BitBtn41", TabSheet11);

    auto* top = new QHBoxLayout;
    top->addWidget(social.box());
    top->addWidget(listGroup(QStringLiteral("Адреса"), {DBGridEhAdres}, {BitBtn30, BitBtn31, BitBtn49}, TabSheet11), 2);
    // This installs the layout on the page, which must not have one yet; Qt refuses a second.
    // TabSheet10 differs, as its existing layout is rearranged instead.
    auto* layout = new QVBoxLayout(TabSheet11);
    layout->addLayout(top, 1);
    layout->addWidget(listGroup(QStringLiteral("Контактные"), {DBGridEhKontakt}, {BitBtn32, BitBtn33}, TabSheet11), 1);
    layout->addWidget(listGroup(QStringLiteral("Беременности"), {DBGridEhBerem}, {BitBtn40, BitBtn41}, TabSheet11), 1);
}

void TForm7::buildEpidRecordsPage()
{
    TdmV& m = *dmV;
    DBGridEhVyv = listGrid("DBGridEhVyv", m.DataSource77, kDetectionColumns, TabSheet12);
    // The code is picked with its name beside it.
    DBGridEhVyv->column(0).setDropDownFields({QStringLiteral("COD"), QStringLiteral("NAME")});
    BitBtn36 = addButton("BitBtn36", TabSheet12);
    BitBtn37 = deleteButton("BitBtn37", TabSheet12);

    // One entry in two grids over the same rows of IBQuery76: moving or
    // editing in either is moving or editing the one entry.
    DBGridEhUchet = listGrid("DBGridEhUchet", m.DataSource76, kRegistrationLeftColumns, TabSheet12);
    // Shares DataSource76 with the grid on its left, so one pair of buttons serves both grids.
    DBGridEhUchet2 = listGrid("DBGridEhUchet2", m.DataSource76, kRegistrationRightColumns, TabSheet12);
    BitBtn34 = addButton("BitBtn34", TabSheet12);
    BitBtn35 = deleteButton("BitBtn35", TabSheet12);

    DBMemo_PRIM_EPID = new ui::TDBMemo(TabSheet12);
    DBMemo_PRIM_EPID->setObjectName(QStringLiteral("DBMemo_PRIM_EPID"));
    // Bound to DataSource1 and not to one of the lists, so "V", which goes through epidLists(),
    // does not post these notes.
    DBMemo_PRIM_EPID->setDataSource(&m.DataSource1);
    DBMemo_PRIM_EPID->setDataField(QStringLiteral("PRIM_EPID"));
    // The limit keeps the notes small, leaving the height to the two groups above, which share it
    // equally.
    DBMemo_PRIM_EPID->setMaximumHeight(100);
    auto* notes = new QGroupBox(QStringLiteral("Особые отметки"), TabSheet12);
    (new QVBoxLayout(notes))->addWidget(DBMemo_PRIM_EPID);

    auto* layout = new QVBoxLayout(TabSheet12);
    layout->addWidget(listGroup(QStringLiteral("Данные по выявлению"), {DBGridEhVyv}, {BitBtn36, BitBtn37}, TabSheet12),
                      1);
    layout->addWidget(
        listGroup(QStringLiteral("Учетные данные"), {DBGridEhUchet, DBGridEhUchet2}, {BitBtn34, BitBtn35}, TabSheet12),
        1);
    layout->addWidget(notes);
}

void TForm7::buildEpidCoursePage()
{
    TdmV& m = *dmV;
    DBGridEhRazZab = listGrid("DBGridEhRazZab", m.DataSource78, kCourseColumns, TabSheet13);
    BitBtn38 = addButton("BitBtn38", TabSheet13);
    BitBtn39 = deleteButton("BitBtn39", TabSheet13);

    // These fields are edits of a single row, not a list, so they have no add or delete buttons
    // and sit below the grid without stretch.
    FieldGrid death(TabSheet13, QString());
    death.add(QStringLiteral("Дата смерти"), death.date("DATA_SMERTI"));
    // Texts and keys pair by position here too: "УИН" stores "1" and "другое" stores "2".
    death.add(QStringLiteral("Умер в УИН"), death.combo("MESTO_SMER", {QStringLiteral("УИН"), QStringLiteral("другое")},
                                                        {QStringLiteral("1"), QStringLiteral("2")}));
    DBEdit_DIAG_PATAN = death.edit("DIAG_PATAN");
    death.add(QStringLiteral("Патологоанатомический диагноз"), DBEdit_DIAG_PATAN);
    // VR_EPID keeps the doctor's COD_VR; the semicolons list three fields that together make the
    // text shown.
    auto* doctor = death.lookup("VR_EPID", m.DataSource50, "COD_VR", "FAM;nam;otch");
    death.add(QStringLiteral("Врач"), doctor);
    auto* cause = death.lookup("PRICH_SMERTI", m.DataSource110, "N_PRSM", "NAME");
    // Affects the opened list only, where the code stands beside the name; the value stored is
    // still N_PRSM.
    cause->setDropDownFields({QStringLiteral("cod"), QStringLiteral("NAME")});
    death.add(QStringLiteral("Смерть в результате"), cause);

    auto* layout = new QVBoxLayout(TabSheet13);
    layout->addWidget(
        listGroup(QStringLiteral("Развитие заболевания"), {DBGridEhRazZab}, {BitBtn38, BitBtn39}, TabSheet13), 1);
    layout->addWidget(death.box());
}
