// The print file: a copy of a template filled in place, read back by the workbook layer and by
// openpyxl; its name kept inside the output folder.
#include "Openpyxl.h"
#include "output/bill_file/BillFileDemo.h"
#include "output/bill_file/BillFileSettings.h"
#include "output/bill_file/BillPrintFile.h"
#include "platform/Paths.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bill_file;

namespace {

// Cells of the sheet GDDSFP and the sheet names as openpyxl (Debian's python3-openpyxl) reads them.
QJsonObject billFileOpenpyxl(const QString& path)
{
    // Each value carries its cell type: a number becomes "n:" plus at most 15 significant digits,
    // anything else "t:" plus its text. So the text 004401 reads "t:004401" and the number 128.5
    // reads "n:128.5", which a bare string could not tell apart. Blank cells and empty strings are
    // left out, so the size of "cells" counts the filled cells.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['GDDSFP']
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None or c.value == '':
            continue
        cells[c.coordinate] = ('n:%.15g' % c.value) if isinstance(c.value, (int, float)) else 't:' + str(c.value)
print(json.dumps({'sheets': ','.join(wb.sheetnames), 'cells': cells}))
)PY");
    return RunOpenpyxl(script, {path});
}

// Each test gets its own temporary folder with a fresh template and an empty output folder, and
// passes both to the export through settings. The messages that the export raises are read back
// from script, in the order shown.
class BillFileExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(dir.isValid());
        settings.templatePath = dir.filePath("template.xlsx");
        // The closing slash is part of the setting: the expected paths below are plain
        // concatenations of this folder and a file name.
        settings.outputFolder = dir.filePath("out") + "/";
        ASSERT_TRUE(QDir().mkpath(settings.outputFolder));
        // Must follow the assignment of templatePath, which writeTemplate reads to know where to
        // save.
        writeTemplate("GDDSFP");
    }

    // A sheet of notes, then the marked sheet: a header row, old rows 2 to 40, column I as "0.00".
    void writeTemplate(const QString& marker)
    {
        // The marked sheet comes second, so an export that simply took the first sheet would fill
        // the notes instead.
        xl::Workbook wb = xl::Workbook::create();
        wb.addSheet("说明").setText(1, 1, "打印模板");
        xl::Worksheet& ws = wb.addSheet(marker);
        for (int c = 1; c <= 13; ++c) ws.setText(1, c, QString("列%1").arg(c));
        // Old text in thirty-nine rows makes leftovers visible: an export that overwrites just the
        // rows it needs would leave "旧3" and its followers behind.
        for (int r = 2; r <= 40; ++r)
            for (int c = 1; c <= 13; ++c) ws.setText(r, c, QString("旧%1").arg(r));
        // Column 9 is I, the total. Its format and the bold A1 below are what the tests look for
        // to see that the template's formatting survives.
        ws.columns(9, 9).setNumberFormat("0.00");
        ws.cell(1, 1).setBold(true);
        // A test may write the template a second time with another marker. On the first call there
        // is nothing to remove, so the result is not checked.
        QFile::remove(settings.templatePath);
        wb.saveAs(settings.templatePath);
    }

    // The values are picked for their edge cases: a space inside the name, an identity number with
    // leading zeros, and a gap at lines[1] between two filled lines.
    SingleInvoice single() const
    {
        SingleInvoice inv;
        inv.header = {"0104 管道运输", "10000004 广东省地方税收通用发票（电子-单联平推式）"};
        inv.payerIsCompany = true;
        inv.payerPhone = "13800138000";
        inv.payerName = "张 三";
        inv.payerIdType = "6 身份证";
        inv.payerIdNumber = "004401";
        inv.lines[0] = {"物业费", "120.00", "3月"};
        inv.lines[2] = {"水费", "8.50", ""};
        inv.total = "128.50";
        inv.note = "附注";
        return inv;
    }

    // The lines argument packs the bill's items into one string: '|' separates items and ','
    // separates name, amount and remark. "物业费,100.00,3月|水费,5.00,|" is two items, the second with
    // an empty remark.
    static BatchInvoice batchInvoice(const QString& payer, const QString& lines, const QString& total)
    {
        BatchInvoice inv;
        inv.InvoiceItem = "0799 其他服务业";
        inv.PayerKind = "0 个人";
        inv.PayerPhone = "13900000000";
        inv.PayerName = payer;
        inv.PayerIdType = "6 身份证";
        inv.PayerIdNumber = "007";
        inv.TotalAmount = total;
        inv.ItemLines = lines;
        return inv;
    }

    QTemporaryDir dir;
    PrintFileSettings settings;
    MessageScript script;
};

TEST_F(BillFileExportTest, SingleInvoiceFillsOneRowWithTextColumns)
{
    const QString path = 导出文件(settings, single());
    // The space in "张 三" is dropped from the file name, while F2 below still holds the name with
    // it.
    EXPECT_EQ(path, settings.outputFolder + "张三.xlsx");
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();

    xl::Workbook wb = xl::Workbook::open(path);
    EXPECT_EQ(wb.sheetNames(), QStringList({"说明", "GDDSFP"}));
    xl::Worksheet& ws = *wb.findSheet("GDDSFP");
    EXPECT_EQ(ws.text(1, 1), "列1");
    EXPECT_TRUE(ws.format(1, 1).font.bold);
    // Column A is the serial number and is stored as a number, not as the text "1".
    EXPECT_EQ(ws.value(2, 1), xl::CellValue::number(1));
    EXPECT_EQ(ws.text(2, 4), "1 单位");
    // Phone and identity number must be text cells. Comparing whole CellValues checks the type
    // too; comparing the text alone would let a numeric 13800138000 pass.
    EXPECT_EQ(ws.value(2, 5), xl::CellValue::text("13800138000"));
    EXPECT_EQ(ws.value(2, 8), xl::CellValue::text("004401"));
    EXPECT_EQ(ws.numberFormat(2, 5), "@");
    EXPECT_EQ(ws.numberFormat(2, 9), "0.00");
    EXPECT_EQ(ws.value(2, 9), xl::CellValue::number(128.5));
    EXPECT_EQ(ws.text(2, 11), "物业费");
    // Line 2 is empty, so line 3 is not written; the old rows are gone.
    for (int r = 3; r <= 40; ++r)
        for (int c = 1; c <= 13; ++c) ASSERT_TRUE(ws.text(r, c).isEmpty()) << r << "," << c;

    // A second, independent reader guards against a mistake that the workbook layer makes alike in
    // writing and in reading.
    const QJsonObject seen = billFileOpenpyxl(path);
    EXPECT_EQ(seen["sheets"].toString(), "说明,GDDSFP");
    const QJsonObject cells = seen["cells"].toObject();
    EXPECT_EQ(cells["A2"].toString(), "n:1");
    EXPECT_EQ(cells["E2"].toString(), "t:13800138000");
    EXPECT_EQ(cells["H2"].toString(), "t:004401");
    EXPECT_EQ(cells["F2"].toString(), "t:张 三");
    EXPECT_EQ(cells["M2"].toString(), "t:3月");
    // Row 2 has all thirteen cells A to M filled, J included. A leftover old row or a stray line
    // would raise the count above 26.
    EXPECT_EQ(cells.size(), 13 + 13);   // the header row and one data row

    // A second export replaces the file of the same payer.
    SingleInvoice again = single();
    // A changed first item tells the two files apart: the path alone would also match if the
    // second export had written nothing.
    again.lines[0].item = "车位费";
    EXPECT_EQ(导出文件(settings, again), path);
    EXPECT_EQ(xl::Workbook::open(path).findSheet("GDDSFP")->text(2, 11), "车位费");
}

// Filling stops at the first empty line, so with lines[0] blank the filled lines[2] is not reached
// either. The export still succeeds and returns a path; the file then holds the thirteen header
// cells and no more.
TEST_F(BillFileExportTest, SingleInvoiceWithoutFirstLineWritesNoRow)
{
    SingleInvoice inv = single();
    inv.lines[0] = {};
    const QString path = 导出文件(settings, inv);
    ASSERT_FALSE(path.isEmpty());
    const QJsonObject cells = billFileOpenpyxl(path)["cells"].toObject();
    EXPECT_EQ(cells.size(), 13);
}

// A batch takes its rows from batchGridRows, one row per item line, with the invoice's own fields
// on its first row. Unlike a single export it leaves column E in the template's format, which
// changes how the phone number is stored.
TEST_F(BillFileExportTest, BatchRowsFollowTheGridAndKeepTemplateFormats)
{
    const BatchInvoices batch = {batchInvoice("甲", "物业费,100.00,3月|水费,5.00,|", "105.00"),
                                 batchInvoice("乙", "物业费,80.00,|", "80.00")};
    // The file name contains the current time to the second, so the clock is fixed: 2024-03-15
    // 14:30:05 gives 20240315143005. It stays fixed for the second export at the end.
    FixedClock clock(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    const QString path = 导出文件(settings, {"0799 其他服务业", "10000005 两联"}, batch, batchGridRows(batch));
    EXPECT_EQ(path, settings.outputFolder + "批处理票据打印文件20240315143005.xlsx");

    xl::Workbook wb = xl::Workbook::open(path);
    xl::Worksheet& ws = *wb.findSheet("GDDSFP");
    EXPECT_EQ(ws.numberFormat(2, 5), "General");
    // In a General column the phone number becomes a number. The identity number "007" remains
    // text, as a number would lose its zeros.
    EXPECT_EQ(ws.value(2, 5), xl::CellValue::number(13900000000.0));
    EXPECT_EQ(ws.value(2, 8), xl::CellValue::text("007"));
    const QJsonObject cells = billFileOpenpyxl(path)["cells"].toObject();
    // The first invoice has two items and takes rows 2 and 3, so the second starts at row 4 with
    // serial number 2.
    const std::pair<const char*, const char*> expected[] = {
        {"A2", "n:1"}, {"B2", "t:10000005 两联"}, {"F2", "t:甲"}, {"I2", "n:105"}, {"K2", "t:物业费"}, {"M2", "t:3月"},
        {"K3", "t:水费"}, {"L3", "n:5"}, {"A4", "n:2"}, {"F4", "t:乙"}, {"K4", "t:物业费"},
    };
    for (const auto& [cell, value] : expected) EXPECT_EQ(cells[cell].toString(), value) << cell;
    // Row 3 continues the first invoice, so it has an item and an amount but no serial number. Its
    // remark is empty, which leaves M3 blank instead of holding an empty text.
    EXPECT_FALSE(cells.contains("A3"));
    EXPECT_FALSE(cells.contains("M3"));
    EXPECT_FALSE(cells.contains("J2"));
    EXPECT_FALSE(cells.contains("A5"));
    EXPECT_EQ(cells.size(), 13 + 12 + 2 + 11);   // header; A-I and K-M; K-L; A-I and K-L

    // Exported again within the same second: the same name, written anew.
    EXPECT_EQ(导出文件(settings, {"0799 其他服务业", "10000005 两联"}, batch, batchGridRows(batch)), path);
}

// The sheet name is compared with its case: "gddsfp" differs from the marker in nothing else and
// is still refused, with one message and an empty path.
TEST_F(BillFileExportTest, TemplateWithoutTheExactMarkerIsRefused)
{
    writeTemplate("gddsfp");
    EXPECT_TRUE(导出文件(settings, single()).isEmpty());
    EXPECT_EQ(script.texts(), QStringList{"模板文件不是票据打印模板文件，请核对"});
}

// The copied bytes are a valid workbook, so the refusal can come from the name's ending alone. An
// empty output folder afterwards shows that the check runs before the copy is made.
TEST_F(BillFileExportTest, LegacyTemplateIsRefusedBeforeCopying)
{
    settings.templatePath = dir.filePath("old.xls");
    QFile::copy(dir.filePath("template.xlsx"), settings.templatePath);
    EXPECT_TRUE(导出文件(settings, single()).isEmpty());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(".xlsx"));
    EXPECT_TRUE(QDir(settings.outputFolder).isEmpty());
}

TEST_F(BillFileExportTest, PayerNamesStayInsideTheFolder)
{
    // Ordinary spaces and line breaks are dropped, but the wide space U+3000 is kept. Separators
    // and characters barred from file names become one underscore each: "a*?\"<>|b\t" turns its
    // six signs into six underscores and the tab into a seventh. A name left with nothing but dots
    // gives an empty string, as " . . " does once its spaces are gone.
    const std::pair<QString, QString> names[] = {
        {"张 三", "张三"}, {"张\r\n三\n", "张三"}, {"张\u3000三", "张\u3000三"}, {"../x", ".._x"},
        {"a/b", "a_b"}, {"c:\\d", "c__d"}, {"a*?\"<>|b\t", "a______b_"},
        {".", ""}, {"..", ""}, {" . . ", ""}, {"", ""},
    };
    for (const auto& [payer, file] : names) EXPECT_EQ(payerFileName(payer), file) << payer.toStdString();

    // The second guard works on the finished name: a plain name is joined to the folder, while a
    // name that leads out of the folder or into a subfolder gives an empty path.
    EXPECT_EQ(pathInsideFolder("/tmp/out/", "a.xlsx"), "/tmp/out/a.xlsx");
    EXPECT_EQ(pathInsideFolder("/tmp/out/", "../a.xlsx"), "");
    EXPECT_EQ(pathInsideFolder("/tmp/out/", "b/a.xlsx"), "");

    SingleInvoice inv = single();
    inv.payerName = "..";
    // Constructing a QFile creates nothing on disk; it just names the place beside the output
    // folder where a file must not appear.
    QFile outside(dir.filePath(".xlsx"));
    EXPECT_TRUE(导出文件(settings, inv).isEmpty());
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_FALSE(outside.exists());
    EXPECT_TRUE(QDir(settings.outputFolder).isEmpty());

    script.clear();
    // With the slash replaced, "../x" is an ordinary file name inside the folder, so this export
    // goes through.
    inv.payerName = "../x";
    EXPECT_EQ(导出文件(settings, inv), settings.outputFolder + ".._x.xlsx");
}

TEST_F(BillFileExportTest, FailuresAreReported)
{
    // The template does not exist, so the copy itself fails. The single message names the target
    // file, not the template.
    settings.templatePath = dir.filePath("missing.xlsx");
    EXPECT_TRUE(导出文件(settings, single()).isEmpty());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains("张三.xlsx"));

    // A template that is no workbook is copied, then reported by the workbook layer.
    script.clear();
    // The ending .xlsx gets this file past the check on the name, so the failure arises when the
    // copy is opened as a workbook.
    settings.templatePath = dir.filePath("broken.xlsx");
    QFile broken(settings.templatePath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a workbook");
    // Closing flushes the bytes to disk; before that the export could copy an empty or partial
    // file.
    broken.close();
    EXPECT_TRUE(导出文件(settings, single()).isEmpty());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith("打印文件无法写入"));
}

} // namespace

namespace {

// Runs the demo data through the real path: the demo writes a template and a settings file, the
// settings are read back, and an export is made from them.
TEST_F(BillFileExportTest, DemoTemplateTakesAnExport)
{
    // Must come first: readBillFileSettings takes no folder and depends on this setting to find
    // the file inside the test's own directory.
    setProgramFolders(dir.path(), dir.path());
    CreateBillFileDemo(dir.path());
    const BillFileSettingLines lines = readBillFileSettings();
    settings = {lines[0], lines[1]};
    ASSERT_TRUE(QDir().mkpath(settings.outputFolder));
    const QString path = 导出文件(settings, single());
    ASSERT_FALSE(path.isEmpty()) << script.texts().join('|').toStdString();
    xl::Workbook wb = xl::Workbook::open(path);
    EXPECT_EQ(wb.findSheet("GDDSFP")->text(1, 6), "付款方名称");
    EXPECT_EQ(wb.findSheet("GDDSFP")->text(2, 6), "张 三");
    EXPECT_EQ(lines[7], "6 身份证");
}

// The demo decides by whether the template named in the settings exists. A path into a missing
// folder is replaced by the demo's own; settings with an existing template are left as they are.
TEST_F(BillFileExportTest, DemoReplacesSettingsWhoseTemplateIsGoneAndKeepsTheUsersOwn)
{
    setProgramFolders(dir.path(), dir.path());
    BillFileSettingLines stale{};
    stale[0] = dir.filePath("gone/模板.xlsx");
    ASSERT_TRUE(saveBillFileSettings(stale));
    CreateBillFileDemo(dir.path());
    EXPECT_EQ(QDir::fromNativeSeparators(readBillFileSettings()[0]), dir.filePath("票据打印模板.xlsx"));

    BillFileSettingLines own{};
    // The template made by the first demo run still exists, so these settings count as usable.
    own[0] = QDir::toNativeSeparators(dir.filePath("票据打印模板.xlsx"));
    // A value the demo would not write itself. If it came back changed, the demo would have
    // overwritten the user's file.
    own[4] = "用户自己的收款方";
    ASSERT_TRUE(saveBillFileSettings(own));
    CreateBillFileDemo(dir.path());
    EXPECT_EQ(readBillFileSettings()[4], "用户自己的收款方");
}

} // namespace
