// The summary of a receipt line: the months its receivables cover, runs of consecutive months
// shortened to the first and the last joined by "-" ("202401-202403,202405").
#pragma once
#include <QString>
#include <QStringList>

namespace receipt_lines {

// The run that starts at months[index]: a month followed by the months after it (repeats
// skipped) gives "first-last", or the month alone; an entry that is not a month, or a month
// right before one, stands alone. `index` moves past the run.
QString MonthRange(int& index, const QStringList& months);
// The parts MonthRange gives, joined by ",".
QString ShortenedMonths(const QStringList& months);

} // namespace receipt_lines
