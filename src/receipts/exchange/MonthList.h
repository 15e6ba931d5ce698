// The months a receipt line's summary lists ("202401,202402,202403") written as runs for display.
#pragma once
#include <QString>

namespace internal_exchange {

// A text without a comma comes back unchanged; otherwise each run of consecutive months (a month
// repeated inside it absorbed) becomes "first-last", other entries are kept as they are, and a last
// entry standing alone is kept ("m1,m5"); a trailing comma is dropped.
QString CompactMonthList(const QString& text);

} // namespace internal_exchange
