// The assessment reads and their grids: actual collections by item and receivable period, the
// advance triangle by payment month, bound department, items and methods, and the totals.
#include "DbFixture.h"

#include "reports/collection_status/AssessmentData.h"

#include <map>

namespace {

using namespace reports;

class AssessmentDataTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号苑', 0, 'D''1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('101', '一零一苑', 0, 'D''1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('20', '二十号苑', 0, 'D2')");
        mine = household("10");
        mineToo = household("101");
        theirs = household("20");
    }
    qint64 household(const QString& office)
    {
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES (?, '1')", {office}, "L_ID");
        const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {b}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '某')", {s}, "ZH_ID");
    }
    void paid(qint64 zh, const QString& month, const QString& amount, const QVariant& on, const QString& item = "01",
              const QVariant& method = "现金")
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES (?, ?, ?, ?, ?, ?)",
             {zh, item, month, amount, on, method});
    }
    AssessmentQuery query(int month) { return {"D'1", {"01", "02"}, {}, "2024", month}; }
    std::vector<QStringList> actual(const AssessmentQuery& q)
    {
        return ActualCollections(ReadActualCollections(db(), q), {{"01", "物业费"}, {"02", "停车费【2023-06-30】"}});
    }
    qint64 mine = 0, mineToo = 0, theirs = 0;
};

TEST_F(AssessmentDataTest, ActualCollectionsByReceivablePeriod)
{
    paid(mine, "202312", "10.00", "2024-02-01 09:00:00");      // earlier years
    paid(mine, "202403", "20.00", "2024-03-05");               // the year to the month
    paid(mineToo, "202406", "5.004", "2024-06-30 23:00:00");   // the month's last day counts
    paid(mine, "202409", "30.00", "2024-05-01");               // the rest of the year
    paid(mine, "202501", "-40.00", "2024-01-02");              // later years
    paid(mine, "202407", "1.00", "2024-07-01 00:00:00");       // after the month
    paid(mine, "202401", "2.00", "2023-12-31 23:59:59");       // before the year
    paid(mine, "202402", "4.00", {});                          // not paid
    paid(theirs, "202403", "8.00", "2024-03-05");              // another department
    paid(mine, "202403", "16.00", "2024-03-05", "03");         // an item not ticked

    const std::vector<QStringList> rows = actual(query(6));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].join(u'|'), "物业费|25.00|10.00|25.00|30.00|-40.00");
    EXPECT_EQ(rows[1].join(u'|'), "停车费【2023-06-30】|||||") << "no collection: empty cells";
    EXPECT_EQ(rows[2].join(u'|'), "合计|25.00|10.00|25.00|30.00|-40.00");

    // December: the whole year is "to the month"; payments up to the year's end count.
    const std::vector<QStringList> december = actual(query(12));
    EXPECT_EQ(december[0].join(u'|'), "物业费|26.00|10.00|56.00||-40.00");
    EXPECT_EQ(december[2][4], "0.00");

    // The grid's total equals an independent sum of the department's paid rows of the year to June.
    const Row sum = db().query("SELECT SUM(w.ZJ_JE) AS s FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
                               "JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                               "JOIN 设置管理处 o ON o.GYD_DH = b.管理处 WHERE o.对应部门代号 = 'D''1' "
                               "AND w.ZJ_LX IN ('01', '02') AND w.ZJ_SKRQ >= '2024-01-01' AND w.ZJ_SKRQ < '2024-07-01'")
                        .at(0);
    EXPECT_EQ(rows[2][1], Money::fromVariant(sum.value("s"))->format(2));
}

TEST_F(AssessmentDataTest, CollectionsLandInTheirItemsRowByCode)
{
    // Two items of one name and an ended item shown with its end date: each row gets its own code's sums.
    paid(mine, "202403", "1.00", "2024-03-05", "01");
    paid(mine, "202403", "2.00", "2024-03-05", "02");
    paid(mine, "202403", "4.00", "2024-03-05", "03");
    AssessmentQuery q = query(6);
    q.items = {"01", "02", "03"};
    const std::vector<QStringList> rows =
        ActualCollections(ReadActualCollections(db(), q), {{"01", "物业费"}, {"02", "停车费【2023-06-30】"}, {"03", "物业费"}});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].join(u'|'), "物业费|1.00||1.00||");
    EXPECT_EQ(rows[1].join(u'|'), "停车费【2023-06-30】|2.00||2.00||");
    EXPECT_EQ(rows[2].join(u'|'), "物业费|4.00||4.00||");
    EXPECT_EQ(rows[3].join(u'|'), "合计|7.00|0.00|7.00|0.00|0.00");
}

TEST_F(AssessmentDataTest, MethodsAndCodesAreBoundValues)
{
    paid(mine, "202403", "1.00", "2024-03-05", "01", "微'信");
    paid(mine, "202403", "2.00", "2024-03-05", "01", "现金");
    paid(mine, "202403", "4.00", "2024-03-05", "01", {});
    const struct {
        QStringList methods;
        QString year;
        QString shown;
    } cases[] = {
        {{}, "2024", "7.00"},               // no method chosen: every row, without a method too
        {{"微'信"}, "2024", "1.00"},        // a quote selects its own rows
        {{"微'信", "现金"}, "2024", "3.00"},
        {{}, "24", ""},                     // a year that is not four digits lists nothing
        {{}, "2024' OR '1'='1", ""},
    };
    for (const auto& c : cases) {
        AssessmentQuery q = query(6);
        q.methods = c.methods;
        q.year = c.year;
        EXPECT_EQ(actual(q)[0][3], c.shown) << c.methods.join(u',').toStdString() << c.year.toStdString();
    }
}

TEST_F(AssessmentDataTest, AdvanceTriangleAndTotals)
{
    paid(mine, "202401", "10.00", "2023-11-01");    // before the year, January: in row 2's total
    paid(mine, "202405", "20.00", "2023-11-01");    // before the year, after the opening month: not in it
    paid(mine, "20240A", "64.00", "2023-11-01");    // a month no column shows
    paid(mine, "202503", "5.00", "2023-12-01");     // before the year, later years: always in it
    paid(mine, "202402", "7.00", "2024-01-15");     // January pays February
    paid(mine, "202401", "3.00", "2024-01-15");     // January pays January: not an advance
    paid(mineToo, "202412", "8.00", "2024-03-10 18:00:00");
    paid(mine, "202412", "9.00", "2024-04-01");     // after the statistic month
    paid(theirs, "202412", "32.00", "2024-02-10");

    const std::vector<QStringList> rows = AdvanceCollections(ReadAdvanceCollections(db(), query(3)), "2024", 3, 2);
    ASSERT_EQ(rows.size(), 14u);
    const auto line = [](const std::map<int, QString>& cells) {
        QStringList row(14);
        for (const auto& [c, text] : cells) row[c - 1] = text;   // grid columns 1 to 14
        return row.join(u'|');
    };
    EXPECT_EQ(rows[0].join(u'|'), line({{1, "10.00"}, {5, "20.00"}, {13, "5.00"}, {14, "15.00"}}));
    EXPECT_EQ(rows[1].join(u'|'), line({{2, "7.00"}, {13, "0.00"}, {14, "7.00"}}));
    EXPECT_EQ(rows[2].join(u'|'), line({{13, "0.00"}, {14, "0.00"}}));
    EXPECT_EQ(rows[3].join(u'|'), line({{12, "8.00"}, {13, "0.00"}, {14, "8.00"}}));
    for (int p = 4; p <= 12; ++p) EXPECT_EQ(rows[size_t(p)].join(u'|'), line({})) << p;
    EXPECT_EQ(rows[13].join(u'|'), line({{1, "0.00"}, {2, "7.00"}, {3, "0.00"}, {4, "0.00"}, {5, "0.00"}, {6, "0.00"},
                                         {7, "0.00"}, {8, "0.00"}, {9, "0.00"}, {10, "0.00"}, {11, "0.00"},
                                         {12, "8.00"}, {13, "0.00"}, {14, "15.00"}}))
        << "the totals leave the payments before the year out";

    // January: rows 2 and 3 only; a December run reaches the last row.
    const std::vector<QStringList> january = AdvanceCollections(ReadAdvanceCollections(db(), query(1)), "2024", 1, 2);
    EXPECT_EQ(january[1][13], "7.00");
    EXPECT_TRUE(january[2][13].isEmpty());
    EXPECT_EQ(january[13][13], "7.00");
    const std::vector<QStringList> december = AdvanceCollections(ReadAdvanceCollections(db(), query(12)), "2024", 12, 2);
    EXPECT_EQ(december[4][11], "9.00");
    EXPECT_EQ(december[12][13], "0.00");
}

} // namespace
