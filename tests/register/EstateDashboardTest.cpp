/*
 * Checks the rules behind the estate dashboard and then the dashboard itself. The first tests call
 * the pure functions for column count, texts, shares, room state and colours with tables of cases.
 * The others open the form on the fixture's small estate and look at the grid, the buttons for a
 * clicked cell, the statistics and a failing build. They reach the form through its click handlers
 * and public widgets, and change the estate by SQL before the step that reads it.
 */
#include "EstateFixture.h"

#include "register/estate/EstateStatistics.h"
#include "shell/RoomScreensHandOff.h"

TEST(EstateRules, ColumnCountHeaderAndShares)
{
    // The pairs fit (twips - 200) / 700 in integer division: 1599 gives 1399 / 700 = 1, while 1600
    // gives 1400 / 700 = 2. The tests sit on both sides of each step, and a width below 900 holds
    // no room at all.
    const std::vector<std::pair<int, int>> widths = {{0, 0}, {899, 0}, {900, 1}, {1599, 1}, {1600, 2}, {14200, 20}};
    for (const auto& [twips, columns] : widths) EXPECT_EQ(EstateColumnCount(twips), columns) << twips;
    // An empty phone number keeps its label, so headers have the same shape whatever is known.
    EXPECT_EQ(HouseNumberHeader("1号楼", "李", ""), "1号楼          楼宇管家:李          联系电话:");

    // Shares are rounded to two decimals. A part of 0 gives "0.00%", but a whole of 0 gives an
    // empty text, as there is nothing to divide by.
    const std::vector<std::tuple<qint64, qint64, QString>> shares = {
        {3, 8, "37.50%"}, {1, 3, "33.33%"}, {2, 3, "66.67%"}, {8, 8, "100.00%"}, {0, 5, "0.00%"}, {1, 0, ""}};
    for (const auto& [part, whole, text] : shares) EXPECT_EQ(ShareText(part, whole), text) << part << "/" << whole;
    EXPECT_EQ(RatioText(2510000, 1000000, 2), "2.51");
    // -1 / 8 is -0.125, and the half is rounded away from zero to -0.13.
    EXPECT_EQ(RatioText(-1, 8, 2), "-0.13");
}

TEST(EstateRules, OneStateRuleWithExactColours)
{
    // The flags are filled by position: house nature, household, move-in date, renovating, leased.
    // Swapping two of them in RoomOccupancy would still compile, but change what these cases mean.
    struct Case { RoomOccupancy room; RoomState state; };
    const std::vector<Case> cases = {
        {{false, true, true, false, false}, RoomState::Vacant},        // no nature, even with a household
        {{true, false, false, false, false}, RoomState::NotMovedIn},
        {{true, true, false, true, true}, RoomState::NotMovedIn},      // no move-in date
        {{true, true, true, true, true}, RoomState::Renovating},       // renovating beats leased
        {{true, true, true, false, true}, RoomState::Leased},
        {{true, true, true, false, false}, RoomState::Occupied},
    };
    // The first rule that applies decides: no nature, then no household or move-in date, then
    // renovating, then leased; what is left is occupied.
    for (const Case& c : cases) EXPECT_EQ(RoomStateOf(c.room), c.state) << int(c.state);
    // The literal values matter, because the grid tests compare with ColourOf(state) and would
    // follow a changed colour without failing.
    EXPECT_EQ(ColourOf(RoomState::Vacant), 16777215u);
    EXPECT_EQ(ColourOf(RoomState::NotMovedIn), 8191225u);
    EXPECT_EQ(ColourOf(RoomState::Renovating), 12640511u);
    EXPECT_EQ(ColourOf(RoomState::Occupied), 14614240u);
    EXPECT_EQ(ColourOf(RoomState::Leased), 16699345u);
    EXPECT_EQ(kHouseNumberHeaderColour, 11451834u);
}

class EstateDashboardTest : public EstateFixture {};

TEST_F(EstateDashboardTest, GridHoldsHeadersAndWrappedRoomRows)
{
    // A finished renovation (end date in the future counts) and an empty 出租 read as occupied.
    exec("UPDATE 业主表 SET 装修日期 = '2026-01-01', 装修结束日期 = '2099-01-01', 出租 = NULL WHERE ZH_ID = ?",
         {household101});
    auto form = openDashboard();
    FlexGrid& g = *form->MSFlexGrid1;
    // Each house number has a header row. The four rooms of 1号楼 wrap at three columns into two
    // rows, and 2号楼 keeps one empty row: 1 + 2 + 1 + 1 = 5.
    ASSERT_EQ(g.rows(), 5);
    const QString header = "1号楼          楼宇管家:李管家          联系电话:5550001";
    // The header text and colour are written to all three cells, although they are merged into
    // one.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.textMatrix(0, c), header);
        EXPECT_EQ(g.cellBackColor(0, c), kHouseNumberHeaderColour);
    }
    EXPECT_EQ(g.mergedRange(0, 0).width(), 3);
    EXPECT_EQ(g.textMatrix(3, 0), "2号楼          楼宇管家:          联系电话:");
    // Header and room rows alike carry the L_ID of their house number, so any row tells which
    // house it belongs to.
    for (int r : {0, 1, 2}) EXPECT_EQ(g.rowData(r), building1);
    for (int r : {3, 4}) EXPECT_EQ(g.rowData(r), building2);
    EXPECT_EQ(g.rowHeight(0), 300);
    EXPECT_EQ(g.rowHeight(1), 650);

    const std::vector<std::tuple<int, int, QString, RoomState>> cells = {
        {1, 0, "101", RoomState::Occupied},  {1, 1, "102", RoomState::NotMovedIn}, {1, 2, "103", RoomState::Vacant},
        {2, 0, "104", RoomState::Renovating}, {2, 1, "", RoomState::Vacant},        {4, 0, "", RoomState::Vacant}};
    for (const auto& [r, c, text, state] : cells) {
        EXPECT_EQ(g.textMatrix(r, c), text) << r << "," << c;
        EXPECT_EQ(g.cellBackColor(r, c), ColourOf(state)) << r << "," << c;
    }
    // The index is row * 3 + column, so row 4, column 0 is index 12 and the size is 13. Header
    // cells take up indexes as well, which is why 101 is found at 3.
    ASSERT_EQ(form->cells.roomId.size(), 13u);   // up to the empty room row of 2号楼
    EXPECT_EQ(form->cells.roomId[3], room101);
    EXPECT_EQ(form->cells.householdId[3], household101);
    EXPECT_EQ(form->cells.address[3], "1号楼");
    EXPECT_EQ(form->cells.roomId[6], room104);
    EXPECT_EQ(form->cells.householdId[6], household104);
    // A room id of 0 means the cell holds no room.
    EXPECT_EQ(form->cells.roomId[12], 0);
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_TRUE(form->Command9->isEnabled());
}

TEST_F(EstateDashboardTest, ButtonsFollowTheClickedCell)
{
    // c34On covers Command3 and Command4, which go on and off together.
    struct Case { int row, col; QString c1; bool c1On; QString c2; bool c2On; bool c34On; };
    // Empty functions are enough here: the buttons depend on a hook being set, not on what it
    // does.
    ShowRenovation = [](const RenovationRequest&) {};
    ShowLease = [](const LeaseRequest&) {};
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // The row stays in the table once inserted, so the unlocked pass runs first.
        if (locked) exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2026-01-01')");
        auto form = openDashboard();
        EXPECT_EQ(form->Command1->isEnabled(), !locked);
        // A lock turns editing into viewing, so Command1 stays enabled on a room. On a header or
        // an empty cell it would add data, and there the lock disables it.
        const QString room1 = locked ? "查看产业信息" : "修改产业信息";
        const std::vector<Case> cases = {
            {0, 0, "新增房产信息", !locked, "入住处理", false, false},    // header
            {2, 1, "新增房产信息", !locked, "入住处理", false, false},    // empty cell
            {1, 2, room1, true, "入住处理", true, false},                  // vacant
            {1, 1, room1, true, "入住处理", true, false},                  // not moved in
            {1, 0, room1, true, "修改业户信息", true, true},               // occupied
            {2, 0, room1, true, "修改业户信息", true, true},               // renovating
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
            click(*form, c.row, c.col);
            EXPECT_EQ(form->ClickedRow, c.row);
            EXPECT_EQ(form->Command1->text(), c.c1);
            EXPECT_EQ(form->Command1->isEnabled(), c.c1On);
            EXPECT_EQ(form->Command2->text(), c.c2);
            EXPECT_EQ(form->Command2->isEnabled(), c.c2On);
            EXPECT_EQ(form->Command3->isEnabled(), c.c34On);
            EXPECT_EQ(form->Command4->isEnabled(), c.c34On);
            // Picture3, which opens the room card, shows on exactly those cells where Command2 is
            // enabled, that is, on rooms.
            EXPECT_EQ(form->Picture3->isVisibleTo(form.get()), c.c2On);
        }
        // The last case left 104 marked, so these checks also show that a new click replaces all
        // the marks.
        click(*form, 1, 0);
        EXPECT_EQ(form->Label3->text(), "101");
        EXPECT_EQ(form->markedRoomId, room101);
        EXPECT_EQ(form->markedAddress, "1号楼");
        EXPECT_EQ(form->markedHouseholdId, household101);
    }
    // Without the renovation and lease screens their buttons never come on.
    ShowRenovation = nullptr;
    // This class has no TearDown that resets the hooks, so clearing them here also keeps the
    // lambdas from reaching later tests.
    ShowLease = nullptr;
    auto form = openDashboard();
    click(*form, 1, 0);
    EXPECT_TRUE(form->Command2->isEnabled());
    EXPECT_FALSE(form->Command3->isEnabled());
    EXPECT_FALSE(form->Command4->isEnabled());
}

TEST_F(EstateDashboardTest, AnOfficeWithoutHouseNumbersGivesAnEmptyGrid)
{
    // Rooms point to their house by L_ID, so they are deleted before 楼表.
    exec("DELETE FROM 室表");
    exec("DELETE FROM 楼表");
    auto form = openDashboard();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 0);
    EXPECT_TRUE(form->Command9->isEnabled());
    form->Command9_Click();
    EXPECT_EQ(form->Command9->text(), "关闭统计信息");
    EXPECT_EQ(form->MSFlexGrid2->rows(), 0);
    // The five occupancy lines are there even without rooms, whereas the list by nature is empty.
    // Their share has a whole of 0 and so stays blank.
    ASSERT_EQ(form->MSFlexGrid3->rows(), 5);
    EXPECT_EQ(form->MSFlexGrid3->textMatrix(0, 2), "");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(EstateDashboardTest, StatisticsCountRoomsStatesAndGradedStandards)
{
    // 8 rooms: 3 of them 商铺.
    exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
    // With 101 to 104 and 205 this makes eight rooms. 住宅 has 101, 102 and 104, so 3 / 8 = 37.50%.
    for (const char* n : {"201", "202", "203"}) addRoom(n, "02", "50");
    addRoom("205", "09", "");                             // a code without FWXZK row counts as 空置房
    addHousehold(room101, "陈一的第二户", "2021-01-01");   // a second current household of 101
    exec("INSERT INTO 分等收费标准 (管理处, 代号, 金额) VALUES ('01', 'A', 2.5), ('01', 'B', 2.5), ('01', 'C', 3)");
    // The row of 102 has Histroy set to 1 and is still counted below. The second household of 101
    // has no row here and adds nothing to the graded figures.
    exec("INSERT INTO WYDJ (ZH_ID, 分等标准, Histroy) VALUES (?, 'A', 0), (?, 'B', 1), (?, 'C', 0)",
         {household101, household102, household104});
    auto form = openDashboard();
    form->Command9_Click();

    // Keyed by name, so the check does not depend on the order of the rows.
    std::map<QString, QStringList> natures;
    for (int r = 0; r < form->MSFlexGrid2->rows(); ++r)
        natures[form->MSFlexGrid2->textMatrix(r, 0)] = {form->MSFlexGrid2->textMatrix(r, 1), form->MSFlexGrid2->textMatrix(r, 2)};
    EXPECT_EQ(natures["住宅"], (QStringList{"3", "37.50%"}));
    EXPECT_EQ(natures["商铺"], (QStringList{"3", "37.50%"}));
    // 103 without a nature and 205 with an unknown code. The occupancy list below differs: there
    // 205 counts as not moved in, because its code is not empty.
    EXPECT_EQ(natures["空置房"], (QStringList{"2", "25.00%"}));

    // 9 lines (101 twice); 102 and the four rooms without households are not moved in; the
    // renovating and leased 104 counts in both subsets, whose shares are of the 3 moved in.
    const std::vector<QStringList> occupancy = {{"空置房：", "1", "11.11%"},
                                                {"未入住户数：", "5", "55.56%"},
                                                {"已入住户数：", "3", "33.33%"},
                                                {"正在装修户数：", "1", "33.33%"},
                                                {"出租户数：", "1", "33.33%"}};
    // Unlike the natures, these lines have a fixed order and are compared row by row.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(form->MSFlexGrid3->textMatrix(r, c), occupancy[size_t(r)][c]) << r;

    // Equal amounts merge; 104 has no area, so group 3.00 keeps an empty area and counts 0.
    std::map<QString, QStringList> graded;
    for (int r = 1; r < form->MSFlexGrid7->rows(); ++r) {
        QStringList line;
        for (int c = 1; c < 5; ++c) line << form->MSFlexGrid7->textMatrix(r, c);
        graded[form->MSFlexGrid7->textMatrix(r, 0)] = line;
    }
    // Checked first, because operator[] on a missing key would quietly add an empty entry.
    ASSERT_EQ(graded.size(), 2u);
    // Households 101 and 102 with codes A and B, both at 2.5: 2 of 3 households, and 100 + 80 =
    // 180.00 of the 180.00 known area.
    EXPECT_EQ(graded["2.50"], (QStringList{"2", "180.00", "66.67%", "100.00%"}));
    EXPECT_EQ(graded["3.00"], (QStringList{"1", "", "33.33%", "0.00%"}));

    form->Command9_Click();
    EXPECT_FALSE(form->Picture5->isVisibleTo(form.get()));
    EXPECT_EQ(form->Command9->text(), "统计信息");
}

TEST_F(EstateDashboardTest, MoreStatisticsShowsTheChosenName)
{
    auto form = openDashboard();
    form->Image1_Click();
    EXPECT_EQ(form->Label6->text(), "收缴率统计");
    // The argument is a height within the list: past a 15 border, rows are 300 high, so 325 falls
    // in the second row.
    form->MSFlexGrid8_MouseMove(15 + 300 + 10);
    EXPECT_EQ(form->Label6->text(), "报修统计");
    // 1225 would be the fifth row, which does not exist, so the last valid choice stays.
    form->MSFlexGrid8_MouseMove(15 + 300 * 4 + 10);    // below the last row
    EXPECT_EQ(form->Label6->text(), "报修统计");
    form->Picture8_Click();
    ASSERT_EQ(messages_.texts(), QStringList{"报修统计"});
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    form->Image1_Click();
    EXPECT_FALSE(form->Picture8->isVisibleTo(form.get()));
}

TEST_F(EstateDashboardTest, AFailedBuildKeepsTheButtonsAndSaysWhy)
{
    auto form = openDashboard();
    // Command2 is enabled only on a room, so without this click its state after the failure would
    // prove nothing.
    click(*form, 1, 0);
    // Makes the query for the rooms fail in the rebuild that Combo1_Click starts.
    exec("DROP TABLE 室表");
    form->Combo1_Click();
    // One failure gives one message, not one for each house number.
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.contains("错误，错误为："));
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbOKOnly);
    EXPECT_TRUE(form->Command2->isEnabled());   // as before the build
    EXPECT_TRUE(form->Command9->isEnabled());
}
