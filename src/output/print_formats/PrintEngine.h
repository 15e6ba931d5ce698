// Prints one document in a user print format on a canvas, in millimetres: the header and footer
// items on every page, the list rows of the list query between the bands, page after page.
#pragma once
#include "output/print_formats/PrintFormatData.h"

#include <QImage>
#include <QVariantList>
#include <functional>

class Canvas;

// A condition appended to a stored query after " Where ": SQL text with "?" placeholders and the
// values bound to them. Trailing clauses (a GROUP BY) may follow the condition itself.
struct PrintCondition {
    QString text;
    QVariantList values;
};

// Renders a picture item's text on a surface of width × height twips and gives its image.
using PrintPictureSource = std::function<QImage(const QString& text, float width, float height)>;

// The list rows that fit between the bands: the list area and the row height each rounded to
// whole millimetres (halves to even), divided, at least 1.
int PrintFormatRowsPerPage(double printableHeight, float header, float row, float footer);

// Prints the document. False, with nothing printed, when the header query is needed and returns
// no row. Pages begin when something is drawn on them and a full page is closed, so the document
// never ends on a blank sheet. Query errors and values the printer cannot take are thrown.
bool PrintFormatDocument(Canvas& printer, const PrintFormat& format, const std::vector<PrintItem>& items,
                         const PrintCondition& condition, const PrintCondition& listCondition,
                         const PrintPictureSource& picture);
