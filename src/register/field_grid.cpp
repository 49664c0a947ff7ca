/*
 * Lays out one group box as rows of label, control and optional unit, and makes controls already
 * bound to the patient row. Making and placing are separate steps: edit, date, combo and lookup
 * only create a control inside the box, and it gets its row when the caller hands it to add.
 */
#include "register/field_grid.h"

#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/lookup_combo_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace patients {

FieldGrid::FieldGrid(QWidget* parent, const QString& caption)
    : box_(new QGroupBox(caption, parent)), grid_(new QGridLayout(box_))
{}

QLabel* FieldGrid::add(const QString& label, QWidget* control, const QString& unit)
{
    auto* caption = new QLabel(label, box_);
    // Read before anything is added, so that label, control and unit share one row. QGridLayout
    // counts one row even when empty, so the first label goes to row 1.
    const int row = grid_->rowCount();
    grid_->addWidget(caption, row, 0);
    grid_->addWidget(control, row, 1);
    if (!unit.isEmpty())
        grid_->addWidget(new QLabel(unit, box_), row, 2);
    return caption;
}

ui::TDBEdit* FieldGrid::edit(const char* field)
{
    return bound<ui::TDBEdit>(field, "DBEdit");
}

ui::TDBDateEdit* FieldGrid::date(const char* field)
{
    return bound<ui::TDBDateEdit>(field, "DBDateEdit");
}

ui::TDBComboBoxEh* FieldGrid::combo(const char* field, const QStringList& texts, const QStringList& keys)
{
    auto* control = bound<ui::TDBComboBoxEh>(field, "DBComboBoxEh");
    control->setItems(texts);
    if (!keys.isEmpty())
        control->setKeyItems(keys);
    return control;
}

ui::TDBLookupComboboxEh* FieldGrid::lookup(const char* field, db::DataSource& list, const char* key, const char* shown,
                                           int rows)
{
    auto* control = bound<ui::TDBLookupComboboxEh>(field, "DBLookupComboboxEh");
    control->setListSource(&list);
    control->setKeyField(QLatin1String(key));
    control->setListField(QLatin1String(shown));
    control->setDropDownRows(rows);
    return control;
}

}  // namespace patients
