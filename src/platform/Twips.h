// Window measures and colours as the screens give them: lengths in twips (1440 to the inch; the
// screen counts 96 dots per inch, so a pixel is 15 twips) or millimetres (25.4 to the inch), and
// colours as VB colour values. Every conversion between these units goes through here.
#pragma once
#include <QColor>
#include <QtGlobal>

inline constexpr int kTwipsPerInch = 1440;
inline constexpr double kScreenDpi = 96.0;
inline constexpr int kTwipsPerPixel = 15;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTwipsPerMm = kTwipsPerInch / kMmPerInch;
inline constexpr double kScreenPixelsPerMm = kScreenDpi / kMmPerInch;

// Nearest whole pixel (halves away from zero).
int twipsToPixels(double twips);
double pixelsToTwips(double pixels);
int mmToPixels(double mm);
double pixelsToMm(double pixels);
inline double mmToTwips(double mm) { return mm * kTwipsPerMm; }
inline double twipsToMm(double twips) { return twips / kTwipsPerMm; }

// A VB colour value: 0x00BBGGRR for a colour, or 0x800000nn for system colour nn.
using VbColor = quint32;

constexpr VbColor vbRgb(int red, int green, int blue)
{
    return VbColor(red & 0xFF) | (VbColor(green & 0xFF) << 8) | (VbColor(blue & 0xFF) << 16);
}

namespace vbcolor {
inline constexpr VbColor vbBlack = 0x000000;
inline constexpr VbColor vbWhite = 0xFFFFFF;
inline constexpr VbColor vbRed = 0x0000FF;
inline constexpr VbColor vbGreen = 0x00FF00;
inline constexpr VbColor vbBlue = 0xFF0000;
inline constexpr VbColor vbYellow = 0x00FFFF;
inline constexpr VbColor vbMagenta = 0xFF00FF;
inline constexpr VbColor vbCyan = 0xFFFF00;
inline constexpr VbColor vbWindowBackground = 0x80000005;
inline constexpr VbColor vbWindowText = 0x80000008;
inline constexpr VbColor vbHighlight = 0x8000000D;
inline constexpr VbColor vbHighlightText = 0x8000000E;
inline constexpr VbColor vbButtonFace = 0x8000000F;
inline constexpr VbColor vbButtonShadow = 0x80000010;
inline constexpr VbColor vbGrayText = 0x80000011;
inline constexpr VbColor vbButtonText = 0x80000012;
inline constexpr VbColor vbInfoText = 0x80000017;
inline constexpr VbColor vbInfoBackground = 0x80000018;
} // namespace vbcolor

// System colours come from the application's palette; an unknown system colour is the window
// background.
QColor toQColor(VbColor color);
// The colour's red, green and blue as a VB colour value (alpha is dropped).
VbColor toVbColor(const QColor& color);
