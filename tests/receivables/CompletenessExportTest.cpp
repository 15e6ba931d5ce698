/*
 * Searches the completeness screen for missing receivables, exports the list through its export
 * button and checks the result. searched() must come first: it stores a household and a standard,
 * makes the choices and runs the search whose rows the export then writes. The workbook is read
 * back twice, by the program's own reader and by openpyxl. The dialog's answer comes from files_,
 * while the messages shown collect in messages_.
 */
#include "NoticeFixture.h"

#include "Openpyxl.h"
#include "platform/FileDialog.h"
#include "platform/workbook/Workbook.h"
#include "receivables/frm日常应收数据完整性核对.h"

#include <QJsonArray>

namespace {

class CompletenessExportTest : public NoticeFixture {
protected:
    // The standard of 85.5 starts in January 2026, so both searched months lack a receivable of
    // that amount: two rows and a total of 2 × 85.5 = 171.
    std::unique_ptr<frm日常应收数据完整性核对> searched()
    {
        const qint64 h = addHousehold("101", "甲");
        db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy) VALUES (?, '2026-01-05', '001', 85.5, 1, 0)",
                    {h});
        auto screen = std::make_unique<frm日常应收数据完整性核对>();
        screen->Combo1->setListIndex(0);
        screen->Check2->setChecked(true);
        screen->Check2_Click();
        screen->Combo2->setListIndex(0);
        screen->Text1[2]->setText("202601");
        screen->Text1[3]->setText("202602");
        screen->Command3_Click();
        return screen;
    }
    FileDialogScript files_;
};

TEST_F(CompletenessExportTest, WorkbookHoldsTitlesHeadersRowsAndTotal)
{
    auto screen = searched();
    // The answer must be queued before the click, which asks for the path. It names an .xls file,
    // yet the book is opened below as .xlsx, so the export has to change the extension.
    files_.answer(tempPath("清单.xls"));
    screen->Command4_Click();
    ASSERT_EQ(files_.requests().size(), 1u);
    EXPECT_EQ(files_.requests()[0].fileName, "未生成的应收清单_202601至202602_2026-03-15");
    EXPECT_EQ(files_.requests()[0].filter, "电子表|*.xls;*.xlsx");
    EXPECT_EQ(messages_.texts(), QStringList{"报表导出成功!"});
    const QString path = tempPath("清单.xlsx");

    xl::Workbook book = xl::Workbook::open(path);
    xl::Worksheet& sheet = book.sheet(0);
    EXPECT_EQ(sheet.text(1, 1), "未生成的应收清单");
    EXPECT_EQ(sheet.text(3, 1), "管理处：一号管理处");
    EXPECT_EQ(sheet.text(3, 4), "应收：202601至202602");
    const QStringList headers{"序", "地址", "住户", "单据年月", "金额"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(sheet.text(4, c + 1), headers[c]);
    EXPECT_EQ(sheet.text(5, 2), "甲路5号");
    // The month has to be stored as text, or a reader would treat 202601 as a number.
    EXPECT_EQ(sheet.value(5, 4).type(), xl::CellValue::Type::Text);
    EXPECT_EQ(sheet.text(5, 4), "202601");
    EXPECT_EQ(sheet.value(6, 5).toText(), "85.5");
    EXPECT_EQ(sheet.numberFormat(6, 5), "#0.00");
    EXPECT_EQ(sheet.text(7, 2), "合计");
    EXPECT_EQ(sheet.value(7, 5).toText(), "171");

    // An independent reader sees the same layout.
    const QJsonObject dump = RunOpenpyxl(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cell = lambda ref: ws[ref]
print(json.dumps({'merges': sorted(str(r) for r in ws.merged_cells.ranges),
                  'a1font': [cell('A1').font.name, bool(cell('A1').font.b)],
                  'fill4': cell('C4').fill.fgColor.rgb, 'fill7': cell('E7').fill.fgColor.rgb,
                  'month': [cell('D5').value, cell('D5').data_type],
                  'amount': [cell('E5').value, cell('E5').number_format, cell('E5').alignment.horizontal],
                  'd3align': cell('D3').alignment.horizontal, 'size': cell('B5').font.sz,
                  'border': cell('E7').border.bottom.style}, ensure_ascii=False))
)PY", {path});
    EXPECT_EQ(dump["merges"].toArray(), (QJsonArray{"A1:E1", "A3:B3", "D3:E3"}));
    EXPECT_EQ(dump["a1font"].toArray(), (QJsonArray{"微软雅黑", true}));
    // Only the end is compared, because openpyxl puts an alpha byte before the six colour digits.
    EXPECT_TRUE(dump["fill4"].toString().endsWith("C0C0FF"));
    EXPECT_TRUE(dump["fill7"].toString().endsWith("C0C0FF"));
    EXPECT_EQ(dump["month"].toArray(), (QJsonArray{"202601", "s"}));
    EXPECT_EQ(dump["amount"].toArray(), (QJsonArray{85.5, "#0.00", "right"}));
    EXPECT_EQ(dump["d3align"].toString(), "right");
    EXPECT_EQ(dump["size"].toDouble(), 9);
    EXPECT_EQ(dump["border"].toString(), "thin");
}

TEST_F(CompletenessExportTest, CancellingTheDialogExportsNothing)
{
    auto screen = searched();
    // No answer is queued here, so the dialog counts as cancelled.
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"您取消了导出操作！"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
}

} // namespace
