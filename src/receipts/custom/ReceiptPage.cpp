/*
 * Turns stored format rows into what the print screen shows. A field row becomes a FieldBox, and
 * its name picks the BoxSet that decides alignment and tag; lines and fixed texts are not widgets
 * but are painted into one picture. Positions stay in millimetres in the box members and become
 * pixels at the last step. DrawPagePicture and the print form's page placement share
 * ClampedPageMm, so picture and scroll range agree on the page size.
 */
#include "receipts/custom/ReceiptPage.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/ImageCanvas.h"
#include "platform/canvas/TextMeasure.h"

#include <algorithm>

namespace custom_receipt {

BoxSet BoxSetFor(const QString& name)
{
    static const std::pair<const char*, BoxSet> kSets[] = {
        {"项目", BoxSet::TextXM}, {"摘要", BoxSet::TextZY}, {"计量单位", BoxSet::TextDW}, {"数量", BoxSet::TextSL},
        {"单价", BoxSet::TextDJ}, {"金额", BoxSet::TextJE}, {"税额", BoxSet::TextSE},   {"税率", BoxSet::TextSLV},
    };
    for (const auto& [fieldName, set] : kSets)
        if (name == QString::fromUtf8(fieldName)) return set;
    return BoxSet::Text1;
}

QString BoxSetName(BoxSet set)
{
    switch (set) {
    case BoxSet::TextXM: return QStringLiteral("TextXM");
    case BoxSet::TextZY: return QStringLiteral("TextZY");
    case BoxSet::TextDW: return QStringLiteral("TextDW");
    case BoxSet::TextSL: return QStringLiteral("TextSL");
    case BoxSet::TextDJ: return QStringLiteral("TextDJ");
    case BoxSet::TextJE: return QStringLiteral("TextJE");
    case BoxSet::TextSE: return QStringLiteral("TextSE");
    case BoxSet::TextSLV: return QStringLiteral("TextSLV");
    case BoxSet::Text1: break;
    }
    return QStringLiteral("Text1");
}

double FieldBoxHeightMm(const CanvasFont& font, const QString& fieldName)
{
    // An inch is 1440 twips, so a millimetre is about 56.7; dividing by 48.6 makes the box about a
    // sixth taller than the text. A text 243 twips high gives 5 mm, not 4.3.
    return ScreenTextHeightTwips(font.qfont(), fieldName) / 48.6;
}

FieldBox::FieldBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(210, 234, 236));
    p.setColor(QPalette::Text, Qt::blue);
    setPalette(p);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    hide();
}

void FieldBox::setField(const FormatField& field, BoxSet set)
{
    left = field.left;
    top = field.top;
    font.name = field.fontName;
    font.size = field.fontSize;
    font.bold = field.bold;
    height = FieldBoxHeightMm(font, field.name);
    width = field.width;
    QFont shown = font.qfont();
    // Points become pixels: at 96 dpi, 9 points give 12. The floor of 1 is needed because Qt
    // rejects a pixel size of 0.
    shown.setPixelSize(std::max(1, qRound(field.fontSize * kScreenDpi / kPointsPerInch)));
    setFont(shown);
    setGeometry(mmToPixels(left), mmToPixels(top), std::max(1, mmToPixels(width)), std::max(1, mmToPixels(height)));
    const bool right = set == BoxSet::TextSL || set == BoxSet::TextDJ || set == BoxSet::TextJE;
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The print form finds a whole-receipt box by this name (票据编号, for example); a line-field box
    // carries its receipt line, such as "2".
    Tag = set == BoxSet::Text1 ? field.name : QString::number(field.line);
    show();
}

page_view::PageAxis PlacePage(double viewportInner, double otherBarThickness, double page)
{
    // A page only slightly too large still scrolls over what the bar hides.
    return page_view::PlacePageOnAxis(viewportInner, page, {otherBarThickness, 0, 1, false});
}

double ClampedPageMm(double mm) { return std::clamp(mm, 1.0, 1000.0); }

QImage DrawPagePicture(double widthMm, double heightMm, const std::vector<FormatLine>& lines,
                       const std::vector<FormatText>& texts)
{
    ImageCanvas page(QSize(mmToPixels(ClampedPageMm(widthMm)), mmToPixels(ClampedPageMm(heightMm))));
    // Set before drawing, because the stored coordinates are millimetres; the line width stays in
    // device dots.
    page.setScaleMode(ScaleUnit::Millimeters);
    for (const FormatLine& l : lines) {
        page.setDrawWidth(l.width);
        page.Line(l.x1, l.y1, l.x2, l.y2);
    }
    for (const FormatText& t : texts) {
        page.setFontBold(t.bold);
        page.setFontName(t.fontName);
        page.setFontSize(t.fontSize);
        page.setCurrentX(t.left);
        page.setCurrentY(t.top);
        page.Print(t.text, false);
    }
    return page.image();
}

} // namespace custom_receipt
