// The older grid export screen frm输出到Excel文件: every column with its cells' italic style and
// colours, fitted widths, its default texts and its failure message.
#include "platform/FileDialog.h"
#include "output/excel_export/frm输出到Excel文件.h"
#include "platform/Messages.h"
#include "platform/Program.h"
#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two fixed rows with equal captions (never merged here), a long text in the last column and
// cell colours: red, black (0, "no colour") and a system colour.
void fillGrid(FlexGrid& g)
{
    g.setCols(3);
    g.setRows(4);
    g.setFixedRows(2);
    g.setFixedCols(0);
    const QStringList rows[4] = {
        {"房号", "金额", "备注"},
        {"房号", "金额", "备注"},
        {"101", "12.50", "这是一段相当长的备注文字"},
        {"102", "007", "短"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, rows[r][c]);
    // Grid rows and columns count from 0, while the sheet counts from 1 and has two title rows on
    // top: grid cell (2, 1) is sheet cell (5, 2).
    g.setCellBackColor(2, 1, vbcolor::vbRed);
    g.setCellBackColor(3, 2, vbcolor::vbBlack);
    g.setCellBackColor(3, 0, vbcolor::vbWindowBackground);
    // Parks the current cell away from the last one, so that a test can see where the export
    // leaves it.
    g.setRow(2);
    g.setCol(0);
}

// The form is built anew for each test and exports the grid through the SourceGrid pointer. Since
// grid is declared before form, it is destroyed after it and the pointer stays valid for the
// form's whole life.
class ExcelExportOlderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records the path instead of opening the file, and reports success. It captures this, so
        // TearDown removes it.
        setOpenWithDesktopHandler([this](const QString& p) {
            opened << p;
            return true;
        });
        fillGrid(grid);
        form.SourceGrid = &grid;
        // Shown so that isVisible can tell a closed form from one that stayed open after a
        // failure.
        form.show();
    }
    void TearDown() override { setOpenWithDesktopHandler(nullptr); }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MessageScript messages;
    FileDialogScript dialogs;
    QStringList opened;
    FlexGrid grid;
    frm输出到Excel文件 form;
};

TEST_F(ExcelExportOlderTest, ExportsEveryCellWithItsLookUnderTheDefaultTexts)
{
    QFont italic = grid.font();
    italic.setItalic(true);
    grid.setFont(italic);
    // Just the path is set. The other boxes keep their initial text "Text1", which therefore
    // becomes title, second line and sheet name.
    form.Text1[0]->setText(path("older.xlsx"));
    form.Command2_Click();

    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(opened, QStringList{path("older.xlsx")});
    // The export walks the grid by its current cell and leaves it at the last one, row 3 and
    // column 2.
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);

    xl::Workbook wb = xl::Workbook::open(path("older.xlsx"));
    EXPECT_EQ(wb.sheetNames(), (QStringList{"Sheet1", "Text1"}));
    xl::Worksheet& ws = *wb.findSheet("Text1");
    EXPECT_EQ(ws.text(1, 1), "Text1");
    EXPECT_EQ(ws.text(2, 1), "Text1");
    // Both caption rows arrive as they are: equal texts in neighbouring rows are not joined, and
    // the list of merged ranges below holds just the two title lines.
    EXPECT_EQ(ws.text(3, 1), "房号");
    EXPECT_EQ(ws.text(4, 1), "房号");
    EXPECT_TRUE(ws.value(5, 1).isNumber());
    EXPECT_DOUBLE_EQ(ws.value(5, 2).toNumber(), 12.5);
    EXPECT_EQ(ws.numberFormat(5, 2), "0.00");
    // "12.50" becomes a number with two decimals, but "007" stays text so that its zeros are kept.
    EXPECT_EQ(ws.text(6, 2), "007");
    QList<QString> merges;
    for (const auto& m : ws.mergedRanges()) merges << m.toA1();
    // Sorted because the check is about which ranges exist, not about the order they are listed
    // in.
    std::sort(merges.begin(), merges.end());
    EXPECT_EQ(merges, (QList<QString>{"A1:C1", "A2:C2"}));

    EXPECT_DOUBLE_EQ(ws.format(1, 1).font.size, 18);
    EXPECT_DOUBLE_EQ(ws.format(2, 1).font.size, 12);
    EXPECT_EQ(ws.format(1, 1).hAlign, xl::HAlign::Center);
    EXPECT_EQ(ws.format(2, 1).vAlign, xl::VAlign::Center);
    // The italic style comes from the grid and applies to the block from row 3 on, not to the
    // title lines.
    EXPECT_FALSE(ws.format(1, 1).font.italic);
    for (int r = 3; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c) {
            const xl::CellFormat f = ws.format(r, c);
            EXPECT_DOUBLE_EQ(f.font.size, 10.5) << r << ',' << c;
            EXPECT_TRUE(f.font.italic) << r << ',' << c;
            EXPECT_EQ(f.border.right.line, xl::BorderLine::Thin) << r << ',' << c;
        }
    EXPECT_EQ(ws.format(5, 2).fillColor(), QColor(Qt::red));
    // Black has the colour value 0, which counts as no colour, so the cell gets no fill. The
    // system colour next to it is not 0 and is resolved to a real one.
    EXPECT_FALSE(ws.format(6, 3).fillColor().isValid());
    EXPECT_EQ(ws.format(6, 1).fillColor(), toQColor(vbcolor::vbWindowBackground));
    EXPECT_FALSE(ws.format(5, 1).fillColor().isValid());

    // Widths fitted to the block's texts.
    EXPECT_GT(ws.columnWidth(3), ws.columnWidth(2) + 5);
    EXPECT_GT(ws.columnWidth(1), 0);
}

TEST_F(ExcelExportOlderTest, FailuresShowOneMessageAndKeepTheScreen)
{
    {
        // The inner scope closes the file, so its 512 bytes are on disk before the form tries to
        // use it.
        QFile f(path("old.xls"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    }
    // A missing file name gives two messages, the specific one and then the general failure; the
    // other two cases give the general one alone.
    const struct Case {
        const char* name;
        QString path, sheet;
        QStringList shown;
    } cases[] = {
        {"no file name", "", "表", {"请确定输出的文件名", "输出到Execl失败"}},
        {"empty sheet name", path("a.xlsx"), "", {"输出到Execl失败"}},
        {"legacy workbook", path("old.xls"), "表", {"输出到Execl失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the messages of the case before, as one form and one message list serve all
        // three.
        messages.clear();
        form.Text1[0]->setText(c.path);
        form.Text1[2]->setText(c.sheet);
        form.Command2_Click();
        EXPECT_EQ(messages.texts(), c.shown);
        for (const ShownMessage& m : messages.shown()) EXPECT_EQ(m.title, AppTitle());
        // After a failure the form stays open with its entries, and nothing is passed to the
        // desktop.
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ExcelExportOlderTest, FileDialogCancelKeepsThePath)
{
    form.Text1[0]->setText("keep.xlsx");
    // No answer is queued yet, so the dialog counts as cancelled and the box keeps its path.
    form.Command1_Click();
    EXPECT_EQ(form.Text1[0]->text(), "keep.xlsx");
    dialogs.answer(path("b.xlsx"));
    form.Command1_Click();
    EXPECT_EQ(form.Text1[0]->text(), path("b.xlsx"));
    EXPECT_EQ(dialogs.requests().back().filter, "Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*");
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
