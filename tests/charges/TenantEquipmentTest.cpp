// The tenant screen's equipment: the card's list, the panel's buttons and highlight, standard
// configurations, rental choice, save, delete, return and exchange.
#include "RentalFixture.h"
#include "platform/FlexGrid.h"

#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/Clock.h"
#include "platform/db/PlainNumber.h"

#include <QTest>

// Works on one tenant, 王五 in room 101, through the list on the card (MSFlexGrid1) and the panel's
// editable grid (MSFlexGrid2). Handlers are called directly, so a test has to set the selection or
// the current cell first. In the panel's grid, column 2 is the number, 3 the name, 6 the quantity,
// 7 the form, 8 and 9 the start and end dates, 10 the remark and 13 the stored id, which is empty
// for a row not saved yet.
class TenantEquipmentTest : public RentalFixture {
protected:
    void SetUp() override
    {
        RentalFixture::SetUp();
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        exec("UPDATE 业主表 SET 进户日期 = '2026-01-01' WHERE ZH_ID = ?", {householdId});
    }
    // The screen with 王五's card shown and, when asked, the equipment panel open.
    frm公租房租户信息管理& open(bool panel = true)
    {
        // A second call replaces the screen, so what the test changed in the tables is read afresh
        // and unsaved edits are dropped. A grid or node taken from the earlier screen must not be
        // used after that.
        screen = std::make_unique<frm公租房租户信息管理>();
        screen->Combo1->setListIndex(screen->Combo1->findText("07", Qt::MatchStartsWith));
        TreeNode* building = screen->TreeView1->findNode("ID" + QString::number(buildingId));
        screen->TreeView1_NodeClick(building);
        TreeNode* room = screen->TreeView1->findNode(QString::number(roomId) + 'S');
        screen->TreeView1->setSelectedNode(room);
        screen->TreeView1_NodeClick(room);
        if (panel) screen->Command10_Click();
        return *screen;
    }
    // Written to the table behind the screen, so it has to come before open() for the panel to
    // follow it.
    void inspect() { exec("UPDATE 业主表 SET 入住验收日期 = '2026-01-02' WHERE ZH_ID = ?", {householdId}); }
    void clickCell(int row, int col)
    {
        // The click handler takes no cell, so it finds the one clicked in the grid's current row
        // and column.
        screen->MSFlexGrid2->setRow(row);
        screen->MSFlexGrid2->setCol(col);
        screen->MSFlexGrid2_Click();
    }
    QString cell(int row, int col) const { return screen->MSFlexGrid2->textMatrix(row, col); }
    int rowOfName(const QString& name) const
    {
        // Gives the first match after the header, or -1 when there is none. It reads the cells, so
        // a test that alters names has to take its row numbers first.
        for (int r = 1; r < screen->MSFlexGrid2->rows(); ++r)
            if (cell(r, 3) == name) return r;
        return -1;
    }
    void chooseStandard(const QString& code)
    {
        screen->TreeView2->setSelectedNode(screen->TreeView2->findNode('P' + code));
        screen->Command14_Click();
    }
    std::vector<bool> enabled(std::initializer_list<QPushButton*> buttons) const
    {
        std::vector<bool> out;
        for (auto* b : buttons) out.push_back(b->isEnabled());
        return out;
    }

    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<frm公租房租户信息管理> screen;
};

TEST_F(TenantEquipmentTest, TheCardListsEndedItemsWithTheirReturnAndMergesCategoryAndForm)
{
    // Stored first but listed last: the two items in force come before the ended one, which lands
    // in row 3.
    const qint64 ended = addItem(householdId, "租赁", "冰箱", "", "2026-02-01", "电器");
    exec("UPDATE 业主套内设备清单 SET 维修次数 = 2 WHERE ID = ?", {ended});
    addItem(householdId, "标配", "床");
    addItem(householdId, "标配", "柜");
    open(false);
    const FlexGrid& g = *screen->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(1, 3), "床");
    EXPECT_EQ(g.textMatrix(1, 8), "维修次数：");
    // An ended row has its return date put before the repair count; a row without a count, like
    // row 1, shows the bare label.
    EXPECT_EQ(g.textMatrix(3, 8), "在2026-02-01退回 维修次数：2");
    EXPECT_EQ(g.textMatrix(3, 9), QString::number(ended));
    EXPECT_EQ(g.mergeCells(), flex::MergeRestrictColumns);
    EXPECT_TRUE(g.mergeCol(1));
    EXPECT_TRUE(g.mergeCol(7));
    EXPECT_FALSE(g.mergeCol(3));
    EXPECT_EQ(g.mergedRange(1, 7).height(), 2);
}

TEST_F(TenantEquipmentTest, ButtonsFollowTheInspectionAndTheHighlightMoves)
{
    addItem(householdId, "标配", "床");
    addItem(householdId, "租赁", "冰箱");
    open();
    EXPECT_TRUE(screen->Command1->isEnabled());
    EXPECT_EQ(enabled({screen->Command6, screen->Command11, screen->Command13, screen->Command18}),
              (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(screen->Label1_22->text(), "设备设施及家具配置(101 王五)");
    clickCell(1, 1);
    EXPECT_TRUE(screen->Text3->isHidden());
    // Before the inspection date is set, a clicked row allows deletion and saving, but neither
    // exchange nor return.
    EXPECT_EQ(enabled({screen->Command18, screen->Command6, screen->Command11, screen->Command13}),
              (std::vector<bool>{true, true, false, false}));
    clickCell(2, 6);
    EXPECT_FALSE(screen->Text3->isHidden());
    // The colour moves to the new row, the old row goes back to 0, and column 0 is left out of it.
    // The tag holds the number of the coloured row.
    EXPECT_EQ(screen->MSFlexGrid2->cellBackColor(2, 1), vbRgb(210, 200, 233));
    EXPECT_EQ(screen->MSFlexGrid2->cellBackColor(1, 1), 0u);
    EXPECT_EQ(screen->MSFlexGrid2->cellBackColor(2, 0), 0u);
    EXPECT_EQ(screen->grid2Tag(), "2");

    inspect();
    open();
    EXPECT_FALSE(screen->Command1->isEnabled());
    clickCell(1, 6);   // standard: exchange only, no editor
    EXPECT_TRUE(screen->Text3->isHidden());
    EXPECT_EQ(enabled({screen->Command11, screen->Command18, screen->Command13, screen->Command6}),
              (std::vector<bool>{true, false, false, false}));
    clickCell(2, 1);
    // After the inspection a standard row is exchanged and a rented one returned, so Command11 and
    // Command13 are enabled in turn, and not together.
    EXPECT_EQ(enabled({screen->Command11, screen->Command18, screen->Command13, screen->Command6}),
              (std::vector<bool>{false, true, true, true}));
}

TEST_F(TenantEquipmentTest, AnEndedRowsPanelsShowWhatWasStored)
{
    const qint64 bed = addItem(householdId, "标配", "床", "A1", "2026-02-01");
    // The remark of an exchanged item ends with the new number in brackets. It is split at the
    // bracket, so the note keeps its trailing blank and A2 goes to the number box.
    exec("UPDATE 业主套内设备清单 SET 备注 = '损坏 [A2]' WHERE ID = ?", {bed});
    const qint64 fridge = addItem(householdId, "租赁", "冰箱", "", "2026-02-03", "电器");
    exec("UPDATE 业主套内设备清单 SET 备注 = '不用了' WHERE ID = ?", {fridge});
    const qint64 chair = addItem(householdId, "标配", "椅", "", "2026-02-04");
    exec("UPDATE 业主套内设备清单 SET 备注 = '无括号' WHERE ID = ?", {chair});
    inspect();
    open();
    clickCell(rowOfName("床"), 1);
    screen->Command11_Click();
    EXPECT_EQ(screen->DTPicker2->date(), QDate(2026, 2, 1));
    EXPECT_EQ(screen->Text6->toPlainText(), "损坏 ");
    EXPECT_EQ(screen->Text7->text(), "A2");
    EXPECT_FALSE(screen->Command23->isEnabled());
    clickCell(rowOfName("椅"), 1);
    screen->Command11_Click();
    // Without brackets the whole remark is the note and the number box is emptied, so A2 from the
    // bed does not linger.
    EXPECT_EQ(screen->Text6->toPlainText(), "无括号");
    EXPECT_EQ(screen->Text7->text(), "");
    clickCell(rowOfName("冰箱"), 1);
    screen->Command13_Click();
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2026, 2, 3));
    EXPECT_EQ(screen->Text5->toPlainText(), "不用了");
    EXPECT_FALSE(screen->Command22->isEnabled());
    EXPECT_TRUE(screen->Picture8->isHidden());
}

TEST_F(TenantEquipmentTest, ApplyingAStandardConfigurationReplacesTheStandardRows)
{
    open();
    screen->Command14_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择标准配套"});
    chooseStandard("B01");
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(cell(1, 3), "床");
    EXPECT_EQ(cell(1, 7), "标配");
    EXPECT_EQ(cell(1, 13), "");
    EXPECT_EQ(cell(2, 0), "2");

    // Saved, a rented row added, then another application: the stored standard rows are deleted with the next save.
    screen->Command6_Click();
    // The id is taken while the row is still in the grid, so the end of the test can show that
    // this very row was deleted.
    const QString bedId = cell(1, 13);
    ASSERT_FALSE(bedId.isEmpty());
    TreeNode* fridge = screen->TreeView3->findNode("S" + db().scalar("SELECT ID FROM 公租房套内配套设备详细表 WHERE 名称 = '冰箱'").toString());
    fridge->setChecked(true);
    screen->Command20_Click();
    messages_.clear();
    // Answering no leaves the two standard rows and the fridge as they are. Answering yes takes
    // the standard rows out, moves the fridge up to row 1 and adds the new ones after it.
    messages_.answer(vb::vbNo);
    chooseStandard("B01");
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 4);
    messages_.answer(vb::vbYes);
    chooseStandard("B01");
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 4);
    EXPECT_EQ(cell(1, 3), "冰箱");
    EXPECT_EQ(cell(1, 0), "1");
    EXPECT_EQ(cell(2, 3), "床");
    EXPECT_EQ(cell(2, 13), "");
    EXPECT_EQ(screen->removedStandardIds().size(), 2u);
    screen->Command6_Click();
    screen->Command12_Click();
    screen->Command10_Click();
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 4);
    EXPECT_EQ(count("业主套内设备清单"), 3);
    EXPECT_FALSE(db().scalar("SELECT ID FROM 业主套内设备清单 WHERE ID = ?", {bedId}).isValid());
}

TEST_F(TenantEquipmentTest, TheOnlyStandardRowIsReplacedAndAnOfficeWithoutConfigurationsSaysSo)
{
    // This is the only row below the header, so replacing it leaves no other row for the two new
    // ones to follow, and numbering starts again at 1.
    addItem(householdId, "标配", "旧床");
    open();
    messages_.answer(vb::vbYes);
    chooseStandard("B01");
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(cell(1, 0), "1");
    // An end date takes the configurations out of use, rented ones included, which is why
    // TreeView3 is empty as well.
    exec("UPDATE 公租房套内配套设备表 SET 终止日期 = '2026-01-01'");
    open();
    screen->Command14_Click();
    EXPECT_EQ(messages_.texts().last(), "您还没有设置标准配套内容");
    EXPECT_EQ(screen->TreeView3->nodeCount(), 0);
}

TEST_F(TenantEquipmentTest, ARentalChoiceAddsTheTickedItemsEachTime)
{
    open();
    TreeNode* set = screen->TreeView3->findNode("PZ01");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->children(), 1);
    EXPECT_EQ(set->childNode(0)->text(), "冰箱 [200L]");
    // The handler is not called, so the items below the set stay unticked.
    set->setChecked(true);
    screen->Command7_Click();
    screen->Command20_Click();   // only a set ticked: nothing
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 1);
    EXPECT_FALSE(screen->Picture6->isHidden());
    set->childNode(0)->setChecked(true);
    screen->Command20_Click();
    // The tick outlives the press, and a second press adds the item again: two rows of the same
    // fridge are allowed.
    screen->Command20_Click();
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(cell(2, 1), "电器");
    EXPECT_EQ(cell(2, 3), "冰箱");
    EXPECT_EQ(cell(2, 4), "200L");
    EXPECT_EQ(cell(2, 5), "台");
    EXPECT_EQ(cell(2, 6), "1");
    EXPECT_EQ(cell(2, 7), "租赁");
    EXPECT_EQ(cell(2, 11), "市住房公司");
    EXPECT_EQ(cell(2, 12), "维修一公司");
    EXPECT_TRUE(screen->Picture6->isHidden());
    EXPECT_TRUE(screen->Command6->isEnabled());
}

TEST_F(TenantEquipmentTest, SaveInsertsWithTodayAndUpdatesEditedRowsOnly)
{
    const qint64 stored = addItem(householdId, "租赁", "彩电", "T1");
    // One field is cleared below and the other left alone, so the update must store a null 备注 and
    // keep 验收人.
    exec("UPDATE 业主套内设备清单 SET 备注 = '旧' , 验收人 = '钱' WHERE ID = ?", {stored});
    open();
    chooseStandard("B01");
    const int tv = rowOfName("彩电");
    clickCell(tv, 10);
    screen->Text3->selectAll();
    QTest::keyClick(screen->Text3, Qt::Key_Delete);
    clickCell(tv, 6);
    // End puts the cursor after the stored 1, so the keys add to it: 12, then 12. and 12.5.
    QTest::keyClick(screen->Text3, Qt::Key_End);
    QTest::keyClicks(screen->Text3, "2a.5.");   // the letter and the second point are dropped
    EXPECT_EQ(cell(tv, 6), "12.5");
    screen->Command6_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(PlainNumber(itemValue(stored, "数量")), "12.5");
    EXPECT_TRUE(itemValue(stored, "备注").isNull());
    EXPECT_EQ(itemValue(stored, "验收人").toString(), "钱");
    const int bed = rowOfName("床");
    EXPECT_EQ(cell(bed, 8), "2026-03-05");
    EXPECT_EQ(itemValue(cell(bed, 13).toLongLong(), "开始日期").toString(), "2026-03-05");
    // The row data marks an edited row. A successful save clears it, so the second save finds
    // nothing to store and the count stays at 3.
    EXPECT_EQ(screen->MSFlexGrid2->rowData(tv), 0);
    screen->Command6_Click();
    EXPECT_EQ(count("业主套内设备清单"), 3);
}

TEST_F(TenantEquipmentTest, ARowWithoutANumberQuantityRefusesTheSave)
{
    open();
    chooseStandard("B01");
    clickCell(2, 6);
    screen->Text3->selectAll();
    QTest::keyClick(screen->Text3, Qt::Key_Delete);
    // The click on another row moves the choice away, so the check for row 2 shows that the
    // refusal goes back to the incomplete row.
    clickCell(1, 1);
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"数据不完整，请核对！"});
    EXPECT_EQ(screen->MSFlexGrid2->row(), 2);
    EXPECT_EQ(count("业主套内设备清单"), 0);
}

TEST_F(TenantEquipmentTest, AFailedSaveKeepsTheGridToSaveAgain)
{
    const qint64 a = addItem(householdId, "租赁", "冰箱", "R1");
    addItem(householdId, "租赁", "彩电", "R2");
    // Makes the table refuse a repeated 编号, so two rows numbered R9 make the save fail.
    refuseDuplicates("业主套内设备清单", "编号");
    open();
    chooseStandard("B01");
    const int tv = rowOfName("彩电");
    clickCell(rowOfName("冰箱"), 2);
    // No selectAll is needed on a freshly opened editor: R1 becomes R9, not R1R9.
    QTest::keyClicks(screen->Text3, "R9");
    clickCell(tv, 2);
    QTest::keyClicks(screen->Text3, "R9");
    screen->Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(count("业主套内设备清单"), 2);
    EXPECT_EQ(itemValue(a, "编号").toString(), "R1");
    // After a failure the new rows must still have no id and the edited ones must keep their mark.
    // With ids that were never stored, the next save would take the new rows for existing ones and
    // miss them.
    EXPECT_EQ(cell(rowOfName("床"), 13), "");
    EXPECT_EQ(screen->MSFlexGrid2->rowData(tv), 1);
    // With the clash mended the same grid stores every change once.
    clickCell(tv, 2);
    screen->Text3->selectAll();
    QTest::keyClicks(screen->Text3, "R3");
    screen->Command6_Click();
    EXPECT_EQ(count("业主套内设备清单"), 4);
    EXPECT_EQ(itemValue(a, "编号").toString(), "R9");
}

TEST_F(TenantEquipmentTest, DeleteRefusesStandardRowsAndRemovesOthers)
{
    addItem(householdId, "标配", "床");
    const qint64 fridge = addItem(householdId, "租赁", "冰箱", "R1");
    open();
    clickCell(1, 1);
    screen->Command18_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"标配物品不能删除"});
    clickCell(2, 1);
    messages_.clear();
    messages_.answer(vb::vbNo);
    screen->Command18_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除R1？"});
    EXPECT_EQ(count("业主套内设备清单"), 2);
    messages_.answer(vb::vbYes);
    screen->Command18_Click();
    EXPECT_FALSE(itemValue(fridge, "ID").isValid());
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 2);
    EXPECT_FALSE(screen->Command18->isEnabled());
    EXPECT_EQ(screen->grid2Tag(), "");
    clickCell(1, 1);   // the dropped highlight index does not trouble the next click
    EXPECT_EQ(screen->grid2Tag(), "1");
}

TEST_F(TenantEquipmentTest, ReturnAndExchangeWriteAtOnceAndRefuseTwice)
{
    const qint64 fridge = addItem(householdId, "租赁", "冰箱");
    const qint64 bed = addItem(householdId, "标配", "床", "A1");
    inspect();
    open();
    clickCell(rowOfName("冰箱"), 1);
    screen->Command13_Click();
    screen->Command22_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请输入归还说明"});
    screen->Text5->setPlainText("退回");
    screen->DTPicker1->setDate(QDate(2026, 3, 3));
    screen->Command22_Click();
    EXPECT_EQ(itemValue(fridge, "终止日期").toString(), "2026-03-03");
    EXPECT_EQ(cell(rowOfName("冰箱"), 9), "2026-03-03");
    EXPECT_TRUE(screen->Picture7->isHidden());

    clickCell(rowOfName("床"), 1);
    screen->Command11_Click();
    messages_.clear();
    // The checks run in order: the note first, then the number, which is asked for because the old
    // item has one, A1.
    screen->Command23_Click();
    screen->Text6->setPlainText("损坏");
    screen->Command23_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入调换说明", "请输入调换物品编号"}));
    screen->Text7->setText("A2");
    screen->DTPicker2->setDate(QDate(2026, 3, 4));
    screen->Command23_Click();
    EXPECT_EQ(itemValue(bed, "备注").toString(), "损坏 [A2]");
    EXPECT_EQ(itemValue(bed, "终止日期").toString(), "2026-03-04");
    const int last = screen->MSFlexGrid2->rows() - 1;
    EXPECT_EQ(cell(last, 2), "A2");
    // The new item starts on the day of the entry, 5 March, although the old one ends on the
    // picked 4 March.
    EXPECT_EQ(cell(last, 8), "2026-03-05");
    EXPECT_EQ(itemValue(cell(last, 13).toLongLong(), "编号").toString(), "A2");

    // Closing the panel reloads the card's list with the return shown.
    screen->Command12_Click();
    EXPECT_TRUE(screen->Picture4->isHidden());
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 4);
}

TEST_F(TenantEquipmentTest, AnExchangeWithoutNumbersAndOfAnUnsavedRow)
{
    addItem(householdId, "标配", "椅");
    inspect();
    open();
    clickCell(1, 1);
    screen->Command11_Click();
    screen->Text6->setPlainText("坏了");
    // The old item has no number, so none is asked for; the remark still gets its brackets, here
    // empty, and the new row has no number.
    screen->Command23_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(cell(1, 10), "坏了 []");
    EXPECT_EQ(cell(2, 2), "");

    messages_.answer(vb::vbYes);
    chooseStandard("B01");   // standard rows not saved yet
    messages_.clear();
    clickCell(rowOfName("床"), 1);
    screen->Command11_Click();
    screen->Text6->setPlainText("又坏");
    screen->Command23_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请先保存设备清单"});
}

TEST_F(TenantEquipmentTest, AnItemExchangedElsewhereMeanwhileIsRefusedAndReloaded)
{
    const qint64 bed = addItem(householdId, "标配", "床", "A1");
    inspect();
    open();
    clickCell(1, 1);
    screen->Command11_Click();
    screen->Text6->setPlainText("损坏");
    screen->Text7->setText("A2");
    {
        auto other = Db::open(connectionString());
        // Another connection ends the same bed while the screen still shows it in force. The scope
        // closes that connection before the screen writes.
        ASSERT_TRUE(rental::ExchangeFlatEquipment(*other, householdId, bed, "2026-03-01", "先换 [A3]", "A3", QDate(2026, 3, 1)));
    }
    screen->Command23_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"该物品已归还或调换，请重新选择"});
    // The two rows are the old bed and the replacement entered elsewhere; a third would be a
    // second exchange of the same item.
    EXPECT_EQ(count("业主套内设备清单"), 2);
    EXPECT_EQ(screen->MSFlexGrid2->rows(), 3);
    // Two rows may now be called 床, and rowOfName gives the first. When that one has no end date,
    // the ended one is looked for in row 2.
    EXPECT_EQ(cell(rowOfName("床"), 9).isEmpty() ? cell(2, 9) : cell(rowOfName("床"), 9), "2026-03-01");
}

// Ids, quantities, forms and texts set in the cells after the panel was filled reach nothing stored.
TEST_F(TenantEquipmentTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 tv = addItem(householdId, "租赁", "彩电", "T1");
    const qint64 bed = addItem(householdId, "标配", "床", "A1");
    open();
    FlexGrid& g = *screen->MSFlexGrid2;
    // Gives a row a foreign id, another form and the edit mark together, so a save that took its
    // data from the cells would write 9s over the rented 彩电.
    const auto tamper = [&g, tv](int row) {
        for (int c : {1, 2, 3, 6, 10}) g.setTextMatrix(row, c, "9");
        g.setTextMatrix(row, 7, "租赁");
        g.setTextMatrix(row, 13, QString::number(tv));
        g.setRowData(row, 1);
    };
    const int bedRow = rowOfName("床"), tvRow = rowOfName("彩电");
    // A stored standard row shown as rented, its id on the rented row.
    g.setTextMatrix(bedRow, 7, "租赁");
    g.setTextMatrix(tvRow, 7, "标配");
    g.setTextMatrix(tvRow, 13, QString::number(bed));
    g.setTextMatrix(bedRow, 13, QString::number(tv));
    messages_.answer(vb::vbYes);
    chooseStandard("B01");   // replaces the standard row it listed, whatever the cells say
    // The bed's row shows the id of the 彩电 by now, so a list built from the cells would hold tv
    // instead.
    EXPECT_EQ(screen->removedStandardIds(), std::vector<qint64>{bed});
    for (int r = 1; r < g.rows(); ++r) tamper(r);
    messages_.clear();
    screen->Command6_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_FALSE(itemValue(bed, "ID").isValid());
    EXPECT_EQ(itemValue(tv, "编号").toString(), "T1");
    EXPECT_EQ(PlainNumber(itemValue(tv, "数量")), "1");
    const auto added = db().query("SELECT 类别, 编号, 名称, 数量, 形式 FROM 业主套内设备清单 WHERE ID <> ? ORDER BY 数量", {tv});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].value(2).toString(), "床");
    EXPECT_EQ(PlainNumber(added[0].value(3)), "1");
    EXPECT_EQ(added[1].value(0).toString(), "电器");
    EXPECT_EQ(PlainNumber(added[1].value(3)), "2");
    for (const auto& row : added) {
        EXPECT_TRUE(row.value(1).isNull());
        EXPECT_EQ(row.value(4).toString(), "标配");
    }
}

TEST_F(TenantEquipmentTest, DeleteAndReturnTakeTheRowsOwnItemWhateverItsCells)
{
    const qint64 fridge = addItem(householdId, "租赁", "冰箱", "R1");
    const qint64 tv = addItem(householdId, "租赁", "彩电", "T1");
    const qint64 bed = addItem(householdId, "标配", "床");
    open();
    FlexGrid& g = *screen->MSFlexGrid2;
    const int bedRow = rowOfName("床"), fridgeRow = rowOfName("冰箱");
    // The cells now contradict their items: the bed looks rented, and the fridge has the bed's id
    // and the number X. The answers below still go by what was read from the table: the bed is
    // refused as 标配, and the question names R1.
    g.setTextMatrix(bedRow, 7, "租赁");
    g.setTextMatrix(fridgeRow, 13, QString::number(bed));
    g.setTextMatrix(fridgeRow, 2, "X");
    clickCell(bedRow, 1);
    screen->Command18_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"标配物品不能删除"});
    messages_.clear();
    messages_.answer(vb::vbYes);
    clickCell(fridgeRow, 1);
    screen->Command18_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"确认要删除R1？"});
    EXPECT_FALSE(itemValue(fridge, "ID").isValid());
    EXPECT_TRUE(itemValue(bed, "ID").isValid());

    inspect();
    // From here g belongs to a destroyed screen, so the grid is taken from the new one.
    open();
    const int tvRow = rowOfName("彩电");
    screen->MSFlexGrid2->setTextMatrix(tvRow, 13, QString::number(bed));
    screen->MSFlexGrid2->setTextMatrix(tvRow, 9, "2026-01-01");   // shown as ended
    clickCell(tvRow, 1);
    screen->Command13_Click();
    EXPECT_TRUE(screen->Command22->isEnabled());
    screen->Text5->setPlainText("退回");
    screen->Command22_Click();
    EXPECT_EQ(itemValue(tv, "终止日期").toString(), "2026-03-05");
    EXPECT_TRUE(itemValue(bed, "终止日期").isNull());
}

// A quantity is read at the column's four decimals; what is no quantity is refused by name,
// never rounded into the table.
TEST_F(TenantEquipmentTest, AQuantityIsReadAtFourDecimalsAndAMalformedOneIsRefused)
{
    // The stored quantity is 1 at first, and a refused entry must leave it so. 1.23456 has five
    // decimals and is refused, not stored as 1.2346; a lone point gets past the key filter and is
    // stopped at the save.
    const struct {
        const char* typed;
        QString message;   // empty: stored
        const char* stored;
    } cases[] = {
        {"0.1234", "", "0.1234"},
        {"1.23456", "数量“1.23456”不是数字，请重新输入！", "1"},
        {".", "数量“.”不是数字，请重新输入！", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A row of its own for each case, deleted at the end, keeps rowOfName from finding the 彩电
        // of the case before.
        const qint64 tv = addItem(householdId, "租赁", "彩电", "T1");
        open();
        messages_.clear();
        clickCell(rowOfName("彩电"), 6);
        screen->Text3->selectAll();
        QTest::keyClicks(screen->Text3, c.typed);
        screen->Command6_Click();
        EXPECT_EQ(messages_.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(PlainNumber(itemValue(tv, "数量")), c.stored);
        exec("DELETE FROM 业主套内设备清单");
    }
}
