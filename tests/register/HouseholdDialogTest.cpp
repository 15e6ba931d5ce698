/*
 * Drives the household dialog frm业户信息 through its own widgets and click handlers and compares what
 * it shows with what the tables 业主表 and ZHZL hold afterwards. A case seeds its rows through
 * household and member, gets a prepared and visible dialog from open (the modal case builds its
 * own), and then presses Command3 for the household or the buttons of the Members part for its
 * members. Message texts collect in messages_ and are compared as complete lists, so a case clears
 * them before it expects the next one. A button press is a direct call of its handler, which also
 * runs when the button is hidden or disabled, so the enabled state is checked separately.
 */
#include "HouseholdFixture.h"

#include "platform/db/Db.h"
#include "register/households/frm业户信息.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <functional>

class HouseholdDialogTest : public HouseholdFixture {
protected:
    // The base runs first because seedRoom hangs its house number on office 01, which the base
    // inserts. The room starts without a household, which is what the move-in cases rely on.
    void SetUp() override
    {
        HouseholdFixture::SetUp();
        seedRoom();
    }

    // A household of the room with a bank account that the dialog must leave alone.
    qint64 household(const QString& state, const QString& name)
    {
        // 短信 is 1 so that a loaded household shows Check1 ticked; with 0 a dialog that ignored the
        // column would look the same.
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 银行, 账号, 短信) "
                           "VALUES (?, ?, ?, '2020-01-01', '工商银行', '6222', 1)",
                           {roomId, state, name}, "ZH_ID");
    }
    // The values are QVariant so that a case can store Null, as the pick list case does for the
    // sex. Relation and birth date stay unset.
    qint64 member(qint64 householdId, const QVariant& name, const QVariant& sex, const QVariant& marital)
    {
        return db().insert("INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_xb, ZL_hy) VALUES (?, ?, ?, ?)",
                           {householdId, name, sex, marital}, "ZL_ID");
    }
    // The dialog prepared and shown, as the dashboard opens it.
    frm业户信息& open(std::optional<qint64> householdId, bool viewOnly = false)
    {
        // Replaces the dialog of an earlier call, so references taken from it, or from its
        // Members, must not be used after this line.
        dialog = std::make_unique<frm业户信息>();
        dialog->prepare({roomId, householdId, viewOnly});
        dialog->show();
        return *dialog;
    }
    // Row 0 is the heading, so the first member is row 1. The handler is called by hand after the
    // row is set, which spares the cases any mouse position.
    static void chooseRow(HouseholdMembers& m, int row)
    {
        m.Grid2->setRow(row);
        m.Grid2_Click();
    }
    // Table and key column go into the SQL text because a placeholder can stand for a value but
    // not for a name; the id is bound. The result is empty when the row does not exist, so a
    // caller that uses it without asking relies on the row being there.
    std::optional<Row> stored(const QString& table, const QString& key, qint64 id)
    {
        return db().queryOne(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
    }
    // Counts the rows of all rooms and households, so the expected number includes what the case
    // inserted itself.
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    std::unique_ptr<frm业户信息> dialog;
};

// Follows one move-in from the empty form to closing. The first save inserts and makes the new
// ZH_ID the result; the second finds that id and updates, so the count stays 1.
TEST_F(HouseholdDialogTest, MoveInSavedTwiceIsOneHouseholdHandedBackOnClosing)
{
    auto& d = open(std::nullopt);
    for (QLineEdit* box : d.Text2) EXPECT_EQ(box->text(), "") << "nothing is pre-filled";
    EXPECT_FALSE(d.Frame1[1]->isEnabled()) << "no member before the household is saved";
    EXPECT_FALSE(d.result());

    // A name of three blanks counts as missing just like an empty one. Without the clear at the
    // end, the second pass would find two messages instead of one.
    for (const QString blank : {"", "   "}) {
        d.Text2[0]->setText(blank);
        d.Command3_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"请输入业户姓名"}));
        messages_.clear();
    }
    EXPECT_EQ(count("业主表"), 0);

    // The blanks test for the name only decides whether to refuse: the stored name keeps its outer
    // and inner blanks.
    d.Text2[0]->setText(" 王 五 ");
    d.Text2[1]->setText("  ");
    // Typed without leading zeros on purpose: 2024-3-1 is accepted and stored as 2024-03-01.
    d.Text2[6]->setText("2024-3-1");
    d.Text2_10->setPlainText("第一行\n第二行");
    d.Check1->setChecked(true);
    d.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    // An assertion rather than an expectation, because the next line reads the optional and must
    // not run when it is empty.
    ASSERT_TRUE(d.result());
    const qint64 id = *d.result();
    auto row = stored("业主表", "ZH_ID", id);
    EXPECT_EQ(row->toLongLong("S_ID"), roomId);
    EXPECT_EQ(row->text("说明"), "新进户");
    EXPECT_EQ(row->text("姓名"), " 王 五 ");
    // Two blanks are stored as two blanks, while the untouched mobile box beside it becomes Null:
    // here the bare text decides, not the trimmed one.
    EXPECT_EQ(row->text("固定电话"), "  ");
    EXPECT_TRUE(row->isNull("移动电话"));
    EXPECT_TRUE(row->isNull("开始收费日期")) << "no date unless typed";
    EXPECT_EQ(row->text("进户日期"), "2024-03-01");
    EXPECT_EQ(row->text("备注"), "第一行\n第二行");
    EXPECT_EQ(row->toInt("短信"), 1);
    EXPECT_TRUE(d.Frame1[1]->isEnabled());
    // After a first save the member part offers adding but has not begun it. A household opened
    // with no member starts in adding mode instead, with the caption 取消新增.
    EXPECT_EQ(d.Members->Command6->text(), "新增(&A)");
    EXPECT_TRUE(d.Members->Command6->isEnabled());
    EXPECT_FALSE(d.Members->Command5->isEnabled());
    EXPECT_FALSE(d.Members->Command7->isEnabled());

    d.Text2[0]->setText("赵六");
    // Emptying the box must replace the two blanks stored before with Null; an update that skipped
    // empty boxes would leave them.
    d.Text2[1]->clear();
    d.Check1->setChecked(false);
    d.Command3_Click();
    EXPECT_EQ(count("业主表"), 1) << "the second save corrects the same household";
    row = stored("业主表", "ZH_ID", id);
    EXPECT_EQ(row->text("姓名"), "赵六");
    EXPECT_TRUE(row->isNull("固定电话"));
    EXPECT_EQ(row->toInt("短信"), 0);
    EXPECT_EQ(row->text("说明"), "新进户");

    d.Command2_Click();
    EXPECT_FALSE(d.isVisible());
    // The id is still there after closing, which is when a caller asks for it.
    EXPECT_EQ(d.result(), id);
}

// The dialog runs modally here, with the script acting as the user. The script count of 1 shows
// that the body really ran, since an empty result and an empty table would also follow from a
// dialog that never opened.
TEST_F(HouseholdDialogTest, AMoveInClosedUnsavedHandsNothingBack)
{
    frm业户信息 d;
    d.prepare({roomId, std::nullopt, false});
    ModalScript modal([](QWidget& w) {
        auto& shown = dynamic_cast<frm业户信息&>(w);
        shown.show();
        shown.Text2[0]->setText("未存");
        shown.Command2_Click();
        return 0;
    });
    ExecModal(d);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_FALSE(d.result());
    EXPECT_EQ(count("业主表"), 0);
}

// Opens a household by its id although it has moved out, and saves it. The state must still read
// 迁出 afterwards: a save that wrote 新进户, as the move-in does, would bring the household back into
// the room.
TEST_F(HouseholdDialogTest, CorrectionOfAnyHouseholdRenamesItAndLeavesItsBankAccountRoomAndState)
{
    const qint64 gone = household("迁出", "钱七");
    // Gives the phone and the remark a value, so that loading them can be told from leaving the
    // boxes empty and clearing the remark has something to wipe.
    exec("UPDATE 业主表 SET 固定电话 = '021-1', 备注 = '旧' WHERE ZH_ID = ?", {gone});
    auto& d = open(gone);
    EXPECT_EQ(d.Text2[0]->text(), "钱七") << "the household passed, whatever its state";
    EXPECT_EQ(d.Text2[1]->text(), "021-1");
    EXPECT_EQ(d.Text2[6]->text(), "2020-01-01");
    EXPECT_EQ(d.Text2_10->toPlainText(), "旧");
    EXPECT_TRUE(d.Check1->isChecked());

    d.Text2[0]->setText("钱七七");
    d.Text2_10->clear();
    d.Command3_Click();
    auto row = stored("业主表", "ZH_ID", gone);
    EXPECT_EQ(row->text("姓名"), "钱七七");
    EXPECT_TRUE(row->isNull("备注"));
    EXPECT_EQ(row->text("说明"), "迁出");
    EXPECT_EQ(row->toLongLong("S_ID"), roomId);
    EXPECT_EQ(row->text("银行"), "工商银行");
    EXPECT_EQ(row->text("账号"), "6222");
    EXPECT_EQ(d.result(), gone);

    // A household that is gone loads nothing and stores nothing.
    const qint64 removed = household("新进户", "孙八");
    // Inserting and deleting yields an id that was once valid, as when the household disappears
    // between choosing it and opening the dialog.
    exec("DELETE FROM 业主表 WHERE ZH_ID = ?", {removed});
    // From here on d refers to a destroyed dialog; the rest goes through missing.
    auto& missing = open(removed);
    EXPECT_EQ(missing.Text2[0]->text(), "");
    missing.Text2[0]->setText("孙八");
    missing.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该业户已不存在，请重新选择房间"}));
    // The one row left is 钱七七. A count of 2 would mean that the save of a vanished household had
    // turned into a move-in.
    EXPECT_EQ(count("业主表"), 1);
    EXPECT_EQ(missing.Text2[0]->text(), "孙八");
}

TEST_F(HouseholdDialogTest, DatesAreCheckedBeforeAnythingIsStoredAndWhatWasTypedStays)
{
    auto& d = open(std::nullopt);
    d.Text2[0]->setText("王五");
    d.Text2[5]->setText("2024-02-30");
    d.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"输入了非法日期"}));
    EXPECT_EQ(count("业主表"), 0);
    // Asks the dialog for its own focus child rather than the application for its focus widget, so
    // the check does not depend on which window is active.
    EXPECT_EQ(d.focusWidget(), d.Text2[5]);
    // Showing the dialog again does not load it again over what was typed.
    d.hide();
    d.show();
    EXPECT_EQ(d.Text2[0]->text(), "王五");
    EXPECT_EQ(d.Text2[5]->text(), "2024-02-30");

    // The room got a household after the dialog was opened: the move-in refuses.
    {
        // A second connection plays another clerk who takes the room while this dialog still
        // counts as a move-in. It goes out of scope before the save.
        auto other = Db::open(connectionString());
        other->insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '先到者')", {roomId}, "ZH_ID");
    }
    messages_.clear();
    // The bad date has to go first, otherwise the save would stop at the date again and not reach
    // the question whether the room is taken.
    d.Text2[5]->clear();
    d.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该房间已有业户入住，请重新选择房间"}));
    EXPECT_EQ(count("业主表"), 1);
    EXPECT_FALSE(d.result());
    // Without a stored household there is no id a member could belong to, so the member part stays
    // locked after the refusal.
    EXPECT_FALSE(d.Frame1[1]->isEnabled());
}

// Where the dialog's member part differs from the household screen's.
TEST_F(HouseholdDialogTest, MemberPartDiffersFromTheHouseholdScreen)
{
    const qint64 withMembers = household("新进户", "王五");
    member(withMembers, "甲", "男", "已婚");
    member(withMembers, "乙", "女", "未婚");
    const qint64 withoutMembers = household("迁出", "赵六");

    struct Case {
        const char* subject;
        qint64 householdId;
        std::function<void(frm业户信息&, HouseholdMembers&)> check;
    };
    const Case cases[] = {
        {"captions, headings and the hidden id column", withMembers,
         [](frm业户信息& d, HouseholdMembers& m) {
             const auto labels = d.Frame1[1]->findChildren<QLabel*>();
             EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "关系"; }));
             EXPECT_EQ(m.Grid2->textMatrix(0, 6).trimmed(), "籍贯（国籍)");
             EXPECT_EQ(m.Grid2->textMatrix(0, 16), "");
             // Column 16 carries the ZL_ID of each member. It has no width and no heading, but the
             // tests read the id of a new member from it.
             EXPECT_EQ(m.Grid2->colWidth(16), 0);
             for (int c : {0, 1, 15}) EXPECT_EQ(m.Grid2->fixedAlignment(c), flex::AlignCenterCenter) << c;
         }},
        {"sex and marital status are pick lists", withMembers,
         [](frm业户信息&, HouseholdMembers& m) {
             EXPECT_FALSE(m.Combo4->isEditable());
             EXPECT_FALSE(m.Combo5->isEditable());
         }},
        {"members at load: adding and deleting disabled", withMembers,
         [](frm业户信息&, HouseholdMembers& m) {
             // Three rows are the heading and two members.
             EXPECT_EQ(m.Grid2->rows(), 3);
             EXPECT_EQ(m.Command6->text(), "新增(&A)");
             EXPECT_FALSE(m.Command6->isEnabled());
             EXPECT_FALSE(m.Command5->isEnabled());
             EXPECT_FALSE(m.Command7->isEnabled());
         }},
        {"no member at load: adding at once", withoutMembers,
         [](frm业户信息&, HouseholdMembers& m) {
             EXPECT_EQ(m.Command6->text(), "取消新增");
             EXPECT_TRUE(m.Command5->isEnabled());
             EXPECT_FALSE(m.Command7->isEnabled());
         }},
        {"a list click with no member, or off the member rows, changes nothing", withoutMembers,
         [](frm业户信息&, HouseholdMembers& m) {
             m.Grid2_Click();
             // In adding mode this button cancels, but with an empty list there is no member to
             // return to, so adding and saving both stay available.
             m.Command6_Click();
             EXPECT_EQ(m.Command6->text(), "取消新增");
             EXPECT_TRUE(m.Command5->isEnabled());
         }},
        {"a list click on the heading row changes nothing", withMembers,
         [](frm业户信息&, HouseholdMembers& m) {
             m.Grid2->setRow(0);
             m.Grid2_Click();
             EXPECT_EQ(m.Text3[0]->text(), "");
             EXPECT_FALSE(m.Command5->isEnabled());
         }},
        {"an empty sex is stored as empty text", withoutMembers,
         [this](frm业户信息&, HouseholdMembers& m) {
             m.Text3[0]->setText("丙");
             m.Command5_Click();
             // The save has put the new member into row 1, and its id comes from the hidden
             // column. The sex left alone is stored as empty text, whereas the marital status left
             // alone is Null.
             const auto row = stored("ZHZL", "ZL_ID", m.Grid2->textMatrix(1, 16).toLongLong());
             ASSERT_TRUE(row);
             EXPECT_FALSE(row->isNull("ZL_xb"));
             EXPECT_EQ(row->text("ZL_xb"), "");
             EXPECT_TRUE(row->isNull("ZL_hy"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        auto& d = open(c.householdId);
        EXPECT_TRUE(d.Frame1[1]->isEnabled());
        c.check(d, *d.Members);
    }
}

// Takes the member part through its modes: adding, changing the member just added, adding the
// next, deleting one of several, and deleting the last one.
TEST_F(HouseholdDialogTest, MembersAddChangeAndDelete)
{
    const qint64 id = household("新进户", "王五");
    auto& d = open(id);
    auto& m = *d.Members;
    // No member is stored yet, so the dialog is already adding and Command5 below inserts without
    // a press of Command6.
    ASSERT_EQ(m.Command6->text(), "取消新增");
    m.Text3[0]->setText("甲");
    m.Combo4->setListIndex(0);
    m.Text3[2]->setText("1990-02-30");
    m.Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"输入了非法日期"}));
    EXPECT_EQ(count("ZHZL"), 0);
    m.Text3[2]->setText("1990-02-01");
    m.Command5_Click();
    ASSERT_EQ(m.Grid2->rows(), 2);
    const qint64 first = m.Grid2->textMatrix(1, 16).toLongLong();
    EXPECT_EQ(stored("ZHZL", "ZL_ID", first)->toLongLong("ZH_ID"), id);
    EXPECT_EQ(m.Command6->text(), "新增(&A)");
    EXPECT_TRUE(m.Command7->isEnabled());

    // A save after the add changes the new member; the next add follows.
    m.Text3[1]->setText("户主");
    // The same button now updates, because the add made the new member the current one. The last
    // count of 3 confirms that no fourth row came of it.
    m.Command5_Click();
    EXPECT_EQ(stored("ZHZL", "ZL_ID", first)->text("ZL_gx"), "户主");
    m.Command6_Click();
    EXPECT_EQ(m.Combo4->Text(), "男") << "the sex stays for the next member";
    m.Text3[0]->setText("乙");
    m.Command5_Click();
    m.Command6_Click();
    m.Text3[0]->setText("丙");
    m.Command5_Click();
    ASSERT_EQ(m.Grid2->rows(), 4);
    EXPECT_EQ(count("ZHZL"), 3);

    // Deleting one of several renumbers and leaves nothing enabled until a row is clicked.
    chooseRow(m, 2);
    EXPECT_EQ(m.Text3[0]->text(), "乙");
    // The rejected birth date is still in the list and would precede the question. The answer is
    // given before the press because the handler asks and deletes within the one call.
    messages_.clear();
    messages_.answer(vb::vbYes);
    m.Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除乙?"}));
    ASSERT_EQ(m.Grid2->rows(), 3);
    EXPECT_EQ(m.Grid2->textMatrix(2, 1), "丙");
    // 丙 moves up from row 3 to row 2, and its running number changes with it from 3 to 2.
    EXPECT_EQ(m.Grid2->textMatrix(2, 0), "2");
    EXPECT_FALSE(m.Command6->isEnabled());
    EXPECT_FALSE(m.Command5->isEnabled());
    EXPECT_FALSE(m.Command7->isEnabled());
    chooseRow(m, 2);
    EXPECT_TRUE(m.Command5->isEnabled());
    EXPECT_TRUE(m.Command7->isEnabled());
    EXPECT_FALSE(m.Command6->isEnabled());

    // Deleting the only member leaves adding with its values, which a save stores again.
    exec("DELETE FROM ZHZL WHERE ZL_xm = '甲'");
    auto& again = open(id);
    chooseRow(*again.Members, 1);
    messages_.answer(vb::vbYes);
    again.Members->Command7_Click();
    EXPECT_EQ(again.Members->Grid2->rows(), 1);
    EXPECT_EQ(again.Members->Command6->text(), "取消新增");
    EXPECT_EQ(again.Members->Text3[0]->text(), "丙");
    // The boxes still hold the deleted 丙, so this save inserts it anew. The count of 1 is that new
    // row, since the old one is gone.
    again.Members->Command5_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM ZHZL WHERE ZL_xm = '丙'").toInt(), 1);
}

// Neither 未知 nor 离异 is a regular choice. A save that concerns another field must write them back
// unchanged and not drop them for want of a list entry.
TEST_F(HouseholdDialogTest, AStoredSexOrMaritalStatusOutsideThePickListIsShownAndKept)
{
    const qint64 id = household("新进户", "王五");
    const qint64 odd = member(id, "甲", "未知", "离异");
    member(id, "乙", QVariant(), "未婚");
    auto& m = *open(id).Members;
    chooseRow(m, 1);
    EXPECT_EQ(m.Combo4->Text(), "未知");
    EXPECT_EQ(m.Combo5->Text(), "离异");
    m.Text3[1]->setText("子");
    m.Command5_Click();
    auto row = stored("ZHZL", "ZL_ID", odd);
    EXPECT_EQ(row->text("ZL_xb"), "未知");
    EXPECT_EQ(row->text("ZL_hy"), "离异");
    EXPECT_EQ(row->text("ZL_gx"), "子");

    chooseRow(m, 2);
    // The second member has a Null sex, so nothing is selected. The count of 2 shows that 未知 was
    // on offer just while its member was shown.
    EXPECT_EQ(m.Combo4->ListIndex(), -1);
    EXPECT_EQ(m.Combo4->ListCount(), 2) << "the other member's value is no longer offered";
    EXPECT_EQ(m.Combo5->Text(), "未婚");
}

TEST_F(HouseholdDialogTest, ViewModeShowsButStoresNothing)
{
    const qint64 id = household("新进户", "王五");
    member(id, "甲", "男", "已婚");
    auto& d = open(id, true);
    // Collects the buttons of the entire dialog, the member part included. isVisible is true in Qt
    // just for a widget whose parents are shown too, so this works because open has shown the
    // dialog.
    const auto buttons = d.findChildren<QPushButton*>();
    QStringList visible;
    for (QPushButton* b : buttons)
        if (b->isVisible()) visible << b->text();
    EXPECT_EQ(visible, QStringList({"关闭"}));
    chooseRow(*d.Members, 1);
    EXPECT_EQ(d.Members->Text3[0]->text(), "甲") << "a member row is still shown";
    d.Text2[0]->setText("改名");
    // The save button is hidden, but its handler is called all the same: it must refuse by itself
    // and not rely on being out of reach.
    d.Command3_Click();
    EXPECT_EQ(stored("业主表", "ZH_ID", id)->text("姓名"), "王五");
}

TEST_F(HouseholdDialogTest, EnterInAFieldPressesNoButton)
{
    const qint64 id = household("新进户", "王五");
    member(id, "甲", "男", "已婚");
    auto& d = open(id);
    d.activateWindow();
    // An unsaved change serves as the detector: if Enter pressed the save button, the stored name
    // would turn into 改名.
    d.Text2[0]->setText("改名");
    d.Text2[1]->setFocus();
    QTest::keyClick(d.Text2[1], Qt::Key_Return);
    EXPECT_EQ(stored("业主表", "ZH_ID", id)->text("姓名"), "王五");
    EXPECT_EQ(d.focusWidget(), d.Text2[1]) << "Enter moves nowhere";
    d.Members->Text3[0]->setFocus();
    QTest::keyClick(d.Members->Text3[0], Qt::Key_Return);
    EXPECT_FALSE(d.Members->Command5->isEnabled());
    // Escape closes a QDialog by default, so staying visible is behaviour the dialog has to
    // provide.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "only the close button and the close box close the dialog";
}
