/*
 * Shows whatever book the caller has put in SprQuery2 and, in the pick modes of MenuMode, lets the
 * user tick rows as an answer. Each activation resets the window and reopens the book. Closing
 * first turns the ticks into a result, then discards pending changes, closes the query and
 * restores its order. The result goes back through SprResult, SprResult2 or new rows of SprQuery3,
 * so the caller must set the mode and queries before showing the window and read the result after
 * it closes.
 */
#include "refbooks/universal_book.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/export/grid_export.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "refbooks/book_saving.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>

Tun_spr* un_spr = nullptr;

namespace {

// The modes in which column 0 is the tick flag VIB shown as a check box.
constexpr int kPickModes[] = {7, 8, 9, 10, 11, 12, 13, 14, 17, 18};
constexpr int kTemplateCorrectionMode = 17;

// The listed modes are exactly those for which collectResult has a case. A new pick mode needs an
// entry in both places, or its ticks are either not offered as check boxes or not collected.
bool isPickMode(int mode)
{
    return std::find(std::begin(kPickModes), std::end(kPickModes), mode) != std::end(kPickModes);
}

// Compares with the same "1" that makeTickColumn gives the check box for its ticked state; another
// value, such as "0", counts as not ticked.
bool isTicked(db::Query& book)
{
    return book.fieldByName(QStringLiteral("VIB")).asString() == QLatin1String("1");
}

// Visits the ticked rows from the first to the last until `visit` says stop.
void forEachTicked(db::Query& book, const std::function<bool(db::Query&)>& visit)
{
    // A tick just made may still sit in a row being edited. Posting it first lets the walk below
    // see it.
    book.post();
    // Keeps the grid from following the cursor through each row of the walk. The walk does not
    // return to the starting row: it ends on the row where the visit stopped, or past the last
    // one.
    book.disableControls();
    try {
        for (book.first(); !book.eof(); book.next())
            if (isTicked(book) && !visit(book))
                break;
    } catch (...) {
        // The controls must be enabled again on this path too, or the grid would stay frozen after
        // an error in a visit.
        book.enableControls();
        throw;
    }
    book.enableControls();
}

}  // namespace

Tun_spr::Tun_spr(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("un_spr"));
    setWindowTitle(QStringLiteral("Справочник"));

    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setTitleSortMarking(true);
    connect(DBGridEh1, &ui::TDBGridEh::sortMarkingChanged, this, &Tun_spr::DBGridEh1SortMarkingChanged);

    Exel1 = new QAction(QStringLiteral("Выгрузка в Excel"), DBGridEh1);
    Exel1->setObjectName(QStringLiteral("Exel1"));
    Exel1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E works only while the focus is in the grid or one of its children, so it does not act
    // from the search box or the memos.
    Exel1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGridEh1->addAction(Exel1);
    DBGridEh1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Exel1, &QAction::triggered, this, &Tun_spr::Exel1Click);

    auto* bookArea = new QWidget(this);
    auto* bookLayout = new QVBoxLayout(bookArea);
    bookLayout->setContentsMargins(0, 0, 0, 0);
    bookLayout->addWidget(DBGridEh1, 1);
    bookLayout->addWidget(buildButtonPanel());

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(bookArea);
    splitter->addWidget(buildTemplatePanel());
    splitter->setStretchFactor(0, 1);
    // Handle 1 lies between the two widgets; handle 0 is never shown by QSplitter. It can be
    // fetched only after both widgets have been added.
    Splitter1 = splitter->handle(1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Panel1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(720, 520);
}

QWidget* Tun_spr::buildButtonPanel()
{
    auto* panel = new QWidget(this);
    DBNavigator1 = new ui::TDBNavigator(panel);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons({ui::NavButton::Insert, ui::NavButton::Delete, ui::NavButton::Edit});

    Button2 = ui::formButton(QStringLiteral("Button2"), QStringLiteral("Запомнить"), panel);
    Button4 = ui::formButton(QStringLiteral("Button4"), QStringLiteral("Отменить"), panel);
    Button1 = ui::formButton(QStringLiteral("Button1"), QStringLiteral("Выход"), panel);
    QFont bold = Button1->font();
    bold.setBold(true);
    Button1->setFont(bold);
    Button3 = ui::formButton(QStringLiteral("Button3"), QStringLiteral("Поиск"), panel);
    Button5 = ui::formButton(QStringLiteral("Button5"), QStringLiteral("Корректировать шаблон"), panel);
    Button5->hide();
    Label1 = new QLabel(QStringLiteral("Введите символы"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The form's eventFilter turns the loss of focus here into Edit1Exit, which hides the search
    // again.
    Edit1->installEventFilter(this);

    connect(Button2, &QPushButton::clicked, this, &Tun_spr::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tun_spr::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &Tun_spr::reject);
    connect(Button3, &QPushButton::clicked, this, &Tun_spr::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &Tun_spr::Button5Click);
    connect(Edit1, &QLineEdit::textChanged, this, &Tun_spr::Edit1Change);

    panel->setLayout(ui::buttonRow({DBNavigator1, Button2, Button4, Button1, Button3, Label1, Edit1, Button5}));
    return panel;
}

QWidget* Tun_spr::buildTemplatePanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The memo pointer is taken by reference, so one lambda both builds the box and fills in the
    // member DBMemo1 or DBMemo2.
    const auto memoBox = [this](const QString& boxName, const QString& memoName, ui::TDBMemo*& memo) {
        auto* box = new QGroupBox(Panel1);
        box->setObjectName(boxName);
        memo = new ui::TDBMemo(box);
        memo->setObjectName(memoName);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(memo);
        return box;
    };
    GroupBox1 = memoBox(QStringLiteral("GroupBox1"), QStringLiteral("DBMemo1"), DBMemo1);
    GroupBox2 = memoBox(QStringLiteral("GroupBox2"), QStringLiteral("DBMemo2"), DBMemo2);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    return Panel1;
}

// The book is prepared each time a caller shows the window.
void Tun_spr::FormActivate()
{
    DBGridEh1->clearColumns();  // they follow the book's visible fields again
    DBGridEh1->clearSortMarkers();
    showSearch(false);
    DBGridEh1->setFocus();

    // Remembers which query this showing opened, so that FormClose cleans up that one even if
    // SprQuery2 has since been pointed elsewhere. A non-null value also marks a showing that still
    // has to be closed.
    book_ = SprQuery2;
    // Must come before the user can sort by the titles, because FormClose returns the query to the
    // order noted here.
    order_.remember(*SprQuery2);
    SprQuery2->reopen();

    DBNavigator1->show();
    Button2->show();
    Button3->show();
    Button4->show();
    Button5->hide();
    if (isPickMode(MenuMode))
        makeTickColumn();
    if (MenuMode == kTemplateCorrectionMode)
        Button5->show();
}

// Relies on VIB being the first visible field of the book. A grid without columns is left as it
// is. The values "1" and "0" must stay in step with isTicked.
void Tun_spr::makeTickColumn()
{
    if (DBGridEh1->columnCount() > 0)
        DBGridEh1->column(0).setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
}

// "Запомнить": a failed save discards the book's changes, and the window
// stays on the reopened data either way. The grid's columns, the tick
// column among them, outlast the reopening.
void Tun_spr::Button2Click()
{
    // With nothing to store, the book is not reopened either.
    if (!refbooks::hasUnsavedChanges(*SprQuery2))
        return;
    refbooks::saveBooks({SprQuery2}, db::SaveVariant::CancelChanges);
    SprQuery2->reopen();
}

void Tun_spr::Button4Click()
{
    refbooks::discardChanges(*SprQuery2);
}

void Tun_spr::Button3Click()
{
    // The box has to be visible and enabled before it can take the focus. Clearing text left from
    // an earlier search also runs Edit1Change, which moves the book to its first row.
    showSearch(true);
    Edit1->clear();
    Edit1->setFocus();
}

void Tun_spr::showSearch(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1)}) {
        w->setVisible(visible);
        w->setEnabled(visible);
    }
}

void Tun_spr::Edit1Change()
{
    const QString text = Edit1->text();
    if (text.isEmpty()) {
        SprQuery2->first();
        return;
    }
    // Without a current cell the column is -1, and the search then uses column 0; with the cursor
    // in column 2 it searches column 2.
    const int column = std::max(DBGridEh1->currentIndex().column(), 0);
    DBGridEh1->locateText(column, text);
}

void Tun_spr::Edit1Exit()
{
    showSearch(false);
}

bool Tun_spr::eventFilter(QObject* watched, QEvent* event)
{
    // Focus leaving a box that is already hidden is ignored. The event still goes on to the base
    // class, so the box finishes its own handling.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && Edit1->isVisible())
        Edit1Exit();
    return ui::Form::eventFilter(watched, event);
}

// An empty second.field means there is one text only: the second box is hidden and its memo
// detached from the source, so it cannot be bound without a field.
void Tun_spr::showTemplatePanel(db::DataSource* source, const TemplateText& first, const TemplateText& second)
{
    Panel1->show();
    Splitter1->show();
    GroupBox1->setTitle(first.caption);
    DBMemo1->setDataSource(source);
    DBMemo1->setDataField(first.field);
    GroupBox2->setVisible(!second.field.isEmpty());
    GroupBox2->setTitle(second.caption);
    DBMemo2->setDataSource(second.field.isEmpty() ? nullptr : source);
    DBMemo2->setDataField(second.field);
}

// Detaching the memos as well as hiding them stops them from following the rows of the source they
// were last given.
void Tun_spr::hideTemplatePanel()
{
    Panel1->hide();
    Splitter1->hide();
    DBMemo1->setDataSource(nullptr);
    DBMemo2->setDataSource(nullptr);
}

// Mode 17: the doctor corrects the examination template before picking it.
void Tun_spr::Button5Click()
{
    showTemplatePanel(&dmV->DataSource25, {QStringLiteral("Осмотр"), QStringLiteral("Text")});
    setWindowState(windowState() | Qt::WindowMaximized);
    // The template text can now be edited, so storing and undoing are made available whatever
    // state the buttons were in.
    Button2->setEnabled(true);
    Button4->setEnabled(true);
}

// The order asked for by the title markers becomes the last line of the
// book's query for this showing only; closing puts the design order back.
// Changes not stored are dropped by the reopening, as by closing.
void Tun_spr::DBGridEh1SortMarkingChanged()
{
    refbooks::discardChanges(*SprQuery2);
    order_.apply(*DBGridEh1);
}

void Tun_spr::Exel1Click()
{
    TO_Exel(*DBGridEh1);
}

// A result that cannot be collected (a row the caller's dataset refuses)
// is shown; the book closes all the same, so the user is never held in it.
void Tun_spr::FormClose()
{
    // Nothing is open if the window was never activated or has already been closed, so a repeated
    // call does nothing.
    if (!book_)
        return;
    try {
        // Has to run before the changes are discarded: ticks that were not stored exist only as
        // pending changes, and the result would come out empty.
        collectResult();
    } catch (...) {
        ui::showException(std::current_exception(), this);
    }
    refbooks::discardChanges(*book_);
    book_->close();
    order_.restore();
    DBGridEh1->clearSortMarkers();
    book_ = nullptr;
}

void Tun_spr::collectResult()
{
    // The mode decides the form of the answer: joined names, new rows in SprQuery3, or the text of
    // one row. In other modes nothing is collected and SprResult keeps its earlier value.
    switch (MenuMode) {
    case 7:
    case 8:
    case 9:
    case 14: collectNames(QStringLiteral(", ")); break;
    case 10: collectNames(QStringLiteral(" ")); break;
    case 11: insertTicked(QStringLiteral("N_PRBOL")); break;
    case 12:
    case 17:
    case 18: collectFirstTicked(); break;
    case 13:
        // Mode 13 also empties the text result, while mode 11 leaves SprResult untouched.
        SprResult.clear();
        insertTicked(QStringLiteral("N_PRDIAG"));
        break;
    default: break;
    }
}

void Tun_spr::collectNames(const QString& separator)
{
    // The separator follows each name, the last one included: ticked rows "A" and "B" with ", "
    // give "A, B, ". With no ticks the result is empty.
    SprResult.clear();
    forEachTicked(*book_, [&separator](db::Query& book) {
        SprResult += book.fieldByName(QStringLiteral("Name")).asString() + separator;
        return true;
    });
}

// A template: the first ticked row's text (description and conclusion for
// investigation templates).
void Tun_spr::collectFirstTicked()
{
    const bool investigation = MenuMode == 18;
    // Cleared first, so that no ticked row gives an empty result and not the text of an earlier
    // pick. SprResult2 is touched in mode 18 only.
    SprResult.clear();
    if (investigation)
        SprResult2.clear();
    forEachTicked(*book_, [investigation](db::Query& book) {
        if (investigation) {
            SprResult = book.fieldByName(QStringLiteral("Opisan")).asString();
            SprResult2 = book.fieldByName(QStringLiteral("Resume")).asString();
        } else {
            SprResult = book.fieldByName(QStringLiteral("Text")).asString();
        }
        // Stops the walk after the first ticked row; further ticks are ignored.
        return false;
    });
}

// Each ticked row becomes a new row of SprQuery3 carrying its key; the last
// one stays in insert state for the caller to save.
void Tun_spr::insertTicked(const QString& keyField)
{
    forEachTicked(*book_, [&keyField](db::Query& book) {
        // Completes the row inserted on the previous visit. With three ticked rows, the first two
        // are posted here and the third is left open; on the first visit this settles whatever row
        // was being edited before.
        SprQuery3->post();
        SprQuery3->insert();
        // The key field must have the same name in the book and in SprQuery3.
        SprQuery3->fieldByName(keyField).setValue(book.fieldByName(keyField).value());
        return true;
    });
}
