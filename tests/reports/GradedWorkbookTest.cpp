/*
 * Writes the graded report to xlsx files and reads them back with a Python script using openpyxl,
 * so the writer is not checked by its own reader. A request carries the grid's rows as text, the
 * heading and the marks for rows to be joined; GradedSheetRows turns it into sheet rows, and
 * WriteGradedWorkbook places them from row 9, followed by a footnote and a signature row. The row
 * numbers in the tests therefore follow from the number of rows: four rows fill 9 to 12 and put
 * the footnote in 13 and the signatures in 14.
 */
#include "Openpyxl.h"

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/Worksheet.h"
#include "reports/graded/GradedWorkbook.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports::graded;

namespace {

// Columns 0 to 27 of a grid row: number, label, then [2]…[27] from a few given cells.
QStringList GradedGridRow(const QString& number, const QString& label, const std::map<int, QString>& cells)
{
    QStringList row{number, label};
    // The number and the label fill positions 0 and 1, so position c of the row is report column
    // c. Columns not given read 0.00.
    for (int c = 2; c <= 27; ++c) row << (cells.count(c) ? cells.at(c) : QStringLiteral("0.00"));
    return row;
}

GradedWorkbookRequest GradedRequest(const QString& path)
{
    // No row is marked as joined, so the request as it stands gives a plain copy; tests that join
    // rows set the marks themselves. The total row comes last and has an empty number.
    GradedWorkbookRequest r;
    r.path = path;
    r.heading = {"某物业公司", "202406", "01 物业费【2024-12-31】"};
    r.joinedName = "其他收费";
    r.gridRows = {
        GradedGridRow("1", "P1 保洁", {{2, "100.00"}, {4, "100.00"}, {6, "100.00"}, {7, "50.00"}, {14, "50.00"}, {17, "50.00%"}}),
        GradedGridRow("2", "P2 保安", {{2, "0.00"}, {4, "30.25"}, {6, "30.25"}, {14, "10.10"}, {17, "—"}}),
        GradedGridRow("3", "P3 绿化", {{2, "20.00"}, {4, "20.00"}, {6, "20.00"}, {7, "5.00"}, {12, "2.00"}, {17, "35.00%"}}),
        GradedGridRow("", "01 物业费", {{2, "120.00"}, {4, "150.25"}, {6, "150.25"}, {7, "55.00"}, {17, "47.50%"}}),
    };
    return r;
}

// Takes the path and the sheet name as arguments. Reading starts at sheet row 9, so index 0 of
// rows and formats is row 9. Numbers come back as floats, texts as texts and empty cells as null,
// which lets a test tell a typed number from its text.
const QString kGradedReadRows = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[sys.argv[2]]
def v(c):
    x = c.value
    return x if x is None or isinstance(x, str) else float(x)
rows = [[v(ws.cell(r, c)) for c in range(1, 29)] for r in range(9, ws.max_row + 1)]
fmts = [[ws.cell(r, c).number_format for c in range(1, 29)] for r in range(9, ws.max_row + 1)]
print(json.dumps({'sheets': wb.sheetnames, 'rows': rows, 'formats': fmts, 'maxrow': ws.max_row,
                  'merges': sorted(str(m) for m in ws.merged_cells.ranges), 'A1': ws['A1'].value,
                  'border9': ws['AB9'].border.bottom.style, 'size9': ws['C9'].font.sz,
                  'other': wb['其他'].cell(1, 1).value if '其他' in wb.sheetnames else None}, ensure_ascii=False))
)PY");

QJsonObject GradedReadBack(const QString& path, const QString& sheet = "202406实收")
{
    return RunOpenpyxl(kGradedReadRows, {path, sheet});
}

// Takes the row number as seen in the sheet, 9 or higher, and a column index counted from 0, so
// [2] is sheet column C.
QJsonArray GradedSheetRow(const QJsonObject& o, int sheetRow) { return o["rows"].toArray()[sheetRow - 9].toArray(); }

} // namespace

TEST(GradedWorkbook, PlainCopyRepeatsTheGridWithFootnoteAndSignatures)
{
    QTemporaryDir dir;
    // The name is given with .xls and the file is written as .xlsx, so the returned path has to be
    // used for reading.
    const QString path = WriteGradedWorkbook(GradedRequest(dir.filePath("分等.xls")));
    EXPECT_TRUE(path.endsWith("分等.xlsx"));
    const QJsonObject o = GradedReadBack(path);
    EXPECT_EQ(o["sheets"].toArray().size(), 1);
    EXPECT_EQ(o["A1"].toString(), "某物业公司");
    // The grid's text "1" must arrive as a number, or the sheet could not calculate with it.
    EXPECT_EQ(GradedSheetRow(o, 9)[0].toDouble(), 1);
    EXPECT_EQ(GradedSheetRow(o, 9)[1].toString(), "P1 保洁");
    EXPECT_EQ(GradedSheetRow(o, 9)[2].toDouble(), 100);
    EXPECT_EQ(o["formats"].toArray()[0].toArray()[2].toString(), "0.00");
    EXPECT_EQ(GradedSheetRow(o, 9)[17].toString(), "50.00%");   // typed entries keep percentages as text
    EXPECT_EQ(GradedSheetRow(o, 10)[17].toString(), "—");
    EXPECT_TRUE(GradedSheetRow(o, 12)[0].isNull());                 // the total row has no number
    EXPECT_EQ(GradedSheetRow(o, 12)[1].toString(), "01 物业费");
    EXPECT_TRUE(GradedSheetRow(o, 13)[0].toString().startsWith("说明：  [4]=[2]+[3]的累加数；"));
    EXPECT_EQ(GradedSheetRow(o, 14)[1].toString(), "经理：");
    EXPECT_EQ(GradedSheetRow(o, 14)[11].toString(), "审核：");
    EXPECT_EQ(GradedSheetRow(o, 14)[18].toString(), "制表：");
    // Nothing may follow the signatures: 8 rows above, 4 data rows, the footnote and the
    // signatures make 14.
    EXPECT_EQ(o["maxrow"].toInt(), 14);
    EXPECT_TRUE(o["merges"].toArray().contains("A13:AB13"));
    EXPECT_EQ(o["border9"].toString(), "thin");
    EXPECT_EQ(o["size9"].toDouble(), 9);
}

TEST(GradedWorkbook, JoinedRowsAreSummedRenumberedAndRated)
{
    // Some joined: P1 and P3 into "其他收费"; P2 keeps number 1.
    GradedWorkbookRequest r = GradedRequest({});
    r.joined = {true, false, true};
    std::vector<QStringList> rows = GradedSheetRows(r);
    ASSERT_EQ(rows.size(), 3u);
    // P2 was number 2 in the grid and becomes 1 here, since numbering starts anew over the rows
    // that remain. The joined row follows with 2, although P1 stood before P2.
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][1], "P2 保安");
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[1][1], "其他收费");
    // 100 + 20. Joined sums carry four decimals, while rows copied from the grid keep their two.
    EXPECT_EQ(rows[1][2], "120.0000");
    EXPECT_EQ(rows[1][12], "2.0000");
    EXPECT_EQ(rows[1][17], "47.50%");     // (55 + 2) / 120
    EXPECT_EQ(rows[1][18], "41.67%");     // 50 / 120
    EXPECT_EQ(rows[1][19], "0.0000");     // [5] = 0 keeps the zero
    EXPECT_EQ(rows[1][21], "70.00");      // 120 − 50
    EXPECT_EQ(rows[2][0], "");
    EXPECT_EQ(rows[2][1], "01 物业费");

    // All joined: row 9 the joined row numbered 1, row 10 the total, footnote 11, signatures 12.
    QTemporaryDir dir;
    r = GradedRequest(dir.filePath("全.xlsx"));
    // Even with no separate grade row left, the joined row comes before the total.
    r.joined = {true, true, true};
    const QJsonObject o = GradedReadBack(WriteGradedWorkbook(r));
    EXPECT_EQ(GradedSheetRow(o, 9)[0].toDouble(), 1);
    EXPECT_EQ(GradedSheetRow(o, 9)[1].toString(), "其他收费");
    // 100 + 30.25 + 20, with P2 included this time.
    EXPECT_DOUBLE_EQ(GradedSheetRow(o, 9)[4].toDouble(), 150.25);
    EXPECT_EQ(o["formats"].toArray()[0].toArray()[4].toString(), "0.0000");
    EXPECT_EQ(GradedSheetRow(o, 10)[1].toString(), "01 物业费");
    EXPECT_TRUE(GradedSheetRow(o, 11)[0].toString().startsWith("说明："));
    EXPECT_EQ(GradedSheetRow(o, 12)[1].toString(), "经理：");
}

TEST(GradedWorkbook, NoRunExistingSheetsAndAFailingOutput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("月报.xlsx");
    {
        xl::Workbook wb = xl::Workbook::create();
        wb.addSheet("其他").setText(1, 1, "留下");
        xl::Worksheet& old = wb.addSheet("202406实收");
        // Thirty old rows reach well below the new content, so rows that were overwritten without
        // being cleared would show in the last row number.
        for (int row = 1; row <= 30; ++row) old.setText(row, 3, "旧");
        wb.addSheet("末尾");
        wb.saveAs(path);
    }
    GradedWorkbookRequest r = GradedRequest(path);
    // Without a run there are no data rows, and the footnote moves up to row 9.
    r.gridRows.clear();
    WriteGradedWorkbook(r);
    const QJsonObject o = GradedReadBack(path);
    // The sheet of the same month is replaced at its old place between the other two, which stay.
    EXPECT_EQ(o["sheets"].toArray(), QJsonArray({"其他", "202406实收", "末尾"}));
    EXPECT_EQ(o["other"].toString(), "留下");
    EXPECT_TRUE(GradedSheetRow(o, 9)[0].toString().startsWith("说明："));   // footnote in row 9
    EXPECT_EQ(GradedSheetRow(o, 10)[1].toString(), "经理：");
    EXPECT_EQ(o["maxrow"].toInt(), 10);                            // the old rows are gone

    // Another month adds its sheet after the last.
    r.heading.month = "202407";
    WriteGradedWorkbook(r);
    EXPECT_EQ(GradedReadBack(path, "202407实收")["sheets"].toArray().last().toString(), "202407实收");

    // A file that is no workbook is refused and left as it was.
    const QString bad = dir.filePath("坏.xlsx");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    // Closing flushes the bytes to disk before the writer looks at the file.
    f.close();
    EXPECT_THROW(WriteGradedWorkbook(GradedRequest(bad)), xl::WorkbookError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refusal must come before anything is written to the path, so the original bytes are
    // still there.
    EXPECT_EQ(f.readAll(), QByteArray("not a workbook"));
}
