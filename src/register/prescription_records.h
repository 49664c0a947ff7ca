#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <cstdint>

namespace db {
class Query;
}

// The prescription editor's shared state: whether the card opened it for
// a prescription (0) or a recommendation (1), the header it works on and
// the prefix of accounting-group names its drug list is filtered by.
extern int32_t PrizRek;
extern int32_t CurRNakl;
extern QString UgPrefix;

namespace prescriptions {

// A new RAS_NAKL header of the current patient, committed at once: dated
// today, issued by the alphabetically first institution, without a
// category, a prescription or a recommendation as PrizRek says; its key
// goes into CurRNakl. A patient without a benefit category gets the
// message "Не указана категория льготника." and no header (false).
bool createHeader();

// Deletes a header with its lines by statement and commits; on an error
// rolls back and lets it go on.
void deleteHeader(qint64 key);

// A line of `header` for the current release form of `drugs`, committed at
// once; on an error the header's cached changes are dropped.
void addLine(const QVariant& header, db::Query& drugs);

// The messages of the fields a header of that kind (PrizRek) still lacks,
// in the order they are checked.
QStringList missingFields(db::Query& header, int32_t prizRek);

// The display text of "по ЛЬГОТЕ" cut to the six characters the names of
// the accounting groups are matched by.
QString groupPrefix(const QString& categoryName);

}  // namespace prescriptions
