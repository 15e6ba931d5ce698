// A receivable on a line of a debit order that is not confirmed yet is the bank's to collect:
// paying it elsewhere meanwhile would have the household debited a second time.
#pragma once
#include <QString>
#include <optional>

class Db;

namespace data::receivables {

// True on a WYZJ row (under `alias`, the program's own name) held by a line whose order is not
// confirmed. A line that cannot be seen counts as holding it: free is only what is known free.
QString HeldByDebitOrderCondition(const QString& alias = QStringLiteral("WYZJ"));
// The number (扣缴单编号) of the order whose line holds the row, Null when none; a column
// expression on the row under `alias`.
QString HoldingDebitOrderColumn(const QString& alias = QStringLiteral("WYZJ"));

// The order holding the receivable: nullopt when free; the number, empty when its line is gone.
std::optional<QString> DebitOrderHolding(Db& db, qint64 receivableId);

} // namespace data::receivables
