// An online order's receivables posted with its receipt: the mapping back to the lines, the
// income shares, the two refusals, and the posting that lands only while every receivable still
// belongs to the order and has no receipt.
#include "BankDebitFixture.h"
#include "OnlineOrderDrafts.h"

#include "collection/online/OnlineOrderData.h"
#include "collection/online/OnlineReceiptLines.h"
#include "collection/online/OrderPosting.h"
#include "collection/online/SimulatedPaymentPlatform.h"
#include "collection/posting/PostCollection.h"
#include "platform/FlexGrid.h"

using namespace online;

namespace {

// Checks how a line's net income is split over its receivables, then posts a paid order on the
// blank receipt B1 00000001. The fixture records order T1 through the simulated platform; build()
// reads it back as a draft, OrderPayments turns the draft into already-paid receivables or a
// refusal, and post() hands them with the receipt to PostCollection. That order of calls matters,
// because the posting compares the rows with what the draft read earlier. Here the last share
// takes the remainder: 100.00 over 3 gives 33.33 twice and then 33.34.
TEST(OnlineIncomeSharesTest, SharesAddUpToTheLine)
{
    struct Case {
        const char* net;
        int n;
        QStringList shares;
    };
    // The 0.05 case shows that the remainder can also be smaller than the other shares: 0.025
    // rounds up to 0.03, which leaves 0.02. With n = 1 the whole amount comes back untouched.
    const Case cases[] = {
        {"100.00", 3, {"33.33", "33.33", "33.34"}},
        {"283.02", 3, {"94.34", "94.34", "94.34"}},
        {"94.34", 1, {"94.34"}},
        {"0.05", 2, {"0.03", "0.02"}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (Money m : IncomeShares(Money::parse(QString::fromUtf8(c.net)).value(), c.n)) got << m.toString();
        EXPECT_EQ(got, c.shares) << c.net;
    }
}

// Household 王一 pays three months of item 101 at 100 and one month of item 105 at 20 in order T1,
// 320 in total. The ids keep the order of insertion, so ids[1] is item 101 for 202402, the row
// that the change cases alter.
class OnlineOrderPostingTest : public BankDebitFixture {
protected:
    void SetUp() override
    {
        BankDebitFixture::SetUp();
        wang = household("王一", "101");
        li = household("李二", "102");
        for (const char* m : {"202401", "202402", "202403"}) ids.push_back(receivable(wang, "101", m, "100"));
        ids.push_back(receivable(wang, "105", "202401", "20"));
        SimulatedPaymentPlatform platform(db());
        EXPECT_EQ(platform.notify({"T1", wang, ids, "2024-05-02 09:00:00", "微信"}),
                  data::receivables::OnlinePaymentOutcome::Recorded);
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '00000001')");
    }
    // The order's draft as the invoicing builds it, at 6 %.
    OrderDraft build() { return BuildOrderDraft(db(), "T1", wang); }
    OrderPaymentValues values(qint64 household)
    {
        return {"T1", household, "2024-05-06", "微信", "张敏", "2024-05-06 10:00:00"};
    }
    // On the blank receipt, with the draft's lines.
    PostingOutcome post(const OrderDraft& draft, const data::receivables::AlreadyPaidReceivables& paid)
    {
        // The amount is fixed at 320, the sum of the four receivables, so a test that changes the
        // receivables in SetUp must change it here too. The tax is summed from the stored lines,
        // not computed from the total.
        CollectionPosting p;
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = "B1";
        p.number = "00000001";
        p.fill.issueDate = "2024-05-06";
        p.fill.amount = Money::parse(u"320").value();
        p.fill.lines = data::receipts::StoredLines(draft.lines);
        for (const data::receipts::ReceiptLine& l : p.fill.lines) p.fill.tax += l.税额;   // as the screen's total shows it
        p.alreadyPaid = paid;
        return PostCollection(db(), p);
    }
    qint64 wang = 0, li = 0;
    std::vector<qint64> ids;
};

TEST_F(OnlineOrderPostingTest, PostsEveryReceivableWithItsShare)
{
    const OrderDraft draft = build();
    ASSERT_EQ(draft.lines.size(), 2u);
    // Read by paid date, then month: the parking fee is second.
    EXPECT_EQ(draft.members, (std::vector<std::vector<size_t>>{{0, 2, 3}, {1}}));
    // The members are indexes into draft.receivables, not ids: 0, 2 and 3 are the months of item
    // 101 and 1 is item 105.
    const auto paid = OrderPayments(draft, values(wang));
    ASSERT_TRUE(std::holds_alternative<data::receivables::AlreadyPaidReceivables>(paid));
    ASSERT_TRUE(std::holds_alternative<Posted>(post(draft, std::get<data::receivables::AlreadyPaidReceivables>(paid))));
    QStringList incomes;
    for (const Row& r : db().query("SELECT 收入, 发票号码, 票据入库单编号, ZJ_SKRQ, 收款人, Updatedate FROM WYZJ ORDER BY ZJ_ID")) {
        // Reading by ZJ_ID restores the order of insertion, so the item 105 share comes last here
        // although it is second in the draft. The 300 line has a net of 300 / 1.06 = 283.02, or
        // 94.34 a month; the 20 line has 20 / 1.06 = 18.87.
        incomes << Money::fromVariant(r.value("收入")).value_or(Money()).toString();
        EXPECT_EQ(r.text("发票号码"), "00000001");
        EXPECT_EQ(r.text("票据入库单编号"), "B1");
        EXPECT_EQ(r.text("ZJ_SKRQ"), "2024-05-06");
        EXPECT_EQ(r.text("收款人"), "张敏");
        EXPECT_EQ(r.text("Updatedate"), "2024-05-06 10:00:00");
    }
    // 283.02 over three months, 18.87 on the other line.
    EXPECT_EQ(incomes, QStringList({"94.34", "94.34", "94.34", "18.87"}));
    // An order whose receivables carry an invoice number leaves the list of orders still to be
    // invoiced.
    EXPECT_TRUE(OnlineOrders(db(), "01").empty());
}

TEST_F(OnlineOrderPostingTest, RefusalsAndChangedReceivablesPostNothing)
{
    OrderDraft draft = build();
    draft.members[1].clear();   // a receivable on no line, and a line without receivables
    EXPECT_EQ(std::get<PostingRefused>(OrderPayments(draft, values(wang))).message, "票据记录与所选择收费项目不符，请核对");
    draft = build();
    // Erasing index 1 moves the later receivables down, so the members must be renumbered to 0, 1,
    // 2. Otherwise the draft would fail the mismatch check above instead of reaching the one for
    // an empty line.
    draft.receivables.erase(draft.receivables.begin() + 1);   // the second line has no receivable left
    draft.members = {{0, 1, 2}, {}};
    EXPECT_EQ(std::get<PostingRefused>(OrderPayments(draft, values(wang))).message, "您没有选择任何应收，不需要做收费！");

    struct Case {
        const char* what;
        const char* change;
    };
    // Each statement changes one thing that the draft had read. The last one has two placeholders,
    // with the new household bound before the receivable's id.
    const Case changed[] = {
        {"invoiced meanwhile", "UPDATE WYZJ SET 发票号码 = '9' WHERE ZJ_ID = ?"},
        {"amount changed", "UPDATE WYZJ SET ZJ_JE = 99 WHERE ZJ_ID = ?"},
        {"left the order", "UPDATE WYZJ SET 交易订单号 = 'T9' WHERE ZJ_ID = ?"},
        {"another household", "UPDATE WYZJ SET ZH_ID = ? WHERE ZJ_ID = ?"},
    };
    for (const Case& c : changed) {
        // The draft and its payments are made before the change, as on a screen that was opened
        // earlier. Built afterwards, they would already hold the changed row and test nothing.
        draft = build();
        const auto paid = std::get<data::receivables::AlreadyPaidReceivables>(OrderPayments(draft, values(wang)));
        Transaction t(db());
        if (QString(c.change).count('?') == 2) exec(c.change, {li, ids[1]});
        else exec(c.change, {ids[1]});
        // The posting runs inside the uncommitted transaction, so it sees the change, and the
        // queries below see whatever it wrote. Without a commit, the next case starts again from
        // the order as SetUp left it.
        const auto outcome = post(draft, paid);
        ASSERT_TRUE(std::holds_alternative<ReceivablesTaken>(outcome)) << c.what;
        EXPECT_EQ(std::get<ReceivablesTaken>(outcome).ids, std::vector<qint64>{ids[1]}) << c.what;
        // The number '9' is left out of the count because the first case writes it itself; any
        // other invoice number or any income would come from the posting.
        EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 收入 IS NOT NULL OR (发票号码 IS NOT NULL AND 发票号码 <> '9')").toInt(), 0) << c.what;
        EXPECT_TRUE(value("SELECT 开票日期 FROM 票据 WHERE 票据编号 = '00000001'").isNull()) << c.what;
        // t rolls the change back
    }
}

} // namespace
