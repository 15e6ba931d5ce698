// The service screen's complaint page, driven through its controls and handlers.
#include "ServiceFixture.h"

#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "service/DateTimePanel.h"
#include "service/ServiceTextBox.h"
#include "service/frm服务受理.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the complaint page by setting its controls and calling its click handlers directly, then
// checks the controls, the recorded messages and the stored rows. A complaint starts with
// Command30, is filled in by hand or from a household in the tree, and is stored with Command40.
// Command20 refills the grid and Command130 voids the grid's current row. Expected times rest on
// the fixture's clock standing at 2026-03-15 10:30.
class ComplaintScreenTest : public ServiceFixture {
protected:
    // The form fills its grid while it is being constructed, so rows a test expects there at the
    // start must be inserted before this call.
    std::unique_ptr<frm服务受理> open() { return std::make_unique<frm服务受理>(); }
    // The override must call the base SetUp itself. The rows added here supply the entries of
    // Combo40 and Combo50.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        exec("INSERT INTO 投诉类别 (编号, 类别) VALUES ('01', '服务态度')");
        exec("INSERT INTO 投诉类别 (编号, 类别) VALUES ('02', '维修质量')");
        exec("INSERT INTO 投诉方式 (编号, 方式) VALUES ('01', '来电')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        // Without a house nature the household lookup finds nothing, and clicking a room in the
        // tree could not fill in the entry.
        exec("UPDATE 室表 SET 房屋性质 = '01' WHERE S_ID = ?", {room101});
        exec("UPDATE 业主表 SET 联系方式 = '13900000001' WHERE ZH_ID = ?", {household101});
    }
    // The click comes first because it opens the new entry and sets its time and placeholder
    // number; the texts then go into that entry.
    static void typeComplaint(frm服务受理& s, const QString& who, const QString& what)
    {
        s.Command30_Click();
        s.Text10[1]->setText(who);
        s.Text10[4]->setText(what);
    }
};

TEST_F(ComplaintScreenTest, OfficesOfTheDepartmentAndAHouseholdTakenFromTheTree)
{
    auto s = open();
    QStringList offices;
    for (int i = 0; i < s->Combo30->ListCount(); ++i) offices << s->Combo30->List(i);
    EXPECT_EQ(offices, QStringList({"01 一号苑", "05 商铺", "10 十号苑"}));   // any kind, by code
    TreeNode* building = s->TreeView10->findNode("$" + QString::number(building9));
    ASSERT_TRUE(building);
    // Room nodes are reached only after the click on their building, so a test has to click the
    // building before it asks for a child.
    s->TreeView10_NodeClick(building);
    ASSERT_EQ(building->children(), 1);   // 102 has no current household
    TreeNode* room = building->childNode(0);
    // The key holds both ids, room first and household after the blank, so one click identifies
    // the two.
    EXPECT_EQ(room->key(), "@" + QString::number(room101) + " " + QString::number(household101));
    EXPECT_EQ(room->text(), "101室 陈一");
    // Shown beforehand so that the click on the room can be seen to hide it. The form itself is
    // never shown, hence isVisibleTo in the check below rather than isVisible.
    s->Picture30->show();
    s->TreeView10_NodeClick(room);
    EXPECT_EQ(s->Text10[1]->text(), "陈一");
    EXPECT_EQ(s->Text10[2]->text(), "9号楼东101室");
    EXPECT_EQ(s->Text10[3]->text(), "13900000001");
    EXPECT_FALSE(s->Picture30->isVisibleTo(s->Picture11));
}

TEST_F(ComplaintScreenTest, ANewComplaintIsCheckedStoredWithItsRoomAndListed)
{
    auto s = open();
    typeComplaint(*s, "", "");
    EXPECT_EQ(s->Text10[0]->text(), "2026-03-15 10:30");
    EXPECT_EQ(s->Text10[5]->text(), "<保存时自动生成>");
    // Voiding is off while an unsaved entry is open and comes back once it is stored.
    EXPECT_FALSE(s->Command130->isEnabled());
    // Each attempt stops at the first missing field. One field is filled between the clicks, so
    // four clicks give four different messages in a fixed order and store nothing.
    s->Command40_Click();
    s->Text10[1]->setText("陈一");
    s->Command40_Click();
    s->Text10[4]->setText("楼道灯不亮");
    s->Command40_Click();
    s->Combo40->setListIndex(1);
    s->Command40_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入投诉人", "请输入投诉内容", "请选择投诉类别！", "请选择投诉方式！"}));
    EXPECT_EQ(count("投诉信息"), 0);

    TreeNode* building = s->TreeView10->findNode("$" + QString::number(building9));
    s->TreeView10_NodeClick(building);
    s->TreeView10_NodeClick(building->childNode(0));
    s->Text10[4]->setText("楼道灯不亮");
    s->Combo50->setListIndex(0);
    s->Command40_Click();
    ASSERT_EQ(count("投诉信息"), 1);
    const Row row = *db().queryOne("SELECT * FROM 投诉信息");
    EXPECT_EQ(row.text("投诉编号"), "00000001");
    // Only the name is stored; the combo entry reads "02 维修质量".
    EXPECT_EQ(row.text("投诉类别"), "维修质量");
    EXPECT_EQ(row.text("投诉方式"), "来电");
    // The test chose no office or room in a control: both come from the household picked in the
    // tree.
    EXPECT_EQ(row.text("管理处代号"), "01");
    EXPECT_EQ(row.toLongLong("S_ID"), room101);
    EXPECT_EQ(row.text("投诉时间"), "2026-03-15 10:30:00");
    EXPECT_EQ(row.text("处理状态"), "尚未受理");
    EXPECT_EQ(s->Command30->text(), "新投诉");
    EXPECT_TRUE(s->Command130->isEnabled());
    // One header row and the new complaint.
    ASSERT_EQ(s->MSFlexGrid11->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid11->textMatrix(1, 4), "2026-03-15 10:30:00");
    EXPECT_EQ(s->MSFlexGrid11->cellBackColor(1, 1), vbRgb(255, 254, 206));

    // The listed time reads back as the same time on an update.
    s->Text10[4]->setText("楼道灯仍不亮");
    // The entry is already stored, so the same button now updates that complaint.
    s->Command40_Click();
    EXPECT_EQ(db().scalar("SELECT 投诉内容 FROM 投诉信息").toString(), "楼道灯仍不亮");
    EXPECT_EQ(db().scalar("SELECT 投诉时间 FROM 投诉信息").toString(), "2026-03-15 10:30:00");
    EXPECT_EQ(s->MSFlexGrid11->textMatrix(1, 8), "楼道灯仍不亮");
}

TEST_F(ComplaintScreenTest, TheVoidSparesHandledComplaintsAndRebuildsTheList)
{
    exec("INSERT INTO 投诉信息 (投诉编号, 流水号, 部门编号, 投诉人, 投诉时间, 投诉内容) "
         "VALUES ('00000001', '1', 'D1', '王五', '2026-03-02 09:00:00', '噪音')");
    exec("INSERT INTO 投诉信息 (投诉编号, 流水号, 部门编号, 投诉人, 投诉时间, 投诉内容, 处理时间) "
         "VALUES ('00000002', '2', 'D1', '赵六', '2026-03-03 09:00:00', '漏水', '2026-03-04 09:00:00')");
    auto s = open();
    ASSERT_EQ(s->MSFlexGrid11->rows(), 3);
    // Row 0 is the header, so row 2 is the second complaint, the handled one.
    s->MSFlexGrid11->setRow(2);
    s->Command130_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"已经处理完成的投诉不能作废！"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 投诉信息 WHERE 撤销时间 IS NULL").toInt(), 2);

    // Handled by the follow-up system after the list was filled: refused all the same.
    s->MSFlexGrid11->setRow(1);
    // The grid still holds the unhandled state, so the refusal has to come from the database at
    // the moment of voiding.
    exec("UPDATE 投诉信息 SET 处理时间 = '2026-03-15 10:00:00' WHERE 投诉编号 = '00000001'");
    messages_.clear();
    s->Command130_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"已经处理完成的投诉不能作废！"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 投诉信息 WHERE 撤销时间 IS NULL").toInt(), 2);

    exec("UPDATE 投诉信息 SET 处理时间 = NULL WHERE 投诉编号 = '00000001'");
    // Refills the grid from the table, after which the row to void is chosen again.
    s->Command20_Click();
    s->MSFlexGrid11->setRow(1);
    messages_.clear();
    s->Command130_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(db().scalar("SELECT 撤销时间 FROM 投诉信息 WHERE 投诉编号 = '00000001'").toString(), "2026-03-15 10:30:00");
    // The voided complaint has left the list, and the handled one moves up to row 1.
    ASSERT_EQ(s->MSFlexGrid11->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid11->textMatrix(1, 1), "00000002");
}

TEST_F(ComplaintScreenTest, TheRowClickLoadsTheEntryAndTheComplainantModeNeedsAText)
{
    exec("INSERT INTO 投诉信息 (投诉编号, 流水号, 部门编号, 管理处代号, 投诉人, 投诉时间, 投诉内容, 投诉类别, 投诉方式, 接待人) "
         "VALUES ('00000001', '1', 'D1', '10', '王五', '2026-03-02 09:00:00', '噪音', '维修质量', '其他', '外人')");
    auto s = open();
    // Chosen before the entry is loaded, to show that a stored method missing from the list leaves
    // the earlier choice standing.
    s->Combo50->setListIndex(0);
    s->MSFlexGrid11->setRow(1);
    s->MSFlexGrid11_Click();
    EXPECT_EQ(s->Text10[1]->text(), "王五");
    EXPECT_EQ(s->Text10[5]->text(), "00000001");
    // The stored office code "10" and, below, the stored category name are each matched to the
    // full combo entry.
    EXPECT_EQ(s->Combo30->Text(), "10 十号苑");
    EXPECT_EQ(s->Combo40->Text(), "02 维修质量");
    EXPECT_EQ(s->Combo50->Text(), "01 来电");   // "其他" is no entry: kept
    EXPECT_EQ(s->Combo20->currentText(), "外人");

    s->Option10[3]->setChecked(true);
    s->Command20_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入投诉人"}));
    // With the search text empty the old list stays: header and one complaint.
    EXPECT_EQ(s->MSFlexGrid11->rows(), 2);
    s->Text20->setText("%");
    s->Command20_Click();
    // The percent sign works as a wildcard here as well and finds 王五; a literal match would leave
    // only the header.
    EXPECT_EQ(s->MSFlexGrid11->rows(), 2);
}

} // namespace
