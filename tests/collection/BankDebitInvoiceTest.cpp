// Invoice passes of a confirmed order on both engines: all of a pass's invoices are stored or none.
#include "BankDebitFixture.h"

using namespace bankdebit;

namespace {

// Stores invoice passes for an order whose two lines were both debited, then reads back the
// receivables, the receipts and the order. SetUp takes the order through creation, export and
// confirmation, and invoice() builds one invoice for a line from a receipt number, item codes and
// an amount. The last argument of StoreDebitInvoicePass decides what follows: nullopt leaves the
// order open for another pass, a date finishes it. A pass that cannot be stored hands its invoices
// back as InvoicesNotStored.
class BankDebitInvoiceTest : public BankDebitFixture {
protected:
    void SetUp() override
    {
        BankDebitFixture::SetUp();
        h1 = household("张三", "101");
        h2 = household("李四", "102");
        a101 = receivable(h1, "101", "202401", "120");
        a105 = receivable(h1, "105", "202401", "35.5");
        b101 = receivable(h2, "101", "202401", "60");
        order = create(newOrder()).id;
        exportOrder(order);
        lines = LinesOfOrder(db(), order);
        // Both lines succeed, which pays the three receivables on 2024-05-20, the pay date the
        // invoices carry as well.
        ConfirmDebitOrder(db(), order, {{lines[0].id, true, ""}, {lines[1].id, true, ""}},
                          {"1001", "张敏", "2024-05-20 10:00:00", "2024-05-20"});
        // The number is padded to four digits, so 1 becomes 0001; book B1 then holds 0001 to 0005,
        // not yet issued.
        for (int n = 1; n <= 5; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {QStringLiteral("%1").arg(n, 4, 10, QChar('0'))});
    }
    DebitInvoice invoice(size_t line, const QString& number, const QStringList& codes, const QString& amount)
    {
        DebitInvoice d;
        d.lineId = lines[line].id;
        d.bookNo = "B1";
        d.receiptNo = number;
        // The line's owner is stored as id and name, such as 7|张三; ownerName() gives just the
        // name.
        d.payer = lines[line].ownerName();
        d.itemCodes = codes;
        d.fill.deptCode = "D1";
        d.fill.issueDate = "2024-05-21";
        d.fill.payDate = "2024-05-20";
        d.fill.payMethod = "银行扣缴";
        d.fill.payer = d.payer;
        d.fill.amount = *Money::parse(amount);
        d.fill.issuer = "张敏";
        data::receipts::ReceiptLine l;
        l.项目 = "物业费";
        l.金额 = Money::parse(amount);
        l.收费项目代号 = codes.value(0);
        l.非日常 = 0;
        d.fill.lines = {l};
        return d;
    }
    // A null 发票号码 turns into an empty string, so a receivable without an invoice compares equal to
    // "".
    QString receiptOf(qint64 id) { return value("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(); }

    qint64 h1 = 0, h2 = 0, a101 = 0, a105 = 0, b101 = 0, order = 0;
    std::vector<DebitLine> lines;
};

TEST_F(BankDebitInvoiceTest, TwoPassesStampTheirItemsAndTheLastFinishesTheOrder)
{
    // This pass covers item 101 of both lines and gives no finish date, so a105 stays without a
    // number and the order stays open.
    auto outcome = StoreDebitInvoicePass(db(), order, {invoice(0, "0001", {"101"}, "120"), invoice(1, "0002", {"101"}, "60")},
                                         std::nullopt);
    ASSERT_TRUE(std::holds_alternative<InvoicePassStored>(outcome));
    EXPECT_EQ(receiptOf(a101), "0001");
    EXPECT_EQ(receiptOf(b101), "0002");
    EXPECT_EQ(receiptOf(a105), "");
    EXPECT_FALSE(ReadDebitOrder(db(), order)->invoiced);
    const auto r = db().queryOne("SELECT 付款人, 金额, 收款日期, 收款方式, 开票人 FROM 票据 WHERE 票据编号 = '0001'");
    EXPECT_EQ(r->text("付款人"), "张三");
    // Compared as Money, so the form in which the database returns 120 does not matter.
    EXPECT_EQ(Money::fromVariant(r->value("金额")), Money::parse(u"120"));
    EXPECT_EQ(r->text("收款日期"), "2024-05-20");
    EXPECT_EQ(r->text("收款方式"), "银行扣缴");
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据 WHERE 票据编号 = '0001'").toInt(), 1);
    EXPECT_EQ(InvoicedItemsOfOrder(db(), order), QSet<QString>({InvoicedKey(lines[0].id, "101"), InvoicedKey(lines[1].id, "101")}));

    outcome = StoreDebitInvoicePass(db(), order, {invoice(0, "0003", {"105"}, "35.5")}, QString("2024-05-21"));
    ASSERT_TRUE(std::holds_alternative<InvoicePassStored>(outcome));
    EXPECT_EQ(receiptOf(a105), "0003");
    EXPECT_EQ(ReadDebitOrder(db(), order)->invoicedAt, "2024-05-21");
    // A finished order takes no further pass.
    EXPECT_EQ(std::get<StepResult>(StoreDebitInvoicePass(db(), order, {}, QString("2024-05-22"))), StepResult::Stale);
}

TEST_F(BankDebitInvoiceTest, AReceiptUsedMeanwhileStoresNoneOfThePass)
{
    auto other = Db::open(connectionString());
    // Receipt 0002 is issued through a second connection, which is closed again before the pass
    // begins.
    PlantIssuedReceipt(*other, "B1", "0002", "2024-05-21");
    other.reset();
    const auto outcome = StoreDebitInvoicePass(
        db(), order, {invoice(0, "0001", {"101"}, "120"), invoice(1, "0002", {"101"}, "60")}, QString("2024-05-21"));
    // 0001 was still free, yet it goes down with 0002: both invoices are handed back, a101 gets no
    // number and receipt 0001 no issue date.
    ASSERT_TRUE(std::holds_alternative<InvoicesNotStored>(outcome));
    EXPECT_EQ(std::get<InvoicesNotStored>(outcome).invoices.size(), 2u);
    EXPECT_EQ(receiptOf(a101), "");
    EXPECT_TRUE(value("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0001'").isNull());
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据").toInt(), 1);   // the other workstation's
    EXPECT_FALSE(ReadDebitOrder(db(), order)->invoiced);
}

TEST_F(BankDebitInvoiceTest, AReceivableNoLongerPaidThroughItsLineStoresNoneOfThePass)
{
    exec("UPDATE WYZJ SET 扣缴清单ID = NULL WHERE ZJ_ID = ?", {b101});
    exec("UPDATE WYZJ SET 发票号码 = 'X9' WHERE ZJ_ID = ?", {a101});
    const auto outcome = StoreDebitInvoicePass(db(), order, {invoice(0, "0001", {"101"}, "120")}, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<InvoicesNotStored>(outcome));
    EXPECT_TRUE(value("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '0001'").isNull());
}

TEST_F(BankDebitInvoiceTest, AnEmptyLastPassFinishesTheOrder)
{
    // The finish date alone closes the order; no invoice is required in the pass that brings it.
    ASSERT_TRUE(std::holds_alternative<InvoicePassStored>(StoreDebitInvoicePass(db(), order, {}, QString("2024-05-21"))));
    EXPECT_TRUE(ReadDebitOrder(db(), order)->invoiced);
}

} // namespace
