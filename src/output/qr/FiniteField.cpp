/*
 * Does arithmetic in a finite field by adding and subtracting logarithms of a generator. Init must
 * succeed first: it stores size and polynomial, finds a generator if none is given, and fills the
 * two tables by repeated slow multiplication. The slow operations work without the tables, which
 * is why Init can use them while the tables are still being made. Zero has no logarithm, so
 * products, quotients and inverses treat it separately and give 0.
 */
#include "output/qr/FiniteField.h"

#include <cmath>

clsFiniteField::clsFiniteField() : m_log(MaxSize, 0), m_exp(MaxSize, 0) {}

// Tries candidates from 2 upwards and returns the first whose powers run through all nonzero
// elements, or 0 if none does. For size 256, n is 255 = 3 · 5 · 17, so the exponents tested are
// 85, 51 and 15.
int clsFiniteField::FindPrimitiveElement() const
{
    const int n = m_size - 1;
    // n / q for every distinct prime factor q of n: c is primitive when no c^(n/q) is 1.
    std::vector<int> exponents;
    int r = n;
    if (n > 0 && n % 2 == 0) {
        exponents.push_back(n / 2);
        while (r % 2 == 0)
            r /= 2;
    }
    for (int d = 3; r > 1 && d <= std::lround(std::sqrt(double(r)) + 2); d += 2) {
        if (r % d == 0) {
            exponents.push_back(n / d);
            while (r % d == 0)
                r /= d;
        }
    }
    if (r > 1)
        exponents.push_back(n / r);

    for (int c = 2; c <= n; ++c) {
        // squares[k] is c^(2^k). Fourteen of them cover any exponent here, since n is at most
        // 16383.
        int squares[14];
        squares[0] = c;
        for (int k = 1; k < 14; ++k)
            squares[k] = MultiplySlow(squares[k - 1], squares[k - 1]);
        bool rejected = false;
        for (int e : exponents) {
            int power = 1;
            for (int k = 0; k < 14; ++k)
                if (e & (1 << k))
                    power = MultiplySlow(power, squares[k]);
            if (power == 1) {
                rejected = true;
                break;
            }
        }
        if (!rejected)
            return c;
    }
    return 0;
}

bool clsFiniteField::Init(int size, int polynomial, int generator)
{
    if (size <= 1 || size > MaxSize)
        return false;
    if (size == 2) {
        m_size = 2;
        m_polynomial = 2;
        m_generator = 1;
        m_log.at(0) = m_log.at(1) = 0;
        m_exp.at(0) = m_exp.at(1) = 1;
        return true;
    }
    const bool binary = (size & (size - 1)) == 0;
    if (binary && polynomial == 0)
        return false;
    // Size and polynomial have to be set before the generator search, which multiplies with them.
    // For a size that is no power of two, the size itself is the modulus and the polynomial
    // argument is ignored.
    m_size = size;
    m_polynomial = binary ? polynomial : size;
    m_generator = generator == 0 ? FindPrimitiveElement() : generator;
    buildTables(size);
    return true;
}

void clsFiniteField::buildTables(int size)
{
    m_log.at(0) = m_log.at(1) = 0;
    m_log.at(m_generator) = 1;
    m_exp.at(0) = 1;
    // The power table wraps round here: Inverse(1) reads this entry, because the logarithm of 1 is
    // 0.
    m_exp.at(size - 1) = 1;
    m_exp.at(1) = short(m_generator);
    for (int i = 2; i <= size - 2; ++i) {
        const int v = MultiplySlow(m_exp.at(i - 1), m_generator);
        m_log.at(v) = short(i);
        m_exp.at(i) = short(v);
    }
}

int clsFiniteField::Add(int a, int b) const
{
    if (isBinary())
        return a ^ b;
    const int sum = a + b;
    return sum >= m_size ? sum - m_size : sum;
}

int clsFiniteField::Negate(int a) const
{
    if (isBinary())
        return a;
    return a != 0 ? m_size - a : 0;
}

int clsFiniteField::Subtract(int a, int b) const
{
    if (isBinary())
        return a ^ b;
    const int difference = a - b;
    return difference < 0 ? difference + m_size : difference;
}

int clsFiniteField::Multiply(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    int s = m_log.at(a) + m_log.at(b);
    // Both logarithms are at most m_size - 2, so one subtraction brings the sum back into range.
    if (s >= m_size - 1)
        s -= m_size - 1;
    return m_exp.at(s);
}

int clsFiniteField::MultiplySlow(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    if (m_size == 2)
        return 1;
    if (!isBinary())
        return int((long long)a * b % m_size);
    int result = 0;
    while (b != 0) {
        if (b & 1)
            result ^= a;
        b = int(unsigned(b) >> 1);
        a <<= 1;
        // An overflow past the top bit is reduced by the polynomial. With size 256 and polynomial
        // 285, 128 · 2 becomes 256, then 256 ^ 285 = 29.
        if (a & m_size)
            a = (a ^ m_polynomial) & (m_size - 1);
    }
    return result;
}

int clsFiniteField::Inverse(int a) const
{
    if (a == 0)
        return 0;
    return m_exp.at(m_size - 1 - m_log.at(a));
}

// Extended Euclid, keeping t1 · a ≡ r1 modulo the size. For size 7 and a = 3 it ends with t0 = -2,
// which is lifted to 5, and 3 · 5 = 15 leaves 1. The size must be prime and a nonzero.
int clsFiniteField::primeInverse(int a) const
{
    long long r0 = m_size, r1 = a, t0 = 0, t1 = 1;
    while (r1 != 0) {
        const long long q = r0 / r1;
        const long long r = r0 - q * r1;
        r0 = r1;
        r1 = r;
        const long long t = t0 - q * t1;
        t0 = t1;
        t1 = t;
    }
    const long long result = t0 % m_size;
    return int(result < 0 ? result + m_size : result);
}

int clsFiniteField::InverseSlow(int a) const
{
    if (a == 0)
        return 0;
    if (m_size == 2)
        return 1;
    if (isBinary())
        return 0;
    return primeInverse(a);
}

int clsFiniteField::Divide(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    int d = m_log.at(a) - m_log.at(b);
    if (d < 0)
        d += m_size - 1;
    return m_exp.at(d);
}

int clsFiniteField::DivideSlow(int a, int b) const
{
    if (a == 0 || b == 0)
        return 0;
    if (m_size == 2)
        return 1;
    if (isBinary())
        return 0;
    const long long result = (long long)a * primeInverse(b) % m_size;
    return int(result < 0 ? result + m_size : result);
}

// Gives 0 for the element 0 as well as for 1, so a caller has to test for zero beforehand.
int clsFiniteField::Log(int a) const
{
    return m_log.at(a);
}

int clsFiniteField::Exp(int n) const
{
    const int period = m_size - 1;
    if (period <= 0)
        return m_exp.at(0);
    // The remainder of a negative n is negative or zero in C++; with size 256, Exp(-1) becomes
    // index 254, the inverse of the generator.
    int index = n % period;
    if (index < 0)
        index += period;
    return m_exp.at(index);
}
