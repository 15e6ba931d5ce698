#include "platform/Twips.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

int twipsToPixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

int mmToPixels(double mm)
{
    return int(std::lround(mm * kScreenPixelsPerMm));
}

double pixelsToMm(double pixels)
{
    return pixels / kScreenPixelsPerMm;
}

namespace {

// The Windows system colour indices and the palette roles that stand for them here.
QColor systemColor(int index)
{
    struct Entry { QPalette::ColorGroup group; QPalette::ColorRole role; };
    static const Entry table[] = {
        {QPalette::Active, QPalette::Button},          // 0 scroll bars
        {QPalette::Active, QPalette::Dark},            // 1 desktop
        {QPalette::Active, QPalette::Highlight},       // 2 active title bar
        {QPalette::Inactive, QPalette::Highlight},     // 3 inactive title bar
        {QPalette::Active, QPalette::Window},          // 4 menu bar
        {QPalette::Active, QPalette::Base},            // 5 window background
        {QPalette::Active, QPalette::Shadow},          // 6 window frame
        {QPalette::Active, QPalette::WindowText},      // 7 menu text
        {QPalette::Active, QPalette::Text},            // 8 window text
        {QPalette::Active, QPalette::HighlightedText}, // 9 title bar text
        {QPalette::Active, QPalette::Window},          // 10 active border
        {QPalette::Inactive, QPalette::Window},        // 11 inactive border
        {QPalette::Active, QPalette::Dark},            // 12 application workspace
        {QPalette::Active, QPalette::Highlight},       // 13 highlight
        {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
        {QPalette::Active, QPalette::Button},          // 15 button face
        {QPalette::Active, QPalette::Dark},            // 16 button shadow
        {QPalette::Disabled, QPalette::Text},          // 17 grey text
        {QPalette::Active, QPalette::ButtonText},      // 18 button text
        {QPalette::Inactive, QPalette::WindowText},    // 19 inactive title bar text
        {QPalette::Active, QPalette::Light},           // 20 3D highlight
        {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
        {QPalette::Active, QPalette::Midlight},        // 22 3D light
        {QPalette::Active, QPalette::ToolTipText},     // 23 info text
        {QPalette::Active, QPalette::ToolTipBase},     // 24 info background
    };
    const QPalette palette = QGuiApplication::palette();
    if (index < 0 || index >= int(std::size(table))) return palette.color(QPalette::Active, QPalette::Base);
    return palette.color(table[index].group, table[index].role);
}

} // namespace

QColor toQColor(VbColor color)
{
    if (color & 0x80000000u) return systemColor(int(color & 0xFF));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

VbColor toVbColor(const QColor& color)
{
    return vbRgb(color.red(), color.green(), color.blue());
}
