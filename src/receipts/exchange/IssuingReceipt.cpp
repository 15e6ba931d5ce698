/*
 * Converts exchange receipts into what the two VAT engines print and into lines for storing. A new
 * receipt goes from its entry through IssuingReceiptOf to a device or file preparation; an old one
 * has its lines negated by NegativeLinesOf first. The device preparations carry net prices and net
 * amounts with totals as separate texts, while the file preparations carry the line's own price
 * and amount and one totals sentence. Nothing here touches the database.
 */
#include "receipts/exchange/IssuingReceipt.h"

#include "receipts/LineFigures.h"
#include "receipts/custom/ModelSizeText.h"

namespace receipt_exchange {

namespace {

// A number as plain decimal text: no trailing zeros, "-" in front.
QString irPlain(const Decimal& value) { return value.toPlainString(); }
// Goes through Decimal so that money and quantities are written in the same form.
QString irPlain(Money value) { return Decimal(value).toPlainString(); }

QString irFileTotals(Money total, Money tax)
{
    return QStringLiteral("价税合计：") + total.format(2) + QStringLiteral("元     税额：") + tax.format(2) + QStringLiteral("元");
}

// Shared by new and negative device invoices; the caller chooses the type text, and both payee and
// issuer are the exchange's user.
vat_device::VatInvoicePreparation irDeviceHeader(const QString& typeText, const QString& remark, const ExchangePrintValues& v)
{
    vat_device::VatInvoicePreparation p;
    p.mode = kExchangePrintMode;
    p.invoiceType = TypeNameOf(typeText);
    p.issueDate = v.exchangeDate;
    p.payee = v.userName;
    p.issuer = v.userName;
    p.remark = remark;
    return p;
}

// Both file preparations leave here with cancelling switched off and differ in their title.
vat_files::VatFileInvoicePreparation irFileHeader(const QString& title, const ExchangePrintValues& v)
{
    vat_files::VatFileInvoicePreparation p;
    p.mode = kExchangePrintMode;
    p.officeText = v.officeText;
    p.titleText = title;
    p.cancelAllowed = false;
    return p;
}

} // namespace

// Copies the entry unchanged, so amount and tax are taken as entered and not summed again from the
// lines.
IssuingReceipt IssuingReceiptOf(const NewReceiptEntry& e)
{
    IssuingReceipt r;
    r.NewBook = e.book;
    r.NewNumber = e.number;
    r.NewPayer = e.payer;
    r.NewTotal = e.amount;
    r.NewTax = e.tax;
    r.NewAddress = e.address;
    r.NewAccount = e.account;
    r.NewTaxNo = e.taxNumber;
    r.NewRemark = e.remark;
    r.NewReceiptId = e.receiptId;
    r.NewReceiptLines = e.lines;
    return r;
}

// Used for new and negative lines alike: signs pass through as they come.
data::receipts::ReceiptLine ReceiptLineOf(const InvoiceLine& l)
{
    data::receipts::ReceiptLine r;
    r.项目 = l.项目;
    r.摘要 = l.摘要;
    r.单位 = l.单位;
    // Stored with four decimals, so 1.00005 becomes 1.0001 and -1.00005 becomes -1.0001. A missing
    // quantity stays missing and is not turned into zero.
    if (l.数量) r.数量 = Money::fromDecimal(*l.数量, 4, Rounding::HalfAwayFromZero);
    r.单价 = l.单价;
    r.金额 = l.金额;
    r.税率 = Money::fromDecimal(l.税率, 4, Rounding::HalfAwayFromZero);
    r.税额 = l.税额;
    r.科目代号 = l.科目代号;
    r.应税科目 = l.应税科目;
    r.收费项目代号 = l.收费项目代号;
    r.不含税单价 = l.不含税单价;
    r.不含税金额 = l.不含税金额;
    r.非日常 = 1;
    return r;
}

// The sign sits on the quantity: 2 at 50.00 becomes -2 at 50.00, amount -100.00.
// InternalNegativeLines does the opposite and negates the price, so lines of the two kinds must
// not be mixed. Missing figures become zero.
std::vector<InvoiceLine> NegativeLinesOf(const std::vector<OldReceiptLine>& oldLines)
{
    std::vector<InvoiceLine> lines;
    for (const OldReceiptLine& o : oldLines) {
        InvoiceLine l;
        l.项目 = o.项目;
        l.摘要 = o.摘要;
        l.单位 = o.单位;
        l.数量 = Decimal().minus(o.数量.value_or(Decimal()));
        l.单价 = o.单价.value_or(Money());
        l.金额 = -o.金额.value_or(Money());
        l.税率 = o.税率.value_or(Decimal());
        l.税额 = -o.税额.value_or(Money());
        l.科目代号 = o.科目代号;
        l.应税科目 = o.应税科目;
        l.收费项目代号 = o.收费项目代号;
        l.SKXM = o.SKXM;
        l.不含税单价 = o.不含税单价.value_or(Decimal());
        l.不含税金额 = -o.不含税金额.value_or(Money());
        // Kept apart from the SKDH of new lines: the negative preparations read OldSKDH, the new
        // ones SKDH.
        l.OldSKDH = o.SKDH;
        lines.push_back(std::move(l));
    }
    return lines;
}

// For "01 ABC" this gives "ABC". Without a blank, or with two in a row after the code, the result
// is empty.
QString TypeNameOf(const QString& typeText) { return typeText.section(QLatin1Char(' '), 1, 1); }

// The unit price, amount and tax of each line are given net of tax, as the totals below expect.
vat_device::VatInvoicePreparation NewDevicePreparation(const IssuingReceipt& r, const ExchangePrintValues& v)
{
    vat_device::VatInvoicePreparation p = irDeviceHeader(v.newTypeText, r.NewRemark, v);
    p.buyer = {r.NewPayer, r.NewTaxNo, r.NewAddress, r.NewAccount};
    for (const InvoiceLine& l : r.NewReceiptLines)
        p.lines.push_back({l.项目, 规格型号处理(l.摘要), l.单位, irPlain(l.数量.value_or(Decimal())),
                           receipt_lines::FormatNetUnitPrice(l.不含税单价), l.不含税金额.format(2), receipt_lines::FormatTaxRate(l.税率),
                           l.税额.format(2), l.SKDH});
    // The net total is the difference of the entered figures: 106.00 with tax 6.00 prints 100.00,
    // so net and tax add up to the total with tax.
    p.totalAmount = (r.NewTotal - r.NewTax).format(2);
    p.totalTax = r.NewTax.format(2);
    p.totalWithTax = r.NewTotal.format(2);
    return p;
}

// Unlike the device preparation, lines carry the price and amount themselves, written without
// trailing zeros; a missing figure is written as zero.
vat_files::VatFileInvoicePreparation NewFilePreparation(const IssuingReceipt& r, const ExchangePrintValues& v)
{
    vat_files::VatFileInvoicePreparation p = irFileHeader(QStringLiteral("票据调换新发票打印"), v);
    for (const InvoiceLine& l : r.NewReceiptLines)
        p.lines.push_back({l.SKXM, 规格型号处理(l.摘要), l.单位, irPlain(l.数量.value_or(Decimal())), irPlain(l.单价.value_or(Money())),
                           irPlain(l.金额.value_or(Money())), irPlain(l.税率), irPlain(l.税额), l.SKDH});
    p.buyer = {r.NewPayer, r.NewTaxNo, r.NewAddress, r.NewAccount, r.NewRemark};
    p.totalsText = irFileTotals(r.NewTotal, r.NewTax);
    return p;
}

// Takes lines already negated, but the old receipt's totals with their own sign, and flips those
// itself. The type comes from the old receipt's entry, not the new one's.
vat_device::VatInvoicePreparation NegativeDevicePreparation(const std::vector<InvoiceLine>& lines, const ReversedReceipt& old,
                                                           const ExchangePrintValues& v)
{
    vat_device::VatInvoicePreparation p = irDeviceHeader(v.oldTypeText, old.remark, v);
    p.kind = vat_device::IssueKind::Negative;
    // Code and number together tell the device which invoice is reversed.
    p.reversedCode = old.reversedCode;
    p.reversedNumber = old.number;
    p.buyer = old.buyer;
    for (const InvoiceLine& l : lines)
        p.lines.push_back({l.项目, 规格型号处理(l.摘要), l.单位, irPlain(l.数量.value_or(Decimal())),
                           receipt_lines::FormatNetUnitPrice(l.不含税单价), irPlain(l.不含税金额), receipt_lines::FormatTaxRate(l.税率),
                           l.税额.format(2), l.OldSKDH});
    // Taken from the receipt's own totals and not from the lines, so the reversal cancels exactly
    // what the receipt stated.
    p.totalAmount = (-old.income).format(2);
    p.totalTax = (-old.tax).format(2);
    p.totalWithTax = (-old.total).format(2);
    return p;
}

vat_files::VatFileInvoicePreparation NegativeFilePreparation(const std::vector<InvoiceLine>& lines, const ReversedReceipt& old,
                                                            const ExchangePrintValues& v)
{
    vat_files::VatFileInvoicePreparation p = irFileHeader(QStringLiteral("票据调换负发票打印"), v);
    // The goods name: the device's item name the load found at the office, else the item.
    for (const InvoiceLine& l : lines)
        p.lines.push_back({l.SKXM.isEmpty() ? l.项目 : l.SKXM, 规格型号处理(l.摘要), l.单位, irPlain(l.数量.value_or(Decimal())),
                           irPlain(l.单价.value_or(Money())), irPlain(l.金额.value_or(Money())), irPlain(l.税率), irPlain(l.税额),
                           l.OldSKDH});
    // Relies on the fixed order of the buyer array: payer, tax number, address, account. The
    // remark follows as the fifth value, whereas the device preparation carries it in its header.
    p.buyer = {old.buyer[0], old.buyer[1], old.buyer[2], old.buyer[3], old.remark};
    p.totalsText = irFileTotals(old.total, old.tax);
    return p;
}

} // namespace receipt_exchange
