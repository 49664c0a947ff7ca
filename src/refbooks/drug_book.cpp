/*
 * Lets the user edit drugs, their release forms and the accounting groups of a form, in one window
 * with a side panel. The widgets work on datasets of the shared data module: IBQuery10 feeds the
 * drug grid, IBQuery26 the forms and IBQuery15 the groups. Button handlers start or delete rows,
 * and refbooks::saveBooks stores them, from the save buttons, on return to the drug grid and on
 * closing. The panel starts hidden; opening it loads the forms by the current drug's key and the
 * groups by the current form's key.
 */
#include "refbooks/drug_book.h"

#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "refbooks/book_saving.h"
#include "refbooks/control_entry.h"
#include "refbooks/release_forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TLec* Lec = nullptr;

namespace {

QToolButton* toolButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The height is fixed while the width may grow, so buttons stacked in the tool bar become
    // equally wide without stretching vertically.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

QToolButton* hintButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    QToolButton* b = toolButton(name, text, parent);
    b->setToolTip(hint);
    return b;
}

// Only OK counts as consent; No, and closing the box without a button, both give false and leave
// the record alone.
bool confirmed()
{
    return ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbOK | ui::mbNo) ==
           ui::MsgResult::OK;
}

QVariant current(db::Query& query, const char* field)
{
    return query.fieldByName(QString::fromLatin1(field)).value();
}

}  // namespace

TLec::TLec(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Lec"));
    setWindowTitle(QStringLiteral("Справочник медикаментов"));
    freeOnClose(Lec);

    DBGridEh3 = new ui::TDBGridEh(this);
    DBGridEh3->setObjectName(QStringLiteral("DBGridEh3"));
    // The data module must exist before this form is built, because the grids take the addresses
    // of its data sources here and in buildFormsPanel.
    DBGridEh3->setDataSource(&dmV->DataSource10);
    DBGridEh3->addColumn(QStringLiteral("NAME")).setWidth(202);
    DBGridEh3->addColumn(QStringLiteral("NAME_KRAT")).setWidth(436);
    DBGridEh3->setIncrementalSearch(true);
    // The drug grid is locked until the new or correct button calls setDrugsEditable(true); a
    // successful save from the tool bar locks it again.
    DBGridEh3->setReadOnly(true);
    // Lets eventFilter see the grid's focus events, which is how DBGridEh3Enter gets called.
    DBGridEh3->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(DBGridEh3);
    splitter->addWidget(buildFormsPanel());
    splitter->setStretchFactor(0, 1);
    // Handle 1 is the one between the two widgets; a QSplitter keeps handle 0, before the first
    // widget, hidden. Both widgets must be added before it is fetched.
    Splitter1 = splitter->handle(1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Panel3 is set by buildFormsPanel, so it can be hidden only after that call.
    // SpeedButton5Click shows it.
    Panel3->hide();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(splitter, 1);
    resize(1100, 600);
}

QWidget* TLec::buildToolBar()
{
    auto* bar = new QWidget(this);
    SpeedButton1 = toolButton(QStringLiteral("SpeedButton1"), QStringLiteral("новая\nзапись"), bar);
    SpeedButton2 = toolButton(QStringLiteral("SpeedButton2"), QStringLiteral("исправить"), bar);
    SpeedButton3 = toolButton(QStringLiteral("SpeedButton3"), QStringLiteral("удалить\nзапись"), bar);
    SpeedButton4 = toolButton(QStringLiteral("SpeedButton4"), QStringLiteral("сохранить\nизменения"), bar);
    SpeedButton5 = toolButton(QStringLiteral("SpeedButton5"), QStringLiteral("формы\nвыпуска"), bar);
    SpeedButton6 = toolButton(QStringLiteral("SpeedButton6"), QStringLiteral("группы\nпрепаратов"), bar);
    SpeedButton6->hide();
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton5Click(); }));

    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        layout->addWidget(b);
    layout->addStretch();
    return bar;
}

QWidget* TLec::buildFormsPanel()
{
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    GroupBox1 = new QGroupBox(QStringLiteral("Формы выпуска препарата"), Panel3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh1 = new ui::TDBGridEh(GroupBox1);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&dmV->DataSource26);
    DBGridEh1->addColumn(QStringLiteral("UID")).setReadOnly(true);
    DBGridEh1->addColumn(QStringLiteral("NAME")).setReadOnly(true);
    // UID and NAME above are read-only in this grid, while these five columns take typed values
    // directly.
    for (const char* editable : {"SUT", "MES", "KVART", "DLIT", "CENA"})
        DBGridEh1->addColumn(QString::fromLatin1(editable));
    SpeedButton7 = hintButton(QStringLiteral("SpeedButton7"), QStringLiteral("+"),
                              QStringLiteral("Добавить форму выпуска"), GroupBox1);
    SpeedButton8 = hintButton(QStringLiteral("SpeedButton8"), QStringLiteral("-"),
                              QStringLiteral("Удалить форму выпуска"), GroupBox1);
    SpeedButton9 = hintButton(QStringLiteral("SpeedButton9"), QStringLiteral("\u2713"),
                              QStringLiteral("Сохранить изменения"), GroupBox1);
    SpeedButton10 = hintButton(QStringLiteral("SpeedButton10"), QStringLiteral("^"),
                               QStringLiteral("Корректировать форму выпуска"), GroupBox1);
    SpeedButton11 =
        hintButton(QStringLiteral("SpeedButton11"), QStringLiteral("x"), QStringLiteral("Закрыть панель"), GroupBox1);
    connect(SpeedButton7, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton7Click(); }));
    connect(SpeedButton8, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton8Click(); }));
    connect(SpeedButton9, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton9Click(); }));
    connect(SpeedButton10, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton10Click(); }));
    // Connected without ui::guarded: the handler hides two widgets and touches no dataset.
    connect(SpeedButton11, &QToolButton::clicked, this, &TLec::SpeedButton11Click);
    auto* formButtons = new QHBoxLayout;
    for (QToolButton* b : {SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11})
        formButtons->addWidget(b);
    formButtons->addStretch();
    auto* formsLayout = new QVBoxLayout(GroupBox1);
    formsLayout->addLayout(formButtons);
    formsLayout->addWidget(DBGridEh1);

    GroupBox2 = new QGroupBox(QStringLiteral("Учетные группы для каждой формы выпуска"), Panel3);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh2 = new ui::TDBGridEh(GroupBox2);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setDataSource(&dmV->DataSource15);
    DBGridEh2->addColumn(QStringLiteral("GR"));
    SpeedButton12 = hintButton(QStringLiteral("SpeedButton12"), QStringLiteral("+"),
                               QStringLiteral("Добавить форму выпуска"), GroupBox2);
    SpeedButton13 = hintButton(QStringLiteral("SpeedButton13"), QStringLiteral("-"),
                               QStringLiteral("Удалить форму выпуска"), GroupBox2);
    connect(SpeedButton12, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton12Click(); }));
    connect(SpeedButton13, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton13Click(); }));
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(SpeedButton12);
    groupButtons->addWidget(SpeedButton13);
    groupButtons->addStretch();
    auto* groupsLayout = new QVBoxLayout(GroupBox2);
    groupsLayout->addLayout(groupButtons);
    groupsLayout->addWidget(DBGridEh2);

    auto* layout = new QVBoxLayout(Panel3);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 2 and 1 give the forms about twice the height of the groups: of 600 pixels,
    // roughly 400 and 200.
    layout->addWidget(GroupBox1, 2);
    layout->addWidget(GroupBox2, 1);
    return Panel3;
}

void TLec::setDrugsEditable(bool editable)
{
    DBGridEh3->setReadOnly(!editable);
}

void TLec::SpeedButton1Click()
{
    // The grid is unlocked before the insert so that the user can type into the new row.
    setDrugsEditable(true);
    dmV->IBQuery10.insert();
}

void TLec::SpeedButton2Click()
{
    setDrugsEditable(true);
    dmV->IBQuery10.edit();
}

void TLec::SpeedButton3Click()
{
    // Nothing is saved here. IBQuery10 is passed to saveBooks by the save button and by
    // FormCloseQuery.
    if (confirmed())
        dmV->IBQuery10.deleteRecord();
}

// Stores the drugs with their release forms and groups, then shows the
// drugs afresh on the same drug, found by its key.
void TLec::SpeedButton4Click()
{
    db::Query& drugs = dmV->IBQuery10;
    // The datasets are stored in the listed order, group links first and drugs last. On failure
    // the method returns before the reopening below, so the changes stay and the grid remains
    // editable for a correction.
    if (!refbooks::saveBooks({&dmV->IBQuery15, &dmV->IBQuery26, &dmV->IBQuery28, &drugs}, db::SaveVariant::KeepChanges))
        return;
    // The key is read before the reopening, which loses the position. With N_LEC2 equal to 57, the
    // fresh rows are searched for 57 and that drug becomes current again.
    const QVariant key = current(drugs, "N_LEC2");
    drugs.reopen();
    drugs.locate(QStringLiteral("N_LEC2"), {key});
    setDrugsEditable(false);
}

void TLec::SpeedButton5Click()
{
    // The order matters, since each key comes from the row above it. For a drug with N_LEC2 12
    // whose current form has N_FVV 40, IBQuery26 is opened with 12, and then IBQuery15 with 40.
    dmV->IBQuery26.reopen(QStringLiteral("n_lec2"), current(dmV->IBQuery10, "N_LEC2"));
    // The group names of the links are looked up in the accounting groups.
    if (!dmV->IBQuery6.active())
        dmV->IBQuery6.open();
    dmV->IBQuery15.reopen(QStringLiteral("n_fvv"), current(dmV->IBQuery26, "N_FVV"));
    dmV->IBQuery16.reopen();
    Panel3->show();
    Splitter1->show();
}

// Hides the panel without saving or closing anything; the datasets stay open until FormClose, and
// pending changes wait for the next save.
void TLec::SpeedButton11Click()
{
    Panel3->hide();
    Splitter1->hide();
}

// The caller must first put IBQuery26 into insert or edit, as the add and correct handlers do,
// because the dialog works on that dataset's current row.
void TLec::showReleaseForm()
{
    ui::showModal(ui::ensureCreated(FV));
}

void TLec::SpeedButton7Click()
{
    dmV->IBQuery26.insert();
    showReleaseForm();
}

void TLec::SpeedButton10Click()
{
    dmV->IBQuery26.edit();
    showReleaseForm();
}

void TLec::SpeedButton8Click()
{
    if (confirmed())
        dmV->IBQuery26.deleteRecord();
}

void TLec::SpeedButton9Click()
{
    // The result can be ignored: saveBooks has already shown the error, and KeepChanges leaves the
    // rows for another try.
    refbooks::saveBooks({&dmV->IBQuery15, &dmV->IBQuery26}, db::SaveVariant::KeepChanges);
}

void TLec::SpeedButton12Click()
{
    // The link is left pending here. The panel's save button, a return to the drug grid, the tool
    // bar's save or closing the form stores it.
    dmV->IBQuery15.insert();
}

void TLec::SpeedButton13Click()
{
    // Unlike drugs and release forms, a group link is removed without a question.
    dmV->IBQuery15.deleteRecord();
}

// Back in the drug grid, what was changed in the panel is stored; a failure
// is shown and the changes stay for another try.
void TLec::DBGridEh3Enter()
{
    // IBQuery10 is left out, so moving the focus into the grid does not store a drug that is still
    // being typed.
    refbooks::saveBooks({&dmV->IBQuery15, &dmV->IBQuery26, &dmV->IBQuery28}, db::SaveVariant::KeepChanges);
}

bool TLec::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh3 && refbooks::isControlEntry(event))
        DBGridEh3Enter();
    // The event is passed on in either case, so the grid still gets its focus after the save has
    // run.
    return ui::Form::eventFilter(watched, event);
}

bool TLec::FormCloseQuery()
{
    // The save result doubles as the answer to whether the form may close: after an error it is
    // false, and the user can correct the row.
    return refbooks::saveBooks({&dmV->IBQuery15, &dmV->IBQuery26, &dmV->IBQuery10}, db::SaveVariant::KeepChanges);
}

void TLec::FormClose()
{
    // IBQuery10 and IBQuery6 are not closed here; showDrugBook closes them once the modal call has
    // returned.
    dmV->IBQuery15.close();
    dmV->IBQuery16.close();
    dmV->IBQuery26.close();
}
