/*
 * Reads stored receipt lines and folds those of several receipts into the lines of one new
 * invoice. ReadReceiptLines supplies the source lines, and ExchangeInvoice merges them, taking
 * rates from a ChargeItemTaxTable that has to be refreshed beforehand. Tax is worked out anew from
 * the summed amount after each merge, and the totals are sums over the merged lines.
 */
#include "receipts/exchange/ExchangeLines.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "receipts/LineFigures.h"
#include "receipts/exchange/MonthList.h"

namespace internal_exchange {

ReceiptLines ReadReceiptLines(Db& db, const QString& book, const QString& number)
{
    ReceiptLines read;
    // The join repeats the payment method on each line, so a receipt without lines comes back with
    // an empty one. Number and book are bound in the reverse order of the arguments.
    const Rows rows = db.query(QStringLiteral("SELECT A.项目, A.摘要, A.单位, A.数量, A.单价, A.金额, A.税率, A.税额, A.科目代号, "
                                              "A.应税科目, A.收费项目代号, B.收款方式 FROM 票据开票数据 A JOIN 票据 B "
                                              "ON B.票据编号 = A.票据编号 AND B.入库单编号 = A.入库单编号 "
                                              "WHERE A.票据编号 = ? AND A.入库单编号 = ? ORDER BY A.ID"),
                               {number, book});
    for (const Row& r : rows) {
        SourceLine l;
        l.项目 = r.text("项目");
        l.摘要 = r.text("摘要");
        l.单位 = r.text("单位");
        l.数量 = OptionalAmount(r, "票据开票数据", "数量");
        l.单价 = OptionalAmount(r, "票据开票数据", "单价");
        l.金额 = OptionalAmount(r, "票据开票数据", "金额");
        l.税率 = OptionalAmount(r, "票据开票数据", "税率");
        l.税额 = OptionalAmount(r, "票据开票数据", "税额");
        l.科目代号 = r.text("科目代号");
        l.应税科目 = r.text("应税科目");
        l.收费项目代号 = r.text("收费项目代号");
        read.payMethod = r.text("收款方式");
        read.lines.push_back(std::move(l));
    }
    return read;
}

QString PlainNumber(const Decimal& value) { return value.toPlainString(); }

namespace {

QString exchangeQuantityText(const std::optional<Money>& quantity)
{
    return quantity ? PlainNumber(Decimal(*quantity)) : QString();
}

} // namespace

QString SourceLine::quantityText() const { return exchangeQuantityText(数量); }

QString InvoiceLine::quantityText() const { return exchangeQuantityText(quantity); }

QString InvoiceLine::amountText() const { return merged ? PlainNumber(Decimal(amount)) : amount.toString(); }

QString SettingsGap::message() const
{
    return QStringLiteral("未设置") + item + chargeItemCode + QStringLiteral("对应增值税税率或对应开票项目等信息，暂时不能换票");
}

void ExchangeInvoice::add(const std::vector<SourceLine>& lines, const ChargeItemTaxTable& taxes)
{
    for (const SourceLine& s : lines) {
        // Rounded before the comparison, so stored prices of 2.501 and 2.5 both become 2.50 and
        // can share a line. A Null price counts as 0.
        const Money unitPrice = s.单价.value_or(Money()).round(2, Rounding::HalfAwayFromZero);
        const Money amount = s.金额.value_or(Money()).round(2, Rounding::HalfAwayFromZero);
        const QString summary = CompactMonthList(s.摘要);
        InvoiceLine* line = nullptr;
        for (InvoiceLine& l : lines_)
            if (l.item == s.项目 && l.unitPrice == unitPrice) {
                line = &l;
                break;
            }
        if (line) {
            // The joined line keeps the unit, account and settings of the line that opened it.
            line->summary += QLatin1Char(' ') + summary;
            line->quantity = line->quantity.value_or(Money()) + s.数量.value_or(Money());
            // Two lines of 10.00 at 0.06 carry 0.57 tax each, but the merged 20.00 carries 1.13,
            // not 1.14.
            line->amount += amount;
            line->merged = true;
        } else {
            const ChargeItemTax tax = taxes.查找当前税率(s.收费项目代号);
            InvoiceLine l;
            l.item = s.项目;
            l.summary = summary;
            l.unit = s.单位;
            l.quantity = s.数量;
            l.unitPrice = unitPrice;
            l.amount = amount;
            l.rate = tax.rate;
            l.account = s.科目代号;
            l.taxAccount = tax.taxAccount;
            l.chargeItemCode = s.收费项目代号;
            l.SKDH = tax.SKDH;
            l.SKXM = tax.SKXM;
            l.netUnitPrice = receipt_lines::NetUnitPrice(unitPrice, tax.rate);
            lines_.push_back(std::move(l));
            line = &lines_.back();
        }
        // The tax is taken from the amount, whatever the quantity.
        line->tax = 增值税(line->amount, line->rate);
        // Taken as the difference, so net and tax add up to the amount exactly: 20.00 less 1.13 is
        // 18.87.
        line->netAmount = line->amount - line->tax;
    }
}

// Used on a line already built; an index past the end is ignored.
void ExchangeInvoice::reprice(size_t index, const ChargeItemTax& tax)
{
    if (index >= lines_.size()) return;
    InvoiceLine& l = lines_[index];
    l.rate = tax.rate;
    l.tax = 增值税(l.amount, l.rate);
    l.netAmount = l.amount - l.tax;
    l.SKDH = tax.SKDH;
    l.SKXM = tax.SKXM;
}

std::optional<SettingsGap> ExchangeInvoice::settingsGap() const
{
    // An empty invoice is reported as a gap too, so no gap means at least one line and complete
    // settings on all.
    if (lines_.empty()) return SettingsGap{};
    for (const InvoiceLine& l : lines_)
        if (l.taxAccount.isEmpty() || l.SKDH.isEmpty() || l.SKXM.isEmpty()) return SettingsGap{l.item, l.chargeItemCode};
    return std::nullopt;
}

Money ExchangeInvoice::totalAmount() const
{
    Money sum;
    for (const InvoiceLine& l : lines_) sum += l.amount;
    return sum;
}

Money ExchangeInvoice::totalTax() const
{
    Money sum;
    for (const InvoiceLine& l : lines_) sum += l.tax;
    return sum;
}

} // namespace internal_exchange
