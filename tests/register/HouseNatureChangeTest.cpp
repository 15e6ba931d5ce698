#include "DbFixture.h"
#include "TreeTexts.h"

#include "platform/FlexGrid.h"
#include "register/RegisterData.h"
#include "register/RegisterScreens.h"
#include "register/frm房屋性质变更.h"
#include "shell/OfficeScope.h"
#include "shell/ScreenRegistry.h"
#include "shell/StandardChangeHandOff.h"

#include <QTest>

namespace {

// The texts are compared in full, so a change of wording or punctuation in the screen must be
// repeated here.
const QString kWarning = "性质改变将会引起收费项目改变,请勿忘作相应修改!";
const QString kApplyToRoom = "是否要修改相应数据库数据";
const QString kOfferStandards = "是否要调整收费标准？\n\n(性质变更可能引起收费标准调整)";
const QString kLocked = kPropertyLockedMessage;
constexpr int kId = 6;   // hidden GG_ID column

// Installs a stand-in for the standard-change screen and records how it was opened.
struct StandardChangeStandIn {
    // One entry per opening, in call order, so an empty vector means the screen was not opened.
    std::vector<StandardChangeRequest> calls;
    StandardChangeStandIn()
    {
        ShowStandardChange = [this](const StandardChangeRequest& request) { calls.push_back(request); };
    }
    // Clearing the hook keeps it from pointing to a dead object and lets the next case start with
    // no screen available.
    ~StandardChangeStandIn() { ShowStandardChange = nullptr; }
};

} // namespace

class HouseNatureChangeTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base class has to set up first, because the inserts below go through its database.
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = false;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号管理处', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '商场', 1, 'D1')");
        // Office 02 is locked from the start, while 01 has no lock row and can be edited.
        exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('02', 1, '2024-01-01')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商业')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('10', '办公用房')");

        // B is inserted before A on purpose: the tree must list A路 first, which it could not do by
        // following the order of insertion.
        buildingB = building("01", "乙路", "7", "弄", "B路");
        buildingA = building("01", "甲路", "5", "号", "A路");
        buildingC = building("02", "丙路", "1", "号", "A路");
        // The rooms of building A cover the cases of the node text: a known code, a number with a
        // word after it, no nature at all, and the code 99, which FWXZK does not contain.
        room101 = room(buildingA, "101", {}, "01");
        room(buildingA, "1001", "室", "02");
        room(buildingA, "102", {}, {});
        room(buildingA, "103", {}, "99");
        room201 = room(buildingC, "201", {}, "01");
        // Three history rows result, two for room 101 and one for room 201. Tests that compare
        // historyCount() with 3 rely on this.
        first101 = change(room101, "2020-01-01", "W-1", "01", {});
        second101 = change(room101, "2022-05-01", {}, "02", "改为商业用房，依据业主委员会决议及管理处批复");
        change(room201, "2020-01-01", "W9", "01", {});
    }

    qint64 building(const QString& office, const QString& a1, const QString& a2, const QString& w2, const QString& road)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2, 路) VALUES (?, ?, ?, ?, ?)",
                           {office, a1, a2, w2, road}, "L_ID");
    }
    qint64 room(qint64 buildingId, const QString& number, const QVariant& word, const QVariant& nature)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 房屋性质) VALUES (?, ?, ?, ?)",
                           {buildingId, number, word, nature}, "S_ID");
    }
    // A QVariant passed as {} is stored as NULL, so a missing document number, nature or remark
    // can be seeded as well as a filled one.
    qint64 change(qint64 roomId, const QString& date, const QVariant& doc, const QVariant& nature, const QVariant& remark)
    {
        return db().insert("INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, WENHAO, FWXZ_DH, GG_SM) VALUES (?, ?, ?, ?, ?)",
                           {roomId, date, doc, nature, remark}, "GG_ID");
    }
    int historyCount() { return db().scalar("SELECT count(*) FROM WYXZ_GG").toInt(); }
    QString roomNature(qint64 roomId)
    {
        return db().scalar("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {roomId}).toString();
    }
    // Room nodes are keyed by the S_ID followed by S, such as 12S, and building nodes by ID
    // followed by the L_ID. The node is used without a check, so the room must already be loaded
    // into the tree.
    QString roomNodeText(qint64 roomId) { return screen->TreeView1->findNode(QString::number(roomId) + 'S')->text(); }

    // Opens the screen on a room as another screen would.
    void openRoom(const QString& office, qint64 buildingId, qint64 roomId)
    {
        // An existing screen is reused, which lets a test move from room to room on one screen. A
        // test that needs freshly read data resets the pointer first.
        if (!screen) screen = std::make_unique<frm房屋性质变更>();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(screen->preselectRoom(office, buildingId, roomId));
    }
    // The nature is a position in Combo2, not a code: with the seeded data 0 is 01, 1 is 02, 2 is
    // 10, and -1 selects nothing.
    void enter(const QString& date, const QString& doc, int nature, const QString& remark)
    {
        screen->Text1[0]->setText(date);
        screen->Text1[1]->setText(doc);
        screen->Combo2->setListIndex(nature);
        screen->Text1[2]->setText(remark);
    }
    // Moves the grid to the row and then calls the click handler itself, which loads the row into
    // the entry fields. Row 0 is the heading, so history starts at 1.
    void chooseRow(int row)
    {
        screen->Grid3->setRow(row);
        screen->Grid3_Click();
    }
    QString cell(int row, int col) const { return screen->Grid3->textMatrix(row, col); }

    std::unique_ptr<frm房屋性质变更> screen;
    qint64 buildingA = 0, buildingB = 0, buildingC = 0;
    qint64 room101 = 0, room201 = 0;
    qint64 first101 = 0, second101 = 0;
};

// Follows the screen from empty to loaded: choosing an office fills the buildings, clicking a
// building adds its rooms, and clicking a room fills the grid and enables entry. Each stage also
// checks which buttons are still disabled.
TEST_F(HouseNatureChangeTest, TreeOfBuildingsAndRoomsAndTheRoomsHistory)
{
    screen = std::make_unique<frm房屋性质变更>();
    auto& s = *screen;
    EXPECT_FALSE(s.Command1->isEnabled());
    EXPECT_FALSE(s.Command2->isEnabled());
    EXPECT_FALSE(s.Frame1->isEnabled());
    EXPECT_EQ(s.StatusBar1->panelText(2), "张敏");
    EXPECT_EQ(s.StatusBar1->panelText(7), "");
    EXPECT_EQ(s.Combo1->ListIndex(), -1);
    EXPECT_EQ(s.Combo1->ListCount(), 2) << "the commercial office is not listed";
    EXPECT_EQ(s.Combo2->List(2), "10 办公用房");

    s.Combo1->setListIndex(0);
    ASSERT_EQ(s.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(s.TreeView1->nodes()[0]->key(), "ID" + QString::number(buildingA)) << "A路 before B路";
    EXPECT_EQ(s.TreeView1->nodes()[0]->text(), "甲路5号");
    EXPECT_EQ(s.TreeView1->nodes()[1]->text(), "乙路7弄");

    TreeNode* a = s.TreeView1->findNode("ID" + QString::number(buildingA));
    s.TreeView1->clickNode(a);
    // Rooms are ordered by number, not as text, which would put 1001 before 101. Both the missing
    // nature and the unknown code 99 show as undetermined.
    EXPECT_EQ(ChildTexts(a), QStringList({"101 [住宅]", "102 [未确定房屋性质]", "103 [未确定房屋性质]", "1001室 [商业]"}));
    EXPECT_FALSE(s.Frame1->isEnabled());
    EXPECT_FALSE(s.Command1->isEnabled());

    // Rooms added meanwhile show only once the office is chosen again.
    room(buildingA, "104", {}, "10");
    s.TreeView1->clickNode(a);
    // The first click loaded four rooms; the second does not read them again, so room 104 is still
    // absent.
    EXPECT_EQ(a->children(), 4);

    // Taken before a room is chosen, since loading the history is what widens the column.
    const int remarkWidth = s.Grid3->colWidth(4);
    s.TreeView1->clickNode(s.TreeView1->findNode(QString::number(room101) + 'S'));
    // Four rows are the heading, the two stored changes and the blank new-entry row, which carries
    // the > mark at first.
    ASSERT_EQ(s.Grid3->rows(), 4);
    EXPECT_EQ(cell(1, 1), "2020-01-01");
    EXPECT_EQ(cell(1, 2), "W-1");
    EXPECT_EQ(cell(1, 3), "01 住宅");
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(1, kId), QString::number(first101));
    EXPECT_EQ(cell(2, 1), "2022-05-01");
    EXPECT_EQ(cell(2, 3), "02 商业");
    EXPECT_EQ(cell(3, 0), ">");
    EXPECT_EQ(cell(3, 1), "");
    EXPECT_EQ(s.StatusBar1->panelText(7), "新增");
    EXPECT_TRUE(s.Command1->isEnabled());
    EXPECT_FALSE(s.Command2->isEnabled());
    EXPECT_TRUE(s.Frame1->isEnabled());
    EXPECT_GT(s.Grid3->colWidth(4), remarkWidth) << "the long remark widens its column";
    EXPECT_EQ(s.Grid3->colWidth(5), 0);
    EXPECT_EQ(s.Grid3->colWidth(6), 0);

    chooseRow(2);
    EXPECT_EQ(s.Text1[0]->text(), "2022-05-01");
    EXPECT_EQ(s.Text1[1]->text(), "");
    EXPECT_EQ(s.Combo2->ListIndex(), 1);
    // The mark moves with the selection, and a row that loses it shows its row number again, so
    // row 3 turns from > into 3.
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(2, 0), ">");
    EXPECT_EQ(cell(3, 0), "3");
    EXPECT_EQ(s.StatusBar1->panelText(7), "修改/删除");
    EXPECT_TRUE(s.Command2->isEnabled());

    // Going to the other office and back forces the tree to be rebuilt, which brings in room 104
    // as the fifth child.
    s.Combo1->setListIndex(1);
    s.Combo1->setListIndex(0);
    a = s.TreeView1->findNode("ID" + QString::number(buildingA));
    s.TreeView1->clickNode(a);
    EXPECT_EQ(a->children(), 5);
    EXPECT_FALSE(s.Frame1->isEnabled()) << "choosing an office clears the room";
    // Only the heading is left: without a room there is not even a new-entry row.
    EXPECT_EQ(s.Grid3->rows(), 1);

    // Room 201 belongs to building C in office 02, so the combination does not match and the call
    // reports failure.
    EXPECT_FALSE(s.preselectRoom("01", buildingA, room201)) << "a room of another office";
}

// Saves a new row twice, answering the question about the room once with Yes and once with No. The
// history row is written either way; the answer decides only whether 室表 and the tree node change
// as well.
TEST_F(HouseNatureChangeTest, SavingANewRowAndApplyingItToTheRoom)
{
    for (const int answer : {vb::vbYes, vb::vbNo}) {
        SCOPED_TRACE(answer);
        // The Yes round leaves room 101 at 10, so the nature is put back to 01 before the No
        // round. The screen is rebuilt afterwards because its tree would still show the old text.
        exec("UPDATE 室表 SET 房屋性质 = '01' WHERE S_ID = ?", {room101});
        screen.reset();
        openRoom("01", buildingA, room101);
        const int before = historyCount();
        // The last row is the new-entry row. In the first round the grid has 4 rows and this is 3;
        // in the second it is 4, because the first round's row stays stored.
        const int row = screen->Grid3->rows() - 1;   // the new-entry row

        enter("2024-3-5", "", 2, "");
        messages_.clear();
        // The first answer closes the warning, the second goes to the question about the room.
        messages_.answer(vb::vbOK);
        messages_.answer(answer);
        screen->To_Data_Grid3();

        EXPECT_EQ(messages_.texts(), QStringList({kWarning, kApplyToRoom}));
        EXPECT_EQ(messages_.shown()[1].buttons(), vb::vbYesNo);
        EXPECT_EQ(messages_.shown()[1].title, AppExeName());
        ASSERT_EQ(historyCount(), before + 1);
        // The hidden column must hold the new key straight after the save, or the correction
        // further down could not find its record.
        const qint64 id = cell(row, kId).toLongLong();
        const auto saved = db().queryOne("SELECT * FROM WYXZ_GG WHERE GG_ID = ?", {id});
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->toLongLong("S_ID"), room101);
        // The date typed as 2024-3-5 is stored padded, and the two empty fields become NULL
        // instead of empty text.
        EXPECT_EQ(saved->text("GG_GGRQ"), "2024-03-05");
        EXPECT_EQ(saved->text("FWXZ_DH"), "10");
        EXPECT_TRUE(saved->isNull("WENHAO"));
        EXPECT_TRUE(saved->isNull("GG_SM"));

        ASSERT_EQ(screen->Grid3->rows(), row + 2) << "the saved row above a new blank new-entry row";
        EXPECT_EQ(cell(row, 1), "2024-03-05");
        EXPECT_EQ(cell(row, 3), "10 办公用房");
        EXPECT_EQ(cell(row + 1, 1), "");
        EXPECT_EQ(screen->Grid3->row(), row + 1);
        EXPECT_EQ(screen->StatusBar1->panelText(7), "新增");
        EXPECT_FALSE(screen->Command2->isEnabled());

        if (answer == vb::vbYes) {
            EXPECT_EQ(roomNature(room101), "10");
            EXPECT_EQ(roomNodeText(room101), "101 [办公用房]");
        } else {
            EXPECT_EQ(roomNature(room101), "01");
            EXPECT_EQ(roomNodeText(room101), "101 [住宅]");
        }

        // The new row can be corrected straight away.
        chooseRow(row);
        // This time the row has a key, so the save updates that record: the count stays at before
        // + 1 and the grid gains no row.
        enter("2024-03-06", "文-7", 2, "更正");
        messages_.clear();
        messages_.answer(vb::vbOK);
        messages_.answer(vb::vbNo);
        screen->To_Data_Grid3();
        EXPECT_EQ(historyCount(), before + 1);
        const auto corrected = db().queryOne("SELECT * FROM WYXZ_GG WHERE GG_ID = ?", {id});
        EXPECT_EQ(corrected->text("GG_GGRQ"), "2024-03-06");
        EXPECT_EQ(corrected->text("WENHAO"), "文-7");
        EXPECT_EQ(corrected->text("GG_SM"), "更正");
        EXPECT_EQ(screen->Grid3->rows(), row + 2);
    }
}

// Covers two corrections that do not touch the latest stored row in the usual way: one of an older
// change, and one of a row that has vanished from the database while the grid still shows it.
TEST_F(HouseNatureChangeTest, CorrectingAnOlderRowAndARowDeletedMeanwhile)
{
    openRoom("01", buildingA, room101);

    // Yes applies the corrected row's nature, though a later change exists.
    chooseRow(1);
    enter("2020-01-01", "W-1", 2, "");
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbYes);
    screen->To_Data_Grid3();
    EXPECT_EQ(roomNature(room101), "10");
    EXPECT_EQ(roomNodeText(room101), "101 [办公用房]");
    EXPECT_EQ(db().scalar("SELECT FWXZ_DH FROM WYXZ_GG WHERE GG_ID = ?", {first101}).toString(), "10");

    // Deleted directly in the database, so the open grid knows nothing of it and row 2 can still
    // be chosen and edited.
    exec("DELETE FROM WYXZ_GG WHERE GG_ID = ?", {second101});
    chooseRow(2);
    enter("2023-07-01", "", 1, "重录");
    messages_.clear();
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbNo);
    screen->To_Data_Grid3();
    // Sorting by date puts the 2020 row first and the re-entered 2023 row second.
    const Rows rows = db().query("SELECT GG_ID, GG_GGRQ, S_ID FROM WYXZ_GG WHERE S_ID = ? ORDER BY GG_GGRQ", {room101});
    ASSERT_EQ(rows.size(), 2u);
    // With no record left to update, the save inserts one under a new key, and the grid row must
    // take over that key for later edits.
    EXPECT_NE(rows[1].toLongLong("GG_ID"), second101);
    EXPECT_EQ(rows[1].text("GG_GGRQ"), "2023-07-01");
    EXPECT_EQ(cell(2, kId), QString::number(rows[1].toLongLong("GG_ID")));
    EXPECT_EQ(screen->Grid3->rows(), 4) << "a corrected row adds no new-entry row";
}

// Each invalid entry must end with its own message alone. As the warning never appears, the checks
// run before any question and before any write.
TEST_F(HouseNatureChangeTest, InvalidEntriesStopBeforeAnythingIsWritten)
{
    const qint64 room1001 = db().scalar("SELECT S_ID FROM 室表 WHERE 室 = '1001'").toLongLong();
    const qint64 unknownNature = change(room1001, "2021-01-01", {}, {}, {});
    // The dates are an empty one, a 29 February in a year without one, plain words and a
    // thirteenth month. The last case has a valid date, so only the missing nature can stop it.
    struct Case {
        const char* date;
        int nature;
        const char* message;
    } cases[] = {
        {"", 0, "调整日期非法或未输入！"},
        {"2023-02-29", 0, "调整日期非法或未输入！"},
        {"下周一", 0, "调整日期非法或未输入！"},
        {"2024-13-01", 0, "调整日期非法或未输入！"},
        {"2024-01-01", -1, "请确定房屋性质"},
    };
    openRoom("01", buildingA, room101);
    const int before = historyCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        messages_.clear();
        enter(QString::fromUtf8(c.date), "X", c.nature, "Y");
        screen->To_Data_Grid3();
        EXPECT_EQ(messages_.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(historyCount(), before);
    }

    // Enter in the remark box saves; the nature list ignores typed keys.
    enter("", "", 0, "");
    // A list box would normally move to index 1 on Down and jump to the entry starting with 1 on
    // the digit; staying at 0 shows that both keys are swallowed.
    QTest::keyClick(screen->Combo2, Qt::Key_Down);
    QTest::keyClick(screen->Combo2, '1');
    EXPECT_EQ(screen->Combo2->ListIndex(), 0);
    messages_.clear();
    // The date is empty, so its message proves that Return reached the save without anything being
    // written.
    QTest::keyClick(screen->Text1[2], Qt::Key_Return);
    EXPECT_EQ(messages_.texts(), QStringList({"调整日期非法或未输入！"}));

    // A row whose nature is not in the list leaves the list unselected, so it cannot be saved as it is.
    openRoom("01", buildingA, room1001);
    ASSERT_EQ(cell(1, kId), QString::number(unknownNature));
    EXPECT_EQ(cell(1, 3), "");
    chooseRow(1);
    EXPECT_EQ(screen->Combo2->ListIndex(), -1);
    messages_.clear();
    screen->To_Data_Grid3();
    EXPECT_EQ(messages_.texts(), QStringList({"请确定房屋性质"}));
}

// The grid is only a display: the record to load, update or delete comes from what the screen
// read, not from the cell texts, hidden key included.
TEST_F(HouseNatureChangeTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    openRoom("01", buildingA, room101);
    const auto tamper = [&] {
        screen->Grid3->setTextMatrix(1, 1, "1999-09-09");
        screen->Grid3->setTextMatrix(1, 2, "假文号");
        screen->Grid3->setTextMatrix(1, 5, "10");
        // Points row 1 at the other change of the same room. If the screen believed this cell, the
        // save would overwrite second101 and the delete would remove it.
        screen->Grid3->setTextMatrix(1, kId, QString::number(second101));
    };
    tamper();
    chooseRow(1);
    EXPECT_EQ(screen->Text1[0]->text(), "2020-01-01");
    EXPECT_EQ(screen->Text1[1]->text(), "W-1");
    // Only the remark is edited, so date, document number and nature must come back from the save
    // as they were stored.
    screen->Text1[2]->setText("补记");
    messages_.answer(vb::vbOK);
    messages_.answer(vb::vbNo);
    screen->To_Data_Grid3();
    const auto first = db().queryOne("SELECT GG_GGRQ, WENHAO, FWXZ_DH, GG_SM FROM WYXZ_GG WHERE GG_ID = ?", {first101});
    // Only the first ten characters, the date part, are compared.
    EXPECT_EQ(first->text("GG_GGRQ").left(10), "2020-01-01");
    EXPECT_EQ(first->text("WENHAO"), "W-1");
    EXPECT_EQ(first->text("FWXZ_DH"), "01");
    EXPECT_EQ(first->text("GG_SM"), "补记");
    EXPECT_EQ(db().scalar("SELECT GG_GGRQ FROM WYXZ_GG WHERE GG_ID = ?", {second101}).toString().left(10), "2022-05-01");

    // The cells are altered again so that the delete meets the same false key as the save did.
    tamper();
    chooseRow(1);
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command2_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYXZ_GG WHERE GG_ID = ?", {first101}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYXZ_GG WHERE GG_ID = ?", {second101}).toInt(), 1);
}

// Deletes both changes one after the other and follows the selection, which stays on the same row
// number and so lands on the row that moved up.
TEST_F(HouseNatureChangeTest, DeletingHistoryRows)
{
    openRoom("01", buildingA, room101);
    chooseRow(1);
    messages_.answer(vb::vbNo);
    screen->Command2_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "确定要删除第 1 行数据");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, "Tesmaro");
    // Answering No leaves the database and the grid as they were.
    EXPECT_EQ(historyCount(), 3);
    EXPECT_EQ(screen->Grid3->rows(), 4);

    messages_.answer(vb::vbYes);
    screen->Command2_Click();
    EXPECT_FALSE(db().scalar("SELECT GG_ID FROM WYXZ_GG WHERE GG_ID = ?", {first101}).isValid());
    // Heading, the 2022 change and the new-entry row remain. The 2022 change is now row 1,
    // selected and ready to be deleted in its turn.
    ASSERT_EQ(screen->Grid3->rows(), 3);
    EXPECT_EQ(cell(1, 1), "2022-05-01");
    EXPECT_EQ(cell(1, 0), ">");
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(screen->StatusBar1->panelText(7), "修改/删除");
    EXPECT_TRUE(screen->Command2->isEnabled());

    messages_.answer(vb::vbYes);
    screen->Command2_Click();
    // With the last change gone, row 1 is the new-entry row, so the screen switches to adding and
    // disables the delete button.
    EXPECT_EQ(screen->Grid3->rows(), 2);
    EXPECT_EQ(screen->StatusBar1->panelText(7), "新增");
    EXPECT_FALSE(screen->Command2->isEnabled());
    EXPECT_EQ(roomNature(room101), "01") << "deleting history never changes the room";

    messages_.clear();
    screen->Command2_Click();
    EXPECT_TRUE(messages_.shown().empty()) << "the new-entry row cannot be deleted";
}

// The offer needs both a household living in the room and an available standard-change screen. The
// rest of the save is the same in each case, so only the third message and the recorded call
// differ.
TEST_F(HouseNatureChangeTest, StandardChangeIsOfferedForAHouseholdLivingInTheRoom)
{
    struct Case {
        const char* name;
        std::vector<QVariant> households;   // 说明 of each
        bool offered;
        bool registered = true;
    } cases[] = {
        {"no household", {}, false},
        {"moved out", {QVariant("迁出")}, false},
        {"without remark", {QVariant()}, false},
        {"living", {QVariant("迁出"), QVariant("新进户")}, true},
        {"screen not available", {QVariant("新进户")}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own room, so households of earlier cases cannot influence it.
        const qint64 roomId = room(buildingB, QString::fromUtf8(c.name), {}, "01");
        qint64 living = 0;
        for (const QVariant& remark : c.households) {
            const qint64 zh = db().insert("INSERT INTO 业主表 (S_ID, 说明) VALUES (?, ?)", {roomId, remark}, "ZH_ID");
            // Remembers the key of the household still living there, since in the mixed case a
            // moved-out one is inserted first and must not be handed over.
            if (remark.toString() == "新进户") living = zh;
        }
        // Without a value the hook stays empty, as if the screen did not exist. The optional ends
        // with each round and clears the hook again.
        std::optional<StandardChangeStandIn> standIn;
        if (c.registered) standIn.emplace();
        screen.reset();
        openRoom("01", buildingB, roomId);
        enter("2024-05-01", "", 1, "");
        messages_.clear();
        messages_.answer(vb::vbOK);
        messages_.answer(vb::vbNo);
        // Meant for the offer; in the cases without one no box asks for it.
        messages_.answer(vb::vbYes);
        screen->To_Data_Grid3();

        QStringList expected{kWarning, kApplyToRoom};
        if (c.offered) expected << kOfferStandards;
        EXPECT_EQ(messages_.texts(), expected);
        if (standIn) {
            ASSERT_EQ(standIn->calls.size(), c.offered ? 1u : 0u);
            if (c.offered) {
                EXPECT_EQ(standIn->calls[0].S_ID, roomId);
                EXPECT_EQ(standIn->calls[0].ZH_ID, living);
            }
        }
    }
}

// The lock stops both save and delete with a single message each, before any question is asked.
TEST_F(HouseNatureChangeTest, ALockedOfficeIsNeitherSavedNorDeleted)
{
    // With a household living here an unlocked save could lead to the offer, so the empty call
    // list says something about the lock.
    exec("INSERT INTO 业主表 (S_ID, 说明) VALUES (?, '新进户')", {room201});
    StandardChangeStandIn standIn;
    openRoom("02", buildingC, room201);

    enter("2024-05-01", "", 1, "");
    screen->To_Data_Grid3();
    chooseRow(1);
    screen->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({kLocked, kLocked}));
    EXPECT_EQ(historyCount(), 3);
    EXPECT_EQ(roomNature(room201), "01");
    EXPECT_TRUE(standIn.calls.empty());

    // A lock set while the screen is open holds from the next save on.
    openRoom("01", buildingA, room101);
    // The lock row is added after the room was opened. The save must therefore look it up in the
    // database each time and not rely on what held at opening.
    exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期) VALUES ('01', 1, '2024-02-01')");
    messages_.clear();
    enter("2024-05-01", "", 1, "");
    screen->To_Data_Grid3();
    EXPECT_EQ(messages_.texts(), QStringList({kLocked}));
    EXPECT_EQ(historyCount(), 3);
}

// The class name is the key under which the registry creates the screen, so renaming the class
// means changing the name here and wherever it is looked up.
TEST_F(HouseNatureChangeTest, TheMenuOpensTheScreenByItsClassName)
{
    RegisterRegisterScreens();
    std::unique_ptr<QWidget> w(CreateScreen("frm房屋性质变更"));
    // Removed before the assertions, so that a failure cannot leave the entry behind; the widget
    // already created is owned by w and not affected.
    UnregisterScreen("frm房屋性质变更");
    auto* s = dynamic_cast<frm房屋性质变更*>(w.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "房屋性质变更");
}
