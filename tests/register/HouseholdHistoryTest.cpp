/*
 * Checks the list of the households a room has had, first by filling the window directly and then
 * by opening it from the household screen. The direct way calls prepare with room and address
 * before Form_Activate, which reads the rows and may run again when the window comes back.
 */
#include "HouseholdFixture.h"

#include "platform/FlexGrid.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "register/households/frm业户变更情况.h"

#include <QApplication>

class HouseholdHistoryTest : public HouseholdFixture {
protected:
    void SetUp() override
    {
        HouseholdFixture::SetUp();
        seedRoom();
    }
    // The state follows from recordedOut: Null makes a current household (新进户), a date one that
    // has left (迁出).
    void household(const QString& name, const QVariant& moveIn, const QVariant& recordedOut, const QVariant& mobile,
                   const QVariant& phone)
    {
        db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 迁出注记日期, 移动电话, 固定电话) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {roomId, recordedOut.isNull() ? "新进户" : "迁出", name, moveIn, recordedOut, mobile, phone}, "ZH_ID");
    }
};

// The rows go in as 老户, 新户, 未进户 but must come out with 未进户 first, so plain insertion order would
// fail. Column 4 joins mobile and phone with a slash that stays when either is Null: 139 without a
// phone gives "139 / ".
TEST_F(HouseholdHistoryTest, ListsEveryHouseholdWithTheUnmovedFirstAndMarksTheCurrentOnes)
{
    household("老户", "2010-01-01", "2015-06-30", "139", QVariant());
    household("新户", "2016-01-01", QVariant(), QVariant(), "021-1");
    household("未进户", QVariant(), QVariant(), QVariant(), QVariant());

    frm业户变更情况 history;
    history.prepare(roomId, "甲路5号101");
    history.Form_Activate();
    FlexGrid& g = *history.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(history.Label1->text(), "甲路5号101");
    EXPECT_EQ(g.textMatrix(1, 2), "未进户") << "no move-in date sorts first on both engines";
    EXPECT_EQ(g.textMatrix(2, 2), "老户");
    EXPECT_EQ(g.textMatrix(3, 2), "新户");
    EXPECT_EQ(g.textMatrix(1, 1), "当前业户");
    EXPECT_EQ(g.textMatrix(2, 1), "2015-06-30");
    EXPECT_EQ(g.textMatrix(1, 4), " / ");
    EXPECT_EQ(g.textMatrix(2, 4), "139 / ");
    EXPECT_EQ(g.textMatrix(3, 4), " / 021-1");
    EXPECT_EQ(g.cellBackColor(1, 5), vbRgb(232, 255, 232));
    EXPECT_EQ(g.cellBackColor(3, 10), vbRgb(232, 255, 232));
    EXPECT_NE(g.cellBackColor(2, 5), vbRgb(232, 255, 232));
    const int width = g.colWidth(2);

    history.Form_Activate();
    EXPECT_EQ(g.rows(), 4) << "coming back does not double the rows";
    EXPECT_EQ(g.colWidth(2), width);
}

TEST_F(HouseholdHistoryTest, TheHouseholdScreenOpensItForTheChosenRoom)
{
    frm业主及使用人信息管理 screen;
    EXPECT_FALSE(screen.Command15->isEnabled());
    screen.Combo1->setListIndex(0);
    screen.TreeView1_NodeClick(screen.TreeView1->findNode("ID" + QString::number(buildingId)));
    screen.TreeView1_NodeClick(screen.TreeView1->findNode(QString::number(roomId) + 'S'));
    ASSERT_TRUE(screen.Command15->isEnabled()) << "also for a room without household";
    screen.Command15_Click();
    // The screen hands back no pointer to the window it opens, so it is searched among the
    // top-level widgets. Its single row is the heading, as this room has no household.
    frm业户变更情况* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = dynamic_cast<frm业户变更情况*>(w)) opened = h;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Label1->text(), "甲路5号101");
    EXPECT_EQ(opened->MSFlexGrid1->rows(), 1);
    opened->Command1_Click();
}
