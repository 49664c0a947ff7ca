// Computed and checked fields: the diagnosis text, the contact's name, the
// namesake question, the term of pregnancy and the ICD-10 code check.

#include "data/data_module.h"
#include "platform/db/error.h"
#include "platform/text/formats.h"
#include "platform/text/strings.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kDiagnosisTextSize = 255;
constexpr int kContactNameSize = 60;

QString dateInParentheses(const db::Field& date)
{
    return QStringLiteral(" (") + text::formatDate(date.asDate()) + QStringLiteral(") ");
}

// The ICD-10 code must begin with a capital Latin letter (the edit mask
// already asks for a letter, two digits, a point and a digit).
void checkIcdCode(db::Field& code)
{
    const QString value = code.asString();
    if (value.isEmpty() || (value[0] >= QLatin1Char('A') && value[0] <= QLatin1Char('Z')))
        return;
    ui::messageBox(QStringLiteral("Введите заглавную латинскую букву"), ui::MsgKind::Information);
    throw db::Abort();
}

}  // namespace

void TdmV::connectFieldRules()
{
    namesakeSql_.setSql("Select Fam,Imja,Otch,Vozr from KARTA  Where fam = :fam and imja = :imja"
                        " and otch = :otch and nom <> :nom");
    for (const char* name : {"FAM", "IMJA", "OTCH"})
        IBQuery1.fieldSettings(name).onValidate = [this](db::Field&) { checkNamesakes(); };

    diagnosisSql_.setSql("select p.*,s.name,s.npp from PRIZ_DIAG p join sp_priz_diag s on p.n_prdiag=s.n_prdiag"
                         " Where  p.nom_dp=:nom_dp Order by s.npp");
    IBQuery34.onCalcFields = [this](db::Query& q) { calcDiagnosis(q); };

    contactSql_.setSql("Select k.fam,k.imja,k.otch from KARTA k Where k.nom=:nom");
    IBQuery75.onCalcFields = [this](db::Query& q) { calcContactName(q); };

    // The term in whole weeks, recomputed when the detection date is entered.
    IBQuery70.fieldSettings("DAT_VYV").onValidate = [this](db::Field& detected) {
        db::Field& start = IBQuery70.fieldByName("DAT_BEREM");
        if (detected.isNull() || start.isNull())
            return;
        IBQuery70.fieldByName("SROK_BEREM").setAsInteger(start.asDate().daysTo(detected.asDate()) / 7);
    };

    IBQuery76.fieldSettings("MKB").onValidate = checkIcdCode;
    IBQuery78.fieldSettings("MKB").onValidate = checkIcdCode;
}

// Entering the full name of a patient already in the register asks whether
// a namesake is really meant; No throws away every unsaved change of the
// patient row.
void TdmV::checkNamesakes()
{
    db::Query& patient = IBQuery1;
    for (const char* name : {"FAM", "IMJA", "OTCH"})
        namesakeSql_.paramByName(name).setValue(patient.fieldByName(name).asString().trimmed());
    namesakeSql_.paramByName("NOM").setValue(patient.fieldByName("NOM").value());

    QString list;
    for (namesakeSql_.execQuery(); !namesakeSql_.eof(); namesakeSql_.next()) {
        list += namesakeSql_.fieldByName("FAM").asString() + ' ' + namesakeSql_.fieldByName("IMJA").asString() + ' ' +
                namesakeSql_.fieldByName("OTCH").asString() + QStringLiteral(" дата.р. ") +
                text::formatDate(namesakeSql_.fieldByName("VOZR").asDate()) + QStringLiteral("\n\r");
    }
    namesakeSql_.close();
    if (list.isEmpty())
        return;

    const QString question = QStringLiteral("В базе уже существуют полные однофамильцы: \n\r") + list +
                             QStringLiteral("\n\r Вы действительно хотите ввести \"двойника\"?");
    if (ui::messageBox(question, ui::MsgKind::Confirmation, ui::mbYesNo) == ui::MsgResult::Yes)
        return;
    patient.cancel();
    throw db::Abort();
}

// "code name (date) sign: result; additions; complications; (refined)",
// with the last character removed.
void TdmV::calcDiagnosis(db::Query& diagnoses)
{
    QString text = diagnoses.fieldByName("KOD").asString() + ' ' + diagnoses.fieldByName("NAME").asString() + ' ';
    if (!diagnoses.fieldByName("DATA_DIAG").isNull())
        text += dateInParentheses(diagnoses.fieldByName("DATA_DIAG"));

    diagnosisSql_.paramByName("nom_dp").setValue(diagnoses.fieldByName("NOM_DP").value());
    for (diagnosisSql_.execQuery(); !diagnosisSql_.eof(); diagnosisSql_.next()) {
        const QString result = diagnosisSql_.fieldByName("RESULT").asString();
        if (!result.isEmpty())
            text += ' ' + diagnosisSql_.fieldByName("NAME").asString() + QStringLiteral(": ") + result + ';';
    }
    diagnosisSql_.close();

    const QString additions = diagnoses.fieldByName("DOPOLN").asString().trimmed();
    if (!additions.isEmpty())
        text += ' ' + text::replaceAllIgnoreCase(additions, QStringLiteral("\r\n"), QStringLiteral(" ")) + ';';
    const QString complications = diagnoses.fieldByName("OSLOG").asString();
    if (!complications.trimmed().isEmpty())
        text += ' ' + complications + ';';
    if (!diagnoses.fieldByName("DAT_UT_DIAG").isNull())
        text += dateInParentheses(diagnoses.fieldByName("DAT_UT_DIAG"));

    text.chop(1);
    diagnoses.fieldByName("diagnoz").setAsString(text.left(kDiagnosisTextSize));
}

// The contact's surname, first name and patronymic from the contact's card.
void TdmV::calcContactName(db::Query& contacts)
{
    const qint64 contact = contacts.fieldByName("NOM_KONT").asInteger();
    if (contact <= 0)
        return;
    contactSql_.paramByName("nom").setAsInteger(contact);
    contactSql_.execQuery();
    if (!contactSql_.eof()) {
        const QString name = contactSql_.fieldByName("fam").asString() + ' ' +
                             contactSql_.fieldByName("imja").asString() + ' ' +
                             contactSql_.fieldByName("otch").asString();
        contacts.fieldByName("Fio").setAsString(name.left(kContactNameSize));
    }
    contactSql_.close();
}
