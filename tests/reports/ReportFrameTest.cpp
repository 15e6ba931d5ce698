// The report frame's helpers: month runs, totals of shown amounts, highlighting, and the SQL pieces
// on both engines.
#include "DbFixture.h"
#include "platform/Money.h"

#include "platform/FlexGrid.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

#include <QPushButton>

using namespace reports;

namespace {
// Checks the helpers apart from any report form: month texts as plain functions, fills and
// highlights on a local FlexGrid, SQL pieces against small temporary tables, and printing through
// a recording canvas. This measure takes the place of real font metrics, so column widths can be
// worked out by hand: ten units per character, to which the helpers add the padding passed beside
// it, 90 in these tests.
const TextMeasure kTenPerChar = [](const QString& t) { return 10.0 * t.size(); };
}

TEST(MonthRunsTest, RunsOfAscendingMonths)
{
    // A month on its own is still written as a run, 202401-202401. December to January continues a
    // run, a repeated month does not break it, and a gap starts a new one.
    const struct { QStringList months; QString runs; } cases[] = {
        {{}, ""},
        {{"202401"}, "202401-202401"},
        {{"202401", "202402", "202403"}, "202401-202403"},
        {{"202401", "202402", "202405", "202406", "202409"}, "202401-202402,202405-202406,202409-202409"},
        {{"202311", "202312", "202401"}, "202311-202401"},
        {{"202401", "202401", "202402"}, "202401-202402"},
        {{"202312", "202402"}, "202312-202312,202402-202402"},
    };
    for (const auto& c : cases) EXPECT_EQ(MonthRuns(c.months), c.runs) << c.months.join(",").toStdString();
}

TEST(MonthRunsTest, CompactMonthRunsOfSummaries)
{
    // Unlike MonthRuns, a month on its own stays single, and parts keep their order: 202403,202401
    // is not sorted. Text, month 13 and seven-digit parts pass through unchanged. An empty part in
    // the middle breaks a run, while one at either end is dropped.
    const struct { const char* summary; const char* result; } cases[] = {
        {"202401-202403", "202401-202403"},
        {"202401,202402,202403,", "202401-202403"},
        {"202311,202312,202401", "202311-202401"},
        {"202401,202402,202405,", "202401-202402,202405"},
        {"202401,202402,202405", "202401-202402,202405"},
        {"202401,202403", "202401,202403"},
        {"202401,202403,", "202401,202403"},
        {"202401,202401,", "202401"},
        {"202403,202401,", "202403,202401"},
        {"202401,,202402", "202401,,202402"},
        {",202401,202402", "202401-202402"},
        {"物业费,202401,202402", "物业费,202401-202402"},
        {"202413,202414", "202413,202414"},
        {"2024011,2024012", "2024011,2024012"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompactMonthRuns(QString::fromUtf8(c.summary)), QString::fromUtf8(c.result)) << c.summary;
}

TEST(ReportGridTest, TotalsAddTheShownAmounts)
{
    FlexGrid grid;
    grid.setCols(4);
    grid.setFixedRows(1);
    const QStringList amounts = {"33.33", "33.33", "33.34", "", "-1.50"};
    // The callback gets indexes from 0 and returns the cells from column 1 on; column 0 is filled
    // with the row number. Five amounts and the heading make six rows.
    FillReportGrid(grid, int(amounts.size()), [&](int i) { return QStringList{"x", amounts[i], "0.10"}; }, kTenPerChar, 90);
    ASSERT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.textMatrix(5, 0), "5") << "rows numbered from 1";
    // Puts the label in column 1, adds up columns 2 and 3, and returns the index of the new row.
    const int row = AppendTotalsRow(grid, {"合计", 1, {2, 3}, true, vbRgb(224, 224, 224), 1, true}, kTenPerChar, 90);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(grid.textMatrix(row, 1), "合计");
    // 33.33 + 33.33 + 33.34 - 1.50 = 98.50; the blank cell adds nothing.
    EXPECT_EQ(grid.textMatrix(row, 2), "98.50");
    EXPECT_EQ(grid.textMatrix(row, 3), "0.50");
    EXPECT_EQ(grid.cellBackColor(row, 0), grid.cellBackColor(1, 0)) << "column 0 keeps its colour";
    EXPECT_EQ(grid.cellBackColor(row, 3), vbRgb(224, 224, 224));
    EXPECT_TRUE(grid.cellFontBold(row, 1));
    EXPECT_FALSE(grid.cellFontBold(row, 0));
    // The widest amounts have five characters: 5 × 10 + 90 = 140.
    EXPECT_GE(grid.colWidth(2), 50 + 90) << "widths grow to the texts";
}

TEST(ReportGridTest, WidthsOnlyGrow)
{
    FlexGrid grid;
    grid.setCols(2);
    grid.setFixedRows(1);
    grid.setColWidth(1, 100);
    FillReportGrid(grid, 1, [](int) { return QStringList{"一二三四五六七八九十一二三四五六七八九十"}; }, kTenPerChar, 90);
    // Twenty characters give 200, plus 90 of padding, which replaces the preset 100.
    EXPECT_EQ(grid.colWidth(1), 290);
    FillReportGrid(grid, 1, [](int) { return QStringList{"短"}; }, kTenPerChar, 90);
    // The short text needs only 10 + 90 = 100, so the wider column stays.
    EXPECT_EQ(grid.colWidth(1), 290);
    EXPECT_EQ(grid.rows(), 2) << "a new fill cuts the grid to its heading first";
}

TEST(ReportGridTest, HighlightMovesAndSkipsAVanishedRow)
{
    FlexGrid grid;
    grid.setCols(4);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(7);
    const VbColor plain = grid.cellBackColor(3, 2);
    // Passing 0 means that no row is highlighted yet. The caller keeps the returned row and passes
    // it to the next call, which needs it to restore the old row's colour.
    int highlighted = HighlightRow(grid, 0, 3);
    highlighted = HighlightRow(grid, highlighted, 5);
    EXPECT_EQ(highlighted, 5);
    for (int c = 1; c < 4; ++c) {
        EXPECT_EQ(grid.cellBackColor(5, c), kHighlightColor);
        EXPECT_EQ(grid.cellBackColor(3, c), vbcolor::vbWindowBackground);
    }
    EXPECT_NE(grid.cellBackColor(5, 0), kHighlightColor) << "column 0 is never coloured";
    (void)plain;
    // Leaves rows 0 to 2, so the remembered row 5 no longer exists. Restoring its colour would
    // reach outside the grid.
    grid.setRows(3);
    EXPECT_EQ(HighlightRow(grid, 5, 2), 2) << "a row that no longer exists is skipped";
}

TEST(ReportSqlTest, MonthIndexOfTexts)
{
    // Subtracting the texts as numbers would give 202401 - 202312 = 89; the index counts calendar
    // months, so the difference is 1. Anything but six digits with a month from 01 to 12 gives -1.
    EXPECT_EQ(MonthIndex("202401") - MonthIndex("202312"), 1);
    for (const char* bad : {"202400", "202413", "20241", "2024-01", "", "abcdef"}) EXPECT_EQ(MonthIndex(bad), -1) << bad;
}

class ReportSqlDbTest : public DbFixture {};

TEST_F(ReportSqlDbTest, DayRangesCountWholeDays)
{
    // The dates are stored as text, some with a time and some without, and both forms must fall on
    // the same side of each bound.
    exec("CREATE TEMPORARY TABLE d (v VARCHAR(19))");
    for (const char* v : {"2023-12-31 23:59:59", "2024-01-01", "2024-01-01 00:00:00", "2024-01-15 12:00:00",
                          "2024-01-31", "2024-01-31 23:59:59", "2024-02-01", "2024-02-01 00:00:00"})
        exec("INSERT INTO d (v) VALUES (?)", {v});
    // NULL is neither in nor outside the range: the counts 5 and 3 cover the eight dated rows
    // only.
    exec("INSERT INTO d (v) VALUES (NULL)");
    const auto count = [&](const SqlCondition& c) { return db().scalar("SELECT COUNT(*) FROM d WHERE " + c.sql, c.params).toInt(); };
    EXPECT_EQ(count(DayInRange("v", QDate(2024, 1, 1), QDate(2024, 1, 31))), 5);
    EXPECT_EQ(count(DayNotInRange("v", QDate(2024, 1, 1), QDate(2024, 1, 31))), 3);
    // Finds 2024-01-31 both without a time and at 23:59:59.
    EXPECT_EQ(count(DayInRange("v", QDate(2024, 1, 31), QDate(2024, 1, 31))), 2) << "one day, whatever its time";
}

TEST_F(ReportSqlDbTest, MoneySumsAreExact)
{
    exec("CREATE TEMPORARY TABLE m (g INTEGER, v NUMERIC(18,4))");
    for (int i = 0; i < 3; ++i) {
        exec("INSERT INTO m (g, v) VALUES (1, ?)", {Money::parse(u"0.1")->toVariant()});
        // Uses all four decimals: 3 × 33.3333 = 99.9999, so rounding to cents on the way would
        // show.
        exec("INSERT INTO m (g, v) VALUES (2, ?)", {Money::parse(u"33.3333")->toVariant()});
    }
    exec("INSERT INTO m (g, v) VALUES (3, NULL)");
    const Rows rows = db().query("SELECT g, " + MoneySumSql("v") + " AS s FROM m GROUP BY g ORDER BY g");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(MoneyFromSum(rows[0].value("s")).format(4), "0.3000");
    EXPECT_EQ(MoneyFromSum(rows[1].value("s")).format(4), "99.9999");
    // A group that holds nothing but NULL comes back as zero money, not as a missing value.
    EXPECT_EQ(MoneyFromSum(rows[2].value("s")), Money());
}

TEST_F(ReportSqlDbTest, NullsSortFirstAndCodesByLength)
{
    exec("CREATE TEMPORARY TABLE c (code VARCHAR(10))");
    for (const QVariant& v : {QVariant("10"), QVariant(), QVariant("9"), QVariant("A"), QVariant()})
        exec("INSERT INTO c (code) VALUES (?)", {v});
    QStringList order;
    for (const Row& r : db().query("SELECT code FROM c ORDER BY " + CodeOrderSql("code")))
        order << (r.isNull("code") ? "null" : r.text("code"));
    // Shorter codes come first and equal lengths sort by text, so 9 and A precede 10, which plain
    // text order would put first.
    EXPECT_EQ(order, QStringList({"null", "null", "9", "A", "10"}));
}

TEST_F(ReportSqlDbTest, KeyTablesMatchAlikeWhateverTheirSize)
{
    exec("CREATE TEMPORARY TABLE k (code VARCHAR(10))");
    std::vector<QVariantList> rows;
    // More rows than the longest key list, so even with 40000 keys a condition that matched
    // everything would give a wrong count.
    for (int i = 0; i < 41000; ++i) rows.push_back({QString::number(i)});
    db().insertRows("k", {"code"}, rows);
    // An empty list must match no row. The larger sizes check that the result is the same whether
    // the keys go through the work table or not.
    for (const int n : {0, 1, 500, 501, 40000}) {
        QStringList keys;
        for (int i = 0; i < n; ++i) keys << QString::number(i);
        // Lives for one pass of the loop, so its work table is gone before the next pass uses the
        // same name.
        KeyTable table(db(), "rk_keys", keys);
        EXPECT_EQ(table.usesTable(), n > KeyTable::kBoundKeys);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM k WHERE " + table.in("code"), table.params()).toInt(), n) << n;
    }
    EXPECT_FALSE(db().tableExists("rk_keys")) << "the work table goes with its object";
}

TEST_F(ReportSqlDbTest, WorkTableNamesComeFromTheProgram)
{
    // A table name becomes part of the SQL text and cannot be a bound parameter, so the
    // constructor throws on a name like this one.
    EXPECT_THROW(ReportWorkTable(db(), "x; DROP TABLE 票据", WorkTableColumns{"K VARCHAR(10)"}), std::invalid_argument);
}

TEST(PrintPreviewTest, PreviewPagesAreThePrintedOnes)
{
    FlexGrid grid;
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setRows(120);
    for (int r = 1; r < 120; ++r) grid.setTextMatrix(r, 1, QString::number(r));
    RecordingCanvas rec;
    PrinterOverride over(rec);
    int previewPages = 0;
    int pagesDrawn = 0;
    const auto job = [&] {
        // The printer is looked up inside the job, because the job runs twice and the preview pass
        // must not draw on the recording canvas.
        Canvas& p = Printer();
        for (int r = 1; r < grid.rows(); ++r) {
            // Breaks before rows 51 and 101, so 119 rows fill three pages. The test for r > 1
            // keeps row 1 from opening a second page.
            if (r > 1 && r % 50 == 1) p.NewPage();
            p.Print(grid.textMatrix(r, 1));
        }
        p.EndDoc();
        ++pagesDrawn;
    };
    ModalScript drive([&](QWidget& w) {
        // Casting to a reference throws if some other dialog opens. The page count is read here,
        // while the dialog still exists.
        auto& dialog = dynamic_cast<PrintPreviewDialog&>(w);
        previewPages = dialog.pageCount();
        return 1;
    });
    PrintWithPreview(job);
    EXPECT_EQ(pagesDrawn, 2) << "once for the preview, once for the printer";
    // Only the printed pass reaches the recording canvas, although the job ran twice.
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_EQ(previewPages, 3);
    EXPECT_EQ(rec.documents()[0].pages, previewPages);
}
