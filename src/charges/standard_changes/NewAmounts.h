// The new monthly amounts of a change request's household list: floor area × unit price brought to
// the chosen precision, rounded or cut, and the texts that go with them.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>

enum class AmountPrecision { Yuan = 0, Jiao = 1, Fen = 2 };

// The unit price times the area, in exact decimals, brought half away from zero to the precision's
// decimals when rounding; otherwise brought to one decimal more and then cut to the precision.
// A missing area gives 0 when rounding and no amount at all when cutting.
std::optional<Decimal> NewAmount(const Decimal& unitPrice, const std::optional<Decimal>& area,
                                 AmountPrecision precision, bool round);
// As the list shows it: with the precision's decimals ("12.3"), "0" for a missing area when
// rounding, empty for no amount.
QString NewAmountText(const std::optional<Decimal>& amount);
// "金额：元 四舍五入" … or "金额：元 去角", "金额：角 去分", "金额：分 去厘".
QString PrecisionLabel(AmountPrecision precision, bool round, const QString& roundingCaption);
// The new amount minus the old; a line without a new amount shows minus the old.
Money AmountDifference(const std::optional<Money>& newAmount, Money oldAmount);
