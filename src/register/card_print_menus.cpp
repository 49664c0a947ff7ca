// The card's print menus: the documents of the patient ("Печать" of the
// bottom panel), the documents of the current visit ("Печать" of the visit
// page), the menu of the drug and laboratory grids, and the batch printing
// of one group of the patient's documents.

#include "register/card_print_menus.h"

#include "data/data_module.h"
#include "documents/admission_card_dialog.h"
#include "documents/card_documents.h"
#include "documents/certificates.h"
#include "documents/consents.h"
#include "documents/epicrises.h"
#include "documents/epid_cards.h"
#include "documents/medical_cards.h"
#include "platform/export/grid_export.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/modal.h"
#include "register/patient_card.h"
#include "register/print_button.h"
#include "reports/patient_drugs.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

namespace patients {

// Joins the name to the process's current directory, read afresh at each call, so the templates
// must stand in that directory and a change of it moves the next lookup.
QString templatePath(const QString& name)
{
    return QDir::currentPath() + QLatin1Char('/') + name;
}

}  // namespace patients

namespace {

using Builder = void (*)(const QString& templatePath, db::Query& dataset);

enum class Kind {
    Submenu,        // holds the rows that name it
    Document,       // a builder filling a template
    AdmissionCard,  // the dialog that asks for the admission data and prints
};
enum class Save { No, First };  // First: the card is saved, and nothing printed when that fails
// Patient hands the builder dmV->IBQuery1, Visit hands it dmV->IBQuery43.
enum class Source { Patient, Visit };

// One row of a print menu. A row in a submenu follows the submenu's row
// and names it; a submenu's tag is the batch-print group of its rows.
struct CardDocument {
    Kind kind;
    // Becomes the action's object name, and for a submenu also the key that its rows repeat in
    // their submenu field, so it must be unique within its table.
    const char* item;
    const char* submenu;  // nullptr: on the menu itself
    const char* caption;
    Save save = Save::No;
    // A bare file name that print() completes through templatePath. It and the builder stay null
    // for submenus and the admission card, which never get as far as the builder call.
    const char* templateName = nullptr;
    Builder build = nullptr;
    // Rows of the visit menu have to name Visit themselves; the temperature and transfusion sheets
    // there keep the default and receive the patient's dataset.
    Source source = Source::Patient;
    int izvKind = 0;  // the notice kind the builder is told, 0 none
    // Read on submenu rows only: 1 for the consents, 2 for the referrals, 0 for a submenu without
    // a batch group of its own.
    int tag = 0;
};

constexpr Kind kDoc = Kind::Document;

// Sets the tag by name because it is the last member; the ones between keep their defaults, so a
// submenu row carries no template, builder or save.
constexpr CardDocument submenu(const char* item, const char* caption, int tag = 0)
{
    CardDocument row{Kind::Submenu, item, nullptr, caption};
    row.tag = tag;
    return row;
}

// "Печать" of the bottom panel, in menu order.
const CardDocument kPatientDocuments[] = {
    {kDoc, "N30", nullptr, "Печать амбулаторной карты", Save::No, "АмбКарта.dotx", documents::TO_WORD_AmbKarta},
    {kDoc, "N31", nullptr, "Печать талона амбулаторного пациента", Save::First, "Талон_амб_пациента.xltx",
     documents::TO_Excel_TalonAmb},
    {Kind::AdmissionCard, "N32", nullptr, "Печать мед.карты"},
    submenu("MenuItem1", "Согласие пациента", 1),
    {kDoc, "N6", "MenuItem1", "Согласие на обработку данных", Save::No, "Согласие_на_обработку_данных.xltx",
     documents::TO_Excel_SoglasObr},
    {kDoc, "N7", "MenuItem1", "Согласие на обследование", Save::No, "Согласие_на_обследование.dotx",
     documents::TO_WORD_Soglas},
    {kDoc, "N5", "MenuItem1", "Согласие на лечение", Save::No, "Согласие на лечение.dotx", documents::TO_WORD_Soglas},
    {kDoc, "N4", "MenuItem1", "Согласие на проф-ку ВИЧ беременным", Save::No, "Согласие на проф-ку ВИЧ беременным.dotx",
     documents::TO_WORD_Soglas},
    {kDoc, "N2", "MenuItem1", "Согласие на биопсию печени", Save::No, "Согласие на биопсию печени.dotx",
     documents::TO_WORD_Soglas},
    {kDoc, "N3", "MenuItem1", "Согласие на ПВТ", Save::No, "Согласие на ПВТ.dotx", documents::TO_WORD_Soglas},
    submenu("N18", "Извещения"),
    {kDoc, "N25", "N18", "Извещение об инфекционном заб.", Save::No, "Извещение_5_об_инф_заб-нии.xltx",
     documents::TO_Excel_Izv_InfZab, Source::Patient, 5},
    {kDoc, "N19", "N18", "Извещение о ВИЧ-блоте", Save::No, "Извещение_1_о_ВИЧ_блоте.xltx",
     documents::TO_Excel_Izv_Blot, Source::Patient, 1},
    {kDoc, "N20", "N18", "Извещении об установлении диагноза ВИЧ", Save::No,
     "Извещение_2_об_установлении_д-за_ВИЧ.xltx", documents::TO_Excel_Izv_VICh, Source::Patient, 2},
    {kDoc, "N21", "N18", "Извещение о прибытии больного с ВИЧ", Save::No, "Извещение_3_прибытие_больного_с_ВИЧ.xltx",
     documents::TO_Excel_Izv_VICh, Source::Patient, 3},
    {kDoc, "N22", "N18", "Извещение о снятии лаб. диагноза ВИЧ", Save::No, "Извещение_4_о_снятии_лаб_диагноза_ВИЧ.xltx",
     documents::TO_Excel_Izv_VICh, Source::Patient, 4},
    submenu("N16", "Уведомления"),
    {kDoc, "N23", "N16", "Уведомление о диагнозе", Save::No, "Уведомлен_пац_о_диагнозе_ВИЧ.dotx",
     documents::TO_WORD_Soglas},
    {kDoc, "N17", "N16", "Уведомление о положит. результате иссл.", Save::No, "Уведомлен_о_рез-те_обслед_ВИЧ.dotx",
     documents::TO_WORD_Soglas},
    submenu("N8", "Направления", 2),
    {kDoc, "N9", "N8", "на клиническое исследование", Save::First, "Направление_на_клинич_иссл.dotx",
     documents::TO_WORD_KartaEpid},
    {kDoc, "N10", "N8", "на биохимию", Save::First, "Направление_на_биохимию.dotx", documents::TO_WORD_KartaEpid},
    {kDoc, "N11", "N8", "на ПЦР", Save::First, "Направление_на_ПЦР.dotx", documents::TO_WORD_KartaEpid},
    {kDoc, "N12", "N8", "на ВИЧ и гепатиты", Save::First, "Направление_на_ВИЧ_и_гепатиты.dotx",
     documents::TO_WORD_KartaEpid},
    {kDoc, "N13", "N8", "на инфекции", Save::First, "Направление_на_инфекции.dotx", documents::TO_WORD_KartaEpid},
    {kDoc, "N14", "N8", "на иссл. крови", Save::First, "Направление_на_иссл_крови.dotx", documents::TO_WORD_KartaEpid},
    {kDoc, "N15", "N8", "на лечение", Save::First, "Направление_на_леч.dotx", documents::TO_WORD_KartaEpid},
    {kDoc, "N24", "N8", "на ВМП", Save::No, "Направление_на_ВМП.xltx", documents::TO_Excel_Napr_VMP},
    {kDoc, "N1", nullptr, "Сертификат", Save::First, "Сертификат_об_отсутствии_ВИЧ.dotx", documents::TO_WORD_Soglas},
};

// "Печать" of the visit page, in menu order: what the card holds in
// memory is printed, saved or not.
const CardDocument kVisitDocuments[] = {
    {kDoc, "MenuItem2", nullptr, "Эпикриз", Save::No, "Эпикриз.dotx", documents::TO_WORD_Epikriz, Source::Visit},
    {kDoc, "MenuItem3", nullptr, "Справка-консультация", Save::No, "Справка.dotx", documents::TO_WORD_SprKons,
     Source::Visit},
    {kDoc, "MenuItem4", nullptr, "Талон", Save::No, "Талон.dotx", documents::TO_WORD_Talon, Source::Visit},
    {kDoc, "MenuItem5", nullptr, "Стат.карта выбывшего", Save::No, "СтатКарта.dotx", documents::TO_WORD_STAT,
     Source::Visit},
    {kDoc, "N26", nullptr, "Выписка", Save::No, "ЭпикризО.dotx", documents::TO_WORD_EpikrizO, Source::Visit},
    {kDoc, "MenuItem6", nullptr, "Мед. карта", Save::No, "МедКарта.dotx", documents::TO_WORD_MEDKarta, Source::Visit},
    {kDoc, "MenuItem7", nullptr, "Температурный лист", Save::No, "Температурный_лист.xltx",
     documents::TO_Excel_TempList},
    {kDoc, "MenuItem8", nullptr, "Трансфузионный лист", Save::No, "Трансфузии.xltx", documents::TO_Excel_Transfuz},
};

// A failing save throws before anything is printed; the handler's guard
// shows its error.
void print(TForm7& card, const CardDocument& document)
{
    // This row has neither template nor builder, so it must leave here, before the call through
    // document.build.
    if (document.kind == Kind::AdmissionCard) {
        ui::showModal(ui::ensureCreated(Form9));
        return;
    }
    // The save comes ahead of the builder so that an exception from it skips the printing.
    if (document.save == Save::First)
        card.Button5Click();
    // The builder's signature has no place for the kind, so it travels through the global and must
    // be set before the call. Three HIV notices share TO_Excel_Izv_VICh and pass 2, 3 and 4 this
    // way. Other documents leave the last value standing.
    if (document.izvKind > 0)
        IzvKind = document.izvKind;
    db::Query& dataset = document.source == Source::Visit ? dmV->IBQuery43 : dmV->IBQuery1;
    document.build(patients::templatePath(QString::fromUtf8(document.templateName)), dataset);
}

// The batch-print group of a patient's document: the tag of its submenu.
int groupOf(const CardDocument& document)
{
    // A row placed directly on the menu counts as group 0, the same as a row under an untagged
    // submenu: N30 and N19 both give 0, while N6 under MenuItem1 gives 1 and N9 under N8 gives 2.
    if (!document.submenu)
        return 0;
    for (const CardDocument& row : kPatientDocuments) {
        // Compares the text, since equal string literals need not share an address.
        if (row.kind == Kind::Submenu && qstrcmp(row.item, document.submenu) == 0)
            return row.tag;
    }
    return 0;
}

// Builds the menu in one pass over the table. The click handlers keep references to the rows, so
// the table must outlive the menu, as the two constant tables do; a temporary list must not be
// passed.
void fillMenu(TForm7& card, QMenu* menu, std::span<const CardDocument> documents)
{
    QHash<QByteArray, QMenu*> submenus;
    for (const CardDocument& document : documents) {
        // The lookup gives null for a submenu not yet created, and parent is used unchecked below.
        // That is why a submenu's row has to stand before the rows that name it.
        QMenu* parent = document.submenu ? submenus.value(document.submenu) : menu;
        const QString caption = QString::fromUtf8(document.caption);
        if (document.kind == Kind::Submenu) {
            QMenu* submenu = parent->addMenu(caption);
            // The menu and the action that opens it get different names, for instance "N18Menu"
            // and "N18".
            submenu->setObjectName(QLatin1String(document.item) + QLatin1String("Menu"));
            submenu->menuAction()->setObjectName(QLatin1String(document.item));
            submenu->menuAction()->setData(document.tag);
            submenus.insert(document.item, submenu);
            continue;
        }
        QAction* item = parent->addAction(caption);
        item->setObjectName(QLatin1String(document.item));
        // The reference captured is to the table's own row, not to a loop copy. With the card as
        // context object, the connection ends when the card is destroyed.
        QObject::connect(item, &QAction::triggered, &card, ui::guarded([&card, &document] { print(card, document); }));
    }
}

}  // namespace

void TForm7::buildPatientPrintMenu()
{
    // The button belongs to the card itself here, whereas the visit menu's button is created on
    // its page, TabSheet14.
    const patients::PrintButton print =
        patients::printButton(QStringLiteral("RxSpeedButton4"), QStringLiteral("PopupMenu2"), this);
    RxSpeedButton4 = print.button;
    PopupMenu2 = print.menu;
    fillMenu(*this, PopupMenu2, kPatientDocuments);
}

void TForm7::buildVisitPrintMenu()
{
    const patients::PrintButton print =
        patients::printButton(QStringLiteral("RxSpeedButton3"), QStringLiteral("PopupMenu3"), TabSheet14);
    RxSpeedButton3 = print.button;
    PopupMenu3 = print.menu;
    fillMenu(*this, PopupMenu3, kVisitDocuments);
    // The cast is unchecked: TabSheet14 must already have its layout, and that layout must be a
    // QVBoxLayout, before this method runs. Left alignment keeps the button from stretching across
    // the page.
    static_cast<QVBoxLayout*>(TabSheet14->layout())->addWidget(RxSpeedButton3, 0, Qt::AlignLeft);
}

// One menu for the two drug grids and the laboratory pivot; it remembers
// the grid it was opened on, which decides what "Выгрузка в Excel" unloads.
void TForm7::buildGridMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* exel1 = PopupMenu1->addAction(QStringLiteral("Выгрузка в Excel"));
    exel1->setObjectName(QStringLiteral("Exel1"));
    QAction* excel1 = PopupMenu1->addAction(QStringLiteral("Выгрузка всех анализов в Excel"));
    excel1->setObjectName(QStringLiteral("Excel1"));
    connect(exel1, &QAction::triggered, this, ui::guarded([this] { Exel1Click(); }));
    connect(excel1, &QAction::triggered, this, ui::guarded([this] { Excel1Click(); }));
    for (ui::TDBGridEh* grid : {DBGridEh1, DBGridEh4, DBGridEh11}) {
        // With this policy Qt emits customContextMenuRequested instead of handling the menu
        // itself; without it the connection below would never fire.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            // Stored before the menu opens because popup() returns at once and the chosen action
            // runs later, when Exel1Click reads it.
            menuGrid_ = grid;
            // A scroll area reports the position in viewport coordinates, so the viewport does the
            // mapping; mapping from the grid would shift the menu by the header and frame.
            PopupMenu1->popup(grid->viewport()->mapToGlobal(at));
        });
    }
}

// The pivot as shown; the drug grids give the patient's whole drug table,
// the prescriptions ("0") or the recommendations ("1"), as stored.
void TForm7::Exel1Click()
{
    // Each grid connected in buildGridMenu has its branch here; a further grid given this menu
    // would export nothing until it gets one too.
    if (menuGrid_ == DBGridEh11)
        TO_Exel(*DBGridEh11);
    else if (menuGrid_ == DBGridEh1 || menuGrid_ == DBGridEh4)
        reports::LEC_pac(dmV->IBQuery1.fieldByName(QStringLiteral("NOM")).asString(),
                         menuGrid_ == DBGridEh1 ? QStringLiteral("0") : QStringLiteral("1"));
}

// Creates the panel hidden and with an empty list. It must run before MenuAdd, which fills
// RxCheckListBox1, and before either button handler, since both use Panel5.
void TForm7::buildBatchPrintPanel()
{
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    RxCheckListBox1 = new QListWidget(Panel5);
    RxCheckListBox1->setObjectName(QStringLiteral("RxCheckListBox1"));
    // Parents the button to Panel5, so the panel has to exist by the time this is called.
    const auto button = [this](const QString& name, const QString& text) {
        auto* made = new QToolButton(Panel5);
        made->setObjectName(name);
        made->setText(text);
        return made;
    };
    SpeedButton1 = button(QStringLiteral("SpeedButton1"), QStringLiteral("Закрыть"));
    SpeedButton2 = button(QStringLiteral("SpeedButton2"), QStringLiteral("OK"));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(Panel5);
    layout->addWidget(RxCheckListBox1);
    layout->addLayout(buttons);
    Panel5->hide();
}

// Fills the list with one group's documents and stores a handler for each. Entry i of the list
// belongs to batchHandlers_[i], so the two are cleared together and grow together. Group 1 gives
// the six consents as entries 0 to 5, from N6 to N3.
void TForm7::MenuAdd(int group)
{
    RxCheckListBox1->clear();
    batchHandlers_.clear();
    for (const CardDocument& document : kPatientDocuments) {
        if (document.kind == Kind::Submenu || groupOf(document) != group)
            continue;
        // Constructing the item with the list as parent also appends it, so no separate insertion
        // follows.
        auto* entry = new QListWidgetItem(QString::fromUtf8(document.caption), RxCheckListBox1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The state must be set even though it is unchecked: Qt draws no check box for an item
        // that has none.
        entry->setCheckState(Qt::Unchecked);
        // Goes through the same print() as the menu, so a document marked Save::First saves the
        // card again for each ticked entry. The captured row lives in the constant table and stays
        // valid after this loop.
        batchHandlers_.push_back([this, &document] { print(*this, document); });
    }
}

void TForm7::SpeedButton1Click()
{
    // Only hides the panel: the ticks and handlers remain until MenuAdd next rebuilds them.
    Panel5->hide();
}

// The first document that fails stops the batch, with its error shown.
void TForm7::SpeedButton2Click()
{
    // Hidden before the first document is built, so the panel is gone even when a builder throws.
    Panel5->hide();
    for (int i = 0; i < RxCheckListBox1->count(); ++i) {
        // The list index picks the handler, so documents run in list order whatever order they
        // were ticked in: entries 3 and 0 of group 1 print N6, then N4. An exception leaves the
        // loop, and documents already produced are not undone.
        if (RxCheckListBox1->item(i)->checkState() == Qt::Checked)
            batchHandlers_[size_t(i)]();
    }
}
