// The reading screen's frame: the month arrows, the buttons of each mode and the deletion of one
// saved reading.
#include "ReadingScreenFixture.h"

#include "platform/db/Db.h"

using namespace reading_grid;

class ReadingFrameTest : public ReadingScreenFixture {};

TEST_F(ReadingFrameTest, TheArrowsStepMonthsAcrossYearsAndRefuseOtherForms)
{
    // Index 0 steps back and 1 steps forward. A case whose text stays the same is one the screen
    // must refuse: too short (20245), not all digits (2024-1, 2024 5), or a month outside 01 to 12
    // (202413, 202400).
    const struct {
        QString month;
        int index;
        QString after;
    } steps[] = {
        {"202412", 1, "202501"}, {"202501", 0, "202412"}, {"202405", 1, "202406"}, {"202405", 0, "202404"},
        {"20245", 1, "20245"},   {"2024-1", 0, "2024-1"}, {"202413", 1, "202413"}, {"202400", 0, "202400"},
        {"2024 5", 1, "2024 5"},
    };
    auto s = open();
    for (const auto& k : steps) {
        // Messages pile up across clicks, so they are cleared for each case to compare against its
        // own list.
        messages_.clear();
        s->Text1->setText(k.month);
        s->Command7[size_t(k.index)]->click();
        EXPECT_EQ(s->Text1->text(), k.after) << k.month.toStdString();
        EXPECT_EQ(messages_.texts(), k.after == k.month ? QStringList{"日期输入格式错误,请重新输入! 格式[yyyymm]"}
                                                        : QStringList())
            << k.month.toStdString();
        if (k.after == k.month) { EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly); }
    }

    // A step reloads the grid in front for the new month and closes the edit box.
    s->Text1->setText("202406");
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1->setCol(kNow);
    s->MSFlexGrid1_Click();
    ASSERT_TRUE(s->Text2->isVisibleTo(s.get()));
    // Back from 202406 lands on 202405, the month that holds wangReading_, so row 2 shows that
    // record again.
    s->Command7[0]->click();
    EXPECT_FALSE(s->Text2->isVisibleTo(s.get()));
    EXPECT_EQ(cells(*s->MSFlexGrid1, 2, {kNow, kBilled, kRecord}),
              QStringLiteral("150.0|否|%1").arg(wangReading_).toStdString());
    // The count leaves out the totals row, which stands in row 4 below the three records.
    EXPECT_EQ(s->StatusBar1->panelText(7), "记录数3 耗时0秒");
    // In 202404 the row is still listed but has no saved reading, so its reading, billing mark and
    // record id are empty.
    s->Command7[0]->click();
    EXPECT_EQ(cells(*s->MSFlexGrid1, 2, {kNow, kBilled, kRecord}), "||");

    // Enter in the box reloads the month as typed, unchecked: "2024-5" gives an empty grid.
    messages_.clear();
    s->Text1->setText("2024-5");
    int enter = 13;
    s->Text1_KeyPress(enter);
    // One row means the header alone: an empty month gets no totals row either.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(messages_.shown().empty());
    s->Text1->setText("202405");
    s->Text1_KeyPress(enter);
    EXPECT_EQ(cells(*s->MSFlexGrid1, 2, {kNow, kBilled}), "150.0|否");
}

TEST_F(ReadingFrameTest, BillingAndDeletingAreOffWhileTheListIsInFront)
{
    auto s = open();
    EXPECT_TRUE(s->Command4->isEnabled());
    EXPECT_TRUE(s->Command5->isEnabled());
    // Check2 switches between the household grid and the list; the second click further down
    // brings the grid back and both buttons with it.
    s->Check2->click();
    EXPECT_FALSE(s->Command4->isEnabled());
    EXPECT_FALSE(s->Command5->isEnabled());
    // The list stays in front across month steps.
    s->Command7[1]->click();
    EXPECT_EQ(s->gridInFront(), s->MSFlexGrid2);
    EXPECT_FALSE(s->Command5->isEnabled());
    s->Check2->click();
    EXPECT_TRUE(s->Command4->isEnabled());
    EXPECT_TRUE(s->Command5->isEnabled());
}

TEST_F(ReadingFrameTest, DeletingAnUnbilledReadingAsksAndEmptiesItsRowWithTheSurcharge)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // The surcharge is written to the cell only, not to the database, so the totals row has to be
    // refreshed by hand to include the 1.5 before the deletion takes it out again.
    g.setTextMatrix(2, kSurcharge, "1.5");
    s->合计行刷新();
    g.setRow(2);

    // The answer is queued before the click, because the question is asked and answered inside
    // Command5_Click.
    messages_.answer(vb::vbNo);
    s->Command5_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "是否要删除阳光路5号2的数据？");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
    // Answering No must leave both sides alone: the record in the table and the row with its
    // record id.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ?", {wangReading_}), 1);
    EXPECT_EQ(cells(g, 2, {kNow, kAmount, kRecord}), QStringLiteral("150.0|25.4|%1").arg(wangReading_).toStdString());

    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command5_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ?", {wangReading_}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ?", {liReading_}), 1);
    // The emptied row keeps its previous reading, its price and the mark 否, so a new reading can
    // be entered in it. The cleared record id shows that it no longer points at a stored record.
    EXPECT_EQ(cells(g, 2, {kLast, kNow, kOffPeak, kDate, kConsumption, kOffPeakConsumption, kTotal, kPrice, kAmount,
                           kSurcharge, kBilled, kRecord}),
              "100.0|||||||0.5000|||否|");
    // The totals are recalculated by the deletion: 25.4 and 1.5 are gone from them, leaving 52.40
    // and 4.00.
    EXPECT_EQ(cells(g, 4, {kMeter, kAmount, kSurcharge}), "合计|52.40|4.00");

    // A later save stores nothing for the emptied row.
    s->Command1_Click();
    // h2_ is the link behind row 2. Figures left over in the row would make the save insert the
    // deleted reading again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID = ?", {h2_}), 0);
}

TEST_F(ReadingFrameTest, BilledRowsAndRowsWithoutAReadingAreRefused)
{
    // The mark is set before the screen opens, so the grid itself already shows 是, unlike the next
    // test, where the grid is out of date.
    exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {wangReading_});
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.textMatrix(2, kBilled), "是");
    for (int row : {2, 1, 3, 4}) {   // billed, never saved, billing mark Null, the totals row
        messages_.clear();
        messages_.answer(vb::vbYes);
        g.setRow(row);
        // The cells are captured before the click, as the four rows hold different contents and a
        // refusal must leave each as it was.
        const std::string before = cells(g, row, {kNow, kDate, kConsumption, kAmount, kSurcharge, kRecord});
        s->Command5_Click();
        // The question comes first even for a row that cannot be deleted; the refusal follows the
        // Yes. A row without a record gets the same text as a billed one.
        ASSERT_EQ(messages_.shown().size(), 2u) << row;
        EXPECT_EQ(messages_.shown()[1].text, "单据已经生成,不能删除!");
        EXPECT_EQ(messages_.shown()[1].style, vb::vbInformation);
        EXPECT_EQ(messages_.shown()[1].title, "信息栏");
        EXPECT_EQ(cells(g, row, {kNow, kDate, kConsumption, kAmount, kSurcharge, kRecord}), before) << row;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 2);
}

TEST_F(ReadingFrameTest, AReadingBilledMeanwhileStaysAndOneGoneMeanwhileEmptiesTheRow)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.textMatrix(2, kBilled), "否");
    // The second connection stands for another user. It claims the reading after the grid was
    // loaded, so the row still says 否 and the refusal has to come from the database at the moment
    // of deletion.
    auto other = Db::open(connectionString());
    ASSERT_EQ(data::meters::ClaimReadingsForBilling(*other, {wangReading_}), 1);

    g.setRow(2);
    messages_.answer(vb::vbYes);
    s->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除阳光路5号2的数据？", "单据已经生成,不能删除!"}));
    // The claim has set 单据生成 to 1, and the record outlives the attempted deletion.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ? AND 单据生成 = 1", {wangReading_}), 1);
    EXPECT_EQ(cells(g, 2, {kNow, kAmount, kRecord}), QStringLiteral("150.0|25.4|%1").arg(wangReading_).toStdString());

    // Deleted elsewhere: nothing left to keep, the row is emptied.
    other->exec("UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE ID = ?", {wangReading_});
    ASSERT_TRUE(data::meters::DeleteUnbilledReading(*other, wangReading_));
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command5_Click();
    // Just the question and no refusal: when the delete finds no record, the screen has to tell a
    // missing reading from a billed one.
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(cells(g, 2, {kNow, kAmount, kRecord}), "||");
}

TEST_F(ReadingFrameTest, AFailingDeleteIsShownAndLeavesTheRow)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // The table is dropped after the grid has loaded, so the failure arises in the deletion and
    // not in opening the screen.
    exec("DROP TABLE 单元抄表信息");
    g.setRow(2);
    messages_.answer(vb::vbYes);
    s->Command5_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    // Only the prefix is compared, since the number and text that follow depend on the database
    // error.
    EXPECT_TRUE(messages_.shown()[1].text.startsWith("错误号: ")) << messages_.shown()[1].text.toStdString();
    EXPECT_EQ(messages_.shown()[1].title, "系统提示");
    // The row keeps its figures and record id, so the screen does not show a deletion that failed.
    EXPECT_EQ(cells(g, 2, {kNow, kAmount, kRecord}), QStringLiteral("150.0|25.4|%1").arg(wangReading_).toStdString());
}
