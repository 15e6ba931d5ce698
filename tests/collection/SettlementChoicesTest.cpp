/*
 * Checks what the settlement screen offers before anything is posted: invoice books, receipt
 * numbers, staff names and the claimant's bank card. The tests plant books, staff or cards through
 * the fixture before opening the screen that should show them, then read its lists through
 * entries(). Messages raised while a screen opens are dropped by openSettlement(), so the test
 * about such a message builds the screen itself.
 */
#include "SettlementFixture.h"

namespace {

class SettlementChoicesTest : public SettlementFixture {
protected:
    static QStringList entries(const ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
        return texts;
    }
};

TEST_F(SettlementChoicesTest, OwnInvoiceBooksThenEachSharingDepartmentsOnlyOpenOrdinaryInvoices)
{
    invoiceType("T2", "定额票", 1);
    invoiceType("T3", "收据", 0, "收据");
    invoiceType("T4", "无数量", 0, "发票", 0);
    book("D1", "B0", "T2", {"1"});
    book("D1", "B2", "T3", {"1"});
    book("D1", "B3", "T4", {"1"});
    book("D1", "B4", "T1", {"1"}, "2024-01-01");
    book("D1", "B5", "T1", {});
    book("D2", "C1", "T1", {"9"});
    book("D3", "E1", "T1", {"8"});
    book("D4", "F1", "T1", {"7"});
    // D3 is entered before D2 and E1 is expected before C1, so neither department code nor book
    // number orders the shared books. The blanks around D2 must not stop the match. D4 has no row
    // here, which keeps F1 out.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('D1', 'D3'), ('D1', ' D2 ')");
    auto w = openSettlement();
    EXPECT_EQ(entries(*w->Combo4), QStringList({"B1 普通发票", "B5 普通发票", "E1 普通发票", "C1 普通发票"}));
    EXPECT_EQ(w->Combo4->ListIndex(), -1);

    w->Combo4->setListIndex(0);
    EXPECT_EQ(entries(*w->Combo5), QStringList({"0001", "0002", "0003"}));
    EXPECT_EQ(w->Combo5->Text(), "0001");
    // B5 has no receipts, so the three numbers listed for B1 must go and no choice may remain.
    w->Combo4->setListIndex(1);
    EXPECT_EQ(w->Combo5->ListCount(), 0);
    EXPECT_EQ(w->Combo5->ListIndex(), -1);
}

TEST_F(SettlementChoicesTest, TheUserIsPreselectedAndTheClaimantsCardLookedUp)
{
    auto w = openSettlement();
    EXPECT_EQ(entries(*w->Combo10), QStringList({"张敏", "李收"}));
    EXPECT_EQ(w->mStaffIds, QStringList({"1001", "1002"}));
    for (ComboBox* list : {w->Combo7, w->Combo8, w->Combo9, w->Combo10}) EXPECT_EQ(list->Text(), "张敏");
    EXPECT_EQ(QStringList({w->mCardNo, w->mCardName, w->mCardBank}), QStringList({"6222", "工资卡", "工商银行"}));

    w->Combo10->setListIndex(1);
    ASSERT_EQ(messages_.texts(), QStringList({"没有设置银行卡，请设置银行卡信息"}));
    EXPECT_TRUE(w->mCardNo.isEmpty());

    // An office of a department the user holds no post in: nothing chosen, the card kept.
    w->Combo10->setListIndex(0);
    office("02", "二号管理处", 0, "D2");
    grant("02");
    staff("1003", "王二", "D2", "P3");
    auto other = openSettlement();
    messages_.clear();
    // Office 02 belongs to D2, where 1003 alone holds a post, so the user's name is not found in
    // the new list. That must not count as a claimant without a card, hence no message.
    other->Combo6->setListIndex(other->Combo6->findText("02 二号管理处"));
    EXPECT_EQ(entries(*other->Combo7), QStringList({"王二"}));
    EXPECT_EQ(other->Combo10->ListIndex(), -1);
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(other->mCardNo, "6222");
}

TEST_F(SettlementChoicesTest, AUserWithoutCardIsToldOnceAtOpening)
{
    exec("DELETE FROM 银行卡设置");
    MessageScript script;
    // Constructed directly, because openSettlement() would clear the message under test.
    frm日常收费结账处理 w;
    EXPECT_EQ(script.texts(), QStringList({"没有设置银行卡，请设置银行卡信息"}));
    EXPECT_TRUE(w.mCardNo.isEmpty() && w.mCardName.isEmpty() && w.mCardBank.isEmpty());
}

TEST_F(SettlementChoicesTest, TypedNumberPanelCoversTheBooksAndKeepsTheirChoice)
{
    auto w = openSettlement();
    chooseReceipt(*w, "0002");
    w->Option3[1]->click();
    EXPECT_FALSE(w->Picture4->isHidden());
    w->Text7->setText("X1");
    w->Option3[0]->click();
    EXPECT_TRUE(w->Picture4->isHidden());
    EXPECT_EQ(w->Combo4->Text(), "B1 普通发票");
    EXPECT_EQ(w->Combo5->Text(), "0002");
    EXPECT_EQ(w->Text7->text(), "X1");
}

} // namespace
