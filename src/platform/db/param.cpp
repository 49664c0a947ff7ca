/*
 * Stores the named parameters of one SQL text and converts their values on request. Each lookup
 * goes through indexOf, a linear search by name that ignores case; find turns a miss into a null
 * pointer, while byName turns it into an exception through checkedIndexOf.
 */
#include "platform/db/param.h"

#include "platform/db/error.h"

namespace db {

QString Param::asString() const
{
    return isNull() ? QString() : value_.toString();
}

qint64 Param::asInteger() const
{
    return isNull() ? 0 : value_.toLongLong();
}

void Params::rebuild(const QStringList& names)
{
    std::vector<Param> items;
    items.reserve(names.size());
    // The new list grows beside the old one because find still searches items_ here. Replacing
    // items_ at the end makes earlier pointers and references to a Param stale.
    for (const QString& name : names) {
        Param param(name);
        if (const Param* old = find(name))
            param.setValue(old->value());
        items.push_back(param);
    }
    items_ = std::move(items);
}

int Params::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const QString& own = items_[i].name();
        if (own.size() == name.size() && own.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Param* Params::find(const QString& name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &items_[i];
}

Param& Params::byName(const QString& name)
{
    return items_[checkedIndexOf(name)];
}

int Params::checkedIndexOf(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Параметр %1 не найден").arg(name));
    return i;
}

}  // namespace db
