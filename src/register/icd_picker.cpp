/*
 * Searches the DIAG7 list while the user types, lets rows be ticked and turns the ticks into new
 * rows of another dataset on closing. Each text change builds an icd::Search, from which runSearch
 * rewrites the SQL and reopens the list; a double click flips VIB in the list's cache; FormClose
 * copies the ticks, saves the target and drops the cache. The globals SprQuery6 and InsertPicked
 * decide where the ticks go and whether they are copied, so they must be set before the picker
 * closes.
 */
#include "register/icd_picker.h"

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"
#include "platform/db/unit_of_work.h"
#include "platform/text/strings.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "refbooks/book_saving.h"
#include "settings/shared_settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm35* Form35 = nullptr;

namespace icd {

namespace {

QString contained(const QString& value)
{
    return QLatin1Char('%') + value + QLatin1Char('%');
}

// Conditions on d7.name joined by "or", each with its own parameter.
QString anyOf(const QStringList& patterns, const QString& prefix, Search& search)
{
    QStringList terms;
    for (const QString& pattern : patterns) {
        // The size is taken before the term is added, so the prefix "n" gives n1, n2 and so on.
        // Each group in a statement needs its own prefix, or their parameter names would clash.
        const QString name = prefix + QString::number(terms.size() + 1);
        terms << QStringLiteral("d7.name like :%1").arg(name);
        search.names << name;
        search.values << pattern;
    }
    // The brackets keep the "or" terms together when a second group follows with "and".
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

}  // namespace

// Spells out the case variants as separate patterns, so the match doesn't rely on "like" ignoring
// case. For "острый бронхит" the first group gets n1 to n7, among them "ОСТРЫЙ БРОНХИТ%" and
// "%острый%", and the second gets w1 to w3, among them "%бронхит%"; a name needs a match in both.
// A third word counts only in the patterns made from the whole text.
Search nameSearch(const QString& text)
{
    Search search;
    // The empty condition tells runSearch to leave the current list alone.
    if (text.trimmed().isEmpty())
        return search;
    const QString blank = QStringLiteral(" ");
    const QString first = text::wordN(1, text, blank);
    const QString second = text::wordN(2, text, blank);
    search.where = QStringLiteral("where ") +
                   anyOf({text.toUpper() + QLatin1Char('%'), text + QLatin1Char('%'),
                          text::capitalizeWord(text) + QLatin1Char('%'), contained(first), contained(first.toUpper()),
                          contained(first.toLower()), contained(text::capitalizeWord(text))},
                         QStringLiteral("n"), search);
    if (!second.isEmpty()) {
        search.where += QStringLiteral(" and ") +
                        anyOf({contained(second), contained(second.toUpper()), contained(second.toLower())},
                              QStringLiteral("w"), search);
    }
    search.orderBy = QStringLiteral("order by d7.name");
    return search;
}

// "starting with" takes no wildcards, so the text is passed without a percent sign. The test is
// for empty, not blank: a single space is searched for.
Search codeSearch(const QString& text)
{
    Search search;
    if (text.isEmpty())
        return search;
    search.where = QStringLiteral("where d7.KOD starting with :kod");
    search.names << QStringLiteral("kod");
    search.values << text;
    search.orderBy = QStringLiteral("order by d7.KOD");
    return search;
}

}  // namespace icd

namespace {

QLineEdit* searchBox(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->hide();
    return edit;
}

}  // namespace

TForm35::TForm35(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1(QStringLiteral("IBQuery1"), &dmV->IBDatabase1, &dmV->IBTransaction1, this)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery1, this)
{
    freeOnClose(Form35);
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Выбор диагноза"));

    // The ticks live in the cache only: the update statements exist so the
    // rows can be changed, and the cache is dropped before every close.
    data::storeIn(IBQuery1, data::tables::DIAG7);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Поиск по наименованию"), panel);
    BitBtn3 = ui::formButton(QStringLiteral("BitBtn3"), QStringLiteral("Поиск по коду"), panel);
    Edit1 = searchBox(QStringLiteral("Edit1"), panel);
    Edit2 = searchBox(QStringLiteral("Edit2"), panel);
    Edit2->setMaxLength(10);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn3);
    row->addWidget(Edit1, 1);
    row->addWidget(Edit2, 1);

    // Has no data source yet; runSearch attaches it once the first list is open.
    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // The tick isn't edited in place: DBGridEh1DblClick changes VIB.
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setRowSelect(true);
    DBGridEh1->addColumn(QStringLiteral("VIB")).setTitle(QStringLiteral("Выбор")).setCheckBox();
    DBGridEh1->addColumn(QStringLiteral("Kod")).setTitle(QStringLiteral("Код"));
    DBGridEh1->addColumn(QStringLiteral("Name")).setTitle(QStringLiteral("Наименование")).setWidth(520);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(DBGridEh1, 1);
    resize(760, 520);

    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    connect(Edit1, &QLineEdit::textChanged, this, ui::guarded([this] { Edit1Change(); }));
    connect(Edit2, &QLineEdit::textChanged, this, ui::guarded([this] { Edit2Change(); }));
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridEh1DblClick(); }));
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

// Clearing a filled box fires its change handler, but an empty text gives an empty search, so the
// list and its ticks stay.
void TForm35::FormActivate()
{
    Edit1->clear();
    Edit2->clear();
}

void TForm35::BitBtn1Click()
{
    showSearchBox(Edit1, Edit2);
}

void TForm35::BitBtn3Click()
{
    showSearchBox(Edit2, Edit1);
}

// The hidden box keeps its text, and showing it again starts no search until that text changes.
void TForm35::showSearchBox(QLineEdit* shown, QLineEdit* hidden)
{
    hidden->hide();
    shown->show();
    shown->setFocus();
}

void TForm35::Edit1Change()
{
    runSearch(icd::nameSearch(Edit1->text()));
}

void TForm35::Edit2Change()
{
    runSearch(icd::codeSearch(Edit2->text()));
}

// Every search starts the list afresh: ticks given so far are dropped.
void TForm35::runSearch(const icd::Search& search)
{
    if (search.where.isEmpty())
        return;
    closeList();
    IBQuery1.setSql(QStringList{QStringLiteral("Select d7.* from DIAG7 d7"), search.where, search.orderBy});
    // Names and values run in parallel: value i belongs to parameter i. The SQL must be set first,
    // since the parameters are looked up by the names in it.
    for (int i = 0; i < search.names.size(); ++i)
        IBQuery1.paramByName(search.names.at(i)).setAsString(search.values.at(i));
    IBQuery1.open();
    DBGridEh1->setDataSource(&DataSource1);
}

void TForm35::Edit1Exit()
{
    Edit1->hide();
}

void TForm35::Edit2Exit()
{
    Edit2->hide();
}

bool TForm35::eventFilter(QObject* watched, QEvent* event)
{
    // Any reason for losing the focus hides the box, a switch to another window included. The list
    // found so far stays.
    if (event->type() == QEvent::FocusOut) {
        if (watched == Edit1 && Edit1->isVisible())
            Edit1Exit();
        else if (watched == Edit2 && Edit2->isVisible())
            Edit2Exit();
    }
    return ui::Form::eventFilter(watched, event);
}

// "0" and "1" swap; any other value (a NULL tick) stays as it is.
void TForm35::DBGridEh1DblClick()
{
    if (!IBQuery1.active() || IBQuery1.isEmpty())
        return;
    const QString tick = IBQuery1.fieldByName(QStringLiteral("VIB")).asString();
    if (tick != QLatin1String("0") && tick != QLatin1String("1"))
        return;
    IBQuery1.edit();
    IBQuery1.fieldByName(QStringLiteral("VIB"))
        .setAsString(tick == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
    IBQuery1.post();
}

// Closing inserts what was ticked and frees the picker; an error of the
// save is shown and the picker closes all the same, the insertions staying
// in the target's cache for its next save.
void TForm35::FormClose()
{
    // Must run before closeList, which discards the ticks this step reads.
    ui::runGuarded([this] { storeTicked(); }, parentWidget());
    closeList();
}

// The two steps are independent. Copying needs an open list and InsertPicked equal to 1, and then
// SprQuery6 must be set; the save runs whenever SprQuery6 has unsaved changes, including those
// made before the picker opened.
void TForm35::storeTicked()
{
    if (IBQuery1.active() && InsertPicked == 1)
        insertTicked();
    if (SprQuery6 && refbooks::hasUnsavedChanges(*SprQuery6)) {
        {
            // The inner block ends the unit of work before the query is reopened. If the save
            // throws, the reopen is skipped and the insertions aren't lost with it.
            db::UnitOfWork work(*SprQuery6);
            work.save({SprQuery6});
        }
        SprQuery6->reopen();
    }
}

void TForm35::insertTicked()
{
    // Keeps the grid from following the cursor through the whole list. Both ways out, normal and
    // by exception, must enable the controls again.
    IBQuery1.disableControls();
    try {
        for (IBQuery1.first(); !IBQuery1.eof(); IBQuery1.next()) {
            if (IBQuery1.fieldByName(QStringLiteral("VIB")).asString() != QLatin1String("1"))
                continue;
            // Posts what the previous pass left open. With three ticks, the first two new rows are
            // posted here and the third is still in insert state when the loop ends.
            SprQuery6->post();
            SprQuery6->insert();
            // The key is all that is copied from the list row.
            SprQuery6->fieldByName(QStringLiteral("nom7"))
                .setValue(IBQuery1.fieldByName(QStringLiteral("nom7")).value());
        }
    } catch (...) {
        IBQuery1.enableControls();
        throw;
    }
    IBQuery1.enableControls();
}

// The ticks are never stored: the cache goes before the list closes.
void TForm35::closeList()
{
    refbooks::discardChanges(IBQuery1);
    IBQuery1.close();
}
