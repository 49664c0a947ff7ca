/*
 * Gives the Excel forms their common start and finish, cell writers and reference look-ups.
 * openPatientForm must come first, because the writers address the shared ExcelApp, and
 * showPatientForm comes last. The look-ups move the current row of shared dmV queries.
 */
#include "documents/patient_form_cells.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/export/excel_question.h"
#include "platform/office/excel.h"

#include <QDate>

namespace documents {

void openPatientForm(const QString& templatePath)
{
    dmV->IBTransaction1.startIfInactive();
    ExcelApp = office::ExcelApplication::Create();
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
    ExcelBook = ExcelApp.WorkBooks.Add(templatePath);
}

void showPatientForm()
{
    ExcelApp.Application().Visible = true;
    askCloseExcel(ExcelApp, ExcelBook);
}

QString asCode(const QString& value)
{
    return value.isEmpty() ? value : QLatin1Char('\'') + value;
}

void writeBoxes(int row, int column, int step, int boxes, const QString& value)
{
    // Box i goes to column + i * step: from column 118 with step 4, eight characters land in
    // columns 118, 122 and so on up to 146.
    const qsizetype written = std::min<qsizetype>(value.size(), boxes);
    for (qsizetype i = 0; i < written; ++i)
        ExcelApp.Cells(row, column + int(i) * step) = asCode(value.at(i));
}

QString todayInBoxes()
{
    return QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
}

QString dateInBoxes(db::Query& dataset, const char* field, const QString& format)
{
    const QDate date = data::currentValue(dataset, field).toDate();
    // An absent date gives empty text, so writeBoxes then leaves the boxes untouched.
    return date.isValid() ? date.toString(format) : QString();
}

bool findInBook(db::Query& book, const char* keyField, const QVariant& key)
{
    if (!book.active())
        book.open();
    // After false the book may still stand on an unrelated row, so callers must check the result
    // before reading a field.
    return !key.isNull() && book.locate(QString::fromLatin1(keyField), {key});
}

QString bookValue(db::Query& book, const char* keyField, const QVariant& key, const char* field)
{
    return findInBook(book, keyField, key) ? fieldText(book, field) : QString();
}

QString benefitCode(db::Query& patient)
{
    const QVariant benefit = data::currentValue(patient, "N_LGOT");
    // Zero and negative numbers count as no benefit, and the book is not searched for them.
    if (benefit.isNull() || benefit.toLongLong() <= 0)
        return QString();
    return bookValue(dmV->IBQuery45, "N_LGOT", benefit, "KOD_LGOT");
}

QString firstDiagnosisCode(db::Query& patient)
{
    db::Query& diagnoses = dmV->IBQuery34;
    data::reopenDetail(diagnoses, "nom", patient, "NOM");
    diagnoses.first();
    return fieldText(diagnoses, "KOD");
}

}  // namespace documents
