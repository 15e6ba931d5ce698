/*
 * Drives the settlement screen through a whole posting and compares the database before and after.
 * Most tests plant the six months of workedExample(), bring the screen to a postable state with
 * ready(), alter one thing and press Command2. Successful postings are checked column by column on
 * receivables, receipt, voucher and settled mark. Refused or failed ones compare written() taken
 * just before the press with written() after it, so a partial write shows up as a difference. The
 * tests also check whether the button stays enabled, which tells if the user may simply try again.
 */
#include "SettlementFixture.h"

#include "collection/daily_closing/SettlementPosting.h"
#include "support/DbWaitProbe.h"

#include <stdexcept>

namespace {

class SettlementPostingTest : public SettlementFixture {
protected:
    // The worked example: 100.00 a month, January to June; February and March paid. The open
    // rows may carry a method already, which a collection leaves as it was.
    void workedExample(const QString& openMethod = QString())
    {
        // This text becomes column assignments of the planted row. The preset values let a test
        // tell a rewritten column from an untouched one: CzyDh turns from x to 1001 on a collected
        // row but stays x on a refunded one.
        const QString open = (openMethod.isEmpty() ? QString() : "收款方式 = '" + openMethod + "', ")
                             + "收款人 = '预设人', 收入 = 0, CzyDh = 'x'";
        // With a settlement date of 10 March and an adjustment date of 20 May the months fall out
        // as follows: 202401 is open and collected, 202402 is paid and unchanged, 202403 is paid
        // and refunded, 202404 and 202405 are open and adjusted, 202406 is open and deleted.
        for (const char* month : {"202401", "202402", "202403", "202404", "202405", "202406"}) {
            const bool paid = QString(month) == "202402" || QString(month) == "202403";
            ids[month] = receivable(householdId, "01", month, "100",
                                    paid ? "ZJ_SKRQ = '2024-01-10', 收款方式 = '转账', 收款人 = '旧', 收入 = 100, CzyDh = 'x'" : open);
        }
    }
    // The screen classified for March and May with book B1's number chosen.
    std::unique_ptr<frm日常收费结账处理> ready(const QString& number = "0001")
    {
        // The order matters: the classification needs the household's rows listed first, and the
        // messages are cleared last so that a test sees just those of its own posting.
        auto w = openOnHousehold();
        classify(*w, QDate(2024, 3, 10), QDate(2024, 5, 20));
        chooseReceipt(*w, number);
        messages_.clear();
        return w;
    }
    // The month's row must still exist, since the result is dereferenced at once. A row expected
    // to be deleted is looked up with queryOne directly.
    Row wyzj(const QString& month)
    {
        return *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {ids.value(month)});
    }
    // Ordering by ZJ_ID keeps the text comparable between calls. An adjusted row reads
    // 202404///2024-03-10/2024-05-20//, that is month, no payment date, no invoice number,
    // settlement date, adjustment date, no refund date, no refund voucher.
    QString rowsState()
    {
        QStringList texts;
        for (const Row& r : db().query("SELECT ZJ_CNY, ZJ_SKRQ, 发票号码, ZJ_JZRQ, ZJ_TZRQ, ZJ_TKRQ, 退款凭证编号 FROM WYZJ ORDER BY ZJ_ID"))
            texts << QStringList({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)}).join(u'/');
        return texts.join(u';');
    }
    // What a posting may write, as one text: rows, issued receipts, receipt lines, vouchers, settled mark.
    QString written()
    {
        return rowsState() + " | " + db().scalar("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toString() + " "
               + db().scalar("SELECT count(*) FROM 票据开票数据").toString() + " " + db().scalar("SELECT count(*) FROM 报销单表").toString()
               + " " + db().scalar("SELECT count(*) FROM 报销单明细").toString() + " "
               + db().scalar("SELECT 结账 FROM 业主表 WHERE ZH_ID = ?", {householdId}).toString();
    }
    // Month to ZJ_ID, filled by workedExample(). Rows that a test plants itself are not entered
    // here.
    QHash<QString, qint64> ids;
};

TEST_F(SettlementPostingTest, ChecksInOrderWriteNothing)
{
    workedExample();
    // An item with an empty account. Its open January row is collected along with the others, so
    // the posting lacks an account for it in every round below.
    item("02", "水费", "");
    receivable(householdId, "02", "202401", "5");
    auto w = ready();
    const QString before = written();
    // Each change spoils one choice on an otherwise complete screen; two blanks as a typed number
    // count as none. The last case changes nothing, which leaves the missing account as the sole
    // obstacle.
    const struct {
        std::function<void(frm日常收费结账处理&)> change;
        QString message;
    } cases[] = {
        {[](auto& s) { s.Combo5->setListIndex(-1); }, "请确定票据编号"},
        {[](auto& s) { s.Option3[1]->click(); s.Text7->setText("  "); }, "输入票据编号"},
        {[](auto& s) { s.Combo1->setListIndex(-1); }, "请确定收款方式"},
        {[](auto& s) { s.Combo7->setListIndex(-1); }, "请选择开票人"},
        {[](auto& s) { s.Combo8->setListIndex(-1); }, "请确定收款人"},
        {[](auto&) {}, "没有设置对应科目，请核对，不能处理结账"},
    };
    // Because the missing account is present throughout, each of the first five messages also
    // shows that its check comes before the account check and that the posting stops at the first
    // failure.
    for (const auto& c : cases) {
        auto s = ready();
        c.change(*s);
        s->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_TRUE(s->Command2->isEnabled());
        messages_.clear();
    }
    EXPECT_EQ(written(), before);
}

TEST_F(SettlementPostingTest, TheClosingDateItselfRefusesAnotherDepartmentsDoesNot)
{
    workedExample();
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D2', '2024-12-31')");
    // D1 is closed up to 19 June, so a payment date of 19 June is refused and 20 June passes. D2's
    // later closing date would refuse both if it were counted for D1.
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', '2024-06-19')");
    auto w = ready();
    w->DTPicker2->setDate(QDate(2024, 6, 19));
    const QString before = written();
    w->Command2_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"您所输入的收款日期已封帐,不能收款!"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation | vb::vbYesNo);
    EXPECT_EQ(written(), before);
    messages_.clear();
    w->DTPicker2->setDate(QDate(2024, 6, 20));
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
}

TEST_F(SettlementPostingTest, EachClassWritesItsColumnsWithTheReceiptVoucherAndMark)
{
    workedExample("预设");
    auto w = ready();
    w->Text6->setText("付款人甲");
    w->Combo8->setListIndex(1);
    w->Option1[1]->setChecked(true);
    w->Option2[0]->setChecked(true);
    // The payment date is set two days before the fixture's clock, so the two can be told apart:
    // ZJ_SKRQ and the receipt carry 18 June, while updatedate, the refund date and the voucher
    // carry 20 June.
    w->DTPicker2->setDate(QDate(2024, 6, 18));
    w->Command2_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
    // The one open row planted with a method of its own that the collection pays (202404 and
    // 202405 are adjusted, 202406 deleted).
    waiveLedgerRule(LedgerRule::PaidUnderReceiptMethod, {LedgerReceivable(ids.value("202401"))},
                    "an open row carrying a method of its own, which the collection leaves as it was");

    // Collection writes the payment date, receipt number, book, update date and operator. The
    // method, payee and income already on the row stay, and the settlement date column stays
    // empty, as that belongs to refunded and adjusted rows.
    const Row collected = wyzj("202401");
    EXPECT_EQ(QStringList({collected.text("ZJ_SKRQ"), collected.text("发票号码"), collected.text("票据入库单编号"),
                           collected.text("updatedate"), collected.text("CzyDh"), collected.text("收款方式"),
                           collected.text("收款人"), collected.text("ZJ_JZRQ")}),
              QStringList({"2024-06-18", "0001", "B1", "2024-06-20", "1001", "预设", "预设人", ""}));
    EXPECT_EQ(Money::fromVariant(collected.value("收入")), Money());
    const Row kept = wyzj("202402");
    EXPECT_TRUE(kept.isNull("ZJ_JZRQ"));
    EXPECT_EQ(kept.text("CzyDh"), "x");
    // A refund keeps the original payment date and operator and adds its own dates plus the
    // voucher number, which is the link from the row to the voucher checked further down.
    const Row refunded = wyzj("202403");
    EXPECT_EQ(QStringList({refunded.text("ZJ_JZRQ"), refunded.text("ZJ_TZRQ"), refunded.text("ZJ_TKRQ"), refunded.text("updatedate"),
                           refunded.text("退款凭证编号"), refunded.text("CzyDh"), refunded.text("ZJ_SKRQ")}),
              QStringList({"2024-03-10", "2024-05-20", "2024-06-20", "2024-06-20", "2024-D1-000001", "x", "2024-01-10"}));
    for (const char* month : {"202404", "202405"}) {
        const Row adjusted = wyzj(month);
        EXPECT_EQ(QStringList({adjusted.text("ZJ_JZRQ"), adjusted.text("ZJ_TZRQ"), adjusted.text("CzyDh"), adjusted.text("ZJ_TKRQ"),
                               adjusted.text("ZJ_SKRQ")}),
                  QStringList({"2024-03-10", "2024-05-20", "1001", "", ""}));
    }
    EXPECT_FALSE(db().queryOne("SELECT 1 FROM WYZJ WHERE ZJ_ID = ?", {ids["202406"]}));

    // The receipt takes its payee from Combo8 and its method from Combo1, not from the preset
    // values on the receivable. Its amount is the one collected month, 100, with the refund not
    // netted off.
    const Row receipt = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
    EXPECT_EQ(QStringList({receipt.text("开票部门编号"), receipt.text("开票日期"), receipt.text("付款人"), receipt.text("开票人"),
                           receipt.text("收款日期"), receipt.text("预开"), receipt.text("收款人"), receipt.text("收款方式")}),
              QStringList({"D1", "2024-06-18", "付款人甲", "张敏", "2024-06-18", "0", "李收", "现金"}));
    EXPECT_EQ(Money::fromVariant(receipt.value("金额")), Money::fromInteger(100));
    const Rows lines = db().query("SELECT * FROM 票据开票数据");
    ASSERT_EQ(lines.size(), 1u);
    const Row& line = lines[0];
    EXPECT_EQ(QStringList({line.text("票据编号"), line.text("入库单编号"), line.text("项目"), line.text("摘要"), line.text("科目代号"),
                           line.text("收费项目代号"), line.text("非日常")}),
              QStringList({"0001", "B1", "物业费", "结账补收1号101 王五的物业费", "5101", "01", "0"}));
    // The line points to its receipt by ID as well as by book and number, so all three must agree.
    EXPECT_EQ(line.toLongLong("票据ID"), receipt.toLongLong("ID"));
    EXPECT_TRUE(line.isNull("单位") && line.isNull("数量") && line.isNull("单价"));
    EXPECT_EQ(Money::fromVariant(line.value("金额")), Money::fromInteger(100));

    // The number is built from year, department and a serial padded to six digits: 2024, D1 and 1
    // give 2024-D1-000001. The card columns are those looked up for the claimant when the screen
    // opened.
    const Row voucher = *db().queryOne("SELECT * FROM 报销单表");
    EXPECT_EQ(QStringList({voucher.text("报销单编号"), voucher.text("部门类别编号"), voucher.text("部门代号"), voucher.text("流水号"),
                           voucher.text("报销费用类别"), voucher.text("报销类型"), voucher.text("报销日期"), voucher.text("付款方式"),
                           voucher.text("发卡银行"), voucher.text("银行卡种类"), voucher.text("银行卡号"), voucher.text("报销单类型"),
                           voucher.text("制单人"), voucher.text("报销人"), voucher.text("CzyDH"), voucher.text("Updatedate")}),
              QStringList({"2024-D1-000001", "C1", "D1", "1", "管理费用", "预算", "2024-06-20", "现金", "工商银行", "工资卡", "6222",
                           "结账退款", "张敏", "张敏", "1001", "2024-06-20 09:30:00"}));
    const Rows voucherLines = db().query("SELECT * FROM 报销单明细");
    ASSERT_EQ(voucherLines.size(), 1u);
    EXPECT_EQ(voucherLines[0].toLongLong("报销单ID"), voucher.toLongLong("报销单ID"));
    EXPECT_EQ(QStringList({voucherLines[0].text("摘要"), voucherLines[0].text("科目代号"), voucherLines[0].text("CzyDH")}),
              QStringList({"结账处理退1号101 王五的物业费", "5101", "1001"}));
    EXPECT_EQ(Money::fromVariant(voucherLines[0].value("金额")), Money::fromInteger(100));
    EXPECT_EQ(db().scalar("SELECT 结账 FROM 业主表 WHERE ZH_ID = ?", {householdId}).toInt(), 1);

    EXPECT_EQ(w->Combo5->findText("0001"), -1);
    // The grid has been listed again: 202406 is gone, and OK marks the three rows that now have a
    // settlement date, 202403 to 202405. The collected January row and the unchanged February row
    // show nothing.
    EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList({"", "", "OK", "OK", "OK"}));
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_FALSE(w->Command2->isEnabled());
}

TEST_F(SettlementPostingTest, TheVoucherSerialContinuesTheLargestAndMovesPastATakenNumber)
{
    workedExample();
    // The largest serial is 5, held by another department, so 6 comes next. The number
    // 2024-D1-000006 already exists on a voucher without a serial, so the posting has to move on
    // to 7.
    exec("INSERT INTO 报销单表 (报销单编号, 部门代号, 流水号) VALUES ('2024-D9-000005', 'D9', 5)");
    exec("INSERT INTO 报销单表 (报销单编号, 部门代号, 流水号) VALUES ('2024-D1-000006', 'D1', NULL)");
    auto w = ready();
    w->Command2_Click();
    EXPECT_EQ(wyzj("202403").text("退款凭证编号"), "2024-D1-000007");
    EXPECT_EQ(db().scalar("SELECT 流水号 FROM 报销单表 WHERE 报销单编号 = '2024-D1-000007'").toInt(), 7);
}

TEST_F(SettlementPostingTest, WithoutACardTheQuestionDecides)
{
    workedExample();
    exec("DELETE FROM 银行卡设置");
    auto w = ready();
    w->Combo10->setListIndex(1);   // the same lookup: no card
    messages_.clear();
    const QString before = written();
    messages_.answer(vb::vbNo);
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"报销人的卡号未设置, 是否继续结账?"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo);
    EXPECT_EQ(written(), before);
    messages_.clear();
    // The refusal left the screen as it was, so the same classification can be posted on the
    // second press. The voucher then has an empty card number but still names the claimant.
    messages_.answer(vb::vbYes);
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"报销人的卡号未设置, 是否继续结账?", "结账处理完成"}));
    const Row voucher = *db().queryOne("SELECT 银行卡号, 报销人 FROM 报销单表");
    EXPECT_TRUE(voucher.text("银行卡号").isEmpty());
    EXPECT_EQ(voucher.text("报销人"), "李收");
}

// 结账确定 past the real question box: the posting's wait for another workstation's lock is told
// over the main window the box returned to, and the posting completes once the lock goes.
TEST_F(SettlementPostingTest, AWaitAfterTheCardQuestionIsSeen)
{
    workedExample();
    exec("DELETE FROM 银行卡设置");
    auto w = ready();
    w->Combo10->setListIndex(1);
    const DbWaitSeen seen = ProbeDbWait(*w, connectionString(), "WYZJ", [&] { w->Command2_Click(); }, "是(&Y)");
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.inside);
    // These texts come from the boxes the probe saw, not from messages_. The completion message
    // after the question shows that the posting went through to its end.
    EXPECT_EQ(seen.boxes, QStringList({"报销人的卡号未设置, 是否继续结账?", "结账处理完成"}));
}

TEST_F(SettlementPostingTest, NoClearingWritesOnlyAdjustmentsDeletionsAndTheMark)
{
    workedExample();
    auto w = openOnHousehold();
    // With the last argument true, the January row is not collected and the March row not
    // refunded. No receipt or voucher arises, which is why neither a number nor a payment method
    // is needed.
    classify(*w, QDate(2024, 3, 10), QDate(2024, 5, 20), true);
    w->Command2_Click();   // no receipt chosen: no check runs
    EXPECT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
    // Five rows remain of six, 202406 being deleted. The first three are as planted, and the two
    // adjusted ones carry the settlement and adjustment dates.
    EXPECT_EQ(rowsState(), "202401//////;202402/2024-01-10/////;202403/2024-01-10/////;"
                           "202404///2024-03-10/2024-05-20//;202405///2024-03-10/2024-05-20//");
    // The counts read: no issued receipt, no receipt line, no voucher, no voucher line, settled
    // mark 1.
    EXPECT_TRUE(written().endsWith(" | 0 0 0 0 1"));
}

TEST_F(SettlementPostingTest, ATypedNumberGoesOnTheRowsWithItsBlanksAndNoReceipt)
{
    receivable(householdId, "01", "202401", "100");
    auto w = openOnHousehold();
    classify(*w, QDate(2024, 3, 10), QDate(2024, 5, 20));
    w->Combo1->setListIndex(0);
    w->Option3[1]->click();
    // Blanks around a typed number are stored as they are, although a number of blanks alone is
    // refused. The book column receives a fixed text in place of a book number.
    w->Text7->setText(" X9 ");
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
    const Row r = *db().queryOne("SELECT 发票号码, 票据入库单编号 FROM WYZJ");
    EXPECT_EQ(r.text("发票号码"), " X9 ");
    EXPECT_EQ(r.text("票据入库单编号"), "无票据管理(联网开票)");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据开票数据").toInt(), 0);
}

TEST_F(SettlementPostingTest, ExactSumsGoOnTheReceiptAndItsLine)
{
    // Three times 33.3333 is 99.9999, which the total box rounds to 100.00. A posting that read
    // the displayed total would be off by 0.0001, so the receipt and its line must take the exact
    // sum.
    for (const char* month : {"202401", "202402", "202403"}) receivable(householdId, "01", month, "33.3333");
    auto w = openOnHousehold();
    classify(*w, QDate(2024, 4, 1), QDate(2024, 4, 1));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 5), "99.9999");
    EXPECT_EQ(w->Text2[0]->text(), "100.00");
    chooseReceipt(*w);
    w->Command2_Click();
    const Money exact = *Money::parse(QStringLiteral("99.9999"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE 票据编号 = '0001'")), exact);
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据开票数据")), exact);
}

TEST_F(SettlementPostingTest, PostingBeforeAnyHouseholdOnlyReportsCompletion)
{
    workedExample();
    auto w = openSettlement();
    const QString before = written();
    // The button is enabled before any household is chosen. With no rows classified there is
    // nothing to check or write, so neither the receipt nor the method is asked for.
    ASSERT_TRUE(w->Command2->isEnabled());
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
    EXPECT_EQ(written(), before);
}

// ---- What a second workstation did meanwhile leaves nothing written.

TEST_F(SettlementPostingTest, ARowPaidOrAddedMeanwhileIsNamedAndListedAgain)
{
    workedExample();
    const struct {
        std::function<void()> meanwhile;
        QString line;
    } cases[] = {
        {[&] { exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-06-19 10:00:00', 发票号码 = '9' WHERE ZJ_ID = ?", {ids["202401"]}); },
         "物业费 202401 100.00"},
        {[&] { receivable(householdId, "01", "202407", "12.5"); }, "物业费 202407 12.50"},
    };
    // The first case's payment stays in the database during the second. It causes no message
    // there, because ready() opens a new screen that lists 202401 as already paid.
    for (const auto& c : cases) {
        auto w = ready();
        c.meanwhile();
        // Taken after the other workstation's change, so that the comparison covers what this
        // posting writes and nothing else.
        const QString before = written();
        w->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"下列应收款已被收取或已被修改，请重新选择：\n" + c.line}));
        EXPECT_EQ(written(), before);
        // One grid row is the header. The match with the table shows that the rows were read
        // again; posting stays disabled because the new rows have not been classified.
        EXPECT_EQ(w->MSFlexGrid1->rows() - 1, int(db().scalar("SELECT count(*) FROM WYZJ").toInt()));
        EXPECT_FALSE(w->Command2->isEnabled());
        messages_.clear();
    }
}

TEST_F(SettlementPostingTest, AReceiptTakenMeanwhileIsReportedAndTheNumbersListedAgain)
{
    workedExample();
    auto w = ready();
    // Another workstation issues 0001 for a line of another item.
    exec("UPDATE 票据 SET 开票日期 = '2024-06-20', 金额 = 10 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常)"
         " SELECT ID, 入库单编号, 票据编号, '其他', 10, 1 FROM 票据 WHERE 入库单编号 = 'B1' AND 票据编号 = '0001'");
    const QString before = written();
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"票据【B1 0001】已被使用，收费处理失败，请核对！"}));
    EXPECT_EQ(written(), before);
    EXPECT_EQ(w->Combo5->findText("0001"), -1);
    // The next free number is chosen at once and the button stays enabled, since the receivables
    // themselves have not changed and the classification still holds.
    EXPECT_EQ(w->Combo5->Text(), "0002");
    EXPECT_TRUE(w->Command2->isEnabled());
}

TEST_F(SettlementPostingTest, AFailingSettledMarkLeavesNothing)
{
    workedExample();
    auto w = ready();
    const QString before = written();
    // The hook throws while the settled mark is being written, so whatever the posting had written
    // by then must be undone with it.
    SetSettlementMarkHook([](Db&) { throw std::runtime_error("mark failed"); });
    w->Command2_Click();
    // Cleared straight after the press, so that the throwing hook does not outlive this posting.
    SetSettlementMarkHook(nullptr);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith("mark failed"));
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(w->Command2->isEnabled());
}

TEST_F(SettlementPostingTest, ARowIssuedOnAReceiptBeforePaymentRefusesCollectionAndDeletion)
{
    workedExample();
    // One month from the collected class and one from the deleted class: a receipt number on an
    // unpaid row blocks both.
    for (const char* month : {"202401", "202406"}) {
        exec("UPDATE WYZJ SET 发票号码 = '77', 票据入库单编号 = 'B9' WHERE ZJ_ID = ?", {ids[month]});
        auto w = ready();
        const QString before = written();
        w->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList({QString("下列应收款已开具票据，不能结账处理：\n物业费 %1 100.00").arg(month)}));
        EXPECT_EQ(written(), before);
        // Removing the number again matters, because otherwise 202401 would be named in the second
        // round too.
        exec("UPDATE WYZJ SET 发票号码 = NULL, 票据入库单编号 = NULL WHERE ZJ_ID = ?", {ids[month]});
        messages_.clear();
    }
}

} // namespace

namespace {

TEST_F(SettlementPostingTest, PostsTheDraftNotTheCellsAndRefusesAJunkVoucherAmount)
{
    workedExample();
    auto w = ready();
    w->Option1[1]->setChecked(true);
    w->Option2[0]->setChecked(true);
    w->DTPicker2->setDate(QDate(2024, 6, 18));
    // A line typed below the refund group: junk in its amount is refused, never posted as 0.
    w->Text1[1]->setText("补充退款");
    w->Text3[1]->setText("5102");
    w->Text5[1]->setText("12,50");
    const QString before = written();
    w->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"借方金额“12,50”不是金额，请重新输入！"}));
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(w->Command2->isEnabled());
    // The grid's cells altered behind the draft's back change nothing that is posted.
    w->Text5[1]->setText("7.5");
    // Columns 0, 5 and 7 are item, amount and account. The posted line must still read 物业费, 100
    // and 5101, and the emptied account must not set off the account check.
    w->MSFlexGrid2->setTextMatrix(1, 0, "别的");
    w->MSFlexGrid2->setTextMatrix(1, 5, "1");
    w->MSFlexGrid2->setTextMatrix(1, 7, "");
    messages_.clear();
    w->Command2_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"结账处理完成"}));
    const Row line = *db().queryOne("SELECT * FROM 票据开票数据");
    EXPECT_EQ(QStringList({line.text("项目"), line.text("科目代号")}), QStringList({"物业费", "5101"}));
    EXPECT_EQ(Money::fromVariant(line.value("金额")), Money::fromInteger(100));
    QStringList voucherLines;
    for (const Row& r : db().query("SELECT 摘要, 科目代号, 金额 FROM 报销单明细"))
        voucherLines << r.text(0) + u' ' + r.text(1) + u' ' + Money::fromVariant(r.value(2))->toString();
    // The query has no ORDER BY, so the lines are sorted here before the comparison.
    voucherLines.sort();
    EXPECT_EQ(voucherLines, QStringList({"结账处理退1号101 王五的物业费 5101 100.00", "补充退款 5102 7.50"}));
}

} // namespace
