// The query builder's window: commands, lists, value panels and the
// result grid, and what showing and activating it do.

#include "reports/query_builder.h"

#include "data/data_module.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

// Builds the query window and resets it between uses. The constructor creates commands, criteria
// area and result grid in a fixed order, because later steps use pointers set by earlier ones. A
// criterion's position links its row in both criteria lists, its flag in critSet_ and its panel.
// FormShow empties the criteria, while FormActivate drops the shown result and the output ticks
// but keeps the criteria. The result query reads in the window's own transaction and the lookup
// lists in the data module's shared one, so FormClose closes both groups but commits just the
// former.
Tzad_krit* zad_krit = nullptr;

namespace {

// The order is binding: position n here is criterion n + 1 of QueryCriteria, so "Диагноз" at
// position 8 is criterion 9. The count must stay equal to the size of critSet_, because FormShow
// walks that array and uses ListBox1->item(position) without a null check.
const QStringList kCriteria{QStringLiteral("Период (дата завершения случая)"),
                            QStringLiteral("Пол"),
                            QStringLiteral("Возраст пациента"),
                            QStringLiteral("Житель города-села"),
                            QStringLiteral("Категория (раб.\\нераб.)"),
                            QStringLiteral("Категория неработающего"),
                            QStringLiteral("Район прописки"),
                            QStringLiteral("Льготы"),
                            QStringLiteral("Диагноз"),
                            QStringLiteral("Состояние учета"),
                            QStringLiteral("Результат обращения"),
                            QStringLiteral("Исход обращения"),
                            QStringLiteral("Лечащий врач"),
                            QStringLiteral("Эпиданамнез"),
                            QStringLiteral("Социальный статус")};

// Keeps the order of outputFieldItems(), so a row of RxCheckListBox2 is also the index into
// OutputFields that Button10Click fills.
QStringList outputFieldTexts()
{
    QStringList texts;
    for (const char* item : reports::outputFieldItems())
        texts << QString::fromUtf8(item);
    return texts;
}

}  // namespace

// dmV must already exist, since the initialisers take addresses inside it. Members are constructed
// in the order of their declaration in the class, so IBQuery1 receives the address of
// readTransaction before that object is constructed.
Tzad_krit::Tzad_krit(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1("IBQuery1", &dmV->IBDatabase1, &readTransaction, this)
    , readTransaction("TransactionRead", &dmV->IBDatabase1)
    , kat_("IBQueryKat", &dmV->IBDatabase1, &dmV->IBTransaction1, this)
    , raion_("IBQueryRaion", &dmV->IBDatabase1, &dmV->IBTransaction1, this)
    , lgot_("IBQueryLgot", &dmV->IBDatabase1, &dmV->IBTransaction1, this)
    , diag7_("IBQueryDiag7", &dmV->IBDatabase1, &dmV->IBTransaction1, this)
{
    setObjectName(QStringLiteral("zad_krit"));
    setWindowTitle(QStringLiteral("Создание запросов к базе данных (по случаям обращения)"));
    IBQuery1.fetchInSlices = true;  // the grid shows the first rows while the rest arrives
    // With rec_version a read takes the latest committed version of a row even while another
    // transaction is changing it; nowait reports a conflict at once instead of waiting for it to
    // clear.
    readTransaction.params = {QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                              QStringLiteral("nowait")};
    kat_.setSql(QStringLiteral("select * from SP_KAT order by NAME"));
    raion_.setSql(QStringLiteral("select * from SP_RAION order by NAME"));
    lgot_.setSql(QStringLiteral("select * from SP_LGOT order by NAME"));
    diag7_.setSql(QStringLiteral("select NOM7, KOD, NAME from DIAG7 order by KOD"));

    // The layout has to be installed first: buildCommands reaches it through layout() to place the
    // menu bar and the toolbar, and the toolbar lands above the splitter because it is added
    // earlier.
    auto* layout = new QVBoxLayout(this);
    buildCommands();
    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* area = Panel1 = new QWidget(splitter);
    area->setObjectName(QStringLiteral("Panel1"));
    buildLists(area);
    buildPanels(area);
    // Must run before the grid is handed to the splitter below, as it assigns DBGridEh1. The grid
    // is created as a child of the window and is reparented by addWidget.
    buildGrid();
    splitter->addWidget(area);
    splitter->addWidget(DBGridEh1);
    layout->addWidget(splitter, 1);

    // Deliberately in no layout: N6Click gives it the geometry of Panel1 and raises it, so the
    // text covers the criteria area without moving anything.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* textLayout = new QVBoxLayout(Panel3);
    Memo1 = new QPlainTextEdit(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse presses on the text arrive at the viewport, not at Memo1 itself. The scroll bar lies
    // outside the viewport, so scrolling with it leaves the text open.
    Memo1->viewport()->installEventFilter(this);
    textLayout->addWidget(Memo1);
    Panel3->hide();
    resize(1000, 700);
}

Tzad_krit::~Tzad_krit() = default;

bool Tzad_krit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonPress)
        Panel3->hide();  // a click on the text hides it
    // The press is not consumed after hiding the panel; it goes on to the base class like other
    // events.
    return ui::Form::eventFilter(watched, event);
}

void Tzad_krit::buildCommands()
{
    auto* menu = new QMenuBar(this);
    auto* tools = new QToolBar(this);
    // Creates one action, puts it in the menu and, when it has a hint, also on the toolbar. The
    // inner lambda copies the handler because it outlives this function. The action is returned so
    // that the caller can adjust it.
    auto command = [&](const char* name, const QString& text, const QString& hint, void (Tzad_krit::*handler)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint.isEmpty() ? text : hint);
        connect(action, &QAction::triggered, this, ui::guarded([this, handler] { (this->*handler)(); }));
        menu->addAction(action);
        if (!hint.isEmpty())
            tools->addAction(action);
        return action;
    };
    command("N1", QStringLiteral("Открыть"), QStringLiteral("Загрузить текст запроса из файла"), &Tzad_krit::N1Click)
        ->setVisible(false);
    command("N3", QStringLiteral("Сохранить"), QStringLiteral("Сохранить текст запроса"), &Tzad_krit::N3Click);
    command("N6", QStringLiteral("Текст"), QStringLiteral("Просмотреть текст запроса"), &Tzad_krit::N6Click);
    command("N4", QStringLiteral("Выполнить"), QStringLiteral("Выполнить запрос"), &Tzad_krit::N4Click);
    command("Exel1", QStringLiteral("Выгрузить в EXCEL"), QStringLiteral("Выгрузить в Excel результат запроса"),
            &Tzad_krit::Exel1Click);
    // The empty hint keeps this command off the toolbar, and its tooltip falls back to the menu
    // text.
    command("N5", QStringLiteral("Выход"), QString(), &Tzad_krit::reject);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menu);
    layout()->addWidget(tools);
}

void Tzad_krit::buildLists(QWidget* area)
{
    auto* box = new QGroupBox(QStringLiteral("Режим отбора"), area);
    box->setObjectName(QStringLiteral("RadioGroup2"));
    RadioButtonPersons = new QRadioButton(QStringLiteral("Кол-во человек"), box);
    RadioButtonCases = new QRadioButton(QStringLiteral("Кол-во случаев обращения"), box);
    // Checked before the signal is connected: the handler works on RxCheckListBox2 and DBGridEh1,
    // which are not created yet at this point.
    RadioButtonPersons->setChecked(true);
    auto* modes = new QHBoxLayout(box);
    modes->addWidget(RadioButtonPersons);
    modes->addWidget(RadioButtonCases);
    modes->addStretch();
    // One connection covers both directions. The buttons share a parent and exclude each other, so
    // choosing either one toggles this one exactly once.
    connect(RadioButtonPersons, &QRadioButton::toggled, this, ui::guarded([this] { RadioGroup2Click(); }));

    RxCheckListBox1 = new ui::TRxCheckListBox(area);
    RxCheckListBox1->setObjectName(QStringLiteral("RxCheckListBox1"));
    RxCheckListBox1->setItems(kCriteria);
    connect(RxCheckListBox1, &ui::TRxCheckListBox::clickCheck, this,
            ui::guarded([this](int position) { RxCheckListBox1ClickCheck(position); }));
    connect(RxCheckListBox1, &QListWidget::itemClicked, this, ui::guarded([this] { hideResult(); }));
    ListBox1 = new QListWidget(area);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // One blank row per criterion, so that a value text can later be set by position.
    for (int i = 0; i < kCriteria.size(); ++i)
        ListBox1->addItem(QString());
    RxCheckListBox2 = new ui::TRxCheckListBox(area);
    RxCheckListBox2->setObjectName(QStringLiteral("RxCheckListBox2"));
    RxCheckListBox2->setItems(outputFieldTexts());
    Button10 = ui::formButton(QStringLiteral("Button10"), QStringLiteral("Сформировать"), area);
    connect(Button10, &QPushButton::clicked, this, ui::guarded([this] { Button10Click(); }));

    auto* lists = new QHBoxLayout;
    lists->addWidget(RxCheckListBox1, 3);
    lists->addWidget(ListBox1, 2);
    lists->addWidget(RxCheckListBox2, 3);
    auto* column = new QVBoxLayout(area);
    column->addWidget(box);
    column->addLayout(lists, 1);
    column->addLayout(ui::buttonRow({}, {Button10}));
}

void Tzad_krit::buildGrid()
{
    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&DataSource1);
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setRowSelect(true);
    DBGridEh1->setMultiSelect(true);
    DBGridEh1->setTitleSortMarking(true);
    DBGridEh1->setIncrementalSearch(true);
    DBGridEh1->setTitleLines(2);
    DBGridEh1->setRowSizing(true);
    DBGridEh1->setFooterRowCount(1);
    connect(DBGridEh1, &ui::TDBGridEh::sortMarkingChanged, this,
            ui::guarded([this] { DBGridEh1SortMarkingChanged(); }));

    auto* exportAction = new QAction(QStringLiteral("Выгрузка в Excel"), DBGridEh1);
    exportAction->setObjectName(QStringLiteral("PopupExel1"));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut acts only while the grid itself has the focus, so Ctrl+C in a text field keeps
    // its usual meaning; the copy action below follows the same rule.
    exportAction->setShortcutContext(Qt::WidgetShortcut);
    connect(exportAction, &QAction::triggered, this, ui::guarded([this] { Exel1Click(); }));
    auto* copyAction = new QAction(QStringLiteral("Копировать в буфер"), DBGridEh1);
    copyAction->setObjectName(QStringLiteral("PopupN2"));
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, ui::guarded([this] { N2Click(); }));
    DBGridEh1->addAction(exportAction);
    DBGridEh1->addAction(copyAction);
    // The context menu is made from the actions added to the grid, so an action added there
    // appears in it without further code.
    DBGridEh1->setContextMenuPolicy(Qt::ActionsContextMenu);
    hideResult();
}

// Each showing clears the criteria; the panels keep their other controls.
void Tzad_krit::FormShow()
{
    // Flag, value text and tick are reset together, because they describe the same criterion and
    // must agree.
    for (int position = 0; position < int(critSet_.size()); ++position) {
        critSet_[size_t(position)] = false;
        ListBox1->item(position)->setText(QString());
        RxCheckListBox1->setChecked(position, false);
    }
    // Index -1 means nothing is selected, which differs from choosing an entry with an empty text.
    ComboBoxSex->setCurrentIndex(-1);
    EditAge->clear();
    ComboBoxNerab->setEditText(QString());
    EditCode->clear();
    CheckBox1->setChecked(false);
}

// Each time the builder becomes active again (its showing, and after the
// builder's own messages and the export's question): no result shown, no
// panel open, no output field ticked.
void Tzad_krit::FormActivate()
{
    hideResult();
    // The panels are hidden directly and closePanel is not called, so this step takes no value
    // from a panel that was open.
    for (QGroupBox* p : panels)
        p->hide();
    RxCheckListBox1->setEnabled(true);
    Button10->setEnabled(true);
    // As message() ends in FormActivate, the output fields have to be ticked again after each
    // message of the builder, while the criteria stay set.
    for (int position = 0; position < reports::kOutputFieldCount; ++position)
        RxCheckListBox2->setChecked(position, false);
    setCaseFields();
}

void Tzad_krit::RadioGroup2Click()
{
    hideResult();
    setCaseFields();
}

// Makes positions 19 to 25 selectable only when cases are counted. Needed after a mode change and
// on each activation.
void Tzad_krit::setCaseFields()
{
    const bool cases = mode() == reports::QueryMode::Cases;
    for (int position = reports::kFirstCaseField; position < reports::kOutputFieldCount; ++position) {
        QListWidgetItem* item = RxCheckListBox2->item(position);
        // Just the enabled bit changes; the other item flags and an existing tick remain.
        item->setFlags(cases ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    }
}

// Leaves IBQuery1 open with its text, so N6Click can still show it. presentResult has to undo both
// steps, enabling and showing.
void Tzad_krit::hideResult()
{
    DBGridEh1->setEnabled(false);
    DBGridEh1->hide();
}

reports::QueryMode Tzad_krit::mode() const
{
    return RadioButtonCases->isChecked() ? reports::QueryMode::Cases : reports::QueryMode::Persons;
}

// The result query is closed before its transaction ends. The check is needed because the window
// may be closed without a query having been run.
void Tzad_krit::FormClose()
{
    IBQuery1.close();
    if (readTransaction.inTransaction())
        readTransaction.commit();
    // Five of these lists belong to the data module, so other users of them find them closed
    // afterwards. The shared transaction itself is not ended here.
    for (db::Query* list : {&diag7_, &kat_, &raion_, &lgot_, &dmV->IBQuery47, &dmV->IBQuery48, &dmV->IBQuery50,
                            &dmV->IBQuery31, &dmV->IBQuery35})
        list->close();
}
