#pragma once

#include <array>
#include <span>

class clsFiniteField;

// Systematic Reed-Solomon encoder over a clsFiniteField. A block is DataLength + EccLength words
// read as the polynomial sum block[i]*x^i: data words at EccLength.. with the first data word at
// the highest index, check words at 0..EccLength-1.
class clsReedSolomon
{
public:
    static constexpr int MaxBlock = 1024;

    clsFiniteField* Field() const { return m_field; }
    void setField(clsFiniteField* field) { m_field = field; }
    int Generator() const { return m_generator; }
    void setGenerator(int generator) { m_generator = generator; }
    int DataLength() const { return m_dataLength; }
    int EccLength() const { return m_eccLength; }
    int FirstRoot() const { return m_firstRoot; }
    int GeneratorCoefficient(int i) const { return m_coefficients.at(i); }

    // field null: keep the stored field; generator 0: the stored one, else the field's.
    bool Init(int dataLength, int eccLength, clsFiniteField* field, int generator, int firstRoot);
    // Computes the check words of one block in place; the data words stay as they are.
    void Encode(std::span<int> block) const;

private:
    clsFiniteField* m_field = nullptr;
    int m_dataLength = 0;
    int m_eccLength = 0;
    int m_generator = 0;
    int m_firstRoot = 0;
    std::array<int, MaxBlock> m_coefficients{};
};
