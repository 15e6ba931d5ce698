/*
 * Tests the Reed-Solomon coder over binary and prime fields, independently of any QR symbol. A
 * field is set up first and handed to Init by pointer with the block's shape; Encode then fills in
 * the check words in place. Results are judged by their algebra, a block being right when it is
 * zero at each root of the generator polynomial.
 */
#include "output/qr/FiniteField.h"
#include "output/qr/ReedSolomon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Value of the block polynomial sum block[i] x^i at x.
int evaluate(const clsFiniteField& f, const std::vector<int>& block, int x)
{
    // Horner's rule from the highest power down, using the field's own Add and Multiply so that it
    // also holds in prime fields.
    int value = 0;
    for (int i = int(block.size()) - 1; i >= 0; --i)
        value = f.Add(f.Multiply(value, x), block[i]);
    return value;
}

} // namespace

TEST(clsReedSolomon, QrGeneratorPolynomialOfDegreeTen)
{
    clsFiniteField f;
    f.Init(256, 285, 2);
    clsReedSolomon rs;
    ASSERT_TRUE(rs.Init(16, 10, &f, 0, 0));
    EXPECT_EQ(rs.Generator(), 2); // taken from the field
    // Coefficients from the constant term up to the leading 1. The constant is the product of the
    // roots 2^0 to 2^9, that is 2^45 = 193 in this field.
    const int expected[] = {193, 157, 113, 95, 94, 199, 111, 159, 194, 216, 1};
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(rs.GeneratorCoefficient(i), expected[i]) << i;
    EXPECT_EQ(rs.GeneratorCoefficient(11), 0);
    EXPECT_EQ(rs.GeneratorCoefficient(1023), 0);
}

TEST(clsReedSolomon, RefusalsLeaveTheShapeAsItWas)
{
    clsFiniteField f;
    f.Init(256, 285, 2);
    clsReedSolomon rs;
    EXPECT_FALSE(rs.Init(10, 4, nullptr, 0, 0)); // no field yet
    // 1000 + 24 = 1024 words are accepted and one more is refused. From here on a null field means
    // the one stored by this call.
    EXPECT_TRUE(rs.Init(1000, 24, &f, 0, 0));
    EXPECT_FALSE(rs.Init(1001, 24, nullptr, 0, 0));
    EXPECT_FALSE(rs.Init(10, 0, nullptr, 0, 0));
    EXPECT_FALSE(rs.Init(0, 10, nullptr, 0, 0));
    EXPECT_FALSE(rs.Init(10, 4, nullptr, 0, -1));
    EXPECT_EQ(rs.DataLength(), 1000);
    EXPECT_EQ(rs.EccLength(), 24);
    EXPECT_TRUE(rs.Init(10, 4, nullptr, 0, 0)); // the stored field and generator
    EXPECT_EQ(rs.Field(), &f);

    clsFiniteField empty;
    clsReedSolomon other;
    EXPECT_FALSE(other.Init(10, 4, &empty, 0, 0)); // no generator anywhere
    EXPECT_EQ(other.Field(), &empty);              // but the field stays stored
}

TEST(clsReedSolomon, BlocksAreMultiplesOfTheGenerator)
{
    struct Case { int size; int polynomial; int data; int ecc; int firstRoot; };
    const Case cases[] = {
        {256, 285, 19, 7, 0},
        {256, 285, 123, 30, 0},
        {256, 285, 5, 4, 3},
        {7, 0, 3, 2, 1}, // prime field: negation and subtraction matter
        {13, 0, 6, 4, 0},
    };
    for (const Case& c : cases) {
        clsFiniteField f;
        ASSERT_TRUE(f.Init(c.size, c.polynomial, 0));
        clsReedSolomon rs;
        ASSERT_TRUE(rs.Init(c.data, c.ecc, &f, 0, c.firstRoot));
        std::vector<int> block(c.data + c.ecc);
        // Check words occupy the low indices 0 to ecc - 1 and data lies above them; the remainder
        // keeps each value inside the field.
        for (int i = 0; i < c.data; ++i)
            block[c.ecc + i] = (i * 37 + 11) % c.size;
        const std::vector<int> data(block.begin() + c.ecc, block.end());
        rs.Encode(block);
        EXPECT_EQ(std::vector<int>(block.begin() + c.ecc, block.end()), data);
        for (int k = 0; k < c.ecc; ++k)
            EXPECT_EQ(evaluate(f, block, f.Exp(c.firstRoot + k)), 0)
                << "GF(" << c.size << ") root " << k;
    }
}

TEST(clsReedSolomon, ShortenedBlockGivesTheSameCheckWords)
{
    clsFiniteField f;
    f.Init(256, 285, 2);
    clsReedSolomon rs;
    std::vector<int> shortBlock(3 + 5), longBlock(4 + 5);
    const int data[] = {0x40, 0xD2, 0x75};
    for (int k = 0; k < 3; ++k) {
        shortBlock[5 + 2 - k] = data[k];
        // A leading zero adds nothing to the polynomial, so the remainder stays the same.
        longBlock[5 + 2 - k] = data[k]; // highest index, the first data word, stays 0
    }
    rs.Init(3, 5, &f, 0, 0);
    rs.Encode(shortBlock);
    rs.Init(4, 5, &f, 0, 0);
    rs.Encode(longBlock);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(shortBlock[j], longBlock[j]);
    // The coder is now shaped for 4 + 5 = 9 words, and this block has 8.
    EXPECT_THROW(rs.Encode(std::span<int>(shortBlock)), std::out_of_range);
}
