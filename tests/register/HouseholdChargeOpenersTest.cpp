#include "DbFixture.h"

#include "register/households/frm业主及使用人信息管理.h"
#include "shell/HouseholdChargesHandOff.h"
#include <QDialog>

namespace {

std::vector<HouseholdStandardsRequest> gHouseholdStandardsSeen;
std::vector<MoveInChargesRequest> gMoveInChargesSeen;

// Stand-ins for the charge screens: they keep what they were handed; the standards run modally.
void showStandardsStandIn(const HouseholdStandardsRequest& request)
{
    gHouseholdStandardsSeen.push_back(request);
    QDialog standards;
    ExecModal(standards);
}
void showChargesStandIn(const MoveInChargesRequest& request) { gMoveInChargesSeen.push_back(request); }

} // namespace

class HouseholdChargeOpenersTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        gHouseholdStandardsSeen.clear();
        gMoveInChargesSeen.clear();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('07', '七号管理处', 0, 'D1')");
        buildingId = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('07', '甲路5号')", {}, "L_ID");
        roomId = db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, '101', 88.25)", {buildingId}, "S_ID");
        // The stored charging start 2020-02-01 differs from the dates typed later, so a request
        // shows which of the two was used.
        householdId = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 开始收费日期, 结账) "
                                  "VALUES (?, '新进户', '王五', '2020-01-01', '2020-02-01', 1)",
                                  {roomId}, "ZH_ID");
    }
    void TearDown() override
    {
        ShowHouseholdStandards = nullptr;
        ShowMoveInCharges = nullptr;
        DbFixture::TearDown();
    }
    frm业主及使用人信息管理& openRoom()
    {
        screen = std::make_unique<frm业主及使用人信息管理>();
        screen->Combo1->setListIndex(0);
        screen->TreeView1_NodeClick(screen->TreeView1->findNode("ID" + QString::number(buildingId)));
        screen->TreeView1_NodeClick(screen->TreeView1->findNode(QString::number(roomId) + 'S'));
        return *screen;
    }
    std::unique_ptr<frm业主及使用人信息管理> screen;
    qint64 buildingId = 0, roomId = 0, householdId = 0;
};

TEST_F(HouseholdChargeOpenersTest, WithoutTheChargeScreensTheirButtonsStayDisabled)
{
    auto& s = openRoom();
    EXPECT_FALSE(s.Command10->isEnabled());
    EXPECT_FALSE(s.Command1->isEnabled());
}

TEST_F(HouseholdChargeOpenersTest, OpenersHandOverTheTypedValues)
{
    ShowHouseholdStandards = showStandardsStandIn;
    ShowMoveInCharges = showChargesStandIn;
    auto& s = openRoom();
    ASSERT_TRUE(s.Command10->isEnabled());
    ASSERT_TRUE(s.Command1->isEnabled());

    int modal = 0;
    // Has to exist before the standards open: it counts the modal dialog and lets it end, where
    // the click would otherwise wait for a user.
    ModalScript shown([&](QWidget&) { ++modal; return 0; });
    // An impossible day and an empty box are refused alike, although the household has a valid
    // date stored.
    for (const QString typed : {"2024-02-30", ""}) {
        s.Text2[7]->setText(typed);
        s.Command10_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"请输入开始收费日期"})) << "the panel's text counts, not the stored date";
        messages_.clear();
    }
    EXPECT_TRUE(gHouseholdStandardsSeen.empty());
    // Month and day may have one digit; the request carries the date 2024-03-01, not the text.
    s.Text2[7]->setText("2024-3-1");
    s.Command10_Click();
    ASSERT_EQ(gHouseholdStandardsSeen.size(), 1u);
    EXPECT_EQ(gHouseholdStandardsSeen[0].ZH_ID, householdId);
    EXPECT_EQ(gHouseholdStandardsSeen[0].S_ID, roomId);
    EXPECT_EQ(gHouseholdStandardsSeen[0].chargingStart, QDate(2024, 3, 1));
    EXPECT_EQ(modal, 1);

    s.Command1_Click();
    ASSERT_EQ(gMoveInChargesSeen.size(), 1u);
    EXPECT_EQ(gMoveInChargesSeen[0].ZH_ID, householdId);
    // The office code comes from the office chosen in the combo and the area from the room's 建筑面积,
    // handed over as text.
    EXPECT_EQ(gMoveInChargesSeen[0].officeCode, "07");
    EXPECT_EQ(gMoveInChargesSeen[0].areaText, "88.25");

    // After a move-out there is no household to hand over.
    s.Command2_Click();
    // The move-out takes its date from this box and asks for confirmation, so the Yes is prepared
    // before Command4_Click.
    s.Text1->setText("2024-03-05");
    messages_.answer(vb::vbYes);
    s.Command4_Click();
    EXPECT_FALSE(s.Command1->isEnabled());
    // Calling the handlers directly goes past the disabled button, so they have to notice the
    // missing household themselves. Both vectors stay at the one request from before.
    s.Command1_Click();
    s.Command10_Click();
    EXPECT_EQ(gMoveInChargesSeen.size(), 1u);
    EXPECT_EQ(gHouseholdStandardsSeen.size(), 1u);
}
