/*
 * Edits the current diagnosis of dmV->IBQuery34 together with its signs in dmV->IBQuery30, and
 * appends names picked from a book to a text field. FormShow reads the signs by the diagnosis'
 * NOM_DP, and BitBtn1Click saves both datasets in one call. Giving up is split: BitBtn2Click drops
 * the diagnosis edits, FormClose the sign edits. The books exchange data with this code through
 * the shared SprResult, SprQuery3 and InsertPicked, so these are set before showBook, and the
 * picked names are read after it.
 */
#include "register/diagnosis_dialog.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/save_sequence.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "refbooks/book_commands.h"
#include "refbooks/book_saving.h"
#include "settings/shared_settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

TForm6* Form6 = nullptr;

namespace diagnoses {

void appendPickedNames(const NamePick& pick)
{
    // The names come back in SprResult; emptied first, it is still empty after a book closed
    // without a pick, and the field is left alone.
    SprResult.clear();
    refbooks::showBook(pick.mode, pick.caption, *pick.book);
    if (SprResult.isEmpty())
        return;
    // With the separator ", " a result of "B, C, " loses its last 2 characters; a field holding
    // "A" then becomes "A, B, C".
    const QString picked = SprResult.chopped(pick.separator.size());  // the separator after the last name
    db::Query& target = *pick.target;
    target.edit();
    db::Field& field = target.fieldByName(pick.field);
    if (field.asString().trimmed().isEmpty())
        field.setAsString(picked);
    else
        field.setAsString((field.asString() + QStringLiteral(", ") + picked).trimmed());
    target.applyUpdates();
}

}  // namespace diagnoses

namespace {

template <typename Control>
Control* bound(const QString& name, const QString& field, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(&dmV->DataSource34);
    control->setDataField(field);
    return control;
}

// keyField names both the column of the diagnosis that is stored and the key column of the list,
// so the two must have the same name: N_EPID is looked up as N_EPID and shown by its NAME.
ui::TDBLookupComboboxEh* lookup(const QString& name, const QString& keyField, db::DataSource& list, QWidget* parent)
{
    auto* box = bound<ui::TDBLookupComboboxEh>(name, keyField, parent);
    box->setListSource(&list);
    box->setKeyField(keyField);
    box->setListField(QStringLiteral("NAME"));
    return box;
}

// A field with a pick button beside it.
QWidget* withPicker(QWidget* field, QPushButton* picker, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(picker, 0, Qt::AlignTop);
    return row;
}

}  // namespace

TForm6::TForm6(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1(QStringLiteral("IBQuery1"), &dmV->IBDatabase1, &dmV->IBTransaction1, this)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery1, this)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Диагноз"));
    IBQuery1.setSql(QStringList{QStringLiteral("select N_PRRES, N_PRDIAG, NAME from SP_PRIZ_RESULT"),
                                QStringLiteral("where N_PRDIAG = :n_prdiag"), QStringLiteral("order by N_PRRES")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildDiagnosisFields());
    layout->addWidget(buildSigns(), 1);
    layout->addWidget(buildButtons());
    resize(720, 620);

    // Registered last, because setResultPickList needs the grid that buildSigns creates.
    dmV->signResults = this;
}

TForm6::~TForm6()
{
    // The data module may be gone before the form, and a later form may have registered itself;
    // its entry is not cleared then.
    if (dmV && dmV->signResults == this)
        dmV->signResults = nullptr;
}

QWidget* TForm6::buildDiagnosisFields()
{
    auto* area = new QWidget(this);
    auto* form = new QFormLayout(area);
    form->setContentsMargins(0, 0, 0, 0);

    DBText1 = bound<ui::TDBText>(QStringLiteral("DBText1"), QStringLiteral("KOD"), area);
    DBText2 = bound<ui::TDBText>(QStringLiteral("DBText2"), QStringLiteral("NAME"), area);
    DBText2->setWordWrap(true);
    auto* diagnosis = new QWidget(area);
    auto* diagnosisRow = new QHBoxLayout(diagnosis);
    diagnosisRow->setContentsMargins(0, 0, 0, 0);
    diagnosisRow->addWidget(DBText1);
    diagnosisRow->addWidget(DBText2, 1);
    form->addRow(diagnosis);

    DBDateEdit1 = bound<ui::TDBDateEdit>(QStringLiteral("DBDateEdit1"), QStringLiteral("DATA_DIAG"), area);
    DBDateEdit2 = bound<ui::TDBDateEdit>(QStringLiteral("DBDateEdit2"), QStringLiteral("DAT_POST_UCH"), area);
    DBDateEdit3 = bound<ui::TDBDateEdit>(QStringLiteral("DBDateEdit3"), QStringLiteral("DAT_UT_DIAG"), area);
    form->addRow(QStringLiteral("Дата установления диагноза"), DBDateEdit1);
    form->addRow(QStringLiteral("Дата постановки на учет"), DBDateEdit2);
    form->addRow(QStringLiteral("Дата уточнения диагноза"), DBDateEdit3);

    DBMemo1 = bound<ui::TDBMemo>(QStringLiteral("DBMemo1"), QStringLiteral("DOPOLN"), area);
    DBMemo1->setMaximumHeight(90);
    BitBtn29 = ui::formButton(QStringLiteral("BitBtn29"), QStringLiteral("..."), area);
    form->addRow(QStringLiteral("Дополнения к основному диагнозу"), withPicker(DBMemo1, BitBtn29, area));
    DBEdit1 = bound<ui::TDBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("OSLOG"), area);
    BitBtn3 = ui::formButton(QStringLiteral("BitBtn3"), QStringLiteral("..."), area);
    form->addRow(QStringLiteral("Осложнения"), withPicker(DBEdit1, BitBtn3, area));

    DBLookupComboboxEh1 =
        lookup(QStringLiteral("DBLookupComboboxEh1"), QStringLiteral("N_EPID"), dmV->DataSource31, area);
    DBLookupComboboxEh2 =
        lookup(QStringLiteral("DBLookupComboboxEh2"), QStringLiteral("N_PPOK"), dmV->DataSource36, area);
    DBLookupComboboxEh2->view()->setMinimumWidth(300);
    form->addRow(QStringLiteral("Эпиданамнез"), DBLookupComboboxEh1);
    form->addRow(QStringLiteral("Противопоказания к лечению"), DBLookupComboboxEh2);

    connect(BitBtn29, &QPushButton::clicked, this, ui::guarded([this] { BitBtn29Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    return area;
}

QWidget* TForm6::buildSigns()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("SignsGroup"));
    DBGridEh5 = new ui::TDBGridEh(box);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setDataSource(&dmV->DataSource30);
    // The order of the columns matters: setResultPickList finds RESULT by its position 1. NAME is
    // read-only, so only the result is typed here.
    DBGridEh5->addColumn(QStringLiteral("NAME")).setReadOnly(true).setWidth(220);
    DBGridEh5->addColumn(QStringLiteral("RESULT")).setWidth(360);
    DBGridEh5->installEventFilter(this);

    BitBtn13 = ui::formButton(QStringLiteral("BitBtn13"), QStringLiteral("+"), box, QStringLiteral("Добавить диагноз"));
    BitBtn14 = ui::formButton(QStringLiteral("BitBtn14"), QStringLiteral("-"), box, QStringLiteral("Удалить диагноз"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn13);
    buttons->addWidget(BitBtn14);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(box);
    layout->addWidget(DBGridEh5, 1);
    layout->addLayout(buttons);

    connect(BitBtn13, &QPushButton::clicked, this, ui::guarded([this] { BitBtn13Click(); }));
    connect(BitBtn14, &QPushButton::clicked, this, ui::guarded([this] { BitBtn14Click(); }));
    return box;
}

QWidget* TForm6::buildButtons()
{
    auto* panel = new QWidget(this);
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Сохранить"), panel);
    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("Отмена"), panel);
    panel->setLayout(ui::buttonRow({}, {BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    return panel;
}

void TForm6::FormShow()
{
    dmV->IBQuery30.reopen(QStringLiteral("nom_dp"), data::currentValue(dmV->IBQuery34, "NOM_DP"));
    // SYSDBA is the administrator account of InterBase and Firebird; the name is lowered first, so
    // its letter case does not matter. For other users the buttons that add and remove signs are
    // off.
    const bool administrator = dmV->IBDatabase1.userName().toLower() == QLatin1String("sysdba");
    BitBtn13->setEnabled(administrator);
    BitBtn14->setEnabled(administrator);
}

void TForm6::setResultPickList(const QStringList& names)
{
    DBGridEh5->column(1).setPickList(names);
}

// The standard signs of the diagnosis' ICD-10 row, ticked in the universal
// book, become signs of this diagnosis and are saved at once.
void TForm6::BitBtn13Click()
{
    // The book is told what to do through shared state: the flag, the :nom7 parameter and
    // SprQuery3 must be in place before showBook runs.
    InsertPicked = 1;
    // Closed before the parameter changes, since an open result would still hold the rows of the
    // earlier NOM7.
    dmV->IBQuery11.close();
    dmV->IBQuery11.paramByName(QStringLiteral("nom7")).setValue(data::currentValue(dmV->IBQuery34, "NOM7"));
    SprQuery3 = &dmV->IBQuery30;
    {
        // The book's own save and cancel stay off while it picks signs.
        const auto enableAgain = qScopeGuard([] {
            un_spr->Button2->setEnabled(true);
            un_spr->Button4->setEnabled(true);
        });
        // The guard above is made before the buttons go off and runs at the end of the block, also
        // when showBook throws, so the shared book gets them back.
        un_spr->Button2->setEnabled(false);
        un_spr->Button4->setEnabled(false);
        refbooks::showBook(13, QString(), dmV->DataSource11);
    }

    std::vector<db::Query*> pending;
    // Unsaved edits of the diagnosis go along with the new signs; a dataset without changes is
    // left out.
    for (db::Query* query : {&dmV->IBQuery30, &dmV->IBQuery34})
        if (refbooks::hasUnsavedChanges(*query))
            pending.push_back(query);
    db::saveDatasets(dmV->IBTransaction1, pending, db::SaveVariant::KeepChanges);
    // No value is given, so the signs come back for the NOM_DP set in FormShow.
    dmV->IBQuery30.reopen();
}

void TForm6::BitBtn14Click()
{
    // The row goes from the dataset only; DBGridEh5Exit or a save passes the deletion on.
    if (dmV->IBQuery30.active() && !dmV->IBQuery30.isEmpty())
        dmV->IBQuery30.deleteRecord();
}

void TForm6::DBGridEh5Exit()
{
    // The edits are applied without a commit here. FormClose closes the query, and there is
    // nothing to apply then.
    if (dmV->IBQuery30.active())
        dmV->IBQuery30.applyUpdates();
}

// Leaving the grid for its own cell editor is no exit.
bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGridEh5 && event->type() == QEvent::FocusOut) {
        // When a cell of RESULT is opened for typing, the focus goes to a child of the grid and
        // isAncestorOf is true, so nothing is applied. No focus widget at all, as when the
        // application loses the focus, counts as an exit.
        QWidget* now = QApplication::focusWidget();
        if (!now || !DBGridEh5->isAncestorOf(now)) {
            try {
                // Qt does not support exceptions passing through its event delivery, so the error
                // is shown here.
                DBGridEh5Exit();
            } catch (...) {
                ui::showException(std::current_exception(), this);
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TForm6::BitBtn29Click()
{
    // NamePick is filled by position: mode, caption, book, target, field. The separator is not
    // given and keeps its default.
    diagnoses::appendPickedNames({7, QStringLiteral("Дополнения к основному диагнозу"), &dmV->DataSource59,
                                  &dmV->IBQuery34, QStringLiteral("DOPOLN")});
}

void TForm6::BitBtn3Click()
{
    diagnoses::appendPickedNames(
        {8, QStringLiteral("Осложнения"), &dmV->DataSource63, &dmV->IBQuery34, QStringLiteral("OSLOG")});
}

// A failed save has been shown after the rollback; the editor stays open
// with the changes kept for another try.
void TForm6::BitBtn1Click()
{
    // Both datasets go in one call, so the dialog closes only when the save of signs and diagnosis
    // has succeeded.
    if (refbooks::saveBooks({&dmV->IBQuery30, &dmV->IBQuery34}, db::SaveVariant::KeepChanges))
        accept();
}

void TForm6::BitBtn2Click()
{
    refbooks::discardChanges(dmV->IBQuery34);
    reject();
}

// Sign changes not saved are dropped with the lists.
void TForm6::FormClose()
{
    // After a successful save nothing is pending and this changes nothing; after a cancel it must
    // come before the close.
    refbooks::discardChanges(dmV->IBQuery30);
    dmV->IBQuery30.close();
    IBQuery1.close();
}
