/*
 * Carries field values from one dataset's current row to another dataset, as a new row's key or a
 * detail's parameter.
 */
#include "data/current_row.h"

#include "platform/db/query.h"

namespace data {

QVariant currentValue(db::Query& source, const char* field)
{
    if (!source.active() || source.isEmpty())
        return {};
    return source.fieldByName(QString::fromLatin1(field)).value();
}

void copyCurrent(db::Query& target, const char* field, db::Query& source, const char* sourceField)
{
    // With no current source row this writes NULL, so the source must be positioned before the
    // insert.
    target.fieldByName(QString::fromLatin1(field)).setValue(currentValue(source, sourceField));
}

void reopenDetail(db::Query& detail, const char* param, db::Query& master, const char* masterField)
{
    detail.followMaster(QString::fromLatin1(param), currentValue(master, masterField));
}

}  // namespace data
