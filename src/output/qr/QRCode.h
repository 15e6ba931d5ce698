#pragma once

#include "output/qr/FiniteField.h"
#include "output/qr/ReedSolomon.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// QR Code encoder (versions 1 to 40, levels 1 = L, 2 = M, 3 = Q, 4 = H). It takes bytes; text is
// converted by the caller, or by EncodeText as GBK. The picture has one pixel per module and a
// white border of four modules; callers scale it without smoothing.
class clsQRCode
{
public:
    // Segment modes; this order is also the tie-break order of the segmentation.
    enum Mode { ModeByte = 0, ModeNumeric = 1, ModeAlphanumeric = 2, ModeKanji = 3 };

    // One finished symbol, before it becomes a picture.
    struct Symbol
    {
        int version = 0;
        int level = 0;
        int mask = 0;
        int size = 0;                 // modules per side
        QByteArray dataCodewords;     // in stream order, padded to the capacity
        QByteArray codewords;         // data and check codewords interleaved, in placing order
        std::vector<quint8> modules;  // (size + 3)^2 bytes, row after row: 1 dark, 0 light

        bool dark(int x, int y) const { return modules.at(std::size_t(y) * (size + 3) + x) == 1; }
    };

    clsQRCode();

    // Sizes of versions 1..40 and of the Micro QR symbols -1..-4 (M1..M4); 0 for any other.
    static int DataModuleCount(int version);
    static int CodewordCount(int version);
    static int SymbolSize(int version);
    static int AlignmentCount(int version);
    static int AlignmentPatternCount(int version);

    // version 1..40 exactly that one, 0 or above 40 the smallest that holds the data, below 0
    // nothing; a level outside 1..4 means M, a mask outside 0..7 means 0. A null image when the
    // data do not fit.
    QImage Encode(const QByteArray& data, int version, int level, int mask);
    // The callers' form: the text as GBK, automatic version, level M, mask 0.
    QImage EncodeText(const QString& text);
    std::optional<Symbol> BuildSymbol(const QByteArray& data, int version, int level, int mask);

    static int BchCode(int value, int generator, int topBit, int steps);
    // XORs the mask into a size x size matrix and answers the mask applied (outside 0..7: 0).
    static int ApplyMask(std::span<quint8> matrix, int size, int mask);
    // Draws into a (s + 3)^2 matrix (grown to that if smaller): 1 dark, 2 light, 0 data area.
    void DrawFunctionPatterns(std::vector<quint8>& matrix, int version) const;

    static int AlphanumericValue(quint8 c);
    static int CharClass(quint8 c);
    static bool IsKanjiPair(quint8 lead, quint8 trail);
    // Bits of the data stream, terminator included, one bit per entry; in measure-only mode the
    // bits are left alone (except for an empty input) and only the length is answered.
    static int BuildBitStream(std::vector<quint8>& bits, const QByteArray& data, int version,
                              bool measureOnly);

    int AlignmentStep(int version) const;
    static int BlockCount(int version, int level);
    static int EccPerBlock(int version, int level);
    static int DataCodewordCount(int version, int level);

private:
    int chooseVersion(const QByteArray& data, int level) const;
    QByteArray errorCorrectedCodewords(const QByteArray& dataCodewords, int version, int level);
    void placeCodewords(const Symbol& symbol, std::vector<quint8>& placed) const;

    clsFiniteField m_field;
    clsReedSolomon m_rsEncoder;
    std::array<quint8, 41> m_alignmentStep{};
};
