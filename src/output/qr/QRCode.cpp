/*
 * Builds a QR symbol from bytes and turns it into an image. BuildSymbol settles the version, pads
 * the bit stream to the data capacity, adds check codewords, lays the bits around the function
 * patterns, masks them and finally writes format and version information. The order is fixed:
 * placement needs the function patterns, and the format bits need the mask that was applied. The
 * static size functions derive their results from the version alone or with the level, and the
 * same numbers drive capacity, block layout and placement.
 */
#include "output/qr/QRCode.h"

#include "output/qr/QrModule.h"

#include <QStringEncoder>

namespace {

// Error-correction blocks and check codewords per block of ISO/IEC 18004, by version 1..40
// (index 0 unused), one row per level L, M, Q, H.
constexpr quint8 kBlockCount[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};
constexpr quint8 kEccPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

// No mode packs a byte into fewer than 10/3 bits, so longer inputs cannot fit version 40 and
// are refused before the segmentation table is built for them.
constexpr int kMostBytesThatFit = 7089;

bool validVersion(int version) { return version >= 1 && version <= 40; }
bool validLevel(int level) { return level >= 1 && level <= 4; }

} // namespace

clsQRCode::clsQRCode()
{
    // The Galois field of 256 elements with polynomial 285 and generator 2, which the block
    // encoder is given later by pointer.
    m_field.Init(256, 285, 2);
    for (int v = 1; v <= 40; ++v) {
        // The distance between alignment pattern centres, worked out once per version: 16 for
        // version 7, 20 for version 14, 28 for version 40. Versions up to 6 get 255, the largest
        // value a quint8 holds.
        int step;
        if (v <= 6)
            step = 255;
        else if (v <= 13)
            step = 2 * v + 2;
        else if (v <= 20)
            step = 2 * ((2 * v + 4) / 3);
        else if (v <= 27)
            step = (v + 2) & ~1;
        else if (v <= 34)
            step = 2 * (v / 3) + 6;
        else
            step = 2 * (v / 3) + 2;
        m_alignmentStep[v] = quint8(step);
    }
}

// Modules per side: 21 for version 1 up to 177 for version 40. Versions -1 to -4 are the micro
// sizes 11, 13, 15 and 17; other numbers give 0.
int clsQRCode::SymbolSize(int version)
{
    if (validVersion(version))
        return 4 * version + 17;
    if (version >= -4 && version <= -1)
        return 9 - 2 * version;
    return 0;
}

int clsQRCode::AlignmentCount(int version)
{
    return version < 2 ? 1 : version / 7 + 2;
}

// Centres form an a × a grid, less the three corners taken by the finder patterns: version 7 has 3
// · 3 - 3 = 6.
int clsQRCode::AlignmentPatternCount(int version)
{
    const int a = AlignmentCount(version);
    return a > 1 ? a * a - 3 : 0;
}

// Counts the modules left for codewords after the function patterns, format and version
// information. Version 1 has 19 · 21 - 191 = 208. Version 7 has 43 · 45 - 191 = 1744, less 140 for
// alignment patterns and 36 for the two version fields, so 1568.
int clsQRCode::DataModuleCount(int version)
{
    const int s = SymbolSize(version);
    if (validVersion(version)) {
        const int a = AlignmentCount(version);
        int count = (s - 2) * s - 191;
        if (a >= 2)
            count += (10 - 25 * a) * a + 55;
        if (a > 2)
            count -= 36;
        return count;
    }
    if (s != 0)
        return s * s - 81 + 4 * version;
    return 0;
}

// Leftover modules are dropped for versions 1 to 40: version 2 has 359 modules and 44 codewords.
// For micro sizes the added 4 counts a half codeword as a whole one, so 36 modules give 5.
int clsQRCode::CodewordCount(int version)
{
    if (validVersion(version))
        return DataModuleCount(version) / 8;
    if (SymbolSize(version) != 0)
        return (DataModuleCount(version) + 4) / 8;
    return 0;
}

int clsQRCode::AlignmentStep(int version) const
{
    return validVersion(version) ? m_alignmentStep[version] : 0;
}

int clsQRCode::BlockCount(int version, int level)
{
    return validVersion(version) && validLevel(level) ? kBlockCount[level - 1][version] : 0;
}

int clsQRCode::EccPerBlock(int version, int level)
{
    return validVersion(version) && validLevel(level) ? kEccPerBlock[level - 1][version] : 0;
}

int clsQRCode::DataCodewordCount(int version, int level)
{
    if (!validVersion(version) || !validLevel(level))
        return 0;
    return CodewordCount(version) - BlockCount(version, level) * EccPerBlock(version, level);
}

// Returns the smallest version that holds the data, or 0 if none does. The terminator may be cut
// off, so its four bits do not count against the capacity.
int clsQRCode::chooseVersion(const QByteArray& data, int level) const
{
    // The count widths change only between these classes, so one measurement serves a class.
    static constexpr int kClasses[3][2] = {{1, 9}, {10, 26}, {27, 40}};
    std::vector<quint8> unused;
    for (const auto& versions : kClasses) {
        const int n = BuildBitStream(unused, data, versions[0], true);
        for (int v = versions[0]; v <= versions[1]; ++v)
            if (n - 4 <= 8 * DataCodewordCount(v, level))
                return v;
    }
    return 0;
}

// Splits the data into blocks, short ones first, and interleaves them column by column, followed
// by the check codewords in the same way. Version 5 at level 3 has 62 data codewords in 4 blocks:
// two of 15, then two of 16.
QByteArray clsQRCode::errorCorrectedCodewords(const QByteArray& dataCodewords, int version,
                                              int level)
{
    const int d = int(dataCodewords.size());
    const int nb = BlockCount(version, level);
    const int e = EccPerBlock(version, level);
    const int longLength = (d + nb - 1) / nb;
    const int shortBlocks = d % nb > 0 ? nb - d % nb : 0;
    m_rsEncoder.Init(longLength, e, &m_field, 0, 0);

    QByteArray codewords(CodewordCount(version), '\0');
    int next = 0;
    for (int b = 0; b < nb; ++b) {
        const int count = b < shortBlocks ? longLength - 1 : longLength;
        std::array<int, 256> block{};
        for (int k = 0; k < count; ++k) {
            const quint8 word = quint8(dataCodewords[next + k]);
            // The block is stored backwards, with its first codeword at the highest index and the
            // lowest e places left for the check codewords. In a short block the top place stays
            // 0, so one encoder set-up for the long length serves both.
            block[e + count - 1 - k] = word;
            // The extra codeword of a long block follows the columns that all blocks share.
            const int at = k == longLength - 1 ? k * nb + (b - shortBlocks) : k * nb + b;
            codewords[at] = char(word);
        }
        next += count;
        m_rsEncoder.Encode(block);
        // The check codewords start at d, after all data, and are also read from the highest index
        // down.
        for (int j = 0; j < e; ++j)
            codewords[d + j * nb + b] = char(block[e - 1 - j]);
    }
    return codewords;
}

// Walks pairs of columns from the right edge, alternately up and down, and puts a bit wherever
// modules is still 0. The two arrays differ in row length: s + 3 for modules, s for placed. Places
// left after the last codeword keep their 0.
void clsQRCode::placeCodewords(const Symbol& symbol, std::vector<quint8>& placed) const
{
    const int s = symbol.size;
    const int total = int(symbol.codewords.size()) * 8;
    int bit = 0;
    bool upward = true;
    for (int right = s - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5; // the vertical timing pattern
        for (int step = 0; step < s; ++step) {
            const int y = upward ? s - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (bit >= total || symbol.modules[std::size_t(y) * (s + 3) + x] != 0)
                    continue;
                const quint8 word = quint8(symbol.codewords[bit / 8]);
                placed[std::size_t(y) * s + x] = (word >> (7 - bit % 8)) & 1;
                ++bit;
            }
        }
        upward = !upward;
    }
}

std::optional<clsQRCode::Symbol> clsQRCode::BuildSymbol(const QByteArray& data, int version,
                                                        int level, int mask)
{
    // An unknown level falls back to 2 (M) and a mask outside 0..7 to 0. A negative version is
    // refused, while 0 or one above 40 lets chooseVersion decide.
    if (!validLevel(level))
        level = 2;
    if (mask < 0 || mask > 7)
        mask = 0;
    if (version < 0 || data.size() > kMostBytesThatFit)
        return std::nullopt;
    if (!validVersion(version))
        version = chooseVersion(data, level);
    if (version == 0)
        return std::nullopt;

    const int dataCount = DataCodewordCount(version, level);
    const std::size_t capacity = std::size_t(8) * dataCount;
    std::vector<quint8> stream;
    const int n = BuildBitStream(stream, data, version, false);
    if (std::size_t(n - 4) > capacity)
        return std::nullopt;
    // Terminator cut at the capacity, zeros to the codeword boundary, then pad codewords.
    stream.resize(std::min(stream.size(), capacity));
    // Three letters "abc" in version 1 at level 2 take 40 bits with the terminator; the capacity
    // is 128, so 11 pad codewords follow, beginning with 0xEC and alternating with 0x11.
    stream.resize((stream.size() + 7) / 8 * 8, 0);
    for (quint8 pad = 0xEC; stream.size() < capacity; pad = pad == 0xEC ? 0x11 : 0xEC)
        for (int k = 7; k >= 0; --k)
            stream.push_back((pad >> k) & 1);

    Symbol symbol;
    symbol.version = version;
    symbol.level = level;
    symbol.size = SymbolSize(version);
    symbol.dataCodewords = QByteArray(dataCount, '\0');
    for (int i = 0; i < dataCount; ++i) {
        int word = 0;
        for (int k = 0; k < 8; ++k)
            word = word << 1 | stream[std::size_t(i) * 8 + k];
        symbol.dataCodewords[i] = char(word);
    }
    symbol.codewords = errorCorrectedCodewords(symbol.dataCodewords, version, level);

    const int s = symbol.size;
    const int stride = s + 3;
    // Must come before placement, which recognises occupied modules by their nonzero value.
    DrawFunctionPatterns(symbol.modules, version);
    std::vector<quint8> placed(std::size_t(s) * s, 0);
    placeCodewords(symbol, placed);
    // Masks the data bits while they are still apart from the function patterns, which must stay
    // unmasked.
    symbol.mask = ApplyMask(placed, s, mask);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            quint8& module = symbol.modules[std::size_t(y) * stride + x];
            // Merges both layers into plain 0 and 1. A function module keeps its lowest bit, so a
            // light one is a nonzero even number until here.
            module = module != 0 ? module & 1 : placed[std::size_t(y) * s + x];
        }
    auto set = [&](int x, int y, bool dark) { symbol.modules[std::size_t(y) * stride + x] = dark; };

    if (version >= 7) {
        // The version number above 12 check bits, 18 bits in all, written in two mirrored copies
        // near the top right and bottom left corners.
        const int info = version * 4096 + BchCode(version, 7973, 4096, 12);
        for (int k = 0; k < 18; ++k) {
            const bool dark = (info >> k) & 1;
            set(k / 3, s - 11 + k % 3, dark);
            set(s - 11 + k % 3, k / 3, dark);
        }
    }

    // The level code swaps neighbours: levels 1, 2, 3, 4 become 1, 0, 3, 2. Three mask bits follow
    // it.
    const int value = ((level - 1) ^ 1) * 8 + symbol.mask;
    // Ten check bits are appended and the result is XORed with a fixed pattern; without it, level
    // 2 with mask 0 would give fifteen light modules.
    const int format = (value * 1024 + BchCode(value, 1335, 1024, 10)) ^ 0x5412;
    auto formatBit = [format](int k) { return bool((format >> k) & 1); };
    // The first copy runs round the top left finder pattern and steps over row and column 6, which
    // hold the timing patterns.
    for (int k = 14; k >= 9; --k)
        set(14 - k, 8, formatBit(k));
    set(7, 8, formatBit(8));
    set(8, 8, formatBit(7));
    set(8, 7, formatBit(6));
    for (int k = 5; k >= 0; --k)
        set(8, k, formatBit(k));
    // The second copy is split between the bottom left and top right corners. The module just
    // above its lower part, at (8, s - 8), belongs to no copy and is always dark.
    for (int k = 14; k >= 8; --k)
        set(8, s - 15 + k, formatBit(k));
    for (int k = 7; k >= 0; --k)
        set(s - 1 - k, 8, formatBit(k));
    set(8, s - 8, true);
    return symbol;
}

// Gives a null image when no symbol can be built. The matrix handed on is three modules wider than
// the symbol, matching the row length of modules: 24 for version 1.
QImage clsQRCode::Encode(const QByteArray& data, int version, int level, int mask)
{
    const std::optional<Symbol> symbol = BuildSymbol(data, version, level, mask);
    if (!symbol)
        return {};
    const int side = symbol->size + 3;
    return 二维码模块::MatrixToPicture(symbol->modules.data(), side, side, 4, 4, 1, 1);
}

QImage clsQRCode::EncodeText(const QString& text)
{
    QStringEncoder toGbk("GBK");
    // Whether Qt offers GBK depends on its build and the platform, so a null image can also mean a
    // missing encoder.
    if (!toGbk.isValid())
        return {};
    const QByteArray bytes = toGbk.encode(text);
    return Encode(bytes, 0, 2, -1);
}
