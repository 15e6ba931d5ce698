#include "output/qr/QRCode.h"

#include <gtest/gtest.h>

namespace {

QString bitString(const std::vector<quint8>& bits)
{
    QString text;
    for (quint8 b : bits)
        text += QChar(b ? '1' : '0');
    return text;
}

std::vector<quint8> written(const QByteArray& data, int version)
{
    std::vector<quint8> bits;
    const int n = clsQRCode::BuildBitStream(bits, data, version, false);
    EXPECT_EQ(n, int(bits.size()));
    std::vector<quint8> untouched{9};
    EXPECT_EQ(clsQRCode::BuildBitStream(untouched, data, version, true), n) << data.toHex().data();
    if (!data.isEmpty()) {
        EXPECT_EQ(untouched, std::vector<quint8>{9});
    }
    return bits;
}

} // namespace

TEST(QrBitStream, SegmentsAndBitsOfTheExamples)
{
    struct Case { QByteArray data; int version; int length; QString bits; };
    const Case cases[] = {
        {"", 1, 4, "0000"},
        {"1", 1, 22, "0001" "0000000001" "0001" "0000"},
        {"123", 1, 28, ""},
        {"01234567", 1, 45, "0001" "0000001000" "0000001100" "0101011001" "1000011" "0000"},
        {"HELLO WORLD", 1, 78, ""},
        {"AC-42", 1, 45, "0010" "000000101" "00111001110" "11100111001" "000010" "0000"},
        {"abc", 1, 40, "0100" "00000011" "01100001" "01100010" "01100011" "0000"},
        // A tie between one byte segment and byte + numeric goes to the lower mode.
        {"a123", 1, 48, "0100" "00000100" "01100001" "00110001" "00110010" "00110011" "0000"},
        {"a1234", 1, 52, "0100" "00000001" "01100001" "0001" "0000000100" "0001111011" "0100" "0000"},
        {QByteArray("\x93\xFA", 2), 1, 29, "1000" "00000001" "0111000111010" "0000"},
        // Count widths of the three version classes.
        {"1", 9, 22, ""},
        {"1", 10, 24, ""},
        {"1", 26, 24, ""},
        {"1", 27, 26, ""},
        {"A", 27, 27, ""},
        {"a", 10, 32, ""},
        {QByteArray("\x93\xFA", 2), 40, 33, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.toHex().toStdString() + " v" + std::to_string(c.version));
        const std::vector<quint8> bits = written(c.data, c.version);
        EXPECT_EQ(int(bits.size()), c.length);
        if (!c.bits.isEmpty()) {
            EXPECT_EQ(bitString(bits), c.bits);
        }
    }
}

TEST(QrBitStream, LongRunsAreCutAtTheLargestCount)
{
    const std::vector<quint8> bits = written(QByteArray(256, 'a'), 1);
    const QString text = bitString(bits);
    ASSERT_EQ(text.size(), 12 + 255 * 8 + 20 + 4);
    EXPECT_EQ(text.left(12), "0100" "11111111");
    EXPECT_EQ(text.mid(12 + 255 * 8, 20), "0100" "00000001" "01100001");

    // The same run fits one segment once the count has 16 bits.
    EXPECT_EQ(written(QByteArray(256, 'a'), 10).size(), std::size_t(28 + 255 * 8 + 4));
}

TEST(QrBitStream, MixedModesPickTheCheapestSegmentation)
{
    // 12 digits between letters: numeric segment pays for its header.
    const QByteArray mixed = "ab123456789012cd";
    const std::vector<quint8> bits = written(mixed, 1);
    EXPECT_EQ(int(bits.size()), (20 + 8) + (14 + 4 * 10) + (20 + 8) + 4);
    const QString text = bitString(bits);
    EXPECT_TRUE(text.startsWith("0100" "00000010"));
    EXPECT_EQ(text.mid(28, 14), "0001" "0000001100");

    // Alphanumeric inside bytes: upper case and digits together.
    const QByteArray url = "https://PAY.EXAMPLE.CN/CJTZD?ZHID=000123";
    EXPECT_LT(written(url, 1).size(), std::size_t(4 + 8 + 8 * url.size() + 4));
}

TEST(QrBitStream, KanjiPairsWhateverTheCodePage)
{
    // GBK for "物业" is CE EF D2 B5: no lead in the kanji ranges, so bytes.
    const std::vector<quint8> gbk = written(QByteArray("\xCE\xEF\xD2\xB5", 4), 1);
    EXPECT_EQ(bitString(gbk).left(4), "0100");
    // GBK for "琪" is E7 F7: a lead in the kanji ranges makes the pair a kanji candidate.
    const std::vector<quint8> mixed = written(QByteArray("\xE7\xF7\xE7\xF7", 4), 1);
    EXPECT_EQ(int(mixed.size()), 25 + 13 + 4);
    // The trail byte is not checked beyond 0x40: E7 FF still is a pair, value 192*38+0xBF.
    EXPECT_EQ(bitString(written(QByteArray("\xE7\xFF", 2), 1)).mid(12, 13),
              QString::number(192 * 38 + 0xBF, 2).rightJustified(13, '0'));
}

TEST(QrBitStream, CharacterClassesAndKanjiPairs)
{
    for (int c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool alnum = digit || (c >= 'A' && c <= 'Z') || QByteArray(" $%*+-./:").contains(char(c));
        EXPECT_EQ(clsQRCode::CharClass(quint8(c)), digit ? 1 : alnum ? 2 : 0) << c;
    }
    const QByteArray table = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    for (int i = 0; i < table.size(); ++i)
        EXPECT_EQ(clsQRCode::AlphanumericValue(quint8(table[i])), i);
    EXPECT_EQ(clsQRCode::AlphanumericValue('a'), 0);

    struct Pair { int lead; int trail; bool kanji; };
    const Pair pairs[] = {
        {0x81, 0x40, true},  {0x9F, 0xFC, true},  {0xE0, 0x40, true},  {0xEA, 0xFF, true},
        {0xEB, 0xBF, true},  {0xEB, 0xC0, false}, {0x81, 0x3F, false}, {0x80, 0x40, false},
        {0xA0, 0x40, false}, {0xDF, 0x80, false}, {0xEC, 0x40, false},
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(clsQRCode::IsKanjiPair(quint8(p.lead), quint8(p.trail)), p.kanji)
            << std::hex << p.lead << " " << p.trail;
}
