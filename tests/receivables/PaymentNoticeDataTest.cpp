// Payment-request notices read from open receivables: the listing in both forms, the three line
// forms, the household list and the month steps.
#include "ReceivablesFixture.h"

#include "receivables/notices/PaymentNoticeData.h"

using namespace payment_notice;

namespace {

// The helpers write rows straight into the tables, so each test states its whole situation itself;
// the office, building and items come from the base fixture.
class PaymentNoticeDataTest : public ReceivablesFixture {
protected:
    // Leaving out paidOn stores NULL, which makes the receivable open. The returned id is what
    // reading rows refer to in 单据ID.
    qint64 receivable(qint64 household, const QString& item, const QString& month, const QVariant& amount,
                      const QVariant& paidOn = QVariant())
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?)",
                           {household, item, month, amount, paidOn}, "ZJ_ID");
    }
    // Without an end date the setting is current; with one it has ended.
    void meterSetting(qint64 household, const QVariant& ended = QVariant())
    {
        exec("INSERT INTO 单元表具设置 (ZH_ID, 终止日期) VALUES (?, ?)", {household, ended});
    }
    // An empty last month suits the single-month form, where the first month is the one listed.
    NoticeListing listing(std::vector<qint64> households, bool merged, const QString& first, const QString& last = {})
    {
        NoticeListing l;
        l.officeCode = "01";
        l.households = std::move(households);
        l.firstMonth = first;
        l.lastMonth = last;
        l.merged = merged;
        l.userName = "张敏";
        return l;
    }
    // An amount that is null or unreadable becomes 0.00 here, so an expected "0.00" does not tell
    // a zero from an absent amount.
    QStringList listed(const NoticeListing& l)
    {
        QStringList out;
        for (const QVariantMap& n : ListNotices(db(), l))
            out << n["客户名称"].toString() + " " + Money::fromVariant(n["本月应收"]).value_or(Money()).format(2);
        return out;
    }
    // Ids are generated by the database, so tests look them up by item code instead of fixing a
    // number.
    qint64 itemId(const QString& code) { return db().scalar("SELECT ID FROM SETUPSFXM WHERE DH = ?", {code}).toLongLong(); }
};

TEST_F(PaymentNoticeDataTest, ListingsAsTables)
{
    const qint64 a = addHousehold("101", "甲");   // two meter settings, one current
    const qint64 b = addHousehold("102", "乙");   // settings all ended
    const qint64 c = addHousehold("103", "丙");   // no setting; sums to zero
    const qint64 d = addHousehold("104", "丁");   // paid only
    // Two settings for one household catch a join that repeats receivables: 甲 must stay at 100.00
    // + 20.50 = 120.50, not twice that.
    meterSetting(a);
    meterSetting(a);
    meterSetting(b, "2025-12-31");
    receivable(a, "001", "202603", "100.00");
    receivable(a, "002", "202604", "20.50");
    receivable(a, "001", "202605", "999.00");   // outside the range
    receivable(b, "001", "202603", "50.00");
    receivable(c, "001", "202603", "30.00");
    // Cancels the 30.00 above, so 丙 drops out of the merged listing; filtered to item 002 the sum
    // is -30.00 and the household is listed again. Having no meter setting does not exclude it.
    receivable(c, "002", "202603", "-30.00");
    receivable(d, "001", "202603", "80.00", "2026-03-10");

    struct Case {
        const char* name;
        bool merged;
        QString first, last;
        QStringList items;
        QStringList expected;
    };
    // The merged form drops 乙, whose settings have all ended, while the single-month form keeps
    // it. 丁 is absent from 202603 in both forms because its receivable there is paid.
    const Case cases[] = {
        {"merged counts each receivable once; ended and zero households drop", true, "202603", "202604", {}, {"甲 120.50"}},
        {"merged with an item filter", true, "202603", "202604", {"002"}, {"甲 20.50", "丙 -30.00"}},
        {"single month lists zero sums and ended settings, ordered by room", false, "202603", "", {}, {"甲 0.00", "乙 0.00", "丙 0.00"}},
        {"single month with an item filter", false, "202604", "", {"002"}, {"甲 0.00"}},
        {"paid rows only", false, "202602", "", {}, {}},
    };
    for (const Case& c2 : cases) {
        NoticeListing l = listing({a, b, c, d}, c2.merged, c2.first, c2.last);
        l.itemCodes = c2.items;
        EXPECT_EQ(listed(l), c2.expected) << c2.name;
    }
    const auto notices = ListNotices(db(), listing({a}, true, "202603", "202604"));
    ASSERT_EQ(notices.size(), 1u);
    // The notice number is the household's id, and the operator is the user name carried by the
    // listing.
    EXPECT_EQ(notices[0]["通知单号码"].toLongLong(), a);
    EXPECT_EQ(notices[0]["单据年月"].toString(), "202603 至 202604");
    EXPECT_EQ(notices[0]["地址"].toString(), "甲路5号101室");
    EXPECT_EQ(notices[0]["操作员"].toString(), "张敏");
}

TEST_F(PaymentNoticeDataTest, NullRoomMakesTheAddressNull)
{
    // The room row exists but its 室 is NULL, which is a different case from a household without a
    // room.
    const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, NULL)", {buildingId}, "S_ID");
    const qint64 h = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '无室')", {roomId}, "ZH_ID");
    receivable(h, "001", "202603", "10.00");
    const auto notices = ListNotices(db(), listing({h}, false, "202603"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0]["地址"].isNull());
    const auto households = ListNoticeHouseholds(db(), "01");
    ASSERT_EQ(households.size(), 1u);
    // The household list treats the gap differently from the notice: it keeps the building part of
    // the address and leaves out just the room, so the entry remains recognisable.
    EXPECT_EQ(households[0].text, "  [甲路5号]  无室");
}

TEST_F(PaymentNoticeDataTest, TheThreeLineForms)
{
    // One household gets every grouping case: an item with its own meter, two receivables sharing
    // a reading date and meter, one on another date without a reading row, and one in the next
    // month.
    const qint64 h = addHousehold("101", "甲");
    exec("UPDATE 业主表 SET 车牌号 = '沪A12345' WHERE ZH_ID = ?", {h});
    const qint64 w1 = receivable(h, "001", "202603", "1234567.89");
    exec("UPDATE WYZJ SET 单价 = 2.5, 上次抄见数 = 100, 本次抄见数 = 140.5, 实耗数 = 40.5, 抄表日期 = '2026-03-05', 备注 = '三月' "
         "WHERE ZJ_ID = ?", {w1});
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 单据ID, 表具编号, 倍率) VALUES (?, ?, 'M1', 3)", {h, w1});
    const qint64 w2 = receivable(h, "002", "202603", "30.00");
    const qint64 w3 = receivable(h, "002", "202603", "31.00");
    exec("UPDATE WYZJ SET 抄表日期 = '2026-03-20', 单价 = 1.25 WHERE ZJ_ID IN (?, ?)", {w2, w3});
    // Multipliers 2 and 4 differ on purpose, so that an average of 3 cannot be mistaken for either
    // row's own value.
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 单据ID, 表具编号, 倍率) VALUES (?, ?, 'M2', 2), (?, ?, 'M2', 4)", {h, w2, h, w3});
    const qint64 w4 = receivable(h, "002", "202603", "9.00");   // another reading date, no reading row
    exec("UPDATE WYZJ SET 抄表日期 = '2026-03-25' WHERE ZJ_ID = ?", {w4});
    receivable(h, "002", "202604", "7.00");

    // Per receivable: quantity 1, the row's own price and multiplier.
    NoticeLines per = LoadItemLines(db(), listing({h}, false, "202603"), h);
    ASSERT_EQ(per.lines.size(), 4u);
    const ItemLine& first = per.lines[0];
    EXPECT_EQ(first.itemId, QString::number(itemId("001")));
    EXPECT_EQ(first.unitPrice.toString(), "2.5000");
    EXPECT_EQ(first.multiplier.toPlainString(), "3");
    EXPECT_EQ(first.amount.format(2), "1234567.89");
    EXPECT_EQ(first.thisReading.toPlainString(), "140.5");
    EXPECT_EQ(first.remarks, "三月");
    EXPECT_EQ(first.plateNo, "沪A12345");
    EXPECT_EQ(first.meterNo, "M1");
    EXPECT_EQ(first.month, "202603");
    EXPECT_EQ(first.readingDate, "2026-03-05");
    EXPECT_EQ(per.lines[3].multiplier.toPlainString(), "1");       // no reading row: 1
    EXPECT_EQ(per.lines[3].unitPrice.toString(), "9.0000");        // no price: the amount
    // 1234567.89 + 30.00 + 31.00 + 9.00; the 7.00 of 202604 lies outside the single month.
    EXPECT_EQ(per.total.format(2), "1234637.89");

    // Energy merge: one line per reading date, averaged over that date's rows.
    NoticeListing energy = listing({h}, false, "202603");
    energy.energyMerge = true;
    NoticeLines merged = LoadItemLines(db(), energy, h);
    ASSERT_EQ(merged.lines.size(), 3u);
    const ItemLine& pair = merged.lines[1];
    // 30.00 + 31.00: amounts are summed, while price and multiplier are averaged. Remarks belong
    // to single receivables and are left empty in the merged line.
    EXPECT_EQ(pair.amount.format(2), "61.00");
    EXPECT_EQ(pair.unitPrice.toString(), "1.2500");                // (1.25 + 1.25) / 2
    EXPECT_EQ(pair.multiplier.toPlainString(), "3");               // (2 + 4) / 2
    EXPECT_EQ(pair.readingDate, "2026-03-20");
    EXPECT_TRUE(pair.remarks.isEmpty());
    EXPECT_EQ(merged.lines[2].unitPrice.toString(), "9.0000");
    EXPECT_EQ(merged.total.format(2), "1234637.89");

    // Merged output: the range's sums, the price their average.
    NoticeLines range = LoadItemLines(db(), listing({h}, true, "202603", "202604"), h);
    ASSERT_EQ(range.lines.size(), 3u);   // 001/M1, 002 without a meter, 002/M2
    EXPECT_EQ(range.lines[2].amount.format(2), "61.00");
    // The average is taken over the amounts, 61.00 / 2, and not over the stored price of 1.25 that
    // the energy merge uses.
    EXPECT_EQ(range.lines[2].unitPrice.toString(), "30.5000");
    // 9.00 of 202603 and 7.00 of 202604 meet in one line because neither has a meter. It spans two
    // months, so its month stays empty.
    EXPECT_EQ(range.lines[1].amount.format(2), "16.00");
    EXPECT_TRUE(range.lines[1].month.isEmpty());
    EXPECT_EQ(range.total.format(2), "1234644.89");

    NoticeListing filtered = listing({h}, false, "202603");
    // The filter takes item codes, whereas the lines carry the generated item ids.
    filtered.itemCodes = {"001"};
    EXPECT_EQ(LoadItemLines(db(), filtered, h).lines.size(), 1u);
}

TEST_F(PaymentNoticeDataTest, OfficeRow)
{
    exec("UPDATE 设置管理处 SET GYD_DZ = '阳光路1号' WHERE GYD_DH = '01'");
    const auto office = ReadNoticeOffice(db(), "01");
    ASSERT_TRUE(office);
    EXPECT_EQ(office->value("名称").toString(), "一号管理处");
    EXPECT_EQ(office->value("地址").toString(), "阳光路1号");
    // An unknown office gives an empty result, which callers have to test before reading values.
    EXPECT_FALSE(ReadNoticeOffice(db(), "99"));
}

TEST(PaymentNoticeMonths, StepsAcrossYears)
{
    struct Case {
        QString from;
        int step;
        QString to;
    };
    // Months wrap at both year ends. The last case steps into year 0 and checks that the year
    // keeps its four digits.
    const Case cases[] = {{"202401", -1, "202312"}, {"202412", 1, "202501"}, {"202405", 1, "202406"},
                          {"202410", -1, "202409"}, {"000101", -1, "000012"}};
    for (const Case& c : cases) EXPECT_EQ(StepMonth(c.from, c.step), c.to) << c.from.toStdString();
}

} // namespace
