// Other-items receipts at the front desk: the buttons whose captions carry the state, the lines
// added and deleted in the other-items panel, and saving or dropping the receipt on leaving.
#include "OtherItemsFixture.h"

#include "platform/GridHelpers.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"

#include <QApplication>

namespace {

const QString kStart = "开具其他收费项目票据";
const QString kCancel = "取消其他收费项目票据";

class OtherItemsReceiptTest : public OtherItemsFixture {
protected:
    void SetUp() override
    {
        OtherItemsFixture::SetUp();
        receivable(h, "01", "202401", "50");
        receivable(h, "01", "202402", "50");
    }
    // The other-items receipt started on a desk without lines.
    std::unique_ptr<frm前台收款处理> started()
    {
        auto w = desk();
        receipt->Command4_Click();
        messages_.clear();
        return w;
    }
    int storedReceipts() { return db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(); }
};

TEST_F(OtherItemsReceiptTest, AddingOtherItemsTogglesTheCaptionAndHidesTheEditorsAtTheEnd)
{
    auto w = desk();
    receipt->Command2_Click();   // no lines: only the caption
    EXPECT_EQ(w->Command2->text(), "添加项目结束");
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    w->Text4->show();
    w->Command8->show();
    receipt->Command2_Click();
    EXPECT_EQ(w->Command2->text(), "添加其它项目");
    EXPECT_TRUE(w->Text4->isHidden() && w->Command8->isHidden() && w->TreeView3->isHidden());

    // With a daily line the click appends a line for the other item and enables the row buttons.
    draftLine(*w, {{0, "物业费  "}, {5, "120.50"}}, true);
    for (QPushButton* b : w->Command15) b->setEnabled(false);
    receipt->Command2_Click();
    EXPECT_EQ(w->Command2->text(), "添加项目结束");
    ASSERT_EQ(w->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid2->rowData(2), 0);
    EXPECT_TRUE(w->Command15[0]->isEnabled() && w->Command15[1]->isEnabled());
}

TEST_F(OtherItemsReceiptTest, StartingAsksToEndADailyCollectionInProgress)
{
    struct Case {
        const char* name;
        std::vector<int> answers;   // empty: no question expected
        bool daily;                 // mDailyCollectionActive
        bool started;
        int lines;                  // MSFlexGrid2's lines afterwards
        size_t selected;
    } cases[] = {
        {"No keeps the selection and the line", {vb::vbNo}, true, false, 1, 2},
        {"Yes unselects and starts on a blank line", {vb::vbYes}, true, true, 1, 0},
        {"no daily collection: the line follows the lines", {}, false, true, 2, 2},
    };
    for (const Case& c : cases) {
        auto w = desk({1, 2}, true);
        ASSERT_EQ(w->MSFlexGrid2->rows(), 2) << c.name;   // both months on one line
        c.daily ? w->mSession.startCollection() : w->mSession.endCollection();
        for (int a : c.answers) messages_.answer(a);
        receipt->Command4_Click();
        EXPECT_EQ(messages_.texts(), c.answers.empty() ? QStringList() : QStringList({"您正在处理日常收费，是否要终止日常收费处理？"}))
            << c.name;
        EXPECT_EQ(w->Command4->text(), c.started ? kCancel : kStart) << c.name;
        EXPECT_EQ(w->Picture1->isHidden(), !c.started) << c.name;
        EXPECT_EQ(w->MSFlexGrid2->rows() - 1, c.lines) << c.name;
        EXPECT_EQ(w->SelectedReceivables().size(), c.selected) << c.name;
        EXPECT_EQ(w->mSession.collectionStarted(), c.daily) << c.name;   // the flag is not changed here
        if (!c.started) continue;
        const int last = w->MSFlexGrid2->rows() - 1;
        EXPECT_EQ(w->MSFlexGrid2->row(), last) << c.name;
        EXPECT_EQ(w->MSFlexGrid2->cellBackColor(last, 8), vbRgb(255, 0, 0)) << c.name;
        EXPECT_FALSE(w->MSFlexGrid1->isEnabled() || w->Command1->isEnabled() || w->Command2->isEnabled()) << c.name;
        EXPECT_TRUE(w->Check4->isEnabled() && w->Check3->isEnabled()) << c.name;
        EXPECT_TRUE(w->Command16->isEnabled()) << c.name;   // 无需打印票据 not ticked
    }
    // With 无需打印票据 ticked the receipt is not printed.
    auto w = desk();
    w->Check6->setChecked(true);
    receipt->Command4_Click();
    EXPECT_FALSE(w->Command16->isEnabled());
}

TEST_F(OtherItemsReceiptTest, EndingSavesOnlyWhenAskedAndAFailedSaveKeepsTheReceiptOpen)
{
    struct Case {
        const char* name;
        QString firstAmount;
        std::vector<int> answers;
        bool methodChosen;
        QStringList messages;
        bool ended;
        int stored;
    } cases[] = {
        {"no amount: no question", "", {}, true, {}, true, 0},
        {"No discards", "100", {vb::vbNo}, true, {"您是否要保存已处理其他收费项目票据数据？"}, true, 0},
        {"Yes saves", "100", {vb::vbYes}, true, {"您是否要保存已处理其他收费项目票据数据？"}, true, 1},
        {"Yes with a refused save",
         "100",
         {vb::vbYes},
         false,
         {"您是否要保存已处理其他收费项目票据数据？", "请选择收款方式!", "其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"},
         false,
         0},
    };
    for (const Case& c : cases) {
        // The receipt a case saved is blank again, without its lines and deposit.
        exec("UPDATE 票据 SET 开票日期 = NULL");
        exec("DELETE FROM 票据开票数据");
        exec("DELETE FROM WYZJ WHERE 备注 = '押金收款'");
        auto w = started();
        if (!c.methodChosen) w->Combo1->setListIndex(-1);
        EditLine(*w, 1, [&](data::receipts::DraftLine& first) {
            first.item = "装修押金";
            first.itemCode = "09";
            first.amount = Decimal::parse(c.firstAmount);
            first.netAmount = Money::parse(c.firstAmount);   // a deposit bears no tax
        });
        for (int a : c.answers) messages_.answer(a);
        receipt->Command4_Click();
        EXPECT_EQ(messages_.texts(), c.messages) << c.name;
        if (c.messages.size() == 3) { EXPECT_EQ(messages_.shown().back().buttons(), vb::vbOKOnly); }
        EXPECT_EQ(storedReceipts(), c.stored) << c.name;
        EXPECT_EQ(w->Command4->text(), c.ended ? kStart : kCancel) << c.name;
        EXPECT_EQ(w->Picture1->isHidden(), c.ended) << c.name;
        EXPECT_EQ(w->MSFlexGrid2->rows(), c.ended ? 1 : 2) << c.name;
        EXPECT_EQ(w->MSFlexGrid1->isEnabled(), c.ended) << c.name;
        EXPECT_EQ(w->Command1->isEnabled(), c.ended) << c.name;
        EXPECT_FALSE(w->Check4->isEnabled()) << c.name;
        EXPECT_FALSE(w->Command2->isEnabled()) << c.name;   // until a receivable is selected again
    }
}

// While the receipt is made, its type, book, number, payer and lines stay in sight and in reach:
// nothing of the panel lies over them.
TEST_F(OtherItemsReceiptTest, ReceiptFieldsStayUsableWhileThePanelIsOpen)
{
    auto w = desk();
    w->resize(twipsToPixels(20610), twipsToPixels(13320));
    w->show();
    receipt->Command17_Click();
    receipt->Command4_Click();
    w->Check6->setChecked(true);   // a paper receipt: its book and number are chosen here
    chooseBook(*w);
    QApplication::processEvents();
    ASSERT_TRUE(w->Picture1->isVisible());
    const auto reachable = [&](QWidget* field) {
        if (!field->isVisible() || !field->isEnabled()) return false;
        QWidget* top = w->childAt(field->mapTo(w.get(), field->rect().center()));
        return top == field || field->isAncestorOf(top);
    };
    for (QWidget* field : std::initializer_list<QWidget*>{w->Combo2, w->Combo5, w->Combo8, w->Text5[0], w->Combo1,
                                                          w->Check6, w->MSFlexGrid2, w->Command5, w->Command6, w->Command7,
                                                          w->Command4})
        EXPECT_TRUE(reachable(field)) << field->objectName().toStdString();
}

// Whatever empties the receipt lines, the totals follow: nothing of the last receipt stays.
TEST_F(OtherItemsReceiptTest, TotalsFollowTheLinesWhenTheyAreEmptied)
{
    {
        SCOPED_TRACE("an other-items receipt ended");
        auto w = started();
        w->ClearReceiptLines();
        line(*w, "装修押金", "09", "-50.00", "-50.00");
        receipt->ShowReceiptDraft();
        ASSERT_NE(vbValMoney(w->Text1[2]->text()), Money());
        messages_.answer(vb::vbNo);
        receipt->Command4_Click();
        ASSERT_EQ(w->Command4->text(), kStart);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(vbValMoney(w->Text1[i]->text()), Money()) << i;
    }
    {
        SCOPED_TRACE("the payer shown again, as after a printed receipt");
        auto w = desk({1, 2}, true);
        line(*w, "装修押金", "09", "106.00", "100.00");
        receipt->ShowReceiptDraft();
        ASSERT_NE(vbValMoney(w->Text1[2]->text()), Money());
        w->ReloadPayer();
        ASSERT_EQ(w->MSFlexGrid2->rows(), 1);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(vbValMoney(w->Text1[i]->text()), Money()) << i;
    }
}

TEST_F(OtherItemsReceiptTest, LineColumnsFitTheirTexts)
{
    auto w = started();
    w->ClearReceiptLines();
    line(*w, "装修押金（住宅）", "09", "500.00", "500.00");
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.unitPrice = Decimal::parse(u"500.000000"); });
    receipt->ShowReceiptDraft();
    const TextMeasure measure = windowTextMeasure(*w->MSFlexGrid2);
    const FlexGrid& g = *w->MSFlexGrid2;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < g.rows(); ++r)
            EXPECT_GE(g.colWidth(c), measure(g.textMatrix(r, c))) << r << "," << c << " " << g.textMatrix(r, c).toStdString();
}

TEST_F(OtherItemsReceiptTest, CancellingOverTheFixedValuePanelEndsTheReceiptToo)
{
    auto w = started();
    w->Check3->setChecked(true);
    w->Check3_Click();
    ASSERT_FALSE(w->Picture2->isHidden());
    receipt->Command4_Click();
    EXPECT_TRUE(w->Picture2->isHidden());
    EXPECT_FALSE(w->Check3->isChecked());
    EXPECT_TRUE(w->Picture1->isHidden());
    EXPECT_EQ(w->Command4->text(), kStart);
    EXPECT_TRUE(w->Command1->isEnabled() && w->MSFlexGrid1->isEnabled());
    // The panel disabled the other-items buttons; closing it with the receipt gives them back.
    EXPECT_TRUE(w->Command5->isEnabled() && w->Command6->isEnabled() && w->Command7->isEnabled());
}

TEST_F(OtherItemsReceiptTest, DeletingLinesAsksAndKeepsOneBlankLine)
{
    auto w = started();
    w->Command5->click();   // 新增收费项目: a second blank line, current
    EXPECT_EQ(w->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid2->row(), 2);
    SetLines(*w, {w->mSession.draft().lines.front()});
    line(*w, "物业费", "01", "106.00", "100.00");   // a second line after the blank one
    w->MSFlexGrid2->setRow(1);
    messages_.answer(vb::vbNo);
    w->Command6->click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除第 1 行票据数据？"}));
    EXPECT_EQ(w->MSFlexGrid2->rows(), 3);

    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command6->click();
    EXPECT_EQ(column(*w->MSFlexGrid2, 0), QStringList({"物业费"}));
    EXPECT_EQ(w->MSFlexGrid2->row(), 1);
    EXPECT_EQ(w->Text1[1]->text(), "106.00");

    messages_.clear();
    messages_.answer(vb::vbYes);
    w->Command6->click();   // the only line: one blank line, totals of 0
    EXPECT_EQ(column(*w->MSFlexGrid2, 0), QStringList({""}));
    EXPECT_EQ(w->MSFlexGrid2->cellBackColor(1, 8), vbRgb(255, 0, 0));
    EXPECT_EQ(vbValMoney(w->Text1[1]->text()), Money());
    EXPECT_EQ(vbValMoney(w->Text1[3]->text()), Money());
}

TEST_F(OtherItemsReceiptTest, SavingWithoutPrintNeedsAFirstAmountAndNoPrintTicked)
{
    auto w = started();
    w->ClearReceiptLines();
    line(*w, "装修押金", "09", "0", "0");
    line(*w, "物业费", "01", "50", "50");
    w->Check6->setChecked(true);
    receipt->Command7_Click();   // only the first amount counts
    EXPECT_EQ(messages_.texts(), QStringList({"您没有输入金额"}));
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbOKOnly);

    messages_.clear();
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.amount = Decimal(100); });   // as the amount typed gives it
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.unitPrice = Decimal(100); });
    EditLine(*w, 1, [&](data::receipts::DraftLine& l) { l.netAmount = Money::fromInteger(100); });   // a deposit bears no tax
    w->Check6->setChecked(false);
    receipt->Command7_Click();   // to be printed: nothing happens
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(storedReceipts(), 0);

    w->Check6->setChecked(true);
    chooseBook(*w);
    w->Text1[1]->setText("150");
    receipt->Command7_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(storedReceipts(), 1);
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    EXPECT_TRUE(w->Picture1->isHidden());
    EXPECT_EQ(w->Command4->text(), kStart);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
    EXPECT_TRUE(w->MSFlexGrid1->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());   // until a payer is chosen again
}

TEST_F(OtherItemsReceiptTest, ChoosingTheTypeEmptiesLinesTotalsAndEditorAndAnEmptySaveIsRefused)
{
    auto w = started();
    w->ClearReceiptLines();
    line(*w, "装修押金", "09", "1100.00", "1094.34");
    receipt->ShowReceiptDraft();
    ASSERT_NE(vbValMoney(w->Text1[1]->text()), Money());
    for (QWidget* editor : std::initializer_list<QWidget*>{w->Text4, w->Command8, w->TreeView3}) editor->show();
    ASSERT_GT(w->Combo2->ListCount(), 1);
    w->Combo2->setListIndex(w->Combo2->ListIndex() == 1 ? 0 : 1);
    ASSERT_EQ(w->MSFlexGrid2->rows(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
    EXPECT_TRUE(w->Text4->isHidden() && w->Command8->isHidden() && w->TreeView3->isHidden());

    w->Check6->setChecked(true);
    messages_.clear();
    receipt->Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"没有票据明细，不能保存"}));
    EXPECT_EQ(storedReceipts(), 0);
}

// Another receipt type while a receipt of other items is made: 添加其它项目 stays off, as in that
// mode, and the cancel button stays on.
TEST_F(OtherItemsReceiptTest, AnotherTypeKeepsTheOtherItemsButtons)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('02', '物业收据')");
    auto w = started();
    ASSERT_EQ(w->Combo2->ListCount(), 3);
    w->Combo2->setListIndex(w->Combo2->ListIndex() == 0 ? 1 : 0);
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command4->isEnabled());
    EXPECT_EQ(w->Command4->text(), kCancel);

    // Back to a receipt for receivables, the button is on again with the next receivable.
    receipt->Command4_Click();
    w->Combo2->setListIndex(w->Combo2->ListIndex() == 0 ? 1 : 0);
    EXPECT_TRUE(w->Command2->isEnabled());
}

// A print-file type clears 无需打印票据, so the other-items receipt could be printed; once it is
// cancelled the next receipt panel opens without a type, and 票据打印 is off as on a fresh desk.
TEST_F(OtherItemsReceiptTest, ACancelledPrintedReceiptLeavesNoPrintingWithoutAType)
{
    exec("INSERT INTO 票据类型 (票据类型代号, 票据类型, 无票据编号) VALUES ('06', '套打收款收据', 1)");
    auto w = desk({1}, true);
    w->Check6->setChecked(true);
    const int printFile = w->Combo2->findText("06 套打收款收据");
    ASSERT_GE(printFile, 0);
    w->Combo2->setListIndex(printFile);
    EXPECT_FALSE(w->Check6->isChecked());
    messages_.answer(vb::vbYes);   // 您正在处理日常收费，是否要终止日常收费处理？
    receipt->Command4_Click();
    ASSERT_EQ(w->Command4->text(), kCancel);
    EXPECT_TRUE(w->Command16->isEnabled()) << "the other-items receipt prints";
    receipt->Command4_Click();
    ASSERT_EQ(w->Command4->text(), kStart);
    EXPECT_FALSE(w->Command16->isEnabled());

    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
    receipt->Command17_Click();
    EXPECT_EQ(w->Combo2->ListIndex(), -1);
    EXPECT_FALSE(w->Command16->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled());
    // Reached all the same, printing refuses a receipt without a type.
    messages_.clear();
    receipt->Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请选择票据类型！"});
    EXPECT_EQ(storedReceipts(), 0);
}

// Ending an other-items receipt disables 记录业户, and the receipt left the row buttons off; the
// next receipt panel for receivables opens with them as a fresh desk does, while 下一步 during the
// receipt leaves its buttons as they are.
TEST_F(OtherItemsReceiptTest, TheNextReceiptPanelAfterAnOtherItemsReceiptOpensAsAFreshOne)
{
    struct Controls {
        bool recordPayer, recordPayerTicked, addRow, deleteRow;
        bool operator==(const Controls&) const = default;
    };
    const auto controls = [](frm前台收款处理& w) {
        return Controls{w.Check4->isEnabled(), w.Check4->isChecked(), w.Command15[0]->isEnabled(), w.Command15[1]->isEnabled()};
    };
    const auto nextPanel = [&](frm前台收款处理& w) {
        w.MSFlexGrid1->setRow(1);
        w.MSFlexGrid1->setCol(3);
        w.MSFlexGrid1_Click();
        receipt->Command17_Click();
        EXPECT_TRUE(w.Picture4->isVisibleTo(&w));
        return controls(w);
    };
    Controls fresh;
    {
        auto w = desk();
        fresh = nextPanel(*w);
        ASSERT_EQ(fresh, (Controls{true, true, true, true}));
    }
    auto w = started();
    receipt->Command17_Click();
    EXPECT_FALSE(w->Command15[0]->isEnabled() || w->Command15[1]->isEnabled()) << "the other-items receipt keeps its buttons";
    EXPECT_TRUE(w->Check4->isEnabled());
    receipt->Command4_Click();   // no amount: ended without a question
    ASSERT_EQ(w->Command4->text(), kStart);
    EXPECT_FALSE(w->Check4->isEnabled());
    EXPECT_EQ(nextPanel(*w), fresh);
}

} // namespace
