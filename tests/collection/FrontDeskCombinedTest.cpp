/*
 * Checks collecting from several payers at once, through the household panel with List5 and the
 * parking panel with List1. Opening a panel starts a new list with the payer shown, tree clicks
 * then append to it, and confirming fills MSFlexGrid1 with the open receivables of the listed ids.
 * Households may repeat in their list while parking payers may not, and a parking list keeps to
 * one kind, remembered in the tag of Picture5. Several tests set a grid's row count by hand
 * beforehand, so that a grid left alone can be told from one that was cleared.
 */
#include "FrontDeskFixture.h"

#include "collection/frontdesk/ControlTag.h"

class FrontDeskCombinedTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        // The blanks around the name are deliberate data: the receivables grid is expected to show
        // the item untrimmed.
        item("01", " 物业费 ");
        item("02", "水费");
        b = building("甲路1");
        r1 = room(b, "101", "室");
        h1 = household(r1, "王一");
        r2 = room(b, "102", "室");
        h2 = household(r2, "李二");
        garage("G1", "一号库");
        s7 = space("G1", "7", "A区");
        s8 = space("G1", "8", "B区");
        reg7 = registration("G1", "7", "沪A1", "赵");
        reg8 = registration("G1", "8", "沪A2", "钱");
        // The first row of 车位产权, as reg7 is the first of 车位申请登记表, so the two ids are the same
        // number; the parking list test asserts this and builds on it.
        owned7 = ownedSpace(s7, "周", 100, "沪Q9");
        w = open();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    }
    void clickHousehold(qint64 room, qint64 household)
    {
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(room).arg(household)));
    }
    void parkingKind()
    {
        // setChecked does not emit clicked, so the handler has to be called as well.
        w->Option3[1]->setChecked(true);
        w->Option3_Click(1);
    }
    void clickParking(const QString& key) { w->TreeView2->clickNode(w->TreeView2->findNode(key)); }
    // Joins text and id of an entry with #, so one comparison covers what the cashier sees and
    // what the confirming button works with.
    QStringList entries(const ListBox& list)
    {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i) + '#' + list.ItemData(i).toString();
        return out;
    }
    // Gives the rows whose cell in this column has the band colour, counted from 1 because row 0
    // is the heading; two coloured rows at the top come back as 1 and 2.
    std::vector<int> colouredRows(int col)
    {
        std::vector<int> rows;
        for (int row = 1; row < w->MSFlexGrid1->rows(); ++row)
            if (w->MSFlexGrid1->cellBackColor(row, col) == vbRgb(249, 243, 214)) rows.push_back(row);
        return rows;
    }
    QString id(qint64 value) { return QString::number(value); }

    qint64 b = 0, r1 = 0, h1 = 0, r2 = 0, h2 = 0, s7 = 0, s8 = 0, reg7 = 0, reg8 = 0, owned7 = 0;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskCombinedTest, HouseholdPanelCollectsTheShownHouseholdAndTreeChoices)
{
    EXPECT_FALSE(w->Command11->isEnabled());
    clickHousehold(r1, h1);
    EXPECT_TRUE(w->Command11->isEnabled());
    // Added after the household was clicked, so the payer is reloaded to bring it into the grid.
    // That gives the panel's opening something to clear, down to the heading row.
    receivable(h1, "01", "202401", "10");
    w->ReloadPayer();
    w->Text1[0]->setText("10.00");
    w->Text4->show();

    w->Command11->click();
    EXPECT_FALSE(w->Picture3->isHidden());
    EXPECT_EQ(entries(*w->List5), QStringList({"甲路1号101室 王一#" + id(h1)}));
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(w->Text1[0]->text(), "0");
    EXPECT_TRUE(w->Text4->isHidden());

    // Tree choices append, the same household twice; the details keep the household shown.
    clickHousehold(r2, h2);
    clickHousehold(r2, h2);
    EXPECT_EQ(entries(*w->List5), QStringList({"甲路1号101室 王一#" + id(h1), "甲路1号102室 李二#" + id(h2),
                                               "甲路1号102室 李二#" + id(h2)}));
    EXPECT_EQ(w->Text2[1]->text(), "王一");
    EXPECT_EQ(w->mSession.chosen().householdId, h1);

    // "退出" keeps the list; the next opening starts a new one with the household shown.
    w->Command14->click();
    EXPECT_TRUE(w->Picture3->isHidden());
    EXPECT_EQ(w->List5->ListCount(), 3);
    w->Command11->click();
    EXPECT_EQ(entries(*w->List5), QStringList({"甲路1号101室 王一#" + id(h1)}));
    // The same button closes a panel that is open.
    w->Command11->click();
    EXPECT_TRUE(w->Picture3->isHidden());

    // With no household shown the panel opens empty and the grids stay.
    w->Combo3_Click();
    // A cleared grid would come back to 1 row, so finding 3 afterwards shows it was not touched.
    w->MSFlexGrid2->setRows(3);
    w->Command11->click();
    EXPECT_EQ(w->List5->ListCount(), 0);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 3);
}

TEST_F(FrontDeskCombinedTest, CombinedFillListsEveryHouseholdsOpenRowsOnce)
{
    item("03", "车位费");
    exec("UPDATE 车位申请登记表 SET 车位名称 = '甲位' WHERE 登记ID = ?", {reg8});
    // No room has the id 9999 here, so this household has no address to join; its receivable must
    // be missing from the combined rows.
    const qint64 lone = household(9999, "无房");
    const qint64 plain = receivable(h2, "01", "202401", "10");
    const qint64 first = receivable(h1, "01", "202401", "33.3333", "备注 = '补'");
    const qint64 rented = receivable(h1, "03", "202402", "50", QStringLiteral("DJ_ID = %1, 备注 = '月租'").arg(reg7));
    const qint64 named = receivable(h2, "03", "202403", "50", QStringLiteral("DJ_ID = %1").arg(reg8));
    const qint64 ownedRow = receivable(h2, "03", "202404", "60", QStringLiteral("CW_ID = %1").arg(owned7));
    // An adjustment date does not take a row out of the combination, although the payment history
    // leaves such a row out.
    const qint64 adjusted = receivable(h1, "02", "202405", "7", "ZJ_TZRQ = '2024-01-01'");
    // One column set on one row at a time, so a condition dropped from the query shows up as one
    // extra row in the grid.
    for (const char* extra : {"ZJ_SKRQ = '2024-01-05'", "发票号码 = 'A1'", "ZJ_JZRQ = '2024-01-05'", "ZL_ID = 3",
                              "ZJ_LX = '99'"})
        receivable(h1, "02", "202401", "1", extra);
    receivable(lone, "01", "202401", "1");
    receivable(QVariant(), "01", "202401", "1");

    clickHousehold(r1, h1);
    w->Command11->click();
    clickHousehold(r2, h2);
    // The second entry for h2 must not list its receivables twice: the grid is expected to hold
    // six different ids.
    clickHousehold(r2, h2);
    // Put into the list by hand, since the clicks here go through rooms of the building. It makes
    // the fourth entry counted at the end.
    w->List5->AddItem("无房", lone);
    w->Command12->click();

    EXPECT_TRUE(w->Picture3->isHidden());
    // Ordered by item code, then month, then address: both 01 rows are of 202401, so room 101
    // precedes 102, and the 03 rows follow by month 202402, 202403, 202404.
    EXPECT_EQ(column(*w->MSFlexGrid1, 9),
              QStringList({id(first), id(plain), id(adjusted), id(rented), id(named), id(ownedRow)}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 2), QStringList({" 物业费 ", " 物业费 ", "水费", "车位费", "车位费", "车位费"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"33.3333", "10", "7", "50", "50", "60"}));
    // The remark comes first in 【】, then address and name, then the space in brackets. A rented
    // space shows its name if it has one, as 甲位 does, and otherwise its number 7; an owned one
    // shows number and name together.
    EXPECT_EQ(column(*w->MSFlexGrid1, 7), QStringList({"【补】甲路1号101室王一", "甲路1号102室李二", "甲路1号101室王一",
                                                      "【月租】甲路1号101室王一[一号库  7(沪A1)]",
                                                      "甲路1号102室李二[一号库  甲位(沪A2)]",
                                                      "甲路1号102室李二[一号库 第7(A区)]"}));
    EXPECT_EQ(column(*w->MSFlexGrid1, 8), QStringList({"01", "01", "02", "03", "03", "03"}));
    // The id column has no width but its text can still be read, which is how the rows are
    // identified above.
    EXPECT_EQ(w->MSFlexGrid1->colWidth(9), 0);
    // Equal cache keys mean the cell shows the very pixmap of Image1, with no comparison of
    // pixels.
    EXPECT_EQ(w->MSFlexGrid1->cellPicture(1, 1).cacheKey(), w->Image1->pixmap().cacheKey());
    EXPECT_EQ(w->Text1[0]->text(), "0");
    EXPECT_EQ(w->List5->ListCount(), 4);

    // Rows of every household can be selected together.
    w->Combo2->setListIndex(1);
    for (int row : {2, 1}) {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    EXPECT_EQ(w->SelectedReceivables().size(), 2u);
}

TEST_F(FrontDeskCombinedTest, BandingInBothOrdersAndTheOrderOptionsListTheCombinationAgain)
{
    // The amounts name the rows. h2 comes first both in the table and in the list, so the expected
    // 2, 1, 3 can come from neither insertion order nor list order.
    receivable(h2, "01", "202402", "1");
    receivable(h1, "01", "202402", "2");
    receivable(h1, "02", "202401", "3");
    clickHousehold(r2, h2);
    w->Command11->click();
    clickHousehold(r1, h1);
    w->Command12->click();
    // By item, month, then address: h1's row before h2's in the same month.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"2", "1", "3"}));
    // Columns 1 and 9 are both checked to show that the band spans the row, while the number
    // column 0 stays out of it.
    EXPECT_EQ(colouredRows(1), std::vector<int>({1, 2}));
    EXPECT_EQ(colouredRows(9), std::vector<int>({1, 2}));
    EXPECT_TRUE(colouredRows(0).empty());

    w->Option1[1]->setChecked(true);
    w->Option1_Click(1);
    // The order option lists the rows again with the panel already closed, so the confirmed
    // combination must still be known at that point.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"3", "2", "1"}));
    EXPECT_EQ(colouredRows(1), std::vector<int>({2}));

    // Every entry deleted: "确定" leaves the panel shown and the grid as it was.
    w->Command11->click();
    // The reopened panel holds one entry, the household shown, so a single deletion empties it.
    w->List5->setListIndex(0);
    w->Command13->click();
    w->Command13->click();   // nothing chosen: nothing removed
    EXPECT_EQ(w->List5->ListCount(), 0);
    // Opening the panel had cut the grid to its heading; 4 is set so that a confirmation that
    // wrongly refills or clears it would be noticed.
    w->MSFlexGrid1->setRows(4);
    w->Command12->click();
    EXPECT_FALSE(w->Picture3->isHidden());
    EXPECT_EQ(w->MSFlexGrid1->rows(), 4);
}

TEST_F(FrontDeskCombinedTest, ParkingListHoldsOneKindAndEachIdOnce)
{
    const qint64 s9 = space("G1", "9", "C区");
    const qint64 owned9 = ownedSpace(s9, "吴", 100, "沪Q8");
    // The last row puts owned7 into DJ_ID. As that number equals reg7, its 99 belongs to the
    // registration, and a query that mixed up the two columns would bring 99 or 30 into the wrong
    // list.
    for (auto [column, payer, amount] : {std::tuple{"DJ_ID", reg7, "10"}, std::tuple{"DJ_ID", reg8, "20"},
                                         std::tuple{"CW_ID", owned7, "30"}, std::tuple{"CW_ID", owned9, "40"},
                                         std::tuple{"DJ_ID", owned7, "99"}})
        receivable(QVariant(), "01", "202401", amount, QStringLiteral("%1 = %2").arg(column).arg(payer));
    parkingKind();
    // A garage node chosen: the panel opens empty and the grids stay.
    clickParking("KG1");
    w->MSFlexGrid2->setRows(2);
    w->Command21->click();
    EXPECT_EQ(w->List1->ListCount(), 0);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    w->Command21->click();

    clickParking(QStringLiteral("D%1").arg(reg7));
    w->Command21->click();
    EXPECT_EQ(entries(*w->List1), QStringList({"G1 一号库 7 沪A1 赵#" + id(reg7)}));
    EXPECT_EQ(TagOf(w->Picture5), "登记");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);

    clickParking(QStringLiteral("D%1").arg(reg8));
    clickParking(QStringLiteral("D%1").arg(reg8));
    // The owned space shares reg7's id number but is another kind: refused, not a duplicate.
    ASSERT_EQ(owned7, reg7);
    clickParking(QStringLiteral("Q%1").arg(owned7));
    EXPECT_EQ(messages_.texts(), QStringList({"列表中已存在相同的车位登记信息，请重新选择",
                                              "出租车位和产权车位不能合并收款，请重新选择"}));
    EXPECT_EQ(messages_.shown().back().style, vb::vbInformation);
    EXPECT_EQ(messages_.shown().back().title, AppExeName());
    EXPECT_EQ(TagOf(w->Picture5), "登记");
    EXPECT_EQ(entries(*w->List1), QStringList({"G1 一号库 7 沪A1 赵#" + id(reg7), "G1 一号库 8 沪A2 钱#" + id(reg8)}));

    w->Command25->click();
    EXPECT_TRUE(w->Picture5->isHidden());
    // Registrations 7 and 8 bring 10 and 20, and 99 comes with reg7's number; the 30 under CW_ID
    // stays out.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"10", "20", "99"}));

    // A list emptied by "删除" takes the other kind.
    w->Command21->click();
    w->List1->setListIndex(0);
    w->Command24->click();
    clickParking(QStringLiteral("Q%1").arg(owned9));
    EXPECT_EQ(TagOf(w->Picture5), "产权");
    w->Command25->click();
    // The owned space's 40 alone: the registrations' amounts must not linger after the list
    // changed its kind.
    EXPECT_EQ(column(*w->MSFlexGrid1, 4), QStringList({"40"}));
    w->Command21->click();
    w->Command23->click();
    EXPECT_TRUE(w->Picture5->isHidden());
}
