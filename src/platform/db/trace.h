#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>

namespace db {

// Every statement the layer executes, with the values bound to it.
struct TraceEntry {
    QString sql;
    QVector<std::pair<QString, QVariant>> params;
};

using TraceHook = std::function<void(const TraceEntry&)>;
// Installs the hook (an empty one removes it); returns the previous one.
TraceHook setTraceHook(TraceHook hook);

}  // namespace db
