// What the card does when the patient's own fields change: the names are
// stored capitalised, the patient's category shows its work fields, the
// body surface follows the height and weight; benefit categories are added
// and deleted.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/text/strings.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/lookup_combo_box.h"

#include <QLabel>
#include <cmath>

namespace {

constexpr int kNotWorkingCategory = 2;

}  // namespace

// Whichever name or identifier box was left, the three names of the
// patient row are stored capitalised.
void TForm7::DBEdit12Exit()
{
    db::Query& patient = dmV->IBQuery1;
    if (!patient.active() || patient.isEmpty())
        return;
    for (const char* name : {"FAM", "IMJA", "OTCH"}) {
        db::Field& field = patient.fieldByName(QLatin1String(name));
        const QString value = field.asString();
        if (value.isEmpty())
            continue;
        if (patient.state() == db::DataSetState::Browse)
            patient.edit();
        const QString capitalized = text::capitalizeWord(value);
        if (capitalized != value)
            field.setAsString(capitalized);
    }
}

// The doctor's name on the passport tab, and the work fields or the
// not-working field as the patient's category asks.
void TForm7::DBLookupComboboxEh5KeyValueChanged()
{
    DoctorLabel->setText(QStringLiteral("Врач   ") + DBLookupComboboxEh_COD_VR->displayText());
    db::Query& patient = dmV->IBQuery1;
    const db::Field* key =
        patient.active() && !patient.isEmpty() ? patient.findField(QStringLiteral("COD_KAT")) : nullptr;
    if (!key || key->isNull() || key->asInteger() <= 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{LabelKatNerab, DBComboBoxEh_KAT_NERAB, LabelMesR,
                                                          DBEdit_MES_R, LabelDolg, DBEdit_DOLG})
            w->setVisible(true);
        return;
    }
    const bool notWorking = key->asInteger() == kNotWorkingCategory;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelKatNerab, DBComboBoxEh_KAT_NERAB})
        w->setVisible(notWorking);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMesR, DBEdit_MES_R, LabelDolg, DBEdit_DOLG})
        w->setVisible(!notWorking);
    if (patient.state() == db::DataSetState::Browse)
        patient.edit();
    if (notWorking) {
        patient.fieldByName(QStringLiteral("MES_R")).clear();
        patient.fieldByName(QStringLiteral("DOLG")).clear();
    } else {
        patient.fieldByName(QStringLiteral("KAT_NERAB")).clear();
    }
}

// The body surface in square metres from the height in whole centimetres
// and the weight in kilograms (Mosteller).
void TForm7::DBEdit23Exit()
{
    db::Query& patient = dmV->IBQuery1;
    if (!patient.active() || patient.isEmpty())
        return;
    const qint64 height = patient.fieldByName(QStringLiteral("ROST")).asInteger();
    const double weight = patient.fieldByName(QStringLiteral("VES")).asFloat();
    if (height < 1 || weight <= 0)
        return;
    if (patient.state() == db::DataSetState::Browse)
        patient.edit();
    patient.fieldByName(QStringLiteral("PL_TELA")).setAsFloat(std::sqrt(double(height) * weight / 3600));
}

void TForm7::BitBtn4Click()
{
    dmV->IBQuery23.insert();
}

void TForm7::BitBtn5Click()
{
    db::Query& benefits = dmV->IBQuery23;
    if (benefits.active() && !benefits.isEmpty())
        benefits.deleteRecord();
}
