// The collection summary screen driven through its controls: its lists and defaults, the
// statistic into the grid, the drill-down button, the detail frame, the print and export texts,
// and the office scope read again at each run.
#include "CollectionFixture.h"
#include "platform/FlexGrid.h"

#include "data/access/AccessGrantData.h"
#include "reports/collection_summary/frm收款汇总表.h"
#include "shell/ExcelExportHandOff.h"

namespace {

// Drives the form by calling its click handlers directly and reading its grids back as text. A
// test seeds receipts and payments, opens the form, ticks offices and items, and runs
// Command1_Click(0) to fill the summary grid. The current row of that grid then decides what
// Command2_Click lists in the detail grid, so a run and a setRow must come before it. Message
// boxes are collected in messages_, and the signed-in user is shared state that the base fixture
// sets anew for each test.
class CollectionScreenTest : public CollectionFixture {
protected:
    // The base comes first, since it creates the offices and the user. The grants go in as 40, 30,
    // 10, so a list in insertion order would not pass the office test.
    void SetUp() override
    {
        CollectionFixture::SetUp();
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '40')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '30')");
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '10')");
    }
    // The form starts with both dates on the fixed clock's day, 2023-10-20, while the fixture's
    // payments default to 2023-10-05. Without this range a run would miss them.
    std::unique_ptr<frm收款汇总表> open()
    {
        auto s = std::make_unique<frm收款汇总表>();
        s->DTPicker1->setDate({2023, 10, 1});
        s->DTPicker2->setDate({2023, 10, 9});
        return s;
    }
    static QStringList Entries(const ListBox& l)
    {
        QStringList texts;
        for (int i = 0; i < l.ListCount(); ++i) texts << l.List(i);
        return texts;
    }
    static void Tick(frm收款汇总表& s, const QStringList& entries)
    {
        // Each entry once: the first of an office listed twice.
        QStringList left = entries;
        // Sets each entry on or off, so a second call replaces the earlier ticks. removeOne
        // succeeds once per wanted text, which leaves the repeated "10 十号苑" unticked.
        for (int i = 0; i < s.List1->ListCount(); ++i) s.List1->setSelected(i, left.removeOne(s.List1->List(i)));
        // Ticks the whole item tree, so even Tick with no offices passes the check for missing
        // items.
        s.Check2->setChecked(true);
        s.Check2_Click();
    }
    // Each grid row's texts of the given columns, "|"-joined.
    static QStringList Rows(const FlexGrid& g, std::initializer_list<int> cols)
    {
        QStringList rows;
        // Row 0 is the header, so a grid without data gives an empty list.
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c : cols) cells << g.textMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
};

TEST_F(CollectionScreenTest, OfficesOfTheDepartmentByCodeAsTextThenTheGrantsAndEveryOfficeWithTheRight)
{
    auto s = open();
    // "10" before "9"; granted 10 listed again, commercial 30 never.
    EXPECT_EQ(Entries(*s->List1), QStringList({"10 十号苑", "9 九号苑", "10 十号苑", "40 四十号苑"}));
    // With the right, the list spans the departments and no longer repeats office 10. Commercial
    // 30 stays out, mixed 20 is in, and "9" still sorts last as text.
    currentUser().gProjectAuditRight = true;
    s->FillOffices();
    EXPECT_EQ(Entries(*s->List1), QStringList({"10 十号苑", "20 二十号苑", "40 四十号苑", "9 九号苑"}));
}

TEST_F(CollectionScreenTest, ItemTreeDefaultsAndTicks)
{
    // Built without open(), which would overwrite the default dates checked below.
    auto s = std::make_unique<frm收款汇总表>();
    QStringList nodes;
    for (TreeNode* n : s->TreeView1->nodes()) nodes << n->key() + " " + n->text();
    EXPECT_EQ(nodes, QStringList({"L水电 水电", "X03 水费【2023-06-30】", "L物业 物业", "X01 物业费", "X02 停车费"}));
    EXPECT_EQ(s->Combo2->Text(), "选择全部");
    // The entry for all methods plus the two in the table.
    EXPECT_EQ(s->Combo2->ListCount(), 3);
    EXPECT_EQ(s->Combo4->Text(), "不分部门统计");
    EXPECT_EQ(s->DTPicker1->date(), QDate(2023, 10, 20));
    EXPECT_EQ(s->DTPicker2->date(), QDate(2023, 10, 20));

    TreeNode* category = s->TreeView1->findNode("L物业");
    category->setChecked(true);
    s->TreeView1_NodeCheck(category);
    EXPECT_TRUE(s->TreeView1->findNode("X02")->checked());
    TreeNode* item = s->TreeView1->findNode("X01");
    item->setChecked(false);
    s->TreeView1_NodeCheck(item);
    // Ticks pass down from a category to its items but not back up, so a ticked category does not
    // prove that its items are all ticked.
    EXPECT_TRUE(category->checked());
    s->Check2->setChecked(true);
    s->Check2_Click();
    EXPECT_TRUE(s->TreeView1->findNode("L水电")->checked());
}

TEST_F(CollectionScreenTest, TheStatisticFillsRowsSubtotalsAndATotal)
{
    // The receipt names no office, only department D1. Its lines also leave paid receivables
    // carrying its number, and those must not be added again: office 10 shows 110.00 from the
    // receipt, not 220.00.
    addReceipt({.number = "0001", .lines = {{"01", "100.00", "6.00"}, {"02", "10.00"}}});
    // Paid without a receipt, so it forms a line of its own and reaches only office 10, through
    // the household's building.
    payHousehold({.amount = "20.005"});
    auto s = open();
    Tick(*s, {"10 十号苑", "9 九号苑"});
    s->Command1_Click(0);
    // Office 9 shares its department's receipts; the numbering runs through subtotals and total.
    EXPECT_EQ(Rows(*s->MSFlexGrid1, {0, 1, 2, 3, 4, 5, 6, 8}),
              QStringList({"1|十号苑|物业|物业费|20.01|0.00|20.01|10 01", "2|十号苑|物业|物业费|100.00|6.00|94.00|10 01",
                           "3|十号苑|物业|停车费|10.00|0.00|10.00|10 02", "4|小计|||130.01|6.00|124.01|",
                           "5|九号苑|物业|物业费|100.00|6.00|94.00|9 01", "6|九号苑|物业|停车费|10.00|0.00|10.00|9 02",
                           "7|小计|||110.00|6.00|104.00|", "8|合计|||240.01|12.00|228.01|"}));
    EXPECT_EQ(s->StatusBar1->panelText(7), "统计结束！");
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(4, 1), vbRgb(0xE0, 0xE0, 0xE0));
    // The hidden column holds the office and item codes of a data row, such as "10 01", and is
    // empty on subtotals and the total.
    EXPECT_EQ(s->MSFlexGrid1->colWidth(8), 0);
    EXPECT_TRUE(s->MSFlexGrid1->mergeCol(1) && s->MSFlexGrid1->mergeCol(2) && !s->MSFlexGrid1->mergeCol(3));

    // Nothing ticked: header only, no total.
    Tick(*s, {});
    s->Command1_Click(0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
}

TEST_F(CollectionScreenTest, ARunIsRefusedForAReversedRangeOrWithoutItems)
{
    auto s = open();
    s->DTPicker1->setDate({2023, 10, 10});
    s->Command1_Click(0);
    s->DTPicker1->setDate({2023, 10, 1});
    // The range is checked before the items: nothing was ticked in the first run either, yet that
    // one complained about the dates.
    s->Command1_Click(0);   // no item ticked
    // Fatal, because the lines below index both messages.
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.texts(), QStringList({"收款日期起始日期不能大于终止日期，请重新选择！", "请选择收费项目！"}));
    EXPECT_EQ(messages_.shown()[0].style, 80);
    EXPECT_EQ(messages_.shown()[1].title, "提示");
}

TEST_F(CollectionScreenTest, TheDrillDownButtonSitsOnDataRowsOnly)
{
    addReceipt({.number = "0001", .lines = {{"01", "100.00"}}});
    auto s = open();
    s->MSFlexGrid1->setCol(7);
    s->MSFlexGrid1_Click();   // no rows: nothing
    EXPECT_TRUE(s->Command2->isHidden());
    Tick(*s, {"10 十号苑"});
    s->Command1_Click(0);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 4);   // data, 小计, 合计
    struct Case {
        int row, col;
        bool hidden;
    };
    // The order matters, as each click starts from the state the last one left. Row 1 shows the
    // button, and column 7 of the subtotal and total rows leaves it as it is. Column 3 then hides
    // it, and the same two rows leave it hidden.
    const std::vector<Case> cases = {{1, 7, false}, {2, 7, false}, {3, 7, false}, {1, 3, true}, {2, 7, true}, {3, 7, true}};
    for (const Case& c : cases) {
        s->MSFlexGrid1->setRow(c.row);
        s->MSFlexGrid1->setCol(c.col);
        s->MSFlexGrid1_Click();
        EXPECT_EQ(s->Command2->isHidden(), c.hidden) << c.row << "," << c.col;
    }
    s->MSFlexGrid1->setRow(1);
    s->MSFlexGrid1->setCol(7);
    s->MSFlexGrid1_Click();
    EXPECT_EQ(s->Command2->size(), s->MSFlexGrid1->cellRect(1, 7).size());
}

TEST_F(CollectionScreenTest, TheDetailListsTheRowAndItsExportIsNamedAfterTheOffice)
{
    // Consecutive months in the line's text are shown as a range, 202301-202303.
    addReceipt({.number = "0001", .lines = {{"01", "100.00", "6.00", "202301,202302,202303"}}});
    payHousehold({.amount = "20.00"});
    auto s = open();
    Tick(*s, {"10 十号苑"});
    s->Command1_Click(0);
    // Row 2 is the receipt's 100.00, yet the detail also lists the 20.00 paid without a receipt:
    // it goes by the row's office and item, not by the source of its amount.
    s->MSFlexGrid1->setRow(2);
    s->Command2_Click();
    EXPECT_FALSE(s->Frame3->isHidden());
    EXPECT_EQ(Rows(*s->MSFlexGrid2, {0, 1, 2, 3, 5, 6, 7, 8, 9}),
              QStringList({"1|||1号楼101室 陈一|202310-202310|20.00|20.00||2023-10-05",
                           "2|B1|0001|1号楼101 陈一|202301-202303|100.00|6.00|94.00|2023-10-05", "|合计||||120.00|26.00|94.00|"}));
    // Ends in a half-width exclamation mark, unlike the full-width one after a summary run.
    EXPECT_EQ(s->StatusBar1->panelText(7), "统计结束!");

    std::vector<ExcelExportRequest> requests;
    const auto keep = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    s->Command4_Click();
    s->Command1_Click(1);
    // Put back before the first assertion that can leave the test, since the replacement refers to
    // the local vector.
    ShowExcelExport = keep;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].mainTitle, "十号苑收款汇总明细统计");
    EXPECT_EQ(requests[0].sheetName, "收款汇总明细统计");
    EXPECT_EQ(requests[1].mainTitle, " 收款汇总统计表");
    EXPECT_EQ(requests[1].secondTitle, "日期范围:2023年10月01日至2023年10月09日");
    // The argument is the separator between the dates; the export uses 至.
    EXPECT_EQ(s->DateRangeText("-"), "日期范围:2023年10月01日-2023年10月09日");

    s->Command3_Click();
    EXPECT_TRUE(s->Frame3->isHidden());
    EXPECT_EQ(s->MSFlexGrid2->rows(), 1);
}

TEST_F(CollectionScreenTest, TheDetailKeepsItsOwnReceiptRulesAndListsNullPayersFirst)
{
    // Exchanged internally, with or without the invoice's number: never listed.
    addReceipt({.number = "0001", .lines = {{"01", "1.00"}}, .internalDate = "2023-10-06"});
    // The amounts in this test are powers of two, so a sum reveals its parts: the detail's 112 is
    // 16 + 32 + 64, and the summary's 9 is 1 + 8.
    addReceipt({.number = "0002", .lines = {{"01", "2.00"}}, .internalDate = "2023-10-06", .internalNumber = "F9"});
    // 0003 issued in exchange this year: that number in no book; one issued last year is listed.
    addReceipt({.number = "0003", .lines = {{"01", "4.00"}}, .exchangedFor = "0009"});
    addReceipt({.book = "B2", .number = "0003", .lines = {{"01", "8.00"}}});
    addReceipt({.number = "0004", .collected = "2022-11-05 10:00:00", .lines = {{"01", "16.00"}}, .exchangedFor = "0008"});
    // A household without a name gives a Null payer, sorted first on both engines.
    const qint64 nameless = db().insert("INSERT INTO 业主表 (S_ID) VALUES (?)", {room}, "ZH_ID");
    pay({.amount = "32.00"}, nameless, {}, {});
    payHousehold({.amount = "64.00"});
    auto s = open();
    // Reaches back to include 0004, collected on 2022-11-05. It must be set before the run.
    s->DTPicker1->setDate({2022, 11, 1});
    Tick(*s, {"10 十号苑"});
    s->Command1_Click(0);
    s->MSFlexGrid1->setRow(2);
    s->Command2_Click();
    EXPECT_EQ(Rows(*s->MSFlexGrid2, {1, 2, 3, 6}),
              QStringList({"|||32.00", "||1号楼101室 陈一|64.00", "B1|0004|1号楼101 陈一|16.00", "合计|||112.00"}));
    // The summary keeps its own rules: 0001 without an invoice number and B2/0003 count there.
    EXPECT_EQ(Rows(*s->MSFlexGrid1, {4}), QStringList({"9.00", "96.00", "105.00", "105.00"}));
}

TEST_F(CollectionScreenTest, AGrantRemovedMeanwhileKeepsItsOfficeUnreadAndNamed)
{
    addReceipt({.number = "0001", .department = "D3", .lines = {{"01", "100.00"}}});
    auto s = open();
    Tick(*s, {"40 四十号苑"});
    s->Command1_Click(0);
    // Proves that the office had data while the grant stood, so the empty grid at the end comes
    // from its removal.
    ASSERT_EQ(s->MSFlexGrid1->rows(), 4);
    s->MSFlexGrid1->setRow(1);

    // Another workstation takes the grant away.
    auto other = Db::open(connectionString());
    // Removed over a second connection while the form stays open, so its office list still shows
    // office 40.
    data::access::RemoveEstateGrants(*other, "1002", {"40"});
    s->Command2_Click();
    s->Command1_Click(0);
    // One message from the detail and one from the new run, as both check the grants again.
    EXPECT_EQ(messages_.texts(), QStringList({"下列管理处已不在您的授权范围内，未统计：\n40 四十号苑",
                                              "下列管理处已不在您的授权范围内，未统计：\n40 四十号苑"}));
    EXPECT_TRUE(s->Frame3->isHidden());
    EXPECT_EQ(s->MSFlexGrid2->rows(), 1);
    // The refused office's old figures are cleared as well, leaving the header.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
}

} // namespace
