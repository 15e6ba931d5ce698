/*
 * Checks the meter screen: how its tree is built for an office and a kind, how a stored meter
 * fills the fields, which offices are offered, and how the lists react to the two editor dialogs.
 * Each form test chooses from the combo boxes first, because the tree and the attribute list
 * follow from that choice. Meters come from the fixture's helper, or from direct inserts where
 * NULL columns matter. Node clicks are passed straight to the handler.
 */
#include "MeterFixture.h"

#include "meters/frm表具属性设置.h"
#include "meters/frm表具类型设置.h"
#include "meters/frm表具设置.h"
#include "shell/OfficeScope.h"

class MeterTreeTest : public MeterFixture {};

TEST_F(MeterTreeTest, TreeOfAnOfficeAndKind)
{
    // M1 has two submeters, and S3 sits one level deeper and is out of use. W1 is of another kind
    // and O1 in another office, so neither may appear.
    addMeter("M1", 1, {}, "总表一");
    addMeter("9", 2, "M1");
    addMeter("10", 2, "M1", "分表", "0002");
    addMeter("S3", 3, "10", {}, "0002", 0);
    addMeter("X", 2, "ZZ");                       // its parent is not there
    addMeter("W1", 1, {}, {}, "0001", 1, "01", "水表");
    addMeter("O1", 1, {}, {}, "0001", 1, "03");

    frm表具设置 form;
    EXPECT_EQ(form.Combo4->Text(), form.Combo4->List(0));
    choose(form.Combo4, "电表");
    EXPECT_EQ(treeRows(*form.TreeView1), QStringList({"Root|电表||4|"})) << "no office chosen yet";
    messages_.clear();
    // The root stands for the kind and not for a meter, so clicking it must leave the number field
    // empty.
    form.TreeView1_NodeClick(form.TreeView1->findNode("Root"));
    EXPECT_TRUE(form.Text1[0]->text().isEmpty());

    choose(form.Combo1, "01 ");
    // Rows come by level, then by number as text, so 10 stands before 9 and DX before DS3. X hangs
    // on the root because its parent ZZ is missing. The tag is the level, and image 3 marks a
    // meter out of use.
    EXPECT_EQ(treeRows(*form.TreeView1), QStringList({"Root|电表||4|", "DM1|M1 总表一|Root|1|1", "D10|10 分表|DM1|2|2",
                                                      "D9|9|DM1|2|2", "DX|X|Root|1|2", "DS3|S3|D10|3|3"}));
    EXPECT_EQ(form.NodeAttributeText(form.TreeView1->findNode("D10")), "0002 分户[业户用]");
    EXPECT_TRUE(form.Command1->isEnabled());
    EXPECT_FALSE(form.Command2->isEnabled());
}

TEST_F(MeterTreeTest, ShowingAMeter)
{
    // A leaves most optional columns NULL, to show what the form puts in their place; B below
    // fills several of them and is out of use.
    exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 规格, 属性, 安装日期, 启用日期, 停用日期, 停用原因, "
         "状态, 初始数, 谷时初始数, 分时电表, 单价测算, 固定补贴数, 按耗量, 倍率) VALUES "
         "('A', '01', '电表', 1, NULL, 'DD862', '0002', '2024-03-05', '2024-04-01', NULL, NULL, 1, 12.5, NULL, NULL, "
         "NULL, 1.5, 1, NULL)");
    exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 属性, 停用日期, 停用原因, 状态, 分时电表, 单价测算, 倍率) "
         "VALUES ('B', '01', '电表', 2, 'A', '0999', '2025-01-02', '坏了', 0, 1, 2, 2.5)");
    frm表具设置 form;
    choose(form.Combo4, "电表");
    choose(form.Combo1, "01 ");
    form.TreeView1_NodeClick(form.TreeView1->findNode("DA"));
    EXPECT_EQ(form.Text1[2]->text(), "DD862");
    EXPECT_EQ(form.Text1[3]->text(), "0002 分户[业户用]");
    EXPECT_EQ(form.Text1[4]->text(), "2024-03-05");
    EXPECT_EQ(form.Text1[5]->text(), "12.5");
    EXPECT_EQ(form.Text1[6]->text(), "1.50");
    EXPECT_TRUE(form.Text1[7]->text().isEmpty());
    EXPECT_EQ(form.Text1[8]->text(), "2024-04-01");
    EXPECT_EQ(form.Text1[9]->text(), "正在使用");
    // A NULL multiplier is shown as 1.
    EXPECT_EQ(form.Text1[12]->text(), "1");
    EXPECT_TRUE(form.Check1->isChecked());
    // NULL in 分时电表 selects the first option, and NULL in 单价测算 leaves Combo5 without a choice. B
    // has 1 and 2 there, giving the second option and index 2.
    EXPECT_TRUE(form.Option1[0]->isChecked());
    EXPECT_EQ(form.Combo5->ListIndex(), -1);
    EXPECT_EQ(form.Text2Tag(), "1");
    EXPECT_TRUE(form.Text1[0]->isReadOnly());
    EXPECT_TRUE(form.Command10->isEnabled());

    form.TreeView1_NodeClick(form.TreeView1->findNode("DB"));
    EXPECT_TRUE(form.Text1[3]->text().isEmpty()) << "an attribute of no list entry";
    EXPECT_EQ(form.Text1[9]->text(), "停止使用");
    EXPECT_EQ(form.Text1[10]->text(), "2025-01-02");
    EXPECT_EQ(form.Text1[12]->text(), "2.5");
    EXPECT_TRUE(form.Option1[1]->isChecked());
    EXPECT_EQ(form.Combo5->ListIndex(), 2);
    EXPECT_EQ(form.Text2->text(), "A");
    EXPECT_EQ(form.Text2Tag(), "2");
    // B is on level 2 like the submeters with image 2, so the image here comes from its state.
    EXPECT_EQ(form.TreeView1->findNode("DB")->image(), 3);
}

TEST_F(MeterTreeTest, OfficeListsOfTheTwoScreens)
{
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '02')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '04')");
    // Without the right, one filter goes by the user's grants and the other by department D1.
    // Grants for 02, 03 and 04 give 03 and 04, as 02 has flag 1. The department has 01, 02 and 03
    // but gives only 01, so flag 2 passes the first filter and not the second.
    currentUser().gProjectAuditRight = false;
    EXPECT_EQ(BuildOfficeList(OfficeFilter::residentialGrantsOnly()), QStringList({"03 混合", "04 别处"}));
    EXPECT_EQ(BuildOfficeList(OfficeFilter::residentialDepartmentOnly()), QStringList({"01 阳光"}));
    // With the right, grants and department no longer count, and both filters give the offices
    // with flag 0.
    currentUser().gProjectAuditRight = true;
    for (const OfficeFilter& filter : {OfficeFilter::residentialGrantsOnly(), OfficeFilter::residentialDepartmentOnly()})
        EXPECT_EQ(BuildOfficeList(filter), QStringList({"01 阳光", "04 别处"}));
    currentUser().gProjectAuditRight = false;
    frm表具设置 form;
    // Two entries match the filter by grants; the one by department would give a single office.
    // None is chosen in advance.
    EXPECT_EQ(form.Combo1->ListCount(), 2);
    EXPECT_EQ(form.Combo1->ListIndex(), -1);
}

TEST_F(MeterTreeTest, KindAndAttributeEditorsReloadTheLists)
{
    frm表具设置 form;
    choose(form.Combo4, "水表");
    // The same callback serves both dialogs, so it tells them apart by type. It plays the user's
    // part while the dialog is open, and the click on the label returns only after that.
    ModalScript modal([](QWidget& w) {
        if (auto* kinds = dynamic_cast<frm表具类型设置*>(&w)) {
            kinds->Command1_Click();
            kinds->Text1[0]->setText("燃气表");
            kinds->Command2_Click();
        } else if (auto* attributes = dynamic_cast<frm表具属性设置*>(&w)) {
            attributes->Combo1->setListIndex(attributes->Combo1->findText("水表"));
            attributes->Command1_Click();
            attributes->Text1[1]->setText("分户水表");
            attributes->Check1->setChecked(true);
            attributes->Command2_Click();
        }
        return 0;
    });
    form.Label4_Click();
    // The new kind joins the two from the fixture as soon as the dialog has closed.
    EXPECT_EQ(form.Combo4->ListCount(), 3);
    EXPECT_EQ(form.Combo4->Text(), "水表") << "the kind chosen before is chosen again";
    form.Label5_Click();
    EXPECT_EQ(modal.count(), 2);
    // Only the attribute of the chosen kind is listed. Its number is 0003 although it is the first
    // for 水表, so numbering runs on across kinds.
    ASSERT_EQ(form.List1->ListCount(), 1);
    EXPECT_EQ(form.List1->List(0), "0003 分户水表[业户用]");
}
