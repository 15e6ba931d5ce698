// Workbooks made by another program, changed in place: the changed sheet gets its new cells,
// everything else keeps what it had. openpyxl both makes the template and checks the result.
#include "Openpyxl.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace xl;

namespace workbook_test {
// Returns what openpyxl finds in the file: the sheet order, each sheet's state, merges and
// columns, and the defined names.
QJsonObject dumpWithOpenpyxl(const QString& path);
// An empty object means the dump has no such cell, which is how the tests show that old data is
// gone.
QJsonObject cellOf(const QJsonObject& dump, const QString& sheet, const QString& ref);
}
using namespace workbook_test;

namespace {

// A print-file template: a styled heading row over old data, a text-formatted column E, a second
// sheet with its own fonts, merge and widths, a hidden sheet and a name that refers to a sheet.
void makeTemplate(const QString& path)
{
    // The script takes the target path as its first argument and prints an empty JSON object,
    // because RunOpenpyxl hands back the output as one.
    static const QString script = QStringLiteral(R"PY(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill, Border, Side
from openpyxl.workbook.defined_name import DefinedName
wb = openpyxl.Workbook()
t = wb.active
t.title = 'GDDSFP'
thin = Side(style='thin')
for i in range(1, 14):
    c = t.cell(row=1, column=i, value='列%d' % i)
    c.font = Font(name='宋体', size=12, bold=True)
    c.fill = PatternFill('solid', fgColor='FFFF00')
    c.border = Border(left=thin, right=thin, top=thin, bottom=thin)
for r in range(2, 41):
    for col in range(1, 14):
        t.cell(row=r, column=col, value='old%d' % r)
t.column_dimensions['E'].number_format = '@'
t.column_dimensions['C'].width = 25
n = wb.create_sheet('说明')
n['A1'] = '收费说明'
n.merge_cells('A1:C1')
n['A1'].font = Font(italic=True, color='FFFF0000', size=16)
n['A2'] = 1.5
n['A2'].number_format = '0.00'
n['A3'] = 2
n.column_dimensions['B'].width = 20
h = wb.create_sheet('Hidden')
h['A1'] = 'secret'
h.sheet_state = 'hidden'
wb.defined_names.append(DefinedName('Rates', attr_text="'说明'!$A$2:$A$4"))
wb.save(sys.argv[1])
print('{}')
)PY");
    RunOpenpyxl(script, {path});
}

// Returns the unpacked bytes of one part, or an empty array if the package has none by that name.
// Two absent parts would therefore compare equal, so a caller has to rule out empty first.
QByteArray part(const QString& path, const QString& name)
{
    const auto pkg = detail::ZipPackage::read(path);
    const QByteArray* data = pkg.find(name);
    return data ? *data : QByteArray();
}

} // namespace

// Refills one sheet, renames the second, unhides the third and adds a fourth. The saved file is
// then checked by its raw bytes and permissions, and through openpyxl.
TEST(WorkbookEdit, FillsOneSheetAndLeavesTheRestAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("批处理票据打印文件.xlsx");
    makeTemplate(path);
    // This is the part of the second sheet. A sheet's name is kept in the workbook part, so
    // renaming the sheet must not alter these bytes.
    const QByteArray notesBefore = part(path, "xl/worksheets/sheet2.xml");
    ASSERT_FALSE(notesBefore.isEmpty());
    // Gives the file a known set of permissions before the save, to be compared afterwards.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    {
        // The inner block ends the workbook's life before the saved file is examined.
        Workbook wb = Workbook::open(path);
        ASSERT_EQ(wb.sheetNames(), QStringList({"GDDSFP", "说明", "Hidden"}));
        Worksheet& t = *wb.findSheet("GDDSFP");
        // Sheet lookup minds the case and gives null when nothing matches.
        EXPECT_EQ(wb.findSheet("gddsfp"), nullptr);
        const CellRange used = *t.usedRange();
        EXPECT_EQ(used.lastRow, 40);
        // Starts at row 2 to spare the heading, and takes the last row from the used range, so the
        // whole old block goes however long it is. Formats are a separate matter: clearContents
        // empties values, clear in the next test removes formats as well.
        t.range(2, 1, used.lastRow, 13).clearContents();
        t.setNumber(2, 1, 1);
        t.setTypedText(2, 2, "增值税普通发票");
        t.setTypedText(2, 5, "013800138000");        // column E is formatted as text
        // Eighteen digits are more than a double keeps exactly, so this must stay text; as a
        // number its last digits would change.
        t.setTypedText(2, 8, "110101199001011234");
        // Becomes the number 120.5 with the format 0.00, so both typed decimals still show.
        t.setTypedText(2, 9, "120.50");
        // A leading equals sign must not turn typed text into a formula.
        t.setTypedText(3, 11, "=物业费");
        // The defined name Rates refers to this sheet by name, so the rename has to reach that
        // reference too.
        wb.sheet(1).setName("收费说明");
        wb.findSheet("Hidden")->setVisible(true);
        Worksheet& list = wb.addSheet("应收清单");
        list.setText(1, 1, "应收清单");
        list.range("A1:C1").merge().setHorizontalAlignment(HAlign::Center);
        list.range("A2:C3").setBorders(BorderLine::Thin).setFontName("微软雅黑").setFontSize(9);
        list.columns(1, 1).setColumnWidth(30);
        list.setNumber(2, 2, 1234.5);
        list.cell(2, 2).setNumberFormat("#,##0.0000");   // a format the template lacks
        wb.save();
    }

    EXPECT_EQ(part(path, "xl/worksheets/sheet2.xml"), notesBefore); // byte for byte
    // The User bits tell what the account running the test may do. They are reported besides the
    // Owner bits and were not set above, so they are left out of the comparison.
    const auto notUser = ~QFileDevice::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFile::permissions(path) & notUser, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    const QJsonObject dump = dumpWithOpenpyxl(path);
    EXPECT_EQ(dump["order"].toArray(), QJsonArray({"GDDSFP", "收费说明", "Hidden", "应收清单"}));
    // The changed sheet: the template's heading and formats, the new values, the old data gone.
    const QJsonObject head = cellOf(dump, "GDDSFP", "M1");
    EXPECT_EQ(head["v"].toString(), "列13");
    // The font array holds name, size, bold and italic, in that order.
    EXPECT_EQ(head["font"].toArray(), QJsonArray({"宋体", 12, true, false}));
    // openpyxl puts a 00 alpha in front of the six-digit colour the template gave.
    EXPECT_EQ(head["fill"].toString(), "00FFFF00");
    EXPECT_EQ(head["border"].toArray(), QJsonArray({"thin", "thin", "thin", "thin"}));
    EXPECT_EQ(cellOf(dump, "GDDSFP", "A2")["v"].toDouble(), 1);
    EXPECT_EQ(cellOf(dump, "GDDSFP", "E2")["v"].toString(), "013800138000");
    // The template sets this format on the column and not on its cells, so finding it at E2 shows
    // that a written cell takes up its column's format.
    EXPECT_EQ(cellOf(dump, "GDDSFP", "E2")["fmt"].toString(), "@");
    EXPECT_EQ(cellOf(dump, "GDDSFP", "H2")["v"].toString(), "110101199001011234");
    EXPECT_EQ(cellOf(dump, "GDDSFP", "I2")["v"].toDouble(), 120.5);
    EXPECT_EQ(cellOf(dump, "GDDSFP", "I2")["fmt"].toString(), "0.00");
    // openpyxl reports s for a string; a formula would be f.
    EXPECT_EQ(cellOf(dump, "GDDSFP", "K3")["t"].toString(), "s");
    EXPECT_EQ(cellOf(dump, "GDDSFP", "K3")["v"].toString(), "=物业费");
    // A4 and M40 lie in the cleared block, M40 being its last corner, and got no new value.
    EXPECT_TRUE(cellOf(dump, "GDDSFP", "A4").isEmpty());
    EXPECT_TRUE(cellOf(dump, "GDDSFP", "M40").isEmpty());
    EXPECT_EQ(dump["sheets"]["GDDSFP"]["cols"]["C"].toArray()[2].toDouble(), 25);
    // The untouched sheet under its new name, and the name that refers to it.
    const QJsonObject title = cellOf(dump, "收费说明", "A1");
    // This text was in the cell before the rename; it merely equals the new sheet name.
    EXPECT_EQ(title["v"].toString(), "收费说明");
    EXPECT_EQ(title["font"].toArray()[1].toDouble(), 16);
    EXPECT_TRUE(title["font"].toArray()[3].toBool());
    EXPECT_EQ(title["color"].toString(), "FFFF0000");
    EXPECT_EQ(cellOf(dump, "收费说明", "A2")["fmt"].toString(), "0.00");
    EXPECT_EQ(dump["sheets"]["收费说明"]["merges"].toArray(), QJsonArray({"A1:C1"}));
    EXPECT_EQ(dump["sheets"]["收费说明"]["cols"]["B"].toArray()[2].toDouble(), 20);
    EXPECT_EQ(dump["names"]["Rates"].toString(), "'收费说明'!$A$2:$A$4");
    EXPECT_EQ(dump["sheets"]["Hidden"]["state"].toString(), "visible");
    EXPECT_EQ(cellOf(dump, "Hidden", "A1")["v"].toString(), "secret");
    // The added sheet.
    EXPECT_EQ(dump["sheets"]["应收清单"]["merges"].toArray(), QJsonArray({"A1:C1"}));
    EXPECT_EQ(cellOf(dump, "应收清单", "A1")["align"].toArray()[0].toString(), "center");
    EXPECT_EQ(cellOf(dump, "应收清单", "C3")["font"].toArray(), QJsonArray({"微软雅黑", 9, false, false}));
    EXPECT_EQ(cellOf(dump, "应收清单", "C3")["border"].toArray()[0].toString(), "thin");
    // The file stores a width with padding added, so the 30 asked for becomes 30.7109375.
    EXPECT_DOUBLE_EQ(dump["sheets"]["应收清单"]["cols"]["A"].toArray()[2].toDouble(), 30.7109375);
    EXPECT_EQ(cellOf(dump, "应收清单", "B2")["fmt"].toString(), "#,##0.0000");
}

TEST(WorkbookEdit, ASecondExportClearsTheOldBlockFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xlsx");
    makeTemplate(path);
    // Opens the file afresh on each call, so the second export meets what the first one saved. The
    // sheet is added on the first call only.
    auto exportRows = [&](int rows) {
        Workbook wb = Workbook::open(path);
        Worksheet* ws = wb.findSheet("导出");
        if (!ws) ws = &wb.addSheet("导出");
        // A new sheet has no used range and skips this. Later the old values, borders and merges
        // must all go, or a shorter export would leave the tail of a longer one below it.
        if (const auto used = ws->usedRange()) ws->range(1, 1, used->lastRow, used->lastCol).clear();
        ws->setText(1, 1, "标题");
        ws->range(1, 1, 1, 3).merge();
        for (int r = 2; r <= rows; ++r)
            for (int c = 1; c <= 3; ++c) ws->setTypedText(r, c, QString::number(r * 10 + c));
        ws->range(2, 1, rows, 3).setBorders(BorderLine::Thin);
        ws->range(2, 1, 2, 2).merge();
        wb.save();
    };
    exportRows(6);
    exportRows(3);

    Workbook wb = Workbook::open(path);
    Worksheet& ws = *wb.findSheet("导出");
    // Only three rows remain of the six that the first export wrote.
    EXPECT_EQ(ws.usedRange(), CellRange::parse(u"A1:C3"));
    // Row 3, column 3 was typed as 3 * 10 + 3, and digits typed as text arrive as a number.
    EXPECT_EQ(ws.value(3, 3), CellValue::number(33));
    EXPECT_TRUE(ws.value(5, 1).isEmpty());
    // Row 5 had borders after the first export, so their absence shows that formats were cleared
    // too.
    EXPECT_EQ(ws.format(5, 1).border.bottom.line, BorderLine::None);
    // The title merge and A2:B2 are made by both exports, yet each must exist once.
    EXPECT_EQ(ws.mergedRanges().size(), 2);

    const QJsonObject dump = dumpWithOpenpyxl(path);
    EXPECT_TRUE(cellOf(dump, "导出", "A6").isEmpty());
    EXPECT_EQ(dump["sheets"]["导出"]["merges"].toArray(), QJsonArray({"A1:C1", "A2:B2"}));
    // Two rounds of opening and saving have left the other sheets' data alone.
    EXPECT_EQ(cellOf(dump, "说明", "A1")["v"].toString(), "收费说明");
    EXPECT_EQ(cellOf(dump, "GDDSFP", "C40")["v"].toString(), "old40");
}

// Both saves fail on their target path, after the workbook has been changed in memory. The source
// file must keep its bytes, and the folder must hold nothing else.
TEST(WorkbookEdit, AFailedSaveLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xlsx");
    makeTemplate(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    Workbook wb = Workbook::open(path);
    wb.sheet(0).setText(1, 1, "changed");
    EXPECT_THROW(wb.saveAs(dir.path()), WorkbookError);               // a folder
    EXPECT_THROW(wb.saveAs(dir.filePath("missing/keep.xlsx")), WorkbookError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are listed as well, so a leftover with a dot name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.xlsx"}); // no temporary left
}
