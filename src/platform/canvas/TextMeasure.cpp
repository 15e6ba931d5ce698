#include "platform/canvas/TextMeasure.h"

#include "platform/canvas/CanvasUnits.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <memory>

QStringList PrintedLines(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n')) return {text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

namespace {
// The devices go with the application object, not after it with the statics.
QHash<int, std::shared_ptr<QImage>>* gMeasureDevices = nullptr;

void dropMeasureDevices()
{
    delete gMeasureDevices;
    gMeasureDevices = nullptr;
}
} // namespace

const QPaintDevice* MeasureDevice(double dpi)
{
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
    return image.get();
}

TextWidthMeter::TextWidthMeter(const QFont& font, const QPaintDevice* device)
    : metrics_(font, device), device_(device), dpiX_(device->logicalDpiX()), dpiY_(device->logicalDpiY()),
      twipsPerDot_(TwipsPerDot(dpiX_))
{
}

double TextWidthMeter::heightTwips(const QString& text) const
{
    return PrintedLines(text).size() * metrics_.lineSpacing() * TwipsPerDot(dpiY_);
}

bool TextWidthMeter::measuresFor(const QPaintDevice* device) const
{
    return device == device_ && device->logicalDpiX() == dpiX_ && device->logicalDpiY() == dpiY_;
}

double TextWidthMeter::twips(const QString& text) const
{
    double widest = 0;
    for (const auto& line : PrintedLines(text)) widest = std::max(widest, metrics_.horizontalAdvance(line));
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
