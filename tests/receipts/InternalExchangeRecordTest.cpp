// Storing an exchange: negative invoices, the new receipt, the marks, and the refusals that leave
// nothing half-written.
#include "InternalExchangeFixture.h"
#include "data/receipts/InternalExchange.h"

namespace data::receipts {
namespace {

// Each test starts with two unexchanged receipts of 106: plain, an ordinary one, and invoice,
// which an exchange lists as needing a negative invoice. New invoices take numbers from ZP1 and
// negatives from ZP2, so both can use the same number without a clash.
class ExchangeRecordTest : public InternalExchangeFixture {
protected:
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        addBook("ZP2", "ZP", "0101", 1, 5);
        plain = addReceipt("SJ1", "00000001", "2024-05-02", "张三", {{"01", "物业费", "202405", "1", "106", "106"}});
        invoice = addReceipt("ZP1", "00000101", "2024-04-02", "李四", {{"01", "物业费", "202404", "2", "53", "106"}});
    }

    ExchangeReceiptFill fill(const QString& payer, const char* amount, const char* tax) const
    {
        ExchangeReceiptFill f;
        f.payer = payer;
        f.issueDate = QDate(2024, 5, 6);
        f.deptCode = "0101";
        f.payMethod = "现金";
        f.issuer = "李四";
        f.householdId = "7";
        f.officeCode = "A1";
        f.amount = *Money::parse(QString::fromUtf8(amount));
        f.tax = *Money::parse(QString::fromUtf8(tax));
        return f;
    }
    // Quantity is 1, so the unit price equals the amount. The rate is fixed at 6 % and the tax is
    // not computed from it; callers pass a matching pair such as 106 and 6.
    static ReceiptLine receiptLine(const char* amount, const char* tax)
    {
        ReceiptLine l;
        l.项目 = "物业费";
        l.数量 = Money::fromInteger(1);
        l.单价 = Money::parse(QString::fromUtf8(amount));
        l.金额 = Money::parse(QString::fromUtf8(amount));
        l.税率 = *Money::parse(u"0.06");
        l.税额 = *Money::parse(QString::fromUtf8(tax));
        l.收费项目代号 = "01";
        return l;
    }
    // Reverses the invoice in full, with both amount and tax negated. With printed set, the
    // number's row must already carry an issue date, as the file screen would have left it.
    NegativeInvoiceRecord negative(const QString& number, bool printed = false) const
    {
        NegativeInvoiceRecord n{invoice, "ZP1", "00000101", "ZP2", number, printed, fill("李四", "-106", "-6"),
                                {receiptLine("-106", "-6")}};
        return n;
    }
    // The header equals the sum of the two lines, 212 with 12 tax. The flag in listed is true for
    // the receipt that is to be reversed. No negative invoice is included; a test that wants one
    // adds it to negatives.
    InternalExchangeRecord exchange(const QString& number, bool printed = false) const
    {
        InternalExchangeRecord r;
        r.book = "ZP1";
        r.number = number;
        r.printed = printed;
        r.fill = fill("张三", "212", "12");
        r.fill.notPrinted = !printed;
        r.lines = {receiptLine("106", "6"), receiptLine("106", "6")};
        r.listed = {{plain, false}, {invoice, true}};
        r.exchangeDate = QDate(2024, 5, 6);
        return r;
    }
    // Null columns read as empty text, so a receipt no exchange has touched gives "|||".
    QString marks(qint64 id)
    {
        const Row r = *db().queryOne("SELECT 内换日期, 内换票据编号, 对应调换票据入库单, 对应调换票据编号 FROM 票据 WHERE ID = ?", {id});
        return QStringList{r.text(0), r.text(1), r.text(2), r.text(3)}.join('|');
    }

    qint64 plain = 0, invoice = 0;
};

TEST_F(ExchangeRecordTest, NotPrintedStoresNegativesNewReceiptAndMarksTogether)
{
    InternalExchangeRecord r = exchange(number(1));
    // Number 1 is used twice here, but in ZP2 for the negative and in ZP1 for the new receipt; a
    // number is only unique within its book.
    r.negatives = {negative(number(1))};
    const InternalExchangeResult result = RecordInternalExchange(db(), r);
    ASSERT_EQ(result.status, ExchangeStatus::Exchanged);
    EXPECT_EQ(marks(plain), "2024-05-06|00000001|ZP1|00000001");
    EXPECT_EQ(marks(invoice), "||ZP1|00000001");   // the reversed receipt takes only the replacing number

    const Row neg = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'ZP2' AND 票据编号 = ?", {number(1)});
    // The link to the reversed receipt is what later marks it as reversed and prevents a second
    // valid negative invoice.
    EXPECT_EQ(neg.toLongLong("红冲票据ID"), invoice);
    EXPECT_EQ(neg.text("退款原因"), "红冲 ZP1 00000101");
    EXPECT_EQ(neg.text("付款人"), "李四");
    EXPECT_EQ(Money::fromVariant(neg.value("金额"))->toString(), "-106.00");
    // The fill has no address, and the column must then stay null.
    EXPECT_TRUE(neg.isNull("地址"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {neg.value("ID")}), 1);

    const Row fresh = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {result.newId});
    EXPECT_EQ(fresh.text("票据编号"), number(1));
    EXPECT_EQ(fresh.text("开票日期").left(10), "2024-05-06");
    EXPECT_EQ(fresh.toInt("无需打印票据"), 1);
    EXPECT_EQ(fresh.toLongLong("ZH_ID"), 7);
    // Lines carry the book and number as well as the receipt's id, and all three must agree with
    // the new receipt.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 入库单编号 = 'ZP1' AND 票据编号 = ?",
                    {result.newId, number(1)}),
              2);
    // A second exchange of the same receipts is refused.
    EXPECT_EQ(RecordInternalExchange(db(), exchange(number(2))).status, ExchangeStatus::ReceiptsTaken);
}

TEST_F(ExchangeRecordTest, RefusalsLeaveNothingWritten)
{
    // Counts the stored lines and the dated receipts and adds the marks of both receipts, so a
    // partial write of any of these changes the text.
    const auto snapshot = [this] {
        return cell("SELECT COUNT(*) FROM 票据开票数据") + "/" + cell("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL") + "/" +
               marks(plain) + "/" + marks(invoice);
    };
    const QString before = snapshot();
    struct Case {
        const char* name;
        std::function<InternalExchangeRecord()> record;
        // Runs after the record is built and before it is stored, standing in for another
        // workstation that acts while the user is still on the screen.
        std::function<void()> meanwhile;
        ExchangeStatus status;
    };
    const Case cases[] = {
        {"number used", [&] { return exchange(number(50)); }, [&] { issueBlank("ZP1", number(50), "2024-05-05"); },
         ExchangeStatus::NumberTaken},
        {"void blank", [&] { return exchange(number(49)); }, [&] { exec("UPDATE 票据 SET 作废日期 = '2024-05-05' WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {number(49)}); },
         ExchangeStatus::NumberTaken},
        {"one number twice",
         [&] {
             // The negative invoice and the new receipt both claim number 2 of ZP1. Nothing in the
             // database is in the way; the clash lies within the record itself.
             InternalExchangeRecord r = exchange(number(2));
             r.negatives = {negative(number(2))};
             r.negatives[0].book = "ZP1";
             return r;
         },
         [] {}, ExchangeStatus::NumberTaken},
        {"receipt exchanged meanwhile", [&] { return exchange(number(3)); },
         [&] { exec("UPDATE 票据 SET 退票日期 = '2024-05-05' WHERE ID = ?", {plain}); }, ExchangeStatus::ReceiptsTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InternalExchangeRecord r = c.record();
        c.meanwhile();
        // Taken after the other workstation's change, so any difference found later was written by
        // the refused exchange.
        const QString changed = snapshot();
        const InternalExchangeResult result = RecordInternalExchange(db(), r);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.status == ExchangeStatus::ReceiptsTaken && result.newStored);
        EXPECT_EQ(snapshot(), changed);
        // Gives the shared receipt back to the next case. Changes to the blank numbers are not
        // undone, which is why each case uses a number of its own.
        exec("UPDATE 票据 SET 退票日期 = NULL WHERE ID = ?", {plain});
    }
    EXPECT_NE(before, QString());
}

TEST_F(ExchangeRecordTest, PrintedInvoiceIsStoredEvenWhenAReceiptWasTaken)
{
    // The file screen stamped the number it issued; a second workstation then exchanged the receipt.
    exec("UPDATE 票据 SET 开票日期 = '2024-05-06' WHERE 入库单编号 = 'ZP1' AND 票据编号 = ?", {number(4)});
    exec("UPDATE 票据 SET 内换日期 = '2024-05-06', 对应调换票据入库单 = 'ZP1' WHERE ID = ?", {invoice});
    // The paper already exists, so the new invoice is stored with its lines although the exchange
    // is refused. The status tells about the marks and newStored about the invoice; callers need
    // both.
    const InternalExchangeResult result = RecordInternalExchange(db(), exchange(number(4), true));
    EXPECT_EQ(result.status, ExchangeStatus::ReceiptsTaken);
    ASSERT_EQ(result.taken.size(), 1u);
    EXPECT_EQ(result.taken[0].number, "00000101");
    EXPECT_TRUE(result.newStored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {result.newId}), 2);
    EXPECT_EQ(cell("SELECT 付款人 FROM 票据 WHERE ID = ?", {result.newId}), "张三");
    // The plain receipt was still free, yet it gets no mark because the other one on the list was
    // taken.
    EXPECT_EQ(marks(plain), "|||");   // all or none

    // A row filled by another issue is not taken for a printed number.
    issueBlank("ZP1", number(5), "2024-05-06");
    InternalExchangeRecord again = exchange(number(5), true);
    // Only the free receipt stays on the list, so the refusal must come from the number. A row
    // that has just an issue date accepts the printed invoice, a row already filled does not.
    again.listed = {{plain, false}};
    EXPECT_EQ(RecordInternalExchange(db(), again).status, ExchangeStatus::NumberTaken);
}

TEST_F(ExchangeRecordTest, NegativeInvoiceStoredOnceAndASecondKeptVoid)
{
    // Stamps both numbers the way printing does; the records that follow fill these rows.
    exec("UPDATE 票据 SET 开票日期 = '2024-05-06' WHERE 入库单编号 = 'ZP2' AND 票据编号 IN (?, ?)", {number(1), number(2)});
    const NegativeResult first = RecordNegativeInvoice(db(), negative(number(1), true));
    EXPECT_EQ(first.status, NegativeStatus::Stored);
    // Both refusals would fit here, as the receipt is reversed by now, but the used number decides
    // the status.
    EXPECT_EQ(RecordNegativeInvoice(db(), negative(number(1), true)).status, NegativeStatus::NumberTaken);
    // This invoice was printed on a number of its own, so it cannot simply be dropped. It is
    // stored as void, and the receipt keeps a single valid reversal.
    const NegativeResult second = RecordNegativeInvoice(db(), negative(number(2), true));
    EXPECT_EQ(second.status, NegativeStatus::AlreadyReversed);
    EXPECT_EQ(cell("SELECT 作废原因 FROM 票据 WHERE ID = ?", {second.id}), "重复红冲");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 红冲票据ID = ? AND 作废日期 IS NULL", {invoice}), 1);
    // Not printed, a receipt already reversed gets no second one.
    EXPECT_EQ(RecordNegativeInvoice(db(), negative(number(3))).status, NegativeStatus::AlreadyReversed);
    // The refused number keeps its empty issue date and stays available.
    EXPECT_EQ(cell("SELECT COALESCE(开票日期, '') FROM 票据 WHERE 入库单编号 = 'ZP2' AND 票据编号 = ?", {number(3)}), "");

    const auto states = ExchangeReceiptsTaken(db(), {plain, invoice});
    // The plain receipt is neither taken nor reversed and so is left out. The invoice is reversed
    // but not taken, which means it can still be exchanged without another negative invoice.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].id, invoice);
    EXPECT_TRUE(states[0].reversed);
    EXPECT_FALSE(states[0].taken);
}

TEST_F(ExchangeRecordTest, TakenReceiptsInOneStatement)
{
    // A void receipt counts as taken even though no exchange has marked it.
    exec("UPDATE 票据 SET 作废日期 = '2024-05-05' WHERE ID = ?", {plain});
    const qint64 before = db().statementsSent();
    const auto states = ExchangeReceiptsTaken(db(), {invoice, plain});
    EXPECT_EQ(db().statementsSent() - before, 1);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].number, "00000001");
    EXPECT_TRUE(states[0].taken);
}

TEST_F(ExchangeRecordTest, SelfNumberedAndCustomPrintedReceipts)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '自定收据', 'ZD', 0)");
    addCustomNumbers("ZD", 41, 43);
    // The number is left empty because a self-numbered receipt gets it while being stored. The
    // highest existing one is 43, so the result carries 00000044, and the marks use that number.
    InternalExchangeRecord r = exchange(QString());
    r.kind = NewReceiptKind::SelfNumbered;
    r.book = "ZD";
    const InternalExchangeResult made = RecordInternalExchange(db(), r);
    ASSERT_EQ(made.status, ExchangeStatus::Exchanged);
    EXPECT_EQ(made.number, "00000044");
    EXPECT_EQ(marks(plain), "2024-05-06|00000044|ZD|00000044");

    // The custom screen stored its receipt with its lines; the exchange sets its four columns.
    exec("UPDATE 票据 SET 内换日期 = NULL, 内换票据编号 = NULL, 对应调换票据入库单 = NULL, 对应调换票据编号 = NULL");
    // The amount starts at 0 so that the 212.00 checked below can only come from the exchange.
    const qint64 printed = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 开票人, 金额) VALUES ('ZD', '00000045', '2024-05-06', '李四', 0)", {});
    for (int i = 0; i < 2; ++i)
        exec("INSERT INTO 票据开票数据 (入库单编号, 票据编号, 票据ID, 项目, 数量, 单价, 金额, 非日常) VALUES ('ZD', '00000045', ?, '物业费', 1, 106, 106, 1)",
             {printed});
    InternalExchangeRecord c = exchange("00000045", true);
    c.kind = NewReceiptKind::CustomPrinted;
    c.book = "ZD";
    // An empty payment method must be stored as null, not as empty text.
    c.fill.payMethod.clear();
    const InternalExchangeResult stored = RecordInternalExchange(db(), c);
    EXPECT_EQ(stored.status, ExchangeStatus::Exchanged);
    const Row row = *db().queryOne("SELECT 收款方式, 无需打印票据, 金额, 税额 FROM 票据 WHERE ID = ?", {printed});
    EXPECT_TRUE(row.isNull("收款方式"));
    EXPECT_EQ(row.toInt("无需打印票据"), 0);
    EXPECT_EQ(Money::fromVariant(row.value("金额"))->toString(), "212.00");
    EXPECT_EQ(marks(invoice), "||ZD|00000045");
}

} // namespace
} // namespace data::receipts
