// The one-pass statistics through the real grouped reader, on either engine: totals against
// hand-written sums, rows by key, the tax and closing steps, the kept and rated columns.
#include "ComprehensiveFixture.h"

#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/OnePassStatistics.h"
#include "shell/ReportRun.h"

#include <QApplication>
#include <QPushButton>

using namespace reports::comprehensive;

class OnePassFrame : public ComprehensiveFixture {
protected:
    ComprehensiveRows run(const ReportQuery& q, const ReportVariant& v = VariantB(), const char* month = "202406")
    {
        QueryCancel cancel;
        reports::ReportProgress progress([this](const QString& t) { steps << t; }, cancel);
        return RunOnePassStatistics(db(), q, v, StatsMonth(month), &progress, cancel);
    }

    // Every line of the database, keyed by its nature code (Null when unset), in line order.
    static ReportQuery byNature()
    {
        ReportQuery q;
        q.key = "WYZJ.FWXZ_DH";
        q.label = "WYZJ.FWXZ_DH";
        q.body = "FROM WYZJ WHERE 1=1";
        q.order = {"WYZJ.ZJ_ID"};
        return q;
    }

    // The sum over the lines of A01 of a rule, a condition or a signed CASE; months as SK, TK,
    // JZ, TZ, BD and the charge month as @C.
    Money handSum(const QString& rule)
    {
        QString c = rule.startsWith("CASE") ? rule : "CASE WHEN " + rule + " THEN 1 ELSE 0 END";
        for (const auto& [name, column] : {std::pair{"SK", "ZJ_SKRQ"}, {"TK", "ZJ_TKRQ"}, {"JZ", "ZJ_JZRQ"},
                                            {"TZ", "ZJ_TZRQ"}, {"BD", "ZJ_BDRQ"}})
            c.replace(name, SqlMonthOf(QString("w.") + column));
        c.replace("@C", "w.ZJ_CNY");
        const QVariant v = db().scalar(
            "SELECT SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT) * (" + c + ")) FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
            "JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = 'A01'");
        return v.isNull() ? Money() : Money::fromRaw(v.toLongLong());
    }

    QStringList steps;
};

TEST_F(OnePassFrame, TotalsMatchHandWrittenSums)
{
    const QVariant none;
    // household, charge month, amount, paid, refunded, settled, adjusted, back-dated
    line({h101, "202406", "100.10"});
    line({h101, "202406", "55.55", "2024-06-03"});
    line({h101, "202311", "70", "2024-06-09"});
    line({h101, "202310", "15", "2024-06-01", "2024-06-20"});
    line({h101, "202305", "13", "2023-06-01", "2024-03-01"});
    line({h101, "202312", "8", "2024-06-04", none, "2024-01-01"});   // one date only: no class
    line({h102, "202403", "41", none, none, "2024-02-01", "2024-06-02"});
    line({h102, "202406", "20", none, none, "2024-07-01", "2024-06-02"});
    line({h102, "202404", "33", "2024-05-10", none, "2024-04-01", "2023-12-01"});
    line({h201, "202403", "40", none, none, none, none, "2024-06-02"});
    line({h201, "202404", "25", "2024-03-05", none, "2024-02-01", none, "2024-03-01"});
    line({h201, "202405", "12.5", "2024-06-01", "2024-07-01", "2024-05-01", none, "2024-05-02"});
    line({h201, "202312", "60", "2024-06-05", none, none, none, "2024-06-01"});
    // Back-dated, settled, paid before the year: only 累计溢收 counts it, whatever the window.
    line({h201, "202310", "17", "2023-11-01", none, "2023-09-01", none, "2023-10-15"});
    line({h901, "202406", "500"});
    const QString plain = "(TZ IS NULL AND JZ IS NULL AND BD IS NULL)";
    const QString adjustedSettled = "(TZ IS NOT NULL AND JZ IS NOT NULL AND BD IS NULL)";
    const std::vector<std::pair<int, QString>> rules{
        {2, "@C = '202406' AND (" + plain + " OR (" + adjustedSettled + " AND (JZ > @C OR TZ > '202406')))"},
        {3, "CASE WHEN " + adjustedSettled + " AND JZ <= @C AND TZ = '202406' AND @C >= '202401' AND @C < '202406' "
            "THEN -1 WHEN BD = '202406' AND (JZ IS NULL OR JZ > @C) AND @C BETWEEN '202401' AND '202406' THEN 1 "
            "ELSE 0 END"},
        {9, "CASE WHEN @C < '202401' AND TK = '202406' THEN -1 ELSE 0 END + CASE WHEN @C < '202401' AND "
            "SK = '202406' AND (" + plain + " OR " + adjustedSettled + " OR BD IS NOT NULL) THEN 1 ELSE 0 END"},
        {16, "@C < '202401' AND TK BETWEEN '202401' AND '202406'"},
        {25, "SK <= '202406' AND (TK IS NULL OR TK > '202406') AND JZ IS NOT NULL AND @C >= JZ AND "
             "(BD IS NOT NULL OR TZ IS NOT NULL)"},
    };
    for (DailyGrouping g : {DailyGrouping::Estates, DailyGrouping::Buildings, DailyGrouping::Rooms}) {
        const ReportQuery q = *ComprehensiveDataQueries(selection(g)).main;
        const ComprehensiveRows rows = run(q);
        const ComprehensiveRow total = rows.total();
        for (const auto& [column, rule] : rules) {
            const Money expected = handSum(rule);
            EXPECT_FALSE(expected.isZero()) << column;
            EXPECT_EQ(ComprehensiveRows::text(total, rows.variant(), column), expected.toString())
                << int(g) << " [" << column << "]";
        }
        // C keeps the same 累计溢收 and 账面累计实收 in the columns its heading shows them.
        const ComprehensiveRow c = run(q, VariantC()).total();
        EXPECT_EQ(ComprehensiveRows::text(c, VariantC(), 31), ComprehensiveRows::text(total, VariantB(), 25));
        EXPECT_EQ(ComprehensiveRows::text(c, VariantC(), 30), ComprehensiveRows::text(total, VariantB(), 24));
    }
}

TEST_F(OnePassFrame, EmptyQueryOneGroupAndNumericKeys)
{
    const ReportQuery q = *ComprehensiveDataQueries(selection(DailyGrouping::Buildings)).main;
    EXPECT_EQ(run(q).count(), 0);
    EXPECT_EQ(steps, QStringList{"正在从数据库获得数据,稍等..."});

    steps.clear();
    line({h101, "202406", "10"});
    line({h102, "202406", "5", "2024-06-01"});
    const ComprehensiveRows rows = run(q);
    EXPECT_EQ(steps, (QStringList{"正在从数据库获得数据,稍等...", "正在统计,稍等..."}));
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.row(0).key, QString::number(b1));
    EXPECT_EQ(rows.text(0, 1), "阳光路1号");
    EXPECT_EQ(rows.text(0, 2), "15.00");
    EXPECT_EQ(rows.text(0, 7), "5.00");
    EXPECT_EQ(rows.text(0, 17), "33.33%");   // the row is rated
    EXPECT_EQ(rows.text(0, 28), QString::number(b1));
}

TEST_F(OnePassFrame, NullKeysAmountsAndChargeMonths)
{
    const QVariant none;
    const auto withoutKey = [this](qint64 id) { exec("UPDATE WYZJ SET FWXZ_DH = NULL WHERE ZJ_ID = ?", {id}); };
    withoutKey(line({h101, "202406", "10"}));   // a Null key first
    line({h101, "202406", none});               // a Null amount
    withoutKey(line({h101, QString(), "5", "2024-06-01"}));
    exec("UPDATE WYZJ SET ZJ_CNY = NULL WHERE ZJ_CNY = ''");
    const ComprehensiveRows rows = run(byNature());
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.row(0).key, "");
    EXPECT_EQ(rows.text(0, 2), "10.00");
    EXPECT_EQ(rows.text(0, 7), "");        // a Null charge month fails every test…
    EXPECT_EQ(rows.text(0, 24), "5.00");   // …but its payment still closes
    EXPECT_EQ(rows.row(1).key, "1");
    EXPECT_EQ(rows.text(1, 2), "0.00");
    EXPECT_EQ(rows.text(1, 17), "—");

    const qint64 bad = line({h101, "2024-6", "1"});
    try {
        run(byNature());
        FAIL() << "a malformed month stops the run";
    } catch (const ComprehensiveDataError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::number(bad)));
    }
}

TEST_F(OnePassFrame, TaxClosingAndKeptColumns)
{
    const QVariant none;
    // household, month, amount, paid, refunded, settled, adjusted, back-dated, item, nature, -, -, 收入
    line({h101, "202406", "106", "2024-06-03", none, none, none, none, "01", "1", none, none, "100"});
    line({h101, "202401", "53", "2024-01-15", none, none, none, none, "01", "1", none, none, "50"});
    line({h101, "202406", "10", "2024-06-02"});                  // Null 收入 and no rate set: no tax
    line({h101, "202406", "7", "2024-06-01", "2024-06-30"});     // paid and refunded in the month
    line({h101, "202305", "9", "2023-05-01", "2024-01-02"});     // refunded in January
    line({h101, "202403", "20", "2024-02-10", none, "2024-02-01", none, "2024-07-01", "01", "1", none, none, "18"});
    const ReportQuery q = *ComprehensiveDataQueries(selection(DailyGrouping::Estates)).main;

    const ComprehensiveRows c = run(q, VariantC());
    ASSERT_EQ(c.count(), 1);
    const std::vector<std::pair<int, QString>> expectedC{
        {11, "6.00"}, {16, "11.00"}, {15, "178.00"}, {4, "176.00"}, {30, "180.00"}, {31, "20.00"},
        {25, "-13.00"},   // the rates rewrite what the settlement-date test added
        {26, "0.00"}, {27, "-13.00"}, {22, "107.39%"}};
    for (const auto& [column, text] : expectedC) EXPECT_EQ(c.text(0, column), text) << column;

    const ComprehensiveRows b = run(q);
    const std::vector<std::pair<int, QString>> expectedB{
        {24, "180.00"}, {25, "20.00"}, {14, "189.00"}, {21, "-13.00"}, {16, "9.00"}};
    for (const auto& [column, text] : expectedB) EXPECT_EQ(b.text(0, column), text) << column;
}

TEST_F(OnePassFrame, DecisionsExactSumsAndOneRowPerKey)
{
    for (const char* nature : {"1", "2", "1", "1"}) line({h101, "202406", "0.125", {}, {}, {}, {}, {}, "01", nature});
    const ComprehensiveRows rows = run(byNature());
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.row(0).key, "1");
    EXPECT_EQ(rows.text(0, 2), "0.38");   // 0.375 rounded once
    EXPECT_EQ(rows.row(1).key, "2");
    EXPECT_EQ(rows.text(1, 2), "0.13");
    EXPECT_EQ(rows.total().cells[2]->toString(), "0.51");   // the rows as shown: 0.38 + 0.13
}

TEST_F(OnePassFrame, RowsAppendAfterTheGridsRows)
{
    line({h101, "202406", "10"});
    const ComprehensiveRows rows = run(byNature());
    FlexGrid grid;
    grid.setCols(VariantB().columns);
    grid.setRows(4);
    grid.setFixedRows(3);
    grid.setTextMatrix(3, 0, "1");
    grid.setTextMatrix(3, 1, "已有");
    grid.setTextMatrix(3, 2, "3.00");
    grid.setTextMatrix(3, 28, "k");
    AppendOnePassRows(grid, rows, TextMeasure{}, 0);
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.textMatrix(3, 1), "已有");
    EXPECT_EQ(grid.textMatrix(3, 2), "3.00");
    EXPECT_EQ(grid.textMatrix(4, 0), "2");
    EXPECT_EQ(grid.textMatrix(4, 2), "10.00");
    EXPECT_EQ(grid.textMatrix(4, 28), "1");
}

TEST_F(OnePassFrame, CancelledRunYieldsNothing)
{
    line({h101, "202406", "10"});
    QueryCancel cancel;
    cancel.cancel();
    EXPECT_THROW(RunOnePassStatistics(db(), byNature(), VariantB(), StatsMonth("202406"), nullptr, cancel),
                 reports::ReportRunCancelled);
}

// A window's 统计 through its run: the texts the run shows, the appended rows, the returned key
// and the end state after an empty query, a run and a failure.
TEST_F(OnePassFrame, IntoTheGridThroughTheWindowsRun)
{
    MessageScript shownBoxes;
    QPushButton button("统计确定");
    StatusBar status;
    for (int i = 0; i < 7; ++i) status.addPanel();
    QStringList shown;
    reports::ReportRun run(&button, [&](const QString& t) { if (!t.isEmpty()) status.setPanelText(7, t), shown << t; });
    FlexGrid grid;
    grid.setCols(VariantC().columns);
    grid.setRows(3);
    grid.setFixedRows(3);
    const auto into = [&](const ReportQuery& q) {
        return OnePassStatisticsIntoGrid(run, grid, status, 7, q, VariantC(), "202406", TextMeasure{});
    };

    EXPECT_FALSE(into(byNature()));
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(status.panelText(7), "统计完成");

    line({h101, "202406", "10", "2024-06-01", {}, {}, {}, {}, "01", "2"});
    line({h101, "202406", "4", {}, {}, {}, {}, {}, "01", "1"});
    status.setPanelText(7, "");
    EXPECT_EQ(into(byNature()), "1");   // the last row's key
    QApplication::processEvents();
    EXPECT_TRUE(shown.contains("正在统计,稍等..."));
    EXPECT_EQ(status.panelText(7), "统计完成");
    ASSERT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.textMatrix(3, 0), "1");
    EXPECT_EQ(grid.textMatrix(3, 34), "2");
    EXPECT_EQ(grid.textMatrix(4, 0), "2");
    EXPECT_EQ(grid.textMatrix(4, 2), "4.00");
    EXPECT_EQ(button.text(), "统计确定");

    ASSERT_EQ(into(byNature()), "1");   // a second run appends after the first
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(grid.textMatrix(6, 0), "4");

    line({h101, "20246", "1"});
    status.setPanelText(7, "");
    EXPECT_THROW(into(byNature()), ComprehensiveDataError);
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(status.panelText(7), reports::kReportRunFailed);   // not a running text, its error going on
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(shownBoxes.texts().isEmpty());
}
