/*
 * Draws a merged bill by walking its layout items in order. PrintSource first refuses a missing
 * bill or a zero amount, then sets the font and sends each visible item by its Kind to the field,
 * header value, shape or fixed text step. Positions stay at full size in the layout and are
 * divided as they are used, so one layout serves several scales.
 */
#include "output/merged_bill/MergedBillDrawing.h"

#include "output/merged_bill/MergedBillCodabar.h"
#include "output/merged_bill/MergedBillItemTable.h"
#include "platform/AmountInCapitals.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/canvas/Canvas.h"
#include "platform/db/Amounts.h"
#include "platform/db/Row.h"

namespace {

// HB_ID 1234 becomes "000001234"; a number of more than nine digits is kept whole. The printed
// number and the bar code share this text.
QString mergedBillNumberText(const Row& bill)
{
    return QString::number(bill.toLongLong("HB_ID")).rightJustified(9, '0');
}

void mergedBillPrintAt(Canvas& target, const LayoutItem& item, double d, const QString& text)
{
    target.setCurrentX(item.Left / d);
    target.setCurrentY(item.Top / d);
    target.Print(text);
}

bool mergedBillIsNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// The fixed names are tested before item.Text, so an item named "CNY" takes its own branch even if
// its Text is "D". Names are compared with their case here, unlike the column lookup in the item
// table.
void mergedBillField(Canvas& target, int divisor, const LayoutItem& item, const MergedBillPage& page)
{
    const double d = divisor;
    const Row& bill = *page.bill;
    const QString& name = item.ItemName;
    if (name == "TM") {
        BarPrint(target, divisor, mergedBillNumberText(bill), item.Left, item.Top);
    } else if (name == "XM") {
        // PrintSource has just set this item's font, so the size read back from the target is
        // already divided and must not be divided again.
        XMPrint(target, divisor, item.Left, item.Top, target.FontName(), target.FontSize(), page.layout, page.items);
    } else if (name == "HM") {
        mergedBillPrintAt(target, item, d, mergedBillNumberText(bill));
    } else if (name == "XZ") {
        mergedBillPrintAt(target, item, d, bill.text("FWXZ_XZ"));
    } else if (name == "DX") {
        // The amount in words is made from the same total that the item table prints, not from the
        // bill's JinE.
        mergedBillPrintAt(target, item, d, AmountInCapitals(page.items.total.format(2)));
    } else if (name == "CNY") {
        QString text;
        // A first month 202301 gives "2023年01月", followed by " 至" when CNY1 is set too; without a
        // first month the text is empty.
        if (!bill.isNull("Cny"))
            text = MergedBillMonthText(bill.text("Cny")) + (bill.isNull("CNY1") ? QString() : QStringLiteral(" 至"));
        mergedBillPrintAt(target, item, d, text);
    } else if (item.Text == "T") {
        const QVariant value = bill.value(name);
        target.setCurrentX(item.Left / d);
        target.setCurrentY(item.Top / d);
        if (mergedBillIsNumber(value))
            target.PrintNumber(value.toDouble());
        else
            target.Print(value.toString());
    } else if (item.Text == "D") {
        const QVariant value = bill.value(name);
        target.setCurrentX(item.Left / d);
        target.setCurrentY(item.Top / d);
        if (!value.isNull()) target.Print(MergedBillMonthText(value.toString()));
    }
}

// Shapes reuse the font fields as geometry: FontName holds the end x, or the radius of a circle,
// and FontSize the end y. With divisor 2, an "L" at Left 10, Top 20 with FontName "110" and
// FontSize 20 runs from (5, 10) to (55, 10). For a circle FontSize is passed undivided.
void mergedBillShape(Canvas& target, int divisor, const LayoutItem& item)
{
    const double d = divisor;
    const double n = vbVal(item.FontName);
    const QString shape = item.Text.toUpper();
    if (shape == "L")
        target.Line(item.Left / d, item.Top / d, n / d, item.FontSize / d);
    else if (shape == "B")
        target.Line(item.Left / d, item.Top / d, n / d, item.FontSize / d, std::nullopt, LineShape::Box);
    else if (shape == "C")
        target.Circle(item.Left / d, item.Top / d, n / d, std::nullopt, item.FontSize);
}

} // namespace

QString MergedBillMonthText(const QString& yyyymm)
{
    // Takes the first four and last two characters, so "2023-01" gives the same result as
    // "202301".
    return yyyymm.left(4) + QStringLiteral("年") + yyyymm.right(2) + QStringLiteral("月");
}

BillDrawing PrintSource(Canvas& target, int divisor, const MergedBillPage& page)
{
    if (!page.bill) return BillDrawing::NoBill;
    // The work table's JinE is a copy of HBDD.JinE.
    if (AmountOrZero(*page.bill, "HBDD", "JinE").isZero() || page.items.total.isZero())
        return BillDrawing::NothingToPay;
    const double d = divisor;
    try {
        for (const LayoutItem& item : page.layout) {
            // Visible means exactly -1 here; the item table's columns accept any value but 0.
            if (item.Shown != -1) continue;
            // Kind 3 is left out because its FontName and FontSize are coordinates, not a font.
            switch (item.Kind) {
            case 1:
            case 2:
            case 4:
                target.setFontName(item.FontName);
                target.setFontSize(item.FontSize / d);
                break;
            default: break;
            }
            if (item.Kind == 1) {
                mergedBillField(target, divisor, item, page);
            } else if (item.Kind == 2) {
                for (const BillField& field : page.fields) {
                    // The first field with the key is drawn and ends the search; a key that is not
                    // found draws nothing.
                    if (field.key != item.ItemName) continue;
                    mergedBillPrintAt(target, item, d, field.value);
                    break;
                }
            } else if (item.Kind == 3) {
                mergedBillShape(target, divisor, item);
            } else if (item.Kind == 4) {
                mergedBillPrintAt(target, item, d, item.Text);
            }
        }
    } catch (const std::exception& error) {
        MsgBox(ErrorDescription(error));
    }
    // Also returned after a failure was shown; what was drawn before it stays on the target.
    return BillDrawing::Drawn;
}
