/*
 * Drives the meter screen through adding, editing, moving, stopping, searching for and deleting
 * meters, and checks the table, the tree and the messages after each action. Each test opens its
 * own form over the same two small meter trees. One form serves several modes, so the order of
 * clicks matters: a click on a node selects a meter normally, but picks the parent while a meter
 * is being added or moved. A few tests change the table or call the data functions directly to
 * stand in for another workstation.
 */
#include "MeterFixture.h"

#include "data/meters/MeterData.h"
#include "meters/frm表具设置.h"
#include "platform/Clock.h"
#include "register/RegisterData.h"

// Two chains are set up, A over B over C at levels 1 to 3, and P over Q at levels 1 and 2. Meters
// are added from the top down, each naming a parent that already exists.
class MeterEditingTest : public MeterFixture {
protected:
    void SetUp() override
    {
        MeterFixture::SetUp();
        addMeter("A", 1, {}, "总表");
        addMeter("B", 2, "A");
        addMeter("C", 3, "B");
        addMeter("P", 1, {});
        addMeter("Q", 2, "P");
    }
    std::unique_ptr<frm表具设置> openForm()
    {
        auto form = std::make_unique<frm表具设置>();
        choose(form->Combo4, "电表");
        choose(form->Combo1, "01 ");
        return form;
    }
    // Node keys are "D" followed by the meter number; the top node is "Root".
    void click(frm表具设置& form, const QString& key) { form.TreeView1->clickNode(form.TreeView1->findNode(key)); }
    // Fills in number and attribute, which together with the dates preset by Command1_Click is
    // enough to save. A test then spoils or adds just what it is about.
    void startAdding(frm表具设置& form, const QString& number)
    {
        form.Command1_Click();
        form.Text1[0]->setText(number);
        form.Text1[3]->setText("0001 总表");
    }
    QVariant stored(const QString& number, const QString& column)
    {
        return db().scalar("SELECT " + column + " FROM 电表设置 WHERE 电表编号 = ?", {number});
    }

    // Dates preset for a new meter come from this clock, hence 2025-06-09 in the expectations.
    FixedClock clock_{QDateTime(QDate(2025, 6, 9), QTime(10, 0))};
};

// Several cases plant a second fault in a later box, such as "x" for the installation date beside
// a blank number. Getting only the first message then proves the order of the checks. Boxes 4, 8
// and 10 hold the installation, start and stop dates.
TEST_F(MeterEditingTest, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        std::function<void(frm表具设置&)> fill;
        QString message;
        int icon;
    };
    const std::vector<Case> cases = {
        {"blank number", [](frm表具设置& f) { f.Text1[0]->setText("   "); f.Text1[4]->setText("x"); },
         "计量器具编号不能为空，请输入！", vb::vbExclamation},
        {"number of another office's meter", [this](frm表具设置& f) { addMeter("Z", 1, {}, {}, "0001", 1, "04"); f.Text1[0]->setText("Z"); },
         "[Z] 编号已经存在，请输入新的编号。", vb::vbInformation},
        {"no attribute", [](frm表具设置& f) { f.Text1[3]->clear(); f.Text1[4]->setText("x"); }, "请选择表具属性!", vb::vbInformation},
        {"30 February", [](frm表具设置& f) { f.Text1[4]->setText("2025-02-30"); f.Text1[8]->setText("x"); },
         "安装日期设置非法，请重新设定！", vb::vbInformation},
        {"start date", [](frm表具设置& f) { f.Text1[8]->setText("明天"); f.Text1[10]->setText("x"); },
         "启用日期设置非法，请重新设定！", vb::vbInformation},
        {"stop date", [](frm表具设置& f) { f.Text1[10]->setText("2025-13-01"); }, "停用日期设置非法，请重新设定！",
         vb::vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm();
        startAdding(*form, "NEW");
        c.fill(*form);
        messages_.clear();
        form->Command2_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].icon(), c.icon);
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_FALSE(data::meters::MeterNumberExists(db(), "NEW"));
        // A refused save leaves the form in adding mode, so the input is not lost.
        EXPECT_EQ(form->Command1->text(), "取消添加");
    }
}

// Text that is no number must be refused with its box named, not turned into 0 or cut to its
// readable start. "1O" ends in the letter O, and would otherwise pass for 1.
TEST_F(MeterEditingTest, TypedJunkIsRefusedNotStoredAsANumber)
{
    struct Case {
        int box;
        QString text, message;
    };
    const std::vector<Case> cases = {
        {12, "1O", "倍率“1O”不是金额，请重新输入！"},
        {5, "abc", "初始抄见数“abc”不是金额，请重新输入！"},   // pasted text passes the key filter
        {7, ".", "谷时初始抄见数“.”不是金额，请重新输入！"},
        {6, "2.5.1", "分表固定补贴数“2.5.1”不是金额，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto form = openForm();
        startAdding(*form, "NEW");
        form->Text1[size_t(c.box)]->setText(c.text);
        messages_.clear();
        form->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_FALSE(data::meters::MeterNumberExists(db(), "NEW"));
        EXPECT_EQ(form->Command1->text(), "取消添加");
    }
}

// A multiplier of 0 or none is stored as 1, and an empty initial reading as 0. An empty subsidy
// stays NULL, which keeps "none" apart from a subsidy of zero.
TEST_F(MeterEditingTest, StoredValues)
{
    struct Case {
        QString multiplier, initial, subsidy;
        QString storedMultiplier, storedInitial;
        bool subsidyNull;
    };
    const std::vector<Case> cases = {
        {"0", "", "", "1", "0", true},
        {"", "", "2.5", "1", "0", false},
        {"", "12.5", "", "1", "12.5", true},
        {"2.5", "3", "", "2.5", "3", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier.toStdString());
        auto form = openForm();
        // Each case needs its own number, because the meters saved by earlier cases stay in the
        // table.
        const QString number = QStringLiteral("N%1").arg(++n);
        startAdding(*form, number + "  ");
        form->Text1[12]->setText(c.multiplier);
        form->Text1[5]->setText(c.initial);   // pasted text passes the key filter
        form->Text1[6]->setText(c.subsidy);
        form->Command2_Click();
        ASSERT_TRUE(data::meters::MeterNumberExists(db(), number)) << "trailing blanks are not stored";
        EXPECT_EQ(PlainNumber(stored(number, "倍率")), c.storedMultiplier);
        EXPECT_EQ(PlainNumber(stored(number, "初始数")), c.storedInitial);
        EXPECT_EQ(PlainNumber(stored(number, "谷时初始数")), "0");
        EXPECT_EQ(stored(number, "固定补贴数").isNull(), c.subsidyNull);
        EXPECT_EQ(stored(number, "安装日期").toString(), "2025-06-09");
        EXPECT_EQ(stored(number, "状态").toInt(), 1);
        EXPECT_EQ(stored(number, "管理处").toString(), "01");
        EXPECT_EQ(form->Text1[0]->text(), number) << "the saved meter is shown again";
        EXPECT_EQ(form->Command1->text(), "添加");
    }
}

TEST_F(MeterEditingTest, ANumberAnotherConnectionAddedMeanwhile)
{
    data::meters::MeterRecord meter;
    meter.number = "A";
    meter.attribute = "0001";
    // Calling the insert directly passes by the screen's own check for existing numbers. The
    // insert has to report the clash itself, as it would if another workstation had added A in
    // between.
    EXPECT_EQ(data::meters::InsertMeter(db(), meter), data::meters::MeterSaved::NumberTaken);
}

// A new meter becomes a sibling of the selected one: with B selected it gets parent A and level 2.
// At the root or at a top meter it has no parent and level 1.
TEST_F(MeterEditingTest, AddingTakesTheSelectedMetersParentOrAClickedOne)
{
    auto form = openForm();
    struct Case {
        QString selected, parent, level;
    };
    for (const Case& c : std::vector<Case>{{"Root", "", "1"}, {"DA", "", "1"}, {"DB", "A", "2"}, {"DC", "B", "3"}}) {
        SCOPED_TRACE(c.selected.toStdString());
        click(*form, c.selected);
        form->Command1_Click();
        EXPECT_EQ(form->Text2->text(), c.parent);
        EXPECT_EQ(form->Text2Tag(), c.level);
        EXPECT_EQ(form->Text1[4]->text(), "2025-06-09");
        EXPECT_EQ(form->Text1[8]->text(), "2025-06-09");
        EXPECT_EQ(form->Text1[9]->text(), "正在使用");
        EXPECT_FALSE(form->Text1[0]->isReadOnly());
        form->Command1_Click();   // 取消添加
        EXPECT_EQ(form->Command1->text(), "添加");
    }
    click(*form, "DB");
    form->Command1_Click();
    // While adding, a click no longer selects but names the parent. Q is at level 2, so the new
    // meter goes to level 3.
    click(*form, "DQ");
    EXPECT_EQ(form->Text2->text(), "Q");
    EXPECT_EQ(form->Text2Tag(), "3");
    EXPECT_EQ(form->StatusBar1->panelText(5), "上级表：Q");
    form->Text1[0]->setText("R");
    form->Text1[3]->setText("0001 总表");
    form->Command2_Click();
    EXPECT_EQ(stored("R", "对应总表").toString(), "Q");
    EXPECT_EQ(levelOf("R"), 3);
    EXPECT_EQ(form->TreeView1->findNode("DR")->parentNode()->key(), "DQ");
}

TEST_F(MeterEditingTest, ReparentingShiftsTheWholeSubtree)
{
    // A number may contain a blank and has to be matched whole: "B X" moves along with B, while X
    // of the other office keeps level 1.
    addMeter("B X", 3, "B");
    addMeter("X", 1, {}, {}, "0001", 1, "04");   // a meter elsewhere, named like the first word
    auto form = openForm();
    // A sub-meter added at another workstation after the tree was loaded.
    addMeter("D", 4, "C");

    click(*form, "DA");
    form->Command10_Click();
    EXPECT_EQ(form->StatusBar1->panelText(5), "请在表具列表中单击其调整的上级表具");
    click(*form, "DQ");
    form->Command2_Click();
    // A goes from level 1 to 3 under Q, and everything below it shifts by the same 2: B to 4, C to
    // 5, D to 6.
    EXPECT_EQ(levelOf("A"), 3);
    EXPECT_EQ(levelOf("B"), 4);
    EXPECT_EQ(levelOf("C"), 5);
    EXPECT_EQ(levelOf("D"), 6);
    EXPECT_EQ(levelOf("B X"), 5);
    EXPECT_EQ(levelOf("X"), 1);
    EXPECT_EQ(form->Command10->text(), "调整上级表具");
    EXPECT_EQ(form->TreeView1->findNode("DA")->parentNode()->key(), "DQ");
    EXPECT_EQ(form->Text1[0]->text(), "A");

    click(*form, "DC");
    form->Command10_Click();
    click(*form, "Root");
    EXPECT_EQ(form->StatusBar1->panelText(5), "无上级表");
    form->Command2_Click();
    // Moving to the root shifts by 1 - 5 = -4, which takes D from 6 to 2. The parent becomes NULL,
    // not empty text.
    EXPECT_EQ(levelOf("C"), 1);
    EXPECT_EQ(levelOf("D"), 2);
    EXPECT_TRUE(stored("C", "对应总表").isNull());
}

// Hanging A below itself or below C would close a ring that no longer reaches the root, so both
// targets are refused and nothing is written.
TEST_F(MeterEditingTest, AMeterCannotMoveIntoItsOwnSubtree)
{
    auto form = openForm();
    for (const QString target : {"DA", "DC"}) {
        click(*form, "DA");
        form->Command10_Click();
        click(*form, target);
        messages_.clear();
        form->Command2_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"不能将表具调整到其自身或其下级表具之下！"}));
        EXPECT_EQ(levelOf("A"), 1);
        EXPECT_TRUE(stored("A", "对应总表").isNull());
        // The refusal leaves the form in moving mode; this second click cancels it, so the next
        // round can start afresh.
        form->Command10_Click();
    }
}

// Cancelling must also drop the parent picked meanwhile. The edit that follows is saved by the
// same button, and a leftover Q would be stored with the new name.
TEST_F(MeterEditingTest, CancelledReparentingKeepsTheStoredParent)
{
    auto form = openForm();
    click(*form, "DB");
    form->Command10_Click();
    click(*form, "DQ");
    form->Command10_Click();
    EXPECT_EQ(form->Text2->text(), "A");
    EXPECT_EQ(form->Text2Tag(), "2");
    EXPECT_TRUE(form->StatusBar1->panelText(5).isEmpty());
    form->Text1[1]->setText("改名");
    form->Command2_Click();
    EXPECT_EQ(stored("B", "对应总表").toString(), "A");
    EXPECT_EQ(levelOf("B"), 2);
    EXPECT_EQ(levelOf("C"), 3);
    EXPECT_EQ(stored("B", "器具名称").toString(), "改名");
}

TEST_F(MeterEditingTest, StopAndRestart)
{
    auto form = openForm();
    click(*form, "DB");
    form->Command7_Click();
    EXPECT_FALSE(form->Command12->isHidden());
    form->Command12_Click();
    // The tag names the box the picked date goes to, here Text1[10], the stop date.
    EXPECT_EQ(form->MonthView1->property("Tag").toString(), "1-10");
    // Picking the stop date does more than fill the box: it changes the status, clears the start
    // date and asks for a reason. Nothing is stored until Command2.
    form->MonthView1_DateClick(QDate(2025, 6, 1));
    EXPECT_EQ(form->Text1[10]->text(), "2025-06-01");
    EXPECT_EQ(form->Text1[9]->text(), "停止使用");
    EXPECT_TRUE(form->Text1[8]->text().isEmpty());
    EXPECT_EQ(messages_.texts(), QStringList({"请输入停用原因"}));
    form->Text1_11->setPlainText("更换");
    form->Command2_Click();
    EXPECT_EQ(stored("B", "状态").toInt(), 0);
    EXPECT_EQ(stored("B", "停用日期").toString(), "2025-06-01");
    EXPECT_TRUE(stored("B", "启用日期").isNull());
    EXPECT_EQ(form->TreeView1->findNode("DB")->image(), 3);

    form->Command8_Click();
    form->Command6_Click();
    // Restarting reverses this: the picked date becomes the start date, and stop date and reason
    // are cleared.
    form->MonthView1_DateClick(QDate(2025, 6, 5));
    EXPECT_EQ(form->Text1[9]->text(), "正在使用");
    EXPECT_TRUE(form->Text1[10]->text().isEmpty());
    EXPECT_TRUE(form->Text1_11->toPlainText().isEmpty());
    form->Command2_Click();
    EXPECT_EQ(stored("B", "状态").toInt(), 1);
    EXPECT_EQ(stored("B", "启用日期").toString(), "2025-06-05");
    EXPECT_TRUE(stored("B", "停用原因").isNull());

    form->Command1_Click();   // while adding only the date is written
    form->Command12_Click();
    form->MonthView1_DateClick(QDate(2025, 6, 7));
    EXPECT_EQ(form->Text1[10]->text(), "2025-06-07");
    EXPECT_EQ(form->Text1[9]->text(), "正在使用");
}

// The name search also matches parts, so "总表" finds A and then A2 "总表二". Each further click goes
// on from the last hit; after the last one a message appears and the button returns to its first
// caption.
TEST_F(MeterEditingTest, SearchGoesOnWithNext)
{
    addMeter("A2", 1, {}, "总表二");
    auto form = openForm();
    form->Combo2->setListIndex(1);   // 表具名称
    form->Text3->setText("总表");
    form->Command11_Click();
    EXPECT_EQ(form->Text1[0]->text(), "A");
    EXPECT_EQ(form->Command11->text(), "下一个");
    form->Command11_Click();
    EXPECT_EQ(form->Text1[0]->text(), "A2");
    form->Command11_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"未找到符合条件的表具"}));
    EXPECT_EQ(form->Command11->text(), "查找");
    form->Combo2->setListIndex(0);
    form->Text3->setText("Q");
    form->Command11_Click();
    EXPECT_EQ(form->Text1[0]->text(), "Q");
}

// B is refused for its sub-meter, Q for its link to a household and C for its reading. The
// question is asked before the checks, so every refusal is the second message even though the
// answer was yes.
TEST_F(MeterEditingTest, DeletionRefusals)
{
    exec("INSERT INTO 单元表具设置 (ZH_ID, 表具编号) VALUES (1, 'Q')");
    exec("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号) VALUES ('01', '202505', '电表', 'C')");
    auto form = openForm();
    struct Case {
        QString key, message;
    };
    const std::vector<Case> cases = {
        {"DB", "编号为【B】的计量器具有下级计量器具,\r\n请先删除全部下级器具,然后删除上级计量器具!"},
        {"DQ", "编号为【Q】的计量器具已有业户关联或抄表记录,不能删除,请使用停用处理!"},
        {"DC", "编号为【C】的计量器具已有业户关联或抄表记录,不能删除,请使用停用处理!"},
    };
    for (const Case& c : cases) {
        click(*form, c.key);
        messages_.clear();
        messages_.answer(vb::vbYes);
        form->Command4_Click();
        ASSERT_EQ(messages_.shown().size(), 2u);
        EXPECT_EQ(messages_.shown()[0].text, "是否删除编号为【 " + c.key.mid(1) + "】的计量器具?");
        EXPECT_EQ(messages_.shown()[1].text, c.message);
        EXPECT_TRUE(data::meters::MeterNumberExists(db(), c.key.mid(1)));
    }
    // The reading was all that held C back. It has no sub-meter, so it can now be deleted, and the
    // form is left with no meter selected.
    exec("DELETE FROM 单元抄表信息");
    click(*form, "DC");
    messages_.answer(vb::vbYes);
    form->Command4_Click();
    EXPECT_FALSE(data::meters::MeterNumberExists(db(), "C"));
    EXPECT_EQ(form->TreeView1->findNode("DC"), nullptr);
    EXPECT_TRUE(form->Text1[0]->text().isEmpty());
    EXPECT_FALSE(form->Command4->isEnabled());
}
