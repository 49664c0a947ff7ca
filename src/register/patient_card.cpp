// The card's frame: the tab sheets, the bottom panel, the window size, the
// showing with its role rules, and the tab changes that save the card.

#include "register/patient_card.h"

#include "settings/shared_settings.h"
#include "data/data_module.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/error_display.h"
#include "register/card_roles.h"
#include "register/card_scaling.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

// Tab indexes of PageControl1, which must follow the order of the table in buildPages. Indexes 1
// (diagnosis) and 8 (notes) are absent because pageShown has nothing to run for them.
enum Page {
    PassportPage = 0,
    VisitsPage = 2,
    ConsiliumPage = 3,
    VaccinationPage = 4,
    LabPage = 5,
    InvestigationsPage = 6,
    DrugsPage = 7,
    EpidPage = 9
};

QWidget* page(const char* objectName, QWidget* parent)
{
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QLatin1String(objectName));
    return sheet;
}

// An inner page control on a tab sheet, filling it.
QTabWidget* innerPages(const char* objectName, QWidget* sheet)
{
    auto* pages = new QTabWidget(sheet);
    pages->setObjectName(QLatin1String(objectName));
    // A layout already on the sheet is reused, so the inner pages land below whatever was added to
    // it earlier. The cast requires that layout to be a QBoxLayout.
    auto* layout = sheet->layout() ? static_cast<QBoxLayout*>(sheet->layout()) : new QVBoxLayout(sheet);
    layout->addWidget(pages);
    return pages;
}

QWidget* addInnerPage(QTabWidget* pages, const char* objectName, const QString& caption)
{
    QWidget* sheet = page(objectName, pages);
    pages->addTab(sheet, caption);
    return sheet;
}

}  // namespace

TForm7::TForm7(QWidget* parent)
    : ui::Form(parent),
      IBQuery2(QStringLiteral("IBQuery2"), &dmV->IBDatabase1, &dmV->IBTransaction1),
      IBQuery3(QStringLiteral("IBQuery3"), &dmV->IBDatabase1, &dmV->IBTransaction1),
      DataSource3(QStringLiteral("DataSource3"), &IBQuery3)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The order matters: buildBottomPanel lays out the PageControl1 made by buildPages, and
    // FormCreate measures the finished layout. The signal is connected last because QTabWidget
    // emits currentChanged when its first tab is added, and pageChanged would then save the card
    // during construction.
    buildPages();
    buildBottomPanel();
    FormCreate();
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guarded([this](int index) { pageChanged(index); }));
    dmV->labCard = this;
}

TForm7::~TForm7()
{
    // Another card may have registered itself since; only this card's own registration is cleared.
    if (dmV->labCard == this)
        dmV->labCard = nullptr;
}

void TForm7::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Every tab stays in view on a narrow window: captions shorten rather
    // than scroll away.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideRight);

    TabSheet1 = page("TabSheet1", PageControl1);
    TabSheet4 = page("TabSheet4", PageControl1);
    TabSheet5 = page("TabSheet5", PageControl1);
    TabSheet6 = page("TabSheet6", PageControl1);
    TabSheet7 = page("TabSheet7", PageControl1);
    TabSheet8 = page("TabSheet8", PageControl1);
    TabSheet9 = page("TabSheet9", PageControl1);
    TabSheet2 = page("TabSheet2", PageControl1);
    TabSheet3 = page("TabSheet3", PageControl1);
    TabSheet10 = page("TabSheet10", PageControl1);
    // The position in this table is the tab index, which differs from the number in the sheet's
    // name: TabSheet2 gets index 7 (DrugsPage) and TabSheet10 index 9 (EpidPage).
    const std::pair<QWidget*, const char*> sheets[] = {
        {TabSheet1, "Паспортные данные"}, {TabSheet4, "Диагноз"},      {TabSheet5, "Обращения"},
        {TabSheet6, "Консилиум"},         {TabSheet7, "Вакцинация"},   {TabSheet8, "Лаб.иссл."},
        {TabSheet9, "Дополн.иссл."},      {TabSheet2, "Назначение препаратов"},
        {TabSheet3, "Примечания"},        {TabSheet10, "Эпид.учет"},
    };
    for (const auto& [sheet, caption] : sheets)
        PageControl1->addTab(sheet, QString::fromUtf8(caption));

    PageControl3 = innerPages("PageControl3", TabSheet5);
    TabSheet14 = addInnerPage(PageControl3, "TabSheet14", QStringLiteral("   Обращения   "));
    TabSheet15 = addInnerPage(PageControl3, "TabSheet15", QStringLiteral("   Осмотры   "));

    // The header and its layout come before innerPages, which finds that layout and adds
    // PageControl2 under the header.
    EpidHeaderPanel = new QWidget(TabSheet10);
    EpidHeaderPanel->setObjectName(QStringLiteral("EpidHeaderPanel"));
    (new QVBoxLayout(TabSheet10))->addWidget(EpidHeaderPanel);
    PageControl2 = innerPages("PageControl2", TabSheet10);
    TabSheet11 = addInnerPage(PageControl2, "TabSheet11", QStringLiteral("Сведения о больном"));
    TabSheet12 = addInnerPage(PageControl2, "TabSheet12", QStringLiteral("Эпид. сведения"));
    TabSheet13 = addInnerPage(PageControl2, "TabSheet13", QStringLiteral("Развитие заболевания"));

    buildPassportTab();
    buildDiagnosisPatientFields();
    buildDiagnosisGroup();

    // The benefit categories stand above the drug lists.
    auto* drugs = new QVBoxLayout(TabSheet2);
    // Has to run before innerPages, since the order of adding to the sheet's layout decides what
    // stands on top.
    buildBenefitCategories();
    PageControl4 = innerPages("PageControl4", TabSheet2);
    TabSheet16 = addInnerPage(PageControl4, "TabSheet16", QStringLiteral("Получено"));
    TabSheet17 = addInnerPage(PageControl4, "TabSheet17", QStringLiteral("Запланировано"));
    // Gives the spare height to item 1, which is PageControl4 as long as the benefit categories
    // take up exactly one item, item 0.
    drugs->setStretch(1, 1);
    buildDrugLists();

    buildNotes();
    buildVisitsTab();
    buildConsiliumTab();
    buildVaccinationTab();
    buildLabTab();
    buildInvestigationsTab();
    buildEpidTab();
    buildGridMenu();
}

void TForm7::buildNotes()
{
    DBMemo_PRIMEC = new ui::TDBMemo(TabSheet3);
    DBMemo_PRIMEC->setObjectName(QStringLiteral("DBMemo_PRIMEC"));
    DBMemo_PRIMEC->setDataSource(&dmV->DataSource1);
    DBMemo_PRIMEC->setDataField(QStringLiteral("PRIMEC"));
    (new QVBoxLayout(TabSheet3))->addWidget(DBMemo_PRIMEC);
}

void TForm7::buildBottomPanel()
{
    buildPatientPrintMenu();
    Button2 = new QPushButton(QStringLiteral("Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Отменить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button5 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one of these and
    // save or close the card.
    for (QPushButton* button : {Button2, Button3, Button5})
        button->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, ui::guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, ui::guarded([this] { Button3Click(); }));
    connect(Button5, &QPushButton::clicked, this, ui::guarded([this] { Button5Click(); }));

    // The batch panel and the print button must exist before the layouts below take them in.
    buildBatchPrintPanel();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RxSpeedButton4);
    bottom->addStretch();
    bottom->addWidget(Button5);
    bottom->addWidget(Button3);
    bottom->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(bottom);
    layout->addWidget(Panel5);
}

// The window takes the design size scaled to the screen, wide enough for
// the whole tab captions where the screen allows, within the part of the
// screen that windows may use.
void TForm7::FormCreate()
{
    // With no screen to measure, the window keeps the size it has.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    layout()->activate();   // places the page control, so its margins are known
    // The tab bar's offset counts twice, once for each side. With a window 800 wide, a page
    // control 780 wide and a tab bar at x = 2, margins is 800 - 780 + 4 = 24; a bar that wants 900
    // then gives a tabsWidth of 924.
    const int margins = width() - PageControl1->width() + 2 * PageControl1->tabBar()->x();
    const int tabsWidth = PageControl1->tabBar()->sizeHint().width() + margins;
    resize(patients::cardWindowSize(screen->geometry().size(), screen->availableGeometry().size(), tabsWidth));
}

void TForm7::FormShow()
{
    // A new card starts at the surname, an existing one at the policy number.
    if (NewCard == 1)
        DBEdit12->setFocus();
    else
        DBEdit_NOM_POL->setFocus();
    for (db::Query* list : {&dmV->IBQuery31, &dmV->IBQuery36})
        list->reopen();
    // The diagnosis signs belong to the diagnosis dialog, which closes them
    // itself; the laboratory pivot and its dates are built anew by their tab.
    std::vector<db::Query*> shown = cardDatasets();
    std::erase_if(
        shown, [this](db::Query* list) { return list == &dmV->IBQuery30 || list == &IBQuery2 || list == &IBQuery3; });
    shownLists_.follow(shown);
    // Applied before the current index is read below, so that if a rule takes the current tab
    // away, the handler runs for the tab that is left current.
    patients::applyCardRoleRules(patients::cardRoleRules(DBRole), *PageControl1, *this);
    // The tab the card opens on is shown with it.
    pageShown(PageControl1->currentIndex());
}

// While the card is hidden only the index is set: FormShow runs the page's handler itself, and
// calling it here too would run it twice.
void TForm7::setActivePage(int index)
{
    selectPage(index);
    if (isVisible())
        pageShown(currentPage_);
}

// changingPage_ makes pageChanged return at once when setCurrentIndex emits its signal. The
// earlier value is restored instead of false, so a nested call does not lift the block of an outer
// one. currentPage_ is read back from the control because Qt ignores an index out of range: with
// ten tabs, a request for 12 leaves both where they were.
void TForm7::selectPage(int index)
{
    const bool wasChanging = changingPage_;
    changingPage_ = true;
    PageControl1->setCurrentIndex(index);
    changingPage_ = wasChanging;
    currentPage_ = PageControl1->currentIndex();
}

// The user moved to another tab: leaving the passport tab may be refused;
// otherwise the new tab is shown and the card saved.
void TForm7::pageChanged(int index)
{
    if (changingPage_)
        return;
    // The control has already moved when the signal arrives, so currentPage_ is still the tab
    // being left. Going from 0 to 5 with a refusal selects 0 again, and nothing is shown or saved;
    // going from 5 to 7 asks nothing.
    if (currentPage_ == PassportPage && index != PassportPage && !PageControl1Changing()) {
        selectPage(PassportPage);
        return;
    }
    // Set before the handler and the save, so that an exception from either still leaves it
    // matching the visible tab. A stale 0 would run the passport check on leaving some other tab.
    currentPage_ = index;
    pageShown(index);
    Button5Click();
}

// Reached from FormShow, setActivePage and pageChanged, so a handler runs each time its tab comes
// up and must bear repetition. The passport tab has no show handler of its own and reruns the
// change handler of the patient category instead.
void TForm7::pageShown(int index)
{
    switch (index) {
    case PassportPage: DBLookupComboboxEh5KeyValueChanged(); break;
    case VisitsPage: TabSheet5Show(); break;
    case ConsiliumPage: TabSheet6Show(); break;
    case VaccinationPage: TabSheet7Show(); break;
    case LabPage: TabSheet8Show(); break;
    case InvestigationsPage: TabSheet9Show(); break;
    case DrugsPage: TabSheet2Show(); break;
    case EpidPage: TabSheet10Show(); break;
    default: break;
    }
}

// Each arrival at the drug tab starts on the prescriptions received, even if the planned ones were
// open when it was left.
void TForm7::TabSheet2Show()
{
    PageControl4->setCurrentIndex(0);
}
