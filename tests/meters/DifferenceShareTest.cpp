// The master and sub-meter difference screen: the split in exact decimals, the lists, save and
// removal of shares, month steps, and the saved shares billed into receivables. Office 01's
// master M (a register-made master, level 1) read 1000 in 202405; its sub-meters H1 (陈, 300 at
// 0.50) and H2 (王, 600 at 0.62, its link ending in the month) are listed; H3 (李) used nothing,
// H4's link ended the month before and H5's starts the month after.
#include "ReadingFixture.h"
#include "TwoWorkstations.h"
#include "platform/FlexGrid.h"

#include "data/receivables/ReceivableData.h"
#include "meters/DifferenceShareData.h"
#include "meters/DifferenceSplit.h"
#include "meters/frm总分表差额分摊处理.h"
#include "platform/Clock.h"
#include "shell/SchemaScripts.h"

#include <memory>

namespace {

using Screen = frm总分表差额分摊处理;

// The coefficient is rounded to three decimals before it is used: 100 / 900 gives 0.111, so 300
// used takes 33.300 and not 33.333. The amount then comes from that share, 33.300 × 0.5 = 16.65,
// rounded to 16.7 at one decimal.
TEST(SplitDifferenceTest, SplitsAsTheCoefficientShows)
{
    struct Case {
        const char* name;
        // True gives every line the coefficient itself as its share, the difference divided by the
        // number of lines; false multiplies the coefficient by each line's consumption.
        bool equal;
        const char* difference;
        const char* used;
        std::vector<std::pair<const char*, const char*>> lines;   // consumption, price
        int decimals;
        // For a refused split the remaining fields are placeholders, as the loop moves on before
        // it reads them.
        bool refused;
        const char* coefficient;
        std::vector<const char*> shares;
        std::vector<const char*> amounts;
        const char* total;
    };
    // The total adds up the rounded shares, so it may miss the difference: 3 × 3.333 is 9.999 for
    // 10, and 33.300 + 66.600 is 99.9 for 100. Refusal depends on the divisor of the chosen way,
    // which is the use when proportional and the line count when equal.
    const std::vector<Case> cases = {
        {"proportional", false, "100", "900", {{"300", "0.5"}, {"600", "0.62"}}, 1, false, "0.111",
         {"33.300", "66.600"}, {"16.7", "41.3"}, "99.9"},
        {"equal over three", true, "10", "30", {{"10", "1"}, {"10", "1"}, {"10", "1"}}, 2, false, "3.333",
         {"3.333", "3.333", "3.333"}, {"3.33", "3.33", "3.33"}, "9.999"},
        {"3.333 at 0.62 in 元", true, "3.333", "1", {{"1", "0.62"}}, 0, false, "3.333", {"3.333"}, {"2"}, "3.333"},
        {"3.333 at 0.62 in 角", true, "3.333", "1", {{"1", "0.62"}}, 1, false, "3.333", {"3.333"}, {"2.1"}, "3.333"},
        {"3.333 at 0.62 in 分", true, "3.333", "1", {{"1", "0.62"}}, 2, false, "3.333", {"3.333"}, {"2.07"}, "3.333"},
        {"negative difference", false, "-50", "500", {{"200", "0.5"}, {"300", "0.5"}}, 1, false, "-0.100",
         {"-20.000", "-30.000"}, {"-10.0", "-15.0"}, "-50"},
        {"negative weight", false, "10", "100", {{"150", "1"}, {"-50", "1"}}, 2, false, "0.100",
         {"15.000", "-5.000"}, {"15.00", "-5.00"}, "10"},
        {"proportional without use", false, "100", "0", {{"0", "1"}}, 2, true, "", {}, {}, ""},
        {"equal without rows", true, "100", "0", {}, 2, true, "", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SplitLine> lines;
        for (const auto& [consumption, price] : c.lines)
            lines.push_back({*Decimal::parse(QString::fromUtf8(consumption)), *Decimal::parse(QString::fromUtf8(price))});
        const SplitOutcome out = SplitDifference(c.equal, *Decimal::parse(QString::fromUtf8(c.difference)),
                                                 *Decimal::parse(QString::fromUtf8(c.used)), lines, c.decimals);
        ASSERT_EQ(out.refused, c.refused);
        if (c.refused) continue;
        // The coefficient and the shares are compared with their trailing zeros, as in 0.100,
        // while the total below is compared in its plain form, as in 99.9.
        EXPECT_EQ(out.coefficient.toString().toStdString(), c.coefficient);
        ASSERT_EQ(out.shares.size(), c.shares.size());
        for (size_t i = 0; i < c.shares.size(); ++i) {
            EXPECT_EQ(out.shares[i].toString().toStdString(), c.shares[i]);
            EXPECT_EQ(out.amounts[i].format(c.decimals).toStdString(), c.amounts[i]);
        }
        EXPECT_EQ(out.total.toPlainString().toStdString(), c.total);
    }
}

// Seeds one office and one month with meters that each fail or pass a single condition of the
// lists, and gives the tests helpers that drive the screen by calling its handlers directly.
// Stored rows are read back with separate queries, so a test checks the database as well as the
// grids.
class DifferenceShareTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        // Has to run first: the links and readings below name M and H1 to H4, which this method
        // does not add itself.
        ReadingFixture::SetUp();
        addMeter("H5", 2, "M", {}, "0002");
        addMeter("Z", 0, {}, "独立表");      // a level-0 meter nobody names as master
        addMeter("N", 1, {}, "空总表");      // a master without consumption
        // N has a sub-meter, so its unchanged reading of 50 is what keeps it out of the master
        // list.
        addMeter("N1", 2, "N", {}, "0002");
        chen_ = addHousehold(north_, "1", "陈");
        wang_ = addHousehold(north_, "2", "王");
        li_ = addHousehold(south_, "3", "李");
        zhao_ = addHousehold(south_, "4", "赵");
        qian_ = addHousehold(south_, "5", "钱");
        Link chen;
        chen.surcharge = true;
        chen.rate = 5;
        h1_ = addLink(chen_, "H1", chen);
        Link wang;
        // The end lies inside May, so the link still counts for 202405.
        wang.end = "2024-05-31";
        h2_ = addLink(wang_, "H2", wang);
        h3_ = addLink(li_, "H3");
        Link zhao;
        // Ends on the last day before the month, the nearest date that must already exclude the
        // link.
        zhao.end = "2024-04-30";
        h4_ = addLink(zhao_, "H4", zhao);
        Link qian;
        qian.start = "202406";
        h5_ = addLink(qian_, "H5", qian);
        // A master's reading has no household, link or price. Its ID is kept because the marks 分摊
        // and 单据生成 are checked on this row.
        master_ = addReading({}, {}, "M", "0", "1000", {});
        addReading({}, {}, "N", "50", "50", {});
        addReading({}, {}, "Z", "0", "80", {});
        addReading(chen_, h1_, "H1", "0", "300", "0.5");
        // From 100 to 700 is 600 used, so together with H1's 300 the sub-meters account for 900 of
        // the master's 1000.
        addReading(wang_, h2_, "H2", "100", "700", "0.62");
        addReading(li_, h3_, "H3", "20", "20", "0.5");
        // H4 and H5 do have consumption in May, 50 and 70, so only the period of their links can
        // keep them off the list.
        addReading(zhao_, h4_, "H4", "0", "50", "0.5");
        addReading(qian_, h5_, "H5", "0", "70", "0.5");
    }

    // Returns the ID of the new row. The office, the kind and a factor (倍率) of 1 are fixed, so the
    // consumption is simply this month's reading less last month's.
    qint64 addReading(const QVariant& household, const QVariant& link, const QString& meter, const QVariant& last,
                      const QVariant& now, const QVariant& price, const QString& month = "202405")
    {
        return db().insert("INSERT INTO 单元抄表信息 (ZH_ID, 设置ID, 管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, "
                           "单价, 倍率) VALUES (?, ?, '01', ?, '电表', ?, ?, ?, ?, 1)",
                           {household, link, month, meter, last, now, price}, "ID");
    }

    // Opens a new screen and picks office and kind, after which the masters are listed. Two
    // screens opened this way share the database but not their state, so they can stand for two
    // workstations.
    std::unique_ptr<Screen> open()
    {
        auto s = std::make_unique<Screen>();
        choose(s->Combo1, "01 ");
        choose(s->Combo2, "电表");
        return s;
    }
    // Setting the row only moves the selection; the sub-meters are listed by the click handler,
    // which is called here by hand.
    static void pick(Screen& s, int row)
    {
        s.MSFlexGrid1->setRow(row);
        s.MSFlexGrid1_Click();
    }
    // Joins the cells of both end columns and those between with a bar (0x7C), so empty cells
    // still show up as "||" in a comparison.
    static std::string cells(const FlexGrid& g, int row, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << g.textMatrix(row, c);
        return out.join(QChar(0x7C)).toStdString();
    }
    // In order: use of the sub-meters, difference, coefficient, total of the shares.
    static std::string boxes(const Screen& s)
    {
        QStringList out;
        for (const QLineEdit* box : s.Text2) out << box->text();
        return out.join(QChar(0x7C)).toStdString();
    }
    // One digit per button, 1 when enabled, in the order split, save, remove, bill. "0011" thus
    // means that shares are saved and may be removed or billed.
    static std::string buttons(const Screen& s)
    {
        std::string out;
        for (const QPushButton* b : {s.Command1, s.Command2, s.Command3, s.Command4}) out += b->isEnabled() ? '1' : '0';
        return out;
    }
    // The master's shares as stored: meter, consumption, household, share, price, amount, billed.
    QStringList storedShares()
    {
        QStringList out;
        // Reads the whole table, not one master. Quantities are compared as plain decimals, so a
        // share shown as 33.300 reads 33.3 here, and amounts with two places, so 16.7 reads 16.70.
        // Rows of the same meter have no order among themselves.
        for (const Row& r : db().query("SELECT 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额, 单据生成 FROM 差额分摊 ORDER BY 表具编号"))
            out << QStringList{r.text("表具编号"), Decimal::fromVariant(r.value("耗量"))->toPlainString(),
                               r.text("ZH_ID"), Decimal::fromVariant(r.value("分摊数"))->toPlainString(),
                               Decimal::fromVariant(r.value("单价"))->toPlainString(),
                               Money::fromVariant(r.value("金额"))->format(2), r.text("单据生成")}
                       .join(QChar(0x7C));
        return out;
    }
    // The column name is spliced into the text because a placeholder can bind only a value, so
    // pass nothing but literal column names.
    int readingMark(const char* column) { return db().scalar(QStringLiteral("SELECT %1 FROM 单元抄表信息 WHERE ID = ?").arg(column), {master_}).toInt(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // Split and saved through the screen, the master chosen.
    std::unique_ptr<Screen> saved()
    {
        auto s = open();
        pick(*s, 1);
        // The split has to come before the save, which is enabled only once there are shares to
        // store.
        s->Command1_Click();
        s->Command2_Click();
        return s;
    }

    // A member, so it is in place before SetUp and for each screen a test opens; its date makes
    // 202405 the month they start in.
    FixedClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    qint64 chen_ = 0, wang_ = 0, li_ = 0, zhao_ = 0, qian_ = 0;
    qint64 h1_ = 0, h2_ = 0, h3_ = 0, h4_ = 0, h5_ = 0, master_ = 0;
};

TEST_F(DifferenceShareTest, ListsMastersWithConsumptionAndTheirSubMetersOfTheMonth)
{
    auto s = open();
    EXPECT_EQ(s->Text1->text().toStdString(), "202405");
    EXPECT_EQ(s->Combo1->ListCount(), 2);   // the residential offices 01 and 04
    // Only M: N used nothing and Z is no master.
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    // The empty third column takes the billed mark, and the fourth carries the ID of the master's
    // reading.
    EXPECT_EQ(cells(*s->MSFlexGrid1, 1, 1, 4), "M|1000||" + QString::number(master_).toStdString());
    EXPECT_EQ(buttons(*s), "0000");

    // A month typed after the list was filled is not the list's: M keeps its sub-meters of 202405.
    s->Text1->setText("202406");
    pick(*s, 1);
    const FlexGrid& g = *s->MSFlexGrid2;
    // A header row plus H1 and H2.
    ASSERT_EQ(g.rows(), 3);
    // Columns 0 to 8 are row number, meter, use, share, price, amount, billed mark, household and
    // share ID. Share, amount and share ID stay empty until a split or a save fills them.
    EXPECT_EQ(cells(g, 1, 0, 8), "1|H1|300||0.50|||" + QString::number(chen_).toStdString() + "|");
    EXPECT_EQ(cells(g, 2, 0, 8), "2|H2|600||0.62|||" + QString::number(wang_).toStdString() + "|");
    // 300 + 600 is 900, and 1000 − 900 leaves 100 to split.
    EXPECT_EQ(boxes(*s), "900|100||0");
    EXPECT_EQ(buttons(*s), "1000");
}

TEST_F(DifferenceShareTest, SplitsSavesAndListsTheSavedShares)
{
    auto s = open();
    pick(*s, 1);
    s->Command1_Click();
    const FlexGrid& g = *s->MSFlexGrid2;
    // No precision option was chosen, so the split works with one decimal: 33.3 × 0.50 = 16.65
    // becomes 16.7. Once saved and listed again, the same amount reads 16.70.
    EXPECT_EQ(cells(g, 1, 1, 5), "H1|300|33.300|0.50|16.7");
    EXPECT_EQ(cells(g, 2, 1, 5), "H2|600|66.600|0.62|41.3");
    EXPECT_EQ(boxes(*s), "900|100|0.111|99.9");
    EXPECT_EQ(buttons(*s), "1100");

    s->Command2_Click();
    // Saving turns split and save off and opens removal and billing.
    EXPECT_EQ(buttons(*s), "0011");
    const QString chen = QString::number(chen_), wang = QString::number(wang_);
    EXPECT_EQ(storedShares(), QStringList({"H1|300|" + chen + "|33.3|0.5|16.70|0", "H2|600|" + wang + "|66.6|0.62|41.30|0"}));
    EXPECT_EQ(readingMark("分摊"), 1);
    // The save also puts the ID of the stored row into the grid.
    EXPECT_EQ(g.textMatrix(1, Screen::kShareId), db().scalar("SELECT ID FROM 差额分摊 WHERE 表具编号 = 'H1'").toString());

    // Listed again after H2 was billed: saved figures, its mark, no coefficient, no removal.
    exec("UPDATE 差额分摊 SET 单据生成 = 1 WHERE 表具编号 = 'H2'");
    auto again = open();
    pick(*again, 1);
    EXPECT_EQ(cells(*again->MSFlexGrid2, 1, 1, 6), "H1|300|33.300|0.50|16.70|");
    EXPECT_EQ(cells(*again->MSFlexGrid2, 2, 1, 6), "H2|600|66.600|0.62|41.30|√");
    EXPECT_EQ(boxes(*again), "900|100||99.9");
    // H1 is still unbilled, so billing stays open, while one billed share is enough to block
    // removal.
    EXPECT_EQ(buttons(*again), "0001");
}

// The grids are for display only. Split and save must work from what the screen holds itself, so
// cell texts that were changed or cannot be read have no effect on the figures.
TEST_F(DifferenceShareTest, CellsAlteredBehindTheScreensBackChangeNothingSplitOrSaved)
{
    auto s = open();
    FlexGrid& masters = *s->MSFlexGrid1;
    for (const auto& [col, text] : {std::pair{1, QStringLiteral("Z")}, {2, "5000"}, {3, "√"}, {4, "0"}})
        masters.setTextMatrix(1, col, text);
    pick(*s, 1);
    EXPECT_EQ(boxes(*s), "900|100||0");
    FlexGrid& g = *s->MSFlexGrid2;
    // Applied twice, before the split and again before the save, because the split writes the
    // share and amount cells anew and would cover the first change.
    const auto alter = [&] {
        for (const auto& [col, text] : {std::pair{int(Screen::kMeter), QStringLiteral("X")}, {Screen::kUsed, "9999"},
                                        {Screen::kPrice, "abc"}, {Screen::kShare, "1e3"}, {Screen::kAmount, "77"},
                                        {Screen::kHousehold, QString::number(li_)}})
            g.setTextMatrix(1, col, text);
    };
    alter();
    s->Command1_Click();
    EXPECT_EQ(boxes(*s), "900|100|0.111|99.9");
    alter();
    s->Command2_Click();
    const QString chen = QString::number(chen_), wang = QString::number(wang_);
    EXPECT_EQ(storedShares(), QStringList({"H1|300|" + chen + "|33.3|0.5|16.70|0", "H2|600|" + wang + "|66.6|0.62|41.30|0"}));
    EXPECT_EQ(readingMark("分摊"), 1);
}

TEST_F(DifferenceShareTest, TheEditableBoxesAreReadAsTypedAndJunkIsRefused)
{
    auto s = open();
    pick(*s, 1);
    // These are two letters O, which look like zeros but do not parse.
    s->Text2[1]->setText("1OO");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"差额“1OO”不是金额，请重新输入！"});
    // A refused split leaves the share cells empty and saving disabled, so no half-made result can
    // be stored.
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, Screen::kShare), "");
    EXPECT_FALSE(s->Command2->isEnabled());

    messages_.clear();
    s->Text2[1]->setText("180");
    // The equal way divides by the number of rows and does not need the use, so an empty box must
    // not be refused: 180 / 2 gives 90.000, and 90 × 0.50 gives 45.0.
    s->Text2[0]->setText("");
    s->Check1->setChecked(true);
    s->Command1_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(cells(*s->MSFlexGrid2, 1, 3, 5), "90.000|0.50|45.0");
}

TEST_F(DifferenceShareTest, AMeterThatChangedHouseholdsInTheMonthSavesBothShares)
{
    // 王 moves out at the end of May and 孙 moves in on the same meter: both readings are listed
    // and both shares must be storable.
    const qint64 sun = addHousehold(north_, "6", "孙");
    Link from;
    from.start = "202405";
    // Continues from 700, where 王's reading ended, so the meter's 600 and 50 in May belong to two
    // households.
    addReading(sun, addLink(sun, "H2", from), "H2", "700", "750", "0.62");
    auto s = saved();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    // Two rows with the same master, month and meter, told apart by the household; a uniqueness
    // rule on the meter number alone would make this save fail.
    EXPECT_EQ(count("SELECT count(*) FROM 差额分摊 WHERE 表具编号 = 'H2'"), 2);
    EXPECT_EQ(readingMark("分摊"), 1);
}

TEST_F(DifferenceShareTest, SplitWithoutSubMetersRefusesEitherWay)
{
    // Removes the readings of H1 to H5 but leaves M's, so the master is still listed and can be
    // picked without any line to split.
    exec("DELETE FROM 单元抄表信息 WHERE 表具编号 LIKE 'H%'");
    for (const bool equal : {false, true}) {
        SCOPED_TRACE(equal);
        auto s = open();
        pick(*s, 1);
        s->Check1->setChecked(equal);
        messages_.clear();
        s->Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList{"M 没有分表抄见数，不能分摊"});
        // The split button stays enabled after the refusal, and nothing can be saved.
        EXPECT_EQ(buttons(*s), "1000");
    }
}

TEST_F(DifferenceShareTest, RemovalAsksAndKeepsBilledShares)
{
    auto s = saved();
    // The answer has to be queued before the click, since the handler asks its question while it
    // runs.
    messages_.answer(vb::vbNo);
    s->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"是否要恢复分摊？"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);

    // Billed at another workstation after the list was shown: nothing goes.
    exec("UPDATE 差额分摊 SET 单据生成 = 1 WHERE 表具编号 = 'H1'");
    messages_.answer(vb::vbYes);
    // The screen still shows the state from before the billing, so the removal must look at the
    // stored marks. One billed share keeps the whole set, H2's included, and the list is read
    // again to show the new mark.
    s->Command3_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);
    EXPECT_EQ(readingMark("分摊"), 1);
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, Screen::kBilled).toStdString(), "√");
    EXPECT_EQ(buttons(*s), "0001");

    exec("UPDATE 差额分摊 SET 单据生成 = 0");
    pick(*s, 1);
    EXPECT_EQ(buttons(*s), "0011");
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 0);
    // The master's mark goes together with its shares, which makes it open to a new split.
    EXPECT_EQ(readingMark("分摊"), 0);
    EXPECT_EQ(cells(*s->MSFlexGrid2, 1, 1, 8), "H1|300||0.50|||" + QString::number(chen_).toStdString() + "|");
    EXPECT_EQ(buttons(*s), "1000");
}

TEST_F(DifferenceShareTest, ASaveFindingSharesSavedMeanwhileWritesNothing)
{
    auto first = open(), second = open();
    pick(*first, 1);
    pick(*second, 1);
    // The second screen splits equally, 50 each, so its figures would stand out against the first
    // one's 33.3 and 66.6 if they reached the table.
    second->Check1->setChecked(true);
    first->Command1_Click();
    second->Command1_Click();
    first->Command2_Click();
    // Finds shares already stored for the master, writes none of its own and lists what is there.
    second->Command2_Click();
    const QString chen = QString::number(chen_), wang = QString::number(wang_);
    EXPECT_EQ(storedShares(), QStringList({"H1|300|" + chen + "|33.3|0.5|16.70|0", "H2|600|" + wang + "|66.6|0.62|41.30|0"}));
    // The second lists the first one's shares.
    EXPECT_EQ(cells(*second->MSFlexGrid2, 1, 3, 5), "33.300|0.50|16.70");
    EXPECT_EQ(buttons(*second), "0011");
}

TEST_F(DifferenceShareTest, TwoWorkstationsSavingOneMasterStoreOneSet)
{
    const DifferenceShareScope scope{"01", "202405", "电表", "M"};
    // Only the meter numbers are filled in, as this test counts rows and does not look at figures.
    std::vector<DifferenceShareRecord> rows(2);
    rows[0].meter = "H1";
    rows[1].meter = "H2";
    // Each worker writes its own element. Elements of a std::array<bool> are separate objects,
    // unlike the packed bits of a std::vector<bool>, so no lock is needed.
    std::array<bool, 2> wrote{};
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int w) {
        wrote[size_t(w)] = SaveDifferenceShares(conn, scope, master_, rows).has_value();
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // Exactly one side stores. The other gets an empty result and not an error, which is why both
    // failure texts are empty.
    EXPECT_NE(wrote[0], wrote[1]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊"), 2);
}

TEST_F(DifferenceShareTest, MonthSteps)
{
    struct Case {
        const char* month;
        int button;
        const char* after;
        bool refused;
    };
    // Button 1 steps forward and 0 back, carrying over the year: 202412 goes to 202501. "2024-1"
    // has six characters but not six digits, and 202413 has no such month; both are refused and
    // the box keeps its text.
    for (const Case& c : {Case{"202412", 1, "202501", false}, Case{"202401", 0, "202312", false},
                          Case{"202405", 1, "202406", false}, Case{"2024-1", 1, "2024-1", true},
                          Case{"202413", 0, "202413", true}}) {
        SCOPED_TRACE(c.month);
        auto s = open();
        s->Text1->setText(c.month);
        messages_.clear();
        s->Command7_Click(c.button);
        EXPECT_EQ(s->Text1->text().toStdString(), c.after);
        EXPECT_EQ(messages_.texts(),
                  c.refused ? QStringList{"日期输入格式错误,请重新输入! 格式[yyyymm]"} : QStringList{});
    }
    // A step lists the month it reaches.
    auto s = open();
    s->Command7_Click(1);
    // Only the header is left, as M has no reading in 202406.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    s->Command7_Click(0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
}

// Saved shares 12.34 (陈, H1, a 5 % surcharge) and 5.00 (王, H2), and the month's receivables of
// the item: 陈 150 with a remark, 王 20 without one.
class ShareBillingTest : public DifferenceShareTest {
protected:
    void SetUp() override
    {
        DifferenceShareTest::SetUp();
        // Shares are inserted directly, without a split or a save, so that billing is tested on
        // fixed amounts: 24.68 × 0.5 = 12.34.
        for (const auto& [meter, household, amount] :
             {std::tuple{"H1", chen_, "12.34"}, std::tuple{"H2", wang_, "5.00"}})
            exec("INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额) "
                 "VALUES ('01', '202405', '电表', 'M', ?, 300, ?, 24.68, 0.5, ?)",
                 {meter, household, amount});
        chenMain_ = receivable(chen_, "061", "150", "原备注");
        wangMain_ = receivable(wang_, "061", "20", {});
    }
    // Creates an open receivable of 202405 without the amount in capitals and returns its ID. Item
    // 061 is the main charge that shares are added to, 062 the surcharge.
    qint64 receivable(qint64 household, const QString& item, const QVariant& amount, const QVariant& remark)
    {
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE, 备注) VALUES (?, '202405', ?, ?, ?)",
                           {household, item, amount, remark}, "ZJ_ID");
    }
    // Amount, capitals and remark of a receivable.
    std::string row(qint64 id)
    {
        // The row must exist, as the result is dereferenced unchecked. Capitals that were not
        // written yet show as an empty middle part, as in "150.00||原备注".
        const Row r = *db().queryOne("SELECT ZJ_JE, ZJ_DX, 备注 FROM WYZJ WHERE ZJ_ID = ?", {id});
        return (Money::fromVariant(r.value("ZJ_JE"))->format(2) + "|" + r.text("ZJ_DX") + "|" + r.text("备注")).toStdString();
    }
    // The rows of an item: household, amount and remark.
    QStringList rowsOf(const QString& item)
    {
        QStringList out;
        // Ordering by ID lists rows that billing adds after those the test made.
        for (const Row& r : db().query("SELECT ZH_ID, ZJ_JE, 备注 FROM WYZJ WHERE ZJ_LX = ? ORDER BY ZJ_ID", {item}))
            out << r.text("ZH_ID") + "|" + Money::fromVariant(r.value("ZJ_JE"))->format(2) + "|" + r.text("备注");
        return out;
    }
    std::unique_ptr<Screen> listed(int precision = 2)
    {
        auto s = open();
        // The option's index equals the number of decimals: 0 for 元, 1 for 角, 2 for 分.
        s->Option1[size_t(precision)]->setChecked(true);
        pick(*s, 1);
        return s;
    }
    // Calls the same function that billing is checked against, so the tests prove that the
    // capitals belong to the amount and do not spell out the wording.
    static std::string capitals(const char* amount) { return data::receivables::AmountInCapitalsOfRow(*Money::parse(QString::fromUtf8(amount))).toStdString(); }

    qint64 chenMain_ = 0, wangMain_ = 0;
};

TEST_F(ShareBillingTest, AddsSharesAndSurchargesAndMarksThem)
{
    // The precision applies to the surcharge alone: 12.34 × 5 % = 0.617 becomes 0.62, 0.6 or 1,
    // while the share is added to the receivable as saved in all three cases.
    for (const auto& [precision, caption, surcharge] :
         {std::tuple{2, "分", "0.62"}, std::tuple{1, "角", "0.6"}, std::tuple{0, "元", "1"}}) {
        SCOPED_TRACE(caption);
        // All three rounds run on one database, so marks, surcharge rows, amounts and remarks go
        // back to their starting state; otherwise the second round would find everything billed.
        exec("UPDATE 差额分摊 SET 单据生成 = 0");
        exec("UPDATE 单元抄表信息 SET 单据生成 = 0");
        exec("DELETE FROM WYZJ WHERE ZJ_LX = '062'");
        exec("UPDATE WYZJ SET ZJ_JE = 150, ZJ_DX = NULL, 备注 = '原备注' WHERE ZJ_ID = ?", {chenMain_});
        exec("UPDATE WYZJ SET ZJ_JE = 20, ZJ_DX = NULL, 备注 = NULL WHERE ZJ_ID = ?", {wangMain_});
        auto s = listed(precision);
        EXPECT_EQ(cells(*s->MSFlexGrid2, 1, 5, 5), "12.34");
        messages_.clear();
        messages_.answer(vb::vbYes);
        s->Command4_Click();
        EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("请确认金额精度为[%1]\r\n是否要继续？").arg(caption)});
        EXPECT_EQ(row(chenMain_), "162.34|" + capitals("162.34") + "|原备注 应收加上差额分摊数12.34");
        // The note is appended after a space even when there was no remark, hence the leading
        // blank.
        EXPECT_EQ(row(wangMain_), "25.00|" + capitals("25") + "| 应收加上差额分摊数5.00");
        // One row only, since 王's link does not ask for a surcharge.
        EXPECT_EQ(rowsOf("062"),
                  QStringList{QString::number(chen_) + "|" + Money::parse(QString::fromUtf8(surcharge))->format(2)
                              + "|电费差额分摊数12.34×5%"});
        EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 2);
        EXPECT_EQ(readingMark("单据生成"), 1);
        EXPECT_EQ(cells(*s->MSFlexGrid2, 1, 6, 6) + cells(*s->MSFlexGrid2, 2, 6, 6), "√√");
        EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 3).toStdString(), "√");
        // With both shares billed there is nothing left to split, save, remove or bill.
        EXPECT_EQ(buttons(*s), "0000");
    }
}

TEST_F(ShareBillingTest, CellsAlteredBehindTheScreensBackChangeNothingBilled)
{
    auto s = listed();
    FlexGrid& g = *s->MSFlexGrid2;
    // Each value would change the result if it were read back: the √ would skip H1, the household
    // would charge 李, and 999 would replace 12.34.
    for (const auto& [col, text] : {std::pair{int(Screen::kAmount), QStringLiteral("999")}, {Screen::kBilled, "√"},
                                    {Screen::kHousehold, QString::number(li_)}, {Screen::kShareId, "0"},
                                    {Screen::kMeter, "H3"}})
        g.setTextMatrix(1, col, text);
    g.setTextMatrix(2, Screen::kAmount, "abc");
    messages_.answer(vb::vbYes);
    s->Command4_Click();
    EXPECT_EQ(row(chenMain_), "162.34|" + capitals("162.34") + "|原备注 应收加上差额分摊数12.34");
    EXPECT_EQ(row(wangMain_), "25.00|" + capitals("25") + "| 应收加上差额分摊数5.00");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 2);
}

TEST_F(ShareBillingTest, ClosedMonthAndNoChangeNothing)
{
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202405')");
    auto s = listed();
    s->Text1->setText("202406");   // typed later: the shares listed are 202405's
    s->Command4_Click();
    // The closed month is reported before any question is asked, so no answer is queued for this
    // click.
    EXPECT_EQ(messages_.texts(), QStringList{"202405已经封帐,不能再生成该月份的单据"});
    exec("DELETE FROM 封帐");
    messages_.answer(vb::vbNo);
    s->Command4_Click();
    EXPECT_EQ(row(chenMain_), "150.00||原备注");
    // Answering no leaves shares, receivables and marks as they were, and the same buttons stay
    // available.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 0);
    EXPECT_EQ(readingMark("单据生成"), 0);
    EXPECT_EQ(buttons(*s), "0011");
}

TEST_F(ShareBillingTest, AMissingReceivableWritesNothing)
{
    exec("DELETE FROM WYZJ WHERE ZJ_ID = ?", {wangMain_});
    auto s = listed();
    messages_.answer(vb::vbYes);
    s->Command4_Click();
    // The question about the precision comes first, so the refusal is the last message.
    EXPECT_EQ(messages_.texts().last(), "发现还有客户未生成本月对应项目的应收帐，请先在抄见数输入里生成单据");
    // 陈's receivable exists and could take its share, yet it stays at 150.00: a single missing
    // receivable stops the billing of the whole master.
    EXPECT_EQ(row(chenMain_), "150.00||原备注");
    EXPECT_TRUE(rowsOf("062").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 0);
    EXPECT_EQ(readingMark("单据生成"), 0);
    EXPECT_EQ(cells(*s->MSFlexGrid2, 1, 6, 6), "");
    EXPECT_EQ(buttons(*s), "0011");
}

TEST_F(ShareBillingTest, PaidRowsGetNewRowsAndOpenSurchargeRowsGrow)
{
    // A date in ZJ_SKRQ makes the receivable a paid one, which billing must not change.
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-10' WHERE ZJ_ID = ?", {chenMain_});
    const qint64 paidSurcharge = receivable(chen_, "062", "3", "已收");
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-10' WHERE ZJ_ID = ?", {paidSurcharge});
    const qint64 openSurcharge = receivable(chen_, "062", "2", "附加");
    auto s = listed();
    messages_.answer(vb::vbYes);
    s->Command4_Click();
    EXPECT_EQ(row(chenMain_), "150.00||原备注");
    const QString chen = QString::number(chen_), wang = QString::number(wang_);
    // 陈's paid 150.00 is untouched and the share gets a new row of 12.34 at the end, while 王's
    // open row grows from 20 to 25.00.
    EXPECT_EQ(rowsOf("061"), QStringList({chen + "|150.00|原备注", wang + "|25.00| 应收加上差额分摊数5.00",
                                          chen + "|12.34| 应收加上差额分摊数12.34"}));
    // Of the two surcharge rows the open one is raised, 2 + 0.62 = 2.62, and its note is joined
    // with a comma where the main item uses a space.
    EXPECT_EQ(row(openSurcharge), "2.62|" + capitals("2.62") + "|附加,电费差额分摊数12.34×5%");
    EXPECT_EQ(row(paidSurcharge), "3.00||已收");
}

TEST_F(ShareBillingTest, LinksWithoutSurchargeItemOrWithoutAnyLink)
{
    // 王's link asks for a surcharge without item or rate; 钱 has a share but no link of H5 in
    // the kind any more.
    exec("UPDATE 单元表具设置 SET 收附加费 = 1, 附加费项目ID = NULL, 附加费费率 = NULL WHERE 设置ID = ?", {h2_});
    // Changing the kind takes the link out of 电表, so 钱's share below finds no link to be billed
    // through.
    exec("UPDATE 单元表具设置 SET 表具种类 = '水表' WHERE 设置ID = ?", {h5_});
    exec("INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额) "
         "VALUES ('01', '202405', '电表', 'M', 'H5', 70, ?, 1, 1, 1)",
         {qian_});
    auto s = listed();
    messages_.answer(vb::vbYes);
    s->Command4_Click();
    // The missing item is written as 0 and the missing rate gives an amount of 0.00, with nothing
    // before the percent sign in the remark.
    EXPECT_EQ(rowsOf("0"), QStringList{QString::number(wang_) + "|0.00|电费差额分摊数5.00×%"});
    // H5 is still listed as the third row, but without the billed mark.
    EXPECT_EQ(cells(*s->MSFlexGrid2, 3, 1, 1) + cells(*s->MSFlexGrid2, 3, 6, 6), "H5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM 差额分摊 WHERE 单据生成 = 1"), 2);
    // The master's reading is marked as billed although one of its three shares is not.
    EXPECT_EQ(readingMark("单据生成"), 1);
}

TEST_F(ShareBillingTest, TwoWorkstationsBillingOneMasterAddEachShareOnce)
{
    const DifferenceShareScope scope{"01", "202405", "电表", "M"};
    std::vector<ShareBillingLine> lines;
    // Both workers get the same lines, read before either starts, as if two screens had listed the
    // shares at the same moment.
    for (const Row& r : db().query("SELECT ID, 表具编号, ZH_ID FROM 差额分摊 ORDER BY 表具编号"))
        lines.push_back({r.toLongLong("ID"), r.text("表具编号"), r.toLongLong("ZH_ID"),
                         r.text("表具编号") == "H1" ? Money::parse(u"12.34") : Money::parse(u"5.00")});
    std::array<size_t, 2> billed{};
    const auto failures = RunOnTwoWorkstations(connectionString(), [&](Db& conn, int w) {
        billed[size_t(w)] = BillDifferenceShares(conn, scope, master_, lines, 2).billed.size();
    });
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // Both sides report two billed shares, including the one that came second and added nothing.
    // Whether a share was added twice therefore shows only in the amounts below: 162.34 and not
    // 174.68.
    EXPECT_EQ(billed[0], 2u);
    EXPECT_EQ(billed[1], 2u);
    EXPECT_EQ(row(chenMain_), "162.34|" + capitals("162.34") + "|原备注 应收加上差额分摊数12.34");
    EXPECT_EQ(row(wangMain_), "25.00|" + capitals("25") + "| 应收加上差额分摊数5.00");
    EXPECT_EQ(rowsOf("062").size(), 1);
}

// The demo: January's share of E100 billed into 陈建国's receivable, February's readings listed for
// a split.
class DifferenceShareDemoTest : public DbFixture {};

TEST_F(DifferenceShareDemoTest, JanuaryBilledAndFebruaryToSplit)
{
    runScript(db(), demoDataScript());
    currentUser() = CurrentUser::fromValues({"1002", "李", "D1", "一处", "P1", "经理"});
    currentUser().gProjectAuditRight = true;
    // Must exist before the screen is created, which takes its starting month from the clock, here
    // 202602.
    FixedClock clock{QDateTime(QDate(2026, 2, 15), QTime(9, 0))};
    Screen s;
    // The office is matched by the start of its entry and the kind by the whole text.
    for (ComboBox* box : {s.Combo1, s.Combo2})
        for (int i = 0; i < box->ListCount(); ++i)
            if (box->List(i).startsWith("01 ") || box->List(i) == "电表") box->setListIndex(i);
    ASSERT_EQ(s.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 2).toStdString(), "150");
    s.MSFlexGrid1->setRow(1);
    s.MSFlexGrid1_Click();
    // The master used 150, so a difference of 74.5 means its sub-meters account for 75.5.
    EXPECT_EQ(s.Text2[1]->text().toStdString(), "74.5");
    EXPECT_TRUE(s.Command1->isEnabled());

    // Steps back to January, whose master already carries the billed mark.
    s.Command7_Click(0);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 3).toStdString(), "√");
    s.MSFlexGrid1->setRow(1);
    s.MSFlexGrid1_Click();
    EXPECT_EQ((s.MSFlexGrid2->textMatrix(1, Screen::kShare) + "|" + s.MSFlexGrid2->textMatrix(1, Screen::kAmount) + "|"
               + s.MSFlexGrid2->textMatrix(1, Screen::kBilled))
                  .toStdString(),
              "150.000|93.00|√");
    EXPECT_FALSE(s.Command3->isEnabled());
    const Row r = *db().queryOne("SELECT ZJ_JE, ZJ_DX FROM WYZJ WHERE ZJ_LX = '061' AND ZJ_CNY = '202601'");
    // The stored capitals are compared with those of the stored amount, so the demo script has to
    // keep the two in step when an amount in it changes.
    EXPECT_EQ(r.text("ZJ_DX"), data::receivables::AmountInCapitalsOfRow(*Money::fromVariant(r.value("ZJ_JE"))));
}

} // namespace
