/*
 * Turns codes, field values, names and dates into the words a report prints. Codes go through one
 * table searched by column and code together; field values go through cellText, on which
 * unpaddedText builds. The functions keep no state, so they can be called in any order.
 */
#include "reports/report_texts.h"

#include "platform/db/field.h"
#include "platform/text/formats.h"

namespace reports {

namespace {

struct CodeText {
    CodedColumn column;
    const char* code;
    const char* text;
};

// The same code means different things in different columns: "1" is "выбыл" for RegisterState but
// "фед" for BenefitKind. The Disability texts end in a blank, which codeText passes on unchanged.
const CodeText kCodeTexts[] = {
    {CodedColumn::PlaceOfLiving, "0", "города"},
    {CodedColumn::PlaceOfLiving, "1", "области"},
    {CodedColumn::PlaceOfLiving, "2", "неизвестно"},
    {CodedColumn::PlaceOfLiving, "3", "иногородний"},
    {CodedColumn::PlaceOfLiving, "4", "иностр.гражд."},
    {CodedColumn::RegisterState, "0", "состоит на учете"},
    {CodedColumn::RegisterState, "1", "выбыл"},
    {CodedColumn::RegisterState, "2", "умер"},
    {CodedColumn::RegisterState, "3", "не состоит на учете"},
    {CodedColumn::RegisterState, "4", "не проживает"},
    {CodedColumn::RegisterState, "5", "отказался от обследования и лечения"},
    {CodedColumn::Disability, "1", "1 группа "},
    {CodedColumn::Disability, "2", "2 группа "},
    {CodedColumn::Disability, "3", "3 группа "},
    {CodedColumn::VisitEnded, "0", "незакончен"},
    {CodedColumn::VisitEnded, "1", "закончен"},
    {CodedColumn::BenefitKind, "1", "фед"},
    {CodedColumn::BenefitKind, "2", "рег"},
};

}  // namespace

QString codeText(CodedColumn column, const QString& code)
{
    for (const CodeText& entry : kCodeTexts)
        if (entry.column == column && code == QLatin1String(entry.code))
            return QString::fromUtf8(entry.text);
    return QString();
}

QString cellText(const db::Field& field)
{
    const db::FieldType type = field.dataType();
    // A NULL number goes on to asString, because formatting its float value would print a number
    // where the cell should be empty.
    if ((type == db::FieldType::Numeric || type == db::FieldType::Double) && !field.isNull())
        return text::formatNumber(field.asFloat());
    return field.asString();
}

QString unpaddedText(const db::Field& field)
{
    QString text = cellText(field);
    // The size test keeps the last character: "фед  " becomes "фед", while a text of five blanks
    // becomes one blank. An empty text passes through unchanged.
    while (text.size() > 1 && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString fullName(const QString& fam, const QString& imja, const QString& otch)
{
    return fam + QLatin1Char(' ') + imja + QLatin1Char(' ') + otch;
}

QString doctorShortName(const QString& fam, const QString& nam, const QString& otch)
{
    // left(1) of an empty string is empty, so a missing name part needs no check before it.
    return fam + QLatin1Char(' ') + nam.left(1) + QLatin1Char('.') + otch.left(1) + QLatin1Char('.');
}

QString periodText(const QDate& begin, const QDate& end)
{
    return QStringLiteral("за период с ") + text::formatDate(begin) + QStringLiteral(" по ") + text::formatDate(end);
}

}  // namespace reports
