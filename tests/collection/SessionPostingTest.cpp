// A front-desk collection posted through the session alone, without a window (the fixture only
// adds the rows): the cashier's ticks, an other item typed on a line, the dates, the payer's
// fields, book, number, method and a scan payment go into DeskSession; the posting is made from
// it and stored; the rows stored are checked.
#include "FrontDeskFixture.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/SessionPostings.h"
#include "data/receipts/FixedValueWriteOff.h"
#include "platform/db/Db.h"
#include "receivables/OpenReceivables.h"

namespace {

class SessionPostingTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        item("01", "物业费");
        item("09", "停车费", "5109");
        h = household(room(building("甲路1"), "101"), "王一");
        for (const char* month : {"202401", "202402", "202403"}) ids.push_back(receivable(h, "01", month, "100"));
        for (const char* number : {"0001", "0002"}) db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', ?)", {number});
    }

    // The session on the household's receivables as the desk lists them, the given ones ticked, on
    // a paper receipt of book B1 not printed, the payer typed and the dates set.
    DeskSession ticked(const std::vector<size_t>& rows)
    {
        DeskSession s;
        std::vector<DeskListedRow> listed;
        for (const ListedReceivable& r : OpenReceivablesOfHousehold(db(), h, ReceivableOrder::ByItem))
            listed.push_back({r, r.itemName + QStringLiteral("  ")});
        s.list(std::move(listed));
        for (size_t row : rows) {
            int line = 0;
            s.setSelected(row, true);
            EXPECT_TRUE(s.changeLines(row, true, rules(), line));
            if (line > 0) s.summarise(line);
        }
        s.tick(DeskOption::NoPrint, true);
        s.tick(DeskOption::RecordPayer, true);
        s.tick(DeskOption::HouseholdPayer, true);
        DeskChosenPayer payer;
        payer.householdId = h;
        s.choosePayer(payer);
        s.chooseOffice({true, QStringLiteral("01"), QStringLiteral("01 一号管理处")});
        s.setCollectionDate(QDate(2024, 5, 6));
        s.setIssueDate(QDate(2024, 5, 7));
        s.setPayerField(DeskPayerField::Name, QStringLiteral("王一"));
        s.setPayerField(DeskPayerField::TaxNumber, QStringLiteral("91310000X"));
        s.chooseIssuer(QStringLiteral("张敏"));
        s.chooseCollector(QStringLiteral("李收"));
        s.choosePayMethod(QStringLiteral("现金"));
        s.chooseBook(QStringLiteral("B1"));
        s.chooseNumber(QStringLiteral("0001"));
        return s;
    }
    static DeskLineRules rules()
    {
        DeskLineRules r;
        r.settingsOf = [](const QString& code) {
            drafts::ItemTaxSettings s;
            s.rate = code == QStringLiteral("01") ? *Decimal::parse(u"0.06") : Decimal();
            return s;
        };
        return r;
    }
    // The book's receipt posted as 收款确定 posts it without printing.
    PostingOutcome postBook(const DeskSession& s)
    {
        CollectionPosting p;
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = s.draft().bookNo;
        p.number = s.draft().number;
        const SharedLines shared = PaymentsOverLines(s, std::nullopt, {QStringLiteral("张敏"), QStringLiteral("2024-05-06 10:00:00")});
        EXPECT_EQ(shared.outcome, LineSharing::Shared);
        p.payments = shared.payments;
        p.fill = ReceiptOfSession(s, QStringLiteral("D1"));
        p.fill.notPrinted = true;
        p.fill.lines = s.draft().storedLines();
        return PostCollection(db(), p);
    }
    QString receivables()
    {
        return rows("SELECT * FROM WYZJ ORDER BY ZJ_ID", {"ZJ_SKRQ", "收款方式", "收款人", "票据入库单编号", "发票号码", "收入", "交易订单号"});
    }

    qint64 h = 0;
    std::vector<qint64> ids;
};

TEST_F(SessionPostingTest, TicksAnOtherItemAndTheDatesArePostedOnTheBooksReceipt)
{
    DeskSession s = ticked({0, 2});
    // An other item typed on a line of its own: stored on the receipt, paying no receivable.
    s.appendLine();
    data::receipts::DraftLine other = s.draft().lines.back();
    other.item = QStringLiteral("停车费");
    other.itemCode = QStringLiteral("09");
    drafts::FiguresFromAmount(other, Decimal(30), rules().settingsOf(other.itemCode));
    s.setLine(int(s.draft().lines.size()), other);

    ASSERT_TRUE(std::holds_alternative<Posted>(postBook(s)));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL",
                   {"入库单编号", "票据编号", "开票部门编号", "管理处", "开票日期", "收款日期", "付款人", "税号", "开票人", "收款人",
                    "收款方式", "无需打印票据", "ZH_ID", "金额"}),
              "B1|0001|D1|01|2024-05-07|2024-05-06|王一|91310000X|张敏|李收|现金|1|" + QString::number(h) + "|230");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据 ORDER BY 非日常, 项目", {"项目", "摘要", "数量", "金额", "非日常"}),
              "物业费  |202401,202403|2|200|0\n停车费|NULL|1|30|1");
    EXPECT_EQ(receivables(), "2024-05-06 00:00:00|现金|张敏|B1|0001|94.34|NULL\n"
                             "NULL|NULL|NULL|NULL|NULL|NULL|NULL\n"
                             "2024-05-06 00:00:00|现金|张敏|B1|0001|94.34|NULL");
}

TEST_F(SessionPostingTest, AScanPaymentAndNoRecordPayTheTickedRowsUnderItsOrder)
{
    exec("UPDATE WYZJ SET 交易订单号 = 'T01' WHERE ZJ_ID IN (?, ?)", {ids[0], ids[1]});
    DeskSession s = ticked({0, 1});
    s.takeScanPayment({QStringLiteral("T01"), Money::fromInteger(200), ScanChannel::WeChat});
    const DeskPostingStamp stamp{QStringLiteral("张敏"), QStringLiteral("2024-05-06 10:00:00")};
    CollectionPosting p;

    // Under another method the order is not settled: its rows are refused, nothing is paid.
    p.payments = PaymentsWithoutRecord(s, stamp);
    const PostingOutcome refused = PostCollection(db(), p);
    ASSERT_TRUE(std::holds_alternative<ReceivablesTaken>(refused));
    EXPECT_EQ(std::get<ReceivablesTaken>(refused).ids, std::vector<qint64>({ids[0], ids[1]}));

    s.choosePayMethod(QStringLiteral("微信支付"));
    p.payments = PaymentsWithoutRecord(s, stamp);
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), p)));
    EXPECT_EQ(receivables(), "2024-05-06 00:00:00|微信支付|张敏|NULL|NULL|0|T01\n"
                             "2024-05-06 00:00:00|微信支付|张敏|NULL|NULL|0|T01\n"
                             "NULL|NULL|NULL|NULL|NULL|NULL|NULL");
    EXPECT_TRUE(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL", {"ID"}).isEmpty());
}

// The fixed-value panel's choices in the session: the book's first blank numbers are written off
// for the item chosen, at the dates and with the payer the session holds.
TEST_F(SessionPostingTest, AFixedValueWriteOffTakesTheBooksFirstNumbersForTheItem)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值) VALUES ('D100', '百元定额票', 1, 100)");
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('F1', 'D100')");
    for (const char* number : {"101", "102", "103"})
        exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES ('F1', ?, 100)", {number});
    DeskSession s = ticked({});
    DeskShownPayer shown;
    shown.householdAddress = QStringLiteral("甲路1号101室");
    shown.householdName = QStringLiteral("王一");
    s.showPayer(shown);
    s.chooseFixedValueType(QStringLiteral("D100"));
    s.chooseFixedValueBook(QStringLiteral("F1"), 100, {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")});
    s.setFixedValueSummary(QStringLiteral("五月"));
    s.chooseFixedValueMethod(QStringLiteral("现金"));
    s.setFixedValueCount(2);
    ChargeItemSetting item;
    item.DH = QStringLiteral("01");
    item.XM = QStringLiteral("物业费");
    item.对应科目 = QStringLiteral("5101");
    item.税率 = Decimal(6);
    const data::receipts::FixedValueWriteOff w =
        FixedValueWriteOffOfSession(s, item, *s.fixedValue().count, *Money::parse(u"5.66"), QStringLiteral("D1"));
    ASSERT_FALSE(data::receipts::WriteOffFixedValueReceipts(db(), w));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL ORDER BY 票据编号",
                   {"票据编号", "开票部门编号", "管理处", "开票日期", "收款日期", "付款人", "开票人", "收款人", "收款方式", "ZH_ID", "金额", "税额"}),
              "101|D1|01|2024-05-07|2024-05-06|甲路1号101室 王一|张敏|李收|现金|" + QString::number(h) + "|100|5.66\n"
              "102|D1|01|2024-05-07|2024-05-06|甲路1号101室 王一|张敏|李收|现金|" + QString::number(h) + "|100|5.66");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据 ORDER BY 票据编号", {"票据编号", "项目", "摘要", "金额", "收费项目代号"}),
              "101|物业费|五月|100|01\n102|物业费|五月|100|01");
}

} // namespace
