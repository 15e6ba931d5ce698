// The difference panel in both of its places: the household adjustment screen's tab and the
// window frm应收差额生成, each with its own texts, closed-period test and messages.
#include "../ReceivablesFixture.h"
#include "platform/FlexGrid.h"

#include "receivables/adjustments/DifferencePanel.h"
#include "receivables/adjustments/frm应收差额生成.h"

#include <memory>

namespace {

// SetUp gives two households a standard of 100 and bills them 80 in 202602 and in 202603, so
// searching both households over both months lists 2 × 2 = 4 differences of 20.00. Most counts
// expected below come from that sum.
class DifferencePanelTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        a = addHousehold("101", "甲", QVariant(), "02");
        b = addHousehold("102", "乙");
        for (qint64 h : {a, b}) {
            db().insert("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE) VALUES (?, '2025-01-01', '001', 100)", {h});
            for (const char* month : {"202602", "202603"})
                db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '001', ?, 80)", {h, month},
                            "ZJ_ID");
        }
    }

    // Office 01 chosen, everything ticked, item 001 and the range searched.
    static void searchAll(DifferencePanel& p, const QString& first = "202602", const QString& last = "202603")
    {
        // The order matters: choosing the office fills the tree, and Check2_Click has nothing to
        // tick before that. The item and the range must be in place when SSCommand6_Click reads
        // them.
        p.Combo7->setListIndex(0);
        p.Check2->setChecked(true);
        p.Check2_Click();
        p.Combo4->setListIndex(0);
        p.Text2[0]->setText(first);
        p.Text2[1]->setText(last);
        p.SSCommand6_Click();
    }
    std::unique_ptr<DifferencePanel> tab()
    {
        // The tab gets its offices from its host, so they are handed in here, while the window
        // lists its own. The callback is set before an office can be chosen. It writes to a member
        // of the fixture, so the panel must not outlive the test.
        auto p = std::make_unique<DifferencePanel>(DifferencePanel::HouseholdTab);
        p->OfficeDepartmentChosen = [this](const QString& dept) { department = dept; };
        p->setOfficeEntries({"01 一号管理处"});
        return p;
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList out;
        // Row 0 is the heading, so the listed rows start at 1.
        for (int r = 1; r < grid.rows(); ++r) out << grid.textMatrix(r, col);
        return out;
    }
    static QStringList nodeTexts(const KeyedTree& tree)
    {
        QStringList out;
        for (const TreeNode* n : tree.nodes()) out << n->key() + '=' + n->text();
        return out;
    }
    // Counts rows by the remark the generation writes. The rows billed in SetUp have no such
    // remark and stay out of the count.
    int differenceRows() { return db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '差额'").toInt(); }

    qint64 a = 0, b = 0;
    // Starts as "unset" so that a callback given an empty department can be told from one that
    // never ran.
    QString department = "unset";
};

TEST_F(DifferencePanelTest, ScreenListsResidentialOfficesAndItsTreeTexts)
{
    // The two offices differ in 商用物业: 02 is commercial and must be missing from the list, 03 is
    // not and must appear although its department is D9.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '商场', 1, 'D1')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '三号', 0, 'D9')");
    // A household that moved out must not appear in the tree. The one without a name must show its
    // room alone, with no trailing blank.
    addHousehold("103", "丙", QVariant(), "01", "迁出");
    const qint64 nameless = addHousehold("104", "");
    frm应收差额生成 screen;
    DifferencePanel& p = *screen.Panel;
    EXPECT_EQ(screen.windowTitle(), "应收差额生成");
    ASSERT_EQ(p.Combo7->ListCount(), 2);
    EXPECT_EQ(p.Combo7->List(0), "01 一号管理处");
    EXPECT_EQ(p.Combo7->List(1), "03 三号");
    EXPECT_EQ(p.Combo7->ListIndex(), -1);
    EXPECT_FALSE(p.SSCommand1->isEnabled());

    p.Combo7->setListIndex(0);
    const QString building = "ID" + QString::number(buildingId);
    // A building's key is "ID" before its number, a household's is its number before "Z", so a
    // building and a household of the same number cannot collide.
    EXPECT_EQ(nodeTexts(*p.TreeView2), (QStringList{building + "=甲路5号", QString::number(a) + "Z=101 甲",
                                                    QString::number(b) + "Z=102 乙", QString::number(nameless) + "Z=104"}));
    for (const TreeNode* n : p.TreeView2->nodes()) EXPECT_FALSE(n->checked());

    // Without the right, the department's residential offices.
    currentUser().gProjectAuditRight = false;
    // The right is taken away before a second window is built, since the offices are listed on
    // opening. Office 03 belongs to D9 and drops out, which leaves 01.
    frm应收差额生成 limited;
    EXPECT_EQ(limited.Panel->Combo7->ListCount(), 1);
}

TEST_F(DifferencePanelTest, ScreenSearchesAndGeneratesWithItsTexts)
{
    frm应收差额生成 screen;
    DifferencePanel& p = *screen.Panel;
    // Item and range are checked first.
    p.SSCommand6_Click();
    p.Combo4->setListIndex(0);
    // Month 13 makes the range invalid. The first click stopped at the missing item, this one gets
    // past the item and stops at the range, so two messages are expected in that order.
    p.Text2[0]->setText("202613");
    p.Text2[1]->setText("202603");
    p.SSCommand6_Click();
    EXPECT_EQ(messages_.texts(), (QStringList{"请选择收费项目", "非法年月"}));
    EXPECT_EQ(messages_.shown()[1].title, AppTitle());
    messages_.clear();

    searchAll(p);
    EXPECT_EQ(screen.StatusBar1->panelText(7), "完成！共4条");
    EXPECT_EQ(column(*p.Grid3, 0), (QStringList{"1", "2", "3", "4"}));
    // The window writes the room with 室 after it; the tab shows the same household as 甲路5号101/甲.
    EXPECT_EQ(p.Grid3->textMatrix(1, 1), "甲路5号101室/甲");
    EXPECT_EQ(p.Grid3->textMatrix(1, 2), "202602");
    // Standard 100 less 80 billed.
    EXPECT_EQ(p.Grid3->textMatrix(1, 5), "20.00");
    EXPECT_EQ(p.Grid3->textMatrix(1, 7), "02");
    EXPECT_TRUE(p.SSCommand1->isEnabled());

    // The item chosen after the search is not the one written.
    p.Combo4->setListIndex(1);
    // The answer is queued before the click because the handler asks its question while the click
    // runs.
    messages_.answer(vb::vbYes);
    p.SSCommand1_Click();
    EXPECT_EQ(messages_.texts(), (QStringList{"新生成的差额单据年月如小于[202603]将作为[202603]的调整数据进行统计\r\n是否要继续？",
                                              "差额应收生成成功，请核对！"}));
    // The window puts the mark before the row number, the tab after it.
    EXPECT_EQ(column(*p.Grid3, 0), (QStringList{"√1", "√2", "√3", "√4"}));
    EXPECT_FALSE(p.SSCommand1->isEnabled());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '差额' AND ZJ_LX = '001'").toInt(), 4);

    // A search after it finds every month in line and leaves the button as it was.
    messages_.clear();
    // The item was moved to the second entry above. It must go back to the first, or the search
    // would look at another item and an empty list would prove nothing about the rows just
    // written.
    p.Combo4->setListIndex(0);
    p.SSCommand6_Click();
    EXPECT_EQ(screen.StatusBar1->panelText(7), "完成！共0条");
    EXPECT_FALSE(p.SSCommand1->isEnabled());
}

TEST_F(DifferencePanelTest, ScreenRefusesWhenTheDepartmentIsClosedOnOrAfterToday)
{
    // Two conditions must meet for a refusal: the closing date is 2026-03-15 or later, and the
    // range starts before 202603. The third case misses the first by one day, the fourth has the
    // same date as the refused first case but starts in the current month.
    struct Case {
        const char* closedOn;
        const char* first;
        bool written;
    };
    for (const Case& c : {Case{"2026-03-15", "202602", false}, Case{"2026-12-31", "202602", false},
                          Case{"2026-03-14", "202602", true}, Case{"2026-03-15", "202603", true}}) {
        SCOPED_TRACE(std::string(c.closedOn) + " " + c.first);
        exec("DELETE FROM 封帐");
        // The rows of an earlier case would bring the months up to the standard, and the next
        // search would then list nothing to generate.
        exec("DELETE FROM WYZJ WHERE ZJ_BZ = '差额'");
        exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D1', ?)", {c.closedOn});
        // Another department's closing date never refuses.
        exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('D2', '2026-12-31')");
        frm应收差额生成 screen;
        searchAll(*screen.Panel, c.first);
        messages_.clear();
        messages_.answer(vb::vbYes);
        screen.Panel->SSCommand1_Click();
        if (c.written) {
            // The number written depends on the range, four rows from 202602 and two from 202603,
            // so the test asks for more than none.
            EXPECT_GT(differenceRows(), 0);
            EXPECT_FALSE(screen.Panel->SSCommand1->isEnabled());
        } else {
            // Message 0 is the question whether to go on; the refusal follows the answer Yes.
            EXPECT_EQ(messages_.texts().value(1), "该月已封帐,不能收款!");
            EXPECT_EQ(messages_.shown()[1].icon(), vb::vbInformation);
            EXPECT_EQ(differenceRows(), 0);
            EXPECT_TRUE(screen.Panel->SSCommand1->isEnabled());
        }
    }
}

TEST_F(DifferencePanelTest, ChangedSumsAndRefusedQuestionWriteNothingAndShowNoSuccess)
{
    frm应收差额生成 screen;
    DifferencePanel& p = *screen.Panel;
    searchAll(p);
    messages_.clear();
    messages_.answer(vb::vbNo);
    p.SSCommand1_Click();
    EXPECT_EQ(differenceRows(), 0);

    // Raises household b's sum for 202603 from 80 to 85 behind the panel's back, so the listed
    // difference of 20 is out of date.
    db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '001', '202603', 5)", {b}, "ZJ_ID");
    messages_.clear();
    messages_.answer(vb::vbYes);
    p.SSCommand1_Click();
    EXPECT_EQ(messages_.texts().value(1), "差额数据已发生变化，请重新搜索！");
    EXPECT_EQ(messages_.texts().size(), 2);
    // One stale row stops the whole list: the three rows that still hold are not written either,
    // and no row number gets a mark.
    EXPECT_EQ(differenceRows(), 0);
    EXPECT_EQ(column(*p.Grid3, 0), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(DifferencePanelTest, TabTreeTicksAndOfficeDepartment)
{
    // A second building of the same address text, and one whose 地址1 is empty.
    const qint64 twin = addBuilding("01", "甲路", "5");
    const qint64 c = addHousehold("201", "丙", QVariant(), "01", "新进户", twin);
    // 地址1 is left out of this insert. The building's text is then 七栋, built from 地址2 and 字2, and
    // the 弄 of 字1 does not show.
    const qint64 odd = db().insert("INSERT INTO 楼表 (管理处, 字1, 地址2, 字2) VALUES ('01', '弄', '七', '栋')", {}, "L_ID");
    const qint64 d = addHousehold("301", "丁", QVariant(), "01", "新进户", odd);
    // The room's 字 follows its number in the tree, so 301 becomes 301A.
    exec("UPDATE 室表 SET 字 = 'A' WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {d});
    auto p = tab();
    p->Combo7->setListIndex(0);
    EXPECT_EQ(department, "D1");
    const TreeNode* household = p->TreeView2->findNode(QString::number(d) + "Z");
    ASSERT_NE(household, nullptr);
    EXPECT_EQ(household->text(), "301A 丁");
    EXPECT_EQ(household->parentNode()->text(), "七栋");

    // Ticking one building ticks the households of both buildings of its text, and no others.
    TreeNode* first = p->TreeView2->findNode("ID" + QString::number(buildingId));
    // Setting the state does not stand in for the click, so the handler is called with the node
    // afterwards. Household c hangs under the twin building and is ticked through the shared text
    // 甲路5号, while the twin's own node stays unticked.
    first->setCheckState(0, Qt::Checked);
    p->TreeView2_NodeCheck(first);
    for (qint64 h : {a, b, c}) EXPECT_TRUE(p->TreeView2->findNode(QString::number(h) + "Z")->checked());
    EXPECT_FALSE(household->checked());
    EXPECT_FALSE(p->TreeView2->findNode("ID" + QString::number(twin))->checked());

    // An office without a department: the message, no office chosen, the tree as it was.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('09', '无部门', 0)");
    p->setOfficeEntries({"01 一号管理处", "09 无部门"});
    // Taken after the new entries are set, so the comparison below covers the refused choice
    // alone.
    const int nodes = p->TreeView2->nodeCount();
    p->Combo7->setListIndex(1);
    EXPECT_EQ(messages_.texts(), QStringList{"管理处对应的部门没有设置，请检查！"});
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(p->Combo7->ListIndex(), -1);
    // Empty rather than "D1": the callback ran again and cleared the department of the office
    // chosen before.
    EXPECT_EQ(department, "");
    EXPECT_EQ(p->TreeView2->nodeCount(), nodes);
}

TEST_F(DifferencePanelTest, TabDropsRowsAndWritesTheRest)
{
    auto p = tab();
    searchAll(*p);
    ASSERT_EQ(p->differenceCount(), 4);
    EXPECT_EQ(p->Grid3->textMatrix(2, 1), "甲路5号101/甲");

    // Row 2 dropped: the rows renumber and the dropped month is never written.
    p->Grid3->setRow(2);
    messages_.answer(vb::vbYes);
    p->DCE();
    EXPECT_EQ(messages_.texts(), QStringList{"是否要取消 甲路5号101/甲 的 202603 差额单据打印？"});
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_EQ(column(*p->Grid3, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(p->differenceCount(), 3);

    messages_.clear();
    messages_.answer(vb::vbYes);
    p->SSCommand1_Click();
    EXPECT_EQ(messages_.texts().size(), 1);   // the question only
    EXPECT_EQ(column(*p->Grid3, 0), (QStringList{"1√", "2√", "3√"}));
    EXPECT_FALSE(p->SSCommand1->isEnabled());
    // Household a keeps its difference for 202602, household b both of its own, which makes the
    // three rows counted next.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '差额' AND ZH_ID = ? AND ZJ_CNY = '202603'", {a})
                  .toInt(),
              0);
    EXPECT_EQ(differenceRows(), 3);

    // Dropping after the generation only removes the row; the others lose their mark.
    p->Grid3->setRow(1);
    messages_.answer(vb::vbYes);
    p->DCE();
    EXPECT_EQ(column(*p->Grid3, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(differenceRows(), 3);

    // The only row left is emptied, not removed; the list is then inert.
    for (int i = 0; i < 2; ++i) {
        // Two rows are left, so the first pass removes one and the second meets the last. The grid
        // keeps its heading and one blank row, hence rows() is 2 while differenceCount() is 0.
        p->Grid3->setRow(1);
        messages_.answer(vb::vbYes);
        p->Grid3_DblClick();
    }
    EXPECT_EQ(p->Grid3->rows(), 2);
    EXPECT_EQ(p->Grid3->textMatrix(1, 1), "");
    EXPECT_EQ(p->differenceCount(), 0);
    messages_.clear();
    p->Grid3_DblClick();
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(DifferencePanelTest, TabRefusesAClosedCurrentMonthOfTheSearchedOffice)
{
    // The tab looks up closings by office and month, where the window goes by department and date.
    exec("INSERT INTO 封帐 (管理处, 封帐年月) VALUES ('01', '202603')");
    auto p = tab();
    searchAll(*p);
    // The range typed after the search does not change the test.
    p->Text2[0]->setText("202603");
    messages_.clear();
    messages_.answer(vb::vbYes);
    p->SSCommand1_Click();
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_EQ(messages_.texts()[1], "该月已封帐,不能生成差额单据!");
    EXPECT_EQ(messages_.shown()[1].title, "警告");
    EXPECT_EQ(differenceRows(), 0);

    // A range from the current month on is not tested.
    searchAll(*p, "202603", "202603");
    messages_.clear();
    messages_.answer(vb::vbYes);
    p->SSCommand1_Click();
    // One month for two households. Neither row is back-dated, because ZJ_BDRQ is filled for
    // months before the current one.
    EXPECT_EQ(differenceRows(), 2);
    EXPECT_TRUE(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_BZ = '差额' AND ZJ_BDRQ IS NOT NULL").toInt() == 0);
}

} // namespace
