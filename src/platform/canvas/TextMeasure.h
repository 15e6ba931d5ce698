// Width and height of a text as a surface prints it, in twips: QFontMetricsF in the font
// concerned on a device of the surface's resolution. A text with line breaks counts its widest
// line and all its lines, as TextWidth and TextHeight count it.
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QPaintDevice;
struct NumericAdvances;

// Whether printing the text starts a new line inside it.
bool HasLineBreak(const QString& text);
// A text split into the lines that printing it produces (CR LF, CR or LF each end a line).
QStringList PrintedLines(const QString& text);

// A device that only measures, at the given resolution (dots per inch).
const QPaintDevice* MeasureDevice(double dpi);

double TextWidthTwips(const QFont& font, const QString& text, const QPaintDevice* device);

// The same widths for many texts of one font: the font's metrics are looked up once.
class TextWidthMeter {
public:
    TextWidthMeter(const QFont& font, const QPaintDevice* device);
    double twips(const QString& text) const;
    // The height of the text's lines, as TextHeightTwips.
    double heightTwips(const QString& text) const;
    double lineHeightTwips() const { return lineHeightTwips_; }
    // Whether it measures for this device at its present resolution.
    bool measuresFor(const QPaintDevice* device) const;

private:
    double lineWidth(const QString& line) const;
    // A text of digits, dates and amounts only, by its characters' advances; -1 for other texts
    // or when the font does not add them up exactly (kerning among them).
    double numericWidth(const QString& text) const;
    // A text of Latin, CJK and full-width characters by their advances, when every pair of
    // neighbours in it is seen to shape to the sum of the two; -1 otherwise.
    double additiveWidth(const QString& text) const;

    QFontMetricsF metrics_;
    QFont font_;
    // The numeric characters' advances of this font and device, looked up on first use.
    mutable std::shared_ptr<const NumericAdvances> numeric_;
    // Widths of the other lines measured so far: a grid's names and items repeat down a column.
    mutable QHash<QString, double> shaped_;
    // What additiveWidth has learnt: single characters' advances, and whether a pair adds up.
    // ASCII characters and pairs are held flat: a long grid's codes and numbers look up every
    // character, and a hash lookup there cost more than the adding up.
    mutable QHash<char16_t, double> advances_;
    mutable QHash<quint32, bool> additivePairs_;
    mutable std::array<double, 128> asciiAdvances_{};
    mutable std::array<bool, 128> asciiAdvanceKnown_{};
    mutable std::vector<qint8> asciiPairs_;   // 128 × 128, on first use: 0 unknown, 1 adds up, -1 not

    const QPaintDevice* device_;
    int dpiX_;
    int dpiY_;
    double twipsPerDot_;
    double lineHeightTwips_;
};
double TextHeightTwips(const QFont& font, const QString& text, const QPaintDevice* device);

// On screen: 96 dots per inch, 15 twips per pixel.
double ScreenTextWidthTwips(const QFont& font, const QString& text);
double ScreenTextHeightTwips(const QFont& font, const QString& text);
