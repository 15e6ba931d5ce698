// The grid export screen frmToExcel: the chooser, the sheet it writes (read back with the
// workbook layer and with openpyxl), the older screen's sheet checked the same way, and the
// failure messages.
#include "Openpyxl.h"
#include "platform/FileDialog.h"
#include "output/excel_export/GridExport.h"
#include "output/excel_export/frmToExcel.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/workbook/LegacyWorkbook.h"
#include "platform/workbook/Workbook.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Heading of the exported sheet; the export writes it into A1 and merges it across the exported
// columns.
const QString kTitle = "收费明细表";
const QString kSheet = "报表";
// Assigned to the form's Tag by prepare(). The export writes it as the second heading line, in A2;
// a form without a Tag leaves that row empty.
const QString kTag = "日期范围:2024年03月01日至2024年03月05日";

// Two heading rows over the columns 房号 | 应收 (物业费, 水费) | 合计 | (no caption) | 备注.
void fillTwoRowGrid(FlexGrid& g)
{
    g.setCols(6);
    g.setRows(4);
    // Both heading rows are fixed, which is what makes the chooser join captions as 应收(物业费) and
    // the sheet carry a two-row header in rows 4 and 5.
    g.setFixedRows(2);
    g.setFixedCols(0);
    // The data rows probe how values are typed. "12.50" must come back as the number 12.5, "007"
    // and "2024" in source column 2 both as text, and "=1+1" as plain text, not as a formula.
    // Column 4 has data but no caption, so it must not reach the sheet.
    const QStringList rows[4] = {
        {"房号", "应收", "应收", "合计", "", "备注"},
        {"房号", "物业费", "水费", "合计", "", "备注"},
        {"101", "12.50", "007", "20.5", "x", ""},
        {"102", "0", "2024", "=1+1", "y", "前'引号"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) g.setTextMatrix(r, c, rows[r][c]);
    // Column 5 has width 0 but does have a caption, so it is still offered and exported.
    const int widths[6] = {1000, 1500, 1200, 900, 800, 0};
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, widths[c]);
        // General alignment on column 3 alone lets ConfigMirrorsTheHeadingInTheChooser see that
        // such a column keeps its own width of 900 instead of being fitted to its caption.
        g.setFixedAlignment(c, c == 3 ? flex::AlignGeneral : flex::AlignCenterCenter);
    }
}

// One heading row; rows data rows below it.
void fillOneRowGrid(FlexGrid& g, int rows)
{
    g.setCols(3);
    g.setRows(rows + 1);
    g.setFixedCols(0);
    const QStringList heading = {"编号", "名称", "代码"};
    for (int c = 0; c < 3; ++c) {
        g.setTextMatrix(0, c, heading[c]);
        g.setColWidth(c, 1400);
    }
    for (int r = 1; r <= rows; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QStringLiteral("户%1").arg(r));
        // Gives "101", "102" and so on. They look like numbers, so finding them as text in the
        // sheet shows that the column was kept as text on purpose.
        g.setTextMatrix(r, 2, QStringLiteral("10%1").arg(r));
    }
}

// A set, so that comparisons do not depend on the order in which the workbook lists its merges.
QSet<QString> mergesOf(const xl::Worksheet& ws)
{
    QSet<QString> out;
    for (const auto& m : ws.mergedRanges()) out << m.toA1();
    return out;
}

// A cell's value with its kind, the same way for both readers: "n:12.5", "t:007".
QString tagged(const xl::CellValue& v)
{
    // Fifteen significant digits match the '%.15g' in the Python script below. The two formats
    // must change together, or the views would differ on numbers that are in fact equal.
    return v.isNumber() ? "n:" + QString::number(v.toNumber(), 'g', 15) : "t:" + v.toText();
}

// Sheet order, and per sheet every non-empty value and the merges, as the layer reads them.
QJsonObject layerView(const QString& path)
{
    xl::Workbook wb = xl::Workbook::open(path);
    QJsonObject sheets;
    for (int i = 0; i < wb.sheetCount(); ++i) {
        xl::Worksheet& ws = wb.sheet(i);
        QJsonObject cells;
        // A sheet without content has no used range and yields an empty object. Cells with empty
        // text are left out, as the script leaves out None and ''; otherwise blank cells that only
        // carry a border or lie inside a merge could appear in one view and not in the other.
        if (const auto used = ws.usedRange())
            for (int r = used->firstRow; r <= used->lastRow; ++r)
                for (int c = used->firstCol; c <= used->lastCol; ++c)
                    if (const xl::CellValue v = ws.value(r, c); !v.toText().isEmpty())
                        cells[xl::cellName(r, c)] = tagged(v);
        QStringList merges(mergesOf(ws).begin(), mergesOf(ws).end());
        // A QSet has no defined iteration order and JSON arrays compare by position, so the list
        // is sorted like sorted() in the script.
        merges.sort();
        sheets[ws.name()] = QJsonObject{{"cells", cells}, {"merges", QJsonArray::fromStringList(merges)}};
    }
    // A QJsonObject does not keep insertion order, so the order of the sheets travels in an array
    // of its own.
    return {{"order", QJsonArray::fromStringList(wb.sheetNames())}, {"sheets", sheets}};
}

// The same view through openpyxl (Debian's python3-openpyxl).
QJsonObject openpyxlView(const QString& path)
{
    // Prints one JSON object of the same shape as layerView(), so that the two can be compared
    // with a plain equality. The workbook path arrives as sys.argv[1].
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
sheets = {}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None or v == '':
                continue
            cells[c.coordinate] = ('n:%.15g' % v) if isinstance(v, (int, float)) else 't:' + str(v)
    sheets[ws.title] = {'cells': cells, 'merges': sorted(str(m) for m in ws.merged_cells.ranges)}
print(json.dumps({'order': wb.sheetnames, 'sheets': sheets}))
)PY");
    return RunOpenpyxl(script, {path});
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // An empty path or an unreadable file gives an empty array, so the failure cases without a
    // file to protect can call this as well. A real SHA-256 digest has 32 bytes and cannot be
    // mistaken for it.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Surroundings of each test: a temporary directory, scripted message boxes and file dialogs, and a
// clock fixed at 2024-03-05, from which the print date in A3 comes. Exported files are not opened
// on the desktop; the handler notes their paths in opened instead. Google Test builds a new
// fixture for each test, so none of this carries over.
class ExcelExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setOpenWithDesktopHandler([this](const QString& p) {
            opened << p;
            return true;
        });
    }
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed;
    // it would otherwise hold a dangling pointer.
    void TearDown() override { setOpenWithDesktopHandler(nullptr); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A shown screen configured with the two-row grid and a path; press "输出" next.
    void prepare(frmToExcel& form, FlexGrid& grid, const QString& file)
    {
        // The grid is filled before Config, which copies its heading into the chooser. The path
        // can be set after it, because Config leaves Text1[0] alone.
        fillTwoRowGrid(grid);
        form.Tag = kTag;
        form.Config(grid, kSheet, kTitle);
        form.Text1[0]->setText(path(file));
        form.show();
    }

    QTemporaryDir dir;
    MessageScript messages;
    FileDialogScript dialogs;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    // Paths passed to the desktop handler. It must stay empty when an export fails or Check1 is
    // off.
    QStringList opened;
};

TEST_F(ExcelExportTest, ConfigMirrorsTheHeadingInTheChooser)
{
    FlexGrid grid;
    frmToExcel form;
    fillTwoRowGrid(grid);
    form.Config(grid, kSheet, kTitle);

    EXPECT_EQ(form.SourceGrid, &grid);
    EXPECT_EQ(form.Text1[1]->text(), kTitle);
    EXPECT_EQ(form.Text1[2]->text(), kSheet);
    ASSERT_EQ(form.Grid1->cols(), 6);
    // Two heading texts that differ are joined as top(second), so 应收 over 物业费 becomes 应收(物业费).
    // Equal ones appear once, as 房号 does.
    const QStringList captions = {"房号", "应收(物业费)", "应收(水费)", "合计", "", "备注"};
    const QStringList ticks = {"√", "√", "√", "√", "", "√"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(form.Grid1->textMatrix(0, c), captions[c]) << c;
        EXPECT_EQ(form.Grid1->textMatrix(1, c), ticks[c]) << c;
        EXPECT_EQ(form.Grid1->fixedAlignment(c), grid.fixedAlignment(c)) << c;
    }
    // Fitted to the captions, except the column with general alignment; no caption hides it.
    EXPECT_EQ(form.Grid1->colWidth(3), 900);
    EXPECT_EQ(form.Grid1->colWidth(4), 0);
    // Hidden in the source grid, yet given a width here because it has a caption that must be
    // readable.
    EXPECT_GT(form.Grid1->colWidth(5), 0);
    EXPECT_GT(form.Grid1->colWidth(1), form.Grid1->colWidth(0));

    // A double-click unticks (its first click ticked); a click ticks again and centres.
    form.Grid1->setCol(1);
    // Both handlers work on the chooser's current column, set just above; row 1 of that column
    // holds the tick.
    form.Grid1_Click();
    form.Grid1_DblClick();
    EXPECT_EQ(form.Grid1->textMatrix(1, 1), "");
    form.Grid1_Click();
    EXPECT_EQ(form.Grid1->textMatrix(1, 1), "√");
    EXPECT_EQ(form.Grid1->colAlignment(1), flex::AlignCenterCenter);
}

TEST_F(ExcelExportTest, ScreenIsOneInstanceWhileOpen)
{
    FlexGrid first, second;
    fillTwoRowGrid(first);
    fillOneRowGrid(second, 2);

    // A QPointer turns null when its object is destroyed, which is how the test later sees that
    // closing the screen deleted the instance.
    QPointer<frmToExcel> form = &frmToExcel::instance();
    EXPECT_TRUE(form->Check1->isChecked());
    EXPECT_EQ(form->Text1[0]->text(), "");
    form->Config(first, "甲", "甲表");
    form->Text1[0]->setText(path("a.xlsx"));
    form->Check1->setChecked(false);
    form->show();

    // A second caller while it is open refills chooser and names, keeps path and Check1.
    ASSERT_EQ(&frmToExcel::instance(), form.data());
    form->Config(second, "乙", "乙表");
    EXPECT_EQ(form->Grid1->cols(), 3);
    EXPECT_EQ(form->Text1[1]->text(), "乙表");
    EXPECT_EQ(form->Text1[0]->text(), path("a.xlsx"));
    EXPECT_FALSE(form->Check1->isChecked());

    form->Toolbar1_ButtonClick("退出");
    // No event loop runs in the test, so the deferred delete posted by closing the screen has to
    // be delivered by hand. Without this line the form would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    frmToExcel& fresh = frmToExcel::instance();
    EXPECT_EQ(fresh.Text1[0]->text(), "");
    EXPECT_TRUE(fresh.Check1->isChecked());
    // This instance was never closed through the toolbar, so the test deletes it; otherwise it
    // would live on into later tests.
    delete &fresh;
}

TEST_F(ExcelExportTest, FileDialogFillsThePathUnlessCancelled)
{
    frmToExcel form;
    form.Text1[0]->setText("old.xlsx");
    dialogs.answer(path("chosen.xlsx"));
    form.Command1_Click();
    EXPECT_EQ(form.Text1[0]->text(), path("chosen.xlsx"));
    form.Command1_Click(); // no answer left: cancelled
    EXPECT_EQ(form.Text1[0]->text(), path("chosen.xlsx"));
    // The cancelled click asked the dialog too, so two requests are on record.
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].filter, "Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*");
    // Each description|pattern pair becomes one "description (pattern)" entry, and the entries are
    // joined by ";;", the form that Qt's file dialogs expect.
    EXPECT_EQ(qtFileFilter(dialogs.requests()[0].filter), "Excel Flie *.xlsx (*.xlsx);;All flie *.* (*.*)");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ExcelExportTest, WritesHeadingRowsAndMergedTwoRowHeaderIntoNewWorkbook)
{
    FlexGrid grid;
    frmToExcel form;
    prepare(form, grid, "new.xlsx");
    form.Toolbar1_ButtonClick("输出");

    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(opened, QStringList{path("new.xlsx")});

    xl::Workbook wb = xl::Workbook::open(path("new.xlsx"));
    // A new file holds Sheet1 in front of the report sheet, while an existing workbook gets no
    // such extra sheet (see the next test).
    EXPECT_EQ(wb.sheetNames(), (QStringList{"Sheet1", kSheet}));
    xl::Worksheet& ws = *wb.findSheet(kSheet);

    // Heading lines, then the grid's rows in the ticked columns (source column 4 has no caption).
    const struct { const char* cell; QString value; } values[] = {
        {"A1", "t:" + kTitle}, {"A2", "t:" + kTag}, {"A3", "t:打印日期：2024年03月05日"},
        {"A4", "t:房号"}, {"B4", "t:应收"}, {"C4", "t:"}, {"D4", "t:合计"}, {"E4", "t:备注"},
        {"A5", "t:"}, {"B5", "t:物业费"}, {"C5", "t:水费"}, {"D5", "t:"}, {"E5", "t:"},
        {"A6", "n:101"}, {"B6", "n:12.5"}, {"C6", "t:007"}, {"D6", "n:20.5"}, {"E6", "t:"},
        {"A7", "n:102"}, {"B7", "n:0"}, {"C7", "t:2024"}, {"D7", "t:=1+1"}, {"E7", "t:前'引号"},
        {"F6", "t:"},
    };
    for (const auto& v : values) {
        // A single address parses as a range of one cell, so its first row and column are the cell
        // itself.
        const auto at = *xl::CellRange::parse(QString::fromLatin1(v.cell));
        const xl::CellValue value = ws.value(at.firstRow, at.firstCol);
        // Empty cells are mapped to "t:" here, so cells emptied by a merge, such as C4, and blank
        // source cells, such as E6, can stand in the same table.
        EXPECT_EQ(value.isEmpty() ? QString("t:") : tagged(value), v.value) << v.cell;
    }
    // The format keeps the two decimals of the grid's "12.50", which the stored number 12.5 no
    // longer shows.
    EXPECT_EQ(ws.numberFormat(6, 2), "0.00");

    // The three heading lines span all five exported columns. 应收 stands twice in a row and merges
    // across, while 房号, 合计 and 备注 are equal in both heading rows and merge downwards, which is why
    // A5, D5 and E5 are empty above.
    EXPECT_EQ(mergesOf(ws), (QSet<QString>{"A1:E1", "A2:E2", "A3:E3", "A4:A5", "B4:C4", "D4:D5", "E4:E5"}));
    // Sheet widths are a hundredth of the grid's, 1500 becoming 15, for source columns 0, 1, 2, 3
    // and 5. The last stays at 0.
    const double widths[] = {10, 15, 12, 9, 0};
    for (int c = 1; c <= 5; ++c) EXPECT_DOUBLE_EQ(ws.columnWidth(c), widths[c - 1]) << c;

    const struct { int row, col; double size; xl::HAlign h; } looks[] = {
        {1, 1, 14, xl::HAlign::Center}, {2, 1, 10, xl::HAlign::Center}, {3, 1, 10, xl::HAlign::Right},
        {4, 2, 10.5, xl::HAlign::Center}, {7, 5, 10.5, xl::HAlign::General},
    };
    for (const auto& l : looks) {
        const xl::CellFormat f = ws.format(l.row, l.col);
        EXPECT_DOUBLE_EQ(f.font.size, l.size) << l.row;
        EXPECT_EQ(f.hAlign, l.h) << l.row;
        EXPECT_EQ(f.vAlign, l.row <= 4 ? xl::VAlign::Center : xl::VAlign::Bottom) << l.row;
        // The grid block starts below the three heading lines; its four rows fill rows 4 to 7.
        const bool inBlock = l.row >= 4;
        EXPECT_EQ(f.border.left.line, inBlock ? xl::BorderLine::Thin : xl::BorderLine::None) << l.row;
        EXPECT_EQ(f.border.bottom.line, inBlock ? xl::BorderLine::Thin : xl::BorderLine::None) << l.row;
    }
    // Row 8 is the first one below the block, and the frame must not reach into it.
    EXPECT_EQ(ws.format(8, 1).border.top.line, xl::BorderLine::None);

    // An independent reader has to see the same cells, merges and sheet order, which exposes
    // mistakes that the workbook layer would make alike in writing and in reading.
    EXPECT_EQ(openpyxlView(path("new.xlsx")), layerView(path("new.xlsx")));
}

TEST_F(ExcelExportTest, WritesIntoExistingWorkbookAndClearsTheOldBlock)
{
    {
        // The inner scope ends this workbook's life before the export opens the same file.
        xl::Workbook wb = xl::Workbook::create();
        xl::Worksheet& cover = wb.addSheet("封面");
        cover.setText(1, 1, "封面内容");
        cover.setNumber(2, 2, 3);
        cover.range(1, 1, 1, 3).merge();
        xl::Worksheet& old = wb.addSheet(kSheet);
        // The old block of 12 rows by 7 columns exceeds the new one in both directions, so
        // anything left of it would show up in usedRange.
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 7; ++c) old.setText(r, c, "旧");
        old.range(1, 1, 1, 7).merge();
        // B8:C9 lies wholly below the new block, so it disappears only if clearing covers the
        // whole old area and not just the cells being rewritten.
        old.range(8, 2, 9, 3).merge();
        wb.saveAs(path("book.xlsx"));
    }
    FlexGrid grid;
    fillOneRowGrid(grid, 3);
    frmToExcel form;
    form.Config(grid, kSheet, kTitle);
    form.Text1[0]->setText(path("book.xlsx"));
    form.Check1->setChecked(false);
    form.Grid1->setCol(1); // untick 名称
    form.Grid1_DblClick();
    // Called directly instead of through 输出; the reason for a failure is then read from
    // exportError().
    ASSERT_TRUE(form.To_Execl(form.SourceGrid, kTitle, kSheet)) << form.exportError().toStdString();

    const QJsonObject afterFirst = layerView(path("book.xlsx"));
    {
        xl::Workbook wb = xl::Workbook::open(path("book.xlsx"));
        EXPECT_EQ(wb.sheetNames(), (QStringList{"封面", kSheet}));
        xl::Worksheet& ws = *wb.findSheet(kSheet);
        // Three heading lines, one header row and three data rows end at row 7, and the two ticked
        // columns take A and B. The first data row is therefore row 5.
        EXPECT_EQ(ws.usedRange()->toA1(), "A1:B7");
        EXPECT_EQ(mergesOf(ws), (QSet<QString>{"A1:B1", "A2:B2", "A3:B3"}));
        // The code column stays text wherever it lands; the title row is empty (no Tag).
        EXPECT_TRUE(ws.value(5, 2).isText());
        EXPECT_EQ(ws.text(5, 2), "101");
        EXPECT_TRUE(ws.value(5, 1).isNumber());
        EXPECT_TRUE(ws.value(2, 1).isEmpty());
    }
    // The export may touch only its own sheet, so the cover sheet is compared whole, merge
    // included.
    const QJsonObject cover = afterFirst["sheets"].toObject()["封面"].toObject();
    EXPECT_EQ(cover["cells"].toObject(), (QJsonObject{{"A1", "t:封面内容"}, {"B2", "n:3"}}));
    EXPECT_EQ(cover["merges"].toArray(), QJsonArray{"A1:C1"});

    // A second export with fewer rows clears the first one's block.
    grid.setRows(2);
    // Config is not called again: the export reads the source grid as it is now and keeps the
    // ticks chosen earlier.
    ASSERT_TRUE(form.To_Execl(form.SourceGrid, kTitle, kSheet));
    xl::Workbook wb = xl::Workbook::open(path("book.xlsx"));
    xl::Worksheet& ws = *wb.findSheet(kSheet);
    // One header row and one data row below the three heading lines end at row 5. Rows 6 and 7 of
    // the first export must lose their borders as well as their values.
    EXPECT_EQ(ws.usedRange()->toA1(), "A1:B5");
    EXPECT_EQ(ws.format(6, 1).border.left.line, xl::BorderLine::None);
    EXPECT_TRUE(opened.isEmpty());

    EXPECT_EQ(openpyxlView(path("book.xlsx")), layerView(path("book.xlsx")));
}

TEST_F(ExcelExportTest, FailuresShowTheirMessageAndLeaveTheScreenOpen)
{
    const QString legacy = path("old.xls");
    {
        QFile f(legacy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This file exists, which sets its case apart from new.xls below: the two expect different
        // messages.
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    }
    {
        xl::Workbook wb = xl::Workbook::create();
        wb.addSheet("Sheet1");
        wb.saveAs(path("existing.xlsx"));
    }
    const QString failed = "输出到Execl失败: ";
    // Each case starts from a form that is ready to export and spoils one input through change.
    // The shown texts are compared exactly and in order. A missing file name gives two messages,
    // the second being the failure prefix with no reason after it; a missing title or sheet name
    // gives one without the prefix.
    const struct Case {
        const char* name;
        std::function<void(frmToExcel&)> change;
        QString file;  // the file the export must leave as it was ("" when none may appear)
        QStringList shown;
    } cases[] = {
        {"no file name", [](frmToExcel& f) { f.Text1[0]->clear(); }, "", {"请确定输出的文件名", failed}},
        {"no title", [](frmToExcel& f) { f.Text1[1]->clear(); }, "", {"请输入标题内容"}},
        {"no sheet name", [](frmToExcel& f) { f.Text1[2]->clear(); }, "", {"请输入标题内容"}},
        {"no ticked column",
         [](frmToExcel& f) {
             // Row 1 of the chooser holds the ticks, so clearing it leaves no column to write.
             for (int c = 0; c < f.Grid1->cols(); ++c) f.Grid1->setTextMatrix(1, c, "");
         },
         "", {failed + "没有选择要输出的列"}},
        {"sheet name taken but for letter case",
         [&](frmToExcel& f) {
             f.Text1[0]->setText(path("existing.xlsx"));
             // Excel treats sheet names that differ only in letter case as the same name, so
             // "sheet1" cannot be added beside "Sheet1".
             f.Text1[2]->setText("sheet1");
         },
         path("existing.xlsx"), {failed + "工作簿中已有名为“Sheet1”的工作表"}},
        {"sheet name with a colon",
         [&](frmToExcel& f) {
             f.Text1[0]->setText(path("existing.xlsx"));
             f.Text1[2]->setText("3:4月");
         },
         path("existing.xlsx"), {failed + "工作表名称不能包含下列字符：: \\ / ? * [ ]"}},
        {"legacy workbook", [&](frmToExcel& f) { f.Text1[0]->setText(legacy); }, legacy,
         {failed + xl::legacyWorkbookMessage(legacy)}},
        {"new name ending in .xls", [&](frmToExcel& f) { f.Text1[0]->setText(path("new.xls")); }, "",
         {failed + "本系统只能输出Excel工作簿(.xlsx)，请把文件名“" + path("new.xls") + "”的扩展名改为.xlsx。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script of messages is shared by the whole loop, so those of the previous case are
        // dropped first.
        messages.clear();
        const QByteArray before = fileHash(c.file);
        FlexGrid grid;
        frmToExcel form;
        // Cases that do not change the path would write never.xlsx, so its absence below shows
        // that nothing was written.
        prepare(form, grid, "never.xlsx");
        c.change(form);
        form.Toolbar1_ButtonClick("输出");

        EXPECT_EQ(messages.texts(), c.shown);
        for (const ShownMessage& m : messages.shown()) EXPECT_EQ(m.title, AppTitle());
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(QFile::exists(path("never.xlsx")));
        EXPECT_FALSE(QFile::exists(path("new.xls")));
        if (!c.file.isEmpty()) { EXPECT_EQ(fileHash(c.file), before); }
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExcelExportTest, HeaderRunsMergeAcrossAndEqualPairsDown)
{
    xl::Workbook wb = xl::Workbook::create();
    xl::Worksheet& ws = wb.addSheet("表");
    // Row 4 over row 5. A run is never also merged downwards, even over an empty cell
    // (C5): that would either break the run's merge or hide the texts under it.
    const QStringList top = {"甲", "乙", "乙", "丙", "丙", "", "1", "'1"};
    const QStringList second = {"甲", "丁", "", "戊", "己", "", "1", "1"};
    for (int c = 0; c < top.size(); ++c) {
        // "1" is stored as a number, while the leading apostrophe makes "'1" a text. If the two
        // counted as equal, G4:H4 would merge as a run and H4:H5 as a pair.
        ws.setTypedText(4, c + 1, top[c]);
        ws.setTypedText(5, c + 1, second[c]);
    }
    excel_export::MergeTwoRowHeader(ws, int(top.size()));
    // "1" and "'1" are a number and a text: not equal.
    EXPECT_EQ(mergesOf(ws), (QSet<QString>{"A4:A5", "B4:C4", "D4:E4", "F4:F5", "G4:G5"}));
    // A merge keeps its top left value and empties the rest, so C4 and A5 lose their text. What
    // stands below a run, such as 丁 under 乙, is not part of the merge and must survive.
    EXPECT_EQ(ws.text(4, 2), "乙");
    EXPECT_TRUE(ws.value(4, 3).isEmpty());
    EXPECT_EQ(ws.text(5, 2), "丁");
    EXPECT_EQ(ws.text(5, 4), "戊");
    EXPECT_EQ(ws.text(5, 5), "己");
    EXPECT_TRUE(ws.value(5, 1).isEmpty());
}

TEST_F(ExcelExportTest, OlderExportReadsTheSameInOpenpyxl)
{
    FlexGrid grid;
    fillTwoRowGrid(grid);
    frm输出到Excel文件 form;
    form.SourceGrid = &grid;
    form.Text1[0]->setText(path("older.xlsx"));
    form.Check1->setChecked(false);
    form.Command2_Click();
    ASSERT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    // Only the agreement of the two readers is checked here; no cell is compared with a fixed
    // value.
    EXPECT_EQ(openpyxlView(path("older.xlsx")), layerView(path("older.xlsx")));
}

} // namespace
