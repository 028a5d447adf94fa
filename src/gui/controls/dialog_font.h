#pragma once

#include <QFont>

namespace qlv {

// The font every window uses. The layout is in pixels for an 8-point dialog font 11 pixels high;
// Liberation Sans at 11 pixels has the narrow metrics that layout needs, so answer texts wrap into at
// most two lines on a 297 by 32 answer button.
QFont DialogFont();

} // namespace qlv
