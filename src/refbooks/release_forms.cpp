/*
 * Edits the current row of IBQuery26 through data-bound boxes, so the dialog holds no copy of the
 * values. Showing it may fill in an empty name from the current row of IBQuery10, so both queries
 * must be open and on the right row by then. Closing passes two gates in turn: FormCloseQuery
 * looks for missing values, then FormClose stores the row and breaks off the closing if that
 * fails.
 */
#include "refbooks/release_forms.h"

#include "data/data_module.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_saving.h"

#include <QFormLayout>
#include <QPushButton>

TFV* FV = nullptr;

namespace {

ui::TDBEdit* fieldBox(const QString& name, const QString& field, QWidget* parent)
{
    auto* box = new ui::TDBEdit(parent);
    box->setObjectName(name);
    box->setDataSource(&dmV->DataSource26);
    box->setDataField(field);
    return box;
}

}  // namespace

TFV::TFV(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FV"));
    setWindowTitle(QStringLiteral("Формы выпуска препаратов"));
    freeOnClose(FV);

    DBEdit1 = fieldBox(QStringLiteral("DBEdit1"), QStringLiteral("NAME"), this);
    DBEdit1->setMinimumWidth(420);
    DBEdit2 = fieldBox(QStringLiteral("DBEdit2"), QStringLiteral("UID"), this);
    DBEdit3 = fieldBox(QStringLiteral("DBEdit3"), QStringLiteral("SOD"), this);
    DBLookupComboBox1 = new ui::TDBLookupComboboxEh(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setDataSource(&dmV->DataSource26);
    // The row keeps the N_L1UP key of the unit picked from DataSource16, while the list shows its
    // NAME; FormCloseQuery later tests this key.
    DBLookupComboBox1->setDataField(QStringLiteral("N_L1UP"));
    DBLookupComboBox1->setListSource(&dmV->DataSource16);
    DBLookupComboBox1->setKeyField(QStringLiteral("N_L1UP"));
    DBLookupComboBox1->setListField(QStringLiteral("NAME"));

    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Сохранить"), this, QStringLiteral("Запомнить"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFV::accept);

    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Лекарственная\nформа"), DBEdit1);
    layout->addRow(QStringLiteral("Код препарата"), DBEdit2);
    layout->addRow(QStringLiteral("Кол-во единиц учета"), DBEdit3);
    layout->addRow(QStringLiteral("Ед. измерения"), DBLookupComboBox1);
    layout->addRow(BitBtn1);
}

// A form without a name starts from the drug's trade name.
void TFV::FormShow()
{
    db::Query& form = dmV->IBQuery26;
    db::Field& name = form.fieldByName(QStringLiteral("NAME"));
    // A name already present is left alone and the row is not put into edit state, so merely
    // opening a named form changes nothing.
    if (!name.asString().isEmpty())
        return;
    form.edit();
    name.setValue(dmV->IBQuery10.fieldByName(QStringLiteral("NAME")).value());
}

// Every missing value is named, one message after the other.
bool TFV::FormCloseQuery()
{
    // Text still being typed must reach the row first, or the checks below would judge the old
    // values.
    ui::writePendingEdits(&dmV->IBQuery26);
    db::Query& form = dmV->IBQuery26;
    // Zero and negative numbers count as missing. With a name, a quantity of 0 and no unit chosen
    // (key 0), the user gets two warnings and the result is false; a quantity of 0.5 passes.
    const struct {
        bool missing;
        const char* message;
    } checks[] = {
        {form.fieldByName(QStringLiteral("NAME")).asString().isEmpty(), "Заполните лекарственную форму"},
        {form.fieldByName(QStringLiteral("SOD")).asFloat() <= 0, "Заполните кол-во единиц учета"},
        {form.fieldByName(QStringLiteral("N_L1UP")).asInteger() <= 0, "Заполните ед. измерения"},
    };
    bool complete = true;
    for (const auto& check : checks) {
        if (check.missing) {
            ui::messageBox(QString::fromUtf8(check.message), ui::MsgKind::Warning);
            complete = false;
        }
    }
    return complete;
}

// A failed store has shown its error; the dialog stays open.
void TFV::FormClose()
{
    // This method returns nothing, so the exception is what stops the closing. CancelChanges has
    // already dropped the typed values by then.
    if (!refbooks::saveBooks({&dmV->IBQuery26}, db::SaveVariant::CancelChanges))
        throw db::Abort();
}
