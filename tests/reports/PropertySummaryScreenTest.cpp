// The property summary screen through its controls: nature rows and bars at load, the office tick,
// the refusals, and a run writing the grid, the bars and the caption.
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "platform/Messages.h"
#include "reports/property/Frm房产汇总.h"
#include "shell/CurrentUser.h"

namespace {

// Runs the form against database rows seeded per test and reads the results back from its
// controls. SetUp puts in the user, one office and two buildings, while natures() stays separate
// so that one test can run with that table empty. The form reads the natures while it loads, so a
// test calls natures() before open(). Handlers are called directly after the control's state is
// set, and refusals are collected in messages_, which tests clear between steps.
class PropertySummaryScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0101', '东区', 0, 'D1')");
        b1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '1', '号楼')", {}, "L_ID");
        b2 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '2', '号楼')", {}, "L_ID");
    }
    void natures()
    {
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
    }
    std::unique_ptr<Frm房产汇总> open()
    {
        auto s = std::make_unique<Frm房产汇总>();
        s->Combo1->setListIndex(0);
        return s;
    }
    qint64 b1 = 0, b2 = 0;
};

TEST_F(PropertySummaryScreenTest, LoadsNatureRowsBarsAndTheTree)
{
    natures();
    auto s = open();
    for (FlexGrid* g : {s->Grid1, s->Grid2}) {
        // Five rows are the heading, the two natures, the row for rooms of undetermined nature and
        // the totals row.
        ASSERT_EQ(g->rows(), 5);
        QStringList rows;
        for (int r = 1; r < 5; ++r) rows << g->textMatrix(r, 0) + g->textMatrix(r, 1);
        EXPECT_EQ(rows, QStringList({"1住宅", "2商铺", "3未确定房屋性质", "4合计:"}));
    }
    // The totals row has no bar, so three bars stand beside four numbered rows.
    EXPECT_EQ(s->Chart->barCount(), 3);
    ASSERT_EQ(s->TreeView1->nodes().size(), 3u);
    EXPECT_EQ(s->TreeView1->nodes()[0]->key(), "*0101");
    // A building's key is "L", its L_ID, then "*" and the office code, so the ids kept in SetUp
    // are needed to check it.
    EXPECT_EQ(s->TreeView1->nodes()[1]->key(), "L" + QString::number(b1) + "*0101");
    EXPECT_EQ(s->TreeView1->nodes()[1]->text(), "1号楼");
}

TEST_F(PropertySummaryScreenTest, EmptyNatureTableRefusesAtLoadAndAtTheRun)
{
    auto s = open();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "房屋性质未设置，不能汇总");
    EXPECT_EQ(messages_.shown()[0].title, "Tesmaro");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbCritical);
    // Without natures the load stops short of building rows: the grid stays at two rows and the
    // chart has no bar.
    EXPECT_EQ(s->Grid1->rows(), 2);
    EXPECT_EQ(s->Chart->barCount(), 0);
    // Cleared so that the single message counted next can only come from the run.
    messages_.clear();
    s->Command2_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "房屋性质未设置，不能汇总");
}

TEST_F(PropertySummaryScreenTest, OfficeTickColoursItsBuildings)
{
    natures();
    auto s = open();
    TreeNode* office = s->TreeView1->nodes()[0];
    office->setChecked(true);
    // The tick is set before the handler is called, and the handler passes the office's new state
    // on to its buildings.
    s->TreeView1_NodeCheck(office);
    for (TreeNode* b : {s->TreeView1->nodes()[1], s->TreeView1->nodes()[2]}) {
        EXPECT_TRUE(b->checked());
        EXPECT_EQ(b->backColor(), vbRgb(192, 234, 254));
        EXPECT_EQ(b->foreColor(), vbRgb(110, 110, 110));
    }
    office->setChecked(false);
    s->TreeView1_NodeCheck(office);
    EXPECT_FALSE(s->TreeView1->nodes()[1]->checked());
    EXPECT_EQ(s->TreeView1->nodes()[1]->backColor(), vbRgb(255, 255, 255));
    EXPECT_EQ(s->TreeView1->nodes()[1]->foreColor(), vbRgb(0, 0, 0));
}

TEST_F(PropertySummaryScreenTest, RefusesABadDateAndNoBuilding)
{
    natures();
    auto s = open();
    // TreeView1_NodeCheck is not called here, so the tick does not spread to the buildings.
    s->TreeView1->nodes()[0]->setChecked(true);   // the office alone gives no building
    struct Case {
        QString date, message, title;
    };
    // 30 February has the right form but is no real day. No building is ticked in that case
    // either, yet only the date message appears, so the date is checked first.
    for (const Case& c : {Case{"2024-02-30", "请正确输入日期[YYYY-MM-DD]", "警告"}, Case{"2024-05-31", "请选择楼！", "警告"}}) {
        messages_.clear();
        s->Text1[0]->setText(c.date);
        s->Command2_Click();
        ASSERT_EQ(messages_.shown().size(), 1u) << c.date.toStdString();
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].title, c.title);
    }
}

TEST_F(PropertySummaryScreenTest, RunByRoomsWritesGridBarsAndCaption)
{
    natures();
    for (const char* n : {"01", "01", "02", "02"}) exec("INSERT INTO 室表 (L_ID, 房屋性质, 建筑面积) VALUES (?, ?, 50)", {b1, n});
    exec("INSERT INTO 室表 (L_ID, 房屋性质) VALUES (?, '01')", {b2});   // not ticked
    const QVariant first = db().scalar("SELECT MIN(S_ID) FROM 室表");
    exec("INSERT INTO 业主信息变更 (S_ID, 说明, 变更日期, 进户日期) VALUES (?, '新进户', '2024-01-01', '2024-01-01')", {first});
    auto s = open();
    s->TreeView1->nodes()[1]->setChecked(true);
    s->Text1[0]->setText("2024-05-31");
    s->Option2[1]->setChecked(true);
    s->Option2_Click(1);
    s->Command2_Click();
    // The streamed text is evaluated only when the assertion fails, so shown()[0] is not touched
    // on an empty list.
    ASSERT_TRUE(messages_.shown().empty()) << messages_.shown()[0].text.toStdString();
    QStringList rows;
    for (int r = 1; r < s->Grid2->rows(); ++r) {
        QStringList cells;
        for (int c = 2; c < 6; ++c) cells << s->Grid2->textMatrix(r, c);
        rows << cells.join('|');
    }
    // Cells are rooms, share of all rooms, occupied rooms and occupancy. Nature 01 has 2 of 4
    // rooms, 50.00%, with 1 of its 2 occupied, 50.00%. With no rooms the occupancy stays blank
    // instead of dividing by zero. The totals give 1 of 4 as 25.00.
    EXPECT_EQ(rows, QStringList({"2|50.00%|1|50.00%", "2|50.00%|0|0.00%", "0|0.00%|0|", "4||1|25.00"}));
    EXPECT_EQ(s->Chart->height(1), 1140);
    EXPECT_EQ(s->Chart->height(3), 0);
    EXPECT_EQ(s->Label3->text(), "总单元数：4");
    EXPECT_EQ(s->StatusBar1->panelText(7), "统计完成");
    // A click on the totals row lights no bar; on a nature row its own.
    s->Grid2->setRow(1);
    s->Grid_Mouse(*s->Grid2, false);
    EXPECT_EQ(s->Chart->lit(), 1);
    // Row 4 lies past the three bars. lit() drops from 1 to 0, which shows that the earlier bar is
    // put out as well.
    s->Grid2->setRow(4);
    s->Grid_Mouse(*s->Grid2, false);
    EXPECT_EQ(s->Chart->lit(), 0);
}

} // namespace
