/*
 * Checks the payment history in MSFlexGrid3 and the payer's other receipts in MSFlexGrid4, which
 * takes its place while Check8 is ticked. Command20 lists the receivables of the chosen household
 * or parking payer, and is refused when the payer chosen is of the other kind. The Option3 buttons
 * choose the payer kind as well as the order of the rows, so the tests switch them both before and
 * after the history is shown. Rows are written straight into the tables through small helpers, and
 * a new payer click puts both grids back to their starting state.
 */
#include "FrontDeskFixture.h"

#include "platform/Clock.h"

class FrontDeskHistoryTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        item("01", "A费");
        item("02", "B费");
        b = building("甲路1");
        r = room(b, "101", "室");
        h = household(r, "王一");
        garage("G1", "一号库");
        s7 = space("G1", "7", "A区");
        // A space without a name, to show that the history remark then ends after 第8号车位, with no
        // empty brackets.
        s8 = space("G1", "8", QVariant());
        reg7 = registration("G1", "7", "沪A1", "赵");
        owned7 = ownedSpace(s7, "周", 100, "沪Q9");
        owned8 = ownedSpace(s8, "吴", 100);
        w = open();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    }
    void clickHousehold() { w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h))); }
    QStringList row(const FlexGrid& grid, int at)
    {
        QStringList texts;
        for (int c = 0; c < grid.cols(); ++c) texts << grid.textMatrix(at, c);
        return texts;
    }
    // payer and extra are spliced into the UPDATE as SQL assignments, for example ZH_ID = 5
    // followed by 退票日期 = '2024-03-02', so they must be written as such; number and collected are
    // bound as values.
    void receipt(const QString& number, const QVariant& collected, const QString& payer, const QString& extra = QString())
    {
        exec("INSERT INTO 票据 (票据编号, 入库单编号, 收款日期, 收款方式, 收款人) VALUES (?, 'B1', ?, '现金', '张敏')",
             {number, collected});
        exec(QStringLiteral("UPDATE 票据 SET %1%2 WHERE 票据编号 = ?").arg(payer, extra.isEmpty() ? "" : ", " + extra),
             {number});
    }
    // A line of two at the price.
    void line(const QString& number, const QString& item, const QString& code, const QString& price, int nonDaily = 1)
    {
        // The quantity is fixed at 2, so the amount is the price added to itself: 12.5 gives
        // 25.00. The price must be text that parses as money.
        const Money amount = *Money::parse(price) + *Money::parse(price);
        exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 摘要, 单价, 数量, 金额, 收费项目代号, 非日常) "
             "VALUES (?, 'B1', ?, ?, ?, 2, ?, ?, ?)",
             {number, item, "摘" + item, price, amount.toVariant(), code, nonDaily});
    }

    qint64 b = 0, r = 0, h = 0, s7 = 0, s8 = 0, reg7 = 0, owned7 = 0, owned8 = 0;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskHistoryTest, RowsColouredByDueAndPaidInEitherOrder)
{
    // The colours depend on today's month, so the day is pinned to 15 June 2024: 202405 is past,
    // 202406 current, and 202407 and 202408 still to come.
    FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    const QString paid = "ZJ_SKRQ = '2024-06-01', 收款方式 = '现金', 收款人 = '张敏', 发票号码 = 'P1', 票据入库单编号 = 'B1'";
    receivable(h, "02", "202405", "10");
    receivable(h, "02", "202406", "20.5", paid);
    receivable(h, "01", "202407", "30", paid);
    // The receipt both were paid on, with their lines.
    const qint64 p1 = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 收款日期, 金额, 收款方式) VALUES"
                                  " ('B1', 'P1', '2024-06-01', '2024-06-01', 50.5, '现金')",
                                  {});
    for (const auto& [code, amount] : {std::pair{"02", "20.5"}, {"01", "30"}})
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 收费项目代号, 非日常) VALUES (?, 'B1', 'P1', '费', ?, ?, 0)",
             {p1, amount, code});
    receivable(h, "01", "202408", "40");
    // Rows with a settlement or an adjustment date are left out, even one that was also collected,
    // so the grid has four rows and a heading.
    for (const char* extra : {"ZJ_JZRQ = '2024-01-01'", "ZJ_TZRQ = '2024-01-01'",
                              "ZJ_JZRQ = '2024-01-01', ZJ_SKRQ = '2024-01-01'"})
        receivable(h, "01", "202401", "1", extra);
    clickHousehold();
    w->Command20->click();

    EXPECT_FALSE(w->Picture6->isHidden());
    const FlexGrid& grid = *w->MSFlexGrid3;
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(column(grid, 3), QStringList({"202405", "202406", "202407", "202408"}));
    EXPECT_EQ(row(grid, 2), QStringList({"2", "已收", "B费", "202406", "20.5", "2024-06-01", "现金", "张敏", "P1", "B1", ""}));
    EXPECT_EQ(row(grid, 1), QStringList({"1", "", "B费", "202405", "10", "", "", "", "", "", ""}));
    // In row order: unpaid from a past month, paid for the current month, paid ahead for July, and
    // unpaid but not yet due, which stays white.
    const VbColor expected[] = {vbRgb(255, 192, 192), vbRgb(255, 224, 192), vbRgb(192, 255, 255), vbRgb(255, 255, 255)};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(grid.cellBackColor(r, 1), expected[r - 1]) << r;
        EXPECT_EQ(grid.cellBackColor(r, 10), expected[r - 1]) << r;
        EXPECT_NE(grid.cellBackColor(r, 0), expected[r - 1]) << r;
    }
    // The grid is left standing on its last row, the newest month in this order.
    EXPECT_EQ(grid.row(), 4);

    // The legend's colours paint the rows; the other order lists by item first.
    QPalette palette = w->Label1_22->palette();
    palette.setColor(QPalette::Window, QColor(1, 2, 3));
    w->Label1_22->setPalette(palette);
    // click() emits clicked by itself, so here the handler needs no call of its own.
    w->Option3[2]->click();
    EXPECT_EQ(column(grid, 3), QStringList({"202407", "202408", "202405", "202406"}));
    // Row 3 is now 202405, the unpaid past month, and takes the label's new colour 1, 2, 3; a
    // colour fixed in the code would still give 255, 192, 192.
    EXPECT_EQ(grid.cellBackColor(3, 5), vbRgb(1, 2, 3));
    EXPECT_TRUE(w->Check7->isHidden());
}

TEST_F(FrontDeskHistoryTest, HouseholdsSeeTheirSpacesParkingPayersNoRemarks)
{
    exec("UPDATE 车位申请登记表 SET 车位名称 = '甲位' WHERE 登记ID = ?", {reg7});
    // This space has neither a name nor, after the update, a plate, so its remark stops at 第9号 and
    // keeps the blank that follows.
    const qint64 reg9 = registration("G1", "9", "沪A9", "孙");
    exec("UPDATE 车位申请登记表 SET 牌照号 = NULL WHERE 登记ID = ?", {reg9});
    // Both columns are set on this row, and the remark expected is the rented space's: the
    // registration goes before the ownership.
    receivable(h, "01", "202401", "1", QStringLiteral("DJ_ID = %1, CW_ID = %2").arg(reg7).arg(owned7));
    receivable(h, "01", "202402", "2", QStringLiteral("CW_ID = %1").arg(owned7));
    receivable(h, "01", "202403", "3", QStringLiteral("CW_ID = %1").arg(owned8));
    receivable(h, "01", "202404", "4", QStringLiteral("DJ_ID = %1").arg(reg9));
    receivable(h, "01", "202405", "5");
    // Billed to no household, so the household's history does not list it, but the history of
    // registration reg7 does: that one holds the amounts 1 and 6.
    receivable(QVariant(), "01", "202406", "6", QStringLiteral("DJ_ID = %1").arg(reg7));
    clickHousehold();
    w->Command20_Click();
    EXPECT_EQ(column(*w->MSFlexGrid3, 10), QStringList({"一号库 第7号  甲位 车牌：沪A1", "一号库第7号车位(A区)",
                                                       "一号库第8号车位", "一号库 第9号 ", ""}));

    // The rented space's own history: its rows whoever was billed, without remarks.
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    w->TreeView2->clickNode(w->TreeView2->findNode(QStringLiteral("D%1").arg(reg7)));
    w->Command20_Click();
    EXPECT_EQ(column(*w->MSFlexGrid3, 4), QStringList({"1", "6"}));
    EXPECT_EQ(column(*w->MSFlexGrid3, 10), QStringList({"", ""}));
}

TEST_F(FrontDeskHistoryTest, NoPayerChosenIsRefused)
{
    receivable(h, "01", "202401", "1");
    struct Case {
        int kind;
        const char* message;
    } cases[] = {
        {0, "尚未选择业主,请选择业主!"},
        {1, "尚未选择车主,请选择车主!"},
    };
    for (const Case& c : cases) {
        // Each pass expects exactly one message, so those of the pass before are dropped.
        messages_.clear();
        w->Option3[c.kind]->setChecked(true);
        // The other kind's payer is chosen: it does not stand for this one.
        w->mSession.choosePayer({});
        // Inside the lambdas c is the chosen payer and hides the loop's c. The parking payer gets
        // the household's own id h, so a check that looked at the number and not at the kind would
        // let it through.
        if (c.kind == 0) ChoosePayer(*w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::DJ_ID, h}; });
        else ChoosePayer(*w, [&](DeskChosenPayer& c) { c.householdId = h; });
        w->Command20_Click();
        ASSERT_EQ(messages_.shown().size(), 1u) << c.kind;
        EXPECT_EQ(messages_.shown()[0].text, c.message) << c.kind;
        EXPECT_EQ(messages_.shown()[0].style, 80);
        EXPECT_EQ(messages_.shown()[0].title, "提示");
        EXPECT_TRUE(w->Picture6->isHidden());
    }
}

TEST_F(FrontDeskHistoryTest, OtherReceiptsOfThePayerStayInTheirOrderUntilTickedAgain)
{
    const QString mine = QStringLiteral("ZH_ID = %1").arg(h);
    // N1 has both an exchange date and an invoice number, and its remark shows the two together.
    receipt("N1", "2024-03-01", mine, "内换日期 = '2024-03-05', 内换票据编号 = 'F1'");
    line("N1", "X1", "10", "12.5");
    // A daily line on the same receipt must not be listed, so the choice is made by line and not
    // by receipt.
    line("N1", "日常", "10", "1", 0);
    // N2 has an exchange date without a number, and N7 a number without a date; both are expected
    // to show an empty remark.
    receipt("N2", "2024-04-01 10:00:00", mine, "内换日期 = '2024-04-05'");
    // Code 9 against N1's code 10 makes the item order visible: compared as text, 10 would come
    // first and the rows would stand as they do by date.
    line("N2", "X2", "9", "3");
    receipt("N3", QVariant(), mine);
    receipt("N4", "2024-03-01", mine, "退票日期 = '2024-03-02'");
    receipt("N5", "2024-03-01", mine, "作废日期 = '2024-03-02'");
    receipt("N6", "2024-03-01", QStringLiteral("ZH_ID = %1").arg(h + 1));
    receipt("N7", "2024-03-01", QStringLiteral("DJ_ID = %1").arg(reg7), "内换票据编号 = 'F7'");
    for (const char* number : {"N3", "N4", "N5", "N6", "N7"}) line(number, number, "10", "1");
    receivable(h, "01", "202401", "1");
    receivable(h, "02", "202402", "2");

    clickHousehold();
    w->Command20->click();
    w->Check8->click();
    EXPECT_FALSE(w->MSFlexGrid4->isHidden());
    EXPECT_TRUE(w->MSFlexGrid3->isHidden());
    // Price and amount are shown with two places, 12.5 as 12.50, while the quantity stays a plain
    // 2.
    EXPECT_EQ(row(*w->MSFlexGrid4, 1), QStringList({"1", "已收", "X1", "摘X1", "12.50", "2", "25.00", "2024-03-01", "现金",
                                                    "张敏", "N1", "B1", "换票日期：2024/03/05 发票号码：F1", ""}));
    EXPECT_EQ(column(*w->MSFlexGrid4, 2), QStringList({"X1", "X2"}));
    EXPECT_EQ(column(*w->MSFlexGrid4, 12), QStringList({"换票日期：2024/03/05 发票号码：F1", ""}));

    // Re-sorted: the history behind is refilled, the receipts keep their order until ticked again.
    w->Option3[2]->click();
    EXPECT_TRUE(w->Check8->isChecked());
    EXPECT_FALSE(w->MSFlexGrid4->isHidden());
    EXPECT_EQ(column(*w->MSFlexGrid4, 2), QStringList({"X1", "X2"}));
    EXPECT_EQ(column(*w->MSFlexGrid3, 2), QStringList({"A费", "B费"}));
    w->Check8->click();
    EXPECT_TRUE(w->MSFlexGrid4->isHidden());
    EXPECT_FALSE(w->MSFlexGrid3->isHidden());
    w->Check8->click();
    EXPECT_EQ(column(*w->MSFlexGrid4, 2), QStringList({"X2", "X1"}));   // item code "9" before "10"

    // A new payer unticks the box and brings the history grid back.
    clickHousehold();
    EXPECT_FALSE(w->Check8->isChecked());
    EXPECT_TRUE(w->MSFlexGrid4->isHidden());
    EXPECT_FALSE(w->MSFlexGrid3->isHidden());
    EXPECT_TRUE(w->Picture6->isHidden());

    // A parking payer's receipts are those recorded for its space.
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    w->TreeView2->clickNode(w->TreeView2->findNode(QStringLiteral("D%1").arg(reg7)));
    w->Command20->click();
    w->Check8->click();
    // Of all the receipts, N7 alone was written with this registration's id in DJ_ID.
    EXPECT_EQ(column(*w->MSFlexGrid4, 10), QStringList({"N7"}));
    EXPECT_EQ(column(*w->MSFlexGrid4, 12), QStringList({""}));
}

TEST_F(FrontDeskHistoryTest, HistoryWidensToItsLastRowReceiptsToEveryRow)
{
    // Long enough to push a column beyond the width of 5000 that is checked below.
    const QString longText(40, QChar(u'长'));   // 收款方式 holds 50
    // The long payment method is in the first row and the long collector in the last, so column 6
    // must keep its width while column 7 grows.
    receivable(h, "01", "202401", "1", "收款方式 = '" + longText + "'");
    receivable(h, "01", "202402", "2", "收款人 = '" + longText + "'");
    receipt("N1", "2024-03-01", QStringLiteral("ZH_ID = %1").arg(h));
    // Written without line(), which would set a price, an amount and a code; the row is listed
    // without them, ahead of Y. Its long text stands in the first row, so widening by the last row
    // alone would miss it.
    exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 项目, 摘要, 非日常) VALUES ('N1', 'B1', 'X', ?, 1)", {longText});
    line("N1", "Y", "10", "1");
    clickHousehold();
    // Taken before the history is filled, as there is no fixed width to compare with.
    const int before6 = w->MSFlexGrid3->colWidth(6);
    w->Command20_Click();
    EXPECT_EQ(w->MSFlexGrid3->colWidth(6), before6);
    EXPECT_GT(w->MSFlexGrid3->colWidth(7), 5000);

    w->Check8->click();
    EXPECT_EQ(column(*w->MSFlexGrid4, 2), QStringList({"X", "Y"}));
    EXPECT_GT(w->MSFlexGrid4->colWidth(3), 5000);
}
