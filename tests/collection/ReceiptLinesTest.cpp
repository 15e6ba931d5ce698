#include "PostingFixture.h"

#include "shell/InvoicingItemSettingsHandOff.h"

#include <gtest/gtest.h>

// Receipt lines as the cashier builds them by clicking receivables: 物业费 at 5 % (120.5 a month,
// one month at 100), 水费 at 9 % (53 a month), 电费 at 6 % (33.3333).
class ReceiptLinesTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费", "5101");
        item("02", "水费", "5102");
        item("03", "电费", "5103");
        setting("01", "5", "222101", "3040502", "物业服务");
        setting("02", "9", "222102", "1100301", "自来水");
        setting("03", "6", "222103", "1100101", "电力");
        const qint64 b = building("甲路1");
        const qint64 r = room(b, "101");
        const qint64 h = household(r, "王一");
        for (const char* month : {"202401", "202402", "202404"}) receivable(h, "01", month, "120.5");
        receivable(h, "01", "202403", "100");
        for (const char* month : {"202411", "202412", "202501"}) receivable(h, "02", month, "53");
        receivable(h, "03", "202401", "33.3333");
        // A receipt type of its own, so the lines are built (with "不记录票据信息" they are not).
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('01', '收款收据')");
        w = openPosting();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
    }
    // Clicks the receivable of an item and month, as the cashier does.
    void click(const QString& itemCode, const QString& month)
    {
        const FlexGrid& list = *w->MSFlexGrid1;
        for (int r = 1; r < list.rows(); ++r)
            if (list.textMatrix(r, 8) == itemCode && list.textMatrix(r, 3) == month) {
                w->MSFlexGrid1->setRow(r);
                w->MSFlexGrid1->setCol(3);
                w->MSFlexGrid1_Click();
                return;
            }
        ADD_FAILURE() << "no receivable " << itemCode.toStdString() << ' ' << month.toStdString();
    }
    // A line's cells 0 to 7 and 9 to 15, "|"-joined.
    QString line(int l) const
    {
        QStringList cells;
        for (int c = 0; c < 16; ++c)
            if (c != 8) cells << w->MSFlexGrid2->textMatrix(l, c);
        return cells.join('|');
    }
    QStringList lines() const
    {
        QStringList out;
        for (int l = 1; l < w->MSFlexGrid2->rows(); ++l) out << line(l);
        return out;
    }
    QStringList totals() const { return {w->Text1[1]->text(), w->Text1[2]->text(), w->Text1[3]->text()}; }
    int selectedCount() const { return int(w->SelectedReceivables().size()); }

    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(ReceiptLinesTest, ReceivablesOfOneItemAndAmountShareALine)
{
    click("01", "202401");
    EXPECT_EQ(lines(), QStringList({"物业费  |202401|月|1|120.5|120.5|0.05|5.74|5101|01|222101|3040502|物业服务|114.761905|114.76"}));
    EXPECT_EQ(w->MSFlexGrid2->cellBackColor(1, 8), vbRgb(255, 0, 0));
    EXPECT_EQ(w->MSFlexGrid2->rowData(1), 1);
    EXPECT_EQ(w->MSFlexGrid2->row(), 1);
    EXPECT_EQ(totals(), QStringList({"120.50", "114.76", "5.74"}));

    click("01", "202402");
    EXPECT_EQ(lines(), QStringList({"物业费  |202401-202402|月|2|120.5|241.00|0.05|11.48|5101|01|222101|3040502|物业服务|114.761905|229.52"}));
    EXPECT_EQ(totals(), QStringList({"241.00", "229.52", "11.48"}));

    click("01", "202404");
    click("01", "202403");   // same item, another amount: a line of its own
    click("03", "202401");
    ASSERT_EQ(w->MSFlexGrid2->rows(), 4);
    EXPECT_EQ(line(1), "物业费  |202401-202402,202404|月|3|120.5|361.50|0.05|17.21|5101|01|222101|3040502|物业服务|114.761905|344.29");
    EXPECT_EQ(line(2), "物业费  |202403|月|1|100|100|0.05|4.76|5101|01|222101|3040502|物业服务|95.238095|95.24");
    // The net amount is the amount to the cent less the tax (31.44, not 31.45).
    EXPECT_EQ(line(3), "电费  |202401|月|1|33.3333|33.3333|0.06|1.89|5103|03|222103|1100101|电力|31.446509|31.44");
    EXPECT_EQ(totals(), QStringList({"494.83", "470.97", "23.86"}));

    // Taking one off a line of three: two left, their amount twice the monthly one.
    click("01", "202402");
    EXPECT_EQ(line(1), "物业费  |202401,202404|月|2|120.5|241.00|0.05|11.48|5101|01|222101|3040502|物业服务|114.761905|229.52");
    EXPECT_EQ(totals(), QStringList({"374.33", "356.20", "18.13"}));

    // The last receivable of a line takes the line away; with none left the totals read 0.
    click("01", "202403");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 3);
    for (const char* month : {"202401", "202404"}) click("01", month);
    click("03", "202401");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(totals(), QStringList({"0", "0.00", "0"}));
    EXPECT_EQ(selectedCount(), 0);
}

TEST_F(ReceiptLinesTest, FiguresOfTheWorkedExamples)
{
    struct Case {
        QString item;
        QStringList months;
        QString quantity, amount, tax, netUnitPrice, netAmount, summary;
    } cases[] = {
        {"02", {"202411"}, "1", "53", "4.38", "48.623853", "48.62", "202411"},
        {"02", {"202411", "202412"}, "2", "106.00", "8.75", "48.623853", "97.25", "202411-202412"},
        {"02", {"202411", "202412", "202501"}, "3", "159.00", "13.13", "48.623853", "145.87", "202411-202501"},
        {"01", {"202401"}, "1", "120.5", "5.74", "114.761905", "114.76", "202401"},
        {"01", {"202401", "202402"}, "2", "241.00", "11.48", "114.761905", "229.52", "202401-202402"},
        {"01", {"202401", "202404"}, "2", "241.00", "11.48", "114.761905", "229.52", "202401,202404"},
        {"03", {"202401"}, "1", "33.3333", "1.89", "31.446509", "31.44", "202401"},
    };
    for (const Case& c : cases) {
        w->ReloadPayer();
        for (const QString& month : c.months) click(c.item, month);
        ASSERT_EQ(w->MSFlexGrid2->rows(), 2) << c.item.toStdString();
        const FlexGrid& g = *w->MSFlexGrid2;
        EXPECT_EQ(QStringList({g.textMatrix(1, 3), g.textMatrix(1, 5), g.textMatrix(1, 7), g.textMatrix(1, 14),
                               g.textMatrix(1, 15), g.textMatrix(1, 1)}),
                  QStringList({c.quantity, c.amount, c.tax, c.netUnitPrice, c.netAmount, c.summary}))
            << c.item.toStdString() << ' ' << c.months.join(',').toStdString();
        EXPECT_EQ(w->Text1[2]->text(), c.netAmount);
    }
}

TEST_F(ReceiptLinesTest, LineLimitRefusesOnlyANewLine)
{
    setLineLimit(*w, 1);
    click("01", "202401");
    messages_.clear();
    click("02", "202411");
    EXPECT_EQ(messages_.texts(), QStringList({"您所选发票只能输入1个收费项目"}));
    EXPECT_EQ(messages_.shown()[0].style, 0);
    EXPECT_EQ(selectedCount(), 1);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(totals(), QStringList({"120.50", "114.76", "5.74"}));
    EXPECT_EQ(w->Text1[0]->text(), "120.50");

    messages_.clear();
    click("01", "202402");   // joins the line: no message
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 3), "2");
}

TEST_F(ReceiptLinesTest, FixedValueReceiptsTakeAnItemOnOneLine)
{
    w->Check3->setChecked(true);
    click("01", "202401");
    click("01", "202403");   // another amount, same line
    click("01", "202402");
    // The line keeps the first receivable's rate, tax and net price; its net amount follows its amount.
    EXPECT_EQ(lines(), QStringList({"物业费  |202401,202403,202402|无|1|341.00|341.00|0.05|5.74|5101|01|222101|3040502|物业服务|114.761905|335.26"}));
    EXPECT_EQ(totals(), QStringList({"341.00", "335.26", "5.74"}));

    // Taking one off lowers the amount only; the month stays in the summary.
    click("01", "202403");
    EXPECT_EQ(lines(), QStringList({"物业费  |202401,202403,202402|无|1|341.00|241.00|0.05|5.74|5101|01|222101|3040502|物业服务|114.761905|235.26"}));
    EXPECT_EQ(totals(), QStringList({"241.00", "235.26", "5.74"}));
    click("01", "202401");
    click("01", "202402");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(totals(), QStringList({"0", "0.00", "0"}));
}

TEST_F(ReceiptLinesTest, LinesFollowAChangedRateThroughTheInvoicingItemSettings)
{
    click("01", "202401");
    click("01", "202402");
    click("02", "202411");
    exec("UPDATE 税控盘收费项目设置 SET 税率 = 13, SKXM = '物业管理服务', 应税科目 = '222199' WHERE DH = '01'");
    ShowInvoicingItemSettings = [] {};
    w->Command22->click();
    ShowInvoicingItemSettings = nullptr;
    EXPECT_EQ(lines(), QStringList({"物业费  |202401-202402|月|2|120.5|241.00|0.13|27.73|5101|01|222199|3040502|物业管理服务|106.637168|213.27",
                                    "水费  |202411|月|1|53|53|0.09|4.38|5102|02|222102|1100301|自来水|48.623853|48.62"}));
    EXPECT_EQ(totals(), QStringList({"294.00", "261.89", "32.11"}));

    // A receivable joining the line afterwards keeps to the new rate.
    click("01", "202404");
    EXPECT_EQ(line(1), "物业费  |202401-202402,202404|月|3|120.5|361.50|0.13|41.59|5101|01|222199|3040502|物业管理服务|106.637168|319.91");
}
