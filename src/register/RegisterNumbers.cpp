#include "register/RegisterNumbers.h"

#include "platform/VbConvert.h"

#include <algorithm>

namespace {

using Wide = __int128;

constexpr int kColumnIntegerDigits = 14;
constexpr int kColumnDecimals = 4;
// Far beyond any area; keeps every value below within 128 bits.
constexpr int kMaxDigits = 36;

std::optional<Wide> scaled(const DecimalDigits& d, int places)
{
    if (d.isZero()) return Wide(0);
    const qint64 shift = qint64(d.exponent) + places;
    if (shift < 0 || d.digits.size() + shift > kMaxDigits) return std::nullopt;
    Wide v = 0;
    for (char c : d.digits) v = v * 10 + (c - '0');
    for (qint64 i = 0; i < shift; ++i) v *= 10;
    return d.negative ? -v : v;
}

// Plain text of count × 10^-places, without trailing decimal zeros.
QString plainText(Wide count, int places)
{
    const bool negative = count < 0;
    Wide m = negative ? -count : count;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(m % 10)));
        m /= 10;
    } while (m > 0);
    if (places > 0) {
        if (digits.size() <= places) digits = QString(places - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - places, u'.');
        while (digits.endsWith(u'0')) digits.chop(1);
        if (digits.endsWith(u'.')) digits.chop(1);
    }
    if (digits == QLatin1String("0")) return digits;
    return negative ? u'-' + digits : digits;
}

int decimalsOf(const DecimalDigits& d) { return d.isZero() ? 0 : std::max(0, -d.exponent); }

} // namespace

QString AreaSumText(QStringView livingArea, QStringView parkingArea)
{
    const DecimalDigits a = vbValDigits(livingArea);
    const DecimalDigits b = vbValDigits(parkingArea);
    const int places = std::max(decimalsOf(a), decimalsOf(b));
    const auto x = scaled(a, places);
    const auto y = scaled(b, places);
    if (!x || !y) return {};
    return plainText(*x + *y, places);
}

std::optional<QString> NumericColumnText(QStringView typed)
{
    const auto d = DecimalDigits::parsePlain(typed);
    if (!d || !d->fitsPlaces(kColumnDecimals) || d->integerDigits() > kColumnIntegerDigits) return std::nullopt;
    const auto v = scaled(*d, kColumnDecimals);
    if (!v) return std::nullopt;
    return plainText(*v, kColumnDecimals);
}

std::optional<QString> LeadingNumberColumnText(QStringView typed)
{
    const DecimalDigits d = vbValDigits(typed);
    if (d.integerDigits() > kColumnIntegerDigits) return std::nullopt;
    const auto v = d.toScaled(kColumnDecimals);
    if (!v) return std::nullopt;
    // Rounding may carry into a fifteenth digit (99999999999999.99995).
    if (*v >= Wide(100000000000000LL) * 10000 || *v <= -Wide(100000000000000LL) * 10000) return std::nullopt;
    return plainText(*v, kColumnDecimals);
}
