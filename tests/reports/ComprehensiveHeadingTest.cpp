/*
 * Writes the report heading into a sheet that already has content, saves the workbook and reads it
 * back with openpyxl, so that texts, merges and formats are judged by a second library and not by
 * the one that wrote them. The script returns its findings as one JSON object, which the
 * assertions then go through. A second test covers the grouping caption by itself.
 */
#include "Openpyxl.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "reports/comprehensive/ComprehensiveHeading.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports::comprehensive;

TEST(ComprehensiveHeading, CellsMergesWidthsAndSizesReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("实收.xlsx");
    {
        // The workbook lives only in this block, so it is saved and gone before the script opens
        // the file.
        xl::Workbook wb = xl::Workbook::create();
        xl::Worksheet& ws = wb.addSheet("202405实收");
        // Column 30 is AD, two columns to the right of the heading's last one, AB. Writing the
        // heading therefore can't simply overwrite these cells; it has to clear them.
        for (int r = 1; r <= 40; ++r) ws.setText(r, 30, "旧");   // an earlier export's rows
        ws.range("A20:C20").merge();
        WriteComprehensiveHeading(ws, {"某物业公司", "统01-2表", "202405", "物业费、水费",
                                       GroupingCaption(ChargeKind::Parking, DailyGrouping::None,
                                                       ParkingGrouping::Estates)});
        wb.saveAs(path);
    }
    // An empty cell comes back as JSON null. The merges are sorted as text, which makes their
    // order predictable and puts AA6:AA7 before B6:B7.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['202405实收']
cells = {a: ws[a].value for a in ['A1','A2','A3','C4','Z4','A5','Z5','A6','B6','C6','H6','M6','U6','V6','AB6',
                                  'C7','L7','O7','U7','X7','A8','B8','AB8','AD1','AD40']}
out = {'cells': cells,
       'merges': sorted(str(r) for r in ws.merged_cells.ranges),
       'widths': [ws.column_dimensions[c].width for c in ['A','B','C']],
       'sizes': [ws['A1'].font.sz, ws['C7'].font.sz],
       'align': [ws['C7'].alignment.horizontal, ws['C7'].alignment.vertical],
       'border': ws['AB8'].border.bottom.style,
       'maxrow': ws.max_row}
print(json.dumps(out, ensure_ascii=False))
)PY");
    const QJsonObject r = RunOpenpyxl(script, {path});
    const QJsonObject c = r["cells"].toObject();
    EXPECT_EQ(c["A1"].toString(), "某物业公司");
    EXPECT_EQ(c["A2"].toString(), "收费月报表");
    EXPECT_EQ(c["A3"].toString(), "(收费类别：物业费、水费)");
    EXPECT_EQ(c["C4"].toString(), "2024年05月");
    EXPECT_EQ(c["Z4"].toString(), "统01-2表");
    EXPECT_EQ(c["A5"].toString(), "编制单位（盖章）：");
    EXPECT_EQ(c["Z5"].toString(), "单位金额: 元");
    EXPECT_EQ(c["B6"].toString(), "小区（项目）");
    EXPECT_EQ(c["H6"].toString(), "本期实收数");
    // U6 lies between the merges R6:T6 and V6:X6 and belongs to neither, so this column has its
    // caption in row 7 alone.
    EXPECT_TRUE(c["U6"].isNull());
    EXPECT_EQ(c["U7"].toString(), "累计");
    EXPECT_EQ(c["X7"].toString(), "欠收合计");
    EXPECT_EQ(c["AB6"].toString(), "当月欠收");
    EXPECT_TRUE(c["A8"].isNull());
    // Row 8 numbers the columns from B onwards, so AB, the 28th column of the sheet, carries [27].
    EXPECT_EQ(c["B8"].toString(), "[1]");
    EXPECT_EQ(c["AB8"].toString(), "[27]");
    EXPECT_TRUE(c["AD1"].isNull());   // the earlier rows are cleared
    EXPECT_TRUE(c["AD40"].isNull());
    QStringList merges;
    for (const auto& m : r["merges"].toArray()) merges << m.toString();
    // The whole list is compared, so a surplus merge fails as well; the earlier A20:C20 must be
    // gone.
    EXPECT_EQ(merges, QStringList({"A1:AA1", "A2:AA2", "A3:AA3", "A5:B5", "A6:A7", "AA6:AA7", "AB6:AB7", "B6:B7",
                                   "C4:V4", "C6:G6", "H6:L6", "M6:M7", "N6:N7", "O6:Q6", "R6:T6", "V6:X6", "Y6:Y7",
                                   "Z4:AA4", "Z5:AA5", "Z6:Z7"}));
    const QJsonArray widths = r["widths"].toArray();
    // The writer stores a width with the spreadsheet's padding added.
    EXPECT_NEAR(widths[0].toDouble(), 4, 0.8);
    EXPECT_NEAR(widths[1].toDouble(), 16, 0.8);
    EXPECT_NEAR(widths[2].toDouble(), 7.5, 0.8);
    EXPECT_EQ(r["sizes"].toArray(), QJsonArray({18, 9}));
    EXPECT_EQ(r["align"].toArray(), QJsonArray({"center", "center"}));
    EXPECT_EQ(r["border"].toString(), "thin");
}

TEST(ComprehensiveHeading, GroupingCaptions)
{
    // The charge kind decides which of the two groupings is used. The other argument is set to a
    // real grouping in these calls to show that it has no effect.
    EXPECT_EQ(GroupingCaption(ChargeKind::Daily, DailyGrouping::Committees, ParkingGrouping::Spaces), "街坊（业委会）");
    // Without a daily grouping the caption is empty, even though Estates would give 小区（项目） for
    // parking, as the heading test above expects in B6.
    EXPECT_EQ(GroupingCaption(ChargeKind::Daily, DailyGrouping::None, ParkingGrouping::Estates), "");
    EXPECT_EQ(GroupingCaption(ChargeKind::Parking, DailyGrouping::Rooms, ParkingGrouping::Spaces),
              "车库/车位/车主（产权人）/牌照号");
}
