/*
 * Checks the fee standards of a room, from the arithmetic up to the editor that stores them. The
 * plain tests cover rounding, the information line and the number rules without a database. The
 * fixture then seeds accounts, fee items, graded standards and one room of area 100, and drives
 * the editor by calling its handlers as a user's clicks and keys would. Standards a case needs are
 * inserted before the editor is opened, because activation loads them. Results are read from both
 * the grid and WYZJ_TZ, since the two must agree while the grid is never the source of what is
 * stored.
 */
#include "DbFixture.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "register/RegisterData.h"
#include "register/RegisterNumbers.h"
#include "register/RoomStandards.h"
#include "register/frm室数据输入New.h"

TEST(RoomStandards, MonthlyAmountRoundsHalfAwayFromZeroByPrecision)
{
    struct Case { const char* area; const char* rate; const char* precision; const char* expected; };
    // 元, 角 and 分 keep 0, 1 and 2 decimals. An exact half moves away from zero on both sides: 1.25
    // becomes 1.3 and -0.125 becomes -0.13. The area is read by its leading number, so 80.5平方米 at
    // 2.3 gives 185.15, and an empty area counts as 0.
    const Case cases[] = {
        {"100", "1.25", "角", "125.0"},
        {"33.33", "1.5", "元", "50"},      // 49.995
        {"1.25", "1", "角", "1.3"},
        {"0.125", "1", "分", "0.13"},
        {"-0.125", "1", "分", "-0.13"},
        {"80.5平方米", "2.3", "分", "185.15"},
        {"", "1.25", "分", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        const auto amount = GradedMonthlyAmount(QString::fromUtf8(c.area), *Money::parse(QString::fromUtf8(c.rate)), QString::fromUtf8(c.precision));
        ASSERT_TRUE(amount);
        // Formatting uses the decimals of the same precision, which keeps the trailing zero in
        // 125.0.
        EXPECT_EQ(amount->format(*PrecisionDecimals(QString::fromUtf8(c.precision))), c.expected);
    }
    // A precision that is not one of the known units gives no amount at all, rather than a default
    // rounding.
    EXPECT_FALSE(GradedMonthlyAmount(u"100", Money::fromInteger(1), "0"));
}

TEST(RoomStandards, InformationLine)
{
    GradedStandard s;
    s.itemCode = "101";
    s.itemName = "物业管理费";
    // The rate loses its trailing zeros in the line, while the monthly amount is passed as text
    // and printed as given.
    s.rate = *Money::parse(u"1.2500");
    EXPECT_EQ(GradedStandardInfoLine(s, "125.0"), "收费项目：101 物业管理费 标准：1.25元/月.平方米 每月应收：125.0");
}

TEST(RegisterNumbers, AreaRuleAndColumnChecks)
{
    struct Sum { const char* a; const char* b; const char* expected; };
    // The sum is exact in decimal, so 0.1 + 0.2 is 0.3. Each side counts by its leading number:
    // "abc" is 0, and 0 + 1.50 prints as 1.5. A number too large to handle, such as 1e400, gives
    // an empty text instead of a sum.
    for (const Sum& s : {Sum{"100", "20.5", "120.5"}, Sum{"0.1", "0.2", "0.3"}, Sum{"", "", "0"}, Sum{"12abc", "", "12"},
                         Sum{"abc", "1.50", "1.5"}, Sum{"-5", "3", "-2"}, Sum{"1e400", "1", ""}})
        EXPECT_EQ(AreaSumText(QString::fromUtf8(s.a), QString::fromUtf8(s.b)), s.expected) << s.a << " + " << s.b;

    // The strict reading needs the whole text to be a plain number of at most 14 integer digits
    // and 4 decimals. Spaces around it and trailing zeros are dropped.
    EXPECT_EQ(NumericColumnText(u" 12.50 "), "12.5");
    EXPECT_EQ(NumericColumnText(u"99999999999999.9999"), "99999999999999.9999");
    // These fail for a trailing letter, an exponent, a fifth decimal, a fifteenth integer digit,
    // and for having no digits.
    for (const char* bad : {"12a", "1e3", "1.00001", "100000000000000", "", "."})
        EXPECT_FALSE(NumericColumnText(QString::fromUtf8(bad))) << bad;

    EXPECT_EQ(LeadingNumberColumnText(u""), "0");
    EXPECT_EQ(LeadingNumberColumnText(u"12层"), "12");
    // The lenient reading rounds to 4 decimals where the strict one refuses.
    EXPECT_EQ(LeadingNumberColumnText(u"1.23456"), "1.2346");
    EXPECT_FALSE(LeadingNumberColumnText(u"123456789012345"));
    // The range is checked after rounding: this value has 14 integer digits, but rounding to 4
    // decimals carries it into a fifteenth.
    EXPECT_FALSE(LeadingNumberColumnText(u"99999999999999.99999"));
}

// Seeds the smallest set of tables the editor reads, and wraps its handlers in helpers so that
// cases read as user actions.
class RoomStandardsFrameTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '物业收入')");
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6002', '电梯收入')");
        // Each of the last three items breaks one condition for the pick list: 103 has ended, 104
        // names an account that does not exist, and 105 is not a daily charge. That leaves 101 at
        // list index 0 and 102 at index 1.
        const char* items[][5] = {
            {"101", "物业管理费", "日常收费", "6001", nullptr},
            {"102", "电梯费", "日常收费", "6002", nullptr},
            {"103", "停用费", "日常收费", "6001", "2020-01-01"},
            {"104", "无科目费", "日常收费", "9999", nullptr},
            {"105", "押金", "押金", "6001", nullptr},
        };
        for (auto& i : items)
            exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目, 终止日期) VALUES (?, ?, ?, ?, ?)",
                 {i[0], i[1], i[2], i[3], i[4] ? QVariant(i[4]) : QVariant()});
        // With the room's area of 100, A1 comes to 125.0 a month and A2 to 200.00. Their different
        // precisions show in the number of decimals.
        exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度) "
             "VALUES ('01', 'A1', '一级', '物业管理费', '101', 1.25, '角')");
        exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度) "
             "VALUES ('01', 'A2', '二级', '物业管理费', '101', 2, '分')");
        building_ = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '甲')", {}, "L_ID");
        room_ = db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, '101', 100)", {building_}, "S_ID");
    }

    // Writes the same amount to TZ_JE and TZ_BZJETZS, so a later edit can show which of the two it
    // changes. A history of 0 marks a current standard.
    qint64 addStandard(const QString& item, const QString& amount, const QVariant& history = 0)
    {
        return db().insert("INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_JE, TZ_BZJETZS, Histroy) VALUES (?, ?, ?, ?, ?)",
                           {room_, item, amount, amount, history}, "TZ_ID");
    }

    // The editor must be prepared before it is activated. The room list is read from the database
    // at this point, so changes to 室表 have to be made earlier.
    void open(frm室数据输入New& editor, bool canEdit = true)
    {
        editor.prepareForDashboard("甲", RoomsOfBuilding(db(), building_), 0, building_, "01", canEdit);
        editor.Form_Activate();
    }

    // Setting the row and column only moves the current cell; the handler call is what opens the
    // editor on it. Row 0 is the header.
    void click(frm室数据输入New& editor, int row, int col)
    {
        editor.MSFlexGrid1->setRow(row);
        editor.MSFlexGrid1->setCol(col);
        editor.MSFlexGrid1_Click();
    }

    static void enter(frm室数据输入New& editor)
    {
        int key = 13;
        editor.Text2_KeyPress(key);
    }

    // Starts at row 1 to leave the header out, so an empty grid gives an empty list.
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r) out << grid.textMatrix(r, col);
        return out;
    }

    // Counts past standards too, not just the ones the grid lists.
    int standards() { return db().scalar("SELECT COUNT(*) FROM WYZJ_TZ").toInt(); }

    // Pins the current day, which a new standard stores in TZ_TZRQ.
    FixedClock clock_{QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5))};
    qint64 building_ = 0;
    qint64 room_ = 0;
};

TEST_F(RoomStandardsFrameTest, ListsOnlyCurrentStandards)
{
    addStandard("101", "88.5");
    // A NULL history counts as current, like 0; only the row marked 1 below is left out.
    addStandard("102", "12", QVariant());
    addStandard("101", "70", 1);
    frm室数据输入New editor;
    open(editor);
    const FlexGrid& grid = *editor.MSFlexGrid1;
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(column(grid, 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(grid, 1), QStringList({"101 物业管理费", "102 电梯费"}));
    EXPECT_EQ(column(grid, 2), QStringList({"88.50", "12.00"}));
    EXPECT_EQ(column(grid, 3), QStringList({"物业收入", "电梯收入"}));
    EXPECT_EQ(column(grid, 5), QStringList({"101", "102"}));
    // Columns 5 and 6 carry the item code and TZ_ID for the row, and zero width keeps them out of
    // sight.
    EXPECT_EQ(grid.colWidth(5), 0);
    EXPECT_EQ(grid.colWidth(6), 0);
    EXPECT_EQ(editor.List2->ListCount(), 2);   // daily items in use that have an account
    EXPECT_EQ(editor.List2->List(1), "102 电梯费");
}

TEST_F(RoomStandardsFrameTest, AddingAStandardThroughTheItemListAndTheAmount)
{
    frm室数据输入New editor;
    open(editor);
    ASSERT_EQ(editor.MSFlexGrid1->rows(), 1);
    // With only the header present, a click must not open the cell editor.
    editor.MSFlexGrid1_Click();
    EXPECT_TRUE(editor.Text2->isHidden());

    editor.Command4_Click();
    EXPECT_EQ(editor.Command4->text(), "取消新增");
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(1, 0), "1");
    EXPECT_FALSE(editor.Command7->isHidden());
    // The item cell cannot be typed into; the item comes from the list opened by Command7.
    EXPECT_TRUE(editor.Text2->isReadOnly());
    editor.Command7_Click();
    EXPECT_FALSE(editor.List2->isHidden());
    // Choosing an entry fills the item and account cells, hides the list and moves on to the
    // amount, which can then be typed.
    editor.List2->setListIndex(1);
    EXPECT_TRUE(editor.List2->isHidden());
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(1, 1), "102 电梯费");
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(1, 4), "6002");
    EXPECT_EQ(editor.MSFlexGrid1->col(), 2);
    EXPECT_FALSE(editor.Text2->isReadOnly());
    editor.Text2->setText("36.8");
    // Enter in the amount cell saves the row at once, without the save button.
    enter(editor);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();

    const auto rows = db().query("SELECT * FROM WYZJ_TZ");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toLongLong("S_ID"), room_);
    EXPECT_EQ(rows[0].text("TZ_LX"), "102");
    EXPECT_EQ(rows[0].text("TZ_SM"), "新增");
    EXPECT_EQ(rows[0].text("TZ_TZRQ"), "2024-03-15");
    // Compared as Money, so the scale the database returns does not matter.
    EXPECT_EQ(Money::fromVariant(rows[0].value("TZ_JE")), Money::parse(u"36.8"));
    EXPECT_EQ(Money::fromVariant(rows[0].value("TZ_BZJETZS")), Money::parse(u"36.8"));
    EXPECT_EQ(rows[0].toInt("Histroy"), 0);
    // The new key goes into the hidden column straight after the insert.
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(1, 6), rows[0].text("TZ_ID"));

    // Ready for the next one; cancelling removes that empty row.
    ASSERT_EQ(editor.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(2, 0), "2");
    editor.Command4_Click();
    EXPECT_EQ(editor.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(editor.Command4->text(), "新增");

    // The same item can be picked again for the next row.
    editor.Command4_Click();
    editor.Command7_Click();
    editor.List2->setListIndex(1);
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(2, 1), "102 电梯费");
}

TEST_F(RoomStandardsFrameTest, SavingARowChecksItsAmountAndItem)
{
    // An item of -1 means that none is picked from the list.
    struct Case { const char* name; int item; const char* amount; QString message; };
    const Case cases[] = {
        {"zero", 0, "0", "请输入数据"},
        {"empty", 0, "", "请输入数据"},
        {"no item", -1, "10", "请输入数据"},
        {"not a number", 0, "12abc", "非法标准金额"},
        {"letters", 0, "abc", "非法标准金额"},
        {"more decimals than shown", 0, "12.345", "标准金额“12.345”最多只能有2位小数！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm室数据输入New editor;
        open(editor);
        editor.Command4_Click();
        if (c.item >= 0) {
            editor.Command7_Click();
            editor.List2->setListIndex(c.item);
        }
        // With no item picked nothing has moved the cursor to the amount, so the cell is selected
        // here for every case.
        click(editor, 1, 2);
        editor.Text2->setText(c.amount);
        messages_.clear();
        enter(editor);
        // Zero and empty count as missing data. Unlike the area boxes, an amount of 12abc is
        // refused rather than read as 12.
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        // After a refusal the row stays pending, so the user can correct it.
        EXPECT_EQ(editor.Command4->text(), "取消新增");
        EXPECT_EQ(standards(), 0);
    }
}

TEST_F(RoomStandardsFrameTest, EditingChangesOnlyTheAmount)
{
    const qint64 id = addStandard("101", "88.5");
    frm室数据输入New editor;
    open(editor);
    // Column 3 cannot be edited itself, so the click is moved to the amount in column 2.
    click(editor, 1, 3);   // an account column edits the amount
    EXPECT_EQ(editor.MSFlexGrid1->col(), 2);
    EXPECT_EQ(editor.Command4->text(), "新增");
    EXPECT_TRUE(editor.Command6->isEnabled());
    EXPECT_EQ(editor.Text2->text(), "88.50");
    editor.Text2->setText("90.1");
    enter(editor);
    const auto row = db().queryOne("SELECT TZ_JE, TZ_BZJETZS FROM WYZJ_TZ WHERE TZ_ID = ?", {id});
    EXPECT_EQ(Money::fromVariant(row->value("TZ_JE")), Money::parse(u"90.1"));
    // The base amount keeps its first value: an edit from 88.5 to 90.1 touches only TZ_JE.
    EXPECT_EQ(Money::fromVariant(row->value("TZ_BZJETZS")), Money::parse(u"88.5"));
    // Saving an edit opens no further row, whereas saving a new standard does.
    EXPECT_EQ(editor.MSFlexGrid1->rows(), 2);
    EXPECT_FALSE(editor.Command6->isEnabled());
}

TEST_F(RoomStandardsFrameTest, CellsAlteredBehindTheFrameChangeNothingStored)
{
    const qint64 first = addStandard("101", "88.5");
    const qint64 second = addStandard("102", "12");
    // Takes a snapshot of key, item and amount in key order, so one comparison covers both
    // standards.
    const auto stored = [this] {
        QStringList out;
        for (const auto& r : db().query("SELECT TZ_ID, TZ_LX, TZ_JE FROM WYZJ_TZ ORDER BY TZ_ID"))
            out << r.text("TZ_ID") + ' ' + r.text("TZ_LX") + ' ' + Money::fromVariant(r.value("TZ_JE"))->toString();
        return out;
    };
    frm室数据输入New editor;
    open(editor);
    const QStringList before = stored();
    FlexGrid& grid = *editor.MSFlexGrid1;
    // Makes a row look like the second standard, down to its hidden key. A save that read the
    // cells would put 999 on the wrong one.
    const auto tamper = [&](int row) {
        grid.setTextMatrix(row, 1, "102 电梯费");
        grid.setTextMatrix(row, 2, "999");
        grid.setTextMatrix(row, 5, "102");
        grid.setTextMatrix(row, 6, QString::number(second));
    };

    // A save without anything typed stores the row's own amount on its own standard.
    click(editor, 1, 2);
    tamper(1);
    editor.Command5_Click();
    EXPECT_EQ(stored(), before);

    // A refused amount leaves the row, and the cell editor keeps the text to correct.
    click(editor, 1, 2);
    // Three decimals are more than the grid shows, so the text is refused instead of rounded.
    editor.Text2->setText("90.123");
    messages_.clear();
    enter(editor);
    EXPECT_EQ(messages_.texts(), QStringList{"标准金额“90.123”最多只能有2位小数！"});
    EXPECT_FALSE(editor.Text2->isHidden());
    EXPECT_EQ(stored(), before);

    // Typing an amount writes it to the row's standard and redraws the row.
    tamper(1);
    editor.Text2->setText("90.1");
    messages_.clear();
    enter(editor);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(stored(), QStringList({QString::number(first) + " 101 90.10", QString::number(second) + " 102 12.00"}));
    // The redraw after the save replaces the altered 999 and key with the stored values.
    EXPECT_EQ(grid.textMatrix(1, 2), "90.10");
    EXPECT_EQ(grid.textMatrix(1, 6), QString::number(first));

    // A delete asks about and removes the row's own standard.
    click(editor, 1, 2);
    tamper(1);
    messages_.answer(vb::vbYes);
    editor.Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    // The question names item 101 although the altered cell reads 102.
    EXPECT_EQ(messages_.shown()[0].text, "是否要删除101 物业管理费收费标准?");
    EXPECT_EQ(stored(), QStringList({QString::number(second) + " 102 12.00"}));

    // A new row stores the item chosen from the list, whatever its cells say.
    editor.Command4_Click();
    editor.Command7_Click();
    editor.List2->setListIndex(0);
    // The delete left one row, so the new one is row 2. Its code and key cells are altered after
    // the item was picked, and the pick has to win.
    grid.setTextMatrix(2, 5, "102");
    grid.setTextMatrix(2, 6, QString::number(second));
    editor.Text2->setText("5");
    messages_.clear();
    enter(editor);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    // Everything except the second standard was deleted before, so the only other row is the one
    // just added.
    const auto added = db().queryOne("SELECT TZ_ID, TZ_LX, TZ_JE FROM WYZJ_TZ WHERE TZ_ID <> ?", {second});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text("TZ_LX"), "101");
    EXPECT_EQ(Money::fromVariant(added->value("TZ_JE")), Money::fromInteger(5));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT TZ_JE FROM WYZJ_TZ WHERE TZ_ID = ?", {second})),
              Money::fromInteger(12));
    EXPECT_EQ(grid.textMatrix(2, 6), added->text("TZ_ID"));
}

TEST_F(RoomStandardsFrameTest, DeletingAsksAndRenumbers)
{
    addStandard("101", "1");
    addStandard("102", "2");
    const qint64 third = addStandard("101", "3");
    frm室数据输入New editor;
    open(editor);
    click(editor, 2, 2);
    messages_.answer(vb::vbNo);
    editor.Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "是否要删除102 电梯费收费标准?");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(standards(), 3);

    messages_.answer(vb::vbYes);
    // The No kept row 2 selected, so the delete can be repeated without another click.
    editor.Command6_Click();
    EXPECT_EQ(standards(), 2);
    EXPECT_EQ(column(*editor.MSFlexGrid1, 0), QStringList({"1", "2"}));
    EXPECT_EQ(editor.MSFlexGrid1->textMatrix(2, 6), QString::number(third));
    // After a delete no row counts as selected, which is why the loop below clicks again each
    // time.
    EXPECT_FALSE(editor.Command6->isEnabled());

    for (int left = 2; left > 0; --left) {
        // Row 1 every time, because the remaining rows move up.
        click(editor, 1, 2);
        messages_.answer(vb::vbYes);
        editor.Command6_Click();
    }
    EXPECT_EQ(editor.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(standards(), 0);
}

TEST_F(RoomStandardsFrameTest, AGradedStandardGivesARoomWithoutStandardsItsFirst)
{
    frm室数据输入New editor;
    open(editor);
    // Index 0 is the empty choice, so A1 is at 1: 1.25 × 100 gives 125.0, which also becomes the
    // room's first stored standard.
    editor.Combo2->setListIndex(1);
    EXPECT_EQ(editor.lblGradedInfo->text(), "收费项目：101 物业管理费 标准：1.25元/月.平方米 每月应收：125.0");
    EXPECT_EQ(editor.gradedMonthlyAmount(), "125.0");
    auto rows = db().query("SELECT S_ID, TZ_LX, TZ_JE, TZ_BZJETZS, TZ_SM, TZ_TZRQ FROM WYZJ_TZ");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toLongLong("S_ID"), room_);
    EXPECT_EQ(rows[0].text("TZ_LX"), "101");
    EXPECT_EQ(Money::fromVariant(rows[0].value("TZ_JE")), Money::fromInteger(125));
    EXPECT_EQ(Money::fromVariant(rows[0].value("TZ_BZJETZS")), Money::fromInteger(125));
    EXPECT_EQ(rows[0].text("TZ_SM"), "新增");
    EXPECT_EQ(editor.MSFlexGrid1->rows(), 2);

    editor.Combo2->setListIndex(2);
    EXPECT_TRUE(editor.lblGradedInfo->text().endsWith("标准：2元/月.平方米 每月应收：200.00"));
    // The room now has a standard, so choosing A2 updates the information line and stores nothing.
    EXPECT_EQ(standards(), 1);
    editor.Combo2->setListIndex(0);
    EXPECT_EQ(editor.lblGradedInfo->text(), "");

    // While a new room is being entered the choice only informs.
    exec("DELETE FROM WYZJ_TZ");
    editor.Command9_Click();
    // The monthly amount follows the area typed for the new room: 1.25 × 10 = 12.5.
    editor.Text1[4]->setText("10");
    editor.Combo2->setListIndex(1);
    EXPECT_TRUE(editor.lblGradedInfo->text().endsWith("每月应收：12.5"));
    EXPECT_EQ(standards(), 0);
}

TEST_F(RoomStandardsFrameTest, ReadOnlyWhileEditingIsNotAllowed)
{
    addStandard("101", "88.5");
    frm室数据输入New editor;
    open(editor, false);
    EXPECT_EQ(editor.MSFlexGrid1->cellBackColor(1, 1), vbRgb(230, 230, 232));
    EXPECT_FALSE(editor.Command4->isEnabled());
    EXPECT_FALSE(editor.Command5->isEnabled());
    EXPECT_FALSE(editor.Command6->isEnabled());
    click(editor, 1, 2);
    EXPECT_TRUE(editor.Text2->isHidden());
    EXPECT_FALSE(editor.Command6->isEnabled());
    // Without standards, the room is in the very state where a graded choice would store one. In
    // read-only mode the choice must neither store nor fill the information line.
    exec("DELETE FROM WYZJ_TZ");
    editor.Form_Activate();
    editor.Combo2->setListIndex(1);
    EXPECT_EQ(editor.lblGradedInfo->text(), "");
    EXPECT_EQ(standards(), 0);
}
