/*
 * Checks what happens when a dashboard button opens another screen: what that screen is handed,
 * and how the grid looks once it has closed. A test opens the dashboard, puts the grid on a cell
 * and calls the button's click handler directly. While the handler waits on the modal window, a
 * ModalScript plays the user and fills the form or changes the database. The checks after the
 * handler then show whether the dashboard read its data again. For renovation and lease, the
 * fixture plugs recording functions into the ShowRenovation and ShowLease hooks.
 */
#include "EstateFixture.h"

#include "platform/StatusBar.h"
#include "register/frm室数据输入New.h"
#include "register/frm门牌号数据输入.h"
#include "register/households/frm业户信息.h"
#include "register/renovation/frm装修登记.h"
#include "shell/RoomScreensHandOff.h"

#include <QDialog>

namespace {

// Stand-ins for the renovation and lease screens: they keep what they were handed and run the
// change a test gives them, as the real screens change 业主表.
struct EstateHandedOver {
    std::vector<RenovationRequest> renovations;
    std::vector<LeaseRequest> leases;
    std::function<void()> change;
};
EstateHandedOver* gEstateHanded = nullptr;

// Records the request before opening an empty dialog through ExecModal, so the change run by the
// script already finds it in handed_ while the dashboard's handler is still waiting.
void showRenovationStandIn(const RenovationRequest& r)
{
    gEstateHanded->renovations.push_back(r);
    QDialog renovation;
    ExecModal(renovation);
}
void showLeaseStandIn(const LeaseRequest& r)
{
    gEstateHanded->leases.push_back(r);
    QDialog lease;
    ExecModal(lease);
}

class EstateActionsTest : public EstateFixture {
protected:
    void SetUp() override
    {
        EstateFixture::SetUp();
        // The pointer is set before the hooks that rely on it.
        gEstateHanded = &handed_;
        ShowRenovation = showRenovationStandIn;
        ShowLease = showLeaseStandIn;
    }
    void TearDown() override
    {
        ShowRenovation = nullptr;
        ShowLease = nullptr;
        gEstateHanded = nullptr;
        EstateFixture::TearDown();
    }
    // Runs every modal window through the stand-ins' change.
    ModalScript changing_{[this](QWidget& w) {
        // The check is needed because calling an empty std::function throws. handed_ is declared
        // after this member, but it is read only when a window opens, when the fixture is fully
        // built.
        if (handed_.change) handed_.change();
        (void)w;
        return 0;
    }};
    EstateHandedOver handed_;
};

TEST_F(EstateActionsTest, HouseNumberEditorGetsTheGridsHouseNumbersAndTheGridIsRebuilt)
{
    auto form = openDashboard();
    form->MSFlexGrid1->setRow(4);   // a room row of 2号楼
    std::vector<std::pair<QString, qint64>> listed;
    int selected = -1;
    QString office;
    ModalScript editor([&](QWidget& w) {
        // A cast to a reference throws std::bad_cast when another window opens, so the cast also
        // checks which screen the button chose.
        auto& e = dynamic_cast<frm门牌号数据输入&>(w);
        for (int i = 0; i < e.List1->ListCount(); ++i) listed.emplace_back(e.List1->List(i), e.List1->ItemData(i).toLongLong());
        selected = e.List1->ListIndex();
        office = e.officeCode();
        EXPECT_TRUE(e.Command4->isEnabled());
        // Inserted while the editor is open, so the new house number can reach the grid only
        // through a rebuild after it closes.
        exec("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '3号楼')");
        return 0;
    });
    form->Command1_Click();
    ASSERT_EQ(listed.size(), 2u);
    // The list shows the whole header text with steward and phone, not just "1号楼".
    EXPECT_EQ(listed[0].first, form->MSFlexGrid1->textMatrix(0, 0));
    EXPECT_EQ(listed[0].second, building1);
    EXPECT_EQ(listed[1].second, building2);
    // Row 4 belongs to 2号楼, the second entry, so the editor opens with index 1 selected.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(office, "01");
    EXPECT_EQ(form->StatusBar1->panelText(7), "重新刷新数据");
    // Five rows before, plus a header and an empty room row for the new house number.
    EXPECT_EQ(form->MSFlexGrid1->rows(), 7);   // 3号楼 with its empty room row
}

TEST_F(EstateActionsTest, RoomEditorIsPreparedAndTheCellFollowsTheStateRule)
{
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // The lock row is never removed, so the unlocked pass has to come first.
        if (locked) exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2026-01-01')");
        // An open renovation has a start date, set by the fixture, and no end date.
        exec("UPDATE 业主表 SET 装修结束日期 = NULL, 出租 = 1 WHERE ZH_ID = ?", {household104});
        auto form = openDashboard();
        click(*form, 2, 0);   // 104, renovating and leased
        ModalScript editor([&](QWidget& w) {
            auto& e = dynamic_cast<frm室数据输入New&>(w);
            e.Form_Activate();
            EXPECT_EQ(e.List1->ListCount(), 4);
            // 104 is the fourth room of 1号楼, hence index 3 of the four listed.
            EXPECT_EQ(e.loadedIndex(), 3);
            EXPECT_EQ(e.buildingId(), building1);
            EXPECT_EQ(e.officeCode(), "01");
            EXPECT_EQ(frm室数据输入New::CanEdit, !locked);
            EXPECT_EQ(e.Text1[4]->isReadOnly(), locked);
            EXPECT_FALSE(e.Command9->isEnabled());
            // Written straight to the table, so the cell refresh is checked in the locked pass
            // too, where the editor's fields are read-only.
            exec("UPDATE 室表 SET 室 = '104', 字 = 'A' WHERE S_ID = ?", {room104});
            return 0;
        });
        form->Command1_Click();
        EXPECT_EQ(form->MSFlexGrid1->textMatrix(2, 0), "104A");
        EXPECT_EQ(form->Label3->text(), "104A");
        EXPECT_EQ(form->MSFlexGrid1->cellBackColor(2, 0), ColourOf(RoomState::Renovating));   // not "出租"
        // Takes the suffix off again, so the second pass starts from "104" and its "104A" proves a
        // fresh read.
        exec("UPDATE 室表 SET 字 = NULL WHERE S_ID = ?", {room104});
    }
}

TEST_F(EstateActionsTest, RenovationAndLeaseScreensGetTheRoomAndRecolourIt)
{
    auto form = openDashboard();
    click(*form, 2, 0);   // 104, renovating and leased
    handed_.change = [&] {
        EXPECT_EQ(form->StatusBar1->panelText(7), "装修登记");
        // Any end date closes the renovation. With it gone the state rule falls through to the
        // lease, so the cell goes from Renovating to Leased.
        exec("UPDATE 业主表 SET 装修结束日期 = '2026-03-15' WHERE ZH_ID = ?", {household104});
    };
    form->Command3_Click();
    ASSERT_EQ(handed_.renovations.size(), 1u);
    EXPECT_EQ(handed_.renovations[0].roomTitle, "1号楼104");
    EXPECT_EQ(handed_.renovations[0].roomId, room104);
    EXPECT_EQ(handed_.renovations[0].householdId, household104);
    // The panel names the screen only while it is open.
    EXPECT_EQ(form->StatusBar1->panelText(7), "");
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(2, 0), ColourOf(RoomState::Leased));   // still leased

    click(*form, 1, 0);   // 101, occupied
    // Replaces the earlier change, which would otherwise run again inside the lease window.
    handed_.change = [&] { exec("UPDATE 业主表 SET 出租 = 1 WHERE ZH_ID = ?", {household101}); };
    form->Command4_Click();
    ASSERT_EQ(handed_.leases.size(), 1u);
    EXPECT_EQ(handed_.leases[0].roomTitle, "1号楼101");
    EXPECT_EQ(handed_.leases[0].householdId, household101);
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(1, 0), ColourOf(RoomState::Leased));

    // A household that is gone leaves the cell as it was.
    handed_.change = [&] { exec("DELETE FROM 业主表 WHERE ZH_ID = ?", {household101}); };
    form->Command3_Click();
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(1, 0), ColourOf(RoomState::Leased));
}

TEST_F(EstateActionsTest, ARegistrationOnTheRenovationScreenColoursTheRoomAfterClosing)
{
    RegisterRenovationScreens();
    auto form = openDashboard();
    click(*form, 1, 0);   // 101, occupied
    ASSERT_TRUE(form->Command3->isEnabled());
    ModalScript registering([](QWidget& w) {
        auto& screen = dynamic_cast<frm装修登记&>(w);
        EXPECT_EQ(screen.Text1[1]->text(), "1号楼101");
        // Field 4 takes a date, the other four any text.
        for (int i : {3, 4, 5, 6, 7}) screen.Text1[size_t(i)]->setText(i == 4 ? "2026-03-10" : "x");
        screen.Command1_Click();
        return 0;
    });
    form->Command3_Click();
    EXPECT_EQ(registering.count(), 1);
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(1, 0), ColourOf(RoomState::Renovating));
}

TEST_F(EstateActionsTest, LeaseNeedsAHousehold)
{
    const qint64 room = addRoom("105", "01", "");
    auto form = openDashboard();
    click(*form, 2, 1);
    // Makes sure the click landed on the new room; 105 follows 104 in the second room row, so it
    // sits at row 2, column 1.
    ASSERT_EQ(form->markedRoomId, room);
    // The button is disabled for such a room, but calling the handler directly skips that, so the
    // handler's own check is what answers here.
    form->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"未入住，不可能租赁 "});
    EXPECT_TRUE(handed_.leases.empty());
}

TEST_F(EstateActionsTest, HouseholdDialogHandsBackItsHouseholdAndTheCellFollowsTheStateRule)
{
    const qint64 room = addRoom("105", "01", "");
    auto form = openDashboard();
    click(*form, 2, 1);   // 105, 住宅 without household
    ASSERT_EQ(form->Command2->text(), "入住处理");
    std::vector<HouseholdDialogRequest> requests;
    // The script captures this by reference, so assigning a new act changes what the next opening
    // of the dialog does.
    std::function<void(frm业户信息&)> act;
    ModalScript dialog([&](QWidget& w) {
        auto& d = dynamic_cast<frm业户信息&>(w);
        d.Form_Activate();
        if (act) act(d);
        return 0;
    });

    // Closed without saving: nothing changes.
    form->Command2_Click();
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(2, 1), ColourOf(RoomState::NotMovedIn));
    EXPECT_EQ(form->markedHouseholdId, 0);

    // A move-in with a move-in date turns the cell "已入住"; the cell now knows its household.
    act = [](frm业户信息& d) {
        d.Text2[0]->setText("周五");
        d.Text2[6]->setText("2026-03-01");
        d.Command3_Click();
    };
    form->Command2_Click();
    const qint64 household = db().scalar("SELECT ZH_ID FROM 业主表 WHERE S_ID = ?", {room}).toLongLong();
    // 0 stands for a cell without a household, so the comparisons below mean something only for a
    // real id.
    ASSERT_GT(household, 0);
    EXPECT_EQ(form->markedHouseholdId, household);
    // Cells are indexed by row times columns plus column: 2 * 3 + 1 = 7.
    EXPECT_EQ(form->cells.householdId[7], household);
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(2, 1), ColourOf(RoomState::Occupied));

    // A correction of the renovating, leased 104 keeps it "装修中".
    click(*form, 2, 0);
    // The name shows that the dialog loaded the household of 104 and not the one just saved for
    // 105.
    act = [&](frm业户信息& d) { EXPECT_EQ(d.Text2[0]->text(), "孙四"); };
    form->Command2_Click();
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(2, 0), ColourOf(RoomState::Renovating));
}

} // namespace
