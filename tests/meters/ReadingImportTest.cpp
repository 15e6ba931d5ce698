// "抄表数导入": the sheet read on its own (sheet, heading row, month mark, columns by heading,
// numbers, dates), then through the reading screen (an exported workbook read back, refusals,
// rows left alone, the recalculation of the rows the workbook changed).
#include "ReadingScreenFixture.h"

#include "meters/ReadingImport.h"
#include "output/excel_export/GridExport.h"
#include "platform/FileDialog.h"
#include "platform/workbook/Workbook.h"

#include <QFile>

using namespace reading_grid;
using namespace reading_import;

namespace {

// A cell as a user would type it; "#n" stores the number n (a date serial, say).
void put(xl::Worksheet& sheet, int row, int col, const QString& text)
{
    // A leading "#" keeps the cell numeric instead of typed text, so "#45415" reaches the reader
    // as the serial number 45415, which it must turn into 2024-05-03 by itself.
    if (text.startsWith('#')) sheet.setNumber(row, col, text.mid(1).toDouble());
    else sheet.setTypedText(row, col, text);
}

// The lists count from 0 and the sheet from 1, so the first list lands in row 1 and its first text
// in column A. An empty list would leave its row blank.
void addRows(xl::Worksheet& sheet, const std::vector<QStringList>& rows)
{
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size(); ++c) put(sheet, r + 1, c + 1, rows[size_t(r)][c]);
}

// A missing value prints as "-", so an expected text can tell "nothing to write" apart from a
// number.
QString plain(const std::optional<Decimal>& value) { return value ? value->toPlainString() : QStringLiteral("-"); }

// Each change becomes "grid row|reading|off-peak reading|date". A sheet refused for its month
// gives the single text "other month", whatever changes it may hold.
QStringList changesOf(const ReadingSheet& sheet)
{
    if (sheet.otherMonth) return {"other month"};
    QStringList out;
    for (const ReadingRowChange& c : sheet.changes)
        out << QStringLiteral("%1|%2|%3|%4").arg(c.row).arg(plain(c.reading), plain(c.offPeak), c.date);
    return out;
}

// Passed in as today's date, which the reader gives to a row whose date cell is blank. The
// expected 2024-05-20 below comes from here and not from the clock.
const QDate kToday(2024, 5, 20);
// The title line as the export writes it. Its "202405" is the month mark that the reader compares
// with the month asked for.
const QString kTitle = QStringLiteral("管理处(小区):01 阳光 统计年月:202405");

} // namespace

TEST(ReadReadingSheetTest, ValuesComeFromTheGridsHeadingsAndGoToTheFirstRowOfTheirMeter)
{
    auto wb = xl::Workbook::create();
    // Exported without 表具属性 and 地址: column G is no longer this month's reading.
    addRows(wb.addSheet("抄见数输入"),
            {{kTitle},
             {"区域：01 阳光表具：电表月份：202405"},
             {" 序 ", " 表具 ", "业户", "上月平时抄见数", "本月平时抄见数 ", "上月谷时抄见数", "本月谷时抄见数", "抄表日期"},
             {"1", "H1【一号】", "陈", "100", "150", "", "", "2024/5/3"},
             {"2", "H2", "王", "100", "1O5", "", "30.5", "#45415"},
             {"3", "H3", "李", "200", "0", "", "", " "},
             {"4", "X9", "无", "1", "2", "", "", ""},
             {"5", "H4", "赵", "0", "200.50", "", "", "不是日期"},
             {"6", "H1【一号】", "陈", "100", "", "", "", "2024-05-06"},
             {"", "合计"},
             {"7", "H3", "李", "200", "999", "", "", ""}});
    // A meter's place in this list plus one is its grid row. H1【一号】 stands at rows 1 and 3, and
    // only row 1 may receive its values.
    const std::vector<QString> meters = {"H1【一号】", "H2", "H1【一号】", "H3", "H4", ""};
    // H1 takes 150 from its first line and the date from its second, whose blank reading does not
    // wipe the 150. H2's "1O5" has a letter O, so only its off-peak 30.5 goes in. H3's 0 counts as
    // no reading, and its later 999 stands below the totals line and is not taken. X9 matches no
    // meter. H4's date text passes through unchanged.
    EXPECT_EQ(changesOf(ReadReadingSheet(wb, kHouseholdSheet, "202405", meters, kToday)),
              QStringList({"1|150|-|2024-05-06", "2|-|30.5|2024-05-03", "4|-|-|2024-05-20", "5|200.5|-|不是日期"}));

    // A heading not found reads as blank.
    auto partial = xl::Workbook::create();
    // This sheet has no reading columns at all, yet its row still yields a change that carries the
    // date alone.
    addRows(partial.addSheet("抄见数"), {{kTitle}, {"序", "表具", "抄表日期"}, {"1", "H2", "2024-05-07"}});
    EXPECT_EQ(changesOf(ReadReadingSheet(partial, kMeterSheet, "202405", {"H2"}, kToday)),
              QStringList({"1|-|-|2024-05-07"}));
}

TEST(ReadReadingSheetTest, TheMonthMarkAboveTheHeadingRowDecides)
{
    // Each case builds its own workbook, so the rows above the heading and the month asked for are
    // all that decides between a refusal and the changes listed.
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        QString month;
        QStringList expected;
    };
    // The heading cell "序" marks the heading row. What stands above that row is searched for the
    // month, and what stands below it is data.
    const QStringList heading = {"序", "表具", "上月平时抄见数", "本月平时抄见数"};
    const QStringList data = {"1", "M", "1", "150"};
    const Case cases[] = {
        {"the month in the title", {{kTitle}, heading, data}, "202405", {"1|150|-|2024-05-20"}},
        {"another month", {{kTitle}, heading, data}, "202404", {"other month"}},
        {"an empty month", {{kTitle}, heading, data}, "", {"other month"}},
        {"the month below the heading only", {heading, {"202405", "M", "1", "150"}}, "202405", {"other month"}},
        // Without "序": fixed positions from row 1, no month test.
        {"no heading row", {{"1", "M", "1", "150", "", "7", "#45416"}, {"x", "N", "", "", "", "", ""}}, "202404",
         {"1|150|7|2024-05-04", "2|-|-|2024-05-20"}},
    };
    for (const Case& c : cases) {
        auto wb = xl::Workbook::create();
        addRows(wb.addSheet("抄见数"), c.rows);
        // In the case without a heading the values come from columns D, F and G: 150, 7 and the
        // serial 45416, which is 2024-05-04. The month 202404 is not tested there, and N's blank
        // cells give it today's date only.
        EXPECT_EQ(changesOf(ReadReadingSheet(wb, kMeterSheet, c.month, {"M", "N"}, kToday)), c.expected) << c.name;
    }
}

TEST(ReadReadingSheetTest, TheSheetNamedForReadingsIsReadWhereverItStands)
{
    auto wb = xl::Workbook::create();
    // Neither sheet has a heading row, so the month plays no part, and the value 111 or 150 alone
    // shows which sheet was read.
    addRows(wb.addSheet("汇总"), {{"1", "M", "1", "111"}});
    // The sheet's name only contains "抄见数" and it stands second, yet it wins over the sheet in
    // front of it.
    addRows(wb.addSheet("3月抄见数"), {{"1", "M", "1", "150"}});
    EXPECT_EQ(changesOf(ReadReadingSheet(wb, kMeterSheet, "202405", {"M"}, kToday)), QStringList({"1|150|-|2024-05-20"}));

    // With no sheet named for readings the first one is read, so 111 is expected and not 150.
    auto other = xl::Workbook::create();
    addRows(other.addSheet("汇总"), {{"1", "M", "1", "111"}});
    addRows(other.addSheet("Sheet2"), {{"1", "M", "1", "150"}});
    EXPECT_EQ(changesOf(ReadReadingSheet(other, kMeterSheet, "202405", {"M"}, kToday)), QStringList({"1|111|-|2024-05-20"}));
}

class ReadingImportTest : public ReadingScreenFixture {
protected:
    // Exports the grid in front as "输出至Excel" does, in the columns given (all by default).
    QString exportGrid(frm耗量输入& s, const QString& name, const QString& month = "202405", QList<int> columns = {})
    {
        const FlexGrid& g = *s.gridInFront();
        // The default has to be filled in here because the number of columns is known only from
        // the grid in front.
        if (columns.isEmpty())
            for (int c = 0; c < g.cols(); ++c) columns << c;
        const QString path = tempPath(name);
        // The month goes into the title as given, whatever month the grid was filled for. A test
        // can therefore export a May grid as an April workbook.
        excel_export::ExportGrid(g, {path, "管理处(小区):01 阳光 统计年月:" + month, "区域：01 阳光", "抄见数输入",
                                     QDate(2024, 5, 20), columns});
        return path;
    }
    QString workbook(const QString& name, const std::vector<QStringList>& rows)
    {
        auto wb = xl::Workbook::create();
        addRows(wb.addSheet("抄见数输入"), rows);
        const QString path = tempPath(name);
        wb.saveAs(path);
        return path;
    }
    // Runs "抄表数导入" on the file and answers the messages shown.
    QStringList import(frm耗量输入& s, const QString& path)
    {
        // The messages of an earlier import would otherwise be returned together with this one's.
        messages_.clear();
        FileDialogScript dialog;
        // An empty path scripts no answer, which stands for a user who closes the dialog without
        // choosing a file.
        if (!path.isEmpty()) dialog.answer(path);
        s.Command6_Click();
        if (!path.isEmpty()) {
            EXPECT_EQ(dialog.requests().size(), 1u);
            // EXPECT_EQ does not stop the test, so the list is checked again before its first
            // element is used.
            if (!dialog.requests().empty()) { EXPECT_EQ(dialog.requests()[0].filter, "电子表|*.xlsx"); }
        }
        return messages_.texts();
    }
    // The data rows' cells, the totals row left out.
    static QStringList rowsOf(const FlexGrid& g, std::initializer_list<int> cols)
    {
        QStringList out;
        // Row 0 holds the headings. The totals row is known by its caption in column 1, not by its
        // position, so the result counts data rows only.
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 1) != kTotalsCaption) out << QString::fromStdString(cells(g, r, cols));
        return out;
    }
};

TEST_F(ReadingImportTest, AnExportedWorkbookIsReadBackAndItsRowsWorkedOut)
{
    // Typed on one screen and exported without 表具属性 and 地址.
    auto typed = open();
    FlexGrid& t = *typed->MSFlexGrid1;
    // The cells are set in the grid and not saved, so the second screen can learn of 180 and 350.5
    // only through the workbook.
    t.setTextMatrix(1, kNow, "180");
    t.setTextMatrix(1, kDate, "2024/5/3");
    t.setTextMatrix(3, kNow, "350.5");
    QList<int> columns;
    // Leaving two columns out moves those behind them to the left, so the import succeeds only if
    // it finds its columns by their headings.
    for (int c = 0; c < kHouseholdColumns; ++c)
        if (c != kAttribute && c != kAddress) columns << c;
    const QString path = exportGrid(*typed, "typed.xlsx", "202405", columns);

    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    EXPECT_EQ(import(*s, path), QStringList{"202405月份 电表 抄表数据导入成功!"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation);
    // 陈: 2 × 80 × 0.5 + 2.35 at "角"; 王: the workbook's 150 read again; 李: 150.5 × 0.5 and a
    // surcharge of 0.04 × 150.5.
    EXPECT_EQ(rowsOf(g, {kNow, kDate, kConsumption, kOffPeakConsumption, kTotal, kAmount, kSurcharge}),
              QStringList({"180|2024-05-03|80|0|80|82.4|", "150|2024-05-03|50|0|50|25.0|",
                           "350.5|2024-05-03|150.5|0|150.5|75.3|6.0"}));
    // The totals row follows the imported rows: 82.4 + 25.0 + 75.3 = 182.70, and 6.0 is the only
    // surcharge.
    EXPECT_EQ(cells(g, 4, {kMeter, kAmount, kSurcharge}), "合计|182.70|6.00");
}

TEST_F(ReadingImportTest, ABilledRowAndRowsTheWorkbookLeavesAloneKeepTheirCells)
{
    // The mark has to be in the database before the screen opens, since the grid takes it over
    // when it is filled.
    exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {wangReading_});
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // A value that does not follow from the row's readings. Working the row out again would
    // replace it, so its survival shows that a date alone starts no recalculation.
    g.setTextMatrix(3, kConsumption, "77");
    const QStringList before = rowsOf(g, {kNow, kDate, kConsumption, kAmount, kSurcharge});
    const QString path = workbook("billed.xlsx", {{kTitle},
                                                  {"序", "表具", "本月平时抄见数", "本月谷时抄见数", "抄表日期"},
                                                  {"1", "H2", "170", "", "2024-05-04"},
                                                  {"2", "H1【一号】", "1O5", "", "2024-05-04"},
                                                  {"3", "H3", "", "", "2024-05-04"}});
    // The import reports success although two of the three workbook rows change nothing.
    EXPECT_EQ(import(*s, path), QStringList{"202405月份 电表 抄表数据导入成功!"});
    // 王's billed row and 陈's row without a number stay; 李 gets the date only, its typed
    // consumption kept.
    QStringList after = before;
    // Index 2 is the third data row, 李's. Its date is the one difference allowed from the cells
    // noted before the import.
    after[2].replace("2024-05-03", "2024-05-04");
    EXPECT_EQ(rowsOf(g, {kNow, kDate, kConsumption, kAmount, kSurcharge}), after);
    EXPECT_EQ(g.textMatrix(2, kBilled), "是");
}

TEST_F(ReadingImportTest, RefusedWorkbooksLeaveTheGridAsItWas)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    const QStringList before = rowsOf(g, {kNow, kDate, kConsumption, kAmount});
    // The same grid under a title that says 202404, so the month mark alone is what gets it
    // refused.
    const QString april = exportGrid(*s, "april.xlsx", "202404");
    const QString damaged = tempPath("damaged.xlsx");
    const QString legacy = tempPath("old.xls");
    {
        // The block closes both files at its end, which writes their contents to disk before an
        // import opens them.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The opening bytes are those of a zip archive, as an xlsx file has, but no archive
        // follows. The file gets past a look at its start and fails only when it is really read.
        f.write("PK\x03\x04 not a workbook at all");
        QFile l(legacy);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    }
    const QString otherMonth = "选择的抄表数据文件不是导入年月的抄表数据，\n请重新选择导入数据文件或导入年月！";

    EXPECT_EQ(import(*s, ""), QStringList{"您没有选择要导入的抄表数据Excel文件！"});
    {
        // A dialog that fails is answered like one closed without a choice. The button is pressed
        // directly here because import() sets up a dialog script of its own.
        FileDialogScript failing;
        failing.failNext("对话框不可用");
        messages_.clear();
        s->Command6_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"您没有选择要导入的抄表数据Excel文件！"});
    }
    EXPECT_EQ(import(*s, april), QStringList{otherMonth});
    // The month the grid was filled for decides, not the box.
    s->Text1->clear();
    EXPECT_EQ(import(*s, april), QStringList{otherMonth});
    for (const QString& path : {damaged, legacy}) {
        const QStringList texts = import(*s, path);
        // The assertion stops the test before texts[0] is read from an empty list.
        ASSERT_EQ(texts.size(), 1) << path.toStdString();
        EXPECT_TRUE(texts[0].startsWith("1004")) << texts[0].toStdString();
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    }
    // One comparison after all the refusals is enough, since a cell changed by an earlier one
    // would still differ here.
    EXPECT_EQ(rowsOf(g, {kNow, kDate, kConsumption, kAmount}), before);

    // The box emptied, a workbook of the grid's month still goes in.
    const QString may = workbook("may.xlsx", {{kTitle}, {"序", "表具", "本月平时抄见数"}, {"1", "H2", "160"}});
    EXPECT_EQ(import(*s, may), QStringList{"202405月份 电表 抄表数据导入成功!"});
    EXPECT_EQ(g.textMatrix(2, kNow), "160");
}

TEST_F(ReadingImportTest, NonHouseholdMetersGetReadingsDatesAndTotalsWithTheirMultiplier)
{
    addMeter("P", 1, {}, "泵房");
    // The multiplier is set before the screen opens so that the grid is filled with it.
    exec("UPDATE 电表设置 SET 倍率 = 2 WHERE 电表编号 = 'M'");
    auto s = open();
    // In Qt setChecked does not emit clicked, so the click handler is called by hand to bring the
    // non-household grid to the front.
    s->Check2->setChecked(true);
    s->Check2_Click();
    FlexGrid& g = *s->MSFlexGrid2;
    // The rows below are addressed by number, so the test stops here if the meters stand in
    // another order.
    ASSERT_EQ(rowsOf(g, {kMeterText}), QStringList({"M 【总表】", "P 【泵房】"}));
    // P gets a date but no reading. The 9 must therefore stay, and P's total of 0 shows that it
    // was not worked into the row either.
    g.setTextMatrix(2, kMeterConsumption, "9");
    // Without "序": the export's fixed positions, from row 1.
    const QString path = workbook("meters.xlsx", {{"1", "M 【总表】", "0", "150", "0", "30", ""},
                                                  {"2", "P 【泵房】", "", "", "", "", "2024/5/9"}});
    EXPECT_EQ(import(*s, path), QStringList{"202405月份 电表 非业户抄表数据导入成功!"});
    // M: 150 − 0 and 30 − 0 give the two consumptions, and (150 + 30) × 2 = 360 is the total. Its
    // blank date cell becomes 2024-05-20.
    EXPECT_EQ(rowsOf(g, {kMeterNow, kMeterOffPeak, kMeterDate, kMeterConsumption, kMeterOffPeakConsumption,
                         kMeterMultiplier, kMeterTotal}),
              QStringList({"150|30|2024-05-20|150|30|2|360", "||2024-05-09|9||1|0"}));

    // An empty grid in front imports nothing and asks for no file.
    auto empty = std::make_unique<frm耗量输入>();
    // The script holds no answer and serves only to count requests: the import has to stop before
    // it opens the dialog.
    FileDialogScript dialog;
    messages_.clear();
    empty->Command6_Click();
    EXPECT_TRUE(dialog.requests().empty());
    EXPECT_TRUE(messages_.texts().isEmpty());
}
