// The tax-control invoice window as the receipt exchange fills it: the amount column of the
// negative and of the new invoice in one form, "0.00", lines and totals alike.
#include "platform/FlexGrid.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "support/DbFixture.h"

namespace receipt_exchange {
namespace {

class DeviceInvoiceAmountsTest : public DbFixture {
protected:
    static QStringList amountColumn(const frm百旺增值税发票打印& w)
    {
        QStringList cells;
        for (int r : {1, 2, 6}) cells << w.MSFlexGrid2->textMatrix(r, 5);
        return cells;
    }
    const ExchangePrintValues values{"ZP 增值税普通发票", "ZP 增值税普通发票", "A1 阳光花园", "2024-05-06", "李四"};
};

TEST_F(DeviceInvoiceAmountsTest, NegativeAndNewInvoicesShowTheirAmountsAsTheirTotals)
{
    OldReceiptLine a;
    a.项目 = "物业费";
    a.数量 = Decimal(1);
    a.金额 = *Money::parse(u"106.00");
    a.税率 = Decimal::parse(u"0.06");
    a.税额 = *Money::parse(u"6.00");
    a.不含税单价 = Decimal::parse(u"100");
    a.不含税金额 = *Money::parse(u"100.00");
    OldReceiptLine b = a;
    b.项目 = "水费";
    b.不含税金额 = *Money::parse(u"20.5");
    ReversedReceipt old;
    old.number = "00000901";
    old.reversedCode = "044031900332";
    old.total = *Money::parse(u"127.73");
    old.tax = *Money::parse(u"7.23");
    old.income = *Money::parse(u"120.50");
    const vat_device::VatInvoicePreparation negative = NegativeDevicePreparation(NegativeLinesOf({a, b}), old, values);
    ASSERT_EQ(negative.lines[0].amount, "-100");   // handed over as a plain number
    frm百旺增值税发票打印 w;
    w.prepare(negative);
    EXPECT_EQ(amountColumn(w), QStringList({"-100.00", "-20.50", "-120.50"}));

    IssuingReceipt r;
    r.NewTotal = *Money::parse(u"127.73");
    r.NewTax = *Money::parse(u"7.23");
    // One of the item at 6 %, with its tax and amounts without it.
    const auto line = [](const QString& item, const char16_t* tax, const char16_t* netPrice, const char16_t* netAmount) {
        InvoiceLine l;
        l.项目 = item;
        l.数量 = Decimal::parse(u"1");
        l.税率 = *Decimal::parse(u"0.06");
        l.税额 = *Money::parse(tax);
        l.不含税单价 = *Decimal::parse(netPrice);
        l.不含税金额 = *Money::parse(netAmount);
        return l;
    };
    r.NewReceiptLines = {line("物业费", u"6.00", u"100", u"100"), line("水费", u"1.23", u"20.5", u"20.5")};
    frm百旺增值税发票打印 again;
    again.prepare(NewDevicePreparation(r, values));
    EXPECT_EQ(amountColumn(again), QStringList({"100.00", "20.50", "120.50"}));
}

} // namespace
} // namespace receipt_exchange
