// The report windows' 统计 and building pick, on both reports: rows after the grid's rows, the
// returned key, the status panel, the end state after an empty query and a failure, and the pick
// reaching the window as ids.
#include "ComprehensiveFixture.h"
#include "platform/FlexGrid.h"

#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/frm综合月报表B.h"
#include "reports/comprehensive/frm综合月报表C.h"

#include <QApplication>

using namespace reports::comprehensive;

class OnePassWindow : public ComprehensiveWindowFixture {
protected:
    // 统计 of the building grouping in a window of each report.
    void runBoth(const std::function<void(ComprehensiveReportWindow&, int panel, int keyColumn)>& check)
    {
        frm综合月报表B b;
        check(b, 2, 28);
        frm综合月报表C c;
        check(c, 7, 34);
    }
};

TEST_F(OnePassWindow, StatisticsAppendRowsAndReturnTheLastKey)
{
    const ReportQuery q = *ComprehensiveDataQueries(selection(DailyGrouping::Buildings)).main;
    runBoth([&](ComprehensiveReportWindow& w, int panel, int keyColumn) {
        SCOPED_TRACE(keyColumn);
        w.Text1->setText("202406");
        ASSERT_EQ(w.MSFlexGrid1->rows(), 3);
        ASSERT_EQ(w.MSFlexGrid1->cols(), keyColumn + 1);
        EXPECT_FALSE(w.统计(q));   // no line yet
        EXPECT_EQ(w.MSFlexGrid1->rows(), 3);
        EXPECT_EQ(w.StatusBar1->panelText(panel), "统计完成");

        line({h201, "202406", "30", "2024-06-02"});
        line({h101, "202406", "12.5"});
        const auto key = w.统计(q);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, QString::number(b2));   // rows in the data query's order of buildings
        const FlexGrid& g = *w.MSFlexGrid1;
        ASSERT_EQ(g.rows(), 5);
        EXPECT_EQ(g.textMatrix(3, 0), "1");
        EXPECT_EQ(g.textMatrix(3, keyColumn), QString::number(b1));
        EXPECT_EQ(g.textMatrix(3, 2), "12.50");
        EXPECT_EQ(g.textMatrix(4, 0), "2");
        EXPECT_EQ(g.textMatrix(4, 2), "30.00");
        // C collects the net: 收入 is Null here and the item has no rate at the estate, so no tax.
        EXPECT_EQ(g.textMatrix(4, 7), "30.00");
        EXPECT_EQ(g.textMatrix(4, keyColumn), QString::number(b2));
        EXPECT_EQ(w.StatusBar1->panelText(panel), "统计完成");

        // A failure: nothing written, no box, no hourglass left behind.
        MessageScript boxes;
        w.StatusBar1->setPanelText(panel, "");
        line({h101, "2024-6", "1"});
        EXPECT_THROW(w.统计(q), ComprehensiveDataError);
        EXPECT_EQ(g.rows(), 5);
        EXPECT_EQ(w.StatusBar1->panelText(panel), reports::kReportRunFailed);
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        exec("DELETE FROM WYZJ");   // the other report starts from no line
    });
}

TEST_F(OnePassWindow, BuildingPickReachesTheWindowAsIds)
{
    runBoth([&](ComprehensiveReportWindow& w, int, int) {
        ComprehensiveSelectionPanel& p = *w.Panel;
        p.Combo1->setSelected(0, true);
        ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
        p.Check4->setChecked(true);
        p.Check4_Click();
        w.setBuildingPick({{b2, b1}});
        EXPECT_EQ(w.buildingPick().ids, (std::vector<qint64>{b2, b1}));
        EXPECT_TRUE(p.Check4->isChecked());
        ComprehensiveSelectionPanel::setOption(p.Option1[3], true);   // the grouping click drops it
        EXPECT_TRUE(w.buildingPick().ids.empty());

        ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
        w.setBuildingPick({{b1}});
        w.setBuildingPick({});   // the picker's "取消"
        EXPECT_TRUE(w.buildingPick().ids.empty());
        EXPECT_FALSE(p.Check4->isChecked());
    });
}
