#pragma once

#include "platform/db/data_source.h"

#include <QString>
#include <QWidget>

namespace patients {

// A data-aware control named after its component and bound to a field of
// `source`.
template <typename Control>
Control* boundControl(const QString& name, db::DataSource& source, const QString& field, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(&source);
    control->setDataField(field);
    return control;
}

}  // namespace patients
