// The chart pages as printed and the chart workbooks as an independent reader sees them.
#include "meters/charts/ChartPrinting.h"
#include "meters/charts/ChartWorkbook.h"
#include "platform/canvas/RecordingCanvas.h"
#include "Openpyxl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Three columns 600, 1500, 900 wide; rows 300 high.
ChartPage chartTestPage(const ChartStrip& strip, int dataRows)
{
    // The picture's 820 × 322 pixels correspond to 12300 × 4830 twips at 15 twips a pixel, which
    // is where chartHeight and the expected chart position come from.
    ChartPage page;
    page.title = QStringLiteral("能耗同比分析直方图");
    page.titleFont = {QStringLiteral("微软雅黑"), 12, true};
    page.strip = strip;
    page.chart = QImage(820, 322, QImage::Format_RGB32);
    page.chart.fill(Qt::white);
    page.chartHeight = 4830;
    page.colWidths = {600, 1500, 900};
    // Row 0 is the bold header, so the table has dataRows + 1 rows, and dataRows = 0 still leaves
    // a header.
    for (int r = 0; r <= dataRows; ++r) {
        page.rowHeights.push_back(300);
        std::vector<ChartPageCell> row;
        for (int c = 0; c < 3; ++c)
            row.push_back({r == 0 ? QStringLiteral("H%1").arg(c) : QStringLiteral("R%1C%2").arg(r).arg(c),
                           {QStringLiteral("宋体"), 9, r == 0}});
        page.cells.push_back(std::move(row));
    }
    return page;
}

// Collects the ruled lines of one page in the order they were drawn, which the callers rely on
// when they index the result. A line counts as horizontal when both ends share the same y; the
// rest land in the other group. The pointers refer to entries of canvas.ops(), so they must not be
// used after the canvas is gone or has recorded more.
std::vector<const CanvasOp*> pageRules(const RecordingCanvas& canvas, bool horizontal, int page = 1)
{
    std::vector<const CanvasOp*> out;
    for (const CanvasOp& op : canvas.ops())
        if (op.kind == CanvasOp::Kind::Line && op.page == page && (op.at.y() == op.to.y()) == horizontal) out.push_back(&op);
    return out;
}

} // namespace

TEST(ChartPrinting, TitleChartAndRuledTableOfEachStrip)
{
    struct Case {
        ChartStrip strip;
        double base;
        int dataRows;
    };
    // Each base is the strip's first two numbers plus the chart height: 420 + 450 + 4830 = 5700
    // and 450 + 450 + 4830 = 5730. The last case has no data rows and checks that the header alone
    // is still ruled.
    for (const Case& c : {Case{{420, 450, 75}, 5700, 2}, Case{{450, 450, 45}, 5730, 2}, Case{{450, 450, 45}, 5730, 0}}) {
        // The sum differs for each case (5702, 5732, 5730), so a failure message tells which one
        // ran.
        SCOPED_TRACE(c.base + c.dataRows);
        RecordingCanvas canvas;
        PrintChartPage(canvas, chartTestPage(c.strip, c.dataRows));
        ASSERT_EQ(canvas.documents().size(), 1u);
        EXPECT_TRUE(canvas.documents()[0].ended);
        EXPECT_EQ(canvas.documents()[0].pages, 1);
        const double w = canvas.ScaleWidth();

        const CanvasOp* title = canvas.findText(QStringLiteral("能耗同比分析直方图"));
        ASSERT_TRUE(title);
        // TextWidth measures in the canvas's current font, and printing the table has changed it
        // since the title was drawn. The title's font must be set again before its centred
        // position can be worked out.
        canvas.setFontName(QStringLiteral("微软雅黑"));
        canvas.setFontSize(12);
        canvas.setFontBold(true);
        // Both strips put the title at the same height: 420 + 75 and 450 + 45 are both 495.
        EXPECT_DOUBLE_EQ(title->at.y(), c.strip.top + c.strip.labelTop);
        EXPECT_NEAR(title->at.x(), (w - canvas.TextWidth(title->text)) / 2, 1e-6);
        EXPECT_EQ(title->font.name, "微软雅黑");
        EXPECT_TRUE(title->font.bold);
        EXPECT_EQ(title->font.size, 12);

        const CanvasOp* chart = nullptr;
        for (const CanvasOp& op : canvas.ops())
            if (op.kind == CanvasOp::Kind::Picture) chart = &op;
        ASSERT_TRUE(chart);
        // The chart is centred by its width of 12300 and then moved 200 to the right, the same
        // inset the table's texts have.
        EXPECT_NEAR(chart->at.x(), (w - 12300) / 2 + 200, 1e-6);
        EXPECT_DOUBLE_EQ(chart->at.y(), 930);

        // The table is centred by its total width, 600 + 1500 + 900 = 3000.
        const double left = (w - 3000) / 2;
        const CanvasOp* header = canvas.findText("H1");
        ASSERT_TRUE(header);
        // H1 starts after the first column's 600. Texts are inset by 200 and rules by 150, so a
        // text stands 50 to the right of its column's rule.
        EXPECT_NEAR(header->at.x(), left + 200 + 600, 1e-6) << "text positions are not rounded";
        EXPECT_DOUBLE_EQ(header->at.y(), c.base + 200);
        EXPECT_TRUE(header->font.bold);
        if (c.dataRows > 0) {
            const CanvasOp* cell = canvas.findText("R2C2");
            ASSERT_TRUE(cell);
            EXPECT_DOUBLE_EQ(cell->at.y(), c.base + 600 + 200);
            EXPECT_FALSE(cell->font.bold);
        }

        const auto across = pageRules(canvas, true);
        ASSERT_EQ(int(across.size()), c.dataRows + 2) << "one per row and one 300 below the last";
        for (int r = 0; r <= c.dataRows; ++r) {
            // Rules are rounded to whole twips while texts are not, so the expected values must be
            // rounded in the same way before the exact comparison.
            EXPECT_EQ(across[size_t(r)]->at, QPointF(std::round(left + 150), std::round(c.base + 150 + 300 * r)));
            EXPECT_EQ(across[size_t(r)]->to.x(), std::round(left + 150 + 3000));
        }
        // The closing rule is placed relative to the last row's rule, with no row of its own.
        EXPECT_EQ(across.back()->at.y(), across[across.size() - 2]->at.y() + 300);

        const auto down = pageRules(canvas, false);
        ASSERT_EQ(down.size(), 4u) << "one per column and the right border";
        // With two data rows this is 900: the rules down start at 5850 for base 5700, the closing
        // rule lies at 6750, and the rules down run 100 further, to 6850.
        const double height = 300.0 * (c.dataRows + 1);
        // The offsets are the inset 150 plus the widths of the columns to the left: 0, 600 and
        // 2100.
        const double xs[] = {std::round(left + 150), std::round(left + 750), std::round(left + 2250)};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(down[size_t(k)]->at, QPointF(xs[k], std::round(c.base + 150)));
            EXPECT_EQ(down[size_t(k)]->to.y(), std::round(c.base + 150) + height + 100);
        }
        // The right border stands 40 short of the last column's end, so the rules across reach a
        // little beyond it.
        EXPECT_EQ(down[3]->at.x(), xs[2] + 900 - 40);
        EXPECT_EQ(down[3]->to.y(), down[2]->to.y());
    }
}

TEST(ChartPrinting, TallTableContinuesUnderItsHeader)
{
    RecordingCanvas canvas;
    // Sixty data rows and the header need 61 × 300 = 18300 twips, which does not fit under the
    // chart and forces a second page.
    PrintChartPage(canvas, chartTestPage({450, 450, 45}, 60));
    ASSERT_EQ(canvas.documents().size(), 1u);
    EXPECT_EQ(canvas.documents()[0].pages, 2);
    const double bottom = canvas.ScaleHeight();
    int headers = 0;
    int lastOnFirst = 0;
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind != CanvasOp::Kind::Text) continue;
        if (op.text == "H0") {
            ++headers;
            if (op.page == 2) { EXPECT_DOUBLE_EQ(op.at.y(), 50) << "the repeated header's rule is on the top margin"; }
        }
        // Takes the row number out of a first-column text: "R12C0" has five characters, and mid(1,
        // 2) gives "12". The header "H0" does not end with "C0" and is left out.
        if (op.text.endsWith("C0") && op.page == 1) lastOnFirst = op.text.mid(1, op.text.size() - 3).toInt();
        EXPECT_LT(op.at.y(), bottom);
    }
    EXPECT_EQ(headers, 2);
    // The break must fall inside the data, with at least two rows before it and one after it, or
    // the checks on the next row would prove nothing.
    ASSERT_GT(lastOnFirst, 1);
    ASSERT_LT(lastOnFirst, 60);
    const CanvasOp* next = canvas.findText(QStringLiteral("R%1C0").arg(lastOnFirst + 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
    // On the second page the repeated header takes the first 300, and the text stands 50 below its
    // rule.
    EXPECT_DOUBLE_EQ(next->at.y(), 350);
    EXPECT_TRUE(canvas.findText("R60C2"));
    for (int page : {1, 2}) {
        const auto across = pageRules(canvas, true, page);
        // The header counts on both pages. If row 40 were the last on page 1, that page would have
        // 41 rows and the second 21, each with one closing rule more.
        const int rowsOnPage = page == 1 ? lastOnFirst + 1 : 60 - lastOnFirst + 1;
        EXPECT_EQ(int(across.size()), rowsOnPage + 1);
        const auto down = pageRules(canvas, false, page);
        ASSERT_EQ(down.size(), 4u);
        EXPECT_EQ(down[0]->to.y() - down[0]->at.y(), 300.0 * rowsOnPage + 100);
        // The last row's upper rule is the one held against the page end; the closing rule after
        // it is not checked.
        EXPECT_LE(across[across.size() - 2]->at.y(), bottom);
    }
    EXPECT_EQ(pageRules(canvas, true, 2).front()->at.y(), 0);
}

namespace {

// Builds a workbook with a header, two data rows and a total. Cutting to three columns drops the
// month values, which leaves a table that ends with the year.
ChartWorkbook chartTestBook(bool wholeNumbers, bool fillLastRow, int cols)
{
    ChartWorkbook book;
    book.title = QStringLiteral("能耗年度同比分析数据");
    book.officeEntry = QStringLiteral("01 阳光 花园");
    book.periodLine = QStringLiteral(" 同比月份: 03 至 04 月");
    // The leading columns counted here are expected left-aligned: the year is among them with
    // whole numbers and right-aligned otherwise.
    book.textColumns = wholeNumbers ? 3 : 2;
    book.wholeNumbers = wholeNumbers;
    book.fillLastRow = fillLastRow;
    // The trailing blanks matter, because the column width is three times the header's length:
    // "03月能耗" with its eight blanks has 13 characters and gives 39.
    const QStringList headers{QStringLiteral("序  "), QStringLiteral("表具属性      "), QStringLiteral("年度"),
                              QStringLiteral("03月能耗        ")};
    book.headers = headers.mid(0, cols);
    // The values probe the rounding: 2.5 and -2.5 are exact halves, and 10.49 must go down to 10.
    book.rows = {QStringList({"1", "分户", "2026", "2.5"}).mid(0, cols), QStringList({"2", "照明", "2025", "-2.5"}).mid(0, cols),
                 QStringList({"3", "合计", "", "10.49"}).mid(0, cols)};
    book.rowColours = {QColor(200, 150, 130), QColor(130, 200, 150), QColor(150, 130, 200)};
    book.chart = QImage(40, 20, QImage::Format_RGB32);
    book.chart.fill(Qt::red);
    return book;
}

// Runs a Python script on the finished file and returns what it prints as one JSON object. The
// sheet has the title and two lines in rows 1 to 3, the header in row 4 and the data in rows 5 to
// 7, and the script reads those fixed rows.
QJsonObject readChartBook(const QString& path, int cols)
{
    // Picture anchors are read straight from the drawing XML, where rows and columns count from 0.
    // Colours are cut to their last six hex digits to drop the alpha part, and widths to whole
    // numbers.
    static const QString script = QStringLiteral(R"PY(
import json, re, sys, zipfile, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
def anchors(path):
    z = zipfile.ZipFile(path)
    out = []
    for name in z.namelist():
        if name.startswith('xl/drawings/drawing') and name.endswith('.xml'):
            for m in re.finditer(r'<xdr:from><xdr:col>(\d+)</xdr:col>.*?<xdr:row>(\d+)</xdr:row>', z.read(name).decode()):
                out.append([int(m.group(2)), int(m.group(1))])
    return out
def fill(c):
    return c.fill.fgColor.rgb[-6:] if c.fill.fill_type == 'solid' else None
cols = int(sys.argv[2])
out = {'merges': sorted(str(r) for r in ws.merged_cells.ranges),
       'texts': [ws.cell(r, 1).value for r in range(1, 5)],
       'headers': [ws.cell(4, k).value for k in range(1, cols + 1)],
       'widths': [int(ws.column_dimensions[openpyxl.utils.get_column_letter(k)].width) for k in range(1, cols + 1)],
       'rows': [[ws.cell(r, k).value for k in range(1, cols + 1)] for r in range(5, 8)],
       'formats': [ws.cell(5, k).number_format for k in range(1, cols + 1)],
       'align': [ws.cell(5, k).alignment.horizontal for k in range(1, cols + 1)] + [ws['A1'].alignment.horizontal, ws['A2'].alignment.horizontal, ws.cell(4, 1).alignment.horizontal],
       'fills': [[fill(ws.cell(r, k)) for k in range(1, cols + 1)] for r in range(4, 8)],
       'fonts': [str(x) for x in [ws['A1'].font.name, bool(ws['A1'].font.b), ws['A2'].font.name, ws['A2'].font.sz, ws.cell(7, cols).font.name, ws.cell(7, cols).font.sz]],
       'borders': [ws.cell(r, cols).border.left.style for r in (3, 4, 7, 8)],
       'pictures': anchors(sys.argv[1])}
print(json.dumps(out, ensure_ascii=False))
)PY");
    return RunOpenpyxl(script, {path, QString::number(cols)});
}

// Turns a JSON array into texts so that it can be compared with a QStringList: null becomes "-"
// and 3.0 becomes "3". A numeric cell and a text cell with the same digits therefore look alike.
// The script turns the font values into texts itself, hence "True" and "10.0".
QStringList jsonTexts(const QJsonValue& v)
{
    QStringList out;
    for (const auto& e : v.toArray()) out << (e.isNull() ? QStringLiteral("-") : e.isDouble() ? QString::number(e.toDouble()) : e.toString());
    return out;
}

} // namespace

TEST(ChartWorkbook, LayoutAsReadBack)
{
    QTemporaryDir dir;
    struct Case {
        bool wholeNumbers;
        bool fillLastRow;
        int cols;
    };
    for (const Case& c : {Case{true, true, 4}, Case{false, false, 4}, Case{false, false, 3}}) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.wholeNumbers).arg(c.fillLastRow).arg(c.cols).toStdString());
        // The number at the end is 5, 4 or 3, so the cases write to separate files in the same
        // folder.
        const QString chosen = dir.filePath(QStringLiteral("v.1/能耗年度同比数据03至04月%1").arg(c.cols + int(c.wholeNumbers)));
        QDir().mkpath(dir.filePath("v.1"));
        const QString written = ExportChartWorkbook(chosen, chartTestBook(c.wholeNumbers, c.fillLastRow, c.cols));
        EXPECT_EQ(written, chosen + ".xlsx") << "a name without extension gets .xlsx; the folder's dot stays";
        ASSERT_TRUE(QFile::exists(written));
        const QJsonObject r = readChartBook(written, c.cols);
        // The last column's letter: D for four columns, C for three. Only the title's merge
        // follows it; the two lines below span A to D in either case.
        const QString last = QString(QChar(u'A' + c.cols - 1));
        EXPECT_EQ(jsonTexts(r["merges"]), QStringList({"A1:" + last + "1", "A2:D2", "A3:D3"}));
        EXPECT_EQ(jsonTexts(r["texts"]), QStringList({"能耗年度同比分析数据", " 管理处: 阳光 花园", " 同比月份: 03 至 04 月", "序  "}));
        EXPECT_EQ(jsonTexts(r["widths"]), QStringList({"9", "30", "6", "39"}).mid(0, c.cols)) << "3 × the header's length";
        EXPECT_EQ(jsonTexts(r["fonts"]), QStringList({"微软雅黑", "True", "微软雅黑", "10.0", "微软雅黑", "10.0"}));
        // Rows 3, 4, 7 and 8 are probed, so the borders must begin at the header and end with the
        // last row.
        EXPECT_EQ(jsonTexts(r["borders"]), QStringList({"-", "thin", "thin", "-"}));
        const QJsonArray pictures = r["pictures"].toArray();
        ASSERT_EQ(pictures.size(), 1);
        // Counted from 0, row 9 is the sheet's row 10, which is R + 6 for R = 4.
        EXPECT_EQ(pictures[0].toArray(), QJsonArray({9, 0})) << "A(R + 6) with R = 4 grid rows";
        const QStringList fills4 = jsonTexts(r["fills"].toArray()[0]);
        EXPECT_EQ(fills4, QStringList(c.cols, "C0C0FF"));
        // The row colour 200, 150, 130 is C89682 in hex; the first column stays without a fill.
        const QStringList firstRow = jsonTexts(r["fills"].toArray()[1]);
        EXPECT_EQ(firstRow.first(), "-");
        EXPECT_EQ(firstRow.last(), "C89682");
        const QStringList lastRow = jsonTexts(r["fills"].toArray()[3]);
        EXPECT_EQ(lastRow.last(), c.fillLastRow ? "9682C8" : "-");
        // With three columns neither branch applies, since the month value they look at has been
        // cut off.
        if (c.wholeNumbers) {
            EXPECT_EQ(jsonTexts(r["rows"].toArray()[0]), QStringList({"1", "分户", "2026", "3"}));
            EXPECT_EQ(jsonTexts(r["rows"].toArray()[1]), QStringList({"2", "照明", "2025", "-3"})) << "halves away from zero";
            EXPECT_EQ(jsonTexts(r["rows"].toArray()[2]).last(), "10");
            EXPECT_EQ(jsonTexts(r["formats"]).last(), "#0");
            EXPECT_EQ(jsonTexts(r["align"]).mid(0, 3), QStringList({"left", "left", "left"}));
        } else if (c.cols == 4) {
            EXPECT_EQ(jsonTexts(r["rows"].toArray()[0]), QStringList({"1", "分户", "2026", "2.5"})) << "texts as the grid shows them";
            EXPECT_EQ(jsonTexts(r["align"]).mid(0, 4), QStringList({"left", "left", "right", "right"}));
        }
        // The entries after the columns are those of the title, the office line and the header.
        EXPECT_EQ(jsonTexts(r["align"]).mid(c.cols), QStringList({"center", "left", "center"}));
    }
}

// The leading number is dropped from an office entry only up to the first blank, and an entry
// without one is kept whole.
TEST(ChartWorkbook, OfficeLineAndUnwritableFolder)
{
    EXPECT_EQ(OfficeLine("01 阳光 花园"), " 管理处: 阳光 花园");
    EXPECT_EQ(OfficeLine("阳光"), " 管理处: 阳光");
    QTemporaryDir dir;
    // An ordinary file stands where a folder would be needed, so creating the path fails whatever
    // rights the user running the test has.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_ANY_THROW(ExportChartWorkbook(dir.filePath("file/sub/x.xls"), chartTestBook(true, true, 4)));
    EXPECT_FALSE(QFile::exists(dir.filePath("file/sub/x.xlsx")));
}
