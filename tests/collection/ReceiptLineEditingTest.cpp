#include "PostingFixture.h"

#include "platform/grid/CellEditor.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

// Other-item lines typed into the receipt lines: 维修费 at 6 % under the category 维修, 保洁费
// without a setting, and a household with one 物业费 receivable (at 5 %) for a daily line.
class ReceiptLineEditingTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费", "5101");
        item("04", "维修费", "5104");
        item("05", "保洁费", "5105");
        exec("UPDATE SETUPSFXM SET 收费类别 = '维修' WHERE DH = '04'");
        setting("01", "5", "222101", "3040502", "物业服务");
        setting("04", "6", "222104", "3070201", "维修服务");
        const qint64 b = building("甲路1");
        const qint64 r = room(b, "101");
        const qint64 h = household(r, "王一");
        receivable(h, "01", "202401", "120.5");
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('01', '收款收据')");
        w = openPosting();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        messages_.clear();
    }
    FlexGrid& grid() { return *w->MSFlexGrid2; }
    // The household's receivable as a daily line.
    void dailyLine()
    {
        w->MSFlexGrid1->setRow(1);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
        ASSERT_EQ(grid().rowData(grid().rows() - 1), 1);
    }
    // 增行 and an item from the tree, as the cashier adds an other-item line.
    void otherLine(const QString& itemCode = "04")
    {
        receipt->Command15_Click(0, 0);
        w->TreeView3->clickNode(w->TreeView3->findNode("X" + itemCode));
    }
    void click(int line, int col)
    {
        grid().setRow(line);
        grid().setCol(col);
        grid().Click();
    }
    // Opens the cell, types and presses Enter.
    void type(int line, int col, const QString& text)
    {
        click(line, col);
        ASSERT_FALSE(w->Text4->isHidden()) << line << ',' << col;
        w->Text4->setText(text);
        emit w->Text4->returnPressed();
    }
    // Quantity, unit price, amount, rate, tax, net unit price and net amount, "|"-joined.
    QString figures(int line)
    {
        QStringList cells;
        for (int c : {3, 4, 5, 6, 7, 14, 15}) cells << grid().textMatrix(line, c);
        return cells.join('|');
    }
    QStringList totals() const { return {w->Text1[1]->text(), w->Text1[2]->text(), w->Text1[3]->text()}; }
    // Where the editor stands: "row,col", or "-" when it is hidden.
    QString editor()
    {
        if (w->Text4->isHidden()) return "-";
        return QStringLiteral("%1,%2").arg(grid().row()).arg(grid().col());
    }
    // What a click opened: "editor", "button" or "none".
    QString opened()
    {
        EXPECT_TRUE(w->Text4->isHidden() || w->Command8->isHidden());
        if (!w->Text4->isHidden()) return "editor";
        return w->Command8->isHidden() ? "none" : "button";
    }

    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(ReceiptLineEditingTest, EnterRecomputesTheLineAndWalksOn)
{
    struct Step {
        int col;
        QString text;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QString figures;
        QStringList totals;
        QString editor;
    } cases[] = {
        {"quantity 2, then unit price 10.5", {{3, "2"}, {4, "10.5"}},
         "2|10.5|21.00|0.06|1.19|9.905660|19.81", {"21.00", "19.81", "1.19"}, "1,5"},
        // The amount keeps its text; it is the last line, so the editor closes.
        {"amount 100 without quantity", {{5, "100"}}, "1|100.000000|100|0.06|5.66|94.339623|94.34",
         {"100.00", "94.34", "5.66"}, "-"},
        {"quantity while the unit price is 0", {{3, "2"}}, "2||||||", {"0", "0.00", "0"}, "1,4"},
        {"unit price without quantity", {{4, "10.5"}}, "|10.5|0.00|0.06|0.00|9.905660|0.00", {"0.00", "0.00", "0.00"},
         "1,5"},
        {"summary and unit walk on", {{1, "202401"}, {2, "次"}}, "||||||", {"0", "0.00", "0"}, "1,3"},
        {"the account stays", {{9, "6001"}}, "||||||", {"0", "0.00", "0"}, "1,9"},
    };
    for (const Case& c : cases) {
        w->ClearReceiptLines();
        receipt->ShowReceiptDraft();
        w->Picture1->show();
        otherLine();
        for (const Step& s : c.steps) type(1, s.col, s.text);
        EXPECT_EQ(figures(1), c.figures) << c.name;
        EXPECT_EQ(totals(), c.totals) << c.name;
        EXPECT_EQ(editor(), c.editor) << c.name;
        EXPECT_EQ(grid().rowData(1), 0) << c.name;
    }
    EXPECT_EQ(grid().textMatrix(1, 9), "6001");
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();

    // The item's accounts and device item come with the figures; a line's amount walks on to the
    // summary of the next line, and the totals count daily and other lines alike.
    w->ClearReceiptLines();
    dailyLine();
    w->Picture1->show();
    otherLine();
    type(2, 5, "100");
    EXPECT_EQ(grid().textMatrix(2, 11) + '|' + grid().textMatrix(2, 12) + '|' + grid().textMatrix(2, 13),
              "222104|3070201|维修服务");
    EXPECT_EQ(totals(), QStringList({"220.50", "209.10", "11.40"}));
    otherLine("05");
    type(2, 5, "100");
    EXPECT_EQ(editor(), "3,1");
    // An item without a setting has rate 0.
    type(3, 5, "33.5");
    EXPECT_EQ(figures(3), "1|33.500000|33.5|0.00|0.00|33.500000|33.50");
}

TEST_F(ReceiptLineEditingTest, ClicksOpenWhatTheEditingStateAllows)
{
    dailyLine();
    otherLine();
    struct Case {
        const char* state;   // "panel", "adding" or "" (summaries only)
        int line, col;
        QString opened;
    } cases[] = {
        {"panel", 2, 0, "button"}, {"panel", 2, 3, "editor"}, {"panel", 2, 6, "none"}, {"panel", 2, 7, "none"},
        {"panel", 2, 9, "editor"}, {"panel", 1, 3, "editor"},
        {"adding", 2, 0, "button"}, {"adding", 2, 5, "editor"}, {"adding", 2, 7, "none"},
        {"adding", 1, 3, "none"}, {"adding", 1, 0, "none"}, {"adding", 1, 1, "editor"},
        {"", 2, 0, "none"}, {"", 2, 3, "none"}, {"", 2, 1, "editor"}, {"", 1, 1, "editor"},
    };
    for (const Case& c : cases) {
        const QString state = c.state;
        w->Picture1->setVisible(state == "panel");
        w->mSession.addOtherItems(state == "adding");
        w->TreeView3->show();
        click(c.line, c.col);
        EXPECT_EQ(opened(), c.opened) << c.state << ' ' << c.line << ',' << c.col;
        EXPECT_TRUE(w->TreeView3->isHidden());
        if (c.opened == "editor") { EXPECT_EQ(w->Text4->text(), grid().textMatrix(c.line, c.col)); }
    }

    // Enter on a daily line's summary writes it and closes the editor where it is.
    type(1, 1, "一月");
    EXPECT_EQ(grid().textMatrix(1, 1), "一月");
    EXPECT_EQ(editor(), "-");
    EXPECT_EQ(grid().col(), 1);

    // Without lines nothing opens.
    w->ClearReceiptLines();
    w->Text4->show();
    grid().Click();
    EXPECT_EQ(opened(), "none");
}

TEST_F(ReceiptLineEditingTest, TheItemTreeChoosesTheLinesItem)
{
    w->Picture1->show();
    receipt->Command15_Click(0, 0);
    ASSERT_EQ(opened(), "button");
    EXPECT_EQ(grid().cellBackColor(1, 8), vbRgb(255, 0, 0));

    w->Command8->click();
    ASSERT_FALSE(w->TreeView3->isHidden());
    EXPECT_EQ(grid().col(), 0);
    EXPECT_EQ(grid().cellBackColor(1, 0), vbRgb(192, 192, 255));
    EXPECT_EQ(w->TreeView3->y(), w->Command8->y() + w->Command8->height());

    // A category changes nothing.
    w->TreeView3->clickNode(w->TreeView3->findNode("L维修"));
    EXPECT_EQ(grid().textMatrix(1, 0), "");
    EXPECT_FALSE(w->TreeView3->isHidden());
    EXPECT_EQ(grid().cellBackColor(1, 0), vbRgb(192, 192, 255));

    w->TreeView3->clickNode(w->TreeView3->findNode("X04"));
    EXPECT_EQ(grid().textMatrix(1, 0) + '|' + grid().textMatrix(1, 9) + '|' + grid().textMatrix(1, 10), "维修费|5104|04");
    EXPECT_EQ(grid().cellBackColor(1, 0), vbRgb(255, 255, 255));
    EXPECT_TRUE(w->TreeView3->isHidden());
    EXPECT_TRUE(w->Command8->isHidden());
    EXPECT_EQ(editor(), "1,1");
    // The figures follow the item at the next Enter on them.
    EXPECT_EQ(grid().textMatrix(1, 6), "");

    // The button closes an open tree again, leaving the tint.
    click(1, 0);
    w->Command8->click();
    w->Command8->click();
    EXPECT_TRUE(w->TreeView3->isHidden());
    EXPECT_EQ(grid().cellBackColor(1, 0), vbRgb(192, 192, 255));
}

TEST_F(ReceiptLineEditingTest, AddingAndDeletingLines)
{
    w->Picture1->show();
    // 增行 twice adds one blank line.
    receipt->Command15_Click(0, 0);
    receipt->Command15_Click(0, 0);
    EXPECT_EQ(grid().rows(), 2);

    // The limit: with one line fewer a line is added, at the limit the message.
    otherLine();
    type(1, 5, "100");
    setLineLimit(*w, 2);
    receipt->Command15_Click(0, 0);
    EXPECT_EQ(grid().rows(), 3);
    w->TreeView3->clickNode(w->TreeView3->findNode("X04"));
    type(2, 1, "x");
    receipt->Command15_Click(0, 0);
    EXPECT_EQ(grid().rows(), 3);
    ASSERT_EQ(messages_.texts(), QStringList({"税控发票只能输入2行数据"}));
    EXPECT_EQ(messages_.shown()[0].style, 0);
    setLineLimit(*w, 200);

    // 删行 asks first; No keeps the line, Yes removes it and the totals drop by its figures.
    type(2, 5, "50");
    EXPECT_EQ(totals(), QStringList({"150.00", "141.51", "8.49"}));
    messages_.clear();
    grid().setRow(1);
    messages_.answer(vb::vbNo);
    w->Command15[1]->click();
    EXPECT_EQ(grid().rows(), 3);
    messages_.answer(vb::vbYes);
    w->Command15[1]->click();
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_EQ(grid().textMatrix(1, 5), "50");
    EXPECT_EQ(totals(), QStringList({"50.00", "47.17", "2.83"}));
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text, "您是否要删除第 1 数据？");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbInformation);
    EXPECT_TRUE(w->Text4->isHidden());

    // The only line goes too; then 删行 does nothing, not even ask.
    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command15[1]->click();
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(totals(), QStringList({"0", "0.00", "0"}));
    w->Command15[1]->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您是否要删除第 1 数据？"}));

    // A daily line is refused after the question.
    dailyLine();
    messages_.clear();
    messages_.answer(vb::vbYes);
    grid().setRow(1);
    w->Command15[1]->click();
    EXPECT_EQ(messages_.texts(), QStringList({"您是否要删除第 1 数据？", "日常收费项目，不能删除数据"}));
    EXPECT_EQ(messages_.shown()[1].style, 0);
    EXPECT_EQ(grid().rows(), 2);
}

TEST_F(ReceiptLineEditingTest, FiguresThatCannotBeComputedLeaveTheLine)
{
    setting("05", "-100", "", "", "");
    receipt->收费项目设置刷新();
    w->Picture1->show();
    otherLine();
    type(1, 3, "2");
    type(1, 4, "10.5");
    const QString before = figures(1);
    const QStringList totalsBefore = totals();
    struct Case {
        const char* name;
        int col;
        QString text, message;
    } cases[] = {
        {"unit price beyond money", 4, "999999999999999", "6 溢出"},
        {"quantity beyond any number", 3, "99999999999999999999999", "6 溢出"},
        {"amount beyond money", 5, "1000000000000000", "金额“1000000000000000”不是金额，请重新输入！"},
        // An amount for the receipt is an amount of two decimals at most, never letters read as 0.
        {"amount of letters", 5, "abc", "金额“abc”不是金额，请重新输入！"},
        {"amount with letters", 5, "12abc", "金额“12abc”不是金额，请重新输入！"},
        {"amount below the cent", 5, "21.005", "金额“21.005”最多只能有2位小数！"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        type(1, c.col, c.text);
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.name;
        EXPECT_EQ(figures(1), before) << c.name;
        EXPECT_EQ(totals(), totalsBefore) << c.name;
        // The editor stays on the cell with what was typed, to be put right.
        EXPECT_EQ(editor(), QStringLiteral("1,%1").arg(c.col)) << c.name;
        EXPECT_EQ(w->Text4->text(), c.text) << c.name;
    }

    // A rate of −100 % has no net price.
    otherLine("05");
    messages_.clear();
    type(2, 5, "100");
    EXPECT_EQ(messages_.texts(), QStringList({"11 除数为零"}));
    EXPECT_EQ(figures(2), "||||||");
    EXPECT_EQ(totals(), totalsBefore);
}

TEST_F(ReceiptLineEditingTest, TheEditorLiesOverItsCellAfterScrolling)
{
    w->show();
    w->Picture4->show();
    QApplication::processEvents();
    w->Picture1->show();
    FlexGrid& g = grid();
    for (int l = 1; l <= 40; ++l) draftLine(*w, {{1, QString::number(l)}});
    click(40, 3);
    ASSERT_EQ(opened(), "editor");
    EXPECT_GT(g.topRow(), 1);
    EXPECT_EQ(w->Text4->parentWidget(), w->Picture4);
    EXPECT_EQ(w->Text4->geometry(), CellRectIn(g, 40, 3, *w->Picture4));
    // Within the grid's part of the panel.
    const QRect gridRect(g.mapTo(w->Picture4, QPoint(0, 0)), g.size());
    EXPECT_TRUE(gridRect.contains(w->Text4->geometry())) << g.topRow();

    click(40, 0);
    ASSERT_EQ(opened(), "button");
    const QRect cell = CellRectIn(g, 40, 0, *w->Picture4);
    EXPECT_EQ(w->Command8->geometry().right(), cell.right());
    EXPECT_EQ(w->Command8->geometry().top(), cell.top());
    EXPECT_LT(w->Command8->width(), cell.width());
    w->Command8->click();
    EXPECT_EQ(w->TreeView3->geometry().topLeft(), QPoint(cell.left(), cell.bottom() + 1));

    // Scrolled back to the top, the editor follows the first line.
    click(1, 2);
    EXPECT_EQ(g.topRow(), 1);
    EXPECT_EQ(w->Text4->geometry(), CellRectIn(g, 1, 2, *w->Picture4));
}
