// The reading screen's cell editing: the edit boxes over both grids, Enter's commit, recalculation
// and walk, the key filter, and the amount precision.
#include "ReadingScreenFixture.h"

#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace reading_grid;

// Exercises cell editing by making a cell current, calling the grid's click handler to open an
// edit box over it, setting the box's text and sending Enter, which commits the text, recalculates
// the row and moves on. Text2 serves the household grid MSFlexGrid1 and Text3 the meter list
// MSFlexGrid2, which Check2 brings in front. A default open() gives three data rows and a totals
// row 4, and open({}) leaves the household grid with its heading alone. Messages gather in
// messages_ across steps. Edits stay in the grids until Command1_Click saves them.
class ReadingEditingTest : public ReadingScreenFixture {
protected:
    // Hands 13, the carriage return, straight to the handler, past Qt's key events. The box must
    // already be open over the cell to commit.
    static void enter2(frm耗量输入& s)
    {
        int k = 13;
        s.Text2_KeyPress(k);
    }
    static void enter3(frm耗量输入& s)
    {
        int k = 13;
        s.Text3_KeyPress(k);
    }
    // The same in the meter list, on its only row, which is brought in front first.
    static void keyInList(frm耗量输入& s, int col, const QString& text)
    {
        // Brings the list in front, so call this once per screen; a further edit on the same
        // screen goes through keyList.
        s.Check2->click();
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_EQ(s.MSFlexGrid2->rows(), 2);
        // Row and column come first, because the click handler opens the box over whatever cell is
        // current.
        s.MSFlexGrid2->setRow(1);
        s.MSFlexGrid2->setCol(col);
        s.MSFlexGrid2_Click();
        s.Text3->setText(text);
        enter3(s);
    }
};

TEST_F(ReadingEditingTest, AnEditWorksOutTheRowAndTheTotalsAgain)
{
    // 陈: last 100.0, multiplier 2, price 0.5, subsidy 2.35; 李: last 200, now 300, rate 0.04.
    const std::initializer_list<int> row = {kNow, kOffPeak, kConsumption, kOffPeakConsumption, kTotal, kOffPeakPrice,
                                            kAmount, kSurcharge};
    // Amount = (consumption × price + valley consumption × valley price) × multiplier + subsidy,
    // rounded to one decimal here. 150.55 - 100 = 50.55, times 2 × 0.5, plus 2.35 gives 52.9. The
    // valley price adds 5 × 2 × 0.3 = 3, so 12.35 becomes 15.35, shown as 15.4. The total
    // consumption leaves the multiplier out. A half rounds away from zero: -17.65 becomes -17.7.
    const struct {
        const char* what;
        int r;
        QVector<std::pair<int, QString>> typed;
        std::string after;
        std::string totals;
    } cases[] = {
        {"a reading", 1, {{kNow, "150.55"}}, "150.55||50.55||50.55||52.9|", "|合计|128.30|4.00"},
        {"an emptied reading", 1, {{kNow, "150"}, {kNow, ""}}, "||||0||2.4|", "|合计|77.80|4.00"},
        {"a lower reading", 1, {{kNow, "80"}}, "80||-20||-20||-17.7|", "|合计|57.70|4.00"},
        {"a consumption, the readings kept", 1, {{kConsumption, "10"}}, "||10||10||12.4|", "|合计|87.80|4.00"},
        {"a valley consumption without a valley price", 1, {{kConsumption, "10"}, {kOffPeakConsumption, "5"}},
         "||10|5|15||12.4|", "|合计|87.80|4.00"},
        {"a valley price", 1, {{kConsumption, "10"}, {kOffPeakConsumption, "5"}, {kOffPeakPrice, "0.3"}},
         "||10|5|15|0.3|15.4|", "|合计|90.80|4.00"},
        {"a surcharge from the rate as shown", 3, {{kNow, "400"}}, "400||200||200|0.0000|100.0|8.0",
         "|合计|127.80|8.00"},
        {"valley readings", 3, {{kLastOffPeak, "10"}, {kOffPeak, "12.5"}, {kOffPeakPrice, "1"}},
         "300.0|12.5|100|2.5|102.5|1|52.5|4.1", "|合计|80.30|4.10"},
    };
    for (const auto& k : cases) {
        // Each case starts from a newly opened screen, since edits would otherwise carry over into
        // the next.
        auto s = open();
        // Each entry is committed before the next, so a later one works on the row as already
        // recalculated.
        for (const auto& [col, text] : k.typed) key(*s, k.r, col, text);
        EXPECT_EQ(cells(*s->MSFlexGrid1, k.r, row), k.after) << k.what;
        EXPECT_EQ(cells(*s->MSFlexGrid1, 4, {kNo, kMeter, kAmount, kSurcharge}), k.totals) << k.what;
        // Recalculating rewrites the totals row in place; a second one would make six rows.
        EXPECT_EQ(s->MSFlexGrid1->rows(), 5) << k.what;
        EXPECT_TRUE(messages_.shown().empty()) << k.what;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM 单元抄表信息"), 2) << "editing writes nothing";
}

TEST_F(ReadingEditingTest, EnterWalksTheRowsToKeyAndStopsAtTheLastDataRow)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    g.setRow(1);
    g.setCol(kLast);
    s->MSFlexGrid1_Click();
    QList<int> walked;
    for (int i = 0; i < 10; ++i) {
        // Row and column packed into one number, 206 being row 2, column 6. It is noted before
        // Enter, so after the loop the box stands one step past the last entry.
        walked << g.row() * 100 + g.col();
        enter2(*s);
    }
    // The walk skips the calculated columns 10 to 12 after the date, and after column 16 it enters
    // the next row at column 6, the current reading, not at column 5 where this walk began.
    EXPECT_EQ(walked, QList<int>({105, 106, 107, 108, 109, 113, 114, 115, 116, 206}));
    // Enter alone, with nothing typed, commits this default date.
    EXPECT_EQ(g.textMatrix(1, kDate), "2024-05-20") << "an empty date cell opens on the box's tag";
    EXPECT_EQ(g.col(), kLastOffPeak);
    // The tag follows the column the box is over, along with the grid's current cell.
    EXPECT_EQ(s->MSFlexGrid1Tag, kLastOffPeak);

    // From 10 to 11, then 12, where no box opens.
    key(*s, 2, kConsumption, "50");
    EXPECT_EQ(g.col(), kOffPeakConsumption);
    EXPECT_TRUE(s->Text2->isVisibleTo(s.get()));
    enter2(*s);
    // The current cell still moves on to the total, but that column can't be keyed, so the box
    // closes.
    EXPECT_EQ(g.col(), kTotal);
    EXPECT_FALSE(s->Text2->isVisibleTo(s.get()));

    // Column 16 of the last data row closes the box instead of opening the totals row.
    key(*s, 3, kSubsidy, "1");
    EXPECT_FALSE(s->Text2->isVisibleTo(s.get()));
    EXPECT_EQ(g.row(), 3);
    // 100 × 0.5 plus the subsidy of 1. Closing the box on the last cell must not lose the commit.
    EXPECT_EQ(g.textMatrix(3, kAmount), "51.0");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReadingEditingTest, BilledAndTotalsRowsAndUnkeyedColumnsOpenNoBox)
{
    // Marked before the screen opens, because the screen loads the billing mark with the rows.
    exec("UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE ID = ?", {wangReading_});
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.textMatrix(2, kBilled), "是");
    // In order: a billed row, the totals row, then three columns of an editable row that aren't
    // keyed.
    for (auto [r, c] : {std::pair{2, kNow}, {4, kNow}, {1, kTotal}, {1, kAmount}, {1, kMeter}}) {
        g.setRow(r);
        g.setCol(c);
        s->MSFlexGrid1_Click();
        EXPECT_FALSE(s->Text2->isVisibleTo(s.get())) << r << "," << c;
    }
    // A row with nothing saved (empty "应收生成") opens.
    g.setRow(1);
    g.setCol(kNow);
    s->MSFlexGrid1_Click();
    EXPECT_TRUE(s->Text2->isVisibleTo(s.get()));
    EXPECT_EQ(s->MSFlexGrid1Tag, kNow);

    // Text not confirmed is dropped when another cell is clicked.
    s->Text2->setText("999");
    g.setCol(kOffPeak);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(g.textMatrix(1, kNow), "");
    // The box has moved to an empty cell and shows that cell's content, not the text left over
    // from the previous one.
    EXPECT_EQ(s->Text2->text(), "");

    // With the heading row alone, clicks, Enter and the precision do nothing.
    auto bare = open({});
    // There is no data row to read or round, so each handler has to cope with a grid of one row.
    ASSERT_EQ(bare->MSFlexGrid1->rows(), 1);
    bare->MSFlexGrid1_Click();
    enter2(*bare);
    bare->Option1[0]->click();
    EXPECT_FALSE(bare->Text2->isVisibleTo(bare.get()));
    EXPECT_EQ(bare->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReadingEditingTest, DatesAreKeptAsTypedAndOthersRefused)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    key(*s, 1, kDate, "2024-13-45");
    EXPECT_EQ(messages_.texts(), QStringList{"输入的日期格式不正确,请重新输入!"});
    EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(g.textMatrix(1, kDate), "");
    // A refused date leaves the box open on the same cell, which is why the next attempt types
    // into it without another click.
    EXPECT_EQ(g.col(), kDate);
    EXPECT_TRUE(s->Text2->isVisibleTo(s.get()));

    s->Text2->setText("2024/5/3");
    enter2(*s);
    // The date stays in the typed form, slashes and missing zeros included.
    EXPECT_EQ(g.textMatrix(1, kDate), "2024/5/3");
    EXPECT_EQ(g.col(), kMultiplier);
    EXPECT_EQ(g.textMatrix(1, kAmount), "2.4") << "a date works nothing out";
}

TEST_F(ReadingEditingTest, PastedJunkInAFigureCellIsRefusedNotWorkedOutAsANumber)
{
    // "1O" and "15O" end in the letter O, not a zero. The others fail on a unit, on more than four
    // decimals, or on size: 100000000000 is the first whole number refused, in either sign. Each
    // message names the column and quotes the text.
    const struct {
        int col;
        QString text, message;
    } cases[] = {
        {kMultiplier, "1O", "倍率“1O”不是金额，请重新输入！"},
        {kNow, "15O", "本月平时抄见数“15O”不是金额，请重新输入！"},
        {kSubsidy, "2.35元", "固定补额“2.35元”不是金额，请重新输入！"},
        {kSubsidy, "2.12345", "固定补额“2.12345”不是金额，请重新输入！"},
        // Beyond what the NUMERIC(18,4) columns hold exactly on both engines: below 10^11.
        {kNow, "99999999999999999999", "本月平时抄见数“99999999999999999999”不是金额，请重新输入！"},
        {kNow, "12345678901234.5678", "本月平时抄见数“12345678901234.5678”不是金额，请重新输入！"},
        {kNow, "100000000000", "本月平时抄见数“100000000000”不是金额，请重新输入！"},
        {kLast, "-100000000000", "上月平时抄见数“-100000000000”不是金额，请重新输入！"},
        {kMultiplier, "1.00005", "倍率“1.00005”不是金额，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto s = open();
        FlexGrid& g = *s->MSFlexGrid1;
        // Taken from the grid rather than written out, since some of these cells already hold a
        // value.
        const QString before = g.textMatrix(1, c.col), amount = g.textMatrix(1, kAmount);
        messages_.clear();
        key(*s, 1, c.col, c.text);
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        EXPECT_EQ(g.textMatrix(1, c.col), before);
        EXPECT_EQ(g.textMatrix(1, kAmount), amount);
        EXPECT_EQ(g.col(), c.col);
    }
    // The meter list's box applies the same check and wording.
    auto s = open({});
    messages_.clear();
    keyInList(*s, kMeterMultiplier, "2x");
    EXPECT_EQ(messages_.texts(), QStringList{"倍率“2x”不是金额，请重新输入！"});
    EXPECT_NE(s->MSFlexGrid2->textMatrix(1, kMeterMultiplier), "2x");
}

TEST_F(ReadingEditingTest, KeysGoThroughTheDecimalFilterWithSlashesInTheDateColumn)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    g.setRow(1);
    g.setCol(kNow);
    s->MSFlexGrid1_Click();
    s->Text2->setText("");
    // Real key events, since setText would bypass the filter. Of the six keys three are dropped,
    // each with its message: the second point, the x and the slash.
    QTest::keyClicks(s->Text2, "1.5.x/");
    EXPECT_EQ(s->Text2->text(), "1.5");
    EXPECT_EQ(messages_.texts(), QStringList({"小数点已经存在", "只能输入数字和小数点", "只能输入数字和小数点"}));
    // Return through the event route must commit and move on just as the direct handler call does.
    QTest::keyClick(s->Text2, Qt::Key_Return);
    EXPECT_EQ(g.textMatrix(1, kNow), "1.5");
    EXPECT_EQ(g.col(), kLastOffPeak);

    messages_.clear();
    g.setCol(kDate);
    s->MSFlexGrid1_Click();
    s->Text2->setText("");
    // The date column takes the slash and the hyphen alike, without a message.
    QTest::keyClicks(s->Text2, "2024/5-3");
    EXPECT_EQ(s->Text2->text(), "2024/5-3");
    EXPECT_TRUE(messages_.shown().empty());

    // The list's box takes "/" in its date column only.
    s->Check2->click();
    FlexGrid& list = *s->MSFlexGrid2;
    ASSERT_EQ(list.rows(), 2);
    list.setRow(1);
    list.setCol(kMeterNow);
    s->MSFlexGrid2_Click();
    s->Text3->setText("");
    QTest::keyClicks(s->Text3, "5/");
    EXPECT_EQ(s->Text3->text(), "5");
    EXPECT_EQ(messages_.texts(), QStringList{"只能输入数字和小数点"});
}

TEST_F(ReadingEditingTest, TheListWorksOutConsumptionsAndTheTotalWithTheMultiplier)
{
    auto s = open({});
    s->Check2->click();
    FlexGrid& g = *s->MSFlexGrid2;
    ASSERT_EQ(g.rows(), 2);
    g.setRow(1);
    g.setCol(kMeterLast);
    s->MSFlexGrid2_Click();
    ASSERT_TRUE(s->Text3->isVisibleTo(s.get()));
    // Fills last, current, last valley and valley reading in turn; each Enter moves the box to the
    // next of them, so the loop needs no clicks.
    for (const char* typed : {"100", "150", "20", "30"}) {
        s->Text3->setText(typed);
        enter3(*s);
    }
    EXPECT_EQ(g.col(), kMeterDate);
    EXPECT_EQ(s->Text3->text(), "2024-05-20") << "an empty date opens on the box's tag";
    s->Text3->setText("2024.13.1");
    enter3(*s);
    EXPECT_EQ(messages_.texts(), QStringList{"抄表日期输入值非法!"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(g.textMatrix(1, kMeterDate), "");
    s->Text3->setText("2024/5/3");
    // The default changes as soon as the text is a valid date, before Enter commits it.
    EXPECT_EQ(s->Text3Tag, QDate(2024, 5, 3)) << "a valid date becomes the default";
    enter3(*s);
    // Entering the calculated consumptions unchanged must leave them as they are.
    enter3(*s);   // 50 kept
    enter3(*s);   // 10 kept
    s->Text3->setText("2");
    enter3(*s);
    EXPECT_FALSE(s->Text3->isVisibleTo(s.get())) << "the last row's multiplier closes the box";
    // 150 - 100 = 50 and 30 - 20 = 10. Unlike in the household grid, the total here includes the
    // multiplier: (50 + 10) × 2 = 120.
    EXPECT_EQ(cells(g, 1, {kMeterLast, kMeterNow, kMeterLastOffPeak, kMeterOffPeak, kMeterDate, kMeterConsumption,
                           kMeterOffPeakConsumption, kMeterMultiplier, kMeterTotal}),
              "100|150|20|30|2024/5/3|50|10|2|120");

    // A consumption typed stays and enters the total; a reading edit works both out again.
    g.setCol(kMeterConsumption);
    s->MSFlexGrid2_Click();
    s->Text3->setText("7.5");
    enter3(*s);
    // (7.5 + 10) × 2 = 35, with the readings 100 and 150 left untouched.
    EXPECT_EQ(cells(g, 1, {kMeterConsumption, kMeterOffPeakConsumption, kMeterTotal}), "7.5|10|35");
    g.setCol(kMeterNow);
    s->MSFlexGrid2_Click();
    s->Text3->setText("0");
    enter3(*s);
    // A current reading of 0 empties the consumption instead of giving 0 - 100, and the typed 7.5
    // goes too. The total keeps the valley part alone: 10 × 2 = 20.
    EXPECT_EQ(cells(g, 1, {kMeterConsumption, kMeterOffPeakConsumption, kMeterTotal}), "|10|20");
    EXPECT_EQ(g.col(), kMeterLastOffPeak);
}

TEST_F(ReadingEditingTest, ThePrecisionRoundsEveryRowAgainAndTheTotals)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // 陈: 2 × 9.9 × 0.5 + 2.35 = 12.25; 李: 62.5 × 0.5 = 31.25 and 0.04 × 62.5 = 2.5.
    for (auto [r, consumption] : {std::pair{1, "9.9"}, {3, "62.5"}}) key(*s, r, kConsumption, consumption);
    // The option's index is the number of decimals. Going from 1 to 2 brings back 12.25 from a
    // shown 12.3, so each amount is worked out again rather than rounded from the cell. The totals
    // add the rounded rows: 12.3 + 25.0 + 31.3 = 68.60, not 68.50.
    const struct {
        int option;
        std::string amounts;
    } cases[] = {
        {0, "12|25|31|3|68.00|3.00"},
        {1, "12.3|25.0|31.3|2.5|68.60|2.50"},
        {2, "12.25|25.00|31.25|2.50|68.50|2.50"},
        {0, "12|25|31|3|68.00|3.00"},
    };
    for (const auto& k : cases) {
        s->Option1[size_t(k.option)]->click();
        EXPECT_EQ(QStringList({g.textMatrix(1, kAmount), g.textMatrix(2, kAmount), g.textMatrix(3, kAmount),
                               g.textMatrix(3, kSurcharge), g.textMatrix(4, kAmount), g.textMatrix(4, kSurcharge)})
                      .join('|')
                      .toStdString(),
                  k.amounts)
            << k.option;
    }
    EXPECT_EQ(g.textMatrix(1, kSurcharge), "0") << "a row with consumption gets rate × consumption";
    EXPECT_EQ(g.rows(), 5);

    // With the list in front the household grid is left alone.
    s->Check2->click();
    s->Option1[2]->click();
    // Two decimals would have made this 12.25.
    EXPECT_EQ(g.textMatrix(1, kAmount), "12");
}

TEST_F(ReadingEditingTest, ACellOutOfViewIsScrolledToAndScrollingClosesTheBox)
{
    auto s = open();
    s->resize(800, 300);
    // The window must be shown at this small size: isVisible needs it, and so do the scroll bars,
    // which have a range to move in only if the grids overflow.
    s->show();
    FlexGrid& g = *s->MSFlexGrid1;
    // Tall rows put the last data row out of view.
    for (int r = 1; r <= 2; ++r) g.setRowHeight(r, 6000);
    g.setRow(3);
    g.setCol(kOffPeakPrice);
    s->MSFlexGrid1_Click();
    EXPECT_TRUE(s->Text2->isVisible());
    // Opening the box scrolled the grid down to row 3, which the two tall rows had pushed out of
    // view.
    EXPECT_GT(g.view()->verticalScrollBar()->value(), 0);
    // A box left open would now lie over a cell other than the one it edits, so any scrolling
    // closes it.
    g.view()->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(s->Text2->isVisible());

    s->Check2->click();
    s->MSFlexGrid2->setRow(1);
    s->MSFlexGrid2->setCol(kMeterNow);
    s->MSFlexGrid2_Click();
    EXPECT_TRUE(s->Text3->isVisible());
    // One step sideways is enough to close the list's box.
    s->MSFlexGrid2->view()->horizontalScrollBar()->setValue(1);
    EXPECT_FALSE(s->Text3->isVisible());
}

TEST_F(ReadingEditingTest, AFigureItsColumnCannotHoldIsRefusedNotReadAsZero)
{
    // The cells keep the largest figure the NUMERIC(18,4) columns hold exactly on both engines, and
    // the save stores it so; the figures beyond it are refused with the pasted junk above, never
    // read as 0 or cut short by the database.
    auto s = open({});
    messages_.clear();
    keyInList(*s, kMeterNow, "99999999999.9999");
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("/").toStdString();
    FlexGrid& m = *s->MSFlexGrid2;
    // The last reading is empty, so the consumption equals the whole reading and must hold the
    // same largest figure.
    EXPECT_EQ(cells(m, 1, {kMeterNow, kMeterConsumption}), "99999999999.9999|99999999999.9999");
    // The list is already in front, hence keyList and not keyInList.
    keyList(*s, 1, kMeterDate, "2024-05-06");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts().last(), "抄表数据存盘完毕!");
    // The reading saved from the meter list has no 设置ID, which picks it out.
    const auto saved = db().queryOne("SELECT 本月抄见数, 耗量 FROM 单元抄表信息 WHERE 设置ID IS NULL");
    ASSERT_TRUE(saved);
    // Compared as Money, so that a digit lost in storage shows up.
    EXPECT_EQ(Money::fromVariant(saved->value(0)), Money::parse(u"99999999999.9999"));
    EXPECT_EQ(Money::fromVariant(saved->value(1)), Money::parse(u"99999999999.9999"));

    // Refused over the saved figure, which the cell keeps.
    s = open({});
    messages_.clear();
    keyInList(*s, kMeterNow, "100000000000");
    EXPECT_EQ(messages_.texts(), QStringList{"本月平时抄见数“100000000000”不是金额，请重新输入！"});
    // The newly opened screen shows the figure saved above, and the refused one doesn't replace
    // it.
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, kMeterNow), "99999999999.9999");
}

// Each typed figure fits its own column, so the refusal of the previous test doesn't apply; it is
// the product that overflows while the row is being worked out.
TEST_F(ReadingEditingTest, AFigureTooLargeToWorkOutIsReportedAndTheRowKeptAsItWas)
{
    auto s = open();
    FlexGrid& g = *s->MSFlexGrid1;
    // 陈 (multiplier 2): a price the column holds, whose amount for a reading it holds too no amount
    // can hold.
    key(*s, 1, kPrice, "99999999999");
    // The price alone is harmless: with no consumption yet, the amount is still just the subsidy.
    ASSERT_TRUE(messages_.shown().empty());
    const std::initializer_list<int> row = {kNow, kConsumption, kTotal, kPrice, kAmount};
    // Taken after the price is in, so the comparison below covers the failing edit alone.
    const std::string before = cells(g, 1, row);
    const std::string totals = cells(g, 4, {kAmount, kSurcharge});
    // About 10^11 × 2 × 10^11, far beyond what an amount can hold.
    key(*s, 1, kNow, "99999999999");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号: ")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    // The reading itself is among these cells: the commit must be undone as a whole, not just the
    // amounts left alone.
    EXPECT_EQ(cells(g, 1, row), before) << "no reading beside amounts not worked out from it";
    EXPECT_EQ(cells(g, 4, {kAmount, kSurcharge}), totals);

    messages_.clear();
    key(*s, 1, kPrice, "0.5");
    key(*s, 1, kNow, "150");
    // The row can still be edited after the failure: 50 × 2 × 0.5 + 2.35 = 52.35, shown as 52.4.
    EXPECT_EQ(g.textMatrix(1, kAmount), "52.4");
    EXPECT_TRUE(messages_.shown().empty());
}
