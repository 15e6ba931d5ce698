// The month-on-month screen through its controls, its grid against a hand-written GROUP BY, its
// line chart and its export.
#include "EnergyChartFixture.h"

#include "meters/charts/EnergyCharts.h"
#include "meters/charts/frm能耗环比分析图表.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "Openpyxl.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QJsonArray>
#include <QLineSeries>
#include <QMap>
#include <QTemporaryDir>
#include <QValueAxis>

namespace {

// Drives the analysis form by setting its controls and calling its click handlers, then compares
// grid, chart, preview and exported workbook with each other and with the seeded readings. SetUp
// seeds meters and readings, prepare fills in the filter, Command3_Click runs the analysis into
// MSFlexGrid1 and the screen chart, and Command4_Click and Command6_Click then work from that
// result. The shown messages pile up in messages_, so a test clears it before checking the next
// step. This helper returns the line series in chart order, which the tests match against grid
// rows by index.
std::vector<QLineSeries*> lines(const QChart& chart)
{
    std::vector<QLineSeries*> out;
    for (QAbstractSeries* s : chart.series())
        if (auto* line = qobject_cast<QLineSeries*>(s)) out.push_back(line);
    return out;
}

} // namespace

// Seeds readings that should count beside others that differ from them in one respect, such as
// level, year, month, office or kind. A filter dropped from the analysis therefore changes a
// checked figure instead of passing unnoticed.
class MonthOnMonthTest : public EnergyChartFixture {
protected:
    void SetUp() override
    {
        EnergyChartFixture::SetUp();
        // Only 0003 and 0004 are added here. The attribute list is expected to hold four entries,
        // so 0001 and 0002 come from the base fixture, and its SetUp has to run first.
        addAttribute("0003", "照明", 0);
        addAttribute("0004", "空调", 0);
        addMeter("M1", 1, {}, "一号总表");
        // A and C share attribute 0002 on level 2, so a row has to sum over meters: March is 200 +
        // 100 + 90 = 390.
        addMeter("A", 2, "M1", {}, "0002");
        addMeter("B", 2, "M1", {}, "0003");
        addMeter("C", 2, "M1", {}, "0002");
        addMeter("D", 2, "M1", {}, "0001");           // unticked in the tests, largest month
        // Same attribute as A but one level down. Were the level ignored, April of 0002 would read
        // 7210.5 instead of 210.5.
        addMeter("AA", 3, "A", {}, "0002");           // another level
        addReading("M1", "202603", "9000");
        // The last two arguments are the normal and the valley part; both count, giving 300 for
        // this reading.
        addReading("A", "202603", "200", "100");
        addReading("A", "202604", "210.5");
        // The valley part must survive the Null beside it: May of 0002 is 0 + 20 + 40 = 60.
        addReading("A", "202605", "", "20");          // a Null normal part
        addReading("C", "202603", "90");
        addReading("C", "202605", "40");
        addReading("B", "202603", "150", "", "电表", "01", 10);   // the multiplier is not applied
        addReading("B", "202605", "150");
        addReading("D", "202604", "5000");
        addReading("AA", "202604", "7000");
        // From here on, each reading falls outside exactly one filter. Letting in the 水表 reading,
        // for example, would turn April's 210.5 into 243.5, and letting in office 04 would turn
        // the 0 of 0003 into 80.
        addReading("A", "202503", "120");             // another year
        addReading("A", "202606", "1000");            // after the range
        addReading("B", "202604", "80", "", "电表", "04");   // another office
        addReading("A", "202604", "33", "", "水表");         // another kind
    }
    // Office 01, kind 电表, level 2, the attributes ticked by list position, year 2026.
    void prepare(frm能耗环比分析图表& form, std::initializer_list<int> ticked, const QString& from, const QString& to)
    {
        // The order matters: the kind fills the attribute list, and choosing the office fills the
        // levels for the kind selected at that moment. List2 has no entry 1 to select before both
        // are chosen.
        choose(form.Combo1, "电表");
        choose(form.Combo2, "01 ");
        form.List2->setListIndex(1);
        // Positions count from 0 over the attribute codes in order, so 1 is 0002 and position 0,
        // attribute 0001, stays unticked.
        for (int i : ticked) form.List1->setSelected(i, true);
        // The months are typed rather than picked, which lets a test enter "1" or "13".
        form.Combo4->setEditText(from);
        form.Combo5->setEditText(to);
    }
    // Fixes today in April 2026, from which the form takes its initial year 2026 and both initial
    // months 04. As a member it is in place before a test body constructs its form.
    FixedClock clock_{QDateTime(QDate(2026, 4, 20), QTime(9, 0))};
};

// Runs one form through its refusals in the order the analysis checks them: office, attributes,
// order of the months, number of months. Later steps build on the state left by earlier ones, so
// the steps can't be reordered freely.
TEST_F(MonthOnMonthTest, ListsAndChecks)
{
    frm能耗环比分析图表 form;
    EXPECT_EQ(form.windowTitle(), "能耗环比分析图表");
    EXPECT_EQ(form.Combo3->Text(), "2026");
    EXPECT_EQ(form.Combo3->ListCount(), 84);
    EXPECT_EQ(form.Combo4->Text(), "04");
    EXPECT_EQ(form.Combo5->Text(), "04");
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1), QStringList({"序|表具属性|起始月份|截止月份|能耗数量"}));
    choose(form.Combo1, "电表");
    ASSERT_EQ(form.List1->ListCount(), 4);
    EXPECT_EQ(form.List1->List(1), "0002 分户【业户用】");
    EXPECT_EQ(form.List2->ListCount(), 0) << "no office chosen";

    // No attribute is ticked either, yet no message appears: the missing office ends the run
    // before the attribute check.
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << "no office: nothing";
    choose(form.Combo2, "01 ");
    EXPECT_EQ(form.List2->List(1), "2 第2层级表具");
    EXPECT_EQ(form.List2->ItemData(1).toInt(), 2);
    EXPECT_EQ(form.List2->ListIndex(), 0);
    // The levels are filled when an office is chosen, not when the kind changes, so the three
    // entries remain.
    choose(form.Combo1, "水表");
    EXPECT_EQ(form.List2->ListCount(), 3) << "another kind leaves the levels as they were";
    choose(form.Combo1, "电表");

    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选表具属性!"}));
    // In Qt setChecked emits no clicked signal, so the handler is called by hand once the new
    // state is set.
    form.Check1->setChecked(true);
    form.Check1_Click();
    for (int i = 0; i < form.List1->ListCount(); ++i) EXPECT_TRUE(form.List1->Selected(i));

    form.List2->setListIndex(1);
    form.resize(1200, 900);
    // The visibility and focus checks below need a shown, active window; hasFocus is false in an
    // inactive one.
    form.show();
    QApplication::setActiveWindow(&form);
    struct Case {
        QString from, to, message;
    };
    // The range counts both ends: 05 to 06 is 6 - 5 + 1 = 2 months and refused, 05 to 07 is 3 and
    // passes. Equal and reversed months fail earlier, with the other message. The case "1" to "3"
    // has to stay last, because the checks after the loop read its result.
    for (const Case& c : {Case{"04", "04", "环比截至月份必须大于环比开始月份!"}, Case{"07", "05", "环比截至月份必须大于环比开始月份!"},
                          Case{"05", "06", "环比月份数必须是连续三个月及以上的能耗数据!"}, Case{"05", "07", {}},
                          Case{"1", "3", {}}}) {
        SCOPED_TRACE((c.from + "-" + c.to).toStdString());
        // Moves the focus away first, so that finding it on Combo4 afterwards proves the refusal
        // put it there and not the previous case.
        form.Command1->setFocus();
        form.Combo4->setEditText(c.from);
        form.Combo5->setEditText(c.to);
        messages_.clear();
        form.Command3_Click();
        EXPECT_EQ(messages_.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        // The waiting label must be gone whether the run was refused or completed.
        EXPECT_FALSE(form.Label2->isVisible());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages_.shown().front().title, "系统提示");
            EXPECT_TRUE(form.Combo4->hasFocus());
        }
    }
    // textMatrix returns the heading with its trailing padding, which the rows from chartGridRows
    // come without.
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(0, 2), "01月能耗        ") << "a typed 1 reads 01";

    // An office without meters of the kind: the analysis only hides the preview.
    form.Command4_Click();
    // The preview has to be open here, or its being hidden after the next analysis would prove
    // nothing.
    ASSERT_TRUE(form.Picture8->isVisible());
    choose(form.Combo2, "04 ");
    EXPECT_EQ(form.List2->ListCount(), 0);
    messages_.clear();
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_FALSE(form.Picture8->isVisible());
    // A heading plus the four attributes ticked through Check1.
    EXPECT_EQ(form.MSFlexGrid1->rows(), 5) << "the last result stays";
}

// Takes the expected cells from a query of its own, then pins a few of them as literals so that
// the query and the form can't agree on a wrong figure.
TEST_F(MonthOnMonthTest, RowsEqualAHandWrittenGroupBy)
{
    frm能耗环比分析图表 form;
    prepare(form, {1, 2, 3}, "03", "05");
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(form.mAttributeCodeList, QStringList({"0002", "0003", "0004"}));

    // Keyed by attribute code followed by month, such as "0002202603" for 390.
    QMap<QString, QString> sums;
    Decimal largest;
    // The query doesn't restrict the attributes: the maximum has to cover the unticked 0001 too,
    // while the rows below pick out just the ticked codes.
    for (const Row& r : db().query(
             "SELECT m.属性, r.年月, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) FROM 单元抄表信息 r "
             "JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = '01' AND r.表具种类 = '电表' AND m.类型 = 2 "
             "AND r.年月 BETWEEN '202603' AND '202605' GROUP BY m.属性, r.年月")) {
        sums[r.text(0) + r.text(1)] = plain(r.value(2));
        const Decimal sum(AmountOrZero(r.value(2), "t", "c"));
        // The difference has a positive mantissa exactly when sum is the greater of the two.
        if (sum.minus(largest).mantissa() > 0) largest = sum;
    }
    QStringList expected{"序|表具属性|03月能耗|04月能耗|05月能耗"};
    const std::pair<QString, QString> ticked[] = {{"0002", "分户【业户用】"}, {"0003", "照明"}, {"0004", "空调"}};
    int n = 0;
    for (const auto& [code, label] : ticked) {
        QStringList cells{QString::number(++n), label};
        // A month without readings has no group in the query; the default "0" stands in for it, as
        // for 0003 in April.
        for (const char* month : {"202603", "202604", "202605"}) cells << sums.value(code + month, "0");
        expected << cells.join('|');
    }
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1), expected);
    EXPECT_EQ(expected[1], "1|分户【业户用】|390|210.5|60");
    EXPECT_EQ(expected[3], "3|空调|0|0|0") << "a ticked attribute without readings";
    EXPECT_EQ(form.mMaxMonthTotal.toPlainString(), largest.toPlainString());
    EXPECT_EQ(form.mMaxMonthTotal.toPlainString(), "5000") << "the unticked attribute of the level sets the axis";
    // The largest month plus a fifth of it: 5000 + 5000 / 5.
    EXPECT_DOUBLE_EQ(form.mAxisTop, 6000);
    EXPECT_EQ(form.mAxisBottom, 0);

    for (int r = 1; r < form.MSFlexGrid1->rows(); ++r) {
        SCOPED_TRACE(r);
        const VbColor colour = form.MSFlexGrid1->cellBackColor(r, 1);
        int entry = -1;
        // Finds the first palette entry with the row's colour; entry stays -1 if the colour isn't
        // from the palette.
        for (int i = 0; i < kChartPaletteSize && entry < 0; ++i)
            if (form.chartPalette[size_t(i)].vb() == colour) entry = i;
        EXPECT_GE(entry, 0);
        EXPECT_LE(entry, 180);
        EXPECT_EQ(form.MSFlexGrid1->cellBackColor(r, 4), colour) << "one colour across the row";
        EXPECT_EQ(form.MSFlexGrid1->cellBackColor(r, 0), 0u);
    }
    // The month headings are centred while the figures below them are set to the right.
    EXPECT_EQ(form.MSFlexGrid1->fixedAlignment(2), flex::AlignCenterCenter);
    EXPECT_EQ(form.MSFlexGrid1->colAlignment(2), flex::AlignRightCenter);

    // The chart: a line per row in its colour, the axis to M + M / C, the values labelled.
    const auto drawn = lines(form.screenChart());
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Line i belongs to grid row i + 1, since row 0 holds the headings.
        EXPECT_EQ(drawn[i]->pen().color(), toQColor(form.MSFlexGrid1->cellBackColor(int(i) + 1, 2)));
        EXPECT_EQ(drawn[i]->pen().width(), 2);
        EXPECT_EQ(drawn[i]->count(), 3);
    }
    EXPECT_DOUBLE_EQ(drawn[0]->at(1).y(), 210.5);
    auto* categories = qobject_cast<QBarCategoryAxis*>(form.screenChart().axes(Qt::Horizontal).front());
    EXPECT_EQ(categories->categories(), QStringList({"03月", "04月", "05月"}));
    auto* values = qobject_cast<QValueAxis*>(form.screenChart().axes(Qt::Vertical).front());
    EXPECT_DOUBLE_EQ(values->min(), 0);
    EXPECT_DOUBLE_EQ(values->max(), 6000);
    // Six ticks make five steps of 1200 from 0 to 6000.
    EXPECT_EQ(values->tickCount(), 6) << "C = 5 grid lines above the month axis";
    // Nine points but five labels: April of 0003 and all three months of 0004 are 0. The labels
    // run line by line, not month by month.
    EXPECT_EQ(energy::ValueLabelTexts(form.screenChart()), QStringList({"390", "210.5", "60", "150", "150"}))
        << "every value but 0, as the grid shows it";
}

// Separates the three things an analysis leaves behind: the grid and the stored result follow the
// latest run, while the screen chart keeps the last run that had data.
TEST_F(MonthOnMonthTest, NoDataKeepsTheChartAndThePreviewCopiesTheResult)
{
    frm能耗环比分析图表 form;
    form.resize(1200, 900);
    form.show();
    form.Command4_Click();
    EXPECT_FALSE(form.Picture8->isVisible()) << "no result yet";
    prepare(form, {1, 2}, "03", "05");
    form.Command3_Click();
    // Kept to compare with the preview now and with the screen chart after the run without data.
    const QStringList labels = energy::ValueLabelTexts(form.screenChart());
    ASSERT_FALSE(labels.isEmpty());

    form.Command4_Click();
    ASSERT_TRUE(form.Picture8->isVisible());
    // Both names point to one widget, so hiding or showing either affects the other.
    EXPECT_EQ(form.Picture8, form.Picture7);
    EXPECT_EQ(form.Label6->text(), "能耗环比分析趋势图");
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid2), chartGridRows(*form.MSFlexGrid1));
    // Compares cell by cell, headings included, so the preview must carry over the colours already
    // assigned.
    for (int r = 0; r < form.MSFlexGrid1->rows(); ++r)
        for (int c = 0; c < form.MSFlexGrid1->cols(); ++c)
            EXPECT_EQ(form.MSFlexGrid2->cellBackColor(r, c), form.MSFlexGrid1->cellBackColor(r, c)) << r << "," << c;
    EXPECT_EQ(form.MSFlexGrid2->cellAlignment(1, 2), flex::AlignRightCenter);
    EXPECT_EQ(form.MSFlexGrid2->fixedAlignment(4), flex::AlignCenterCenter);
    EXPECT_EQ(lines(form.previewChart()).size(), 2u);
    EXPECT_EQ(energy::ValueLabelTexts(form.previewChart()), labels);
    // Four fifths of the height above the status bar. The integer division comes first, so 876
    // pixels give 175 * 4 = 700 where the exact value is 700.8; the tolerance of 1 covers such
    // rounding.
    EXPECT_LE(std::abs(form.Picture8->height() - (form.height() - form.StatusBar1->height()) / 5 * 4), 1);
    form.Image1_Click(0);
    EXPECT_FALSE(form.Picture8->isVisible());

    form.Combo3->setEditText("2011");
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"无画图所需的数据!"}));
    // The grid is already rewritten with zeros when the message appears, although the chart beside
    // it is left alone.
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1).mid(1), QStringList({"1|分户【业户用】|0|0|0", "2|照明|0|0|0"}));
    EXPECT_EQ(form.mAxisTop, 0);
    EXPECT_EQ(energy::ValueLabelTexts(form.screenChart()), labels) << "the old chart stays";
    EXPECT_EQ(lines(form.screenChart()).size(), 2u);

    form.Command4_Click();
    ASSERT_TRUE(form.Picture8->isVisible());
    // The preview is drawn from the latest result and doesn't fall back on the older chart still
    // on screen.
    EXPECT_TRUE(form.previewChart().series().isEmpty()) << "a preview without data draws the axes only";
    EXPECT_EQ(form.previewChart().axes().size(), 2);
}

TEST_F(MonthOnMonthTest, TypedMonthsAndAQuotedKind)
{
    // Added before the form runs; no other seeded reading falls in January 2026, so the 9 can only
    // come from month "1" being matched as 01.
    addReading("A", "202601", "9");
    frm能耗环比分析图表 form;
    prepare(form, {1}, "1", "3");
    form.Command3_Click();
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1).mid(1), QStringList({"1|分户【业户用】|9|0|390"})) << "a typed 1 counts January";

    // 11 to 13 spans three months and so passes both month checks.
    form.Combo4->setEditText("11");
    form.Combo5->setEditText("13");
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"无画图所需的数据!"}));
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(0, 4), "13月能耗        ");
    // Months 11 and 12 read 0 for want of readings, whereas the cell of month 13 isn't filled at
    // all.
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1).mid(1), QStringList({"1|分户【业户用】|0|0|"})) << "month 13 stays empty";

    // The apostrophe in the kind's name would end a string literal early if a query had it pasted
    // in, so the kind has to reach the lists and the analysis intact.
    InsertMeterKind(db(), "电'表", {});
    addAttribute("0005", "引'号", 0, "电'表");
    addMeter("Q1", 1, {}, {}, "0005", 1, "01", "电'表");
    addReading("Q1", "202603", "7", {}, "电'表");
    // A new form, constructed after the kind was inserted, so that its list can offer it.
    frm能耗环比分析图表 quoted;
    choose(quoted.Combo1, "电'表");
    // Choosing the office selects the first level by itself, and Q1 is on level 1, so List2 needs
    // no setting here.
    choose(quoted.Combo2, "01 ");
    quoted.List1->setSelected(0, true);
    quoted.Combo4->setEditText("03");
    quoted.Combo5->setEditText("05");
    messages_.clear();
    quoted.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(chartGridRows(*quoted.MSFlexGrid1).mid(1), QStringList({"1|引'号|7|0|0"}));
    EXPECT_EQ(lines(quoted.screenChart()).size(), 1u);
}

// The controls are changed after the analysis, and the file name, the heading lines and the
// figures must still describe the analysed year, months and office.
TEST_F(MonthOnMonthTest, ExportKeepsTheLinesOfTheResultShown)
{
    QTemporaryDir dir;
    frm能耗环比分析图表 form;
    FileDialogScript files;
    form.Command6_Click();
    EXPECT_TRUE(files.requests().empty()) << "nothing before an analysis";
    prepare(form, {1, 2}, "03", "05");
    form.Command3_Click();
    // The export is run with the preview open.
    form.Command4_Click();
    // From here the year, start month and office on screen disagree with the result shown in the
    // grid.
    form.Combo3->setEditText("2020");
    form.Combo4->setEditText("01");
    form.Combo2->setListIndex(form.Combo2->ListCount() - 1);

    form.Command6_Click();
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].fileName, "能耗环比数据2026年03至05月");
    EXPECT_EQ(files.requests()[0].filter, "电子表(*.xlsx)|*.xlsx");
    // No answer has been scripted yet, so the dialog counts as cancelled.
    EXPECT_EQ(messages_.texts(), QStringList({"您取消了导出操作！"}));

    // Answered without an extension; the workbook is read back below as 环比.xlsx.
    files.answer(dir.filePath("环比"));
    messages_.clear();
    form.Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"能耗环比数据导出成功！"}));
    EXPECT_TRUE(form.Command2->isEnabled() && form.Command3->isEnabled() && form.Command4->isEnabled());
    EXPECT_EQ(form.Label2->text(), "正在分析,请稍等......");
    // Reads the saved file with openpyxl, independently of the code that wrote it. Row 5 is the
    // first data row. A fill is reported by the last six digits of its colour, without the alpha
    // part, or as null if the cell has none.
    const QJsonObject r = RunOpenpyxl(QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({'lines': [ws['A1'].value, ws['A2'].value, ws['A3'].value],
                  'merges': sorted(str(r) for r in ws.merged_cells.ranges),
                  'row5': [ws.cell(5, k).value for k in range(1, 6)], 'format': ws['D5'].number_format,
                  'fills': [ws.cell(5, k).fill.fgColor.rgb[-6:] if ws.cell(5, k).fill.fill_type == 'solid' else None for k in (1, 2, 5)]},
                 ensure_ascii=False))
)PY"),
                                      {dir.filePath("环比.xlsx")});
    EXPECT_EQ(r["lines"].toArray(), QJsonArray({"能耗环比分析趋势数据", " 管理处: 阳光", " 环比年度: 2026年   月份: 03 至 05 月"}));
    // The title spans all five columns, that is number, attribute and three months.
    EXPECT_EQ(r["merges"].toArray(), QJsonArray({"A1:E1", "A2:D2", "A3:D3"}));
    // The cell itself stores 211, not 210.5 under a rounding format. The row number is text while
    // the amounts are numbers.
    EXPECT_EQ(r["row5"].toArray(), QJsonArray({"1", "分户【业户用】", 390, 211, 60})) << "210.5 as #0";
    EXPECT_EQ(r["format"].toString(), "#0");
    // Brings Qt's "#rrggbb" into openpyxl's form: no "#", capital letters.
    const QString colour = toQColor(form.MSFlexGrid1->cellBackColor(1, 1)).name().mid(1).toUpper();
    // The number column has no fill, matching its uncoloured cells on screen.
    EXPECT_EQ(r["fills"].toArray(), QJsonArray({QJsonValue(), colour, colour}));
}
