// Round trip through an independent decoder: every symbol must give back its exact bytes.
#include "output/qr/QRCode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

enum class Kind { Numeric, Alphanumeric, Binary, Kanji, Gbk };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Numeric: return "numeric";
    case Kind::Alphanumeric: return "alphanumeric";
    case Kind::Binary: return "byte";
    case Kind::Kanji: return "kanji";
    default: return "GBK";
    }
}

// The first n units of a fixed pseudo-random sequence of the kind, so longer inputs extend shorter.
QByteArray sample(Kind kind, int n)
{
    quint32 state = 2463534242u + quint32(kind);
    auto next = [&state](int range) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return int(state % quint32(range));
    };
    QByteArray out;
    if (kind == Kind::Gbk) {
        // Common characters (bytes in GBK), characters whose pairs look like kanji, and ASCII.
        const QString pool = QString::fromUtf8("物业管理费缴通知单住户号码金额業單據電氣樓棟銀憑瑾琪額繳 0123456789ABCzhid=&?");
        QString text;
        for (int i = 0; i < n; ++i)
            text += pool[next(int(pool.size()))];
        return QStringEncoder("GBK").encode(text);
    }
    for (int i = 0; i < n; ++i) {
        switch (kind) {
        case Kind::Numeric: out.append(char('0' + next(10))); break;
        case Kind::Alphanumeric:
            out.append("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"[next(45)]);
            break;
        case Kind::Binary: out.append(char(next(256))); break;
        default: {
            const int lead = next(42);
            out.append(char(lead < 31 ? 0x81 + lead : 0xE0 + lead - 31));
            int trail = 0x40 + next(0xFC - 0x40);
            if (trail >= 0x7F)
                ++trail;
            out.append(char(trail));
            break;
        }
        }
    }
    return out;
}

bool fits(const QByteArray& data, int version, int level)
{
    std::vector<quint8> unused;
    return clsQRCode::BuildBitStream(unused, data, version, true) - 4
           <= 8 * clsQRCode::DataCodewordCount(version, level);
}

// The most units of the kind that the version holds at the level.
int capacity(Kind kind, int version, int level)
{
    int lo = 0, hi = 8000;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(sample(kind, mid), version, level))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

class ZbarDecoder
{
public:
    ZbarDecoder()
    {
        // No decoder is a failure, not a reason to skip.
        EXPECT_FALSE(QStandardPaths::findExecutable("zbarimg").isEmpty())
            << "zbarimg (Debian package zbar-tools) is needed by these tests";
    }

    // zbar finds nothing at one pixel per module, so the picture is scaled up without smoothing
    // as the screens draw it.
    QByteArray decode(const QImage& picture)
    {
        const QString path = m_dir.filePath(QString("qr%1.png").arg(m_count++));
        const QImage scaled = picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio,
                                             Qt::FastTransformation);
        if (!scaled.save(path, "PNG"))
            return "<not saved>";
        QProcess zbar;
        zbar.start("zbarimg", {"--quiet", "--raw", "-Sbinary", path});
        if (!zbar.waitForFinished(30000))
            return "<zbarimg did not run: " + zbar.errorString().toUtf8() + ">";
        if (zbar.exitStatus() != QProcess::NormalExit || zbar.exitCode() != 0)
            return "<zbarimg failed: " + zbar.readAllStandardError() + ">";
        return zbar.readAllStandardOutput();
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace

TEST(QrDecode, EveryVersionLevelAndMaskDecodesToTheSameBytes)
{
    const Kind kinds[] = {Kind::Binary, Kind::Numeric, Kind::Alphanumeric, Kind::Kanji, Kind::Gbk};
    clsQRCode qr;
    ZbarDecoder zbar;
    // Version v at level and mask of row v - 1: the first 32 rows cover all level/mask pairs.
    for (int i = 0; i < 40; ++i) {
        const int version = i + 1;
        const int level = i % 4 + 1;
        const int mask = (i / 4) % 8;
        const Kind kind = kinds[i % 5];
        const int most = capacity(kind, version, level);
        // At capacity, or a few units short of it.
        const QByteArray data = sample(kind, i % 2 == 0 ? most : most - 1 - i % 3);
        SCOPED_TRACE(std::string("version ") + std::to_string(version) + " level "
                     + std::to_string(level) + " mask " + std::to_string(mask) + " "
                     + kindName(kind) + " " + std::to_string(data.size()) + " bytes");
        ASSERT_TRUE(fits(data, version, level));
        EXPECT_FALSE(qr.BuildSymbol(sample(kind, most + 1), version, level, mask));

        const QImage picture = qr.Encode(data, version, level, mask);
        ASSERT_EQ(picture.width(), clsQRCode::SymbolSize(version) + 8);
        EXPECT_EQ(zbar.decode(picture), data);
    }
}

TEST(QrDecode, CallersTextsAndBoundaryCases)
{
    struct Case { QByteArray data; int version; int level; int mask; };
    const Case cases[] = {
        {"01234567", 0, 2, -1},
        {QByteArray(34, '9'), 1, 2, 7},        // terminator cut away entirely
        {QByteArray(2331, 'q'), 0, 2, 0},      // the most lower-case bytes at level M
        {QByteArray(1059, 'q'), 0, 2, 5},      // last of version 26
        {QByteArray(1060, 'q'), 0, 2, 5},      // first of version 27
        {QByteArray(180, 'q'), 0, 2, 2},
        {QByteArray(181, 'q'), 0, 2, 2},
        {QByteArray(300, '\0'), 0, 4, 6},
        {"ab123456789012cd", 0, 3, 1},
    };
    clsQRCode qr;
    ZbarDecoder zbar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.left(20).toHex().toStdString());
        EXPECT_EQ(zbar.decode(qr.Encode(c.data, c.version, c.level, c.mask)), c.data);
    }
    const QString link = QString::fromUtf8(
        "http://wy.example.cn/CJTZDPayInfoList.aspx?zhid=102400 物业费缴费通知單據");
    EXPECT_EQ(zbar.decode(qr.EncodeText(link)), QStringEncoder("GBK").encode(link));
}
