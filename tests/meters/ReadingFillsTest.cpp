// The reading screen's two fills: which links and meters they list for a month, and what each row
// carries (saved record, previous readings and their fall-backs, the master's bill price).
#include "ReadingFixture.h"

namespace {

using data::meters::HouseholdMeterRows;
using data::meters::NonHouseholdMeterRows;

// Flattens each row to "meter/name", with a suffix when the row is marked stopped, so one list
// comparison checks membership, order and the stopped mark together.
QStringList meters(const std::vector<data::meters::HouseholdMeterRow>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.meter + '/' + r.name + (r.stopped ? " *已中止*" : "");
    return out;
}

} // namespace

class ReadingFillsTest : public ReadingFixture {};

TEST_F(ReadingFillsTest, TheHouseholdGridListsTheLinksInForceOfHouseholdMeters)
{
    addAttribute("0003", "未定", 0);
    // With 业户表 NULL the attribute says neither household nor public. 李's link to H4 is moved to it
    // below and must stay out of the grid.
    exec("UPDATE 表具属性设置 SET 业户表 = NULL WHERE 编号 = '0003'");
    const qint64 chen = addHousehold(north_, "10", "陈");
    // 王 has moved out, but the link to H4 has no end date: the row is still listed, with the
    // stopped mark.
    const qint64 wang = addHousehold(north_, "9", "王", "迁出");
    const qint64 li = addHousehold(south_, "1", "李");
    // For 202405 a link ending on 2024-04-30 or 2024-05-20 is out and one ending on 2024-06-01 is
    // in: a link that ends inside the month is no longer listed for it.
    addLink(chen, "H1", {.end = "2024-04-30"});
    addLink(chen, "H2", {.end = "2024-05-20"});
    addLink(chen, "H3", {.end = "2024-06-01"});
    addLink(wang, "H4");
    // The start month is inclusive: H2, starting in 202405, is listed for 202405, while H1,
    // starting in 202406, first appears in 202406.
    addLink(li, "H1", {.start = "202406"});
    addLink(li, "H2", {.start = "202405"});
    const qint64 publicLink = addLink(li, "H3");
    // addLink writes attribute 0002, so it is changed afterwards. The fill has to go by the link's
    // attribute: the meter H3 itself is set up with 0002 and is listed for 陈.
    exec("UPDATE 单元表具设置 SET 表具属性编号 = '0001' WHERE 设置ID = ?", {publicLink});
    const qint64 unknownLink = addLink(li, "H4");
    exec("UPDATE 单元表具设置 SET 表具属性编号 = '0003' WHERE 设置ID = ?", {unknownLink});

    // Buildings by the length of their number, then rooms likewise: "5号" before "12号", "9" before "10".
    EXPECT_EQ(meters(HouseholdMeterRows(db(), scope("202405"))),
              QStringList({"H4/王 *已中止*", "H3/陈", "H2/李"}));
    // A building id in the scope narrows the list to that building; scope() passes 0 by default,
    // which lists both.
    EXPECT_EQ(meters(HouseholdMeterRows(db(), scope("202405", south_))), QStringList({"H2/李"}));
    EXPECT_EQ(meters(HouseholdMeterRows(db(), scope("202406", south_))), QStringList({"H1/李", "H2/李"}));
    const auto rows = HouseholdMeterRows(db(), scope("202405"));
    // The address is the building's 地址1, 地址2 and 字2 run together: 阳光路, 5 and 号.
    EXPECT_EQ(rows[1].buildingAddress, "阳光路5号");
    EXPECT_EQ(rows[1].room, "10");
    EXPECT_EQ(rows[1].linkEndDate, "2024-06-01");
    EXPECT_EQ(rows[1].attributeName, "分户");
    EXPECT_EQ(rows[1].itemName, "电费");
}

TEST_F(ReadingFillsTest, PreviousReadingsFallBackFromTheRecordToEarlierMonthsToTheStart)
{
    // One household for each source of the previous reading: the month's record, an earlier
    // month's record, the link's start reading, and a start reading of 0.
    const qint64 a = addHousehold(north_, "1", "甲"), b = addHousehold(north_, "2", "乙"),
                 c = addHousehold(north_, "3", "丙"), d = addHousehold(north_, "4", "丁");
    const qint64 saved = addLink(a, "H1", {.initial = 5});
    const qint64 earlier = addLink(b, "H2", {.initial = 5, .offPeakInitial = 2});
    addLink(c, "H3", {.initial = 7, .offPeakInitial = 3});
    addLink(d, "H4", {.initial = 0});
    // Stores price 0.6 and multiplier 2 where addLink defaults to 0.5 and 1, so the expected
    // values tell whether the record or the link supplied them.
    const auto reading = [&](qint64 link, qint64 household, const QString& meter, const QString& month,
                             const QVariant& last, const QVariant& now, const QVariant& offPeak) {
        exec("INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 本月谷时抄见数, "
             "单价, 倍率, 收费项目) VALUES (?, ?, '01', ?, '电表', ?, ?, ?, ?, 0.6, 2, NULL)",
             {household, link, month, meter, last, now, offPeak});
    };
    reading(saved, a, "H1", "202405", 40, 55.5, {});
    reading(saved, a, "H1", "202404", 20, 40, {});
    reading(earlier, b, "H2", "202402", 10, 30, 8);   // three months back
    reading(earlier, b, "H2", "202406", 30, 90, {});  // later: not a previous reading

    const auto rows = HouseholdMeterRows(db(), scope("202405"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(plain(rows[0].previousReading()), "40") << "the saved record's own";
    ASSERT_TRUE(rows[0].saved);
    EXPECT_EQ(plain(rows[0].saved->reading), "55.5");
    EXPECT_EQ(rows[0].saved->item, "") << "a saved record without an item is still the row's record";
    EXPECT_EQ(plain(rows[0].multiplier()), "2") << "the saved multiplier before the link's";
    EXPECT_EQ(plain(rows[0].unitPrice()), "0.6");
    // The previous reading is the earlier record's current one: February holds 10 and 30, and 30
    // carries over. The link's start reading of 5 is not reached.
    EXPECT_EQ(plain(rows[1].previousReading()), "30") << "the latest earlier month's";
    EXPECT_EQ(plain(rows[1].previousOffPeak()), "8");
    // A record from another month feeds the previous readings but does not count as the row's
    // saved record.
    EXPECT_FALSE(rows[1].saved);
    EXPECT_EQ(plain(rows[2].previousReading()), "7") << "the link's start reading";
    EXPECT_EQ(plain(rows[2].previousOffPeak()), "3");
    EXPECT_EQ(plain(rows[3].previousReading()), "") << "a start reading of 0 is an empty cell";
    EXPECT_EQ(plain(rows[3].multiplier()), "1");
}

TEST_F(ReadingFillsTest, APriceComesFromTheMastersBillOrTheLink)
{
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价) VALUES ('M', '202405', 0.652341)");
    // A second bill at another price shows that the month is matched exactly: May takes 0.652341,
    // and June, which has no bill, does not borrow an earlier one.
    exec("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价) VALUES ('M', '202404', 0.5)");
    const qint64 a = addHousehold(north_, "1", "甲"), b = addHousehold(north_, "2", "乙"),
                 c = addHousehold(north_, "3", "丙");
    // Methods 1 and 2 take the master's bill price even though the links hold their own (0.7 for
    // H1, the default 0.5 for H2); method 0 takes the link's 0.617.
    addLink(a, "H1", {.method = 1, .price = "0.7"});
    addLink(b, "H2", {.method = 2});
    addLink(c, "H3", {.method = 0, .price = "0.617", .subsidy = "8.5", .surcharge = true, .rate = "0.0375",
                      .multiplier = QVariant()});

    auto rows = HouseholdMeterRows(db(), scope("202405"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(plain(rows[0].unitPrice()), "0.652341");
    EXPECT_EQ(plain(rows[1].unitPrice()), "0.652341");
    EXPECT_EQ(plain(rows[2].unitPrice()), "0.617");
    EXPECT_EQ(rows[2].subsidy()->toString(), "8.50");
    EXPECT_TRUE(rows[2].chargesSurcharge);
    EXPECT_EQ(plain(rows[2].linkSurchargeRate), "0.0375");
    EXPECT_EQ(rows[2].linkSurchargeItemName, "附加费");
    // A NULL multiplier on a household link stays absent, whereas the non-household fill turns a
    // meter's NULL multiplier into 1.
    EXPECT_FALSE(rows[2].multiplier());
    rows = HouseholdMeterRows(db(), scope("202406"));
    EXPECT_FALSE(rows[0].unitPrice()) << "no bill for the month: an empty price";
}

TEST_F(ReadingFillsTest, TheNonHouseholdListShowsMetersInstalledByTheMonth)
{
    addAttribute("0003", "未定", 0);
    exec("UPDATE 表具属性设置 SET 业户表 = NULL WHERE 编号 = '0003'");
    addMeter("P1", 2, "M", "楼道灯");
    addMeter("P2", 2, "M");
    addMeter("P3", 2, "M");
    // P4 has the attribute whose 业户表 is NULL, so this list leaves it out just as the household
    // grid does.
    addMeter("P4", 2, "M", {}, "0003");
    addMeter("P5", 2, "M", {}, "0001", 1, "02");
    // Installation up to the last day of the month counts: P1 on 2024-05-31 is listed, P2 on
    // 2024-06-01 is not. P3, with a NULL date, is listed as well.
    exec("UPDATE 电表设置 SET 安装日期 = '2024-05-31' WHERE 电表编号 = 'P1'");
    exec("UPDATE 电表设置 SET 安装日期 = '2024-06-01' WHERE 电表编号 = 'P2'");
    exec("UPDATE 电表设置 SET 安装日期 = NULL, 初始数 = 12, 倍率 = NULL WHERE 电表编号 = 'P3'");
    exec("UPDATE 电表设置 SET 倍率 = 2, 初始数 = 9 WHERE 电表编号 = 'M'");
    // These records carry no ZH_ID or 设置ID, so the fill has to find them by the meter itself and
    // not through a link.
    const auto reading = [&](const QString& meter, const QString& month, const QVariant& last, const QVariant& now,
                             const QVariant& offPeakNow, int allocated = 0) {
        exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 本月谷时抄见数, 分摊) "
             "VALUES ('01', ?, '电表', ?, ?, ?, ?, ?)",
             {month, meter, last, now, offPeakNow, allocated});
    };
    // May's record exists but has no previous reading. The row then falls back to the meter's
    // initial 9 and not to April's 1000; earlier months serve a meter that has no record for the
    // month, as with P1.
    reading("M", "202405", {}, 1100, 40, 1);
    reading("M", "202404", 900, 1000, 30);
    reading("P1", "202402", 1, 17, 4);   // three months back

    const auto rows = NonHouseholdMeterRows(db(), scope("202405"));
    QStringList listed;
    for (const auto& r : rows) listed << r.meter;
    EXPECT_EQ(listed, QStringList({"M", "P1", "P3"}));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(rows[0].saved);
    EXPECT_EQ(rows[0].previousReading().toPlainString(), "9") << "the month's record without a previous reading";
    EXPECT_EQ(rows[0].previousOffPeak().toPlainString(), "0");
    EXPECT_EQ(plain(rows[0].saved->reading), "1100");
    EXPECT_EQ(rows[0].saved->allocated, 1);
    EXPECT_EQ(rows[0].multiplier().toPlainString(), "2");
    EXPECT_EQ(rows[0].attributeName, "总表");
    EXPECT_EQ(rows[1].previousReading().toPlainString(), "17");
    EXPECT_EQ(rows[1].previousOffPeak().toPlainString(), "4");
    EXPECT_EQ(rows[1].meterName, "楼道灯");
    EXPECT_EQ(rows[2].previousReading().toPlainString(), "12") << "no record at all: the initial reading";
    EXPECT_EQ(rows[2].multiplier().toPlainString(), "1");
    EXPECT_FALSE(rows[2].saved);

    // (100 + 40) × 2 = 280 from what the rows carry.
    const auto next = NonHouseholdMeterRows(db(), scope("202406"));
    // June has no record for M, so May's current readings, 1100 and 40, become the previous ones.
    EXPECT_EQ(next[0].previousReading().toPlainString(), "1100");
    // The two differences are added before the multiplier is applied, and rounding to 0 decimals
    // happens once, on the product.
    EXPECT_EQ(Decimal(1200).minus(next[0].previousReading()).plus(Decimal(80).minus(next[0].previousOffPeak()))
                  .times(next[0].multiplier(), 0, Rounding::HalfAwayFromZero).toPlainString(),
              "280");
}
