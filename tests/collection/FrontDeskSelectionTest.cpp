#include "FrontDeskFixture.h"

#include "PlantedClaims.h"
#include "shell/ReceivableSplitHandOff.h"

#include <QDialog>

class FrontDeskSelectionTest : public FrontDeskFixture {
protected:
    // The order matters: the rows must exist before the desk lists them, and the building must be
    // clicked before findNode can find the household, since households are read only when their
    // building is opened.
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        item("01", "物业费");
        // Item 02 alone is given an account, so the split request for row 7 can be checked for
        // 5102.
        item("02", "电费", "5102");
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        // Six months at 120 fill rows 1 to 6 and the 15.5 of item 02 comes after them as row 7, so
        // ids[n] stands on row n + 1. Row 0 is the heading.
        for (int month = 1; month <= 6; ++month)
            ids.push_back(receivable(h, "01", QStringLiteral("2024%1").arg(month, 2, 10, QChar('0')), "120"));
        ids.push_back(receivable(h, "02", "202401", "15.5"));
        w = open();
        choose(*w, "01 一号管理处");
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
        w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
        // Drops whatever was recorded while the desk was loading, so that a test compares the
        // calls of its own clicks only.
        posting->calls.clear();
    }
    // The handler takes no arguments and reads the grid's current cell, so row and column are both
    // set first. Column 3 is an ordinary cell that toggles the row; column 6 asks for a split
    // instead.
    void click(int row, int col = 3)
    {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(col);
        w->MSFlexGrid1_Click();
    }
    // The click handler gets no modifier. Ctrl reaches it through the mouse-down before it, so the
    // two calls must keep this order.
    void ctrlClick(int row)
    {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_MouseDown(Qt::ControlModifier);
        w->MSFlexGrid1_Click();
    }
    std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        for (const SelectedReceivable& s : w->SelectedReceivables()) rows.push_back(s.row);
        return rows;
    }
    // Ctrl from row 1 to row 4 and 全部已到期的应收账 pass over row 2 (held) without a box each,
    // taking the free rows `dueFree`; nothing is selected before or after.
    void expectRangeAndAllDuePassOverRow2(const std::vector<int>& dueFree)
    {
        // Cleared here so that the check for no messages further down covers both the range and
        // the checkbox, and nothing from before.
        messages_.clear();
        click(1);
        ctrlClick(4);
        EXPECT_EQ(selectedRows(), std::vector<int>({1, 3, 4}));
        // A second click takes a row off again, so the checkbox starts from an empty selection.
        click(1);
        click(3);
        click(4);
        w->Check1->setChecked(true);
        w->Check1_Click();
        EXPECT_EQ(selectedRows(), dueFree);
        EXPECT_TRUE(messages_.texts().isEmpty());
        w->Check1->setChecked(false);
        w->Check1_Click();
    }

    qint64 b = 0, r = 0, h = 0;
    std::vector<qint64> ids;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskSelectionTest, ClickSelectsAndDeselectsThroughTheReceiptLines)
{
    ASSERT_EQ(w->MSFlexGrid1->rows(), 8);
    click(1);
    EXPECT_EQ(selectedRows(), std::vector<int>({1}));
    // The handler moves the current cell to column 1, so a repeated click has to set its column
    // anew, as click() does.
    EXPECT_EQ(w->MSFlexGrid1->col(), 1);
    EXPECT_EQ(w->Text1[0]->text(), "120.00");
    EXPECT_TRUE(w->mSession.collectionStarted());
    EXPECT_TRUE(w->Command2->isEnabled());
    EXPECT_EQ(posting->calls, QStringList({"查找当前税率 01", "UpdateReceiptLines 1 1"}));
    EXPECT_EQ(posting->summaries, QStringList({"物业费  |120|1"}));
    const SelectedReceivable s = w->SelectedReceivables()[0];
    EXPECT_EQ(s.ZJ_ID, ids[0]);
    EXPECT_EQ(s.itemText, "物业费  ");
    EXPECT_EQ(s.month, "202401");
    EXPECT_EQ(s.amount, Money::fromInteger(120));
    EXPECT_EQ(s.amountText, "120");
    EXPECT_EQ(s.itemCode, "01");

    // 120 + 15.5 gives 135.50. Taking both rows off again computes 0.00, unlike the bare 0 shown
    // for a payer just loaded.
    click(7);
    EXPECT_EQ(w->Text1[0]->text(), "135.50");
    click(1);
    click(7);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(w->Text1[0]->text(), "0.00");
    // One row is the heading alone: the receipt lines went with the selection.
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_FALSE(w->Command2->isEnabled());
}

// While posting refuses the lines of row 2, the row stays unselected and the total keeps its
// loaded 0. With the receipt type at index 1 a plain click asks for no lines, so the same refusal
// has no effect and the row is selected.
TEST_F(FrontDeskSelectionTest, RefusedLineAndTheNoReceiptType)
{
    posting->refuse = {2};
    click(2);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(w->Text1[0]->text(), "0");

    w->Combo2->setListIndex(1);   // 不记录票据信息
    posting->calls.clear();
    click(2);
    EXPECT_EQ(selectedRows(), std::vector<int>({2}));
    EXPECT_EQ(w->Text1[0]->text(), "120.00");
    EXPECT_EQ(posting->calls, QStringList({"查找当前税率 01"}));
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
}

// A Ctrl click first fills the rows between the last selected one and the clicked one, then the
// click itself toggles the clicked row. From {1, 2}, Ctrl on 6 fills 3 to 5 and the click adds 6.
// From {2, 4}, Ctrl on 4 has nothing to fill and the click takes 4 off, leaving {2}. A row above
// the last selected one is refused.
TEST_F(FrontDeskSelectionTest, CtrlSelectsDownFromTheLastSelectedRow)
{
    struct Case {
        std::vector<int> before;
        int ctrlRow;
        std::vector<int> after;
        bool refused;
    } cases[] = {
        {{}, 4, {1, 2, 3, 4}, false},
        {{1, 2}, 3, {1, 2, 3}, false},
        {{1, 2}, 6, {1, 2, 3, 4, 5, 6}, false},
        {{5}, 2, {5}, true},
        {{2, 4}, 4, {2}, false},
    };
    for (const Case& c : cases) {
        // Reloading empties the selection, so no case inherits rows from the one before.
        w->ReloadPayer();
        messages_.clear();
        for (int row : c.before) click(row);
        ctrlClick(c.ctrlRow);
        EXPECT_EQ(selectedRows(), c.after) << c.ctrlRow;
        EXPECT_EQ(messages_.texts(), c.refused ? QStringList({"请按照顺序从上向下选择应收帐款！"}) : QStringList());
        // The current row ends on the clicked one, both after a range and after a refusal.
        EXPECT_EQ(w->MSFlexGrid1->row(), c.ctrlRow);
    }

    // A refused line inside a range is skipped; the range builds lines even without receipts.
    w->ReloadPayer();
    posting->refuse = {2};
    w->Combo2->setListIndex(1);
    posting->calls.clear();
    // Rows 1 to 3 go through the range, which asks for receipt lines and so loses row 2; row 4 is
    // toggled by the click. Three rows of 120 make 360.00.
    ctrlClick(4);
    EXPECT_EQ(selectedRows(), std::vector<int>({1, 3, 4}));
    EXPECT_TRUE(posting->calls.contains("UpdateReceiptLines 3 1"));
    EXPECT_FALSE(posting->calls.contains("UpdateReceiptLines 4 1"));   // the click itself: no receipt
    EXPECT_EQ(w->Text1[0]->text(), "360.00");
}

// The shown Picture1 and a three-row receipt grid play another receipt in progress. The first
// answer decides whether to give it up, the second whether to save it. No to the first ends the
// click without selecting; Yes and No selects without saving; Yes and Yes selects only if the save
// succeeds.
TEST_F(FrontDeskSelectionTest, OtherItemsReceiptIsDroppedOnlyWhenConfirmed)
{
    struct Case {
        std::vector<int> answers;
        bool selected;
        bool saved;
        bool saveSucceeds = true;
    } cases[] = {
        {{vb::vbNo}, false, false},
        {{vb::vbYes, vb::vbNo}, true, false},
        {{vb::vbYes, vb::vbYes}, true, true},
        // A failed save keeps the panel and its lines.
        {{vb::vbYes, vb::vbYes}, false, true, false},
    };
    for (const Case& c : cases) {
        w->ReloadPayer();
        messages_.clear();
        posting->calls.clear();
        posting->saveSucceeds = c.saveSucceeds;
        w->Picture1->show();
        w->MSFlexGrid2->setRows(3);
        for (int a : c.answers) messages_.answer(a);
        click(1);
        EXPECT_EQ(messages_.texts().first(), "您是否要放弃处理其他项目收费票据处理？");
        EXPECT_EQ(!selectedRows().empty(), c.selected);
        EXPECT_EQ(posting->calls.contains("票据保存"), c.saved);
        // The window is never shown here, so isVisible() would be false in every case; isHidden()
        // tells whether the panel itself was hidden.
        EXPECT_EQ(w->Picture1->isHidden(), c.selected);
        if (!c.selected) { EXPECT_EQ(w->MSFlexGrid2->rows(), 3); }   // the lines stay
    }
}

namespace {
// Keeps what the front desk hands over and shows an empty modal dialog in the split's place.
struct SplitStandIn {
    // A static function cannot capture the test, so the request is left in a static member. It is
    // stored before the dialog runs, because the script changes the database while the dialog is
    // up.
    static void show(const ReceivableSplitRequest& request)
    {
        last = request;
        QDialog split(request.owner);
        ExecModal(split);
    }
    static inline ReceivableSplitRequest last;
};
} // namespace

TEST_F(FrontDeskSelectionTest, SplitCellOpensTheSplitOfAnUnselectedRowAndReloads)
{
    ShowReceivableSplit = SplitStandIn::show;
    click(1);
    int shown = 0;
    // Runs while the dialog is up and plays the effect of a split: row 7 changes its amount and
    // one more receivable of the same item and month appears. The desk must show both once the
    // dialog has closed.
    ModalScript modal([&](QWidget&) {
        ++shown;
        exec("UPDATE WYZJ SET ZJ_JE = 100 WHERE ZJ_ID = ?", {ids[6]});
        receivable(h, "02", "202401", "5.5");
        return 0;
    });
    // Row 1 is selected, so the request is turned down before the hook is called.
    click(1, 6);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(messages_.texts(), QStringList({"您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分"}));
    EXPECT_EQ(messages_.shown()[0].style, 0);
    EXPECT_EQ(selectedRows(), std::vector<int>({1}));

    posting->calls.clear();
    click(7, 6);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(SplitStandIn::last.itemText, "电费  ");
    EXPECT_EQ(SplitStandIn::last.month, "202401");
    EXPECT_EQ(SplitStandIn::last.amountText, "15.5");
    EXPECT_EQ(SplitStandIn::last.account, "5102");
    EXPECT_EQ(SplitStandIn::last.itemCode, "02");
    EXPECT_EQ(SplitStandIn::last.ZJ_ID, ids[6]);
    // The amount travels in two forms: 15.5 as listed and 15.50 with two decimals.
    EXPECT_EQ(SplitStandIn::last.amountBefore, "15.50");
    EXPECT_FALSE(posting->calls.contains("UpdateReceiptLines 7 1"));
    // Reloaded: the parts listed, nothing selected, no receipt lines.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 9);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(w->Text1[0]->text(), "0");
    ShowReceivableSplit = nullptr;
}

// The hold follows a chain: 扣缴清单ID on the receivable leads to an order line, the line names its
// order, and the order holds the receivable only while its 扣缴确认日期 is null.
TEST_F(FrontDeskSelectionTest, ReceivablesOnAnUnconfirmedDebitOrderAreShownHeldAndNeverSelected)
{
    // 202402 on order YH2405 (exported, not confirmed); 202403 on an order confirmed after it was split.
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月) VALUES ('YH2405', '01', '202405')");
    exec("INSERT INTO 业主银行扣缴单 (扣缴单编号, 管理处, 扣缴年月, 扣缴确认日期) VALUES ('YH2404', '01', '202404', '2024-04-20')");
    const qint64 line = db().insert("INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序) VALUES ('YH2405', 1)", {}, "扣缴清单ID");
    const qint64 done = db().insert("INSERT INTO 业主银行扣缴单清单 (扣缴单编号, 序) VALUES ('YH2404', 1)", {}, "扣缴清单ID");
    exec("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID = ?", {line, ids[1]});
    exec("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID = ?", {done, ids[2]});
    w->ReloadPayer();
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 7), "【银行扣缴单 YH2405扣缴中】");
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, 7), "");
    const QString refused = "该应收款已列入银行扣缴单 YH2405，扣缴确认前不能收款！";

    click(2);
    EXPECT_EQ(messages_.texts(), QStringList{refused});
    EXPECT_TRUE(selectedRows().empty());
    click(3);
    EXPECT_EQ(selectedRows(), std::vector<int>({3}));
    // Taken off again, because the helper counts on an empty selection.
    click(3);
    expectRangeAndAllDuePassOverRow2({1, 3, 4, 5, 6, 7});

    // Nor split; and an order made after the list was filled is found at the click.
    ShowReceivableSplit = SplitStandIn::show;
    click(2, 6);
    EXPECT_EQ(messages_.texts(), QStringList{"该应收款已列入银行扣缴单 YH2405，扣缴确认前不能拆分！"});
    // No reload follows, so only a fresh look at the database during the click can refuse row 4.
    exec("UPDATE WYZJ SET 扣缴清单ID = ? WHERE ZJ_ID = ?", {line, ids[3]});
    messages_.clear();
    click(4);
    EXPECT_EQ(messages_.texts(), QStringList{refused});
    ShowReceivableSplit = nullptr;

    // Deleting the order frees them.
    exec("UPDATE WYZJ SET 扣缴清单ID = NULL WHERE 扣缴清单ID = ?", {line});
    w->ReloadPayer();
    messages_.clear();
    click(2);
    EXPECT_EQ(selectedRows(), std::vector<int>({2}));
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 7), "");
}

// An e-invoice whose fate is open and that can no longer be in flight: the cashier may choose its
// row again, to ask for the same invoice, which offers to enter the one issued; splitting it, or an
// e-invoice still in flight, stays refused.
TEST_F(FrontDeskSelectionTest, AnEInvoiceNoLongerInFlightCanBeChosenAgainToBeTakenUp)
{
    namespace claims = data::claims;
    // The two claims differ in state: the one on row 2 is marked unknown and its deadline moved
    // into the past, the one on row 3 stays as planted.
    const qint64 open = PlantClaim(db(), claims::ActObject::receivable(ids[1]), claims::ActKind::EInvoice);
    PlantClaim(db(), claims::ActObject::receivable(ids[2]), claims::ActKind::EInvoice);
    claims::MarkUnknown(db(), open, "未收到完整应答");
    exec("UPDATE 外部操作认领 SET 截止时间 = '2000-01-01 00:00:00' WHERE 认领ID = ?", {open});
    w->ReloadPayer();
    messages_.clear();
    // The message here is advice and not a refusal: it appears once and the row is selected all
    // the same.
    click(2);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该应收款正由电子发票（工作站：ws2")) << messages_.texts()[0].toStdString();
    EXPECT_TRUE(messages_.texts()[0].contains("请选择与原开票相同的应收款并开具电子发票"));
    EXPECT_EQ(selectedRows(), std::vector<int>({2}));
    messages_.clear();
    // This claim is still in flight, so the click is refused and row 2 stays the only selected
    // row.
    click(3);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("不能收款"));
    EXPECT_EQ(selectedRows(), std::vector<int>({2}));
    ShowReceivableSplit = SplitStandIn::show;
    messages_.clear();
    click(2, 6);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("不能拆分"));
    ShowReceivableSplit = nullptr;
}

TEST_F(FrontDeskSelectionTest, ReceivablesAnOutsideActClaimsAreShownHeldAndNeitherSelectedNorSplit)
{
    namespace claims = data::claims;
    const auto claim = [&](claims::ActKind kind, qint64 id) { return PlantClaim(db(), claims::ActObject::receivable(id), kind); };
    const qint64 exported = claim(claims::ActKind::TaxExport, ids[1]);
    claim(claims::ActKind::EInvoice, ids[6]);
    w->ReloadPayer();
    // Reads the open claim back from the database, so the text expected in column 7 is built from
    // what is really stored.
    const auto claimOn = [&](qint64 id) { return claims::OpenClaimsOnIds(db(), claims::ObjectKind::Receivable, {id}).value(id); };
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 7), "【" + claims::ClaimText(claimOn(ids[1])) + "占用中】");
    EXPECT_TRUE(w->MSFlexGrid1->textMatrix(2, 7).contains("税控导出（工作站：ws2，经办人：李强"));
    EXPECT_TRUE(w->MSFlexGrid1->textMatrix(7, 7).contains("电子发票"));
    // The whole row turns grey, not just the cell with the mark.
    for (int c = 0; c < w->MSFlexGrid1->cols(); ++c) EXPECT_EQ(w->MSFlexGrid1->cellForeColor(2, c), vbRgb(128, 128, 128)) << c;
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, 7), "");

    click(2);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该应收款正由税控导出（工作站：ws2"));
    EXPECT_TRUE(messages_.texts()[0].contains("不能收款"));
    EXPECT_TRUE(selectedRows().empty());
    // Row 7 (claimed too) is passed over as well.
    expectRangeAndAllDuePassOverRow2({1, 3, 4, 5, 6});

    // The split cell names the claim and opens nothing; a claim made after the list was filled is
    // found at the click.
    ShowReceivableSplit = SplitStandIn::show;
    int shown = 0;
    // Set up although no dialog should open: a split that did open would be counted, and shown
    // must still be 0 at the end.
    ModalScript modal([&](QWidget&) {
        ++shown;
        return 0;
    });
    click(2, 6);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该应收款正由税控导出"));
    EXPECT_TRUE(messages_.texts()[0].contains("不能拆分"));
    claim(claims::ActKind::TaxDevice, ids[3]);
    messages_.clear();
    click(4, 6);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("该应收款正由税控设备"));
    EXPECT_EQ(shown, 0);
    ShowReceivableSplit = nullptr;

    // The claim ended: the row is free again.
    EndPlantedClaim(db(), exported);
    // Without this reload the first click on the freed row would only refresh the list, and a
    // second one would be needed to select it.
    w->ReloadPayer();
    messages_.clear();
    click(2);
    EXPECT_EQ(selectedRows(), std::vector<int>({2}));
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(2, 7), "");
}
