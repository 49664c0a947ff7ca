#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Query;
}

// The values of the current visit (a row of dmV.IBQuery43) that several
// documents print.
namespace documents {

// "DATE_POS - DATE_VIP".
QString visitPeriodText(db::Query& visits);
// The names of the visit's attributes (PRIZ_BOL), joined by ", ".
QString visitAttributes(const QVariant& visitKey);
// The state of the case for PR_END: "не закончен" for "0", "закончен" for
// "1", empty otherwise.
QString caseStateText(db::Query& visits);
// "Больничный лист с … по … дней N"; empty when the leave lasts no day.
QString sickLeaveText(db::Query& visits);

}  // namespace documents
