// The amount without tax of a receivable line. A posting that records no receipt leaves 收入 0,
// so a paid line without an income of its own is split by its item's rate at its office, as a
// receipt line of that one receivable would be: its tax is taken from the net unit price.
#pragma once
#include "platform/Money.h"

#include <QString>

namespace reports::comprehensive {

// A SQL expression over WYZJ: for a paid line whose 收入 is Null or 0 and whose ZJ_JE is not 0,
// the rate of its item at `office` (an expression; empty: the office of the household's building)
// as whole ten-thousandths of a percent, 0 when the office has no setting for the item; Null for
// every other line.
QString LineRateSql(const QString& office);

// The net of `amount` at a rate given in percent (6 for 6 %).
Money NetAtRate(Money amount, Money percent);

} // namespace reports::comprehensive
