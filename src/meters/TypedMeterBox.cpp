#include "meters/TypedMeterBox.h"
#include "platform/TypedAmount.h"

std::optional<Money> ReadMeterBox(const QString& field, QLineEdit* box)
{
    if (box->text().trimmed().isEmpty()) return Money();
    const std::optional<Money> value = ReadTypedAmount(field, box->text(), kMeterBoxDecimals);
    if (!value) box->setFocus();
    return value;
}
