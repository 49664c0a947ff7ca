/*
 * Shows sections above subsections in two grids built by one routine and driven through the shared
 * pointers SprQuery3 and SprQuery4, which the caller sets before showing the window. Activation
 * opens the sections first and then the subsections; closing shuts them in the reverse order.
 * Changes are stored when the user enters the other grid, on command, or on closing. For
 * investigations, the window also passes the current section's key to the template book.
 */
#include "refbooks/two_level_book.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "refbooks/book_commands.h"
#include "refbooks/book_saving.h"
#include "refbooks/control_entry.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TForm8* Form8 = nullptr;

namespace {

// The first is the MenuMode in which "Шаблон" is offered; the second is the mode handed to the
// template book that this button opens.
constexpr int kInvestigationsMode = 41;
constexpr int kInvestigationTemplatesMode = 47;

// The platform's gradient colour of an active caption.
const char* const kTitleStyle = "QHeaderView::section { background-color: rgb(185, 209, 234); }";

QToolButton* rowButton(int number, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The grid owns the action, and its context menu policy turns the grid's action list into the
// pop-up menu, so the order of the calls is the order of the menu.
QAction* menuItem(QWidget* grid, const QString& text)
{
    auto* action = new QAction(text, grid);
    grid->addAction(action);
    return action;
}

// Storing one level alone: a failure discards that level's changes.
void saveLevel(db::Query* level)
{
    refbooks::saveBooks({level}, db::SaveVariant::CancelChanges);
}

}  // namespace

TForm8::TForm8(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Справочник"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->setAlignment(Qt::AlignCenter);

    const LevelControls sections = buildLevel(1, QStringLiteral("Раздел"), QStringLiteral("раздел"), SprQuery3);
    GroupBox1 = sections.box;
    DBGridEh1 = sections.grid;
    SpeedButton1 = sections.add;
    SpeedButton2 = sections.remove;
    SpeedButton3 = sections.correct;
    const LevelControls subsections =
        buildLevel(2, QStringLiteral("Подраздел"), QStringLiteral("подраздел"), SprQuery4);
    GroupBox2 = subsections.box;
    DBGridEh2 = subsections.grid;
    SpeedButton4 = subsections.add;
    SpeedButton5 = subsections.remove;
    SpeedButton6 = subsections.correct;

    Button4 = ui::formButton(QStringLiteral("Button4"), QStringLiteral("Шаблон"), GroupBox2);
    // Positions 0 to 2 hold the row buttons and 3 the stretch. Inserting at 3 puts "Шаблон"
    // straight after the row buttons and moves the stretch to 4.
    subsections.buttons->insertWidget(3, Button4);
    connect(Button4, &QPushButton::clicked, this, ui::guarded([this] { Button4Click(); }));

    Button1 = ui::formButton(QStringLiteral("Button1"), QStringLiteral("Выход"), this);
    Button2 = ui::formButton(QStringLiteral("Button2"), QStringLiteral("Сохранить"), this);
    Button3 = ui::formButton(QStringLiteral("Button3"), QStringLiteral("Отменить"), this);
    connect(Button1, &QPushButton::clicked, this, &TForm8::reject);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm8::Button3Click);

    QHBoxLayout* bottom = ui::buttonRow({}, {Button1, Button2, Button3});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(bottom);
    resize(795, 695);
}

// One level: its grid, its three row buttons and its pop-up menu. `level`
// is the application-wide reference (SprQuery3 or SprQuery4) that the
// caller sets before showing the book; it is read at each command.
TForm8::LevelControls TForm8::buildLevel(int number, const QString& caption, const QString& levelName,
                                         db::Query* const& level)
{
    LevelControls c;
    c.box = new QGroupBox(caption, this);
    c.box->setObjectName(QStringLiteral("GroupBox%1").arg(number));
    c.grid = new ui::TDBGridEh(c.box);
    c.grid->setObjectName(QStringLiteral("DBGridEh%1").arg(number));
    c.grid->setIncrementalSearch(true);
    c.grid->setTitleSortMarking(false);
    c.grid->horizontalHeader()->setStyleSheet(QString::fromLatin1(kTitleStyle));
    // Lets the form's eventFilter see the user entering this grid, which is what triggers the
    // store of the other level.
    c.grid->installEventFilter(this);
    // Buttons 1 to 3 belong to the sections, 4 to 6 to the subsections.
    const int first = 3 * (number - 1) + 1;
    // For level 2, first is 3 * (2 - 1) + 1 = 4, which gives SpeedButton4, SpeedButton5 and
    // SpeedButton6.
    c.add = rowButton(first, QStringLiteral("+"), QStringLiteral("Добавить запись"), c.box);
    c.remove = rowButton(first + 1, QStringLiteral("-"), QStringLiteral("Удалить заппись"), c.box);
    c.correct = rowButton(first + 2, QStringLiteral("^"), QStringLiteral("Корректировать запись"), c.box);

    // The lambdas capture the shared pointer itself, not its present value, so they follow the
    // caller when it chooses another query after the form is built. They run long after this
    // method returns, so the argument must be a variable that outlives the form; a temporary
    // pointer would dangle.
    const auto addRow = ui::guarded([&level] { level->insert(); });
    const auto deleteRow = ui::guarded([&level] { level->deleteRecord(); });
    const auto correctRow = ui::guarded([&level] { level->edit(); });
    connect(c.add, &QToolButton::clicked, this, addRow);
    connect(c.remove, &QToolButton::clicked, this, deleteRow);
    connect(c.correct, &QToolButton::clicked, this, correctRow);

    c.grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuItem(c.grid, QStringLiteral("Добавить ") + levelName), &QAction::triggered, this, addRow);
    connect(menuItem(c.grid, QStringLiteral("Удалить ") + levelName), &QAction::triggered, this, deleteRow);
    connect(menuItem(c.grid, QStringLiteral("Корректировать ") + levelName), &QAction::triggered, this, correctRow);
    connect(menuItem(c.grid, QStringLiteral("Сохранить изменения")), &QAction::triggered, this,
            [&level] { saveLevel(level); });
    connect(menuItem(c.grid, QStringLiteral("Отменить изменения")), &QAction::triggered, this,
            ui::guarded([&level] { refbooks::discardChanges(*level); }));
    connect(menuItem(c.grid, QStringLiteral("Выход")), &QAction::triggered, this, &TForm8::reject);

    // The row is handed back in the result so that the constructor can insert "Шаблон" into the
    // second level.
    c.buttons = new QHBoxLayout;
    c.buttons->addWidget(c.add);
    c.buttons->addWidget(c.remove);
    c.buttons->addWidget(c.correct);
    c.buttons->addStretch();
    auto* boxLayout = new QVBoxLayout(c.box);
    boxLayout->addLayout(c.buttons);
    boxLayout->addWidget(c.grid);
    return c;
}

void TForm8::FormActivate()
{
    // Old columns go before the reopening because the caller may have set another book with other
    // fields. The sections are opened first, since the subsections shown belong to the current
    // section.
    DBGridEh1->clearColumns();
    SprQuery3->reopen();
    DBGridEh2->clearColumns();
    SprQuery4->reopen();
}

void TForm8::FormShow()
{
    // Decided at each showing and not in the constructor, because the same form serves several
    // books.
    Button4->setVisible(MenuMode == kInvestigationsMode);
}

// Entering one level's grid stores the other level.
bool TForm8::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched and still goes on to the base class, so the grid handles it as
    // usual. The result of the store is not used: after a failure the user still enters the grid,
    // with the other level's changes discarded.
    if (refbooks::isControlEntry(event)) {
        if (watched == DBGridEh2)
            saveLevel(SprQuery3);
        else if (watched == DBGridEh1)
            saveLevel(SprQuery4);
    }
    return ui::Form::eventFilter(watched, event);
}

void TForm8::Button2Click()
{
    // The closing step doubles as the save of both levels. Its result matters only for closing, so
    // it is ignored here and the window stays open.
    FormCloseQuery();
}

void TForm8::Button3Click()
{
    // Undoes both levels, whereas the pop-up menu's "Отменить изменения" undoes only the level of
    // its own grid.
    refbooks::discardChanges(*SprQuery3);
    refbooks::discardChanges(*SprQuery4);
}

// The templates of the whole current section, whichever investigation of
// it is current.
void TForm8::Button4Click()
{
    // With section "A" and subsection "B" current, the caption ends in "A\B". The subsection
    // appears in the caption only and does not narrow the list.
    const QString caption = QStringLiteral("Шаблоны исследований  ") +
                            SprQuery3->fieldByName(QStringLiteral("NAME")).asString() + QLatin1Char('\\') +
                            SprQuery4->fieldByName(QStringLiteral("NAME")).asString();
    // The parameter has to be in place before the book is shown on DataSource60. Each pair passed
    // below is a caption and the field displayed under it.
    dmV->IBQuery60.paramByName(QStringLiteral("n_issl"))
        .setValue(SprQuery3->fieldByName(QStringLiteral("N_ISSL")).value());
    refbooks::showTemplateBook(kInvestigationTemplatesMode, caption, dmV->DataSource60,
                               {QStringLiteral("Описание"), QStringLiteral("Opisan")},
                               {QStringLiteral("Заключение"), QStringLiteral("Resume")});
}

// Both levels in one save; a failure discards the changes of both.
bool TForm8::FormCloseQuery()
{
    // A false result keeps the window open, and the user then sees the data without the discarded
    // changes.
    return refbooks::saveBooks({SprQuery3, SprQuery4}, db::SaveVariant::CancelChanges);
}

void TForm8::FormClose()
{
    SprQuery4->close();
    SprQuery3->close();
}
