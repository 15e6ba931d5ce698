// Printing the previewed receipt on the program's printer, in millimetres, at the stored
// positions: lines, fixed texts, then the boxes' texts, amounts ending at their box's right edge.
#include "receipts/custom/frm自定义票据打印.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/TextMeasure.h"
#include "receipts/custom/SummaryLines.h"

using namespace custom_receipt;

namespace {

// The page's own font, which measures and spaces a wrapped 摘要.
const CanvasFont kPrintingPageFont{QStringLiteral("宋体"), 9};

// Measured on screen in twips and converted to millimetres, so that the result compares directly
// with a box's width.
double printingPageWidthMm(const QString& text)
{
    return twipsToMm(ScreenTextWidthTwips(kPrintingPageFont.qfont(), text));
}

double printingPageHeightMm(const QString& text)
{
    return twipsToMm(ScreenTextHeightTwips(kPrintingPageFont.qfont(), text));
}

void printingFont(Canvas& printer, const CanvasFont& font)
{
    printer.setFontBold(font.bold);
    printer.setFontName(font.name);
    printer.setFontSize(font.size);
}

void printingText(Canvas& printer, double x, double y, const QString& text)
{
    printer.setCurrentY(y);
    printer.setCurrentX(x);
    printer.Print(text, false);
}

// A box's text printed so that it ends at the box's right edge.
void printingRightAligned(Canvas& printer, const FieldBox& box)
{
    printingFont(printer, box.font);
    // With left 100, width 30 and a text 12 wide, printing starts at 118. TextWidth takes no font,
    // so the font has to be set first. A text wider than its box starts left of the box.
    printingText(printer, box.left + box.width - printer.TextWidth(box.text()), box.top, box.text());
}

} // namespace

void frm自定义票据打印::规格型号处理(const QString& summary)
{
    // The break width is that of the first 摘要 box, whichever box the text came from, or 0 when
    // there is none. The result replaces the previous mSummaryLines, so it has to be printed
    // before the next call.
    mSummaryLines = BreakToWidth(CompactSummary(summary), printingPageWidthMm, TextZY.size() > 1 ? TextZY[1]->width : 0);
}

void frm自定义票据打印::票据打印()
{
    Canvas& printer = Printer();
    // Set before anything is drawn, because the stored positions are in millimetres.
    printer.setScaleMode(ScaleUnit::Millimeters);
    // As in the other sets, elements start at index 1.
    for (size_t i = 1; i < Line1.size(); ++i) {
        printer.setDrawWidth(Line1[i].width);
        printer.Line(Line1[i].x1, Line1[i].y1, Line1[i].x2, Line1[i].y2);
    }
    for (size_t i = 1; i < Label1.size(); ++i) {
        printingFont(printer, {Label1[i].fontName, Label1[i].fontSize, Label1[i].bold});
        printingText(printer, Label1[i].left, Label1[i].top, Label1[i].text);
    }
    for (size_t i = 1; i < Text1.size(); ++i) {
        const FieldBox& box = *Text1[i];
        if (box.rightAligned()) {
            printingRightAligned(printer, box);
        } else {
            printingFont(printer, box.font);
            printingText(printer, box.left, box.top, box.text());
        }
    }
    for (size_t i = 1; i < TextXM.size(); ++i) {
        printingFont(printer, TextXM[i]->font);
        printingText(printer, TextXM[i]->left, TextXM[i]->top, TextXM[i]->text());
    }
    for (size_t i = 1; i < TextZY.size(); ++i) {
        const FieldBox& box = *TextZY[i];
        printingFont(printer, box.font);
        // Whether the text fits is judged in the page font, although it is printed in the box's
        // own font.
        if (printingPageWidthMm(box.text()) <= box.width) {
            printingText(printer, box.left, box.top, box.text());
            continue;
        }
        规格型号处理(box.text());
        // The height of one character in the page font is the line step.
        const double lineHeight = printingPageHeightMm(QStringLiteral("的"));
        // At most four lines are printed and further ones are dropped. With top 40 and a step of 4
        // they start at 40, 44, 48 and 52.
        for (qsizetype j = 0; j < std::min<qsizetype>(4, mSummaryLines.size()); ++j)
            printingText(printer, box.left, box.top + double(j) * lineHeight, mSummaryLines[j]);
    }
    for (size_t i = 1; i < TextDW.size(); ++i) {
        printingFont(printer, TextDW[i]->font);
        printingText(printer, TextDW[i]->left, TextDW[i]->top, TextDW[i]->text());
    }
    for (const auto* set : {&TextSL, &TextDJ, &TextJE, &TextSLV, &TextSE})
        for (size_t i = 1; i < set->size(); ++i) printingRightAligned(printer, *(*set)[i]);
    // Ends the print job, so it comes after the last box.
    printer.EndDoc();
}
