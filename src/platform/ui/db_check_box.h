#pragma once

#include "platform/ui/data_control.h"

#include <QCheckBox>

namespace ui {

// A check box bound to a field: ticked stores valueChecked, unticked
// valueUnchecked; any other stored value shows unticked. A click is
// written to the field at once.
class TDBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);

    void setValues(const QString& valueChecked, const QString& valueUnchecked);
    void setReadOnly(bool readOnly);

protected:
    void nextCheckState() override;

private:
    void showField();
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

}  // namespace ui
