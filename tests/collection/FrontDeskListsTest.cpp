/*
 * Sets up one building with a household and one garage with a rented and an owned space, adds
 * receivables to WYZJ, and checks how they appear in MSFlexGrid1. A list is opened by clicking the
 * household's or the parking entry's tree node, and the expectations then read grid columns as
 * text, with column 9 carrying ZJ_ID to identify the rows. The window is held by the fixture:
 * openHousehold() reuses it and openParking() replaces it, which decides what carries over between
 * two lists in one test.
 */
#include "FrontDeskFixture.h"

#include "platform/Clock.h"
#include "shell/ReceivableSplitHandOff.h"

class FrontDeskListsTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        // The blanks around the name are deliberate: they affect the item order, and the grid text
        // has to come out without the leading one.
        item("01", " 物业费 ");
        item("02", "水费");
        item("03", "车位费");
        item("04", "旧项目", "5101", "2020-01-01");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        garage("G1", "一号库");
        s7 = space("G1", "7", "A区");
        reg = registration("G1", "7", "沪A1", "赵");
        owned = ownedSpace(s7, "周", 100, "沪Q9");
    }
    void openHousehold()
    {
        // A second call keeps the window and repeats only the household click, so a test can see
        // what that click resets. The building is clicked first because its household nodes are
        // not in the tree until then.
        if (!w) {
            w = open();
            choose(*w, "01 一号管理处");
            w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        }
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
    }
    void openParking(const QString& key)
    {
        w = open();
        choose(*w, "01 一号管理处");
        w->Option3[1]->setChecked(true);
        w->Option3_Click(1);
        // The key's first letter tells the kind of entry: D with a registration's id, Q with an
        // owned space's id.
        w->TreeView2->clickNode(w->TreeView2->findNode(key));
    }
    QStringList ids(const QList<qint64>& list)
    {
        QStringList out;
        for (qint64 id : list) out << QString::number(id);
        return out;
    }
    std::vector<int> colouredRows(int col)
    {
        std::vector<int> rows;
        for (int row = 1; row < w->MSFlexGrid1->rows(); ++row)
            if (w->MSFlexGrid1->cellBackColor(row, col) == vbRgb(249, 243, 214)) rows.push_back(row);
        return rows;
    }

    qint64 b = 0, r = 0, h = 0, s7 = 0, reg = 0, owned = 0;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskListsTest, OnlyOpenReceivablesAreListed)
{
    // Each row belongs to the household and, through DJ_ID, to the rented space as well, so a
    // single receivable tests both lists. They differ in two cases: a lease (ZL_ID) keeps a row
    // out of the household's list, and an adjustment date (ZJ_TZRQ) keeps it out of the parking
    // list.
    struct Case {
        const char* what;
        const char* extra;
        bool household;   // listed for the household
        bool parking;     // listed for the rented space
    } cases[] = {
        {"open", "", true, true},
        {"paid", "ZJ_SKRQ = '2024-01-05'", false, false},
        {"receipt without date", "发票号码 = 'A001'", false, false},
        {"settled", "ZJ_JZRQ = '2024-01-05'", false, false},
        {"billed to a lease", "ZL_ID = 5", false, true},
        {"adjusted", "ZJ_TZRQ = '2024-01-05'", true, false},
        {"future month", "ZJ_CNY = '209912'", true, true},
        {"unknown item", "ZJ_LX = '99'", false, false},
        {"retired item", "ZJ_LX = '04'", true, true},
    };
    QList<qint64> forHousehold, forParking;
    for (const Case& c : cases) {
        const qint64 id = receivable(h, "02", "202401", "10", c.extra);
        exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {reg, id});
        if (c.household) forHousehold << id;
        if (c.parking) forParking << id;
    }
    receivable(h + 1, "02", "202401", "10");   // another household's
    openHousehold();
    QStringList listed = column(*w->MSFlexGrid1, 9);
    // Both sides are sorted as text, since this test is about which rows are listed and not about
    // their order.
    listed.sort();
    QStringList expected = ids(forHousehold);
    expected.sort();
    EXPECT_EQ(listed, expected);

    openParking(QStringLiteral("D%1").arg(reg));
    listed = column(*w->MSFlexGrid1, 9);
    listed.sort();
    expected = ids(forParking);
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(FrontDeskListsTest, RowTextsAndAmountsInPlainForm)
{
    const qint64 a = receivable(h, "01", "202401", "120");
    const qint64 c = receivable(h, "01", "202402", "120.5");
    const qint64 d = receivable(h, "01", "202403", "33.3333");
    exec("UPDATE WYZJ SET 备注 = '补收' WHERE ZJ_ID = ?", {a});
    openHousehold();
    // Without the split screen the split cells stay empty.
    EXPECT_EQ(column(*w->MSFlexGrid1, 6), QStringList({"", "", ""}));
    ShowReceivableSplit = [](const ReceivableSplitRequest&) {};
    w->ReloadPayer();
    // The hook is global, so it is taken away again; left in place, it would fill the split cells
    // in later tests that expect them empty.
    ShowReceivableSplit = nullptr;
    ASSERT_EQ(w->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(column(*w->MSFlexGrid1, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 2), QStringList({"物业费  ", "物业费  ", "物业费  "}));
    // Amounts carry neither padding zeros nor rounding: 120 has no decimals and 33.3333 keeps all
    // four.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"120", "120.5", "33.3333"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 5), QStringList({"5101", "5101", "5101"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 6), QStringList({"…", "…", "…"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 7), QStringList({"补收", "", ""}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 8), QStringList({"01", "01", "01"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 9), ids({a, c, d}));
    EXPECT_FALSE(w->IsSelectedRow(1));
    // An unselected row shows Image1 in column 1. Equal cache keys mean the same pixmap, with no
    // need to compare pixels.
    EXPECT_EQ(w->MSFlexGrid1->cellPicture(1, 1).cacheKey(), w->Image1->pixmap().cacheKey());
}

TEST_F(FrontDeskListsTest, ParkingDescriptionsWithMissingParts)
{
    const qint64 unnamed = space("G1", "8", QVariant());
    const qint64 regUnnamed = registration("G1", "8", "沪B2", "钱");
    // Neither garage GX nor its space 9 is set up. The description then shrinks to its fixed
    // characters, and even the plate 沪C3 is missing from it. Space 999 below is the same case for
    // an owned space.
    const qint64 regNoGarage = registration("GX", "9", "沪C3", "孙");
    const qint64 ownedGone = ownedSpace(999, "无车位", 100);
    exec("UPDATE 车位申请登记表 SET 车位名称 = '甲位' WHERE 登记ID = ?", {reg});
    struct Case {
        const char* column;
        qint64 id;
        const char* remark;
    } cases[] = {
        {"DJ_ID", reg, "一号库  甲位(沪A1)"},
        {"DJ_ID", regUnnamed, "一号库  8(沪B2)"},
        {"DJ_ID", regNoGarage, "  ()"},
        {"CW_ID", owned, "一号库 第7车位(A区)"},
        {"CW_ID", ownedGone, " 第车位()"},
    };
    int month = 1;
    for (const Case& c : cases) {
        // A month for each case, 202401 to 202405, keeps the rows in the order of the table,
        // because rows of one item are listed by month.
        const qint64 id = receivable(h, "03", QStringLiteral("2024%1").arg(month++, 2, 10, QChar('0')), "50");
        exec(QStringLiteral("UPDATE WYZJ SET %1 = ?, 备注 = '不显示' WHERE ZJ_ID = ?").arg(c.column), {c.id, id});
    }
    Q_UNUSED(unnamed);
    openHousehold();
    QStringList expected;
    for (const Case& c : cases) expected << c.remark;
    // In the household's list the parking description takes the place of the row's own remark, so
    // 不显示 must not appear.
    EXPECT_EQ(column(*w->MSFlexGrid1, 7), expected);

    exec("UPDATE WYZJ SET 备注 = '月租' WHERE DJ_ID = ?", {reg});
    openParking(QStringLiteral("D%1").arg(reg));
    // The parking list does show the row's remark, after garage, space and plate. It gives the
    // space's number 7 even though the registration now carries the name 甲位.
    EXPECT_EQ(column(*w->MSFlexGrid1, 7), QStringList({"车库:G1 车位:7 车牌:沪A1 月租"}));
    openParking(QStringLiteral("Q%1").arg(owned));
    EXPECT_EQ(column(*w->MSFlexGrid1, 7), QStringList({"车库:G1 车位:7 车牌:沪Q9 不显示"}));
}

TEST_F(FrontDeskListsTest, OrdersAndBanding)
{
    receivable(h, "02", "202402", "1");   // 水费
    // The amounts serve as row labels. By code point 物 (U+7269) comes after 水 (U+6C34), so it is
    // the stored leading blank that puts this item first.
    receivable(h, "01", "202401", "2");   // 物业费
    receivable(h, "03", "202403", "3");   // 车位费
    receivable(h, "01", "202403", "4");
    receivable(h, "03", "202401", "5");
    openHousehold();
    // By item: 物业费 (stored with blanks) < 水费 < 车位费 as text; groups alternate.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"2", "4", "1", "5", "3"}));
    // Three item groups fill rows 1-2, 3 and 4-5. The first and third are coloured, from column 1
    // on, and the number column stays plain.
    EXPECT_EQ(colouredRows(1), std::vector<int>({1, 2, 4, 5}));
    EXPECT_EQ(colouredRows(9), std::vector<int>({1, 2, 4, 5}));
    EXPECT_TRUE(colouredRows(0).empty());

    w->Option1[1]->setChecked(true);
    w->Option1_Click(1);
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"2", "5", "1", "4", "3"}));
    // By month, neighbouring rows here all differ in item. The colour falls on rows 2 and 4, so
    // the first row is plain, unlike in the item order.
    EXPECT_EQ(colouredRows(2), std::vector<int>({2, 4}));
}

TEST_F(FrontDeskListsTest, ParkingRowsFallenDueAreColouredMonthFirst)
{
    // The colouring depends on the current month, so the clock is fixed before the window opens.
    // With June 2024, 202405 and 202406 have fallen due and 202407 has not.
    FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    for (const char* month : {"202407", "202406", "202405"}) {
        const qint64 id = receivable(QVariant(), "03", month, "300");
        exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {reg, id});
    }
    const qint64 water = receivable(QVariant(), "02", "202406", "9");
    exec("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?", {reg, water});
    openParking(QStringLiteral("D%1").arg(reg));
    EXPECT_EQ(column(*w->MSFlexGrid1, 3), QStringList({"202405", "202406", "202406", "202407"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 2), QStringList({"车位费  ", "水费  ", "车位费  ", "车位费  "}));
    EXPECT_EQ(colouredRows(2), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(colouredRows(9), std::vector<int>({1, 2, 3}));
    EXPECT_TRUE(colouredRows(1).empty());
}

TEST_F(FrontDeskListsTest, ColumnsOnlyGrow)
{
    const qint64 id = receivable(h, "01", "202401", "1");
    exec("UPDATE WYZJ SET 备注 = ? WHERE ZJ_ID = ?", {QString(120, QChar(u'长')), id});
    const qint64 r2 = room(b, "102");
    const qint64 h2 = household(r2, "李四");
    receivable(h2, "01", "202401", "1");
    openHousehold();
    const int wide = w->MSFlexGrid1->colWidth(7);
    EXPECT_GT(wide, 5000);
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r2).arg(h2)));
    EXPECT_EQ(w->MSFlexGrid1->rows(), 2);
    // The second household has no remark, yet the column keeps the width that the 120 characters
    // gave it.
    EXPECT_EQ(w->MSFlexGrid1->colWidth(7), wide);
    // The item code and the id are filled in but stay hidden, so widening to fit the text must
    // pass over these two columns.
    EXPECT_EQ(w->MSFlexGrid1->colWidth(8), 0);
    EXPECT_EQ(w->MSFlexGrid1->colWidth(9), 0);
}

TEST_F(FrontDeskListsTest, DueRowsTickedAndUntickedThroughTheClick)
{
    FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    receivable(h, "01", "202405", "10");
    receivable(h, "01", "202406", "20");
    receivable(h, "01", "202407", "40");
    openHousehold();
    w->Combo2->setListIndex(1);   // 不记录票据信息
    // Row 3 (not due) selected by hand, row 1 too: ticking adds only row 2.
    for (int row : {3, 1}) {
        // The click handler works on the grid's current cell, so row and column are set before it
        // is called.
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    w->Check1->setChecked(true);
    w->Check1_Click();
    EXPECT_TRUE(w->IsSelectedRow(1) && w->IsSelectedRow(2) && w->IsSelectedRow(3));
    // 10 + 20 + 40: row 1 was already selected and must not be toggled off by the tick.
    EXPECT_EQ(w->Text1[0]->text(), "70.00");
    w->Check1->setChecked(false);
    w->Check1_Click();
    // Unticking clears row 3 too, although it was selected by hand and is not due.
    EXPECT_TRUE(w->SelectedReceivables().empty());
    EXPECT_EQ(w->Text1[0]->text(), "0.00");

    // A new household click unticks the box; nothing due: ticking changes nothing.
    exec("UPDATE WYZJ SET ZJ_CNY = '209901'");
    // Ticked without its handler, just to give the household click something to reset.
    w->Check1->setChecked(true);
    openHousehold();
    EXPECT_FALSE(w->Check1->isChecked());
    w->Check1->setChecked(true);
    w->Check1_Click();
    EXPECT_TRUE(w->SelectedReceivables().empty());
}
