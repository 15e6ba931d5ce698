// Money as the original's currency type: a signed 64-bit count of ten-thousandths. No double
// ever takes part in a computation; doubles that a database hands back are rounded once, on the
// way in, to the nearest ten-thousandth.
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
    // Whole units (yuan). Throws MoneyOverflow.
    static Money fromInteger(qint64 units);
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

    // Rounded half away from zero to `decimals` (0-4) places, with "-" when negative; an amount
    // that rounds to zero has no sign ("-0.001" formats as "0.00").
    QString format(int decimals) const;
    // "#0.00", which in practice is also "0.00".
    QString toString() const { return format(2); }

    // Rounded half away from zero to `decimals` (0-4) places.
    Money round(int decimals) const;
    Money abs() const;
    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Multiplied by a quantity or rate and rounded half away from zero to `decimals` (0-4) places;
    // the product is exact before the one rounding.
    Money times(const Decimal& factor, int decimals) const;
    // Divided by a quantity or count and rounded half away from zero to `decimals` (0-4) places.
    // Throws std::domain_error for a zero divisor.
    Money dividedBy(const Decimal& divisor, int decimals) const;

    // All of these throw MoneyOverflow rather than wrap.
    Money operator-() const;
    Money& operator+=(Money other);
    Money& operator-=(Money other);
    Money& operator*=(qint64 factor);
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

// A quantity, rate or count that money is multiplied or divided by: mantissa × 10^-scale, with a
// scale of 0 to 18 decimals.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    // Integers convert implicitly, so that `amount.dividedBy(3, 2)` reads as it should; doubles
    // do not convert at all.
    template <std::signed_integral I>
    constexpr Decimal(I integer) : mantissa_(integer) {}
    // Throws std::invalid_argument for a scale outside 0-18.
    static Decimal fromScaled(qint64 mantissa, int scale);
    static constexpr Decimal fromMoney(Money m)
    {
        Decimal d;
        d.mantissa_ = m.raw();
        d.scale_ = Money::Decimals;
        return d;
    }
    // Strict plain form as Money::parse; refuses more than 18 decimals and values that do not fit.
    static std::optional<Decimal> parse(QStringView text);
    // Text, integer or double as a database hands it back; a double is taken in its shortest
    // decimal form, rounded half away from zero to 18 decimals when it has more.
    static std::optional<Decimal> fromVariant(const QVariant& value);

    constexpr qint64 mantissa() const { return mantissa_; }
    constexpr int scale() const { return scale_; }
    constexpr bool isZero() const { return mantissa_ == 0; }
    // Plain decimal text with `scale` decimals ("0.5800").
    QString toString() const;

private:
    qint64 mantissa_ = 0;
    int scale_ = 0;
};
