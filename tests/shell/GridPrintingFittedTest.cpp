/*
 * Prints a FlexGrid through PrintGridFitted on canvases that record what is drawn, and checks page
 * breaks, merged cells, positions, the question about narrow paper and the handling of a failure.
 * The fixture installs its recorder as the printer, so a test fills the grid, sets a paper size,
 * prints and reads the recorded operations back. Counted data rows are recognised by a first cell
 * beginning with D, and positions start from the first line drawn on a page. Recorded output stays
 * until rec.clear(), so a test that prints again after a document clears it first.
 */
#include "FailingCanvas.h"
#include "PdfText.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/canvas/PrinterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/Globals.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const QString kFittedFace = QStringLiteral("宋体");
constexpr double kFittedSize = 9;
// Data rows are expected at this height too: fill() sets it on row 0 alone, yet the positions
// below step by it for each row.
constexpr double kRow = 300;   // the heading row's height

class GridPrintingFittedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company name is a global that outlives the test, so it is saved here and put back in
        // TearDown().
        savedCompany_ = gCompanyName;
        gCompanyName = "东方物业公司";
        grid.setFont(QFont(kFittedFace, int(kFittedSize)));
    }
    void TearDown() override { gCompanyName = savedCompany_; }

    // Column texts row by row; widths 1500 twips unless given.
    void fill(const std::vector<QStringList>& dataRows, const std::vector<int>& widths = {1500, 1500, 1500})
    {
        // The counts come first because the heights, widths and texts below need existing rows and
        // columns. One row more than the data is made for the headings.
        grid.setCols(int(widths.size()));
        grid.setRows(1 + int(dataRows.size()));
        grid.setRowHeight(0, int(kRow));
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setColWidth(c, widths[size_t(c)]);
            grid.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
        }
        for (size_t r = 0; r < dataRows.size(); ++r)
            for (int c = 0; c < dataRows[r].size(); ++c) grid.setTextMatrix(int(r) + 1, c, dataRows[r][c]);
    }
    // The first cells D1 to Dn are what dataRowsPerPage() counts; x and y keep the other columns
    // out of that count.
    std::vector<QStringList> numbered(int n)
    {
        std::vector<QStringList> rows;
        for (int i = 1; i <= n; ++i) rows.push_back({QStringLiteral("D%1").arg(i), "x", "y"});
        return rows;
    }
    // Paper just tall enough for `slotCount` row slots: the heading band, the footer and the reserve
    // as the procedure estimates them, plus that many rows.
    void paperFor(int slotCount, double width = 12000)
    {
        // Five slots add 5 * (300 + 45) = 1725 twips to the bands and text heights. The final 100
        // twips are slack, too small for a further slot of 345.
        const double hh = HeaderHeight(true, kFittedFace, kFittedSize);
        const double fh = FooterHeight(true, kFittedFace, kFittedSize);
        const double th = rec.TextHeight("的");
        rec.setPaperSizeTwips(width, hh + fh + 4 * th + slotCount * (kRow + 45) + 100);
    }
    void print(const QString& subtitle = "2024年3月", bool signatures = true, int omitted = 0)
    {
        // Measured before the call, in the font the canvas has at that moment; the merge test
        // centres its expected texts with it.
        th0 = rec.TextHeight("的");
        PrintGridFitted(grid, 1, "欠收汇总表", subtitle, signatures, omitted);
    }
    std::map<int, int> dataRowsPerPage() const
    {
        // A page without data rows gets no entry, so comparing whole maps also catches rows on an
        // unexpected page.
        std::map<int, int> n;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Text && op.text.startsWith('D')) ++n[op.page];
        return n;
    }
    std::vector<const CanvasOp*> texts(const QString& text) const
    {
        std::vector<const CanvasOp*> out;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Text && op.text == text) out.push_back(&op);
        return out;
    }
    // The top of row slot 1 on a page: the first line drawn there is the heading row's top edge.
    double slotTop(int page) const
    {
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Line && op.page == page) return op.at.y() + kRow;
        return -1;
    }
    // Centred in single precision, as the procedure does.
    double leftFor(double width) const { return (float(rec.ScaleWidth()) - float(width)) / 2; }
    // On 12000 twip paper, three columns of 1500 give (12000 - 4500) / 2 = 3750.
    double left() const { return leftFor(tableWidth()); }
    // Sums all the grid's columns, so a test that omits some must pass the printed width to
    // leftFor() itself.
    double tableWidth() const
    {
        double w = 0;
        for (int c = 0; c < grid.cols(); ++c) w += grid.colWidth(c);
        return w;
    }

    RecordingCanvas rec;
    // Refers to rec and must be declared after it, so that it is destroyed while rec still exists.
    PrinterOverride over{rec};
    // Fixes the day that the footer prints as 2024-03-05.
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
    MessageScript messages;
    FlexGrid grid;
    double th0 = 0;

private:
    QString savedCompany_;
};

// The heading row uses one slot, so five slots leave four data rows and nine rows break as 4, 4
// and 1. Eight and four rows check that an exactly full page is not followed by an empty one.
TEST_F(GridPrintingFittedTest, APageHoldsOneRowLessThanItsSlots)
{
    const struct { int rows; std::map<int, int> perPage; } cases[] = {
        {9, {{1, 4}, {2, 4}, {3, 1}}},
        {8, {{1, 4}, {2, 4}}},
        {4, {{1, 4}}},
    };
    for (const auto& k : cases) {
        rec.clear();
        fill(numbered(k.rows));
        paperFor(5);
        print();
        ASSERT_EQ(rec.documents().size(), 1u);
        EXPECT_TRUE(rec.documents()[0].ended);
        EXPECT_EQ(rec.documents()[0].pages, int(k.perPage.size()));
        EXPECT_EQ(dataRowsPerPage(), k.perPage) << k.rows;
        // Every page has its header band and its footer, at the bottom of its last row.
        const auto companies = texts("东方物业公司");
        const auto footers = texts("打印日期 2024-03-05");
        ASSERT_EQ(companies.size(), k.perPage.size());
        ASSERT_EQ(footers.size(), k.perPage.size());
        for (const auto& [page, count] : k.perPage) {
            EXPECT_EQ(companies[size_t(page - 1)]->page, page);
            EXPECT_EQ(footers[size_t(page - 1)]->page, page);
            // On the last page of the nine rows count is 1: the table ends 300 twips under
            // slotTop() and the footer starts one text height lower.
            const double bottom = slotTop(page) + kRow * count;
            EXPECT_DOUBLE_EQ(footers[size_t(page - 1)]->at.y(), bottom + rec.TextHeight("的")) << page;
        }
        EXPECT_TRUE(rec.texts().filter("第").isEmpty());   // no page numbers
    }
    // Printing leaves the grid's cursor on the last cell; the last case has four data rows and
    // three columns.
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(GridPrintingFittedTest, MergeColumnsJoinEqualCellsWithinAPage)
{
    // Four rows fit a page, so page 1 holds A, A, A, B and page 2 holds a, A and two blanks. The X
    // run of six rows is cut by the page break into four and two. The comparison respects case, so
    // a and A stay apart.
    fill({{"A", "X", "Z"}, {"A", "X", "Z"}, {"A", "X", "Z"}, {"B", "X", "Z"},
          {"a", "X", "Z"}, {"A", "X", "Z"}, {"", "Y", "Z"}, {"", "Y", "Z"}});
    grid.setMergeCol(0, true);
    grid.setMergeCol(1, true);
    paperFor(5);
    print();
    ASSERT_EQ(rec.documents()[0].pages, 2);
    const double T1 = slotTop(1), T2 = slotTop(2), H = kRow;
    auto ys = [&](const QString& text) {
        std::vector<std::pair<int, double>> out;
        for (const CanvasOp* op : texts(text)) out.emplace_back(op->page, op->at.y());
        return out;
    };
    using Placed = std::vector<std::pair<int, double>>;
    // A run prints its text once, centred over the joined height: three rows make 900 twips, so A
    // lies (900 - th0) / 2 below T1.
    EXPECT_EQ(ys("A"), (Placed{{1, T1 + (3 * H - th0) / 2}, {2, T2 + H + (H - th0) / 2}}));
    EXPECT_EQ(ys("B"), (Placed{{1, T1 + 3 * H + (H - th0) / 2}}));
    EXPECT_EQ(ys("a"), (Placed{{2, T2 + (H - th0) / 2}}));
    EXPECT_EQ(ys("X"), (Placed{{1, T1 + (4 * H - th0) / 2}, {2, T2 + (2 * H - th0) / 2}}));
    EXPECT_EQ(ys("Y"), (Placed{{2, T2 + 2 * H + (2 * H - th0) / 2}}));
    // Column 2 is not marked for merging, so its equal cells all print.
    EXPECT_EQ(texts("Z").size(), 8u);

    // Top edges in the merge column: none inside a run; empty cells stay separate.
    const double L = left();
    // Picks horizontal lines exactly one 1500 twip column long, from the first data row down. The
    // heading's top edge is left out by its position, the bottom rule by its length.
    auto tops = [&](int page, double x) {
        std::set<double> out;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Line && op.page == page && op.at.y() == op.to.y() && op.at.x() == x
                && op.to.x() == x + 1500 && op.at.y() >= slotTop(page))
                out.insert(op.at.y());
        return out;
    };
    EXPECT_EQ(tops(1, L), (std::set<double>{T1, T1 + 3 * H}));
    EXPECT_EQ(tops(2, L), (std::set<double>{T2, T2 + H, T2 + 2 * H, T2 + 3 * H}));
    EXPECT_EQ(tops(1, L + 1500), (std::set<double>{T1}));
    EXPECT_EQ(tops(2, L + 1500), (std::set<double>{T2, T2 + 2 * H}));
}

// The question comes when the columns are wider than the paper, not when they just fill it: 3 *
// 4000 = 12000 passes, 12001 asks.
TEST_F(GridPrintingFittedTest, TooNarrowPaperAsksFirst)
{
    fill(numbered(2), {4000, 4000, 4000});
    paperFor(10, 12000);
    print();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(rec.documents().size(), 1u);

    fill(numbered(2), {4000, 4000, 4001});
    rec.clear();
    // The answer is set before printing, since the box takes it while print() runs. Yes ends the
    // call without a document.
    messages.answer(vb::vbYes);
    print();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\n是否要修改打印设置？");
    EXPECT_EQ(messages.shown()[0].title, "系统提示");
    EXPECT_EQ(messages.shown()[0].style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_TRUE(rec.documents().empty());

    // No prints anyway. The table is still centred, so its left edge falls off the paper at (12000
    // - 12001) / 2 = -0.5, and the text starts 45 twips further in.
    messages.answer(vb::vbNo);
    print();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_EQ(texts("D2").size(), 1u);
    EXPECT_DOUBLE_EQ(texts("D1")[0]->at.x(), -0.5 + 45);
}

TEST_F(GridPrintingFittedTest, OmittedColumnsAlignmentsAndFooter)
{
    fill({{"D1", "中", "12.50", "hidden1", "hidden2"}}, {1500, 2000, 2500, 1000, 1000});
    grid.setColAlignment(1, flex::AlignCenterCenter);
    grid.setColAlignment(2, flex::AlignRightCenter);
    paperFor(10);
    print("", true, 2);
    // The last two columns are omitted, so the table is centred by 1500 + 2000 + 2500 = 6000
    // twips.
    const double Wt = 6000, L = leftFor(Wt);
    EXPECT_EQ(rec.findText("hidden1"), nullptr);
    EXPECT_EQ(rec.findText("列3"), nullptr);

    // Text widths depend on the canvas's current font, so the font of the cells is set again
    // before measuring.
    rec.setFontName(kFittedFace);
    rec.setFontSize(kFittedSize);
    rec.setFontBold(false);
    EXPECT_DOUBLE_EQ(rec.findText("D1")->at.x(), L + 45);
    // The centred data cell is expected at the left padding of its column, just like the
    // left-aligned one.
    EXPECT_DOUBLE_EQ(rec.findText("中")->at.x(), L + 1500 + 45);
    EXPECT_DOUBLE_EQ(rec.findText("12.50")->at.x(), L + 6000 - rec.TextWidth("12.50") - 45);
    EXPECT_DOUBLE_EQ(rec.findText("列2")->at.x(), L + 3500 + (2500 - rec.TextWidth("列2")) / 2);

    // The table's right edge follows the last printed column, the bottom rule spans it.
    std::set<double> verticals;
    for (const CanvasOp& op : rec.ops())
        if (op.kind == CanvasOp::Kind::Line && op.at.x() == op.to.x()) verticals.insert(op.at.x());
    EXPECT_EQ(verticals, (std::set<double>{L, L + 1500, L + 3500, L + 6000}));

    const QString date = "打印日期 2024-03-05";
    const QString caption = "审核                制单              ";
    EXPECT_DOUBLE_EQ(rec.findText(date)->at.x(), L + Wt - rec.TextWidth(date));
    // Dividing the free width by 2.5 rather than 2 places the captions left of the centre: 5000
    // free twips would start them at 2000.
    EXPECT_DOUBLE_EQ(rec.findText(caption)->at.x(), (rec.ScaleWidth() - rec.TextWidth(caption)) / 2.5);
    EXPECT_DOUBLE_EQ(rec.findText(caption)->at.y(), rec.findText(date)->at.y());

    // Without a subtitle the heading rule lies one line below the blank line under the title.
    rec.setFontSize(16);
    const double title = rec.findText("欠收汇总表")->at.y();
    const double blankLine = title + 2 * rec.TextHeight("中");
    rec.setFontSize(kFittedSize);
    // slotTop() adds the heading row's height, so subtracting kRow gives the heading's top rule
    // again.
    EXPECT_DOUBLE_EQ(slotTop(1) - kRow, blankLine + rec.TextHeight("中"));

    // Cleared so that the captions of the first print cannot be found. Without signatures the
    // captions go, but the date stays.
    rec.clear();
    print("", false, 2);
    EXPECT_EQ(rec.findText(caption), nullptr);
    EXPECT_NE(rec.findText(date), nullptr);
}

TEST_F(GridPrintingFittedTest, NoDataPrintsNothingAShortPageStillTakesARowAndAFailureDiscards)
{
    fill({});
    paperFor(5);
    print();
    EXPECT_TRUE(rec.documents().empty());

    fill(numbered(3));
    // The paper is too short for the bands, yet a page still takes one row; with none the rows
    // could not be used up.
    rec.setPaperSizeTwips(12000, 1000);
    print();
    EXPECT_EQ(dataRowsPerPage(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(texts("打印日期 2024-03-05").size(), 3u);

    FailingCanvas failing;
    // This later override takes the place of the fixture's. At one row a page, the second row
    // needs a second page, where beginPage() throws.
    PrinterOverride overFailing(failing);
    failing.setPaperSizeTwips(12000, 1000);
    EXPECT_THROW(print(), CanvasError);
    ASSERT_EQ(failing.documents().size(), 1u);
    EXPECT_TRUE(failing.documents()[0].killed);
}

TEST_F(GridPrintingFittedTest, APdfShowsCompanyTitleHeadingsAndFooter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fitted.pdf");
    {
        // Canvas and override end with this block, before the file is read. The override is
        // declared second and so is destroyed first, while the canvas still exists.
        PdfCanvas pdf(path);
        PrinterOverride overPdf(pdf);
        fill({{"甲", "乙", "丙"}});
        grid.setTextMatrix(0, 1, "房号");
        grid.setTextMatrix(0, 2, "欠收金额");
        PrintGridFitted(grid, 1, "欠收汇总表", "2024年3月", true, 0);
    }
    const QString text = PdfText(path);
    for (const char* expected : {"东方物业公司", "欠收汇总表", "房号", "欠收金额", "打印日期 2024-03-05", "审核", "制单"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
