/*
 * Runs the settlement screen frm单据结帐处理 through its widgets and click handlers. An office fills the
 * tree, a household node sets the household, Command1 classifies into Grid2 and Grid3 with totals
 * and summary, Command2 posts that classification, and Command3 prints both lists. Posting depends
 * on a classification that still matches the inputs, so several tests change inputs or table rows
 * between the two clicks. Most tests start from screenOnHousehold(); messages are recorded and
 * answered through messages_.
 */
#include "OlderSettlementFixture.h"
#include "platform/FlexGrid.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "receivables/ReceivablesScreens.h"
#include "receivables/older_settlement/frm单据结帐处理.h"
#include "shell/ScreenRegistry.h"

namespace {

class OlderSettlementScreenTest : public OlderSettlementFixture {
protected:
    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
        return out;
    }
    // Every node as its depth in blanks and its text, in tree order.
    static QStringList tree(const KeyedTree& view)
    {
        QStringList out;
        // A std::function, because the lambda calls itself and needs a name it can capture by
        // reference.
        std::function<void(TreeNode*, int)> walk = [&](TreeNode* node, int depth) {
            out << QString(depth, ' ') + node->text();
            for (int i = 0; i < node->children(); ++i) walk(node->childNode(i), depth + 1);
        };
        for (int i = 0; i < view.topLevelItemCount(); ++i) walk(static_cast<TreeNode*>(view.topLevelItem(i)), 0);
        return out;
    }
    static QStringList gridRow(const FlexGrid& grid, int row)
    {
        QStringList out;
        // Leaves out the last column, which in Grid2 is column 7 with width 0.
        for (int c = 0; c < grid.cols() - 1; ++c) out << grid.textMatrix(row, c);
        return out;
    }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const ShownMessage& m : messages_.shown()) out << m.text;
        return out;
    }

    // The screen on office 01 with the household chosen; dates S March, A May.
    std::unique_ptr<frm单据结帐处理> screenOnHousehold()
    {
        auto s = std::make_unique<frm单据结帐处理>();
        s->Combo1->setListIndex(0);
        s->TreeView1->clickNode(s->TreeView1->findNode(QString::number(household) + 'Z'));
        // The dates are set after the click on the node, because choosing a household puts
        // 2026/03/15 into both boxes.
        s->Text1->setText("2026/03/31");
        s->Text2->setText("2026/05/10");
        s->Check1->setChecked(false);
        // The tests call the handler themselves after setChecked; it is what switches Combo2 off
        // and makes the screen work on all items.
        s->Check1_Click();
        return s;
    }
};

TEST_F(OlderSettlementScreenTest, OpensWithTheDepartmentsResidentialOfficesAndTheItemsInForce)
{
    // Without this right the offices follow the user's department: 03 belongs to D9 and stays out
    // although 授权小区 grants it to user 1001. Office 02, with 商用物业 2, is missing from both lists.
    currentUser().gProjectAuditRight = false;
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '混合处', 2, 'D1')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '他处', 0, 'D9')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十处', 0, 'D1')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03')");
    // An item whose 终止日期 has passed must not be offered in Combo2.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('003', '旧项目', '日常收费', '2025-01-01')");
    {
        frm单据结帐处理 screen;
        EXPECT_EQ(screen.windowTitle(), "应收账结帐处理");
        EXPECT_EQ(entries(*screen.Combo1), QStringList({"01 一号管理处", "10 十处"}));
        EXPECT_EQ(screen.Combo1->ListIndex(), -1);
        EXPECT_EQ(entries(*screen.Combo2), QStringList({"001 物业管理费", "002 停车费"}));
        for (QCheckBox* box : {screen.Check1, screen.Check2, screen.Check3, screen.Check4}) EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(screen.Frame4[0]->isEnabled());
        EXPECT_TRUE(screen.Command2->isEnabled());
        EXPECT_TRUE(screen.Combo2->isEnabled());
        screen.Check1->setChecked(false);
        screen.Check1_Click();
        EXPECT_FALSE(screen.Combo2->isEnabled());
    }
    currentUser().gProjectAuditRight = true;
    // A new screen is needed, as the office list expected here differs from the one the first
    // screen was opened with.
    frm单据结帐处理 screen;
    EXPECT_EQ(entries(*screen.Combo1), QStringList({"01 一号管理处", "03 他处", "10 十处"}));

    RegisterReceivablesScreens();
    EXPECT_TRUE(IsScreenRegistered("frm单据结帐处理"));
    // The screen can be found by its name, but the general list of screens leaves it out.
    EXPECT_FALSE(RegisteredScreens().contains("frm单据结帐处理"));
}

TEST_F(OlderSettlementScreenTest, TreeListsRoomsByNumberAndTheLatestHouseholdFirst)
{
    const auto moveIn = [&](const QString& name, const QString& date) {
        exec("UPDATE 业主表 SET 进户日期 = ? WHERE 姓名 = ?", {date, name});
    };
    const qint64 room102 = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '102', '室')", {buildingId}, "S_ID");
    // The three households of room 102 are inserted out of date order, so the tree has to sort
    // them by 进户日期. The one without 说明 is shown as moved out, like the one marked 迁出.
    exec("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '迁出', '老住户', '2015-01-01')", {room102});
    exec("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '新住户', '2021-06-01')", {room102});
    exec("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, NULL, '无说明', '2018-01-01')", {room102});
    // A room without any household, to show that it is listed while moved-out households are
    // shown.
    exec("INSERT INTO 室表 (L_ID, 室) VALUES (?, '2')", {buildingId});
    moveIn("王小明", "2020-01-01");
    // A second building of the same address, entered later, and a room 10 between 2 and 101.
    const qint64 twin = addBuilding("01", "甲路", "5");
    // Entered before the other room 10, so grouping by address and room number alone would mix the
    // households of the two buildings.
    addHousehold("10", "双楼户", QVariant(), "01", "新进户", twin);
    addHousehold("10", "十室户");
    addBuilding("02", "乙路", "9");

    frm单据结帐处理 screen;
    screen.Combo1->setListIndex(0);
    // Rooms go by number, 2 < 10 < 101 < 102, where text order would start with 10. The two
    // buildings named 甲路5号 remain separate nodes, and 乙路 of office 02 is absent.
    EXPECT_EQ(tree(*screen.TreeView1), QStringList({"甲路5号", " 2", " 10", "  十室户", " 101", "  王小明", " 102室",
                                                    "  新住户", "  无说明已迁出", "  老住户已迁出", "甲路5号", " 10",
                                                    "  双楼户"}));
    // Six households and the empty room 2 give 7, so a room without a household counts as one
    // record.
    EXPECT_EQ(screen.StatusBar1->panelText(1), "正在刷新业户列表 记录数7");

    screen.Check4->setChecked(false);
    // Going to -1 and back makes the choice of office a real change, so the tree is filled again
    // with Check4 off. Moved-out households then disappear, and so does the empty room 2.
    screen.Combo1->setListIndex(-1);
    screen.Combo1->setListIndex(0);
    EXPECT_EQ(tree(*screen.TreeView1),
              QStringList({"甲路5号", " 10", "  十室户", " 101", "  王小明", " 102室", "  新住户", "甲路5号", " 10", "  双楼户"}));
}

TEST_F(OlderSettlementScreenTest, ChoosingAHouseholdAndThenARoom)
{
    frm单据结帐处理 screen;
    screen.Combo1->setListIndex(0);
    TreeNode* node = screen.TreeView1->findNode(QString::number(household) + 'Z');
    screen.TreeView1->clickNode(node);
    EXPECT_EQ(screen.Text3[0]->text(), "甲路5号101/王小明");
    EXPECT_EQ(screen.householdTag(), QString::number(household));
    // Both dates start at the same day and are not carried over from an earlier household.
    EXPECT_EQ(screen.Text1->text(), "2026/03/15");
    EXPECT_EQ(screen.Text2->text(), "2026/03/15");
    EXPECT_TRUE(screen.Frame4[0]->isEnabled());
    // Choosing a household disables posting until Command1 has classified it.
    EXPECT_FALSE(screen.Command2->isEnabled());

    // A room is not a household, so clicking one clears the chosen household and empties both
    // lists down to their heading row.
    screen.TreeView1->clickNode(node->parentNode());
    EXPECT_TRUE(screen.Text3[0]->text().isEmpty());
    EXPECT_TRUE(screen.householdTag().isEmpty());
    EXPECT_FALSE(screen.Frame4[0]->isEnabled());
    EXPECT_EQ(screen.Grid2->rows(), 1);
    EXPECT_EQ(screen.Grid3->rows(), 1);
}

TEST_F(OlderSettlementScreenTest, ClassificationChecksInOrder)
{
    frm单据结帐处理 screen;
    // This screen has no household chosen, which gives the first message; the other four come from
    // the second screen.
    screen.Command1_Click();
    auto s = screenOnHousehold();
    struct Case {
        const char* settlement;
        const char* adjustment;
        bool byItem;
    };
    // Each click gives a single message, so the first failed check ends the classification. The
    // second case has an impossible 30 February and an empty adjustment date, and just the
    // settlement date is reported.
    for (const Case& c : std::vector<Case>{{"", "2026/05/10", false},
                                           {"2026/02/30", "", false},
                                           {"2026/03/31", "五月", false},
                                           {"2026/03/31", "2026/05/10", true}}) {
        s->Text1->setText(c.settlement);
        s->Text2->setText(c.adjustment);
        s->Check1->setChecked(c.byItem);
        // Without an item in Combo2, the case with Check1 on has to fail on the item, after both
        // dates have passed.
        s->Combo2->setListIndex(-1);
        s->Command1_Click();
    }
    EXPECT_EQ(shownTexts(), QStringList({"请确定结帐的住户", "结帐日期非法", "结帐日期非法", "调整日期非法", "请选择项目"}));
    EXPECT_EQ(s->listedRows(), 0);
}

TEST_F(OlderSettlementScreenTest, ClassificationFillsBothListsTheTotalsAndTheSummary)
{
    addRow("001", "202601", "100");
    addRow("001", "202602", "33.3333", "2026-02-03");
    addRow("001", "202603", "100", "2026-03-02");
    addRow("001", "202605", "100");
    // Item 009 is not among the items set up, so its name cell stays blank. It is listed last
    // although 202604 comes before 202605: rows go by item first and month second.
    addRow("009", "202604", "12.5");
    const qint64 owed = addOpening("001", "300");
    addReceipt(owed, "100");
    const qint64 over = addOpening("002", "20");
    addReceipt(over, "32.5");
    auto s = screenOnHousehold();
    s->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(s->Grid2->rows(), 6);
    EXPECT_EQ(gridRow(*s->Grid2, 1), QStringList({"1", "202601", "202601001", "001 物业管理费", "100.00", "", "补收"}));
    // The cell is rounded to 33.33, but the totals below are summed from the stored 33.3333.
    EXPECT_EQ(gridRow(*s->Grid2, 2),
              QStringList({"2", "202602", "202602001", "001 物业管理费", "33.33", "2026-02-03", "结账"}));
    EXPECT_EQ(gridRow(*s->Grid2, 3), QStringList({"3", "202603", "202603001", "001 物业管理费", "100.00", "2026-03-02", "退款"}));
    EXPECT_EQ(gridRow(*s->Grid2, 4), QStringList({"4", "202605", "202605001", "001 物业管理费", "100.00", "", "删除"}));
    EXPECT_EQ(gridRow(*s->Grid2, 5), QStringList({"5", "202604", "202604009", "", "12.50", "", "调整"}));
    EXPECT_EQ(s->Grid2->colWidth(7), 0);
    ASSERT_EQ(s->Grid3->rows(), 3);
    EXPECT_EQ(gridRow(*s->Grid3, 1), QStringList({"1", "001 物业管理费", "300.00", "100.00", "200.00", "补收"}));
    EXPECT_EQ(gridRow(*s->Grid3, 2), QStringList({"2", "002 停车费", "20.00", "32.50", "-12.50", "退款"}));
    EXPECT_EQ(s->Text3[1]->text(), "453.33");   // 133.3333 + 320
    EXPECT_EQ(s->Text3[2]->text(), "265.83");   // 133.3333 + 132.5
    // Rows and opening balances are added together here: 100 + 200 to collect, and in the next box
    // 100 + 12.5 to refund. The summary text states them separately.
    EXPECT_EQ(s->Text3[3]->text(), "300.00");
    EXPECT_EQ(s->Text3[4]->text(), "112.50");
    EXPECT_EQ(s->Text4->toPlainText(), "补收单据1张，补收金额100元；退款单据1张，退款金额100元；调整单据1张，调整金额12.5元；"
                                       "期初补收 200元；期初退款12.5元");
    EXPECT_TRUE(s->Command2->isEnabled());
    EXPECT_EQ(s->listedRows(), 5);
    EXPECT_EQ(s->listedOpenings(), 2);
}

TEST_F(OlderSettlementScreenTest, AHouseholdWithoutRowsListsNothingAndCannotPost)
{
    auto s = screenOnHousehold();
    s->Command1_Click();
    // Grid2 keeps one blank row under its heading when nothing is found, whereas Grid3 shrinks to
    // the heading. A row count of 2 therefore does not prove that a row was listed.
    EXPECT_EQ(s->Grid2->rows(), 2);
    EXPECT_EQ(gridRow(*s->Grid2, 1), QStringList(7, QString()));
    EXPECT_EQ(s->Grid3->rows(), 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s->Text3[i]->text(), "0.00");
    EXPECT_EQ(s->Text4->toPlainText(), "补收单据0张，补收金额0元；退款单据0张，退款金额0元；调整单据0张，调整金额0元；"
                                       "期初补收 0元；期初退款0元");
    // The classification itself succeeds with zero totals; posting stays off because there is
    // nothing to post.
    EXPECT_FALSE(s->Command2->isEnabled());
}

TEST_F(OlderSettlementScreenTest, OneItemAndThenAnotherListsOnlyThatItem)
{
    addRow("001", "202601", "100");
    addRow("002", "202601", "40");
    addOpening("001", "10");
    addOpening("002", "20");
    auto s = screenOnHousehold();
    s->Check1->setChecked(true);
    s->Check1_Click();
    // The second pass must replace the first item's rows in both grids without the household being
    // chosen again.
    for (const char* item : {"001 物业管理费", "002 停车费"}) {
        s->Combo2->setListIndex(s->Combo2->findText(item));
        s->Command1_Click();
        ASSERT_EQ(s->Grid2->rows(), 2);
        EXPECT_EQ(s->Grid2->textMatrix(1, 3), item);
        ASSERT_EQ(s->Grid3->rows(), 2);
        EXPECT_EQ(s->Grid3->textMatrix(1, 1), item);
    }
}

TEST_F(OlderSettlementScreenTest, ChangedInputsDisablePostingUntilTheNextClassification)
{
    const qint64 row = addRow("001", "202601", "100");
    // Needed from the last change on: item 002 is then chosen, and Command1 has to find a row of
    // it for posting to be enabled.
    addRow("002", "202601", "40");
    auto s = screenOnHousehold();
    // The changes build on each other and must stay in this order: the third switches to a single
    // item, the fourth picks another one, and the last goes back to all items.
    const std::vector<std::function<void()>> changes{
        [&] { s->Text1->setText("2026/04/30"); },
        [&] { s->Text2->setText("2026/06/30"); },
        [&] { s->Check1->setChecked(true); s->Check1_Click(); s->Combo2->setListIndex(0); },
        [&] { s->Combo2->setListIndex(1); },
        [&] { s->Check1->setChecked(false); s->Check1_Click(); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        s->Command1_Click();
        ASSERT_TRUE(s->Command2->isEnabled()) << i;
        changes[i]();
        EXPECT_FALSE(s->Command2->isEnabled()) << i;
        // Called directly although the button is disabled, so the handler itself must refuse to
        // post an outdated classification.
        s->Command2_Click();
    }
    // Eight empty columns: none of the five attempts has written to the row.
    EXPECT_EQ(written(row), "|||||||");
}

TEST_F(OlderSettlementScreenTest, PostingCarriesOutTheClassesAndClassifiesAgain)
{
    addRow("001", "202601", "100");
    addRow("001", "202603", "100", "2026-03-02");
    addRow("001", "202605", "100");
    const qint64 owed = addOpening("001", "300");
    auto s = screenOnHousehold();
    // Collecting is switched off to bring up a question when posting, and the Cancel answer below
    // must then leave the tables as they were.
    s->Check2->setChecked(false);
    s->Command1_Click();

    messages_.answer(vb::vbCancel);
    const QStringList before = everything();
    s->Command2_Click();
    EXPECT_EQ(everything(), before);

    // The options are read when posting, so changing them after the classification needs no new
    // one. With Check2 on again, the question left is the one about refunds.
    s->Check2->setChecked(true);
    s->Check3->setChecked(false);
    messages_.clear();
    messages_.answer(vb::vbOK);
    s->Command2_Click();
    EXPECT_EQ(shownTexts(), QStringList({"退款不清帐?"}));
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbOKCancel);
    // The heading and two rows: the unpaid row of 202605 was 删除 and is gone, and the other two now
    // show √.
    ASSERT_EQ(s->Grid2->rows(), 3);
    EXPECT_EQ(s->Grid2->textMatrix(1, 6), "√");
    EXPECT_EQ(s->Grid2->textMatrix(2, 6), "√");
    // 6 - 1 is column 5, where Grid3 has the class.
    EXPECT_EQ(s->Grid3->textMatrix(1, 6 - 1), "√");
    EXPECT_EQ(s->StatusBar1->panelText(1), "处理完成");
    // Nothing had been received on this balance, so the posting books the whole 300.
    EXPECT_EQ(OpeningBalancesOfHousehold(db(), household, std::nullopt)[0].received, m("300"));
    EXPECT_TRUE(s->Command2->isEnabled());   // the settled rows are listed
    (void)owed;
}

TEST_F(OlderSettlementScreenTest, RowsChangedMeanwhileOrOnAReceiptAreNamedAndNothingIsWritten)
{
    const qint64 paid = addRow("001", "202601", "100");
    auto s = screenOnHousehold();
    s->Command1_Click();
    // Changes the row after it was classified, so the listing on the screen is now out of date.
    exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-03-14 09:00:00' WHERE ZJ_ID = ?", {paid});
    const QStringList before = everything();
    s->Command2_Click();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(shownTexts(), QStringList({"下列应收款已被收取或已被修改，请重新选择：\n001 物业管理费 202601 100.00"}));
    // Paid now and before S, the row moves from 补收 to 结账 without another click on Command1.
    EXPECT_EQ(s->Grid2->textMatrix(1, 6), "结账");   // listed and classified again

    messages_.clear();
    // At 202606, past A, this row is to be deleted, but it carries an invoice number.
    addRow("001", "202606", "50", "", "", "0000321");
    s->Command1_Click();
    s->Command2_Click();
    EXPECT_EQ(shownTexts(), QStringList({"下列应收款已开具票据，不能结账处理：\n001 物业管理费 202606 50.00"}));
    EXPECT_EQ(everything().size(), 2);
    // The empty column after the payment time is ZJ_JZRQ: the paid row, which could be closed by
    // itself, was held back together with the refused one.
    EXPECT_TRUE(written(paid).startsWith("2026-03-14 09:00:00||"));
}

TEST_F(OlderSettlementScreenTest, PostingBeforeAnyHouseholdWritesNothing)
{
    addRow("001", "202601", "100");
    frm单据结帐处理 screen;
    const QStringList before = everything();
    // The status text reads 处理完成 even though the posting was refused, so the message and the
    // unchanged tables are what tell the two cases apart.
    screen.Command2_Click();
    EXPECT_EQ(shownTexts(), QStringList({"请确定结帐的住户"}));
    EXPECT_EQ(screen.StatusBar1->panelText(1), "处理完成");
    EXPECT_EQ(everything(), before);
}

TEST_F(OlderSettlementScreenTest, PrintingPrintsBothListsWithTheItemAndTheHousehold)
{
    addRow("001", "202601", "100");
    addOpening("001", "10");
    auto s = screenOnHousehold();
    // Check1 is off, so all items are classified, yet the printed title takes the item chosen in
    // Combo2.
    s->Combo2->setListIndex(0);
    s->Command1_Click();
    RecordingCanvas rec;
    // Declared after the canvas and therefore destroyed before it, so the override never refers to
    // a canvas that is gone.
    PrinterOverride over(rec);
    s->Command3_Click();
    ASSERT_EQ(rec.documents().size(), 2u);
    EXPECT_TRUE(rec.documents()[0].ended && rec.documents()[1].ended);
    const QStringList texts = rec.texts();
    // The title and the household line appear twice in all, matching the two documents, one for
    // each list.
    EXPECT_EQ(texts.count("001 物业管理费结帐清单"), 2);
    EXPECT_EQ(texts.count("【甲路5号101/王小明】结帐日期:2026/03/31"), 2);
    EXPECT_TRUE(texts.contains("补收"));
    EXPECT_TRUE(texts.contains("202601"));
}

} // namespace
