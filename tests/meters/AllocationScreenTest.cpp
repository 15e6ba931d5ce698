// The apartment allocation screen: buttons through its events, the month tree, the building
// choice, a record shown, the three allocations with their checks, deletion and receivables.
#include "AllocationFixture.h"

#include "meters/allocation/frm公寓电费分摊处理.h"
#include "platform/Clock.h"
#include "shell/ExcelExportHandOff.h"

#include <QTest>
#include <memory>

namespace {

using namespace allocation;
using AllocScreen = frm公寓电费分摊处理;

// The tests drive the screen through its event handlers and then compare three things: what the
// widgets show, which messages were recorded, and what the database holds. SetUp gives each test
// the same three rooms, and open and prepare bring a fresh screen to the point where a run can be
// started with its OK handler. A stored record is found again by its number, which is also the
// tree key after an "F". Handlers are called directly, so a test can reach one whose button is
// disabled.
class AllocationScreenTest : public AllocationFixture {
protected:
    // The base SetUp runs first because the rooms are added on top of the data it prepares. Room
    // 102 gets no household, which the billing tests rely on: it takes a share but yields no
    // receivable.
    void SetUp() override
    {
        AllocationFixture::SetUp();
        // The worked example: segment 1 rooms of 50 and 70, a segment 2 room of 80.
        a_ = addRoom("101", 50, "1", 1, "甲");
        b_ = addRoom("102", 70, "1", 2);
        c_ = addRoom("1001", 80, "2", 10, "丙");
    }
    // An empty office leaves Combo1 unchosen, which is the state before any button is enabled.
    // Otherwise the office is chosen straight away. The caller owns the screen, and opening
    // another one starts from a fresh state on the same database.
    std::unique_ptr<AllocScreen> open(const QString& office = "01")
    {
        auto s = std::make_unique<AllocScreen>();
        if (!office.isEmpty()) choose(s->Combo1, office);
        return s;
    }
    // One digit per button in the fixed order new run, bill, delete, export, so "1001" means that
    // a new run and the export are possible while billing and deletion are not.
    static QString buttons(const AllocScreen& s)
    {
        QString out;
        for (QPushButton* b : {s.Command1, s.Command8, s.Command2, s.Command3}) out += b->isEnabled() ? '1' : '0';
        return out;
    }
    // k is 0 for elevator, 1 for pump and 2 for lighting, the same index that selects the entry in
    // pages.
    static void chooseKind(AllocScreen& s, int k)
    {
        s.Option1[size_t(k)]->click();
    }
    // 新分摊, every building chosen, then the boxes.
    static void prepare(AllocScreen& s, const QString& kwh, const QString& price, const QString& month = "202605")
    {
        // This has to come first: starting a new run empties the building text and ids, so a
        // choice made earlier would be lost.
        s.Command1_Click();
        AllocationPage& p = s.pages[size_t(s.kind())];
        for (int i = 0; i < p.pick->count(); ++i) p.pick->item(i)->setSelected(true);
        // Selecting list items is not enough. This call turns the selection into the names and ids
        // that the run reads, so it follows the loop.
        s.chooseClick(s.kind());
        p.month->setText(month);
        p.consumption->setText(kwh);
        p.price->setText(price);
    }
    // Row 0 holds the headings and is skipped. The cells are compared as displayed text, so the
    // expected values also pin the number of decimals.
    static QStringList column(const FlexGrid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, col);
        return out;
    }
    // The numbers end in a zero-padded sequence, as in DT01-202605-00000001, so for one office and
    // month the greatest text is the newest record. An empty table gives an empty string.
    QString number(const QString& table) { return db().scalar("SELECT MAX(编号) FROM " + table).toString(); }

    // The year in Text1 and the check for the current year depend on today, so the date is fixed
    // in May 2026: month 202605 is accepted and 202505 refused.
    FixedClock clock_{QDateTime(QDate(2026, 5, 20), QTime(9, 0))};
    qint64 a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(AllocationScreenTest, ButtonsFollowTheEvents)
{
    auto s = open(QString());
    EXPECT_EQ(buttons(*s), "0000");
    EXPECT_EQ(s->Text1->text(), "2026");
    choose(s->Combo1, "01");
    EXPECT_EQ(buttons(*s), "1000");
    prepare(*s, "1000", "0.6");
    // Filling in the boxes changes no button. Billing, deletion and export wait until a record is
    // stored and shown.
    EXPECT_EQ(buttons(*s), "1000");
    s->Command6_Click();
    ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(buttons(*s), "1111");
    const QString dt = number("公寓电梯电费分摊记录");
    EXPECT_EQ(s->Label1[25]->text(), dt);
    EXPECT_TRUE(s->Picture3->isHidden());

    s->Command1_Click();
    EXPECT_EQ(buttons(*s), "1000");
    EXPECT_EQ(s->Label1[25]->text(), "");
    // A month node stands for no record, so the buttons stay as they were after the new run was
    // started.
    s->TreeView1_NodeClick(s->TreeView1->findNode("N202605"));
    EXPECT_EQ(buttons(*s), "1000");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + dt));
    EXPECT_EQ(buttons(*s), "1111");
    s->Command8_Click();
    EXPECT_EQ(messages_.texts().last(), "应收生成完成");
    EXPECT_EQ(s->StatusBar1->panelText(2), "应收生成完成");
    EXPECT_EQ(buttons(*s), "1001");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + dt));
    // Selecting the record again must give the same state as right after billing, which shows that
    // the state is read back from the stored record.
    EXPECT_EQ(buttons(*s), "1001");
    // Room 102 has no household, so its line stays unmarked although the record as a whole counts
    // as billed.
    EXPECT_EQ(column(*s->MSFlexGrid1, 11), QStringList({"是", "", "是"}));
    // Deleted meanwhile: the node names a record no longer there.
    exec("DELETE FROM 公寓电梯电费分摊记录");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + dt));
    // The buttons keep their last state when the record is gone, while the grid is emptied down to
    // its heading row.
    EXPECT_EQ(buttons(*s), "1001");
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
}

TEST_F(AllocationScreenTest, ElevatorExampleIsStoredAndListed)
{
    auto s = open();
    prepare(*s, "1000", "0.6");
    s->Command6_Click();
    ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    const FlexGrid& g = *s->MSFlexGrid1;
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), QStringList({"1号楼 101", "1号楼 102", "1号楼 1001"}));
    EXPECT_EQ(column(g, 2), QStringList({"甲", "", "丙"}));
    // Weighted areas are 50 x 1, 70 x 1 and 80 x 1.5, together 240. Of 1000 kWh the first room
    // gets 1000 x 50 / 240 = 208.333333, the second 291.666667 and the third 1000 x 120 / 240 =
    // 500.
    EXPECT_EQ(column(g, 6), QStringList({"208.333333", "291.666667", "500"}));
    // Each quantity times the price of 0.6, rounded to cents: 125.00 + 175.00 + 300.00 gives
    // exactly the 600.00 of the header.
    EXPECT_EQ(column(g, 8), QStringList({"125.00", "175.00", "300.00"}));
    EXPECT_EQ(column(g, 9), QStringList({"071 电梯电费", "071 电梯电费", "071 电梯电费"}));
    EXPECT_EQ(column(g, 10), QStringList({"5101 电费收入", "5101 电费收入", "5101 电费收入"}));
    // The household id is blank for the empty room 102. Billing leaves out such lines.
    EXPECT_EQ(column(g, 13), QStringList({QString::number(householdOf(a_)), "", QString::number(householdOf(c_))}));
    EXPECT_EQ(s->Label1[12]->text(), "1000");
    EXPECT_EQ(s->Label1[14]->text(), "600.00");
    // This is the sum of the weighted areas, not of the plain ones, which would be 200.
    EXPECT_EQ(s->Label1[16]->text(), "240");
    EXPECT_EQ(s->Label1[18]->text(), "600.00");
    const QString dt = number("公寓电梯电费分摊记录");
    EXPECT_EQ(dt, "DT01-202605-00000001");
    const TreeNode* node = s->TreeView1->findNode("F" + dt);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(), dt + " [1号楼]");
    EXPECT_EQ(node->parentNode()->image(), 2);

    // Shown again from the tree: the header's values.
    exec("UPDATE 公寓电梯电费分摊记录 SET 电价 = 0.45");
    s->TreeView1_NodeClick(s->TreeView1->findNode("N202605"));
    EXPECT_EQ(s->Label1[25]->text(), "");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + dt));
    EXPECT_EQ(s->Label1[10]->text(), "0.4500");
    // The total stays at 600.00 although 1000 x 0.45 would be 450.00: the stored amount is shown
    // and not worked out again from the price.
    EXPECT_EQ(s->Label1[18]->text(), "600.00");
    EXPECT_EQ(s->Label1[22]->text(), "1号楼");
    EXPECT_EQ(s->Label1[24]->text(), "202605");
}

TEST_F(AllocationScreenTest, ChecksComeInOrder)
{
    // Each row holds month, total, price, the expected message and the year expected in Text1
    // afterwards. The first failing check ends the run, so exactly one message is expected per
    // row.
    const std::vector<RunCheckCase> cases = {
        {"", "1000", "0.6", "请输入分摊年月", "2025"},
        {"202613", "1000", "0.6", "非法月份数", "2025"},
        {"202600", "1000", "0.6", "非法月份数", "2025"},
        {"20265", "1000", "0.6", "非法月份数", "2025"},
        {"202505", "1000", "0.6", "只能分摊当年的电梯电费", "2025"},
        // The year switch comes before the total's check and stays.
        {"202605", "abc", "0.6", "总耗电量“abc”不是数字，请重新输入！", "2026"},
        {"202605", "12abc", "0.6", "总耗电量“12abc”不是数字，请重新输入！", "2026"},
        {"202605", "0", "0.6", "请输入总耗电量", "2026"},
        {"202605", "1000", "0", "请输入电价", "2026"},
    };
    for (int k = 0; k < 3; ++k)
        for (const RunCheckCase& c : cases) {
            auto s = open();
            chooseKind(*s, k);
            // Starting from 2025 makes the year switch visible: a refused month leaves 2025, while
            // an accepted 202605 turns it into 2026 even if a later check fails.
            s->Text1->setText("2025");
            prepare(*s, c.total, c.price, c.month);
            messages_.clear();
            s->pages[size_t(k)].ok->click();
            EXPECT_EQ(messages_.texts(), QStringList{c.message}) << k << " " << c.month << c.total << c.price;
            EXPECT_EQ(s->Text1->text(), c.year) << k << " " << c.message;
            // The input panel stays open after a refusal, so the entries can be corrected and
            // tried again.
            EXPECT_FALSE(s->pages[size_t(k)].input->isHidden());
        }
    EXPECT_EQ(count("公寓电梯电费分摊记录") + count("公寓水泵电费分摊记录") + count("公寓照明电费分摊记录"), 0);
}

TEST_F(AllocationScreenTest, RefusesWhatCannotBeShared)
{
    // No segment set for office 03: 新分摊 of the elevator is refused.
    auto s = open("03");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"03 混合未设置电梯电费段分摊系数，请先设置这个分摊参数，再进行分摊"}));
    EXPECT_TRUE(s->Picture3->isHidden());

    // Setup brings the database into a state that one kind must refuse, and undo makes it usable
    // for the next case. Undo does not restore every old value: all coefficients become 1 and all
    // areas 1, which the later cases do not depend on.
    struct Case {
        int kind;
        const char* setup;
        const char* undo;
        const char* message;
    };
    // The case with pump floor 11 works because the highest room is on floor 10. Floor NULL is a
    // missing setting and gets its own message, whereas 11 is valid but matches no room.
    const std::vector<Case> cases = {
        {0, "UPDATE 室表 SET 房屋性质 = '01'", "UPDATE 室表 SET 房屋性质 = '04'", "符合条件的分摊面积为0，请核对！"},
        {0, "UPDATE 公寓电梯分摊段号设置 SET 分摊系数 = 0", "UPDATE 公寓电梯分摊段号设置 SET 分摊系数 = 1",
         "符合条件的分摊面积为0，请核对！"},
        {1, "UPDATE 设置管理处 SET 公寓水泵楼层 = NULL", "UPDATE 设置管理处 SET 公寓水泵楼层 = 3",
         "未设置开始使用水泵的楼层，请先设置这个参数"},
        {1, "UPDATE 设置管理处 SET 公寓水泵楼层 = 11", "UPDATE 设置管理处 SET 公寓水泵楼层 = 3", "符合条件的分摊面积为0，请核对！"},
        {2, "UPDATE 室表 SET 建筑面积 = NULL", "UPDATE 室表 SET 建筑面积 = 1", "符合条件的分摊面积为0，请核对！"},
    };
    for (const Case& c : cases) {
        exec(c.setup);
        auto t = open();
        chooseKind(*t, c.kind);
        prepare(*t, "100", "1");
        // Clearing here limits the comparison to what the OK button itself reports.
        messages_.clear();
        t->pages[size_t(c.kind)].ok->click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.setup;
        exec(c.undo);
    }
    // No building chosen.
    auto u = open();
    // With the undo steps done the rooms would qualify again, so the refusal here comes from the
    // empty building choice alone.
    u->Command1_Click();
    u->Text3->setText("202605");
    u->Text4->setText("100");
    u->Text5->setText("1");
    messages_.clear();
    u->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"符合条件的分摊面积为0，请核对！"}));
    EXPECT_EQ(count("公寓电梯电费分摊记录") + count("公寓水泵电费分摊记录") + count("公寓照明电费分摊记录"), 0);
}

TEST_F(AllocationScreenTest, PumpAndLightingShares)
{
    addHousehold(c_, "丁");   // two current households: two rows
    const qint64 ended = addRoom("1201", QVariant(), "2", 12, "戊");
    // An end date in the past does not take the room out of the allocation: 1201 still appears
    // among the pump rows and the lighting rows.
    exec("UPDATE 室表 SET 结束日期 = '2020-01-01' WHERE S_ID = ?", {ended});
    // 999 is not one of the known charge items, so the run goes through and the item column of the
    // pump grid stays blank.
    exec("UPDATE 设置管理处 SET 公寓水泵电费项目 = '999'");
    auto s = open();
    chooseKind(*s, 1);
    prepare(*s, "100", "0.5");
    s->Command10_Click();
    ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // Floors 10 and 12 (from floor 3): 1001 twice, 1201 without area.
    EXPECT_EQ(column(*s->MSFlexGrid2, 2), QStringList({"丙", "丁", "戊"}));
    // The pump cost is split evenly by row and not by area: 100 x 0.5 = 50.00, and 50.00 / 3
    // rounds to 16.67 for each row.
    EXPECT_EQ(column(*s->MSFlexGrid2, 6), QStringList({"16.67", "16.67", "16.67"}));
    EXPECT_EQ(column(*s->MSFlexGrid2, 7), QStringList({"", "", ""}));
    EXPECT_EQ(s->Label1[37]->text(), "3");
    // The rounded rows add up to 3 x 16.67 = 50.01, one cent above the 50.00 of the run. The
    // difference is shown and not spread over the rows.
    EXPECT_EQ(s->Label1[39]->text(), "50.01");
    EXPECT_EQ(s->Label1[35]->text(), "50.00");

    chooseKind(*s, 2);
    // The first precision choice rounds to whole yuan. It is stored with the record as 元, which
    // the last check of this test reads back.
    s->pages[2].precision[0]->setChecked(true);
    prepare(*s, "100", "1");
    s->Command13_Click();
    ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // 50 + 70 + 80 twice: A = 280; a Null area shares nothing.
    EXPECT_EQ(s->Label1[58]->text(), "280.00");
    // 100 x 50 / 280 = 17.86 becomes 18, 70 gives exactly 25, and 80 gives 28.57, which becomes 29
    // for each of the two households.
    EXPECT_EQ(column(*s->MSFlexGrid3, 6), QStringList({"18.00", "25.00", "29.00", "29.00", "0.00"}));
    EXPECT_EQ(ReadAllocation(db(), LightingAllocation(), number("公寓照明电费分摊记录"))->precision, "元");
}

TEST_F(AllocationScreenTest, TreeAndBuildingChoice)
{
    const qint64 second = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '2', '号楼')", {}, "L_ID");
    db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '3', '号楼')", {}, "L_ID");
    db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('03', '9', '号楼')", {}, "L_ID");
    auto s = open("03");
    // Switching from 03 to 01 has to replace the building lists. Building 9 of office 03 must not
    // remain in them.
    choose(s->Combo1, "01");
    for (const ListBox* l : {s->List1, s->List2, s->List3}) {
        QStringList entries;
        for (int i = 0; i < l->count(); ++i) entries << l->item(i)->text();
        EXPECT_EQ(entries, QStringList({"1号楼", "2号楼", "3号楼"}));
    }
    // Third, then first: list order.
    s->Command1_Click();
    s->List1->item(2)->setSelected(true);
    s->List1->item(0)->setSelected(true);
    s->chooseClick(0);
    EXPECT_EQ(s->Text2->text(), "1号楼,3号楼");
    // The ids follow the same order as the names. The third building was inserted right after the
    // second, so its id is second + 1.
    EXPECT_EQ(s->pages[0].buildingIds, QString::number(building_) + "," + QString::number(second + 1));
    // 新分摊 empties text and ids.
    s->Command1_Click();
    EXPECT_EQ(s->Text2->text(), "");
    EXPECT_EQ(s->pages[0].buildingIds, "");
    s->arrowClick(0);
    EXPECT_FALSE(s->List1->isHidden());
    s->arrowClick(0);
    EXPECT_TRUE(s->List1->isHidden());

    QStringList roots;
    for (const TreeNode* n : s->TreeView1->nodes()) roots << n->key();
    // With no records stored, the tree consists of the twelve months of the year in Text1.
    EXPECT_EQ(roots.size(), 12);
    EXPECT_EQ(roots.first(), "N202601");
    EXPECT_EQ(roots.last(), "N202612");
    s->Text1->clear();
    chooseKind(*s, 0);
    // Without a year the tree still shows twelve months, labelled by the month alone.
    EXPECT_EQ(s->TreeView1->nodes().front()->text(), "01");
    EXPECT_EQ(s->TreeView1->nodeCount(), 12);

    // Key filter: the elevator boxes only.
    QTest::keyClicks(s->Text4, "1x");
    EXPECT_EQ(s->Text4->text(), "1");
    QTest::keyClicks(s->Text7, "1x");
    EXPECT_EQ(s->Text7->text(), "1x");
    // One message for both boxes shows that Text7 took the letter silently. A value that is not a
    // number is refused when the run is started.
    EXPECT_EQ(messages_.texts(), QStringList({"只能输入数字和小数点"}));
}

TEST_F(AllocationScreenTest, DeletesAndBillsAsDecided)
{
    auto s = open();
    prepare(*s, "1000", "0.6");
    s->Command6_Click();
    const QString dt = number("公寓电梯电费分摊记录");
    // The answer is queued before the click, because the handler asks and goes on within the same
    // call.
    messages_.answer(vb::vbNo);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除 " + dt + " 分摊记录？"}));
    EXPECT_EQ(count("公寓电梯电费分摊记录"), 1);

    // Billed at another workstation meanwhile: delete and bill refuse, the record is shown again.
    exec("UPDATE 公寓电梯电费分摊记录 SET 应收生成 = 1");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts().last(), "该分摊记录已生成应收，不能删除！");
    EXPECT_EQ(count("公寓电梯电费分摊记录明细"), 3);
    EXPECT_EQ(buttons(*s), "1001");
    messages_.clear();
    // The button is disabled by now, so the handler is called directly to show that it refuses on
    // its own.
    s->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该分摊记录已生成应收或已被删除，请重新选择！"}));
    exec("UPDATE 公寓电梯电费分摊记录 SET 应收生成 = NULL");

    // Lines without household are named; the rest is billed.
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + dt));
    messages_.clear();
    s->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"下列分摊明细没有住户，未生成应收：\n1号楼 102", "应收生成完成"}));
    // Two receivables come from three lines, for rooms 101 and 1001.
    EXPECT_EQ(count("WYZJ"), 2);

    // A new record deleted with Yes.
    prepare(*s, "10", "1");
    s->Command6_Click();
    const QString second = number("公寓电梯电费分摊记录");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command2_Click();
    EXPECT_EQ(count("公寓电梯电费分摊记录", "编号 = ?", {second}), 0);
    // Deleting must also remove the detail lines, or they would be left without their record.
    EXPECT_EQ(count("公寓电梯电费分摊记录明细", "记录编号 = ?", {second}), 0);
    EXPECT_FALSE(s->TreeView1->findNode("F" + second));
    EXPECT_EQ(buttons(*s), "1000");
}

TEST_F(AllocationScreenTest, CellsAndLabelsAlteredBehindTheScreensBackChangeNothingStoredOrBilled)
{
    auto s = open();
    prepare(*s, "1000", "0.6");
    s->Command6_Click();
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 总金额 FROM 公寓电梯电费分摊记录"))->format(2), "600.00");
    const AllocationPage& p = s->pages[0];
    FlexGrid& g = *s->MSFlexGrid1;
    // Every line gets a wrong amount, quantity, household, id and billed mark. If billing read the
    // grid, the receivables below would differ or be missing.
    for (int r = 1; r < g.rows(); ++r)
        for (const auto& [col, text] : {std::pair{p.cols.amount, QStringLiteral("999")}, {p.cols.quantity, "abc"},
                                        {p.cols.householdId, QString::number(householdOf(b_))}, {p.cols.id, "0"},
                                        {p.cols.billed, "是"}})
            g.setTextMatrix(r, col, text);
    s->Label1[18]->setText("1.00");
    s->Command8_Click();
    EXPECT_EQ(messages_.texts().last(), "应收生成完成");
    QStringList receivables;
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_JE FROM WYZJ ORDER BY ZH_ID"))
        receivables << r.text("ZH_ID") + '|' + Money::fromVariant(r.value("ZJ_JE"))->format(2);
    // The amounts are those stored by the run, 125.00 and 300.00. Room 102 has no household and is
    // absent.
    EXPECT_EQ(receivables, QStringList({QStringLiteral("%1|125.00").arg(householdOf(a_)),
                                        QStringLiteral("%1|300.00").arg(householdOf(c_))}));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 总金额 FROM 公寓电梯电费分摊记录"))->format(2), "600.00");
}

TEST_F(AllocationScreenTest, AnEmptyRecordShowsZeroTotals)
{
    auto s = open();
    const QString number = SaveAllocation(db(), ElevatorAllocation(), header("202605"), {});
    // The record was saved without the screen, so the office is changed and chosen again to load
    // the tree anew.
    choose(s->Combo1, "03");
    choose(s->Combo1, "01");
    s->TreeView1_NodeClick(s->TreeView1->findNode("F" + number));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    // The first two totals are sums over the lines and are zero here, shown as 0 and 0.00 and not
    // blank. The last one comes from the header and keeps its 600.00.
    EXPECT_EQ(s->Label1[12]->text(), "0");
    EXPECT_EQ(s->Label1[14]->text(), "0.00");
    EXPECT_EQ(s->Label1[18]->text(), "600.00");
}

TEST_F(AllocationScreenTest, ExportsTheShownGrid)
{
    auto s = open();
    chooseKind(*s, 1);
    prepare(*s, "100", "0.5");
    s->Command10_Click();
    std::vector<ExcelExportRequest> requests;
    // The hook is global and the lambda refers to the local vector, so it is reset right after the
    // click. The reset stands before the ASSERT, which could otherwise leave the test with the
    // hook still set.
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    s->Command3_Click();
    ShowExcelExport = nullptr;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sourceGrid, s->MSFlexGrid2);
    EXPECT_EQ(requests[0].columns.size(), 14u);
    // This column is offered for export but not selected by default.
    EXPECT_FALSE(requests[0].columns[10].chosen);
    EXPECT_TRUE(requests[0].mainTitle.contains(number("公寓水泵电费分摊记录")));
}

} // namespace
