#pragma once

#include <vector>

// Arithmetic of one finite field with up to 16,384 elements: GF(2^m) when the size is a power of
// two, GF(p) otherwise. Elements are the integers 0..Size()-1; the fast operations look up the
// logarithm and power tables built by Init.
class clsFiniteField
{
public:
    static constexpr int MaxSize = 16384;

    clsFiniteField();

    int Size() const { return m_size; }
    int Polynomial() const { return m_polynomial; }
    int Generator() const { return m_generator; }

    int FindPrimitiveElement() const;
    bool Init(int size, int polynomial, int generator);

    int Add(int a, int b) const;
    int Negate(int a) const;
    int Subtract(int a, int b) const;
    int Multiply(int a, int b) const;
    int MultiplySlow(int a, int b) const;
    int Inverse(int a) const;
    int InverseSlow(int a) const;
    int Divide(int a, int b) const;
    int DivideSlow(int a, int b) const;
    int Log(int a) const;
    int Exp(int n) const;

private:
    bool isBinary() const { return (m_size & (m_size - 1)) == 0; }
    int primeInverse(int a) const;
    void buildTables(int size);

    int m_size = 0;
    int m_polynomial = 0;
    int m_generator = 0;
    // Indexed with at(): an element outside the tables is the caller's error and throws.
    std::vector<short> m_log;
    std::vector<short> m_exp;
};
