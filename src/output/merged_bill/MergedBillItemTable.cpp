/*
 * Draws the charge lines, a rule and the total at the place of the "XM" item. XMPrint takes the
 * positions and fonts of the price and amount columns from the layout, writes row by row and then
 * reuses the last font for the closing lines.
 */
#include "output/merged_bill/MergedBillItemTable.h"

#include "platform/HandlerErrors.h"
#include "platform/canvas/Canvas.h"
#include "shell/WindowHelpers.h"

namespace {

// The offset stays at full size and is added to the table's x before dividing, while the font size
// is already divided. A name without a layout item leaves the column hidden at offset 0.
struct MergedBillColumn {
    bool shown = false;
    double offset = 0;
    QString fontName;
    double fontSize = 0;
};

// The last layout item of that name (in upper case) sets the column, whatever its kind.
MergedBillColumn mergedBillColumn(const std::vector<LayoutItem>& layout, const QString& name, int divisor)
{
    MergedBillColumn column;
    for (const LayoutItem& item : layout) {
        if (item.ItemName.toUpper() != name) continue;
        column = {item.Shown != 0, item.Left, item.FontName, item.FontSize / divisor};
    }
    return column;
}

void mergedBillSetFont(Canvas& target, const QString& name, double size)
{
    target.setFontName(name);
    target.setFontSize(size);
}

void mergedBillWrite(Canvas& target, double x, double y, const QString& text)
{
    target.setCurrentX(x);
    target.setCurrentY(y);
    target.Print(text);
}

} // namespace

void XMPrint(Canvas& target, int divisor, double x, double y, const QString& fontName, double fontSize,
             const std::vector<LayoutItem>& layout, const BillItems& items)
{
    try {
        const double d = divisor;
        const MergedBillColumn amount = mergedBillColumn(layout, QStringLiteral("JE"), divisor);
        const MergedBillColumn price = mergedBillColumn(layout, QStringLiteral("JEZC"), divisor);
        // With y = 40, divisor 1, a text height of 5 and three lines, the rows start at 41.6, 46.6
        // and 51.6, the rule lies at 56.6 and the total at 57.1.
        const double top = (y + 1.6) / d;
        for (size_t i = 0; i < items.lines.size(); ++i) {
            const BillItemLine& line = items.lines[i];
            // Set again for each row, because the price and amount columns change the font.
            // TextHeight measures the font in force, so columns keep level rows only if their
            // fonts are equally high.
            mergedBillSetFont(target, fontName, fontSize);
            mergedBillWrite(target, x / d, top + double(i) * target.TextHeight("的"), line.XM);
            if (price.shown) {
                mergedBillSetFont(target, price.fontName, price.fontSize);
                mergedBillWrite(target, (x + price.offset) / d, top + double(i) * target.TextHeight("的"), line.JEZC);
            }
            if (amount.shown) {
                mergedBillSetFont(target, amount.fontName, amount.fontSize);
                mergedBillWrite(target, (x + amount.offset) / d, top + double(i) * target.TextHeight("的"),
                                BillAmountText(line.JE));
            }
        }
        // Rule and total in the font of the last column written.
        const double n = double(items.lines.size());
        const double h = target.TextHeight("的");
        // Ten zeros match the ten characters to which BillAmountText pads, so the rule ends about
        // where the amounts do. The width is measured in the divided font and is not divided
        // again.
        const double w = target.TextWidth("0000000000");
        target.Line(x / d, top + n * h, (x + amount.offset) / d + w, top + n * h);
        const double totalTop = (y + 2.1) / d + n * h;
        mergedBillWrite(target, x / d, totalTop, QStringLiteral("合计:"));
        mergedBillWrite(target, (x + amount.offset) / d, totalTop, BillAmountText(items.total));
    } catch (const std::exception& error) {
        ShowErrorAt(int(ErrorNumber(error)), QStringLiteral("XMprint"));
    }
}
