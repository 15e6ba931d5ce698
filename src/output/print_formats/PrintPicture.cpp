/*
 * Paints a picture stored as text pixel by pixel, with the surface switched to pixel units for the
 * drawing so that column and row numbers serve directly as coordinates.
 */
#include "output/print_formats/PrintPicture.h"

#include "platform/VbConvert.h"
#include "platform/canvas/ImageCanvas.h"

#include <cmath>

void DrawPrintPicture(ImageCanvas& surface, const QString& text, double widthTwips, double heightTwips)
{
    surface.setPaperSizeTwips(widthTwips, heightTwips);
    surface.Cls();
    surface.setScaleMode(ScaleUnit::Pixels);
    surface.setDrawWidth(1);
    surface.setDrawStyle(draw_style::Solid);
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    for (qsizetype r = 0; r + 2 < rows.size(); ++r) {
        const QStringList values = rows[r].split(u' ');
        for (qsizetype j = 0; j + 1 < values.size(); ++j) {
            const double number = vbVal(values[j]);
            if (number < 0) continue;
            const auto colour = qint64(std::nearbyint(number));   // halves to even
            // Red sits in the low byte: 255 gives pure red, 65280 pure green and 16711680 pure
            // blue.
            surface.PSet(double(j), double(r), QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
        }
    }
    surface.setScaleMode(ScaleUnit::Millimeters);
}
