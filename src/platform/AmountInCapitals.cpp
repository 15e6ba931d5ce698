#include "platform/AmountInCapitals.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <iterator>
#include <stdexcept>

namespace {

constexpr int kHighestPosition = 18; // 拾万亿: amounts below 10^15

// `tenThousandths`: the magnitude counted in ten-thousandths, digits without leading zeros.
QString capitals(const QByteArray& tenThousandths)
{
    // One character per numeral and per position.
    static constexpr char16_t numerals[] = u"零壹贰叁肆伍陆柒捌玖";
    static constexpr char16_t units[] = u"毫厘分角圆拾佰仟万拾佰仟亿拾佰仟万拾佰";
    static_assert(std::size(units) == kHighestPosition + 2);

    const QByteArray digits = tenThousandths.rightJustified(Money::Decimals, '0');
    if (digits.size() > kHighestPosition + 1) throw std::overflow_error("amount too large for capitals");

    // Built from the last digit towards the first, each piece put in front of the text so far.
    QString text;
    bool lastWasNonzeroNumeral = false;
    for (int position = 0; position < digits.size(); ++position) {
        const int digit = digits.at(digits.size() - 1 - position) - '0';
        const bool groupPosition = position >= 4 && position % 4 == 0;
        if (digit != 0) {
            text.prepend(QChar(units[position]));
            text.prepend(QChar(numerals[digit]));
            lastWasNonzeroNumeral = true;
        } else if (groupPosition) {
            text.prepend(QChar(units[position]));
            lastWasNonzeroNumeral = false;
        } else if (lastWasNonzeroNumeral) {
            text.prepend(QChar(numerals[0]));
            lastWasNonzeroNumeral = false;
        }
    }
    text.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    if (text.startsWith(QChar(numerals[0]))) text.remove(0, 1);
    if (text.endsWith(QChar(units[4]))) text += u'整';
    return text;
}

} // namespace

QString AmountInCapitals(const QString& amount)
{
    const DecimalDigits value = vbValDigits(amount);
    // Bounded before the digits are spelled out, so "1e999999" cannot ask for a million zeros.
    if (value.integerDigits() > kHighestPosition + 1 - Money::Decimals)
        throw std::overflow_error("amount too large for capitals");
    return capitals(value.scaledMagnitude(Money::Decimals));
}

QString AmountInCapitals(Money amount)
{
    const qint64 raw = amount.raw();
    const quint64 magnitude = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    return capitals(magnitude == 0 ? QByteArray() : QByteArray::number(magnitude));
}
