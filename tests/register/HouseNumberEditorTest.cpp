/*
 * Drives the building editor without showing it and compares its fields, its list and the stored
 * 楼表 row. Command4 starts or cancels adding, Command1 saves, Command3 steps through the list, and
 * Command5 opens the rooms of the selected building. A save inserts in adding mode and otherwise
 * updates the selected entry, so the mode and the selection decide what Command1 does. A prepare
 * call must come first, because it gives the form its office and its list. Most tests call the
 * click handlers directly, which also works while a button is disabled.
 */
#include "DbFixture.h"

#include "platform/Clock.h"
#include "register/RegisterData.h"
#include "register/frm室数据输入New.h"
#include "register/frm门牌号数据输入.h"

class HouseNumberEditorTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Saved rows must carry this user in CZY_ID.
        currentUser().gUserId = "E01";
        exec("INSERT INTO 楼宇属性 (楼宇属性) VALUES ('住宅')");
        exec("INSERT INTO 楼宇属性 (楼宇属性) VALUES ('商铺')");
        // 住宅 is inserted twice on purpose: the attribute list must still show two entries.
        exec("INSERT INTO 楼宇属性 (楼宇属性) VALUES ('住宅')");
    }

    // The stored total of 999 differs from 100 + 20, so a test can tell a loaded total from a
    // calculated one. The end date is there to show whether a save leaves it alone.
    qint64 addBuilding(const QString& part1, const QString& part2, const QString& word2, const QString& office = "01")
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2, 楼宇属性, L_Symj, L_车位面积, 建筑面积, 终止日期) "
                           "VALUES (?, ?, ?, ?, '住宅', 100, 20, 999, '2030-01-01')",
                           {office, part1, part2, word2}, "L_ID");
    }

    std::optional<Row> building(qint64 id) { return db().queryOne("SELECT * FROM 楼表 WHERE L_ID = ?", {id}); }
    int buildingCount() { return db().scalar("SELECT COUNT(*) FROM 楼表").toInt(); }

    // Fixes the current time, so that the stamp in Updatedate can be compared to the second.
    FixedClock clock_{QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5))};
};

// Each case starts from an entry with an address and spoils one thing, so exactly one message is
// expected. A refused save writes nothing and stays in adding mode, so the user can correct the
// entry.
TEST_F(HouseNumberEditorTest, SaveChecksRefuseWithTheirMessage)
{
    struct Case {
        const char* name;
        std::function<void(frm门牌号数据输入&)> fill;
        QString message;
    };
    // The area cases mark the limits of the number format: 1e3 is refused although it is a number
    // in exponent form, and 1.00001 because of its five decimals.
    const std::vector<Case> cases = {
        {"words only", [](frm门牌号数据输入& f) { f.txtDZ1->clear(); f.txtZ1->setText("号"); f.txtZ2->setText("弄"); },
         "至少填写一种地址栏和字号栏!"},
        {"bad date", [](frm门牌号数据输入& f) { f.Text1[5]->setText("2023-02-30"); }, "非法接管日期"},
        {"bad floors", [](frm门牌号数据输入& f) { f.Text1[7]->setText("6层"); }, "非法楼层数"},
        {"bad area", [](frm门牌号数据输入& f) { f.Text1[9]->setText("1e3"); }, "非法住房面积"},
        {"too many decimals", [](frm门牌号数据输入& f) { f.Text1[8]->setText("1.00001"); }, "非法建筑面积"},
        {"no attribute", [](frm门牌号数据输入& f) { f.cobLYSX->setEditText(""); }, "楼宇属性不能为空!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm门牌号数据输入 form;
        form.prepareForOffice("01", {}, 0);
        form.Command4_Click();
        form.txtDZ1->setText("甲");
        // Runs after 甲 has been entered, because the first case has to clear that address again.
        c.fill(form);
        messages_.clear();
        form.Command1_Click();
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        EXPECT_EQ(messages_.shown()[0].title, AppTitle());
        EXPECT_EQ(buildingCount(), 0);
        EXPECT_TRUE(form.addingMode());
    }
}

// Fills one building completely, saves it, and follows each field into its column. After the save
// the form has left adding mode and has the new entry selected.
TEST_F(HouseNumberEditorTest, InsertWritesTheFieldsAndLoadsTheNewBuilding)
{
    frm门牌号数据输入 form;
    EXPECT_EQ(form.cobLYSX->ListCount(), 2);   // each attribute once
    form.prepareForOffice("01", {}, 0);
    EXPECT_FALSE(form.Command5->isEnabled());
    form.Command4_Click();
    EXPECT_EQ(form.Command4->text(), "取消新增");
    form.txtDZ1->setText("甲");
    form.txtDZ2->setText("5");
    form.txtZ2->setText("号");
    form.txtDZ1_ENG->setText("Jia");
    // The address is joined from the parts in order: 甲, 5 and 号 give 甲5号, and an empty part adds
    // nothing.
    EXPECT_EQ(form.Text2->text(), "甲5号");   // the English boxes take no part
    form.Text1[0]->setText("3幢");
    form.cobLYSX->setEditText("自建");      // not among the attributes
    form.Text1[5]->setText("2023/5/1");
    form.Text1[6]->setText("合格");
    form.Text1[7]->setText("6");
    form.Text1[9]->setText("100");
    form.Text1[10]->setText("20.5");
    // The total follows the two areas: 100 + 20.5 gives 120.5 without anything being typed into
    // it.
    EXPECT_EQ(form.Text1[8]->text(), "120.5");
    form.Text1_11->setPlainText("东侧");

    form.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    ASSERT_EQ(form.List1->ListCount(), 1);
    EXPECT_EQ(form.List1->List(0), "甲5号");
    EXPECT_EQ(form.List1->ListIndex(), 0);
    EXPECT_FALSE(form.addingMode());
    EXPECT_TRUE(form.Command5->isEnabled());
    EXPECT_TRUE(form.List1->isHidden());

    // The list entry carries the L_ID of its building, which is how the new row is found here.
    const auto row = building(form.List1->ItemData(0).toLongLong());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("管理处"), "01");
    EXPECT_EQ(row->text("楼编号"), "3幢");
    EXPECT_EQ(row->text("楼宇属性"), "自建");
    EXPECT_EQ(row->text("地址1"), "甲");
    // Boxes left empty are stored as NULL, not as empty text.
    EXPECT_TRUE(row->isNull("字1"));
    EXPECT_EQ(row->text("字2"), "号");
    EXPECT_EQ(row->text("地址1_ENG"), "Jia");
    EXPECT_TRUE(row->isNull("字1_ENG"));
    // The date typed with slashes is stored in the form year-month-day with two digits each.
    EXPECT_EQ(row->text("开始日期"), "2023-05-01");
    EXPECT_EQ(row->text("验收"), "合格");
    EXPECT_EQ(PlainNumber(row->value("层数")), "6");
    EXPECT_EQ(PlainNumber(row->value("L_Symj")), "100");
    EXPECT_EQ(PlainNumber(row->value("L_车位面积")), "20.5");
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "120.5");
    EXPECT_EQ(row->text("备注"), "东侧");
    EXPECT_EQ(row->text("CZY_ID"), "E01");
    EXPECT_EQ(row->text("Updatedate"), "2024-03-15 09:30:05");
    EXPECT_EQ(form.cobLYSX->Text(), "自建");
}

// With Check1 set, a save keeps the form in adding mode and empties it, so several buildings can
// be entered in a row. The list grows at its end while the selection stays on the old entry.
TEST_F(HouseNumberEditorTest, ContinuousAddingAppendsAndStartsAfresh)
{
    const qint64 first = addBuilding("甲", "1", "号");
    frm门牌号数据输入 form;
    form.prepareForOffice("01", {{first, "甲1号 (2户)"}}, first);
    form.Check1->setChecked(true);
    form.Command4_Click();
    for (const char* part : {"乙", "丙"}) {
        form.txtDZ1->setText(part);
        form.txtDZ2->setText("1");
        form.txtZ2->setText("号");
        form.cobLYSX->setEditText("住宅");
        form.Text1[9]->setText("50");
        form.Command1_Click();
        EXPECT_TRUE(form.addingMode());
        // Rooms need a selected, saved building, so their button stays disabled as long as adding
        // goes on.
        EXPECT_FALSE(form.Command5->isEnabled());
        EXPECT_EQ(form.txtDZ1->text(), "");
        EXPECT_EQ(form.Text2->text(), "");
        EXPECT_EQ(form.Text1[8]->text(), "0");   // 住房面积 held text before it was emptied
    }
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(form.List1->ListCount(), 3);
    EXPECT_EQ(form.List1->List(1), "乙1号");
    EXPECT_EQ(form.List1->List(2), "丙1号");
    EXPECT_EQ(form.List1->ListIndex(), 0);
    const auto row = building(form.List1->ItemData(2).toLongLong());
    // The date and parking area were never filled: the first is stored as NULL, and the total is
    // simply the 50 of the other area.
    EXPECT_TRUE(row->isNull("开始日期"));
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "50");

    // With both areas empty, clearing leaves 建筑面积 empty.
    form.Text1[9]->clear();
    // Emptying an area box that is already empty changes nothing and so triggers no recalculation;
    // the 7 is just cleared. In the loop above the box held 50, and emptying it left a total of 0.
    form.Text1[8]->setText("7");
    form.clearForm();
    EXPECT_EQ(form.Text1[8]->text(), "");
}

// Loading must not recalculate the total, and saving must write back what the box shows. Only a
// change to one of the two areas replaces it.
TEST_F(HouseNumberEditorTest, LoadKeepsTheStoredAreaAndEditRenamesTheEntry)
{
    const qint64 a = addBuilding("甲", "1", "号");
    const qint64 b = addBuilding("甲", "2", "号");
    frm门牌号数据输入 form;
    form.prepareForOffice("01", {{a, "甲1号 (2户)"}, {b, "甲2号 (5户)"}}, b);
    EXPECT_EQ(form.List1->ListIndex(), 1);
    // Built from the stored address parts, so the household count in the list text does not
    // appear.
    EXPECT_EQ(form.Text2->text(), "甲2号");
    EXPECT_EQ(form.Text1[9]->text(), "100");
    EXPECT_EQ(form.Text1[10]->text(), "20");
    EXPECT_EQ(form.Text1[8]->text(), "999");   // stored, not 住房面积 + 车位面积
    EXPECT_TRUE(form.Command3[0]->isEnabled());

    // A value typed into 建筑面积 stays until one of the two areas changes.
    form.Text1[8]->setText("130");
    form.txtDZ2->setText("2A");
    form.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    auto row = building(b);
    EXPECT_EQ(row->text("地址2"), "2A");
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "130");
    // The form has not touched the end date, and the update must keep it.
    EXPECT_EQ(row->text("终止日期"), "2030-01-01");
    // The renamed entry gets the plain new address and loses its household count, while the other
    // entry keeps its text.
    EXPECT_EQ(form.List1->List(1), "甲2A号");
    EXPECT_EQ(form.List1->List(0), "甲1号 (2户)");
    // Now the calculation takes over again: 100 + 25 gives 125 and replaces the typed 130.
    form.Text1[10]->setText("25");
    EXPECT_EQ(form.Text1[8]->text(), "125");

    // A building that vanished is neither saved nor reported.
    exec("DELETE FROM 楼表 WHERE L_ID = ?", {b});
    // The update finds no row, so neither the list text changes nor is the building inserted
    // again.
    form.txtDZ2->setText("9");
    form.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(form.List1->List(1), "甲2A号");
    EXPECT_EQ(buildingCount(), 1);
}

// Command3_Click takes 0 for next and 1 for previous, and both stop at the ends of the list. With
// nothing selected, next goes to the first entry.
TEST_F(HouseNumberEditorTest, NextPreviousAndCancellingAnAddition)
{
    const qint64 a = addBuilding("甲", "1", "号");
    const qint64 b = addBuilding("甲", "2", "号");
    frm门牌号数据输入 form;
    form.prepareForOffice("01", {{a, "甲1号"}, {b, "甲2号"}}, 12345);   // no match: the first entry
    EXPECT_EQ(form.List1->ListIndex(), 0);
    form.Command3_Click(1);
    EXPECT_EQ(form.List1->ListIndex(), 0);
    form.Command3_Click(0);
    EXPECT_EQ(form.Text2->text(), "甲2号");
    form.Command3_Click(0);
    EXPECT_EQ(form.List1->ListIndex(), 1);
    form.List1->setListIndex(-1);
    form.Command3_Click(0);
    EXPECT_EQ(form.List1->ListIndex(), 0);

    // Selecting another building ends adding mode.
    form.Command4_Click();
    // Moves from the first entry to the second; loading it is what ends adding mode.
    form.Command3_Click(0);
    EXPECT_FALSE(form.addingMode());
    EXPECT_TRUE(form.Command5->isEnabled());

    form.Command4_Click();
    EXPECT_FALSE(form.Command5->isEnabled());
    // The unsaved text must disappear on cancelling, when the form loads the selected building
    // again and shows 甲.
    form.txtDZ1->setText("新");
    form.Command4_Click();
    EXPECT_EQ(form.Command4->text(), "新增门牌");
    EXPECT_EQ(form.txtDZ1->text(), "甲");
    EXPECT_TRUE(form.Command5->isEnabled());
    EXPECT_TRUE(messages_.shown().empty());

    // Cancelling with nothing selected: an empty box, then the list.
    form.List1->setListIndex(-1);
    // The first click starts adding, the second cancels it. With no entry to return to, the form
    // brings up the list for choosing one.
    form.Command4_Click();
    form.Command4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_FALSE(form.List1->isHidden());
    EXPECT_FALSE(form.Command5->isEnabled());
    EXPECT_EQ(buildingCount(), 2);
}

// Outside adding mode a save means an update, and here the list is empty, so there is nothing to
// update. The failure is reported and no building is inserted in its place.
TEST_F(HouseNumberEditorTest, EditingWithNoBuildingSelectedReportsTheFailure)
{
    frm门牌号数据输入 form;
    form.prepareForOffice("01", {}, 0);
    EXPECT_EQ(form.cobLYSX->Text(), form.cobLYSX->List(0));   // the first attribute
    form.txtDZ1->setText("甲");
    form.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "5 没有选择要修改的门牌");
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_EQ(buildingCount(), 0);
}

// Opened for a single building, the form hides what leads to other buildings and allows no adding,
// but can still save. The lock then takes saving away too.
TEST_F(HouseNumberEditorTest, SingleBuildingModeAndTheOfficeLock)
{
    const qint64 a = addBuilding("甲", "1", "号");
    {
        // The block ends the first form before the lock is set, so the second one meets it while
        // being prepared.
        frm门牌号数据输入 form;
        form.prepareSingleBuilding("01", a, "甲1号");
        EXPECT_TRUE(form.Command5->isHidden());
        EXPECT_TRUE(form.Command6->isHidden());
        EXPECT_TRUE(form.Check1->isHidden());
        EXPECT_TRUE(form.Command3[0]->isHidden() && form.Command3[1]->isHidden());
        EXPECT_FALSE(form.Command4->isEnabled());
        EXPECT_TRUE(form.Command1->isEnabled());
        form.txtZ1->setText("村");
        form.Command1_Click();
        // The word belongs between the two address parts: 甲, 村, 1 and 号 give 甲村1号.
        EXPECT_EQ(form.List1->List(0), "甲村1号");
        EXPECT_EQ(building(a)->text("字1"), "村");
    }
    exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2024-01-01')");
    frm门牌号数据输入 form;
    form.prepareSingleBuilding("01", a, "甲村1号");
    EXPECT_FALSE(form.Command1->isEnabled());
    form.txtZ1->setText("镇");
    // The handler is called although its button is disabled, which shows that the save checks the
    // lock itself.
    form.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{kPropertyLockedMessage});
    EXPECT_EQ(building(a)->text("字1"), "村");
}

// Room 102 is inserted before 101, so finding 101室 first shows that the room list is sorted.
TEST_F(HouseNumberEditorTest, RoomDataOpensTheRoomEditorOnTheBuilding)
{
    const qint64 a = addBuilding("甲", "1", "号");
    exec("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '102', NULL)", {a});
    exec("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '101', '室')", {a});
    frm门牌号数据输入 form;
    form.prepareForOffice("01", {{a, "甲1号"}}, a);
    int opened = 0;
    // Must be in place before Command5_Click, since the click opens the editor modally and the
    // checks have to run while it is open. The cast to a reference throws if another window
    // appears.
    ModalScript modal([&](QWidget& w) {
        auto& editor = dynamic_cast<frm室数据输入New&>(w);
        ++opened;
        EXPECT_EQ(editor.List1->ListCount(), 2);
        EXPECT_EQ(editor.List1->List(0), "101室");
        EXPECT_EQ(editor.List1->ListIndex(), -1);
        EXPECT_EQ(editor.buildingId(), a);
        EXPECT_EQ(editor.officeCode(), "01");
        EXPECT_TRUE(editor.Command8->isHidden());
        EXPECT_TRUE(editor.Command9->isEnabled());
        EXPECT_FALSE(editor.Command3[0]->isHidden());
        EXPECT_FALSE(editor.Command11->isHidden());
        EXPECT_TRUE(frm室数据输入New::CanEdit);   // the office is open for editing
        return 0;
    });
    form.Command5_Click();
    // Without this count the test would pass even if the editor never opened and none of the
    // checks above ran.
    EXPECT_EQ(opened, 1);
}
