// The property summary's figures at a date, on a small register: natures from the history or the
// room, occupancy from the household changes, each room once.
#include "DbFixture.h"

#include "reports/frame/ReportSql.h"
#include "reports/property/PropertySummaryData.h"

using namespace reports;

namespace {

// Builds a register row by row: room, history and change each insert into one of the three tables
// that PropertySummaryFigures reads. A test sets up a few rows, asks for the figures at 2024-05-31
// and compares decimals as plain text, which checks the digits exactly.
class PropertySummaryDataTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Both buildings belong to one office. Most tests use only the first; the second is there
        // for the grouping over several buildings.
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('0101', '1')", {}, "L_ID");
        other = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('0101', '2')", {}, "L_ID");
    }
    qint64 room(const QVariant& nature, const QVariant& area = "10", qint64 inBuilding = 0)
    {
        // An inBuilding of 0 means the first building, because a default argument cannot name a
        // member of the object.
        return db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质, 建筑面积, S_symj, 车位面积) VALUES (?, '1', ?, ?, 8, 1.5)",
                           {inBuilding ? inBuilding : building, nature, area}, "S_ID");
    }
    void history(qint64 s, const QString& at, const QVariant& nature)
    {
        exec("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH) VALUES (?, ?, ?)", {s, at, nature});
    }
    void change(qint64 s, const QString& kind, const QString& on, const QVariant& movedIn = {})
    {
        exec("INSERT INTO 业主信息变更 (S_ID, 说明, 变更日期, 进户日期) VALUES (?, ?, ?, ?)", {s, kind, on, movedIn});
    }
    // The figures of one nature (nullopt: the Null nature) at the date over the first building.
    NatureFigures of(const std::optional<QString>& nature, const QDate& at = QDate(2024, 5, 31))
    {
        // Returns the first match. A nature that is absent gives default figures instead of a
        // failure, so a caller should also check the room count, as Occupancy does.
        for (const NatureFigures& f : PropertySummaryFigures(db(), {building}, at))
            if (f.nature == nature) return f;
        return {};
    }
    qint64 building = 0, other = 0;
};

TEST_F(PropertySummaryDataTest, NatureAtTheDate)
{
    struct Case {
        const char* what;
        QVariant own;
        std::vector<std::pair<QString, QVariant>> changes;
        std::optional<QString> expected;
    };
    // The latest history row up to the end of the day decides. A change at 18:00 on 2024-05-31
    // counts, one at midnight on 2024-06-01 does not. Without a usable row, or with a Null nature
    // in it, the room's own nature applies, and that may be Null too.
    const std::vector<Case> cases{
        {"changed at 18:00 on the day", "A", {{"2024-01-01", "B"}, {"2024-05-31 18:00:00", "C"}}, "C"},
        {"change on the next day", "A", {{"2024-01-01", "B"}, {"2024-06-01", "C"}}, "B"},
        {"only a later change", "A", {{"2024-06-01 00:00:00", "C"}}, "A"},
        {"no history", "A", {}, "A"},
        {"history row without nature", "A", {{"2024-01-01", QVariant()}}, "A"},
        {"Null own nature", QVariant(), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The history goes before the rooms it refers to, and each case then starts from a single
        // room.
        exec("DELETE FROM WYXZ_GG");
        exec("DELETE FROM 室表");
        const qint64 s = room(c.own);
        for (const auto& [at, n] : c.changes) history(s, at, n);
        const auto figures = PropertySummaryFigures(db(), {building}, QDate(2024, 5, 31));
        ASSERT_EQ(figures.size(), 1u) << c.what;
        EXPECT_EQ(figures[0].nature, c.expected) << c.what;
        EXPECT_EQ(figures[0].rooms.toPlainString(), "1") << c.what;
    }
}

TEST_F(PropertySummaryDataTest, Occupancy)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<QString, QString, QVariant>> changes;   // kind, date, moved in
        bool occupied;
    };
    // The last move-in or move-out up to the day decides, and other kinds are passed over. A
    // move-in also needs a move-in date that has been reached: one registered on 2024-05-01 for
    // 2024-06-02 leaves the room empty on 2024-05-31.
    const std::vector<Case> cases{
        {"moved in", {{"新进户", "2024-01-01", "2024-01-05"}}, true},
        {"moved out last", {{"新进户", "2024-01-01", "2024-01-01"}, {"迁出", "2024-03-01", {}}}, false},
        {"move-in date after the day", {{"新进户", "2024-05-01", "2024-06-02"}}, false},
        {"move-in without date", {{"新进户", "2024-05-01", {}}}, false},
        {"move-out after the day", {{"新进户", "2024-01-01", "2024-01-01"}, {"迁出", "2024-06-01", {}}}, true},
        {"out and in on one day", {{"迁出", "2024-04-01", {}}, {"新进户", "2024-04-01", "2024-04-01"}}, true},
        {"other kinds do not matter", {{"新进户", "2024-01-01", "2024-01-01"}, {"更名", "2024-04-01", {}}}, true},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM 业主信息变更");
        exec("DELETE FROM 室表");
        const qint64 s = room("A", "12.5");
        for (const auto& [kind, on, in] : c.changes) change(s, kind, on, in);
        const NatureFigures f = of(QString("A"));
        // The room is counted whether or not it is occupied. Only the occupied figures may drop to
        // 0, and the area has to follow the room count.
        EXPECT_EQ(f.rooms.toPlainString(), "1") << c.what;
        EXPECT_EQ(f.occupiedRooms.toPlainString(), c.occupied ? "1" : "0") << c.what;
        EXPECT_EQ(f.occupiedArea.toPlainString(), c.occupied ? "12.5" : "0") << c.what;
    }
}

TEST_F(PropertySummaryDataTest, RoomCountsOnceWithTiedHistoryAndTwoMoveIns)
{
    // Two history rows share a moment and two move-ins share a date. A join that matched both rows
    // of either pair would count the room twice and show 40.50 instead of 20.25.
    const qint64 s = room("A", "20.25");
    history(s, "2024-02-01 10:00:00", "B");
    history(s, "2024-02-01 10:00:00", "C");   // the higher GG_ID wins the tie
    change(s, "新进户", "2024-03-01", "2024-03-01");
    change(s, "新进户", "2024-03-01", "2024-03-02");
    const auto figures = PropertySummaryFigures(db(), {building}, QDate(2024, 5, 31));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].nature, QString("C"));
    EXPECT_EQ(figures[0].rooms.toPlainString(), "1");
    EXPECT_EQ(figures[0].occupiedRooms.toPlainString(), "1");
    EXPECT_EQ(figures[0].area.toPlainString(), "20.25");
}

TEST_F(PropertySummaryDataTest, TotalsEqualAHandWrittenGrouping)
{
    // Rooms of two buildings, some with history and move-ins; no row has a tie, so a plain
    // grouping of the rooms' own natures checks the sums.
    const char* natures[] = {"A", "B", "C", "A", "B", "A", "C", "A"};
    int i = 0;
    for (const char* n : natures) {
        // Rooms 0, 3 and 6 go to the second building, and the even ones get a move-in. Nature A
        // thus has the areas 10.3333, 13.3333, 15.3333 and 17.3333, together 56.3332, and one
        // occupied room, number 0.
        const qint64 s = room(n, QString::number(10 + i) + ".3333", i % 3 == 0 ? other : building);
        if (i % 2 == 0) change(s, "新进户", "2024-01-01", "2024-01-01");
        ++i;
    }
    const auto figures = PropertySummaryFigures(db(), {building, other}, QDate(2024, 5, 31));
    // Areas are summed as whole ten-thousandths, so no floating-point error enters the comparison;
    // fromScaled with 4 turns them back. Any change row counts as occupied here, which holds only
    // because the test inserts nothing but past move-ins.
    const Rows expected = db().query(
        "SELECT r.房屋性质 AS n, COUNT(*) AS c, SUM(CAST(ROUND(r.建筑面积 * 10000) AS BIGINT)) AS a, "
        "SUM(CASE WHEN EXISTS (SELECT 1 FROM 业主信息变更 x WHERE x.S_ID = r.S_ID) THEN 1 ELSE 0 END) AS o "
        "FROM 室表 r GROUP BY r.房屋性质 ORDER BY r.房屋性质");
    ASSERT_EQ(figures.size(), expected.size());
    // Rows are matched by position, so the figures must come in the order of the nature codes.
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(figures[k].nature, expected[k].text("n"));
        EXPECT_EQ(figures[k].rooms.toPlainString(), QString::number(expected[k].toLongLong("c")));
        EXPECT_EQ(figures[k].occupiedRooms.toPlainString(), QString::number(expected[k].toLongLong("o")));
        EXPECT_EQ(figures[k].area.toPlainString(), Decimal::fromScaled(expected[k].toLongLong("a"), 4).toPlainString());
    }
    const SummaryColumns c = SummaryByRow(figures, {"A", "B", "C"}, SummaryMeasure::Rooms);
    EXPECT_EQ(c.total.toPlainString(), "8");
    EXPECT_EQ(c.values[0].toPlainString(), "4");
}

TEST(PropertySummaryRows, UnknownCodeAndNullNature)
{
    // The total is 1 + 6 + 1 = 8. The six rooms of the unlisted code X count in it but get no row,
    // so the shares shown need not add up to 100 %.
    std::vector<NatureFigures> figures(3);
    figures[0].nature = "A";
    figures[0].rooms = 1;
    figures[0].occupiedRooms = 1;
    figures[1].nature = "X";   // no nature row
    figures[1].rooms = 6;
    figures[2].rooms = 1;      // Null nature
    const SummaryColumns c = SummaryByRow(figures, {"A", "B"}, SummaryMeasure::Rooms);
    EXPECT_EQ(c.total.toPlainString(), "8");
    // One value for each listed code and a last one for the Null nature.
    ASSERT_EQ(c.values.size(), 3u);
    EXPECT_EQ(c.values[0].toPlainString(), "1");
    EXPECT_EQ(c.values[1].toPlainString(), "0");
    EXPECT_EQ(c.values[2].toPlainString(), "1");
    EXPECT_EQ(ShareText(c.values[0], c.total), "12.50%");
    EXPECT_EQ(ShareText(c.values[1], c.total), "0.00%");
    // With a total of zero there is no share to state, so the text is empty and nothing is
    // divided.
    EXPECT_EQ(ShareText(c.values[1], Decimal()), "");
}

TEST(PropertySummaryRows, Texts)
{
    EXPECT_EQ(ShareText(7, 8), "87.50%");
    // The same rate as above, without the percent sign: the total row shows it this way.
    EXPECT_EQ(TotalsRateText(7, 8), "87.50");
    EXPECT_EQ(TotalsRateText(0, 0), "");
    EXPECT_EQ(ShareText(1, 3), "33.33%");
    EXPECT_EQ(ShareText(2, 3), "66.67%");
    EXPECT_EQ(ShareText(Decimal::fromScaled(1, 4), 8), "0.00%");
    EXPECT_EQ(ShareText(Decimal::fromScaled(1, 0), 800), "0.13%");   // 0.125 % rounds away from zero
    // Adds the texts as displayed, treats an empty one as zero and drops trailing zeros, so 33.00
    // becomes 33.
    EXPECT_EQ(ShownSumText({"12.50", "20.50"}), "33");
    EXPECT_EQ(ShownSumText({"12.50", ""}), "12.5");
    EXPECT_EQ(ShownSumText({"0", "0"}), "0");
    EXPECT_EQ(TwoDecimals(Decimal::fromScaled(123455, 4)), "12.35");
    EXPECT_EQ(TwoDecimals(Decimal()), "0.00");
}

TEST(PropertySummaryRows, GridTexts)
{
    // Nature A: 8 rooms, 7 occupied, 12.5 m2 of floor; B: none; undetermined: 20.5 m2 in 0 rooms
    // counted (an area without a room count keeps the two measures apart).
    std::vector<NatureFigures> figures(2);
    figures[0].nature = "A";
    figures[0].rooms = 8;
    figures[0].occupiedRooms = 7;
    figures[0].area = Decimal::fromScaled(125000, 4);
    figures[0].occupiedArea = Decimal::fromScaled(125000, 4);
    figures[0].usableArea = Decimal::fromScaled(100000, 4);
    figures[1].area = Decimal::fromScaled(205000, 4);
    const QStringList codes{"A", "B"};

    const auto rooms = SummaryGridRows(figures, codes, SummaryLayout::Rooms);
    // Two rows for the codes, one for the undetermined nature and the total row.
    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[0], QStringList({"8", "100.00%", "7", "87.50%"}));
    // B's share is 0 of 8 and shows 0.00%, but its occupancy would be 0 of 0 and stays empty.
    EXPECT_EQ(rooms[1], QStringList({"0", "0.00%", "0", ""}));
    EXPECT_EQ(rooms[3], QStringList({"8", "", "7", "87.50"}));

    const auto area = SummaryGridRows(figures, codes, SummaryLayout::Area);
    // The floor area totals 12.5 + 20.5 = 33, so A has 12.5 / 33 = 37.88%, and all of it is
    // occupied.
    EXPECT_EQ(area[0], QStringList({"12.50", "37.88%", "12.50", "100.00%", "10.00", "0.00"}));
    EXPECT_EQ(area[1], QStringList({"0.00", "0.00%", "0.00", "", "0.00", "0.00"}));
    EXPECT_EQ(area[2], QStringList({"20.50", "62.12%", "0.00", "0.00%", "0.00", "0.00"}));
    // Totals drop trailing zeros, and the rate is the occupied 12.5 over 33.
    EXPECT_EQ(area[3], QStringList({"33", "", "12.5", "37.88", "10", "0"}));

    const auto all = SummaryGridRows(figures, codes, SummaryLayout::All);
    // The combined layout is the four room columns followed by the first four area columns.
    EXPECT_EQ(all[0], QStringList({"8", "100.00%", "7", "87.50%", "12.50", "37.88%", "12.50", "100.00%"}));
    EXPECT_EQ(all[3], QStringList({"8", "", "7", "87.50", "33", "", "12.5", "37.88"}));

    // No rooms at all: no shares, no rates, zero totals.
    const auto none = SummaryGridRows({}, codes, SummaryLayout::Rooms);
    // The rows come from the codes, not from the figures, so the grid keeps its shape on an empty
    // register.
    EXPECT_EQ(none[0], QStringList({"0", "", "0", ""}));
    EXPECT_EQ(none[3], QStringList({"0", "", "0", ""}));
}

TEST(PropertySummaryRows, Bars)
{
    // The bars share a width of 6320 with gaps of 20, starting at 240. Five bars get (6320 - 4 *
    // 20) / 5 = 1248 and a step of 1268; two get (6320 - 20) / 2 = 3150, so the second starts at
    // 3410.
    const int lefts[] = {240, 1508, 2776, 4044, 5312};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(BarGeometry(k, 5).width, 1248);
        EXPECT_EQ(BarGeometry(k, 5).left, lefts[k - 1]);
    }
    EXPECT_EQ(BarGeometry(1, 2).width, 3150);
    EXPECT_EQ(BarGeometry(2, 2).left, 3410);
    EXPECT_EQ(BarHeight(4, 8), kChartHeight / 2);
    EXPECT_EQ(BarHeight(8, 8), kChartHeight);
    // An empty chart has a largest value of 0, and the height must be 0 there without a division.
    EXPECT_EQ(BarHeight(0, 0), 0);
}

} // namespace
