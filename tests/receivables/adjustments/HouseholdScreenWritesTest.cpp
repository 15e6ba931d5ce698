// The household adjustment screen's writes through its buttons: the save of an edited or a new row
// with the closed-period tests of the office's department, the delete with its question and
// refusals, the two batches with their refusals, and a row another workstation changed meanwhile.
#include "HouseholdScreenFixture.h"

#include "data/receivables/ReceivableAdjustment.h"
#include "platform/Twips.h"

#include <functional>

using data::receivables::ReceivableStateColumns;
using data::receivables::ReceivableStateFromRow;

namespace {

// Presses the screen's buttons and then reads the stored rows, the grid and the message boxes. A
// test stores receivables, opens the screen on the household, clicks a row to fill the panel,
// edits and presses a button; answers to questions are queued beforehand, since the handler asks
// while it runs. Beside the grid the screen keeps the listed state of its rows and their marks,
// and the writes work from these, not from the cells. A row whose stored state no longer matches
// the listed one is refused and the list is read again.
class HouseholdScreenWritesTest : public HouseholdScreenFixture {
protected:
    void SetUp() override
    {
        HouseholdScreenFixture::SetUp();
        household = addHousehold("101", "张三");
    }

    // Amounts are compared as Money, so 100 and 100.00 are equal whatever text comes back. The
    // result is dereferenced untested, so the row must exist and hold an amount.
    Money amountOf(qint64 id) { return *Money::fromVariant(stored(id, "ZJ_JE")); }
    static Money money(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
    QStringList everyRow() { return EveryReceivableRow(); }
    int rowCount() { return db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(); }

    // Fixes the id that the next inserted receivable gets, so it has to be called before the save
    // whose number is checked.
    void nextIdIs(qint64 id) { NextReceivableIdIs(onPostgres(), id); }

    // SSCommand3 switches between 新增 and 取消, so call this while it reads 新增; pressed in the other
    // state it would cancel the new row instead of starting one.
    static void startNewRow(frm应收帐调整& screen, const QString& month, const QString& amount)
    {
        screen.SSCommand3_Click();
        screen.Text1[0]->setText(month);
        screen.Text1[2]->setText(amount);
    }

    qint64 household = 0;
};

// ---- save ----

TEST_F(HouseholdScreenWritesTest, SaveFollowsTheDepartmentsClosedMonthAndClosingDate)
{
    // Of the three closings, 202602 with its date 2026-02-28 must count, being the latest of D1.
    // Were 202510 used, month 202601 would pass; were D9's 202612 used, 202603 would be refused.
    closeDepartment("202602", "2026-02-28");
    closeDepartment("202510", "2025-10-31");
    closeDepartment("202612", "2026-12-31", "D9");
    struct Case {
        const char* name;
        bool adding;
        QString month, paidAt, backDated;
        QString message;   // empty: stored
    };
    const QString month = "该月已封帐,不能处理!", payment = "该月已封帐,不能收款!";
    // An edited row is refused for a month before 202602, while 202602 itself passes, and for a
    // payment on the closing day, whatever the hour: 2026-02-28 16:00 fails, 2026-03-01 passes. A
    // new row is tested the same way unless a back-date is given; then that date decides.
    // 2026-03-01 lets in month 202601 even with a payment of 2026-02-10, while 2026-02-28 is
    // refused with the payment message.
    const std::vector<Case> cases = {
        {"edited, month before the closed one", false, "202601", "", "", month},
        {"edited, the closed month itself", false, "202602", "", "", {}},
        {"edited, paid on the closing day", false, "202603", "2026-02-28 16:00", "", payment},
        {"edited, paid the next day", false, "202603", "2026-03-01", "", {}},
        {"edited, back-dated does not help", false, "202601", "", "2026-03-10", month},
        {"new, closed month", true, "202601", "", "", month},
        {"new, paid on the closing day", true, "202603", "2026/2/28", "", payment},
        {"new, back-dated after the closing", true, "202601", "", "2026-03-01", {}},
        {"new, back-dated after, paid before", true, "202601", "2026-02-10", "2026-03-01", {}},
        {"new, back-dated on the closing day", true, "202601", "", "2026-02-28", payment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM WYZJ");
        const qint64 id = receivable(household, "202603");
        auto screen = openOn(household);
        clickRow(*screen, 1);
        // The new row starts while a listed one is current, so a save that lost the new-row state
        // would overwrite 202603 and leave the row count at 1.
        if (c.adding) screen->SSCommand3_Click();
        screen->Text1[0]->setText(c.month);
        screen->Text1[2]->setText("50");
        screen->Text1[3]->setText(c.paidAt);
        screen->Text1[8]->setText(c.backDated);
        messages_.clear();
        screen->SSCommand4_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
            EXPECT_EQ(rowCount(), c.adding ? 2 : 1);
            EXPECT_EQ(screen->SSCommand3->text(), "新增");
            continue;
        }
        ASSERT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_EQ(messages_.shown()[0].title, "警告");
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(stored(id, "ZJ_CNY").toString(), "202603");
        // A refusal for the month also disables the delete button; one for the payment leaves it
        // enabled.
        EXPECT_EQ(screen->SSCommand5->isEnabled(), c.message != month);
        // A refused new row stays a new row, so that a further save cannot land on the listed one.
        EXPECT_EQ(screen->SSCommand3->text(), c.adding ? "取消" : "新增");
    }
}

TEST_F(HouseholdScreenWritesTest, SaveWritesThePanelAndRewritesTheListRow)
{
    // 支票 is not among the two stored payment methods, so Combo1 has no entry to choose for it, and
    // the save has to keep the stored text.
    const qint64 unpaid = receivable(household, "202601", "100", {{"收款方式", "支票"}, {"HBDJHM", 5}, {"CZY_ID", "x"}});
    const qint64 paid = receivable(household, "202602", "80",
                                   {{"ZJ_SKRQ", "2026-02-05"}, {"收款人ID", "0007"}, {"收款方式", "现金"}, {"HBDJHM", 6}});
    auto screen = openOn(household);

    // Paying the unpaid row names the clerk; a method not in the list stays; the notice stays ticked.
    screen->Check3->click();
    clickRow(*screen, 1);
    screen->Check3->click();
    // The row was marked in batch mode, which is then switched off again; the mark stays in its
    // cell until the save below removes it.
    ASSERT_EQ(screen->MSFlexGrid1->textMatrix(1, 1), "√");
    EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    screen->Text1[2]->setText("-12.5");
    screen->Text1[3]->setText("2026-03-02 10:15");
    screen->Combo5->setEditText("备注一");
    screen->Combo2->setListIndex(1);
    screen->SSCommand4_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(stored(unpaid, "ZJ_SKRQ").toString(), "2026-03-02 10:15:00");
    // The row had no payment before, so the clerk at work, 1001, becomes its cashier.
    EXPECT_EQ(stored(unpaid, "收款人ID").toString(), "1001");
    EXPECT_EQ(stored(unpaid, "收款方式").toString(), "支票");
    EXPECT_EQ(stored(unpaid, "HBDJHM").toLongLong(), 5);
    EXPECT_EQ(amountOf(unpaid), money("-12.5"));
    // The words leave out the sign: -12.5 is written as twelve yuan and five jiao.
    EXPECT_EQ(stored(unpaid, "ZJ_DX").toString(), "壹拾贰圆伍角");
    EXPECT_EQ(stored(unpaid, "ZJ_BZ").toString(), "备注一");
    EXPECT_EQ(stored(unpaid, "FWXZ_DH").toString(), "02");
    EXPECT_TRUE(stored(unpaid, "CZY_ID").isNull());
    EXPECT_EQ(stored(unpaid, "Updatedate").toString(), "2026-03-15");
    EXPECT_EQ(screen->Text1[4]->text(), "壹拾贰圆伍角");
    EXPECT_EQ(screen->Text1[1]->text(), QStringLiteral("%1").arg(unpaid, 8, 10, QChar('0')));
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 1), "");
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 5), "-12.5");
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 10), "商铺");
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 19), "02");
    // The kept state has to follow the save, or the next save of this row would look like a change
    // made elsewhere.
    EXPECT_EQ(screen->listedState(1).paidAt, "2026-03-02 10:15:00");

    // A new payment date of a paid row keeps its cashier; a chosen method is written; the notice
    // box cleared takes the row off its notice.
    clickRow(*screen, 2);
    screen->Text1[3]->setText("2026-03-03");
    screen->Combo1->setListIndex(1);
    screen->Check4->setChecked(false);
    screen->SSCommand4_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(stored(paid, "收款人ID").toString(), "0007");
    EXPECT_EQ(stored(paid, "收款方式").toString(), "转帐");
    EXPECT_TRUE(stored(paid, "HBDJHM").isNull());
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(2, 18), "否");
}

TEST_F(HouseholdScreenWritesTest, ANewRowIsNumberedAppendedAndBecomesTheCurrentRow)
{
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('061', '垃圾费', '日常收费')");
    const qint64 listed = receivable(household, "202603", "100", {}, "061");
    receivable(household, "202604", "100", {}, "061");
    nextIdIs(1234);
    auto screen = openOn(household, 2);
    ASSERT_EQ(screen->Combo3->Text(), "061 垃圾费");
    clickRow(*screen, 1);
    startNewRow(*screen, "202601", "66");
    // The clicked row has no method, so 现金, the first entry, is put in by starting the new row.
    EXPECT_EQ(screen->Combo1->Text(), "现金");
    EXPECT_EQ(screen->Combo2->Text(), "01 住宅");
    screen->SSCommand4_Click();
    ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    const auto row = db().queryOne("SELECT ZJ_ID, ZJ_HM, ZJ_LX, ZH_ID, 收款方式, 收款人ID FROM WYZJ WHERE ZJ_CNY = '202601'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toLongLong("ZJ_ID"), 1234);
    EXPECT_EQ(row->text("ZJ_HM"), "00001234");
    EXPECT_EQ(row->text("ZJ_LX"), "061");
    EXPECT_EQ(row->toLongLong("ZH_ID"), household);
    EXPECT_EQ(row->text("收款方式"), "现金");
    // Without a payment date no cashier is named, although the method is stored.
    EXPECT_TRUE(row->isNull("收款人ID"));
    EXPECT_EQ(screen->Text1[1]->text(), "00001234");
    // The new row goes to the end with number 3, although a fresh load would put 202601 first.
    EXPECT_EQ(column(*screen, 3), QStringList({"202603", "202604", "202601"}));
    EXPECT_EQ(column(*screen, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(screen->MSFlexGrid1->rowData(3), 1234);
    EXPECT_EQ(screen->MSFlexGrid1->row(), 3);
    EXPECT_EQ(screen->SSCommand3->text(), "新增");

    // "确定" again edits the new row, not the row that was current before.
    screen->Text1[2]->setText("77");
    screen->SSCommand4_Click();
    EXPECT_EQ(amountOf(1234), money("77"));
    EXPECT_EQ(amountOf(listed), money("100"));
    EXPECT_EQ(stored(1234, "ZJ_HM").toString(), "00001234");

    // The number is the id padded with zeros to eight digits, so 1234 gives 00001234. A longer id
    // is kept whole: 123456789 comes out with its nine digits.
    nextIdIs(123456789);
    startNewRow(*screen, "202602", "1");
    screen->SSCommand4_Click();
    EXPECT_EQ(stored(123456789, "ZJ_HM").toString(), "123456789");
    EXPECT_EQ(screen->Text1[1]->text(), "123456789");
}

TEST_F(HouseholdScreenWritesTest, APanelThatCannotBeStoredWritesNothing)
{
    const qint64 id = receivable(household, "202601");
    frm应收帐调整 idle;
    idle.SSCommand4_Click();   // no household: nothing, not even a message
    EXPECT_TRUE(messages_.shown().empty());

    // What is not an amount is named with its field, in the panel's own message form.
    auto screen = openOn(household);
    clickRow(*screen, 1);
    // Text that merely starts with a number is refused as a whole: neither 12,5 nor 12abc may be
    // stored as 12.
    for (const QString typed : {"12,5", "12abc"}) {
        messages_.clear();
        screen->Text1[2]->setText(typed);
        screen->SSCommand4_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"应收金额“" + typed + "”不是金额，请重新输入！"}));
        EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    }
    startNewRow(*screen, "202602", "abc");
    messages_.clear();
    screen->SSCommand4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"应收金额“abc”不是金额，请重新输入！"}));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(amountOf(id), money("100"));

    messages_.clear();
    // The amount is valid now, so the missing nature is what stops the save, and the new row is
    // still open afterwards.
    screen->Combo2->setListIndex(-1);
    screen->Text1[2]->setText("5");
    screen->SSCommand4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择房屋性质"}));
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    EXPECT_EQ(screen->SSCommand3->text(), "取消");
    EXPECT_EQ(rowCount(), 1);
}

// ---- delete ----

TEST_F(HouseholdScreenWritesTest, DeleteAsksThenDeletesAndRenumbers)
{
    frm应收帐调整 empty;
    empty.SSCommand5_Click();
    EXPECT_TRUE(messages_.shown().empty());

    const qint64 first = receivable(household, "202601");
    const qint64 paid = receivable(household, "202602", "100", {{"ZJ_SKRQ", "2026-02-01"}, {"收款方式", "现金"}});
    const qint64 third = receivable(household, "202603");
    // A reading linked to the paid row through 单据ID. The household has no meter setting and the
    // reading is of another month, 202512; here the link does not stop the delete, unlike the
    // allocated row in the next test.
    const qint64 reading = db().insert("INSERT INTO 单元抄表信息 (ZH_ID, 表具种类, 年月, 分摊, 单据ID, 单据生成) "
                                       "VALUES (?, '水表', '202512', 1, ?, 1)",
                                       {household, paid});
    auto screen = openOn(household);
    clickRow(*screen, 2);
    messages_.answer(vb::vbNo);
    screen->SSCommand5_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"确信要删除[2]单据"}));
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbYesNo);
    EXPECT_EQ(rowCount(), 3);

    // A paid row without a receipt goes, its readings unlinked.
    messages_.answer(vb::vbYes);
    screen->SSCommand5_Click();
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {paid}));
    EXPECT_TRUE(db().scalar("SELECT 单据ID FROM 单元抄表信息 WHERE ID = ?", {reading}).isNull());
    EXPECT_EQ(column(*screen, 0), QStringList({"1", "2"}));
    EXPECT_EQ(column(*screen, 3), QStringList({"202601", "202603"}));
    // The third receivable moves up to row 2 and has to bring its id along, or a later delete of
    // that row would hit the wrong record.
    EXPECT_EQ(screen->MSFlexGrid1->rowData(2), third);
    // The panel shows the row now current, not the deleted one.
    EXPECT_EQ(screen->Text1[0]->text(), screen->MSFlexGrid1->textMatrix(screen->MSFlexGrid1->row(), 3));

    clickRow(*screen, 1);
    messages_.answer(vb::vbYes);
    screen->SSCommand5_Click();
    // The remaining receivable has moved up, so row 1 is clicked a second time. Once it is gone
    // too, the heading row is left and the panel is empty.
    clickRow(*screen, 1);
    messages_.answer(vb::vbYes);
    screen->SSCommand5_Click();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_TRUE(screen->Text1[0]->text().isEmpty());
    EXPECT_FALSE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {first}));
}

TEST_F(HouseholdScreenWritesTest, DeleteRefusesClosedAllocatedAndReceiptRows)
{
    closeDepartment("202602", "2026-02-28");
    // The setting ties the water meter to item 001, and the reading stored below links month
    // 202604 to the allocated row; together they bring about the allocation refusal.
    exec("INSERT INTO 单元表具设置 (ZH_ID, 表具种类, 项目ID) VALUES (?, '水表', '001')", {household});
    const qint64 closed = receivable(household, "202601");
    const qint64 paidClosed = receivable(household, "202603", "100", {{"ZJ_SKRQ", "2026-02-28"}});
    const qint64 allocated = receivable(household, "202604");
    const qint64 onReceipt = receivable(household, "202605", "100", {{"发票号码", "0001"}, {"票据入库单编号", "B1"}});
    IssueReceiptOfReceivables(db(), "B1", "0001");
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 表具种类, 年月, 分摊, 单据ID, 单据生成) VALUES (?, '水表', '202604', 1, ?, 1)",
         {household, allocated});
    auto screen = openOn(household);
    struct Case {
        int row;
        bool afterNew;   // "新增" pressed first: the panel is empty
        QString message;
        int style;
        QString title;
    };
    const QString closedText = "该月已封帐,不能删除!";
    // The second case for row 1 empties the panel first, so the closed month has to come from the
    // listed row and not from Text1. Row 2 has an open month, 202603, and is refused for its
    // payment on the closing day.
    for (const Case& c : {Case{1, false, closedText, 0, "警告"}, Case{1, true, closedText, 0, "警告"},
                          Case{2, false, closedText, 0, "警告"},
                          Case{3, false, "该单据已做过分摊,不能删除该月份的应收", 0, AppTitle()},
                          Case{4, false, "已经进行过收款处理，不能删除该条记录！", 80, AppTitle()}}) {
        SCOPED_TRACE(c.row);
        clickRow(*screen, c.row);
        if (c.afterNew) screen->SSCommand3_Click();
        messages_.clear();
        messages_.answer(vb::vbYes);
        screen->SSCommand5_Click();
        // The delete asks its question first and gets a yes; the refusal is the second message.
        ASSERT_EQ(messages_.shown().size(), 2u);
        EXPECT_EQ(messages_.shown()[1].text, c.message);
        EXPECT_EQ(messages_.shown()[1].style, c.style);
        EXPECT_EQ(messages_.shown()[1].title, c.title);
        // Pressing it again cancels the new row, so the next case starts from the listed rows.
        if (c.afterNew) screen->SSCommand3_Click();
    }
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 5);
    for (qint64 id : {closed, paidClosed, allocated, onReceipt})
        EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ?", {id}));
}

// ---- batches ----

TEST_F(HouseholdScreenWritesTest, BatchModeMarksRowsAndKeepsMarksWhileOff)
{
    // Marked together, the first two amounts make 33.6666, shown as 33.67 in both frames. Rounding
    // them before adding would give 33.33 + 0.33 = 33.66.
    receivable(household, "202601", "33.3333");
    receivable(household, "202602", "0.3333");
    receivable(household, "202603", "5");
    auto screen = openOn(household);
    screen->Check3->click();
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(1), 500);
    EXPECT_TRUE(screen->SSCommand7->isEnabled());
    EXPECT_TRUE(screen->Command4->isEnabled());

    screen->SSCommand7_Click();
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择需要批量修改收款日期的记录", "请选择需要批量修改应收金额的记录！"}));
    EXPECT_FALSE(screen->Picture1->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->Picture2->isVisibleTo(screen.get()));

    clickRow(*screen, 1);
    clickRow(*screen, 2);
    clickRow(*screen, 3);
    // A second click takes the mark off again, but the panel still shows the row clicked last.
    clickRow(*screen, 3);
    EXPECT_EQ(column(*screen, 1), QStringList({"√", "√", ""}));
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(1, 18), vbRgb(255, 128, 0));
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(3, 18), vbcolor::vbWindowBackground);
    EXPECT_EQ(screen->Text1[0]->text(), "202603");

    // Switching batch mode off hides the marks and their colour without forgetting them, so the
    // same two rows are marked when it returns.
    screen->Check3->click();
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(1), 0);
    EXPECT_FALSE(screen->SSCommand7->isEnabled());
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(1, 5), vbcolor::vbWindowBackground);
    screen->Check3->click();
    EXPECT_EQ(column(*screen, 1), QStringList({"√", "√", ""}));

    messages_.clear();
    screen->SSCommand7_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(screen->Picture1->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Text4->text(), "2");
    EXPECT_EQ(screen->Text5->text(), "33.67");
    EXPECT_EQ(screen->Text3->text(), "2026/03/15");
    // Opening the amount frame closes the date frame, and it counts and sums the same marks.
    screen->Command4_Click();
    EXPECT_FALSE(screen->Picture1->isVisibleTo(screen.get()));
    EXPECT_TRUE(screen->Picture2->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->Text7->text(), "2");
    EXPECT_EQ(screen->Text6->text(), "33.67");
}

TEST_F(HouseholdScreenWritesTest, DateBatchSetsOrClearsPaymentsAndStopsAtAClosedMonth)
{
    // The batches go by the closed month of the office, where the save and delete tests above
    // close the department's.
    closeOffice("202602");
    const qint64 open1 = receivable(household, "202603");
    const qint64 open2 = receivable(household, "202604", "100", {{"ZJ_SKRQ", "2026-03-01"}, {"收款人", "李"}, {"收款方式", "现金"}});
    const qint64 closed = receivable(household, "202602");
    // Listed 202602, 202603, 202604.
    auto screen = openOn(household);
    screen->Check3->click();
    clickRow(*screen, 2);
    clickRow(*screen, 3);
    screen->SSCommand7_Click();
    screen->Text3->setText("2026-3-35");
    screen->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入正确的收款日期"}));

    screen->Text3->setText("2026/3/20");
    messages_.clear();
    screen->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // The date is stored with its zeros filled in, 2026-03-20, while the grid shows it as typed,
    // 2026/3/20.
    EXPECT_EQ(stored(open1, "ZJ_SKRQ").toString(), "2026-03-20");
    EXPECT_EQ(stored(open2, "ZJ_SKRQ").toString(), "2026-03-20");
    EXPECT_EQ(stored(open2, "收款人").toString(), "李");
    EXPECT_EQ(column(*screen, 6), QStringList({"", "2026/3/20", "2026/3/20"}));
    EXPECT_FALSE(screen->Picture1->isVisibleTo(screen.get()));
    // The marks outlive the batch, so the next one takes the same two rows without another click.
    EXPECT_EQ(column(*screen, 1), QStringList({"", "√", "√"}));

    // An empty date clears the payment, its cashier and method.
    screen->SSCommand7_Click();
    screen->Text3->clear();
    screen->Command1_Click();
    for (const char* c : {"ZJ_SKRQ", "收款人", "收款方式"}) EXPECT_TRUE(stored(open2, c).isNull()) << c;
    EXPECT_TRUE(stored(open1, "ZJ_SKRQ").isNull());

    // The closed row on top stops the batch before the row under it.
    clickRow(*screen, 1);
    screen->SSCommand7_Click();
    screen->Command1_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"202602已封帐,202602单据不能做修改处理!"}));
    EXPECT_EQ(messages_.shown()[0].title, "警告");
    EXPECT_TRUE(stored(closed, "ZJ_SKRQ").isNull());
    EXPECT_TRUE(stored(open1, "ZJ_SKRQ").isNull());
    EXPECT_TRUE(screen->Picture1->isVisibleTo(screen.get()));
}

TEST_F(HouseholdScreenWritesTest, AmountBatchChangesRowsAboveTheFirstRefusedOne)
{
    closeOffice("202512");
    const qint64 upper = receivable(household, "202601");
    const qint64 paid = receivable(household, "202602", "100", {{"ZJ_SKRQ", "2026-02-01"}});
    const qint64 lower = receivable(household, "202603");
    auto screen = openOn(household);
    screen->Check3->click();
    for (int r : {1, 2, 3}) clickRow(*screen, r);
    screen->Command4_Click();
    screen->Text8->setText("12.3.4");
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入调整后的应收金额"}));

    messages_.clear();
    screen->Text8->setText("88.8");
    screen->Command6_Click();
    // Rows are taken from the top: 202601 is changed to 88.8, the paid 202602 stops the run, and
    // 202603 is not reached. What was written before such a refusal stays, unlike after a failing
    // statement, which undoes the whole batch.
    ASSERT_EQ(messages_.texts(), QStringList({"已经收过款的应收金额不能调整！"}));
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, "提醒");
    EXPECT_EQ(amountOf(upper), money("88.8"));
    EXPECT_EQ(stored(upper, "ZJ_DX").toString(), "捌拾捌圆捌角");
    EXPECT_EQ(amountOf(paid), money("100"));
    EXPECT_EQ(amountOf(lower), money("100"));
    EXPECT_EQ(column(*screen, 5), QStringList({"88.8", "100", "100"}));
    EXPECT_EQ(column(*screen, 7)[0], "捌拾捌圆捌角");
    EXPECT_TRUE(screen->Picture2->isVisibleTo(screen.get()));

    // A closed month names itself and the row's month.
    closeOffice("202602");
    messages_.clear();
    clickRow(*screen, 2);   // unmarks the paid row
    // Marks are left on 202601 and 202603. The closing of 202602 now covers 202601, so the message
    // gives the closed month first and the refused row's month second.
    screen->Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"202602已封帐,202601应收帐款不能做修改处理!"}));
}

TEST_F(HouseholdScreenWritesTest, ASaveAfterABatchKeepsWhatTheBatchWrote)
{
    // The last row clicked fills the panel; after the batches "确定" must not put its old amount,
    // payment date or method back.
    const qint64 row = receivable(household, "202601", "100", {{"收款方式", "现金"}, {"ZJ_SKRQ", "2026-01-05"}});
    auto screen = openOn(household);
    screen->Check3->click();
    clickRow(*screen, 1);
    ASSERT_EQ(screen->Text1[2]->text(), "100");
    screen->SSCommand7_Click();
    screen->Text3->setText("");
    screen->Command1_Click();
    screen->Command4_Click();
    screen->Text8->setText("88.8");
    screen->Command6_Click();
    ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    // The batches have to refresh the panel as well as the grid, since the save below writes what
    // the panel holds.
    EXPECT_EQ(screen->Text1[2]->text(), "88.8");
    EXPECT_EQ(screen->Text1[3]->text(), "");

    screen->SSCommand4_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(amountOf(row), money("88.8"));
    EXPECT_TRUE(stored(row, "ZJ_SKRQ").isNull());
    EXPECT_TRUE(stored(row, "收款方式").isNull());
}

// ---- a row changed by another workstation ----

TEST_F(HouseholdScreenWritesTest, ARowPaidElsewhereIsNamedAndTheListReadAgain)
{
    struct Case {
        const char* name;
        std::function<void(frm应收帐调整&)> act;
    };
    const std::vector<Case> cases = {
        {"save", [](frm应收帐调整& s) { s.Text1[2]->setText("1"); s.SSCommand4_Click(); }},
        {"delete", [this](frm应收帐调整& s) { messages_.answer(vb::vbYes); s.SSCommand5_Click(); }},
        {"date batch",
         [](frm应收帐调整& s) {
             s.Check3->click();
             // Row 1 is already the current one, so calling the handler is enough to mark it.
             // Text3 is left as the frame fills it, with the day's date.
             s.MSFlexGrid1_Click();
             s.SSCommand7_Click();
             s.Command1_Click();
         }},
        {"amount batch",
         [](frm应收帐调整& s) {
             s.Check3->click();
             s.MSFlexGrid1_Click();
             s.Command4_Click();
             s.Text8->setText("1");
             s.Command6_Click();
         }},
    };
    // Paid at the front desk, or split into two rows.
    struct Change {
        const char* name;
        const char* sql;
        // What the list shows once it is read again: a payment leaves 100, a split leaves 60 and a
        // second row of 40.
        QStringList amountsAfter;
    };
    const Change changes[] = {
        {"paid", "UPDATE WYZJ SET ZJ_SKRQ = '2026-03-14 09:00:00', 发票号码 = '0009' WHERE ZJ_ID = ?", {"100"}},
        {"split", "UPDATE WYZJ SET ZJ_JE = 60, ZJ_BZ = '拆分' WHERE ZJ_ID = ?", {"60", "40"}},
    };
    for (const Change& change : changes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(change.name) + ", " + c.name);
            exec("DELETE FROM WYZJ");
            const qint64 id = receivable(household, "202601", "100");
            auto screen = openOn(household);
            clickRow(*screen, 1);
            {
                // A second connection plays the other workstation, so the change reaches the
                // database without passing through the screen.
                auto other = Db::open(connectionString());
                other->exec(QString::fromUtf8(change.sql), {id});
                if (QByteArray(change.name) == "split")
                    other->exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ) VALUES (?, '001', '202601', 40, '拆分')",
                                {household});
            }
            // The snapshot is taken after the other workstation's change, so an equal table later
            // means that the refused action wrote nothing of its own.
            const QStringList before = everyRow();
            messages_.clear();
            c.act(*screen);
            const QStringList texts = messages_.texts();
            ASSERT_FALSE(texts.isEmpty());
            // The delete asks its question first, so the last message is the one to check. It
            // names the row as it was listed, with 100 even where the stored amount is now 60.
            EXPECT_EQ(texts.back(), "下列应收款已被收取或已被修改，请重新选择：\n001 物业管理费 202601 100");
            EXPECT_EQ(everyRow(), before);
            EXPECT_EQ(column(*screen, 5), change.amountsAfter);
            // The kept state is read again along with the cells, so a further attempt starts from
            // the row as it now stands.
            EXPECT_EQ(screen->listedState(1), ReceivableStateFromRow(*db().queryOne(
                                                  "SELECT " + ReceivableStateColumns("A") + " FROM WYZJ A WHERE A.ZJ_ID = ?", {id})));
        }
}

TEST_F(HouseholdScreenWritesTest, AFailingStatementWritesNothingAndLeavesTheList)
{
    const qint64 upper = receivable(household, "202601");
    const qint64 lower = receivable(household, "202602");
    auto screen = openOn(household);
    const QStringList amounts = column(*screen, 5);

    // The batch's last row fails: neither row changes, in the database or in the list.
    FailWritesWhere(onPostgres(), "WYZJ", QStringLiteral("NEW.ZJ_ID = %1").arg(lower));
    // The upper row comes first in the batch and could be written before the lower one is refused,
    // so its change has to be undone with the rest.
    screen->Check3->click();
    clickRow(*screen, 1);
    clickRow(*screen, 2);
    screen->Command4_Click();
    screen->Text8->setText("7");
    screen->Command6_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号：")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(amountOf(upper), money("100"));
    EXPECT_EQ(amountOf(lower), money("100"));
    EXPECT_EQ(column(*screen, 5), amounts);
    EXPECT_EQ(screen->listedState(1).amount, money("100"));

    // A new row whose number cannot be written is not stored and not listed.
    exec(onPostgres() ? "DROP TRIGGER adj_refuse ON WYZJ" : "DROP TRIGGER adj_refuse");
    // PostgreSQL keeps the trigger's function as an object of its own, so it has to be dropped
    // too, and after the trigger that uses it.
    if (onPostgres()) exec("DROP FUNCTION adj_refuse()");
    // Refuses any write that carries a number, so the save fails when it numbers the new row, and
    // the row itself must not remain.
    FailWritesWhere(onPostgres(), "WYZJ", "NEW.ZJ_HM IS NOT NULL");
    messages_.clear();
    screen->Check3->click();
    startNewRow(*screen, "202603", "5");
    screen->SSCommand4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith(" SSCommand4_click")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->SSCommand3->text(), "取消");
}

TEST_F(HouseholdScreenWritesTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 id = receivable(household, "202601", "100");
    auto screen = openOn(household);
    // Paired by position with the texts below: the month cell gets 209912, the amount cell abc,
    // and so on. They differ from the listed values, so a panel or a save that read the cells
    // would show it.
    const int columns[] = {frm应收帐调整::kColMonth, frm应收帐调整::kColAmount, frm应收帐调整::kColPaidAt,
                           frm应收帐调整::kColMethod, frm应收帐调整::kColNature};
    const char* junk[] = {"209912", "abc", "2099-01-01", "支票", "02"};
    for (int c = 0; c < 5; ++c) screen->MSFlexGrid1->setTextMatrix(1, columns[c], junk[c]);
    // The panel shows the row as listed, and a save of it unchanged writes what was listed.
    clickRow(*screen, 1);
    EXPECT_EQ(screen->Text1[0]->text(), "202601");
    EXPECT_EQ(screen->Text1[2]->text(), "100");
    EXPECT_EQ(screen->Text1[3]->text(), "");
    screen->SSCommand4_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    EXPECT_EQ(stored(id, "ZJ_CNY").toString(), "202601");
    EXPECT_EQ(amountOf(id), money("100"));
    EXPECT_TRUE(stored(id, "ZJ_SKRQ").isNull());
    EXPECT_TRUE(stored(id, "收款方式").isNull());
}

TEST_F(HouseholdScreenWritesTest, MarksAlteredBehindTheScreenChangeNothingABatchWrites)
{
    // Each batch with three values that are stored as typed, and what an untouched row keeps.
    struct Batch {
        // Points to the field that shows the number of marked rows, Text4 or Text7, so one loop
        // can check both batches.
        QLineEdit* frm应收帐调整::*count;
        std::function<void(frm应收帐调整&, const QString&)> run;
        std::function<QString(qint64)> read;
        QStringList values;
        // An unpaid row's date reads back as empty text, an unchanged amount as 100.00.
        QString untouched;
    };
    const Batch batches[] = {
        {&frm应收帐调整::Text4,
         [](frm应收帐调整& s, const QString& date) {
             s.SSCommand7_Click();
             s.Text3->setText(date);
             s.Command1_Click();
         },
         [this](qint64 id) { return stored(id, "ZJ_SKRQ").toString(); },
         {"2026-03-20", "2026-03-21", "2026-03-22"},
         ""},
        {&frm应收帐调整::Text7,
         [](frm应收帐调整& s, const QString& amount) {
             s.Command4_Click();
             s.Text8->setText(amount);
             s.Command6_Click();
         },
         [this](qint64 id) { return amountOf(id).toString(); },
         {"88.80", "77.70", "66.60"},
         "100.00"},
    };
    for (size_t i = 0; i < std::size(batches); ++i) {
        const Batch& batch = batches[i];
        SCOPED_TRACE(i);
        // Rooms 201 and 202: a household of its own keeps the second batch away from the first
        // one's rows.
        const qint64 owner = addHousehold(QString::number(201 + i), "李四");
        const qint64 ids[] = {receivable(owner, "202601"), receivable(owner, "202602"), receivable(owner, "202603")};
        const auto written = [&] {
            QStringList out;
            for (qint64 id : ids) out << batch.read(id);
            return out;
        };
        const QString* v = batch.values.constData();
        auto screen = openOn(owner);
        FlexGrid& grid = *screen->MSFlexGrid1;
        screen->Check3->click();
        clickRow(*screen, 1);
        clickRow(*screen, 2);
        // The cells now claim rows 1 and 3, while the marks set by the clicks are on 1 and 2. The
        // batch has to write 1 and 2 and leave row 3 untouched.
        grid.setTextMatrix(2, frm应收帐调整::kColMark, "");
        grid.setTextMatrix(3, frm应收帐调整::kColMark, "√");
        batch.run(*screen, v[0]);
        EXPECT_EQ(((*screen).*batch.count)->text(), "2");
        EXPECT_EQ(written(), QStringList({v[0], v[0], batch.untouched}));

        // A click follows the marks, not the cells, and draws them again.
        clickRow(*screen, 2);
        // Row 2 has just lost its mark although its cell was already empty, and row 3 gains one
        // although its cell already showed √. The marks are now on 1 and 3.
        clickRow(*screen, 3);
        EXPECT_EQ(column(*screen, frm应收帐调整::kColMark), QStringList({"√", "", "√"}));
        EXPECT_EQ(grid.cellBackColor(2, 18), vbcolor::vbWindowBackground);
        EXPECT_EQ(grid.cellBackColor(3, 18), vbRgb(255, 128, 0));
        batch.run(*screen, v[1]);
        EXPECT_EQ(written(), QStringList({v[1], v[0], v[1]}));

        // A saved row leaves the batch.
        screen->Check3->click();
        // With batch mode off a click fills the panel and leaves the marks alone, so it is the
        // save that takes row 1 out. Row 3 then gets the third value by itself, while row 1 keeps
        // the second.
        clickRow(*screen, 1);
        screen->SSCommand4_Click();
        screen->Check3->click();
        EXPECT_EQ(column(*screen, frm应收帐调整::kColMark), QStringList({"", "", "√"}));
        batch.run(*screen, v[2]);
        EXPECT_EQ(written(), QStringList({v[1], v[0], v[2]}));
        EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    }
}

} // namespace
