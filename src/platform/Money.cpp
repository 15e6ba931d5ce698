#include "platform/Money.h"

#include "platform/VbConvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Products and quotients of two 64-bit values are exact in 128 bits before their one rounding.
using Wide = __int128;

Wide pow10(int n)
{
    Wide r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

qint64 checked(Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw MoneyOverflow("money out of range");
    return qint64(v);
}

qint64 checkedMantissa(Wide v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw std::overflow_error("decimal out of range");
    return qint64(v);
}

// n / d brought to a whole number; d is never 0.
Wide quotient(Wide n, Wide d, Rounding rounding)
{
    if (rounding == Rounding::Exact) {
        if (n % d != 0) throw InexactValue("a nonzero digit would be dropped");
        return n / d;
    }
    const bool negative = (n < 0) != (d < 0);
    const Wide a = n < 0 ? -n : n;
    const Wide b = d < 0 ? -d : d;
    Wide q = a / b;
    if (2 * (a % b) >= b) ++q;
    return negative ? -q : q;
}

// v · 10^n, or nullopt past 128 bits.
std::optional<Wide> timesPow10(Wide v, int n)
{
    while (n-- > 0)
        if (__builtin_mul_overflow(v, Wide(10), &v)) return std::nullopt;
    return v;
}

// A count in 10^-from brought to a count in 10^-to.
Wide rescale(Wide count, int from, int to, Rounding rounding)
{
    if (to >= from) return count * pow10(to - from);
    return quotient(count, pow10(from - to), rounding);
}

// Ten-thousandths per step of the last kept decimal.
Wide unitFor(int decimals)
{
    if (decimals < 0 || decimals > Money::Decimals) throw std::invalid_argument("money has 0 to 4 decimals");
    return pow10(Money::Decimals - decimals);
}

// "[-]int.frac" with exactly `decimals` (0 to 18) decimals of a count in 10^-decimals. Grids and
// printouts format amounts by the ten thousand, so the text is built in place.
QString digitsText(bool negative, quint64 count, int decimals)
{
    std::array<char16_t, 48> text;
    auto at = text.end();
    for (int i = 0; i < decimals; ++i, count /= 10) *--at = char16_t(u'0' + count % 10);
    if (decimals > 0) *--at = u'.';
    do {
        *--at = char16_t(u'0' + count % 10);
        count /= 10;
    } while (count != 0);
    if (negative) *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(&*at), text.end() - at);
}

QString plainText(qint64 count, int decimals)
{
    return digitsText(count < 0, count < 0 ? 0 - quint64(count) : quint64(count), decimals);
}

bool isSignedInteger(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Long
        || type == QMetaType::Short || type == QMetaType::SChar;
}

bool isUnsignedInteger(int type)
{
    return type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::ULong
        || type == QMetaType::UShort || type == QMetaType::UChar;
}

bool isFloating(int type) { return type == QMetaType::Double || type == QMetaType::Float; }

bool isText(int type) { return type == QMetaType::QString || type == QMetaType::QByteArray; }

// Every kind of value a database may hand back for a numeric column, as an exact decimal.
std::optional<DecimalDigits> exactDecimal(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    const int type = value.typeId();
    if (isText(type)) return DecimalDigits::parsePlain(value.toString());
    if (isSignedInteger(type)) return DecimalDigits::parsePlain(QString::number(value.toLongLong()));
    if (isUnsignedInteger(type)) return DecimalDigits::parsePlain(QString::number(value.toULongLong()));
    if (isFloating(type)) return DecimalDigits::fromDouble(value.toDouble());
    return std::nullopt;
}

// A double that is exactly some count of ten-thousandths (as stored amounts are): that count,
// without the round trip through its shortest text. Below 10^11 no two such counts share a double,
// so the shortest text names the same count.
std::optional<qint64> tenThousandthsOf(double value)
{
    if (!(std::abs(value) < 1e11)) return std::nullopt;
    const double scaled = std::nearbyint(value * 10000);
    if (scaled / 10000 != value) return std::nullopt;
    return qint64(scaled);
}

} // namespace

Money Money::fromInteger(qint64 units) { return fromRaw(checked(Wide(units) * Scale)); }

std::optional<Money> Money::parse(QStringView text)
{
    const auto d = DecimalDigits::parsePlain(text);
    if (!d || !d->fitsPlaces(Decimals)) return std::nullopt;
    const auto raw = d->toScaled(Decimals);
    if (!raw) return std::nullopt;
    return fromRaw(*raw);
}

std::optional<Money> Money::fromVariant(const QVariant& value)
{
    // A blob is no amount, whatever text its bytes spell.
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::QByteArray) return std::nullopt;
    // Whole numbers, as SQLite hands back most stored amounts, without going through text.
    if (isSignedInteger(value.typeId())) {
        const qint64 units = value.toLongLong();
        if (units <= std::numeric_limits<qint64>::max() / Scale && units >= std::numeric_limits<qint64>::min() / Scale)
            return fromRaw(units * Scale);
    }
    if (isFloating(value.typeId()))
        if (const auto raw = tenThousandthsOf(value.toDouble())) return fromRaw(*raw);
    const auto d = exactDecimal(value);
    if (!d) return std::nullopt;
    // Text is held to the strict form; a double is rounded, since it could not hold the exact value.
    if (isText(value.typeId()) && !d->fitsPlaces(Decimals)) return std::nullopt;
    const auto raw = d->toScaled(Decimals);
    if (!raw) return std::nullopt;
    return fromRaw(*raw);
}

QVariant Money::toVariant() const { return format(Decimals); }

QString Money::format(int decimals) const
{
    // Shown amounts round half away from zero, as "#0.00" does; this stays in 64 bits.
    const quint64 unit = quint64(unitFor(decimals));
    const bool negative = raw_ < 0;
    const quint64 magnitude = negative ? 0 - quint64(raw_) : quint64(raw_);
    quint64 count = magnitude / unit;
    if (2 * (magnitude % unit) >= unit) ++count;
    // An amount that rounds to zero has no sign.
    return digitsText(negative && count != 0, count, decimals);
}

Money Money::round(int decimals, Rounding rounding) const
{
    const Wide unit = unitFor(decimals);
    return fromRaw(checked(quotient(raw_, unit, rounding) * unit));
}

Money Money::fromDecimal(const Decimal& value, int decimals, Rounding rounding)
{
    const Wide unit = unitFor(decimals);
    return fromRaw(checked(rescale(value.mantissa(), value.scale(), decimals, rounding) * unit));
}

Money Money::abs() const { return raw_ < 0 ? -*this : *this; }

Money Money::times(const Decimal& factor, int decimals, Rounding rounding) const
{
    const Wide unit = unitFor(decimals);
    const Wide product = Wide(raw_) * factor.mantissa(); // in 10^-(4 + scale)
    const Wide count = quotient(product, pow10(factor.scale()) * unit, rounding);
    return fromRaw(checked(count * unit));
}

Money Money::dividedBy(const Decimal& divisor, int decimals, Rounding rounding) const
{
    const Wide unit = unitFor(decimals);
    if (divisor.isZero()) throw std::domain_error("money divided by zero");
    const Wide count = quotient(Wide(raw_) * pow10(divisor.scale()), Wide(divisor.mantissa()) * unit, rounding);
    return fromRaw(checked(count * unit));
}

Money Money::operator-() const { return fromRaw(checked(-Wide(raw_))); }

Money& Money::operator+=(Money other)
{
    raw_ = checked(Wide(raw_) + other.raw_);
    return *this;
}

Money& Money::operator-=(Money other)
{
    raw_ = checked(Wide(raw_) - other.raw_);
    return *this;
}

Money& Money::operator*=(qint64 factor)
{
    raw_ = checked(Wide(raw_) * factor);
    return *this;
}

Decimal Decimal::dividedBy(const Decimal& divisor, int scale, Rounding rounding) const
{
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of 0-18");
    if (divisor.isZero()) throw std::domain_error("decimal divided by zero");
    // result · 10^scale = mantissa · 10^shift / divisor.mantissa
    const int shift = scale + divisor.scale_ - scale_;
    Wide numerator = mantissa_, denominator = divisor.mantissa_;
    if (shift >= 0) {
        const auto n = timesPow10(numerator, shift);
        // Past 128 bits the quotient is at least 2^127 / 2^63: beyond any mantissa.
        if (!n) throw std::overflow_error("decimal out of range");
        numerator = *n;
    } else {
        denominator *= pow10(-shift); // at most 2^63 · 10^18: well inside 128 bits
    }
    return fromScaled(checkedMantissa(quotient(numerator, denominator, rounding)), scale);
}

Decimal Decimal::times(const Decimal& factor, int scale, Rounding rounding) const
{
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of 0-18");
    // Two 64-bit mantissas multiply exactly in 128 bits, in 10^-(scale_ + factor.scale_).
    const Wide product = Wide(mantissa_) * factor.mantissa_;
    const int from = scale_ + factor.scale_;
    if (scale < from) return fromScaled(checkedMantissa(quotient(product, pow10(from - scale), rounding)), scale);
    const auto widened = timesPow10(product, scale - from);
    if (!widened) throw std::overflow_error("decimal out of range");
    return fromScaled(checkedMantissa(*widened), scale);
}

Decimal Decimal::fromScaled(qint64 mantissa, int scale)
{
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of 0-18");
    Decimal d;
    d.mantissa_ = mantissa;
    d.scale_ = scale;
    return d;
}

std::optional<Decimal> Decimal::fromDigits(const DecimalDigits& digits, int maxScale, Rounding rounding)
{
    if (maxScale < 0 || maxScale > MaxScale) throw std::invalid_argument("decimal scale out of 0-18");
    if (rounding == Rounding::Exact && !digits.fitsPlaces(maxScale))
        throw InexactValue("more decimals than " + std::to_string(maxScale));
    const int scale = digits.isZero() ? 0 : std::clamp(-digits.exponent, 0, maxScale);
    const auto mantissa = digits.toScaled(scale); // rounds half away from zero
    if (!mantissa) return std::nullopt;
    return fromScaled(*mantissa, scale);
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    const auto d = DecimalDigits::parsePlain(text);
    if (!d || !d->fitsPlaces(MaxScale)) return std::nullopt;
    return fromDigits(*d, MaxScale, Rounding::Exact);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::QByteArray) return std::nullopt;
    if (isSignedInteger(value.typeId())) return fromScaled(value.toLongLong(), 0);
    if (isFloating(value.typeId()))
        if (auto mantissa = tenThousandthsOf(value.toDouble())) {
            // As few decimals as the value has, as its shortest text gives.
            int scale = Money::Decimals;
            while (scale > 0 && *mantissa % 10 == 0) {
                *mantissa /= 10;
                --scale;
            }
            return fromScaled(*mantissa, scale);
        }
    const auto d = exactDecimal(value);
    if (!d) return std::nullopt;
    // Text is held to the strict form; a double is rounded, since it could not hold the exact value.
    if (isText(value.typeId()) && !d->fitsPlaces(MaxScale)) return std::nullopt;
    return fromDigits(*d, MaxScale, Rounding::HalfAwayFromZero);
}

Decimal Decimal::rescaled(int scale, Rounding rounding) const
{
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("decimal scale out of 0-18");
    return fromScaled(checkedMantissa(rescale(mantissa_, scale_, scale, rounding)), scale);
}

Decimal Decimal::plus(const Decimal& other) const
{
    const int scale = std::max(scale_, other.scale_);
    const Wide sum = rescale(mantissa_, scale_, scale, Rounding::Exact) + rescale(other.mantissa_, other.scale_, scale, Rounding::Exact);
    return fromScaled(checkedMantissa(sum), scale);
}

Decimal Decimal::minus(const Decimal& other) const
{
    const int scale = std::max(scale_, other.scale_);
    const Wide difference = rescale(mantissa_, scale_, scale, Rounding::Exact) - rescale(other.mantissa_, other.scale_, scale, Rounding::Exact);
    return fromScaled(checkedMantissa(difference), scale);
}

int Decimal::integerDigits() const
{
    Wide whole = Wide(mantissa_) / pow10(scale_);
    int digits = 0;
    for (; whole != 0; whole /= 10) ++digits;
    return digits;
}

QString Decimal::toString() const { return plainText(mantissa_, scale_); }

QString Decimal::toPlainString() const
{
    qint64 mantissa = mantissa_;
    int scale = scale_;
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return plainText(mantissa, scale);
}
