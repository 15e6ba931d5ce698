#include "platform/Base64.h"

#include <QString>

#include <QRandomGenerator>
#include <gtest/gtest.h>

TEST(Base64Decode, DecodesGroupsAndShortEnds)
{
    struct Case { const char* text; QByteArray bytes; };
    const Case cases[] = {
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"", ""},
        {"=", ""},
        {"Q", ""},
        {"QUJDREVG", "ABCDEF"},
        {"QUJDRE", "ABCD"},          // six characters without a closing "=": four bytes
        {"QUJDRE==", "ABCD"},
        {"QUJDREU", "ABCDE"},
        {"QUJD=REVG", "ABC"},         // nothing after the first "=" counts
        {"5Lit5paH", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"QUJD\r\nREVG", "ABCDEF"},   // line breaks and blanks are skipped, not decoded
        {" QU JD\tRE\nVG ", "ABCDEF"},
        {"QU*D", QByteArray::fromBase64("QU/D")}, // other strangers count as 63
    };
    for (const Case& c : cases) EXPECT_EQ(Base64Decode(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

TEST(Base64Decode, AgreesWithAStandardDecoderOnWrappedText)
{
    QRandomGenerator random(20240105);
    for (int size : {0, 1, 2, 3, 57, 58, 59, 1000}) {
        QByteArray bytes(size, '\0');
        for (char& b : bytes) b = char(random.bounded(256));
        // MIME-style lines of 76 characters with CR LF.
        const QByteArray encoded = bytes.toBase64();
        QByteArray wrapped;
        for (qsizetype i = 0; i < encoded.size(); i += 76) wrapped += encoded.mid(i, 76) + "\r\n";
        EXPECT_EQ(Base64Decode(QString::fromLatin1(wrapped)), bytes) << size;
    }
}
