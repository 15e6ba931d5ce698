// The older register editor's copy dialogs and the main window's commands: what the dialogs take
// from the main window, what they write into its grids, and the commands' questions and grid
// updates.
#include "PropertyDataFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "register/propertydata/RoomDetailData.h"
#include "register/propertydata/frm单元复制.h"
#include "register/propertydata/frm室复制.h"
#include "register/propertydata/frm室数据输入.h"
#include "register/propertydata/frm楼数据输入.h"

namespace {

// Drives the main window and its dialogs by calling their click handlers directly, then compares
// grids and boxes with the stored tables. Answers to questions are queued in messages_ before a
// click, and the boxes that appeared are read from it afterwards. The main window keeps its
// dialogs and reopens the same instance, so what an earlier opening left behind can matter. Row 0
// of a grid is its header: data starts at row 1 and an empty grid has one row.
class PropertyDataDialogsTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        building = addBuilding("01", "甲路", "1", "号");
        other = addBuilding("01", "甲路", "2", "号");
        room101 = addRoom(building, "101", "10.00", "A");
        room102 = addRoom(building, "102", "20.50");
        room103 = addRoom(building, "103");
        exec("UPDATE 室表 SET 层次 = 1, 房屋性质 = '01' WHERE S_ID = ?", {room101});
        AddRoomDetail(db(), {0, room101, "厨房", "6", ""});
        // The row from which a room copy creates its default household: name 待售 and nature "03"
        // for office "01".
        exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES ('01', '待售', '03')");
        // Built last, because choosing the office in the next line fills the grids from the rows
        // stored above.
        main = std::make_unique<Frm产业信息管理>();
        main->Combo1->setListIndex(0);   // 甲路1号 with its three rooms
    }
    // Starts at 1 to leave out the header, so a grid without rooms gives an empty list.
    QStringList roomColumn(int col)
    {
        QStringList out;
        for (int r = 1; r < main->Grid2->rows(); ++r) out << main->Grid2->textMatrix(r, col);
        return out;
    }
    // Opens the dialog for the building the main window currently shows. The reference stays
    // usable after closing and reopening, because the main window holds on to the dialog.
    frm室复制& openRoomCopy()
    {
        main->Command5_Click();
        return *main->roomCopyWindow();
    }
    // List 0 holds the rooms on offer and list 1 the chosen ones. Button 0 adds the selected room
    // to the choice, button 1 takes one out again.
    void pick(frm室复制& f, int sourceIndex)
    {
        f.lstSCopy[0]->setListIndex(sourceIndex);
        f.cmdSCopy_Click(0);
    }

    std::unique_ptr<Frm产业信息管理> main;
    qint64 building = 0, other = 0, room101 = 0, room102 = 0, room103 = 0;
};

TEST_F(PropertyDataDialogsTest, RoomCopyListsTheGridAndPicksEachRoomOnce)
{
    // A current row other than the first does not narrow the dialog's list: all three rooms are
    // offered.
    main->Grid2->setRow(2);
    frm室复制& f = openRoomCopy();
    ASSERT_EQ(f.lstSCopy[0]->ListCount(), 3);
    // The shown text joins number and letter, while the item data carries the room's key.
    EXPECT_EQ(f.lstSCopy[0]->List(0), "101A");
    EXPECT_EQ(f.lstSCopy[0]->ItemData(2).toLongLong(), room103);
    f.cmdSCopy_Click(0);   // nothing chosen
    EXPECT_EQ(f.lstSCopy[1]->ListCount(), 0);
    // Choosing room 101 twice adds it once, so three presses leave two entries, 101 and 103.
    pick(f, 0);
    pick(f, 0);
    pick(f, 2);
    ASSERT_EQ(f.lstSCopy[1]->ListCount(), 2);
    // Index 1 is room 103, so 101 is what remains and is still there after the reopening below.
    f.lstSCopy[1]->setListIndex(1);
    f.cmdSCopy_Click(1);
    EXPECT_EQ(f.lstSCopy[1]->List(0), "101A");
    EXPECT_EQ(f.lstSCopy[1]->ListCount(), 1);

    // A second opening refills the source list once and keeps the picks of the same building.
    main->Command5_Click();
    EXPECT_EQ(main->roomCopyWindow(), &f);
    EXPECT_EQ(f.lstSCopy[0]->ListCount(), 3);
    EXPECT_EQ(f.lstSCopy[1]->ListCount(), 1);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(PropertyDataDialogsTest, RoomCopyConfirmedWritesRoomsGridRowsAndDefaultsThenCloses)
{
    {
        frm室复制& f = openRoomCopy();
        f.cmdSCopy3d_Click(0);   // nothing picked: nothing written, the dialog closes
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(count("室表"), 3);
    }
    frm室复制& f = openRoomCopy();
    pick(f, 0);
    f.cmdSCopy3d_Click(0);
    EXPECT_FALSE(f.isVisible());
    // The copy is appended as the last row and not sorted in beside its source.
    EXPECT_EQ(roomColumn(1), QStringList({"101A", "102", "103", "*101A"}));
    EXPECT_EQ(roomColumn(0).last(), "4");
    EXPECT_EQ(roomColumn(5).last(), "10");   // as stored, not two-decimal
    // Row 4 is the appended row, and its key leads to the copied facility and the default
    // household.
    const qint64 made = main->roomIdAt(4);
    EXPECT_EQ(count("室详细", "S_ID = ?", {made}), 1);
    EXPECT_EQ(count("业主表", "S_ID = ? AND 姓名 = '待售'", {made}), 1);
    EXPECT_EQ(messages_.shown().size(), 0u);

    // The automatic copy onto five floors: five rooms with five default households.
    main->Command5_Click();
    // Switches from the simple copy to the copy by floors. No room is picked after this reopening,
    // yet the new rooms derive from 101A.
    f.Option2->setChecked(true);
    f.txtSCopy[0]->setText("1");
    f.txtSCopy[1]->setText("5");
    // Keeps the nature, which gives one history row per room. The simple copy above ran without
    // it, so the count below is 5 and not 6.
    f.Check1->setChecked(true);
    f.cmdSCopy3d_Click(0);
    // Skips the three original rooms and the earlier *101A. The kept-characters box was not filled
    // in here, and the numbers show two characters being kept.
    EXPECT_EQ(roomColumn(1).mid(4), QStringList({"101A", "201A", "301A", "401A", "501A"}));
    EXPECT_EQ(roomColumn(3).mid(4), QStringList({"1", "2", "3", "4", "5"}));
    // One household from the simple copy and five from the floors.
    EXPECT_EQ(count("业主表"), 6);
    EXPECT_EQ(count("WYXZ_GG", "GG_SM = '复制'"), 5);
}

TEST_F(PropertyDataDialogsTest, ABadFloorBoxShowsTheConversionErrorAndWritesNothing)
{
    struct Case {
        QString first, kept;
        QString message;
    };
    // A floor that is no number gives error 13, and a negative number of kept characters gives
    // error 5. The message is the error number followed by its text.
    const Case cases[] = {{"一", "2", "13 类型不匹配"}, {"1", "-1", "5 无效的过程调用或参数"}};
    for (const Case& c : cases) {
        messages_.clear();
        // Opened anew for each case because the error closes the dialog. No room is picked, and
        // the boxes are still read and refused.
        frm室复制& f = openRoomCopy();
        f.Option2->setChecked(true);
        f.txtSCopy[0]->setText(c.first);
        f.txtSCopy[1]->setText("3");
        f.txtSCopy[2]->setText(c.kept);
        f.cmdSCopy3d_Click(0);
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(count("室表"), 3);
        // The header and the three rooms from SetUp; nothing was appended.
        EXPECT_EQ(main->Grid2->rows(), 4);
    }
}

TEST_F(PropertyDataDialogsTest, RoomCopyWhileTheMainWindowShowsAnotherBuildingAppendsNoRow)
{
    frm室复制& f = openRoomCopy();
    // Index 1 is room 102, chosen while 甲路1号 is current.
    pick(f, 1);
    main->Grid1->setRow(2);
    main->Grid1_Click();   // 甲路2号, without rooms
    // The dialog still belongs to the building it was opened for, so the copy is stored there. The
    // room grid now shows another building, and a row appended to it would list the room under the
    // wrong address.
    f.cmdSCopy3d_Click(0);
    EXPECT_EQ(main->Grid2->rows(), 1);
    EXPECT_EQ(count("室表", "L_ID = ? AND 室 = '*102'", {building}), 1);
    EXPECT_EQ(count("室表", "L_ID = ?", {other}), 0);
}

TEST_F(PropertyDataDialogsTest, BuildingCopyFillsFromTheStoredRowAndEachPressMakesABuilding)
{
    exec("UPDATE 楼表 SET 楼编号 = 'B1', 验收 = '合格' WHERE L_ID = ?", {building});
    // Reloads the grids, since the update above went straight to the table.
    main->Combo1_Click();
    main->Command3_Click();
    frm单元复制& f = *main->buildingCopyWindow();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Text2->toPlainText(), "复制对象：\n甲路1号");
    EXPECT_EQ(f.Text3->text(), "B1");
    EXPECT_EQ(f.Text1[0]->text(), "甲路");
    EXPECT_EQ(f.Text1[2]->text(), "1");
    EXPECT_EQ(f.Text1[3]->text(), "号");
    f.Text1[2]->setText("9");
    // Unlike the room copy, this dialog stays open after success. Two presses give two buildings
    // with the same address and two messages.
    f.Command1_Click();
    f.Command1_Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(messages_.texts(), QStringList({"复制完毕！请核对相应数据。", "复制完毕！请核对相应数据。"}));
    // The header, the two original buildings and one row per press.
    ASSERT_EQ(main->Grid1->rows(), 5);
    for (int r : {3, 4}) {
        EXPECT_EQ(main->Grid1->textMatrix(r, 0), QString::number(r));
        EXPECT_EQ(main->Grid1->textMatrix(r, 2), "甲路9号");
        EXPECT_EQ(main->Grid1->textMatrix(r, 5), "合格");
        const qint64 made = main->buildingIdAt(r);
        EXPECT_EQ(count("室表", "L_ID = ?", {made}), 3);
        // Room 101 has a nature, but its copies have none: it was not asked to be kept.
        EXPECT_EQ(count("室表", "L_ID = ? AND 房屋性质 IS NOT NULL", {made}), 0);
    }
    // The office has takeover defaults, yet a building copy creates no households from them.
    EXPECT_EQ(count("业主表"), 0);
    EXPECT_EQ(main->RoomCount(), 3);   // the room grid still shows the source

    // A failing copy shows its box and appends nothing.
    messages_.clear();
    // Removes 甲路2号 from the tables while the grid still lists it, so that the copy finds no stored
    // source and fails.
    exec("DELETE FROM 室表 WHERE L_ID = ?", {other});
    exec("DELETE FROM 楼表 WHERE L_ID = ?", {other});
    main->Grid1->setRow(2);
    main->Grid1_Click();
    main->Command3_Click();
    f.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("出现错误(")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(main->Grid1->rows(), 5);
}

TEST_F(PropertyDataDialogsTest, ChangeCommandsFillTheirDialogsAndReuseOneInstance)
{
    // The two missing areas are shown differently in the change window: 建筑面积 as "0" and L_Symj as
    // an empty box.
    exec("UPDATE 楼表 SET 建筑面积 = NULL, L_Symj = NULL WHERE L_ID = ?", {building});
    // Locks the office. The setting is read when the office is loaded again, after which the
    // buttons for adding and copying are hidden while the change commands still open their
    // windows.
    exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2024-01-01')");
    main->Combo1_Click();
    EXPECT_FALSE(main->EditAllowed());
    // isHidden gives the button's own state. isVisible would also be false merely because the
    // window around it is not shown.
    for (QPushButton* b : {main->Command2, main->Command3, main->Command5, main->Command6})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();

    main->Command1_Click();
    frm楼数据输入& b = *main->buildingEntryWindow();
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.Text1[8]->text(), "0");
    EXPECT_EQ(b.Text1[9]->text(), "");
    EXPECT_EQ(b.Check1->text(), "连续修改");
    for (int i : {8, 9, 10}) EXPECT_TRUE(b.Text1[size_t(i)]->isReadOnly());

    main->Grid2->setRow(1);
    main->Command7_Click();
    frm室数据输入& r = *main->roomEntryWindow();
    EXPECT_TRUE(r.isVisible());
    EXPECT_EQ(r.windowTitle(), "室信息输入->甲路1号  (修改)");
    EXPECT_EQ(r.Text1[0]->text(), "101");
    EXPECT_EQ(r.Text1[7]->text(), "A");
    // The header and the one facility of room 101.
    EXPECT_EQ(r.MSFlexGrid1->rows(), 2);   // its facility
    EXPECT_TRUE(r.Text1[4]->isReadOnly());
    main->Grid2->setRow(2);
    main->Command7_Click();   // the open window is refilled with the other room
    EXPECT_EQ(main->roomEntryWindow(), &r);
    EXPECT_EQ(r.Text1[0]->text(), "102");
    EXPECT_EQ(r.roomId(), room102);
    // Room 102 has no facility, so the refill also has to clear the row left by room 101.
    EXPECT_EQ(r.MSFlexGrid1->rows(), 1);

    // An office without buildings: the change command does nothing.
    main->Combo1->setListIndex(1);
    // Closed first, since otherwise the check below could not tell a window left open from one
    // opened again.
    b.close();
    main->Command1_Click();
    EXPECT_FALSE(b.isVisible());
}

TEST_F(PropertyDataDialogsTest, NewCommandsRunTheirDialogsModally)
{
    QStringList seen;
    // A modal dialog holds up the click handler that opened it, so the checks have to run inside
    // this callback, and it must be in place before the first click.
    ModalScript modal([&](QWidget& w) {
        seen << w.objectName() + ":" + w.windowTitle();
        if (auto* b = dynamic_cast<frm楼数据输入*>(&w)) {
            EXPECT_EQ(b->Check1->text(), "连续新增");
            // This button steps to the next listed building, which has no meaning while a new one
            // is being entered.
            EXPECT_FALSE(b->Command3[0]->isEnabled());
            EXPECT_TRUE(b->adding());
        }
        if (auto* r = dynamic_cast<frm室数据输入*>(&w)) {
            EXPECT_TRUE(r->adding());
            EXPECT_EQ(r->buildingId(), building);
            EXPECT_TRUE(r->Command9->isEnabled());
        }
        return 0;
    });
    main->Command2_Click();
    main->Command6_Click();
    // One entry per dialog in the order of the clicks; the checks inside the callback would pass
    // unnoticed if no dialog had opened.
    EXPECT_EQ(seen, QStringList({"frm楼数据输入:楼数据输入", "frm室数据输入:室信息输入->甲路1号  (新增)"}));
}

TEST_F(PropertyDataDialogsTest, RoomDeleteAsksThenDeletesAndRenumbersTheGrid)
{
    struct Case {
        std::vector<int> answers;
        bool deleted;
        int linkedLeft;
        int questions;
    };
    // The first question is whether to delete at all, the second what to do with linked rows. No
    // ends it after one question, and Cancel at the second deletes nothing either. No at the
    // second deletes the room but leaves its one linked row; Yes removes both.
    const Case cases[] = {
        {{vb::vbNo}, false, 1, 1},
        {{vb::vbYes, vb::vbCancel}, false, 1, 2},
        {{vb::vbYes, vb::vbNo}, true, 1, 2},
        {{vb::vbYes, vb::vbYes}, true, 0, 2},
    };
    for (const Case& c : cases) {
        const qint64 roomId = addRoom(building, "104");
        exec("INSERT INTO WYXZ_GG (S_ID, FWXZ_DH) VALUES (?, '01')", {roomId});
        // The room was inserted behind the window, so the grid is refilled. "104" then stands
        // after the three original rooms, in row 4.
        main->ShiShuJu(building);
        ASSERT_EQ(main->roomIdAt(4), roomId);
        main->Grid2->setRow(4);
        messages_.clear();
        for (int a : c.answers) messages_.answer(a);
        main->Command10_Click();
        EXPECT_EQ(int(messages_.shown().size()), c.questions);
        EXPECT_EQ(messages_.shown()[0].text, "确定要删除[104]数据");
        if (c.questions == 2) {
            EXPECT_EQ(messages_.shown()[1].text, "如存在与甲路1号104室还有未删除的相连数据\r\n是否要删除这些数据?\r\n\r\n[是]-删除\r\n"
                                                 "[否]-不删除\r\n[取消]-不执行删除室操作\r\n\r\n请选择操作");
            EXPECT_EQ(messages_.shown()[1].style, vb::vbYesNoCancel | vb::vbExclamation);
        }
        EXPECT_EQ(count("室表", "S_ID = ?", {roomId}), c.deleted ? 0 : 1);
        EXPECT_EQ(count("WYXZ_GG", "S_ID = ?", {roomId}), c.linkedLeft);
        EXPECT_EQ(main->RoomCount(), c.deleted ? 3 : 4);
        // Clears what the case left over. A room 104 that was not deleted would push the next one
        // to row 5, and a leftover history row would outlive its room.
        exec("DELETE FROM WYXZ_GG");
        exec("DELETE FROM 室表 WHERE S_ID = ?", {roomId});
    }
    // Deleting the first row numbers the rest from 1.
    main->ShiShuJu(building);
    main->Grid2->setRow(1);
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    main->Command10_Click();
    // Room 102 moves from row 2 to row 1 and gets the number of its new place.
    EXPECT_EQ(roomColumn(0), QStringList({"1", "2"}));
    EXPECT_EQ(roomColumn(1), QStringList({"102", "103"}));
}

TEST_F(PropertyDataDialogsTest, HouseholdsRefuseTheRoomDeleteAndRoomsTheBuildingDelete)
{
    exec("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '旧户', '迁出')", {room103});
    main->ShiShuJu(building);
    main->Grid2->setRow(3);
    // One answer is enough: the refusal comes right after the first question, before linked rows
    // are mentioned. The household counts although it is marked as moved out.
    messages_.answer(vb::vbYes);
    main->Command10_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[1].text, "甲路1号103已进户,不能删除该记录");
    EXPECT_EQ(messages_.shown()[1].icon(), vb::vbExclamation);
    EXPECT_EQ(count("室表", "S_ID = ?", {room103}), 1);

    messages_.clear();
    // With rooms present the building delete refuses at once, without asking for confirmation.
    main->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"室数据未删除,不能删除楼数据"}));
    EXPECT_EQ(count("楼表"), 2);

    // The last room of a building, then the building itself.
    main->Grid1->setRow(2);
    main->Grid1_Click();
    // Stored behind the window, so ShiShuJu has to list it before it can be chosen.
    const qint64 only = addRoom(other, "1");
    main->ShiShuJu(other);
    main->Grid2->setRow(1);
    messages_.clear();
    // Two answers for the room, one per question. The building delete further down asks only once.
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);
    main->Command10_Click();
    EXPECT_EQ(count("室表", "S_ID = ?", {only}), 0);
    EXPECT_EQ(main->Grid2->rows(), 1);
    EXPECT_EQ(main->RoomCount(), 0);
    messages_.clear();
    messages_.answer(vb::vbYes);
    main->Command9_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除[甲路2号]"}));
    EXPECT_EQ(count("楼表", "L_ID = ?", {other}), 0);
    // The header and 甲路1号, which has become the current building.
    ASSERT_EQ(main->Grid1->rows(), 2);
    EXPECT_EQ(main->buildingIdAt(1), building);
    EXPECT_EQ(main->BuildingCount(), 1);
    EXPECT_EQ(main->RoomCount(), 3);   // the building now current lists its rooms
}

TEST_F(PropertyDataDialogsTest, BuildingCellsAlteredBehindTheWindowChangeNothingStored)
{
    FlexGrid& grid = *main->Grid1;
    // Overwrites the address and key cells. Row 1 gets the other building's id and row 2 a text
    // that is no number, so a command that took its target from the cells would hit the wrong
    // building or none. It is called again before each group of checks because commands redraw
    // rows and restore the cells.
    const auto tamper = [&] {
        grid.setTextMatrix(1, 2, "假地址");
        grid.setTextMatrix(1, 11, QString::number(other));
        grid.setTextMatrix(2, 2, "假地址");
        grid.setTextMatrix(2, 11, "abc");
    };
    // NULL is turned into '-', so a remark never written can be told from one saved as empty text.
    const auto remark = [&](qint64 id) { return db().scalar("SELECT COALESCE(备注, '-') FROM 楼表 WHERE L_ID = ?", {id}).toString(); };

    // The area total of a row reaches its own building and redraws the row.
    tamper();
    // No limits the total to the current building, whose rooms add up to 10.00 + 20.50 = 30.5. The
    // NULL in the other one shows that the altered key was not used.
    messages_.answer(vb::vbNo);
    main->Command8_Click();
    EXPECT_EQ(db().scalar("SELECT 建筑面积 FROM 楼表 WHERE L_ID = ?", {building}).toDouble(), 30.5);
    EXPECT_TRUE(db().scalar("SELECT 建筑面积 FROM 楼表 WHERE L_ID = ?", {other}).isNull());
    EXPECT_EQ(grid.textMatrix(1, 2), "甲路1号");
    EXPECT_EQ(grid.textMatrix(1, 11), QString::number(building));

    // Choosing a row shows its own building and rooms.
    tamper();
    grid.setRow(1);
    main->Grid1_Click();
    EXPECT_EQ(main->Text2_0->text(), "甲路1号");
    EXPECT_EQ(main->currentBuildingId(), building);
    EXPECT_EQ(main->Grid2->rows(), 4);

    // The change window opens on the row's building, saves onto it and steps through the listed ones.
    tamper();
    main->Command1_Click();
    frm楼数据输入& b = *main->buildingEntryWindow();
    EXPECT_EQ(b.buildingId(), building);
    EXPECT_EQ(b.txtDZ2->text(), "1");
    b.Text1_11->setPlainText("改");
    b.Command1_Click();
    // That one box is the question of the area total above, as the list has not been cleared
    // since. The save itself shows none.
    EXPECT_TRUE(messages_.shown().size() == 1u) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(remark(building), "改");
    EXPECT_EQ(remark(other), "-");
    EXPECT_EQ(grid.textMatrix(1, 10), "改");
    EXPECT_EQ(grid.textMatrix(1, 11), QString::number(building));
    tamper();
    main->Command1_Click();
    // Steps to the next building in the window's list and moves the grid row along, although that
    // row's key cell reads "abc".
    b.Command3_Click(0);
    EXPECT_EQ(b.buildingId(), other);
    EXPECT_EQ(b.txtDZ2->text(), "2");
    EXPECT_EQ(grid.row(), 2);
    // There is no further building, so the window stays on the one it shows.
    b.Command3_Click(0);   // the last listed building
    EXPECT_EQ(b.buildingId(), other);
    b.close();

    // The building copy and the delete take the chosen row's building.
    tamper();
    grid.setRow(2);
    main->Grid1_Click();
    main->Command3_Click();
    EXPECT_EQ(main->buildingCopyWindow()->sourceBuildingId(), other);
    main->buildingCopyWindow()->close();
    tamper();
    messages_.clear();
    messages_.answer(vb::vbYes);
    main->Command9_Click();
    // The question names the real address and not the altered text in the cell.
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除[甲路2号]"}));
    EXPECT_EQ(count("楼表", "L_ID = ?", {other}), 0);
    EXPECT_EQ(count("楼表", "L_ID = ?", {building}), 1);
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(main->buildingIdAt(1), building);
    EXPECT_EQ(main->currentBuildingId(), building);
}

TEST_F(PropertyDataDialogsTest, RoomCellsAlteredBehindTheWindowChangeNothingStored)
{
    FlexGrid& grid = *main->Grid2;
    const auto tamper = [&] {
        // Rows 1 and 3 get each other's key and row 2 a text that is no number, so a key read from
        // a cell would lead to a wrong room or to none.
        const QString keys[] = {QString::number(room103), "x", QString::number(room101)};
        for (int r = 1; r <= 3; ++r) {
            grid.setTextMatrix(r, 1, "999");
            grid.setTextMatrix(r, 9, keys[r - 1]);
        }
    };

    // The copy lists the rooms as listed, the detail window shows the row's own room.
    tamper();
    frm室复制& copy = openRoomCopy();
    ASSERT_EQ(copy.lstSCopy[0]->ListCount(), 3);
    EXPECT_EQ(copy.lstSCopy[0]->List(0), "101A");
    EXPECT_EQ(copy.lstSCopy[0]->ItemData(0).toLongLong(), room101);
    EXPECT_EQ(copy.lstSCopy[0]->ItemData(2).toLongLong(), room103);
    copy.close();
    grid.setRow(1);
    // Clicking in this column opens the detail window.
    grid.setCol(8);
    main->Grid2_Click();
    ASSERT_TRUE(main->detailWindow());
    // Only room 101 has a facility, so this text cannot have come from room 103, whose key stands
    // in the row's cell.
    EXPECT_EQ(main->detailWindow()->Text1->toPlainText(), "\n厨房\t6\n\n");

    // The change window opens on the row's room and steps through the listed rooms; its save
    // reaches the room shown and redraws that room's row.
    tamper();
    grid.setRow(1);
    main->Command7_Click();
    frm室数据输入& r = *main->roomEntryWindow();
    EXPECT_EQ(r.roomId(), room101);
    EXPECT_EQ(r.Text1[0]->text(), "101");
    // The step follows the listed order from 101 to 102, past the unreadable key in row 2.
    r.Command3_Click(0);
    EXPECT_EQ(r.roomId(), room102);
    r.Text1[3]->setText("两室");
    r.Command1_Click();
    // Counts over the whole table first, so a save that reached further rooms would show; the next
    // line then checks which room it was.
    EXPECT_EQ(count("室表", "房型 = '两室'"), 1);
    EXPECT_EQ(count("室表", "S_ID = ? AND 房型 = '两室'", {room102}), 1);
    // The save redrew this row from the stored room, which replaced the altered number and key.
    EXPECT_EQ(grid.textMatrix(2, 1), "102");
    EXPECT_EQ(grid.textMatrix(2, 9), QString::number(room102));
    r.close();

    // The delete asks about and deletes the row's own room.
    tamper();
    grid.setRow(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    main->Command10_Click();
    ASSERT_FALSE(messages_.shown().empty());
    EXPECT_EQ(messages_.shown()[0].text, "确定要删除[101A]数据");
    EXPECT_EQ(count("室表", "S_ID = ?", {room101}), 0);
    EXPECT_EQ(count("室表", "S_ID IN (?, ?)", {room102, room103}), 2);
    EXPECT_EQ(main->roomIdAt(1), room102);
    EXPECT_EQ(main->roomIdAt(2), room103);
    // The deleted row moved the others up, and a row past the end gives 0 instead of a key.
    EXPECT_EQ(main->roomIdAt(3), 0);
}

TEST_F(PropertyDataDialogsTest, AreaTotalsWriteTheGridAfterTheStore)
{
    messages_.answer(vb::vbNo);
    main->Command8_Click();
    EXPECT_EQ(messages_.shown()[0].text, "是否要计算全部单元的面积?");
    EXPECT_EQ(main->Grid1->textMatrix(1, 7), "30.5");
    // None of the rooms has a parking area, and the single-building total turns that into 0.
    EXPECT_EQ(main->Grid1->textMatrix(1, 9), "0");
    EXPECT_EQ(db().scalar("SELECT 建筑面积 FROM 楼表 WHERE L_ID = ?", {building}).toDouble(), 30.5);

    // The whole office: the grid is reloaded, a building without rooms shows no areas.
    exec("UPDATE 室表 SET 建筑面积 = 1 WHERE S_ID = ?", {room103});
    exec("UPDATE 楼表 SET 建筑面积 = 5 WHERE L_ID = ?", {other});
    messages_.clear();
    // Yes extends the total to the whole office. The 5 stored for 甲路2号 gives way to NULL, which
    // the grid shows as an empty cell.
    messages_.answer(vb::vbYes);
    main->Command8_Click();
    EXPECT_EQ(main->Grid1->textMatrix(1, 7), "31.5");
    EXPECT_EQ(main->Grid1->textMatrix(2, 7), "");

    // A failed update leaves the grid as it was.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_area() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_area BEFORE UPDATE ON 楼表 FOR EACH ROW EXECUTE FUNCTION refuse_area()");
    } else {
        exec("CREATE TRIGGER refuse_area BEFORE UPDATE ON 楼表 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // A successful total would now give 10.00 + 20.50 + 2 = 32.5, so the unchanged 31.5 below
    // shows that the grid is written only after the store has succeeded.
    exec("UPDATE 室表 SET 建筑面积 = 2 WHERE S_ID = ?", {room103});
    messages_.clear();
    messages_.answer(vb::vbNo);
    main->Command8_Click();
    // The question about all buildings and then the box for the refused update.
    EXPECT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(main->Grid1->textMatrix(1, 7), "31.5");
}

} // namespace
