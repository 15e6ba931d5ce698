// The page of a custom receipt format as the print screen shows and prints it: the data-field
// boxes, which set a field's box belongs to, a box's height from its font, where the page sits in
// the viewport, and the picture of its lines and fixed texts.
#pragma once
#include "platform/canvas/Canvas.h"
#include "platform/canvas/PageViewport.h"
#include "receipts/custom/FormatData.h"

#include <QImage>
#include <QLineEdit>

namespace custom_receipt {

// The box sets: whole-receipt fields (Text1) and the eight line fields.
enum class BoxSet { Text1, TextXM, TextZY, TextDW, TextSL, TextDJ, TextJE, TextSE, TextSLV };
// The set's control-array name ("TextXM").
QString BoxSetName(BoxSet set);
// The set of a field name, compared exactly; every other name is a whole-receipt field.
BoxSet BoxSetFor(const QString& fieldName);

// Height in millimetres of a box whose font is this: the height of one line of text in twips
// divided by 48.6.
double FieldBoxHeightMm(const CanvasFont& font, const QString& fieldName);

// A single-line data-field box at its millimetre position on the page.
class FieldBox : public QLineEdit {
public:
    explicit FieldBox(QWidget* parent = nullptr);
    // Places and sizes the box from its field row; the tag is the line number or the field name.
    void setField(const FormatField& field, BoxSet set);

    QString Tag;
    double left = 0, top = 0, width = 0, height = 0;   // mm
    CanvasFont font;
    bool rightAligned() const { return alignment() & Qt::AlignRight; }
};

// Where the page sits along one direction of the viewport (mm) and what its scroll bar offers.
// The page fits when the viewport's inner size less the other scroll bar is at least the page:
// it is centred over the whole inner size. Otherwise it starts at 0 and scrolls over its overflow.
page_view::PageAxis PlacePage(double viewportInner, double otherBarThickness, double page);

// The page's lines and fixed texts drawn on a white picture of the page's size, each side
// clamped to 1-1,000 mm.
QImage DrawPagePicture(double widthMm, double heightMm, const std::vector<FormatLine>& lines,
                       const std::vector<FormatText>& texts);
double ClampedPageMm(double mm);

} // namespace custom_receipt
