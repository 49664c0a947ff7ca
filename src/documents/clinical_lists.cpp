/*
 * Builds the texts of examinations, laboratory results, investigations and consilia that documents
 * insert for one patient. Four private functions each run one query and join its rows into a
 * string; the public ones only choose the date condition, the order and the bound values. The
 * names in the bindings must match the parameters in the condition. Lines are separated by a
 * carriage return, Word's paragraph mark, and a patient without matching rows gives an empty
 * string.
 */
#include "documents/clinical_lists.h"

#include "documents/document_queries.h"
#include "documents/word_values.h"
#include "platform/db/statement.h"

namespace documents {
namespace {

// The examinations of the day the condition picks, the latest it allows.
QString examinationsOfDay(const QString& dayCondition, const std::vector<Binding>& bindings)
{
    // The condition limits only the inner search for the day; the outer query then takes all
    // examinations of that day. With examinations on the 3rd, two on the 5th and one on the 9th, a
    // limit of the 7th gives both of the 5th, in the order of N_OSM.
    QString text;
    forEachRow(QStringLiteral("select DAT_OSM, TEXT from OSMOTR where NOM = :nom and DAT_OSM = "
                              "(select max(DAT_OSM) from OSMOTR where NOM = :nom %1) order by N_OSM")
                   .arg(dayCondition),
               bindings, [&](db::Statement& row) {
                   text += columnText(row, "DAT_OSM") + QStringLiteral(": ") + trimmedMemo(columnText(row, "TEXT")) + u'\r';
               });
    return text;
}

// Writes a heading for each study, followed by its indicators. The condition stands after "and" in
// the query and so must not be empty. The order decides the grouping, since a heading is compared
// only with the one before it.
QString labResults(const QString& condition, const QString& order, const std::vector<Binding>& bindings)
{
    QString text;
    QString heading;
    forEachRow(QStringLiteral("select l.DATE_ISSLED, m.NAME as METHOD, p.NAME as INDICATOR, p.ED_IZM, l.RESULT "
                              "from LAB_ISSL_BOL l "
                              "left join SP_LAB_ISSLED m on m.N_LISSL = l.N_LISSL "
                              "left join SP_PRIZ_LAB_ISSL p on p.N_PRLAB = l.N_PRLAB "
                              "where l.NOM = :nom and %1 order by %2")
                   .arg(condition, order),
               bindings, [&](db::Statement& row) {
                   const QString result = columnText(row, "RESULT");
                   // Skipped before the heading is looked at, so a study whose results are all
                   // empty leaves no heading behind. Of three indicators in one study with the
                   // results 5, empty and 7, the first and third are written under a single
                   // heading.
                   if (result.isEmpty())
                       return;
                   const QString study = columnText(row, "DATE_ISSLED") + QStringLiteral("  ") + columnText(row, "METHOD");
                   if (study != heading) {
                       text += u'\r' + study + u' ';
                       heading = study;
                   }
                   text += columnText(row, "INDICATOR") + u' ' + result + u' ' + columnText(row, "ED_IZM") + QStringLiteral("; ");
               });
    return text;
}

// Here the condition brings its own "and", so an empty one is allowed and selects every
// investigation of the patient.
QString investigations(const QString& condition, const std::vector<Binding>& bindings)
{
    QString text;
    QString heading;
    // Rows of one date, method and name come together, so each heading is written once.
    forEachRow(QStringLiteral("select o.DATE_OBSLED, i.NAME as METHOD, i2.NAME as INVESTIGATION, o.OPISAN, o.RESUME "
                              "from OBSLED o "
                              "left join SP_ISSLED i on i.N_ISSL = o.N_ISSL "
                              "left join SP_ISSLED2 i2 on i2.N_ISSL2 = o.N_ISSL2 "
                              "where o.NOM = :nom %1 order by o.DATE_OBSLED, i.NAME, i2.NAME, o.N_OBSLED")
                   .arg(condition),
               bindings, [&](db::Statement& row) {
                   const QString key = columnText(row, "DATE_OBSLED") + QStringLiteral("  ") + columnText(row, "METHOD")
                                       + u' ' + columnText(row, "INVESTIGATION");
                   if (key != heading) {
                       // The first return ends the previous paragraph and the second leaves an
                       // empty one before the heading. A further row with the same key adds only
                       // its description and conclusion.
                       text += QStringLiteral("\r\r") + key;
                       heading = key;
                   }
                   text += u'\r' + columnText(row, "OPISAN") + QStringLiteral("\rЗаключение: ") + columnText(row, "RESUME");
               });
    return text;
}

QString consilia(const QString& condition, const std::vector<Binding>& bindings)
{
    QString text;
    forEachRow(QStringLiteral("select DATE_KONS, SOSTAV, PLAN_LECH from KONSILIUM where NOM = :nom %1 "
                              "order by DATE_KONS, N_KONS")
                   .arg(condition),
               bindings, [&](db::Statement& row) {
                   text += columnText(row, "DATE_KONS") + QStringLiteral(":  в составе: ") + columnText(row, "SOSTAV")
                           + QStringLiteral("\rПлан лечения: ") + trimmedMemo(columnText(row, "PLAN_LECH")) + u'\r';
               });
    return text;
}

// Puts the method first, then the record number. When each method is limited to one date, all its
// rows fall under one heading.
const QString kByMethod = QStringLiteral("l.N_LISSL, l.N_ISBOL");

}  // namespace

QString examinationsUpTo(const QVariant& nom, const QVariant& upTo)
{
    return examinationsOfDay(QStringLiteral("and DAT_OSM <= :up_to"), {{"nom", nom}, {"up_to", upTo}});
}

QString examinationsOfPeriod(const QVariant& nom, const QVariant& from, const QVariant& to)
{
    // Gives only the latest day inside the period, not every examination in it. Each row found
    // adds at least its separator and a return, so an empty text means no row, and the latest day
    // on record is used instead, even if it lies outside the period.
    const QString ofPeriod = examinationsOfDay(QStringLiteral("and DAT_OSM between :date_from and :date_to"),
                                               {{"nom", nom}, {"date_from", from}, {"date_to", to}});
    return ofPeriod.isEmpty() ? latestExaminations(nom) : ofPeriod;
}

QString latestExaminations(const QVariant& nom)
{
    return examinationsOfDay(QString(), {{"nom", nom}});
}

QString labResultsUpTo(const QVariant& nom, const QVariant& upTo)
{
    return labResults(QStringLiteral("l.DATE_ISSLED <= :up_to"), QStringLiteral("l.DATE_ISSLED, l.N_LISSL, l.N_ISBOL"),
                      {{"nom", nom}, {"up_to", upTo}});
}

QString latestLabResultsByMethod(const QVariant& nom)
{
    // The inner query is tied to the outer row's method, so each method gets its own latest date:
    // blood on days 1 and 5 and urine on day 3 give blood of day 5 and urine of day 3. Empty
    // results of that date are not replaced by older ones.
    return labResults(QStringLiteral("l.DATE_ISSLED = (select max(x.DATE_ISSLED) from LAB_ISSL_BOL x "
                                     "where x.NOM = l.NOM and x.N_LISSL = l.N_LISSL)"),
                      kByMethod, {{"nom", nom}});
}

QString labResultsByMethodWithin(const QVariant& nom, const QVariant& from, const QVariant& to)
{
    // Both end dates belong to the period, as BETWEEN includes its limits.
    return labResults(QStringLiteral("l.DATE_ISSLED between :date_from and :date_to"), kByMethod,
                      {{"nom", nom}, {"date_from", from}, {"date_to", to}});
}

QString allLabResults(const QVariant& nom)
{
    // The always true condition fills the place after "and" in the query. Sorting by date within
    // the method keeps the studies of one method in sequence.
    return labResults(QStringLiteral("1 = 1"), QStringLiteral("l.N_LISSL, l.DATE_ISSLED, l.N_ISBOL"), {{"nom", nom}});
}

QString investigationsUpTo(const QVariant& nom, const QVariant& upTo)
{
    return investigations(QStringLiteral("and o.DATE_OBSLED <= :up_to"), {{"nom", nom}, {"up_to", upTo}});
}

QString allInvestigations(const QVariant& nom)
{
    return investigations(QString(), {{"nom", nom}});
}

QString consiliaWithin(const QVariant& nom, const QVariant& from, const QVariant& to)
{
    return consilia(QStringLiteral("and DATE_KONS between :date_from and :date_to"),
                    {{"nom", nom}, {"date_from", from}, {"date_to", to}});
}

QString allConsilia(const QVariant& nom)
{
    // With no condition the query is limited by the card number alone, and the order by date puts
    // the oldest consilium first.
    return consilia(QString(), {{"nom", nom}});
}

}  // namespace documents
