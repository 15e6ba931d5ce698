#include "output/qr/ReedSolomon.h"

#include "output/qr/FiniteField.h"

#include <stdexcept>

bool clsReedSolomon::Init(int dataLength, int eccLength, clsFiniteField* field, int generator,
                          int firstRoot)
{
    if (dataLength <= 0 || eccLength <= 0 || dataLength + eccLength > MaxBlock || firstRoot < 0)
        return false;
    if (field)
        m_field = field;
    if (!m_field)
        return false;
    int alpha = generator != 0 ? generator : m_generator;
    if (alpha == 0)
        alpha = m_field->Generator();
    if (alpha == 0)
        return false;

    m_dataLength = dataLength;
    m_eccLength = eccLength;
    m_generator = alpha;
    m_firstRoot = firstRoot;

    const clsFiniteField& f = *m_field;
    int r = 1;
    for (int base = alpha, e = firstRoot; e > 0; e >>= 1) {
        if (e & 1)
            r = f.Multiply(r, base);
        base = f.Multiply(base, base);
    }

    // Multiply (x - alpha^firstRoot) by (x - alpha^(firstRoot+i-1)) for i = 2..eccLength.
    m_coefficients.fill(0);
    int rho = f.Negate(r);
    m_coefficients[0] = rho;
    m_coefficients[1] = 1;
    for (int i = 2; i <= eccLength; ++i) {
        rho = f.Multiply(rho, alpha);
        m_coefficients[i] = 1;
        for (int j = i - 1; j >= 1; --j)
            m_coefficients[j] = f.Add(m_coefficients[j - 1], f.Multiply(m_coefficients[j], rho));
        m_coefficients[0] = f.Multiply(m_coefficients[0], rho);
    }
    return true;
}

void clsReedSolomon::Encode(std::span<int> block) const
{
    if (!m_field || m_eccLength <= 0)
        return;
    if (block.size() < std::size_t(m_dataLength + m_eccLength))
        throw std::out_of_range("Reed-Solomon block shorter than its shape");
    const clsFiniteField& f = *m_field;
    std::array<int, MaxBlock> work{};
    for (int i = m_eccLength; i < m_eccLength + m_dataLength; ++i)
        work[i] = block[i];
    for (int i = m_dataLength - 1; i >= 0; --i) {
        const int c = work[m_eccLength + i];
        for (int j = 0; j < m_eccLength; ++j)
            work[i + j] = f.Subtract(work[i + j], f.Multiply(c, m_coefficients[j]));
    }
    for (int j = 0; j < m_eccLength; ++j)
        block[j] = f.Negate(work[j]);
}
