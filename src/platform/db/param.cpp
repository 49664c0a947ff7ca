#include "platform/db/param.h"

#include "platform/db/error.h"

namespace db {

QString Param::asString() const {
    return isNull() ? QString() : value_.toString();
}

qint64 Param::asInteger() const {
    return isNull() ? 0 : value_.toLongLong();
}

void Params::rebuild(const QStringList& names) {
    std::vector<Param> items;
    items.reserve(names.size());
    for (const QString& name : names) {
        Param param(name);
        if (const Param* old = find(name)) param.setValue(old->value());
        items.push_back(param);
    }
    items_ = std::move(items);
}

Param* Params::find(const QString& name) {
    for (Param& param : items_)
        if (param.name().compare(name, Qt::CaseInsensitive) == 0) return &param;
    return nullptr;
}

Param& Params::byName(const QString& name) {
    if (Param* param = find(name)) return *param;
    throw DatabaseError(QStringLiteral("Параметр %1 не найден").arg(name));
}

}  // namespace db
