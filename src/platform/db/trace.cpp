/*
 * Keeps the one trace hook in a function-local static, built on first use, and passes entries to
 * it only while it is set.
 */
#include "platform/db/trace_p.h"

namespace db {

namespace {

TraceHook& hook()
{
    static TraceHook current;
    return current;
}

}  // namespace

TraceHook setTraceHook(TraceHook newHook)
{
    TraceHook previous = std::move(hook());
    hook() = std::move(newHook);
    return previous;
}

bool traceActive()
{
    return bool(hook());
}

void trace(const TraceEntry& entry)
{
    if (hook())
        hook()(entry);
}

}  // namespace db
