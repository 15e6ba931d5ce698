// The household ledger screen: the checks in their order, the filters, the building-room list's
// address, and each print's own work table, gone after the print, a failure or a cancel.
#include "DbFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/ReadOnlyQuery.h"
#include "shell/ReportRun.h"
#include "reports/property/HouseholdLedgerData.h"
#include "reports/property/frm住户台帐.h"
#include "shell/CurrentUser.h"

using namespace reports;

namespace {

// Seeds one small estate for the ledger tests: two buildings, four rooms, three current households
// and one that has moved out. Each room differs in the one trait a filter looks at, so the names
// printed tell which condition was applied.
class HouseholdLedgerTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        RegisterHouseholdLedgerLayouts();
        // The third value, D1, matches the department of 东区 alone. 西区 belongs to D9 and must
        // therefore stay out of the tree.
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0101', '东区', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0102', '西区', 0, 'D9')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
        // A lane of "0" with a side lane of 3: the address of room 101 must come out as
        // 阳光路3支弄5号101室, without the lane.
        b1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 路, 弄, 支弄, 号) VALUES ('0101', '1', '号楼', '阳光路', '0', '3', '5')",
                         {}, "L_ID");
        // The side lane is left out of the insert here, so this building covers the address with a
        // lane only.
        b2 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1, 路, 弄, 号) VALUES ('0101', '2', '号楼', '阳光路', '100', '6')",
                         {}, "L_ID");
        const qint64 r1 = room(b1, "101", "01", "甲公司");
        // This unit contains 甲公司 without being equal to it, which is what the contained-unit case
        // relies on.
        const qint64 r2 = room(b1, "102", "02", "甲公司二部");
        // The percent sign in the name is the only one among the units, so a typed % that is taken
        // as text can match just this room.
        const qint64 r3 = room(b2, "201", "01", "100%公司");
        // Nature 09 has no entry in FWXZK, the unit is Null and nobody lives here. The
        // building-room list must still show the room, while the ledger has no household to print
        // for it.
        room(b2, "202", "09", QVariant());
        household(r1, "张三", "2024-01-10");
        household(r2, "李四", "2024-03-01");
        household(r3, "王五", "2024-02-01");
        // Shares room 101 with 张三 but is marked 迁出 instead of 新进户, so neither print may show the
        // name.
        exec("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '迁出', '旧户')", {r1});
    }
    qint64 room(qint64 b, const QString& n, const QVariant& nature, const QVariant& unit)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质, 合同单位, 建筑面积) VALUES (?, ?, ?, ?, 50)", {b, n, nature, unit},
                           "S_ID");
    }
    // Adds a current household: the mark 新进户 is what sets it apart from the moved-out one. The
    // single date fills both the move-in and the charging-start column.
    void household(qint64 s, const QString& name, const QString& movedIn)
    {
        exec("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 开始收费日期, 联系方式) VALUES (?, '新进户', ?, ?, ?, '139')",
             {s, name, movedIn, movedIn});
    }
    std::unique_ptr<frm住户台帐> open()
    {
        auto s = std::make_unique<frm住户台帐>();
        // Ticks the buildings, whose keys start with L, and leaves the offices unticked, so the
        // prints have to work from the building nodes.
        for (TreeNode* n : s->TreeView1->nodes()) n->setChecked(n->key().startsWith('L'));
        return s;
    }
    // The names the report printed, in order.
    QStringList printedNames()
    {
        QStringList names;
        // Keeps a text only when it equals a whole name, in drawing order and with repeats, so a
        // household printed twice would show up in the comparison.
        for (const QString& t : rec.texts())
            if (QStringList{"张三", "李四", "王五"}.contains(t)) names << t;
        return names;
    }
    bool workTableExists()
    {
        // Existence is probed by counting the rows: a DbError is read as the table not being
        // there.
        try {
            db().scalar("SELECT COUNT(*) FROM " + LedgerWorkTableName());
            return true;
        } catch (const DbError&) {
            return false;
        }
    }
    // Declared before the override that refers to it, because members are built in this order and
    // destroyed in reverse.
    RecordingCanvas rec;
    PrinterOverride over{rec};
    qint64 b1 = 0, b2 = 0;
};

TEST_F(HouseholdLedgerTest, TreeHoldsTheDepartmentsOfficesWithTheirBuildings)
{
    auto s = open();
    QStringList keys;
    for (TreeNode* n : s->TreeView1->nodes()) keys << n->key() + "=" + n->text();
    EXPECT_EQ(keys, QStringList({"GYD0101=东区", QString("L%1=1号楼").arg(b1), QString("L%1=2号楼").arg(b2)}));
    EXPECT_EQ(s->Combo2->ListCount(), 2);
    // Nothing is preselected, which is why ticking the nature box alone leads to the first message
    // of the next test.
    EXPECT_EQ(s->Combo2->ListIndex(), -1);
}

TEST_F(HouseholdLedgerTest, ChecksRunInTheirOrder)
{
    auto s = open();
    s->Check1->setChecked(true);
    s->Check2->setChecked(true);
    s->Check3->setChecked(true);
    // Month 13 here and 30 February below are both impossible dates; 2024 is a leap year, but its
    // February ends on the 29th.
    s->MaskedEdit1[0]->setText("2024-13-01");
    s->MaskedEdit1[1]->setText("2024-02-30");
    struct Step {
        std::function<void()> fix;
        QString message;
    };
    // Each step repairs one input and the next fault must then be reported. The first repairs
    // nothing. The second and third expect the same text because the start date is still wrong
    // after the second, and the end date after the third.
    const std::vector<Step> steps{
        {[] {}, "请确定要统计的房屋性质"},
        {[&] { s->Combo2->setListIndex(0); }, "日期非法,请输入正确日期"},
        {[&] { s->MaskedEdit1[0]->setText("2024-01-01"); }, "日期非法,请输入正确日期"},
        {[&] { s->MaskedEdit1[1]->setText("2024-12-31"); }, "请输入合同单位"},
    };
    for (const Step& step : steps) {
        step.fix();
        // Without this the texts of earlier steps would pile up and the comparison with a single
        // message would fail.
        messages_.clear();
        s->Report_Print();
        EXPECT_EQ(messages_.texts(), QStringList{step.message});
    }
    EXPECT_TRUE(rec.documents().empty());
    // The unit is still empty at this point, yet index 7 passes.
    EXPECT_TRUE(s->Check_Input(7));
}

TEST_F(HouseholdLedgerTest, FiltersAndTheirTitles)
{
    struct Case {
        const char* name;
        bool nature, dates, unit;
        QString unitText;
        QStringList names;
        QString title;
    };
    // The date case uses 2024-02-01 to 2024-03-01, exactly the move-in days of 王五 and 李四, so
    // dropping either bound would lose a name; 张三, in since 2024-01-10, falls outside. A % read as
    // a wildcard would list all three households instead of 王五.
    const std::vector<Case> cases{
        {"all current households", false, false, false, "", {"张三", "李四", "王五"}, ""},
        {"a nature", true, false, false, "", {"张三", "王五"}, "01 住宅"},
        {"dates, both days included", false, true, false, "", {"李四", "王五"}, "进户日期在: 2024-02-01至 2024-03-01"},
        {"a contained unit", false, false, true, "甲公司", {"张三", "李四"}, "合同单位:甲公司"},
        {"a typed % is text", false, false, true, "%", {"王五"}, "合同单位:%"},
        {"with a nature the unit must equal", true, false, true, "甲公司", {"张三"}, "01 住宅 合同单位:甲公司"},
    };
    for (const Case& c : cases) {
        // A fresh screen for each case keeps ticks and texts from carrying over. The canvas
        // belongs to the fixture and has to be cleared by hand.
        auto s = open();
        rec.clear();
        s->Check1->setChecked(c.nature);
        if (c.nature) s->Combo2->setListIndex(0);
        s->Check2->setChecked(c.dates);
        // The dates are filled in for every case, but count only with Check2 ticked: the first
        // case still prints 张三, who moved in before them.
        s->MaskedEdit1[0]->setText("2024-02-01");
        s->MaskedEdit1[1]->setText("2024-03-01");
        s->Check3->setChecked(c.unit);
        s->Text1->setText(c.unitText);
        s->Report_Print();
        ASSERT_TRUE(messages_.shown().empty()) << c.name << messages_.texts().join(",").toStdString();
        ASSERT_EQ(rec.documents().size(), 1u) << c.name;
        EXPECT_EQ(printedNames(), c.names) << c.name;
        EXPECT_TRUE(rec.findText("住户台帐")) << c.name;
        if (!c.title.isEmpty()) { EXPECT_TRUE(rec.findText(c.title)) << c.name; }
        // Trimmed because the title can carry a leading space, as in the formula test further
        // down.
        EXPECT_EQ(s->HouseholdTitle().trimmed(), c.title) << c.name;
        EXPECT_FALSE(workTableExists()) << c.name;
    }
}

TEST_F(HouseholdLedgerTest, BuildingRoomListGivesEveryRoomWithItsLaneAddress)
{
    auto s = open();
    s->Check2->setChecked(true);   // ignored by this print, even empty
    // Ticked with no unit typed, which stops Report_Print with a message; this print must go
    // through without one.
    s->Check3->setChecked(true);
    s->Command3_Click();
    ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join(",").toStdString();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_TRUE(rec.findText("楼室信息"));
    // Lane "0" drops out; the side lane stays.
    EXPECT_TRUE(rec.findText("阳光路3支弄5号101室"));
    EXPECT_TRUE(rec.findText("阳光路100弄6号202室")) << "a room without household";
    EXPECT_EQ(printedNames(), QStringList({"张三", "李四", "王五"}));
    EXPECT_FALSE(rec.findText("旧户"));
    EXPECT_FALSE(workTableExists());

    rec.clear();
    // Unlike the dates and the unit, the nature is checked by this print too: ticked without a
    // choice, it stops before anything is drawn.
    s->Check1->setChecked(true);
    s->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请确定要统计的房屋性质"});
    EXPECT_TRUE(rec.documents().empty());
}

TEST_F(HouseholdLedgerTest, NoBuildingTickedDoesNothing)
{
    auto s = open();
    // Only the office is ticked. That does not count as choosing its buildings, and both prints
    // return without a message.
    for (TreeNode* n : s->TreeView1->nodes()) n->setChecked(n->key().startsWith("GYD"));
    s->Report_Print();
    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(rec.documents().empty());
}

TEST_F(HouseholdLedgerTest, TicksClearSelectAllAndPassToBuildings)
{
    auto s = open();
    s->Check4->setChecked(true);
    s->Check4_Click();
    for (TreeNode* n : s->TreeView1->nodes()) EXPECT_TRUE(n->checked());
    TreeNode* building = s->TreeView1->nodes()[1];
    building->setChecked(false);
    // Nodes 1 and 2 are the buildings under node 0. Unticking one building clears the select-all
    // box but leaves the office and the other building ticked, so node 2 can show below that the
    // office passes its own change down.
    s->TreeView1_NodeCheck(building);
    EXPECT_FALSE(s->Check4->isChecked());
    EXPECT_TRUE(s->TreeView1->nodes()[0]->checked());
    EXPECT_TRUE(s->TreeView1->nodes()[2]->checked());
    TreeNode* office = s->TreeView1->nodes()[0];
    office->setChecked(false);
    s->TreeView1_NodeCheck(office);
    EXPECT_FALSE(s->TreeView1->nodes()[2]->checked());
}

TEST_F(HouseholdLedgerTest, TitleQuoteStaysInsideTheFormula)
{
    // The title sits between single quotes in the formula, so a quote inside it has to be doubled
    // or it would end the text early.
    EXPECT_EQ(LedgerTitleFormula(" 合同单位:O'Neil"), "bt=' 合同单位:O''Neil'");
    auto s = open();
    s->Check3->setChecked(true);
    s->Text1->setText("O'Neil");
    // No seeded unit contains O'Neil, so this also shows that a ledger without households still
    // prints its title.
    s->Report_Print();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join(",").toStdString();
    EXPECT_TRUE(rec.findText("合同单位:O'Neil"));
}

TEST_F(HouseholdLedgerTest, AFailureAfterTheTableAndACancelLeaveNoTable)
{
    LedgerPrint print;
    print.buildings = {b1, b2};
    // A layout that fails once the work table is filled.
    ReportLayout failing;
    failing.headings = {"地址"};
    bool tableSeen = false;
    // Runs once the work table is filled: it counts the three current households there and then
    // throws, so the table is known to have existed before its removal is checked.
    failing.query = [&](const ReportInputs& in, QString&, QVariantList&, QString&) {
        tableSeen = db().scalar("SELECT COUNT(*) FROM " + in.table).toInt() == 3;
        throw ReportError("版式出错");
    };
    RegisterReportLayout("ZHSJHZ.rpt", failing);
    EXPECT_THROW(PrintLedger(db(), print, rec), ReportError);
    // Puts the working layouts back. The failing one would otherwise throw its ReportError again
    // in the cancel check, and it refers to local variables of this test.
    RegisterHouseholdLedgerLayouts();
    EXPECT_TRUE(tableSeen);
    EXPECT_FALSE(workTableExists());

    QueryCancel cancel;
    // Cancels from inside the progress callback as the printing step is announced, the last moment
    // before a document would appear on the canvas.
    ReportProgress progress([&](const QString& step) { if (step == "正在打印") cancel.cancel(); }, cancel);
    EXPECT_THROW(PrintLedger(db(), print, rec, &progress), ReportRunCancelled);
    EXPECT_TRUE(rec.documents().empty()) << "cancelled before printing";
    EXPECT_FALSE(workTableExists());
}

} // namespace
