/*
 * Checks arithmetic in finite fields of prime size and of sizes that are powers of two, up to
 * 16384 elements. Each test calls Init with a size, a polynomial and a generator, then compares
 * the table-driven operations with known values or with their slow counterparts. A generator of 0
 * asks Init to find one. A refused Init must leave the earlier field usable.
 */
#include "output/qr/FiniteField.h"

#include <gtest/gtest.h>

#include <set>

TEST(clsFiniteField, Gf256OfTheQrCodeMatchesItsTables)
{
    clsFiniteField f;
    ASSERT_TRUE(f.Init(256, 285, 2));
    EXPECT_EQ(f.Size(), 256);
    EXPECT_EQ(f.Polynomial(), 285);
    EXPECT_EQ(f.Generator(), 2);
    // 2^8 is 256, which reduces to 256 xor 285 = 29.
    EXPECT_EQ(f.Exp(8), 29);
    EXPECT_EQ(f.Exp(255), 1);
    // Exponents wrap modulo 255, the number of non-zero elements, so -1 and -256 both land on 254.
    EXPECT_EQ(f.Exp(-1), f.Exp(254));
    EXPECT_EQ(f.Exp(-256), f.Exp(254));
    EXPECT_EQ(f.Log(2), 1);
    // Zero has no logarithm and no inverse; the class answers 0 instead of failing.
    EXPECT_EQ(f.Log(0), 0);
    EXPECT_EQ(f.Multiply(0x80, 2), 29);
    EXPECT_EQ(f.Inverse(0), 0);
    EXPECT_EQ(f.Inverse(1), 1);
    EXPECT_EQ(f.InverseSlow(3), 0);
    EXPECT_EQ(f.DivideSlow(1, 3), 0);
    // Addition in a binary field is xor, so subtraction gives the same result and each element is
    // its own negative.
    EXPECT_EQ(f.Add(0x53, 0xCA), 0x99);
    EXPECT_EQ(f.Subtract(0x53, 0xCA), 0x99);
    EXPECT_EQ(f.Negate(0x53), 0x53);
    for (int a = 0; a < 256; ++a) {
        EXPECT_EQ(f.Multiply(a, 0), 0);
        EXPECT_EQ(f.Divide(a, 0), 0);
        if (a > 0) {
            EXPECT_EQ(f.Multiply(a, f.Inverse(a)), 1) << a;
        }
        for (int b = 0; b < 256; ++b) {
            ASSERT_EQ(f.Multiply(a, b), f.MultiplySlow(a, b)) << a << " * " << b;
            if (a > 0 && b > 0) {
                ASSERT_EQ(f.Divide(f.Multiply(a, b), b), a);
            }
        }
    }
}

TEST(clsFiniteField, RefusesBadSizesAndChangesNothing)
{
    clsFiniteField f;
    ASSERT_TRUE(f.Init(256, 285, 2));
    EXPECT_FALSE(f.Init(1, 3, 0));
    EXPECT_FALSE(f.Init(0, 3, 0));
    EXPECT_FALSE(f.Init(16385, 3, 0));
    EXPECT_FALSE(f.Init(16, 0, 2)); // a binary field needs its polynomial
    EXPECT_EQ(f.Size(), 256);
    EXPECT_EQ(f.Polynomial(), 285);
    EXPECT_EQ(f.Multiply(0x80, 2), 29);
}

TEST(clsFiniteField, PrimeFieldFindsItsPrimitiveElement)
{
    clsFiniteField f;
    ASSERT_TRUE(f.Init(7, 0, 0));
    EXPECT_EQ(f.Polynomial(), 7);
    EXPECT_EQ(f.Generator(), 3);
    EXPECT_EQ(f.Multiply(3, 5), 1);
    // 3 * 5 = 15, which is 1 modulo 7. Dividing 4 by 3 is thus 4 * 5 = 20, or 6.
    EXPECT_EQ(f.InverseSlow(3), 5);
    EXPECT_EQ(f.DivideSlow(1, 3), 5);
    EXPECT_EQ(f.DivideSlow(4, 3), 6);
    EXPECT_EQ(f.Add(5, 4), 2);
    EXPECT_EQ(f.Negate(3), 4);
    EXPECT_EQ(f.Negate(0), 0);
    EXPECT_EQ(f.Subtract(2, 5), 4);
    for (int a = 1; a < 7; ++a) {
        EXPECT_EQ(f.Inverse(a), f.InverseSlow(a));
        for (int b = 1; b < 7; ++b)
            EXPECT_EQ(f.Multiply(a, b), a * b % 7);
    }

    // 2 generates only {1, 2, 4} in GF(7); a larger prime field with composite order - 1.
    ASSERT_TRUE(f.Init(31, 0, 0));
    // 2^5 = 32 is 1 modulo 31, so 2 yields only five elements and the search must go on to 3.
    EXPECT_EQ(f.Generator(), 3);
}

TEST(clsFiniteField, BuildsTheLargestFieldOnAFoundGenerator)
{
    clsFiniteField f;
    // x^14 + x^5 + x^3 + x + 1 is primitive, so the found element must cycle through all of
    // GF(16384) without repeating.
    ASSERT_TRUE(f.Init(16384, 0x402B, 0));
    EXPECT_NE(f.Generator(), 0);
    std::set<int> seen;
    for (int i = 0; i < 16383; ++i) {
        const int v = f.Exp(i);
        ASSERT_EQ(f.Log(v), i);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 16383u);
    // The product 16384 just leaves the field, so it has to be reduced by the polynomial.
    EXPECT_EQ(f.Multiply(8192, 2), f.MultiplySlow(8192, 2));
}

TEST(clsFiniteField, TwoElementsUseTheFixedTables)
{
    clsFiniteField f;
    ASSERT_TRUE(f.Init(2, 99, 99));
    // Both 99s are ignored for this size.
    EXPECT_EQ(f.Polynomial(), 2);
    EXPECT_EQ(f.Generator(), 1);
    EXPECT_EQ(f.Multiply(1, 1), 1);
    EXPECT_EQ(f.MultiplySlow(1, 1), 1);
    EXPECT_EQ(f.InverseSlow(1), 1);
    EXPECT_EQ(f.DivideSlow(1, 1), 1);
    EXPECT_EQ(f.Add(1, 1), 0);
    EXPECT_EQ(f.Exp(5), 1);
}

TEST(clsFiniteField, ElementsOutsideTheTablesThrow)
{
    clsFiniteField f;
    ASSERT_TRUE(f.Init(256, 285, 2));
    EXPECT_THROW(f.Log(16384), std::out_of_range);
    EXPECT_THROW(f.Multiply(-1, 2), std::out_of_range);
}
