// "打印" and "输出至Excel" of the reading screen, titled with what the grid was filled for.
#include "meters/frm耗量输入.h"
#include "platform/FlexGrid.h"

#include "meters/MeterErrors.h"
#include "platform/GridHelpers.h"
#include "platform/Messages.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/printing/GridPrinting.h"

#include <QFontInfo>
#include <stdexcept>

void frm耗量输入::Command2_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    if (g.textMatrix(g.row(), g.col()).isEmpty()) {
        MsgBox("没有打印信息,不能设置打印!");
        return;
    }
    RunHandler(
        [&] {
            // The household fill is asked for because this button prints the household grid,
            // whichever grid is in front.
            const Fill fill = checkedFill(true);
            const float sample = float(windowTextMeasure(*this)(QStringLiteral("测试123")));
            int rowsPerPage = 22;
            PrintGrid(g, "抄见数一览表", "区域：" + fill.officeEntry + "表具种类：" + fill.kind + "月份：" + fill.month,
                      font().family(), float(QFontInfo(font()).pointSizeF()), sample, rowsPerPage, true, sample / 9, true);
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}

void frm耗量输入::Command3_Click()
{
    RunHandler(
        [&] {
            // The export window is reached through a hook that may be unset; thrown inside
            // RunHandler, this shows up in its error box.
            if (!ShowExcelExport) throw std::runtime_error("输出到Excel的窗口不可用");
            const bool household = !Check2->isChecked();
            FlexGrid& g = household ? *MSFlexGrid1 : *MSFlexGrid2;
            // Taken with the same flag as the grid, so the titles name the office, kind and month
            // its rows were loaded for, even if the boxes have changed since.
            const Fill fill = checkedFill(household);
            ExcelExportRequest request;
            request.screen = ExcelExportRequest::Screen::ColumnChooser;
            // Columns of width 0 are listed too; their width goes along with them.
            for (int c = 0; c < g.cols(); ++c)
                request.columns.push_back({g.textMatrix(0, c), true, g.fixedAlignment(c), g.colWidth(c)});
            // The request points at the live grid instead of holding a copy, so the grid must
            // exist for as long as the request is used.
            request.sourceGrid = &g;
            request.sheetName = windowTitle();
            request.mainTitle = "管理处(小区):" + fill.officeEntry + " 统计年月:" + fill.month;
            request.secondTitle = "区域：" + fill.officeEntry + "表具：" + fill.kind + "月份：" + fill.month;
            ShowExcelExport(request);
        },
        ReadingErrorBox(QStringLiteral("错误号: ")));
}
