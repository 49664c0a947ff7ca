// The card's checks of required data: on leaving the passport tab and on
// closing.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "settings/shared_settings.h"

void TForm7::warn(const QString& message)
{
    ui::messageBox(message, ui::MsgKind::Warning, ui::mbOK, this);
}

// Residence, register state and institution must be shown filled before
// the user may leave the passport tab; the first empty one refuses it.
bool TForm7::PageControl1Changing()
{
    if (currentPage_ != 0)  // the tab being left
        return true;
    const std::pair<QString, const char*> required[] = {
        {DBComboBoxEh_PR_LIVE->currentText(), "Не заполнено поле \"Житель города/села\""},
        {DBComboBoxEh_PRIZ_UCH->currentText(), "Не заполнено поле \"Состояние учета\""},
        {DBLookupComboboxEh_KOD_LPU->displayText(), "Не заполнено поле \"Леч.учреждение\""},
    };
    for (const auto& [shown, message] : required) {
        if (shown.isEmpty()) {
            warn(QString::fromUtf8(message));
            return false;
        }
    }
    return true;
}

// A card opened for an existing patient may not close without the full
// name; the other gaps are only pointed out, each in its own message.
bool TForm7::FormCloseQuery()
{
    if (NewCard == 1)
        return true;
    // What a lost connection left closed is read again, so that the checks
    // see what is stored; "Отменить" closes without it.
    if (closing_ == Closing::Normal)
        shownLists_.reopenClosed();
    db::Query& patient = dmV->IBQuery1;
    if (!patient.active() || patient.isEmpty())
        return true;
    const auto empty = [&patient](const char* field) {
        const db::Field& f = patient.fieldByName(QLatin1String(field));
        return f.isNull() || f.asString().isEmpty();
    };
    bool mayClose = true;
    const auto check = [&](const char* field, const char* message, bool refuses) {
        if (!empty(field))
            return;
        warn(QString::fromUtf8(message));
        if (refuses)
            mayClose = false;
    };
    check("FAM", "Не заполнено поле \"Фамилия\".", true);
    check("IMJA", "Не заполнено поле \"Имя\".", true);
    check("OTCH", "Не заполнено поле \"Отчество\".", true);
    check("VOZR", "Не заполнено поле \"Дата рождения\".", false);
    if (patient.fieldByName(QStringLiteral("COD_KAT")).asInteger() == 0)
        warn(QStringLiteral("Не заполнено поле \"Категория пациента\"."));
    check("PR_LIVE", "Не заполнено поле \"Житель города/села\".", false);
    check("COD_RAION", "Не заполнено поле \"Район прописки\".", false);
    check("KOD_LPU", "Не заполнено поле \"Леч.учреждение\".", false);
    check("PRIZ_UCH", "Не заполнено поле \"Состояние учета\".", false);

    db::Query& benefits = dmV->IBQuery23;
    if (!benefits.active() || benefits.isEmpty()) {
        warn(QStringLiteral("Не указана категория льготника: региональный/федеральный."));
    } else {
        for (benefits.first(); !benefits.eof(); benefits.next()) {
            if (benefits.fieldByName(QStringLiteral("DAT_LGOT")).isNull()) {
                warn(QStringLiteral("Не указана дата установления категории льготы."));
                break;
            }
        }
    }
    db::Query& diagnoses = dmV->IBQuery34;
    if (diagnoses.active())
        diagnoses.first();
    if (!diagnoses.active() || diagnoses.isEmpty())
        warn(QStringLiteral("Не указан диагноз пациента."));
    return mayClose;
}
