#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The pivot of a patient's laboratory results on the card: for one method,
// one row per indicator that has a result, one column per study date.
namespace patients {

// How many of the latest study dates the laboratory tab shows.
constexpr int kShownStudyDates = 4;

// The pivot's four lines for `dates` date columns: the indicator
// ("Показатель") and its unit ("Ед.изм."), then one sub-select of the
// result per date, aliased dat2, dat3, ... (each named after its column's
// position in the grid), from the results of :nom for the method :n_lissl,
// in the method's indicator order. The date of column k is the parameter
// named by pivotDateParam(k).
QStringList labPivotSql(int dates);
QString pivotDateParam(int column);

// The position of a pivot column from its field's name: k for "dat"k, and
// 0 for the indicator, the unit or no column.
int pivotDateColumn(const QString& fieldName);

// The dates a pivot shows, in ascending order: all of `dates`, or only the
// last `last` of them.
QList<QDate> latestDates(const QList<QDate>& dates, int last);

}  // namespace patients
