// A front-desk collection posted through the session alone, without a window (the fixture only
// adds the rows): the cashier's ticks, an other item typed on a line, the dates, the payer's
// fields, book, number, method and a scan payment go into DeskSession; the posting is made from
// it and stored; the rows stored are checked. Split parts, an electronic invoice, a printed
// receipt and an other-items receipt's deposits go the same way.
#include "FrontDeskFixture.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/SessionPostings.h"
#include "data/receipts/FixedValueWriteOff.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "receivables/OpenReceivables.h"
#include "receivables/ReceivableSplit.h"

namespace {

const QString kEInvoiceCode = QStringLiteral("044002600111");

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
        s.chooseDepartment(QStringLiteral("D1"));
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
    // An other item typed on a line of its own, at `rate`.
    static void typeOtherItem(DeskSession& s, const QString& item, const QString& code, int amount, const Decimal& rate = {})
    {
        s.appendLine();
        data::receipts::DraftLine other = s.draft().lines.back();
        other.item = item;
        other.itemCode = code;
        drafts::ItemTaxSettings settings;
        settings.rate = rate;
        drafts::FiguresFromAmount(other, Decimal(amount), settings);
        s.setLine(int(s.draft().lines.size()), other);
    }
    // 无需打印 unticked, as the panel leaves it for a print: both dates are today's.
    static void tickPrinting(DeskSession& s)
    {
        s.tick(DeskOption::NoPrint, false);
        s.setCollectionDate(Today());
        s.setIssueDate(Today());
    }
    // The selection's payments, each line's amount without tax shared over its receivables.
    static std::vector<data::receivables::ReceivablePayment> sharedPayments(
        const DeskSession& s, const std::optional<std::pair<QString, QString>>& printed = std::nullopt)
    {
        const SharedLines shared = PaymentsOverLines(s, printed, {QStringLiteral("张敏"), QStringLiteral("2024-05-06 10:00:00")});
        EXPECT_EQ(shared.outcome, LineSharing::Shared);
        return shared.payments;
    }
    // The book's receipt posted as 收款确定 posts it without printing.
    PostingOutcome postBook(const DeskSession& s)
    {
        return PostCollection(db(), PaperReceiptPostingOfSession(s, sharedPayments(s)));
    }
    // The collection stored as the electronic invoice `number` of kEInvoiceCode the service issued
    // today, with `payments`.
    static CollectionPosting eInvoicePosting(const DeskSession& s, std::vector<data::receivables::ReceivablePayment> payments,
                                             const QString& number)
    {
        CollectionPosting p = EInvoicePostingOfSession(s, std::move(payments), Today());
        CompleteEInvoicePosting(p, {kEInvoiceCode, number, QStringLiteral("http://e/pdf/") + number,
                                    QStringLiteral("http://e/view/") + number});
        return p;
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
    typeOtherItem(s, QStringLiteral("停车费"), QStringLiteral("09"), 30);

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
        FixedValueWriteOffOfSession(s, item, *s.fixedValue().count, *Money::parse(u"5.66"));
    ASSERT_FALSE(data::receipts::WriteOffFixedValueReceipts(db(), w));
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL ORDER BY 票据编号",
                   {"票据编号", "开票部门编号", "管理处", "开票日期", "收款日期", "付款人", "开票人", "收款人", "收款方式", "ZH_ID", "金额", "税额"}),
              "101|D1|01|2024-05-07|2024-05-06|甲路1号101室 王一|张敏|李收|现金|" + QString::number(h) + "|100|5.66\n"
              "102|D1|01|2024-05-07|2024-05-06|甲路1号101室 王一|张敏|李收|现金|" + QString::number(h) + "|100|5.66");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据 ORDER BY 票据编号", {"票据编号", "项目", "摘要", "金额", "收费项目代号"}),
              "101|物业费|五月|100|01\n102|物业费|五月|100|01");
}

// The split screen saves the parts and the desk lists the payer again: the session holds each
// part as a receivable of its own. Only the parts ticked are paid, each by its line's share; a
// part of another amount goes on a line of its own, parts of one amount share a line.
TEST_F(SessionPostingTest, SplitPartsTickedArePaidByTheSharesOfTheirLines)
{
    struct Case {
        const char* what;
        std::vector<const char*> parts;   // the first stays on the receivable, the rest are new rows
        std::vector<size_t> tickedRows;   // listed after the split: the parts first, in id order
        QString receipt;                  // 金额|税额
        QString lines;                    // 项目|摘要|数量|金额|不含税金额
        QString parts202401;              // ZJ_JE|ZJ_BZ|发票号码|收入
    } cases[] = {
        {"paid in part", {"45", "55"}, {0}, "45|2.55", "物业费  |202401|1|45|42.45",
         "45|拆分|0001|42.45\n55|拆分|NULL|NULL"},
        {"over two lines", {"45", "55"}, {0, 1}, "100|5.66", "物业费  |202401|1|45|42.45\n物业费  |202401|1|55|51.89",
         "45|拆分|0001|42.45\n55|拆分|0001|51.89"},
        // 66.66 holds 62.89 without tax: 31.45 for the first, the last what is left.
        {"equal parts share a line", {"33.33", "33.33", "33.34"}, {0, 1, 2}, "100|5.66",
         "物业费  |202401|2|66.66|62.89\n物业费  |202401|1|33.34|31.45", "33.33|拆分|0001|31.45\n33.33|拆分|0001|31.44\n33.34|拆分|0001|31.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM 票据开票数据");
        exec("UPDATE 票据 SET 开票日期 = NULL");
        exec("DELETE FROM WYZJ WHERE ZJ_CNY = '202401'");
        ReceivableSplit split;
        split.ZJ_ID = receivable(h, "01", "202401", "100");
        split.amountBefore = Money::fromInteger(100);
        split.firstAmount = *Money::parse(QString::fromLatin1(c.parts[0]));
        for (size_t i = 1; i < c.parts.size(); ++i)
            split.newParts.push_back({"01", "202401", *Money::parse(QString::fromLatin1(c.parts[i])), QString()});
        split.operatorId = "1001";
        split.at = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
        ASSERT_EQ(SaveReceivableSplit(db(), split), SplitOutcome::Saved);

        ASSERT_TRUE(std::holds_alternative<Posted>(postBook(ticked(c.tickedRows))));
        EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL", {"票据编号", "金额", "税额"}), "0001|" + c.receipt);
        EXPECT_EQ(rows("SELECT * FROM 票据开票数据 ORDER BY ID", {"项目", "摘要", "数量", "金额", "不含税金额"}), c.lines);
        EXPECT_EQ(rows("SELECT * FROM WYZJ WHERE ZJ_CNY = '202401' ORDER BY ZJ_ID", {"ZJ_JE", "ZJ_BZ", "发票号码", "收入"}),
                  c.parts202401);
        EXPECT_EQ(rows("SELECT * FROM WYZJ WHERE ZJ_CNY <> '202401' ORDER BY ZJ_ID", {"ZJ_JE", "ZJ_SKRQ"}), "100|NULL\n100|NULL");
    }
}

// The electronic invoice the service issued for the collection: its code makes a book once, the
// invoice is the receipt with the payer's contact, and the payments point to it. The next one of
// the code, for other items, goes in the same book and pays nothing.
TEST_F(SessionPostingTest, AnElectronicInvoiceIsStoredInTheBookOfItsCode)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('08', '电子发票', 0, 0)");
    const QString today = Today().toString("yyyy-MM-dd");
    const auto electronic = [](DeskSession s) {
        s.listReceiptTypes(QStringLiteral("08"));
        tickPrinting(s);
        s.tick(DeskOption::Electronic, true);
        s.setPayerField(DeskPayerField::Mobile, QStringLiteral("13800000000"));
        s.setPayerField(DeskPayerField::Email, QStringLiteral("a@b.cn"));
        return s;
    };
    DeskSession s = electronic(ticked({0, 2}));
    typeOtherItem(s, QStringLiteral("停车费"), QStringLiteral("09"), 30);
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), eInvoicePosting(s, sharedPayments(s), "00000001"))));

    DeskSession others = electronic(ticked({}));
    others.makeOtherItemsReceipt(true);
    typeOtherItem(others, QStringLiteral("物业费"), QStringLiteral("01"), 53, *Decimal::parse(u"0.06"));
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), eInvoicePosting(others, {}, "00000002"))));

    EXPECT_EQ(rows("SELECT * FROM 票据入库单 WHERE 入库单编号 = '" + kEInvoiceCode + "'", {"票据类型编号", "入库时间"}), "08|" + today);
    const QString household = QString::number(h);
    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 入库单编号 = '" + kEInvoiceCode + "' ORDER BY 票据编号",
                   {"票据编号", "开票部门编号", "开票日期", "收款日期", "付款人", "金额", "税额", "预开", "无需打印票据", "开票人", "收款人",
                    "收款方式", "管理处", "ZH_ID", "税号", "手机号码", "邮箱地址", "PDFURL", "SPURL"}),
              "00000001|D1|" + today + "|" + today + "|王一|230|11.32|0|0|张敏|李收|现金|01|" + household
                  + "|91310000X|13800000000|a@b.cn|http://e/pdf/00000001|http://e/view/00000001\n"
                  "00000002|D1|" + today + "|" + today + "|王一|53|3|0|0|张敏|李收|现金|01|" + household
                  + "|91310000X|13800000000|a@b.cn|http://e/pdf/00000002|http://e/view/00000002");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据 ORDER BY 票据编号, 非日常",
                   {"票据编号", "入库单编号", "项目", "摘要", "数量", "单价", "金额", "税额", "不含税金额", "非日常"}),
              "00000001|" + kEInvoiceCode + "|物业费  |202401,202403|2|100|200|11.32|188.68|0\n"
              "00000001|" + kEInvoiceCode + "|停车费|NULL|1|30|30|0|30|1\n"
              "00000002|" + kEInvoiceCode + "|物业费|NULL|1|53|53|3|50|1");
    const QString paid = today + " 00:00:00|现金|张敏|" + kEInvoiceCode + "|00000001|94.34|NULL";
    EXPECT_EQ(receivables(), paid + "\nNULL|NULL|NULL|NULL|NULL|NULL|NULL\n" + paid);
}

// A receipt a print screen issued on a book and number of its own, stored after the print: that
// receipt is filled, not the one chosen, the payments are shared over its lines and point to it,
// the collector is stored as chosen (none too), and the print's export claim closes with it.
TEST_F(SessionPostingTest, APrintedReceiptIsStoredWithThePaymentsSharedOverItsLines)
{
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('V1', '00012345')");
    DeskSession s = ticked({0, 1, 2});
    tickPrinting(s);
    s.chooseCollector(QString());
    data::receipts::ExportClaimRequest request;
    request.documentNo = "DOC1";
    request.purpose = {data::receipts::ExportRoad::FrontDesk, RowsAsPostedOfSession(s), {}};
    request.holder = {"WS1", "R1", "张敏"};
    const auto claim = data::receipts::ClaimExport(db(), request);
    ASSERT_TRUE(std::holds_alternative<qint64>(claim));

    const QString today = Today().toString("yyyy-MM-dd");
    PrintedReceipt printed;
    printed.bookNo = "V1";
    printed.number = "00012345";
    printed.exportClaimId = std::get<qint64>(claim);
    const auto payments = sharedPayments(s, std::pair{printed.bookNo, printed.number});
    const CollectionPosting p = PrintedReceiptPostingOfSession(s, printed, payments);
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), p)));

    EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 开票日期 IS NOT NULL",
                   {"入库单编号", "票据编号", "开票日期", "收款日期", "付款人", "开票人", "收款人", "收款方式", "无需打印票据", "金额", "税额"}),
              "V1|00012345|" + today + "|" + today + "|王一|张敏||现金|NULL|300|16.98");
    EXPECT_EQ(rows("SELECT * FROM 票据开票数据", {"入库单编号", "票据编号", "项目", "摘要", "数量", "金额", "不含税金额", "非日常"}),
              "V1|00012345|物业费  |202401-202403|3|300|283.02|0");
    const QString paid = today + " 00:00:00|现金|张敏|V1|00012345|94.34|NULL";
    EXPECT_EQ(receivables(), paid + "\n" + paid + "\n" + paid);
    // The claim held the receivables until this posting, which closes it first.
    EXPECT_EQ(rows("SELECT * FROM 外部操作认领 c INNER JOIN 发票导出认领 d ON d.认领ID = c.认领ID", {"状态", "应答单号", "发票入库单编号", "发票号码"}),
              "已完成|00012345|V1|00012345");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 外部操作占用").toInt(), 0);
}

// An other-items receipt: each line of a deposit item books a receivable on the receipt at its
// amount without tax, paid at the collection date unless the receipt is pre-issued; the receipt's
// remark tells of the deposits.
TEST_F(SessionPostingTest, DepositLinesOfAnOtherItemsReceiptBookReceivablesOnIt)
{
    item("21", "装修押金", "2241");
    item("22", "门禁卡押金", "2241");
    exec("UPDATE SETUPSFXM SET 押金 = 1 WHERE DH IN ('21', '22')");
    const QString household = QString::number(h);
    struct Case {
        bool preIssued;
        const char* number;
        const char* remark;
        QString receipt;    // 预开|收款日期|收款方式|备注|金额|税额
        QString deposits;   // ZH_ID|ZJ_CNY|ZJ_LX|ZJ_JE|收入|FWXZ_DH|GYD|备注|ZJ_SKRQ|收款方式|收款人
    } cases[] = {
        {false, "0001", "三月装修", "0|2024-05-06|现金|【三月装修】押金收款|272|12",
         household + "|202405|21|200|200|01|01|押金收款|2024-05-06|现金|李收\n" + household
             + "|202405|22|30|30|01|01|押金收款|2024-05-06|现金|李收"},
        {true, "0002", "", "1|NULL|NULL|押金收款|272|12",
         household + "|202405|21|200|200|01|01|押金收款|NULL|NULL|NULL\n" + household
             + "|202405|22|30|30|01|01|押金收款|NULL|NULL|NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        DeskSession s = ticked({});
        DeskChosenPayer payer = s.chosen();
        payer.natureCode = QStringLiteral("01");
        s.choosePayer(payer);
        s.makeOtherItemsReceipt(true);
        s.tick(DeskOption::PreIssued, c.preIssued);
        s.setPayerField(DeskPayerField::Remark, QString::fromUtf8(c.remark));
        s.chooseNumber(QString::fromLatin1(c.number));
        typeOtherItem(s, QStringLiteral("装修押金"), QStringLiteral("21"), 212, *Decimal::parse(u"0.06"));
        typeOtherItem(s, QStringLiteral("门禁卡押金"), QStringLiteral("22"), 30);
        typeOtherItem(s, QStringLiteral("停车费"), QStringLiteral("09"), 30);
        const CollectionPosting p = OtherItemsPostingOfSession(s, data::reference::DepositItemCodes(db()));
        ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), p)));

        const QString number = QString::fromLatin1(c.number);
        EXPECT_EQ(rows("SELECT * FROM 票据 WHERE 票据编号 = '" + number + "'", {"预开", "收款日期", "收款方式", "备注", "金额", "税额"}),
                  c.receipt);
        EXPECT_EQ(rows("SELECT * FROM 票据开票数据 WHERE 票据编号 = '" + number + "' ORDER BY 收费项目代号",
                       {"项目", "收费项目代号", "金额", "税额", "不含税金额", "非日常"}),
                  "停车费|09|30|0|30|1\n装修押金|21|212|12|200|0\n门禁卡押金|22|30|0|30|0");
        EXPECT_EQ(rows("SELECT * FROM WYZJ WHERE 发票号码 = '" + number + "' ORDER BY ZJ_LX",
                       {"ZH_ID", "ZJ_CNY", "ZJ_LX", "ZJ_JE", "收入", "FWXZ_DH", "GYD", "备注", "ZJ_SKRQ", "收款方式", "收款人"}),
                  c.deposits);
    }
    // The receivables of the household are no deposit's and stay open.
    EXPECT_EQ(rows("SELECT * FROM WYZJ WHERE ZJ_LX = '01' ORDER BY ZJ_ID", {"ZJ_SKRQ", "发票号码"}), "NULL|NULL\nNULL|NULL\nNULL|NULL");
}

} // namespace
