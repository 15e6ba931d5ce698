// The print screen's flow: numbering or taking a blank receipt, printing, the cashier's answer,
// reprints, voids, leaving, and the outcome handed back.
#include "CustomReceiptFixture.h"
#include "platform/Program.h"
#include "receipts/ReceiptsScreens.h"

namespace {

// A printer that fails once text reaches the page.
class CustomFailingPrinter : public RecordingCanvas {
protected:
    // The base class still records the document itself, so a test can see how it ended. Throwing
    // at the text and not at the start puts the failure in the middle of an open document.
    void drawText(const QPointF&, const QString&, const CanvasFont&, const QColor&) override { throw CanvasError("打印机脱机"); }
};

// Drives the screen through its click handlers, with the answers to message boxes queued before
// the click that raises them. The two formats stand for the two ways to a number: 收据A numbers its
// receipts itself under its code A1 and adds a row, while 收据B fills a blank receipt that is
// already in a book.
class CustomPrintScreenTest : public CustomReceiptFixture {
protected:
    void SetUp() override
    {
        CustomReceiptFixture::SetUp();
        addFormat("收据A", "A1", false, fullFields(2));
        addFormat("收据B", "ZB", true, fullFields(2));
        // The books carry ZB, the code of the book-managed format, and the two inserts after this
        // one tie them to department 0101.
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK1', 'ZB'), ('RK2', 'ZB')");
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', '0101')");
        // RK2 goes in before RK1, so a list that starts with RK1 has been sorted and does not just
        // follow the order of insertion.
        exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('L1', 'RK2'), ('L1', 'RK1')");
        // The numbers are out of order for the same reason. RK1 gets three blank receipts, which
        // the row counts in the tests include, and RK2 gets none.
        for (const char* n : {"00000002", "00000001", "00000003"}) exec("INSERT INTO 票据 (票据编号, 入库单编号) VALUES (?, 'RK1')", {n});
    }

    static FrontDeskReceiptValues frontDesk(const QString& type)
    {
        FrontDeskReceiptValues v;
        v.Combo2 = type;
        v.Combo1 = "现金";
        v.DTPicker1 = QDate(2024, 5, 4);
        v.Text5_0 = "王五";
        v.tax = *Money::parse(u"1.5");
        // The lines add up to 30 with a tax of 1.5. One comes from the receivables and the other
        // does not.
        v.lines = {deskLine({"物业费", "", "", "1", "25", "25", "0.06", "1.5"}, true), deskLine({"水费", "", "", "1", "5", "5", "0", "0"}, false)};
        return v;
    }
    std::unique_ptr<frm自定义票据打印> selfNumbered() { return open({"", frontDesk("A1 收据A")}); }
    // The receipt type in front is what makes the screen offer books and numbers. The same format
    // opened without it has no number to print on.
    std::unique_ptr<frm自定义票据打印> fromBook() { return open({"ZB 收据", frontDesk("ZB 收据B")}); }
    // The screen alone stores receipts whose receivable lines its caller then pays.
    void printedAlone(const QStringList& receipts)
    {
        // The waiver names single receipts by book and number, so each test has to list the ones
        // it issues.
        for (LedgerRule rule : {LedgerRule::ReceiptLinesArePaid, LedgerRule::ReceiptPaysSomething})
            waiveLedgerRule(rule, receipts, "the print screen alone: its caller posts the receivables of the lines");
    }
    Row receipt(const QString& book, const QString& number)
    {
        // The result is dereferenced at once, so the receipt has to exist. Where a test expects
        // none, it counts rows instead.
        return *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number});
    }
};

TEST_F(CustomPrintScreenTest, SelfNumberedPrintedWell)
{
    printedAlone({LedgerReceipt("A1", "00000001")});
    const auto s = selfNumbered();
    ASSERT_TRUE(s->Command1->isEnabled());
    // A format that numbers itself offers no choice of book or number.
    EXPECT_FALSE(s->Command4->isVisibleTo(s.get()));
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否正常打印票据了？"}));
    EXPECT_EQ(s->outcome().book, "A1");
    EXPECT_EQ(s->outcome().number, "00000001");
    EXPECT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(field(*s, "票据编号"), "00000001");
    // The number is on the printed page and not just in the outcome, so it has to be assigned
    // before the page is drawn.
    EXPECT_NE(printer_.findText("00000001"), nullptr);
    ASSERT_EQ(printer_.documents().size(), 1u);
    EXPECT_TRUE(printer_.documents()[0].ended);
    const Row r = receipt("A1", "00000001");
    EXPECT_EQ(r.text("付款人"), "王五");
    // 25 + 5 = 30, taken from the lines. Each line also has its own row in 票据开票数据, hence the count
    // of 2.
    EXPECT_EQ(*Money::fromVariant(r.value("金额")), Money::fromInteger(30));
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ?", {r.toLongLong("ID")}), 2);
}

TEST_F(CustomPrintScreenTest, SelfNumberedBadPrintThenReprintOrLeave)
{
    const auto s = selfNumbered();
    messages_.answer(vb::vbNo);
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否正常打印票据了？", "请确认打印机处于正常,然后按[重新打印]按钮"}));
    EXPECT_EQ(s->Command1->text(), "重新打印");
    // The receipt is stored by now, but the outcome stays empty until the cashier confirms the
    // print, so the caller does not treat it as issued.
    EXPECT_FALSE(s->outcome().printed());

    messages_.clear();
    messages_.answer(vb::vbNo);
    messages_.answer(vb::vbNo);
    s->Command1_Click();   // the reprint writes nothing
    s->Command2_Click();   // 退出, and No: the screen stays
    EXPECT_EQ(messages_.texts().last(), "确认不再重新打印票据？\n如果您选择[是]，系统将自动作废该票据");
    // Three blanks from SetUp plus the one receipt make 4, and its two lines make 2. Both counts
    // are the same as after the first print, while the printer has seen two documents.
    EXPECT_EQ(count("SELECT count(*) FROM 票据"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 2);
    EXPECT_EQ(printer_.documents().size(), 2u);
    // 0 means that the dialog has been neither accepted nor rejected, so it is still open.
    EXPECT_EQ(s->result(), 0);

    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(s->result(), QDialog::Rejected);
    EXPECT_FALSE(s->outcome().printed());
    const Row r = receipt("A1", "00000001");
    // Leaving after a bad print voids the stored receipt. It records the day alone and the name of
    // the cashier, unlike the void button, which writes another reason, a time and the user's
    // code.
    EXPECT_EQ(r.text("作废原因"), "打印失败");
    EXPECT_EQ(r.text("作废日期"), "2024-05-06");
    EXPECT_EQ(r.text("作废人"), "李四");
}

TEST_F(CustomPrintScreenTest, FailingVoidOnLeavingKeepsTheScreenOpen)
{
    printedAlone({LedgerReceipt("A1", "00000001")});
    const auto s = selfNumbered();
    messages_.answer(vb::vbNo);
    s->Command1_Click();
    // Renamed after printing, so that the void is the step that fails. The name is put back before
    // the receipt is read again.
    exec("ALTER TABLE 票据 RENAME TO 票据_hidden");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    exec("ALTER TABLE 票据_hidden RENAME TO 票据");
    EXPECT_EQ(messages_.shown().size(), 2u);   // the question, then the error box
    EXPECT_EQ(s->result(), 0);
    EXPECT_EQ(s->Command1->text(), "重新打印");
    // The void did not happen, and the screen still offers the reprint. The cashier can therefore
    // try again, and no receipt is left behind unnoticed.
    EXPECT_TRUE(receipt("A1", "00000001").isNull("作废日期"));
}

TEST_F(CustomPrintScreenTest, SelfNumberedReprintThenYesHandsTheSameNumber)
{
    printedAlone({LedgerReceipt("A1", "00000001")});
    const auto s = selfNumbered();
    messages_.answer(vb::vbNo);
    // Answers the request to check the printer, which comes between the two print questions. The
    // Yes after it is meant for the second question.
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    s->Command1_Click();
    EXPECT_EQ(s->outcome().number, "00000001");
    // The reprint uses the stored receipt again, so one number stands for both pages.
    EXPECT_EQ(count("SELECT count(*) FROM 票据 WHERE 入库单编号 = 'A1'"), 1);
}

TEST_F(CustomPrintScreenTest, LimitAndDatabaseFailureLeaveTheScreenReady)
{
    printedAlone({LedgerReceipt("A1", "00000001")});
    // With 30000 already taken as the highest 流水号, the next number would be 30001, past the limit.
    exec("INSERT INTO 票据 (票据编号, 入库单编号, 流水号) VALUES ('00030000', 'A1', 30000)");
    const auto s = selfNumbered();
    s->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "自定义格式票据编号已超过最大值30000,请设置新的格式！");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_TRUE(printer_.documents().empty());
    EXPECT_TRUE(s->Command1->isEnabled());

    // With that row gone, numbering starts at 1 again.
    exec("DELETE FROM 票据 WHERE 入库单编号 = 'A1'");
    // Makes the writing of the lines fail. The receipt and its lines have to be stored together or
    // not at all, so no row may remain under A1.
    exec("ALTER TABLE 票据开票数据 RENAME TO 票据开票数据_hidden");
    messages_.clear();
    s->Command1_Click();
    exec("ALTER TABLE 票据开票数据_hidden RENAME TO 票据开票数据");
    EXPECT_EQ(messages_.shown().size(), 1u);   // the error box; no print question
    EXPECT_TRUE(printer_.documents().empty());
    EXPECT_EQ(count("SELECT count(*) FROM 票据 WHERE 入库单编号 = 'A1'"), 0);
    // Still the first print and not a reprint, since nothing was stored. The next click gets
    // 00000001, so the failed attempt has not used up a number.
    EXPECT_EQ(s->Command1->text(), "打印");
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(s->outcome().number, "00000001");
}

TEST_F(CustomPrintScreenTest, FailingPrinterIsKilledAndLeadsToReprint)
{
    printedAlone({LedgerReceipt("A1", "00000001")});
    CustomFailingPrinter failing;
    // The override has to be in place before the click and last until the printing is over.
    PrinterOverride use(failing);
    const auto s = selfNumbered();
    s->Command1_Click();
    // The cashier is not asked whether the print went well. The printer's own error is shown and
    // then the same request that follows a No, because the receipt is already stored and has to be
    // reprinted or voided.
    EXPECT_EQ(messages_.texts(), QStringList({"打印机脱机", "请确认打印机处于正常,然后按[重新打印]按钮"}));
    ASSERT_EQ(failing.documents().size(), 1u);
    EXPECT_TRUE(failing.documents()[0].killed);
    EXPECT_EQ(s->Command1->text(), "重新打印");
}

TEST_F(CustomPrintScreenTest, BookReceiptChosenPrintedAndHandedBack)
{
    printedAlone({LedgerReceipt("RK1", "00000002")});
    const auto s = fromBook();
    EXPECT_TRUE(s->Command4->isVisibleTo(s.get()));
    // For a book the print button waits until a number has been confirmed with Command5.
    EXPECT_FALSE(s->Command1->isEnabled());
    ASSERT_EQ(s->Combo1->ListCount(), 2);
    EXPECT_EQ(s->Combo1->List(0), "RK1 收据");
    ASSERT_EQ(s->Combo2->ListCount(), 3);
    EXPECT_EQ(s->Combo2->List(0), "00000001");
    // The first number is taken into the receipt on loading, before anything is confirmed.
    EXPECT_EQ(s->mReceiptNo, "00000001");
    s->Command4_Click();
    EXPECT_TRUE(s->Picture4->isVisibleTo(s.get()));
    // The index counts from 0, so 1 picks 00000002. Picking another number than the preset one
    // shows that the choice reaches the receipt.
    s->Combo2->setListIndex(1);
    s->Command5_Click();
    EXPECT_FALSE(s->Picture4->isVisibleTo(s.get()));
    EXPECT_TRUE(s->Command1->isEnabled());

    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(s->outcome().book, "RK1");
    EXPECT_EQ(s->outcome().number, "00000002");
    EXPECT_EQ(field(*s, "票据编号"), "<打印完成后自动生成>");   // a book's number is not written into the box
    const Row r = receipt("RK1", "00000002");
    EXPECT_EQ(r.text("开票日期"), "2024-05-04");
    EXPECT_EQ(*Money::fromVariant(r.value("税额")), *Money::parse(u"1.5"));
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ? AND 入库单编号 = 'RK1' AND 票据编号 = '00000002'", {r.toLongLong("ID")}), 2);
    // The blank row was filled in place. A new row under the format's code would mean that the
    // screen had numbered the receipt itself.
    EXPECT_EQ(count("SELECT count(*) FROM 票据 WHERE 入库单编号 = 'ZB'"), 0);
}

TEST_F(CustomPrintScreenTest, BookReceiptBadPrintVoidAndNextNumber)
{
    printedAlone({LedgerReceipt("RK1", "00000002")});
    const auto s = fromBook();
    s->Command5_Click();
    messages_.answer(vb::vbNo);
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印");
    EXPECT_TRUE(s->Command6->isVisibleTo(s.get()));
    EXPECT_TRUE(s->Command6->isEnabled());
    // The spoilt paper cannot be used again, so instead of a reprint the cashier has to choose the
    // number that now lies in the printer.
    EXPECT_FALSE(s->Command1->isEnabled());
    EXPECT_TRUE(s->Picture4->isVisibleTo(s.get()));
    // The bad print does not take the entry back: the number stays issued until it is voided.
    EXPECT_EQ(receipt("RK1", "00000001").text("开票日期"), "2024-05-04");

    // The spoilt receipt, filled by this screen, can be voided; the list is read again.
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要作废00000001 这张单据"}));
    EXPECT_EQ(receipt("RK1", "00000001").text("作废原因"), "打印错误");
    EXPECT_EQ(receipt("RK1", "00000001").text("作废人"), "0001");
    EXPECT_EQ(receipt("RK1", "00000001").text("作废日期"), "2024-05-06 09:30:00");
    // Three numbers less the voided one. The next number is selected, yet it still has to be
    // confirmed with Command5 before printing.
    ASSERT_EQ(s->Combo2->ListCount(), 2);
    EXPECT_EQ(s->Combo2->Text(), "00000002");

    s->Command5_Click();
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(s->outcome().number, "00000002");
}

TEST_F(CustomPrintScreenTest, ReceiptUsedElsewhereIsNotClaimedNorVoided)
{
    // The screen opens first, so its list still holds 00000001 when the second connection,
    // standing for another workstation, uses it up. The other way round the number would not be in
    // the list.
    const auto s = fromBook();
    auto other = Db::open(connectionString());
    PlantIssuedReceipt(*other, "RK1", "00000001", "2024-05-05");
    s->Command5_Click();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该票据已在其他地方使用或作废，请重新选择票据编号"}));
    EXPECT_TRUE(printer_.documents().empty());
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据"), 1);   // the other workstation's
    // The refusal also reads the list again: 00000001 is gone, and two numbers remain.
    ASSERT_EQ(s->Combo2->ListCount(), 2);
    EXPECT_EQ(s->Combo2->Text(), "00000002");

    // The list is out of date once more. The void has to look at the stored row too, or it would
    // void a receipt that somebody else has issued.
    PlantIssuedReceipt(*other, "RK1", "00000002", "2024-05-05");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    EXPECT_EQ(messages_.texts().last(), "该票据已在其他地方使用或作废，不能作废");
    EXPECT_TRUE(receipt("RK1", "00000002").isNull("作废日期"));
    EXPECT_EQ(s->Combo2->ListCount(), 1);
}

TEST_F(CustomPrintScreenTest, VoidAfterALostConnection)
{
    const auto s = fromBook();
    int ended = 0;
    // Counts instead of ending the program, which would stop the test run. The handler holds a
    // reference to a local variable, so it has to be removed before the test returns.
    setEndProgramHandler([&](int) { ++ended; });

    // One lost connection: re-opened, and the void runs again.
    CloseConnection();
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    // The question is the only box: a connection that can be opened again is not mentioned to the
    // cashier.
    EXPECT_EQ(messages_.texts(), QStringList({"确认要作废00000001 这张单据"}));
    EXPECT_EQ(receipt("RK1", "00000001").text("作废原因"), "打印错误");
    EXPECT_EQ(ended, 0);

    // Three failed attempts: the cashier is told to keep the number, and the program ends.
    const QString kept = gConnectionString;
    // Points into a folder that does not exist, so each attempt to open the connection fails.
    // Closing it afterwards forces the screen to try.
    gConnectionString = "Provider=SQLite;Data Source=" + tempPath("missing/none.db");
    CloseConnection();
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    gConnectionString = kept;
    const QStringList shown = messages_.texts();
    // Makes sure the second to last entry exists before it is read by its index.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[shown.size() - 2], "由于无法登录服务器，收款数据将不能保存。\n请记住本票据的编号，等本系统恢复运行后作废该票据，切记！");
    EXPECT_EQ(shown.last(), "【提醒】本系统将自动退出！等服务器或网络正常后再使用本系统。");
    EXPECT_EQ(ended, 1);
    setEndProgramHandler(nullptr);
    // The connection is still closed after the failed attempts and has to be opened with the
    // restored string before the row can be read.
    ReopenConnection();
    // The first void moved the selection on to 00000002, so that is the receipt the failed
    // attempts were aimed at.
    EXPECT_TRUE(receipt("RK1", "00000002").isNull("作废日期"));
}

TEST_F(CustomPrintScreenTest, BookFormatWithoutReceiptTypeWritesNothing)
{
    const auto s = open({"", frontDesk("ZB 收据B")});
    ASSERT_TRUE(s->Command1->isEnabled());
    // The print button is enabled here, so the missing number has to be caught in the click,
    // before anything is written or printed.
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确定票据编号"}));
    EXPECT_TRUE(printer_.documents().empty());
    EXPECT_EQ(count("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL"), 0);
}

TEST_F(CustomPrintScreenTest, OutcomePerMode)
{
    InternalExchangeReceiptValues internal;
    internal.Combo2 = "收据B";
    internal.lines = {ownLine("停车费", 1, 50, 50)};
    auto s = open({"ZB 收据", internal});
    s->Command5_Click();
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(s->outcome().book, "ZB");   // the format's code with the chosen number
    EXPECT_EQ(s->outcome().number, "00000001");

    RenovationReceiptValues renovation;
    renovation.formatName = "收据A";
    renovation.lines = {ownLine("装修押金", 1, 2000, 2000, "09")};
    // Goes through the other way of numbering: the outcome carries the code A1 and a number made
    // by the screen, with no choice needed.
    s = open({"", renovation});
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    EXPECT_EQ(s->outcome().book, "A1");
    EXPECT_EQ(s->outcome().number, "00000001");
    const Row r = receipt("A1", "00000001");
    EXPECT_EQ(r.text("开票日期"), "2024-05-06");
    // A line of this mode does not come from the receivables and is stored with 非日常 1.
    EXPECT_EQ(count("SELECT count(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1", {r.toLongLong("ID")}), 1);

    // A fresh screen, since the outcome of the one before is already filled.
    s = selfNumbered();
    s->Command2_Click();   // 退出 before printing
    EXPECT_EQ(s->result(), QDialog::Rejected);
    EXPECT_FALSE(s->outcome().printed());
}

TEST_F(CustomPrintScreenTest, HandOffShowsTheScreenModally)
{
    printedAlone({LedgerReceipt("A1", "00000001"), LedgerReceipt("A1", "00000002")});
    // Emptied first, so that the check below proves that RegisterReceiptsScreens sets it.
    ShowCustomReceiptPrint = nullptr;
    RegisterReceiptsScreens();
    ASSERT_TRUE(ShowCustomReceiptPrint);
    // ShowCustomReceiptPrint returns only after the screen has closed, so the clicks have to come
    // from a script that runs while it is open. The same script serves both openings below.
    ModalScript drive([](QWidget& w) {
        auto& screen = dynamic_cast<frm自定义票据打印&>(w);
        screen.Form_Activate();
        MessageScript::current()->answer(vb::vbYes);
        screen.Command1_Click();
        return screen.result();
    });
    FrontDeskReceiptValues linked = frontDesk("A1 收据A");
    linked.Check4 = true;
    linked.Check4Caption = "票据记录对应业户信息";
    linked.Text2_0Tag = "88";
    const CustomReceiptOutcome outcome = ShowCustomReceiptPrint({"", linked});
    EXPECT_EQ(outcome.book, "A1");
    EXPECT_EQ(outcome.number, "00000001");
    // A second opening starts empty: no link of the first receipt remains.
    EXPECT_EQ(ShowCustomReceiptPrint({"", frontDesk("A1 收据A")}).number, "00000002");
    // The household tag 88 is stored with the first receipt, which had Check4 ticked, and the
    // second has NULL.
    EXPECT_EQ(receipt("A1", "00000001").toInt("ZH_ID"), 88);
    EXPECT_TRUE(receipt("A1", "00000002").isNull("ZH_ID"));
}

TEST_F(CustomPrintScreenTest, MajorOwnerBookReceiptRecordsTheLinesTax)
{
    printedAlone({LedgerReceipt("RK1", "00000001")});
    MajorOwnerReceiptValues v;
    v.Combo2 = "ZB 收据B";
    v.DTPicker1 = QDate(2024, 5, 1);
    v.DTPicker2 = QDate(2024, 5, 2);
    // Differs on purpose from the line taxes, 1.5 + 0. The stored 税额 is 1.5, so for a book receipt
    // of this mode the lines count and not this figure.
    v.tax = Money::fromInteger(9);
    v.lines = {deskLine({"物业费", "", "", "1", "25", "25", "0.06", "1.5"}, true), deskLine({"水费", "", "", "1", "5", "5", "0", "0"}, false)};
    const auto s = open({"ZB 收据", v});
    s->Command5_Click();
    messages_.answer(vb::vbYes);
    s->Command1_Click();
    const Row r = receipt("RK1", "00000001");
    EXPECT_EQ(*Money::fromVariant(r.value("税额")), *Money::parse(u"1.5"));
    // The issue date comes from DTPicker2 and the payment date from DTPicker1, and each goes to
    // its own column.
    EXPECT_EQ(r.text("开票日期"), "2024-05-02");
    EXPECT_EQ(r.text("收款日期"), "2024-05-01");
}

} // namespace
