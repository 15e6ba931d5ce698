// An amount typed by a user is parsed once, where it is typed. Text that is not an amount, or
// that has more decimals than the field keeps, is refused with one message naming the field;
// it is never read as 0 or rounded quietly.
#pragma once
#include "platform/Money.h"
#include <QString>
#include <QStringView>
#include <optional>

enum class AmountFault { None, NotAmount, TooManyDecimals };

struct TypedAmount {
    std::optional<Money> value;
    AmountFault fault = AmountFault::None;
};

// Strict as Money::parse (blanks around, a sign, digits with one point), with at most
// `decimals` (0-4) places. Blank text is not an amount: a field that allows it checks first.
// A text beyond the range, or whose rounding to `decimals` would leave it, is not an amount.
TypedAmount ParseTypedAmount(QStringView text, int decimals = 2);

// The message for a refused amount: "<field>“<text>”不是金额，请重新输入！" or
// "<field>“<text>”最多只能有N位小数！".
QString TypedAmountMessage(const QString& field, QStringView text, AmountFault fault, int decimals = 2);

// The message for a refused figure that is a count, not money (a quantity):
// "<field>“<text>”不是数字，请重新输入！".
QString TypedNumberMessage(const QString& field, QStringView text);

// Parses, or shows the message (information icon) and gives nullopt.
std::optional<Money> ReadTypedAmount(const QString& field, QStringView text, int decimals = 2);
