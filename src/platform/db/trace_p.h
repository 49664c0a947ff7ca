/*
 * A caller can ask traceActive() before building an entry nobody would receive.
 */
#pragma once

#include "trace.h"

namespace db {

bool traceActive();
void trace(const TraceEntry& entry);

}  // namespace db
