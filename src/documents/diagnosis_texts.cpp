/*
 * Collects the patient's diagnoses from two linked datasets into plain structures and builds the
 * document texts from those structures alone. The reading moves the shared datasets of the data
 * module, while the text functions touch no database, so one reading can serve several texts.
 * Blank additions and complications are stored as empty strings, which is what the text functions
 * test for.
 */
#include "documents/diagnosis_texts.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/db/query.h"

#include <QStringList>

namespace documents {
namespace {

// Each entry brings its own leading blank and closing semicolon, so the result can follow a name
// directly: sign "A" with result "1" gives " A: 1;". Without any result the text is empty.
QString signsOf(db::Query& signs)
{
    QString text;
    for (signs.first(); !signs.eof(); signs.next()) {
        const QString value = fieldText(signs, "RESULT");
        if (!value.isEmpty())
            text += u' ' + fieldText(signs, "NAME") + QStringLiteral(": ") + value + u';';
    }
    return text;
}

// The member pointer picks the field to join. Empty values are kept, so the n-th entry still
// belongs to the n-th diagnosis.
QString joined(const Diagnoses& diagnoses, QString Diagnosis::*part, const QString& separator)
{
    QStringList list;
    for (const Diagnosis& d : diagnoses.items)
        list << d.*part;
    return list.join(separator);
}

}  // namespace

Diagnoses readDiagnoses(db::Query& patient)
{
    db::Query& rows = dmV->IBQuery34;
    db::Query& signs = dmV->IBQuery30;
    rows.followMaster(QStringLiteral("nom"), data::currentValue(patient, "NOM"));
    Diagnoses diagnoses;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The signs are reopened for the row's own key before signsOf walks them; otherwise they
        // would belong to another diagnosis.
        data::reopenDetail(signs, "nom_dp", rows, "NOM_DP");
        Diagnosis d;
        d.code = fieldText(rows, "KOD");
        d.name = fieldText(rows, "NAME");
        d.established = fieldText(rows, "DATA_DIAG");
        d.addition = trimmedMemo(fieldText(rows, "DOPOLN"));
        d.signs = signsOf(signs);
        const QString complication = fieldText(rows, "OSLOG");
        // Only the test uses the trimmed text; the complication is kept as stored.
        if (!trimmedText(complication).isEmpty())
            d.complication = complication;
        diagnoses.items.push_back(d);
    }
    // The loop ends past the last row, so the shared dataset is put back on its first.
    rows.first();
    diagnoses.concomitant = trimmedMemo(fieldText(patient, "DIAG_SOPUT"));
    return diagnoses;
}

QString combinedText(const Diagnoses& diagnoses)
{
    QString text;
    for (const Diagnosis& d : diagnoses.items) {
        text += u'\r' + d.name;
        if (!d.addition.isEmpty())
            text += u' ' + d.addition;
        text += d.signs;
    }
    // This heading is written even without complications, unlike the one for the concomitant
    // pathology.
    text += QStringLiteral("\rОсложнения: ") + complications(diagnoses);
    if (!diagnoses.concomitant.isEmpty())
        text += QStringLiteral("\rСопутствующая патология: ") + diagnoses.concomitant;
    return text;
}

SplitText splitText(const Diagnoses& diagnoses)
{
    QStringList lines;
    // Signs come before the addition here, the reverse of combinedText.
    for (const Diagnosis& d : diagnoses.items)
        lines << d.name + d.signs + (d.addition.isEmpty() ? QString() : u' ' + d.addition);
    return {lines.join(u'\r'), complications(diagnoses), diagnoses.concomitant};
}

QString complications(const Diagnoses& diagnoses)
{
    QStringList found;
    for (const Diagnosis& d : diagnoses.items)
        if (!d.complication.isEmpty())
            found << d.complication;
    return found.join(QStringLiteral(", "));
}

QString names(const Diagnoses& diagnoses, const QString& separator)
{
    return joined(diagnoses, &Diagnosis::name, separator);
}

QString codes(const Diagnoses& diagnoses, const QString& separator)
{
    return joined(diagnoses, &Diagnosis::code, separator);
}

}  // namespace documents
