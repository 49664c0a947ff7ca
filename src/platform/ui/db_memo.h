#pragma once

#include "platform/ui/data_control.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line text box bound to a text or memo field. Lines are stored
// with carriage return and line feed, as the register's texts always were.
class TDBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void setReadOnly(bool readOnly);

private:
    void showField();
    bool loading_ = false;
};

}  // namespace ui
