#include "documents/prescription_form.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/db/query.h"
#include "platform/office/word.h"
#include "platform/text/formats.h"
#include "settings/shared_settings.h"

#include <QDate>
#include <initializer_list>

namespace documents {

namespace {

QString text(db::Query& dataset, const char* field)
{
    db::Field* f = dataset.active() && !dataset.isEmpty() ? dataset.findField(QString::fromUtf8(field)) : nullptr;
    return f ? f->displayText() : QString();
}

// The characters of a dd.MM.yyyy date go into the first row of the table,
// one per column; the columns of the two dots keep what the template has.
void writeDate(int table, const QString& date)
{
    for (int column : {1, 2, 4, 5, 7, 8, 9, 10})
        if (date.size() >= column)
            WordApp.ActiveDocument.Tables(table).Columns(column).Cells(1).Range.Text = date.mid(column - 1, 1);
}

// Characters 1 to `count` of `value` into the columns from 2 on of one row.
void writeBoxes(int table, int row, const QString& value, int count)
{
    for (int n = 1; n <= count && n <= value.size(); ++n)
        WordApp.ActiveDocument.Tables(table).Columns(n + 1).Cells(row).Range.Text = value.mid(n - 1, 1);
}

// The number of packages as a plain decimal ("3", "2,5"), not the
// column's display format: the form is read by a pharmacist.
QString quantity(db::Query& lines)
{
    db::Field* f = lines.active() && !lines.isEmpty() ? lines.findField(QStringLiteral("KOL_VID_UP")) : nullptr;
    return f && !f->isNull() ? text::formatNumber(f->asFloat()) : QString();
}

}  // namespace

void printPrescription(const QString& templatePath, db::Query& patient)
{
    WordApp = office::WordApplication::Create();
    WordApp.Options.CheckSpellingAsYouType = false;
    WordApp.Options.CheckGrammarAsYouType = false;
    WordApp.Application().Documents.Add(templatePath);

    WordApp.Find_rep(QStringLiteral("#Организация&"), InstitutionName);
    WordApp.Find_rep(QStringLiteral("#Номер&"), text(dmV->IBQuery32, "NOM_NAKL"));
    WordApp.Find_rep(QStringLiteral("#Серия&"), text(dmV->IBQuery32, "SER_NAKL"));

    const QString code = text(dmV->IBQuery34, "KOD");
    for (int n = 1; n <= 5 && n <= code.size(); ++n)
        WordApp.ActiveDocument.Tables(2).Rows(2).Cells(n + 3).Range.Text = code.mid(n - 1, 1);

    writeDate(3, text::formatDate(QDate::currentDate()));
    WordApp.Find_rep(QStringLiteral("#ФИО&"), fullName(patient));
    writeDate(4, text(patient, "VOZR"));
    writeBoxes(5, 1, text(patient, "KOD_SNILS"), 20);
    writeBoxes(5, 2, text(patient, "NOM_POL"), 23);
    WordApp.Find_rep(QStringLiteral("#Адрес&"), shortAddress(patient));
    WordApp.Find_rep(QStringLiteral("#Врач&"), shortDoctorName(data::currentValue(patient, "COD_VR")));

    db::Query& lines = dmV->IBQuery13;
    if (lines.active())
        lines.first();
    WordApp.Find_rep(QStringLiteral("#Лек&"), text(lines, "NAME"));
    WordApp.Find_rep(QStringLiteral("#Кол&"), quantity(lines));

    WordApp.ActiveDocument.Range(1, 1).Select();
    WordApp.Visible = true;
}

}  // namespace documents
