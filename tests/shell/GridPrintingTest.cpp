/*
 * Prints a FlexGrid through PrintGrid onto a recording canvas and checks the page capacity, the
 * column and rule positions, the footer and the handling of a failure. The fixture installs the
 * recorder as the printer; fill() builds the grid, print() passes fixed titles and returns the
 * rows per page the procedure reports, and the helpers read texts and lines back by page. Expected
 * positions are computed from text sizes that measure() takes on a canvas of its own, so measuring
 * does not disturb the recorder's font. Several tests print once to learn the capacity and then
 * fill the grid to just past it.
 */
#include "FailingCanvas.h"
#include "PdfText.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/printing/GridPrinting.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {

const QString kFace = QStringLiteral("宋体");
constexpr float kSize = 10;
constexpr float kGap = 150;

// Width and height of a text on a printer like the recorder, in the given font.
double measure(const QString& text, double points, bool height = false)
{
    RecordingCanvas m;
    m.setFontName(kFace);
    m.setFontSize(points);
    return height ? m.TextHeight(text) : m.TextWidth(text);
}

class GridPrintingTest : public ::testing::Test {
protected:
    // Data rows "D<row>" in column 0; every column 1000 twips wide.
    void fill(int dataRows, const std::vector<int>& alignments = {1, 1, 1})
    {
        grid.setCols(int(alignments.size()));
        grid.setRows(1 + dataRows);
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setColWidth(c, 1000);
            grid.setColAlignment(c, alignments[size_t(c)]);
            grid.setFixedAlignment(c, alignments[size_t(c)]);
            grid.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
            for (int r = 1; r <= dataRows; ++r) grid.setTextMatrix(r, c, c == 0 ? QStringLiteral("D%1").arg(r) : QStringLiteral("t%1").arg(c));
        }
    }
    int print(bool rowRules = true, bool totalRowRule = false, float size = kSize)
    {
        // A value no capacity can have, so a call that leaves perPage unset is noticed.
        int perPage = -7;
        PrintGrid(grid, "收费明细表", "二〇二四年三月", kFace, size, sample, perPage, totalRowRule, kGap, rowRules);
        return perPage;
    }
    // Texts per page: the data rows' first cells and the page numbers.
    std::map<int, int> rowsPerPage() const
    {
        std::map<int, int> n;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Text && op.text.startsWith('D')) ++n[op.page];
        return n;
    }
    // The pattern is anchored and includes the trailing blank, so other texts containing 第 do not
    // count as page numbers.
    QStringList pageNumbers() const { return rec.texts().filter(QRegularExpression("^第\\d+页 $")); }
    // A line counts as vertical when both its ends have the same x; the others are taken as
    // horizontal.
    std::vector<const CanvasOp*> lines(int page, bool vertical) const
    {
        std::vector<const CanvasOp*> out;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Line && op.page == page && (op.at.x() == op.to.x()) == vertical) out.push_back(&op);
        return out;
    }
    // Needs a text that was printed: findText() gives null for a missing one, and the result is
    // dereferenced.
    double textY(const QString& text) const { return rec.findText(text)->at.y(); }

    RecordingCanvas rec;
    PrinterOverride over{rec};
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
    FlexGrid grid;
    // The caller's sample width equal to the printed one: columns print at their own widths.
    const float sample = float(measure("测试123", kSize));
    const double H = measure("收费明细表", kSize, true);
};

TEST_F(GridPrintingTest, PagesBreakAtTheComputedCapacity)
{
    const double t16 = measure("的", 16, true), t10 = measure("的", 10, true), h = measure("的", kSize, true);
    // The free height and the row height of 1.5 lines are each rounded to whole twips before
    // dividing, and the quotient is cut off. For example, 10000.4 free and rows of 299.6 give
    // 10000 / 300 = 33.3, so 33 rows. Rounding after the division could give a different count.
    const int P = int(std::trunc(std::nearbyint(rec.ScaleHeight() - 4 * t16 - 2 * t10 - 5 * h) / std::nearbyint(1.5 * h)));
    // With P = 1 the first case would expect zero rows on page 2, an entry rowsPerPage() never
    // makes.
    ASSERT_GT(P, 2);

    // One row less than two full pages, exactly two, and one more: the exact fit must not start a
    // third page, the extra row must.
    const struct { int rows; std::map<int, int> perPage; } cases[] = {
        {2 * P - 1, {{1, P}, {2, P - 1}}},
        {2 * P, {{1, P}, {2, P}}},
        {2 * P + 1, {{1, P}, {2, P}, {3, 1}}},
    };
    for (const auto& k : cases) {
        rec.clear();
        fill(k.rows);
        EXPECT_EQ(print(), P);
        ASSERT_EQ(rec.documents().size(), 1u);
        EXPECT_TRUE(rec.documents()[0].ended);
        EXPECT_EQ(rowsPerPage(), k.perPage) << k.rows;
        // Every page closed once: its footer, bottom rule and column rules.
        QStringList numbers;
        for (const auto& [page, count] : k.perPage) numbers << QStringLiteral("第%1页 ").arg(page);
        EXPECT_EQ(pageNumbers(), numbers) << k.rows;
        EXPECT_EQ(rec.texts().filter("打印日期").size(), numbers.size());
        // Three columns have two boundaries between them, and no column rules are drawn at the
        // table's outer edges.
        for (const auto& [page, count] : k.perPage) EXPECT_EQ(lines(page, true).size(), 2u) << page;
    }
    EXPECT_EQ(grid.row(), grid.rows() - 1);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(GridPrintingTest, ColumnsTextsAndRulesFollowTheAlignmentPairs)
{
    // left, left, right, centred, left, centred, general (not printed), right.
    fill(2, {1, 1, 7, 4, 1, 4, 9, 7});
    print();
    // Texts start 100 twips inside the horizontal rules. W is eight columns plus two gaps, 8 *
    // 1000 + 2 * 150 = 8300.
    const double L = sample, x0 = L + 100, W = 8 * 1000 + 2 * kGap;

    std::set<double> rules;
    for (const CanvasOp* op : lines(1, true)) rules.insert(op->at.x());
    // The pair of alignments at a boundary decides where its rule lies. Left to left puts it a gap
    // before the next column, 1000 - 150 = 850; left to right puts it on the boundary at 2000;
    // right to centred moves the next column a gap on, to 3000 + 150 = 3150. The boundaries at
    // 5150 and 7150 have no rule.
    EXPECT_EQ(rules, (std::set<double>{x0 + 850, x0 + 2000, x0 + 3150, x0 + 4000, x0 + 6150}));

    auto at = [&](const QString& t) { return rec.findText(t)->at.x(); };
    const double tw = measure("t3", kSize);
    EXPECT_DOUBLE_EQ(at("列0"), x0);
    EXPECT_DOUBLE_EQ(at("t1"), x0 + 1000);
    EXPECT_DOUBLE_EQ(at("t2"), x0 + 3000 - measure("t2", kSize));
    // The gap after the right-aligned column shifts this one to 3150 … 4150, and the text is
    // centred within that.
    EXPECT_DOUBLE_EQ(at("t3"), x0 + 3150 + (1000 - tw) / 2);
    EXPECT_DOUBLE_EQ(at("t4"), x0 + 4150);
    EXPECT_EQ(rec.findText("t6"), nullptr);
    EXPECT_EQ(rec.findText("列6"), nullptr);
    // The last text ends at x0 + 8150, one gap short of the horizontal rules' end at x0 + 8300.
    EXPECT_DOUBLE_EQ(at("t7"), x0 + 8150 - measure("t7", kSize));

    // Horizontal rules span L … L + W + 100; the title is centred on 0 … L + W.
    for (const CanvasOp* op : lines(1, false)) {
        EXPECT_DOUBLE_EQ(op->at.x(), L);
        EXPECT_DOUBLE_EQ(op->to.x(), L + W + 100);
    }
    EXPECT_DOUBLE_EQ(at("收费明细表"), (L + W - measure("收费明细表", 16)) / 2);

    // Footer line: date at the table's indent, captions at fractions of W, page number ending at the right end.
    EXPECT_DOUBLE_EQ(at("打印日期2024-03-05"), x0);
    // The captions are placed from the paper's left edge, without L: W = 8300 gives 4150 here and
    // about 5533 for the next one.
    EXPECT_DOUBLE_EQ(at("审核"), W / 2);
    EXPECT_DOUBLE_EQ(at("制单"), W / 1.5);
    EXPECT_DOUBLE_EQ(at("第1页 ") + measure("第1页 ", kSize), L + W + 100);

    // Rows 1.5 lines apart with a rule between them; the bottom rule and the footer follow.
    const double y1 = textY("D1"), y2 = textY("D2");
    EXPECT_DOUBLE_EQ(y2 - y1, 1.5 * H);
    const auto horizontal = lines(1, false);
    ASSERT_EQ(horizontal.size(), 4u);   // top, heading, between the rows, bottom
    EXPECT_DOUBLE_EQ(horizontal[2]->at.y(), y1 + 1.25 * H);
    EXPECT_DOUBLE_EQ(horizontal[3]->at.y(), y2 + 1.25 * H);
    // The bottom rule lies 1.25 lines below the last row's top, and the footer another 1.25 lines
    // below that rule.
    EXPECT_DOUBLE_EQ(textY("第1页 "), y2 + 2.5 * H);
    for (const CanvasOp* op : lines(1, true)) {
        EXPECT_DOUBLE_EQ(op->at.y(), horizontal[0]->at.y());
        EXPECT_DOUBLE_EQ(op->to.y(), horizontal[3]->at.y());
    }
}

TEST_F(GridPrintingTest, WithoutRowRulesEveryPageStartsAQuarterLineBelowTheHeadings)
{
    fill(1);
    const int P = print(false, true);
    auto horizontal = lines(1, false);
    ASSERT_EQ(horizontal.size(), 4u);   // top, heading, total-row rule, bottom
    // The total-row rule stands above the last data row, here the single one. It lies 1.25 lines
    // under the heading rule and the row a quarter line lower, 1.5 lines in all.
    EXPECT_DOUBLE_EQ(horizontal[2]->at.y(), horizontal[1]->at.y() + 1.25 * H);
    EXPECT_DOUBLE_EQ(textY("D1"), horizontal[2]->at.y() + H / 4);

    // One row more than the capacity, so the last row alone opens page 2.
    fill(P + 1);
    rec.clear();
    print(false, false);
    const CanvasOp* second = nullptr;
    for (const CanvasOp& op : rec.ops())
        if (op.page == 2 && op.text == QStringLiteral("D%1").arg(P + 1)) second = &op;
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->at.y(), textY("D1"));
    // Index 1 is the rule under the headings, which are repeated on the second page.
    EXPECT_DOUBLE_EQ(lines(2, false)[1]->at.y() + H / 4, second->at.y());
}

TEST_F(GridPrintingTest, NoDataRowsPrintNothingAndAHugeFontStillTakesARowAPage)
{
    fill(0);
    // The capacity is reported even when there is nothing to print and no document is begun.
    EXPECT_GT(print(), 0);
    EXPECT_TRUE(rec.documents().empty());

    fill(3);
    // At 400 points the computed capacity is raised to one row, so three rows take three numbered
    // pages.
    EXPECT_EQ(print(true, false, 400), 1);
    EXPECT_EQ(rowsPerPage(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(pageNumbers(), QStringList({"第1页 ", "第2页 ", "第3页 "}));
}

TEST_F(GridPrintingTest, AFailureDiscardsTheDocument)
{
    fill(1);
    // The capacity is learned on the recorder; failing starts with the same default paper, so P +
    // 1 rows need the second page on which it throws.
    const int P = print();
    FailingCanvas failing;
    PrinterOverride overFailing(failing);
    fill(P + 1);
    EXPECT_THROW(print(), CanvasError);
    ASSERT_EQ(failing.documents().size(), 1u);
    EXPECT_TRUE(failing.documents()[0].killed);
    EXPECT_FALSE(failing.documents()[0].ended);

    int perPage = 0;
    // A sample width of 0 cannot serve as the divisor for scaling the columns and is refused with
    // an exception.
    EXPECT_THROW(PrintGrid(grid, "t", "s", kFace, kSize, 0, perPage, false, kGap, true), std::domain_error);
}

TEST_F(GridPrintingTest, APdfShowsTitleHeadingsAndFooter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.pdf");
    {
        PdfCanvas pdf(path);
        PrinterOverride overPdf(pdf);
        fill(2);
        grid.setTextMatrix(0, 1, "房号");
        grid.setTextMatrix(0, 2, "金额");
        print();
    }
    const QString text = PdfText(path);
    // These texts are looked up in what PdfText() extracts, so the block above must have closed
    // the canvas first.
    for (const char* expected : {"收费明细表", "房号", "金额", "打印日期2024-03-05", "审核", "制单", "第1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
