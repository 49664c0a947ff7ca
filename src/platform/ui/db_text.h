#pragma once

#include "platform/ui/data_control.h"

#include <QLabel>

namespace ui {

// A label showing the display text of a field of the current row.
class TDBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

private:
};

}  // namespace ui
