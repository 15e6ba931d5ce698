// Arrears over 600 buildings (their keys in a work table) run by two workstations at once, each
// with its own items, and a cancel of the screen's run that leaves its grid as it was.
#include "SummariesFixture.h"

#include "TwoWorkstations.h"
#include "shell/ReportRun.h"
#include "reports/summaries/ArrearsData.h"
#include "reports/summaries/frm欠收与溢收汇总.h"

#include <QTimer>

using namespace reports;

// Fills a database with 599 generated buildings, each with one room and one household, beside what
// the fixture already holds, then exercises the arrears summary on that volume. One test runs
// ArrearsRows from two workers at the same time and compares each worker's text lines with a GROUP
// BY run on the test's own connection. The other drives the screen and cancels its second run
// through the button that started it. SetUp must finish before either test, as it also collects
// the building keys for the selection.
class ArrearsConcurrencyTest : public SummariesFixture {
protected:
    void SetUp() override
    {
        SummariesFixture::SetUp();
        // The recursion yields 1 to 599, so the addresses B1 to B599 plus the fixture's building
        // make the 600 that the first test asserts.
        exec("INSERT INTO 楼表 (管理处, 地址1, 字1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
             "SELECT '01', 'B' || i, '号' FROM n");
        exec("INSERT INTO 室表 (L_ID, 室) SELECT L_ID, '1' FROM 楼表 WHERE 地址1 LIKE 'B%'");
        exec("INSERT INTO 业主表 (S_ID, 姓名) SELECT r.S_ID, 'H' || r.S_ID FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID WHERE b.地址1 LIKE 'B%'");
        // Each generated household gets twelve months of two items. Household 100 has 3.25 for
        // 202401 (100 % 97 + 0.25), and its months 2, 5, 8 and 11 are paid on 2024-05-01, so eight
        // of twelve stay owed.
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) "
             "WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12) "
             "SELECT o.ZH_ID, i.DH, CAST(202400 + m.k AS VARCHAR(6)), o.ZH_ID % 97 + m.k * 0.25, "
             "CASE WHEN (o.ZH_ID + m.k) % 3 = 0 THEN '2024-05-01' END "
             "FROM 业主表 o, m, SETUPSFXM i WHERE i.DH IN ('01', '02') AND o.姓名 LIKE 'H%'");
        for (const Row& r : db().query("SELECT L_ID FROM 楼表")) buildings.push_back(r.value(0).toLongLong());
    }
    std::vector<qint64> buildings;
};

TEST_F(ArrearsConcurrencyTest, TwoWorkstationsEachGetTheirOwnItemsResult)
{
    ASSERT_EQ(buildings.size(), 600u);
    std::array<QStringList, 2> got;
    // Each worker writes just its own element of got, so the array needs no lock.
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& worker, int i) {
        ArrearsSelection s;
        s.officeCode = "01";
        s.statMonth = "202412";
        s.cutoff = QDate(2024, 6, 30);
        s.buildingIds = buildings;
        s.itemCodes = {i == 0 ? "01" : "02"};
        // The first round sets the reference and the next two must repeat it line for line.
        for (int round = 0; round < 3; ++round) {
            QStringList lines;
            for (const auto& l : ArrearsRows(worker, s).lines)
                lines << QString("%1 %2 %3 %4").arg(l.householdId).arg(l.itemCode).arg(l.count).arg(l.amount.format(2));
            if (round > 0 && lines != got[size_t(i)]) throw std::runtime_error("a round differs");
            got[size_t(i)] = lines;
        }
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    for (int i = 0; i < 2; ++i) {
        QStringList expected;
        // No month condition is needed, since the generated rows end at the statistics month.
        // Ordering by address length first puts B2 before B10.
        for (const Row& r : db().query("SELECT w.ZH_ID, w.ZJ_LX, COUNT(*), SUM(w.ZJ_JE) FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID "
                                       "JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = '01' AND w.ZJ_LX = ? "
                                       "AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2024-07-01') GROUP BY w.ZH_ID, w.ZJ_LX, b.地址1, s.室 "
                                       "ORDER BY length(b.地址1), b.地址1, w.ZH_ID",
                                       {i == 0 ? "01" : "02"}))
            expected << QString("%1 %2 %3 %4").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                   Money::fromVariant(r.value(3))->format(2));
        EXPECT_EQ(got[size_t(i)].size(), 599) << "every generated household owes";
        EXPECT_EQ(got[size_t(i)], expected) << i;
    }
}

TEST_F(ArrearsConcurrencyTest, ACancelLeavesTheGridAsItWas)
{
    wyzj({household, "01", "202401", "10"});
    frm欠收与溢收汇总 screen;
    screen.Combo1->setListIndex(screen.Combo1->findText("01 阳光花园"));
    screen.Text1->setText("202412");
    screen.Text2->setText("2024-06-30");
    screen.Text3->setText("202401");
    screen.Text4->setText("202412");
    for (QCheckBox* all : {screen.Check1, screen.Check4, screen.Check3}) all->click();
    screen.List1->setSelected(0, false);
    screen.Command1_Click();
    ASSERT_EQ(screen.Grid1->rows(), 1 + 1 + 1) << "one line of the first building and the total";
    const QString before = screen.Grid1->textMatrix(1, 1);
    // The second selection differs from the first.
    screen.List1->setSelected(0, true);
    // The button reads "取消" while the run is under way; its click cancels it.
    const reports::ReportRunsWaitForCancel cancelLandsInside;
    // The timer must be queued before the call below, which returns when the run has ended.
    QTimer::singleShot(0, screen.Command1, [&] { screen.Command1->click(); });
    screen.Command1_Click();
    EXPECT_EQ(screen.Grid1->rows(), 3);
    EXPECT_EQ(screen.Grid1->textMatrix(1, 1), before);
    EXPECT_EQ(screen.Command1->text(), "统计确定");
}
