// The vacant-room list: which rooms of the ticked buildings are listed and as what, through the
// screen's controls.
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "reports/property/VacantRoomData.h"
#include "reports/property/frm空房情况统计.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

using namespace reports;

namespace {

// Tests add rooms and households with the helpers and then read the result from the screen's grid.
class VacantRoomTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The department D1 matches the office inserted below, which is what puts that office in
        // the screen's list.
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0101', '东区', 0, 'D1')");
        b1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '1', '号楼')", {}, "L_ID");
        b2 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '2', '号楼')", {}, "L_ID");
    }
    // A building of 0 stands for b1, so most calls can leave it out. A default QVariant is stored
    // as NULL, meaning no nature or no end date.
    qint64 room(const QString& number, const QVariant& nature = {}, qint64 building = 0, const QVariant& ended = {})
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 房屋性质, 结束日期) VALUES (?, ?, '室', ?, ?)",
                           {building ? building : b1, number, nature, ended}, "S_ID");
    }
    // s may be a null QVariant, which gives a household that belongs to no room.
    void household(const QVariant& s, const QString& name, const QVariant& movedIn, const QVariant& charged,
                   const QString& kind = "新进户")
    {
        exec("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 开始收费日期) VALUES (?, ?, ?, ?, ?)", {s, kind, name, movedIn, charged});
    }
    // The handler is called explicitly after the office is chosen, so the tree holds its buildings
    // when the test gets the screen.
    std::unique_ptr<frm空房情况统计> open()
    {
        auto s = std::make_unique<frm空房情况统计>();
        s->Combo1->setListIndex(0);
        s->Combo1_Click();
        return s;
    }
    QStringList gridRows(const FlexGrid& g)
    {
        QStringList rows;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c) cells << g.textMatrix(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    qint64 b1 = 0, b2 = 0;
};

// A room leaves the list once one household has both the move-in and the charging date. Otherwise
// it is 空置房 if it has neither a nature nor a current household, and 未办理进户 if it has either.
TEST_F(VacantRoomTest, ListsTheRoomsNobodyHasFullyMovedInto)
{
    room("101");                                                   // nothing at all
    // Both dates are filled, but a household of kind 迁出 does not occupy the room, so 102 is listed
    // as if it had none.
    household(room("102"), "迁走的", "2020-01-01", "2020-01-01", "迁出");   // only a moved-out household
    room("103", "01");                                              // a nature, no household
    household(room("104"), "缺收费", "2020-01-01", QVariant());
    // Just the move-in date is missing; one date alone is not enough to take the room off the
    // list.
    household(room("105", "01"), "缺进户", QVariant(), "2020-01-01");
    const qint64 full = room("106");
    household(full, "齐全", "2020-01-01", "2020-01-01");
    household(full, "另一户", QVariant(), QVariant());               // not listed: the room has a full household
    // Two incomplete households give two rows for the same room, one per name.
    const qint64 two = room("107");
    household(two, "甲", QVariant(), QVariant());
    household(two, "乙", QVariant(), QVariant());
    room("108", QVariant(), 0, "2021-01-01");                      // ended rooms count
    household(QVariant(), "无房", QVariant(), QVariant());          // a household without a room
    room("201", QVariant(), b2);                                    // not ticked

    auto s = open();
    // Node 0 is the office and node 1 the first building, so 201 in the second building must not
    // appear.
    s->TreeView1->nodes()[1]->setChecked(true);
    s->Command2_Click();
    ASSERT_TRUE(messages_.shown().empty());
    EXPECT_EQ(gridRows(*s->MSFlexGrid1),
              QStringList({"1|0101 东区|1号楼101室|空置房|", "2|0101 东区|1号楼102室|空置房|", "3|0101 东区|1号楼103室|未办理进户|",
                           "4|0101 东区|1号楼104室|未办理进户|缺收费", "5|0101 东区|1号楼105室|未办理进户|缺进户",
                           "6|0101 东区|1号楼107室|未办理进户|甲", "7|0101 东区|1号楼107室|未办理进户|乙",
                           "8|0101 东区|1号楼108室|空置房|"}));
}

TEST_F(VacantRoomTest, NoBuildingEmptiesTheGridThenSaysSo)
{
    room("101");
    auto s = open();
    s->TreeView1->nodes()[1]->setChecked(true);
    s->Command2_Click();
    // One row is listed first, so that the emptying below can be seen.
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    s->TreeView1->nodes()[1]->setChecked(false);
    s->TreeView1->nodes()[0]->setChecked(true);   // the office alone ticks no building
    s->Command2_Click();
    // The old list is cleared before the buildings are checked, so it does not survive the
    // refusal. The arrears screen does the opposite and keeps its grid.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(messages_.texts(), QStringList{"请选择要统计的项目及门牌地址"});
}

TEST_F(VacantRoomTest, TicksPassDownAndAnotherOfficeKeepsTheList)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0102', '西区', 2, 'D1')");
    room("101");
    auto s = open();
    TreeNode* office = s->TreeView1->nodes()[0];
    office->setChecked(true);
    // setChecked() changes this one node; it is the handler that passes the tick, or its removal,
    // on to the buildings.
    s->TreeView1_NodeCheck(office);
    EXPECT_TRUE(s->TreeView1->nodes()[1]->checked() && s->TreeView1->nodes()[2]->checked());
    office->setChecked(false);
    s->TreeView1_NodeCheck(office);
    EXPECT_FALSE(s->TreeView1->nodes()[1]->checked() || s->TreeView1->nodes()[2]->checked());
    s->Check1->setChecked(true);
    s->Check1_Click();
    for (TreeNode* n : s->TreeView1->nodes()) EXPECT_TRUE(n->checked());
    s->Command2_Click();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    // Choosing another office rebuilds the tree without ticks, while the list and the Check1 box
    // keep their state. Check1 can thus be ticked over an unticked tree.
    s->Combo1->setListIndex(1);
    s->Combo1_Click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2) << "the list stays";
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_FALSE(s->TreeView1->nodes()[0]->checked());
}

TEST_F(VacantRoomTest, ExportHandsTheGridEvenEmpty)
{
    std::vector<ExcelExportRequest> requests;
    // The hook is global and the lambda refers to a local vector. It is put back before the first
    // ASSERT, because a failing ASSERT leaves the function at once.
    const auto keep = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    auto s = open();
    s->Command3_Click();
    ShowExcelExport = keep;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sourceGrid, s->MSFlexGrid1);
    EXPECT_EQ(requests[0].sheetName, "空房清单");
    EXPECT_EQ(requests[0].mainTitle, "空房清单");
    EXPECT_FALSE(requests[0].modal);
}

TEST_F(VacantRoomTest, CutOffCaptionAndOperator)
{
    auto s = open();
    // Compares the fixed beginning alone, so the test does not depend on the text that follows it.
    EXPECT_TRUE(s->Label1[3]->text().startsWith("统计截止日期："));
    // The operator is the name of the current user set in SetUp.
    EXPECT_EQ(s->StatusBar1->panelText(2), "李强");
}

} // namespace
