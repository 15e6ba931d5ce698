// The service acceptance screen's repair half, driven through its controls and handlers.
#include "ServiceFixture.h"

#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "service/DateTimePanel.h"
#include "service/ServiceTextBox.h"
#include "service/frm服务受理.h"
#include "service/repairs/RepairTaskSheet.h"
#include "shell/PrintFormatsHandOff.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Opens the real screen on the fixture's database and calls its handlers directly, then checks
// controls, scripted messages and stored rows. Most tests add their orders before open(), because
// the lists are filled when the screen is constructed.
class ServiceScreenTest : public ServiceFixture {
protected:
    // Each call builds a new screen that reads the data as it stands at that moment. The caller
    // owns it, and leaving the scope closes it.
    std::unique_ptr<frm服务受理> open() { return std::make_unique<frm服务受理>(); }
    static QStringList entries(const ComboBox& c)
    {
        QStringList list;
        for (int i = 0; i < c.ListCount(); ++i) list << c.List(i);
        return list;
    }
    // Makes the row current and then runs the click handler, which loads the order of that row.
    // Row 0 holds the headers, so orders start at 1.
    static void clickRow(frm服务受理& s, int row)
    {
        s.MSFlexGrid1->setRow(row);
        s.MSFlexGrid1_Click();
    }
    // A new order typed and saved.
    static void newOrder(frm服务受理& s, const QString& reporter, const QString& content)
    {
        s.Command3_Click();
        s.Text1[1]->setText(reporter);
        s.Text1[4]->setText(content);
        s.Command4_Click();
    }
};

// The fill of the start-up lists is a fixed sequence: offices, then staff, then the status bars.
// The second half breaks the staff query to show which steps were done before it and which are
// left out.
TEST_F(ServiceScreenTest, StartUpFillsListsAndAFailingStaffQueryEndsIt)
{
    {
        auto s = open();
        EXPECT_EQ(entries(*s->Combo2), QStringList({"张敏", " 李强 "}));
        EXPECT_EQ(s->Combo2->currentText(), " 李强 ");   // trimmed names compared
        EXPECT_EQ(s->Combo20->ListIndex(), 1);
        EXPECT_EQ(s->StatusBar2->panelText(2), "一处 ");
        EXPECT_EQ(s->StatusBar20->panelText(4), "管理处经理 ");
        EXPECT_EQ(s->DTPicker1[0]->date(), QDate(2026, 3, 15));
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
        // Switches to the other half of the screen, so that the activation after it has something
        // to switch back.
        s->Command15_Click();
        EXPECT_TRUE(s->Picture11->isVisibleTo(s.get()));
        s->Form_Activate();   // coming back from another window
        EXPECT_TRUE(s->Picture10->isVisibleTo(s.get()));
        EXPECT_FALSE(s->Picture11->isVisibleTo(s.get()));
    }
    // The first screen is already closed here. With the staff table gone, the new one must report
    // a single information message and still open, with an empty staff list and the offices
    // already in place.
    exec("DROP TABLE 员工档案");
    auto s = open();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(s->Combo2->ListCount(), 0);
    EXPECT_EQ(s->StatusBar2->panelText(2), "");   // the sequence ended before the status bars
    EXPECT_EQ(entries(*s->Combo3).size(), 2);     // the office list came first
}

// Without the right the user sees the offices of the own department D1; with it the mixed office
// 02 of D2 is added. The commercial office 05 appears in neither list.
TEST_F(ServiceScreenTest, OfficesFollowTheRepairReceptionRight)
{
    struct Case {
        bool right;
        QStringList offices;
    } cases[] = {{false, {"01 一号苑", "10 十号苑"}}, {true, {"01 一号苑", "02 二号苑", "10 十号苑"}}};
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '02')");   // grants play no part
    for (const Case& c : cases) {
        // The right stays in the database for the rest of the test, so the case without it has to
        // come first.
        if (c.right) grantRepairReception();
        auto s = open();
        EXPECT_EQ(entries(*s->Combo3), c.offices);
        // mOffices runs parallel to the entries of Combo3, which is how a chosen index leads to
        // the address and telephone of the office.
        ASSERT_EQ(s->mOffices.size(), size_t(c.offices.size()));
        EXPECT_EQ(s->mOffices[0].address, "阳光路1号");
        EXPECT_EQ(s->mOffices[0].telephone, "5550001");
        EXPECT_EQ(s->Combo3->ListIndex(), 0);
    }
}

TEST_F(ServiceScreenTest, TheAddressTreeLoadsRoomsOnceAndTakesARoom)
{
    auto s = open();
    KeyedTree& tree = *s->TreeView1;
    ASSERT_EQ(tree.nodeCount(), 3);
    EXPECT_EQ(tree.nodes()[1]->text(), "9号楼东");
    EXPECT_EQ(tree.nodes()[2]->text(), "10号楼");
    // A building's node key is "$" followed by its L_ID.
    TreeNode* building = tree.findNode("$" + QString::number(building9));
    s->TreeView1_NodeClick(building);
    ASSERT_EQ(building->children(), 2);
    EXPECT_EQ(building->childNode(0)->text(), "101室 [陈一]");
    EXPECT_EQ(building->childNode(1)->text(), "102 []");
    // Rooms are read at the first click on a building. The statement counter shows that the second
    // click sends nothing, which the unchanged number of children alone could not prove.
    const qint64 before = db().statementsSent();
    s->TreeView1_NodeClick(building);
    EXPECT_EQ(db().statementsSent(), before);
    EXPECT_EQ(building->children(), 2);

    // Shown by hand so that its disappearance after the click on a room can be checked.
    s->Picture3->show();
    s->TreeView1_NodeClick(building->childNode(0));
    EXPECT_EQ(s->Text1[1]->text(), "陈一");
    EXPECT_EQ(s->Text1Tag[1], QString::number(household101));
    EXPECT_EQ(s->Text1[2]->text(), "9号楼东101室");
    EXPECT_EQ(s->Text1Tag[2], QString::number(room101));
    EXPECT_EQ(s->Text1[3]->text(), "021-1  139");
    EXPECT_FALSE(s->Picture3->isVisibleTo(s->Picture10));

    // Room 102 has no household, so name, household id and telephone of the room chosen before
    // must be cleared. If they stayed, the order would join this address to 陈一.
    s->TreeView1_NodeClick(building->childNode(1));
    EXPECT_EQ(s->Text1[1]->text(), "");
    EXPECT_EQ(s->Text1Tag[1], "");
    EXPECT_EQ(s->Text1[2]->text(), "9号楼东102");
    EXPECT_EQ(s->Text1[3]->text(), "");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ServiceScreenTest, TwoCurrentHouseholdsInOneRoomMakeOneNode)
{
    // Two households without a 迁出 note share the room. The tree must make one node, named after
    // the household stored first, and opening the building must raise no message.
    addHousehold(room102, "乙", "", "");
    addHousehold(room102, "甲", "", "");
    auto s = open();
    TreeNode* building = s->TreeView1->findNode("$" + QString::number(building9));
    s->TreeView1_NodeClick(building);
    ASSERT_EQ(building->children(), 2);
    EXPECT_EQ(building->childNode(1)->text(), "102 [乙]");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ServiceScreenTest, ButtonsAndOptionPairsSteerEachOther)
{
    auto s = open();
    for (int i = 0; i < 9; ++i) {
        // The address button belongs to fields 1 to 3, reporter, address and telephone; focus in
        // one of the other fields hides it.
        s->Text1_GotFocus(i);
        EXPECT_EQ(s->Command1->isVisibleTo(s.get()), i >= 1 && i <= 3) << i;
    }
    s->Text1[7]->setText("冰箱");
    s->Text1Tag[7] = "5";
    // setChecked does not emit clicked, so the test calls the handler itself, as it does wherever
    // it sets an option.
    s->Option2[1]->setChecked(true);
    s->Option2_Click(1);
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_FALSE(s->Command17->isVisibleTo(s.get()));
    // The second choice hides the equipment button and must also drop the equipment already
    // chosen, both the visible name and the id kept in the tag. Going back brings the button back.
    EXPECT_EQ(s->Text1[7]->text(), "");
    EXPECT_EQ(s->Text1Tag[7], "");
    s->Option2[0]->setChecked(true);
    s->Option2_Click(0);
    EXPECT_TRUE(s->Option3[0]->isChecked());
    EXPECT_TRUE(s->Command17->isVisibleTo(s.get()));
}

TEST_F(ServiceScreenTest, TheDateTimePicker)
{
    auto s = open();
    DateTimePanel& p = *s->Picture4;
    // Empty field: nothing chosen, "确定" writes the empty text back.
    s->Text1[0]->clear();
    s->Text1[5]->setText("2026-03-20 09:00");
    // Opens the panel for the report time, field 0. Command10 does the same for the appointment,
    // field 5, and Command7 writes the panel's text into the field it was opened for.
    s->Command9_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_FALSE(p.secondPage());
    EXPECT_EQ(p.Label3[0]->text(), "00");
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(p.hourSelected(i));
    s->Command7_Click();
    EXPECT_EQ(s->Text1[0]->text(), "");
    EXPECT_FALSE(p.isVisibleTo(s->Picture10));

    // A date only, from an empty field: hour and minute "00".
    s->Command9_Click();
    p.MonthView1_DateClick(QDate(2026, 3, 18));
    EXPECT_EQ(p.Text3->text(), "2026-03-18 00:00");

    // 14:45 opens on the second page; a page switch and an hour keep the remembered cell.
    s->Text1[0]->setText("2026-03-16 14:45");
    s->Command9_Click();
    // The minute is the start of the page plus the cell: 45 = 30 + 15, so cell 15 is marked on the
    // second page and minutePage is 1.
    EXPECT_TRUE(p.secondPage());
    EXPECT_TRUE(p.hourSelected(14));
    EXPECT_TRUE(p.minuteSelected(15));
    EXPECT_EQ(p.minutePage, 1);
    p.Label4_Click(1);
    EXPECT_FALSE(p.secondPage());
    EXPECT_FALSE(p.minuteSelected(15));
    // The hour is chosen while the first page shows, so the remembered cell 15 now counts from 0
    // and gives 09:15. Back on the second page the same cell is marked again, and cell 2 there
    // gives 30 + 2 = 32.
    p.Label2_Click(9);
    EXPECT_EQ(p.Text3->text(), "2026-03-16 09:15");
    p.Label4_Click(0);
    EXPECT_TRUE(p.minuteSelected(15));
    p.Label3_Click(2);
    EXPECT_EQ(p.Text3->text(), "2026-03-16 09:32");

    // "确定" on the report time fills an empty appointment, never a filled one.
    s->Command7_Click();
    EXPECT_EQ(s->Text1[0]->text(), "2026-03-16 09:32");
    EXPECT_EQ(s->Text1[5]->text(), "2026-03-20 09:00");
    s->Text1[5]->clear();
    s->Command9_Click();
    s->Command7_Click();
    EXPECT_EQ(s->Text1[5]->text(), "2026-03-16 09:32");
    // Opened for the appointment, the panel takes over 09:32 from it. The new hour gives 10:32 and
    // is written to field 5 alone; the report time keeps its value.
    s->Command10_Click();
    EXPECT_EQ(p.field, 5);
    p.Label2_Click(10);
    s->Command7_Click();
    EXPECT_EQ(s->Text1[5]->text(), "2026-03-16 10:32");
    EXPECT_EQ(s->Text1[0]->text(), "2026-03-16 09:32");

    // A text that is no date brings a message but does not stop the panel: it opens on the first
    // page with the clock's day selected.
    s->Text1[0]->setText("明天上午");
    s->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"日期时间非法"}));
    EXPECT_FALSE(p.secondPage());
    EXPECT_EQ(p.MonthView1->selectedDate(), QDate(2026, 3, 15));
}

TEST_F(ServiceScreenTest, ANewOrderIsCheckedNumberedStoredAndLoaded)
{
    auto s = open();
    // The same button starts and cancels a new order, and its caption tells which it will do next.
    // Starting sets both times from the clock and shows a placeholder where the number will stand.
    s->Command3_Click();
    EXPECT_EQ(s->Command3->text(), "取消");
    EXPECT_EQ(s->Text1[0]->text(), "2026-03-15 10:30");
    EXPECT_EQ(s->Text1[5]->text(), "2026-03-15 10:30");
    EXPECT_EQ(s->Text1[6]->text(), "<保存时自动生成>");
    EXPECT_TRUE(s->Command4->isEnabled());
    EXPECT_FALSE(s->Command5->isEnabled());
    // Three attempts, three messages. The reporter is checked before the content, so filling in
    // only the content still asks for the reporter. A single blank passes as a reporter, and only
    // then is the missing content reported.
    s->Command4_Click();
    s->Text1[4]->setText("漏水");
    s->Command4_Click();
    s->Text1[1]->setText(" ");
    s->Text1[4]->clear();
    s->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入报修人", "请输入报修人", "请输入报修内容"}));
    EXPECT_EQ(count("PG派工单"), 0);

    s->Text1[4]->setText("漏水");
    // This appointment is no date, so storing fails. No row may be left behind, and the caption
    // still reads 取消, so the user can correct the text and try again.
    s->Text1[5]->setText("下周");
    messages_.clear();
    s->Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("出现错误\r\n-2147217913 ")) << messages_.texts()[0].toStdString();
    EXPECT_EQ(count("PG派工单"), 0);
    EXPECT_EQ(s->Command3->text(), "取消");

    s->Text1[5]->setText("  ");   // blanks only: Null for a new order
    s->Check1->setChecked(true);
    s->Command4_Click();
    // After a successful store the screen leaves new mode, shows the number and adds the order to
    // the list as loaded, which is why the dispatch and print buttons are enabled without a click
    // on the row.
    ASSERT_EQ(count("PG派工单"), 1);
    EXPECT_EQ(s->Command3->text(), "新报修");
    EXPECT_EQ(s->Text1[6]->text(), "00000001");
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 1), "00000001");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 6), "2026/03/15 10:30");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 9), "");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 12), "否");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 16), "01");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 22), "1");
    // Column 24 holds the row's ID.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 24), db().scalar("SELECT ID FROM PG派工单").toString());
    EXPECT_TRUE(s->Command12->isEnabled());
    EXPECT_TRUE(s->Command5->isEnabled());

    // A second "确定" rewrites the same order; the office stays as stored.
    s->Combo3->setListIndex(1);
    s->Text1[4]->setText("漏水严重");
    s->Command4_Click();
    EXPECT_EQ(count("PG派工单"), 1);
    EXPECT_EQ(db().scalar("SELECT 报修内容 FROM PG派工单").toString(), "漏水严重");
    EXPECT_EQ(db().scalar("SELECT 管理处 FROM PG派工单").toString(), "01");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 7), "漏水严重");

    // An update with a time that is no date is refused.
    s->Text1[0]->setText("  ");
    messages_.clear();
    s->Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("出现错误"));
    EXPECT_EQ(db().scalar("SELECT 报修时间 FROM PG派工单").toString(), "2026-03-15 10:30:00");
}

TEST_F(ServiceScreenTest, CancellingWithAnEmptyListKeepsTheTextsAndStoresNothing)
{
    auto s = open();
    s->Command3_Click();
    s->Text1[1]->setText("陈一");
    s->Text1[4]->setText("漏水");
    // With no order in the list there is none to load after cancelling, so the typed texts stay.
    // The save that follows has neither a new order nor a loaded one and does nothing, not even
    // show a message.
    s->Command3_Click();
    EXPECT_EQ(s->Command3->text(), "新报修");
    EXPECT_EQ(s->Text1[1]->text(), "陈一");
    s->Command4_Click();
    EXPECT_EQ(count("PG派工单"), 0);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ServiceScreenTest, AFailureAfterTheStoreLeavesOneOrderAndEndsNewMode)
{
    auto s = open();
    // The list row cannot be read back: the insert does not write this column, the read does.
    exec("ALTER TABLE PG派工单 RENAME COLUMN 确认时间 TO 确认时间旧");
    newOrder(*s, "陈一", "漏水");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("出现错误"));
    EXPECT_EQ(count("PG派工单"), 1);
    EXPECT_EQ(s->Command3->text(), "新报修");
    EXPECT_EQ(s->Text1[6]->text(), "00000001");
    s->Command4_Click();   // rewrites that order, stores no second one
    EXPECT_EQ(count("PG派工单"), 1);
}

TEST(RepairRowHeight, GrowsByWholeHeaderRowsAndNeverShrinks)
{
    // 7400 in a width of 3000 needs three lines, so 3 × 300 = 900. In the last case two lines
    // would need 600, but the row is already 900 high and keeps that height.
    EXPECT_EQ(RepairRowHeight(7400, 3000, 300, 300), 900);
    EXPECT_EQ(RepairRowHeight(3000, 3000, 300, 300), 300);
    EXPECT_EQ(RepairRowHeight(2000, 3000, 300, 900), 900);
    EXPECT_EQ(RepairRowHeight(3100, 3000, 300, 900), 900);
}

TEST(RepairListCells, TimesShowInTheListFormAndOthersAsStored)
{
    // Dates are accepted with one-digit parts and without a time, which then shows as 00:00;
    // seconds are dropped. A text with an impossible day, hour or minute is shown unchanged and
    // not moved to a neighbouring date.
    const std::pair<QString, QString> cases[] = {
        {"2026-03-15 10:30:59", "2026/03/15 10:30"},
        {"2024-02-29 00:00:00", "2024/02/29 00:00"},
        {"2026/3/5 9:05", "2026/03/05 09:05"},
        {"2026-03-05", "2026/03/05 00:00"},
        {"2026-02-30 10:00:00", "2026-02-30 10:00:00"},   // no such day
        {"2026-03-15 24:00:00", "2026-03-15 24:00:00"},
        {"2026-03-15 10:61:00", "2026-03-15 10:61:00"},
        {"2026-0a-15 10:30:00", "2026-0a-15 10:30:00"},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        service::RepairOrder o;
        o.reportTime = stored;
        EXPECT_EQ(RepairListCells(o, 1)[6], shown) << stored.toStdString();
    }
}

TEST_F(ServiceScreenTest, ListWidthsFollowAFontChange)
{
    addOrder("00000001", "D1", "2026-03-15 10:30:00");
    auto s = open();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    const int before = s->MSFlexGrid1->colWidth(6);
    QFont larger = s->MSFlexGrid1->font();
    // Three times the size makes the difference clear. The next fill must measure with the grid's
    // present font; widths kept from the first fill would leave the column as it was.
    larger.setPointSizeF(larger.pointSizeF() * 3);
    s->MSFlexGrid1->setFont(larger);
    s->Command2_Click();
    EXPECT_GT(s->MSFlexGrid1->colWidth(6), before);
}

TEST_F(ServiceScreenTest, AClickLoadsTheRowAndSetsTheButtons)
{
    const qint64 open1 = addOrder("00000001", "D1", "2026-03-02 09:00:00");
    addOrder("00000002", "D1", "2026-03-03 09:00:00", "2026-03-03 10:00:00");
    // Gives the first order a source, part, office, warranty and address ids that differ from the
    // screen's starting state, so that each control checked below must have been set by the click.
    exec("UPDATE PG派工单 SET 报修来源 = '其他', 报修部位 = '楼道', 管理处 = '10', 保修 = 1, ZH_ID = ?, 室ID = ? WHERE ID = ?",
         {household101, room101, open1});
    // Sets the closing date while 是否销单 stays 0; the row still counts as closed. Office 99 is not
    // in the office list.
    exec("UPDATE PG派工单 SET 管理处 = '99', 销单日期 = '2026-03-04 00:00:00' WHERE 编号 = '00000002'");
    auto s = open();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(2, 1), 0);   // closed: no colour
    // Rows in the list are not enough: until one is clicked no order is loaded, and the four
    // buttons stay disabled.
    for (QPushButton* b : {s->Command4, s->Command5, s->Command12, s->Command13}) EXPECT_FALSE(b->isEnabled());

    clickRow(*s, 1);
    EXPECT_TRUE(s->Option2[1]->isChecked());
    EXPECT_TRUE(s->Option3[1]->isChecked());
    EXPECT_TRUE(s->Check1->isChecked());
    EXPECT_EQ(s->Combo3->Text(), "10 十号苑");
    EXPECT_EQ(s->Text1Tag[1], QString::number(household101));
    EXPECT_EQ(s->Text1[6]->text(), "00000001");
    EXPECT_TRUE(s->Command4->isEnabled());
    EXPECT_TRUE(s->Command12->isEnabled());
    EXPECT_TRUE(s->Command13->isEnabled());

    clickRow(*s, 2);   // dispatched and closed; its office is not listed
    // An office missing from the list leaves the combo box on the choice made for the row before.
    EXPECT_EQ(s->Combo3->Text(), "10 十号苑");
    EXPECT_FALSE(s->Command4->isEnabled());
    EXPECT_FALSE(s->Command12->isEnabled());
    EXPECT_FALSE(s->Command13->isEnabled());
    // Printing stays possible for a dispatched and closed order, while editing, dispatch and
    // voiding are shut off.
    EXPECT_TRUE(s->Command5->isEnabled());

    // A fill unloads the order: the four buttons wait for the next click.
    s->Command2_Click();
    for (QPushButton* b : {s->Command4, s->Command5, s->Command12, s->Command13}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(s->loadedOrder());
}

TEST_F(ServiceScreenTest, FilterMessagesKeepTheList)
{
    addOrder("00000001", "D1", "2026-03-02 09:00:00");
    auto s = open();
    // Options 2 and 3 filter by source and by reporter. With nothing chosen or typed for them, the
    // query stops at a message and the list keeps its one order below the header.
    s->Option1[2]->setChecked(true);
    s->Command2_Click();
    s->Option1[3]->setChecked(true);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择报修来源", "请输入报修人"}));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    s->Text2->setText("王五");
    s->Command2_Click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
}

TEST_F(ServiceScreenTest, DispatchAndVoidActOnTheLoadedOrder)
{
    addOrder("00000001", "D1", "2026-03-02 09:00:00");
    addOrder("00000002", "D1", "2026-03-03 09:00:00");
    auto s = open();
    clickRow(*s, 1);
    s->MSFlexGrid1->setRow(2);   // another current row: the loaded order still counts
    s->Command12_Click();
    // Dispatch goes to the order loaded by the click, with the clock's time, and leaves the order
    // of the current grid row untouched. The colour likewise appears on row 1 and not on row 2.
    EXPECT_EQ(db().scalar("SELECT 派工日期 FROM PG派工单 WHERE 编号 = '00000001'").toString(), "2026-03-15 10:30:00");
    EXPECT_TRUE(db().scalar("SELECT 派工日期 FROM PG派工单 WHERE 编号 = '00000002'").isNull());
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(1, 0), vbRgb(206, 250, 247));
    EXPECT_FALSE(s->Command4->isEnabled());
    EXPECT_FALSE(s->Command12->isEnabled());

    // Voiding asks first. The answer No must leave 撤消时间 Null; after Yes the current user's name is
    // stored and the button is disabled.
    messages_.answer(vb::vbNo);
    s->Command13_Click();
    EXPECT_TRUE(db().scalar("SELECT 撤消时间 FROM PG派工单 WHERE 编号 = '00000001'").isNull());
    messages_.answer(vb::vbYes);
    s->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要作废这份派工单", "确认要作废这份派工单"}));
    EXPECT_EQ(db().scalar("SELECT 撤消人 FROM PG派工单 WHERE 编号 = '00000001'").toString(), "李强");
    EXPECT_FALSE(s->Command13->isEnabled());
    // The voided order leaves the list at the next fill, so the second order moves up to row 1.
    s->Command2_Click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 1), "00000002");
}

TEST_F(ServiceScreenTest, AnOrderChangedElsewhereAfterTheFillIsNotOverwritten)
{
    // Each case pairs a change made by another connection with an action of this screen that it
    // rules out: dispatch after dispatch, void after void, edit after dispatch.
    struct Case {
        const char* elsewhere;
        std::function<void(frm服务受理&)> here;
    } cases[] = {
        {"UPDATE PG派工单 SET 派工日期 = '2026-03-15 10:00:00'", [](frm服务受理& s) { s.Command12_Click(); }},
        {"UPDATE PG派工单 SET 撤消时间 = '2026-03-15 10:00:00', 撤消人 = '张敏'",
         [](frm服务受理& s) {
             // The functions in this table capture nothing, so they reach the message script
             // through current() and not through the fixture's member.
             MessageScript::current()->answer(vb::vbYes);
             s.Command13_Click();
         }},
        {"UPDATE PG派工单 SET 派工日期 = '2026-03-15 10:00:00'",
         [](frm服务受理& s) {
             s.Text1[4]->setText("改过");
             s.Command4_Click();
         }},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM PG派工单");
        addOrder("00000001", "D1", "2026-03-02 09:00:00");
        // The order has to be loaded before the other connection changes it. The screen then still
        // shows it as open with its buttons enabled, and only the update itself can notice that
        // the row has moved on.
        auto s = open();
        clickRow(*s, 1);
        {
            auto other = Db::open(connectionString());
            other->exec(QString::fromUtf8(c.elsewhere));
        }
        messages_.clear();
        c.here(*s);
        EXPECT_TRUE(messages_.texts().contains("该派工单已被其他用户派工或作废，请重新查询！"))
            << c.elsewhere << messages_.texts().join('|').toStdString();
        EXPECT_EQ(db().scalar("SELECT 报修内容 FROM PG派工单").toString(), "漏水");
        // The expected values come from the other side's statement: its name and its time of
        // 10:00:00 must remain, not 李强 and not the clock's 10:30:00. Columns it did not touch must
        // still be empty.
        EXPECT_EQ(db().scalar("SELECT COALESCE(撤消人, '') FROM PG派工单").toString(),
                  QString::fromUtf8(c.elsewhere).contains("张敏") ? "张敏" : "");
        EXPECT_EQ(db().scalar("SELECT COALESCE(派工日期, '') FROM PG派工单").toString(),
                  QString::fromUtf8(c.elsewhere).contains("派工日期") ? "2026-03-15 10:00:00" : "");
        EXPECT_FALSE(s->loadedOrder());   // the list was filled again
    }
}

TEST_F(ServiceScreenTest, TheEquipmentPanel)
{
    exec("INSERT INTO 业主套内设备清单 (ZH_ID, 名称, 形式, 维修次数, 维修单位) VALUES (?, 'A<B 柜', '租赁', 2, '维修一队')",
         {household101});
    auto s = open();
    // The household is taken from the tag of the reporter field, which is empty at first, so the
    // button answers with a message and opens nothing.
    s->Command17_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"无业户"}));
    EXPECT_FALSE(s->Picture5->isVisibleTo(s->Picture10));

    s->Text1Tag[1] = QString::number(household101);
    // Opened by hand to show that the equipment panel closes the address tree when it appears.
    s->Picture3->show();
    s->Command17_Click();
    EXPECT_FALSE(s->Picture3->isVisibleTo(s->Picture10));
    EXPECT_TRUE(s->Picture5->isVisibleTo(s->Picture10));
    ASSERT_EQ(s->TreeView2->nodeCount(), 1);
    TreeNode* node = s->TreeView2->nodes()[0];
    // Name, form in angle brackets, repair count in square brackets. The name contains a "<" of
    // its own, so it could not be recovered reliably by cutting the label at that sign.
    EXPECT_EQ(node->text(), "A<B 柜 <租赁> [2]");
    s->Command17_Click();
    EXPECT_FALSE(s->Picture5->isVisibleTo(s->Picture10));
    const qint64 before = db().statementsSent();
    s->Command17_Click();   // the same household: not read again
    EXPECT_EQ(db().statementsSent(), before);
    s->TreeView2_NodeClick(node);
    EXPECT_EQ(s->Text1[7]->text(), "A<B 柜");
    EXPECT_EQ(s->Text1[8]->text(), "维修一队");
    // The key is one leading character followed by the id of the piece, and the id goes into the
    // tag of the equipment field.
    EXPECT_EQ(s->Text1Tag[7], node->key().mid(1));
    EXPECT_FALSE(s->Picture5->isVisibleTo(s->Picture10));
}

TEST_F(ServiceScreenTest, PrintingGoesToTheDepartmentsFormatOrToTheTaskSheet)
{
    addOrder("00000007", "D1", "2026-03-02 09:00:00");
    std::vector<PrintFormatRequest> requests;
    std::vector<RepairTaskSheetFill> sheets;
    bool hasFormat = false;
    // The return value tells the screen whether the department has a print format of its own.
    // False sends the order on to the task sheet; true ends the printing there.
    ShowPrintFormats = [&](const PrintFormatRequest& r) {
        requests.push_back(r);
        return hasFormat;
    };
    ShowRepairTaskSheet = [&](const RepairTaskSheetFill& f) { sheets.push_back(f); };
    // Both hooks are global and refer to local variables of this test. The guard is declared after
    // those variables and so runs before they are destroyed, also when an assertion leaves the
    // test early.
    const auto restore = qScopeGuard([] {
        ShowPrintFormats = nullptr;
        ShowRepairTaskSheet = nullptr;
    });
    auto s = open();
    clickRow(*s, 1);
    // Line breaks in the content are turned into blanks before printing, and the text box itself
    // shows the result afterwards.
    s->Text1[4]->setText("水管\n漏水");
    s->Command5_Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].windowName, "frm服务受理");
    ASSERT_EQ(requests[0].documents.size(), 1u);
    EXPECT_EQ(requests[0].documents[0].headerValues, QVariantList({"00000007"}));
    EXPECT_EQ(requests[0].documents[0].listCondition, "");
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].label2[20], "00000007");
    // The stored order has no office, so the sheet takes the one selected in Combo3, the first in
    // the list.
    EXPECT_EQ(sheets[0].label1[84], "一号苑");
    EXPECT_EQ(s->Text1[4]->text(), "水管 漏水");

    hasFormat = true;
    s->Command5_Click();
    // The format handled this print, so the count of sheets stays at one.
    EXPECT_EQ(sheets.size(), 1u);

    // Prints the blank sheet: it goes straight to the task sheet although a format exists, and its
    // number field is empty. It needs a chosen office; with none selected a message appears and no
    // sheet is handed over.
    s->Command11_Click();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].label2[20], "");
    s->Combo3->setCurrentIndex(-1);
    s->Command11_Click();
    EXPECT_EQ(sheets.size(), 2u);
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("9 "));
}

} // namespace
