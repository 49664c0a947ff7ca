/*
 * Turns database fields into the texts that documents print. Most functions go through fieldText,
 * which guards against a closed or empty dataset and hands the field to valueText for formatting.
 * Names of institutions, insurers and benefits are looked up by a code of the patient's row, and
 * the doctor's name comes from the shared dataset dmV->IBQuery50.
 */
#include "documents/word_values.h"

#include "data/data_module.h"
#include "documents/document_queries.h"
#include "platform/db/query.h"
#include "platform/text/formats.h"
#include "platform/text/strings.h"

namespace documents {
namespace {

// Returns 0 when there is no current row. The callers take every code below 1 as "not set" and
// then skip the lookup.
qint64 codeOf(db::Query& patient, const char* field)
{
    return patient.active() && !patient.isEmpty() ? patient.fieldByName(QString::fromLatin1(field)).asInteger() : 0;
}

// Covers U+0000 to U+0020, thus tabs and line breaks too; a no-break space (U+00A0) counts as
// text.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

}  // namespace

// Only Numeric columns with a scale above 0 are reformatted: a stored 2.50 prints as "2,5". Every
// other type relies on the field's own asString.
QString valueText(const db::Field& field)
{
    if (field.isNull())
        return QString();
    // Fixed-point columns print their value, not every digit of their scale.
    if (field.dataType() == db::FieldType::Numeric && field.scale() > 0)
        return text::formatNumber(field.asFloat());
    return field.asString();
}

QString fieldText(db::Query& dataset, const char* field)
{
    if (!dataset.active() || dataset.isEmpty())
        return QString();
    return valueText(dataset.fieldByName(QString::fromLatin1(field)));
}

// Trimming serves the test alone: a text that passes is returned with its outer blanks intact.
QString nonBlankText(db::Query& dataset, const char* field)
{
    const QString text = fieldText(dataset, field);
    return trimmedText(text).isEmpty() ? QString() : text;
}

// Two indexes move inwards and stop when they meet, so a text of blanks alone gives an empty one.
// For "  ab " begin stops at 2 and end at 4, and mid(2, 2) returns "ab".
QString trimmedText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString withCrBreaks(const QString& text)
{
    return text::replaceAllIgnoreCase(text, QStringLiteral("\r\n"), QStringLiteral("\r"));
}

QString trimmedMemo(const QString& text)
{
    return withCrBreaks(trimmedText(text));
}

QString fullName(db::Query& patient)
{
    return fieldText(patient, "FAM") + u' ' + fieldText(patient, "IMJA") + u' ' + fieldText(patient, "OTCH");
}

QString fullAddress(db::Query& patient)
{
    return fieldText(patient, "name_ter") + QStringLiteral(", ") + shortAddress(patient);
}

QString shortAddress(db::Query& patient)
{
    return fieldText(patient, "name_raion") + QStringLiteral(" р-н, ") + fieldText(patient, "NAS_PUNKT")
           + QStringLiteral(", ") + fieldText(patient, "ADRES");
}

QString category(db::Query& patient)
{
    return fieldText(patient, "Name_kat") + u' ' + fieldText(patient, "KAT_NERAB") + u' ' + fieldText(patient, "MES_R")
           + u' ' + fieldText(patient, "DOLG");
}

QString institution(db::Query& patient)
{
    const qint64 code = codeOf(patient, "KOD_LPU");
    if (code < 1)
        return QString();
    return firstValue(QStringLiteral("select NAME from SP_LPU where KOD_LPU = :kod_lpu"), {{"kod_lpu", code}});
}

QString insurerName(db::Query& patient)
{
    const qint64 insurer = codeOf(patient, "COD_FOMS");
    if (insurer < 1)
        return QString();
    return firstValue(QStringLiteral("select NAME from SP_FOMS where COD_FOMS = :cod_foms"), {{"cod_foms", insurer}});
}

// With no insurer code the number stands alone; with no number the insurer's name stands alone,
// without the two leading blanks.
QString policyWithInsurer(db::Query& patient)
{
    const QString number = fieldText(patient, "NOM_POL");
    if (codeOf(patient, "COD_FOMS") < 1)
        return number;
    const QString name = insurerName(patient);
    return number.isEmpty() ? name : number + QStringLiteral("  ") + name;
}

QString disabilityText(const QString& code)
{
    if (code == u"1" || code == u"2" || code == u"3")
        return QStringLiteral("инвалид %1 группы").arg(code);
    if (code == u"4")
        return QStringLiteral("отказался");
    if (code == u"5")
        return QStringLiteral("нет");
    if (code == u"6")
        return QStringLiteral("неизвестно");
    return QString();
}

QString benefit(db::Query& patient)
{
    const qint64 code = codeOf(patient, "N_LGOT");
    if (code < 1)
        return QString();
    return firstValue(QStringLiteral("select NAME from SP_LGOT where N_LGOT = :n_lgot"), {{"n_lgot", code}});
}

// Opens the doctor list if it is closed and leaves it open. After a successful locate the name is
// read from the row found, so code that relies on the current row of dmV->IBQuery50 must expect it
// to have moved. The dots are written even where a first name or patronymic is empty.
QString shortDoctorName(const QVariant& doctorCode)
{
    db::Query& doctors = dmV->IBQuery50;
    if (!doctors.active())
        doctors.open();
    if (doctorCode.isNull() || !doctors.locate(QStringLiteral("COD_VR"), {doctorCode}))
        return QString();
    return fieldText(doctors, "FAM") + u' ' + fieldText(doctors, "NAM").left(1) + u'.' + fieldText(doctors, "OTCH").left(1)
           + QStringLiteral(". ");
}

}  // namespace documents
