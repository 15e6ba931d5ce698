/*
 * Drives the screen that maintains move-in fee lists through its own widgets and click handlers,
 * then compares what the grid, the tree and the message boxes show with what the database holds.
 * SetUp adds offices and fee items that the screen must offer or leave out. A test opens the
 * screen on an office, picks a list in the tree and enters items under it. The list's code is the
 * link between a list and its item rows, so the stored result is read back by that code. Messages
 * pile up in messages_, which a test has to clear before it checks a new batch.
 */
#include "MoveInFixture.h"
#include "platform/FlexGrid.h"

#include "charges/movein_charges/MoveInListData.h"
#include "charges/movein_charges/frm进户收费清单设置.h"

using namespace movein;

class MoveInListsScreenTest : public MoveInFixture {
protected:
    void SetUp() override
    {
        MoveInFixture::SetUp();
        // A commercial office, which the office combo must leave out. Office 10 below ended long
        // ago and is still expected there: an end date does not remove an office from this screen.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '商业', 1, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) "
             "VALUES ('10', '十号', 0, 'D1', '2020-01-01')");
        // For items an end date does count: 404 has a valid account but has ended, so it must be
        // missing from Combo2.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 终止日期) VALUES ('404', '已停', '进户收费', '5201', '2024-01-01')");
    }
    std::unique_ptr<frm进户收费清单设置> open(const QString& office = "07 七号管理处")
    {
        auto s = std::make_unique<frm进户收费清单设置>();
        s->Combo1->setListIndex(s->Combo1->findText(office));
        return s;
    }
    // Nodes are matched by their tag, which holds the code exactly as stored, so " A1" and "A1"
    // are different lists. A code without a node clicks nothing and reports nothing.
    static void choose(frm进户收费清单设置& s, const QString& code)
    {
        for (TreeNode* n : s.TreeView1->nodes())
            if (n->tag() == code) s.TreeView1_NodeClick(n);
    }
    static QStringList gridRow(const frm进户收费清单设置& s, int row)
    {
        QStringList out;
        // Stops before ColId, so an expected row has nine texts and does not depend on the row's
        // id.
        for (int c = 0; c < frm进户收费清单设置::ColId; ++c) out << s.MSFlexGrid1->textMatrix(row, c);
        return out;
    }
    // Needs a list chosen beforehand. Basis is the index in Option1: 0 for neither, 1 for area, 2
    // for quantity. Receipt is the index in Option2, and -1 leaves the screen's own choice in
    // place.
    void addItem(frm进户收费清单设置& s, const QString& entry, const QString& amount, int basis, const QString& quantity,
                 int receipt)
    {
        // Command2 is a toggle. Clicking it while it reads 取消添加 would leave add mode, so it is
        // clicked only when it offers 添加.
        if (s.Command2->text() == "添加") s.Command2_Click();
        s.Combo2->setListIndex(s.Combo2->findText(entry));
        s.Text1->setText(amount);
        s.Option1[size_t(basis)]->click();
        s.Text2->setText(quantity);
        if (receipt >= 0) s.Option2[size_t(receipt)]->setChecked(true);
        s.Command3_Click();
    }
};

TEST_F(MoveInListsScreenTest, OffersResidentialOfficesAndCurrentItemsWithAnAccount)
{
    const struct {
        bool right;
        // Office 08 belongs to department D2 and appears only with the right; 10 is listed either
        // way.
        QStringList offices;
    } cases[] = {{true, {"07 七号管理处", "08 八号管理处", "10 十号"}}, {false, {"07 七号管理处", "10 十号"}}};
    for (const auto& c : cases) {
        // Set before the screen is built, because the combos are read straight after construction.
        currentUser().gProjectAuditRight = c.right;
        frm进户收费清单设置 s;
        QStringList offices;
        for (int i = 0; i < s.Combo1->ListCount(); ++i) offices << s.Combo1->List(i);
        EXPECT_EQ(offices, c.offices) << c.right;
        QStringList items;
        for (int i = 0; i < s.Combo2->ListCount(); ++i) items << s.Combo2->List(i);
        EXPECT_EQ(items, QStringList({"401 装修管理费", "402 门禁卡费"}));
    }
}

TEST_F(MoveInListsScreenTest, NewListsAreRefusedInOrderAndKeptAsTyped)
{
    // The list belongs to office 08, yet its code must block the same code in 07: codes are unique
    // across offices.
    AddMoveInList(db(), {0, "08", "B1", "别处"});
    auto s = open();
    EXPECT_FALSE(s->Frame1->isHidden()) << "an office without lists shows the new-list panel";
    EXPECT_FALSE(s->Command2->isEnabled());
    const struct {
        const char* code;
        const char* name;
        // The first case has both fields blank and expects one message, so the code is checked
        // before the name. A lone space counts as blank.
        const char* message;
    } refused[] = {{" ", "", "请输入代号"}, {"C1", "  ", "请输入名称"}, {"B1", "住宅", "代号已经被使用，请输入新的编号"}};
    for (const auto& c : refused) {
        s->Text3->setText(c.code);
        s->Text4->setText(c.name);
        s->Command7_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.code;
        messages_.clear();
    }
    s->Text3->setText(" A1");
    s->Text4->setText("住宅");
    s->Command7_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(s->Frame1->isHidden());
    ASSERT_EQ(s->TreeView1->nodeCount(), 1);
    EXPECT_EQ(db().scalar("SELECT 代号 FROM 进户收费清单 WHERE 管理处 = '07'").toString(), " A1");

    // Items go under the code as typed, not under the node text's first word.
    choose(*s, " A1");
    // Choosing a list without items goes straight into add mode, so the toggle already offers to
    // cancel.
    EXPECT_EQ(s->Command2->text(), "取消添加");
    EXPECT_TRUE(s->Command3->isEnabled());
    addItem(*s, "401 装修管理费", "12.5", 1, "", -1);
    EXPECT_EQ(MoveInListItems(db(), " A1").size(), 1u);
    EXPECT_TRUE(MoveInListItems(db(), "A1").empty());
}

TEST_F(MoveInListsScreenTest, ItemsAreSavedWithTheirBasisAndReceiptType)
{
    AddMoveInList(db(), {0, "07", "A1", "住宅"});
    auto s = open();
    choose(*s, "A1");
    addItem(*s, "401 装修管理费", "12.5", 1, "", -1);
    addItem(*s, "402 门禁卡费", "20", 2, "", 0);
    addItem(*s, "402 门禁卡费", "-5", 0, "", 1);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    // Basis 1 gives 是 under area and 否 under quantity; basis 2 in the next row gives the reverse.
    // With receipt -1 the row still gets 收据.
    EXPECT_EQ(gridRow(*s, 1), QStringList({"1", "401 装修管理费", "进户收费收入", "5201", "是", "否", "12.50", "", "收据"}));
    EXPECT_EQ(gridRow(*s, 2), QStringList({"2", "402 门禁卡费", "进户收费收入", "5201", "否", "是", "20.00", "", "发票"}));
    const Rows rows = db().query("SELECT 按面积, 按数量, 金额, 默认数量, 票据类型 FROM 进户收费清单明细 ORDER BY ID");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].toInt("按面积"), 0);
    EXPECT_EQ(rows[1].toInt("按数量"), 1);
    // An empty default quantity is stored as Null, not as zero.
    EXPECT_TRUE(rows[1].isNull("默认数量"));
    // A negative amount is accepted, while zero is refused below.
    EXPECT_EQ(Money::fromVariant(rows[2].value("金额"))->toString(), "-5.00");

    // Refusals: no item, and figures that are not wholly numbers.
    s->Command2_Click();
    s->Text1->setText("5");
    s->Command3_Click();
    const struct {
        const char* amount;
        const char* quantity;
    } bad[] = {{"0", ""}, {"", ""}, {"abc", ""}, {"12abc", ""}, {"12", "2x"}};
    // One message per case follows the one for the missing item, six in total. The last case has a
    // good amount, so it gets as far as the quantity check.
    for (const auto& b : bad) addItem(*s, "401 装修管理费", b.amount, 2, b.quantity, 0);
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目", "请输入金额", "请输入金额", "请输入金额", "请输入金额",
                                              "请输入默认数量"}));
    EXPECT_EQ(count("进户收费清单明细"), 3);

    // Editing the second row: clicked, moved to area, saved in place.
    messages_.clear();
    s->MSFlexGrid1->setRow(2);
    s->MSFlexGrid1_Click();
    EXPECT_TRUE(s->Option1[2]->isChecked());
    EXPECT_EQ(s->Text1->text(), "20.00");
    s->Option1[1]->click();
    EXPECT_TRUE(s->Text2->text().isEmpty());
    s->Command3_Click();
    // Folds both flags into one number: 1 is area alone, 10 quantity alone, 11 both. The amount
    // filter separates the edited 20.00 row from the -5.00 row of the same item.
    EXPECT_EQ(db().scalar("SELECT 按面积 + 10 * 按数量 FROM 进户收费清单明细 WHERE 项目编号 = '402' AND 金额 > 0").toInt(), 1);
    // Header plus three items: the edit has not added a row.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 4);
}

TEST_F(MoveInListsScreenTest, DeletingRenumbersAndADeletedListKeepsItsItems)
{
    const qint64 list = *AddMoveInList(db(), {0, "07", "A1", "住宅"});
    // 401 occurs twice, so deleting by item code instead of by row would remove two rows and break
    // the count of 2 below.
    for (const char* item : {"401", "402", "401"}) {
        MoveInListItem i;
        i.listCode = "A1";
        i.itemCode = item;
        i.amount = Money::fromInteger(10);
        AddMoveInListItem(db(), i);
    }
    auto s = open();
    choose(*s, "A1");
    ASSERT_EQ(s->MSFlexGrid1->rows(), 4);
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1_Click();
    // The answer is queued first, as the question is asked inside the click handler.
    messages_.answer(vb::vbYes);
    s->Command4_Click();
    EXPECT_EQ(messages_.texts().value(0), "确认要删除401 项目?");
    // The former rows 2 and 3 now read 1 and 2.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, 0), "1");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, 0), "2");
    EXPECT_EQ(count("进户收费清单明细"), 2);

    messages_.answer(vb::vbYes);
    s->Command6_Click();
    EXPECT_EQ(s->TreeView1->nodeCount(), 0);
    EXPECT_FALSE(s->Frame1->isHidden());
    EXPECT_EQ(count("进户收费清单明细"), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 进户收费清单 WHERE ID = ?", {list}).toInt(), 0);
}
