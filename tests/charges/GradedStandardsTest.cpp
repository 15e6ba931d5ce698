/*
 * Checks the arithmetic of shares and months, and the screen that keeps grades, their rates by
 * month and the breakdown of a rate into items. A test fills the tables and then calls open(),
 * which picks an estate and an item; selectGrade() loads the grade's rates into the list and the
 * breakdown of the chosen rate into the grid. Buttons are pressed through their handlers after the
 * text boxes are filled, and the outcome is compared in the grid, the messages and the tables.
 * Three tables take part: the grade with its current rate, the record of rates, and the breakdown
 * lines, tied together by grade code and month.
 */
#include "ChargesFixture.h"
#include "platform/FlexGrid.h"

#include "charges/GradedStandardData.h"
#include "charges/frm分等收费标准设置.h"

TEST(GradedStandardRules, ShareOfRateIsExactToEightDecimals)
{
    // The share is a percentage, amount / rate × 100, rounded at the eighth decimal: 2 / 3 gives
    // 66.66666667 and 1 / 3 gives 33.33333333. The sign is kept. A rate of zero, however many
    // decimals it is written with, yields no share.
    const struct {
        const char* amount;
        const char* rate;
        const char* share;   // empty: no share
    } cases[] = {{"25", "100", "25.00000000"}, {"1", "3", "33.33333333"},   {"2", "3", "66.66666667"},
                 {"-1", "3", "-33.33333333"},  {"0.1235", "1", "12.35000000"}, {"1", "1.25", "80.00000000"},
                 {"1", "0", ""},               {"1", "0.000", ""}};
    for (const auto& c : cases) {
        const auto share = ShareOfRate(*Money::parse(QString(c.amount)), *Decimal::parse(QString(c.rate)));
        EXPECT_EQ(share ? share->toString() : QString(), c.share) << c.amount << " on " << c.rate;
    }
}

TEST(GradedStandardRules, MonthsAreSixDigitsWithAMonthNotAbove12)
{
    // A month of 00 is accepted while 13 is refused, so a caller cannot take the result to be a
    // calendar month. Spaces are not trimmed, and a text of five digits is refused.
    const struct {
        const char* text;
        int month;   // 0: refused
    } cases[] = {{"202412", 202412}, {"202400", 202400}, {"202413", 0}, {"20241", 0},
                 {"2024a1", 0},      {"", 0},            {" 202401", 0}};
    for (const auto& c : cases) EXPECT_EQ(ParseMonth(c.text).value_or(0), c.month) << c.text;
}

// Adds estates, an account and graded items to the common fixture, with helpers that either write
// rows straight to the tables or work the screen as a user would.
class GradedStandardsScreenTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        // Estate 08 is marked commercial and 09 belongs to another department than 08, which gives
        // the test of the estate list something to leave out.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '商业管理处', 1, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '九号管理处', 0, 'D2')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510101', '保洁服务收入')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('101', '保洁费', '分等收费', '510101')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('102', '绿化费', '分等收费', '5101')");
        // No account is entered here for 9999, so this item must not be offered. In the item list
        // of the breakdown, index 0 is then 101 and index 1 is 102.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('103', '无科目', '分等收费', '9999')");
    }
    std::unique_ptr<frm分等收费标准设置> open(const QString& office = "07 七号管理处", const QString& item = "01 物业费")
    {
        auto s = std::make_unique<frm分等收费标准设置>();
        // Entries are found by their full displayed text, so a change in how the screen writes
        // them also breaks this helper.
        s->Combo1->setListIndex(s->Combo1->findText(office));
        s->Combo2->setListIndex(s->Combo2->findText(item));
        return s;
    }
    qint64 addGrade(const QString& office, const QString& code, const QString& item = "01",
                    const QVariant& rate = {}, const QVariant& start = {})
    {
        // A grade without a rate gets no precision either, which is the state of a freshly added
        // grade. The rate stored here is the grade's current one; it does not appear in the rate
        // list until addRate() has recorded it too.
        return db().insert("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 对应项目, 金额, 精度, 开始年月) "
                           "VALUES (?, ?, '名称', ?, '物业费', ?, ?, ?)",
                           {office, code, item, rate, rate.isNull() ? QVariant() : QVariant("角"), start});
    }
    void addRate(const QString& code, int month, const QString& rate)
    {
        exec("INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额, 精度) VALUES (?, ?, ?, '角')", {code, month, rate});
    }
    void addPart(const QString& code, int month, const QString& item, const QString& amount)
    {
        // The share is always 10, whatever the amount, so a test can tell a stored share from one
        // worked out anew. The name is 保洁费 even for item 102, which explains "102 保洁费" in the
        // expectations.
        exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月) "
             "VALUES (?, ?, '保洁费', '保洁服务收入', '510101', ?, 10, ?)",
             {code, item, amount, month});
    }
    static void selectGrade(frm分等收费标准设置& s, const QString& code)
    {
        // A node's text begins with the code, so the first word identifies the grade. With no
        // match nothing is clicked and the earlier selection stays.
        for (TreeNode* n : s.TreeView1->nodes())
            if (n->text().section(' ', 0, 0) == code) s.TreeView1_NodeClick(n);
    }
    static QStringList listEntries(const frm分等收费标准设置& s)
    {
        QStringList out;
        for (int i = 0; i < s.List1->ListCount(); ++i) out << s.List1->List(i);
        return out;
    }
    static QStringList gridColumn(const frm分等收费标准设置& s, int col)
    {
        QStringList out;
        // Row 0 is the header, so an empty breakdown gives an empty list.
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r) out << s.MSFlexGrid1->textMatrix(r, col);
        return out;
    }
    void newRate(frm分等收费标准设置& s, const QString& rate, const QString& month, bool keep, bool current)
    {
        // Opening the panel comes first and saving last, since saving reads the boxes and ticks
        // set in between. keep carries over the items of the selected rate, and current makes the
        // new rate the grade's own.
        s.Command9_Click();
        s.Text7->setText(rate);
        s.Text8->setText(month);
        s.Check1->setChecked(keep);
        s.Check2->setChecked(current);
        s.Command12_Click();
    }
};

TEST_F(GradedStandardsScreenTest, ListsTheResidentialEstatesOfTheDepartmentAndTheDailyItems)
{
    auto s = open();
    EXPECT_EQ(s->Combo1->ListCount(), 2);   // 07 and 09, not the commercial 08
    EXPECT_EQ(s->Combo2->List(0), "01 物业费");
    EXPECT_EQ(s->Combo3->ListCount(), 2);   // the graded item without an account is left out
    // Without this right the list shrinks to 07, although 09 is entered in 授权小区 for 1001.
    currentUser().gProjectAuditRight = false;
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '09')");
    // A second screen is needed, because the first one filled its list while the right was still
    // held.
    auto own = open();
    ASSERT_EQ(own->Combo1->ListCount(), 1);
    EXPECT_EQ(own->Combo1->List(0), "07 七号管理处");
}

TEST_F(GradedStandardsScreenTest, AddingAGradeChecksItsCodeAcrossEstatesAndItems)
{
    // One code is taken in another estate and the other under another item. Both must block a new
    // grade in 07 under item 01, since rates and breakdown lines refer to a grade by its code
    // alone.
    addGrade("09", "A1");
    addGrade("07", "B1", "02");
    auto s = open();
    EXPECT_FALSE(s->Frame1->isHidden()) << "no grades: the add panel shows at once";
    EXPECT_FALSE(s->Command2->isEnabled());

    const struct {
        const char* code;
        const char* name;
        const char* message;
    } refused[] = {{"  ", "一级", "请输入代号"},
                   {"C1", " ", "请输入名称"},
                   {"A1", "一级", "代号已经被使用，请输入新的编号"},
                   {"B1", "一级", "代号已经被使用，请输入新的编号"}};
    for (const auto& c : refused) {
        s->Text3->setText(c.code);
        s->Text4->setText(c.name);
        s->Command7_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.code;
        messages_.clear();
    }
    EXPECT_EQ(count("分等收费标准"), 2);

    // A code of blanks alone was refused above, but a leading blank in front of a real code is
    // kept: the row is found under ' C1', not 'C1'.
    s->Text3->setText(" C1");
    s->Text4->setText("一级");
    s->Command7_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(s->Frame1->isHidden());
    ASSERT_EQ(s->TreeView1->nodeCount(), 1);
    EXPECT_EQ(s->TreeView1->selectedNode(), nullptr);
    const auto row = db().queryOne("SELECT 管理处, 对应项目编号, 对应项目, 金额 FROM 分等收费标准 WHERE 代号 = ' C1'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("管理处"), "07");
    EXPECT_EQ(row->text("对应项目编号"), "01");
    EXPECT_EQ(row->text("对应项目"), "物业费");
    // A new grade has no rate until one is entered and made current.
    EXPECT_TRUE(row->isNull("金额"));

    // The database keeps a code unique too, whichever workstation inserts it.
    EXPECT_THROW(exec("INSERT INTO 分等收费标准 (管理处, 代号) VALUES ('07', 'A1')"), DbError);
    // A code already taken comes back as false here, while the plain insert above throws.
    EXPECT_FALSE(InsertGrade(db(), {0, "07", "A1", "x", "物业费", "01", {}, {}, {}}));
}

TEST_F(GradedStandardsScreenTest, DeletingAGradeKeepsItsRatesAndShowsTheAddPanelWhenNoneIsLeft)
{
    addGrade("07", "A1", "01", "1.2", "202401");
    addRate("A1", 202401, "1.2");
    addPart("A1", 202401, "101", "0.5");
    auto s = open();
    EXPECT_TRUE(s->Frame1->isHidden());
    selectGrade(*s, "A1");
    EXPECT_EQ(s->Text2->text(), "1.2");
    EXPECT_EQ(s->Label1[6]->text(), "计算精度：角");
    EXPECT_EQ(s->List1->ListIndex(), 0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);

    // The answer has to be queued before the click, since the question is asked inside the
    // handler.
    messages_.answer(vb::vbYes);
    s->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除A1 名称分等收费标准?"}));
    EXPECT_EQ(s->TreeView1->nodeCount(), 0);
    EXPECT_FALSE(s->Frame1->isHidden());
    EXPECT_EQ(s->List1->ListCount(), 0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_FALSE(s->Command6->isEnabled());
    EXPECT_EQ(count("分等收费标准"), 0);
    // Deleting removes the grade's own row only. Its rate record and breakdown line stay in the
    // tables, though the screen no longer lists them.
    EXPECT_EQ(count("分等收费标准记录"), 1);
    EXPECT_EQ(count("分等收费标准明细"), 1);
}

TEST_F(GradedStandardsScreenTest, ANewRateIsCheckedThenRecordedWithItsCarriedItems)
{
    addGrade("07", "A1", "01", "1.2", "202401");
    addRate("A1", 202401, "1.2");
    // This older line belongs to an earlier month than the selected rate, so carrying items over
    // must not bring in a second 101.
    addPart("A1", 202301, "101", "0.5");
    addPart("A1", 202401, "101", "0.6");
    addPart("A1", 202401, "102", "0.6");
    auto s = open();

    // No grade is selected yet, and that is checked before anything is written.
    newRate(*s, "1.5", "202501", true, false);
    EXPECT_EQ(messages_.texts(), QStringList({"请先选择分等收费标准代号"}));
    EXPECT_EQ(count("分等收费标准记录"), 1);
    messages_.clear();

    selectGrade(*s, "A1");
    const struct {
        const char* rate;
        const char* month;
        const char* message;
    } refused[] = {{"", "202501", "请输入分等收费标准"}, {"1.5", "", "请输入开始年月"}, {"1.5", "202513", "开始年月的月份非法"}};
    // Each refusal comes with its own message and none of them leaves a rate behind; the count
    // after the loop is still 1.
    for (const auto& c : refused) {
        newRate(*s, c.rate, c.month, true, true);
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.month;
        messages_.clear();
    }
    EXPECT_EQ(count("分等收费标准记录"), 1);

    newRate(*s, "1.5", "202512", true, false);
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(listEntries(*s).last(), "202512 1.5  分");
    EXPECT_EQ(s->List1->ListIndex(), 1);
    EXPECT_EQ(s->Text2->text(), "1.5");
    // The items of 202401 are carried over, but their amounts and shares start at zero, because
    // 0.6 was a part of 1.2 and says nothing about the split of 1.5.
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColItem), QStringList({"101 保洁费", "102 保洁费"}));
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount), QStringList({"0.0000", "0.0000"}));
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColShare), QStringList({"0.00000000", "0.00000000"}));
    EXPECT_TRUE(s->Picture1->isHidden());
    // Not made current: the grade keeps its rate and selecting it again picks the old one.
    EXPECT_EQ(GradeByCode(db(), "A1")->startMonth, "202401");
    selectGrade(*s, "A1");
    EXPECT_EQ(s->List1->ListIndex(), 0);

    // A rate of 0 and a month of 00 are both accepted: the rate box must be filled, not positive,
    // and the month follows the rule tested above.
    newRate(*s, "0", "202600", false, true);
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1) << "without carrying, the rate starts with no breakdown";
    const auto grade = GradeByCode(db(), "A1");
    EXPECT_EQ(grade->startMonth, "202600");
    EXPECT_EQ(grade->rate->toPlainString(), "0");
    EXPECT_EQ(grade->precision, "分");
    EXPECT_EQ(count("分等收费标准记录"), 3);
}

TEST_F(GradedStandardsScreenTest, ANewRateLandsWholeOrNotAtAll)
{
    addGrade("07", "A1", "01", "1.2", "202401");
    // This grade already holds 1.5, which is what makes the later step collide on A1.
    addGrade("09", "Z9", "01", "1.5", "202401");
    addPart("A1", 202401, "101", "0.6");
    refuseDuplicates("分等收费标准", "金额");   // making 1.5 current on A1 fails last
    auto s = open();
    selectGrade(*s, "A1");
    newRate(*s, "1.5", "202501", true, true);
    ASSERT_EQ(messages_.shown().size(), 1u);
    // The rate record and the carried line are written before the step that fails. The counts of 0
    // and 1 show that they were rolled back with it.
    EXPECT_EQ(count("分等收费标准记录"), 0);
    EXPECT_EQ(count("分等收费标准明细"), 1);
    EXPECT_EQ(GradeByCode(db(), "A1")->startMonth, "202401");
}

TEST_F(GradedStandardsScreenTest, BreakdownRowsTakeTheirShareOfTheChosenRate)
{
    // A rate of 3 gives shares that do not end, so the rounding at the eighth decimal shows in the
    // grid and in the table.
    addGrade("07", "A1", "01", "3", "202401");
    addRate("A1", 202401, "3");
    auto s = open();
    selectGrade(*s, "A1");
    // With no breakdown lines yet the screen starts in add mode, so a line can be saved without
    // pressing the add button.
    EXPECT_EQ(s->Command2->text(), "取消添加");
    EXPECT_TRUE(s->Command3->isEnabled());
    EXPECT_EQ(s->Label1[18]->text(), "0.0000");
    EXPECT_EQ(s->Label1[19]->text(), "0");

    auto add = [&](int item, const QString& amount, const QString& cancel = "") {
        // The same button enters and leaves add mode, so it is pressed only while it reads 添加.
        // Pressing it in an open add mode would cancel that mode.
        if (s->Command2->text() == "添加") s->Command2_Click();
        s->Combo3->setListIndex(item);
        s->Text1->setText(amount);
        s->Text6->setText(cancel);
        s->Command3_Click();
    };
    add(0, "1");
    EXPECT_EQ(s->Text5->text(), "") << "the add mode was open from the start, not entered through 添加";
    EXPECT_EQ(messages_.texts(), QStringList({"开始年月的月份非法"}));
    messages_.clear();
    s->Text5->setText("202401");
    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(s->Command2->text(), "添加");
    add(1, "0.1235");
    add(0, "-1", "202412");
    EXPECT_TRUE(messages_.shown().empty());
    // The third line is cancelled from 202412 but is still listed under its rate. The shares are 1
    // / 3, 0.1235 / 3 and -1 / 3 as percentages, and the totals below keep their signs: 1 + 0.1235
    // - 1 = 0.1235.
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount), QStringList({"1.0000", "0.1235", "-1.0000"}));
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColShare),
              QStringList({"33.33333333", "4.11666667", "-33.33333333"}));
    // The month was typed for the first line alone. For the other two, entering add mode filled in
    // the month of the chosen rate.
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColMonth), QStringList({"202401", "202401", "202401"}));
    EXPECT_EQ(s->Label1[18]->text(), "0.1235");
    EXPECT_EQ(s->Label1[19]->text(), "4.11666667");
    auto stored = [&](int gridRow) {
        const qint64 id = s->MSFlexGrid1->textMatrix(gridRow, frm分等收费标准设置::ColId).toLongLong();
        // Looks the line up in the database by the id in the grid, so grid and table can be
        // compared. A line not in force in 202401 comes back as an empty row.
        for (const BreakdownRow& b : BreakdownInForce(db(), "A1", 202401))
            if (b.id == id) return b;
        return BreakdownRow();
    };
    EXPECT_EQ(stored(1).share.toString(), "33.33333333");
    EXPECT_EQ(stored(2).amount.format(4), "0.1235");
    EXPECT_EQ(stored(2).itemName, "绿化费");
    EXPECT_EQ(stored(2).accountCode, "5101");
    EXPECT_FALSE(stored(1).cancelMonth) << "an empty 取消年月 is stored as Null";
    EXPECT_EQ(stored(3).cancelMonth, 202412);
    EXPECT_EQ(stored(3).share.toString(), "-33.33333333");

    // Editing the clicked row; refusals leave grid and table as they were.
    s->MSFlexGrid1->setRow(2);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(s->Combo3->Text(), "102 绿化费");
    EXPECT_EQ(s->Text1->text(), "0.1235");
    // Zero and an empty box share one message, while text that does not parse names itself in the
    // message. Amounts take at most four decimals, so 0.12345 is refused where 0.1235 was
    // accepted. A letter O or a unit behind the number is not cut off but refused.
    const struct {
        const char* amount;
        const char* month;
        const char* cancel;
        const char* message;
    } refused[] = {{"0", "202401", "", "请输入金额"},
                   {"", "202401", "", "请输入金额"},
                   {"abc", "202401", "", "金额“abc”不是金额，请重新输入！"},
                   {"0.12345", "202401", "", "金额“0.12345”不是金额，请重新输入！"},
                   {"2O", "202401", "", "金额“2O”不是金额，请重新输入！"},
                   {"2.5元", "202401", "", "金额“2.5元”不是金额，请重新输入！"},
                   {"2", "2024-1", "", "开始年月的月份非法"},
                   {"2", "202401", "202413", "取消年月的月份非法"}};
    for (const auto& c : refused) {
        s->Text1->setText(c.amount);
        s->Text5->setText(c.month);
        s->Text6->setText(c.cancel);
        s->Command3_Click();
        EXPECT_EQ(messages_.texts(), QStringList({c.message})) << c.amount << c.month << c.cancel;
        messages_.clear();
    }
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount)[1], "0.1235");
    EXPECT_EQ(stored(2).amount.format(4), "0.1235");

    // Cells and the rate box altered behind the screen's back: the share is of the chosen rate, the
    // row written is the listed one, and a click shows the row as listed.
    s->Text2->setText("0");
    for (int r = 1; r < s->MSFlexGrid1->rows(); ++r) {
        // With row 1's id in all rows, a write that trusted the cell would change the wrong line.
        // The check through stored(2) also relies on the screen writing the proper id back into
        // row 2 after saving.
        s->MSFlexGrid1->setTextMatrix(r, frm分等收费标准设置::ColId, QString::number(stored(1).id));
        s->MSFlexGrid1->setTextMatrix(r, frm分等收费标准设置::ColAmount, "abc");
    }
    s->Text1->setText("2");
    s->Text5->setText("202401");
    s->Text6->clear();
    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColShare)[1], "66.66666667");
    EXPECT_EQ(stored(2).share.toString(), "66.66666667");
    EXPECT_EQ(stored(2).amount.format(4), "2.0000");
    EXPECT_EQ(s->Label1[18]->text(), "2.0000");
    // Row 1 still has "abc" in its amount cell, so 1.0000 can only come from the rows the screen
    // keeps for itself.
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(s->Text1->text(), "1.0000");
    s->MSFlexGrid1->setRow(2);
    s->MSFlexGrid1_Click();

    // 全部取消 refuses a missing month, then cancels every row shown in one batch.
    s->Text6->clear();
    s->Command13_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入正确的取消年月"}));
    messages_.clear();
    s->Text6->setText("202506");
    s->Command13_Click();
    // The third line already had 202412 as its cancel month. It is overwritten like the others,
    // not skipped.
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColCancel), QStringList({"202506", "202506", "202506"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 分等收费标准明细 WHERE 取消年月 = 202506").toInt(), 3);

    // Deleting renumbers the rows after it; deleting the last leaves the header and zero totals.
    for (int left = 3; left > 0; --left) {
        s->MSFlexGrid1->setRow(1);
        s->MSFlexGrid1_Click();
        messages_.answer(vb::vbYes);
        s->Command4_Click();
        EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColNumber).size(), left - 1);
        if (left > 1) { EXPECT_EQ(s->MSFlexGrid1->textMatrix(1, frm分等收费标准设置::ColNumber), "1"); }
    }
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s->Label1[18]->text(), "0.0000");
    EXPECT_EQ(s->Label1[19]->text(), "0");
    EXPECT_EQ(count("分等收费标准明细"), 0);
}

TEST_F(GradedStandardsScreenTest, OnARateWithRowsAddingWaitsForARowClick)
{
    addGrade("07", "A1", "01", "100", "202401");
    addRate("A1", 202401, "100");
    // Two rates recorded for one month are both listed. Breakdown lines are tied to code and
    // month, so the two entries share them.
    addRate("A1", 202401, "100");
    addPart("A1", 202401, "101", "25");
    auto s = open();
    selectGrade(*s, "A1");
    EXPECT_EQ(listEntries(*s).size(), 2);
    EXPECT_EQ(s->Command2->text(), "添加");
    EXPECT_FALSE(s->Command3->isEnabled());
    EXPECT_TRUE(s->Command13->isEnabled());
    s->Command2_Click();
    EXPECT_EQ(s->Command2->text(), "取消添加");
    EXPECT_EQ(s->Text5->text(), "202401");
    EXPECT_EQ(s->Text1->text(), "0");
    // Add mode is on, but saving stays off until a row has been clicked once. That click leaves
    // add mode and loads the row, and only entering add mode again allows saving.
    EXPECT_FALSE(s->Command3->isEnabled());
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(s->Command2->text(), "添加");
    EXPECT_EQ(s->Text1->text(), "25.0000");
    s->Command2_Click();
    EXPECT_TRUE(s->Command3->isEnabled());
    s->Combo3->setListIndex(1);
    s->Text1->setText("50");
    s->Command3_Click();
    // The existing line keeps its stored 10, although 25 of 100 would be 25. Only the line just
    // saved gets a computed share, 50 of 100.
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColShare), QStringList({"10.00000000", "50.00000000"}))
        << "a stored share shows as stored";
    s->List1->setListIndex(1);   // the second rate of that month shows the same breakdown
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount), QStringList({"25.0000", "50.0000"}));
}

TEST_F(GradedStandardsScreenTest, CancelledRowsOfTheRateStayListedForCorrection)
{
    addGrade("07", "A1", "01", "100", "202401");
    addRate("A1", 202401, "100");
    addRate("A1", 202402, "100");
    addPart("A1", 202401, "101", "25");
    addPart("A1", 202401, "102", "30");
    addPart("A1", 202402, "101", "40");
    // Item 102 is cancelled in a month before its own start, so it is in force in no month at all.
    // The screen must list it all the same, or nobody could correct it.
    exec("UPDATE 分等收费标准明细 SET 取消年月 = 202312 WHERE 项目编号 = '102'");
    auto s = open();
    selectGrade(*s, "A1");
    ASSERT_EQ(listEntries(*s).size(), 2);
    // The rate is chosen explicitly because the cancel button acts on the lines shown. With 202401
    // selected these are the lines of 25 and 30, and the one of 40 must stay as it is.
    s->List1->setListIndex(0);
    s->Text6->setText("202401");
    s->Command13_Click();   // cancelled in the rate's own month

    s->List1->setListIndex(1);
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount), QStringList({"40.0000"}));
    s->List1->setListIndex(0);
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColAmount), QStringList({"25.0000", "30.0000"}));
    EXPECT_EQ(gridColumn(*s, frm分等收费标准设置::ColCancel), QStringList({"202401", "202401"}));
    EXPECT_EQ(s->Command2->text(), "添加") << "a rate with cancelled rows does not open in add mode";
    // Cancelled lines still count towards the total shown: 25 + 30.
    EXPECT_EQ(s->Label1[18]->text(), "55.0000");

    // A cancelled row is corrected in place: its cancellation taken back.
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(s->Text6->text(), "202401");
    // An empty cancel month takes the cancellation back.
    s->Text6->clear();
    s->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // Three lines as before, so the save changed the row instead of adding one. The two without a
    // cancel month are this one and the line of 202402.
    EXPECT_EQ(count("分等收费标准明细"), 3);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 分等收费标准明细 WHERE 取消年月 IS NULL").toInt(), 2);
}

TEST_F(GradedStandardsScreenTest, AZeroRateGivesNoShare)
{
    addGrade("07", "A1", "01", "0", "202401");
    addRate("A1", 202401, "0");
    auto s = open();
    selectGrade(*s, "A1");
    // The rate has no lines, so the screen is already in add mode and the save handler can be
    // called at once.
    s->Combo3->setListIndex(0);
    s->Text1->setText("2");
    s->Text5->setText("202401");
    s->Command3_Click();
    // The share cannot be divided out of a zero rate, so the line is refused as a whole and not
    // stored with an empty share.
    EXPECT_EQ(messages_.texts(), QStringList({"分等收费标准为0，不能计算比例"}));
    EXPECT_EQ(count("分等收费标准明细"), 0);
}
