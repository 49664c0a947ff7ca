/*
 * Edits which members belong to which group, with groups on top, candidates at lower left and the
 * current group's members at lower right. The datasets arrive through the shared SprQuery and
 * SprSource globals, which showGroupEditor sets before the form is shown, and FormActivate binds
 * them to the grids. Group rows are applied at once without a commit; refbooks::saveBooks commits
 * them together with the members. Closing saves first, then puts back the ordering that the title
 * markers changed.
 */
#include "refbooks/group_editor.h"

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "refbooks/book_saving.h"
#include "settings/shared_settings.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

TForm12* Form12 = nullptr;

namespace {

QToolButton* hintButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

ui::TDBGridEh* grid(const QString& name, QWidget* parent)
{
    auto* g = new ui::TDBGridEh(parent);
    g->setObjectName(name);
    g->setIncrementalSearch(true);
    // Sort marking is off by default here; the constructor turns it on for the groups grid alone,
    // the one whose ordering groupsOrder_ manages.
    g->setTitleSortMarking(false);
    return g;
}

}  // namespace

TForm12::TForm12(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Группы препаратов"));
    freeOnClose(Form12);

    DBGridEh1 = grid(QStringLiteral("DBGridEh1"), this);
    DBGridEh1->setTitleSortMarking(true);
    connect(DBGridEh1, &ui::TDBGridEh::sortMarkingChanged, this, &TForm12::DBGridEh1SortMarkingChanged);
    SpeedButton1 =
        hintButton(QStringLiteral("SpeedButton1"), QStringLiteral("+"), QStringLiteral("Добавить группу"), this);
    SpeedButton2 =
        hintButton(QStringLiteral("SpeedButton2"), QStringLiteral("-"), QStringLiteral("Удалить группу"), this);

    DBGridEh3 = grid(QStringLiteral("DBGridEh3"), this);
    DBGridEh3->setReadOnly(true);
    // A double click on a candidate does the same as the ">" button.
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this,
            ui::guarded([this](const QModelIndex&) { SpeedButton3Click(); }));

    SpeedButton3 = hintButton(QStringLiteral("SpeedButton3"), QStringLiteral(">"),
                              QStringLiteral("Добавить в выбранную группу"), this);
    SpeedButton4 = hintButton(QStringLiteral("SpeedButton4"), QStringLiteral("<"),
                              QStringLiteral("Удалить из выбранной группы"), this);
    SpeedButton5 =
        hintButton(QStringLiteral("SpeedButton5"), QStringLiteral("\u2713"), QStringLiteral("Запомнить "), this);
    DBGridEh2 = grid(QStringLiteral("DBGridEh2"), this);
    DBGridEh2->setIncrementalSearch(false);

    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    // Needs no ui::guarded, since saveBooks catches and shows its own errors; the lambda drops the
    // returned flag, which matters to FormClose.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });

    auto* groupButtons = new QVBoxLayout;
    groupButtons->addWidget(SpeedButton1);
    groupButtons->addWidget(SpeedButton2);
    groupButtons->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(SpeedButton3);
    middle->addWidget(SpeedButton4);
    middle->addWidget(SpeedButton5);
    middle->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(DBGridEh1, 0, 0, 1, 3);
    layout->addLayout(groupButtons, 0, 3);
    layout->addWidget(DBGridEh3, 1, 0);
    layout->addLayout(middle, 1, 1);
    // Spans columns 2 and 3, so the members grid also fills the space below the group buttons in
    // column 3.
    layout->addWidget(DBGridEh2, 1, 2, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 2);
    resize(823, 680);
}

// SprQuery3 and the three sources must be set by now. The groups' ordering line is remembered
// here, before a title marker can replace it.
void TForm12::FormActivate()
{
    DBGridEh1->setDataSource(SprSource3);
    DBGridEh3->setDataSource(SprSource5);
    DBGridEh2->setDataSource(SprSource4);
    groupsOrder_.remember(*SprQuery3);
}

// A new group is stored at once (without a commit), so that members can
// be added to it; the user types its name in the grid.
void TForm12::SpeedButton1Click()
{
    SprQuery3->insert();
    SprQuery3->applyUpdates();
}

// Deleted at once, without a question; the group's members stay.
void TForm12::SpeedButton2Click()
{
    SprQuery3->deleteRecord();
    SprQuery3->applyUpdates();
}

// The current candidate joins the current group and is stored at once.
void TForm12::SpeedButton3Click()
{
    SprQuery4->insert();
    // The members are read afresh only after a successful save; after an error the new row is kept
    // for another try.
    if (refbooks::saveBooks({SprQuery4}, db::SaveVariant::KeepChanges))
        SprQuery4->reopen();
}

void TForm12::SpeedButton4Click()
{
    // The removal stays pending until the next save of SprQuery4, by the save button, by closing,
    // or by adding another member.
    SprQuery4->deleteRecord();
}

// The members, then the groups, in one save; an error is shown and the
// changes stay for another try.
bool TForm12::SpeedButton5Click()
{
    return refbooks::saveBooks({SprQuery4, SprQuery3}, db::SaveVariant::KeepChanges);
}

void TForm12::DBGridEh1SortMarkingChanged()
{
    // Writes the marked order into the last line of the groups' SQL and reopens that dataset.
    groupsOrder_.apply(*DBGridEh1);
}

// Closing stores as "Запомнить " does; a failed store has shown its error
// and the window stays open.
void TForm12::FormClose()
{
    if (!SpeedButton5Click())
        throw db::Abort();
    // Comes after the store because putting the design line back can reopen the groups dataset,
    // and a failed store must leave its pending changes untouched.
    groupsOrder_.restore();
}
