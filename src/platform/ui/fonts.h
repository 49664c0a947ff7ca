#pragma once

#include <QFont>

namespace ui {

// The register's forms use "Courier New" in places; here the metric
// compatible Liberation Mono stands in, or the system's fixed-width font
// where that is not installed.
QFont courierNewFont(int pointSize = -1, bool bold = false);

}  // namespace ui
