// The online invoicing screen through its controls: the estate list with and without the right,
// the department check, the staff lists, the receipt panel's captions, the order list, ticks and
// the buyer-detail editor.
#include "OnlineScreenFixture.h"

#include "data/claims/OutsideActs.h"
#include "platform/RunIdentity.h"
#include "receipts/einvoice/EInvoiceSimulator.h"


namespace {

// An empty subclass that gives these tests their own suite name; GoogleTest constructs a new
// fixture object for each of them. The tests fill tables through exec, household and paidOrder,
// then work the screen by setting its public controls or calling its handlers directly. Results
// are read back from the grids, from messages_ and from the database.
class OnlineInvoicingScreenTest : public OnlineScreenFixture {};

TEST_F(OnlineInvoicingScreenTest, EstatesStaffAndDepartmentCheck)
{
    // Grant 01 repeats an estate the user's department already brings, so it must show twice in
    // the list. Grant 10 must not show at all.
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03'), ('1001', '01'), ('1001', '10')");
    {
        frm线上收费开票处理 w;
        // The department's residential and mixed estates by code as text, then the grants that are
        // not commercial (by code length and code), duplicates kept.
        EXPECT_EQ(items(w.Combo1), QStringList({"01 阳光花园", "2 翠湖苑", "01 阳光花园", "03 东苑"}));
        EXPECT_EQ(w.Combo1->ListIndex(), -1);
        // Two staff entries share the name 张敏 and both stay, so the text alone does not tell which
        // of them is selected.
        EXPECT_EQ(items(w.Combo6), QStringList({"李强", "张敏", "张敏"}));
        EXPECT_EQ(w.Combo6->Text(), "张敏");
        EXPECT_EQ(w.Combo7->ListIndex(), 1);
        EXPECT_EQ(w.StatusBar1->panelText(2), "张敏");

        // An estate of another department brings its staff; the user is not among them.
        choose(w, "03 东苑");
        EXPECT_EQ(w.EstateDeptCode, "D2");
        EXPECT_EQ(items(w.Combo7), QStringList({"赵六"}));
        EXPECT_EQ(w.Combo7->ListIndex(), -1);
    }
    // The right has to be set before the second screen is constructed, because the list is checked
    // straight after construction. With it each estate appears once, including 04, which has no
    // department. The order is by text, so "2" follows "04".
    currentUser().gProjectAuditRight = true;
    frm线上收费开票处理 w;
    EXPECT_EQ(items(w.Combo1), QStringList({"01 阳光花园", "03 东苑", "04 无部门", "2 翠湖苑"}));

    const qint64 h = household("王一", "101");
    paidOrder("T1", h, {"100"});
    choose(w, "01 阳光花园");
    // The heading counts as a row: one order gives 2 rows, and an empty list gives 1.
    ASSERT_EQ(w.MSFlexGrid1->rows(), 2);
    messages_.clear();
    choose(w, "04 无部门");
    ASSERT_EQ(messages_.texts(), QStringList({"管理处对应的部门没有设置，请检查！"}));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    // The previous estate's list and department stay.
    EXPECT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.EstateDeptCode, "D1");
}

TEST_F(OnlineInvoicingScreenTest, ReceiptPanelCaptions)
{
    frm线上收费开票处理 w;
    EXPECT_EQ(w.Command16->text(), "开具纸质发票");
    w.Check6->setChecked(true);
    EXPECT_EQ(w.Command16->text(), "不打印票据");
    EXPECT_TRUE(w.Combo5->isEnabled());
    w.Combo8->AddItem("00000001");
    // The handler is called directly with the electronic choice while Check6 is still ticked.
    // Check6 takes precedence, so the caption changes only once it is unticked.
    w.Option2_Click(0);
    EXPECT_EQ(w.Command16->text(), "不打印票据");
    w.Check6->setChecked(false);
    EXPECT_EQ(w.Command16->text(), "开具电子发票");
    // The number added by hand above must be gone by now. The test does not tell whether the
    // option or the unticking emptied the list.
    EXPECT_EQ(w.Combo8->ListCount(), 0);
    EXPECT_FALSE(w.Combo8->isEnabled());
    w.Option2_Click(1);
    EXPECT_EQ(w.Command16->text(), "开具纸质发票");
}

TEST_F(OnlineInvoicingScreenTest, OrdersTicksAndDetail)
{
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    // A Null phone must come out as an empty cell in the ticked list, where the other household
    // shows its two numbers.
    exec("UPDATE 业主表 SET 移动电话 = NULL WHERE ZH_ID = ?", {li});
    // B2 is stored before A1, yet the list must show A1 first. Its two receivables are summed into
    // one line: 100 + 20.5 = 120.50.
    paidOrder("B2", wang, {"100", "20.5"});
    paidOrder("A1", wang, {"30"});
    paidOrder("C3", li, {"40"});
    frm线上收费开票处理 w;
    choose(w, "01 阳光花园");
    ASSERT_EQ(w.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(column(w.MSFlexGrid1, 4), QStringList({"A1", "B2", "C3"}));
    EXPECT_EQ(column(w.MSFlexGrid1, 3), QStringList({"30.00", "120.50", "40.00"}));
    EXPECT_EQ(column(w.MSFlexGrid1, 6), QStringList({"明细", "明细", "明细"}));
    EXPECT_TRUE(w.MSFlexGrid1->mergeCol(1));

    // The click handler takes no arguments, so the helper receives the cell and the handler to run
    // on it.
    auto tick = [&](int row, int col) { clickCell(w.MSFlexGrid1, row, col, [&] { w.MSFlexGrid1_Click(); }); };
    // Rows are ticked in the order 3, 1, 2, through column 4 as well as column 5. The ticked grid
    // must keep the order of the clicks, C3, A1, B2, and not that of the list.
    tick(3, 4);
    tick(1, 5);
    tick(2, 4);
    EXPECT_EQ(w.Text4->text(), "3");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 5), "√");
    EXPECT_EQ(w.MSFlexGrid1->cellForeColor(1, 5), vbRgb(255, 0, 0));
    EXPECT_EQ(column(w.MSFlexGrid4, 4), QStringList({"C3", "A1", "B2"}));
    EXPECT_EQ(column(w.MSFlexGrid4, 5), QStringList({"", "139001, 138002", "139001, 138002"}));
    EXPECT_EQ(column(w.MSFlexGrid4, 10), QStringList({QString::number(li), QString::number(wang), QString::number(wang)}));
    tick(1, 4);   // untick the middle one
    EXPECT_EQ(w.Text4->text(), "2");
    EXPECT_EQ(column(w.MSFlexGrid4, 4), QStringList({"C3", "B2"}));
    // Column 0 is renumbered after a removal: C3 stays 1 and B2 moves from 3 to 2.
    EXPECT_EQ(column(w.MSFlexGrid4, 0), QStringList({"1", "2"}));
    tick(1, 3);   // another column does nothing
    EXPECT_EQ(w.Text4->text(), "2");

    // The detail opens and closes; the work grid holds the order's keys.
    tick(2, 6);
    EXPECT_TRUE(w.Picture9->isVisibleTo(&w));
    EXPECT_EQ(column(w.MSFlexGrid5, 6), QStringList({"100.00", "20.50"}));
    EXPECT_EQ(column(w.MSFlexGrid5, 8), QStringList({"微信", "微信"}));
    tick(2, 6);
    EXPECT_FALSE(w.Picture9->isVisibleTo(&w));
    // Called directly to fill the work grid, which must hold one row for each receivable of B2, so
    // two.
    w.订单应收明细("B2", wang);
    EXPECT_EQ(column(w.MSFlexGrid3, 13).size(), 2);
    EXPECT_EQ(column(w.MSFlexGrid3, 11), QStringList({"0", "0"}));
    EXPECT_EQ(column(w.MSFlexGrid3, 10), QStringList({"101", "101"}));

    // Another estate clears the ticks; cancelling reloads the list.
    choose(w, "2 翠湖苑");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    // Two orders were ticked before the estate changed. Coming back to the first estate must not
    // bring those ticks back.
    choose(w, "01 阳光花园");
    EXPECT_EQ(w.MSFlexGrid4->rows(), 1);
    EXPECT_EQ(w.Text4->text(), "0");
    tick(1, 4);
    // A1 gets an invoice number outside the screen while it is ticked. Cancelling must read the
    // database again, so A1 leaves the list and row 1 becomes B2 for the ticks that follow.
    exec("UPDATE WYZJ SET 发票号码 = '1' WHERE 交易订单号 = 'A1'");
    w.Command4_Click();
    EXPECT_EQ(w.MSFlexGrid4->rows(), 1);
    EXPECT_EQ(w.Text4->text(), "0");
    EXPECT_EQ(column(w.MSFlexGrid1, 4), QStringList({"B2", "C3"}));
    tick(1, 4);
    tick(1, 4);   // the only ticked order unticked
    EXPECT_EQ(w.MSFlexGrid4->rows(), 1);
}

TEST_F(OnlineInvoicingScreenTest, BuyerEditorWalksAndChecksTheEmail)
{
    const qint64 wang = household("王一", "101");
    paidOrder("A1", wang, {"30"});
    paidOrder("B2", wang, {"40"});
    frm线上收费开票处理 w;
    w.resize(1200, 800);
    // In Qt isVisible() is false for a child of a window that is not shown, so the checks on Text3
    // need the window on screen. Tests that do not show it use isVisibleTo or isHidden instead.
    w.show();
    choose(w, "01 阳光花园");
    for (int r : {1, 2}) clickCell(w.MSFlexGrid1, r, 4, [&] { w.MSFlexGrid1_Click(); });
    auto click = [&](int row, int col) { clickCell(w.MSFlexGrid4, row, col, [&] { w.MSFlexGrid4_Click(); }); };
    auto enter = [&](const QString& text) {
        w.Text3->setText(text);
        // 13 is the carriage return, the Enter key that commits the text and moves the editor on.
        w.Text3_KeyPress(13);
    };

    click(1, 6);
    ASSERT_TRUE(w.Text3->isVisible());
    enter("no-at");   // not the e-invoice mode: any text passes
    EXPECT_EQ(w.MSFlexGrid4->col(), 7);

    // From here the electronic mode is on, and the same text that passed above must be refused in
    // column 6.
    w.Option3[0]->setChecked(true);
    click(1, 6);
    messages_.clear();
    enter("no-at");
    EXPECT_EQ(messages_.texts(), QStringList({"请输入合法的电子邮箱地址!"}));
    EXPECT_EQ(w.MSFlexGrid4->col(), 6);
    // The refused text is still written to the cell; only the move to column 7 is held back.
    EXPECT_EQ(w.MSFlexGrid4->textMatrix(1, 6), "no-at");
    enter("");   // an empty e-mail passes
    EXPECT_EQ(w.MSFlexGrid4->col(), 7);
    // Three entries fill columns 7, 8 and 9 of row 1, and the third wraps to the next row.
    enter("6222");
    enter("9132");
    enter("备注");   // column 9 goes on to column 5 of the next row
    EXPECT_EQ(w.MSFlexGrid4->row(), 2);
    EXPECT_EQ(w.MSFlexGrid4->col(), 5);
    EXPECT_EQ(w.MSFlexGrid4->textMatrix(1, 9), "备注");
    // On arriving in a cell the editor must load that cell's text; otherwise the next Enter would
    // write the previous cell's text over it.
    EXPECT_EQ(w.Text3->text(), w.MSFlexGrid4->textMatrix(2, 5));
    // Five entries for columns 5 to 9 of row 2: phone, a valid e-mail and three empty texts.
    for (const char* t : {"138", "a@b.cn", "", "", ""}) enter(QString::fromUtf8(t));
    EXPECT_FALSE(w.Text3->isVisible());   // column 9 of the last row ends editing

    click(2, 8);
    // No Enter follows, so this text is never committed. Clicking a column that cannot be edited
    // closes the editor and leaves the cell empty.
    w.Text3->setText("dropped");
    click(2, 3);
    EXPECT_FALSE(w.Text3->isVisible());
    EXPECT_EQ(w.MSFlexGrid4->textMatrix(2, 8), "");
}

TEST_F(OnlineInvoicingScreenTest, TypesBooksNumbersAndTheOrdersPosting)
{
    // Type 02 has a 定额 of 10 and must be missing from the type list, while 03 stays in it although
    // its 无票据编号 is 1.
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('01', '收据', 0, 0), ('02', '定额票', 0, 10), "
         "('03', '电子发票', 1, 0)");
    // The chosen estate belongs to D1. Its own format ZB is listed, and so is ZD of D9, whose 票据管理
    // is 1; ZX of D9, with 0, is left out.
    exec("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('D9', '簿式', 'ZD', 1), ('D1', '自编', 'ZB', 0), "
         "('D9', '他部门', 'ZX', 0)");
    exec("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('L1', 'D1'), ('L2', 'D1')");
    // RK2 is stored before RK1 so that the sorted book list differs from the order of insertion.
    // RK3 was handed out to D1 too, but has a return date.
    exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RK2', '01'), ('RK1', '01'), ('RK3', '01')");
    exec("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 归还日期) VALUES ('L1', 'RK2', NULL), ('L1', 'RK1', NULL), "
         "('L2', 'RK3', '2024-01-01')");
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '10'), ('RK1', '9')");
    // A number used before, with its line of another item.
    const qint64 used = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额) VALUES ('RK1', '08', '2024-01-02', 10)", {});
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, 'RK1', '08', '其他', 10, 1)", {used});
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, SKDH, SKXM, 应税科目) VALUES ('01', '101', 6, 'SK1', '物业服务', '2221')");
    const qint64 wang = household("王一", "101");
    paidOrder("A1", wang, {"100", "100", "100"});

    frm线上收费开票处理 w;
    choose(w, "01 阳光花园");
    EXPECT_EQ(items(w.Combo3), QStringList({"01 收据", "03 电子发票", "ZD 簿式", "ZB 自编"}));
    EXPECT_EQ(w.Combo3->ItemData(1).toInt(), 4);
    EXPECT_EQ(w.Combo3->ItemData(2).toInt(), 3);
    w.Combo3->setListIndex(0);
    EXPECT_FALSE(w.Combo5->isEnabled());
    EXPECT_EQ(w.Combo5->ListCount(), 0);
    // While Check6 was clear, choosing the type left the book list empty and disabled. With the
    // box ticked, the handler is run again for the same type to load the books.
    w.Check6->setChecked(true);
    w.Combo3_Click();
    EXPECT_EQ(items(w.Combo5), QStringList({"RK1 收据", "RK2 收据"}));   // the returned book is left out
    w.Combo5->setListIndex(0);
    EXPECT_EQ(items(w.Combo8), QStringList({"10", "9"}));   // free numbers in text order
    EXPECT_EQ(w.Combo8->ListIndex(), 0);

    // The order's lines at the estate's rate, then its receivables as the posting takes them.
    loadOrder(w, "A1", wang);
    ASSERT_EQ(w.MSFlexGrid3->rows(), 4);
    // Three monthly receivables of the same item become a single invoice line covering 202401 to
    // 202403, while the work grid keeps them as three rows.
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 1), "202401-202403");
    EXPECT_EQ(w.MSFlexGrid2->textMatrix(1, 13), "物业服务");
    // The amounts include tax at 6 percent: 300 / 1.06 = 283.02 net, which leaves 16.98 tax. Taken
    // row by row, 100 / 1.06 = 94.34, and three of these give the same 283.02.
    EXPECT_EQ(w.Text1[1]->text(), "300.00");
    EXPECT_EQ(w.Text1[3]->text(), "16.98");
    EXPECT_EQ(w.Text1[2]->text(), "283.02");
    w.Combo7->setListIndex(0);
    const auto paid = w.应收收款语句();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->ids.size(), 3u);
    EXPECT_EQ(paid->columns[2].income->toString(), "94.34");
    EXPECT_EQ(paid->columns[0].payee, "李强");

    EXPECT_EQ(w.MSFlexGrid2->cellBackColor(1, 8), vbRgb(255, 0, 0));

    // The grids only show the draft: cells altered behind its back change nothing posted.
    w.MSFlexGrid2->setTextMatrix(1, 0, "别的");
    w.MSFlexGrid2->setTextMatrix(1, 15, "1.00");
    w.MSFlexGrid3->setTextMatrix(1, 13, "999999");
    w.MSFlexGrid3->setTextMatrix(1, 6, "1.00");
    w.MSFlexGrid4->setTextMatrix(w.CurrentOrderRow, 4, "B9");
    messages_.clear();
    // The statement is built anew, so anything read back from a grid would show here: 999999 among
    // the ids, B9 among the parameters or 1.00 as an amount.
    const auto again = w.应收收款语句();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ids, paid->ids);
    EXPECT_EQ(again->params, paid->params);
    EXPECT_EQ(again->columns[2].income, paid->columns[2].income);
    EXPECT_EQ(again->columns[0].amount, paid->columns[0].amount);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(w.票据信息().amount.toString(), "300.00");
}

TEST_F(OnlineInvoicingScreenTest, SavesLandWithTheOrderOrKeepTheInvoiceAlone)
{
    stockBook({"9"});
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('03', '电子发票', 1, 0)");
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100", "100"});
    paidOrder("A2", li, {"100"});

    frm线上收费开票处理 w;
    choose(w, "01 阳光花园");
    w.Combo3->setListIndex(0);
    w.Check6->setChecked(true);
    // The type was chosen before Check6 was ticked, so its handler runs again to fill the books
    // before one is picked.
    w.Combo3_Click();
    w.Combo5->setListIndex(0);
    loadOrder(w, "A1", wang);
    auto paid = w.应收收款语句();
    ASSERT_TRUE(paid);
    ASSERT_TRUE(w.不打印票据保存(*paid));
    EXPECT_EQ(w.IssuedReceiptKey, QStringList({"RK1", "9"}));
    // Both receivables of A1 must carry the book and the number, not just the first.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 = '9' AND 票据入库单编号 = 'RK1' AND ZH_ID = ?", {wang}).toInt(), 2);
    EXPECT_EQ(value("SELECT ZH_ID FROM 票据 WHERE 票据编号 = '9'").toLongLong(), wang);

    // The next order, invoiced by another workstation after its electronic invoice was issued:
    // the invoice is stored alone, void as a failed print, and the user told to void it.
    w.Check6->setChecked(false);
    loadOrder(w, "A2", li);
    paid = w.应收收款语句();
    ASSERT_TRUE(paid);
    // This must come after the statement is built. The statement then still describes rows without
    // an invoice number, and the save has to notice that the database has moved on.
    exec("UPDATE WYZJ SET 发票号码 = 'X' WHERE ZH_ID = ?", {li});
    messages_.clear();
    EXPECT_FALSE(w.电子发票票据保存({"C1", "N1", "http://p", "http://s"}, *paid));
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_EQ(messages_.texts().back(), "电子发票【C1 N1】已开具但未能保存，请作废该发票");
    // The invoice already exists at the service, so its row is kept although the posting fails;
    // losing it would leave no record of what has to be voided.
    EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 入库单编号 = 'C1' AND 票据编号 = 'N1' AND PDFURL = 'http://p'").toInt(), 1);
    EXPECT_EQ(value("SELECT 作废原因 FROM 票据 WHERE 入库单编号 = 'C1' AND 票据编号 = 'N1'").toString(), "打印失败");
    EXPECT_TRUE(messages_.texts().contains("下列应收款已被收取或已被修改，请重新选择：\n物业费 202401 100.00\n\n已打印的票据【C1 N1】已作废"))
        << messages_.texts().join("|").toStdString();
    EXPECT_EQ(value("SELECT 票据类型编号 FROM 票据入库单 WHERE 入库单编号 = 'C1'").toString(), "03");
    // The receivables keep the other workstation's number X.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 = 'N1'").toInt(), 0);
}

// Empty payer boxes and no 收款人 chosen, as each save stores them: a stamped or stocked row gets
// Null for an empty box, a row added for a chosen number the empty text; 收款人 is the list's text.
TEST_F(OnlineInvoicingScreenTest, EmptyBoxesAndPayeeAsEachSaveStoresThem)
{
    stockBook({"9"});
    // The cases cover three states of a number: 5 has a row that is already dated, 9 is in stock
    // without a date, and 20 has no row at all.
    const qint64 stamped = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期) VALUES ('RK1', '5', '2024-05-06')", {});
    struct Case {
        const char* what;
        QString order, name, room, number, expected;   // 税号|地址|账号|备注|收款人|开票人
    };
    const std::vector<Case> cases = {
        {"paper invoice", "A1", "王一", "101", "5", "NULL|NULL|NULL|NULL||张敏"},
        {"no-print, stocked number", "A2", "李二", "102", "9", "NULL|NULL|NULL|NULL||张敏"},
        {"no-print, number without a row", "A3", "赵三", "103", "20", "|||||张敏"},
    };
    std::vector<qint64> households;
    for (const Case& c : cases) {
        households.push_back(household(c.name, c.room));
        paidOrder(c.order, households.back(), {"100"});
    }
    frm线上收费开票处理 w;
    choose(w, "01 阳光花园");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const bool paper = c.number == "5";
        w.Check6->setChecked(!paper);
        if (!paper) {
            w.Combo3->setListIndex(0);
            w.Combo3_Click();
            w.Combo5->setListIndex(0);
            // Number 20 is not in the book, so it is added to the list by hand before it can be
            // selected.
            if (w.Combo8->findText(c.number) < 0) w.Combo8->AddItem(c.number);
            w.Combo8->setListIndex(w.Combo8->findText(c.number));
        }
        loadOrder(w, c.order, households[i]);
        // Clearing comes after loadOrder, so that whatever loading puts into the boxes cannot hide
        // how an empty one is stored. Box 0, the buyer's name, is left alone.
        for (int box = 1; box <= 4; ++box) w.Text5[box]->clear();
        w.Combo6->setListIndex(w.Combo6->findText("张敏"));
        w.Combo7->setListIndex(-1);
        const auto paid = w.应收收款语句();
        ASSERT_TRUE(paid) << c.what;
        w.IssuedReceiptKey = {"RK1", c.number};
        // The paper save is told which dated row to fill by its id. The no-print save gets no id
        // and works from the book and number chosen in the lists.
        ASSERT_TRUE(paper ? w.纸质发票票据保存(stamped, *paid) : w.不打印票据保存(*paid)) << c.what;
        const Row row = *db().queryOne("SELECT * FROM 票据 WHERE 入库单编号 = 'RK1' AND 票据编号 = ?", {c.number});
        QStringList texts;
        // Null is written out as a word because joined text would otherwise look the same for Null
        // and for an empty string, which is the very difference under test.
        for (const char* col : {"税号", "地址", "账号", "备注", "收款人", "开票人"}) texts << (row.isNull(col) ? "NULL" : row.text(col));
        EXPECT_EQ(texts.join('|'), c.expected) << c.what;
        EXPECT_EQ(row.toLongLong("ZH_ID"), households[i]) << c.what;
    }
}

// A service that answers with a fixed outcome.
class FixedService final : public einvoice::EInvoiceService {
public:
    explicit FixedService(HttpOutcome outcome) : outcome_(std::move(outcome)) {}
    // The address and the body are ignored and nothing is sent; every call gives the same outcome.
    HttpOutcome Issue(const QString&, const QString&) override { return outcome_; }

private:
    HttpOutcome outcome_;
};

TEST_F(OnlineInvoicingScreenTest, ElectronicInvoiceIssuedPostedOrNothingStored)
{
    // The electronic type has code 08 here and 03 in another test, so the later check on 票据入库单
    // shows that the code is taken from this table.
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号, 定额) VALUES ('08', '电子发票', 0, 0)");
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, SKDH, SKXM, 应税科目) VALUES ('01', '101', 6, 'SK1', '物业服务', '2221')");
    {
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', NULL)");
        frm线上收费开票处理 w;   // a Null address is none
        EXPECT_FALSE(w.Option2[0]->isEnabled());
        EXPECT_TRUE(w.EInvoiceServiceUrl.isEmpty());
        // The Null row is removed so that the simulator's address, stored below, is the only one
        // the next screen can read.
        exec("DELETE FROM 系统设置表");
    }
    einvoice::EInvoiceSimulator simulator(tempPath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    // The address is stored once the simulator listens and before the screen is constructed, as
    // the electronic option is checked right after that.
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?)", {simulator.url()});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100", "100"});
    paidOrder("A2", li, {"100"});

    frm线上收费开票处理 w;
    EXPECT_TRUE(w.Option2[0]->isEnabled());
    choose(w, "01 阳光花园");
    w.Combo7->setListIndex(0);
    loadOrder(w, "A1", wang);
    w.Text5[0]->setText("王一");
    auto paid = w.应收收款语句();
    ASSERT_TRUE(paid);
    messages_.clear();
    ASSERT_TRUE(w.电子发票处理(*paid)) << messages_.texts().join("; ").toStdString();
    EXPECT_EQ(simulator.requests(), 1);
    EXPECT_TRUE(simulator.lastDocument().contains("<FHR>李强</FHR>"));   // the payee checks
    ASSERT_EQ(w.IssuedReceiptKey.size(), 2);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?", {w.IssuedReceiptKey[0], w.IssuedReceiptKey[1]})
                  .toInt(),
              2);
    EXPECT_EQ(value("SELECT 票据类型编号 FROM 票据入库单 WHERE 入库单编号 = ?", {w.IssuedReceiptKey[0]}).toString(), "08");

    // Refused, unanswered or unknown: a box titled 系统提示, nothing stored.
    loadOrder(w, "A2", li);
    // One statement serves all four cases. That works because none of them may post anything, so
    // the rows of A2 stay as the statement describes them.
    paid = w.应收收款语句();
    ASSERT_TRUE(paid);
    struct Case {
        HttpOutcome outcome;
        QString message;
        QString claim;   // 状态 of the request's claim
    };
    // The refusal contains the characters 成功 within 不成功, so merely searching for that word would
    // take it for a success.
    HttpOutcome refused{HttpOutcome::Kind::Reply, 200, {}, "<returnMsg>开具不成功</returnMsg>", {}};
    HttpOutcome silent{HttpOutcome::Kind::Reply, 200, {}, "", {}};
    HttpOutcome unknown{HttpOutcome::Kind::Unknown, 0, {}, "", "timed out"};
    // The reply claims success but carries no invoice code or number. An invoice may exist, so
    // this counts as unknown and not as failed.
    HttpOutcome unreadable{HttpOutcome::Kind::Reply, 200, {}, "成功", {}};
    const Case cases[] = {
        {refused, "电子发票开具失败，可能是设置参数不正确，请改用纸质发票开具", "已失败"},
        {silent, "电子发票开具失败，可能是服务器没有工作，请改用纸质发票开具", "已失败"},
        {unknown, "电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具", "不明"},
        {unreadable, "电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具", "不明"},
    };
    // The invoice issued above has already left a row, so the cases compare with this count and
    // not with zero.
    const int receipts = value("SELECT count(*) FROM 票据").toInt();
    for (const Case& c : cases) {
        w.SetEInvoiceService(std::make_unique<FixedService>(c.outcome));
        messages_.clear();
        EXPECT_FALSE(w.电子发票处理(*paid)) << c.message.toStdString();
        ASSERT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_EQ(value("SELECT count(*) FROM 票据").toInt(), receipts);
        EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZH_ID = ? AND 发票号码 IS NOT NULL", {li}).toInt(), 0);
        // The claim named the order and its row; one whose fate is open holds both.
        const qint64 claim = value("SELECT max(认领ID) FROM 外部操作认领").toLongLong();
        EXPECT_EQ(value("SELECT 状态 FROM 外部操作认领 WHERE 认领ID = ?", {claim}).toString(), c.claim);
        // Two objects are expected: one keyed by the order number A2, one by the id of its single
        // receivable.
        EXPECT_EQ(value("SELECT count(*) FROM 外部操作对象 WHERE 认领ID = ? AND (对象键 = 'A2' OR 对象ID = ?)", {claim, paid->ids[0]}).toInt(), 2);
        EXPECT_EQ(value("SELECT count(*) FROM 外部操作占用 WHERE 认领ID = ?", {claim}).toInt(), c.claim == "不明" ? 2 : 0);
        // An unknown outcome leaves the order held. The deadline is moved into the past and the
        // claim released, so that the next case can claim A2 again.
        exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'");
        data::claims::Release(db(), claim, "张敏");
    }
}

// The simulator over HTTP, but a fixed refusal at the calls listed.
class RefusingService final : public einvoice::EInvoiceService {
public:
    // Call numbers count from 1, since the counter is raised before the comparison. Refused calls
    // count as well.
    std::vector<int> refuse;
    int calls = 0;
    HttpOutcome Issue(const QString& url, const QString& body) override
    {
        if (std::find(refuse.begin(), refuse.end(), ++calls) != refuse.end())
            return {HttpOutcome::Kind::Reply, 200, {}, "<returnMsg>开具不成功</returnMsg>", {}};
        return einvoice::HttpEInvoiceService().Issue(url, body);
    }
};

TEST_F(OnlineInvoicingScreenTest, ElectronicRunStopsAtTheFirstFailure)
{
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, SKDH, SKXM, 应税科目) VALUES ('01', '101', 6, 'SK1', '物业服务', '2221')");
    einvoice::EInvoiceSimulator simulator(tempPath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?)", {simulator.url()});
    const std::vector<qint64> households{household("王一", "101"), household("李二", "102"), household("赵三", "103")};
    // Each order has a single receivable, so the number of invoiced rows in WYZJ equals the number
    // of invoices.
    for (size_t i = 0; i < households.size(); ++i) paidOrder(QStringLiteral("A%1").arg(i + 1), households[i], {"100"});
    int pauses = 0;
    // The hook is static and so shared by all screens. It counts the pauses, and holds a reference
    // to a local variable, which is why it is replaced before the test ends.
    frm线上收费开票处理::SetInvoicePause([&] { ++pauses; });

    struct Case {
        std::vector<int> refuse;
        int invoiced;
        int pauses;
        QString result;
    };
    // The second case depends on the first. There A1 is invoiced, A2 is refused and A3 is not
    // reached, which leaves two orders; A2 can be invoiced afterwards because a refusal does not
    // keep it held. The pauses match the invoices issued, with none for the refused call.
    const Case cases[] = {
        {{2}, 1, 1, "电子发票开具失败，请检查原因！"},
        {{}, 2, 2, "电子发票开具成功！"},   // the two left
    };
    for (const Case& c : cases) {
        frm线上收费开票处理 w;
        choose(w, "01 阳光花园");
        w.Combo7->setListIndex(0);
        w.Option3[0]->setChecked(true);
        for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) clickCell(w.MSFlexGrid1, r, 4, [&] { w.MSFlexGrid1_Click(); });
        auto service = std::make_unique<RefusingService>();
        // The calls to refuse are set before the service is moved into the screen, as the pointer
        // is empty afterwards.
        service->refuse = c.refuse;
        w.SetEInvoiceService(std::move(service));
        pauses = 0;
        const int before = value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt();
        messages_.clear();
        messages_.answer(vb::vbYes);
        w.Command3->click();
        EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt() - before, c.invoiced);
        EXPECT_EQ(pauses, c.pauses);
        ASSERT_FALSE(messages_.texts().isEmpty());
        // The grid now lists only the remaining orders, so the invoiced ones are added back to get
        // the number asked about: 2 + 1 = 3 in the first case, 0 + 2 = 2 in the second.
        EXPECT_EQ(messages_.texts().front(), QStringLiteral("您确定要开具 %1 张电子发票吗？").arg(w.MSFlexGrid1->rows() - 1 + c.invoiced));
        EXPECT_EQ(messages_.texts().back(), c.result);
        // The grids are read again: the orders not invoiced are listed unticked.
        EXPECT_EQ(w.Text4->text(), "0");
        EXPECT_EQ(w.MSFlexGrid4->rows(), 1);
        // Three orders less those invoiced earlier and now: 3 - 0 - 1 = 2, then 3 - 1 - 2 = 0.
        EXPECT_EQ(w.MSFlexGrid1->rows() - 1, 3 - before - c.invoiced);
    }
    frm线上收费开票处理::SetInvoicePause([] {});
}

// The service issues the order's invoice and the reply is lost: the run tells that once, and the
// claim holds the order. Reopened, the screen names it; a second desk's run is refused before
// anything is sent; once the request is surely over, the invoice entered by hand is stored on the
// order's rows.
TEST_F(OnlineInvoicingScreenTest, LostReplyHoldsTheOrderUntilTheIssuedInvoiceIsEntered)
{
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率, SKDH, SKXM, 应税科目) VALUES ('01', '101', 6, 'SK1', '物业服务', '2221')");
    einvoice::EInvoiceSimulator simulator(tempPath("stock.json"));
    ASSERT_TRUE(simulator.listen());
    exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('电子发票接口URL', ?)", {simulator.url()});
    paidOrder("A1", household("王一", "101"), {"100", "100"});
    frm线上收费开票处理::SetInvoicePause([] {});
    const QString unknown = "电子发票开具结果不明，发票可能已开出，请先核实，切勿重复开具";
    const auto run = [&](frm线上收费开票处理& w) {
        choose(w, "01 阳光花园");
        w.Combo7->setListIndex(0);
        w.Option3[0]->setChecked(true);
        clickCell(w.MSFlexGrid1, 1, 4, [&] { w.MSFlexGrid1_Click(); });
        w.SetEInvoiceService(std::make_unique<einvoice::HttpEInvoiceService>(std::chrono::milliseconds(1500)));
        w.Command3->click();
    };
    const auto invoiced = [&] { return value("SELECT count(*) FROM WYZJ WHERE 交易订单号 = 'A1' AND 发票号码 IS NOT NULL").toInt(); };
    {
        frm线上收费开票处理 w;
        // The simulator issues the invoice but drops the connection, so one request is counted
        // while no receivable gets a number.
        simulator.setBehaviour(einvoice::EInvoiceSimulator::Behaviour::IssueThenDrop);
        messages_.clear();
        messages_.answer(vb::vbYes);
        run(w);
        EXPECT_EQ(messages_.texts(), QStringList({"您确定要开具 1 张电子发票吗？", unknown}));
        EXPECT_EQ(simulator.requests(), 1);
        EXPECT_EQ(invoiced(), 0);
    }
    // The simulator would answer normally again, so a request sent by mistake would raise its
    // count to 2. The checks for 1 below rely on this.
    simulator.setBehaviour(einvoice::EInvoiceSimulator::Behaviour::Answer);
    const QString firstRun = ThisRunId();
    // The run id is global to the process. Changing it makes the next screen act as another
    // workstation; the first id is put back at the end of the test.
    setThisRunId("desk-2");
    // Cleared before construction, because the screen reports open claims as it opens.
    messages_.clear();
    frm线上收费开票处理 w;
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("下列交易订单的电子发票尚未了结，发票可能已开出，请先核实，切勿重复开具：\n交易订单号 A1：电子发票（工作站："))
        << messages_.texts()[0].toStdString();
    messages_.clear();
    messages_.answer(vb::vbYes);
    run(w);
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].contains("请求可能仍在进行")) << messages_.texts()[1].toStdString();
    EXPECT_EQ(simulator.requests(), 1);

    // While the deadline lies ahead the request may still be running. Moving it into the past lets
    // the run offer entry by hand.
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00'");
    messages_.clear();
    // Answers are queued in the order in which the boxes will ask. The two inputs must end up as
    // 票据入库单编号 and 发票号码 on both rows of A1.
    for (const int answer : {vb::vbYes, vb::vbOK, vb::vbYes}) messages_.answer(answer);
    messages_.answerInput("044002600111");
    messages_.answerInput("00000001");
    run(w);
    EXPECT_EQ(messages_.texts().back(), "电子发票开具成功！") << messages_.texts().join("|").toStdString();
    EXPECT_EQ(simulator.requests(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 交易订单号 = 'A1' AND 票据入库单编号 = '044002600111' AND 发票号码 = '00000001'").toInt(), 2);
    EXPECT_EQ(value("SELECT 状态 FROM 外部操作认领").toString(), "已完成");
    messages_.clear();
    // The claim is completed, so a newly opened screen has nothing to report.
    frm线上收费开票处理 again;
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    setThisRunId(firstRun);
}

TEST_F(OnlineInvoicingScreenTest, NoPrintRunRecordsOrderAfterOrderFromTheBook)
{
    stockBook({"1", "2", "3"});
    const qint64 wang = household("王一", "101");
    const qint64 li = household("李二", "102");
    paidOrder("A1", wang, {"100", "50"});
    paidOrder("A2", li, {"100"});

    frm线上收费开票处理 w;
    choose(w, "01 阳光花园");
    w.Combo7->setListIndex(0);
    w.Option3[2]->setChecked(true);
    for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) clickCell(w.MSFlexGrid1, r, 4, [&] { w.MSFlexGrid1_Click(); });
    messages_.clear();
    messages_.answer(vb::vbYes);
    // Starting the run ticks Check6 by itself and loads the first order into the receipt panel;
    // nothing is recorded until Command16 is confirmed.
    w.Command3->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要开具 2 张发票\r\n并且不打印票据，只记录票据信息吗？"}));
    EXPECT_TRUE(w.Check6->isChecked());
    EXPECT_EQ(w.Label3->text(), "正在开具第【1 】张");
    EXPECT_EQ(w.Text5[0]->text(), "王一");

    // Nothing chosen yet: told, nothing written.
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command16->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要【不打印票据】?", "请选择票据类型！"}));
    w.Combo3->setListIndex(0);
    w.Combo3_Click();
    w.Combo5->setListIndex(0);
    ASSERT_EQ(w.Combo8->ListCount(), 3);
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command16->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您确定要【不打印票据】?"}));
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 票据入库单编号 = 'RK1' AND 发票号码 = '1' AND ZH_ID = ?", {wang}).toInt(), 2);
    EXPECT_EQ(w.Label3->text(), "正在开具第【2 】张");
    EXPECT_EQ(w.Text5[0]->text(), "李二");
    // After each order the number list is emptied, so a number has to be fetched from the book
    // again before the next save.
    EXPECT_EQ(w.Combo8->ListCount(), 0);

    // The user picks the book again; the order changed meanwhile records nothing and ends the run.
    w.Combo5_Click();
    // The amount changes from 100 to 99 after the order was loaded, so the save must find that it
    // no longer matches and reject it.
    exec("UPDATE WYZJ SET ZJ_JE = 99 WHERE ZH_ID = ?", {li});
    messages_.clear();
    messages_.answer(vb::vbYes);
    w.Command16->click();
    ASSERT_FALSE(messages_.texts().isEmpty());
    EXPECT_EQ(messages_.texts().back(), "不打印发票开具失败，请检查原因！");
    // Only number 1, used for the first order, is dated. A second one would mean that the failed
    // save had used up a number.
    EXPECT_EQ(value("SELECT count(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), 1);
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells that the panel itself was closed.
    EXPECT_TRUE(w.Picture6->isHidden());
    EXPECT_EQ(w.MSFlexGrid4->rows(), 1);
    EXPECT_EQ(w.Text4->text(), "0");
}

} // namespace
