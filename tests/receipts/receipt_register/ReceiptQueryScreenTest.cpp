// The receipt query screen: the book table and its pages, the receipt list with Check1, locating a
// receipt, the detail and its buttons, void and reopen from the list, a receipt an outside act holds,
// and the front desk's hand-off.
#include "DbFixture.h"
#include "PlantedClaims.h"
#include "platform/FlexGrid.h"

#include "receipts/ReceiptsScreens.h"
#include "receipts/receipt_register/FixedValueBatchPanel.h"
#include "receipts/receipt_register/RegisterPanels.h"
#include "receipts/receipt_register/frm票据查询.h"
#include "shell/CurrentUser.h"
#include "shell/ReceiptRegisterHandOff.h"
#include "shell/SchemaScripts.h"

#include "platform/ClickLabel.h"

#include <QScopeGuard>

using namespace receipt_register;

namespace {

// The screen takes its user from the global currentUser() and its books from the issue records, so
// both are set up before a test builds a screen. The tests then call the screen's handlers
// directly or click its buttons, and check the widgets against the tables.
class ReceiptQueryScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The third value, D1, is the user's own department, on which the book table, the Check1
        // filter and the detail's buttons depend.
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一部", "P1", "收费员"});
        // RS is an ordinary receipt without a face value; RF is a fixed-value invoice of 2.5.
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额, 面值) VALUES ('RS', '收据', '收据', 0, NULL),"
             " ('RF', '定额票', '发票', 1, 2.5)");
        // One issue record for each kind of department: L1 is the user's own, L2 belongs to D2,
        // whose books the next insert shares with D1, and L3 belongs to D3, which shares nothing.
        exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1'), ('L2', 'D2'), ('L3', 'D3')");
        exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D1', 'D2')");
    }
    void TearDown() override
    {
        // The user is global and would otherwise carry over into tests that run later in the same
        // process.
        currentUser() = CurrentUser();
        DbFixture::TearDown();
    }
    // Books "B0001" … of type RS issued through record L1.
    void addBooks(int count, const QString& record = "L1", const QString& type = "RS", int from = 1)
    {
        std::vector<QVariantList> stock, issued;
        for (int i = from; i < from + count; ++i) {
            // The number is padded to four digits, 7 giving B0007 and 1200 giving B1200, so that
            // sorting by text equals sorting by number. The paging expectations rely on this.
            const QString book = QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0'));
            stock.push_back({book, type});
            issued.push_back({record, book});
        }
        // A book needs both rows: the stock row gives its type, and the issue list ties it through
        // the record to a department.
        db().insertRows("票据入库单", {"入库单编号", "票据类型编号"}, stock);
        db().insertRows("票据领用清单", {"领用记录编号", "入库单编号"}, issued);
    }
    // A receipt of 30; an issued one with a line of 30 not from receivables unless `withLine` is false.
    qint64 receipt(const QString& book, const QString& number, const QString& dept = QString(), const QString& issued = QString(),
                   const QString& paid = QString(), bool withLine = true)
    {
        const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 付款人, 金额, 无需打印票据)"
                                      " VALUES (?, ?, ?, ?, ?, '王五', 30, 1)",
                                      {book, number, orNull(dept), orNull(issued), orNull(paid)});
        // An unused receipt, with no issue date, gets no line even when withLine is true.
        if (withLine && !issued.isEmpty())
            exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, ?, '物业费', 30, 1)",
                 {id, book, number});
        return id;
    }
    static QStringList entries(const ListBox& list)
    {
        QStringList all;
        for (int i = 0; i < list.ListCount(); ++i) all << list.List(i);
        return all;
    }
    // The screen's panels, for the test's screens only.
    [[nodiscard]] static auto installPanels()
    {
        // The factories are static members of the screen class, so they would stay installed for
        // other tests. The caller must keep the returned guard in a variable for as long as it
        // builds screens; a discarded guard would clear the factories at once.
        InstallRegisterPanels();
        return qScopeGuard([] {
            frm票据查询::MakePreIssuedPanel = nullptr;
            frm票据查询::MakeFixedValuePanel = nullptr;
        });
    }
    // One label and one button stand for the paging controls. isHidden is used because isVisible
    // would be false for every child of a screen that has not been shown.
    static bool pagingShown(const frm票据查询& s) { return !s.Label1[25]->isHidden() && !s.Command12[1]->isHidden(); }
};

TEST_F(ReceiptQueryScreenTest, BookTableAndPages)
{
    {
        // Without any books the screen must still open, and a search must end in the message
        // rather than fail. The block destroys this screen before books are added.
        frm票据查询 none;
        EXPECT_EQ(none.Combo4->ListCount(), 0);
        EXPECT_FALSE(pagingShown(none));
        none.Text1->setText("0001");
        none.Command5_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"未找到相应票据"});
    }
    // A page holds 500 books: 500 still fit on one page, while 501 make a second page with a
    // single entry.
    const struct {
        int books;
        int pages;
        int lastPageEntries;
    } cases[] = {{1, 1, 1}, {500, 1, 500}, {501, 2, 1}};
    int made = 0;
    for (const auto& c : cases) {
        // Books add up across the cases, so only the difference is inserted: 1 from B0001, then
        // 499 from B0002, then 1 from B0501.
        addBooks(c.books - made, "L1", "RS", made + 1);
        made = c.books;
        frm票据查询 s;
        EXPECT_EQ(s.pageCount(), c.pages) << c.books;
        EXPECT_EQ(pagingShown(s), c.pages > 1) << c.books;
        EXPECT_EQ(s.Combo4->ListIndex(), -1);
        EXPECT_EQ(s.Combo4->ListCount(), std::min(c.books, 500)) << c.books;
        EXPECT_EQ(s.Combo4->List(0), "B0001(收据)");
        s.Command12_Click(0);   // previous on page 1
        EXPECT_EQ(s.currentPage(), 1);
        // This takes pages - 1 steps to the last page; the extra step after it must change
        // nothing.
        for (int i = 1; i < c.pages; ++i) s.Command12_Click(1);
        s.Command12_Click(1);   // next on the last page
        EXPECT_EQ(s.currentPage(), c.pages) << c.books;
        EXPECT_EQ(s.Combo4->ListCount(), c.lastPageEntries) << c.books;
        if (c.pages == 2) {
            EXPECT_EQ(s.Label1[25]->text(), "2");
            EXPECT_EQ(s.Combo4->List(0), "B0501(收据)");
            s.Label1_Click(27);
            EXPECT_FALSE(s.Text2->isHidden());
            // All three inputs leave page 2 and its one entry in place, but only the number that
            // is too high is answered with a message naming the maximum; 0 and x are ignored
            // silently.
            for (const char* typed : {"3", "0", "x"}) {
                messages_.clear();
                s.Text2->setText(typed);
                s.Label7_Click();
                EXPECT_EQ(s.currentPage(), 2) << typed;
                EXPECT_EQ(s.Combo4->ListCount(), 1) << typed;
                EXPECT_EQ(messages_.texts(), QString(typed) == "3" ? QStringList{"最大值2"} : QStringList{}) << typed;
            }
            s.Text2->setText("1");
            s.Label7_Click();
            EXPECT_EQ(s.currentPage(), 1);
            EXPECT_EQ(s.Combo4->ListCount(), 500);
            EXPECT_TRUE(s.Text2->isHidden());
        }
    }
}

TEST_F(ReceiptQueryScreenTest, BooksOfOwnAndSharingDepartmentsThenSelfNumberingFormats)
{
    addBooks(1, "L3", "RS", 1);   // another department's
    addBooks(1, "L2", "RF", 2);   // shared with D1
    addBooks(1, "L1", "RS", 3);
    // D2's books are shared with D1 but its self-numbering format is not, so ZD8 stays out. That
    // makes three entries: two books and ZD9.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D1', '自印', 'ZD9', 0), ('D2', '别部', 'ZD8', 0)");
    frm票据查询 s;
    ASSERT_EQ(s.Combo4->ListCount(), 3);
    // By type name, then the self-numbering formats.
    EXPECT_EQ(s.Combo4->List(0), "B0002(定额票)");
    EXPECT_EQ(s.Combo4->List(1), "B0003(收据)");
    EXPECT_EQ(s.Combo4->List(2), "ZD9(自印)");
    // The entry's data is not its position: entries 0, 1 and 2 carry 0, 2 and 3.
    EXPECT_EQ(s.Combo4->ItemData(0).toInt(), 0);
    EXPECT_EQ(s.Combo4->ItemData(1).toInt(), 2);
    EXPECT_EQ(s.Combo4->ItemData(2).toInt(), 3);
    // The fixed-value book fills both labels. Choosing the self-numbering entry afterwards must
    // empty them again, or the old face value would appear to belong to it.
    s.Combo4->setListIndex(0);
    EXPECT_EQ(s.Label2->text(), "定额发票");
    EXPECT_EQ(s.Label3->text(), "2.5");
    s.Combo4->setListIndex(2);
    EXPECT_EQ(s.Label2->text(), "");
    EXPECT_EQ(s.Label3->text(), "");
}

TEST_F(ReceiptQueryScreenTest, CheckOneListsOnlyReceiptsUsedByOwnOrSharedDepartments)
{
    addBooks(1);
    // The state comes from the dates: issued and paid gives 已使用, issued but unpaid gives 预开 even
    // though the helper sets no 预开 flag, and no issue date gives 未使用.
    receipt("B0001", "0001", "D1", "2024-03-05", "2024-03-05");
    receipt("B0001", "0002", "D2", "2024-03-05");
    receipt("B0001", "0003", "D3", "2024-03-05", "2024-03-05");
    receipt("B0001", "0004");
    frm票据查询 s;
    s.Combo4->setListIndex(0);
    EXPECT_EQ(entries(*s.List1), (QStringList{"0001 (已使用)", "0002 (预开)", "0003 (已使用)", "0004 (未使用)"}));
    // In Qt setChecked emits no clicked signal, so the handler is called by hand. The filter keeps
    // 0001 of D1 and 0002 of D2, which shares with D1; it drops 0003 of D3 and the unused 0004,
    // which has no department.
    s.Check1->setChecked(true);
    s.Check1_Click();
    EXPECT_EQ(entries(*s.List1), (QStringList{"0001 (已使用)", "0002 (预开)"}));
    s.Check1->setChecked(false);
    s.Check1_Click();
    EXPECT_EQ(s.List1->ListCount(), 4);
}

TEST_F(ReceiptQueryScreenTest, LocateListsThePageChoosesTheBookAndTheReceipt)
{
    // At 500 books a page, 1200 books fill three pages, and B1100 lies on the third, which holds
    // B1001 to B1200. Locating therefore has to change the page as well as the choice in the list.
    addBooks(1200);
    receipt("B1100", "7777", "D1", "2024-03-05", "2024-03-05");
    receipt("B1150", "7777", "D1", "2024-03-05", "2024-03-05");   // the same number in a later book
    // The book itself was issued to D1, so it is the receipt's issuing department that keeps 8888
    // from being found.
    receipt("B0003", "8888", "D3", "2024-03-05", "2024-03-05");   // another department's
    frm票据查询 s;
    s.Text1->setText("7777");
    // The key handler takes its argument by reference, hence a variable; 13 is the Enter key.
    int enter = 13;
    s.Text1_KeyPress(enter);
    EXPECT_EQ(s.currentPage(), 3);
    EXPECT_EQ(s.chosenBookNo(), "B1100");
    ASSERT_NE(s.chosenReceipt(), nullptr);
    EXPECT_EQ(s.chosenReceipt()->number, "7777");
    EXPECT_EQ(s.Text3[0]->text(), "王五");
    // 8888 exists but belongs to another department and 9999 does not exist at all; the user sees
    // the same message for both.
    for (const char* missing : {"8888", "9999"}) {
        messages_.clear();
        s.Text1->setText(missing);
        s.Command5_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"未找到相应票据"}) << missing;
    }
}

TEST_F(ReceiptQueryScreenTest, DetailLinesAndButtons)
{
    addBooks(1);
    // Issue and payment fall on different days so that the date picker's 6 March can only be the
    // payment date. The helper's line is left out because the test inserts a fuller one below.
    const qint64 id = receipt("B0001", "0001", "D1", "2024-03-05 10:00:00", "2024-03-06 09:00:00", false);
    receipt("B0001", "0002", "D2", "2024-03-05", "2024-03-05", false);
    for (LedgerRule rule : {LedgerRule::ReceiptIsItsLines, LedgerRule::ReceiptPaysSomething})
        waiveLedgerRule(rule, {LedgerReceipt("B0001", "0002")}, "a receipt without lines, whose detail shows empty");
    // Sixty wide characters, far more than the column can show on one line.
    const QString longText(60, QChar(u'长'));
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 摘要, 数量, 单价, 金额, 税率, 应税科目) VALUES"
         " (?, 'B0001', '0001', '物业费', ?, NULL, 2.5, 30, 0.06, '6001')",
         {id, longText});
    frm票据查询 s;
    s.Combo4->setListIndex(0);
    const int widthBefore = s.MSFlexGrid1->colWidth(0);
    s.List1->setListIndex(0);
    EXPECT_EQ(s.Text3[3]->text(), "30.00");
    EXPECT_EQ(s.Text3[4]->text(), "0.00");
    EXPECT_EQ(s.DTPicker1->date(), QDate(2024, 3, 6));
    ASSERT_EQ(s.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(0, 1).trimmed(), "摘  要");
    // A Null quantity is shown as 0 and the price 2.5 with two decimals, while the rate 0.06 keeps
    // its own form.
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 3), "0");
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 4), "2.50");
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 6), "0.06");
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 7), "0.00");
    EXPECT_EQ(s.MSFlexGrid1->colWidth(1), 2100);   // the long 摘要 makes its row taller instead
    EXPECT_GT(s.MSFlexGrid1->rowHeight(1), s.MSFlexGrid1->rowHeight(0));
    EXPECT_GE(s.MSFlexGrid1->colWidth(0), widthBefore);
    EXPECT_EQ(s.MSFlexGrid1->colWidth(11), 0);
    // The receipt is the user's own and already paid, so it can be voided or reopened but not paid
    // again.
    EXPECT_TRUE(s.Command1->isEnabled());
    EXPECT_TRUE(s.Command3->isEnabled());
    EXPECT_FALSE(s.Command2->isEnabled());

    s.List1->setListIndex(1);   // another department's, without lines
    // A receipt without lines still leaves one blank row under the header, so the grid has two
    // rows.
    EXPECT_EQ(s.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 0), "");
    EXPECT_FALSE(s.Command1->isEnabled() || s.Command2->isEnabled() || s.Command3->isEnabled());

    // The list was built earlier and still has the entry. Choosing it finds no row, so the detail
    // is emptied and no button may act on it.
    exec("DELETE FROM 票据 WHERE ID = ?", {id});   // removed by someone else
    s.List1->setListIndex(0);
    EXPECT_EQ(s.Text3[0]->text(), "");
    EXPECT_FALSE(s.Command1->isHidden());
    EXPECT_TRUE(s.Command3->isHidden());
    EXPECT_FALSE(s.Command1->isEnabled() || s.Command3->isEnabled());
}

TEST_F(ReceiptQueryScreenTest, VoidAndReopenFromTheList)
{
    addBooks(1);
    const qint64 first = receipt("B0001", "0001", "D1", "2024-03-05", "2024-03-05");
    receipt("B0001", "0002", "D1", "2024-03-05", "2024-03-05");
    frm票据查询 s;
    s.Combo4->setListIndex(0);
    s.List1->setListIndex(0);
    messages_.answer(vb::vbYes);
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确定要作废 0001 (已使用) 这张票票吗？"});
    // The entry is rewritten in place and stays chosen, and the buttons follow its new state: a
    // void receipt allows none of the three acts.
    EXPECT_EQ(s.List1->List(0), "0001 (已作废)");
    EXPECT_EQ(s.List1->ListIndex(), 0);
    EXPECT_FALSE(s.Command1->isEnabled() || s.Command2->isEnabled() || s.Command3->isEnabled());
    // The untouched reason box and the payment date the detail showed.
    const Row voided = *db().queryOne("SELECT 作废人, 作废原因, 作废日期 FROM 票据 WHERE ID = ?", {first});
    EXPECT_EQ(voided.text("作废人"), "张敏");
    EXPECT_EQ(voided.text("作废原因"), "无");
    EXPECT_EQ(voided.text("作废日期"), "2024-03-05");

    // Changed meanwhile: nothing written, the message, the list rebuilt.
    s.List1->setListIndex(1);
    // Only the payer changes, after the detail was shown. The reopening compares the receipt with
    // what the user saw, so even a change that leaves dates and amount alone stops it.
    exec("UPDATE 票据 SET 付款人 = '赵六' WHERE 票据编号 = '0002'");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s.Command3_Click();
    EXPECT_EQ(messages_.texts(), (QStringList{"确定要重开票据吗？", "票据已被修改，请重新选择！"}));
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE 票据编号 = '0002' AND 开票日期 IS NOT NULL"));
    EXPECT_EQ(s.List1->ListCount(), 2);

    // Choosing the entry again reads the row as it now is, so the same click that was refused a
    // moment ago goes through.
    s.List1->setListIndex(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    s.Command3_Click();
    // The reopened receipt leaves the list and nothing is chosen, while its row stays in the table
    // with the issue date cleared.
    EXPECT_EQ(entries(*s.List1), QStringList{"0001 (已作废)"});
    EXPECT_EQ(s.List1->ListIndex(), -1);
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE 票据编号 = '0002' AND 开票日期 IS NULL"));
}

TEST_F(ReceiptQueryScreenTest, ReopenRefusesAWrittenOffEntryAtOnceAndTheLastEntryDisablesEveryButton)
{
    addBooks(1);
    const qint64 writtenOff = receipt("B0001", "0001", "D1", "2024-03-05", "2024-03-05");
    exec("UPDATE 票据 SET 核销日期 = '2024-04-01' WHERE ID = ?", {writtenOff});
    frm票据查询 s;
    s.Combo4->setListIndex(0);
    s.List1->setListIndex(0);
    s.Command3_Click();   // disabled, but a click that gets through is still refused before the question
    // No answer is queued and no question appears: the refusal comes first.
    EXPECT_EQ(messages_.texts(), QStringList{"票据已核销，不能重开！"});

    exec("UPDATE 票据 SET 核销日期 = NULL WHERE ID = ?", {writtenOff});
    // Ticking Check1 rebuilds the list, so the entry no longer carries the write-off that was just
    // cleared. The receipt is then the only entry.
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.List1->setListIndex(0);
    ASSERT_TRUE(s.Command3->isEnabled());
    messages_.clear();
    messages_.answer(vb::vbYes);
    s.Command3_Click();
    // With the list empty, the detail and the grid's rows must go too, leaving only the header;
    // otherwise the screen would still offer acts on a receipt that is no longer listed.
    EXPECT_EQ(s.List1->ListCount(), 0);
    EXPECT_FALSE(s.Command1->isEnabled() || s.Command2->isEnabled() || s.Command3->isEnabled());
    EXPECT_EQ(s.Text3[0]->text(), "");
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
}

TEST_F(ReceiptQueryScreenTest, TheFrontDesksHandOffTicksCheckOneBeforeShowing)
{
    // Registration fills the global hook ShowReceiptRegister, which the test clears again at its
    // end.
    RegisterReceiptsScreens();
    ASSERT_TRUE(ShowReceiptRegister);
    std::vector<bool> ticked;
    {
        // The driver receives each modal window in place of a user, so the tick is read at the
        // moment the screen is shown. Showing it a second time with false proves that the first
        // tick does not linger.
        ModalScript driver([&](QWidget& w) {
            auto& screen = dynamic_cast<frm票据查询&>(w);
            ticked.push_back(screen.Check1->isChecked());
            return 0;
        });
        ShowReceiptRegister({true});
        ShowReceiptRegister({false});
    }
    EXPECT_EQ(ticked, (std::vector<bool>{true, false}));
    ShowReceiptRegister = nullptr;
}

TEST_F(ReceiptQueryScreenTest, ThePanelsOpenFromTheirButtonsAndThePaymentButtonPaysTheChosenPreIssuedReceipt)
{
    // The guard is declared before the screen, so the factories are in place when the screen is
    // built and are cleared only after it is destroyed.
    const auto uninstall = installPanels();
    addBooks(1);
    addBooks(1, "L1", "RF", 2);
    exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    receipt("B0001", "0001", "D1", "2026-03-02");
    exec("UPDATE 票据 SET 预开 = 1 WHERE 票据编号 = '0001'");
    exec("UPDATE 票据开票数据 SET 非日常 = 0 WHERE 票据编号 = '0001'");   // the line of its receivable
    // The receivable's 30 matches the receipt's amount and its one line, and it is tied to the
    // receipt by book and number.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 票据入库单编号, 发票号码) VALUES (1, '01', '202603', 30, 'B0001', '0001')");
    frm票据查询 s;
    ASSERT_TRUE(s.Picture2 && s.Picture3);
    auto& fixed = dynamic_cast<FixedValueBatchPanel&>(*s.Picture3);
    EXPECT_EQ(fixed.Combo6->ListCount(), 1);   // the department's fixed-value type, filled at opening
    s.Command17->click();
    EXPECT_TRUE(s.Picture3->isVisibleTo(&s));
    fixed.Command15_Click();
    s.Command9->click();
    EXPECT_TRUE(s.Picture2->isVisibleTo(&s));

    // The book is looked up by its beginning because entries end in the type name, and because
    // B0002 of type 定额票 sorts ahead of it.
    s.Combo4->setListIndex(s.Combo4->findText("B0001", Qt::MatchStartsWith));
    ASSERT_EQ(entries(*s.List1), QStringList{"0001 (预开)"});
    s.List1->setListIndex(0);
    ASSERT_TRUE(s.Command2->isEnabled());
    // The picker supplies the payment date, and the method and cashier come from the two combo
    // boxes; the payment is refused unless both are chosen.
    s.DTPicker1->setDate({2026, 3, 9});
    s.Combo2->setListIndex(0);
    s.Combo3->AddItem("张敏");
    s.Combo3->setListIndex(0);
    s.Text1->setText("0001");   // the number located, which the rebuilt list chooses again
    messages_.answer(vb::vbYes);
    // click() goes through the button's real connection and does nothing on a disabled button,
    // hence the ASSERT on its state above.
    s.Command2->click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认预开票据收款？\r\n收款日期为：2026-03-09"});
    EXPECT_EQ(db().scalar("SELECT 收款日期 FROM 票据 WHERE 票据编号 = '0001'").toString().left(10), "2026-03-09");
    EXPECT_EQ(db().scalar("SELECT ZJ_SKRQ FROM WYZJ").toString().left(10), "2026-03-09");
    EXPECT_EQ(s.List1->ListIndex(), 0);   // the list rebuilt with the receipt chosen again
    EXPECT_FALSE(s.Command2->isEnabled());
}

// A receipt an outside act holds is listed greyed with the act named before its entry; its void,
// reopen and payment are refused with the act named and write nothing. What is acted on is the
// listed receipt, whatever the entry's text says.
TEST_F(ReceiptQueryScreenTest, AReceiptAnOutsideActHoldsIsMarkedAndItsChangesRefused)
{
    const auto uninstall = installPanels();
    addBooks(1);
    exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
    // Held but unpaid, so that payment is open to it as well as void and reopen; the free receipt
    // below is already paid.
    const qint64 held = receipt("B0001", "0001", "D1", "2026-03-02");
    exec("UPDATE 票据 SET 预开 = 1 WHERE ID = ?", {held});
    const qint64 free = receipt("B0001", "0002", "D1", "2026-03-02", "2026-03-02");
    ASSERT_GT(PlantClaim(db(), data::claims::ActObject::receipt(held)), 0);
    frm票据查询 s;
    s.Combo4->setListIndex(0);
    ASSERT_EQ(s.List1->ListCount(), 2);
    EXPECT_TRUE(s.List1->List(0).startsWith("【税控导出（工作站：ws2，经办人：李强")) << s.List1->List(0).toStdString();
    EXPECT_TRUE(s.List1->List(0).endsWith("占用中】0001 (预开)"));
    EXPECT_EQ(s.List1->item(0)->foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(s.List1->List(1), "0002 (已使用)");
    s.List1->setListIndex(0);
    EXPECT_EQ(s.Text3[0]->text(), "王五");
    // The mark does not disable the buttons: the claim is checked when one is clicked, after the
    // question.
    ASSERT_TRUE(s.Command1->isEnabled() && s.Command2->isEnabled() && s.Command3->isEnabled());
    s.Combo2->setListIndex(0);
    s.Combo3->AddItem("张敏");
    s.Combo3->setListIndex(0);

    const struct {
        const char* name;
        QPushButton* button;
    } acts[] = {{"void", s.Command1}, {"reopen", s.Command3}, {"payment", s.Command2}};
    // Each refused act must leave both the row and the choice in the list untouched, since the
    // next act starts from them without choosing again.
    for (const auto& act : acts) {
        SCOPED_TRACE(act.name);
        messages_.clear();
        messages_.answer(vb::vbYes);
        act.button->click();
        ASSERT_EQ(messages_.texts().size(), 2);
        EXPECT_TRUE(messages_.texts()[1].startsWith("下列外部操作尚未了结")) << messages_.texts()[1].toStdString();
        EXPECT_TRUE(messages_.texts()[1].contains("税控导出（工作站：ws2，经办人：李强"));
    }
    // One date for each act: a void would set 作废日期, a reopening would clear 开票日期 and a payment
    // would set 收款日期.
    const Row r = *db().queryOne("SELECT 作废日期, 开票日期, 收款日期 FROM 票据 WHERE ID = ?", {held});
    EXPECT_TRUE(r.isNull("作废日期"));
    EXPECT_EQ(r.text("开票日期"), "2026-03-02");
    EXPECT_TRUE(r.isNull("收款日期"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {held}).toInt(), 1);
    EXPECT_EQ(s.List1->ListCount(), 2);

    // The text of entry 1 now claims to be 0001, yet the question names 0002 and the void lands on
    // the free receipt, so the act goes by the listed receipt rather than by the label.
    s.List1->item(1)->setText("0001 (已使用)");
    s.List1->setListIndex(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确定要作废 0002 (已使用) 这张票票吗？"});
    EXPECT_FALSE(db().queryOne("SELECT 作废日期 FROM 票据 WHERE ID = ?", {free})->isNull("作废日期"));
    EXPECT_TRUE(db().queryOne("SELECT 作废日期 FROM 票据 WHERE ID = ?", {held})->isNull("作废日期"));
}

TEST_F(ReceiptQueryScreenTest, TheDemoBookShowsEachStateAndAnElectronicInvoice)
{
    runScript(db(), demoDataScript());
    // The demo data has its own departments, so the fixture's D1 user would not find its books;
    // the user moves to 0101 before the screen is built.
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "0101", "阳光花园管理处", "P011", "收费员"});
    frm票据查询 s;
    s.Text1->setText("00000505");
    s.Command5_Click();
    ASSERT_EQ(s.chosenBookNo(), "RK2024005") << messages_.texts().join('|').toStdString();
    // Locating 00000505 lists its whole book. A void receipt shows 已作废 and a written-off one 已核销,
    // while an exchanged one stays 已使用 with 换票 added.
    EXPECT_EQ(entries(*s.List1), (QStringList{"00000501 (已使用)", "00000502 (已作废)", "00000503 (已核销)", "00000504 (已使用 换票)",
                                              "00000505 (已使用)"}));
    // The list shows the electronic invoice as an ordinary used receipt, so its two links and its
    // household reference are checked in the table.
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE 票据编号 = '00000505' AND PDFURL <> '' AND SPURL <> '' AND ZH_ID IS NOT NULL"));
}

} // namespace
