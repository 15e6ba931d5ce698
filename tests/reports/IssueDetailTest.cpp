// The receipt-issue statistics: the three queries and their exchange pairs, the unpaid filter,
// the grid's totals and numbering, the payer filter, and the screen's receipt kinds and checks.
#include "DailyReportFixture.h"
#include "platform/FlexGrid.h"

#include "reports/daily/IssueDetail.h"
#include "reports/daily/frm开票数据统计.h"

using namespace reports;

// Adds departments, receipt types, books and custom formats to the daily-report data. A receipt's
// kind follows from its book: B1 is of type T1, B2 of type T2, while Z1 is itself a custom format.
class IssueDetailTest : public DailyReportFixture {
protected:
    void SetUp() override
    {
        DailyReportFixture::SetUp();
        exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '一处'), ('D2', '二处')");
        // Inserted with T2 first, so the order T1, T2 on the screen has to come from sorting.
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('T2', '定额'), ('T1', '收据')");
        exec("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('B1', 'T1'), ('B2', 'T2')");
        // Z1 has no department and is offered everywhere; Z2 belongs to D1 and Z3 to D2, so at
        // most one of those two may appear for an office.
        exec("INSERT INTO 票据自定义格式 (编号字, 格式名称, 票据管理, 部门编号) VALUES ('Z1', '共用格式', 1, NULL), "
             "('Z2', '一处格式', 0, 'D1'), ('Z3', '二处格式', 0, 'D2')");
    }
    IssueSelection march()
    {
        IssueSelection s;
        s.officeCode = "01";
        s.from = QDate(2024, 3, 1);
        s.to = QDate(2024, 3, 31);
        s.itemCodes = {"01", "02"};
        // Book types and custom formats share this list. T2 is left out on purpose, so receipts in
        // book B2 are not listed for themselves.
        s.kindCodes = {"T1", "Z1"};
        s.methods = {"现金", "微信"};
        return s;
    }
    static QStringList shown(const std::vector<IssueDetailRow>& rows)
    {
        QStringList out;
        // One string per row, with "-" for a missing amount. Summary and payment date are appended
        // even when empty, hence the trailing spaces in the expected texts.
        for (const auto& r : rows)
            out << r.book + "/" + r.number + " " + (r.amount ? r.amount->format(2) : "-") + " " + r.tax + " " + r.summary +
                       " " + r.paymentDate;
        return out;
    }
    void issueFixture()
    {
        const QString in = "2024-03-05 09:00:00";
        // Two lines give two rows. The amount 100.005 shows as 100.01, and the second line has
        // neither amount nor tax.
        receipt({.number = "R1", .issued = in, .collected = "2024-03-06 10:00:00",
                 .lines = {{"01", "100.005", "5.66", "三月"}, {"02", QVariant(), QVariant()}}});
        waiveLedgerRule(LedgerRule::ReceiptIsItsLines, {LedgerReceipt("B1", "R1")}, "a line without an amount, which the detail shows as -");
        // Issued but not collected, so it passes the unpaid filter. It is also the receipt X1 was
        // exchanged for and is therefore listed twice.
        receipt({.number = "R2", .issued = in, .collected = QVariant(), .lines = {{"01", "50", "2.83"}}});
        // Replaces an earlier receipt and is still listed, in contrast to the custom receipt C3
        // below.
        receipt({.number = "R3", .issued = in, .collected = QVariant(), .lines = {{"01", "30", "1.7"}}, .replaces = "R0"});
        // Exchanged internally for B1/R2 and Z1/C2; itself in a book of an unticked type.
        receipt({.book = "B2", .number = "X1", .issued = in, .collected = in, .lines = {{"01", "1", "0"}},
                 .exchangedOn = in, .exchangedFor = "R2", .exchangeBook = "B1"});
        // Points at custom receipt Z1/C2. The expected rows hold neither an exchange row for this
        // pair nor Z1/C2 itself.
        receipt({.book = "B2", .number = "X2", .issued = in, .collected = in, .lines = {{"01", "1", "0"}},
                 .exchangedOn = in, .exchangedFor = "C2", .exchangeBook = "Z1"});
        receipt({.book = "Z1", .number = "C1", .issued = in, .collected = in, .lines = {{"02", "8", "0.48"}}});
        receipt({.book = "Z1", .number = "C2", .issued = in, .collected = in, .lines = {{"02", "9", "0.54"}}});
        // A custom receipt that replaces another is left out of the list, so C1 is the only Z1 row
        // expected.
        receipt({.book = "Z1", .number = "C3", .issued = in, .collected = in, .lines = {{"02", "7", "0.42"}}, .replaces = "C0"});
        // A book receipt sharing the number of the exchanged custom receipt Z1/C2 is no exchange.
        receipt({.number = "C2", .issued = in, .collected = QVariant(), .lines = {{"01", "4", "0.4"}}});
        // Left out: returned, voided, another department, an item or day outside the selection.
        receipt({.number = "O1", .issued = in, .collected = in, .lines = {{"01", "1", "0"}}, .returned = in});
        receipt({.number = "O2", .issued = in, .collected = in, .lines = {{"01", "1", "0"}}, .voided = in});
        receipt({.number = "O3", .issued = in, .collected = in, .dept = "D2", .lines = {{"01", "1", "0"}}});
        receipt({.number = "O4", .issued = in, .collected = in, .lines = {{"03", "1", "0"}}});
        // Issued on the day after the selection ends; its collection day in March does not bring
        // it in.
        receipt({.number = "O5", .issued = "2024-04-01", .collected = in, .lines = {{"01", "1", "0"}}});
    }
};

TEST_F(IssueDetailTest, TheThreeQueriesInTurn)
{
    issueFixture();
    // Book receipts come first, then custom ones, then exchange rows, each group in its own order.
    // That is why R2(换票) stands last although its book is B1.
    EXPECT_EQ(shown(IssueDetailRows(db(), march())), QStringList({
                  "B1/C2 4.00 0.40  ",
                  "B1/R1 100.01 5.66 [三月] 2024-03-06",
                  "B1/R1 -   2024-03-06",
                  "B1/R2 50.00 2.83  ",
                  "B1/R3 30.00 1.70  ",
                  "Z1/C1 8.00 0.48  2024-03-05",
                  "B1/R2(换票) 50.00 2.83  ",
              }));
    IssueSelection unpaid = march();
    // R1 and C1 have been collected and drop out. The filter reaches the exchange row as well,
    // which stays because R2 is unpaid.
    unpaid.unpaidOnly = true;
    EXPECT_EQ(shown(IssueDetailRows(db(), unpaid)),
              QStringList({"B1/C2 4.00 0.40  ", "B1/R2 50.00 2.83  ", "B1/R3 30.00 1.70  ", "B1/R2(换票) 50.00 2.83  "}));
    IssueSelection noMethods = march();
    // Only the exchange row depends on the methods here: seven rows become six.
    noMethods.methods.clear();
    EXPECT_EQ(IssueDetailRows(db(), noMethods).size(), 6u) << "an empty method list lists no exchange row";
}

TEST_F(IssueDetailTest, TheGridNumbersAcrossAndTotalsTheShownAmounts)
{
    issueFixture();
    FlexGrid grid;
    grid.setCols(13);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(kIssueDetailFormat);
    FillIssueDetailGrid(grid, IssueDetailRows(db(), march()));
    // Heading, seven detail rows and the total.
    ASSERT_EQ(grid.rows(), 9);
    EXPECT_EQ(grid.textMatrix(7, 0), "7");
    EXPECT_EQ(grid.textMatrix(7, 2), "R2(换票)");
    EXPECT_EQ(grid.textMatrix(8, 1), "合计：");
    // 4.00 + 100.01 + 50.00 + 30.00 + 8.00 + 50.00 = 242.01. The exchange row is added like any
    // other, so R2 counts twice, in the tax total too.
    EXPECT_EQ(grid.textMatrix(8, 6), "242.01") << "a Null amount counts 0";
    EXPECT_EQ(grid.textMatrix(8, 7), "13.90");
    EXPECT_TRUE(grid.cellFontBold(8, 1));
    EXPECT_EQ(grid.cellBackColor(8, 12), vbRgb(224, 224, 224));
    EXPECT_EQ(grid.mergeCells(), flex::MergeRestrictColumns);

    FlexGrid payers;
    payers.setCols(13);
    payers.setFixedRows(1);
    // The first two texts are the two characters of the payer's name, so a match at either end is
    // enough. With "x" nothing matches, the result is false and only the heading is left, without
    // a total row.
    const struct { QString typed; int rows; QString total; } cases[] = {{"王", 9, "242.01"}, {"芳", 9, "242.01"}, {"x", 1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(FilterByPayer(grid, payers, c.typed), c.rows > 1) << c.typed.toStdString();
        EXPECT_EQ(payers.rows(), c.rows);
        if (c.rows > 1) {
            EXPECT_EQ(payers.textMatrix(c.rows - 1, 1), "合计");
            EXPECT_EQ(payers.textMatrix(c.rows - 1, 6), c.total);
        }
    }
    exec("UPDATE 票据 SET 付款人 = 'Li' WHERE 票据编号 = 'C1'");
    // The filter reads the grid it is given, not the database, so the grid must be refilled before
    // the changed payer can be found.
    FillIssueDetailGrid(grid, IssueDetailRows(db(), march()));
    EXPECT_FALSE(FilterByPayer(grid, payers, "li")) << "letters match in the same case only";
    EXPECT_TRUE(FilterByPayer(grid, payers, "Li"));
    // Heading, the one row of C1 and the total.
    EXPECT_EQ(payers.rows(), 3);

    FillIssueDetailGrid(grid, {});
    EXPECT_EQ(grid.rows(), 1) << "a run finding nothing cuts the grid to its heading";
}

TEST_F(IssueDetailTest, TheScreensKindsFollowTheOffice)
{
    frm开票数据统计 screen;
    const auto kinds = [&] {
        QStringList keys;
        for (const TreeNode* n : screen.TreeView2->nodes()) keys << n->key() + " " + n->text();
        return keys;
    };
    // The last letter of a key tells the source: P for a receipt type, Z for a custom format. With
    // no office chosen, only the shared format is offered.
    EXPECT_EQ(kinds(), QStringList({"T1P T1 收据", "T2P T2 定额", "Z1Z Z1 共用格式"}));
    // Ticked before the office changes, so that the rebuilt tree can be seen to lose the tick.
    screen.TreeView2->findNode("T1P")->setChecked(true);
    screen.Combo1->setListIndex(0);
    EXPECT_EQ(screen.OfficeDeptCode, "D1");
    EXPECT_EQ(kinds(), QStringList({"T1P T1 收据", "T2P T2 定额", "Z1Z Z1 共用格式", "Z2Z Z2 一处格式"}));
    EXPECT_FALSE(screen.TreeView2->findNode("T1P")->checked()) << "rebuilding clears the ticks";
    EXPECT_NE(screen.TreeView1->findNode("S物业"), nullptr);
    // An item that has ended carries its end date in the text.
    EXPECT_EQ(screen.TreeView1->findNode("X03")->text(), "电费【2023-12-31】");
}

TEST_F(IssueDetailTest, TheScreensChecksAndPayerPanel)
{
    issueFixture();
    frm开票数据统计 screen;
    screen.Combo1->setListIndex(0);
    screen.DTPicker1->setDate(QDate(2024, 3, 1));
    // The end lies before the start, which is reported ahead of the missing items and kinds. Each
    // later click has one fault fewer, so the three messages show the order of the checks.
    screen.DTPicker2->setDate(QDate(2024, 2, 1));
    screen.Command1_Click(0);
    screen.DTPicker2->setDate(QDate(2024, 3, 31));
    screen.Command1_Click(0);
    screen.Check2->setChecked(true);
    screen.Check2_Click();
    screen.Command1_Click(0);
    QStringList texts;
    for (const auto& m : messages_.shown()) texts << m.text + "/" + m.title;
    // Only the date message uses the program's name as its title.
    EXPECT_EQ(texts, QStringList({"收款日期起始日期不能大于终止日期，请重新选择！/" + AppExeName(), "请选择收费项目!/提示",
                                  "请选择票据类型!/提示"}));
    EXPECT_EQ(screen.MSFlexGrid1->rows(), 1);
    // The same kinds as in march(), so the run can be compared with the query test.
    for (const char* kind : {"T1P", "Z1Z"}) screen.TreeView2->findNode(kind)->setChecked(true);
    screen.Command1_Click(0);
    // Nine rows as in the grid test plus O4, whose item 03 march() leaves out.
    ASSERT_EQ(screen.MSFlexGrid1->rows(), 10) << "全选 took the ended item 03 too";

    screen.Command1_Click(3);
    EXPECT_FALSE(screen.Picture3->isHidden());
    // The spaces around the name must be ignored, since all ten rows are expected back.
    screen.Text1->setText("  王芳 ");
    screen.Command2_Click();
    EXPECT_FALSE(screen.MSFlexGrid2->isHidden());
    EXPECT_EQ(screen.MSFlexGrid2->rows(), 10);
    // Closing the panel also cuts the filtered grid to its heading, so an old result is gone when
    // it opens again.
    screen.Command4_Click();
    EXPECT_TRUE(screen.MSFlexGrid2->isHidden());
    EXPECT_EQ(screen.MSFlexGrid2->rows(), 1);
    EXPECT_TRUE(screen.Picture3->isHidden());

    // The label names what the next click will do: it reads 显示 while the panel is hidden and 隐藏
    // while it is visible.
    screen.Label6_Click();
    EXPECT_EQ(screen.Label6->text(), "显示");
    EXPECT_TRUE(screen.Picture2->isHidden());
    screen.Label6_Click();
    EXPECT_EQ(screen.Label6->text(), "隐藏");
    EXPECT_FALSE(screen.Picture2->isHidden());
}
