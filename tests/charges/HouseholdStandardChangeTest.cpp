/*
 * Drives the household standard change screen by setting its widgets and calling its click
 * handlers directly, then compares the grid, the message boxes and the stored rows. Standards live
 * in WYDJ, where Histroy 1 marks a superseded row, and TZ_ID links a standard to its adjustment
 * record in WYZJ_TZ. The first two tests call the rule functions alone, without a screen or
 * database. The rest share a path: insert standards, load the list, select a row, fill the boxes,
 * confirm, then query the tables. Messages collect in messages_, and an answer has to be queued
 * before the click that asks for it.
 */
#include "ChargesFixture.h"

#include "charges/ChargesScreens.h"
#include "charges/standard_changes/Frm收费标准更改.h"
#include "charges/standard_changes/HouseholdStandardChanges.h"
#include "shell/StandardChangeHandOff.h"

#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The parse result is dereferenced unchecked, so the text passed here must be a valid amount.
// Malformed amounts are tried through the screen's text boxes instead.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
}

TEST(AdjustmentKindRules, EachKindBoundsItsAmountInclusively)
{
    struct Case {
        const char* kind;
        const char* standard;
        const char* charged;
        const char* expected;   // empty: accepted
        // Compared only for refusals, so Unchanged in an accepted row has no effect. For the
        // mismatch refusals it is a real expectation: neither box is singled out.
        EntryBox focus;
    };
    // The row: 标准金额 100.00, 实收金额 80.00.
    const Case cases[] = {
        {"增加", "100", "100", "", EntryBox::Unchanged},
        {"增加", "120", "110", "标准金额与实收金额不一致", EntryBox::Unchanged},
        {"增加", "99.99", "99.99", "你选择增加调整，标准金额不能小于100.00", EntryBox::Standard},
        {"减少", "100", "100", "", EntryBox::Unchanged},
        {"减少", "100.01", "100.01", "你选择减少调整，标准金额不能大于100.00", EntryBox::Standard},
        {"取消", "0", "0", "", EntryBox::Unchanged},
        {"取消", "5", "5", "你选择取消调整，标准金额应该为0", EntryBox::Standard},
        {"取消", "0", "5", "标准金额与实收金额不一致", EntryBox::Unchanged},
        {"减免(增加)", "300", "80", "", EntryBox::Unchanged},
        {"减免(增加)", "100", "80.01", "你选择减免 (增加)调整，实收金额不能大于80.00", EntryBox::Charged},
        {"减免(减少)", "1", "80", "", EntryBox::Unchanged},
        {"减免(减少)", "100", "79.99", "你选择减免 (减少)调整，实收金额不能小于80.00", EntryBox::Charged},
        {"超标(增加)", "100", "79", "你选择超标 (增加)调整，实收金额不能小于80.00", EntryBox::Charged},
        {"超标(减少)", "100", "81", "你选择超标 (减少)调整，实收金额不能大于80.00", EntryBox::Charged},
        {"超标(减少)", "100", "80", "", EntryBox::Unchanged},
        {"", "1", "999", "", EntryBox::Unchanged},
    };
    for (const Case& c : cases) {
        // The last two arguments are the row's present amounts, standard 100 and charged 80,
        // against which the entered pair is judged.
        const auto refused = CheckAdjustmentKind(QString::fromUtf8(c.kind), m(c.standard), m(c.charged), m("100"), m("80"));
        SCOPED_TRACE(std::string(c.kind) + " " + c.standard + "/" + c.charged);
        if (*c.expected == 0) {
            EXPECT_FALSE(refused);
            continue;
        }
        // Must stop the test here, because the next lines dereference the refusal.
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, QString::fromUtf8(c.expected));
        EXPECT_EQ(refused->focus, c.focus);
    }
}

TEST(AdjustmentKindRules, TheDateMayEqualTheRowsButNotPrecedeIt)
{
    EXPECT_FALSE(CheckAdjustmentDate(QDate(2024, 5, 1), "2024-05-01"));
    // Shows that dates are compared, not texts: as text "2024-05-02" would sort before "2024/5/1",
    // since '-' comes before '/', and would be refused.
    EXPECT_FALSE(CheckAdjustmentDate(QDate(2024, 5, 2), "2024/5/1"));
    // A row without a date sets no lower limit.
    EXPECT_FALSE(CheckAdjustmentDate(QDate(2000, 1, 1), ""));
    const auto refused = CheckAdjustmentDate(QDate(2024, 4, 30), "2024-05-01");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "调整日期不应该小于2024-05-01!");
    EXPECT_EQ(refused->focus, EntryBox::Date);
}

class HouseholdStandardChangeTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        // An ended item: its standards show no item.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧费', '日常收费', '2020-01-01')");
    }
    // The room and household have to be set before Form_Activate, which loads the list for them.
    // The caller owns the screen, so it goes away at the end of the test.
    std::unique_ptr<Frm收费标准更改> open()
    {
        auto s = std::make_unique<Frm收费标准更改>();
        s->prepare({roomId, householdId});
        s->Form_Activate();
        return s;
    }
    // Starts at row 1 because row 0 is the header; a list without standards therefore has rows()
    // == 1 and gives an empty result here.
    static QStringList column(const Frm收费标准更改& s, int col)
    {
        QStringList texts;
        for (int r = 1; r < s.Grid1->rows(); ++r) texts << s.Grid1->textMatrix(r, col);
        return texts;
    }
    // Rows count from 1. Moving the grid's row is followed by an explicit Grid1_Click, the handler
    // that fills the boxes from the selected standard.
    static void select(Frm收费标准更改& s, int row)
    {
        s.Grid1->setRow(row);
        s.Grid1_Click();
    }
    // Selects the row, types the adjustment and confirms it.
    static void adjust(Frm收费标准更改& s, int row, const QString& kind, const QString& date, const QString& standard,
                       const QString& charged, const QString& document = "文1")
    {
        // Selecting comes first because it fills the boxes and would overwrite anything typed
        // earlier. The kind is chosen before the amounts because the choice acts on the boxes too:
        // "取消" makes the standard box read-only.
        select(s, row);
        s.Command4_Click();
        s.Combo3->setListIndex(s.Combo3->findText(kind));
        s.Text1[0]->setText(date);
        s.Text1[1]->setText(standard);
        s.Text1[2]->setText(charged);
        s.Text1[3]->setText(document);
        s.Command1_Click();
    }
    // Ordering by ID puts a superseded standard ahead of the successor written after it, so tests
    // can read them as rows[0] and rows[1].
    Rows standards() { return db().query("SELECT ID, DH, StDate, BZ, JE, Histroy, TZ_ID FROM WYDJ ORDER BY ID"); }
};

TEST_F(HouseholdStandardChangeTest, ListsCurrentOwnRowsOrWithHistoryAllOfThem)
{
    addStandard(householdId, "02", "2023-01-01", "30", 1);
    // A NULL Histroy counts as current, just like 0: this row is listed even without history.
    addStandard(householdId, "02", "2024-01-01", "35", QVariant());
    addStandard(householdId, " 01 ", "2023-06-01", "100", 0);
    addStandard(householdId, "09", "2022-01-01", "5", 0);
    // Carries a ZL_ID, which keeps it out of the list both with and without history, although its
    // household matches.
    exec("INSERT INTO WYDJ (ZH_ID, ZL_ID, DH, StDate, JE, BZ, Histroy) VALUES (?, 7, '01', '2023-01-01', 1, 1, 0)",
         {householdId});
    // Without a date or amounts the row is still listed, with an empty date and 0.00; type 1 shows
    // as "单价".
    exec("INSERT INTO WYDJ (ZH_ID, DH, Histroy, 类型, 计算方式) VALUES (?, '01', 0, 1, '单价*数量')", {householdId});

    auto s = open();
    EXPECT_EQ(column(*s, Frm收费标准更改::CItem), QStringList({"01 物业费", "01 物业费", "02 停车费", ""}));
    // " 01 " sorts before "01" and still finds its item.
    EXPECT_EQ(column(*s, Frm收费标准更改::CDate), QStringList({"2023-06-01", "", "2024-01-01", "2022-01-01"}));
    EXPECT_EQ(column(*s, Frm收费标准更改::CStandard), QStringList({"100.00", "0.00", "35.00", "5.00"}));
    EXPECT_EQ(column(*s, Frm收费标准更改::CType), QStringList({"其他", "单价", "其他", "其他"}));
    EXPECT_EQ(column(*s, Frm收费标准更改::CCalculation), QStringList({"", "单价*数量", "", ""}));
    EXPECT_EQ(column(*s, Frm收费标准更改::CNumber), QStringList({"1", "2", "3", "4"}));
    // The key column is hidden by zero width, yet its text stays readable through textMatrix.
    EXPECT_EQ(s->Grid1->colWidth(Frm收费标准更改::CId), 0);

    // Ticking the box is paired with its handler, which reloads the list with superseded rows. The
    // 2023-01-01 standard of item 02 joins, making five rows, and adjusting is switched off while
    // history is shown.
    s->Check1->setChecked(true);
    s->Check1_Click();
    EXPECT_EQ(column(*s, Frm收费标准更改::CDate),
              QStringList({"2023-06-01", "", "2023-01-01", "2024-01-01", "2022-01-01"}));
    EXPECT_FALSE(s->Command4->isEnabled());
    EXPECT_TRUE(s->CbType->isEnabled());

    // An ended item's row selects no item; a history row fills every box and offers its buttons.
    select(*s, 5);
    EXPECT_EQ(s->Combo6->ListIndex(), -1);
    EXPECT_EQ(s->Text1[0]->text(), "2022-01-01");
    EXPECT_EQ(s->mode(), "修改或删除记录");
    EXPECT_TRUE(s->Command5->isEnabled());
    EXPECT_TRUE(s->Command3->isEnabled());
}

TEST_F(HouseholdStandardChangeTest, AnEmptyHouseholdListsNothingAndOffersNoAdjustment)
{
    Frm收费标准更改 s;
    // Household 0 stands for no household: the grid keeps its header alone, and a click on it must
    // not enter a mode.
    s.prepare({roomId, 0});
    s.Form_Activate();
    EXPECT_EQ(s.Grid1->rows(), 1);
    EXPECT_FALSE(s.Command4->isEnabled());
    s.Grid1_Click();
    EXPECT_EQ(s.mode(), "");
}

TEST_F(HouseholdStandardChangeTest, AnAdjustmentSupersedesRecordsAndWritesTheSuccessor)
{
    const qint64 old = addStandard(householdId, "01", "2023-01-01", "100", 0);
    auto s = open();
    // The kind limits the charged amount to at most the present 100, so 90 passes while the
    // standard may rise to 120.
    adjust(*s, 1, "减免(增加)", "2024/5/1", "120", "90", "签2024-1");
    EXPECT_TRUE(messages_.shown().empty());

    const Rows rows = standards();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].toInt("Histroy"), 1);
    EXPECT_EQ(rows[1].text("StDate"), "2024-05-01");
    EXPECT_EQ(Money::fromVariant(rows[1].value("BZ")), m("120"));
    EXPECT_EQ(Money::fromVariant(rows[1].value("JE")), m("90"));
    EXPECT_EQ(rows[1].toInt("Histroy"), 0);
    const auto record = db().queryOne("SELECT * FROM WYZJ_TZ WHERE TZ_ID = ?", {rows[1].value("TZ_ID")});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->toLongLong("S_ID"), roomId);
    EXPECT_EQ(record->text("TZ_LX"), "01");
    EXPECT_EQ(record->text("TZ_SM"), "减免(增加)");
    EXPECT_EQ(record->text("TZ_TZRQ"), "2024-05-01");
    // Changes are stored without a sign: the standard goes from 100 to 120, giving 20, and the
    // charged amount from 100 down to 90, giving 10.
    EXPECT_EQ(Money::fromVariant(record->value("TZ_BZJETZS")), m("20"));
    EXPECT_EQ(Money::fromVariant(record->value("TZ_ssjetzs")), m("10"));
    EXPECT_EQ(record->text("WENHAO"), "签2024-1");
    // The row is rewritten in place with the successor's key; the date stays as typed.
    EXPECT_EQ(s->Grid1->textMatrix(1, Frm收费标准更改::CDate), "2024/5/1");
    EXPECT_EQ(s->Grid1->textMatrix(1, Frm收费标准更改::CId), rows[1].text("ID"));
    EXPECT_NE(rows[1].toLongLong("ID"), old);

    // A second 确定 works on the rewritten row.
    s->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE Histroy = 0").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ").toInt(), 3);
}

TEST_F(HouseholdStandardChangeTest, CancelWritesItsSuccessorSupersededAndTheRowLeaves)
{
    addStandard(householdId, "01", "2023-01-01", "100", 0);
    addStandard(householdId, "02", "2023-01-01", "30", 0);
    auto s = open();
    // The successor is stored already superseded, so item 01 ends with two rows and none current,
    // and its line leaves the grid.
    adjust(*s, 1, "取消", "2024-01-01", "0", "0");
    EXPECT_EQ(s->Text1[1]->text(), "0");
    EXPECT_TRUE(s->Text1[1]->isReadOnly());
    EXPECT_EQ(column(*s, Frm收费标准更改::CItem), QStringList({"02 停车费"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE DH = '01' AND Histroy = 0").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE DH = '01'").toInt(), 2);

    // Pressed again, "取消" applies to the row now current, the last one.
    s->Command1_Click();
    EXPECT_EQ(s->Grid1->rows(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE Histroy = 0").toInt(), 0);
}

TEST_F(HouseholdStandardChangeTest, RefusedEntriesWriteNothing)
{
    addStandard(householdId, "01", "2024-02-01", "100", 0);
    auto s = open();
    struct Case {
        QString date, standard, charged, message;
    };
    // The cases go from the date, through the form of the amounts, to the kind's rule. The last
    // one, 90, is well formed and dated late enough, so it fails only because "增加" forbids going
    // below the listed 100.
    const Case cases[] = {
        {"2024-13-40", "100", "100", "请输入合法调整日期"},
        {"2024-01-31", "100", "100", "调整日期不应该小于2024-02-01!"},
        {"2024-03-01", "", "100", "标准金额“”不是金额，请重新输入！"},
        {"2024-03-01", "100", "100.005", "实收金额“100.005”最多只能有2位小数！"},
        {"2024-03-01", "100abc", "100", "标准金额“100abc”不是金额，请重新输入！"},
        {"2024-03-01", "90", "90", "你选择增加调整，标准金额不能小于100.00"},
    };
    for (const Case& c : cases) {
        messages_.clear();
        adjust(*s, 1, "增加", c.date, c.standard, c.charged);
        // Exactly one message is expected, so checking has to end at the first refusal. Only the
        // end of its text is compared, which leaves room for a leading part.
        ASSERT_EQ(messages_.shown().size(), 1u) << c.message.toStdString();
        EXPECT_TRUE(messages_.shown()[0].text.endsWith(c.message)) << messages_.texts().join('|').toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ").toInt(), 0);
}

TEST_F(HouseholdStandardChangeTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 first = addStandard(householdId, "01", "2023-01-01", "100", 0);
    const qint64 second = addStandard(householdId, "02", "2023-01-01", "30", 0);
    auto s = open();
    // Overwrites the cells of all data rows with misleading values: a date that would refuse any
    // entry used here, a standard that is no amount, the other standard's key and another item
    // code. The screen must work from the values it loaded, not from the grid's text.
    const auto tamper = [&] {
        for (int r = 1; r < s->Grid1->rows(); ++r) {
            s->Grid1->setTextMatrix(r, Frm收费标准更改::CDate, "2099-01-01");
            s->Grid1->setTextMatrix(r, Frm收费标准更改::CStandard, "abc");
            s->Grid1->setTextMatrix(r, Frm收费标准更改::CAmount, "1");
            s->Grid1->setTextMatrix(r, Frm收费标准更改::CId, QString::number(second));
            s->Grid1->setTextMatrix(r, Frm收费标准更改::CItemCode, "09");
        }
    };
    // The rule and the changes are taken against the listed 100.00, the row against its own key.
    tamper();
    adjust(*s, 1, "增加", "2024-01-01", "120", "120");
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    // Had the key been read from the cell, the second standard would have been superseded instead
    // of the first.
    EXPECT_EQ(db().scalar("SELECT Histroy FROM WYDJ WHERE ID = ?", {first}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Histroy FROM WYDJ WHERE ID = ?", {second}).toInt(), 0);
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_BZJETZS FROM WYZJ_TZ")), m("20"));
    EXPECT_EQ(s->Grid1->textMatrix(1, Frm收费标准更改::CStandard), "120.00");

    // The duplicate test reads the listed codes, the correction and the deletion the listed keys.
    tamper();
    // Both code cells now say 09, so finding 01 as a duplicate proves that the comparison uses the
    // loaded codes.
    s->Command2_Click();
    s->Combo6->setListIndex(s->Combo6->findText("01 物业费"));
    s->Text1[0]->setText("2024-02-01");
    s->Text1[1]->setText("5");
    s->Text1[2]->setText("5");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"01 物业费已经存在，不能新增！"}));
    s->Check1->setChecked(true);
    s->Check1_Click();
    // Reloading with history writes fresh cells, so they have to be altered again before the
    // deletion. Row 1 is now the superseded 100.00 standard, listed ahead of its 120.00 successor.
    tamper();
    select(*s, 1);
    EXPECT_EQ(s->Text1[1]->text(), "100.00");
    // Queued before the click, because Command3_Click asks for confirmation while it runs.
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ID = ?", {first}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ID = ?", {second}).toInt(), 1);
}

TEST_F(HouseholdStandardChangeTest, AStandardChangedElsewhereIsNotAdjustedAgain)
{
    const qint64 id = addStandard(householdId, "01", "2023-01-01", "100", 0);
    auto s = open();
    select(*s, 1);
    // A second workstation adjusts the same standard first.
    auto other = Db::open(connectionString());
    HouseholdAdjustment a;
    a.standardId = id;
    a.shownDate = "2023-01-01";
    // The caller passes the values it was shown along with the key, here the 100 that is still
    // stored, so this first adjustment goes through.
    a.shownStandard = a.shownAmount = m("100");
    a.roomId = roomId;
    a.householdId = householdId;
    a.adjustmentKind = "增加";
    a.entry = {QDate(2024, 1, 1), m("110"), m("110"), "", 2, ""};
    ASSERT_TRUE(AdjustHouseholdStandard(*other, a).done);

    adjust(*s, 1, "增加", "2024-02-01", "120", "120");
    EXPECT_EQ(messages_.texts(), QStringList({"该收费标准已被修改，请重新选择！"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE Histroy = 0").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ").toInt(), 1);
    // The refusal also reloads the list, so the user sees the other workstation's 110.00 before
    // choosing again.
    EXPECT_EQ(column(*s, Frm收费标准更改::CStandard), QStringList({"110.00"}));
}

TEST_F(HouseholdStandardChangeTest, NewItemChecksInOrderAndRefusesDuplicates)
{
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('001', '水费', '代收')");
    addStandard(householdId, "02", "2023-01-01", "30", 1);   // cancelled earlier: may be added again
    auto s = open();
    s->Command2_Click();
    EXPECT_EQ(s->mode(), "新增项目");

    // Clears earlier messages and retypes the boxes on each call, so the returned list belongs to
    // this confirmation alone. An empty list means the entry was accepted.
    const auto confirm = [&](const QString& date) {
        messages_.clear();
        s->Text1[0]->setText(date);
        s->Text1[1]->setText("30");
        s->Text1[2]->setText("25");
        s->Command1_Click();
        return messages_.texts();
    };
    EXPECT_EQ(confirm("x"), QStringList({"请输入合法调整日期"}));
    // Type 1 demands a calculation method and type 2 does not, so switching to 2 lets the check
    // move on to the missing item. The list index is also the value stored in 类型.
    s->CbType->setListIndex(1);
    EXPECT_EQ(confirm("2024-01-01"), QStringList({"计算方式未选择！"}));
    s->CbType->setListIndex(2);
    EXPECT_EQ(confirm("2024-01-01"), QStringList({"请选择收费项目"}));

    s->Combo6->setListIndex(s->Combo6->findText("02 停车费"));
    // The first confirmation passes because the earlier 02 row is superseded; the second meets the
    // row just added.
    EXPECT_EQ(confirm("2024-01-01"), QStringList());
    EXPECT_EQ(confirm("2024-01-01"), QStringList({"02 停车费已经存在，不能新增！"}));
    const auto added = db().queryOne("SELECT w.BZ, w.JE, w.Histroy, w.类型, t.TZ_SM, t.TZ_BZJETZS FROM WYDJ w "
                                     "JOIN WYZJ_TZ t ON w.TZ_ID = t.TZ_ID WHERE w.DH = '02' AND w.Histroy = 0");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text("TZ_SM"), "新增");
    // A new item has no earlier standard, so its whole 30 is recorded as the change.
    EXPECT_EQ(Money::fromVariant(added->value("TZ_BZJETZS")), m("30"));
    EXPECT_EQ(added->toInt("类型"), 2);
    // The added line goes to the end of the grid without a running number.
    EXPECT_EQ(s->Grid1->textMatrix(s->Grid1->rows() - 1, Frm收费标准更改::CNumber), "");

    // An item code of three characters is taken whole; one added meanwhile elsewhere is refused.
    s->Combo6->setListIndex(s->Combo6->findText("001 水费"));
    auto other = Db::open(connectionString());
    NewHouseholdItem n{roomId, householdId, "001", {QDate(2024, 1, 1), m("8"), m("8"), "", 0, ""}};
    // The screen's loaded list does not contain this row, so the refusal that follows has to come
    // from the stored data. The count of 1 confirms that no second row was written.
    ASSERT_TRUE(AddHouseholdItem(*other, n).done);
    EXPECT_EQ(confirm("2024-01-01"), QStringList({"001 水费已经存在，不能新增！"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE DH = '001'").toInt(), 1);
}

TEST_F(HouseholdStandardChangeTest, CorrectingCreatesTheRecordThenKeepsItsChanges)
{
    addStandard(householdId, "01", "2023-01-01", "100", 0);
    auto s = open();
    s->Check1->setChecked(true);
    s->Check1_Click();
    select(*s, 1);
    s->Text1[0]->setText("2023-1-5");
    s->Command5_Click();
    // The join finds a row only if the correction both created a record and stored its TZ_ID in
    // the standard.
    const auto created = db().queryOne("SELECT t.* FROM WYDJ w JOIN WYZJ_TZ t ON w.TZ_ID = t.TZ_ID");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->text("TZ_SM"), "新增");
    EXPECT_EQ(created->text("TZ_LX"), "01");
    // The grid keeps the date as typed, while the table receives it in the padded form 2023-01-05.
    EXPECT_EQ(s->Grid1->textMatrix(1, Frm收费标准更改::CDate), "2023-1-5");
    EXPECT_EQ(db().scalar("SELECT StDate FROM WYDJ").toString(), "2023-01-05");

    struct Case {
        const char* standard;
        const char* change;
    };
    // Stored TZ_JE 100 and change 20: to 110 the change becomes |20 − (100 − 110)|, to 90 |20 − 10|.
    for (const Case& c : {Case{"110", "30"}, Case{"90", "10"}}) {
        // Puts the record back to 100 and 20 before each case; otherwise the second would start
        // from the 110 and 30 left by the first.
        exec("UPDATE WYZJ_TZ SET TZ_JE = 100, TZ_BZJETZS = 20");
        s->Text1[1]->setText(c.standard);
        s->Command5_Click();
        // Later corrections update the existing record instead of adding another.
        EXPECT_EQ(count("WYZJ_TZ"), 1);
        EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_BZJETZS FROM WYZJ_TZ")), m(c.change)) << c.standard;
        EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_JE FROM WYZJ_TZ")), m(c.standard));
    }
}

TEST_F(HouseholdStandardChangeTest, DeletionKeepsARecordOtherHouseholdsShare)
{
    const qint64 shared = addRoomStandard(roomId, "01", "100");
    const qint64 other = addHousehold(roomId, "前户", "迁出");
    // Two households point to one adjustment record, so deleting one household's standard must
    // leave the record for the other.
    addStandard(other, "01", "2020-01-01", "100", 0, shared);
    addStandard(householdId, "01", "2023-01-01", "100", 0, shared);
    const qint64 sole = addRoomStandard(roomId, "02", "30");
    addStandard(householdId, "02", "2023-01-01", "30", 0, sole);

    auto s = open();
    s->Check1->setChecked(true);
    s->Check1_Click();
    // One answer for each of the two deletions below.
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);
    select(*s, 1);
    s->Command3_Click();
    EXPECT_EQ(messages_.texts().value(0), "是否要删除2023-01-01的01 物业费设置记录？");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE TZ_ID = ?", {shared}).toInt(), 1);
    // The remaining line is renumbered from 2 to 1 after the deletion.
    EXPECT_EQ(column(*s, Frm收费标准更改::CNumber), QStringList({"1"}));

    select(*s, 1);
    s->Command3_Click();
    // No other standard refers to this record, so it is removed together with its standard.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE TZ_ID = ?", {sole}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ?", {householdId}).toInt(), 0);
    EXPECT_EQ(s->Grid1->rows(), 1);
    // Deleting the last line resets the form: history is unticked, the mode is empty, and adding
    // an item is the action left open.
    EXPECT_FALSE(s->Check1->isChecked());
    EXPECT_EQ(s->mode(), "");
    EXPECT_FALSE(s->Command1->isEnabled());
    EXPECT_FALSE(s->Command4->isEnabled());
    EXPECT_TRUE(s->Command2->isEnabled());
}

TEST_F(HouseholdStandardChangeTest, TheHouseNatureQuestionOpensOneRetargetedScreen)
{
    RegisterChargesScreens();
    // ShowStandardChange is a hook that may be unset, so it is checked before being called.
    ASSERT_TRUE(ShowStandardChange);
    addStandard(householdId, "01", "2023-01-01", "100", 0);
    const qint64 room2 = addRoom("102", "50");
    const qint64 household2 = addHousehold(room2, "李四");
    addStandard(household2, "02", "2023-01-01", "30", 0);
    ShowStandardChange({roomId, householdId});
    // The second call must reuse the visible screen and point it at the new room and household,
    // not open another.
    ShowStandardChange({room2, household2});
    QList<Frm收费标准更改*> open;
    // The application's top-level widgets can include hidden or unrelated windows, so both the
    // type and the visibility are tested.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<Frm收费标准更改*>(w); s && s->isVisible()) open << s;
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->roomId(), room2);
    EXPECT_EQ(column(*open[0], Frm收费标准更改::CItem), QStringList({"02 停车费"}));
    open[0]->close();
}

TEST_F(HouseholdStandardChangeTest, ComingBackFromAnotherWindowReloadsButItsOwnBoxesDoNot)
{
    addStandard(householdId, "01", "2023-01-01", "100", 0);
    QMdiArea area;
    // Ownership passes to the MDI area through addSubWindow, so the screen is not deleted here.
    auto* s = new Frm收费标准更改;
    s->prepare({roomId, householdId});
    QMdiSubWindow* screen = area.addSubWindow(s);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    ActivateOnReturn(*s, [s] { s->Form_Activate(); });
    area.setActiveSubWindow(screen);
    s->Form_Activate();
    // The selection serves as a marker: a reload would set it back to -1, so index 0 after the
    // message box shows that none took place.
    s->Combo6->setListIndex(0);
    s->Text1[3]->setText("文9");
    // A box of its own changes nothing.
    messages_.answer(vb::vbOK);
    MsgBox("提示");
    EXPECT_EQ(s->Combo6->ListIndex(), 0);

    addStandard(householdId, "02", "2023-01-01", "30", 0);
    // Activation has to leave the screen first, since making the active window active again would
    // be no return.
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(screen);
    // The header plus two standards, the second one inserted while the screen was open. The reload
    // clears the item choice but keeps the typed document number.
    EXPECT_EQ(s->Grid1->rows(), 3);
    EXPECT_EQ(s->Combo6->ListIndex(), -1);
    EXPECT_EQ(s->Text1[3]->text(), "文9");
}
