/*
 * Decides whether typed text is a usable Money and words the refusal when it is not.
 * ReadTypedAmount runs the whole path: ParseTypedAmount gives a value or a fault, and a fault
 * becomes the text that MsgBox shows before nullopt goes back. TypedNumberMessage only builds
 * text; nothing here parses counts.
 */
#include "platform/TypedAmount.h"
#include "platform/Messages.h"

TypedAmount ParseTypedAmount(QStringView text, int decimals)
{
    const auto money = Money::parse(text);
    if (!money) return {std::nullopt, AmountFault::NotAmount};
    try {
        // Compares values, not characters: with two decimals "1.230" passes because rounding
        // leaves it equal, while "1.234" becomes 1.23 and is refused.
        if (money->round(decimals, Rounding::HalfAwayFromZero) != *money)
            return {std::nullopt, AmountFault::TooManyDecimals};
    } catch (const MoneyOverflow&) {
        // Within one rounding step of the limit, its rounding leaves the range: refused as
        // Money::parse refuses a text beyond it.
        return {std::nullopt, AmountFault::NotAmount};
    }
    return {money, AmountFault::None};
}

namespace {

QString typedShown(const QString& field, QStringView text)
{
    return field + QStringLiteral("“") + text.trimmed().toString() + QStringLiteral("”");
}

} // namespace

QString TypedAmountMessage(const QString& field, QStringView text, AmountFault fault, int decimals)
{
    const QString shown = typedShown(field, text);
    if (fault == AmountFault::TooManyDecimals)
        return shown + QStringLiteral("最多只能有%1位小数！").arg(decimals);
    return shown + QStringLiteral("不是金额，请重新输入！");
}

QString TypedNumberMessage(const QString& field, QStringView text)
{
    return typedShown(field, text) + QStringLiteral("不是数字，请重新输入！");
}

std::optional<Money> ReadTypedAmount(const QString& field, QStringView text, int decimals)
{
    const TypedAmount typed = ParseTypedAmount(text, decimals);
    if (typed.value) return typed.value;
    MsgBox(TypedAmountMessage(field, text, typed.fault, decimals), vb::vbInformation);
    return std::nullopt;
}
