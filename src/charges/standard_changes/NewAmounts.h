// The new monthly amounts of a change request's household list: floor area × unit price brought to
// the chosen precision, rounded or cut, and the texts that go with them.
#pragma once
#include <QString>
#include <optional>

class Decimal;

enum class AmountPrecision { Yuan = 0, Jiao = 1, Fen = 2 };

// The unit price text read by its leading number (none reads as 0) times the area, in exact
// decimals, printed half away from zero with the precision's decimals when rounding; otherwise
// printed with one decimal more and cut by dropping its last character, then a trailing ".".
// A missing area gives "0" before the cut (so an empty text when cutting).
QString NewAmountText(const QString& unitPrice, const std::optional<Decimal>& area, AmountPrecision precision,
                      bool round);
// "金额：元 四舍五入" … or "金额：元 去角", "金额：角 去分", "金额：分 去厘".
QString PrecisionLabel(AmountPrecision precision, bool round, const QString& roundingCaption);
// The new amount minus the old, each read by its leading number, in the form "0.00".
QString DifferenceText(const QString& newAmount, const QString& oldAmount);
