/*
 * Drives the room record screen the way a user would: choose a room in the tree, fill the entry
 * boxes, press the buttons, and then compare grid, messages and tables. Records of a room are kept
 * in WYZJ_TZ and the standards of its household in WYDJ, where TZ_ID names the record a standard
 * came from. Storing a new record asks whether the household should follow, while correcting one
 * updates the linked standard without asking. Answers to questions are queued before the click
 * that raises them, and the clock is fixed so that dates can be compared.
 */
#include "ChargesFixture.h"

#include "charges/standard_changes/Frm收费标准调整.h"
#include "data/charges/HouseholdStandardData.h"
#include "platform/Clock.h"

namespace {
// Dereferences the parse result without a check, so only well-formed amounts may be passed.
Money roomMoney(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
}

TEST(RoomRecordKeys, SignsGoInFrontAndChangesFillFromTheRecordAbove)
{
    EXPECT_EQ(WithSign("20", u'-'), "-20");
    // The typed sign replaces the one already there and is not put in front of it, so +20 becomes
    // -20.
    EXPECT_EQ(WithSign("+20", u'-'), "-20");
    EXPECT_EQ(WithSign("-20", u'+'), "+20");
    EXPECT_EQ(WithSign("", u'+'), "+");
    EXPECT_EQ(ChangeFill(roomMoney("120"), roomMoney("100")), "20");
    // The fill is the distance between the two amounts and carries no sign: 80 against 100 gives
    // 20, just as 120 does.
    EXPECT_EQ(ChangeFill(roomMoney("80"), roomMoney("100")), "20");
    EXPECT_EQ(ChangeFill(roomMoney("80.5"), roomMoney("100")), "19.5");
}

class RoomRecordScreenTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        // The day shows up as the date proposed when the screen opens and as the update date of
        // stored records.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2024, 6, 3), QTime(9, 0)));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up, before the base fixture goes.
        clock_.reset();
        ChargesFixture::TearDown();
    }
    // The screen with the room of the fixture chosen (office, building, then room clicked).
    std::unique_ptr<Frm收费标准调整> openOnRoom(qint64 room)
    {
        // The clicks must come in this order, because a node's children are loaded only when it is
        // clicked; asking for the room first would find no node.
        auto s = std::make_unique<Frm收费标准调整>();
        click(*s, "GYD07");
        click(*s, "L" + QString::number(buildingId));
        click(*s, "S" + QString::number(room));
        return s;
    }
    static void click(Frm收费标准调整& s, const QString& key)
    {
        // A failed ASSERT ends only this helper and not the test calling it, but it does keep a
        // missing node from being used.
        TreeNode* node = s.TreeView1->findNode(key);
        ASSERT_TRUE(node) << key.toStdString();
        s.TreeView1->setSelectedNode(node);
        s.TreeView1_NodeClick(node);
    }
    static void type(Frm收费标准调整& s, const QString& date, const QString& standard, const QString& charged,
                     const QString& kind, const QString& standardChange, const QString& chargedChange)
    {
        // Boxes 0 to 4 hold date, standard, charged amount, change of the standard and change of
        // the charged amount. The kind is chosen by its text in the list, so it has to match an
        // entry exactly.
        s.Text1[0]->setText(date);
        s.Text1[1]->setText(standard);
        s.Text1[2]->setText(charged);
        s.Combo3->setListIndex(s.Combo3->findText(kind));
        s.Text1[3]->setText(standardChange);
        s.Text1[4]->setText(chargedChange);
    }
    std::unique_ptr<FixedClock> clock_;
};

TEST_F(RoomRecordScreenTest, TheTreeLoadsLazilyAndARoomShowsItsRecordsWithTheEntryRow)
{
    // The later record is inserted first, so that the grid shows its own ordering by date and not
    // the order of insertion.
    addRoomStandard(roomId, "01", "100", 1, "2023-05-01");
    addRoomStandard(roomId, "01", "120", 0, "2023-01-01");
    addRoomStandard(roomId, "02", "30");
    Frm收费标准调整 s;
    // Only the office is there at first; its building is added by the click below, which makes
    // two.
    EXPECT_EQ(s.TreeView1->nodeCount(), 1);
    EXPECT_EQ(s.Text1[0]->text(), "2024/06/03");
    click(s, "GYD07");
    EXPECT_EQ(s.TreeView1->nodeCount(), 2);
    click(s, "L" + QString::number(buildingId));
    click(s, "S" + QString::number(roomId));
    // The heading, the two records of charge 01 and the entry row marked with > make four. The
    // record of charge 02 is not listed.
    ASSERT_EQ(s.Grid3->rows(), 4);
    EXPECT_EQ(s.Grid3->textMatrix(1, Frm收费标准调整::CDate), "2023-01-01");
    EXPECT_EQ(s.Grid3->textMatrix(2, Frm收费标准调整::CStandard), "100.00");
    EXPECT_EQ(s.Grid3->textMatrix(3, Frm收费标准调整::CNumber), ">");
    // Nothing is selected yet, so there is nothing to delete. Selecting a record's row enables the
    // button.
    EXPECT_FALSE(s.Command3D4->isEnabled());
    EXPECT_EQ(s.Text1[0]->text(), "");
    EXPECT_EQ(s.Grid3Tag, QString::number(roomId));

    // Clicking the building again empties the list and loads nothing.
    click(s, "L" + QString::number(buildingId));
    // Only the heading remains, without even an entry row, and the cleared tag means that no room
    // is chosen.
    EXPECT_EQ(s.Grid3->rows(), 1);
    EXPECT_TRUE(s.Grid3Tag.isEmpty());
}

TEST_F(RoomRecordScreenTest, QueryShowsTheHouseholdsCurrentRowsOrNoneWithoutHousehold)
{
    addStandard(householdId, "01", "2023-01-01", "100", 0);
    // A NULL history mark does not count as current, so charge 02 is left out and two rows remain
    // below the heading.
    addStandard(householdId, "02", "2023-01-01", "30", QVariant());
    addStandard(householdId, "77", "2023-01-01", "5", 0);
    auto s = openOnRoom(roomId);
    s->SSCommand1_Click();
    EXPECT_FALSE(s->Frame1->isHidden());
    ASSERT_EQ(s->Grid1->rows(), 3);
    EXPECT_EQ(s->Grid1->textMatrix(1, 1), "01 物业费");
    // Charge 77 is shown with its amount although no name is found for it; the name cell stays
    // empty.
    EXPECT_EQ(s->Grid1->textMatrix(2, 1), "");
    EXPECT_EQ(s->Grid1->textMatrix(2, 2), "5.00");
    EXPECT_EQ(s->Label1_8->text(), "甲路5号101 目前日常收费标准");

    const qint64 empty = addRoom("109", "20");
    // A household that has moved out does not count, so the query opens with the heading alone.
    addHousehold(empty, "旧户", "迁出");
    auto t = openOnRoom(empty);
    t->SSCommand1_Click();
    EXPECT_EQ(t->Grid1->rows(), 1);
}

TEST_F(RoomRecordScreenTest, KeysKeepOneSignAndEnterFillsTheChange)
{
    addRoomStandard(roomId, "01", "100");
    auto s = openOnRoom(roomId);
    struct Case {
        int box;
        const char* before;
        char key;
        const char* after;
    };
    // A sign replaces the old one, a second decimal point and a letter are refused in the amount
    // boxes, while boxes 0 and 5 accept any text.
    const Case cases[] = {{1, "20", '-', "-20"}, {1, "+20", '-', "-20"}, {1, "1.5", '.', "1.5"},
                          {2, "12", 'a', "12"},  {0, "2024", 'a', "2024a"}, {5, "文", 'x', "文x"}};
    for (const Case& c : cases) {
        s->Text1[size_t(c.box)]->setText(QString::fromUtf8(c.before));
        int key = c.key;
        // The handler takes the key by reference and sets it to 0 to swallow it. The next line
        // therefore inserts the character only if it is left, as the real box would do.
        s->Text1_KeyPress(c.box, key);
        if (key) s->Text1[size_t(c.box)]->insert(QString(QChar(key)));
        EXPECT_EQ(s->Text1[size_t(c.box)]->text(), QString::fromUtf8(c.after)) << c.before << " " << c.key;
    }
    s->Text1[1]->setText("120");
    int enter = 13;
    s->Text1_KeyPress(1, enter);
    // The last listed record has 100, and with 120 typed the change becomes 20.
    EXPECT_EQ(s->Text1[3]->text(), "20");
}

TEST_F(RoomRecordScreenTest, StoringChecksInOrderThenAddsAndCorrectsRecords)
{
    auto s = openOnRoom(roomId);
    struct Case {
        const char* date;
        const char* kind;
        const char* change;
        const char* charged;
        const char* message;
    };
    // Each row gets past the checks before its own: first the date, then the kind, then the
    // change, and last the rule that a cancellation must charge zero. Here the charged amount of 5
    // breaks that last rule.
    const Case cases[] = {{"", "新增", "", "0", "非法日期!"},
                          {"2024-01-01", "", "", "0", "请确定调整说明"},
                          {"2024-01-01", "增加", "", "0", "请输入调整数"},
                          {"2024-01-01", "取消", "1", "5", "实收数应为零"}};
    for (const Case& c : cases) {
        messages_.clear();
        type(*s, c.date, "100", c.charged, c.kind, c.change, c.change);
        s->SSCommand2_Click();
        // Exactly one message is expected, so the first failed check has to end the attempt.
        EXPECT_EQ(messages_.texts(), QStringList({QString::fromUtf8(c.message)}));
    }
    EXPECT_EQ(count("WYZJ_TZ"), 0);

    // A first record: "新增" with empty changes stores 0 there; the household follows on Yes.
    messages_.clear();
    // Queued before the click, because the question is raised and answered within it.
    messages_.answer(vb::vbYes);
    type(*s, "2024/2/1", "100", "90", "新增", "", "");
    s->SSCommand2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要修改当前业户的收费标准？"}));
    const auto record = db().queryOne("SELECT * FROM WYZJ_TZ");
    ASSERT_TRUE(record);
    // The date is stored in its full form 2024-02-01, while the grid keeps 2024/2/1 as typed.
    EXPECT_EQ(record->text("TZ_TZRQ"), "2024-02-01");
    EXPECT_EQ(Money::fromVariant(record->value("TZ_BZJETZS")), Money());
    EXPECT_EQ(record->text("updatedate"), "2024-06-03");
    EXPECT_EQ(record->toInt("interacted"), 0);
    EXPECT_TRUE(record->isNull("WENHAO"));
    // The heading, the new record and a fresh entry row.
    EXPECT_EQ(s->Grid3->rows(), 3);
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm收费标准调整::CDate), "2024/2/1");
    EXPECT_EQ(s->Grid3->textMatrix(2, Frm收费标准调整::CNumber), ">");
    const auto standard = db().queryOne("SELECT * FROM WYDJ");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->toLongLong("TZ_ID"), record->toLongLong("TZ_ID"));
    // The household is billed the charged amount of 90 and not the standard of 100.
    EXPECT_EQ(Money::fromVariant(standard->value("JE")), roomMoney("90"));

    // A correction rewrites the record and the standard named by it, without a question.
    messages_.clear();
    // Selecting a record's row turns the next store into a correction. On the entry row the same
    // button would add a second record.
    s->Grid3->setRow(1);
    s->Grid3_Click();
    EXPECT_TRUE(s->Command3D4->isEnabled());
    s->Text1[2]->setText("95");
    s->SSCommand2_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_sszj FROM WYZJ_TZ")), roomMoney("95"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT JE FROM WYDJ")), roomMoney("95"));
    // The linked standard was changed in place; a correction adds no further row.
    EXPECT_EQ(count("WYDJ"), 1);
}

TEST_F(RoomRecordScreenTest, CarryingANewRecordFollowsTheHouseholdsRows)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QVariant>> rows;   // StDate, Histroy of the household's rows of 01
        const char* date;
        const char* charged;
        int answer;
        int current;       // current rows of 01 afterwards
        int newHistory;    // Histroy of the row written, -1 for none written
    };
    // A new row becomes current when it is not older than the household's latest and its amount is
    // not zero, and an existing current row then turns into history. An amount of 0 also retires
    // the old row but is itself written as history, leaving none current. A date before the latest
    // row, 2024-01-01 against 2024-05-01, goes straight into history as well. After No the old row
    // stays current and nothing is written.
    const Case cases[] = {
        {"current row", {{"2023-01-01", 0}}, "2024-01-01", "90", vb::vbYes, 1, 0},
        {"none", {}, "2024-01-01", "90", vb::vbYes, 1, 0},
        {"earlier than the latest", {{"2024-05-01", 1}}, "2024-01-01", "90", vb::vbYes, 0, 1},
        {"later than the latest", {{"2023-05-01", 1}}, "2024-01-01", "90", vb::vbYes, 1, 0},
        {"amount 0", {{"2023-01-01", 0}}, "2024-01-01", "0", vb::vbYes, 0, 1},
        {"answered No", {{"2023-01-01", 0}}, "2024-01-01", "90", vb::vbNo, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so rows of the previous case have to go before the next
        // one counts.
        exec("DELETE FROM WYDJ");
        exec("DELETE FROM WYZJ_TZ");
        for (const auto& [start, history] : c.rows) addStandard(householdId, "01", start, "80", history);
        const int before = count("WYDJ");
        auto s = openOnRoom(roomId);
        messages_.clear();
        messages_.answer(c.answer);
        type(*s, c.date, "100", c.charged, "新增", "", "");
        s->SSCommand2_Click();
        EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE DH = '01' AND Histroy = 0").toInt(), c.current);
        // Rows written by the screen carry the record's key and the prepared ones do not, which
        // singles out the new row.
        const auto written = db().queryOne("SELECT Histroy FROM WYDJ WHERE TZ_ID IS NOT NULL");
        // Rows are added and never replaced: the old one stays, with its mark changed where
        // necessary.
        EXPECT_EQ(count("WYDJ"), before + (c.newHistory < 0 ? 0 : 1));
        if (c.newHistory >= 0) {
            ASSERT_TRUE(written);
            EXPECT_EQ(written->toInt("Histroy"), c.newHistory);
        }
    }
}

TEST_F(RoomRecordScreenTest, ARoomWithOnlyMovedOutHouseholdsKeepsTheRecordAlone)
{
    const qint64 room = addRoom("108", "40");
    const qint64 gone = addHousehold(room, "前户", "迁出");
    // Marked current although its household has moved out, so a carry that looked only at this
    // mark would wrongly pick it up.
    addStandard(gone, "01", "2023-01-01", "80", 0);
    auto s = openOnRoom(room);
    // Even with Yes at hand there is no current household to follow. The record is stored and the
    // former tenant's single row is left alone.
    messages_.answer(vb::vbYes);
    type(*s, "2024-01-01", "100", "100", "新增", "", "");
    s->SSCommand2_Click();
    EXPECT_EQ(count("WYZJ_TZ"), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ?", {gone}).toInt(), 1);
}

TEST_F(RoomRecordScreenTest, DeletingARecordLeavesTheHouseholdsLink)
{
    const qint64 record = addRoomStandard(roomId, "01", "100");
    // The last argument links the standard to the record that is about to be deleted.
    addStandard(householdId, "01", "2023-01-01", "100", 0, record);
    auto s = openOnRoom(roomId);
    s->Grid3->setRow(1);
    s->Grid3_Click();
    messages_.answer(vb::vbYes);
    s->Command3D4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确定要删除第 1 行数据"}));
    EXPECT_EQ(count("WYZJ_TZ"), 0);
    // The standard keeps the key of the deleted record, so a TZ_ID in WYDJ may name a record that
    // no longer exists.
    EXPECT_EQ(db().scalar("SELECT TZ_ID FROM WYDJ").toLongLong(), record);
    // The heading and the entry row are left, and with no record selected the delete button is off
    // again.
    EXPECT_EQ(s->Grid3->rows(), 2);
    EXPECT_FALSE(s->Command3D4->isEnabled());
}

TEST_F(RoomRecordScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 record = addRoomStandard(roomId, "01", "100");
    const qint64 other = addRoomStandard(roomId, "01", "50", 0, "2023-06-01");
    auto s = openOnRoom(roomId);
    ASSERT_EQ(s->records().size(), 2u);
    // Confirms the order the rest relies on: the record of 100 is in row 1, and the one of 50 is
    // the last, directly above the entry row.
    ASSERT_EQ(s->records().back().TZ_ID, other);
    // Fills every row, the entry row included, with a useless amount and with the key of the
    // second record. Any step that read the grid back would then fail or hit the wrong record.
    const auto tamper = [&] {
        for (int r = 1; r < s->Grid3->rows(); ++r) {
            s->Grid3->setTextMatrix(r, Frm收费标准调整::CStandard, "abc");
            s->Grid3->setTextMatrix(r, Frm收费标准调整::CCharged, "999");
            s->Grid3->setTextMatrix(r, Frm收费标准调整::CId, QString::number(other));
        }
    };
    // Enter fills the change from the record above as listed, not from its cell.
    tamper();
    s->Text1[1]->setText("70");
    int enter = 13;
    s->Text1_KeyPress(1, enter);
    // The listed record above holds 50, so 70 gives 20; the cell itself says abc.
    EXPECT_EQ(s->Text1[3]->text(), "20");

    // A row selected shows its record; its correction and deletion take the record's own key.
    const int first = 1;
    // Repeated before each step, since the screen may have rewritten the cells in the meantime.
    tamper();
    s->Grid3->setRow(first);
    s->Grid3_Click();
    EXPECT_EQ(s->Text1[1]->text(), "100.00");
    s->Combo3->setListIndex(s->Combo3->findText("新增"));
    s->Text1[2]->setText("95");
    s->SSCommand2_Click();
    // Row 1 carried the other record's key in its cell, yet the first record was corrected and the
    // other still has 50.
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_sszj FROM WYZJ_TZ WHERE TZ_ID = ?", {record})), roomMoney("95"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_JE FROM WYZJ_TZ WHERE TZ_ID = ?", {other})), roomMoney("50"));
    tamper();
    s->Grid3->setRow(first);
    s->Grid3_Click();
    messages_.answer(vb::vbYes);
    s->Command3D4_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE TZ_ID = ?", {record}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE TZ_ID = ?", {other}).toInt(), 1);

    // A typed amount that is not one is refused where it is typed.
    messages_.clear();
    s->Text1[2]->setText("12abc");
    s->Text1_KeyPress(2, enter);
    EXPECT_EQ(messages_.texts(), QStringList({"应收金额“12abc”不是金额，请重新输入！"}));
}
