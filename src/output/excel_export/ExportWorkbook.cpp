/*
 * Opens the target workbook and readies its sheet; a caller runs the two functions in that order
 * and saves the workbook itself, since the clearing here changes just the open copy.
 */
#include "output/excel_export/ExportWorkbook.h"

#include "platform/workbook/LegacyWorkbook.h"
#include "platform/workbook/WorkbookError.h"

#include <QFileInfo>

namespace excel_export {

xl::Workbook OpenExportWorkbook(const QString& path)
{
    if (QFileInfo::exists(path)) {
        if (xl::isLegacyWorkbook(path)) throw xl::WorkbookError(xl::legacyWorkbookMessage(path));
    } else {
        if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
            throw xl::WorkbookError(
                QStringLiteral("本系统只能输出Excel工作簿(.xlsx)，请把文件名“%1”的扩展名改为.xlsx。").arg(path));
        // Saved at once so that the open below finds a file in either case.
        xl::Workbook::create().saveAs(path);
    }
    return xl::Workbook::open(path);
}

// The reference returned belongs to workbook, which must outlive its use.
xl::Worksheet& PrepareExportSheet(xl::Workbook& workbook, const QString& sheetName)
{
    xl::Worksheet* sheet = workbook.findSheet(sheetName);
    if (!sheet) sheet = &workbook.addSheet(sheetName);
    workbook.showWindow();
    sheet->setVisible(true);
    if (const auto used = sheet->usedRange()) sheet->range(1, 1, used->rowCount(), used->colCount()).clear();
    return *sheet;
}

} // namespace excel_export
