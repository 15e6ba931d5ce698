#include "output/OutputScreens.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "shell/ExcelExportHandOff.h"

#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

TEST(OutputScreens, QueryResultsReachTheOlderExportScreen)
{
    RegisterOutputScreens();
    ASSERT_TRUE(ShowExcelExport);
    FlexGrid result;
    result.setCols(3);
    ExcelExportRequest request;
    request.columns = {{"序", true, 4, 400}, {"名称", true, 1, 1500}, {"金额", true, 7, 0}};
    request.sourceGrid = &result;
    request.mainTitle = "欠费查询";
    request.sheetName = "欠费查询";
    ShowExcelExport(request);

    frm输出到Excel文件& screen = frm输出到Excel文件::instance();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.SourceGrid.data(), &result);
    EXPECT_EQ(screen.Text1[1]->text(), "欠费查询");
    EXPECT_EQ(screen.Text1[3]->text(), "");
    EXPECT_EQ(screen.Text1[2]->text(), "欠费查询");
    ASSERT_EQ(screen.Grid1->cols(), 3);
    EXPECT_EQ(screen.Grid1->textMatrix(0, 1), "名称");
    EXPECT_EQ(screen.Grid1->textMatrix(1, 2), "√");
    EXPECT_EQ(screen.Grid1->fixedAlignment(2), 7);
    EXPECT_EQ(screen.Grid1->colWidth(1), 1500);
    screen.close();
    ShowExcelExport = nullptr;
}
