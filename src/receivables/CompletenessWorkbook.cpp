/*
 * Lays the sheet out from fixed positions: title in row 1, estate and months in row 3, headers in
 * row 4, receivables from row 5 and the total straight after. The grid supplies header texts and
 * column widths, while the values come from the given rows. Fonts, shading and borders are applied
 * last, over ranges computed from the row count.
 */
#include "receivables/CompletenessWorkbook.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/workbook/Workbook.h"

#include <QColor>

namespace {

constexpr int kSheetColumns = 5;     // the grid's visible columns 0 to 4
constexpr int kSheetMonthColumn = 4;
constexpr int kSheetAmountColumn = 5;
const QString kSheetFont = QStringLiteral("微软雅黑");
const QColor kSheetShade(192, 192, 255);

} // namespace

void WriteCompletenessWorkbook(const QString& path, const FlexGrid& grid, const std::vector<MissingReceivable>& rows,
                               const CompletenessSheetTitles& titles, const std::function<void(int row)>& progress)
{
    xl::Workbook workbook = xl::Workbook::create();
    xl::Worksheet& sheet = workbook.addSheet(QStringLiteral("未生成的应收清单"));
    // List row r lands on sheet row r + 4. Three receivables give totalRow 4 and lastRow 8; an
    // empty list still gets a total row, on sheet row 5, showing zero.
    const int totalRow = int(rows.size()) + 1;
    const int lastRow = totalRow + 4;

    sheet.setText(1, 1, QStringLiteral("未生成的应收清单"));
    sheet.range(1, 1, 1, kSheetColumns).merge().setHorizontalAlignment(xl::HAlign::Center);
    sheet.setText(3, 1, QStringLiteral("管理处：") + titles.estateName);
    sheet.range(3, 1, 3, 2).merge();
    sheet.setText(3, 4, QStringLiteral("应收：") + titles.firstMonth + QStringLiteral("至") + titles.lastMonth);
    sheet.range(3, 4, 3, 5).merge().setHorizontalAlignment(xl::HAlign::Right);
    for (int c = 0; c < kSheetColumns; ++c) {
        // Grid columns count from 0 and sheet columns from 1.
        sheet.columns(c + 1, c + 1).setColumnWidth(grid.colWidth(c) / 110.0);
        sheet.setText(4, c + 1, grid.textMatrix(0, c).trimmed());
    }
    sheet.range(4, 1, 4, kSheetColumns).setHorizontalAlignment(xl::HAlign::Center).setFillColor(kSheetShade);

    Money total;
    for (int r = 1; r <= totalRow; ++r) {
        if (progress) progress(r);
        // Null marks the total row, which has no entry in rows; each use of m below checks it.
        const MissingReceivable* m = r < totalRow ? &rows[size_t(r - 1)] : nullptr;
        const QString texts[] = {m ? QString::number(r) : QString(), m ? m->address : QStringLiteral("合计"),
                                 m ? m->name : QString()};
        for (int c = 0; c < 3; ++c) sheet.setTypedText(r + 4, c + 1, texts[c]);
        if (m && !m->month.isEmpty()) sheet.setText(r + 4, kSheetMonthColumn, m->month);
        // The total is read on the last pass, after every receivable has been added to it.
        const Money amount = m ? m->amount : total;
        if (m) total += m->amount;
        sheet.cell(r + 4, kSheetAmountColumn).setNumberFormat("#0.00").setHorizontalAlignment(xl::HAlign::Right);
        // As the list shows it: to the fen.
        sheet.setNumber(r + 4, kSheetAmountColumn, amount.toString().toDouble());
    }
    sheet.range(lastRow, 1, lastRow, kSheetColumns).setFillColor(kSheetShade);
    sheet.range(1, 1, 1, kSheetColumns).setFontName(kSheetFont).setBold(true);
    sheet.range(2, 1, lastRow + 1, kSheetColumns).setFontName(kSheetFont).setFontSize(9);
    sheet.range(4, 1, lastRow, kSheetColumns).setBorders(xl::BorderLine::Thin);
    workbook.saveAs(path);
}
