/*
 * Checks which offices the cashier's Combo3 offers and what choosing one does to the session, the
 * trees and the posting side. Rows for offices and grants go in before open(), because the list is
 * built when the window opens. Choosing an entry sets the session's department, reloads receipt
 * types and staff, and fills TreeView1. The posting double records its calls in order, so the
 * tests can tell both what was loaded and that nothing was.
 */
#include "FrontDeskFixture.h"


class FrontDeskOfficeTest : public FrontDeskFixture {};

TEST_F(FrontDeskOfficeTest, OfficeListByRightDepartmentAndGrants)
{
    office("10", "十号", 0, "D1");
    office("2", "二号", 2, "D1");
    office("3", "三号", 1, "D1");                 // commercial
    office("4", "四号", 0, "D1", "2024-01-01");   // retired
    office("5", "五号", 0, "D2");
    office("66", "六六", 1, "D2");
    office("7", "七号", 0, "D2", "2024-01-01");
    for (const char* g : {"66", "7", "2", "5"}) grant(g);
    exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', 'D9', 'P9')");

    // With the project right, all offices are listed except commercial (kind 1) and retired ones,
    // and three buttons are disabled. Without it, the list joins the department's own offices with
    // the granted ones. Office 2 is both and appears twice, and retired 7 comes in through its
    // grant while retired 4 stays out. Codes sort as text, so 10 precedes 2.
    struct Case {
        const char* dept;
        const char* post;
        bool right;
        QStringList entries;
        bool buttons;
    } cases[] = {
        {"D9", "P9", true, {"-- 按部门收款处理", "01 一号管理处", "10 十号", "2 二号", "5 五号"}, false},
        {"D1", "P1", false, {"-- 按部门收款处理", "01 一号管理处", "10 十号", "2 二号", "2 二号", "5 五号", "7 七号"}, true},
        {"D8", "P1", false, {"-- 按部门收款处理"}, true},
    };
    for (const Case& c : cases) {
        // The user is global and has to be set before the window opens. Operator 1002 must not see
        // the offices granted above.
        currentUser() = CurrentUser::fromValues({c.dept == QString("D8") ? "1002" : "1001", "张敏", c.dept, "", c.post});
        currentUser().gProjectAuditRight = c.right;
        auto w = open();
        QStringList entries;
        for (int i = 0; i < w->Combo3->ListCount(); ++i) entries << w->Combo3->List(i);
        EXPECT_EQ(entries, c.entries) << c.dept;
        EXPECT_EQ(w->Combo3->ListIndex(), -1);
        for (QPushButton* b : {w->Command1, w->Command4, w->Command2}) EXPECT_EQ(b->isEnabled(), c.buttons) << c.dept;
    }
}

TEST_F(FrontDeskOfficeTest, OpeningState)
{
    currentUser().gDeptName = "一处";
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "日常收款处理");
    ASSERT_EQ(w->StatusBar1->panelCount(), 9);
    EXPECT_EQ(w->StatusBar1->panelText(1), "操作员");
    EXPECT_EQ(w->StatusBar1->panelText(2), "张敏");
    EXPECT_EQ(w->StatusBar1->panelText(6), "收费员");
    EXPECT_EQ(w->mSession.receiptType().lineLimit, 200);
    EXPECT_EQ(w->mSession.department(), "D1");
    EXPECT_FALSE(w->Check7->isHidden());
    EXPECT_TRUE(w->Check9->isChecked());
    EXPECT_FALSE(w->Check9->isEnabled());
    EXPECT_TRUE(w->TreeView2->isHidden());
    EXPECT_TRUE(w->Option3[0]->isChecked());
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_TRUE(w->Picture6->isHidden());
    EXPECT_EQ(w->MSFlexGrid1->cols(), 10);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(0, 6), "拆分");
    EXPECT_EQ(w->MSFlexGrid1->colWidth(8), 0);
    EXPECT_EQ(w->MSFlexGrid1->colWidth(9), 0);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(w->MSFlexGrid2->colWidth(8), 45);
    EXPECT_EQ(w->MSFlexGrid2->cellBackColor(0, 8), vbRgb(255, 0, 0));
    EXPECT_EQ(w->MSFlexGrid2->colWidth(15), 0);
    // The whole log is compared, so an extra call or a changed order fails too.
    EXPECT_EQ(posting->calls, QStringList({"LoadPaymentMethods", "LoadReceiptTypes D1 opening", "获取扫码支付接口设置",
                                           "获取电子发票接口设置"}));
}

TEST_F(FrontDeskOfficeTest, ChoosingAnOfficePreparesItsDepartment)
{
    office("02", "二号", 0, "D2");
    grant("02");
    building("甲路1");
    auto w = open();
    // Drops the calls made while opening, leaving those caused by the choice.
    posting->calls.clear();
    choose(*w, "01 一号管理处");
    EXPECT_EQ(w->mSession.department(), "D1");
    EXPECT_EQ(posting->calls, QStringList({"LoadReceiptTypes D1 refill", "LoadDepartmentStaff D1", "收费项目设置刷新"}));
    EXPECT_EQ(w->TreeView1->nodeCount(), 1);
    choose(*w, "02 二号");
    EXPECT_EQ(w->mSession.department(), "D2");
    EXPECT_EQ(w->TreeView1->nodeCount(), 0);
}

TEST_F(FrontDeskOfficeTest, OfficeWithoutDepartmentKeepsTreesAndLists)
{
    office("03", "三号", 0, QVariant());
    office("04", "四号", 0, "");
    office("05", "五号", 0, "D5");
    for (const char* g : {"03", "04", "05"}) grant(g);
    building("甲路1");
    auto w = open();
    choose(*w, "01 一号管理处");
    // The list is already filled, so 05 can still be chosen although its row is gone. With the
    // null and the empty department of 03 and 04, this makes three ways to end without a
    // department.
    exec("DELETE FROM 设置管理处 WHERE GYD_DH = '05'");
    for (const char* entry : {"03 三号", "04 四号", "05 五号"}) {
        messages_.clear();
        posting->calls.clear();
        choose(*w, entry);
        ASSERT_EQ(messages_.shown().size(), 1u) << entry;
        EXPECT_EQ(messages_.shown()[0].text, "管理处对应的部门没有设置，请检查！");
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        EXPECT_EQ(w->mSession.department(), "");
        // The one node is still the building of office 01: the failed choice clears the department
        // but leaves the tree as it was.
        EXPECT_EQ(w->TreeView1->nodeCount(), 1) << entry;
        EXPECT_TRUE(posting->calls.isEmpty());
    }
}

TEST_F(FrontDeskOfficeTest, FirstEntryForgetsTheTreesAndTheSameEntryKeepsThem)
{
    const qint64 b = building("甲路1");
    household(room(b, "101"), "王一");
    auto w = open();
    choose(*w, "01 一号管理处");
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    ASSERT_EQ(w->TreeView1->findNode(QStringLiteral("$%1").arg(b))->children(), 1);
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b))->childNode(0));
    ASSERT_FALSE(w->Text2[0]->text().isEmpty());

    // The same entry again (as the office locator does): payer cleared, nodes kept.
    w->Combo3_Click();
    EXPECT_TRUE(w->Text2[0]->text().isEmpty());
    EXPECT_FALSE(w->mSession.chosen().householdId);
    EXPECT_EQ(w->TreeView1->findNode(QStringLiteral("$%1").arg(b))->children(), 1);

    // Something to lose, so that the empty list after the next choice proves it was cleared.
    w->List5->AddItem("合并", 1);
    choose(*w, "-- 按部门收款处理");
    EXPECT_EQ(w->TreeView1->nodeCount(), 0);
    EXPECT_EQ(w->List5->ListCount(), 0);
    EXPECT_EQ(w->mSession.department(), "");
    choose(*w, "01 一号管理处");
    // Only the building is back. Its household node was forgotten and returns when the building is
    // clicked again.
    EXPECT_EQ(w->TreeView1->nodeCount(), 1);
}
