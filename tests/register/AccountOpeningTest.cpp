// The account-opening data of rooms: the checks, the save into ZHSZ and back into the owner grid,
// and the stepping through the grid.
#include "PropertyDataFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/StatusBar.h"
#include "register/propertydata/AccountOpeningData.h"
#include "register/propertydata/frm添加与修改.h"

namespace {

// The first seven characters of kAccount; the eleven that follow bring it to the required 18.
const QString kPrefix = QStringLiteral("1234567");
const QString kAccount = QStringLiteral("123456700000000001");

class AccountOpeningTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        const qint64 building = addBuilding("01", "甲路", "1", "号");
        withNature = addRoom(building, "101");
        // The second room gets no such update, which is what makes its first save fail in the test
        // on the missing nature.
        exec("UPDATE 室表 SET 房屋性质 = '01' WHERE S_ID = ?", {withNature});
        withoutNature = addRoom(building, "102");
        // Columns run from 0 to 16 and row 0 is the fixed heading. Column 15 carries the room's id
        // and column 16 the SZ_ID, which stays empty until the first save.
        grid.setCols(17);
        grid.setFixedRows(1);
        grid.setRows(3);
        // Row 1: 甲路 3弄 12号 101室, no account yet; row 2: only the street.
        const QStringList row1{"1", "", "", "甲路", "3", "", "12", "101", "", "", "", "", "", "", "", QString::number(withNature), ""};
        const QStringList row2{"2", "", "李四", "乙路", "", "", "", "", "", "5", "", "", "2020-1-2", "", "", QString::number(withoutNature), ""};
        for (int c = 0; c < 17; ++c) {
            grid.setTextMatrix(1, c, row1[c]);
            grid.setTextMatrix(2, c, row2[c]);
        }
        // Must come before prepare, which takes the room to show from the grid's current row.
        grid.setRow(1);
        // The rooms as the opener listed them, beside the grid's rows.
        listed = {{withNature, std::nullopt, {"甲路", "3", "", "12", "101"}, {}},
                  {withoutNature, std::nullopt, {"乙路"}, {"", "李四", {"5"}, {"2020-1-2"}}}};
        window.prepare(grid, listed, kPrefix);
    }
    // Funds go to Text2[2] to Text2[4] and dates to Text2[5] to Text2[7]. QStringList::value gives
    // an empty string past the end, so an omitted list clears its boxes.
    void fill(const QString& account, const QString& owner, const QStringList& funds = {}, const QStringList& dates = {})
    {
        window.Text2[0]->setText(account);
        window.Text2[1]->setText(owner);
        for (int i = 0; i < 3; ++i) {
            window.Text2[size_t(2 + i)]->setText(funds.value(i));
            window.Text2[size_t(5 + i)]->setText(dates.value(i));
        }
    }

    FlexGrid grid;
    frm添加与修改 window;
    std::vector<frm添加与修改::OwnerRow> listed;
    qint64 withNature = 0, withoutNature = 0;
};

TEST_F(AccountOpeningTest, ChecksInOrderWriteNothing)
{
    struct Case {
        QString account, owner, prefix;
        QStringList dates;
        QString message;
    };
    // Most inputs break several rules at once, so the single message proves which check runs
    // first. The first case has 11 characters, no owner and a bad date, yet the length alone is
    // reported; the fourth shows that the owner is checked before the dates.
    const Case cases[] = {
        {"12345670000", "", kPrefix, {"x"}, "业主帐号是18位"},
        {"765432100000000001", "", kPrefix, {"x"}, "业主帐号前7位与业主委员会代号不符"},
        {kAccount, "张三", "", {}, "业主帐号前7位与业主委员会代号不符"},   // an empty prefix refuses every account
        {kAccount, "", kPrefix, {"x"}, "业主姓名必须输入"},
        {kAccount, "张三", kPrefix, {"", "2020-02-30"}, "请输入正确的日期！"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        // Prepared anew for each case because the prefix is handed over here; the boxes must be
        // filled afterwards.
        window.prepare(grid, listed, c.prefix);
        fill(c.account, c.owner, {}, c.dates);
        window.Command1_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.account.toStdString();
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    }
    // Counted after the whole loop, so a row left by any one of the cases would show.
    EXPECT_EQ(count("ZHSZ"), 0);
    EXPECT_EQ(window.Text2[0]->maxLength(), 18);
}

TEST_F(AccountOpeningTest, FirstSaveInsertsAndFillsTheKeyThenTheNextSaveUpdates)
{
    // The empty second fund and the blank third date must both be stored as NULL, not as 0 or as
    // text.
    fill(kAccount, "张三", {"100.5", "", "3"}, {"2020-1-2", "", " "});
    window.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(count("ZHSZ"), 1);
    Row r = *db().queryOne("SELECT * FROM ZHSZ");
    // The new key has to reach column 16 of the saved row, matching the SZ_ID in the table.
    EXPECT_EQ(grid.textMatrix(1, 16), QString::number(r.toLongLong("SZ_ID")));
    EXPECT_EQ(r.toLongLong("S_ID"), withNature);
    EXPECT_EQ(r.text("SZ_ZH"), kAccount);
    EXPECT_EQ(r.value("SZ_WXJJ").toDouble(), 100.5);
    EXPECT_TRUE(r.isNull("SZ_JFJJ"));
    // The table gets the padded form 2020-01-02, while column 12 of the grid keeps 2020-1-2 as
    // typed.
    EXPECT_EQ(r.text("SZ_GFRQ"), "2020-01-02");
    EXPECT_TRUE(r.isNull("SZ_FTRQ"));
    EXPECT_TRUE(r.isNull("SZ_KHRQ"));
    EXPECT_EQ(r.text("FWXZ_DH"), "01");
    EXPECT_EQ(grid.textMatrix(1, 1), kAccount);
    EXPECT_EQ(grid.textMatrix(1, 2), "张三");
    EXPECT_EQ(grid.textMatrix(1, 9), "100.5");
    EXPECT_EQ(grid.textMatrix(1, 12), "2020-1-2");

    // Changed between the two saves so that the last check can tell an update that rereads the
    // nature (03) from one that leaves the first value (01).
    exec("UPDATE 室表 SET 房屋性质 = '03' WHERE S_ID = ?", {withNature});
    fill(kAccount, "王五", {"x"});
    window.Command1_Click();   // a fund that is no number: nothing written
    EXPECT_EQ(messages_.texts(), QStringList({"13 类型不匹配"}));
    // Filled without funds, so the update must replace the stored 100.5 with NULL.
    fill(kAccount, "王五");
    window.Command1_Click();
    r = *db().queryOne("SELECT * FROM ZHSZ");
    EXPECT_EQ(count("ZHSZ"), 1);
    EXPECT_EQ(r.text("SZ_YZ"), "王五");
    EXPECT_TRUE(r.isNull("SZ_WXJJ"));
    EXPECT_EQ(r.text("FWXZ_DH"), "01");   // the nature when the row was created
}

TEST_F(AccountOpeningTest, CellsAlteredBehindTheWindowChangeNothingStored)
{
    // Same account number but another room: a save that looked for its row by account could
    // overwrite this one.
    const qint64 other = db().insert("INSERT INTO ZHSZ (S_ID, SZ_ZH, SZ_YZ) VALUES (?, ?, '王')", {withoutNature, kAccount}, "SZ_ID");
    // Overwrites the visible cells and both key cells in rows 1 and 2, then moves the current row,
    // so anything the window still reads from the grid would lead it to the wrong room or row.
    const auto tamper = [&](const QString& roomKey, const QString& rowKey) {
        for (int row : {1, 2}) {
            grid.setTextMatrix(row, 1, "999999999999999999");
            grid.setTextMatrix(row, 2, "冒名");
            grid.setTextMatrix(row, 3, "丙路");
            grid.setTextMatrix(row, 15, roomKey);
            grid.setTextMatrix(row, 16, rowKey);
        }
        grid.setRow(2);   // the grid's current row moves; the boxes still show row 1
    };
    // Gives room id and owner as one string, or an empty string when the row is gone, so one
    // comparison covers both a changed owner and a row moved to another room.
    const auto stored = [&](qint64 id) {
        const auto r = db().queryOne("SELECT S_ID, SZ_YZ FROM ZHSZ WHERE SZ_ID = ?", {id});
        return r ? r->text("S_ID") + ' ' + r->text("SZ_YZ") : QString();
    };
    tamper(QString::number(withoutNature), QString::number(other));
    // tamper leaves row 2 current, so row 1 is selected again for prepare and left again
    // afterwards. From here on the window and the grid disagree about the row.
    grid.setRow(1);
    window.prepare(grid, listed, kPrefix);
    grid.setRow(2);
    // The boxes come from the listed entry, which has no account and no owner, so the prefix
    // appears and not the 9s in the cells.
    EXPECT_EQ(window.Text2[0]->text(), kPrefix);
    EXPECT_EQ(window.Text2[1]->text(), "");
    EXPECT_EQ(window.Label1_2->text(), "甲路3弄12号101室");

    // The first save inserts the shown room's row; the other room's row stays.
    fill(kAccount, "张三");
    window.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    ASSERT_EQ(count("ZHSZ"), 2);
    // Looked up by room in the table, so the check of column 16 below does not rely on the grid's
    // own value.
    const qint64 made = db().scalar("SELECT SZ_ID FROM ZHSZ WHERE S_ID = ?", {withNature}).toLongLong();
    EXPECT_EQ(stored(made), QString::number(withNature) + " 张三");
    EXPECT_EQ(stored(other), QString::number(withoutNature) + " 王");
    // The saved row is redrawn from what was saved; the other row keeps what it shows.
    const QStringList redrawn{kAccount, "张三", "甲路", QString::number(withNature), QString::number(made)};
    EXPECT_EQ(QStringList({grid.textMatrix(1, 1), grid.textMatrix(1, 2), grid.textMatrix(1, 3), grid.textMatrix(1, 15),
                           grid.textMatrix(1, 16)}),
              redrawn);
    // Row 2 is the grid's current row, yet the save must redraw row 1, the one the window shows.
    EXPECT_EQ(grid.textMatrix(2, 2), "冒名");

    // The next save updates that row, whatever the key cells hold.
    for (const QString& garbage : {QString::number(other), QString("abc"), QString()}) {
        SCOPED_TRACE(garbage.toStdString());
        tamper(garbage, garbage);
        fill(kAccount, "李" + garbage);
        window.Command1_Click();
        EXPECT_EQ(count("ZHSZ"), 2);
        EXPECT_EQ(stored(made), QString::number(withNature) + " 李" + garbage);
        EXPECT_EQ(stored(other), QString::number(withoutNature) + " 王");
    }

    // Stepping shows the listed room, not the altered cells.
    tamper("0", "0");
    // Index 0 steps down from the shown row 1 to row 2, whose owner and street come from the
    // second listed entry.
    window.Command3_Click(0);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(window.Text2[1]->text(), "李四");
    EXPECT_EQ(window.Label1_2->text(), "乙路");
}

TEST_F(AccountOpeningTest, ARoomWithoutNatureGetsNoFirstRow)
{
    // Row 2 is the room whose 房屋性质 was never set.
    grid.setRow(2);
    window.prepare(grid, listed, kPrefix);
    fill(kAccount, "李四");
    window.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "该室无房屋性质,请修改后重试!");
    EXPECT_EQ(messages_.shown()[0].title, "警告");
    EXPECT_EQ(count("ZHSZ"), 0);
    // A refused save must leave the key cell empty, since no ZHSZ row exists for it to name.
    EXPECT_EQ(grid.textMatrix(2, 16), "");
}

TEST_F(AccountOpeningTest, TwoWorkstationsSavingARoomsFirstRowLeaveOneRow)
{
    // A second connection plays the other workstation. The saves run one after the other, so this
    // covers a stale "no row yet", not two saves at the same instant.
    auto other = Db::open(connectionString(), 30);
    AccountOpening first{kAccount, "甲", {}, {}};
    const AccountOpeningSave a = SaveAccountOpening(*other, std::nullopt, withNature, first);
    AccountOpening second{kAccount, "乙", {"1"}, {}};
    // Still passes nullopt although the room has a row by now. The save has to find that row and
    // update it: same SZ_ID, one row, and the later owner 乙 wins.
    const AccountOpeningSave b = SaveAccountOpening(db(), std::nullopt, withNature, second);
    EXPECT_EQ(a.SZ_ID, b.SZ_ID);
    EXPECT_EQ(count("ZHSZ"), 1);
    EXPECT_EQ(db().scalar("SELECT SZ_YZ FROM ZHSZ").toString(), "乙");
    // A room that no longer exists gets the empty nature.
    EXPECT_EQ(SaveAccountOpening(db(), std::nullopt, 999999, first).SZ_ID > 0, true);
    EXPECT_EQ(db().scalar("SELECT FWXZ_DH FROM ZHSZ WHERE S_ID = 999999").toString(), "");
}

TEST_F(AccountOpeningTest, StepsThroughTheGridAndShowsTheAddress)
{
    EXPECT_EQ(window.Label1_2->text(), "甲路3弄12号101室");
    EXPECT_EQ(window.Text2[0]->text(), kPrefix);   // no account yet: the prefix
    // Matches the seven characters of the prefix now in the account box.
    EXPECT_EQ(window.StatusBar1->panelText(1), "7位");
    // Index 1 steps up and index 0 down. Row 0 is the heading, so stepping up stops at row 1.
    window.Command3_Click(1);   // already on row 1
    EXPECT_EQ(grid.row(), 1);
    window.Text2[1]->setText("未保存");
    window.Command3_Click(0);
    EXPECT_EQ(grid.row(), 2);
    // The selection reaches the last column, 16.
    EXPECT_EQ(grid.colSel(), 16);
    EXPECT_EQ(window.Label1_2->text(), "乙路");
    EXPECT_EQ(window.Text2[1]->text(), "李四");
    EXPECT_EQ(window.Text2[2]->text(), "5");
    EXPECT_EQ(window.Text2[5]->text(), "2020-1-2");
    window.Command3_Click(0);   // the last row
    EXPECT_EQ(grid.row(), 2);
    window.Command3_Click(1);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(window.Text2[1]->text(), "");   // the unsaved change was dropped
}

} // namespace
