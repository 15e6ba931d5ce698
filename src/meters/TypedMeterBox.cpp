#include "meters/TypedMeterBox.h"
#include "platform/Messages.h"

namespace {

// 10^14 in ten-thousandths: the first figure with a fifteenth digit before the point.
constexpr qint64 kColumnLimitRaw = 100'000'000'000'000LL * Money::Scale;

} // namespace

TypedAmount ParseMeterFigure(QStringView text)
{
    TypedAmount typed = ParseTypedAmount(text, kMeterBoxDecimals);
    if (typed.value && (typed.value->raw() >= kColumnLimitRaw || typed.value->raw() <= -kColumnLimitRaw))
        return {std::nullopt, AmountFault::NotAmount};
    return typed;
}

std::optional<Money> ReadMeterBox(const QString& field, QLineEdit* box)
{
    if (box->text().trimmed().isEmpty()) return Money();
    const TypedAmount typed = ParseMeterFigure(box->text());
    if (typed.value) return typed.value;
    MsgBox(TypedAmountMessage(field, box->text(), typed.fault, kMeterBoxDecimals), vb::vbInformation);
    box->setFocus();
    return std::nullopt;
}
