// The receipt exchange's writes: a new receipt claimed by book and number, the mark on the old
// receipt, and an exchange without printing in one transaction.
#include "InternalExchangeFixture.h"
#include "data/receipts/InternalExchange.h"

namespace data::receipts {
namespace {

// Runs the exchange's three writes against the fixture's database and reads the tables back with
// SQL, so the checks rest on stored rows as well as on returned results. SetUp issues one old
// receipt, ZP1/00000901 of 100, and keeps its ID in old; the builders make records that point back
// to it. A test passes such a record to RecordReceiptExchange, or calls the single steps
// RecordExchangeReceipt and MarkReceiptExchanged itself. Numbers such as 00000002 are claimed on
// rows of 票据, so a test makes one unavailable by dating its row first.
class ReceiptExchangeRecordTest : public InternalExchangeFixture {
protected:
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        old = addReceipt("ZP1", "00000901", "2024-05-02", "张三", {{"01", "物业费", "五月", "2.5", "40", "100"}});
    }
    ExchangeReceiptFill fill(const QString& payer, Money amount) const
    {
        ExchangeReceiptFill f;
        f.payer = payer;
        f.issueDate = QDate(2024, 5, 6);
        f.deptCode = "0101";
        f.payMethod = "现金";
        f.issuer = "李四";
        f.notPrinted = true;
        f.householdId = "7";
        f.officeCode = "A1";
        f.amount = amount;
        return f;
    }
    // A line of the amount at the price that quantity of it gives.
    static ReceiptLine line(const QString& item, const QString& quantity, const QString& amount)
    {
        ReceiptLine l;
        l.项目 = item;
        l.数量 = Money::parse(quantity);
        l.金额 = Money::parse(amount);
        // The price is the amount divided by the quantity, to two places: 60 at 2.5 gives 24.00.
        // Both texts must parse, since the results are dereferenced without a test.
        l.单价 = l.金额->dividedBy(*Decimal::parse(quantity), 2, Rounding::HalfAwayFromZero);
        l.税率 = *Money::parse(u"0.06");
        l.收费项目代号 = "01";
        return l;
    }
    ExchangeReceiptRecord receipt(const QString& number, const QString& payer, const QString& amount) const
    {
        // The initializer is positional. The false is the printed flag, which the test of a
        // printed receipt turns on afterwards.
        return {"ZP1", number, false, fill(payer, *Money::parse(amount)), "ZP1", "00000901", {line("物业费", "2.5", amount)}};
    }
    NegativeInvoiceRecord negative(const QString& number) const
    {
        NegativeInvoiceRecord n;
        n.reversedId = old;
        n.reversedBook = "ZP1";
        n.reversedNumber = "00000901";
        n.book = "ZP1";
        n.number = number;
        n.fill = fill("张三", -*Money::parse(u"100"));
        // Quantity and amount are both negative, so the price stays positive: -100 / -2.5 = 40.00.
        n.lines = {line("物业费", "-2.5", "-100")};
        return n;
    }
    // A payer of NULL reads as empty text here, just like a stored empty payer. Where the
    // difference matters, a test has to ask in SQL.
    QString filled(const QString& number) { return cell("SELECT 付款人 FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {number}); }

    qint64 old = 0;
};

TEST_F(ReceiptExchangeRecordTest, ExchangeWithoutPrintingStoresEveryPieceAndTheMark)
{
    // The apostrophe would end the literal if a payer were pasted into the SQL text. The empty
    // payer must be stored as '' while the empty address becomes NULL.
    ReceiptExchangeRecord r{old, negative("00000001"), {receipt("00000002", "O'Brien", "60"), receipt("00000003", "", "40")},
                            {"ZP1", "00000001", {}}};
    r.receipts[1].fill.address.clear();
    const ReceiptExchangeResult result = RecordReceiptExchange(db(), r);
    ASSERT_EQ(result.status, ReceiptExchangeStatus::Exchanged);
    EXPECT_EQ(filled("00000002"), "O'Brien");
    EXPECT_EQ(cell("SELECT 被换票入库单编号 || '/' || 被换票票据编号 FROM 票据 WHERE 票据编号 = '00000003' AND 入库单编号 = 'ZP1'"),
              "ZP1/00000901");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000003' AND 地址 IS NULL AND 付款人 = ''"), 1);
    // Each line carries the ID of the row its number was claimed on, its quantity kept.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID AND p.票据编号 = l.票据编号 "
                    "WHERE l.票据编号 IN ('00000001', '00000002', '00000003') AND l.非日常 = 1"),
              3);
    EXPECT_EQ(cell("SELECT 数量 FROM 票据开票数据 WHERE 票据编号 = '00000001' AND 入库单编号 = 'ZP1'").toDouble(), -2.5);
    EXPECT_EQ(cell("SELECT 退款原因 FROM 票据 WHERE 红冲票据ID = ?", {old}), "红冲 ZP1 00000901");
    EXPECT_EQ(cell("SELECT 对应调换票据入库单 || ' ' || 对应调换票据编号 FROM 票据 WHERE ID = ?", {old}), "ZP1 00000001");
    // The mark names the negative receipt and has no date, so the exchange date stays empty.
    EXPECT_TRUE(cell("SELECT 内换日期 FROM 票据 WHERE ID = ?", {old}).isEmpty());
}

TEST_F(ReceiptExchangeRecordTest, AnythingTakenMeanwhileRollsAllBack)
{
    // number is the one the result must report: the number found taken, or empty when the old
    // receipt itself was the obstacle.
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        ReceiptExchangeStatus status;
        QString number;
    } cases[] = {
        {"new number issued", [&] { exec("UPDATE 票据 SET 开票日期 = '2024-05-05' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000003'"); },
         ReceiptExchangeStatus::NumberTaken, "00000003"},
        {"negative number voided", [&] { exec("UPDATE 票据 SET 作废日期 = '2024-05-05' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000001'"); },
         ReceiptExchangeStatus::NumberTaken, "00000001"},
        {"old exchanged internally", [&] { exec("UPDATE 票据 SET 内换日期 = '2024-05-05' WHERE ID = ?", {old}); },
         ReceiptExchangeStatus::OldTaken, ""},
        {"old refunded", [&] { exec("UPDATE 票据 SET 退票日期 = '2024-05-05' WHERE ID = ?", {old}); }, ReceiptExchangeStatus::OldTaken, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from free numbers and an unmarked old receipt. Without this the change
        // made by an earlier case would still be there and could decide the status.
        exec("UPDATE 票据 SET 开票日期 = NULL, 作废日期 = NULL WHERE 入库单编号 = 'ZP1' AND 票据编号 <> '00000901'");
        exec("UPDATE 票据 SET 内换日期 = NULL, 退票日期 = NULL WHERE ID = ?", {old});
        c.meanwhile();
        ReceiptExchangeRecord r{old, negative("00000001"), {receipt("00000002", "甲", "60"), receipt("00000003", "乙", "40")},
                                {"ZP1", "00000001", {}}};
        const ReceiptExchangeResult result = RecordReceiptExchange(db(), r);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(result.number, c.number) << c.name;
        // 00000002 is free in every case, so its empty payer shows that a refusal elsewhere leaves
        // no piece behind.
        EXPECT_EQ(filled("00000002"), "") << c.name;
        EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ?", {old}), 0) << c.name;
        EXPECT_TRUE(cell("SELECT 对应调换票据入库单 FROM 票据 WHERE ID = ?", {old}).isEmpty()) << c.name;
    }
}

TEST_F(ReceiptExchangeRecordTest, MarkOnceAndWithoutNegativeTheExchangeDate)
{
    EXPECT_TRUE(MarkReceiptExchanged(db(), old, {{}, {}, QDate(2024, 5, 6)}));
    EXPECT_EQ(cell("SELECT 内换日期 FROM 票据 WHERE ID = ?", {old}), "2024-05-06");
    // The second mark comes with a negative number, yet the receipt already has its exchange date.
    // It is refused and must not add the book to the first mark.
    EXPECT_FALSE(MarkReceiptExchanged(db(), old, {"ZP1", "00000001", {}}));
    EXPECT_TRUE(cell("SELECT 对应调换票据入库单 FROM 票据 WHERE ID = ?", {old}).isEmpty());
}

TEST_F(ReceiptExchangeRecordTest, PrintedReceiptMayCarryOnlyTheFileScreensStamp)
{
    // The row gets its issue date before the record is written. With printed off that date makes
    // the number taken; with printed on it is accepted, as long as the row is not filled yet.
    exec("UPDATE 票据 SET 开票日期 = '2024-05-06' WHERE 入库单编号 = 'ZP1' AND 票据编号 = '00000004'");
    ExchangeReceiptRecord printed = receipt("00000004", "丙", "100");
    EXPECT_FALSE(RecordExchangeReceipt(db(), printed));
    printed.printed = true;
    const std::optional<qint64> id = RecordExchangeReceipt(db(), printed);
    // The ID is dereferenced next, so the test has to stop here if there is none.
    ASSERT_TRUE(id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {*id}), 1);
    // Once filled, the number is no one's to claim again.
    EXPECT_FALSE(RecordExchangeReceipt(db(), printed));
}

} // namespace
} // namespace data::receipts
