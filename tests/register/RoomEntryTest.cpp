// The older register editor's room entry: saves, facilities, the area rule and the jumps.
#include "PropertyDataFixture.h"

#include "platform/FlexGrid.h"
#include "platform/db/PlainNumber.h"
#include "register/frm房屋性质变更.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/frm室数据输入.h"
#include "shell/MDIForm1.h"

#include <QTest>

// Cases share one main window listing two rooms of the first building, and each opens its own
// entry window on top of it. An entry window is given a reference to main, so it has to go first;
// as a local of the test body it does.
class RoomEntryTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        building = addBuilding("01", "甲路", "1", "号");
        other = addBuilding("01", "甲路", "2", "号");
        room1 = addRoom(building, "101", 88.5);
        room2 = addRoom(building, "102", 70);
        addRoom(other, "201");
        // These columns hold values so that a later change of the room can be shown to leave them
        // alone.
        exec("UPDATE 室表 SET 室_ENG = 'R101', 段 = '2', 分等收费标准 = 'A1', 房屋性质 = '01' WHERE S_ID = ?", {room1});
        // The default nature 03 differs from room1's 01, so a 03 on a new room can only have come
        // from this row.
        exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '待售', '03')");
        main = std::make_unique<Frm产业信息管理>();
        // The rows are inserted before the window is built and the office is chosen, so the grids
        // fill with them.
        main->Combo1->setListIndex(0);   // the first building and its two rooms
    }
    void TearDown() override
    {
        // The jump test stores a callback here that refers to its own local list. Left in place,
        // it would outlive that list and be reachable from the next test.
        ShowRoomJump = nullptr;
        // Only the jump test creates the main shell window, so the other cases have nothing to
        // destroy.
        if (MDIForm1::exists()) MDIForm1::destroyInstance();
        PropertyDataFixture::TearDown();
    }

    // Preparation comes before activation because it supplies the building. The activate handler
    // is called directly, so the window loads without being shown.
    std::unique_ptr<frm室数据输入> newEntry()
    {
        auto f = std::make_unique<frm室数据输入>(*main);
        f->prepareNew(building, "甲路1号");
        f->Form_Activate();
        return f;
    }
    // The row counts from 1 below the header of the main window's room grid. The room's key is
    // read from that grid now, so main must still list the building when this is called.
    std::unique_ptr<frm室数据输入> changeEntry(int row, bool readOnly = false)
    {
        auto f = std::make_unique<frm室数据输入>(*main);
        f->prepareChange(row, main->roomIdAt(row), building, "甲路1号", readOnly);
        f->Form_Activate();
        return f;
    }
    // Sends real key presses, so the box reports an edit by the user; QLineEdit does not emit
    // textEdited for setText. Selecting all first makes the typing replace the old text instead of
    // adding to it.
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<Frm产业信息管理> main;
    qint64 building = 0, other = 0, room1 = 0, room2 = 0;
};

TEST_F(RoomEntryTest, EmptyBoxesSavedTwiceAddTwoRoomsWithTheirDefaults)
{
    auto f = newEntry();
    EXPECT_EQ(f->windowTitle(), "室信息输入->甲路1号  (新增)");
    // Nothing is saved yet, so there is no S_ID to attach details to or jump with. The first save
    // enables both controls.
    EXPECT_FALSE(f->Frame3->isEnabled());
    EXPECT_FALSE(f->Command7->isEnabled());
    EXPECT_TRUE(f->Command9->isEnabled());
    f->Command1_Click();
    // The window stays in adding mode after a save, so the second click inserts another room
    // rather than updating the first. An empty, repeated room number does not stop it.
    f->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"你可以输入室详细信息了", "你可以输入室详细信息了"}));
    EXPECT_TRUE(f->adding());
    EXPECT_TRUE(f->Frame3->isEnabled());
    EXPECT_TRUE(f->Command7->isEnabled());
    // Ordering by key puts the later save in rooms[1], which is compared with the window's current
    // room below.
    const Rows rooms = db().query("SELECT * FROM 室表 WHERE L_ID = ? AND 室 = '' ORDER BY S_ID", {building});
    ASSERT_EQ(rooms.size(), 2u);
    for (const Row& r : rooms) {
        EXPECT_EQ(r.text("字"), "");
        EXPECT_FALSE(r.isNull("S_CYBH"));
        // Empty number boxes are stored as 0, not left NULL.
        for (const char* c : {"层次", "建筑面积", "S_symj", "车位面积"}) EXPECT_EQ(PlainNumber(r.value(c)), "0") << c;
        EXPECT_EQ(r.text("房屋性质"), "03");
        // Counting by each room's own key shows that both saves wrote a full set of defaults,
        // rather than the second adding to the first room's.
        EXPECT_EQ(count("业主表", "S_ID = ? AND 姓名 = '待售'", {r.toLongLong("S_ID")}), 1);
        EXPECT_EQ(count("业主信息变更", "S_ID = ?", {r.toLongLong("S_ID")}), 1);
        EXPECT_EQ(count("WYXZ_GG", "S_ID = ? AND FWXZ_DH = '03'", {r.toLongLong("S_ID")}), 1);
    }
    EXPECT_EQ(f->roomId(), rooms[1].toLongLong("S_ID"));
    // Five rows are the header, the two rooms from SetUp and the two just saved.
    ASSERT_EQ(main->Grid2->rows(), 5);
    EXPECT_EQ(main->Grid2->textMatrix(4, 0), "4");
    EXPECT_EQ(main->Grid2->textMatrix(4, 5), "0");   // unformatted, unlike the window's own fill
    EXPECT_EQ(main->roomIdAt(4), f->roomId());
}

TEST_F(RoomEntryTest, NumberBoxesStoreTheirLeadingNumber)
{
    // Reading stops at the first character that cannot belong to the number: "12.5m" gives 12.5,
    // while "m12" has no number at its start and gives 0. A leading minus sign is kept.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12.5m", "12.5"}, {"m12", "0"}, {"", "0"}, {"-3", "-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh window per case makes roomId() below the room inserted by that case.
        auto f = newEntry();
        f->Text1[0]->setText("301");
        f->Text1[6]->setText(QString::fromUtf8(c.typed));
        f->Command1_Click();
        EXPECT_EQ(PlainNumber(db().scalar("SELECT 车位面积 FROM 室表 WHERE S_ID = ?", {f->roomId()})), c.stored);
    }
}

TEST_F(RoomEntryTest, AChangeWritesNineColumnsAndKeepsTheOthers)
{
    auto f = changeEntry(1);
    EXPECT_EQ(f->windowTitle(), "室信息输入->甲路1号  (修改)");
    EXPECT_EQ(f->Text1[0]->text(), "101");
    EXPECT_EQ(f->Text1[4]->text(), "88.5");   // stored, not recomputed
    EXPECT_TRUE(f->Frame3->isEnabled());
    EXPECT_FALSE(f->Command9->isEnabled());
    // Typing in either part replaces the stored total with the sum of boxes 5 and 6: 60 with
    // nothing added is 60, then 60 + 12.5 = 72.5.
    typeInto(f->Text1[5], "60");
    EXPECT_EQ(f->Text1[4]->text(), "60");
    typeInto(f->Text1[6], "12.5");
    EXPECT_EQ(f->Text1[4]->text(), "72.5");
    f->Text1[7]->setText("A");
    f->Command1_Click();
    // Unlike adding a room, a successful change shows no message.
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    const auto row = db().queryOne("SELECT * FROM 室表 WHERE S_ID = ?", {room1});
    EXPECT_EQ(PlainNumber(row->value("建筑面积")), "72.5");
    EXPECT_EQ(row->text("字"), "A");
    EXPECT_EQ(row->text("室_ENG"), "R101");
    EXPECT_EQ(row->text("段"), "2");
    EXPECT_EQ(row->text("分等收费标准"), "A1");
    EXPECT_EQ(row->text("房屋性质"), "01");
    EXPECT_EQ(count("业主表"), 0);   // no defaults for a changed room
    // The grid row is refreshed in place, with the room number and its 字 suffix joined in one
    // cell.
    EXPECT_EQ(main->Grid2->textMatrix(1, 1), "101A");
    EXPECT_EQ(main->Grid2->textMatrix(1, 5), "72.5");

    // A room deleted meanwhile: nothing written, nothing said.
    exec("DELETE FROM 室表 WHERE S_ID = ?", {room1});
    f->Text1[0]->setText("999");
    f->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // A change whose row is gone must not turn into an insert.
    EXPECT_EQ(count("室表", "室 = '999'"), 0);
}

TEST_F(RoomEntryTest, ArrowsAndSaveKeepToTheBuildingOpenedAfterTheMainWindowMoves)
{
    auto f = changeEntry(2, true);
    // The read-only flag locks these three area boxes, yet 房型 is still edited and saved further
    // down.
    for (int i : {4, 5, 6}) EXPECT_TRUE(f->Text1[size_t(i)]->isReadOnly());
    // Index 0 moves to the next room and index 1 to the previous one; at either end the window
    // stays where it is.
    f->Command3_Click(0);   // the last room: the same again
    EXPECT_EQ(f->roomId(), room2);
    main->Grid1->setRow(2);
    main->Grid1_Click();   // the main window now lists the other building's room
    ASSERT_EQ(main->Grid2->rows(), 2);
    // Grid2 now holds only room 201, so reading the neighbour from it would land in the wrong
    // building. The window has to step through the rooms of the building it was opened on.
    f->Command3_Click(1);
    EXPECT_EQ(f->roomId(), room1);
    EXPECT_EQ(f->Text1[0]->text(), "101");
    f->Command3_Click(1);   // the first room: stays
    EXPECT_EQ(f->gridRow(), 1);
    f->Text1[3]->setText("两室");
    f->Command1_Click();
    // The save must keep the room's own building, not take the one now selected in the main
    // window.
    EXPECT_EQ(db().scalar("SELECT L_ID FROM 室表 WHERE S_ID = ?", {room1}).toLongLong(), building);
    EXPECT_EQ(db().scalar("SELECT 房型 FROM 室表 WHERE S_ID = ?", {room1}).toString(), "两室");
    // Row 1 now belongs to another room, so refreshing the grid by row number alone would
    // overwrite 201.
    EXPECT_EQ(main->Grid2->textMatrix(1, 1), "201");   // the other building's row is not written
    EXPECT_EQ(count("室表", "L_ID = ?", {other}), 1);
}

TEST_F(RoomEntryTest, FacilitiesAreEnteredOneAfterAnotherChangedAndDeleted)
{
    // 备注 starts as NULL so that the edit below can show that an untouched column stays NULL.
    exec("INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) VALUES (?, '客厅', '20平', NULL)", {room1});
    auto f = changeEntry(1);
    ASSERT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 1), "客厅");

    // The same button starts a pending row and cancels it, and its caption tells which it will do.
    f->Command4_Click();
    EXPECT_TRUE(f->newDetailPending());
    EXPECT_EQ(f->Command4->text(), "取消新增");
    EXPECT_EQ(f->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(2, 0), "2");
    // Each Enter accepts one cell and moves on, in the order 名称, 大小, 备注.
    for (const char* text : {"卧室", "15平", "朝南"}) {
        f->Text2->setText(text);
        int key = 13;
        f->Text2_KeyPress(key);
    }
    // Enter in 备注 saved the row and opened the next one.
    EXPECT_EQ(count("室详细", "S_ID = ? AND 名称 = '卧室' AND 大小 = '15平' AND 备注 = '朝南'", {room1}), 1);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 4);
    EXPECT_TRUE(f->newDetailPending());
    EXPECT_EQ(f->Command4->text(), "取消新增");

    // Clicking another row drops the pending one; an edit saved with 保存.
    f->MSFlexGrid1->setRow(1);
    f->MSFlexGrid1->setCol(2);
    f->MSFlexGrid1_Click();
    EXPECT_EQ(f->MSFlexGrid1->rows(), 3);
    EXPECT_FALSE(f->newDetailPending());
    f->Text2->setText("22平");
    int key = 13;
    f->Text2_KeyPress(key);
    // Only text accepted with Enter counts. This text is dropped by the save, so 22平 is stored and
    // 备注 stays NULL.
    f->Text2->setText("typed, not entered");
    f->Command5_Click();
    EXPECT_EQ(count("室详细", "名称 = '客厅' AND 大小 = '22平' AND 备注 IS NULL"), 1);

    // 删除 asks, then removes and renumbers.
    messages_.answer(vb::vbYes);
    f->MSFlexGrid1->setRow(1);
    f->Command6_Click();
    ASSERT_FALSE(messages_.shown().empty());
    EXPECT_EQ(messages_.shown()[0].text, "是否要删除客厅?");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 0), "1");
    EXPECT_EQ(f->MSFlexGrid1->textMatrix(1, 1), "卧室");
    messages_.clear();
    messages_.answer(vb::vbYes);
    // No row is selected in between: row 1 is still current and now holds 卧室.
    f->Command6_Click();
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(count("室详细"), 0);

    // A pending row has no key to delete.
    f->Command4_Click();
    messages_.clear();
    messages_.answer(vb::vbYes);
    // The question is asked even for a pending row, so the notice is the second message.
    f->Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1].icon(), vb::vbInformation);
    EXPECT_TRUE(messages_.shown()[1].text.startsWith("3021 "));
}

TEST_F(RoomEntryTest, FacilityCellsAlteredBehindTheWindowChangeNothingStored)
{
    const qint64 hall = db().insert("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '客厅', '20平')", {room1}, "ID");
    const qint64 bedroom = db().insert("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, '卧室', '15平')", {room1}, "ID");
    auto f = changeEntry(1);
    ASSERT_EQ(f->MSFlexGrid1->rows(), 3);
    // Column 4 holds the facility's key. Pointing it at the bedroom means that a save or delete
    // trusting the cells would hit the wrong row.
    const auto tamper = [&] {
        f->MSFlexGrid1->setTextMatrix(1, 1, "改名");
        f->MSFlexGrid1->setTextMatrix(1, 2, "99平");
        f->MSFlexGrid1->setTextMatrix(1, 4, QString::number(bedroom));
    };
    f->MSFlexGrid1->setRow(1);
    f->MSFlexGrid1->setCol(2);
    f->MSFlexGrid1_Click();
    tamper();
    f->Command5_Click();
    EXPECT_EQ(count("室详细", "ID = ? AND 名称 = '客厅' AND 大小 = '20平'", {hall}), 1);
    EXPECT_EQ(count("室详细", "ID = ? AND 名称 = '卧室' AND 大小 = '15平'", {bedroom}), 1);

    // What is typed lands on the row's own facility; the cells it did not type change nothing.
    tamper();
    // Only the accepted 大小 is written, to the hall; the altered name and key in the cells are
    // ignored.
    f->Text2->setText("21平");
    int key = 13;
    f->Text2_KeyPress(key);
    f->Command5_Click();
    EXPECT_EQ(count("室详细", "ID = ? AND 名称 = '客厅' AND 大小 = '21平'", {hall}), 1);
    EXPECT_EQ(count("室详细", "ID = ? AND 名称 = '卧室' AND 大小 = '15平'", {bedroom}), 1);

    tamper();
    messages_.answer(vb::vbYes);
    f->Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    // The question names the stored facility, not the altered 改名 in the cell.
    EXPECT_EQ(messages_.shown()[0].text, "是否要删除客厅?");
    EXPECT_EQ(count("室详细", "ID = ?", {hall}), 0);
    EXPECT_EQ(count("室详细", "ID = ?", {bedroom}), 1);
}

TEST_F(RoomEntryTest, FacilitiesOfANewRoomBelongToTheRoomSavedLast)
{
    auto f = newEntry();
    f->Text1[0]->setText("301");
    f->Command1_Click();
    const qint64 saved = f->roomId();
    // Starting the next room clears the boxes but keeps the saved room's key, and facilities go to
    // that key until another room is saved.
    f->Command9_Click();
    EXPECT_EQ(f->Text1[0]->text(), "");
    EXPECT_EQ(f->roomId(), saved);
    f->Command4_Click();
    f->Text2->setText("厨房");
    int key = 13;
    f->Text2_KeyPress(key);
    f->Command5_Click();
    EXPECT_EQ(count("室详细", "S_ID = ? AND 名称 = '厨房'", {saved}), 1);
}

TEST_F(RoomEntryTest, JumpsNeedTheMenuRightAndCanEditThenLandOnTheRoom)
{
    // The group is granted 房屋性质变更 alone, so button 7 has its right and button 10 does not.
    exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G1', 'P1', 1)");
    exec("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom) VALUES ('G1', '房屋性质变更', 1)");
    MDIForm1::instance();
    std::vector<RoomJumpRequest> requests;
    ShowRoomJump = [&](const RoomJumpRequest& r) {
        requests.push_back(r);
        return true;
    };
    const struct {
        const char* name;
        bool canEdit;
        int button;   // 7 granted, 10 not granted
        // The first two cases each lack one condition, so a refusal can be traced to the right or
        // to CanEdit; only the last meets both.
        bool jumps;
    } cases[] = {{"no right", true, 10, false}, {"no CanEdit", false, 7, false}, {"both", true, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = changeEntry(2);
        // CanEdit is static and carries over between windows, so each case sets it.
        frm室数据输入::CanEdit = c.canEdit;
        messages_.clear();
        requests.clear();
        // The window is shown so that its hiding after a jump, and its staying after a refusal,
        // can be observed.
        f->show();
        if (c.button == 7) f->Command7_Click();
        else f->Command10_Click();
        if (c.jumps) {
            EXPECT_TRUE(messages_.shown().empty());
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].screen, RoomJumpTarget::HouseNature);
            EXPECT_EQ(requests[0].officeCode, "01");
            EXPECT_EQ(requests[0].L_ID, building);
            EXPECT_EQ(requests[0].S_ID, room2);
            EXPECT_FALSE(f->isVisible());
        } else {
            EXPECT_EQ(messages_.texts(), QStringList({"你没有此项操作的权限!"}));
            EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
            EXPECT_TRUE(requests.empty());
            EXPECT_TRUE(f->isVisible());
        }
    }

    // The house-nature screen lands on the room by the office's code.
    frm房屋性质变更 target;
    ASSERT_TRUE(target.positionOnRoom("01", building, room2));
    EXPECT_EQ(target.Combo1->Text(), "01 一区");
    ASSERT_TRUE(target.TreeView1->selectedNode());
    // Room nodes are keyed by S_ID followed by the letter S.
    EXPECT_EQ(target.TreeView1->selectedNode()->key(), QString::number(room2) + "S");
    // An unknown room fails, and so does an existing room looked up under another office's code.
    EXPECT_FALSE(target.positionOnRoom("01", building, 999999));
    EXPECT_FALSE(target.positionOnRoom("02", building, room2));
}
