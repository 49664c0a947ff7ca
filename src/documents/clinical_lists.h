#pragma once

#include <QString>
#include <QVariant>

// The patient's records as the documents list them: examinations,
// laboratory results, additional investigations and consilia, read from
// the database for the patient's NOM and the dates of the document. A
// NULL date selects nothing.
namespace documents {

// Examinations of one day, each "DAT_OSM: text" (trimmed, CR LF turned to
// CR) and a CR, in the order they were entered: of the latest day not
// after `upTo`; of the latest day within a period, or when there is none
// of the patient's latest day; of the patient's latest day.
QString examinationsUpTo(const QVariant& nom, const QVariant& upTo);
QString examinationsOfPeriod(const QVariant& nom, const QVariant& from, const QVariant& to);
QString latestExaminations(const QVariant& nom);

// Laboratory results with a value, each "indicator result unit; ", under a
// heading CR "date  method " whenever the date or the method changes; empty
// when no row is listed. Selected: up to a date, by date, method and row;
// method by method, of each method's latest date; method by method, within
// a period; every result, method by method and by date.
QString labResultsUpTo(const QVariant& nom, const QVariant& upTo);
QString latestLabResultsByMethod(const QVariant& nom);
QString labResultsByMethodWithin(const QVariant& nom, const QVariant& from, const QVariant& to);
QString allLabResults(const QVariant& nom);

// Additional investigations by date, method, name and entry, each CR, the
// description, CR "Заключение: " and the conclusion, under a heading of two
// CRs and "date  method name" whenever one of those changes: up to a date,
// or every one.
QString investigationsUpTo(const QVariant& nom, const QVariant& upTo);
QString allInvestigations(const QVariant& nom);

// Consilia by date, each "date:  в составе: members", CR, "План лечения: "
// and the plan (trimmed, CR LF turned to CR), CR: within a period, or every one.
QString consiliaWithin(const QVariant& nom, const QVariant& from, const QVariant& to);
QString allConsilia(const QVariant& nom);

}  // namespace documents
