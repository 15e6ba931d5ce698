// Reading numbers and dates out of text by the Val and IsDate rules the users' typing habits follow, and the
// exact decimal form behind every conversion into Money, so that no amount ever passes a double.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QStringView>
#include <optional>

class Money;

// An exact decimal number: (-1)^negative × digits × 10^exponent, where digits are ASCII digits
// without leading or trailing zeros (empty for zero).
struct DecimalDigits {
    bool negative = false;
    QByteArray digits;
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
    // Number of digits before the decimal point (0 for a value below 1).
    int integerDigits() const;
    // True when the value has no nonzero digit beyond `places` decimals.
    bool fitsPlaces(int places) const { return isZero() || exponent >= -places; }
    // |value| × 10^places rounded half away from zero, as digits without leading zeros ("" for 0).
    // Callers bound the size first (integerDigits()).
    QByteArray scaledMagnitude(int places) const;
    // value × 10^places rounded half away from zero; nullopt when that leaves the 64-bit range.
    std::optional<qint64> toScaled(int places) const;
    // The nearest double; throws std::overflow_error beyond the double range.
    double toDouble() const;

    // Strict plain form: blanks around, an optional sign, digits with at most one point
    // ("12", "-0.01", ".5", "12."). No exponent, no separators, no blanks inside.
    static std::optional<DecimalDigits> parsePlain(QStringView text);
    // The shortest decimal that reads back as the same double (12.34, not 12.339999…);
    // nullopt for NaN and infinities.
    static std::optional<DecimalDigits> fromDouble(double value);
};

// Val(): blanks, tabs and line feeds anywhere are ignored; then an optional sign,
// digits with one decimal point and an optional exponent ("E" or "D", with its own sign); or "&H"
// (hex) / "&O" (octal) digits, read as a 16-bit signed value when they fit in 16 bits and as a
// 32-bit signed value when they fit in 32 bits ("&HFFFF" is -1). Reading stops at the first
// character that cannot continue the number; no number at all is 0.
DecimalDigits vbValDigits(QStringView text);
// Val() as a double, for counts and measures that are not money. Throws std::overflow_error
// beyond the double range.
double vbVal(QStringView text);
// Val() as money, rounded half away from zero to four decimals. Throws MoneyOverflow when out of
// range.
Money vbValMoney(QStringView text);

// Dates and times typed or kept as text. Accepted, with blanks around:
//   yyyy-M-d    yyyy/M/d    (month and day with one or two digits)
//   yyyyMMdd
// each optionally followed by blanks or "T" and a time H:mm or H:mm:ss (hour 0-23).
// The date must exist (no 2023-02-29). Anything else is not a date.
std::optional<QDateTime> parseVbDate(QStringView text);
bool vbIsDate(QStringView text);
