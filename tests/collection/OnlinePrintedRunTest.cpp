// The paper and custom-receipt runs of the online invoicing screen, with the print screens
// replaced by a recorder: what each print screen is handed, what lands after its answer, and
// that a print whose posting is refused is reported, never counted as success.
#include "OnlineScreenFixture.h"
#include "RecordingPrinters.h"

#include "receipts/einvoice/EInvoiceSimulator.h"

namespace {

// Runs the invoicing window with its print screens replaced by a recorder that the tests can make
// act as a user, a printer or another workstation. The window hands the recorder its prepared
// data, whilePrinting changes the database as the real screen or a rival would, and the reply
// tells the window which receipt was used. Only then does the window post the order, so a receipt
// can be issued while its receivables are already gone. The tests therefore compare the complete
// messages, the receipts and the receivables after each run.
const QString kOnlineShareFailed = QStringLiteral("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");

// The helpers come in two kinds: ticked() brings the window to the point just before the issue
// button, and stampNext() and storedByTheScreen() do to the receipt tables what the two print
// screens do.
class OnlinePrintedRunTest : public OnlineScreenFixture {
protected:
    void SetUp() override
    {
        OnlineScreenFixture::SetUp();
        // The rate of 6 is a percentage. A receivable of 100 has a net of 100 / 1.06 = 94.34 and a
        // tax of 5.66, the figures behind the totals checked in the tests.
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, SKDH, SKXM, 应税科目) VALUES ('01', '101', 6, 'SK1', '物业服务', '2221')");
    }
    // The window on estate 01 with every listed order ticked, in the mode of Option3(mode).
    std::unique_ptr<frm线上收费开票处理> ticked(int mode, RecordingPrinters*& printers)
    {
        // The window takes ownership of the recorder, and the raw pointer handed back is for the
        // test's use only: it is valid no longer than the returned window. It is replaced before
        // an estate is chosen, so no real print screen can open.
        auto w = std::make_unique<frm线上收费开票处理>();
        auto owned = std::make_unique<RecordingPrinters>();
        printers = owned.get();
        w->SetReceiptPrinters(std::move(owned));
        choose(*w, "01 阳光花园");
        w->Combo7->setListIndex(0);
        w->Combo6->setListIndex(0);
        w->Option3[size_t(mode)]->setChecked(true);
        // Clicking a cell in column 4 toggles the order's tick, so the orders to be invoiced must
        // be listed before this loop runs.
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) clickCell(w->MSFlexGrid1, r, 4, [&] { w->MSFlexGrid1_Click(); });
        return w;
    }
    // The VAT invoice screen's part: the next blank receipt of RK1 located and stamped issued.
    void stampNext(RecordingPrinters& printers)
    {
        // The lowest blank number is taken, so successive orders of a run get 1, then 2. Once
        // stamped, a receipt is no longer blank and the next call passes over it.
        const auto row = db().queryOne("SELECT ID, 票据编号 FROM 票据 WHERE 入库单编号 = 'RK1' AND 开票日期 IS NULL "
                                       "ORDER BY 票据编号 LIMIT 1");
        ASSERT_TRUE(row);
        exec("UPDATE 票据 SET 开票日期 = '2024-05-06' WHERE ID = ?", {row->toLongLong("ID")});
        // The reply carries the book, the number and the receipt's ID. The last member, empty
        // here, is for receivables that were found taken.
        printers.reply = {"RK1", row->text("票据编号"), row->toLongLong("ID"), {}};
    }
    // The custom-receipt screen's part: its receipt ZB 00000001 stored issued with its line.
    void storedByTheScreen(const QString& amount)
    {
        // The receipt is stored as issued before the window posts anything, so a refusal
        // afterwards has a receipt to deal with.
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额) VALUES ('ZB', '00000001', '2024-05-06', ?)", {amount});
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, 'ZB', '00000001', '物业费', ?, 0)", {id, amount});
    }
    // Counts any invoice number, including the 'X' a test writes for another workstation, so it
    // shows what a run did only for households the test has not altered itself.
    int invoiced(qint64 household) { return value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL AND ZH_ID = ?", {household}).toInt(); }
};

TEST_F(OnlinePrintedRunTest, PaperRunPrintsEachOrderAndSavesItsAnswer)
{
    stockBook({"1", "2", "3"});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100", "50.5"});
    paidOrder("A2", li, {"100"});
    RecordingPrinters* printers = nullptr;
    auto w = ticked(1, printers);
    // The recorder has one place for the prepared data, so each order's data is copied while it is
    // being printed; afterwards only the last would be left to check.
    std::vector<vat_files::VatFileInvoicePreparation> handed;
    printers->whilePrinting = [&] {
        handed.push_back(*printers->file);
        stampNext(*printers);
    };
    messages_.clear();
    // The answer is queued before the click, because the question is asked and answered within it.
    messages_.answer(vb::vbYes);
    w->Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要开具 2 张纸质发票吗？", "纸质发票开具成功！"}));
    ASSERT_EQ(handed.size(), 2u);
    const vat_files::VatFileInvoicePreparation& first = handed[0];
    EXPECT_EQ(first.mode, "前台收款");
    EXPECT_EQ(first.officeText, "01 阳光花园");
    EXPECT_EQ(first.buyer.name, "王一");
    // The tax is rounded line by line and then added: 5.66 on 100 and 2.86 on 50.50 make 8.52.
    EXPECT_EQ(first.totalsText, "价税合计：150.50元     税额：8.52元");
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines[0].name, "物业服务");
    EXPECT_EQ(first.lines[1].unitPriceIncludingTax, "50.50");
    EXPECT_EQ(first.lines[1].amountIncludingTax, "50.50");
    EXPECT_EQ(first.lines[1].tax, "2.86");
    EXPECT_EQ(first.lines[1].goodsCode, "SK1");
    EXPECT_EQ(handed[1].buyer.name, "李二");

    // Each order on its own stamped receipt, with its lines and receivables.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'RK1' AND 发票号码 = '1' AND ZH_ID = ?", {wang}).toInt(), 2);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'RK1' AND 发票号码 = '2' AND ZH_ID = ?", {li}).toInt(), 1);
    EXPECT_EQ(value("SELECT 金额 FROM 票据 WHERE 票据编号 = '1'").toString().toDouble(), 150.5);
    EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK1' AND 票据编号 = '1'").toInt(), 2);
    // Issued orders leave both grids, which keep only the header, and the count of ticked orders
    // goes back to 0.
    EXPECT_EQ(w->MSFlexGrid4->rows(), 1);
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->Text4->text(), "0");
}

TEST_F(OnlinePrintedRunTest, PaperRunStopsAtACancelOrARefusedPosting)
{
    stockBook({"1", "2", "3"});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100"});
    paidOrder("A2", li, {"100"});
    struct Case {
        const char* name;
        bool cancel;           // the print screen closed without an answer
        bool takenMeanwhile;   // the order invoiced elsewhere while it printed
        QStringList messages;
    };
    // Both cases use the same two orders, so the cancelled one must come first: it leaves the
    // receivables and receipt 1 free. The second case then stamps RK1 1, the receipt its message
    // names, and marks 王一's row as taken.
    const Case cases[] = {
        {"cancelled", true, false, {"您确定要开具 2 张纸质发票吗？", "您取消了纸质发票开具！"}},
        {"refused after the print", false, true,
         {"您确定要开具 2 张纸质发票吗？", "下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 100.00\n\n已打印的票据【RK1 1】已作废",
          kOnlineShareFailed, "纸质发票开具失败，请检查原因！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinters* printers = nullptr;
        auto w = ticked(1, printers);
        int prints = 0;
        printers->whilePrinting = [&] {
            ++prints;
            // A cancelled screen returns before anything is stamped, so the run has no receipt to
            // void.
            if (c.cancel) return;
            stampNext(*printers);
            if (c.takenMeanwhile) exec("UPDATE WYZJ SET 发票号码 = 'X' WHERE ZH_ID = ?", {wang});
        };
        if (c.cancel) printers->reply = {};
        messages_.clear();
        messages_.answer(vb::vbYes);
        w->Command3->click();
        EXPECT_EQ(messages_.texts(), c.messages);
        EXPECT_EQ(prints, 1);   // the run stops at the first order
        EXPECT_EQ(invoiced(li), 0);
        // In the second case 王一's row holds the number 'X' of the other workstation, but no book.
        // Looking for the book RK1 shows that the refused posting left nothing on any row.
        EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'RK1'").toInt(), 0);
        EXPECT_EQ(value("SELECT count(*) FROM 票据开票数据").toInt(), 0);
        EXPECT_EQ(w->Text4->text(), "0");
    }
}

// The order invoiced at another workstation while the VAT screen was open: the screen's export
// claim, made for the order's rows as its posting would stamp them, is refused; nothing is exported
// or stamped, the rows are named and the run stops.
TEST_F(OnlinePrintedRunTest, PaperRunRefusedAtTheExportClaimNamesTheOrdersRows)
{
    stockBook({"1", "2"});
    const qint64 wang = household("王一", "101");
    paidOrder("A1", wang, {"100"});
    RecordingPrinters* printers = nullptr;
    auto w = ticked(1, printers);
    // The order is taken first and the claim made afterwards, within the same print. The claim
    // uses the purpose the window prepared, which is how it finds that the order's rows have
    // changed.
    printers->whilePrinting = [&] {
        exec("UPDATE WYZJ SET 发票号码 = 'X' WHERE ZH_ID = ?", {wang});
        data::receipts::ExportClaimRequest request;
        request.documentNo = "700000051";
        request.purpose = printers->file->purpose;
        request.holder = data::claims::ThisRunHolder("张敏");
        const auto made = data::receipts::ClaimExport(db(), request);
        ASSERT_TRUE(std::holds_alternative<data::receipts::ExportClaimRefused>(made));
        printers->reply = {};
        // The rows named by the refused claim travel back in the reply without a receipt. That
        // makes the window list them and report a failure, where an entirely empty reply would
        // count as a cancel.
        printers->reply.taken = std::get<data::receipts::ExportClaimRefused>(made).taken;
    };
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要开具 1 张纸质发票吗？", "下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 100.00",
                                              "纸质发票开具失败，请检查原因！"}));
    EXPECT_EQ(printers->file->purpose.orderNo, "A1");
    // A refused claim must leave no entry, or it would stand in the way of the next attempt. No
    // receipt is stamped either, so the message has no sentence about a voided one.
    EXPECT_EQ(value("SELECT count(*) FROM 外部操作认领").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 0);
}

TEST_F(OnlinePrintedRunTest, CustomRunPrintsOneOrderOnTheChosenLayout)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '收据', 0, 0)");
    // The two layouts differ in 票据管理: ZD has 1 and works with a receipt type, ZB has 0 and numbers
    // its own receipts. The choice decides below whether a receipt type is handed over.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D9', '簿式', 'ZD', 1), ('D1', '自编', 'ZB', 0)");
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    // Two receivables of the same item and amount, so that the receipt can show one line with the
    // quantity 2.
    paidOrder("A1", wang, {"100", "100"});
    paidOrder("A2", li, {"100"});
    RecordingPrinters* printers = nullptr;
    {
        // Two orders are ticked, and this mode stops before it asks for confirmation. The window
        // is closed at the end of the block, so the next one starts with fresh ticks.
        auto w = ticked(3, printers);
        messages_.clear();
        w->Command3->click();
        EXPECT_EQ(messages_.texts(), QStringList({"选择打印自定义票据时，\r\n一次只允许对一个交易订单进行开票处理！"}));
        EXPECT_TRUE(w->Picture6->isHidden());
    }
    auto w = ticked(3, printers);
    clickCell(w->MSFlexGrid1, 2, 4, [&] { w->MSFlexGrid1_Click(); });   // only A1 stays ticked
    // The header and one row: unticking A2 also took its receivable lines out.
    ASSERT_EQ(w->MSFlexGrid4->rows(), 2);
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要开具 1 张自定义票据吗？"}));
    EXPECT_FALSE(w->Picture6->isHidden());
    EXPECT_FALSE(w->Check6->isChecked());
    EXPECT_EQ(w->Command16->text(), "打印自定义票据");
    EXPECT_EQ(w->Text5[0]->text(), "王一");

    // A plain receipt type prints nothing; a layout of books is handed its type.
    printers->reply = {};
    w->Combo3->setListIndex(w->Combo3->findText("01 收据"));
    messages_.answer(vb::vbYes);
    w->Command16->click();
    // The confirmation was given, yet nothing reached the recorder, so it is the chosen type that
    // ends the run.
    EXPECT_FALSE(printers->custom);
    w->Combo3->setListIndex(w->Combo3->findText("ZD 簿式"));
    messages_.answer(vb::vbYes);
    w->Command16->click();
    ASSERT_TRUE(printers->custom);
    EXPECT_EQ(printers->custom->receiptType, "ZD 簿式");
    // A reply without a receipt posts nothing and keeps the panel open, so the same order can be
    // printed again with another layout.
    EXPECT_FALSE(w->Picture6->isHidden());   // closed without printing: the panel waits
    EXPECT_EQ(invoiced(wang), 0);

    // The self-numbered layout: the screen stores its receipt, the order is posted on it.
    w->Combo3->setListIndex(w->Combo3->findText("ZB 自编"));
    // The receipt is stored first and then named in the reply by book and number, with 0 in place
    // of its ID. The posting must therefore find it by those two.
    printers->whilePrinting = [&] {
        storedByTheScreen("200");
        printers->reply = {"ZB", "00000001", 0, {}};
    };
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command16->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要【打印自定义票据】?", "自定义票据打印成功！"}));
    const auto& v = std::get<OnlineReceiptValues>(printers->custom->values);
    EXPECT_TRUE(printers->custom->receiptType.isEmpty());
    EXPECT_EQ(v.Combo3, "ZB 自编");
    EXPECT_EQ(v.Picture2Tag, QString::number(wang));
    // 200 / 1.06 = 188.68, which leaves a tax of 11.32 on the one line.
    EXPECT_EQ(v.tax, *Money::parse(u"11.32"));
    ASSERT_EQ(v.lines.size(), 1u);
    EXPECT_EQ(v.lines[0].数量, Money::fromInteger(2));
    EXPECT_EQ(v.lines[0].非日常, 0);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'ZB' AND 发票号码 = '00000001' AND ZH_ID = ?", {wang}).toInt(), 2);
    EXPECT_TRUE(w->Picture6->isHidden());
    EXPECT_EQ(w->MSFlexGrid4->rows(), 1);
    // A2 was only unticked, so it stays in the list of open orders while A1 is gone.
    EXPECT_EQ(column(w->MSFlexGrid1, 4), QStringList({"A2"}));
}

TEST_F(OnlinePrintedRunTest, CustomReceiptWhosePostingIsRefusedIsReported)
{
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自编', 'ZB', 0)");
    const qint64 wang = household("王一", "101");
    paidOrder("A1", wang, {"100"});
    RecordingPrinters* printers = nullptr;
    auto w = ticked(3, printers);
    messages_.answer(vb::vbYes);
    w->Command3->click();
    w->Combo3->setListIndex(w->Combo3->findText("ZB 自编"));
    // The rival invoice lands after the receipt is stored but before the window posts, the
    // narrowest moment in which a printed receipt can lose its order.
    printers->whilePrinting = [&] {
        storedByTheScreen("100");
        exec("UPDATE WYZJ SET 发票号码 = 'X' WHERE ZH_ID = ?", {wang});
        printers->reply = {"ZB", "00000001", 0, {}};
    };
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command16->click();
    ASSERT_FALSE(messages_.texts().isEmpty());
    // The failure has to be the last message, after the one that names the rows and the voided
    // receipt. A success message must not appear anywhere in between.
    EXPECT_EQ(messages_.texts().back(), kOnlineShareFailed);
    EXPECT_FALSE(messages_.texts().contains("自定义票据打印成功！"));
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'ZB'").toInt(), 0);
    // The receipt the screen stored stands for nothing: void, as the message naming the rows says.
    EXPECT_EQ(value("SELECT 作废原因 FROM 票据 WHERE 入库单编号 = 'ZB' AND 票据编号 = '00000001'").toString(), "打印失败");
    EXPECT_TRUE(messages_.texts().contains("下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 100.00\n\n已打印的票据【ZB 00000001】已作废"))
        << messages_.texts().join("|").toStdString();
    EXPECT_FALSE(w->LastInvoiceOk);
}

TEST_F(OnlinePrintedRunTest, AnOrderInvoicedAfterItsTickIssuesNothing)
{
    // The simulator counts the requests it gets, which lets the test prove that no e-invoice was
    // asked for. Its address goes into the settings before a window is opened.
    einvoice::EInvoiceSimulator simulator(tempPath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?)", {simulator.url()});
    stockBook({"1", "2"});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    struct Case {
        int mode;
        QString question;
        QString result;
    };
    const Case cases[] = {
        {0, "您确定要开具 2 张电子发票吗？", "电子发票开具失败，请检查原因！"},
        {1, "您确定要开具 2 张纸质发票吗？", "纸质发票开具失败，请检查原因！"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The first round leaves 李二's order open, and it would be listed again in the second.
        // Emptying the table gives each mode exactly two orders, and the running number keeps
        // their order numbers distinct.
        exec("DELETE FROM WYZJ");
        const QString first = QStringLiteral("A%1").arg(++n);
        paidOrder(first, wang, {"100"});
        paidOrder(QStringLiteral("B%1").arg(n), li, {"100"});
        frm线上收费开票处理::SetInvoicePause([] {});
        RecordingPrinters* printers = nullptr;
        auto w = ticked(c.mode, printers);
        // Another workstation, on a number typed without a book.
        exec("UPDATE WYZJ SET 发票号码 = 'X' WHERE 交易订单号 = ?", {first});
        messages_.clear();
        messages_.answer(vb::vbYes);
        w->Command3->click();
        // The question still speaks of 2 because the ticks were set before the change. The order
        // is read again when its turn comes, has no open receivables left, and the run ends there.
        EXPECT_EQ(messages_.texts(), QStringList({c.question, "您没有选择任何应收，不需要做收费！", c.result}));
        EXPECT_EQ(simulator.requests(), 0);
        EXPECT_FALSE(printers->file);
        // The second order was still free, yet it is not issued: a failure stops the run instead
        // of passing on to the next order.
        EXPECT_EQ(invoiced(li), 0);
        EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 0);
    }
}

TEST_F(OnlinePrintedRunTest, NoPrintRunNeedsAsManyFreeNumbersAsOrders)
{
    // Two blank numbers against three orders, one short. The check has to come before the first
    // posting, or two orders would be invoiced and the third left over.
    stockBook({"1", "2"});
    for (int i = 0; i < 3; ++i) paidOrder(QStringLiteral("A%1").arg(i), household(QStringLiteral("户%1").arg(i), QString::number(101 + i)), {"100"});
    RecordingPrinters* printers = nullptr;
    auto w = ticked(2, printers);
    messages_.answer(vb::vbYes);
    w->Command3->click();
    // The receipt type is chosen before the book, and the two free numbers are then listed in
    // Combo8. The count is asserted here so that the refusal below cannot come from an empty list.
    w->Combo3->setListIndex(0);
    w->Combo3_Click();
    w->Combo5->setListIndex(0);
    ASSERT_EQ(w->Combo8->ListCount(), 2);
    messages_.clear();
    // The first confirmation was used up by Command3, so the question of Command16 needs an answer
    // of its own.
    messages_.answer(vb::vbYes);
    w->Command16->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要【不打印票据】?", "所选择的票据簿中票据数量小于要开票的张数，请重新选择票据簿！"}));
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), 0);
    // The panel stays open, so another book can be chosen without ticking the orders again.
    EXPECT_FALSE(w->Picture6->isHidden());
}

} // namespace
