/*
 * Edits one additional investigation of the current patient, held in dmV.IBQuery56. FormShow loads
 * the investigation selected in IBQuery52 or starts a new row, and the bound controls work on that
 * row. The save, template and print buttons all go through save, which posts the row, checks it
 * and only then stores it. The list of names in IBQuery62 depends on the chosen method, so it is
 * reopened when a method is set. Closing the dataset drops whatever wasn't stored.
 */
#include "register/investigation_dialog.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/examination_documents.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_saving.h"
#include "register/book_pick.h"
#include "register/bound_control.h"
#include "register/card_scaling.h"
#include "settings/shared_settings.h"

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// 1 starts a new investigation; any other value shows the one IBQuery52 stands on. FormShow reads
// it, so it must be set before the dialog is shown.
int16_t ObsledMode = 0;
TForm13* Form13 = nullptr;

using patients::boundControl;

namespace {

constexpr QSize kDesignSize{640, 560};

db::Query& investigation()
{
    return dmV->IBQuery56;
}

ui::TDBLookupComboboxEh* lookup(const QString& name, const QString& field, db::DataSource& list, const QString& key,
                                QWidget* parent)
{
    auto* box = boundControl<ui::TDBLookupComboboxEh>(name, dmV->DataSource56, field, parent);
    box->setListSource(&list);
    box->setKeyField(key);
    box->setListField(QStringLiteral("NAME"));
    return box;
}

// A null key converts to 0, so null and 0 both count as not chosen.
bool isSet(const QVariant& key)
{
    return key.toLongLong() != 0;
}

}  // namespace

TForm13::TForm13(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Дополнительные исследования"));
    db::DataSource& row = dmV->DataSource56;
    DBDateEdit1 =
        boundControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit1"), row, QStringLiteral("DATE_OBSLED"), this);
    DBLookupComboboxEh1 = lookup(QStringLiteral("DBLookupComboboxEh1"), QStringLiteral("N_ISSL"), dmV->DataSource61,
                                 QStringLiteral("N_ISSL"), this);
    DBLookupComboboxEh2 = lookup(QStringLiteral("DBLookupComboboxEh2"), QStringLiteral("N_ISSL2"), dmV->DataSource62,
                                 QStringLiteral("N_ISSL2"), this);
    // No name can be chosen before a method is known; showNamesOf enables the box.
    DBLookupComboboxEh2->setEnabled(false);
    DBMemo1 = boundControl<ui::TDBMemo>(QStringLiteral("DBMemo1"), row, QStringLiteral("OPISAN"), this);
    DBMemo2 = boundControl<ui::TDBMemo>(QStringLiteral("DBMemo2"), row, QStringLiteral("RESUME"), this);
    DBEdit1 = boundControl<ui::TDBEdit>(QStringLiteral("DBEdit1"), row, QStringLiteral("VRACH"), this);
    // The two signals are kept apart on purpose: a changed key refreshes the list of names, while
    // activated, which QComboBox sends only for a user's choice, clears the chosen name. Clearing
    // on every key change could wipe the name of a stored investigation as it is shown.
    connect(DBLookupComboboxEh1, &ui::TDBLookupComboboxEh::keyValueChanged, this,
            ui::guarded([this] { DBLookupComboboxEh1KeyValueChanged(); }));
    // A method picked from the list (after the box stored it) asks for its name anew.
    connect(DBLookupComboboxEh1, &QComboBox::activated, this, ui::guarded([this] { DBLookupComboboxEh1CloseUp(); }));

    BitBtn17 = ui::formButton(QStringLiteral("BitBtn17"), QStringLiteral("Копировать из шаблона"), this);
    Button1 = ui::formButton(QStringLiteral("Button1"), QStringLiteral("Печать"), this);
    Button5 = ui::formButton(QStringLiteral("Button5"), QStringLiteral("Сохранить"), this);
    Button3 = ui::formButton(QStringLiteral("Button3"), QStringLiteral("Отменить"), this);
    Button2 = ui::formButton(QStringLiteral("Button2"), QStringLiteral("Выход"), this);
    connect(BitBtn17, &QPushButton::clicked, this, ui::guarded([this] { BitBtn17Click(); }));
    connect(Button1, &QPushButton::clicked, this, ui::guarded([this] { Button1Click(); }));
    connect(Button5, &QPushButton::clicked, this, ui::guarded([this] { Button5Click(); }));
    connect(Button3, &QPushButton::clicked, this, ui::guarded([this] { Button3Click(); }));
    connect(Button2, &QPushButton::clicked, this, ui::guarded([this] { Button2Click(); }));

    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"Дата исследования", DBDateEdit1},
        {"Метод исследования", DBLookupComboboxEh1},
        {"Название исследования", DBLookupComboboxEh2},
        {"Описание", DBMemo1},
        {"Заключение", DBMemo2},
        {"Врач", DBEdit1},
    };
    for (const auto& [caption, control] : rows) {
        const int line = fields->rowCount();
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), line, 0, Qt::AlignTop);
        // The date box keeps its own width at the left; the empty alignment lets the other
        // controls fill their cells.
        fields->addWidget(control, line, 1, control == DBDateEdit1 ? Qt::AlignLeft : Qt::Alignment());
    }
    fields->setRowStretch(3, 2);
    fields->setRowStretch(4, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(ui::buttonRow({BitBtn17, Button1}, {Button5, Button3, Button2}));
    FormCreate();
}

TForm13::~TForm13()
{
    // The test keeps the pointer intact if it already refers to another dialog.
    if (Form13 == this)
        Form13 = nullptr;
}

// The dialog takes its design size scaled to the screen, as the card does.
void TForm13::FormCreate()
{
    // The cap is the available area, which leaves out taskbars and the like. Without a primary
    // screen no size is set here.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(
            patients::scaledSize(kDesignSize, screen->geometry().size()).boundedTo(screen->availableGeometry().size()));
}

// A new investigation is a row of the dialog only, stored by the first
// save that passes the checks. The names listed are those of the
// investigation's own method.
void TForm13::FormShow()
{
    db::Query& row = investigation();
    const bool isNew = ObsledMode == 1;
    // A new investigation also needs an open dataset to insert into, so the query is opened for
    // number 0 instead of the selected one.
    const QVariant shown = isNew ? QVariant(0) : data::currentValue(dmV->IBQuery52, "N_OBSLED");
    row.close();
    row.paramByName(QStringLiteral("n_obsled")).setValue(shown);
    row.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
    row.open();
    if (isNew)
        row.insert();
    // Read from the row after the insert, so a new investigation without a method leaves the names
    // box disabled.
    showNamesOf(data::currentValue(row, "N_ISSL"));
}

void TForm13::showNamesOf(const QVariant& method)
{
    dmV->IBQuery62.reopen(QStringLiteral("n_issl"), method);
    DBLookupComboboxEh2->setEnabled(isSet(method));
}

void TForm13::DBLookupComboboxEh1KeyValueChanged()
{
    const QVariant method = DBLookupComboboxEh1->keyValue();
    // Null, 0 and negative keys are passed over: the list of names and the box stay as the last
    // method left them.
    if (method.toLongLong() > 0)
        showNamesOf(method);
}

// Names belong to a method, so the old name must not stay beside a new method. Picking the same
// method again clears the name too.
void TForm13::DBLookupComboboxEh1CloseUp()
{
    DBLookupComboboxEh2->setKeyValue(QVariant());
}

// Gathers all gaps instead of stopping at the first, so one message names them together: a row
// with only a date gives two lines, for the method and the name.
QStringList TForm13::missingFields() const
{
    db::Query& row = investigation();
    QStringList missing;
    if (data::currentValue(row, "DATE_OBSLED").toDate().isNull())
        missing << QStringLiteral("Не задана дата исследования");
    if (!isSet(data::currentValue(row, "N_ISSL")))
        missing << QStringLiteral("Не задан метод исследования");
    if (!isSet(data::currentValue(row, "N_ISSL2")))
        missing << QStringLiteral("Не задано название исследования");
    return missing;
}

// Returns normally after the warning as well, so a caller can't tell whether the row was stored. A
// row that fails the checks is already posted but stays unstored, and can be completed and saved
// again.
void TForm13::save()
{
    db::Query& row = investigation();
    if (!row.active())
        return;
    // What the controls still hold counts for the checks.
    if (row.state() == db::DataSetState::Edit || row.state() == db::DataSetState::Insert)
        row.post();
    const QStringList missing = missingFields();
    if (!missing.isEmpty()) {
        ui::messageBox(missing.join(QLatin1Char('\n')), ui::MsgKind::Warning, ui::mbOK, this);
        return;
    }
    db::UnitOfWork work(row);
    work.save({&row});
}

// The dialog stays open after a save.
void TForm13::Button5Click()
{
    save();
}

void TForm13::Button3Click()
{
    // Only changes since the last successful save are dropped; what was stored earlier in the same
    // session of the dialog stays.
    refbooks::discardChanges(investigation());
    reject();
}

// Doesn't call save and doesn't ask: edits made since the last save are lost when the dataset
// closes.
void TForm13::Button2Click()
{
    accept();
}

// The closing drops what no save stored.
void TForm13::FormClose()
{
    investigation().close();
    dmV->IBQuery60.close();
}

// The templates of the investigation's own method; a pick fills both
// texts (an empty one included), then the investigation is saved.
void TForm13::BitBtn17Click()
{
    db::Query& row = investigation();
    dmV->IBQuery60.close();
    dmV->IBQuery60.paramByName(QStringLiteral("n_issl")).setValue(data::currentValue(row, "N_ISSL"));
    // Both globals are emptied first, because text left by other code (Diagnoz fills SprResult
    // too) would pass for a picked template.
    SprResult.clear();
    SprResult2.clear();
    patients::pickFromBook(18, QStringLiteral("Шаблоны обследований"), dmV->DataSource60);
    // Two empty texts count as no pick, and the row keeps its own texts.
    if ((!SprResult.isEmpty() || !SprResult2.isEmpty()) && row.active() && !row.isEmpty()) {
        // A row already in insert or edit state is filled as it is; only a row being browsed has
        // to be switched to editing.
        if (row.state() == db::DataSetState::Browse)
            row.edit();
        row.fieldByName(QStringLiteral("OPISAN")).setAsString(SprResult);
        row.fieldByName(QStringLiteral("RESUME")).setAsString(SprResult2);
    }
    // Runs without a pick too, so the warning about missing fields can appear after a cancelled
    // choice.
    save();
}

// The document shows the investigation as it stands, saved or, when
// something is missing, not.
void TForm13::Button1Click()
{
    // Missing fields only bring the warning and the document still follows; an error thrown by the
    // save skips it.
    save();
    // The template is looked for in the process's current directory, which need not be the
    // program's own folder.
    documents::TO_WORD_Obsled(QDir::currentPath() + QStringLiteral("/Обслед.dotx"), investigation());
}
