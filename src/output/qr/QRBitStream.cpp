/*
 * Turns bytes into the bit stream of a QR symbol, choosing modes so that the total number of bits
 * is smallest. A table is filled from the first byte to the last with the cheapest cost per ending
 * mode, then walked backwards to give each byte its mode, and runs of equal mode are written as
 * segments. The cost functions and the writer must agree bit for bit, because version selection
 * relies on the measured length alone. Version matters only through the width of the count fields.
 */
#include "output/qr/QRCode.h"

namespace {

// Never chosen, and small enough that a segment's cost can be added without overflow.
constexpr int kUnavailable = 0x70000000;

// firstCharBits is the price of the first character alone; furtherCost gives the price of the ones
// after it.
struct ModeLayout
{
    int indicator;
    int countBits[3]; // versions 1-9, 10-26, 27-40
    int firstCharBits;
};

// Indexed by clsQRCode::Mode.
constexpr ModeLayout kModes[4] = {
    {0b0100, {8, 16, 16}, 8},
    {0b0001, {10, 12, 14}, 4},
    {0b0010, {9, 11, 13}, 6},
    {0b1000, {8, 10, 12}, 13},
};

int versionClass(int version)
{
    return version < 10 ? 0 : version <= 26 ? 1 : 2;
}

// Four bits of mode indicator, the count field and the first character. A digit in versions 1-9
// opens a segment for 4 + 10 + 4 = 18 bits.
int newSegmentCost(int mode, int vclass)
{
    return 4 + kModes[mode].countBits[vclass] + kModes[mode].firstCharBits;
}

int largestCount(int mode, int vclass)
{
    return (1 << kModes[mode].countBits[vclass]) - 1;
}

// What one more character adds to a segment that already holds countSoFar characters.
int furtherCost(int mode, int countSoFar)
{
    // Digits are packed as 4, 7 or 10 bits for one, two or three, so the increments run 4, 3, 3.
    // Alphanumeric pairs take 11 bits, as 6 and then 5. Five digits thus cost 4 + 3 + 3 + 4 + 3 =
    // 17 bits.
    switch (mode) {
    case clsQRCode::ModeNumeric: return countSoFar % 3 == 0 ? 4 : 3;
    case clsQRCode::ModeAlphanumeric: return countSoFar % 2 == 0 ? 6 : 5;
    case clsQRCode::ModeKanji: return 13;
    default: return 8;
    }
}

// count is the length of the open segment in characters, a Kanji pair being one; previous is the
// mode of the character before, or -1 at the start of the data.
struct Entry
{
    int cost = kUnavailable;
    int count = 0;
    int previous = -1;
};

// Stores one bit per element, the highest first.
void put(std::vector<quint8>& bits, int value, int width)
{
    for (int k = width - 1; k >= 0; --k)
        bits.push_back((value >> k) & 1);
}

} // namespace

int clsQRCode::AlphanumericValue(quint8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ': return 36;
    case '$': return 37;
    case '%': return 38;
    case '*': return 39;
    case '+': return 40;
    case '-': return 41;
    case '.': return 42;
    case '/': return 43;
    case ':': return 44;
    default: return 0;
    }
}

// Digits are tested first because '0' has the alphanumeric value 0, which AlphanumericValue also
// returns for characters outside the set.
int clsQRCode::CharClass(quint8 c)
{
    if (c >= '0' && c <= '9')
        return 1;
    return AlphanumericValue(c) != 0 ? 2 : 0;
}

bool clsQRCode::IsKanjiPair(quint8 lead, quint8 trail)
{
    if (trail < 0x40)
        return false;
    if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA))
        return true;
    return lead == 0xEB && trail <= 0xBF;
}

// The returned length includes the four terminator bits, which callers subtract when they test for
// fit. When only measuring non-empty data, bits is left untouched.
int clsQRCode::BuildBitStream(std::vector<quint8>& bits, const QByteArray& data, int version,
                              bool measureOnly)
{
    const int length = int(data.size());
    if (length <= 0) {
        bits.assign(4, 0);
        return 4;
    }
    const int vclass = versionClass(version);
    auto byteAt = [&data](int i) { return quint8(data[i]); };
    auto available = [&](int mode, int i) {
        switch (mode) {
        case ModeNumeric: return CharClass(byteAt(i)) == 1;
        case ModeAlphanumeric: return CharClass(byteAt(i)) >= 1;
        // A Kanji character is entered at its second byte, so its predecessor lies two bytes back.
        case ModeKanji: return i >= 1 && IsKanjiPair(byteAt(i - 1), byteAt(i));
        default: return true;
        }
    };

    // table[i][m]: the cheapest encoding of data[0..i] whose last character is in mode m.
    std::vector<std::array<Entry, 4>> table(length);
    for (int i = 0; i < length; ++i) {
        for (int m = 0; m < 4; ++m) {
            Entry& entry = table[i][m];
            if (!available(m, i))
                continue;
            const int from = m == ModeKanji ? i - 2 : i - 1;
            if (from < 0) {
                entry = {newSegmentCost(m, vclass), 1, -1};
                continue;
            }
            int best = 0x7FFFFFFF;
            for (int j = 0; j < 4; ++j) {
                const Entry& before = table[from][j];
                int cost;
                int count;
                // A segment whose count field is full is followed by a new one in the same mode.
                // The writing loop below splits runs at the same limit, so cost and output stay
                // equal.
                if (j == m && before.count < largestCount(m, vclass)) {
                    cost = before.cost + furtherCost(m, before.count);
                    count = before.count + 1;
                } else {
                    cost = before.cost + newSegmentCost(m, vclass);
                    count = 1;
                }
                // On a tie the lower mode number stays.
                if (cost < best) {
                    best = cost;
                    entry = {cost, count, j};
                }
            }
        }
    }

    int mode = 0;
    for (int m = 1; m < 4; ++m)
        if (table[length - 1][m].cost < table[length - 1][mode].cost)
            mode = m;
    if (measureOnly)
        return table[length - 1][mode].cost + 4;

    std::vector<qint8> modeOf(length);
    for (int i = length - 1; i >= 0;) {
        const int previous = table[i][mode].previous;
        modeOf[i] = qint8(mode);
        // The table entry sits on the second byte of a pair, so the first byte is marked here and
        // stepped over.
        if (mode == ModeKanji)
            modeOf[--i] = qint8(mode);
        --i;
        mode = previous;
    }
    table.clear();
    table.shrink_to_fit();

    bits.clear();
    for (int start = 0; start < length;) {
        const int m = modeOf[start];
        const int unit = m == ModeKanji ? 2 : 1;
        // The limit is in bytes, hence doubled for Kanji.
        const int most = largestCount(m, vclass) * unit;
        int end = start;
        while (end < length && modeOf[end] == m && end - start < most)
            ++end;
        const int count = (end - start) / unit;

        put(bits, kModes[m].indicator, 4);
        put(bits, count, kModes[m].countBits[vclass]);
        switch (m) {
        case ModeNumeric:
            for (int i = start; i < end; i += 3) {
                const int digits = std::min(3, end - i);
                int value = 0;
                for (int k = 0; k < digits; ++k)
                    value = value * 10 + (byteAt(i + k) & 0x0F);
                // Three digits take 10 bits, two take 7 and one takes 4: "12345" is written as 123
                // in 10 bits and 45 in 7.
                put(bits, value, digits * 3 + 1);
            }
            break;
        case ModeAlphanumeric:
            for (int i = start; i < end; i += 2) {
                // "AB" gives 45 · 10 + 11 = 461; the largest pair, 44 · 45 + 44 = 2024, still fits
                // 11 bits.
                if (i + 1 < end)
                    put(bits, 45 * AlphanumericValue(byteAt(i)) + AlphanumericValue(byteAt(i + 1)), 11);
                else
                    put(bits, AlphanumericValue(byteAt(i)), 6);
            }
            break;
        case ModeKanji:
            for (int i = start; i < end; i += 2) {
                const int lead = byteAt(i);
                // Closes the gap between the two lead ranges: 0x9F gives row 30 and 0xE0 row 31.
                // The last pair, 0xEB 0xBF, gives 192 · 42 + 127 = 8191, the largest 13-bit
                // number.
                const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
                put(bits, 192 * row + (byteAt(i + 1) - 0x40), 13);
            }
            break;
        default:
            for (int i = start; i < end; ++i)
                put(bits, byteAt(i), 8);
            break;
        }
        start = end;
    }
    put(bits, 0, 4);
    return int(bits.size());
}
