/*
 * Export requests go through the global hook ShowExcelExport, which RegisterOutputScreens fills,
 * and the tests read the result back from the shared instance of the screen that was reached. The
 * Screen value of the request picks it: left unset it leads to frm输出到Excel文件, ColumnChooser leads
 * to frmToExcel. A modal request is checked from inside a script while the dialog runs. Each test
 * closes its screen and clears the hook, because both outlive the test.
 */
#include "output/OutputScreens.h"
#include "output/excel_export/frmToExcel.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "shell/ExcelExportHandOff.h"

#include "platform/FlexGrid.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>

TEST(OutputScreens, QueryResultsReachTheOlderExportScreen)
{
    RegisterOutputScreens();
    ASSERT_TRUE(ShowExcelExport);
    FlexGrid result;
    result.setCols(3);
    ExcelExportRequest request;
    // Each entry holds title, chosen flag, alignment and width. They reach the grid as the text of
    // row 0, the "√" in row 1, the fixed alignment and the column width.
    request.columns = {{"序", true, 4, 400}, {"名称", true, 1, 1500}, {"金额", true, 7, 0}};
    request.sourceGrid = &result;
    request.mainTitle = "欠费查询";
    request.sheetName = "欠费查询";
    ShowExcelExport(request);

    frm输出到Excel文件& screen = frm输出到Excel文件::instance();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.SourceGrid.data(), &result);
    EXPECT_EQ(screen.Text1[1]->text(), "欠费查询");
    // The request sets no second title, so this box stays empty.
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

TEST(OutputScreens, AColumnChooserRequestReachesTheColumnChooserScreenAlone)
{
    RegisterOutputScreens();
    FlexGrid result;
    result.setCols(2);
    result.setTextMatrix(0, 0, "名称");
    result.setTextMatrix(0, 1, "金额");
    // No columns are given here; the chooser takes the titles from row 0 of the source grid.
    ExcelExportRequest request;
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    request.sourceGrid = &result;
    request.mainTitle = "收费标准汇总";
    request.secondTitle = "一号管理处";
    request.sheetName = "汇总";
    ShowExcelExport(request);

    frmToExcel& screen = frmToExcel::instance();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.SourceGrid.data(), &result);
    EXPECT_EQ(screen.Text1[1]->text(), "收费标准汇总");
    EXPECT_EQ(screen.Text1[2]->text(), "汇总");
    EXPECT_EQ(screen.Tag, "一号管理处");
    ASSERT_EQ(screen.Grid1->cols(), 2);
    EXPECT_EQ(screen.Grid1->textMatrix(0, 1), "金额");
    EXPECT_EQ(screen.Grid1->textMatrix(1, 1), "√");
    // Asking for the instance may create the older screen, so it is closed below as well.
    EXPECT_FALSE(frm输出到Excel文件::instance().isVisible()) << "the older screen stays closed";
    screen.close();
    frm输出到Excel文件::instance().close();
    ShowExcelExport = nullptr;
}

TEST(OutputScreens, AModalRequestIsRunModallyFromAModalScreen)
{
    RegisterOutputScreens();
    FlexGrid result;
    result.setCols(1);
    result.setTextMatrix(0, 0, "票据编号");
    ExcelExportRequest request;
    request.screen = ExcelExportRequest::Screen::ColumnChooser;
    request.modal = true;
    request.sourceGrid = &result;
    request.mainTitle = " 预开票据清单";
    request.secondTitle = "开票部门：一号管理处";
    request.sheetName = "预开票据清单";
    QString shownTitle, shownTag;
    // The texts are copied while the dialog is up and compared after ShowExcelExport returns. The
    // reference cast throws if any other window is run modally.
    ModalScript modal([&](QWidget& w) {
        auto& screen = dynamic_cast<frmToExcel&>(w);
        shownTitle = screen.Text1[1]->text();
        shownTag = screen.Tag;
        return 0;
    });
    ShowExcelExport(request);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_EQ(shownTitle, " 预开票据清单");
    EXPECT_EQ(shownTag, "开票部门：一号管理处");
    frmToExcel::instance().close();
    ShowExcelExport = nullptr;
}
