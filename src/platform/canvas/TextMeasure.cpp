#include "platform/canvas/TextMeasure.h"

#include "platform/canvas/CanvasUnits.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

QStringList PrintedLines(const QString& text)
{
    if (!HasLineBreak(text)) return {text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

namespace {
// The devices go with the application object, not after it with the statics.
QHash<int, std::shared_ptr<QImage>>* gMeasureDevices = nullptr;
// The one asked for last: every printed text asks again.
double gLastDpi = 0;
const QPaintDevice* gLastDevice = nullptr;

void dropMeasureDevices()
{
    delete gMeasureDevices;
    gMeasureDevices = nullptr;
    gLastDevice = nullptr;
}
} // namespace

const QPaintDevice* MeasureDevice(double dpi)
{
    if (gLastDevice && dpi == gLastDpi) return gLastDevice;
    if (!gMeasureDevices) {
        gMeasureDevices = new QHash<int, std::shared_ptr<QImage>>;
        qAddPostRoutine(dropMeasureDevices);
    }
    const int key = int(std::lround(dpi * 100));
    auto& image = (*gMeasureDevices)[key];
    if (!image) {
        image = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(dpi / 0.0254));
        image->setDotsPerMeterX(dpm);
        image->setDotsPerMeterY(dpm);
    }
    gLastDpi = dpi;
    gLastDevice = image.get();
    return gLastDevice;
}

TextWidthMeter::TextWidthMeter(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device), font_(font), device_(device), dpiX_(device->logicalDpiX()),
      dpiY_(device->logicalDpiY()),
      twipsPerDot_(TwipsPerDot(dpiX_)), lineHeightTwips_(metrics_.lineSpacing() * TwipsPerDot(dpiY_))
{
}

double TextWidthMeter::heightTwips(const QString& text) const { return PrintedLines(text).size() * lineHeightTwips_; }

bool TextWidthMeter::measuresFor(const QPaintDevice* device) const
{
    return device == device_ && device->logicalDpiX() == dpiX_ && device->logicalDpiY() == dpiY_;
}

// Advances of the characters of numbers and dates in one font on one device; additive when every
// pair of them shapes to the sum of its two advances (no kerning among them).
struct NumericAdvances {
    bool additive = true;
    std::array<double, 128> advances{};
};

namespace {
constexpr std::u16string_view kNumericCharacters = u"0123456789.,-+:/ ";

// Looked up once a character of every text measured, so a table rather than a search.
constexpr std::array<bool, 128> kIsNumeric = [] {
    std::array<bool, 128> table{};
    for (char16_t c : kNumericCharacters) table[c] = true;
    return table;
}();

bool isNumericCharacter(char16_t c)
{
    return c < 128 && kIsNumeric[c];
}

std::shared_ptr<const NumericAdvances> numericAdvancesOf(const QString& key, const QFontMetricsF& metrics)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const NumericAdvances>> known;
    const QMutexLocker lock(&mutex);
    auto& found = known[key];
    if (!found) {
        auto n = std::make_shared<NumericAdvances>();
        for (char16_t c : kNumericCharacters) n->advances[c] = metrics.horizontalAdvance(QString(QChar(c)));
        for (char16_t a : kNumericCharacters)
            for (char16_t b : kNumericCharacters)
                if (metrics.horizontalAdvance(QString(QChar(a)) + QChar(b)) != n->advances[a] + n->advances[b]) n->additive = false;
        found = std::move(n);
    }
    return found;
}
} // namespace

double TextWidthMeter::numericWidth(const QString& text) const
{
    // Long grids are mostly numbers and dates; shaping each of them costs far more than adding up
    // the advances, which is exact once every pair of these characters is seen to add up.
    if (text.isEmpty()) return -1;
    for (QChar c : text)
        if (!isNumericCharacter(c.unicode())) return -1;
    if (!numeric_) numeric_ = numericAdvancesOf(font_.key() + u'@' + QString::number(dpiX_), metrics_);
    if (!numeric_->additive) return -1;
    double width = 0;
    for (QChar c : text) width += numeric_->advances[c.unicode()];
    return width;
}

namespace {
// Scripts that shape one glyph a character, left to right, with no marks: ASCII, CJK symbols and
// ideographs, full-width forms.
bool isSimpleCharacter(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E);
}
} // namespace

double TextWidthMeter::additiveWidth(const QString& text) const
{
    // A long list's names and addresses are mostly distinct texts of few characters: shaping each
    // costs far more than adding up advances learnt once a character and once a pair.
    const auto advance = [this](char16_t c) {
        if (c < 128) {
            if (!asciiAdvanceKnown_[c]) {
                asciiAdvances_[c] = metrics_.horizontalAdvance(QString(QChar(c)));
                asciiAdvanceKnown_[c] = true;
            }
            return asciiAdvances_[c];
        }
        auto known = advances_.constFind(c);
        if (known == advances_.constEnd()) known = advances_.insert(c, metrics_.horizontalAdvance(QString(QChar(c))));
        return *known;
    };
    const auto addsUp = [this, &advance](char16_t previous, char16_t c, double a) {
        const auto shaped = [&] { return metrics_.horizontalAdvance(QString(QChar(previous)) + QChar(c)) == advance(previous) + a; };
        if (previous < 128 && c < 128) {
            if (asciiPairs_.empty()) asciiPairs_.assign(128 * 128, 0);
            qint8& known = asciiPairs_[size_t(previous) * 128 + c];
            if (known == 0) known = shaped() ? 1 : -1;
            return known > 0;
        }
        const quint32 pair = quint32(previous) << 16 | c;
        auto known = additivePairs_.constFind(pair);
        if (known == additivePairs_.constEnd()) known = additivePairs_.insert(pair, shaped());
        return *known;
    };
    double width = 0;
    char16_t previous = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isSimpleCharacter(c)) return -1;
        const double a = advance(c);
        if (previous && !addsUp(previous, c, a)) return -1;
        width += a;
        previous = c;
    }
    return width;
}

double TextWidthMeter::lineWidth(const QString& line) const
{
    const double numeric = numericWidth(line);
    if (numeric >= 0) return numeric;
    const double added = additiveWidth(line);
    if (added >= 0) return added;
    if (const auto known = shaped_.constFind(line); known != shaped_.constEnd()) return *known;
    const double width = metrics_.horizontalAdvance(line);
    // A long-lived meter (a printed report's) keeps a bounded number of them.
    constexpr qsizetype kShapedKept = 1 << 17;
    if (shaped_.size() >= kShapedKept) shaped_.clear();
    shaped_.insert(line, width);
    return width;
}

double TextWidthMeter::twips(const QString& text) const
{
    if (!HasLineBreak(text)) return lineWidth(text) * twipsPerDot_;
    double widest = 0;
    for (const auto& line : PrintedLines(text)) widest = std::max(widest, lineWidth(line));
    return widest * twipsPerDot_;
}

double TextWidthTwips(const QFont& font, const QString& text, const QPaintDevice* device)
{
    return TextWidthMeter(font, device).twips(text);
}

double TextHeightTwips(const QFont& font, const QString& text, const QPaintDevice* device)
{
    return TextWidthMeter(font, device).heightTwips(text);
}

double ScreenTextWidthTwips(const QFont& font, const QString& text)
{
    return TextWidthTwips(font, text, MeasureDevice(kScreenDpi));
}

double ScreenTextHeightTwips(const QFont& font, const QString& text)
{
    return TextHeightTwips(font, text, MeasureDevice(kScreenDpi));
}
