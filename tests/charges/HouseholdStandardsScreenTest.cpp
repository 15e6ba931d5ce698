/*
 * Drives the household standards form by calling its event handlers directly and checking grid
 * cells, message boxes and stored rows. Activation decides what happens: a household without a
 * current row gets copies of the room's current rows, otherwise its existing rows are listed.
 * Start dates typed into Text1 are held by the form until Command3_Click stores them together. The
 * last two tests reach the form through the ShowHouseholdStandards hook, which
 * RegisterChargesScreens must set up first and which they clear at the end.
 */
#include "ChargesFixture.h"

#include "charges/ChargesScreens.h"
#include "charges/frm业户收费标准设置.h"
#include "platform/FlexGrid.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "shell/HouseholdChargesHandOff.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>

namespace {
// Compared as a whole string, so any change of wording in the form has to be repeated here.
const QString kNoRoomStandards = "标准的收费未设置，请至产业信息管理模块中设置，然后再设置实际收费标准";
}

class HouseholdStandardsScreenTest : public ChargesFixture {
protected:
    // prepare() must come before activation, because activation reads and copies rows for the
    // household, room and date given there. Passing false leaves activation to real window events.
    std::unique_ptr<frm业户收费标准设置> open(bool activate = true)
    {
        auto s = std::make_unique<frm业户收费标准设置>();
        s->prepare({householdId, roomId, QDate(2024, 3, 1)});
        if (activate) s->Form_Activate();
        return s;
    }
    // Row 0 is skipped because it is there even when nothing is listed; a grid with rows() == 1 is
    // therefore an empty list.
    static QStringList column(const frm业户收费标准设置& s, int col)
    {
        QStringList texts;
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r) texts << s.MSFlexGrid1->textMatrix(r, col);
        return texts;
    }
    // The click handler takes no position. It works on the grid's current row and column, so both
    // must be set before it is called.
    static void click(frm业户收费标准设置& s, int row, int col)
    {
        s.MSFlexGrid1->setRow(row);
        s.MSFlexGrid1->setCol(col);
        s.MSFlexGrid1_Click();
    }
    // Ordering by ID gives the order of insertion, so the expected lists match by position. There
    // is no filter on the household, which suits tests that seed rows for one household.
    QStringList storedStarts()
    {
        QStringList out;
        for (const Row& r : db().query("SELECT StDate FROM WYDJ ORDER BY ID")) out << r.text("StDate");
        return out;
    }
};

TEST_F(HouseholdStandardsScreenTest, CopiesTheRoomsCurrentRowsOnceAndListsThemAfterwards)
{
    const qint64 a = addRoomStandard(roomId, "01", "100");
    const qint64 b = addRoomStandard(roomId, "01", "12.5");
    addRoomStandard(roomId, "02", "30", 1);

    auto s = open();
    EXPECT_TRUE(messages_.shown().empty());
    const auto ids = db().query("SELECT ID FROM WYDJ WHERE ZH_ID = ? ORDER BY ID", {householdId});
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColItem), QStringList({"01 物业费", "01 物业费"}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColStart), QStringList({"2024-03-01", "2024-03-01"}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColStandard), QStringList({"100.00", "12.50"}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColCharged), QStringList({"100.00", "12.50"}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColAccount), QStringList({"物业管理费收入", "物业管理费收入"}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColRoomLink), QStringList({QString::number(a), QString::number(b)}));
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColId), QStringList({ids[0].text("ID"), ids[1].text("ID")}));
    // Label1 and Command1 tell a fresh copy from stored rows: after copying, the label is hidden
    // and the button enabled, and on the second opening below both are reversed.
    EXPECT_TRUE(s->Label1->isHidden());
    EXPECT_TRUE(s->Command1->isEnabled());

    auto again = open();
    EXPECT_EQ(count("WYDJ"), 2);
    EXPECT_EQ(column(*again, frm业户收费标准设置::ColNumber), QStringList({"1", "2"}));
    EXPECT_FALSE(again->Label1->isHidden());
    EXPECT_FALSE(again->Command1->isEnabled());
}

TEST_F(HouseholdStandardsScreenTest, ARoomWithoutStandardsIsReportedOnceAndNothingIsCopied)
{
    // Activation is left to the window system here. The form is shown, hidden and shown again, and
    // the message may still appear just once, so a repeated activation must not run the check
    // anew.
    auto s = open(false);
    s->show();
    QApplication::processEvents();
    s->activateWindow();
    s->hide();
    s->show();
    QApplication::processEvents();
    EXPECT_EQ(messages_.texts(), QStringList({kNoRoomStandards}));
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_FALSE(s->Command1->isEnabled());
    EXPECT_EQ(count("WYDJ"), 0);

    // Neither "调整起始日期" nor a copy: a click never opens the editor.
    addStandard(householdId, "01", "2023-01-01", "5");
    s->Check1->setChecked(true);
    s->Check1_Click();
    // The click lands in the start-date column, so nothing about the cell itself prevents editing.
    // It is the missing tick and the missing copy that keep Text1 hidden.
    click(*s, 1, frm业户收费标准设置::ColStart);
    EXPECT_TRUE(s->Text1->isHidden());
}

TEST_F(HouseholdStandardsScreenTest, AHouseholdWithOnlySupersededRowsIsCopiedAgain)
{
    addRoomStandard(roomId, "01", "120");
    // A superseded row does not count as having standards, so opening the form copies the room row
    // beside it and WYDJ ends up with two rows.
    addStandard(householdId, "01", "2023-01-01", "100", 1);
    auto s = open();
    EXPECT_EQ(count("WYDJ"), 2);
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColCharged), QStringList({"120.00"}));

    s->Check1->setChecked(true);
    s->Check1_Click();
    // With Check1 ticked the superseded row is listed too, ahead of the newer copy. rowData
    // carries 1 for superseded and 0 for current, and the superseded row is written in red.
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColCharged), QStringList({"100.00", "120.00"}));
    EXPECT_EQ(s->MSFlexGrid1->rowData(1), 1);
    EXPECT_EQ(s->MSFlexGrid1->cellForeColor(1, frm业户收费标准设置::ColItem), vbRgb(255, 0, 0));
    EXPECT_EQ(s->MSFlexGrid1->rowData(2), 0);

    s->Check1->setChecked(false);
    s->Check1_Click();
    EXPECT_EQ(count("WYDJ"), 2);   // the household has a current row now
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColCharged), QStringList({"120.00"}));
}

TEST_F(HouseholdStandardsScreenTest, TheBankDebitMarkTogglesOnCurrentRowsOnly)
{
    const qint64 old = addStandard(householdId, "01", "2023-01-01", "100", 1);
    const qint64 now = addStandard(householdId, "01", "2023-06-01", "120");
    auto s = open();
    s->Check1->setChecked(true);
    s->Check1_Click();
    // An empty mark reads as 0 here, so rows whose 银行划转 was never set compare the same as unmarked
    // ones.
    auto flag = [&](qint64 id) { return db().scalar("SELECT 银行划转 FROM WYDJ WHERE ID = ?", {id}).toInt(); };

    click(*s, 2, frm业户收费标准设置::ColBank);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, frm业户收费标准设置::ColBank), "√");
    EXPECT_EQ(flag(now), 1);
    // Row 1 is the superseded row, visible because Check1 is ticked. Clicking its mark must change
    // neither the cell nor the stored value.
    click(*s, 1, frm业户收费标准设置::ColBank);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, frm业户收费标准设置::ColBank), "");
    EXPECT_EQ(flag(old), 0);
    click(*s, 2, frm业户收费标准设置::ColBank);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(2, frm业户收费标准设置::ColBank), "");
    EXPECT_EQ(flag(now), 0);
    EXPECT_TRUE(s->Text1->isHidden());   // "调整起始日期" is not ticked and nothing was copied
}

TEST_F(HouseholdStandardsScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    using S = frm业户收费标准设置;
    const qint64 room = addRoomStandard(roomId, "01", "100", 0, "2023-01-01");
    const qint64 linked = addStandard(householdId, "01", "2023-01-01", "100", 0, room);
    const qint64 other = addStandard(householdId, "02", "2023-01-01", "5");
    auto s = open();
    auto flag = [&](qint64 id) { return db().scalar("SELECT 银行划转 FROM WYDJ WHERE ID = ?", {id}).toInt(); };
    FlexGrid& grid = *s->MSFlexGrid1;
    // The cells are made to lie: row 1 claims to be marked and to be the other row, and row 2
    // claims the ID and room link of row 1. A handler that trusted them would clear the mark of
    // `other` instead of setting that of `linked`.
    grid.setTextMatrix(1, S::ColBank, "√");
    grid.setTextMatrix(1, S::ColId, QString::number(other));
    grid.setTextMatrix(2, S::ColId, QString::number(linked));
    grid.setTextMatrix(2, S::ColRoomLink, QString::number(room));

    // The unticked row is ticked, whatever its cell shows, and the row listed there is written.
    click(*s, 1, S::ColBank);
    EXPECT_EQ(flag(linked), 1);
    EXPECT_EQ(flag(other), 0);
    EXPECT_EQ(grid.textMatrix(1, S::ColBank), "√");

    // The moves go to the rows and the room link as listed, with the dates entered in the editor,
    // whatever the cells show afterwards.
    s->Check2->setChecked(true);
    click(*s, 1, S::ColAccount);
    int enter = 13;
    // Enter takes the typed date and moves the editor down a row, so the loop fills rows 1 and 2
    // without a second click.
    for (const char* typed : {"2024-02-03", "2024-04-05"}) {
        s->Text1->setText(typed);
        s->Text1_KeyPress(enter);
    }
    // "abc" is no date, so if Command3_Click read the cells it would fail or store 2030. The dates
    // taken by the editor must win, without a message.
    grid.setTextMatrix(1, S::ColStart, "2030-01-01");
    grid.setTextMatrix(2, S::ColStart, "abc");
    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(storedStarts(), QStringList({"2024-02-03", "2024-04-05"}));
    EXPECT_EQ(db().scalar("SELECT TZ_TZRQ FROM WYZJ_TZ WHERE TZ_ID = ?", {room}).toString(), "2024-02-03");
}

TEST_F(HouseholdStandardsScreenTest, EnterWalksTheEditorDownAndAdjustmentStoresEveryListedRow)
{
    const qint64 room = addRoomStandard(roomId, "01", "100", 0, "2023-01-01");
    addStandard(householdId, "01", "2023-01-01", "100", 0, room);
    addStandard(householdId, "02", "2023-01-01", "5");   // no room link: shown as 0
    auto s = open();
    // A missing room link shows as 0 in the grid, while the data layer represents it as an empty
    // optional.
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColRoomLink), QStringList({QString::number(room), "0"}));

    s->Check2->setChecked(true);
    // The click is on the account column on purpose: with Check2 ticked, a click elsewhere in the
    // row still opens the editor on the start date.
    click(*s, 1, frm业户收费标准设置::ColAccount);
    EXPECT_TRUE(s->Command3->isEnabled());
    ASSERT_FALSE(s->Text1->isHidden());
    EXPECT_EQ(s->MSFlexGrid1->col(), frm业户收费标准设置::ColStart);
    EXPECT_EQ(s->Text1->text(), "2023-01-01");
    // Opened by a click, the editor selects its whole text so that typing replaces it. After
    // moving down by Enter nothing is selected, as checked below.
    EXPECT_EQ(s->Text1->selectedText(), "2023-01-01");
    s->Text1->setText("2024-02-03");
    int enter = 13;
    s->Text1_KeyPress(enter);
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, frm业户收费标准设置::ColStart), "2024-02-03");
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);
    EXPECT_FALSE(s->Text1->isHidden());
    EXPECT_TRUE(s->Text1->selectedText().isEmpty());
    s->Text1->setText("2024-04-05");
    s->Text1_KeyPress(enter);
    // Enter on the last row has nowhere to go and closes the editor. Both dates are still unsaved
    // at this point.
    EXPECT_TRUE(s->Text1->isHidden());
    EXPECT_EQ(storedStarts(), QStringList({"2023-01-01", "2023-01-01"})) << "only 调整确定 stores";

    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(storedStarts(), QStringList({"2024-02-03", "2024-04-05"}));
    EXPECT_EQ(db().scalar("SELECT TZ_TZRQ FROM WYZJ_TZ WHERE TZ_ID = ?", {room}).toString(), "2024-02-03");
    // Adjusting rewrites the date of the linked room row in place; it does not add a room row.
    EXPECT_EQ(count("WYZJ_TZ"), 1);
    EXPECT_TRUE(s->Command3->isEnabled());

    // A date that is not one: the error box, nothing stored, the grid as it was.
    click(*s, 1, frm业户收费标准设置::ColAccount);
    // 30 February passes the editor unchecked and is caught when Command3_Click stores. Row 1 has
    // a valid date, but it is not stored either, and the grid keeps both entries so that they can
    // be corrected.
    for (const char* typed : {"2025-01-01", "2025-02-30"}) {
        s->Text1->setText(typed);
        s->Text1_KeyPress(enter);
    }
    s->Command3_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), int(vb::vbInformation));
    EXPECT_EQ(storedStarts(), QStringList({"2024-02-03", "2024-04-05"}));
    EXPECT_EQ(db().scalar("SELECT TZ_TZRQ FROM WYZJ_TZ WHERE TZ_ID = ?", {room}).toString(), "2024-02-03");
    EXPECT_EQ(column(*s, frm业户收费标准设置::ColStart), QStringList({"2025-01-01", "2025-02-30"}));
}

TEST_F(HouseholdStandardsScreenTest, AFailedCopyLeavesNoRowAndTheNextOpeningCopiesAgain)
{
    addRoomStandard(roomId, "01", "100");
    addRoomStandard(roomId, "02", "30");
    // Two rows are to be copied for one household, so the unique index lets the first in and
    // refuses the second.
    refuseDuplicates("WYDJ", "ZH_ID");
    auto s = open();
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(count("WYDJ"), 0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);

    // Copying again works because the failed attempt left nothing. A single leftover row would
    // count as current, and the second room standard would then be missing for good.
    exec("DROP INDEX test_refuse_duplicates");
    auto again = open();
    EXPECT_EQ(count("WYDJ"), 2);
}

TEST_F(HouseholdStandardsScreenTest, TheHouseholdScreenOpensItWithTheHouseholdRoomAndStart)
{
    RegisterChargesScreens();
    EXPECT_FALSE(RegisteredScreens().contains(kHouseholdStandardsScreen)) << "no menu item opens it";
    exec("UPDATE 业主表 SET 开始收费日期 = '2024-03-01', 结账 = 1");
    addRoomStandard(roomId, "01", "100");
    frm业主及使用人信息管理 households;
    // The tree is walked as a user would: office, building, room. The node keys differ in shape,
    // with "ID" in front of a building's number and 'S' behind a room's.
    households.Combo1->setListIndex(households.Combo1->findText("07 七号管理处"));
    households.TreeView1_NodeClick(households.TreeView1->findNode("ID" + QString::number(buildingId)));
    households.TreeView1_NodeClick(households.TreeView1->findNode(QString::number(roomId) + 'S'));
    ASSERT_TRUE(households.Command10->isEnabled());
    households.Text2[7]->setText("2024-03-01");
    int shown = 0;
    // The script has to exist before Command10_Click, since it answers the modal window in the
    // user's place. The form is inspected inside the callback, while it is open.
    ModalScript modal([&](QWidget& w) {
        auto* standards = dynamic_cast<frm业户收费标准设置*>(&w);
        // EXPECT is used with an explicit check because a fatal ASSERT returns without a value and
        // cannot be used in a lambda that returns int.
        EXPECT_NE(standards, nullptr);
        if (standards) {
            standards->Form_Activate();
            EXPECT_EQ(column(*standards, frm业户收费标准设置::ColStart), QStringList({"2024-03-01"}));
        }
        ++shown;
        return 0;
    });
    households.Command10_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(db().scalar("SELECT ZH_ID FROM WYDJ").toLongLong(), householdId);
    // The hook is global, so it is cleared to keep it from reaching tests that run later.
    ShowHouseholdStandards = nullptr;
}

TEST_F(HouseholdStandardsScreenTest, ARoomWithoutStandardsGetsTheMessageAndNoWindow)
{
    RegisterChargesScreens();
    int shown = 0;
    ModalScript modal([&](QWidget&) {
        ++shown;
        return 0;
    });
    ShowHouseholdStandards({householdId, roomId, QDate(2024, 3, 1)});
    EXPECT_EQ(messages_.texts(), QStringList({kNoRoomStandards}));
    EXPECT_EQ(shown, 0);

    messages_.clear();
    addRoomStandard(roomId, "01", "100");
    ShowHouseholdStandards({householdId, roomId, QDate(2024, 3, 1)});
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(shown, 1);
    // The callback merely counts and does not activate the form, yet the row is there: the copy
    // does not depend on what happens inside the window.
    EXPECT_EQ(count("WYDJ"), 1);
    ShowHouseholdStandards = nullptr;
}
