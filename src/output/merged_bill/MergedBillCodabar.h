// The bill number as a Codabar bar code: start "A", the digits, stop "B", no check character.
#pragma once
#include <QString>

class Canvas;

// Draws the bars of "A" + code + "B" with their bottom edge at y, the symbol starting at x (both
// in millimetres at full size), every width divided by divisor; characters other than A, B and
// the digits are skipped. Only a white point at (x, y) and the bars are drawn.
void BarPrint(Canvas& target, int divisor, const QString& code, double x, double y);
