/*
 * Builds the diagnosis summary as plain text by walking datasets of the shared data module instead
 * of running a query of its own. The outer loop moves the diagnoses' cursor; for each row the
 * signs are reopened and read, so both datasets end up moved for anything else that uses them.
 */
#include "register/diagnosis_text.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/text/strings.h"
#include "settings/shared_settings.h"

namespace {

QString signsText(db::Query& signs)
{
    QString text;
    for (signs.first(); !signs.eof(); signs.next()) {
        const QString result = signs.fieldByName(QStringLiteral("RESULT")).asString();
        if (!result.isEmpty())
            text += QLatin1Char(' ') + signs.fieldByName(QStringLiteral("NAME")).asString() + QStringLiteral(": ") +
                    result + QLatin1Char(';');
    }
    return text;
}

QString diagnosisLine(db::Query& diagnoses, db::Query& signs)
{
    QString line = diagnoses.fieldByName(QStringLiteral("KOD")).asString() + QLatin1Char(' ') +
                   diagnoses.fieldByName(QStringLiteral("NAME")).asString() + QLatin1Char(' ');
    // Has to come before signsText, which reads whatever rows the signs dataset holds at that
    // moment.
    data::reopenDetail(signs, "nom_dp", diagnoses, "NOM_DP");
    line += signsText(signs);
    const QString additions = diagnoses.fieldByName(QStringLiteral("DOPOLN")).asString().trimmed();
    // Additions of two lines, "a" CR LF "b", become " a", CR, "b", so one diagnosis can span
    // several lines.
    if (!additions.isEmpty())
        line += QLatin1Char(' ') + text::replaceAllIgnoreCase(additions, QStringLiteral("\r\n"), QStringLiteral("\r"));
    const QString complications = diagnoses.fieldByName(QStringLiteral("OSLOG")).asString();
    if (!complications.trimmed().isEmpty())
        line += QLatin1Char(' ') + complications;
    return line;
}

}  // namespace

void Diagnoz()
{
    db::Query& diagnoses = dmV->IBQuery34;
    if (!diagnoses.active()) {
        diagnoses.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
        diagnoses.open();
    }
    SprResult.clear();
    bool firstLine = true;
    for (diagnoses.first(); !diagnoses.eof(); diagnoses.next()) {
        // Written before each line but the first, so the text never ends with a separator of its
        // own.
        if (!firstLine)
            SprResult += QLatin1Char('\r');
        SprResult += diagnosisLine(diagnoses, dmV->IBQuery30);
        firstLine = false;
    }
}
