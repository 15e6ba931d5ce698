/*
 * Checks how meter attributes get their numbers and how the screen maintains them. The numbering
 * tests call AddMeterAttribute directly on prepared tables, while the screen test drives one form
 * through adding, editing and deleting and compares list, boxes and table after each step. Numbers
 * are shared by all meter kinds, so the kind never narrows the search for a free one.
 */
#include "DbFixture.h"

#include "meters/MeterAttributeData.h"
#include "meters/MeterKindData.h"
#include "meters/frm表具属性设置.h"

class MeterAttributesTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        InsertMeterKind(db(), "水表", {});
        InsertMeterKind(db(), "电表", {});
    }
    // Writes the row directly, so number and serial can be made to disagree, which a case below
    // needs.
    void addRow(const QString& number, qint64 serial, const QString& kind = "电表")
    {
        exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, 'x', 0, ?, ?)", {number, serial, kind});
    }
    qint64 serialOf(const QString& number)
    {
        return db().scalar("SELECT 流水号 FROM 表具属性设置 WHERE 编号 = ?", {number}).toLongLong();
    }
};

// The search starts one above the highest serial and moves on while the number is in use. With
// serials 1 and 2 on rows 0001 and 0003 it tries 0003, finds it taken and ends at 0004. Four
// digits are a minimum width, so 9999 is followed by 10000.
TEST_F(MeterAttributesTest, NumbersRunAcrossKindsAndSkipTakenOnes)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        QString expected;
        qint64 serial;
    };
    const std::vector<Case> cases = {
        {"first ever", [] {}, "0001", 1},
        {"after another kind's 0003", [this] { addRow("0003", 3, "水表"); }, "0004", 4},
        {"a row whose number and serial disagree", [this] { addRow("0001", 1); addRow("0003", 2); }, "0004", 4},
        {"9999 then 10000", [this] { addRow("9999", 9999); }, "10000", 10000},
        {"a number a meter still carries",
         [this] {
             addRow("0001", 1);
             exec("INSERT INTO 电表设置 (电表编号, 属性) VALUES ('M1', '0002')");
         },
         "0003", 3},
        {"a number a link still carries",
         [this] { exec("INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具属性编号) VALUES (1, 'M1', '0001')"); }, "0002", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three tables are emptied, because a number left in any of them counts as taken in
        // the next case.
        exec("DELETE FROM 表具属性设置");
        exec("DELETE FROM 电表设置");
        exec("DELETE FROM 单元表具设置");
        c.before();
        EXPECT_EQ(AddMeterAttribute(db(), "电表", "总表", false), c.expected);
        EXPECT_EQ(serialOf(c.expected), c.serial);
    }
}

TEST_F(MeterAttributesTest, ANumberAnotherConnectionTookIsPassedOver)
{
    auto other = Db::open(connectionString());
    // The other workstation takes the number the search finds first, as if it had been quicker.
    other->exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0001', 'a', 0, NULL, '水表')");
    // The other row has a NULL serial and so does not raise the highest one. The search begins at
    // 0001, meets the row and moves on to 0002.
    EXPECT_EQ(AddMeterAttribute(db(), "电表", "b", true), "0002");
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 编号) FROM 表具属性设置").toInt(), 2);
}

TEST_F(MeterAttributesTest, ScreenAddsEditsAndDeletes)
{
    frm表具属性设置 form;
    EXPECT_EQ(form.Combo1->ListIndex(), -1);
    EXPECT_FALSE(form.Command1->isEnabled());
    form.Combo1->setListIndex(form.Combo1->findText("电表"));
    const QString kind = form.Combo1->Text();
    ASSERT_EQ(kind, "电表");
    EXPECT_TRUE(form.Command1->isEnabled());

    form.Command1_Click();
    EXPECT_EQ(form.Text1[0]->text(), "[自动生成]");
    EXPECT_EQ(form.Command1->text(), "取消新增");
    // Blanks alone count as no input, yet a real attribute is stored with its outer blanks, as the
    // next save shows.
    form.Text1[1]->setText("   ");
    form.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入属性"}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 表具属性设置").toInt(), 0);

    form.Text1[1]->setText(" 分 户 ");
    form.Check1->setChecked(true);
    form.Command2_Click();
    EXPECT_EQ(form.List1->ListCount(), 1);
    // One blank separates number and attribute; the second belongs to the attribute itself.
    EXPECT_EQ(form.List1->List(0), "0001  分 户 [业户用]");
    EXPECT_EQ(form.List1->ListIndex(), 0);
    EXPECT_EQ(db().scalar("SELECT 属性 FROM 表具属性设置").toString(), " 分 户 ");
    EXPECT_EQ(db().scalar("SELECT 表具种类 FROM 表具属性设置").toString(), kind);

    // Deselecting first makes the next selection a change, so the boxes are filled from the entry
    // and do not just keep what was typed.
    form.List1->setListIndex(-1);
    form.List1->setListIndex(0);
    EXPECT_EQ(form.Text1[0]->text(), "0001");
    EXPECT_EQ(form.Text1[1]->text(), " 分 户 ");
    EXPECT_TRUE(form.Check1->isChecked());
    form.Check1->setChecked(false);
    form.Command2_Click();
    EXPECT_EQ(form.List1->List(0), "0001  分 户 ");
    EXPECT_EQ(form.List1->ListIndex(), 0) << "the edited entry stays selected";
    EXPECT_EQ(db().scalar("SELECT 业户表 FROM 表具属性设置").toInt(), 0);

    messages_.clear();
    messages_.answer(vb::vbYes);
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除 分 户 这个表具属性?"}));
    EXPECT_EQ(form.List1->ListCount(), 0);
    EXPECT_FALSE(form.Command2->isEnabled());
}
