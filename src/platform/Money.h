// Money, a signed 64-bit count of ten-thousandths, for amounts; Decimal for areas, quantities,
// multipliers and rates. No double ever takes part in a computation; doubles that a database
// hands back are rounded once, on the way in. Every step that can drop digits names its Rounding.
#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <optional>
#include <stdexcept>

class Decimal;
struct DecimalDigits;

// How a value is brought to fewer decimals than it has.
enum class Rounding {
    HalfAwayFromZero,   // 2.345 → 2.35, -2.345 → -2.35
    Exact,              // dropping a nonzero digit throws InexactValue
};

// A conversion that had to be exact would have dropped a nonzero digit.
class InexactValue : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

// A money result beyond the 64-bit range (about ±922 337 203 685 477.5807).
class MoneyOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Money {
public:
    static constexpr int Decimals = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths)
    {
        Money m;
        m.raw_ = tenThousandths;
        return m;
    }
    // Never from a floating value: it would truncate.
    template <std::floating_point F> static Money fromRaw(F) = delete;
    // Whole units (yuan). Throws MoneyOverflow.
    static Money fromInteger(qint64 units);
    template <std::floating_point F> static Money fromInteger(F) = delete;
    constexpr qint64 raw() const { return raw_; }

    // Strict: blanks around, an optional sign, digits with at most one point ("12", "-0.01",
    // " 12.30 ", ".5"). Nothing else: no exponent, no separators. More than four decimals only
    // when the extra ones are zeros; an inexact text is refused rather than rounded (round on
    // purpose with vbValMoney or Money::round). Out of range is refused too.
    static std::optional<Money> parse(QStringView text);
    // A value as a database hands it back: text ("12.3400", strict as parse), an integer, or a
    // double (SQLite NUMERIC), rounded half away from zero to the nearest ten-thousandth of its
    // shortest decimal form. NULL, other types, bad text and out-of-range values give nullopt.
    static std::optional<Money> fromVariant(const QVariant& value);
    // For binding: decimal text with four decimals ("-12.3400"). PostgreSQL NUMERIC(18,4) stores it
    // exactly; SQLite keeps 15 significant digits, so amounts below 10^11 come back exactly.
    QVariant toVariant() const;

    // Shown rounded half away from zero to `decimals` (0-4) places, with "-" when negative; an
    // amount that rounds to zero has no sign ("-0.001" formats as "0.00").
    QString format(int decimals) const;
    // "#0.00", which in practice is also "0.00".
    QString toString() const { return format(2); }

    // Brought to `decimals` (0-4) places.
    Money round(int decimals, Rounding rounding) const;
    Money abs() const;
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // A decimal value brought to `decimals` (0-4) places. Throws MoneyOverflow.
    static Money fromDecimal(const Decimal& value, int decimals, Rounding rounding);

    // Multiplied by a quantity or rate and brought to `decimals` (0-4) places; the product is
    // exact before the one rounding.
    Money times(const Decimal& factor, int decimals, Rounding rounding) const;
    // Divided by a quantity or count and brought to `decimals` (0-4) places. Throws
    // std::domain_error for a zero divisor.
    Money dividedBy(const Decimal& divisor, int decimals, Rounding rounding) const;

    // All of these throw MoneyOverflow rather than wrap.
    Money operator-() const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    Money& operator*=(qint64 factor);
    template <std::floating_point F> Money& operator*=(F) = delete;
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    friend Money operator*(Money a, qint64 factor) { return a *= factor; }
    friend Money operator*(qint64 factor, Money a) { return a *= factor; }
    // A fractional factor must say how to round: use times().
    template <std::floating_point F> friend Money operator*(Money, F) = delete;
    template <std::floating_point F> friend Money operator*(F, Money) = delete;

    friend constexpr bool operator==(const Money&, const Money&) = default;
    friend constexpr auto operator<=>(const Money&, const Money&) = default;

private:
    qint64 raw_ = 0;
};

// An area, quantity, multiplier, rate or count: mantissa × 10^-scale, with a scale of 0 to 18
// decimals. Results that leave the 64-bit mantissa throw std::overflow_error.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // Integers convert implicitly, so that `amount.dividedBy(3, 2, …)` reads as it should; doubles
    // do not convert at all.
    template <std::signed_integral I>
    constexpr Decimal(I integer) : mantissa_(integer) {}
    // Throws std::invalid_argument for a scale outside 0-18.
    static Decimal fromScaled(qint64 mantissa, int scale);
    // An amount as a rate or factor; exact, so it converts implicitly.
    constexpr Decimal(Money m) : mantissa_(m.raw()), scale_(Money::Decimals) {}
    static constexpr Decimal fromMoney(Money m) { return Decimal(m); }
    // An exact decimal number with at most `maxScale` (0-18) decimals, further ones dropped by
    // `rounding`; nullopt when the value does not fit.
    static std::optional<Decimal> fromDigits(const DecimalDigits& digits, int maxScale, Rounding rounding);
    // Strict plain form as Money::parse; refuses more than 18 decimals and values that do not fit.
    static std::optional<Decimal> parse(QStringView text);
    // Text, integer or double as a database hands it back; a double is taken in its shortest
    // decimal form, rounded half away from zero to 18 decimals when it has more.
    static std::optional<Decimal> fromVariant(const QVariant& value);

    constexpr qint64 mantissa() const { return mantissa_; }
    constexpr int scale() const { return scale_; }
    constexpr bool isZero() const { return mantissa_ == 0; }

    // Brought to `scale` (0-18) decimals; more decimals than it has add zeros.
    Decimal rescaled(int scale, Rounding rounding) const;
    // The exact sum, with the larger of the two scales.
    Decimal plus(const Decimal& other) const;
    // The exact difference, with the larger of the two scales.
    Decimal minus(const Decimal& other) const;
    // This ÷ divisor brought to `scale` (0-18) decimals; the quotient is exact before the one
    // rounding. Throws std::domain_error for a zero divisor and std::overflow_error for a result
    // beyond the 64-bit mantissa.
    Decimal dividedBy(const Decimal& divisor, int scale, Rounding rounding) const;
    // This × factor brought to `scale` (0-18) decimals; the product is exact before the one
    // rounding. Throws std::overflow_error for a result beyond the 64-bit mantissa.
    Decimal times(const Decimal& factor, int scale, Rounding rounding) const;
    // The digits before the point, without sign (0 for a value below 1).
    int integerDigits() const;

    // Plain decimal text with `scale` decimals ("0.5800").
    QString toString() const;
    // Plain decimal text without trailing decimal zeros ("0.58", "120", "0").
    QString toPlainString() const;

private:
    qint64 mantissa_ = 0;
    int scale_ = 0;
};
