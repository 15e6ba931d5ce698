// The collection summary screen through its controls: its lists, matrix and default dates, the
// "全部" boxes, the totals panel, the checks, a run into the grid and the totals, the export line,
// a failed and a cancelled run, and the printout on the recorder.
#include "SummaryFixture.h"
#include "platform/FlexGrid.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/db/DbError.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/frame/PrintPreview.h"
#include "reports/summaries/CollectionSummaryPrint.h"
#include "reports/summaries/frm收费汇总.h"
#include "shell/ExcelExportHandOff.h"
#include "shell/printing/PrintMeasures.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>

namespace {

// Works the summary screen as a user would: lists are ticked through their "all" boxes, dates are
// typed, and a run is started from the button handler. A run first checks the four lists and the
// dates, then goes through the selected offices, and ends in the grid, the totals panel and the
// status bar; export and print start from that grid. BeforeOfficeSummary lets a test step in
// before an office is read, to make it fail or to cancel. The second half prints grids filled by
// hand onto a recording canvas and checks widths, pages and merged cells.
class FeeSummaryScreenTest : public SummaryFixture {
protected:
    // Adds grants to the base data: 40 comes in through its grant, 10 is already the department's
    // and shows up twice, and 30 is commercial and must stay out.
    void SetUp() override
    {
        SummaryFixture::SetUp();
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '40')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '30')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '10')");
    }
    // Overwrites the dates set at load with October 2023, the month the receivables of these tests
    // are collected in.
    std::unique_ptr<frm收费汇总> open()
    {
        auto s = std::make_unique<frm收费汇总>();
        s->Text1[0]->setText("2023/10/01");
        s->Text1[1]->setText("2023/10/31");
        return s;
    }
    static QStringList Entries(const ListBox& l)
    {
        QStringList texts;
        for (int i = 0; i < l.ListCount(); ++i) texts << l.List(i);
        return texts;
    }
    // Boxes 0 to 3 stand for offices, house natures, fee items and payment methods, the order in
    // which the run checks them. The handler, called after the box is set, carries the tick into
    // the list.
    static void TickAll(frm收费汇总& s)
    {
        for (int i = 0; i < 4; ++i) {
            s.Check1[size_t(i)]->setChecked(true);
            s.Check1_Click(i);
        }
    }
    static QStringList Rows(const FlexGrid& g)
    {
        // Starts at row 1 to leave out the header; the eight columns run from the office's number
        // to the sum.
        QStringList rows;
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c) cells << g.textMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static QStringList Totals(const frm收费汇总& s)
    {
        QStringList t;
        for (auto* box : s.Text2) t << box->text();
        return t;
    }
};

TEST_F(FeeSummaryScreenTest, ListsMatrixAndGridAtLoad)
{
    auto s = open();
    // The department's offices by length, then the grants: 10 twice, commercial 30 never.
    EXPECT_EQ(Entries(*s->Combo1), QStringList({"9 九号苑", "10 十号苑", "10 十号苑", "40 四十号苑"}));
    EXPECT_EQ(Entries(*s->List1), QStringList({"1 住宅", "2 商铺"}));
    EXPECT_EQ(Entries(*s->List2), QStringList({"01\t物业费", "02\t停车费", "03\t水费【2023-06-30】"}));
    EXPECT_EQ(Entries(*s->List3), QStringList({"现金", "微信"}));
    EXPECT_EQ(s->Combo3->List(0), "选择全部");
    EXPECT_EQ(s->Combo3->ListIndex(), 0);
    // Three items times two natures give six combinations, counted from 0 with the natures running
    // fastest: 2 and 3 are 停车费 with natures 1 and 2.
    EXPECT_EQ(s->matrix().size(), 6);
    EXPECT_EQ(s->matrix().combination(3).itemName, "停车费");
    EXPECT_EQ(s->matrix().combination(3).natureText, "2 商铺");
    EXPECT_EQ(s->Grid1->rows(), 1);
    EXPECT_EQ(s->Grid1->textMatrix(0, 4), "单据张数");
    EXPECT_FALSE(s->Picture1->isVisible());

    currentUser().gProjectAuditRight = true;
    // The lists are read when the form is built, so it is opened again after the right changes.
    // With the right, office 20 of the other department appears and 10 is listed once.
    s = open();
    EXPECT_EQ(Entries(*s->Combo1), QStringList({"9 九号苑", "10 十号苑", "20 二十号苑", "40 四十号苑"}));

    // No items: no matrix, and the run stops at the items' check.
    exec("DELETE FROM SETUPSFXM");
    // Ticking the box of an empty list selects nothing, so the third check stops the run although
    // all four boxes are on.
    s = open();
    EXPECT_EQ(s->matrix().size(), 0);
    TickAll(*s);
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选收费项目！"}));
}

TEST_F(FeeSummaryScreenTest, DefaultDatesAreTheFirstAndLastDayOfTheMonth)
{
    const struct {
        QDate today;
        QString first, last;
    } cases[] = {{{2024, 2, 15}, "2024/02/01", "2024/02/29"},
                 {{2023, 2, 10}, "2023/02/01", "2023/02/28"},
                 {{2024, 4, 3}, "2024/04/01", "2024/04/30"}};
    for (const auto& c : cases) {
        // The clock is replaced before the form is built, since the default dates are set at that
        // point. February 2024 and 2023 cover the leap day, April a month of 30 days.
        FixedClock at(QDateTime(c.today, QTime(10, 0)));
        frm收费汇总 s;
        EXPECT_EQ(s.Text1[0]->text(), c.first);
        EXPECT_EQ(s.Text1[1]->text(), c.last);
    }
}

TEST_F(FeeSummaryScreenTest, AllBoxUnticksHandTicksAndPanelShowsOnlyFromItsButtonAndPanelTwo)
{
    auto s = open();
    // A tick by hand does not touch the "all" box. Ticking that box selects both entries, and
    // unticking it clears the whole list, the hand-made tick included.
    s->List1->setSelected(1, true);
    EXPECT_FALSE(s->Check1[1]->isChecked());
    s->Check1[1]->setChecked(true);
    s->Check1_Click(1);
    EXPECT_TRUE(s->List1->Selected(0) && s->List1->Selected(1));
    s->Check1[1]->setChecked(false);
    s->Check1_Click(1);
    EXPECT_FALSE(s->List1->AnySelected());

    // A child widget counts as visible only while its window is shown, so without this call each
    // check for true below would fail.
    s->show();
    s->StatusBar1_PanelClick(1);
    EXPECT_FALSE(s->Picture1->isVisible());
    s->StatusBar1_PanelClick(2);
    EXPECT_TRUE(s->Picture1->isVisible());
    s->Command3_Click();
    EXPECT_FALSE(s->Picture1->isVisible());
    s->Command4_Click();
    EXPECT_TRUE(s->Picture1->isVisible());
}

TEST_F(FeeSummaryScreenTest, ChecksInOrderThenTheDates)
{
    auto s = open();
    const char* expected[] = {"请勾选管理处！", "请勾选房屋性质！", "请勾选收费项目！", "请勾选收款方式！"};
    // Each round expects the message for the first list still empty and then fills that list, so
    // the next round gets one check further. One message per press shows that the run stops at the
    // first gap.
    for (int i = 0; i < 4; ++i) {
        messages_.clear();
        s->Command1_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, expected[i]);
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        s->Check1[size_t(i)]->setChecked(true);
        s->Check1_Click(i);
    }
    // 30 February has the right form but is no date. All lists are ticked by now, so the date
    // check is the one that answers.
    s->Text1[1]->setText("2023/02/30");
    messages_.clear();
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"日期非法"}));
    // The text of the payment methods is built before the dates are checked, so it is filled even
    // though this run stopped.
    EXPECT_EQ(s->mPayMethodsText, "'现金','微信'");
    EXPECT_EQ(s->Grid1->rows(), 1);
}

TEST_F(FeeSummaryScreenTest, RunFillsGridTotalsProgressAndExportLine)
{
    // The receivable of 202310 goes into column 6 and the one of 202212 into column 5, where the
    // opening amount of 12.34 lands as well. For 物业费 in office 10 this gives 80.00 and 100.00 on
    // one line with a count of 2.
    receivable({.month = "202310", .amount = "100"});
    receivable({.month = "202212", .amount = "80", .method = "微信"});
    receivable({.zh = household9, .item = "02", .nature = "2", .amount = "5.5"});
    opening(household, "03", "1", "12.34", "2023-10-15");
    auto s = open();
    // Makes sure that index 2 below is the second entry of office 10.
    ASSERT_EQ(s->Combo1->ListCount(), 4);
    TickAll(*s);
    s->Combo1->setSelected(2, false);   // 10 listed twice: once is enough
    // Attached before the run starts, so the first change to 0 is caught too.
    QSignalSpy progress(s->ProgressBar1, &QProgressBar::valueChanged);
    messages_.clear();
    s->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // Each item with receivables gets its lines and a 小计, each office a 合计. Office 40 has none and
    // still gets both rows with zeros. The grand total adds the offices: 1 + 3 + 0 = 4 items
    // counted and 5.50 + 192.34 + 0.00 = 197.84.
    EXPECT_EQ(Rows(*s->Grid1), QStringList({
                                   "1|九号苑|停车费|2 商铺|1|0.00|5.50|5.50",
                                   "1|九号苑|小计||1|0.00|5.50|5.50",
                                   "1|九号苑|合计||1|0.00|5.50|5.50",
                                   "2|十号苑|物业费|1 住宅|2|80.00|100.00|180.00",
                                   "2|十号苑|小计||2|80.00|100.00|180.00",
                                   "2|十号苑|水费|1 住宅|1|12.34|0.00|12.34",
                                   "2|十号苑|小计||1|12.34|0.00|12.34",
                                   "2|十号苑|合计||3|92.34|100.00|192.34",
                                   "3|四十号苑|小计||0|0.00|0.00|0.00",
                                   "3|四十号苑|合计||0|0.00|0.00|0.00",
                                   "||总计||4|92.34|105.50|197.84",
                               }));
    EXPECT_EQ(Totals(*s), QStringList({"4", "92.34", "105.50", "197.84"}));
    QList<int> values;
    for (const auto& v : progress) values << v.at(0).toInt();
    EXPECT_EQ(values, QList<int>({0, 25, 50, 75, 100}));
    EXPECT_TRUE(s->StatusBar1->panelText(2).startsWith("统计完成!耗时"));
    EXPECT_TRUE(s->StatusBar1->panelText(2).endsWith("秒"));

    std::vector<ExcelExportRequest> exports;
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    // Changed after the run on purpose: the export line takes the dates standing in the boxes when
    // the button is pressed, not those of the run.
    s->Text1[1]->setText("2023/10/30");   // the dates as shown now
    s->Command5_Click();
    // The collector is added to the line once the box holds a name; with the entry for all, as in
    // the first request, that part is left out.
    s->Combo3->setEditText("李四");
    s->Command5_Click();
    // Put back before the first ASSERT, because a failing ASSERT leaves the test at once and the
    // replacement refers to a local vector.
    ShowExcelExport = saved;
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].mainTitle, "收费汇总");
    EXPECT_EQ(exports[0].sheetName, "收费汇总");
    EXPECT_EQ(exports[0].screen, ExcelExportRequest::Screen::Older);
    EXPECT_EQ(exports[0].secondTitle, "统计日期：2023/10/01至2023/10/30 收款方式：'现金','微信'");
    EXPECT_EQ(exports[1].secondTitle, "统计日期：2023/10/01至2023/10/30 收款方式：'现金','微信' 收款人：李四");
}

TEST_F(FeeSummaryScreenTest, NothingToExportOrPrintBeforeARun)
{
    auto s = open();
    // Counts the calls instead of keeping the requests, as it only matters that none is made.
    int shown = 0;
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest&) { ++shown; };
    s->Command5_Click();
    ShowExcelExport = saved;
    EXPECT_EQ(shown, 0);
    // Printing with an empty grid is just as quiet: no document and no message box.
    RecordingCanvas recorder;
    PrinterOverride over(recorder);
    s->Command2_Click();
    EXPECT_TRUE(recorder.documents().empty());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(FeeSummaryScreenTest, AnOfficeCodeIsTheTextBeforeTheFirstBlank)
{
    // The code 101 begins with 10, so cutting the entry at a fixed length or matching by prefix
    // would mix up the two offices. The result must be 9.00 and not include the 1.00 of office 10.
    office("101", "一零一苑", 0, "D1");
    const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('101', '1', '号楼')", {}, "L_ID");
    const qint64 r = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {b}, "S_ID");
    const qint64 zh = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '吴')", {r}, "ZH_ID");
    receivable({.zh = zh, .amount = "9"});
    receivable({.amount = "1"});   // office 10 must not count
    auto s = open();
    TickAll(*s);
    // TickAll has selected every office; this narrows the selection to 101 and leaves the other
    // three lists fully ticked.
    for (int i = 0; i < s->Combo1->ListCount(); ++i) s->Combo1->setSelected(i, s->Combo1->List(i) == "101 一零一苑");
    s->Command1_Click();
    ASSERT_GE(s->Grid1->rows(), 2);
    EXPECT_EQ(Rows(*s->Grid1).first(), "1|一零一苑|物业费|1 住宅|1|0.00|9.00|9.00");
}

TEST_F(FeeSummaryScreenTest, AFailedOfficeIsSkippedAndTheRunGoesOnToItsGrandTotal)
{
    receivable({.amount = "1"});
    auto s = open();
    TickAll(*s);
    // Index 3 is office 40. The first complete run then serves as the pattern for the run with a
    // failure.
    s->Combo1->setSelected(3, false);
    s->Command1_Click();
    const QStringList whole = Rows(*s->Grid1);
    ASSERT_TRUE(whole.first().startsWith("1|九号苑"));
    // The first office fails on a statement the database refuses (which, on PostgreSQL, would
    // break the whole snapshot without a savepoint of its own).
    s->BeforeOfficeSummary = [](Db& worker, int number) {
        // Offices are numbered from 1 in the order they are run, and the query goes through the
        // run's own connection, so the failure happens where a real one would.
        if (number == 1) worker.query("SELECT no_such_column FROM WYZJ");
    };
    messages_.clear();
    s->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    // The failed office adds no rows; the offices after it are written as in the whole run.
    QStringList expected = whole;
    // Column 0 holds the office's number, so the prefix "1|" removes the rows of the first office
    // and nothing else. The rows after it keep their numbers 2 and up.
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](const QString& r) { return r.startsWith("1|"); }),
                   expected.end());
    const QStringList rows = Rows(*s->Grid1);
    ASSERT_FALSE(rows.isEmpty());
    // The last row is left out of the comparison and checked by its label 总计 alone.
    EXPECT_EQ(rows.mid(0, rows.size() - 1), expected.mid(0, expected.size() - 1));
    EXPECT_TRUE(rows.last().contains("总计"));
    EXPECT_TRUE(s->StatusBar1->panelText(2).startsWith("统计完成!耗时"));
    // The wait cursor must be taken off after a failure too, or the application would go on
    // looking busy.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FeeSummaryScreenTest, ACancelLeavesGridAndTotalsAsTheyWere)
{
    receivable({.amount = "1"});
    auto s = open();
    TickAll(*s);
    s->Command1_Click();
    const QStringList before = Rows(*s->Grid1);
    const QStringList totals = Totals(*s);
    ASSERT_TRUE(before.last().contains("总计"));
    s->BeforeOfficeSummary = [&](Db&, int number) {
        // Cancels before the third office, when two are already done, so partial results exist
        // that must not reach the grid or the panel.
        if (number == 3) s->run().cancel();
    };
    s->Command1_Click();
    EXPECT_EQ(Rows(*s->Grid1), before);
    // Grid and totals still show the earlier run together, so the two never disagree after a
    // cancel.
    EXPECT_EQ(Totals(*s), totals);
    EXPECT_EQ(s->Command1->text(), "汇总确定");
}

// Prints grids filled by hand, without running a statistic, so that column widths, row counts and
// repeated texts can be chosen freely. The open() and message helpers come from the screen's
// fixture.
class SummaryPrintTest : public FeeSummaryScreenTest {
protected:
    // A grid of `rows` data rows with the given texts in columns 0 to 2.
    static void fill(FlexGrid& g, const std::vector<QStringList>& rows)
    {
        // One row more than the data, because row 0 is the header; the data start at row 1.
        g.setRows(1 + int(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) g.setTextMatrix(int(r) + 1, c, rows[r][c]);
    }
    // Counts the drawn texts equal to the given one, not those containing it, so "1" does not
    // match a page number line.
    static int count(const RecordingCanvas& p, const QString& text)
    {
        const QStringList texts = p.texts();
        return int(texts.count(text));
    }
};

TEST_F(SummaryPrintTest, WidthCheckAsksOnlyWhenWiderThanThePaper)
{
    auto s = open();
    fill(*s->Grid1, {{"1", "九号苑", "物业费"}});
    RecordingCanvas recorder;
    PrinterOverride over(recorder);
    // The paper width is read in twips so that it can be compared with the column widths set
    // below.
    recorder.setScaleMode(ScaleUnit::Twips);
    const double width = recorder.ScaleWidth();
    for (int c = 1; c < 8; ++c) s->Grid1->setColWidth(c, 1000);
    // Columns 1 to 7 take 7000 twips and column 0 the rest, so the table is as wide as the paper,
    // which is still allowed. One twip more, further down, brings up the question.
    s->Grid1->setColWidth(0, int(width) - 7000);
    messages_.clear();
    reports::PrintCollectionSummary(*s->Grid1, "a", "b");
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(recorder.documents().size(), 1u);

    s->Grid1->setColWidth(0, int(width) - 7000 + 1);
    // No means print as it is: the question is asked once and a second document appears.
    messages_.answer(vb::vbNo);
    reports::PrintCollectionSummary(*s->Grid1, "a", "b");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\r\n是否要修改打印设置？");
    ASSERT_EQ(recorder.documents().size(), 2u);
    // Centred, overhanging both edges: the first heading line starts half a twip left of 0.
    const auto first = std::find_if(recorder.ops().begin(), recorder.ops().end(), [](const CanvasOp& op) {
        return op.document == 2 && op.kind == CanvasOp::Kind::Line;
    });
    ASSERT_NE(first, recorder.ops().end());
    EXPECT_LT(first->at.x(), 0);

    messages_.clear();
    messages_.answer(vb::vbYes);
    // The set-up dialog is closed with 0. The print still stops with the request to press the
    // button again, and the count of documents stays at two.
    ModalScript setup([](QWidget&) { return 0; });
    reports::PrintCollectionSummary(*s->Grid1, "a", "b");
    EXPECT_EQ(messages_.texts().last(), "重新按[打印]");
    EXPECT_EQ(recorder.documents().size(), 2u);
}

// Through the preview: the set-up made at the width question is the printer's, so the next press
// previews and prints on the paper chosen there and asks no more.
TEST_F(SummaryPrintTest, TheSetUpAtTheWidthQuestionIsTheNextPrintsPaper)
{
    auto s = open();
    fill(*s->Grid1, {{"1", "九号苑", "物业费"}});
    RecordingCanvas recorder;
    PrinterOverride over(recorder);
    recorder.setScaleMode(ScaleUnit::Twips);
    ASSERT_EQ(recorder.Orientation(), PaperOrientation::Portrait);
    // Wider than the paper upright, narrower than the paper turned.
    for (int c = 0; c < 8; ++c) s->Grid1->setColWidth(c, int(recorder.ScaleWidth() / 8) + 200);
    int setups = 0, previews = 0;
    QSize previewPage;
    // One script serves both dialogs and tells them apart by type: the print set-up is switched to
    // landscape and accepted, and anything else must be the preview, since the reference cast
    // throws on another type.
    ModalScript drive([&](QWidget& w) {
        if (auto* setup = dynamic_cast<QPrintDialog*>(&w)) {
            ++setups;
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        }
        ++previews;
        const auto sheets = dynamic_cast<reports::PrintPreviewDialog&>(w).Viewport->widget()->findChildren<QLabel*>();
        if (!sheets.isEmpty()) previewPage = sheets.front()->pixmap().size();
        return 1;   // 打印
    });
    messages_.clear();
    messages_.answer(vb::vbYes);
    // The first press ends after the set-up: neither preview nor document follows, but the
    // orientation stays with the printer.
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(),
              QStringList({"纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\r\n是否要修改打印设置？", "重新按[打印]"}));
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(recorder.Orientation(), PaperOrientation::Landscape) << "the set-up is the printer's";
    EXPECT_TRUE(recorder.documents().empty());

    messages_.clear();
    // The second press measures against the turned paper, so it asks nothing, shows the preview
    // once and prints.
    s->Command2_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(previews, 1);
    EXPECT_GT(previewPage.width(), previewPage.height()) << "the preview shows the paper turned";
    ASSERT_EQ(recorder.documents().size(), 1u);
    EXPECT_NE(recorder.findText("九号苑"), nullptr);
}

TEST_F(SummaryPrintTest, PagesHoldLimitLessOneRowsAndRunsNeverCrossAPage)
{
    auto s = open();
    RecordingCanvas recorder;
    PrinterOverride over(recorder);
    recorder.setScaleMode(ScaleUnit::Twips);
    // The rows a page holds, from a first print of one row.
    fill(*s->Grid1, {{"1", "甲", "物业费"}});
    reports::PrintCollectionSummary(*s->Grid1, "a", "b");
    // Read after the first print, so the value is the one the printout works with.
    const double rowHeight = s->Grid1->rowHeight(0);
    // The text height depends on the canvas font, so the grid's font is set before measuring;
    // another font would give a different number of rows.
    recorder.setFontName(s->Grid1->font().family());
    recorder.setFontSize(s->Grid1->font().pointSizeF());
    const int limit = roundedQuotient(recorder.ScaleHeight() - 1360 - 4 * recorder.TextHeight("的"), rowHeight + 45);
    // Follows the printout's own rule: the rounded quotient is the limit, and a page holds one row
    // less than that.
    const int perPage = limit - 1;
    ASSERT_GT(perPage, 2);

    // Tests both sides of the page break: k × perPage rows fill exactly k pages without an empty
    // one after them, and one more row opens page k + 1.
    for (int k : {1, 2}) {
        recorder.clear();
        std::vector<QStringList> rows(size_t(k * perPage), QStringList{"1", "甲", "物业费"});
        fill(*s->Grid1, rows);
        reports::PrintCollectionSummary(*s->Grid1, "a", "b");
        ASSERT_EQ(recorder.documents().size(), 1u);
        EXPECT_EQ(recorder.documents()[0].pages, k);
        EXPECT_EQ(count(recorder, "第" + QString::number(k) + "页 共" + QString::number(k) + "页"), 1);
        // One run per page in each merge column: its text once per page.
        EXPECT_EQ(count(recorder, "甲"), k);
        rows.push_back({"1", "甲", "物业费"});
        recorder.clear();
        fill(*s->Grid1, rows);
        reports::PrintCollectionSummary(*s->Grid1, "a", "b");
        EXPECT_EQ(recorder.documents()[0].pages, k + 1);
        EXPECT_EQ(count(recorder, "第1页 共" + QString::number(k + 1) + "页"), 1);
    }

    // Empty texts never merge; column 1 merges apart from column 0.
    recorder.clear();
    // The empty cells of column 2 stay separate, and 甲 merges over three rows although column 0
    // has a different number in each.
    fill(*s->Grid1, {{"1", "甲", ""}, {"2", "甲", ""}, {"3", "甲", "水费"}});
    reports::PrintCollectionSummary(*s->Grid1, "a", "b");
    EXPECT_EQ(count(recorder, "甲"), 1);
    for (const char* number : {"1", "2", "3"}) EXPECT_EQ(count(recorder, number), 1);
    const CanvasOp* merged = recorder.findText("甲");
    const CanvasOp* single = recorder.findText("1");
    ASSERT_TRUE(merged && single);
    // The merged text sits at the middle of row 2 and the "1" at the middle of row 1, so they are
    // one row height apart, within one twip for rounding.
    EXPECT_NEAR(merged->at.y() - single->at.y(), rowHeight, 1.0);   // centred over three rows
    EXPECT_NE(recorder.findText("打印日期 " + Today().toString("yyyy-MM-dd")), nullptr);
    EXPECT_NE(recorder.findText("统计日期范围：a 至 b"), nullptr);
}

} // namespace
