// New workbooks: written, read back with this layer's reader, and checked with openpyxl as an
// independent reader.
#include "platform/Program.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Openpyxl.h"

using namespace xl;

namespace workbook_test {

// What openpyxl sees of a workbook: per sheet its state, cells (value, type, number format,
// font, fill, borders, alignment), merges and column widths; and the package's file names.
QJsonObject dumpWithOpenpyxl(const QString& path)
{
    // A cell with neither value nor style is skipped, so a missing reference in the dump means an
    // untouched cell. Colours that are not plain RGB come out as null, merges are sorted to make
    // comparison independent of file order, and default=str turns values JSON cannot hold, such as
    // dates, into texts.
    static const QString script = QStringLiteral(R"PY(
import json, sys, zipfile, openpyxl
def rgb(c):
    return c.rgb if c is not None and c.type == 'rgb' else None
wb = openpyxl.load_workbook(sys.argv[1])
out = {'sheets': {}, 'order': wb.sheetnames, 'files': zipfile.ZipFile(sys.argv[1]).namelist(),
       'names': {d.name: d.attr_text for d in wb.defined_names.definedName}}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            f, fl, b, a = c.font, c.fill, c.border, c.alignment
            cells[c.coordinate] = {
                'v': c.value, 't': c.data_type, 'fmt': c.number_format,
                'font': [f.name, f.sz, bool(f.b), bool(f.i)], 'color': rgb(f.color),
                'fill': rgb(fl.fgColor) if fl.fill_type == 'solid' else None,
                'border': [b.left.style, b.right.style, b.top.style, b.bottom.style],
                'align': [a.horizontal, a.vertical]}
    cols = {k: [d.min, d.max, d.width, bool(d.hidden)] for k, d in ws.column_dimensions.items()}
    out['sheets'][ws.title] = {'state': ws.sheet_state, 'cells': cells,
                               'merges': sorted(str(r) for r in ws.merged_cells.ranges), 'cols': cols}
print(json.dumps(out, default=str, ensure_ascii=False))
)PY");
    return RunOpenpyxl(script, {path});
}

// Width as a sheet stores it for a ColumnWidth in characters (7-pixel digits, 5 pixels padding).
double storedWidth(double chars) { return std::floor((std::floor(chars * 7 + 0.5) + 5) / 7 * 256) / 256; }

// A missing sheet or cell gives an empty object, not an error, so a wrong reference shows up as a
// failed comparison of its fields.
QJsonObject cellOf(const QJsonObject& dump, const QString& sheet, const QString& ref)
{
    return dump["sheets"][sheet]["cells"][ref].toObject();
}

} // namespace workbook_test

using namespace workbook_test;

namespace {

// A report block as the grid exports write it: headings, merged title, widths, borders, fonts.
void writeReport(Worksheet& ws)
{
    ws.setText(1, 1, "住户台账");
    ws.range("A1:C1").merge().setFontSize(14).setHorizontalAlignment(HAlign::Center).setVerticalAlignment(VAlign::Center);
    ws.setText(2, 1, "房号");
    ws.setText(2, 2, "金额");
    ws.setText(2, 3, "备注");
    ws.setText(3, 1, "A-101");
    ws.setNumber(3, 2, 1234.5);
    ws.setValue(3, 3, CellValue::boolean(true));
    // The two typed entries differ on purpose: "00600" must stay a text, while "88.10" becomes the
    // number 88.1 with the format "0.00".
    ws.setTypedText(4, 1, "00600");
    ws.setTypedText(4, 2, "88.10");
    // Covers A2:C4 and comes before the single-cell formats below. Those must add to it: A3 is
    // later expected to have both its own italic and the 10.5 points and thin borders from here.
    ws.range(2, 1, 4, 3).setBorders(BorderLine::Thin).setFontSize(10.5);
    ws.cell(3, 1).setItalic(true).setFontColor(QColor(255, 0, 0)).setFillColor(QColor(192, 192, 255));
    ws.cell(3, 2).setNumberFormat("#,##0.00").setFontName("宋体").setBold(true);
    ws.columns(1, 1).setColumnWidth(30);
    // Width 0 is the way to hide a column: it reads back as 0 here and as a hidden column in
    // openpyxl.
    ws.columns(2, 2).setColumnWidth(0);
}

} // namespace

TEST(WorkbookWrite, NewWorkbookReadsBackThroughBothReaders)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("报表.xlsx");
    {
        // The block ends the writing workbook before the file is opened, so what is checked below
        // comes from the file alone.
        Workbook wb = Workbook::create();
        writeReport(wb.addSheet("台账"));
        Worksheet& hidden = wb.addSheet("备用");
        hidden.setText(1, 1, "x");
        // Hiding is accepted because the first sheet is still visible; a workbook's only sheet
        // refuses it.
        hidden.setVisible(false);
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The picture is anchored outside A1:C4, and the used range is still expected to be A1:C4,
        // so pictures must not widen it.
        wb.sheet(0).insertPicture(7, 1, picture);
        wb.saveAs(path);
    }

    // This layer's reader.
    Workbook wb = Workbook::open(path);
    ASSERT_EQ(wb.sheetNames(), QStringList({"台账", "备用"}));
    Worksheet& ws = wb.sheet(0);
    EXPECT_EQ(ws.value(1, 1), CellValue::text("住户台账"));
    EXPECT_EQ(ws.value(3, 2), CellValue::number(1234.5));
    EXPECT_EQ(ws.value(3, 3), CellValue::boolean(true));
    EXPECT_EQ(ws.value(4, 1), CellValue::text("00600"));
    EXPECT_EQ(ws.value(4, 2), CellValue::number(88.1));
    // Nobody set this format: it came with the typed "88.10".
    EXPECT_EQ(ws.numberFormat(4, 2), "0.00");
    EXPECT_EQ(ws.numberFormat(3, 2), "#,##0.00");
    EXPECT_EQ(ws.usedRange(), CellRange::parse(u"A1:C4"));
    EXPECT_EQ(ws.mergedRanges(), QList<CellRange>{*CellRange::parse(u"A1:C1")});
    EXPECT_DOUBLE_EQ(ws.columnWidth(1), 30);
    EXPECT_DOUBLE_EQ(ws.columnWidth(2), 0);
    const CellFormat a3 = ws.format(3, 1);
    EXPECT_TRUE(a3.font.italic);
    EXPECT_EQ(a3.font.color.toQColor(), QColor(255, 0, 0));
    EXPECT_EQ(a3.fillColor(), QColor(192, 192, 255));
    EXPECT_EQ(a3.border.bottom.line, BorderLine::Thin);
    EXPECT_DOUBLE_EQ(a3.font.size, 10.5);
    EXPECT_FALSE(wb.sheet(1).isVisible());

    // openpyxl.
    const QJsonObject dump = dumpWithOpenpyxl(path);
    const QJsonObject title = cellOf(dump, "台账", "A1");
    EXPECT_EQ(title["v"].toString(), "住户台账");
    // The font array is name, size, bold, italic, so index 1 is the size and index 3 further down
    // is italic.
    EXPECT_EQ(title["font"].toArray()[1].toDouble(), 14);
    EXPECT_EQ(title["align"].toArray(), QJsonArray({"center", "center"}));
    EXPECT_EQ(dump["sheets"]["台账"]["merges"].toArray(), QJsonArray({"A1:C1"}));
    const QJsonObject amount = cellOf(dump, "台账", "B3");
    EXPECT_EQ(amount["t"].toString(), "n");
    EXPECT_EQ(amount["v"].toDouble(), 1234.5);
    EXPECT_EQ(amount["fmt"].toString(), "#,##0.00");
    EXPECT_EQ(amount["font"].toArray(), QJsonArray({"宋体", 10.5, true, false}));
    const QJsonObject a3py = cellOf(dump, "台账", "A3");
    EXPECT_EQ(a3py["font"].toArray()[3].toBool(), true);
    // openpyxl gives colours as alpha, red, green, blue in hexadecimal: 255, 0, 0 becomes
    // FFFF0000, and 192, 192, 255 becomes FFC0C0FF.
    EXPECT_EQ(a3py["color"].toString(), "FFFF0000");
    EXPECT_EQ(a3py["fill"].toString(), "FFC0C0FF");
    EXPECT_EQ(a3py["border"].toArray(), QJsonArray({"thin", "thin", "thin", "thin"}));
    EXPECT_EQ(cellOf(dump, "台账", "A4")["v"].toString(), "00600");
    EXPECT_EQ(cellOf(dump, "台账", "C3")["t"].toString(), "b");
    const QJsonArray colA = dump["sheets"]["台账"]["cols"]["A"].toArray();
    // For 30 characters: 30 * 7 + 5 = 215 pixels, 215 / 7 * 256 = 7862.86, cut to 7862, and 7862 /
    // 256 = 30.7109375. The file therefore holds a little more than 30, while columnWidth() gives
    // back the 30 that was set.
    EXPECT_DOUBLE_EQ(colA[2].toDouble(), storedWidth(30));
    // A column's array is first column, last column, width, hidden, so index 3 is the hidden flag.
    EXPECT_TRUE(dump["sheets"]["台账"]["cols"]["B"].toArray()[3].toBool());
    EXPECT_EQ(dump["sheets"]["备用"]["state"].toString(), "hidden");
    EXPECT_TRUE(dump["files"].toArray().contains("xl/media/image1.png"));
}

TEST(WorkbookWrite, RowAndColumnFormatsReachNewCellsAndExistingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.xlsx");
    Workbook wb = Workbook::create();
    Worksheet& ws = wb.addSheet("数据");
    ws.setText(1, 1, "before");
    // A1 already exists and B1 does not, so this one call has to change an existing cell and also
    // be remembered for cells written later.
    ws.rows(1, 1).setFontSize(18).setHorizontalAlignment(HAlign::Center);
    ws.setText(1, 2, "after");                       // takes the row's format
    // Must come before the entry: without the text format in place there would be no column format
    // for E2 to take up.
    ws.columns(5, 5).setNumberFormat("@");
    ws.setTypedText(2, 5, "0123");                   // a text column keeps leading zeros
    EXPECT_DOUBLE_EQ(ws.format(1, 1).font.size, 18);
    EXPECT_DOUBLE_EQ(ws.format(1, 2).font.size, 18);
    EXPECT_DOUBLE_EQ(ws.format(1, 9).font.size, 18); // an empty cell of the row
    wb.saveAs(path);

    const QJsonObject dump = dumpWithOpenpyxl(path);
    EXPECT_EQ(cellOf(dump, "数据", "A1")["font"].toArray()[1].toDouble(), 18);
    EXPECT_EQ(cellOf(dump, "数据", "B1")["font"].toArray()[1].toDouble(), 18);
    EXPECT_EQ(cellOf(dump, "数据", "B1")["align"].toArray()[0].toString(), "center");
    EXPECT_EQ(cellOf(dump, "数据", "E2")["v"].toString(), "0123");
    EXPECT_EQ(cellOf(dump, "数据", "E2")["fmt"].toString(), "@");
}

TEST(WorkbookWrite, AutoFitMeasuresTextsInTheirFontsWideCharactersIncluded)
{
    Workbook wb = Workbook::create();
    Worksheet& ws = wb.addSheet("宽度");
    ws.setText(1, 1, "abcdefghij");
    ws.setText(1, 2, "管理处收费标准汇总");  // nine wide characters
    ws.setText(2, 2, "x");
    ws.setText(1, 3, "abcdefghij");
    // Twice the default 11 points, with the same letters as column 1, so the two widths can be
    // compared.
    ws.cell(1, 3).setFontSize(22);
    ws.setText(1, 4, "标题跨列合并的长文字不算在内");
    // D1 holds a long text but is part of a merge, so column 4 must be fitted to D2 alone.
    ws.range("D1:E1").merge();
    ws.setText(2, 4, "ab");
    ws.range("A1:E2").autoFitColumns();

    // Column widths count digits of the default font (7 pixels at 11 points).
    const double latin = ws.columnWidth(1);
    // A range, not an exact width, because the measured letters depend on the fonts installed.
    EXPECT_GT(latin, 9);
    EXPECT_LT(latin, 16);
    EXPECT_GE(ws.columnWidth(2), 18);            // a wide character takes two digits
    // The factor is 1.6 and not 2 because doubling the letters does not double a fixed padding.
    EXPECT_GT(ws.columnWidth(3), latin * 1.6);   // the same letters at twice the size
    EXPECT_LT(ws.columnWidth(4), 6);             // fitted to "ab" only
    // E1 lies under the merge and E2 is empty, so the column keeps the default width.
    EXPECT_DOUBLE_EQ(ws.columnWidth(5), 8.43);   // nothing to measure
}

TEST(WorkbookWrite, SheetNamesAreCheckedAsSpreadsheetsCheckThem)
{
    // Names already in use: "sheet1" clashes with "Sheet1" because case is ignored. The longest
    // name allowed is 31 characters, so 31 pass and 32 fail.
    const QStringList others{"Sheet1", "数据"};
    struct Case { QString name; bool ok; };
    const std::vector<Case> cases = {
        {"应收清单", true}, {"sheet1", false}, {"数据", false}, {"", false}, {"a:b", false}, {"a/b", false},
        {"[x]", false}, {"'x", false}, {"x'", false}, {"History", false}, {QString(31, u'表'), true}, {QString(32, u'表'), false},
    };
    // sheetNameError() returns the complaint as text, and an empty text means the name is fine.
    for (const auto& c : cases) EXPECT_EQ(sheetNameError(c.name, others).isEmpty(), c.ok) << c.name.toStdString();

    Workbook wb = Workbook::create();
    wb.addSheet("Sheet1");
    EXPECT_THROW(wb.addSheet("SHEET1"), WorkbookError);
    // The refused sheet must not be left behind in the workbook.
    EXPECT_EQ(wb.sheetCount(), 1);
}

TEST(WorkbookWrite, RefusesWhatNoSpreadsheetCanHold)
{
    Workbook wb = Workbook::create();
    Worksheet& ws = wb.addSheet("a");
    EXPECT_THROW(ws.setText(0, 1, "x"), WorkbookError);
    EXPECT_THROW(ws.setText(1, kMaxCols + 1, "x"), WorkbookError);
    // A cell holds at most 32767 characters; this is one more.
    EXPECT_THROW(ws.setText(1, 1, QString(32768, u'x')), WorkbookError);
    EXPECT_THROW(ws.setNumber(1, 1, std::nan("")), WorkbookError);
    EXPECT_THROW(ws.range("A0"), WorkbookError);
    EXPECT_THROW(ws.setVisible(false), WorkbookError);  // the only sheet stays visible
    // Has to run before any successful saveAs(), which would give the workbook a file name.
    EXPECT_THROW(wb.save(), WorkbookError);             // no file name yet
    EXPECT_THROW(wb.saveAs(QDir::temp().filePath("no-such-folder-x9/a.xlsx")), WorkbookError);
}

TEST(WorkbookWrite, ShowWorkbookSavesThenOpensTheFileOnTheDesktop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("show.xlsx");
    Workbook wb = Workbook::create();
    wb.addSheet("a").setText(1, 1, "x");
    wb.saveAs(path);
    // Changed after saveAs(), so the file lacks this text until ShowWorkbook() saves again; the
    // last check reads it from the file.
    wb.sheet(0).setText(2, 1, "later");

    QStringList opened;
    // The handler stands in for the desktop and records the path in a local list by reference, so
    // it must be removed before this test returns. The check in between is an EXPECT, not an
    // ASSERT, so that a failure still reaches the removal.
    setOpenWithDesktopHandler([&](const QString& file) { opened << file; return true; });
    EXPECT_TRUE(ShowWorkbook(wb));
    setOpenWithDesktopHandler(nullptr);
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(Workbook::open(path).sheet(0).text(2, 1), "later");
}
