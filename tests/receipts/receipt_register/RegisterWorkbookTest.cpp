/*
 * Writes register grids to xlsx files and reads the saved files back cell by cell, so the checks
 * cover what a user would open. The first two tests hand a grid and its settings straight to
 * WriteRegisterWorkbook. The fixture further down runs ExportRegisterWorkbook instead, with
 * scripted file dialogs and message boxes around it. The grid counts rows and columns from 0 and
 * the sheet from 1, with the headings on sheet row 4: grid row 1, column 3 is therefore read at
 * sheet cell (5, 4).
 */
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/workbook/Workbook.h"
#include "receipts/receipt_register/RegisterWorkbook.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fill expected on the heading row and the totals row, but not on the data rows between them.
const QColor kShade(192, 192, 255);

// A grid as a screen leaves it: headings in row 0, data rows, the totals row last.
void fillGrid(FlexGrid& grid, const QStringList& headings, const std::vector<QStringList>& rows)
{
    grid.setCols(int(headings.size()));
    // One more than the rows given, for the headings in row 0.
    grid.setRows(int(rows.size()) + 1);
    for (int c = 0; c < headings.size(); ++c) {
        grid.setTextMatrix(0, c, headings[c]);
        // Gives each column a different width, so that a width written to the wrong column is
        // noticed.
        grid.setColWidth(c, 1100 + 110 * c);
    }
    // A row may be shorter than the headings. Its remaining cells are not set, as in the totals
    // rows below.
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) grid.setTextMatrix(int(r) + 1, c, rows[r][c]);
}

// Sorted as text, so that the checks do not depend on the order in which the ranges were merged.
QStringList mergedA1(xl::Worksheet& sheet)
{
    QStringList out;
    for (const xl::CellRange& r : sheet.mergedRanges()) out << r.toA1();
    out.sort();
    return out;
}

const QDate kMayFirst(2024, 5, 1);
const QDate kMayLast(2024, 5, 31);

} // namespace

TEST(RegisterWorkbookTest, UsageCountsKeepTheirLayoutFormatsAndTotals)
{
    QTemporaryDir dir;
    FlexGrid grid;
    // The headings end in a blank, which must survive into the sheet. The last two columns have no
    // heading and hold codes that are not meant for the file.
    fillGrid(grid, {"序 ", "管理处 ", "票据类型 ", "票据入库单 ", "开票数量 ", "开票金额 ", "开票税额 ", "查看 ", "", ""},
             {{"1", "一区", "普通收据", "000123", "2", "150.00", "9.00", "明细", "PT", "01"},
              {"", "合计", "", "", "2", "150.00", "9.00"}});
    const RegisterWorkbookSettings settings = ReceiptUsageWorkbookSettings("票据使用数量统计", kMayFirst, kMayLast);
    EXPECT_EQ(settings.proposedName, "票据使用数量表_20240501-20240531");
    const QString path = dir.filePath("counts.xlsx");
    std::vector<int> progress;
    WriteRegisterWorkbook(path, grid, settings, [&](int row) { progress.push_back(row); });
    // The callback gets the grid row, starting at 1: the heading row is not reported but the
    // totals row is.
    EXPECT_EQ(progress, std::vector<int>({1, 2}));

    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet& sheet = book.sheet(0);
    // The title spans one cell past the table; the date line is the third row, the second is empty.
    EXPECT_EQ(mergedA1(sheet), QStringList({"A1:H1", "A3:D3"}));
    EXPECT_EQ(sheet.text(1, 1), "票据使用数量统计");
    EXPECT_TRUE(sheet.value(2, 1).isEmpty());
    EXPECT_EQ(sheet.text(3, 1), " 开票日期: 2024-05-01 至 2024-05-31");
    EXPECT_EQ(sheet.text(4, 4), "票据入库单 ");
    EXPECT_TRUE(sheet.value(4, 8).isEmpty()) << "查看 is not written";
    // Sheet column 2 is grid column 1, set to 1100 + 110 = 1210, which gives a width of 11.
    EXPECT_DOUBLE_EQ(sheet.columnWidth(2), (1100 + 110) / 110.0);

    // Has to stay text, since as a number it would lose its leading zeros and become 123.
    EXPECT_EQ(sheet.value(5, 4), xl::CellValue::text("000123"));
    // Counts and amounts must arrive as real numbers, not as the text the grid holds, with the
    // number format deciding how they look.
    EXPECT_EQ(sheet.value(5, 5), xl::CellValue::number(2));
    EXPECT_EQ(sheet.numberFormat(5, 5), "#0");
    EXPECT_EQ(sheet.value(5, 6), xl::CellValue::number(150));
    EXPECT_EQ(sheet.numberFormat(5, 6), "#0.00");
    EXPECT_EQ(sheet.format(5, 7).hAlign, xl::HAlign::Right);
    EXPECT_EQ(sheet.value(5, 1), xl::CellValue::number(1));
    EXPECT_EQ(sheet.text(6, 2), "合计");
    EXPECT_EQ(sheet.value(6, 5), xl::CellValue::number(2));

    // Columns 1 and 7 are the first and last ones written, so the formats are checked at both ends
    // of the table.
    for (int col : {1, 7}) {
        EXPECT_EQ(sheet.format(4, col).fillColor(), kShade) << col;
        EXPECT_EQ(sheet.format(6, col).fillColor(), kShade) << col;
        EXPECT_EQ(sheet.format(6, col).border.bottom.line, xl::BorderLine::Thin) << col;
        EXPECT_EQ(sheet.format(5, col).font.name, "微软雅黑") << col;
        EXPECT_EQ(sheet.format(5, col).font.size, 9) << col;
    }
    EXPECT_FALSE(sheet.format(5, 1).fillColor().isValid());
    EXPECT_EQ(sheet.format(4, 3).hAlign, xl::HAlign::Center);
    EXPECT_TRUE(sheet.format(1, 1).font.bold);
    EXPECT_EQ(sheet.format(1, 1).font.name, "微软雅黑");
    EXPECT_EQ(sheet.format(1, 1).hAlign, xl::HAlign::Center);
    // Column 8 lies just outside the table and must not pick up a border.
    EXPECT_EQ(sheet.format(4, 8).border.left.line, xl::BorderLine::None);
}

// This report mixes identifiers, dates, amounts and free text, and the cell type has to follow the
// column and not the look of the value.
TEST(RegisterWorkbookTest, HouseholdReceiptsKeepNumbersAsTextAndDatesAsDates)
{
    QTemporaryDir dir;
    FlexGrid grid;
    const QStringList headings = {"序", "入库单编号", "票据编号", "付款人", "开票日期", "开票人", "金额", "税额",
                                  "收款人", "收款日期", "收款方式", "备注", "付款人地址", "电子发票", "", ""};
    fillGrid(grid, headings,
             {{"1", "0012", "0000123", "王五", "2024-05-01", "李四", "100.50", "6.03", "", "预开", "", "", "甲路5号",
               "二维码", "https://sp/1", "https://pdf/1"},
              {"2", "0012", "124", "=1+1", "2024-05-31", "李四", "20.00", "0.00", "赵六", "2024-06-02", "现金"},
              {"", "合计", "", "", "", "", "120.50", "6.03"}});
    const RegisterWorkbookSettings settings =
        HouseholdReceiptWorkbookSettings("住户票据数据", "七号管理处", kMayFirst, kMayLast);
    EXPECT_EQ(settings.proposedName, "住户开票数据_七号管理处_20240501-20240531");
    const QString path = dir.filePath("households.xlsx");
    WriteRegisterWorkbook(path, grid, settings);

    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet& sheet = book.sheet(0);
    EXPECT_EQ(mergedA1(sheet), QStringList({"A1:M1", "A2:M2", "A3:C3"}));
    EXPECT_EQ(sheet.text(2, 1), " 开票日期: 2024-05-01 至 2024-05-31");
    EXPECT_EQ(sheet.format(2, 1).hAlign, xl::HAlign::Left);
    EXPECT_EQ(sheet.text(3, 1), " 小区名称: 七号管理处");
    EXPECT_EQ(sheet.value(5, 2), xl::CellValue::text("0012"));
    EXPECT_EQ(sheet.value(5, 3), xl::CellValue::text("0000123"));
    EXPECT_EQ(sheet.value(6, 3), xl::CellValue::text("124"));   // a number column would make it 124
    // A date is stored as the serial number of its midnight and gets its look from the number
    // format.
    EXPECT_EQ(sheet.value(5, 5), xl::CellValue::number(xl::dateTimeToSerial(QDateTime(kMayFirst, QTime(0, 0)))));
    EXPECT_EQ(sheet.numberFormat(5, 5), "yyyy-mm-dd");
    EXPECT_EQ(sheet.format(5, 5).hAlign, xl::HAlign::Center);
    // The payment date column may hold a word in place of a date. It stays text, while the real
    // date one row below is converted.
    EXPECT_EQ(sheet.value(5, 10), xl::CellValue::text("预开"));
    EXPECT_EQ(sheet.value(6, 10), xl::CellValue::number(xl::dateTimeToSerial(QDateTime(QDate(2024, 6, 2), QTime(0, 0)))));
    EXPECT_EQ(sheet.value(5, 7), xl::CellValue::number(100.5));
    // Text that starts with an equals sign must be kept as text and not turned into a formula.
    EXPECT_EQ(sheet.value(6, 4), xl::CellValue::text("=1+1"));
    EXPECT_EQ(sheet.text(5, 13), "甲路5号");
    EXPECT_TRUE(sheet.value(5, 14).isEmpty()) << "the e-invoice column and its links are not written";
    EXPECT_EQ(sheet.text(7, 2), "合计");
    // The totals row gives eight values, yet its fill has to reach the last written column.
    EXPECT_EQ(sheet.format(7, 13).fillColor(), kShade);
}

// Sets up a screen with three buttons, a progress bar and a filled grid, then runs the export as
// the screen would. Answers for the file dialog must be queued before run().
class RegisterWorkbookExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillGrid(grid, {"序", "管理处", "票据类型", "票据入库单", "开票数量", "开票金额", "开票税额", "查看", "", ""},
                 {{"1", "一区", "普通收据", "B1", "1", "5.00", "0.00", "明细", "PT", "01"},
                  {"", "合计", "", "", "1", "5.00", "0.00"}});
        // Setting a parent hides a widget, so each button is shown again. It becomes visible once
        // the screen itself is shown.
        for (QPushButton* b : {&exit, &save, &count}) {
            b->setParent(&screen);
            b->show();
        }
        bar.setParent(&screen);
        screen.show();
    }
    void run() { ExportRegisterWorkbook(&screen, grid, settings, {&exit, &save, &count}, &bar); }
    bool buttonsShown() const { return exit.isVisible() && save.isVisible() && count.isVisible(); }

    QTemporaryDir dir;
    MessageScript messages;
    FileDialogScript files;
    // Declared before its child widgets, so they are destroyed first and detach themselves. In the
    // opposite order the screen would try to delete members it does not own.
    QWidget screen;
    QPushButton exit, save, count;
    QProgressBar bar;
    FlexGrid grid;
    RegisterWorkbookSettings settings = ReceiptUsageWorkbookSettings("票据使用数量统计", kMayFirst, kMayLast);
};

TEST_F(RegisterWorkbookExportTest, TheChosenNameIsSavedAsAnXlsxWorkbook)
{
    // The folder has to exist beforehand, because the export does not get a file written into a
    // missing one, as the next test shows.
    ASSERT_TRUE(QDir(dir.path()).mkdir("报表.2024"));
    const struct {
        QString chosen;
        QString saved;
    } cases[] = {
        {"x.xls", "x.xlsx"},
        {"报表.2024/月报", "报表.2024/月报.xlsx"},   // a dot in the folder is no extension
        {"报表.2024/a.b.xlsx", "报表.2024/a.b.xlsx"},
    };
    for (const auto& c : cases) {
        files.answer(dir.filePath(c.chosen));
        run();
        EXPECT_TRUE(QFile::exists(dir.filePath(c.saved))) << c.saved.toStdString();
        // Opening the file proves that it is a real workbook and not just a file with a changed
        // name.
        EXPECT_EQ(xl::Workbook::open(dir.filePath(c.saved)).sheet(0).text(5, 4), "B1");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xls")));
    EXPECT_EQ(messages.texts(), QStringList(3, "票据使用数量统计表导出成功!"));
    EXPECT_EQ(messages.shown()[0].title, "系统提示");
    EXPECT_EQ(messages.shown()[0].icon(), vb::vbInformation);
    ASSERT_EQ(files.requests().size(), 3u);
    EXPECT_EQ(files.requests()[0].fileName, "票据使用数量表_20240501-20240531");
    EXPECT_EQ(files.requests()[0].filter, "电子表|*.xls;*.xlsx");
    EXPECT_TRUE(buttonsShown());
    EXPECT_FALSE(bar.isVisible());
    // Painting of the grid must be on again after the export.
    EXPECT_TRUE(grid.redraw());
}

TEST_F(RegisterWorkbookExportTest, CancelFailureAndAnEmptyGrid)
{
    run();   // no answer: the dialog is cancelled
    files.failNext("对话框无法打开");
    run();
    // A dialog that fails to open ends like a cancelled one, and its own error text is not shown.
    EXPECT_EQ(messages.texts(), QStringList(2, "您取消了导出操作！"));
    EXPECT_TRUE(buttonsShown());

    // A file that cannot be written: the error box, no success message, nothing left behind.
    messages.clear();
    files.answer(dir.filePath("无此文件夹/x.xls"));
    run();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("错误码: 1004 错误描述: ")) << messages.texts()[0].toStdString();
    EXPECT_EQ(messages.shown()[0].title, "系统提示");
    EXPECT_TRUE(buttonsShown());
    EXPECT_TRUE(grid.redraw());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    messages.clear();
    // Leaves the heading row alone, which counts as an empty grid.
    grid.setRows(1);
    run();
    EXPECT_TRUE(messages.shown().empty());
    // The three requests are those of the cancelled, the failed and the unwritable run. The fourth
    // run adds none.
    EXPECT_EQ(files.requests().size(), 3u) << "an empty grid asks for no file";
}
