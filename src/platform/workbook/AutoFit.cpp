#include "platform/workbook/AutoFit.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/TextMeasure.h"

#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace xl {

namespace {
constexpr double kMaxWidth = 255;
// Room for the cell's margins, in characters.
constexpr double kMargin = 0.75;

double pointSize(const FontFormat& f) { return f.size > 0 ? f.size : 11; }

// Texts are measured at 96 dots per inch, the resolution column widths are counted in.
QFontMetricsF metrics(const FontFormat& f)
{
    QFont font(InstalledFontFamily(f.name));
    font.setPointSizeF(pointSize(f));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return QFontMetricsF(font, MeasureDevice(kScreenDpi));
}
} // namespace

double fitColumnWidth(const std::vector<std::pair<QString, FontFormat>>& texts, const FontFormat& defaultFont)
{
    // The digit of the usual spreadsheet fonts is half an em (7 pixels for 11 points). It is not
    // measured: where the named font is missing, a wider stand-in would make wide characters
    // count for too few digits.
    const double digit = std::max(1.0, std::round(pointSize(defaultFont) * 96.0 / 72.0 * 0.5));
    double widest = 0;
    QHash<QString, QFontMetricsF> byFont;
    for (const auto& [text, font] : texts) {
        if (text.isEmpty()) continue;
        const QString key = QStringLiteral("%1|%2|%3%4").arg(font.name).arg(font.size).arg(font.bold).arg(font.italic);
        auto m = byFont.find(key);
        if (m == byFont.end()) m = byFont.insert(key, metrics(font));
        for (const QString& line : text.split(u'\n')) widest = std::max(widest, m->horizontalAdvance(line));
    }
    if (widest <= 0) return 0;
    return std::min(kMaxWidth, std::ceil((widest / digit + kMargin) * 100) / 100);
}

QString displayText(const CellValue& value, const QString& numberFormat)
{
    if (!value.isNumber()) return value.toText();
    static const QRegularExpression simple(QStringLiteral("^([#,]*)0(?:\\.(0+))?(%?)$"));
    const auto m = simple.match(numberFormat);
    if (!m.hasMatch()) return value.toText();
    const bool percent = !m.captured(3).isEmpty();
    const double v = value.toNumber() * (percent ? 100 : 1);
    const int decimals = int(m.captured(2).size());
    QLocale c(QLocale::C);
    c.setNumberOptions(m.captured(1).contains(u',') ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    const QString s = c.toString(v, 'f', decimals);
    return percent ? s + u'%' : s;
}

} // namespace xl
