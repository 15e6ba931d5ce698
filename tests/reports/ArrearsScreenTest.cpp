// The household and estate arrears screens: lists, the refusals in order, a run's rows, shades,
// merges and widths, a date change, nothing found, a cancel, a failure, and the export requests.
#include "SummariesFixture.h"
#include "WholeTexts.h"

#include "TwoWorkstations.h"
#include "platform/Clock.h"
#include "reports/arrears/frm项目欠费汇总统计.h"
#include "reports/arrears/frm项目欠费统计.h"
#include "shell/ExcelExportHandOff.h"

namespace {
// Drives the two arrears screens as a user would, by setting lists and check boxes and calling the
// click handlers, then reads grids, status bar and messages back as text. The fixture fixes
// today's date, which sets the year buckets, and replaces the export hook with one that collects
// the requests. Its receivables are chosen so that some cancel inside one year and others across
// years. The last test leaves the screens and runs the statistics functions behind them from two
// workers at once.
QStringList listTexts(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
}
// Takes every column, hidden ones included, so an expected row has as many entries as the grid has
// columns.
QStringList gridRow(const FlexGrid& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(r, c);
    return out;
}
} // namespace

class ArrearsScreenTest : public SummariesFixture {
protected:
    // The clock must be fixed before a test creates a screen, since the screen takes its header
    // years from the current date. With 2014-05-31 the buckets are before 2012, 2012, 2013 and
    // 2014.
    void SetUp() override
    {
        SummariesFixture::SetUp();
        fixedToday = std::make_unique<FixedClock>(QDateTime(QDate(2014, 5, 31), QTime(9, 0)));
        saved = ShowExcelExport;
        // The hook captures this, so TearDown has to put the saved one back before the fixture
        // object goes away.
        ShowExcelExport = [this](const ExcelExportRequest& r) { exports.push_back(r); };
        // Codes of different length tell the two sort orders apart: as text "10" comes before "9",
        // by length "9" comes first.
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('10', '十号费'), ('9', '九号费')");
        wyzj({household, "01", "201112", "10"});
        wyzj({household, "01", "201312", "20.5"});
        // +100 and -100 fall in the same 2014 bucket, leaving all four buckets at zero. The
        // neighbour's pair below falls in 2012 and 2013, so its sum is zero but its buckets are
        // not, and the household screen lists it.
        wyzj({household, "02", "201405", "100"});
        wyzj({household, "02", "201404", "-100"});   // the year cancels: no row
        wyzj({neighbour, "01", "201201", "100"});
        wyzj({neighbour, "01", "201302", "-100"});   // buckets cancel: listed
        wyzj({neighbour, "9", "201401", "3"});
        wyzj({neighbour, "10", "201401", "4"});
    }
    void TearDown() override
    {
        ShowExcelExport = saved;
        fixedToday.reset();
        SummariesFixture::TearDown();
    }
    // Selects exactly the given codes and clears the rest. The code is the text before the first
    // blank and must match whole, so "1" does not select "01"; an empty list clears everything.
    static void choose(ListBox& l, const QStringList& codes)
    {
        for (int i = 0; i < l.ListCount(); ++i) l.setSelected(i, codes.contains(l.List(i).section(' ', 0, 0)));
    }
    std::unique_ptr<FixedClock> fixedToday;
    std::function<void(const ExcelExportRequest&)> saved;
    std::vector<ExcelExportRequest> exports;
};

TEST_F(ArrearsScreenTest, ListsAndRefusalsInOrder)
{
    frm项目欠费统计 s;
    EXPECT_EQ(listTexts(*s.List1), QStringList({"01 阳光花园", "02 二号管理处"}));
    EXPECT_EQ(listTexts(*s.List2), QStringList({"01 物业费", "02 水费", "10 十号费", "9 九号费"}));
    // setChecked does not emit clicked, so the handler is called by hand. Ticking the box brings
    // in item 03, which the list leaves out at first.
    s.Check3->setChecked(true);
    s.Check3_Click();
    EXPECT_EQ(listTexts(*s.List2), QStringList({"01 物业费", "02 水费", "03 电费", "10 十号费", "9 九号费"}));
    frm项目欠费汇总统计 e;
    EXPECT_EQ(listTexts(*e.List2), QStringList({"9 九号费", "01 物业费", "02 水费", "10 十号费"}));   // by length at loading
    e.Check3->setChecked(true);
    // The same click reloads this list in text order, which moves "9" from the first place to the
    // last.
    e.Check3_Click();
    EXPECT_EQ(listTexts(*e.List2).first(), "01 物业费");

    EXPECT_EQ(gridRow(*s.MSFlexGrid1, 0).mid(7, 4), QStringList({"2012年前欠费", "2012年欠费", "2013年欠费", "2014年欠费"}));
    // The three attempts have nothing chosen, then items alone, then an office alone. The office
    // is tested first, so the first two give the same message.
    s.Command1_Click();
    choose(*s.List2, {"01"});
    s.Command1_Click();
    choose(*s.List1, {"01"});
    choose(*s.List2, {});
    s.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 3u);
    EXPECT_EQ(messages_.texts(), QStringList({"请选择管理处！", "请选择管理处！", "请选择收费项目！"}));
    for (const auto& m : messages_.shown()) {
        EXPECT_EQ(m.icon(), int(vb::vbInformation));
        EXPECT_EQ(m.title, AppExeName());
    }
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
}

TEST_F(ArrearsScreenTest, HouseholdRunWalksShadesMergesAndWidths)
{
    frm项目欠费统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    // The estate screen differs here: its export button does nothing while the grid holds a header
    // alone.
    s.Command2_Click();   // a header alone still goes to the export
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].sheetName, "项目欠费统计");
    EXPECT_EQ(exports[0].mainTitle, "项目欠费统计");
    choose(*s.List1, {"01"});
    choose(*s.List2, {"01", "02", "9", "10"});
    // Wider than the texts need, to show that a run does not shrink a column.
    g.setColWidth(2, 9000);
    s.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    ASSERT_EQ(g.rows(), 6);
    const QString a101 = "阳光路1号101", a102 = "阳光路1号102";
    // Buckets show two decimals while the row total drops trailing zeros: 10 + 20.5 gives "30.5",
    // and the cancelling household below gives "0". The totals row uses two decimals throughout.
    EXPECT_EQ(gridRow(g, 1), QStringList({"1", "01 阳光花园", a101, "王芳", "01 物业费", "0.00", "", "10.00", "0.00", "20.50", "0.00", "30.5", "", ""}));
    EXPECT_EQ(gridRow(g, 2), QStringList({"2", "01 阳光花园", a102, "李雷", "01 物业费", "0.00", "", "0.00", "100.00", "-100.00", "0.00", "0", "", ""}));
    EXPECT_EQ(gridRow(g, 3).mid(2, 10), QStringList({a102, "李雷", "10 十号费", "0.00", "", "0.00", "0.00", "0.00", "4.00", "4"}));
    EXPECT_EQ(gridRow(g, 4).mid(2, 10), QStringList({a102, "李雷", "9 九号费", "0.00", "", "0.00", "0.00", "0.00", "3.00", "3"}));
    // The 2013 column is 20.50 - 100.00 = -79.50, and the four columns add up to 37.50.
    EXPECT_EQ(gridRow(g, 5), QStringList({"", "合计", "合计", "", "", "", "", "10.00", "100.00", "-79.50", "7.00", "37.50", "", ""}));
    const VbColor window = s.shades().window, third = s.shades().third;
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.cellBackColor(r, 1), window) << r;
        // Column 12 alternates with the row, while column 1 keeps one shade because all rows
        // belong to one office. The number column has none.
        EXPECT_EQ(g.cellBackColor(r, 12), r % 2 == 1 ? window : third) << r;
        EXPECT_EQ(g.cellBackColor(r, 0), VbColor(0)) << r;
    }
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(g.mergeCol(c)) << c;
    EXPECT_TRUE(g.mergeRow(5));
    // 李雷 has items 01, 10 and 9 in rows 2 to 4, which merge into one cell.
    EXPECT_EQ(g.mergedRange(2, 3).height(), 3) << "a household's name once over its items";
    EXPECT_EQ(g.colWidth(2), 9000) << "widths only grow";
    EXPECT_GT(g.colWidth(3), 0);
    const int grown = g.colWidth(4);

    s.Command1_Click();   // again: the same rows, the widened columns kept
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.colWidth(4), grown);
    EXPECT_EQ(g.colWidth(2), 9000);

    g.setColWidth(7, 5000);
    // Figures under the old headers would belong to other years, so a new date empties the grid
    // and renames the buckets. For 2015 the first one is everything before 2013.
    s.DTPicker1->setDate(QDate(2015, 1, 1));
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 7), "2013年前欠费");
    EXPECT_GE(g.colWidth(7), 1100);
    EXPECT_LT(g.colWidth(7), 5000) << "a date change sets the bucket widths back";
    EXPECT_EQ(g.colWidth(13), 0);
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");

    // Nothing owed: the header and a totals row with empty amounts.
    choose(*s.List1, {"02"});
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 2);
    // Empty cells here mean that no row was found, unlike 0.00, which stands for a bucket without
    // arrears.
    EXPECT_EQ(gridRow(g, 1), QStringList({"", "合计", "合计", "", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(ArrearsScreenTest, FiguresOfTenMillionsToHundredBillionsAndRowNumbersShowWhole)
{
    // These come on top of the fixture's 37.50: 98765432109.87 + 12345678.91 - 1234567890.12 +
    // 37.50 gives the 97543209936.16 expected in the totals row.
    wyzj({household, "01", "201312", "98765432109.87"});
    wyzj({neighbour, "02", "201405", "12345678.91"});
    wyzj({neighbour, "02", "201105", "-1234567890.12"});
    frm项目欠费统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    choose(*s.List1, {"01"});
    choose(*s.List2, {"01", "02", "9", "10"});
    s.Command1_Click();
    ASSERT_GT(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(g.rows() - 1, 11), "97543209936.16");
    expectWholeTexts(s, g);
    EXPECT_EQ(g.colWidth(13), 0) << "the key stays hidden";

    // The number column widens to thousands of rows.
    std::vector<reports::arrears::HouseholdArrearsRow> rows(1200);
    // Filled directly, without a query, to reach four-digit row numbers. The amounts grow to 1199
    // times 100000000, beyond 32 bits, hence the cast before the multiplication.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].office = "01";
        rows[i].householdId = qint64(i);
        rows[i].item = "01";
        rows[i].buckets[0] = Money::fromInteger(qint64(i) * 100000000);
    }
    reports::arrears::FillHouseholdArrearsGrid(g, rows, {"01 阳光花园"}, {"01 物业费"}, s.shades(), windowTextMeasure(s));
    EXPECT_EQ(g.textMatrix(1200, 0), "1200");
    expectWholeTexts(s, g);
}

TEST_F(ArrearsScreenTest, EstateRunRowsTotalsCancelAndFailure)
{
    frm项目欠费汇总统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    s.Command2_Click();
    EXPECT_TRUE(exports.empty()) << "a header alone is not exported";
    choose(*s.List1, {"01", "02"});
    choose(*s.List2, {"01", "02", "9", "10"});
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 5);
    // Both households count although the neighbour's sum is zero, and the area is that of their
    // rooms together. Item 02 has no row, as its only charges cancel.
    EXPECT_EQ(gridRow(g, 1), QStringList({"1", "01 阳光花园", "01 物业费", "10.00", "100.00", "-79.50", "0.00", "30.50", "2", "88.50"}));
    EXPECT_EQ(gridRow(g, 2), QStringList({"2", "01 阳光花园", "10 十号费", "0.00", "0.00", "0.00", "4.00", "4.00", "1", "0.00"}));
    EXPECT_EQ(gridRow(g, 3), QStringList({"3", "01 阳光花园", "9 九号费", "0.00", "0.00", "0.00", "3.00", "3.00", "1", "0.00"}));
    // The household figure adds the rows, 2 + 1 + 1, so a household owing several items is counted
    // once for each.
    EXPECT_EQ(gridRow(g, 4), QStringList({"", "合计", "合计", "10.00", "100.00", "-79.50", "7.00", "37.50", "4", "88.50"}));
    EXPECT_EQ(g.cellBackColor(1, 9), s.shades().window);
    EXPECT_EQ(g.cellBackColor(4, 9), VbColor(0)) << "the totals row has no shade";
    s.Command2_Click();
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].sheetName, "项目欠费汇总统计");

    // A cancelled run leaves the header alone and says so.
    s.BeforeRead = [&](Db&) { s.run().cancel(); };
    s.Command1_Click();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(s.Command1->text(), "统计");
    EXPECT_EQ(s.StatusBar1->panelText(7), reports::kReportRunCancelled);
    EXPECT_TRUE(messages_.shown().empty());

    // A failure: "统计出现错误" and the description, no figures of the run before beside them.
    s.BeforeRead = {};
    // A full grid is needed first, otherwise the single row after the failure would prove nothing.
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 5);
    s.BeforeRead = [](Db&) { throw std::runtime_error("连接中断"); };
    s.Command1_Click();
    // The list covers the whole test, so this also shows that the cancel and the good runs gave no
    // message.
    EXPECT_EQ(messages_.texts(), QStringList({"连接中断"}));
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计出现错误");
    EXPECT_EQ(g.rows(), 1);
    EXPECT_TRUE(g.isVisibleTo(&s));
}

TEST_F(ArrearsScreenTest, TwoWorkstationsGetEqualRowsAndCreateNoTable)
{
    const int tables = TableCount(db(), onPostgres());
    std::array<QStringList, 2> got;
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& worker, int i) {
        // Both workers use the same selection, so their lines must agree: four household rows
        // followed by three estate rows make the 7 expected below.
        const reports::arrears::ArrearsSelection sel{QDate(2014, 5, 31), {"01", "02"}, {"01", "02", "9", "10"}};
        for (int round = 0; round < 3; ++round) {
            QStringList lines;
            for (const auto& r : reports::arrears::HouseholdArrears(worker, sel))
                lines << QString("%1 %2 %3").arg(r.householdId).arg(r.item, reports::arrears::BucketsTotal(r.buckets).format(2));
            for (const auto& r : reports::arrears::EstateArrears(worker, sel)) lines << r.office + r.item + QString::number(r.households);
            got[size_t(i)] = lines;
        }
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0].size(), 7);
    // Counted before and after on the test's connection, so a work table left behind by either
    // worker would show.
    EXPECT_EQ(TableCount(db(), onPostgres()), tables);
}
