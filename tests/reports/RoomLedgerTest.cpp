// The room history ledger: the tree's rooms, a room's two histories side by side, the workbook
// read back and both prints on the recording canvas.
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "platform/FileDialog.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/workbook/Workbook.h"
#include "reports/property/RoomHistoryData.h"
#include "reports/property/RoomLedgerOutput.h"
#include "reports/property/frm楼室台帐.h"
#include "shell/CurrentUser.h"

#include <QFile>

using namespace reports;

namespace {

// Checks the room ledger on two levels: the screen against a test database, and the page printing
// alone against hand-made grids. The screen tests work through the tree, where clicking a building
// reads its rooms and clicking a room fills the grid that the export then needs. The page tests
// use no database; they print to a recording canvas and compare the recorded texts and lines with
// positions worked out from the same fonts. Order matters in both: a room has no node until its
// building was clicked, and the canvas measures with whichever font was set last.
class RoomLedgerTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('0101', '东区', 0, 'D1')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺')");
        building = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '1', '号楼')", {}, "L_ID");
        empty = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('0101', '2', '号楼')", {}, "L_ID");
        room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
        // The tree test counts on this ended room being listed and on "12" being shorter than
        // "101".
        db().insert("INSERT INTO 室表 (L_ID, 室, 结束日期) VALUES (?, '12', '2020-01-01')", {building}, "S_ID");
    }
    std::unique_ptr<frm楼室台帐> open()
    {
        auto s = std::make_unique<frm楼室台帐>();
        s->Combo1->setListIndex(0);
        s->Combo1_Click();
        return s;
    }
    // Returns the first node whose key begins with `keyStart`, or null when none does. Callers end
    // a building's prefix with "*" so that the whole id has to match: "L1*" finds "L1*0101" but
    // not "L12*0101".
    TreeNode* node(frm楼室台帐& s, const QString& keyStart)
    {
        for (TreeNode* n : s.TreeView1->nodes())
            if (n->key().startsWith(keyStart)) return n;
        return nullptr;
    }
    // Opens the screen and lists `room` through the tree.
    std::unique_ptr<frm楼室台帐> listed()
    {
        auto s = open();
        // The building comes first, because its click adds the room nodes that the next line looks
        // up.
        s->TreeView1->clickNode(node(*s, "L" + QString::number(building) + "*"));
        s->TreeView1->clickNode(node(*s, "S" + QString::number(room)));
        return s;
    }
    QStringList gridRows(const FlexGrid& g)
    {
        // Data begins at row 2, below two caption rows. Cells are joined with "|", so an empty
        // six-column row reads "|||||".
        QStringList rows;
        for (int r = 2; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c) cells << g.textMatrix(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    qint64 building = 0, empty = 0, room = 0;
};

TEST_F(RoomLedgerTest, TreeReadsABuildingsRoomsOnceAndAnEmptyBuildingAgain)
{
    auto s = open();
    // Three nodes before any click: the two buildings stand at 1 and 2, and no room has been read
    // yet.
    ASSERT_EQ(s->TreeView1->nodes().size(), 3u);
    EXPECT_EQ(s->TreeView1->nodes()[1]->key(), "L" + QString::number(building) + "*0101");
    TreeNode* b = s->TreeView1->nodes()[1];
    s->TreeView1->clickNode(b);
    ASSERT_EQ(b->children(), 2);
    // Rooms by the length of 室 first; an ended room is listed too.
    EXPECT_EQ(b->childNode(0)->text(), "12室 ");
    EXPECT_EQ(b->childNode(1)->text(), "101室 ");
    // Room 9 is added after the building was read, so an unchanged count of 2 shows that the
    // second click did not query again.
    db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '9')", {building}, "S_ID");
    s->TreeView1->clickNode(b);
    EXPECT_EQ(b->children(), 2) << "read once";
    TreeNode* e = s->TreeView1->nodes()[2];
    s->TreeView1->clickNode(e);
    EXPECT_EQ(e->children(), 0);
    db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {empty}, "S_ID");
    s->TreeView1->clickNode(e);
    EXPECT_EQ(e->children(), 1) << "a building without rooms reads again";
}

TEST_F(RoomLedgerTest, HistoriesLieSideBySide)
{
    struct Case {
        const char* name;
        // The two histories are paired by position, not by date, and the longer one sets the
        // number of rows: three natures and one change give three rows, one nature and two changes
        // give two. A room without any history still gets one blank, unnumbered row. Code "09" has
        // no entry in FWXZK, so its row stays but the nature cell is empty.
        std::vector<std::pair<QVariant, QVariant>> natures;                // date, code
        std::vector<std::tuple<QVariant, QVariant, QVariant, QVariant>> changes;   // date, 说明, BG_xzh, 备注
        QStringList rows;
    };
    const std::vector<Case> cases{
        {"no history", {}, {}, {"|||||"}},
        {"three natures, one change",
         {{"2020-01-01", "01"}, {"2021-01-01 18:00:00", "02"}, {"2022-01-01", "09"}},
         {{"2020-02-01", "新进户", "张三", QVariant()}},
         {"1|2020-01-01|01 住宅|2020-02-01|新进户|张三", "2|2021-01-01 18:00:00|02 商铺|||", "3|2022-01-01||||"}},
        {"names from BG_xzh, 备注 or nothing; a Null 说明",
         {{"2020-01-01", "01"}},
         {{"2020-02-01", "新进户", QVariant(), "备注名"}, {"2021-02-01", QVariant(), QVariant(), QVariant()}},
         {"1|2020-01-01|01 住宅|2020-02-01|新进户|备注名", "2|||2021-02-01||"}},
    };
    for (const Case& c : cases) {
        // Every case reuses the same room, so both history tables are emptied first; rows left by
        // the case before would show up in this one.
        exec("DELETE FROM WYXZ_GG");
        exec("DELETE FROM 业主信息变更");
        for (const auto& [date, code] : c.natures) exec("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH) VALUES (?, ?, ?)", {room, date, code});
        for (const auto& [date, kind, name, remark] : c.changes)
            exec("INSERT INTO 业主信息变更 (S_ID, 变更日期, 说明, BG_xzh, 备注) VALUES (?, ?, ?, ?, ?)", {room, date, kind, name, remark});
        // A new screen is opened after the inserts, so the grid is filled from this case's rows
        // alone.
        auto s = listed();
        EXPECT_EQ(gridRows(*s->Grid2), c.rows) << c.name;
        EXPECT_EQ(s->StatusBar1->panelText(1), "正在结束！");
    }
}

TEST_F(RoomLedgerTest, ExportNeedsRowsAndARoom)
{
    auto s = open();
    FileDialogScript files;
    s->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << "no rows: nothing";
    s->TreeView1->clickNode(node(*s, "L" + QString::number(building) + "*"));
    s->TreeView1->clickNode(node(*s, "S" + QString::number(room)));
    // Going back to the building leaves the room's grid row in place. The export therefore gets
    // past its check for rows, which ends silently, and reaches the check for a room, which shows
    // the message.
    s->TreeView1->clickNode(node(*s, "L" + QString::number(building) + "*"));
    s->Command1_Click();
    ASSERT_EQ(messages_.texts(), QStringList{"请选择门牌！"});
    EXPECT_TRUE(files.requests().empty());
    messages_.clear();
    // Selecting the room without clicking it is enough, as the rows are still listed. The script
    // has no answer prepared, so one request is recorded and nothing more is shown.
    s->TreeView1->setSelectedNode(node(*s, "S" + QString::number(room)));
    s->Command1_Click();   // the dialog cancelled
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].filter, "Exexl 文件 *.Xls|*.Xls");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(RoomLedgerTest, WorkbookIsWrittenNewOrIntoItsSheet)
{
    exec("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH) VALUES (?, '2020-01-01', '01')", {room});
    exec("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH) VALUES (?, '2021-01-01', '02')", {room});
    exec("INSERT INTO 业主信息变更 (S_ID, 变更日期, 说明, BG_xzh) VALUES (?, '2020-02-01', '新进户', '张三')", {room});
    auto s = listed();
    // Two caption rows and two data rows; the single change shares a row with the first nature.
    ASSERT_EQ(s->Grid2->rows(), 4);

    // An existing workbook with another sheet, one with an old "台帐表", and a new file.
    const QString other = tempPath("other.xlsx");
    {
        xl::Workbook b = xl::Workbook::create();
        b.addSheet("说明").setText(1, 1, "留着");
        b.saveAs(other);
    }
    const QString old = tempPath("old.xlsx");
    {
        xl::Workbook b = xl::Workbook::create();
        xl::Worksheet& sheet = b.addSheet("台帐表");
        // Row 40, column 10 lies far outside the ledger's seven rows and six columns, so clearing
        // just the cells about to be written would leave this text behind.
        sheet.setText(40, 10, "旧");
        b.addSheet("后面");
        b.saveAs(old);
    }
    const QString fresh = tempPath("new.xlsx");
    struct Case {
        QString path;
        QStringList sheets;
    };
    // A missing "台帐表" is added after the sheets already there, while an existing one is filled
    // again in its own place, still ahead of "后面". The new file also has a "Sheet1".
    for (const Case& c : {Case{other, {"说明", "台帐表"}}, Case{old, {"台帐表", "后面"}}, Case{fresh, {"Sheet1", "台帐表"}}}) {
        ASSERT_TRUE(s->To_Execl(c.path)) << c.path.toStdString();
        xl::Workbook b = xl::Workbook::open(c.path);
        EXPECT_EQ(b.sheetNames(), c.sheets);
        xl::Worksheet& w = *b.findSheet("台帐表");
        EXPECT_EQ(w.text(40, 10), "") << "the old used range is cleared";
        EXPECT_EQ(w.text(1, 1), "");
        EXPECT_EQ(w.text(2, 1), "楼室台帐");
        EXPECT_EQ(w.text(3, 1), "【1号楼】\u3000 101室 ");
        QStringList rows;
        // Sheet rows 4 and 5 hold the captions, and a grid data row lands four rows further down:
        // grid row 2 in sheet row 6, grid row 3 in sheet row 7.
        for (int r = 4; r <= 7; ++r) {
            QStringList cells;
            for (int col = 1; col <= 6; ++col) cells << w.text(r, col);
            rows << cells.join('|');
        }
        // Grid row 1 writes its captions again into row 5, "序" into A5 inside the merged A4:A5.
        EXPECT_EQ(rows, QStringList({"序|房屋性质变更||住户变更||", "序|变更日期|房屋性质|变更日期|变更说明|住户",
                                     "1|2020-01-01|01 住宅|2020-02-01|新进户|张三", "2|2021-01-01|02 商铺|||"}));
        QStringList merges;
        for (const auto& m : w.mergedRanges()) merges << QString("%1,%2-%3,%4").arg(m.firstRow).arg(m.firstCol).arg(m.lastRow).arg(m.lastCol);
        // Sorted as text so that the order in which the workbook returns its merged ranges does
        // not matter.
        merges.sort();
        EXPECT_EQ(merges, QStringList({"1,1-1,6", "2,1-2,6", "3,1-3,6", "4,1-5,1", "4,2-4,3", "4,4-4,6"}));
        // The borders enclose rows 4 to 7 only: the heading in row 3 and the empty row 8 must stay
        // without them.
        EXPECT_EQ(w.format(7, 6).border.bottom.line, xl::BorderLine::Thin);
        EXPECT_EQ(w.format(4, 1).border.top.line, xl::BorderLine::Thin);
        EXPECT_EQ(w.format(3, 1).border.bottom.line, xl::BorderLine::None);
        EXPECT_EQ(w.format(8, 1).border.top.line, xl::BorderLine::None);
        EXPECT_EQ(w.format(1, 1).font.size, 18);
        EXPECT_EQ(w.format(3, 1).font.size, 12);
        EXPECT_EQ(w.format(6, 2).font.size, 10.5);
        EXPECT_EQ(w.format(2, 1).hAlign, xl::HAlign::Center);
        EXPECT_EQ(w.format(4, 6).vAlign, xl::VAlign::Center);
        // Widths in characters: twips ÷ 100, stored with the spreadsheet's own padding.
        EXPECT_NEAR(w.columnWidth(2), 10.5, 0.1);
        EXPECT_NEAR(w.columnWidth(6), 38.1, 0.1);
    }
    EXPECT_EQ(xl::Workbook::open(other).findSheet("说明")->text(1, 1), "留着");
}

TEST_F(RoomLedgerTest, AFailedWorkbookShowsItsDescriptionThenOutputFailed)
{
    auto s = listed();
    const QString notAWorkbook = tempPath("bad.xlsx");
    QFile f(notAWorkbook);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no workbook");
    f.close();
    FileDialogScript files;
    // The dialog answers with an .xls name while the broken file is bad.xlsx, so the expected
    // failure depends on the export going to the .xlsx file of the same name.
    files.answer(tempPath("bad.xls"));
    s->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1].text, "输出失败");
}

TEST_F(RoomLedgerTest, FittedPrintLeavesOutTheNameColumnAndNeedsARoom)
{
    exec("INSERT INTO 业主信息变更 (S_ID, 变更日期, 说明, BG_xzh) VALUES (?, '2020-02-01', '新进户', '张三')", {room});
    auto s = listed();
    RecordingCanvas rec;
    PrinterOverride over(rec);
    s->TreeView1->setSelectedNode(node(*s, "L" + QString::number(building) + "*"));
    s->Command3D2_Click();
    EXPECT_TRUE(rec.documents().empty()) << "a building selected prints nothing";
    s->TreeView1->setSelectedNode(node(*s, "S" + QString::number(room)));
    s->Command3D2_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_TRUE(rec.findText("楼 室 台 帐"));
    EXPECT_TRUE(rec.findText("1号楼 101室 "));
    // The change's description has to be printed, which proves that the row is there and that only
    // its name column was left out.
    EXPECT_TRUE(rec.findText("新进户"));
    EXPECT_FALSE(rec.findText("张三"));
    EXPECT_FALSE(rec.findText("住户"));
}

// A grid of `cols` columns (widths 600 + 10c) and `rows` data rows, "r,c" in each cell.
std::unique_ptr<FlexGrid> PageGrid(int cols, int rows)
{
    auto g = std::make_unique<FlexGrid>();
    g->setCols(cols);
    g->setRows(rows + 2);
    g->setFixedRows(2);
    for (int c = 0; c < cols; ++c) {
        g->setColWidth(c, 600 + 10 * c);
        g->setTextMatrix(1, c, QString("C%1").arg(c));
        for (int r = 2; r < rows + 2; ++r) g->setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }
    return g;
}

// `over` is declared after `rec`, so it is built once the canvas exists and is destroyed before
// it.
class RoomLedgerPagesTest : public ::testing::Test {
protected:
    RecordingCanvas rec;
    PrinterOverride over{rec};
    // N of the recorder's page in the layout's measures.
    int pageRows()
    {
        rec.setFontName("宋体");
        rec.setFontSize(16);
        const double t16 = rec.TextHeight("T");
        rec.setFontSize(10);
        const double y0 = 3 * t16 + 2 * rec.TextHeight("T");
        rec.setFontSize(9);
        return RoomLedgerPageRows(y0, 1.5 * rec.TextHeight("室"), rec.ScaleHeight());
    }
    int pageTexts(int page, const QString& prefix)
    {
        int n = 0;
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Text && op.page == page && op.text.startsWith(prefix)) ++n;
        return n;
    }
    // Needs the whole text to match and returns null when it is absent. The pointer leads into the
    // recorder's own list, so it must not be used after `rec.clear()`.
    const CanvasOp* text(const QString& t, int page = 1)
    {
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Text && op.page == page && op.text == t) return &op;
        return nullptr;
    }
    // Looks on page 1 for one line drawn downwards over the whole span, each coordinate within
    // 0.5. The same stretch made of two shorter lines, or drawn upwards, does not count.
    bool verticalAt(double x, double fromY, double toY)
    {
        for (const CanvasOp& op : rec.ops())
            if (op.kind == CanvasOp::Kind::Line && op.page == 1 && std::abs(op.at.x() - x) < 0.5 &&
                std::abs(op.to.x() - x) < 0.5 && std::abs(op.at.y() - fromY) < 0.5 && std::abs(op.to.y() - toY) < 0.5)
                return true;
        return false;
    }
};

TEST_F(RoomLedgerPagesTest, PageCountFollowsTheRowsAndTheBreakFollowsAFullPage)
{
    const int n = pageRows();
    ASSERT_GE(n, 1);
    EXPECT_EQ(RoomLedgerPageRows(1000, 300, 1000), 1) << "at least one row";
    EXPECT_EQ(RoomLedgerPageRows(0, 100, 1020), 8) << "footer at (8 + 2.2) × 100 fits 1020";

    PrintRoomLedgerPages(*PageGrid(6, 0), "T", "S", "宋体", 9);
    EXPECT_TRUE(rec.documents().empty() || rec.documents()[0].pages == 0) << "no data rows, no page";

    struct Case {
        int rows, pages;
    };
    // A page of exactly n rows must not open an empty second one. If n were 20, the last case
    // would have 9 × 20 + 1 = 181 rows: nine full pages and one row on the tenth, which brings in
    // a two-digit page number.
    for (const Case& c : {Case{1, 1}, Case{n, 1}, Case{n + 1, 2}, Case{9 * n + 1, 10}}) {
        rec.clear();
        PrintRoomLedgerPages(*PageGrid(6, c.rows), "T", "S", "宋体", 9);
        ASSERT_EQ(rec.documents().size(), 1u);
        EXPECT_TRUE(rec.documents()[0].ended);
        EXPECT_EQ(rec.documents()[0].pages, c.pages) << c.rows;
        EXPECT_EQ(pageTexts(c.pages, "第"), 1);
        EXPECT_TRUE(text("第" + QString::number(c.pages) + "页 ", c.pages)) << c.rows;
        EXPECT_EQ(pageTexts(1, "打印日期"), 1);
    }
    // Page 10's text ends at the frame's right edge like page 1's.
    const CanvasOp* ten = text("第10页 ", 10);
    const CanvasOp* one = text("第1页 ", 1);
    ASSERT_TRUE(ten && one);
    rec.setFontName("宋体");
    rec.setFontSize(9);
    // Left position plus text width gives the right end, equal on both pages; the longer "第10页 "
    // therefore starts further left. The widths are right only in the 9-point font used for
    // printing.
    EXPECT_NEAR(ten->at.x() + rec.TextWidth("第10页 "), one->at.x() + rec.TextWidth("第1页 "), 1);
    EXPECT_LT(ten->at.x(), one->at.x());
}

TEST_F(RoomLedgerPagesTest, GroupsOverSeventeenEighteenAndSixColumns)
{
    const int n = pageRows();
    rec.setFontName("宋体");
    rec.setFontSize(9);
    const double m = rec.TextWidth("是");
    const double p = 1.5 * rec.TextHeight("室");
    // Six columns must stay last, since the checks after the loop read what that print left on the
    // recorder.
    for (int cols : {17, 18, 6}) {
        rec.clear();
        auto g = PageGrid(cols, 2);
        PrintRoomLedgerPages(*g, "T", "S", "宋体", 9);
        double total = 0;
        for (int c = 0; c < cols; ++c) total += g->colWidth(c);
        rec.setFontName("宋体");
        rec.setFontSize(16);
        const double t16 = rec.TextHeight("T");
        rec.setFontSize(10);
        const double y0 = 3 * t16 + 2 * rec.TextHeight("T");
        // Band 1 ends on the right edge only where the groups cover every column after the first.
        EXPECT_EQ(verticalAt(m + total, y0, y0 + p), cols != 18) << cols;
        // Below the first band the edge runs through the second caption row and all n rows of a
        // full page, although the grid has just two data rows.
        EXPECT_TRUE(verticalAt(m + total, y0 + p, y0 + (n + 2) * p)) << cols;
        for (const char* caption : {"产权变更", "合同变更", "使用权单位变更", "房屋性质变更", "住户变更"})
            EXPECT_TRUE(text(caption)) << cols << caption;
        EXPECT_TRUE(text("2,0"));
        EXPECT_TRUE(text("C16") || cols == 6);
    }
    // Six columns: the groups beyond the grid stand centred on the right edge.
    rec.setFontName("宋体");
    rec.setFontSize(9);
    double total = 0;
    // 600 + 610 + … + 650 makes 3750 for the six columns.
    for (int c = 0; c < 6; ++c) total += 600 + 10 * c;
    const CanvasOp* living = text("住户变更");
    ASSERT_TRUE(living);
    EXPECT_NEAR(living->at.x(), m + total - rec.TextWidth("住户变更") / 2, 1);
}

TEST_F(RoomLedgerPagesTest, NineteenColumnsFailBeforeAnythingPrints)
{
    EXPECT_THROW(PrintRoomLedgerPages(*PageGrid(19, 2), "T", "S", "宋体", 9), FlexGridError);
    EXPECT_TRUE(rec.documents().empty());
    // No operations at all means the error comes before the first thing is drawn, so no
    // half-printed page is left.
    EXPECT_TRUE(rec.ops().empty());
}

} // namespace
