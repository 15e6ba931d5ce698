/*
 * Checks how the settlement screen fills itself step by step: offices, the tree of rooms and
 * households, the household's receivables and finally the classification with its totals and
 * panels. Each step depends on the one before, and openOnHousehold() walks through them up to the
 * listed rows. The tests also follow the posting button, which is off once rows are listed, on
 * after a valid classification and off again when an input changes.
 */
#include "SettlementFixture.h"

namespace {

class SettlementScreenTest : public SettlementFixture {};

TEST_F(SettlementScreenTest, OfficesAreTheDepartmentsThenTheGrantedNonCommercialOnes)
{
    office("02", "二号管理处", 0, "D2");
    office("03", "三号管理处", 1, "D1");
    office("04", "四号管理处", 2, "D2");
    office("05", "五号管理处", 1, "D2");
    // Office 01 appears twice in the list, once through the user's department and once through the
    // grant. Offices 03 and 05 have 1 as third argument and are left out, although one belongs to
    // D1 and the other is granted; 02 is neither.
    for (const char* code : {"01", "04", "05"}) grant(code);
    auto w = openSettlement();
    QStringList entries;
    for (int i = 0; i < w->Combo6->ListCount(); ++i) entries << w->Combo6->List(i);
    EXPECT_EQ(entries, QStringList({"01 一号管理处", "01 一号管理处", "04 四号管理处"}));

    // With this right the grants and the department no longer matter: 02 appears without a grant,
    // 01 just once, and the granted 04 is gone.
    currentUser().gProjectAuditRight = true;
    auto all = openSettlement();
    entries.clear();
    for (int i = 0; i < all->Combo6->ListCount(); ++i) entries << all->Combo6->List(i);
    EXPECT_EQ(entries, QStringList({"01 一号管理处", "02 二号管理处"}));
}

TEST_F(SettlementScreenTest, AnOfficeWithoutDepartmentKeepsTheTreeAndClearsTheChoice)
{
    office("02", "二号管理处", 0, QVariant());
    grant("02");
    auto w = openOnHousehold();
    // Counted while the earlier office's tree is open, so that a cleared or reloaded tree would
    // show as a different number.
    const int nodes = w->TreeView1->nodeCount();
    w->Combo6->setListIndex(w->Combo6->findText("02 二号管理处"));
    ASSERT_EQ(messages_.texts(), QStringList({"管理处对应的部门没有设置，请检查！"}));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(w->Combo6->ListIndex(), -1);
    EXPECT_EQ(w->TreeView1->nodeCount(), nodes);
    EXPECT_TRUE(w->mDeptCode.isEmpty());
}

TEST_F(SettlementScreenTest, RoomsByLengthThenTextWithEveryCurrentHousehold)
{
    const qint64 b = building("2");
    // Plain text order would give 10, 101, 2; length first gives 2, 10, 101. The suffix 室 must not
    // count towards the length, or 10室 would tie with 101 and come after it.
    const qint64 r101 = room(b, "101"), r10 = room(b, "10", "室"), r2 = room(b, "2");
    household(r101, "甲");
    household(r10, "乙");
    household(r10, "丙");
    household(r2, "丁");
    household(r2, "戊", "迁出");
    auto w = openSettlement();
    w->Combo6->setListIndex(0);
    TreeNode* node = w->TreeView1->findNode(QStringLiteral("$%1").arg(b));
    w->TreeView1->clickNode(node);
    // Room 10 has two households and so two nodes, while 戊, who has moved out, gets none.
    EXPECT_EQ(childTexts(node), QStringList({"2 丁", "10室 乙", "10室 丙", "101 甲"}));
    w->TreeView1->clickNode(node);
    EXPECT_EQ(node->children(), 4) << "a building's rooms are read once";
}

TEST_F(SettlementScreenTest, TheHouseholdsOwnRowsByItemAndMonthStriped)
{
    item("02", "水费", "5102");
    item("00", "电费", "5100");
    // Planted out of order on purpose of the sort: item comes before month, so both 物业费 rows
    // precede the 水费 row even though that shares the month 202402.
    receivable(householdId, "02", "202402", "5");
    receivable(householdId, "01", "202402", "120.5", "ZJ_SKRQ = '2024-02-03'");
    receivable(householdId, "01", "202401", "100", "ZJ_JZRQ = '2024-01-31'");
    receivable(householdId, "01", "202403", "7", "ZL_ID = 9");   // a lease's row
    receivable(householdId, "99", "202401", "7");                // no such item
    // A second household in the same room. Its row must not show, so the list goes by household
    // and not by room.
    const qint64 other = household(roomId, "赵六");
    receivable(other, "01", "202401", "1");

    auto w = openOnHousehold();
    const FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(g, 1), QStringList({"202401", "202402", "202402"}));
    EXPECT_EQ(column(g, 2), QStringList({"物业费", "物业费", "水费"}));
    EXPECT_EQ(column(g, 3), QStringList({"100.00", "120.50", "5.00"}));
    EXPECT_EQ(column(g, 4), QStringList({"", "2024-02-03", ""}));
    // OK stands on the row with a settlement date, not on the paid one, whose payment date is in
    // column 4.
    EXPECT_EQ(column(g, 5), QStringList({"OK", "", ""}));
    EXPECT_EQ(column(g, 7), QStringList({"5101", "5101", "5102"}));
    EXPECT_EQ(column(g, 8), QStringList({"01", "01", "02"}));
    EXPECT_EQ(g.colWidth(8), 0);
    EXPECT_EQ(g.colWidth(9), 0);
    // The tint falls on rows 1 and 3 and is checked at columns 2 and 7; row 2 and column 1 stay
    // plain.
    EXPECT_EQ(g.cellBackColor(1, 2), vbRgb(230, 240, 255));
    EXPECT_EQ(g.cellBackColor(3, 7), vbRgb(230, 240, 255));
    EXPECT_NE(g.cellBackColor(2, 2), vbRgb(230, 240, 255));
    EXPECT_NE(g.cellBackColor(1, 1), vbRgb(230, 240, 255));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_EQ(w->listedRows().size(), 3u);
}

TEST_F(SettlementScreenTest, ClassifyingTheWorkedExampleFillsTotalsLinesAndPanels)
{
    for (const char* month : {"202401", "202404", "202405", "202406"}) receivable(householdId, "01", month, "100");
    for (const char* month : {"202402", "202403"}) receivable(householdId, "01", month, "100", "ZJ_SKRQ = '2024-01-10'");
    auto w = openOnHousehold();
    classify(*w, QDate(2024, 3, 10), QDate(2024, 5, 20));
    EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList({"补收", "不变", "退款", "调整", "调整", "删除"}));
    // Collected, refunded and their difference: 100.00 for January, 100.00 for March, leaving
    // 0.00.
    EXPECT_EQ(QStringList({w->Text2[0]->text(), w->Text2[1]->text(), w->Text2[2]->text()}),
              QStringList({"100.00", "100.00", "0.00"}));
    const FlexGrid& lines = *w->MSFlexGrid2;
    // A header and four lines, of which the single collected item fills the first. Its amount is
    // kept as the plain value 100, unlike the 100.00 in the boxes.
    ASSERT_EQ(lines.rows(), 5);
    EXPECT_EQ(lines.textMatrix(1, 0), "物业费");
    EXPECT_EQ(lines.textMatrix(1, 1), "结账补收1号101 王五的物业费");
    EXPECT_EQ(lines.textMatrix(1, 5), "100");
    EXPECT_EQ(lines.textMatrix(1, 7), "5101");
    EXPECT_EQ(lines.textMatrix(1, 8), "01");
    EXPECT_EQ(w->Text6->text(), "1号101 王五");
    EXPECT_EQ(w->Text1[0]->text(), "结账处理退1号101 王五的物业费");
    EXPECT_EQ(QStringList({w->Text3[0]->text(), w->Text4[0]->text(), w->Text5[0]->text()}),
              QStringList({"5101", "物业费", "100.00"}));
    EXPECT_TRUE(w->Text1[1]->text().isEmpty());
    // What is posted as the classification's amounts is shown, not typed over; a line of the
    // user's own below the refund group stays editable.
    for (QLineEdit* shown : {w->Text2[0], w->Text2[1], w->Text2[2], w->Text5[0]}) EXPECT_TRUE(shown->isReadOnly()) << shown->objectName().toStdString();
    EXPECT_FALSE(w->Text5[1]->isReadOnly());
    EXPECT_FALSE(w->Picture1[0]->isHidden());
    EXPECT_FALSE(w->Picture1[1]->isHidden());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());

    // Changed inputs wait for a new classification.
    w->Check1->setChecked(true);
    EXPECT_FALSE(w->Command2->isEnabled());
    w->Command1_Click();
    EXPECT_TRUE(w->Command2->isEnabled());
    // Without clearing, the collected and refunded rows become unchanged, while adjustment and
    // deletion go on as before. The item and refund lines remain, with amounts of zero.
    EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList({"不变", "不变", "不变", "调整", "调整", "删除"}));
    EXPECT_EQ(w->MSFlexGrid2->textMatrix(1, 5), "0");
    EXPECT_EQ(w->Text5[0]->text(), "0.00");
    w->DTPicker1[1]->setDate(QDate(2024, 6, 1));
    EXPECT_FALSE(w->Command2->isEnabled());
}

TEST_F(SettlementScreenTest, TooManyGroupsRefusePostingAndHideThePanels)
{
    receivable(householdId, "01", "202401", "10");
    // Eight paid May items after a settlement date of 1 March make eight refund groups, one more
    // than the seven allowed. The single collected item stays within its own limit of four.
    for (int i = 0; i < 8; ++i) {
        const QString code = QStringLiteral("R%1").arg(i);
        item(code, "退" + code);
        receivable(householdId, code, "202405", "1", "ZJ_SKRQ = '2024-01-10'");
    }
    auto w = openOnHousehold();
    classify(*w, QDate(2024, 3, 1), QDate(2024, 3, 1));
    ASSERT_EQ(messages_.texts(), QStringList({"补收项目超过4项或退款项目超过7项，不能结账处理！"}));
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Picture1[0]->isHidden());
    EXPECT_TRUE(w->Picture1[1]->isHidden());
    // The total still counts all eight groups at 1 each, and the seventh line, index 6, is filled,
    // so the refusal comes without emptying what was worked out.
    EXPECT_EQ(w->Text2[1]->text(), "8.00");
    EXPECT_FALSE(w->Text1[6]->text().isEmpty());
}

} // namespace
