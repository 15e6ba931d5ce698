// The parking adjustment screen's batch payment date over the marked lines.
#include "ParkingFixture.h"
#include "receivables/adjustments/ParkingListings.h"

namespace {

// Each test stores its rent rows first, lists them through listed() and marks lines with
// clickLine(). SSCommand7_Click then opens the batch panel with the count, the sum and a date, and
// Command1_Click writes that date to the marked lines. The checks look at the panel, the stored
// columns and the grid cells, since a batch touches all three.
class ParkingBatchTest : public ParkingFixture {
protected:
    void SetUp() override
    {
        ParkingFixture::SetUp();
        addHouseholdSpace();
    }
    frm停车应收帐款调整& listed()
    {
        frm停车应收帐款调整& w = open();
        chooseItem("P1");
        click(w.TreeView1, rentKey());
        return w;
    }
    // isVisibleTo() tells whether the panel would show once its screen does, so the answer holds
    // even while the screen itself is not on display.
    bool panelShown() const { return screen->Picture1->isVisibleTo(screen.get()); }
};

TEST_F(ParkingBatchTest, WithoutMarksOnlyTheMessageShows)
{
    rentRow("202601");
    frm停车应收帐款调整& w = listed();
    w.SSCommand7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择需要批量修改收款日期的记录"}));
    EXPECT_FALSE(panelShown());
}

TEST_F(ParkingBatchTest, TheDateReachesTheMarkedLinesWithoutReceiptBook)
{
    const qint64 a = rentRow("202601", {{"ZJ_JE", "0.1"}, {"FWXZ_DH", "01"}});
    const qint64 b = rentRow("202602", {{"ZJ_JE", "0.2"}, {"收款方式", "现金"}});
    // With a receipt book number the marked line still counts in the panel's number and sum, but
    // gets no payment date.
    const qint64 booked = rentRow("202603", {{"ZJ_JE", "33.33"}, {"票据入库单编号", "B1"}});
    const qint64 unmarked = rentRow("202604", {{"ZJ_JE", 7}});
    frm停车应收帐款调整& w = listed();
    for (int line : {1, 2, 3}) clickLine(line);
    w.SSCommand7_Click();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(w.Text4->text(), "3");
    // 0.1 + 0.2 + 33.33 = 33.63: the booked line is included, the unmarked 7 is not.
    EXPECT_EQ(w.Text5->text(), "33.63");
    EXPECT_EQ(w.Text3->text(), "2026/03/15");

    w.Text3->setText("2026/03/20");
    w.Command1_Click();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(messages_.shown().empty());
    for (qint64 id : {a, b}) EXPECT_EQ(column(id, "ZJ_SKRQ").toString(), "2026-03-20");
    // A batch date sets the date alone: the stored payment method stays and no cashier is filled
    // in, unlike the save of a single unpaid row.
    EXPECT_EQ(column(b, "收款方式").toString(), "现金");
    EXPECT_TRUE(column(b, "收款人").isNull());
    for (qint64 id : {booked, unmarked}) EXPECT_TRUE(column(id, "ZJ_SKRQ").isNull());
    EXPECT_EQ(cell(1, 5) + '|' + cell(2, 5) + '|' + cell(3, 5) + '|' + cell(4, 5), "2026-03-20|2026-03-20||");
    // The unmarked fourth line adds nothing to the string. The batch leaves its marks standing, so
    // the panel opened again counts 3.
    EXPECT_EQ(cell(1, 1) + cell(2, 1) + cell(3, 1) + cell(4, 1), "√√√");
    w.SSCommand7_Click();
    EXPECT_EQ(w.Text4->text(), "3");

    // The lines keep what was written: a save of one of them is no conflict.
    clickLine(1);
    w.SSCommand4_Click();
    EXPECT_EQ(messages_.texts().last(), "修改成功，请核对修改的数据！");
}

TEST_F(ParkingBatchTest, AnEmptyDateTakesThePaymentAway)
{
    const qint64 paid = rentRow("202601", {{"ZJ_JE", 5}, {"ZJ_SKRQ", "2026-01-05"}, {"收款人", "李"}, {"收款方式", "现金"}});
    frm停车应收帐款调整& w = listed();
    clickLine(1);
    w.SSCommand7_Click();
    w.Text3->clear();
    w.Command1_Click();
    // Emptying the date takes the payee and the method away with it.
    for (const char* name : {"ZJ_SKRQ", "收款人", "收款方式"}) EXPECT_TRUE(column(paid, name).isNull()) << name;
    EXPECT_EQ(cell(1, 5), "");
    EXPECT_EQ(cell(1, 7), "");
    // The panel of the current line shows the payment taken away: a further save keeps it away.
    EXPECT_EQ(w.Text1[3]->text(), "");
    EXPECT_EQ(w.Combo1->Text(), "");
    // The save refuses a household's row without a house nature, so one is chosen first.
    w.Combo2->setListIndex(0);
    w.SSCommand4_Click();
    EXPECT_EQ(messages_.texts().last(), "修改成功，请核对修改的数据！");
    for (const char* name : {"ZJ_SKRQ", "收款人", "收款方式"}) EXPECT_TRUE(column(paid, name).isNull()) << name;
}

TEST_F(ParkingBatchTest, AWrongDateOrAFailingLineChangesNothing)
{
    rentRow("202601", {{"ZJ_JE", 5}});
    const qint64 last = rentRow("202602", {{"ZJ_JE", 6}});
    frm停车应收帐款调整& w = listed();
    clickLine(1);
    clickLine(2);
    w.SSCommand7_Click();
    const QStringList before = everything();

    w.Text3->setText("2026/13/01");
    w.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入正确的收款日期"}));
    EXPECT_TRUE(panelShown());

    // Only the second marked line is made to fail, so an unchanged database shows that the first
    // line's update is not left standing either.
    failWyzjUpdates(QString("NEW.ZJ_ID = %1").arg(last));
    messages_.clear();
    w.Text3->setText("2026/03/20");
    w.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号：")) << messages_.shown()[0].text.toStdString();
    EXPECT_EQ(messages_.shown()[0].style, 64);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(cell(1, 5) + cell(2, 5), "");
    EXPECT_TRUE(panelShown());
}

} // namespace

namespace {

TEST_F(ParkingBatchTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    const qint64 a = rentRow("202601", {{"ZJ_JE", "0.1"}});
    rentRow("202602", {{"ZJ_JE", "0.2"}, {"票据入库单编号", "B1"}});
    frm停车应收帐款调整& w = listed();
    for (int r = 1; r < w.MSFlexGrid1->rows(); ++r) {
        w.MSFlexGrid1->setTextMatrix(r, parking_adjust::PcAmount, "999");
        w.MSFlexGrid1->setTextMatrix(r, parking_adjust::PcMonth, "209912");
        // If the batch read this cell, the emptied text would let the booked second line take the
        // date.
        w.MSFlexGrid1->setTextMatrix(r, parking_adjust::PcReceiptBook, "");
    }
    // The panel, the batch sum and the batch's receipt-book test take the lines as listed.
    for (int line : {1, 2}) clickLine(line);
    EXPECT_EQ(w.Text1[0]->text(), "202602");
    EXPECT_EQ(w.Text1[2]->text(), "0.2");
    w.SSCommand7_Click();
    // 0.1 + 0.2 from the listed rows; the altered cells would give 1998.
    EXPECT_EQ(w.Text5->text(), "0.30");
    w.Text3->setText("2026/03/20");
    w.Command1_Click();
    EXPECT_EQ(column(a, "ZJ_SKRQ").toString(), "2026-03-20");
    EXPECT_EQ(cell(2, 5), "");
    EXPECT_EQ(Money::fromVariant(column(a, "ZJ_JE")), Money::parse(u"0.1"));
}

} // namespace

namespace {

TEST_F(ParkingBatchTest, MarksAlteredBehindTheScreenChangeNothingTheBatchWrites)
{
    const qint64 ids[] = {rentRow("202601", {{"ZJ_JE", 1}}), rentRow("202602", {{"ZJ_JE", 2}}),
                          rentRow("202603", {{"ZJ_JE", 4}})};
    // An unpaid row's NULL date reads as an empty string here.
    const auto paidOn = [&] {
        QStringList out;
        for (qint64 id : ids) out << column(id, "ZJ_SKRQ").toString();
        return out;
    };
    frm停车应收帐款调整& w = listed();
    const auto batch = [&](const QString& date) {
        w.SSCommand7_Click();
        w.Text3->setText(date);
        w.Command1_Click();
    };
    clickLine(1);
    clickLine(2);
    w.MSFlexGrid1->setTextMatrix(2, parking_adjust::PcMark, "");
    w.MSFlexGrid1->setTextMatrix(3, parking_adjust::PcMark, "√");
    w.SSCommand7_Click();
    EXPECT_EQ(w.Text4->text(), "2");
    EXPECT_EQ(w.Text5->text(), "3.00");
    batch("2026/03/20");
    EXPECT_EQ(paidOn(), QStringList({"2026-03-20", "2026-03-20", ""}));

    // A click follows the marks, not the cells, and draws them again.
    clickLine(2);
    clickLine(3);
    EXPECT_EQ(cell(1, 1) + '|' + cell(2, 1) + '|' + cell(3, 1), "√||√");
    EXPECT_EQ(w.MSFlexGrid1->cellBackColor(2, 5), vbcolor::vbWindowBackground);
    EXPECT_EQ(w.MSFlexGrid1->cellBackColor(3, 5), vbRgb(255, 128, 128));
    batch("2026/03/21");
    EXPECT_EQ(paidOn(), QStringList({"2026-03-21", "2026-03-20", "2026-03-21"}));

    // A saved line leaves the batch (clicked twice: it stays marked and fills the panel).
    clickLine(1);
    clickLine(1);
    w.Combo2->setListIndex(0);
    w.SSCommand4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"修改成功，请核对修改的数据！"}));
    EXPECT_EQ(cell(1, 1), "");
    batch("2026/03/22");
    EXPECT_EQ(paidOn(), QStringList({"2026-03-21", "2026-03-20", "2026-03-22"}));
}

} // namespace
