// A picture item of a print format, held as text: one pixel row per CR LF line, each pixel a
// colour number (red in the low byte, then green, then blue) followed by one blank.
#pragma once
#include <QString>

class ImageCanvas;

// Clears the surface to width × height twips and sets the pixels the text gives. The last two
// CR LF parts and the text after a row's last blank are not pixels; a negative number leaves
// its pixel as it is. The surface is left in millimetres.
void DrawPrintPicture(ImageCanvas& surface, const QString& text, double widthTwips, double heightTwips);
