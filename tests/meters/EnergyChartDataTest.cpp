// The energy chart statistics on the database, against hand-written GROUP BY queries.
#include "EnergyChartFixture.h"

#include "meters/charts/EnergyChartData.h"

using namespace energy;

// Checks the energy chart queries against a small set of meters whose sums can be worked out by
// hand. SetUp adds two masters, their sub-meters and readings for March to May 2025, plus rows the
// queries must leave out, such as another kind of meter and a later month. The tests then call the
// chart functions and compare the results with fixed texts or with SQL run on the same database. A
// meter or reading changed in SetUp shifts the expected sums of several tests at once.
class EnergyChartDataTest : public EnergyChartFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: it runs MeterFixture's own set-up and inserts the building
        // that addHousehold refers to.
        EnergyChartFixture::SetUp();
        addAttribute("0003", "照明", 0);
        addAttribute("0009", "别类", 1, "水表");
        addMeter("M1", 1, {}, "一号总表");
        addMeter("M2", 1, {}, "二号总表");
        addMeter("A", 2, "M1", {}, "0002");
        addMeter("B", 2, "M1", {}, "0003");
        addMeter("C", 2, "M2", {}, "0002");
        addMeter("AA", 3, "A", {}, "0002");                          // a sub-sub-meter
        addMeter("WX", 2, "M1", {}, "0009", 1, "01", "水表");           // another kind under M1
        // If the multiplier entered the sums, attribute 0003 would come to 150 instead of 15 over
        // the three months.
        exec("UPDATE 电表设置 SET 倍率 = 10 WHERE 电表编号 = 'B'");
        for (const char* month : {"202503", "202504", "202505"}) {
            addReading("M1", month, "500", "100");
            addReading("M2", month, "300");
            addReading("A", month, "120.5", "30");
            addReading("B", month, "5");
            addReading("C", month, "80", "");
            addReading("AA", month, "60");
            addReading("WX", month, "7", "", "水表");
        }
        addReading("A", "202506", "1000");          // outside the range
        addReading("B", "202504", "", "", "电表", "04");   // another office
        // D is read in April only, so attribute 0002 sums to 150.5 + 80 = 230.5 in March and May
        // but to 241.5 in April.
        addMeter("D", 2, "M2", {}, "0002");
        addReading("D", "202504", "", "11");        // a Null normal part
    }
    // The sums per attribute of the direct sub-meters of the masters, by hand.
    QStringList byHand(const QString& masters)
    {
        QStringList out;
        // The condition on 对应总表 reaches one level down: AA hangs under A and is not counted for
        // M1. COALESCE wraps each part on its own, since Null + 11 is Null in SQL and D's 11 would
        // be lost.
        for (const Row& r : db().query(
                 "SELECT m.属性, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) AS s FROM 单元抄表信息 r "
                 "JOIN 电表设置 m ON m.电表编号 = r.表具编号 JOIN 表具属性设置 a ON a.编号 = m.属性 "
                 "WHERE r.管理处 = '01' AND r.表具种类 = '电表' AND a.表具种类 = '电表' AND r.年月 BETWEEN '202503' AND '202505' "
                 "AND m.对应总表 IN (" + masters + ") GROUP BY m.属性 ORDER BY m.属性"))
            out << r.text(0) + "=" + plain(r.value(1));
        return out;
    }
};

TEST_F(EnergyChartDataTest, SharesEqualAHandWrittenGroupBy)
{
    const EnergyShareQuery query{"01", "电表", "202503", "202505", {"M1", "M2"}, true};
    const EnergyShareResult result = EnergyShares(db(), query);
    QStringList got;
    for (const AttributeConsumption& a : result.attributes) got << a.code + "=" + a.consumption.toPlainString();
    EXPECT_EQ(got, byHand("'M1', 'M2'"));
    EXPECT_EQ(got, QStringList({"0002=702.5", "0003=15"})) << "A 150.5 and C 80 thrice, D 11; B 5 thrice without its multiplier";
    ASSERT_TRUE(result.masterTotal);
    // The masters' own readings, 500 + 100 for M1 and 300 for M2, times three months.
    EXPECT_EQ(result.masterTotal->toPlainString(), "2700");
    EXPECT_EQ(result.attributes[1].name, "照明");
    EXPECT_EQ(result.attributes[1].household, std::optional<bool>(false));

    const EnergyShareResult one = EnergyShares(db(), {"01", "电表", "202504", "202504", {"A"}, false});
    EXPECT_FALSE(one.masterTotal) << "asked for with the load loss only";
    ASSERT_EQ(one.attributes.size(), 1u);
    EXPECT_EQ(one.attributes[0].consumption.toPlainString(), "60") << "AA, the only direct sub-meter of A";

    // A period without readings yields no attribute rows, but the requested master total is
    // present as 0.
    const EnergyShareResult none = EnergyShares(db(), {"01", "电表", "201001", "201012", {"M1"}, true});
    EXPECT_TRUE(none.attributes.empty());
    EXPECT_EQ(none.masterTotal->toPlainString(), "0");
}

TEST_F(EnergyChartDataTest, NullPartsAndAQuotedKind)
{
    // The doubled quote is SQL's escape for a single one, so the stored kind is O'Neil表. The calls
    // below pass that kind on, and it would end a string literal early if pasted unescaped into a
    // statement.
    exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('O''Neil表')");
    addAttribute("0020", "引号", 1, "O'Neil表");
    addMeter("Q1", 1, {}, {}, "0020", 1, "01", "O'Neil表");
    addMeter("Q2", 2, "Q1", "它's", "0020", 1, "01", "O'Neil表");
    // Q2 has one Null part in each month; they must count as 4.25 and 3, which gives the 7.25
    // below.
    addReading("Q2", "202501", "", "4.25", "O'Neil表");
    addReading("Q2", "202502", "3", "", "O'Neil表");
    addReading("Q1", "202501", "", "", "O'Neil表");
    const EnergyShareResult result = EnergyShares(db(), {"01", "O'Neil表", "202501", "202512", {"Q1"}, true});
    ASSERT_EQ(result.attributes.size(), 1u);
    EXPECT_EQ(result.attributes[0].consumption.toPlainString(), "7.25");
    EXPECT_EQ(result.masterTotal->toPlainString(), "0") << "both parts Null";

    const auto tree = EnergyMeterTree(db(), "01", "O'Neil表");
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(*tree[1].name, "它's");
    EXPECT_EQ(MeterLevelsOf(db(), "01", "O'Neil表"), (std::vector<int>{1, 2}));
    const YearOnYearYear year = YearOnYear(db(), {"01", "O'Neil表", 2, {"0020"}, 1, 12, "2025"});
    ASSERT_EQ(year.rows.size(), 1u);
    EXPECT_EQ(year.rows[0].months[0].toPlainString(), "4.25");
    // January's 4.25 beats February's 3; months are compared one by one, not added up.
    EXPECT_EQ(year.largest.toPlainString(), "4.25");
}

TEST_F(EnergyChartDataTest, YearOnYearEqualsAHandWrittenGroupBy)
{
    // The codes are passed in descending order on purpose, as the rows must come back ascending.
    const YearOnYearYear year = YearOnYear(db(), {"01", "电表", 2, {"0003", "0002", "0001"}, 3, 5, "2025"});
    QStringList got;
    // Zero months are skipped because GROUP BY returns no row for a month without readings, and
    // 0001 has none at all.
    for (const YearOnYearAttribute& a : year.rows)
        for (int m = 1; m <= 12; ++m)
            if (!a.months[size_t(m - 1)].isZero()) got << a.code + "/" + QString::number(m) + "=" + a.months[size_t(m - 1)].toPlainString();
    QStringList expected;
    // Meters are picked by their level here, not by their master, so the sub-meters of M1 and M2
    // fall into the same sums.
    for (const Row& r : db().query(
             "SELECT m.属性, r.年月, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) FROM 单元抄表信息 r "
             "JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = '01' AND r.表具种类 = '电表' AND m.类型 = 2 "
             "AND r.年月 BETWEEN '202503' AND '202505' GROUP BY m.属性, r.年月 ORDER BY m.属性, r.年月"))
        expected << r.text(0) + "/" + QString::number(r.text(1).right(2).toInt()) + "=" + plain(r.value(2));
    EXPECT_EQ(got, expected);
    QStringList codes;
    for (const YearOnYearAttribute& a : year.rows) codes << a.code + (a.household ? "H" : "");
    EXPECT_EQ(codes, QStringList({"0001", "0002H", "0003"})) << "every chosen attribute, by code, also without readings";
    EXPECT_EQ(year.largest.toPlainString(), "241.5");
    // A does have a reading of 1000 in June, so a range that ran one month too far would show up
    // here.
    EXPECT_TRUE(year.rows[1].months[5].isZero()) << "June lies outside the range";

    // 0003 never exceeds 5 a month; the 241.5 is April's sum of 0002, which was not chosen.
    const YearOnYearYear unchosen = YearOnYear(db(), {"01", "电表", 2, {"0003"}, 3, 5, "2025"});
    EXPECT_EQ(unchosen.largest.toPlainString(), "241.5") << "the largest month spans every attribute of the level";
    // AA is the one meter on level 3, and months[3] is April because the array starts with January
    // at 0.
    const YearOnYearYear otherLevel = YearOnYear(db(), {"01", "电表", 3, {"0002"}, 3, 5, "2025"});
    EXPECT_EQ(otherLevel.rows[0].months[3].toPlainString(), "60");
    // The chosen attribute keeps its row in a year without readings, with zeros in its months.
    const YearOnYearYear empty = YearOnYear(db(), {"01", "电表", 2, {"0002"}, 1, 12, "2019"});
    EXPECT_TRUE(empty.largest.isZero());
    EXPECT_TRUE(empty.rows[0].months[0].isZero());
}

TEST_F(EnergyChartDataTest, MonthOneCountsJanuary)
{
    addReading("A", "202501", "9");
    const YearOnYearYear year = YearOnYear(db(), {"01", "电表", 2, {"0002"}, 1, 1, "2025"});
    EXPECT_EQ(year.rows[0].months[0].toPlainString(), "9") << "the bound is 202501, not 20251";
}

TEST_F(EnergyChartDataTest, TreeRowsWithTheirLinks)
{
    const qint64 chen = addHousehold("101", "陈", "新进户");
    const qint64 zhou = addHousehold("102", "周", "迁出");
    // Two households on one meter give two tree rows for A, and the link that has ended still
    // counts.
    link(chen, "A");
    link(zhou, "A", "2024-12-31");
    const auto rows = EnergyMeterTree(db(), "01", "电表");
    QStringList got;
    for (const MeterTreeRow& r : rows)
        got << QStringLiteral("%1|%2|%3|%4").arg(r.number).arg(r.level).arg(r.master, r.householdLabel);
    // Rows are ordered by level before number, which puts AA last although it sorts ahead of B. WX
    // is absent because it is of another kind.
    EXPECT_EQ(got, QStringList({"M1|1||", "M2|1||", "A|2|M1|阳光路5号2栋101室陈", "A|2|M1|阳光路5号2栋102室周(迁出)", "B|2|M1|",
                                "C|2|M2|", "D|2|M2|", "AA|3|A|"}));
}
