// An online order saved with its receipt: the electronic invoice with its book added once, the
// paper invoice the print screen stamped, the chosen number found or not, the lines kept from the
// draft, and the receivables stamped in the same posting.
#include "BankDebitFixture.h"
#include "OnlineOrderDrafts.h"

#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"
#include "collection/online/OrderPosting.h"
#include "collection/online/OrderReceiptSaves.h"
#include "collection/online/SimulatedPaymentPlatform.h"

using namespace online;

namespace {

// Posts one paid order through each of the three receipt saves and reads back the receipt row, its
// stored lines and the stamps on the receivables. SetUp records payment T1 for two receivables of
// 100; build() then makes the draft, and paid() and values() supply the payment and receipt halves
// of a save. PostCollection runs the result and answers with a variant such as Posted or
// ReceiptTaken. build() has to come before paid() and before lines is used, because both draw on
// the current draft.
class OnlineReceiptSavesTest : public BankDebitFixture {
protected:
    void SetUp() override
    {
        BankDebitFixture::SetUp();
        wang = household("王一", "101");
        // Two months at the same amount merge into one line of quantity 2, which the stored-line
        // checks rely on.
        for (const char* m : {"202401", "202402"}) ids.push_back(receivable(wang, "101", m, "100"));
        SimulatedPaymentPlatform platform(db());
        EXPECT_EQ(platform.notify({"T1", wang, ids, "2024-05-02 09:00:00", "微信"}),
                  data::receivables::OnlinePaymentOutcome::Recorded);
    }
    // The order's draft with one line at 6 %, and an empty-item line the save must skip.
    void build()
    {
        draft = BuildOrderDraft(db(), "T1", wang);
        drafts::DraftLine memo;
        memo.summary = "备忘";
        memo.fromReceivables = false;
        draft.lines.push_back(memo);
        // Adds a members entry for the extra line, so that members and lines stay the same length.
        draft.members.push_back({});
        lines = draft.lines;
    }
    // Reads the receivables from draft, so the order named here must be the one the draft was
    // built for. std::get throws if OrderPayments answers with another alternative.
    data::receivables::AlreadyPaidReceivables paid(const QString& order = "T1")
    {
        return std::get<data::receivables::AlreadyPaidReceivables>(
            OrderPayments(draft, {order, wang, "2024-05-06", "微信", "张敏", "2024-05-06 10:00:00"}));
    }
    // The default tax number is a null QString, which the electronic save stores as empty text and
    // the paper save as NULL.
    OrderReceiptValues values(const QString& taxNumber = QString())
    {
        OrderReceiptValues v;
        v.deptCode = "D1";
        v.estateCode = "01";
        v.householdId = wang;
        v.date = "2024-05-06";
        v.payer = "王一";
        v.taxNumber = taxNumber;
        v.amount = Money::parse(u"200").value();
        // 200 × 0.06 / 1.06 = 11.32, the tax within the order's two receivables.
        v.tax = Money::parse(u"11.32").value();
        v.mobile = "13800000000";
        v.email = "w@example.com";
        v.payMethod = "微信";
        v.drawer = "李开";
        v.payee = "张敏";
        return v;
    }
    // Every receivable of the order carries this receipt.
    void expectStamped(const QString& book, const QString& number)
    {
        // Looks at the whole table, so it holds only while every receivable belongs to the posted
        // order.
        for (const Row& r : db().query("SELECT 发票号码, 票据入库单编号, 收款人 FROM WYZJ ORDER BY ZJ_ID")) {
            EXPECT_EQ(r.text("发票号码"), number);
            EXPECT_EQ(r.text("票据入库单编号"), book);
            EXPECT_EQ(r.text("收款人"), "张敏");
        }
    }
    qint64 wang = 0;
    std::vector<qint64> ids;
    OrderDraft draft;
    std::vector<drafts::DraftLine> lines;
};

TEST_F(OnlineReceiptSavesTest, EInvoiceAddsItsBookOnceAndKeepsLinksAndLines)
{
    build();
    const auto first = PostCollection(db(), EInvoiceSave(values(), "C1", "N1", "http://p/1.pdf", "http://s/1", "07", lines, paid()));
    ASSERT_TRUE(std::holds_alternative<Posted>(first));
    const Row row = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'C1' AND 票据编号 = 'N1'");
    EXPECT_EQ(row.text("PDFURL"), "http://p/1.pdf");
    EXPECT_EQ(row.text("SPURL"), "http://s/1");
    EXPECT_EQ(row.text("手机号码"), "13800000000");
    EXPECT_EQ(row.text("邮箱地址"), "w@example.com");
    EXPECT_EQ(row.text("税号"), "");   // the electronic invoice writes empty texts
    EXPECT_FALSE(row.value("备注").isNull());
    EXPECT_EQ(row.toLongLong("ZH_ID"), wang);
    EXPECT_EQ(row.text("管理处"), "01");
    // Has to run before the receivable of the second order is added below, which would not carry
    // N1.
    expectStamped("C1", "N1");
    // One line: the empty-item row is skipped; quantity 2 and rate 0.06 kept as numbers.
    const Rows stored = db().query("SELECT 票据ID, 数量, 税率, 非日常 FROM 票据开票数据");
    ASSERT_EQ(stored.size(), 1u);
    // Posted carries the ID of the receipt row, and the stored lines point to it.
    EXPECT_EQ(stored[0].toLongLong("票据ID"), std::get<Posted>(first).id);
    EXPECT_EQ(Money::fromVariant(stored[0].value("数量")).value_or(Money()).toString(), "2.00");
    // Compares by difference, so the form in which the database returns the number does not
    // matter. A NULL would read as zero and fail.
    EXPECT_EQ(Decimal::fromVariant(stored[0].value("税率")).value_or(Decimal()).minus(Decimal::parse(u"0.06").value()).isZero(), true);
    EXPECT_EQ(stored[0].toLongLong("非日常"), 0);
    EXPECT_EQ(value("SELECT 票据类型编号 FROM 票据入库单 WHERE 入库单编号 = 'C1'").toString(), "07");

    // A second order invoiced under the same code adds no book.
    ids.push_back(receivable(wang, "101", "202403", "100"));
    // Pays just the new receivable; the first two already belong to T1.
    SimulatedPaymentPlatform(db()).notify({"T2", wang, {ids.back()}, "2024-05-02 09:00:00", "微信"});
    draft = BuildOrderDraft(db(), "T2", wang);
    // Amount and tax are replaced to fit a single receivable: 100 × 0.06 / 1.06 = 5.66.
    OrderReceiptValues second = values();
    second.amount = Money::fromInteger(100);
    second.tax = *Money::parse(u"5.66");
    CollectionPosting p = EInvoiceSave(second, "C1", "N2", "", "", "07", draft.lines, paid("T2"));
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), p)));
    EXPECT_EQ(value("SELECT count(*) FROM 票据入库单 WHERE 入库单编号 = 'C1'").toInt(), 1);
}

TEST_F(OnlineReceiptSavesTest, PaperInvoiceFillsTheStampedRowWithNulls)
{
    build();
    // Stands for the row as the print screen leaves it: numbered and dated, but without payer or
    // amounts. The save finds it by this ID.
    const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 无需打印票据) VALUES ('B1', '0001', '2024-05-06', 0)", {});
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), PaperSave(values(), "B1", "0001", id, lines, paid()))));
    const Row row = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {id});
    // Mobile number and email are NULL even though values() supplies them, unlike in the
    // electronic save.
    for (const char* c : {"税号", "地址", "账号", "备注", "PDFURL", "手机号码", "邮箱地址"})
        EXPECT_TRUE(row.value(c).isNull()) << c;
    EXPECT_EQ(row.text("开票人"), "李开");
    EXPECT_EQ(row.toLongLong("无需打印票据"), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ?", {id}).toInt(), 1);
    expectStamped("B1", "0001");
}

TEST_F(OnlineReceiptSavesTest, NoPrintNumberFoundOrInserted)
{
    struct Case {
        const char* what;
        bool stocked;
        int notPrinted;
    };
    for (const Case& c : {Case{"stocked number", true, 0}, Case{"number without a row", false, 1}}) {
        // Each case posts the same order, so the first one's stamps and receipt must be undone
        // before the second starts.
        Transaction t(db());
        // A stocked blank is filled in and keeps its 无需打印票据 of 0; without a row the save inserts
        // one with the flag set to 1.
        if (c.stocked) exec("INSERT INTO 票据 (入库单编号, 票据编号, 无需打印票据) VALUES ('B1', '0007', 0)");
        build();
        // The book is passed as a list entry, number and name together; the row is found below
        // under B1, the part before the space.
        const auto outcome = PostCollection(db(), NoPrintSave(values("91X"), "B1 二〇二四年票据", "0007", lines, paid()));
        ASSERT_TRUE(std::holds_alternative<Posted>(outcome)) << c.what;
        const Row row = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0007'");
        EXPECT_EQ(row.toLongLong("无需打印票据"), c.notPrinted) << c.what;
        EXPECT_EQ(row.text("税号"), "91X") << c.what;
        EXPECT_EQ(row.text("开票部门编号"), "D1") << c.what;
        EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ?", {row.toLongLong("ID")}).toInt(), 1) << c.what;
        expectStamped("B1", "0007");
        // t rolls back
    }
    // A failure of the last statement leaves no row, line or stamp of a new number behind.
    build();
    // The hook runs inside the posting, so its error must take back the statements that already
    // succeeded.
    SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
    EXPECT_THROW(PostCollection(db(), NoPrintSave(values(), "B1", "0009", lines, paid())), DbError);
    // The hook outlives the call and would make the next posting fail too. EXPECT_THROW does not
    // leave the test on a mismatch, so this line is still reached.
    SetPostingCommitHook({});
    EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 票据编号 = '0009'").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据").toInt(), 0);

    // A used number is taken, and nothing lands.
    PlantIssuedReceipt(db(), "B1", "0008", "2024-01-01");
    build();
    // A taken number is an ordinary outcome in the variant, not an exception like the database
    // failure above.
    EXPECT_TRUE(std::holds_alternative<ReceiptTaken>(PostCollection(db(), NoPrintSave(values(), "B1", "0008", lines, paid()))));
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据").toInt(), 1);   // the other workstation's
}

} // namespace
