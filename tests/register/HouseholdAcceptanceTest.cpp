/*
 * Drives the move-in inspection form through the household screen and checks what ends up in the
 * database. A call of open() builds a new household screen, clicks down the tree to a room and
 * returns the form, or null for a room without a household. The test is one sequence on room 101:
 * three refusals, then an insert, an update and a delete. The steps depend on the row the earlier
 * ones left, so they can't be reordered.
 */
#include "HouseholdFixture.h"

#include "platform/Clock.h"
#include "register/households/Frm新进户验收情况.h"
#include "register/households/frm业主及使用人信息管理.h"

class HouseholdAcceptanceTest : public HouseholdFixture {
protected:
    void SetUp() override
    {
        HouseholdFixture::SetUp();
        seedRoom();
        vacantId = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '102')", {buildingId}, "S_ID");
        householdId = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '王五')", {roomId}, "ZH_ID");
    }
    int rows() { return db().scalar("SELECT count(*) FROM 新进户验收情况表").toInt(); }
    // The inspection opened from the household screen on room 101 (or on a room without household).
    Frm新进户验收情况* open(qint64 room)
    {
        // Replacing the screen destroys the previous one, so work with the form from the latest
        // call.
        screen = std::make_unique<frm业主及使用人信息管理>();
        screen->Combo1->setListIndex(0);
        screen->TreeView1_NodeClick(screen->TreeView1->findNode("ID" + QString::number(buildingId)));
        // Building keys are "ID" plus the L_ID and room keys the S_ID plus "S", so building 7
        // ("ID7") and room 7 ("7S") can share one tree.
        screen->TreeView1_NodeClick(screen->TreeView1->findNode(QString::number(room) + 'S'));
        return static_cast<Frm新进户验收情况*>(screen->OpenMoveInInspection());
    }
    std::unique_ptr<frm业主及使用人信息管理> screen;
    qint64 vacantId = 0, householdId = 0;
};

TEST_F(HouseholdAcceptanceTest, ChecksThenInsertsThenUpdatesTheOneRow)
{
    // The date the form proposes is compared literally, so the clock is pinned before the first
    // form opens.
    FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    EXPECT_EQ(open(vacantId), nullptr) << "no household, no inspection";

    Frm新进户验收情况* w = open(roomId);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label1->text(), "甲路5号101室/王五");
    EXPECT_EQ(w->Text1[0]->text(), "2024-03-09");

    struct Case {
        QString date, property, developer, findings, message;
    };
    // One rule is broken per row. In the last row the developer's inspector alone gets past the
    // inspector check, so one of the two names is enough.
    const Case refused[] = {
        {"2024-02-30", "张", "", "好", "请正确输入验收日期[yyyy-mm-dd]"},
        {"2024-3-1", "", "", "好", "请正确输入验收人员"},
        {"2024-3-1", "", "李", "", "请正确输入验收情况"},
    };
    for (const Case& c : refused) {
        w->Text1[0]->setText(c.date);
        w->Text1[1]->setText(c.property);
        w->Text1[2]->setText(c.developer);
        w->Text1_3->setPlainText(c.findings);
        w->Command1_Click(0);
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].title, "警告");
        messages_.clear();
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(w->Text1[0]->text(), c.date) << "a message keeps what was typed";
    }
    // The last refused case left 2024-3-1 and 李 in the boxes; two spaces in place of the empty
    // findings turn that refusal into a save.
    w->Text1_3->setPlainText("  ");
    w->Command1_Click(0);
    EXPECT_EQ(rows(), 1) << "blank findings count as filled";
    auto row = db().queryOne("SELECT * FROM 新进户验收情况表");
    EXPECT_EQ(row->text("新进户验收日期"), "2024-3-1") << "stored as typed";
    EXPECT_EQ(row->toLongLong("ZH_ID"), householdId);
    EXPECT_EQ(row->toLongLong("S_ID"), roomId);

    w = open(roomId);
    EXPECT_EQ(w->Text1[2]->text(), "李");
    w->Text1[1]->setText("张");
    w->Command1_Click(0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db().scalar("SELECT 物业验收人员 FROM 新进户验收情况表").toString(), "张");

    w = open(roomId);
    w->Command1_Click(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(messages_.texts().isEmpty()) << "deleted without asking";
}
