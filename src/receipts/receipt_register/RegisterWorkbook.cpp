/*
 * Turns a register grid into a one-sheet workbook and runs the export button around it. A settings
 * object, filled per screen by the two settings functions, says which columns are text, integers,
 * amounts or dates; WriteRegisterWorkbook lays out title, two caption lines, heading and data rows
 * from it, sending the data cells through regWbCell. ExportRegisterWorkbook wraps that with the
 * save dialog, progress bar and error box. Column lists hold grid indexes from 0, while sheet
 * positions start at 1.
 */
#include "receipts/receipt_register/RegisterWorkbook.h"

#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"

#include <QColor>
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

const QString kRegWbFont = QStringLiteral("微软雅黑");
const QColor kRegWbShade(192, 192, 255);
const QString kRegWbTitle = QStringLiteral("系统提示");

// Gives the caption text, for example " 开票日期: 2024-03-01 至 2024-03-31"; the leading space is part
// of it.
QString regWbDateRange(const QDate& start, const QDate& end)
{
    return QStringLiteral(" 开票日期: ") + start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ")
           + end.toString(QStringLiteral("yyyy-MM-dd"));
}

// The same range for a file name: 20240301-20240331.
QString regWbNameDates(const QDate& start, const QDate& end)
{
    return start.toString(QStringLiteral("yyyyMMdd")) + u'-' + end.toString(QStringLiteral("yyyyMMdd"));
}

bool regWbHas(const std::vector<int>& columns, int c)
{
    return std::find(columns.begin(), columns.end(), c) != columns.end();
}

// A grid amount as the sheet's number, rounded to `decimals`; nullopt for a text that is no number.
std::optional<double> regWbNumber(const QString& text, int decimals)
{
    // Grouping commas go before parsing: " 1,234.50 " becomes 1234.50 and is stored as the number
    // 1234.5.
    QString plain = text.trimmed();
    plain.remove(u',');
    const auto amount = Money::parse(plain);
    if (!amount) return std::nullopt;
    return amount->format(decimals).toDouble();
}

// A grid date ("yyyy-mm-dd", with or without the time of day) as the sheet's date serial.
std::optional<double> regWbDate(const QString& text)
{
    const QString plain = text.trimmed();
    // The first ten characters carry the date, so "2024-03-05 14:20:00" gives 5 March at midnight.
    // Longer texts need a space at index 10; otherwise they are no date and the caller keeps them
    // as text.
    QDate day = QDate::fromString(plain.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) day = QDate::fromString(plain.left(10), QStringLiteral("yyyy/M/d"));
    if (!day.isValid() || (plain.size() > 10 && !plain.at(10).isSpace())) return std::nullopt;
    return xl::dateTimeToSerial(QDateTime(day, QTime(0, 0)));
}

// Writes a caption line under the title. A default line has no text and merges nothing, so its row
// stays blank; kEveryColumn (-1) is replaced by the table's width before the test for nothing to
// merge.
void regWbLine(xl::Worksheet& sheet, int row, const RegisterWorkbookLine& line, int columns)
{
    if (!line.text.isEmpty()) sheet.setText(row, 1, line.text);
    const int merged = line.mergedColumns == RegisterWorkbookLine::kEveryColumn ? columns : line.mergedColumns;
    if (merged <= 0) return;
    xl::Range cells = sheet.range(row, 1, row, merged);
    cells.merge();
    if (line.alignLeft) cells.setHorizontalAlignment(xl::HAlign::Left);
}

// The column lists are tried in the order integer, money, date, text, and the first match decides
// the format. A value that doesn't parse is kept as text, so nothing shown in the grid is lost.
void regWbCell(xl::Worksheet& sheet, int row, int c, const QString& text, const RegisterWorkbookSettings& s)
{
    const int col = c + 1;
    const bool integer = regWbHas(s.integerColumns, c);
    if (integer || regWbHas(s.moneyColumns, c)) {
        // Format and alignment are set even when the cell ends up empty, as in the date columns of
        // a totals row.
        sheet.cell(row, col).setNumberFormat(integer ? QStringLiteral("#0") : QStringLiteral("#0.00"))
            .setHorizontalAlignment(xl::HAlign::Right);
        if (const auto number = regWbNumber(text, integer ? 0 : 2)) sheet.setNumber(row, col, *number);
        else if (!text.isEmpty()) sheet.setText(row, col, text);
    } else if (regWbHas(s.dateColumns, c)) {
        sheet.cell(row, col).setNumberFormat(QStringLiteral("yyyy-mm-dd")).setHorizontalAlignment(xl::HAlign::Center);
        if (const auto serial = regWbDate(text)) sheet.setNumber(row, col, *serial);
        else if (!text.isEmpty()) sheet.setText(row, col, text);   // "预开" and the like
    } else if (regWbHas(s.textColumns, c)) {
        if (!text.isEmpty()) sheet.setText(row, col, text);
    } else {
        sheet.setTypedText(row, col, text);
    }
}

} // namespace

RegisterWorkbookSettings HouseholdReceiptWorkbookSettings(const QString& title, const QString& officeName,
                                                          const QDate& start, const QDate& end)
{
    RegisterWorkbookSettings s;
    s.proposedName = QStringLiteral("住户开票数据_") + officeName + u'_' + regWbNameDates(start, end);
    s.title = title;
    s.row2 = {regWbDateRange(start, end), RegisterWorkbookLine::kEveryColumn, true};
    s.row3 = {QStringLiteral(" 小区名称: ") + officeName, 3};
    // These indexes follow the grid's column order: 1 and 2 are the book and receipt numbers, 4
    // and 9 the issue and payment dates, 6 and 7 amount and tax. A column moved in the grid must
    // be moved here too.
    s.textColumns = {1, 2};
    s.moneyColumns = {6, 7};
    s.dateColumns = {4, 9};
    s.successMessage = QStringLiteral("住户开票数据导出成功!");
    return s;
}

RegisterWorkbookSettings ReceiptUsageWorkbookSettings(const QString& title, const QDate& start, const QDate& end)
{
    RegisterWorkbookSettings s;
    s.proposedName = QStringLiteral("票据使用数量表_") + regWbNameDates(start, end);
    s.title = title;
    // With 10 grid columns and 3 left out the table is 7 wide, and the title is merged over 8
    // cells.
    s.titleExtraColumns = 1;
    s.row3 = {regWbDateRange(start, end), 4};
    s.textColumns = {3};
    s.integerColumns = {4};
    s.moneyColumns = {5, 6};
    s.successMessage = QStringLiteral("票据使用数量统计表导出成功!");
    return s;
}

void WriteRegisterWorkbook(const QString& path, const FlexGrid& grid, const RegisterWorkbookSettings& settings,
                           const std::function<void(int row)>& progress)
{
    // A grid with three columns or fewer leaves nothing under the default columnsLeftOut of 3, and
    // the throw comes before the workbook is created.
    const int n = grid.cols() - settings.columnsLeftOut;
    if (n < 1) throw xl::WorkbookError(QStringLiteral("表格没有可导出的列"));
    // The heading, grid row 0, goes to sheet row 4. A grid of 7 rows (heading, five receipts,
    // totals) therefore ends at 7 - 1 + 4 = 10.
    const int lastRow = grid.rows() - 1 + 4;
    xl::Workbook workbook = xl::Workbook::create();
    xl::Worksheet& sheet = workbook.addSheet(QStringLiteral("Sheet1"));

    sheet.range(1, 1, 1, n + settings.titleExtraColumns).merge().setHorizontalAlignment(xl::HAlign::Center);
    sheet.setText(1, 1, settings.title);
    regWbLine(sheet, 2, settings.row2, n);
    regWbLine(sheet, 3, settings.row3, n);

    sheet.range(4, 1, 4, n).setHorizontalAlignment(xl::HAlign::Center);
    for (int c = 0; c < n; ++c) {
        // Grid widths are scaled down by 110, so 1100 becomes a column width of 10.
        sheet.columns(c + 1, c + 1).setColumnWidth(grid.colWidth(c) / 110.0);
        sheet.setText(4, c + 1, grid.textMatrix(0, c));
    }
    sheet.range(4, 1, 4, n).setFillColor(kRegWbShade);

    for (int r = 1; r < grid.rows(); ++r) {
        if (progress) progress(r);
        for (int c = 0; c < n; ++c) regWbCell(sheet, r + 4, c, grid.textMatrix(r, c), settings);
    }
    // The last grid row gets the heading's shade because it is taken to be the totals row.
    sheet.range(lastRow, 1, lastRow, n).setFillColor(kRegWbShade);
    sheet.range(1, 1, 1, n).setFontName(kRegWbFont).setBold(true);
    sheet.range(2, 1, lastRow + 1, n).setFontName(kRegWbFont).setFontSize(9);
    sheet.range(4, 1, lastRow, n).setBorders(xl::BorderLine::Thin);
    workbook.saveAs(path);
}

void ExportRegisterWorkbook(QWidget* screen, FlexGrid& grid, const RegisterWorkbookSettings& settings,
                            const std::vector<QWidget*>& buttons, QProgressBar* progressBar)
{
    // A single row is the heading alone, so the dialog never opens.
    if (grid.rows() <= 1) return;
    for (QWidget* b : buttons) b->hide();
    QString chosen;
    try {
        chosen = ChooseSaveFile(screen, {QString(), settings.proposedName, QStringLiteral("电子表|*.xls;*.xlsx")});
    } catch (const std::exception&) {
        // A dialog that cannot open counts as a cancel.
    }
    if (chosen.isEmpty()) {
        if (settings.reportCancel) MsgBox(QStringLiteral("您取消了导出操作！"), vb::vbInformation, kRegWbTitle);
    } else {
        // The drawing state is remembered rather than assumed, so a grid already switched off
        // stays off afterwards.
        const bool redraw = grid.redraw();
        RunHandler(
            [&] {
                progressBar->setRange(0, grid.rows());
                progressBar->setValue(0);
                progressBar->show();
                // Lets the bar appear before the writing starts; the buttons are hidden by now, so
                // a click handled here can't press one.
                QCoreApplication::processEvents();
                grid.setRedraw(false);
                WriteRegisterWorkbook(xl::XlsxPathFor(chosen), grid, settings,
                                      [progressBar](int row) { progressBar->setValue(row); });
                // Drawing resumes before the success message, so the grid isn't frozen behind the
                // box. The same call after the handler covers a failed write.
                grid.setRedraw(redraw);
                MsgBox(settings.successMessage, vb::vbInformation, kRegWbTitle);
            },
            ErrorBox::codeAndDescription(kRegWbTitle));
        grid.setRedraw(redraw);
        progressBar->hide();
    }
    for (QWidget* b : buttons) b->show();
}
