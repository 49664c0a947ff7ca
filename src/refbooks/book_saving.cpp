#include "refbooks/book_saving.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/error_display.h"

#include <exception>
#include <vector>

namespace refbooks {

bool hasUnsavedChanges(const db::Query& query)
{
    const db::DataSetState state = query.state();
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert || query.updatesPending();
}

bool saveBooks(std::initializer_list<db::Query*> datasets, db::SaveVariant variant)
{
    try {
        db::saveDatasets(*(*datasets.begin())->transaction, std::vector<db::Query*>(datasets), variant);
        return true;
    } catch (...) {
        ui::showException(std::current_exception());
        return false;
    }
}

void discardChanges(db::Query& query)
{
    query.cancel();
    query.cancelUpdates();
}

void reopen(db::Query& query)
{
    query.close();
    query.open();
}

void reopenWith(db::Query& query, const QString& param, const QVariant& value)
{
    query.close();
    query.paramByName(param).setValue(value);
    query.open();
}

}  // namespace refbooks
