// Width and height of a text as a surface prints it, in twips: QFontMetricsF in the font
// concerned on a device of the surface's resolution. A text with line breaks counts its widest
// line and all its lines, as TextWidth and TextHeight count it.
#pragma once
#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;

// A text split into the lines that printing it produces (CR LF, CR or LF each end a line).
QStringList PrintedLines(const QString& text);

// A device that only measures, at the given resolution (dots per inch).
const QPaintDevice* MeasureDevice(double dpi);

double TextWidthTwips(const QFont& font, const QString& text, const QPaintDevice* device);
double TextHeightTwips(const QFont& font, const QString& text, const QPaintDevice* device);

// On screen: 96 dots per inch, 15 twips per pixel.
double ScreenTextWidthTwips(const QFont& font, const QString& text);
double ScreenTextHeightTwips(const QFont& font, const QString& text);
