/*
 * Builds a row of tool buttons from one table and keeps their enabled states in step with the
 * dataset behind a data source. The followed dataset signals and the follower's changed callback
 * all lead to updateButtons(), which works out every state afresh instead of tracking single
 * changes. A click passes through click(), which drops it when the button may not act and shows
 * errors, and then through run(), which calls the dataset.
 */
#include "platform/ui/db_navigator.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/error_display.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

namespace ui {
namespace {

struct ButtonSpec {
    NavButton which;
    const char* objectName;
    const char* text;
    const char* hint;
};
// Buttons are laid out in table order. Each NavButton needs an entry here: updateButtons() looks
// up all of them, and button() throws std::out_of_range for a missing one.
constexpr ButtonSpec kButtons[] = {
    {NavButton::First, "nbFirst", "|<", "Первая запись"},
    {NavButton::Prior, "nbPrior", "<", "Предыдущая запись"},
    {NavButton::Next, "nbNext", ">", "Следующая запись"},
    {NavButton::Last, "nbLast", ">|", "Последняя запись"},
    {NavButton::Insert, "nbInsert", "+", "Вставить запись"},
    {NavButton::Delete, "nbDelete", "-", "Удалить запись"},
    {NavButton::Edit, "nbEdit", "^", "Изменить запись"},
    {NavButton::Post, "nbPost", "\u2713", "Сохранить изменения"},
    {NavButton::Cancel, "nbCancel", "x", "Отменить изменения"},
    {NavButton::Refresh, "nbRefresh", "\u21bb", "Обновить данные"},
};

}  // namespace

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent), follower_(this)
{
    // The braced list compiles only while its signals share one signature; a signal with other
    // arguments needs a follow() of its own.
    for (auto signal : {&db::Query::currentRowChanged, &db::Query::rowInserted, &db::Query::rowRemoved})
        follower_.follow(signal, [this] { updateButtons(); });
    follower_.follow(&db::Query::rowsReset, [this] { updateButtons(); });
    follower_.follow(&db::Query::stateChanged, [this] { updateButtons(); });
    follower_.changed = [this] { updateButtons(); };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonSpec& spec : kButtons) {
        auto* b = new QToolButton(this);
        b->setObjectName(spec.objectName);
        b->setText(QString::fromUtf8(spec.text));
        b->setToolTip(QString::fromUtf8(spec.hint));
        layout->addWidget(b);
        buttons_[spec.which] = b;
        connect(b, &QToolButton::clicked, this, [this, which = spec.which] { click(which); });
    }
    // Has to come after the loop, because it reads buttons_. Without a dataset yet, it disables
    // the whole row.
    updateButtons();
}

void TDBNavigator::setDataSource(db::DataSource* source)
{
    follower_.setDataSource(source);
}

void TDBNavigator::setVisibleButtons(std::initializer_list<NavButton> visible)
{
    // Each call replaces the previous choice, and an empty list hides all buttons. Hiding does not
    // disable: click() still works for a hidden button.
    for (auto& [which, b] : buttons_)
        b->setVisible(std::find(visible.begin(), visible.end(), which) != visible.end());
}

QToolButton* TDBNavigator::button(NavButton which) const
{
    return buttons_.at(which);
}

void TDBNavigator::click(NavButton which)
{
    // click() can be called directly, so the enabled state is tested here as well. run() relies on
    // this test when it dereferences the dataset.
    if (!follower_.dataSet() || !button(which)->isEnabled())
        return;
    // Dataset calls may throw, and an exception must not travel back through Qt's signal delivery.
    try {
        run(which);
    } catch (...) {
        showException(std::current_exception(), this);
    }
}

void TDBNavigator::run(NavButton which)
{
    db::Query& q = *follower_.dataSet();
    switch (which) {
    case NavButton::First: q.first(); break;
    case NavButton::Prior: q.prior(); break;
    case NavButton::Next: q.next(); break;
    case NavButton::Last: q.last(); break;
    // The dataset asks the bound controls for their pending edits before it
    // posts, whether for the button or before inserting.
    case NavButton::Insert: q.insert(); break;
    case NavButton::Edit: q.edit(); break;
    case NavButton::Post: q.post(); break;
    case NavButton::Cancel: q.cancel(); break;
    case NavButton::Refresh: q.refresh(); break;
    case NavButton::Delete:
        // With confirmDelete off no box appears; otherwise any answer but OK keeps the record.
        if (!confirmDelete || messageBox("Удалить запись?", MsgKind::Confirmation, mbOKCancel, this) == MsgResult::OK)
            q.deleteRecord();
        break;
    }
}

void TDBNavigator::updateButtons()
{
    const db::Query* q = follower_.dataSet();
    const bool active = q && q->active() && dataSource()->enabled;
    const bool browsing = active && q->state() == db::DataSetState::Browse;
    const bool editing = active && !browsing;
    const bool hasRows = active && !q->isEmpty();
    // hasRows is tested first, so a null or closed dataset is never asked for its position.
    // recNo() counts from 1. At record 50 of 50 fetched, Next stays enabled while fetching goes on
    // and is disabled once it has ended.
    const bool atFirst = !hasRows || q->bof() || q->recNo() <= 1;
    // Rows still to be fetched lie past the current one.
    const bool atLast = !hasRows || q->eof() || (!q->fetching() && q->recNo() >= q->fetchedCount());
    button(NavButton::First)->setEnabled(browsing && !atFirst);
    button(NavButton::Prior)->setEnabled(browsing && !atFirst);
    button(NavButton::Next)->setEnabled(browsing && !atLast);
    button(NavButton::Last)->setEnabled(browsing && !atLast);
    // Insert needs no row, so it also works on an empty dataset, and it stays enabled during an
    // edit, as Delete does.
    button(NavButton::Insert)->setEnabled(active);
    button(NavButton::Delete)->setEnabled(hasRows);
    button(NavButton::Edit)->setEnabled(browsing && hasRows);
    button(NavButton::Post)->setEnabled(editing);
    button(NavButton::Cancel)->setEnabled(editing);
    button(NavButton::Refresh)->setEnabled(browsing);
}

}  // namespace ui
