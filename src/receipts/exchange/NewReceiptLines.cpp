/*
 * Turns old receipt lines into editable new ones and recalculates their figures. A line is first
 * taken over with its amounts rounded to the cent; after that a changed quantity recomputes the
 * gross amount, net figures are priced separately from the net unit price, and the cells are
 * formatted from the typed values.
 */
#include "receipts/exchange/NewReceiptLines.h"

#include "receipts/LineFigures.h"

namespace receipt_exchange {

namespace {

QString nrlMoneyCell(const std::optional<Money>& m) { return m ? m->format(2) : QString(); }

} // namespace

InvoiceLine TakenOverLine(const OldReceiptLine& old)
{
    InvoiceLine l;
    l.项目 = old.项目;
    l.摘要 = old.摘要;
    l.单位 = old.单位;
    l.数量 = old.数量.value_or(Decimal());
    l.单价 = OldLineAmountShown(old.单价);
    l.金额 = OldLineAmountShown(old.金额);
    l.税率 = old.税率.value_or(Decimal());
    l.税额 = OldLineAmountShown(old.税额);
    l.科目代号 = old.科目代号;
    l.应税科目 = old.应税科目;
    l.收费项目代号 = old.收费项目代号;
    return l;
}

bool IsTakenOverFrom(const InvoiceLine& line, const OldReceiptLine& old)
{
    return line.单价 == OldLineAmountShown(old.单价) && line.摘要 == old.摘要 && line.项目 == old.项目;
}

void SetLineQuantity(InvoiceLine& line, const std::optional<Decimal>& quantity)
{
    line.数量 = quantity;
    // A missing price or quantity counts as 0 and gives 0.00; net amount and tax are not touched
    // and need PriceNetFigures afterwards.
    line.金额 = line.单价.value_or(Money()).times(quantity.value_or(Decimal()), 2, Rounding::HalfAwayFromZero);
}

void PriceNetFigures(InvoiceLine& line, const Decimal& taxRate)
{
    const Decimal quantity = line.数量.value_or(Decimal());
    // The product keeps eight places before it is rounded to the cent: 3 at 33.333333 is
    // 99.999999, stored as 100.00.
    line.不含税金额 = Money::fromDecimal(quantity.times(line.不含税单价, 8, Rounding::HalfAwayFromZero), 2, Rounding::HalfAwayFromZero);
    line.税额 = receipt_lines::LineTax(taxRate, quantity, line.不含税单价);
}

std::array<QString, 16> NewLineCells(const InvoiceLine& l)
{
    return {l.项目,
            l.摘要,
            l.单位,
            l.数量 ? l.数量->toPlainString() : QString(),
            nrlMoneyCell(l.单价),
            nrlMoneyCell(l.金额),
            RateCellText(l.税率),
            l.税额.format(2),
            QString(),
            l.科目代号,
            l.应税科目,
            l.收费项目代号,
            l.SKDH,
            l.SKXM,
            receipt_lines::FormatNetUnitPrice(l.不含税单价),
            l.不含税金额.format(2)};
}

} // namespace receipt_exchange
