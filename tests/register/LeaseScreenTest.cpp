// The lease screen driven through its controls, and the dashboard that opens it.
#include "EstateFixture.h"
#include "HouseholdChangeFixture.h"

#include "platform/Clock.h"
#include "register/leases/frm租赁信息.h"
#include "shell/RoomScreensHandOff.h"

#include <QApplication>
#include <QFocusEvent>

// Fixture for the lease screen of one household, whose key the base fixture supplies. Leases are
// stored straight in the table, the screen is opened on the household and its handlers are called
// directly; the outcome is read from the grid, the messages and the table. Rows stored by SQL
// after open() need a Form_Activate() to be listed.
class LeaseScreenTest : public HouseholdChangeFixture {
protected:
    qint64 addLease(const QString& lessee, const QString& start, const QVariant& end = {})
    {
        // An omitted end stores NULL, which makes a running lease. 租赁ID is then set to the row's
        // own key, the same pairing the screen writes for a new lease.
        const qint64 id = db().insert("INSERT INTO 租赁户表 (ZH_ID, 租赁人, 起租日期, 退租日期) VALUES (?, ?, ?, ?)",
                                      {household, lessee, start, end}, "ZL_ID");
        exec("UPDATE 租赁户表 SET 租赁ID = ZL_ID WHERE ZL_ID = ?", {id});
        return id;
    }
    void open()
    {
        screen = std::make_unique<frm租赁信息>();
        screen->prepare({"甲路5号101", household});
    }
    // The handler works on the grid's current row, so the row is set first. Row 0 is the heading;
    // leases start at 1.
    void clickRow(int row)
    {
        screen->MSFlexGrid1->setRow(row);
        screen->MSFlexGrid1_Click();
    }
    QString cell(int row, int col) const { return screen->MSFlexGrid1->textMatrix(row, col); }
    // Reads the table anew on each call, so a check sees what is stored now and not what the
    // screen shows. The household must exist, as the result is dereferenced unchecked.
    Row household_() { return *db().queryOne("SELECT 出租, 出租日期 FROM 业主表 WHERE ZH_ID = ?", {household}); }

    std::unique_ptr<frm租赁信息> screen;
};

TEST_F(LeaseScreenTest, TheLetFlagIsHeldByARunningLeaseOnly)
{
    exec("UPDATE 业主表 SET 出租 = 1, 出租日期 = '2024-02-01' WHERE ZH_ID = ?", {household});
    addLease("甲", "2023-01-01", "2023-12-31");
    addLease("乙", "2024-02-01");
    open();
    EXPECT_EQ(screen->Text1->text(), "甲路5号101 王芳");
    EXPECT_TRUE(screen->Check1->isChecked());
    EXPECT_EQ(screen->Text2->text(), "2024-02-01");
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2) << "the ended lease is not listed";
    EXPECT_FALSE(screen->Command5->isEnabled());
    EXPECT_FALSE(screen->Command6->isEnabled());
    EXPECT_FALSE(screen->Text8->isEnabled());

    // The tick stays off after the refusal. The second Command1_Click below saves that same state
    // once 乙 has ended, writing 0 and clearing the date.
    screen->Check1->setChecked(false);
    screen->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"还有未退租租赁户，不能更改是否有出租的信息"}));
    EXPECT_EQ(household_().toInt("出租"), 1);

    clickRow(1);
    EXPECT_TRUE(screen->Command5->isEnabled());
    screen->Text8->setText("2024/6/30");
    screen->Command5_Click();
    // A date typed with slashes is kept in padded form, 2024/6/30 as 2024-06-30, and the lease
    // just ended is still in its row.
    EXPECT_EQ(cell(1, 5), "2024-06-30");
    EXPECT_EQ(household_().toInt("出租"), 1) << "ending a lease leaves the flag";
    screen->Command1_Click();
    EXPECT_EQ(household_().toInt("出租"), 0);
    EXPECT_TRUE(household_().isNull("出租日期"));

    // Ticked again without touching the date box: the picker's date, today when the box is empty.
    screen->Form_Activate();
    EXPECT_EQ(screen->Text2->text(), "");
    screen->Check1->setChecked(true);
    screen->Command1_Click();
    EXPECT_EQ(household_().text("出租日期"), Now().date().toString("yyyy-MM-dd"));
    screen->Text2->setText("2025-01-05");
    // sendEvent() delivers at once and needs no visible window. Gaining focus copies the box's
    // text into the picker, and the save then stores that date.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(screen->Text2, &focusIn);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 1, 5));
    screen->Command1_Click();
    EXPECT_EQ(household_().text("出租日期"), "2025-01-05");
}

TEST_F(LeaseScreenTest, ANewLeaseIsOneRowForBothSides)
{
    open();
    screen->Command3_Click();
    EXPECT_EQ(screen->Command3->text(), "取消新增");
    // Month 13 is refused before anything is stored, and the screen stays in add mode, so the date
    // can be corrected and saved without starting again.
    screen->Text4->setText("2024-13-01");
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"租赁日期非法"}));
    EXPECT_EQ(count("租赁户表"), 0);
    EXPECT_EQ(screen->Command3->text(), "取消新增");

    screen->Text4->setText("2024/3/5");
    screen->Command4_Click();
    const Row lease = *db().queryOne("SELECT * FROM 租赁户表");
    EXPECT_EQ(lease.text("起租日期"), "2024-03-05");
    EXPECT_TRUE(lease.isNull("租赁人"));
    EXPECT_TRUE(lease.isNull("身份证"));
    EXPECT_TRUE(lease.isNull("合同编号"));
    EXPECT_EQ(lease.toLongLong("租赁ID"), lease.toLongLong("ZL_ID"));
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(1, 1), "2024-03-05");
    EXPECT_EQ(cell(1, 6), lease.text("ZL_ID"));
    EXPECT_EQ(screen->Command3->text(), "新增租赁人信息");
    EXPECT_TRUE(screen->Command5->isEnabled());

    // A correction writes the lessee on both sides; a lessee kept only as 户主名称 shows that name.
    screen->Text5->setText("海风公司");
    // The new lease is selected and add mode is over, so the same button now updates that row and
    // the count stays 1.
    screen->Command4_Click();
    EXPECT_EQ(db().scalar("SELECT 户主名称 FROM 租赁户表").toString(), "海风公司");
    EXPECT_EQ(count("租赁户表"), 1);
    exec("UPDATE 租赁户表 SET 租赁人 = NULL, 户主名称 = '旧名'");
    screen->Form_Activate();
    EXPECT_EQ(cell(1, 2), "旧名");
}

TEST_F(LeaseScreenTest, EndingDeletingAndTheHistoryBox)
{
    const qint64 a = addLease("甲", "2024-01-01");
    const qint64 b = addLease("乙", "2024-02-01");
    const qint64 c = addLease("丙", "2024-03-01");
    addLease("丁", "2020-01-01", "2021-01-01");
    open();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 4);

    // 退租 with an empty date asks first: No changes nothing, Yes runs the lease again.
    exec("UPDATE 租赁户表 SET 退租日期 = '2024-05-01' WHERE ZL_ID = ?", {a});
    clickRow(1);
    screen->Text8->clear();
    // No has to come first: it must leave the date 2024-05-01 in place, which could not be seen
    // after Yes has set it to NULL.
    for (const int answer : {vb::vbNo, vb::vbYes}) {
        messages_.clear();
        messages_.answer(answer);
        screen->Command5_Click();
        EXPECT_EQ(messages_.shown().at(0).buttons(), vb::vbYesNo);
        EXPECT_EQ(db().scalar("SELECT 退租日期 FROM 租赁户表 WHERE ZL_ID = ?", {a}).isNull(), answer == vb::vbYes);
    }
    // February 2024 has 29 days, so the 30th is well formed but no date.
    screen->Text8->setText("2024-02-30");
    messages_.clear();
    screen->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"退租日期非法"}));

    clickRow(2);
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除乙的租赁信息?"}));
    EXPECT_EQ(count("租赁户表", "ZL_ID = ?", {b}), 0);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(2, 6), QString::number(c));
    EXPECT_EQ(screen->Text5->text(), "") << "the boxes empty";
    EXPECT_FALSE(screen->selectedLease());
    EXPECT_FALSE(screen->Command6->isEnabled());
    screen->Text4->setText("2025-01-01");
    screen->Command4_Click();
    EXPECT_EQ(count("租赁户表", "起租日期 = '2025-01-01'"), 0) << "a browse-mode save needs a clicked lease";

    // The heading, 甲, 丙 and the ended 丁 make four rows. 丁 was stored last but is listed first, so
    // the order is not that of storing.
    screen->Check2->setChecked(true);
    screen->Form_Activate();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 4) << "with the ended lease";
    EXPECT_EQ(cell(1, 2), "丁");
}

TEST_F(LeaseScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 a = addLease("甲", "2024-01-01");
    const qint64 b = addLease("乙", "2024-02-01");
    open();
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    // Puts a false name and the key of 乙 into the row of 甲. Saving and deleting must go by the
    // lease the screen loaded, so 乙 stays as it was and the question names 甲. It is repeated
    // before the delete in case the save has refreshed the row.
    const auto tamper = [&] {
        screen->MSFlexGrid1->setTextMatrix(1, 2, "冒名");
        screen->MSFlexGrid1->setTextMatrix(1, 6, QString::number(b));
    };
    tamper();
    clickRow(1);
    EXPECT_EQ(screen->Text5->text(), "甲");
    EXPECT_EQ(screen->selectedLease(), a);
    screen->Text7->setText("HT-1");
    screen->Command4_Click();
    EXPECT_EQ(count("租赁户表", "ZL_ID = ? AND 租赁人 = '甲' AND 合同编号 = 'HT-1'", {a}), 1);
    EXPECT_EQ(count("租赁户表", "ZL_ID = ? AND 租赁人 = '乙' AND 合同编号 IS NULL", {b}), 1);

    tamper();
    messages_.clear();
    messages_.answer(vb::vbYes);
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除甲的租赁信息?"}));
    EXPECT_EQ(count("租赁户表", "ZL_ID = ?", {a}), 0);
    EXPECT_EQ(count("租赁户表", "ZL_ID = ?", {b}), 1);
}

TEST_F(LeaseScreenTest, CancellingAnAddOnAnEmptyListAndDeletingTheOnlyLease)
{
    open();
    screen->Command3_Click();
    screen->Command3_Click();
    EXPECT_EQ(screen->Command3->text(), "新增租赁人信息");
    addLease("甲", "2024-01-01");
    screen->Form_Activate();
    clickRow(1);
    messages_.answer(vb::vbYes);
    screen->Command6_Click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(count("租赁户表"), 0);
}

TEST_F(LeaseScreenTest, ALeaseDeletedMeanwhileIsNeitherSavedNorEnded)
{
    const qint64 a = addLease("甲", "2024-01-01");
    addLease("乙", "2024-02-01");
    open();
    // A second connection removes the lease while the screen still lists it, so the save or the
    // ending finds no row. The missing lease then leaves the list, which is why row 1 is 甲 in the
    // first pass and 乙 in the second, and just the heading remains at the end.
    auto other = Db::open(connectionString());
    for (const bool ending : {false, true}) {
        SCOPED_TRACE(ending);
        clickRow(1);
        other->exec("DELETE FROM 租赁户表 WHERE ZL_ID = ?", {screen->selectedLease().value_or(0)});
        messages_.clear();
        if (ending) {
            screen->Text8->setText("2024-06-01");
            screen->Command5_Click();
        } else {
            screen->Text5->setText("改名");
            screen->Command4_Click();
        }
        EXPECT_EQ(messages_.texts(), QStringList({"该租赁信息已不存在"}));
        EXPECT_EQ(count("租赁户表", "租赁人 = '改名' OR 退租日期 IS NOT NULL"), 0);
        EXPECT_FALSE(screen->selectedLease());
    }
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    (void)a;
}

TEST_F(LeaseScreenTest, ALeaseNeverEndsBeforeItStarts)
{
    const qint64 a = addLease("甲", "2024-03-01");
    open();
    clickRow(1);
    struct Case {
        const char* what;
        QString end;        // typed for 退租; empty: the start is changed instead
        QString start;
        QString message;    // empty: stored
    };
    // The cases run on one lease and build on each other: the first leaves no end, the second
    // stores 2024-03-01 as the end, and the third is refused because of that end. Equal dates are
    // accepted from both sides. Messages give the dates in padded form, however they were typed.
    const Case cases[] = {
        {"ended the day before", "2024/2/29", "", "退租日期2024-02-29早于租赁日期2024-03-01，请重新输入！"},
        {"ended on its first day", "2024-03-01", "", ""},
        {"started after its end", "", "2024-03-02", "租赁日期2024-03-02晚于退租日期2024-03-01，请重新输入！"},
        {"started on its end", "", "2024/3/1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dates = [&] {
            const Row r = *db().queryOne("SELECT 起租日期, 退租日期 FROM 租赁户表 WHERE ZL_ID = ?", {a});
            return r.text("起租日期") + '|' + r.text("退租日期");
        };
        const QString before = dates();
        messages_.clear();
        if (!c.end.isEmpty()) {
            screen->Text8->setText(c.end);
            screen->Command5_Click();
        } else {
            screen->Text4->setText(c.start);
            screen->Command4_Click();
        }
        EXPECT_EQ(messages_.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dates(), before);
        }
    }
    const Row stored = *db().queryOne("SELECT 起租日期, 退租日期 FROM 租赁户表 WHERE ZL_ID = ?", {a});
    EXPECT_EQ(stored.text("起租日期"), "2024-03-01");
    EXPECT_EQ(stored.text("退租日期"), "2024-03-01");
}

using LeaseFromDashboardTest = EstateFixture;

TEST_F(LeaseFromDashboardTest, TheDashboardShowsTheLetFlagAfterClosing)
{
    InstallLeaseScreen();
    auto form = openDashboard();
    click(*form, 1, 0);   // 101, occupied
    EXPECT_TRUE(form->Command4->isEnabled());
    QString title;
    // Must exist before the button is clicked, since the lease screen runs inside that call and
    // the script plays the user there. The cast to a reference throws if another kind of window
    // opens. The title is copied out because it is checked after the screen has closed.
    ModalScript lease([&](QWidget& w) {
        auto& s = dynamic_cast<frm租赁信息&>(w);
        title = s.Text1->text();
        s.Check1->setChecked(true);
        s.Command1_Click();
        s.Command2_Click();
        return 0;
    });
    form->Command4_Click();
    ShowLease = nullptr;
    EXPECT_EQ(title, "1号楼101 陈一");
    // The test does not reload the dashboard, so the colour shows that it refreshed itself once
    // the lease screen had closed.
    EXPECT_EQ(form->MSFlexGrid1->cellBackColor(1, 0), ColourOf(RoomState::Leased));
}
