/*
 * Prints documents with formats built in memory and checks what reaches a recording canvas: texts,
 * pages, positions, pens and pictures. The usual path is to fill a table, build a format and its
 * items, call PrintFormatDocument, then read the recorded operations back. Expected positions
 * follow from the fixture's page: 277 mm high with a 60 mm header band, 8 mm rows and a 30 mm
 * footer band, so the list area runs from 60 to 247. The recorder accumulates, so a test that
 * wants only its latest output clears it first.
 */
#include "PdfText.h"
#include "PrintFormatFixture.h"

#include "platform/AmountInCapitals.h"
#include "platform/Clock.h"
#include "platform/canvas/PrinterCanvas.h"

// The cases tell half-to-even from half-up: rounding 8.5 up to 9 would give 187 / 9 = 20 rows
// instead of 23. Row heights that round to 0 leave nothing to divide by, yet the answer must still
// be 1.
TEST(PrintFormatRowsPerPage, RoundsAreaAndRowHalvesToEvenAndNeverGivesLessThanOne)
{
    struct Case { double height; float head, row, foot; int rows; };
    const Case cases[] = {
        {277, 60, 8, 30, 23},      // 187 / 8
        {277, 60, 7.5f, 30, 23},   // 7.5 rounds to 8
        {277, 60, 8.5f, 30, 23},   // 8.5 rounds to 8
        {277, 60, 1, 30.5f, 186},  // 186.5 rounds to 186
        {277, 60, 0.3f, 30, 1},    // a row of 0 mm
        {277, 60, 0, 30, 1},
        {100, 60, 8, 35, 1},       // an area smaller than one row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintFormatRowsPerPage(c.height, c.head, c.row, c.foot), c.rows) << c.row << " " << c.foot;
    }
}

TEST_F(PrintFormatFixture, ListRowsFillPagesAndTheSequenceNumberCarriesOn)
{
    const PrintFormat format = formatOf("", "SELECT 户名, 金额 FROM 明细 ORDER BY 序");
    const auto items = toItems({{"序号", 1, 10, 10, 0, "", "", 1}, {"列表字段", 1, 30, 40, 0, "户名"}});
    // Adding no rows still creates the table, which the DELETE in the first pass needs.
    addListRows(0);
    // 187 mm hold 23 rows of 8 mm, so 23 is the last count that fits one page and 24 the first
    // that needs a second.
    for (int rows : {23, 24}) {
        exec("DELETE FROM 明细");
        addListRows(rows);
        recorder_.clear();
        ASSERT_TRUE(PrintFormatDocument(recorder_, format, items, {}, {}, {}));
        recorder_.EndDoc();
        ASSERT_EQ(recorder_.documents().size(), 1u);
        EXPECT_EQ(recorder_.documents()[0].pages, rows == 23 ? 1 : 2);
    }
    // The recorder still holds the 24-row pass. Its last row stands alone on page 2 and is
    // numbered 24, not 1 again.
    EXPECT_EQ(textsOn(1, 2), QStringList({" 24", "G24"}));
    const CanvasOp* number = recorder_.findText(" 24");
    ASSERT_TRUE(number);
    EXPECT_NEAR(mm(number->at.y()), 61, 0.01);   // the list area's top
    // Right-aligned on its digits: the printed blank stands left of the box's measure.
    EXPECT_NEAR(mm(number->at.x()) + recorder_.TextWidth("24"), 20, 0.01);
    // Row 23 has 22 rows above it, and the item sits 1 mm below its row's top: 60 + 176 + 1 = 237.
    EXPECT_NEAR(mm(recorder_.findText("G23")->at.y()), 60 + 22 * 8 + 1, 0.01);
}

TEST_F(PrintFormatFixture, HeaderAndFooterItemsRepeatOnEveryPageWithTheWholeDocumentsValues)
{
    addListRows(50);   // three pages of 23 rows
    const PrintFormat format = formatOf("SELECT '张三' AS 户主", "SELECT 户名, 金额 FROM 明细");
    // Blanks around a column name are ignored, as " 户主 " shows. In the page count's format the 0
    // is where the number goes, so "共0页" prints as "共3页".
    const auto items = toItems({{"文字", 5, 10, 0, 0, "催缴通知"},
                                {"字段", 5, 60, 0, 0, " 户主 "},
                                {"页码", 10, 10},
                                {"底部页数", 0, 10, 50, 0, "", "共0页", 1},
                                {"合计", 15, 10, 0, 0, "金额"},
                                {"底部大写", 5, 10, 0, 0, "金额"},
                                {"列表字段", 1, 30, 40, 0, "户名"}});
    ASSERT_TRUE(PrintFormatDocument(recorder_, format, items, {}, {}, {}));
    recorder_.EndDoc();
    ASSERT_EQ(recorder_.documents()[0].pages, 3);
    // The sum is 1.1 × (50 × 51 / 2) = 1402.5. Every page must show this total of all 50 rows, not
    // a subtotal of its own 23 or 4.
    const QString capitals = AmountInCapitals(QStringLiteral("1402.5"));   // 1.1 + 2.2 + … + 55
    EXPECT_EQ(capitals, "壹仟肆佰零贰圆伍角") << capitals.toStdString();
    for (int page = 1; page <= 3; ++page) {
        const QStringList texts = textsOn(1, page);
        for (const QString& expected : {QStringLiteral("催缴通知"), QStringLiteral("张三"), " " + QString::number(page),
                                        QStringLiteral("共3页"), QStringLiteral(" 1402.5"), capitals}) {
            EXPECT_EQ(texts.count(expected), 1) << page << " " << expected.toStdString();
        }
    }
    for (const CanvasOp& op : recorder_.ops()) {
        // Footer items count T from 277 - 30 = 247, so T = 0 prints at 247 and T = 5 at 252.
        if (op.text == "共3页") { EXPECT_NEAR(mm(op.at.y()), 247, 0.01); }
        if (op.text == capitals) { EXPECT_NEAR(mm(op.at.y()), 252, 0.01); }
    }
}

TEST_F(PrintFormatFixture, ListLinesRunThroughTheListAreaAndAlongEveryRow)
{
    addListRows(3);
    const PrintFormat format = formatOf("", "SELECT 户名 FROM 明细 ORDER BY 序");
    // For line items W is the x of the line's end, not a length: L = W = 20 makes a vertical line,
    // while L = 10 with W = 190 ends at 190. The font field carries the pen style plus one, and
    // the size field a quarter of the pen width.
    PrintFormatItemRow vertical{"列表线段", 0, 20, 20, 0};
    vertical.font = "1", vertical.size = "0.5";
    PrintFormatItemRow horizontal{"列表线段", 0, 10, 190, 0};
    horizontal.font = "3", horizontal.size = "1";
    PrintFormatItemRow footerLine{"底部线段", 0, 0, 100, 0};
    footerLine.font = "1", footerLine.size = "0.25";
    const auto items = toItems({vertical, horizontal, footerLine, {"列表字段", 1, 30, 40, 0, "户名"}});
    ASSERT_TRUE(PrintFormatDocument(recorder_, format, items, {}, {}, {}));
    const auto lines = opsOf(CanvasOp::Kind::Line);
    // One footer line, one vertical line for the whole page and one horizontal line for each of
    // the 3 rows. They are recorded in that order although the footer line comes last among the
    // items.
    ASSERT_EQ(lines.size(), 5u);
    auto expectLine = [&](const CanvasOp* op, double x1, double y1, double x2, double y2, int style, int width) {
        EXPECT_NEAR(mm(op->at.x()), x1, 0.01);
        EXPECT_NEAR(mm(op->at.y()), y1, 0.01);
        EXPECT_NEAR(mm(op->to.x()), x2, 0.01);
        EXPECT_NEAR(mm(op->to.y()), y2, 0.01);
        EXPECT_EQ(op->pen.style, style);
        EXPECT_EQ(op->pen.width, width);
    };
    expectLine(lines[0], 0, 247, 100, 247, 0, 1);    // the footer band's top edge
    // The vertical line reaches the footer band even though the three rows end at 60 + 3 * 8 = 84.
    expectLine(lines[1], 20, 60, 20, 247, 0, 2);     // style 1 - 1, width 0.5 × 4
    for (int row = 0; row < 3; ++row) expectLine(lines[size_t(2 + row)], 10, 60 + row * 8, 190, 60 + row * 8, 2, 4);
}

TEST_F(PrintFormatFixture, ConditionsAreBoundAndAHeaderQueryWithoutRowsSkipsItsDocument)
{
    addListRows(5);
    const PrintFormat format = formatOf("SELECT 户名 FROM 明细", "SELECT 户名 FROM 明细");
    const auto items = toItems({{"字段", 5, 10, 0, 0, "户名"}, {"列表字段", 1, 30, 40, 0, "户名"}});
    EXPECT_FALSE(PrintFormatDocument(recorder_, format, items, {"户名 = ?", {"G9"}}, {}, {}));
    // The value is compared as a whole, quotes included, so no row equals it. Pasted into the SQL
    // text it would make the condition true for every row.
    EXPECT_FALSE(PrintFormatDocument(recorder_, format, items, {"户名 = ?", {"G1' OR '1'='1"}}, {}, {}));
    EXPECT_TRUE(recorder_.ops().empty());

    // The next document prints; an empty list condition runs the list query as stored.
    ASSERT_TRUE(PrintFormatDocument(recorder_, format, items, {"户名 = ?", {"G2"}}, {}, {}));
    EXPECT_EQ(recorder_.texts(), QStringList({"G2", "G1", "G2", "G3", "G4", "G5"}));
    recorder_.NewPage();
    recorder_.clear();
    // A condition's text may end in its own ORDER BY. The header query has no condition here and
    // finds five rows, but only its first, G1, is used and one document is printed.
    ASSERT_TRUE(PrintFormatDocument(recorder_, format, items, {}, {"序 >= ? ORDER BY 序", {4}}, {}));
    EXPECT_EQ(recorder_.texts(), QStringList({"G1", "G4", "G5"}));
}

TEST_F(PrintFormatFixture, WrappedFieldsBreakAtTheWidthAndAtLineBreaks)
{
    exec("CREATE TABLE 备注表 (说明 VARCHAR(100))");
    exec("INSERT INTO 备注表 (说明) VALUES (?)", {QStringLiteral("一二三四五六七\r\n甲乙")});
    // The box is measured in the font and size that the item takes by default, so exactly three
    // characters fit on a line.
    recorder_.setFontName("宋体");
    recorder_.setFontSize(10);
    const double width = recorder_.TextWidth("一二三");
    const double h = recorder_.TextHeight("的");
    // Spacing multiplies the text height: at 1.5 the fourth line starts at 20 + 4.5 h, and at 0
    // all four lines share y = 20 but are still printed as separate texts.
    for (double spacing : {1.5, 0.0}) {
        PrintFormatItemRow field{"字段", 20, 10, width, 0, "说明"};
        field.wrap = true;
        field.spacing = spacing;
        recorder_.clear();
        ASSERT_TRUE(PrintFormatDocument(recorder_, formatOf("SELECT 说明 FROM 备注表", ""), toItems({field}), {}, {}, {}));
        EXPECT_EQ(recorder_.texts(), QStringList({"一二三", "四五六", "七", "甲乙"}));
        const auto texts = opsOf(CanvasOp::Kind::Text);
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_NEAR(mm(texts[i]->at.x()), 10, 0.01);
            EXPECT_NEAR(mm(texts[i]->at.y()), 20 + double(i) * h * spacing, 0.01) << spacing << " " << i;
        }
    }
}

// Align 1 ends the text at L + W = 60, 2 centres it, and 3 falls back to the left like 0. An empty
// size prints at 9. With both queries empty the document still prints and returns true, unlike a
// header query that finds no rows.
TEST_F(PrintFormatFixture, TextsAlignInTheirBoxesAndFooterItemsMeasureFromTheFooterBand)
{
    PrintFormatItemRow small{"文字", 5, 10, 50, 0, "左"};
    small.size = "";
    const auto items = toItems({small,
                                {"文字", 10, 10, 50, 0, "右边", "", 1},
                                {"文字", 15, 10, 50, 0, "居中", "", 2},
                                {"文字", 20, 10, 50, 0, "也在左", "", 3},
                                {"底部文字", 5, 10, 50, 0, "底部"},
                                {"合计", 30, 10, 50, 0, "金额"},   // no list query: nothing to print
                                {"未知", 30, 10, 50, 0, "不打印"}});
    ASSERT_TRUE(PrintFormatDocument(recorder_, formatOf("", ""), items, {}, {}, {}));
    EXPECT_EQ(recorder_.texts(), QStringList({"左", "右边", "居中", "也在左", "底部"}));
    EXPECT_EQ(recorder_.findText("左")->font.size, 9);
    // TextWidth measures with the recorder's current font, so it is set to the items' font before
    // the expected positions are worked out.
    recorder_.setFontName("宋体");
    recorder_.setFontSize(10);
    EXPECT_NEAR(mm(recorder_.findText("左")->at.x()), 10, 0.01);
    EXPECT_NEAR(mm(recorder_.findText("右边")->at.x()), 60 - recorder_.TextWidth("右边"), 0.01);
    EXPECT_NEAR(mm(recorder_.findText("居中")->at.x()), 10 + (50 - recorder_.TextWidth("居中")) / 2, 0.01);
    EXPECT_NEAR(mm(recorder_.findText("也在左")->at.x()), 10, 0.01);
    EXPECT_NEAR(mm(recorder_.findText("底部")->at.y()), 252, 0.01);
}

// The name must come out as one text. Were the row's values joined with this sign and split again,
// 乙 would take the amount's place at x = 100.
TEST_F(PrintFormatFixture, AValueWithTheSeparatorSignStaysInItsOwnColumn)
{
    exec("CREATE TABLE 明细 (序 INTEGER, 组 VARCHAR(10), 户名 VARCHAR(50), 金额 NUMERIC(18,4))");
    exec("INSERT INTO 明细 (序, 组, 户名, 金额) VALUES (1, 'G', ?, 1.1)", {QStringLiteral("甲┇乙")});
    const auto items = toItems({{"列表字段", 1, 10, 40, 0, "户名"}, {"列表字段", 1, 100, 40, 0, "金额", "0.00"}});
    ASSERT_TRUE(PrintFormatDocument(recorder_, formatOf("", "SELECT 户名, 金额 FROM 明细"), items, {}, {}, {}));
    EXPECT_EQ(recorder_.texts(), QStringList({"甲┇乙", "1.10"}));
    EXPECT_NEAR(mm(recorder_.findText("1.10")->at.x()), 100, 0.01);
}

// The groups need 1 + 1 + 2 = 4 pages. A blank sheet could slip in where 甲 fills its page to the
// last row, or after the final document, since NewPage is called there too.
TEST_F(PrintFormatFixture, DocumentsOfOneJobEachTakeTheirOwnPagesWithoutABlankSheet)
{
    addListRows(23, "甲");   // exactly one full page
    addListRows(2, "乙");
    addListRows(24, "丙");   // two pages
    const PrintFormat format = formatOf("SELECT 组 FROM 明细", "SELECT 户名 FROM 明细");
    const auto items = toItems({{"字段", 5, 10, 0, 0, "组"}, {"列表字段", 1, 30, 40, 0, "户名"}});
    const QString pdfPath = tempPath("job.pdf");
    PdfCanvas pdf(pdfPath);
    for (Canvas* printer : {static_cast<Canvas*>(&recorder_), static_cast<Canvas*>(&pdf)}) {
        printer->setPaperSizeMm(210, 277);
        for (const char* group : {"甲", "乙", "丙"}) {
            const QString g = QString::fromUtf8(group);
            // The header query returns one row per list row of the group, 23 for 甲, and still
            // yields a single document.
            ASSERT_TRUE(PrintFormatDocument(*printer, format, items, {"组 = ?", {g}}, {"组 = ? ORDER BY 序", {g}}, {}));
            printer->NewPage();
        }
        printer->EndDoc();
    }
    ASSERT_EQ(recorder_.documents().size(), 1u);
    EXPECT_EQ(recorder_.documents()[0].pages, 4);
    EXPECT_EQ(textsOn(1, 2), QStringList({"乙", "乙1", "乙2"}));
    EXPECT_EQ(textsOn(1, 4), QStringList({"丙", "丙24"}));
    const QString text = PdfText(pdfPath);
    EXPECT_EQ(text.count('\f'), 4) << text.toStdString();
    // The fourth part is the text of page 4, where 丙 stands once as the repeated header and once
    // in 丙24.
    EXPECT_EQ(text.split('\f')[3].count(QStringLiteral("丙")), 2) << text.toStdString();
}

TEST_F(PrintFormatFixture, PicturesPaintAtTheirOwnSizeAndTimesPrintTheMomentOfThePage)
{
    const FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)));
    const auto items = toItems({{"图片", 5, 10, 45, 30, "255 0 \r\n\r\n"},
                                {"底部图片", 2, 20, 60, 15, "0 \r\n\r\n"},
                                {"时间", 40, 10},
                                {"底部时间", 0, 10, 0, 0, "", "yyyy年mm月dd日"}});
    QStringList asked;
    // The source gets the item's text with its line breaks intact and the box's W and H. The 2 × 1
    // image it returns is painted 30 twips wide, not stretched to the 45 mm box.
    const PrintPictureSource picture = [&](const QString& text, float width, float height) {
        asked << QStringLiteral("%1|%2|%3").arg(text).arg(width).arg(height);
        return QImage(2, 1, QImage::Format_RGB32);
    };
    ASSERT_TRUE(PrintFormatDocument(recorder_, formatOf("", ""), items, {}, {}, picture));
    EXPECT_EQ(asked, QStringList({"255 0 \r\n\r\n|45|30", "0 \r\n\r\n|60|15"}));
    const auto pictures = opsOf(CanvasOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(mm(pictures[0]->at.x()), 10, 0.01);
    EXPECT_NEAR(mm(pictures[0]->at.y()), 5, 0.01);
    EXPECT_NEAR(pictures[0]->to.x() - pictures[0]->at.x(), 2 * 15, 0.01);   // 15 twips a pixel
    EXPECT_NEAR(mm(pictures[1]->at.y()), 249, 0.01);
    // Without a format, month, day and hour have no leading zero but minutes and seconds do. In
    // the given format mm stands for the month.
    EXPECT_EQ(recorder_.texts(), QStringList({"2026-3-5 9:07:02", "2026年03月05日"}));
}
