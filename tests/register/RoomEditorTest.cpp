/*
 * Tests the room editor on a building with two rooms: how it loads, adds, changes and refuses
 * rooms. The editor is opened in two ways, on a chosen room as the dashboard does it, or with no
 * room chosen as the house-number editor does it, and the enabled controls differ accordingly.
 * Saves run through Command1_Click() and are checked in 室表 and in WYXZ_GG, which keeps the history
 * of a room's nature. One further group of checks goes through the house-number editor opened from
 * this form, and through an office locked against changes.
 */
#include "DbFixture.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "register/RegisterData.h"
#include "register/frm室数据输入New.h"
#include "register/frm门牌号数据输入.h"

// The first room has neither nature nor graded standard and the second has both, which separates a
// first entry from a value that is already fixed.
class RoomEditorTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // This id must appear as the operator in each history row written.
        currentUser().gUserId = "E01";
        exec("INSERT INTO 楼宇属性 (楼宇属性) VALUES ('住宅')");
        // Code 02 goes in before 01, so the sorted list in the editor cannot come from the order
        // of insertion.
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '非住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度) "
             "VALUES ('01', 'A1', '一级', '物业管理费', '101', 1.25, '角')");
        // Belongs to office 02 and must not be offered for a building of office 01.
        exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度) "
             "VALUES ('02', 'B1', '别处', '物业管理费', '101', 3, '分')");
        // Sections are inserted as 10, 2, 1 and expected as 1, 2, 10. Sorted as text, 10 would
        // come before 2.
        for (const char* section : {"10", "2", "1"})
            exec("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号) VALUES ('01', ?)", {section});
        building_ = db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2, 楼宇属性) VALUES ('01', '甲', '5', '号', '住宅')",
                                {}, "L_ID");
        plain_ = addRoom("101", QVariant(), QVariant());
        given_ = addRoom("102", "02", "A1");
    }

    qint64 addRoom(const QString& number, const QVariant& nature, const QVariant& graded)
    {
        // The built area of 99 deliberately differs from 80 + 10 = 90, so a load or save that
        // recomputed the sum would be noticed.
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 层次, 建筑面积, S_symj, 车位面积, 房屋性质, 分等收费标准, 段) "
                           "VALUES (?, ?, '室', 1, 99, 80, 10, ?, ?, '2')",
                           {building_, number, nature, graded}, "S_ID");
    }

    std::optional<Row> room(qint64 id) { return db().queryOne("SELECT * FROM 室表 WHERE S_ID = ?", {id}); }
    // The table name is joined into the statement because a name cannot be passed as a bound
    // value.
    int count(const QString& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // Opened as the estate dashboard opens it, on one room, and shown (which activates it).
    void openFromDashboard(frm室数据输入New& editor, qint64 roomId, bool canEdit = true)
    {
        const auto rooms = RoomsOfBuilding(db(), building_);
        // The editor takes a position in the list, not a room id. It stays -1 if the room is not
        // in the building, which stands for no room loaded.
        int index = -1;
        for (size_t i = 0; i < rooms.size(); ++i)
            if (rooms[i].S_ID == roomId) index = int(i);
        editor.prepareForDashboard("甲5号", rooms, index, building_, "01", canEdit);
        editor.show();
    }

    void openFromHouseNumberEditor(frm室数据输入New& editor)
    {
        editor.prepareForBuilding(building_, "01", RoomsOfBuilding(db(), building_));
        // This editor is not shown, so the activation that fills its lists has to be called by
        // hand.
        editor.Form_Activate();
    }

    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    }

    // A plain member is built before SetUp() runs, so the time is already fixed for all database
    // work. The seconds matter, as the stored stamps are compared in full.
    FixedClock clock_{QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5))};
    qint64 building_ = 0;
    qint64 plain_ = 0;
    qint64 given_ = 0;
};

TEST_F(RoomEditorTest, SaveChecksRefuseWithTheirMessage)
{
    struct Case {
        const char* name;
        // Only a switch: 0 opens the editor without a building, while another value stands for
        // building_, whose id is not known when the table of cases is written.
        qint64 building;
        std::function<void(frm室数据输入New&)> fill;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no room number", 1, [](frm室数据输入New&) {}, "请输入室编号或门牌号"},
        {"no building", 0, [](frm室数据输入New& e) { e.Text1[0]->setText("301"); }, "请先选择门牌"},
        {"area out of range", 1,
         [](frm室数据输入New& e) {
             e.Text1[0]->setText("301");
             // Fifteen digits are a valid number but beyond the range allowed for an area.
             e.Text1[4]->setText("123456789012345");
         },
         "非法建筑面积"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm室数据输入New editor;
        editor.prepareForBuilding(c.building ? building_ : 0, "01", {});
        editor.Form_Activate();
        c.fill(editor);
        messages_.clear();
        editor.Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        // The two rooms of the fixture are still the only ones, so the refused save wrote nothing.
        EXPECT_EQ(count("室表"), 2);
    }
}

// Saves two new rooms in a row, the first with a nature and the second without, and checks
// defaults, history and what the form keeps for the next entry.
TEST_F(RoomEditorTest, NewRoomsGoIntoTheBuildingWithTheirFirstNature)
{
    frm室数据输入New editor;
    openFromHouseNumberEditor(editor);
    EXPECT_EQ(editor.loadedIndex(), -1);
    EXPECT_FALSE(editor.Combo2->isEnabled());
    EXPECT_EQ(entries(*editor.Combo3), QStringList({"无", "1", "2", "10"}));
    EXPECT_EQ(entries(*editor.Combo1), QStringList({"无", "01 住宅", "02 非住宅"}));
    EXPECT_EQ(entries(*editor.Combo2), QStringList({"无", "A1 一级"}));

    editor.Text1[0]->setText("301");
    editor.Text1[7]->setText("室");
    EXPECT_EQ(editor.Text3->text(), "301室");
    editor.Text1[5]->setText("0.1");
    editor.Text1[6]->setText("0.2");
    // The sum must show as 0.3. Added as binary floating-point numbers, 0.1 and 0.2 would give
    // 0.30000000000000004.
    EXPECT_EQ(editor.Text1[4]->text(), "0.3");
    editor.Combo1->setListIndex(1);
    // Index 3 is section 10, because the list starts with "无" at index 0.
    editor.Combo3->setListIndex(3);
    editor.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();

    ASSERT_EQ(editor.List1->ListCount(), 3);
    EXPECT_EQ(editor.List1->List(2), "301室");
    EXPECT_EQ(editor.List1->ListIndex(), -1);
    const qint64 id = editor.List1->ItemData(2).toLongLong();
    auto row = room(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toLongLong("L_ID"), building_);
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "0.3");
    // A floor left blank is stored as 0, while a blank room type and a blank English name are
    // stored as NULL.
    EXPECT_EQ(PlainNumber(row->value("层次")), "0");
    EXPECT_TRUE(row->isNull("房型"));
    EXPECT_TRUE(row->isNull("室_ENG"));
    EXPECT_EQ(row->text("房屋性质"), "01");
    EXPECT_EQ(row->text("段"), "10");
    EXPECT_TRUE(row->isNull("分等收费标准"));
    EXPECT_EQ(row->text("开始日期"), "2024-03-15 09:30:05");
    const auto history = db().query("SELECT * FROM WYXZ_GG WHERE S_ID = ?", {id});
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text("FWXZ_DH"), "01");
    EXPECT_EQ(history[0].text("GG_SM"), "新增室数据输入");
    // The history row carries the day alone here and the full time in UpdateDate.
    EXPECT_EQ(history[0].text("GG_GGRQ"), "2024-03-15");
    EXPECT_EQ(history[0].text("CZY_DH"), "E01");
    EXPECT_EQ(history[0].text("UpdateDate"), "2024-03-15 09:30:05");

    // Ready for the next room with the same choices.
    EXPECT_EQ(editor.Text1[0]->text(), "");
    EXPECT_EQ(editor.Text1[4]->text(), "");
    EXPECT_EQ(editor.Text3->text(), "");
    EXPECT_EQ(editor.Combo1->ListIndex(), 1);
    EXPECT_EQ(editor.Combo3->ListIndex(), 3);

    editor.Text1[0]->setText("302");
    // Index 0 is "无". The nature is then stored as NULL and no history row is written, so the
    // count stays at 1.
    editor.Combo1->setListIndex(0);
    editor.Command1_Click();
    const qint64 second = editor.List1->ItemData(3).toLongLong();
    EXPECT_TRUE(room(second)->isNull("房屋性质"));
    EXPECT_EQ(count("WYXZ_GG"), 1);
}

TEST_F(RoomEditorTest, ARoomAndItsHistoryRowLandTogether)
{
    // Without this table the history insert fails after a nature was chosen. The room must then
    // not remain either, so the count stays at 2 and the form keeps what was typed.
    exec("DROP TABLE WYXZ_GG");
    frm室数据输入New editor;
    openFromHouseNumberEditor(editor);
    editor.Text1[0]->setText("301");
    editor.Combo1->setListIndex(1);
    editor.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_EQ(count("室表"), 2);
    EXPECT_EQ(editor.List1->ListCount(), 2);
    EXPECT_EQ(editor.Text1[0]->text(), "301");
}

// A nature can be given once. After that save the box is locked, and later saves of the same room
// add no further history.
TEST_F(RoomEditorTest, LoadedRoomKeepsItsAreasAndGetsItsFirstNatureOnce)
{
    frm室数据输入New editor;
    openFromDashboard(editor, plain_);
    EXPECT_EQ(editor.loadedIndex(), 0);
    EXPECT_EQ(editor.Text3->text(), "甲5号101室");
    EXPECT_EQ(editor.Text1[4]->text(), "99");   // stored, not 80 + 10
    EXPECT_EQ(editor.Combo1->ListIndex(), 0);
    EXPECT_TRUE(editor.Combo1->isEnabled());
    EXPECT_TRUE(editor.Combo2->isEnabled());
    EXPECT_EQ(editor.Combo3->Text(), "2");
    EXPECT_TRUE(editor.Frame3->isEnabled());
    EXPECT_FALSE(editor.Command9->isEnabled());
    EXPECT_FALSE(editor.Command8->isHidden());

    // Index 2 is "02 非住宅". The room had no nature, so this counts as its first entry, with a text
    // different from that of a new room.
    editor.Combo1->setListIndex(2);
    editor.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    auto row = room(plain_);
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "99");
    EXPECT_EQ(PlainNumber(row->value("S_symj")), "80");
    EXPECT_EQ(row->text("房屋性质"), "02");
    EXPECT_FALSE(editor.Combo1->isEnabled());
    EXPECT_EQ(editor.List1->List(0), "101室");
    const auto history = db().query("SELECT GG_SM, FWXZ_DH FROM WYXZ_GG WHERE S_ID = ?", {plain_});
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text("GG_SM"), "第一次输入");

    // Changes something else and saves again, to show that an unchanged nature leaves the history
    // at one row.
    editor.Text1[3]->setText("两室一厅");
    editor.Command1_Click();
    EXPECT_EQ(count("WYXZ_GG"), 1);
    EXPECT_EQ(room(plain_)->text("房型"), "两室一厅");
}

TEST_F(RoomEditorTest, AStoredNatureAndStandardShowDisabledAndStay)
{
    frm室数据输入New editor;
    openFromDashboard(editor, given_);
    EXPECT_EQ(editor.Combo1->Text(), "02 非住宅");
    EXPECT_FALSE(editor.Combo1->isEnabled());
    EXPECT_EQ(editor.Combo2->Text(), "A1 一级");
    EXPECT_FALSE(editor.Combo2->isEnabled());
    EXPECT_EQ(count("WYZJ_TZ"), 0);   // showing the stored standard adds none

    // A section no longer among the office's keeps its value through a save.
    exec("UPDATE 室表 SET 段 = '9' WHERE S_ID = ?", {given_});
    // Activating again reads the changed row. Section 9 is not in the list, so the box falls back
    // to "无", yet the save must not write that over the stored 9.
    editor.Form_Activate();
    EXPECT_EQ(editor.Combo3->ListIndex(), 0);
    editor.Command1_Click();
    auto row = room(given_);
    EXPECT_EQ(row->text("房屋性质"), "02");
    EXPECT_EQ(row->text("分等收费标准"), "A1");
    EXPECT_EQ(row->text("段"), "9");
    EXPECT_EQ(count("WYXZ_GG"), 0);
}

TEST_F(RoomEditorTest, NewDataAfterALoadedRoomInsertsAndMovesBetweenRooms)
{
    frm室数据输入New editor;
    openFromHouseNumberEditor(editor);
    // Argument 1 steps back and 0 steps forward. From no room, stepping back stays there; at the
    // last room, stepping forward stays as well.
    editor.Command3_Click(1);
    EXPECT_EQ(editor.List1->ListIndex(), -1);
    editor.Command3_Click(0);
    EXPECT_EQ(editor.loadedIndex(), 0);
    editor.Command3_Click(0);
    EXPECT_EQ(editor.Text3->text(), "102室");
    editor.Command3_Click(0);
    EXPECT_EQ(editor.loadedIndex(), 1);
    editor.Command3_Click(1);
    EXPECT_EQ(editor.loadedIndex(), 0);

    // Drops the loaded room, so the next save must insert a row. Otherwise room 101 would be
    // overwritten with 103, which the last check rules out.
    editor.Command9_Click();
    EXPECT_EQ(editor.loadedIndex(), -1);
    EXPECT_FALSE(editor.Frame3->isEnabled());
    EXPECT_TRUE(editor.Combo1->isEnabled());
    EXPECT_EQ(editor.Text1[0]->text(), "");
    editor.Text1[0]->setText("103");
    editor.Command1_Click();
    EXPECT_EQ(count("室表"), 3);
    EXPECT_EQ(room(plain_)->text("室"), "101");
}

TEST_F(RoomEditorTest, ModifyingTheHouseNumberComesBackToTheReloadedRoom)
{
    frm室数据输入New editor;
    openFromDashboard(editor, plain_);
    int opened = 0;
    // The script plays the user inside the nested window. It runs while Command8_Click() waits, so
    // its changes are in place when the room editor continues.
    ModalScript modal([&](QWidget& w) {
        auto& form = dynamic_cast<frm门牌号数据输入&>(w);
        ++opened;
        EXPECT_TRUE(form.Command5->isHidden());
        EXPECT_TRUE(form.Check1->isHidden());
        EXPECT_FALSE(form.Command4->isEnabled());
        EXPECT_EQ(form.officeCode(), "01");
        EXPECT_EQ(form.List1->ListCount(), 1);
        EXPECT_EQ(form.Text2->text(), "甲5号");
        form.txtDZ2->setText("7");
        form.Command1_Click();
        // Changed behind the editor's back while the window is open. Seeing it afterwards proves
        // that the room was read again and not just shown again.
        exec("UPDATE 室表 SET 房型 = '复式' WHERE S_ID = ?", {plain_});
        form.Command2_Click();
        return 0;
    });
    editor.Command8_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(db().scalar("SELECT 地址2 FROM 楼表 WHERE L_ID = ?", {building_}).toString(), "7");
    EXPECT_EQ(editor.Text1[3]->text(), "复式");
    // Coming back fills the lists a second time. One "无" each shows that they were emptied first.
    EXPECT_EQ(entries(*editor.Combo2).count("无"), 1);
    EXPECT_EQ(entries(*editor.Combo3).count("无"), 1);
    EXPECT_EQ(editor.Combo2->List(0), "无");
}

TEST_F(RoomEditorTest, ALockedOfficeSavesNothing)
{
    exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2024-01-01')");
    frm室数据输入New editor;
    openFromDashboard(editor, plain_, false);
    // CanEdit is static, so it is one value for all editors and is read here without an object.
    EXPECT_FALSE(frm室数据输入New::CanEdit);
    // The lock makes the three area boxes read-only but leaves the room type open to typing. The
    // refusal therefore has to come at the save.
    for (int i : {4, 5, 6}) EXPECT_TRUE(editor.Text1[size_t(i)]->isReadOnly());
    EXPECT_FALSE(editor.Text1[3]->isReadOnly());
    editor.Text1[3]->setText("改");
    editor.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{kPropertyLockedMessage});
    EXPECT_TRUE(room(plain_)->isNull("房型"));

    messages_.clear();
    ModalScript modal([&](QWidget& w) {
        auto& form = dynamic_cast<frm门牌号数据输入&>(w);
        EXPECT_FALSE(form.Command1->isEnabled());
        form.txtDZ2->setText("7");
        // Called although the button is disabled, so the handler itself must refuse and leave the
        // address at 5.
        form.Command1_Click();
        return 0;
    });
    editor.Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList{kPropertyLockedMessage});
    EXPECT_EQ(db().scalar("SELECT 地址2 FROM 楼表 WHERE L_ID = ?", {building_}).toString(), "5");

    // The house-number editor grants nothing in a locked office either.
    frm室数据输入New fromHouseNumbers;
    // This way of opening takes no permission argument, so the result has to come from the
    // office's lock and not from the caller.
    openFromHouseNumberEditor(fromHouseNumbers);
    EXPECT_FALSE(frm室数据输入New::CanEdit);
}
