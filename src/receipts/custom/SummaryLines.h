// A receipt line's summary broken into lines that fit its box on the printed receipt: runs of
// consecutive months (yyyymm parts) are first written as "first-last".
#pragma once
#include <QStringList>
#include <functional>

namespace custom_receipt {

// The text of the run of months starting at part p ("202401-202403"), moving p to the last part
// used. A part that is no month, or a run followed by a part that is no month, comes out alone.
QString 简化处理(qsizetype& p, const QStringList& parts);
// The summary with its month runs compacted, when it has several parts.
QString CompactSummary(const QString& summary);
// Lines of the longest runs of characters whose width is within the limit, at least one
// character each.
QStringList BreakToWidth(const QString& text, const std::function<double(const QString&)>& width, double limit);

} // namespace custom_receipt
