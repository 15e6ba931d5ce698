// The parking adjustment screen's listings: a household's space from the household tree, a space
// of no household from the car-park tree.
#include "ParkingFixture.h"
#include "TestReceivableRows.h"
#include "platform/FlexGrid.h"

namespace {

// Each case inserts receivable rows, opens the screen and fills the grid, mostly by clicking a
// tree node, then reads the cells, row ids and messages back. The chosen charge item filters the
// listing, so a case calls chooseItem before the click unless it tests the missing choice. Every
// case starts from the rented space A 001 that SetUp adds, and rentKey names its node in the
// household tree.
class ParkingListingsTest : public ParkingFixture {
protected:
    void SetUp() override
    {
        ParkingFixture::SetUp();
        addHouseholdSpace();
    }
    // Starts at grid row 1 because row 0 is the header, which lines() leaves out of its count.
    QStringList gridColumn(int col) const
    {
        QStringList out;
        for (int r = 1; r <= lines(); ++r) out << cell(r, col);
        return out;
    }
};

TEST_F(ParkingListingsTest, HouseholdSpaceListsItsRowsByMonthLatestPaymentFirst)
{
    // The rows go in as early, late, unpaid, january, which is not the order expected below, so a
    // listing in insertion order would fail.
    const qint64 early = rentRow("202602", {{"ZJ_JE", "120.5"}, {"ZJ_SKRQ", "2026-02-10"}, {"ZJ_HM", "H1"},
                                            {"ZJ_DX", "壹佰贰拾圆伍角"}, {"收款方式", "现金"}, {"FWXZ_DH", "01"},
                                            {"ZJ_BZ", "差额"}, {"ZJ_JZRQ", "2026-02-28"}, {"ZJ_TZRQ", "2026-03-01"},
                                            {"ZJ_TKRQ", "2026-03-02"}, {"ZJ_BDRQ", "2026-03-03"},
                                            {"票据入库单编号", "B1"}, {"发票号码", "0007"}, {"备注", "不显示"}});
    IssueReceiptOfReceivables(db(), "B1", "0007", "2026-02-10 09:00:00");
    const qint64 late = rentRow("202602", {{"ZJ_JE", 100}, {"ZJ_SKRQ", "2026-02-20"}});
    const qint64 unpaid = rentRow("202602", {{"ZJ_JE", 100}, {"FWXZ_DH", "09"}});
    const qint64 january = rentRow("202601");
    // This row has another item and the next one another registration, registration + 1. Neither
    // may appear, which leaves four lines.
    rentRow("202601", {{"ZJ_LX", "001"}});
    receivable({{"ZH_ID", wang}, {"DJ_ID", registration + 1}, {"ZJ_LX", "P1"}, {"ZJ_CNY", "202601"}});

    frm停车应收帐款调整& w = open();
    chooseItem("P1");
    // Text left in the panel shows that a new listing clears it.
    w.Text1[0]->setText("leftover");
    click(w.TreeView1, rentKey());
    ASSERT_EQ(lines(), 4);
    EXPECT_EQ(gridColumn(0), QStringList({"1", "2", "3", "4"}));
    // Months ascend, so january leads although it was inserted last. Within 202602 the payment of
    // the 20th precedes that of the 10th, and the row without a payment date closes the month.
    const std::vector<qint64> ids{january, late, early, unpaid};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(w.MSFlexGrid1->rowData(r), ids[size_t(r - 1)]) << r;
    QStringList row;
    for (int c = 1; c < 19; ++c) row << cell(3, c);
    EXPECT_EQ(row, QStringList({"", "202602", "H1", "120.5", "2026-02-10", "壹佰贰拾圆伍角", "现金", "住宅", "差额",
                                "2026-02-28", "2026-03-01", "2026-03-02", "2026-03-03", "2026-02-10 09:00:00", "B1",
                                "0007", "车库:A 车位:001 车牌:沪A1", "01"}));
    // Null shows empty; a nature missing from the list keeps its code in the hidden column.
    EXPECT_EQ(cell(1, 4), "");
    EXPECT_EQ(cell(4, 8), "");
    EXPECT_EQ(cell(4, 18), "09");
    EXPECT_EQ(w.Text1[0]->text(), "");
    EXPECT_EQ(w.registrationId(), registration);
    EXPECT_EQ(w.householdId(), wang);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ParkingListingsTest, ColumnSeventeenDescribesTheRegistrationOrTheOwnedSpace)
{
    // rent() takes the car park and number as strings, so the update sets both to NULL afterwards
    // to get a registration with nothing to describe.
    const qint64 bare = rent("B", QString(), {wang});
    exec("UPDATE 车位申请登记表 SET 车库编号 = NULL, 车位编号 = NULL WHERE 登记ID = ?", {bare});
    const qint64 noPlate = rent("B", "02", {wang});
    const qint64 named = own(space("A", "010", "A区10号", wang), {wang});
    const qint64 unnamed = own(space("A", "011", QVariant(), wang), {wang});
    // The ownership names the household but the space row does not, and that alone empties the
    // description.
    const qint64 spaceOfNoHousehold = own(space("A", "012", "A区12号"), {wang});
    // One of the two ids is set in each case and the other is 0. A registration is described by
    // its car park's code (A), an owned space by the car park's name (地下车库).
    struct Case {
        qint64 ownedSpace;
        qint64 registration;
        QString description;
    } cases[] = {
        {0, registration, "车库:A 车位:001 车牌:沪A1"},
        {0, noPlate, "车库:B 车位:02"},
        {0, bare, ""},
        {named, 0, "车库:地下车库 车位:A区10号"},
        {unnamed, 0, "车库:地下车库"},
        {spaceOfNoHousehold, 0, ""},
    };
    frm停车应收帐款调整& w = open();
    chooseItem("P1");
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        // The id goes into DJ_ID for a registration and into CW_ID for an owned space, where it is
        // the id own() returned, not that of the space row.
        receivable({{"ZH_ID", wang}, {c.registration ? "DJ_ID" : "CW_ID", c.registration ? c.registration : c.ownedSpace},
                    {"ZJ_LX", "P1"}, {"ZJ_CNY", "202601"}});
        w.显示单据(wang, c.ownedSpace, c.registration);
        ASSERT_EQ(lines(), 1) << c.description.toStdString();
        EXPECT_EQ(cell(1, 17), c.description);
    }
}

TEST_F(ParkingListingsTest, NoItemListsNothingAndAOneCharacterItemIsListed)
{
    rentRow("202601", {{"ZJ_LX", "5"}});
    frm停车应收帐款调整& w = open();
    // Disabled by hand, so that the check below proves the click enables the button even when no
    // item is chosen and nothing is listed.
    w.SSCommand3->setEnabled(false);
    click(w.TreeView1, rentKey());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请选择收费项目!");
    EXPECT_EQ(messages_.shown()[0].style, 80);
    EXPECT_EQ(messages_.shown()[0].title, "停车应收帐款调整");
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(w.SSCommand3->isEnabled());

    chooseItem("5");
    click(w.TreeView1, rentKey());
    EXPECT_EQ(lines(), 1);
}

TEST_F(ParkingListingsTest, CarParkTreeListsASpaceOfNoHouseholdByMonth)
{
    space("A", "006");
    const qint64 loose = rent("A", "006", {QVariant(), "赵", "沪A9"});
    // Leaves ZH_ID out, so these rows are tied to the space by the registration alone.
    const auto looseRow = [&](const QString& month, const QString& item = "P1") {
        return receivable({{"DJ_ID", loose}, {"ZJ_LX", item}, {"ZJ_CNY", month}});
    };
    const qint64 feb1 = looseRow("202602");
    const qint64 jan = looseRow("202601");
    const qint64 feb2 = looseRow("202602");
    looseRow("202601", "001");

    frm停车应收帐款调整& w = open();
    w.Option2->click();
    // No item: the message, and nothing listed.
    click(w.TreeView3, QString("D%1").arg(loose));
    // This tree's message has no closing exclamation mark, unlike the household tree's.
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目"}));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);

    chooseItem("P1");
    // A household's space is listed first so that the next click has a household id to reset to 0.
    click(w.TreeView1, rentKey());
    EXPECT_EQ(w.householdId(), wang);
    click(w.TreeView3, QString("D%1").arg(loose));
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(w.householdId(), 0);
    EXPECT_EQ(w.registrationId(), registration);   // kept for the household tree
    const std::vector<qint64> ids{jan, feb1, feb2};
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(w.MSFlexGrid1->rowData(r), ids[size_t(r - 1)]);
    // All three lines share one text. It has full-width colons and the car park's name, unlike the
    // household tree's, and <> is empty because space 006 has no name.
    EXPECT_EQ(gridColumn(17), QStringList(3, "车库：地下车库 车位：006<> 车牌：沪A9 赵"));

    // A car park or a group lists nothing.
    for (const char* key : {"KA", "CA DJ", "WA CQ"}) {
        // The first of these clicks finds three lines in the grid, so it also shows that the old
        // listing is removed.
        click(w.TreeView3, key);
        EXPECT_EQ(w.MSFlexGrid1->rows(), 1) << key;
    }
    EXPECT_EQ(messages_.shown().size(), 1u);
}

TEST_F(ParkingListingsTest, ColumnsWidenAndNeverNarrow)
{
    rentRow("202601", {{"ZJ_BZ", "一段很长很长很长很长很长很长很长很长的说明"}});
    frm停车应收帐款调整& w = open();
    chooseItem("P1");
    const int start = w.MSFlexGrid1->colWidth(9);
    click(w.TreeView1, rentKey());
    const int wide = w.MSFlexGrid1->colWidth(9);
    EXPECT_GT(wide, start);
    // Shortens the stored text so that the second listing would need less width than the first.
    exec("UPDATE WYZJ SET ZJ_BZ = '短'");
    click(w.TreeView1, rentKey());
    EXPECT_EQ(cell(1, 9), "短");
    EXPECT_EQ(w.MSFlexGrid1->colWidth(9), wide);
    EXPECT_EQ(w.MSFlexGrid1->colWidth(18), 0);
}

} // namespace
