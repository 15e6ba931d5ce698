// The receivable list to the worksheet "应收清单" of a workbook the cashier chooses.
#include "collection/majorowner/frm大业主收款处理.h"
#include "platform/FlexGrid.h"

#include "platform/FileDialog.h"
#include "platform/HandlerErrors.h"
#include "platform/workbook/Workbook.h"

#include <QFileInfo>

namespace {

const QString kMoeSheet = QStringLiteral("应收清单");

} // namespace

// Writes the list or its ticked rows to one sheet of the chosen workbook. An existing workbook is
// opened and just this sheet rewritten, so its other sheets stay; otherwise a new one is created.
bool frm大业主收款处理::exportRows(const QString& chosen, bool tickedOnly)
{
    // Grid row 0 is the header, so a grid without data rows counts as success and no file is
    // touched.
    if (MSFlexGrid1->rows() <= 1) return true;
    return RunHandler([&] {
        const QString path = xl::XlsxPathFor(chosen);
        xl::Workbook book = QFileInfo::exists(path) ? xl::Workbook::open(path) : xl::Workbook::create();
        xl::Worksheet* found = book.findSheet(kMoeSheet);
        xl::Worksheet& sheet = found ? *found : book.addSheet(kMoeSheet);
        sheet.setVisible(true);
        // The sheet is emptied and written again: exporting twice gives the same content.
        if (const auto used = sheet.usedRange()) sheet.range(1, 1, used->lastRow, std::max(used->lastCol, 6)).clear();
        const QStringList headers{"地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "备注"};
        for (int c = 0; c < 6; ++c) sheet.setText(1, c + 1, headers[c]);
        sheet.range(1, 1, 1, 6).setHorizontalAlignment(xl::HAlign::Center).setVerticalAlignment(xl::VAlign::Center);
        sheet.columns(1, 1).setColumnWidth(30);
        sheet.columns(2, 2).setColumnWidth(25);
        sheet.columns(3, 3).setColumnWidth(15);
        // The next worksheet row to fill. It advances only for rows written, so a ticked export
        // has no gaps: grid rows 2 and 5 land on sheet rows 2 and 3.
        int n = 2;
        for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
            if (tickedOnly && !IsSelectedRow(r)) continue;
            // Grid columns in the order of the headers; column 7 is left out, so 备注 comes from
            // column 8.
            const int columns[] = {2, 3, 4, 5, 6, 8};
            for (int c = 0; c < 6; ++c) {
                // The month stays text.
                if (c == 3) sheet.cell(n, 4).setNumberFormat(QStringLiteral("@"));
                sheet.setText(n, c + 1, MSFlexGrid1->textMatrix(r, columns[c]));
            }
            ++n;
        }
        // n - 1 is the last row written; with nothing ticked it is 1 and just the header row is
        // formatted.
        sheet.range(1, 1, n - 1, 6).setFontName(QStringLiteral("微软雅黑")).setFontSize(9).setBorders(xl::BorderLine::Thin);
        book.saveAs(path);
        xl::ShowWorkbook(book);
    });
}

bool frm大业主收款处理::导出勾选清单(const QString& fileName) { return exportRows(fileName, true); }

bool frm大业主收款处理::导出清单(const QString& fileName) { return exportRows(fileName, false); }

// Index 1 exports the whole list, another index just the ticked rows.
void frm大业主收款处理::Label2_Click(int index)
{
    // A cancelled dialog stays silent; a failed export is reported by the handler's box.
    const QString name = ChooseSaveFile(this, {QString(), lastExportName_, QStringLiteral("Excel2007|*.XLSX|Excel2003|*.Xls")});
    if (name.isEmpty()) return;
    // Remembered before the export runs, so the next dialog offers this name even after a failure.
    lastExportName_ = name;
    if (index == 1) 导出清单(name);
    else 导出勾选清单(name);
}
