#include "output/OutputScreens.h"

#include "output/excel_export/ColumnChooser.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "shell/ExcelExportHandOff.h"

namespace {
void showOlderExport(const ExcelExportRequest& request)
{
    frm输出到Excel文件& screen = frm输出到Excel文件::instance();
    FlexGrid& chooser = *screen.Grid1;
    chooser.setCols(std::max<int>(1, static_cast<int>(request.columns.size())));
    for (int c = 0; c < static_cast<int>(request.columns.size()); ++c) {
        const auto& column = request.columns[c];
        chooser.setTextMatrix(0, c, column.heading);
        chooser.setTextMatrix(1, c, column.chosen ? excel_export::kTick : QString());
        chooser.setFixedAlignment(c, column.fixedAlignment);
        chooser.setColWidth(c, column.width);
    }
    screen.SourceGrid = request.sourceGrid;
    screen.Text1[1]->setText(request.mainTitle);
    screen.Text1[3]->setText(request.secondTitle);
    screen.Text1[2]->setText(request.sheetName);
    screen.show();
    screen.raise();
    screen.activateWindow();
}
} // namespace

void RegisterOutputScreens() { ShowExcelExport = showOlderExport; }
