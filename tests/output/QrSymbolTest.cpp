/*
 * Exercises a QR encoder stage by stage: size and block tables, fixed patterns, codewords, format
 * and version words, and the drawn picture. BuildSymbol yields an optional symbol whose codewords
 * and modules can be examined, while Encode and EncodeText yield an image, null when the data does
 * not fit. The helpers read format and version bits back from the finished modules, so they cover
 * placement as well as the bits. Expected values are literal tables or a second calculation, such
 * as the Reed-Solomon check of one block.
 */
#include "output/qr/QRCode.h"
#include "output/qr/QrModule.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

// The two copies of the format word, most significant bit first, read where the standard puts them.
std::pair<QString, QString> formatCopies(const clsQRCode::Symbol& sym)
{
    // The first copy runs along row 8 and then up column 8 around the upper left finder, jumping
    // over index 6, where the timing patterns lie: 6 + 3 + 6 = 15 bits.
    const int s = sym.size;
    QString first, second;
    auto bit = [&](QString& into, int x, int y) { into += sym.dark(x, y) ? '1' : '0'; };
    for (int x = 0; x <= 5; ++x)
        bit(first, x, 8);
    bit(first, 7, 8);
    bit(first, 8, 8);
    bit(first, 8, 7);
    for (int y = 5; y >= 0; --y)
        bit(first, 8, y);
    // Seven bits go up column 8 and eight follow along row 8. The loop stops at s - 7 because (8,
    // s - 8) is the fixed dark module, not a format bit.
    for (int y = s - 1; y >= s - 7; --y)
        bit(second, 8, y);
    for (int x = s - 8; x <= s - 1; ++x)
        bit(second, x, 8);
    return {first, second};
}

// The two copies of the version information, most significant bit first.
std::pair<QString, QString> versionCopies(const clsQRCode::Symbol& sym)
{
    const int s = sym.size;
    QString lowerLeft, upperRight;
    // Bit k sits at column k / 3, row s - 11 + k % 3, and the other copy swaps the coordinates. In
    // version 7, s is 45, so bit 17 is read at (5, 36) and (36, 5).
    for (int k = 17; k >= 0; --k) {
        lowerLeft += sym.dark(k / 3, s - 11 + k % 3) ? '1' : '0';
        upperRight += sym.dark(s - 11 + k % 3, k / 3) ? '1' : '0';
    }
    return {lowerLeft, upperRight};
}

} // namespace

TEST(QrSymbol, StandardExampleCodewordsFormatAndPicture)
{
    clsQRCode qr;
    const auto sym = qr.BuildSymbol("01234567", 0, 2, -1);
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->version, 1);
    EXPECT_EQ(sym->size, 21);
    EXPECT_EQ(sym->mask, 0);
    // Numeric mode 0001, the count 8 in ten bits, then 012, 345 and 67 in 10, 10 and 7 bits make
    // 41 bits. Terminator and zero bits complete the sixth word, 0x80; 0xEC and 0x11 alternate up
    // to 16 words.
    EXPECT_EQ(sym->dataCodewords, bytes({0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC,
                                         0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11}));
    EXPECT_EQ(sym->codewords.mid(16),
              bytes({0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
    // Level M with mask 0 has zero data bits and so zero check bits, which leaves just the fixed
    // XOR pattern 0x5412.
    EXPECT_EQ(formatCopies(*sym), std::make_pair(QString("101010000010010"), QString("101010000010010")));

    const QImage picture = qr.Encode("01234567", 0, 2, -1);
    ASSERT_EQ(picture.size(), QSize(29, 29));
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x) {
            const bool inSymbol = x >= 4 && x < 25 && y >= 4 && y < 25;
            const QRgb expected = inSymbol && sym->dark(x - 4, y - 4) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(QrSymbol, SizeHelpersIncludingMicroSizes)
{
    // Negative versions are the Micro sizes. Codewords round down for ordinary versions, 359
    // modules giving 44, but up for Micro ones, 36 modules giving 5. Unknown versions have size 0,
    // yet AlignmentCount still answers 7 for 41 and 1 for -5.
    struct Case { int version; int size; int modules; int codewords; int alignments; };
    const Case cases[] = {
        {1, 21, 208, 26, 1},     {2, 25, 359, 44, 2},      {7, 45, 1568, 196, 3},
        {14, 73, 4651, 581, 4},  {40, 177, 29648, 3706, 7}, {-1, 11, 36, 5, 1},
        {-2, 13, 80, 10, 1},     {-3, 15, 132, 17, 1},     {-4, 17, 192, 24, 1},
        {0, 0, 0, 0, 1},         {41, 0, 0, 0, 7},         {-5, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsQRCode::SymbolSize(c.version), c.size) << c.version;
        EXPECT_EQ(clsQRCode::DataModuleCount(c.version), c.modules) << c.version;
        EXPECT_EQ(clsQRCode::CodewordCount(c.version), c.codewords) << c.version;
        EXPECT_EQ(clsQRCode::AlignmentCount(c.version), c.alignments) << c.version;
    }
    // With n coordinates per axis there are n * n - 3 patterns, as three corners belong to
    // finders: 3 * 3 - 3 = 6 for version 7.
    EXPECT_EQ(clsQRCode::AlignmentPatternCount(1), 0);
    EXPECT_EQ(clsQRCode::AlignmentPatternCount(2), 1);
    EXPECT_EQ(clsQRCode::AlignmentPatternCount(7), 6);
    EXPECT_EQ(clsQRCode::AlignmentPatternCount(40), 46);
}

TEST(QrSymbol, BlockTables)
{
    // The index is level - 1, in the order L, M, Q, H. The columns depend on each other: version 5
    // has 134 codewords, and at Q 134 - 4 * 18 leaves 62 for data.
    struct Case { int version; int blocks[4]; int ecc[4]; int data[4]; };
    const Case cases[] = {
        {1, {1, 1, 1, 1}, {7, 10, 13, 17}, {19, 16, 13, 9}},
        {5, {1, 2, 4, 4}, {26, 24, 18, 22}, {108, 86, 62, 46}},
        {7, {2, 4, 6, 5}, {20, 18, 18, 26}, {156, 124, 88, 66}},
        {40, {25, 49, 68, 81}, {30, 28, 30, 30}, {2956, 2334, 1666, 1276}},
    };
    for (const Case& c : cases)
        for (int level = 1; level <= 4; ++level) {
            EXPECT_EQ(clsQRCode::BlockCount(c.version, level), c.blocks[level - 1]);
            EXPECT_EQ(clsQRCode::EccPerBlock(c.version, level), c.ecc[level - 1]);
            EXPECT_EQ(clsQRCode::DataCodewordCount(c.version, level), c.data[level - 1]);
        }
    EXPECT_EQ(clsQRCode::BlockCount(41, 1), 0);
    EXPECT_EQ(clsQRCode::EccPerBlock(1, 5), 0);
}

TEST(QrSymbol, AlignmentPatternsStandWhereTheStandardPutsThem)
{
    const std::vector<std::vector<int>> annexE = {
        {}, {6, 18}, {6, 22}, {6, 26}, {6, 30}, {6, 34}, {6, 22, 38}, {6, 24, 42}, {6, 26, 46},
        {6, 28, 50}, {6, 30, 54}, {6, 32, 58}, {6, 34, 62}, {6, 26, 46, 66}, {6, 26, 48, 70},
        {6, 26, 50, 74}, {6, 30, 54, 78}, {6, 30, 56, 82}, {6, 30, 58, 86}, {6, 34, 62, 90},
        {6, 28, 50, 72, 94}, {6, 26, 50, 74, 98}, {6, 30, 54, 78, 102}, {6, 28, 54, 80, 106},
        {6, 32, 58, 84, 110}, {6, 30, 58, 86, 114}, {6, 34, 62, 90, 118},
        {6, 26, 50, 74, 98, 122}, {6, 30, 54, 78, 102, 126}, {6, 26, 52, 78, 104, 130},
        {6, 30, 56, 82, 108, 134}, {6, 34, 60, 86, 112, 138}, {6, 30, 58, 86, 114, 142},
        {6, 34, 62, 90, 118, 146}, {6, 30, 54, 78, 102, 126, 150},
        {6, 24, 50, 76, 102, 128, 154}, {6, 28, 54, 80, 106, 132, 158},
        {6, 32, 58, 84, 110, 136, 162}, {6, 26, 54, 82, 110, 138, 166},
        {6, 30, 58, 86, 114, 142, 170},
    };
    clsQRCode qr;
    for (int v = 1; v <= 40; ++v) {
        const int s = clsQRCode::SymbolSize(v);
        std::vector<quint8> f;
        qr.DrawFunctionPatterns(f, v);
        // The array is three wider and higher than the symbol, so the row stride is s + 3. A wrong
        // size must end the test here, since at() indexes unchecked.
        ASSERT_EQ(f.size(), std::size_t((s + 3) * (s + 3)));
        auto at = [&](int x, int y) { return f[std::size_t(y) * (s + 3) + x]; };
        std::set<std::pair<int, int>> found;
        for (int y = 2; y < s - 2; ++y)
            for (int x = 2; x < s - 2; ++x) {
                // A pattern is recognised by its 5 by 5 picture: dark centre, light ring, dark
                // border. Here 1 is a dark function module, 2 a light one and 0 a free one.
                bool match = true;
                for (int dy = -2; dy <= 2 && match; ++dy)
                    for (int dx = -2; dx <= 2 && match; ++dx) {
                        const bool ring = std::max(std::abs(dx), std::abs(dy)) == 1;
                        match = at(x + dx, y + dy) == (ring ? 2 : 1);
                    }
                if (match)
                    found.insert({x, y});
            }
        std::set<std::pair<int, int>> expected;
        const std::vector<int>& c = annexE[v - 1];
        // Every pair is a centre except the three that would cover a finder: {6, 18} leaves only
        // (18, 18). For version 1 the list is empty, so c.back() is not reached.
        for (int a : c)
            for (int b : c)
                if (!(a == 6 && b == 6) && !(a == 6 && b == c.back()) && !(a == c.back() && b == 6))
                    expected.insert({a, b});
        EXPECT_EQ(found, expected) << "version " << v;
        EXPECT_EQ(int(expected.size()), clsQRCode::AlignmentPatternCount(v)) << v;
        EXPECT_EQ(at(8, s - 8), 1);
        EXPECT_EQ(at(s, s), 0); // the padding columns stay free
    }
    // Refused versions must not even resize the array; -1 is among them although the size helpers
    // know it.
    std::vector<quint8> untouched(10, 7);
    qr.DrawFunctionPatterns(untouched, 41);
    qr.DrawFunctionPatterns(untouched, -1);
    EXPECT_EQ(untouched, std::vector<quint8>(10, 7));
}

TEST(QrSymbol, VersionInformationFromVersionSeven)
{
    clsQRCode qr;
    const auto v7 = qr.BuildSymbol("", 7, 2, 0);
    ASSERT_TRUE(v7);
    EXPECT_EQ(versionCopies(*v7), std::make_pair(QString("000111110010010100"), QString("000111110010010100")));
    const auto v40 = qr.BuildSymbol("", 40, 1, 3);
    ASSERT_TRUE(v40);
    EXPECT_EQ(versionCopies(*v40).first, "101000110001101001");
    EXPECT_EQ(versionCopies(*v40).second, "101000110001101001");

    // Version 6 reserves no version area: those modules belong to the data.
    std::vector<quint8> f6, f7;
    qr.DrawFunctionPatterns(f6, 6);
    qr.DrawFunctionPatterns(f7, 7);
    EXPECT_EQ(f6[std::size_t(41 - 11) * 44 + 0], 0);
    EXPECT_EQ(f7[std::size_t(45 - 11) * 48 + 0], 2);
    EXPECT_EQ(clsQRCode::BchCode(7, 7973, 4096, 12), 0xC94);
}

TEST(QrSymbol, EveryFormatWordAgreesWithLevelAndMask)
{
    clsQRCode qr;
    const int levelBits[] = {0b01, 0b00, 0b11, 0b10};
    for (int level = 1; level <= 4; ++level)
        for (int mask = 0; mask < 8; ++mask) {
            const auto sym = qr.BuildSymbol("TESMARO 2024", 2, level, mask);
            ASSERT_TRUE(sym);
            const auto [first, second] = formatCopies(*sym);
            EXPECT_EQ(first, second);
            // Undoing the XOR leaves five data bits, level before mask, above ten BCH check bits.
            // For L with mask 0, 0x77C4 ^ 0x5412 = 0x23D6, whose upper bits are 8 = 0b01 * 8 + 0.
            const int word = first.toInt(nullptr, 2) ^ 0x5412;
            EXPECT_EQ(word >> 10, levelBits[level - 1] * 8 + mask);
            EXPECT_EQ(word & 0x3FF, clsQRCode::BchCode(word >> 10, 1335, 1024, 10));
            EXPECT_TRUE(sym->dark(8, sym->size - 8));
        }
    // L with mask 0 as the standard lists it.
    EXPECT_EQ(formatCopies(*qr.BuildSymbol("1", 1, 1, 0)).first, "111011111000100");
}

TEST(QrSymbol, EmptyInputIsTerminatorAndPadding)
{
    clsQRCode qr;
    const auto sym = qr.BuildSymbol(QByteArray(), 0, 2, -1);
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym->version, 1);
    // Without data no mode or count is written: the terminator is filled up to one zero byte and
    // 15 padding words follow.
    EXPECT_EQ(sym->dataCodewords, bytes({0x00, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11,
                                         0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC}));
}

TEST(QrSymbol, AutomaticVersionIsTheSmallestThatHoldsTheData)
{
    // An expected version of 0 means that no symbol is built. A segment costs 4 mode bits, 8 or 16
    // count bits and 8 per byte: 180 bytes need 1,452 of the 1,456 bits in 9-M, 181 need 1,460.
    struct Case { int bytes; int level; int version; };
    const Case cases[] = {
        {14, 2, 1},   {15, 2, 2},      // 124 bits of 128 fit, 132 do not
        {17, 1, 1},   {18, 1, 2},      // 4 + 8 + 136 = 148 of 152 at L
        {180, 2, 9},  {181, 2, 10},    // the count grows to 16 bits from version 10
        {1059, 2, 26}, {1060, 2, 27},
        {2331, 2, 40}, {2332, 2, 0},   // 18,668 bits of 18,672, then nothing fits
        {1273, 4, 40}, {1274, 4, 0},
    };
    clsQRCode qr;
    for (const Case& c : cases) {
        const auto sym = qr.BuildSymbol(QByteArray(c.bytes, 'x'), 0, c.level, 0);
        EXPECT_EQ(sym ? sym->version : 0, c.version) << c.bytes << " bytes at level " << c.level;
    }
    // Digits: 34 fill version 1-M exactly, leaving no room for the terminator.
    const auto full = qr.BuildSymbol(QByteArray(34, '7'), 0, 2, 0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->version, 1);
    EXPECT_EQ(qr.BuildSymbol(QByteArray(35, '7'), 0, 2, 0)->version, 2);
    EXPECT_FALSE(qr.BuildSymbol(QByteArray(8000, '7'), 0, 1, 0));
    EXPECT_TRUE(qr.Encode(QByteArray(2332, 'x'), 0, 2, 0).isNull());
}

TEST(QrSymbol, ArgumentsOutsideTheirRanges)
{
    clsQRCode qr;
    const QByteArray data = "https://pay.example.cn/CJTZDPayInfoList.aspx?zhid=1024";
    const QImage automatic = qr.Encode(data, 0, 2, 0);
    ASSERT_FALSE(automatic.isNull());
    // Version 41, levels 0 and 5 and masks 8 and -1 draw the same as version 0, level 2, mask 0.
    // The EXPECT_NE lines show that a valid level or mask does change the picture.
    EXPECT_EQ(qr.Encode(data, 41, 2, 0), automatic);
    EXPECT_EQ(qr.Encode(data, 0, 0, 0), automatic);
    EXPECT_EQ(qr.Encode(data, 0, 5, 0), automatic);
    EXPECT_EQ(qr.Encode(data, 0, 2, 8), automatic);
    EXPECT_EQ(qr.Encode(data, 0, 2, -1), automatic);
    EXPECT_NE(qr.Encode(data, 0, 1, 0), automatic);
    EXPECT_NE(qr.Encode(data, 0, 2, 1), automatic);
    // A negative version is refused instead of replaced, and a requested version does not grow
    // when the data is too long for it.
    EXPECT_TRUE(qr.Encode(data, -1, 2, 0).isNull());
    EXPECT_TRUE(qr.Encode(QByteArray(15, 'x'), 1, 2, 0).isNull());
    EXPECT_EQ(qr.Encode(QByteArray(14, 'x'), 1, 2, 0).size(), QSize(29, 29));
    EXPECT_EQ(qr.Encode("1", 40, 2, 0).size(), QSize(185, 185));

    std::vector<quint8> matrix(9, 0);
    EXPECT_EQ(clsQRCode::ApplyMask(matrix, 3, 9), 0);
    EXPECT_EQ(matrix, std::vector<quint8>({1, 0, 1, 0, 1, 0, 1, 0, 1}));
}

TEST(QrSymbol, VersionFiveQInterleavesTheLongBlocksLast)
{
    clsQRCode qr;
    QByteArray data;
    for (int i = 0; i < 55; ++i)
        data.append(char('a' + i % 26));
    const auto sym = qr.BuildSymbol(data, 5, 3, 0);
    ASSERT_TRUE(sym);
    const QByteArray& d = sym->dataCodewords;
    const QByteArray& placed = sym->codewords;
    ASSERT_EQ(d.size(), 62);
    ASSERT_EQ(placed.size(), 134);
    // The 62 data words split into blocks of 15, 15, 16 and 16. Fifteen full columns take
    // positions 0 to 59; then blocks 3 and 4 alone supply their sixteenth words, d[45] and d[61].
    const int blockStart[] = {0, 15, 30, 46};
    for (int k = 0; k < 15; ++k)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(placed[k * 4 + b], d[blockStart[b] + k]) << k << "/" << b;
    EXPECT_EQ(placed[60], d[45]);
    EXPECT_EQ(placed[61], d[61]);

    // Check words from position 62, column by column: those of block 1 come first.
    clsFiniteField f;
    f.Init(256, 285, 2);
    clsReedSolomon rs;
    rs.Init(15, 18, &f, 0, 0);
    std::vector<int> block(33);
    // The coder keeps the first word at the highest index: data in 32 to 18, check words in 17 to
    // 0. The cast stops a signed char from giving a negative field element.
    for (int k = 0; k < 15; ++k)
        block[32 - k] = quint8(d[k]);
    rs.Encode(block);
    for (int j = 0; j < 18; ++j)
        EXPECT_EQ(quint8(placed[62 + 4 * j]), block[17 - j]) << j;
}

TEST(QrSymbol, TextIsEncodedAsGbk)
{
    clsQRCode qr;
    const QImage fromText = qr.EncodeText(QString::fromUtf8("物业费"));
    ASSERT_FALSE(fromText.isNull());
    EXPECT_EQ(fromText, qr.Encode(bytes({0xCE, 0xEF, 0xD2, 0xB5, 0xB7, 0xD1}), 0, 2, 0));
}

TEST(QrModule, MatrixToPictureDrawsTheArrayInsideItsMargins)
{
    const quint8 pixels[] = {0, 1, 2, 3, 1, 0, 0, 0};
    // After width and height come the left, top, right and bottom margins: 2 + 4 + 3 = 9 wide, 1 +
    // 2 + 4 = 7 high. Element (0, 0) lands at (2, 1); 2 is drawn grey, 1 and 3 black.
    const QImage picture = 二维码模块::MatrixToPicture(pixels, 4, 2, 2, 1, 3, 4);
    ASSERT_EQ(picture.size(), QSize(9, 7));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(2, 1), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(3, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(4, 1), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(picture.pixel(5, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(8, 6), qRgb(255, 255, 255));
    EXPECT_TRUE(二维码模块::MatrixToPicture(pixels, 4, 2, -1, 0, 0, 0).isNull());
    // Margins whose sum wraps round to a small size would send the drawing outside the picture.
    constexpr int most = std::numeric_limits<int>::max();
    // Wrapped to 32 bits, this width would be 4 + 2 * most = 2, and the height in the next call 0.
    EXPECT_TRUE(二维码模块::MatrixToPicture(pixels, 4, 2, most, 0, most, 0).isNull());
    EXPECT_TRUE(二维码模块::MatrixToPicture(pixels, 4, 2, 0, most, 0, most).isNull());
}
