/*
 * Remembers, for each followed dataset, whether it has been open and the key of its current row,
 * kept up to date by the dataset's own signals. When a failed read leaves a dataset closed, that
 * memory lets reopenClosed() open it and return to the row. Following new lists starts by
 * forgetting the old ones, so signals from an earlier showing are disconnected before the entries
 * they index are dropped.
 */
#include "register/card_shown_lists.h"

#include "platform/db/query.h"

#include <QObject>

namespace patients {

ShownLists::~ShownLists()
{
    forget();
}

void ShownLists::follow(const std::vector<db::Query*>& lists)
{
    forget();
    shown_.reserve(lists.size());
    for (db::Query* list : lists) {
        shown_.push_back(Shown{list});
        remember(shown_.back());
    }
    // Indexes, not pointers: they stay valid however the vector was built.
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const auto update = [this, i] { remember(shown_[i]); };
        connections_.push_back(QObject::connect(shown_[i].list, &db::Query::rowsReset, update));
        connections_.push_back(QObject::connect(shown_[i].list, &db::Query::currentRowChanged, update));
    }
}

void ShownLists::forget()
{
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    connections_.clear();
    shown_.clear();
}

// A dataset being closed keeps what it showed before.
void ShownLists::remember(Shown& shown)
{
    db::Query& list = *shown.list;
    if (!list.active())
        return;
    shown.wasOpen = true;
    const QString& keyField = list.generatorField.field;
    if (!keyField.isEmpty() && !list.isEmpty())
        shown.key = list.fieldByName(keyField).value();
}

void ShownLists::reopenClosed()
{
    for (Shown& shown : shown_) {
        db::Query& list = *shown.list;
        if (!shown.wasOpen || list.active())
            continue;
        // Copied before open(), whose signals can run remember() on this entry and overwrite
        // shown.key with the row it opens on.
        const QVariant key = shown.key;
        list.open();
        if (!key.isNull())
            list.locate(list.generatorField.field, {key});
    }
}

}  // namespace patients
