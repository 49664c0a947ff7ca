#pragma once

#include "data/data_module.h"

#include <QString>
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace db {
class DataSource;
}

namespace ui {
class TDBComboBoxEh;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboboxEh;
}  // namespace ui

namespace patients {

// Builds the rows of label and control of one group box over the card's
// patient row (dmV.DataSource1). Controls are named after their field:
// "DBEdit_UID", "DBDateEdit_VOZR", "DBLookupComboboxEh_COD_GOS".
class FieldGrid {
public:
    FieldGrid(QWidget* parent, const QString& caption);
    QGroupBox* box() const { return box_; }

    // Adds a row; returns its label.
    QLabel* add(const QString& label, QWidget* control, const QString& unit = QString());

    template <typename Control>
    Control* bound(const char* field, const char* prefix)
    {
        auto* control = new Control(box_);
        control->setObjectName(QLatin1String(prefix) + QLatin1Char('_') + QLatin1String(field));
        control->setDataSource(&dmV->DataSource1);
        control->setDataField(QLatin1String(field));
        return control;
    }
    ui::TDBEdit* edit(const char* field);
    ui::TDBDateEdit* date(const char* field);
    ui::TDBComboBoxEh* combo(const char* field, const QStringList& texts, const QStringList& keys = {});
    ui::TDBLookupComboboxEh* lookup(const char* field, db::DataSource& list, const char* key, const char* shown,
                                    int rows = kLongDropDown);

    static constexpr int kLongDropDown = 12;

private:
    QGroupBox* box_;     // owned by the parent
    QGridLayout* grid_;  // owned by the box
};

}  // namespace patients
