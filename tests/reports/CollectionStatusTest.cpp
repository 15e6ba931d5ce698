// The collection status read and its grid on a small estate: office 10 with building 1号楼
// (rooms 101 of 陈一, 102 of 王二 who moved out, 103 without a name) and 2号楼 (room 201 of 李四);
// items 01 and 02; natures 1 and 2.
#include "DbFixture.h"

#include "reports/collection_status/CollectionStatusData.h"

#include <functional>
#include <map>

namespace {

using namespace reports;

// Checks the two stages of the statistic together: rows are read from the database for a query,
// then laid out as text rows with a format line for the grid. The fixture builds four households
// in two buildings, and each test adds its own receivables through due() before calling run(). The
// results are compared as joined strings, so a wrong column, rounding or blank shows up at once.
// One test recomputes the totals with plain SQL to have a check that does not go through the code
// under test.
class CollectionStatusTest : public DbFixture {
protected:
    // The households are created in building and room order, the same order in which the grid
    // lists them; the last test relies on this when it pairs rows with ids.
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('10', '十号苑', 0)");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('02', '停车费', '物业')");
        b1 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '1', '号楼')", {}, "L_ID");
        b2 = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('10', '2', '号楼')", {}, "L_ID");
        chen = household(b1, "101", "陈一", {});
        wang = household(b1, "102", "王二", "迁出");
        nameless = household(b1, "103", {}, {});
        li = household(b2, "201", "李四", {});
    }
    // Creates the room first because the household row refers to its S_ID, and returns the ZH_ID
    // that due() needs. A note appears in brackets after the name, as in 王二[迁出].
    qint64 household(qint64 building, const QString& room, const QVariant& name, const QVariant& note)
    {
        const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, ?, '室')", {building, room}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, ?, ?)", {s, name, note}, "ZH_ID");
    }
    // The amount is passed as text so that a value like 10.005 reaches the database without a
    // detour through floating point. A null paid value means not collected.
    void due(qint64 zh, const QString& month, const QString& amount, const QVariant& paid = {},
             const QString& item = "01", const QString& nature = "1")
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, FWXZ_DH) VALUES (?, ?, ?, ?, ?, ?)",
             {zh, item, month, amount, paid, nature});
    }
    // Period 0 is the first half-year, 1 the second and 6 the last quarter. Natures and the
    // cut-off day are left unset, which means no restriction by either.
    CollectionStatusQuery query(int period = 0)
    {
        CollectionStatusQuery q;
        q.buildings = {QString::number(b1), QString::number(b2)};
        q.items = {"01"};
        q.year = "2024";
        q.period = period;
        return q;
    }
    StatusGrid run(const CollectionStatusQuery& q) { return CollectionStatus(ReadCollectionStatus(db(), q), q); }
    // Both ends are included: cells(row, 3, 4) takes two cells, the due and the collected column
    // of the first month.
    static QString cells(const QStringList& row, int from, int to)
    {
        return row.mid(from, to - from + 1).join(u'|');
    }

    qint64 b1 = 0, b2 = 0, chen = 0, wang = 0, nameless = 0, li = 0;
};

TEST_F(CollectionStatusTest, HouseholdCellsAndSummaryRows)
{
    due(chen, "202401", "100.00", "2024-02-03 10:00:00");   // paid in full
    due(chen, "202402", "60.00", "2024-02-03 10:00:00");
    due(chen, "202402", "40.00");                             // 100 due, 60 collected
    // Two rows of one month add up to 80.00 in the cell but count as one household in the rows
    // that count households.
    due(wang, "202401", "50.00", "2024-01-05 09:00:00");
    due(wang, "202401", "30.00", "2024-01-06 09:00:00");      // two rows of one month
    // A receivable of 0.00 still makes a household that owes: March counts 1 household and 0
    // collected, so that rate is 0.00%, while the rate by amount has nothing to divide by and
    // shows "-".
    due(nameless, "202403", "0.00");
    // Neither of the two rows of 李四 fits the query, so he gets no line at all and the grid has
    // three households.
    due(li, "202407", "9.00");                                  // outside the half-year
    due(li, "202401", "7.00", {}, "02");                       // an item not ticked

    const StatusGrid g = run(query());
    EXPECT_EQ(g.format, "<序  |<地址                 |<住户     |>1月   |>收款 |>2月   |>收款 |>3月   |>收款 |>4月   |>收款 "
                        "|>5月   |>收款 |>6月   |>收款 |>合计应收|>合计已收");
    // 17 columns: number, address, household, six month pairs, the two totals.
    const auto line = [](const std::map<int, QString>& cells) {
        // Starts from 17 blank cells, so the expected lines name just the filled columns and every
        // other column is still checked to be blank.
        QStringList row(17);
        for (const auto& [c, text] : cells) row[c] = text;
        return row.join(u'|');
    };
    const QString zero = "0.00";
    // The bracket after √ is what remains: 100.00 due less 60.00 collected leaves 40.00. By
    // amount, 240.00 of 280.00 gives 85.71%. The household total adds the months, 2+1+1 = 4 due
    // and 2+1+0 = 3 collected, so 75.00%; a partly collected month counts as collected there.
    const std::vector<QString> expected = {
        line({{0, "1"}, {1, "1号楼101室"}, {2, "陈一"}, {3, "100.00"}, {4, "√"}, {5, "100.00"}, {6, "√(40.00)"}, {15, "200.00"}, {16, "160.00"}}),
        line({{0, "2"}, {1, "1号楼102室"}, {2, "王二[迁出]"}, {3, "80.00"}, {4, "√"}, {15, "80.00"}, {16, "80.00"}}),
        line({{0, "3"}, {1, "1号楼103室"}, {7, zero}, {15, zero}, {16, zero}}),
        line({{0, "4"}, {1, "按金额统计："}, {3, "180.00"}, {4, "180.00"}, {5, "100.00"}, {6, "60.00"}, {7, zero}, {8, zero},
              {9, zero}, {10, zero}, {11, zero}, {12, zero}, {13, zero}, {14, zero}, {15, "280.00"}, {16, "240.00"}}),
        line({{0, "5"}, {1, "按金额统计收缴率："}, {4, "100.00%"}, {6, "60.00%"}, {8, "-"}, {10, "-"}, {12, "-"}, {14, "-"},
              {16, "85.71%"}}),
        line({{0, "6"}, {1, "按应缴户数统计："}, {3, "2"}, {4, "2"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "0"}, {9, "0"}, {10, "0"},
              {11, "0"}, {12, "0"}, {13, "0"}, {14, "0"}, {15, "4"}, {16, "3"}}),
        line({{0, "7"}, {1, "按应缴户数统计收缴率："}, {4, "100.00%"}, {6, "100.00%"}, {8, "0.00%"}, {10, "-"}, {12, "-"},
              {14, "-"}, {16, "75.00%"}}),
    };
    // Stops the test on a wrong row count, because the loop below indexes the grid by the expected
    // size.
    ASSERT_EQ(g.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(g.rows[i].join(u'|'), expected[i]) << i;
}

TEST_F(CollectionStatusTest, EdgeCasesOfTheCells)
{
    // The fixture function adds the receivables and the options function adjusts the query; an
    // empty options function leaves the query as it is.
    struct Case {
        const char* what;
        std::function<void()> fixture;
        std::function<void(CollectionStatusQuery&)> options;
        QString cells;   // columns 3 to 4 of the first household
    };
    // In the first case 100.00 is collected and -40.00 is open, so 60.00 is due and the remainder
    // is 60.00 - 100.00 = -40.00. In the second, 10.005 is shown as 10.01, yet the month counts as
    // paid in full because the exact sums are compared, not the shown ones.
    const std::vector<Case> cases = {
        {"partly collected", [&] { due(chen, "202401", "100.00", "2024-01-02"); due(chen, "202401", "-40.00"); }, {},
         "60.00|√(-40.00)"},
        {"exact sums: 10.005 paid in full", [&] { due(chen, "202401", "10.005", "2024-01-02 08:00:00"); }, {}, "10.01|√"},
        {"payment day shown", [&] {
             // With two payments in one month the later day is shown, here the 9th.
             due(chen, "202401", "5.00", "2024-01-02 08:00:00");
             due(chen, "202401", "5.00", "2024-01-09 18:00:00");
         },
         [](CollectionStatusQuery& q) { q.showDates = true; }, "10.00|2024-01-09"},
        {"partly collected keeps the mark with dates", [&] {
             // A date would hide that 5.00 is still open, so the mark with the remainder wins over
             // the date.
             due(chen, "202401", "5.00", "2024-01-02 08:00:00");
             due(chen, "202401", "5.00");
         },
         [](CollectionStatusQuery& q) { q.showDates = true; }, "10.00|√(5.00)"},
        {"the cut-off day counts whole", [&] {
             // With a cut-off on 10 January, the payment at 15:00 that day counts and the one at
             // midnight of the 11th does not, which leaves 5.00 open.
             due(chen, "202401", "5.00", "2024-01-10 15:00:00");
             due(chen, "202401", "5.00", "2024-01-11 00:00:00");
         },
         [](CollectionStatusQuery& q) { q.cutOff = QDate(2024, 1, 10); }, "10.00|√(5.00)"},
        {"nothing collected before the cut-off", [&] { due(chen, "202401", "5.00", "2024-01-11 00:00:00"); },
         [](CollectionStatusQuery& q) { q.cutOff = QDate(2024, 1, 10); }, "5.00|"},
        {"natures judged on the receivable", [&] { due(chen, "202401", "5.00", {}, "01", "1"); due(chen, "202401", "7.00", {}, "01", "2"); },
         [](CollectionStatusQuery& q) { q.natures = {"2"}; }, "7.00|"},
        {"an item code with a quote selects its own rows", [&] {
             // The quote is doubled here because the code stands inside an SQL literal; due()
             // binds it as a value and takes it plain. The second receivable, of item 01, would
             // show in the sum if the code were not matched exactly.
             exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('0''1', '怪', '物业')");
             due(chen, "202401", "3.00", {}, "0'1");
             due(chen, "202401", "4.00");
         },
         [](CollectionStatusQuery& q) { q.items = {"0'1"}; }, "3.00|"},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the receivables of the previous case must go before the
        // next fixture runs.
        exec("DELETE FROM WYZJ");
        c.fixture();
        CollectionStatusQuery q = query();
        // Calling an empty std::function would throw, so cases without options are skipped here.
        if (c.options) c.options(q);
        const StatusGrid g = run(q);
        // One household and four summary rows: every case gives receivables to 陈一 alone.
        ASSERT_EQ(g.rows.size(), 5u) << c.what;
        EXPECT_EQ(cells(g.rows[0], 3, 4), c.cells) << c.what;
    }
}

TEST_F(CollectionStatusTest, PeriodsAndEmptySelections)
{
    // One receivable lies in the last quarter and one outside it. Unlike the half-year in the
    // first test, which leaves such a household out, the quarter still lists 李四.
    due(chen, "202411", "10.00", "2024-11-02");
    due(li, "202402", "20.00");
    // A quarter lists the year's households; the one without a receivable in it shows 0.00 and counts nowhere.
    StatusGrid g = run(query(6));
    EXPECT_TRUE(g.format.contains(">10月  |>收款 |>11月  |>收款 |>12月  |>收款 |>合计应收"));
    ASSERT_EQ(g.rows.size(), 6u);
    EXPECT_EQ(g.rows[0].join(u'|'), "1|1号楼101室|陈一|||10.00|√|||10.00|10.00");
    EXPECT_EQ(g.rows[1].join(u'|'), "2|2号楼201室|李四|||||||0.00|0.00");
    // Three months give pairs for October, November and December: 0|0, 1|1, 0|0, then the totals
    // 1|1. 李四 adds to none of them.
    EXPECT_EQ(g.rows[4].join(u'|'), "5|按应缴户数统计：||0|0|1|1|0|0|1|1");
    // The second half-year starts with July.
    EXPECT_TRUE(run(query(1)).format.startsWith("<序  |<地址                 |<住户     |>7月   |"));

    // No household: the four summary rows only, the first without a number.
    CollectionStatusQuery none = query();
    // No receivable of 2023 exists, so all sums are zero; the rates then show "-" rather than
    // dividing by zero.
    none.year = "2023";
    g = run(none);
    ASSERT_EQ(g.rows.size(), 4u);
    EXPECT_EQ(cells(g.rows[0], 0, 4), "|按金额统计：||0.00|0.00");
    EXPECT_EQ(cells(g.rows[1], 0, 4), "2|按金额统计收缴率：|||-");
    EXPECT_EQ(cells(g.rows[2], 0, 4), "3|按应缴户数统计：||0|0");
    EXPECT_EQ(g.rows[3][0], "4");
    // A year that is not exactly four digits selects no household; the read returns an empty
    // result and does not fail.
    for (const QString year : {"24", "2024'", "02024", ""}) {
        CollectionStatusQuery bad = query();
        bad.year = year;
        EXPECT_TRUE(ReadCollectionStatus(db(), bad).households.empty()) << year.toStdString();
    }
}

TEST_F(CollectionStatusTest, TotalsEqualAnIndependentGroupBy)
{
    const char* months[] = {"202401", "202402", "202403", "202404", "202405", "202406"};
    int i = 0;
    for (qint64 zh : {chen, wang, nameless, li})
        for (const char* m : months) {
            // Runs from 1 to 24 over four households and six months. Every third receivable stays
            // uncollected, and i % 6 + 1 keeps the payment month between 1 and 6. The amounts add
            // up to 300 × 3.37 = 1011.00, large enough for the thousands separator to appear.
            ++i;
            due(zh, m, QString::number(i * 3.37, 'f', 2), i % 3 ? QVariant(QString("2024-0%1-15").arg(i % 6 + 1)) : QVariant());
        }
    const StatusGrid g = run(query(0));
    const Row sums = db().query("SELECT SUM(ZJ_JE) AS due, SUM(CASE WHEN ZJ_SKRQ IS NOT NULL THEN ZJ_JE END) AS paid, "
                                "COUNT(DISTINCT ZH_ID) AS n FROM WYZJ WHERE ZJ_CNY BETWEEN '202401' AND '202406' AND ZJ_LX = '01'")
                         .at(0);
    // The households fill rows 0 to n-1, so the row at index n is the first summary row, the one
    // by amount. Its last two cells are due and collected.
    const int n = sums.toInt("n");
    ASSERT_EQ(int(g.rows.size()), n + 4);
    const QStringList& total = g.rows[size_t(n)];
    // The totals are grouped by thousands.
    const auto plain = [](QString text) { return text.remove(u','); };
    EXPECT_EQ(plain(total[total.size() - 2]), Money::fromVariant(sums.value("due"))->format(2));
    EXPECT_EQ(plain(total[total.size() - 1]), Money::fromVariant(sums.value("paid"))->format(2));
    // Each household's totals equal its own rows.
    for (int r = 0; r < n; ++r) {
        const qint64 zh = QList<qint64>{chen, wang, nameless, li}[r];
        // No month or item filter is needed, since every row this test writes falls within the
        // queried half-year and item.
        const Row own = db().query("SELECT SUM(ZJ_JE) AS due FROM WYZJ WHERE ZH_ID = ?", {zh}).at(0);
        EXPECT_EQ(plain(g.rows[size_t(r)][total.size() - 2]), Money::fromVariant(own.value("due"))->format(2));
    }
}

} // namespace
