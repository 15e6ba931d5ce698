/*
 * Checks the move-in summary screen with its two tables: Grid1 has a row per household of one
 * office, Grid2 a row per office. SetUp stores paid fees in two offices; a test then sets the
 * dates, runs a command and compares whole rows as text. Grid2 can be edited after it is built, by
 * merging, adding and removing columns, filling cells and adding totals. Those steps change the
 * grid in place, so in the long test each step starts from what the one before it left, and the
 * print shows the final state.
 */
#include "ChargesFixture.h"
#include "platform/FlexGrid.h"

#include "charges/movein_charges/frm进户收费汇总.h"
#include "platform/Clock.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"

class MoveInSummaryScreenTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号', 0, 'D1')");
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1, 路, 号) VALUES ('07', '甲路', '甲路', '1')", {}, "L_ID");
        const qint64 b10 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 路, 号) VALUES ('10', '乙路', '乙路', '1')", {}, "L_ID");
        const qint64 h1 = addHousehold(addRoomIn(b, "101"), "甲");
        const qint64 h2 = addHousehold(addRoomIn(b10, "101"), "乙");
        // The payment date sits on the household, and the fee rows below carry none. It alone
        // decides whether a household's items fall into a date range.
        exec("UPDATE 业主表 SET zh_skrq = '2026-01-10' WHERE ZH_ID IN (?, ?)", {h1, h2});
        // 甲 has 装修押金 twice, so the table must add 200 and 50. 乙 has no 垃圾费, which tests the empty
        // cell.
        for (const auto& [h, item, amount] : std::vector<std::tuple<qint64, QString, QString>>{
                 {h1, "装修押金", "200"}, {h1, "装修押金", "50"}, {h1, "垃圾费", "30"}, {h2, "装修押金", "100"}})
            exec("INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) VALUES (?, ?, ?)", {h, item, amount});
    }
    qint64 addRoomIn(qint64 building, const QString& room)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, room}, "S_ID");
    }
    static QStringList rowTexts(const FlexGrid& g, int row)
    {
        QStringList out;
        for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(row, c);
        return out;
    }
    static void tick(ListBox& list, int index)
    {
        list.setCurrentRow(index);
        list.item(index)->setCheckState(Qt::Checked);
    }
    // Builds the combined table for the first two offices in List2, 07 and 10, for January 2026.
    // The items in List3 are not touched, so the columns come from what the screen ticks by
    // itself.
    void combined(frm进户收费汇总& s)
    {
        tick(*s.List2, 0);
        tick(*s.List2, 1);
        s.MaskEdBox1[0]->setText("2026/01/01");
        s.MaskEdBox1[1]->setText("2026/01/31");
        s.Command4_Click();
    }
};

TEST_F(MoveInSummaryScreenTest, DetailTableAddsDoubledItemsAndEndsWithTotals)
{
    frm进户收费汇总 s;
    s.Combo1->setListIndex(0);
    EXPECT_EQ(s.Grid1->rows(), 20);
    // Nothing has been ticked by the test: choosing the office leaves both items ticked, and their
    // order becomes the column order.
    EXPECT_EQ(frm进户收费汇总::TickedEntries(*s.List1), QStringList({"垃圾费", "装修押金"}));
    s.MaskedEdit1[0]->setText("2026/01/01");
    s.MaskedEdit1[1]->setText("2026/01/31");
    s.Command1_Click();
    EXPECT_EQ(rowTexts(*s.Grid1, 0), QStringList({"序", "地址", "垃圾费", "装修押金", "小计"}));
    // The two deposits make 250.00, and with 30.00 the subtotal is 280.00.
    EXPECT_EQ(rowTexts(*s.Grid1, 1), QStringList({"1", "甲路(甲)", "30.00", "250.00", "280.00"}));
    EXPECT_EQ(rowTexts(*s.Grid1, 2), QStringList({"", "合计:", "30.00", "250.00", "280.00"}));
    // Row 2 is the total row. The last used row is kept apart from the row count, since the grid
    // starts with 20 rows before any data.
    EXPECT_EQ(s.DetailLastRow, 2);

    s.MaskedEdit1[0]->setText("2025/01/01");
    s.MaskedEdit1[1]->setText("2025/01/31");
    s.Command1_Click();
    EXPECT_EQ(rowTexts(*s.Grid1, 1), QStringList({"", "合计:", "0.00", "0.00", "0.00"})) << "no household: the total row alone";

    // A half-filled mask in the first date is enough to refuse the query, though the second date
    // is valid.
    s.MaskedEdit1[0]->setText("2025/01/__");
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"非法日期"}));
}

TEST_F(MoveInSummaryScreenTest, CombinedTableToolsAndItsPrint)
{
    frm进户收费汇总 s;
    combined(s);
    EXPECT_EQ(frm进户收费汇总::TickedEntries(*s.List3), QStringList({"垃圾费", "装修押金"}));
    // Row 0 holds the column numbers that the tools refer to, row 1 the headings, and offices
    // start at row 2.
    EXPECT_EQ(rowTexts(*s.Grid2, 1), QStringList({"序", "管理处", "垃圾费", "装修押金"}));
    EXPECT_EQ(rowTexts(*s.Grid2, 2), QStringList({"1", "07 七号管理处", "30.00", "250.00"}));
    // An item the office has no rows for shows 0.00, not a blank.
    EXPECT_EQ(rowTexts(*s.Grid2, 3), QStringList({"2", "10 十号", "0.00", "100.00"}));

    // Merging is refused for the first columns and into a later one.
    s.Text3[0]->setText("1");
    // Text3[0] is the column to merge and Text3[1] the one that receives it. 1 into 3 fails
    // because column 1 is the office name; 2 into 3 fails because the target lies to the right.
    s.Text3[1]->setText("3");
    s.Command8_Click();
    s.Text3[0]->setText("2");
    s.Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"不能合并第0列或第1列", "只能把后面的列合并到前面来"}));
    // Merging 3 into 2 gives 30 + 250 = 280, drops column 3 and numbers the rest 0 to 2. Text3[2]
    // becomes the heading.
    s.Text3[0]->setText("3");
    s.Text3[1]->setText("2");
    s.Text3[2]->setText("合并");
    s.Command8_Click();
    EXPECT_EQ(rowTexts(*s.Grid2, 0), QStringList({"0", "1", "2"}));
    EXPECT_EQ(rowTexts(*s.Grid2, 2), QStringList({"1", "07 七号管理处", "280.00"}));
    EXPECT_EQ(rowTexts(*s.Grid2, 1).last(), "合并");

    // A column added after a removal goes after the last one.
    messages_.clear();
    s.Text1->setText("新");
    s.Command6_Click();
    // This prompt comes with a successful add and is no refusal: the new column is already in the
    // grid.
    EXPECT_EQ(messages_.texts(), QStringList({"请输入数据"}));
    EXPECT_EQ(rowTexts(*s.Grid2, 1), QStringList({"序", "管理处", "合并", "新"}));
    EXPECT_EQ(s.Grid2->colWidth(3), 1200);
    // Clicking a cell selects it for Text2, and Command9 writes the text back. Row 3 is office 10,
    // so its new column gets 5.
    s.Grid2->setRow(3);
    s.Grid2->setCol(3);
    s.Grid2_Click();
    s.Text2->setText("5");
    s.Command9_Click();

    // The first total is 280 + 100 = 380. The second sums every row above it, 280 + 100 + 380 =
    // 760, and likewise 5 + 5 = 10 in the new column.
    s.Command10_Click();
    s.Command10_Click();
    EXPECT_EQ(rowTexts(*s.Grid2, 4), QStringList({"", "合计：", "380.00", "5.00"}));
    EXPECT_EQ(rowTexts(*s.Grid2, 5), QStringList({"", "合计：", "760.00", "10.00"})) << "the second total counts the first";

    RecordingCanvas printer;
    // Has to be in place before the print call, so that the page goes to the recording canvas.
    PrinterOverride over(printer);
    s.Dialog1Font = {QStringLiteral("宋体"), 8};
    s.ZongHeBiaoDaYin();
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].ended);
    const QStringList texts = printer.texts();
    EXPECT_EQ(texts.value(0), "进 户 收 费 综 合");
    EXPECT_EQ(texts.value(1), "统计日期：2026/01/01 - 2026/01/31");
    EXPECT_TRUE(texts.contains("760.00"));
    // The list compares whole texts, so amounts such as 100.00 do not count as "0".
    EXPECT_FALSE(texts.contains("0")) << "the column numbers are not printed";
    const CanvasOp* amount = printer.findText("380.00");
    const CanvasOp* heading = printer.findText("合并");
    ASSERT_TRUE(amount && heading);
    // The right edge is the left position plus the text width, with one unit allowed for rounding.
    EXPECT_NEAR(amount->at.x() + printer.TextWidth("380.00"), heading->at.x() + printer.TextWidth("合并"), 1)
        << "amounts end at their column's right edge, as the heading does";
}

TEST_F(MoveInSummaryScreenTest, RemovingAColumnMovesTheTextsLeft)
{
    frm进户收费汇总 s;
    combined(s);
    // Passed as a variable because its value is checked after the call: it must still be 2, which
    // is now the column that moved in from the right.
    int column = 2;
    s.Remove_COL(column, *s.Grid2);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(rowTexts(*s.Grid2, 2), QStringList({"1", "07 七号管理处", "250.00"}));
    // Removing the sole column must leave the grid as it is, text included.
    FlexGrid one;
    one.setCols(1);
    one.setRows(1);
    one.setTextMatrix(0, 0, "x");
    int zero = 0;
    s.Remove_COL(zero, one);
    EXPECT_EQ(one.cols(), 1);
    EXPECT_EQ(one.textMatrix(0, 0), "x");
}
