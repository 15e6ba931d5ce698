// The parking adjustment screen's row editing: the save's refusals, add and edit mode, the
// cashier and the number, the delete's rules, and rows another workstation took meanwhile.
#include "ParkingFixture.h"
#include "TestReceivableRows.h"
#include "platform/FlexGrid.h"

#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"

namespace {

using data::receivables::AmountInCapitalsOfRow;

// The tests work on one household's space: they list its rows, make a line current with
// clickLine() or setRow(), change the panel's boxes and call the button handlers directly.
// SSCommand3 switches add mode on and off, SSCommand4 saves, SSCommand5 deletes. Whether a save
// inserts or updates depends on that mode, and its target is the current line, so the order of
// clicks matters.
class ParkingEditingTest : public ParkingFixture {
protected:
    void SetUp() override
    {
        ParkingFixture::SetUp();
        addHouseholdSpace();
    }
    // The screen with 王一's rented space of item P1 listed.
    frm停车应收帐款调整& listed()
    {
        frm停车应收帐款调整& w = open();
        chooseItem("P1");
        click(w.TreeView1, rentKey());
        return w;
    }
    // A panel that passes every check: month, amount and the first house nature.
    void fillValid(frm停车应收帐款调整& w)
    {
        w.Text1[0]->setText("202603");
        w.Text1[2]->setText("100");
        // Index 0 is stored as FWXZ_DH 01, which the test of the added row checks.
        w.Combo2->setListIndex(0);
    }
    // Pads with zeros to at least eight digits, so 42 becomes 00000042; a longer ID is not cut.
    static QString eightDigits(qint64 id) { return QString("%1").arg(id, 8, 10, QChar('0')); }
    QString lastMessage() const { return messages_.shown().empty() ? QString() : messages_.shown().back().text; }
};

TEST_F(ParkingEditingTest, TheSaveRefusesInOrderAndWritesNothing)
{
    rentRow("202601");
    // Each case starts from a valid panel and set() spoils it. Many spoil two things at once, so
    // that the message also proves which check runs first. An empty title stands for AppTitle().
    struct Case {
        const char* what;
        std::function<void(frm停车应收帐款调整&)> set;
        QString message;
        int style = 0;
        QString title{};
    };
    // The first case has both a five-digit month and no amount, and the month is reported, so it
    // is checked before the amount. In the same way the amount comes before the payment date, the
    // payment date before the invoice date, and the refund checks before the house nature.
    const Case cases[] = {
        {"short month", [](auto& w) { w.Text1[0]->setText("20263"); w.Text1[2]->clear(); }, "20263为非法年月!"},
        {"no such month", [](auto& w) { w.Text1[0]->setText("202613"); }, "202613为非法年月!"},
        {"no amount", [](auto& w) { w.Text1[2]->clear(); w.Text1[3]->setText("x"); }, "请输入应收金额!"},
        {"payment date first", [](auto& w) { w.Text1[3]->setText("2026-02-30"); w.Text1[9]->setText("y"); },
         "2026-02-30为非法日期"},
        {"invoice date last", [](auto& w) { w.Text1[8]->setText("2026-03-01"); w.Text1[9]->setText("y"); }, "y为非法日期"},
        {"refund unpaid", [](auto& w) { w.Text1[7]->setText("2026-03-01"); w.Combo2->setListIndex(-1); },
         "单据未收过款，不能做退款处理！"},
        {"letters in the amount", [](auto& w) { w.Text1[2]->setText("12abc"); w.Text1[3]->setText("x"); },
         "应收金额“12abc”不是金额，请重新输入！"},
        {"refund before payment",
         [](auto& w) { w.Text1[3]->setText("2026-03-05"); w.Text1[7]->setText("2026-03-01"); w.Combo2->setListIndex(-1); },
         "退款日期2026-03-01早于收款日期2026-03-05，不能做退款处理！"},
        {"no nature", [](auto& w) { w.Combo2->setListIndex(-1); w.Combo3->setListIndex(-1); }, "请选择房屋性质!", 64,
         "系统提示"},
        {"no nature needed without household, no item",
         [](auto& w) { w.Option2->click(); w.Combo2->setListIndex(-1); w.Combo3->setListIndex(-1); }, "请选择收费项目"},
        {"add mode without a space", [this](auto& w) {
             // A building node names no space. Entering add mode empties the panel, so it has to
             // be filled again afterwards or the month check would answer instead.
             w.TreeView1->clickNode(w.TreeView1->findNode("ID" + QString::number(buildingId)));
             w.SSCommand3_Click();
             fillValid(w);
         },
         "尚未选择车主,请选择车主!", 80, "提示"},
        {"add mode on a group node", [](auto& w) {
             w.Option2->click();
             w.TreeView3->setSelectedNode(w.TreeView3->findNode("CA DJ"));
             w.SSCommand3_Click();
             w.Text1[0]->setText("202603");
             w.Text1[2]->setText("1");
         },
         "尚未选择车主,请选择车主!", 80, "提示"},
    };
    const QStringList before = everything();
    for (const Case& c : cases) {
        // The screen is opened and listed for every case, because some leave add mode or the other
        // option switched on.
        frm停车应收帐款调整& w = listed();
        clickLine(1);
        fillValid(w);
        c.set(w);
        messages_.clear();
        w.SSCommand4_Click();
        // Exactly one message: the save stops at the first check that fails.
        ASSERT_EQ(messages_.shown().size(), 1u) << c.what;
        EXPECT_EQ(messages_.shown()[0].text, c.message) << c.what;
        EXPECT_EQ(messages_.shown()[0].style, c.style) << c.what;
        EXPECT_EQ(messages_.shown()[0].title, c.title.isEmpty() ? AppTitle() : c.title) << c.what;
        EXPECT_EQ(everything(), before) << c.what;
    }
}

TEST_F(ParkingEditingTest, AnAddedRowBecomesTheCurrentLineAndTheNextSaveTouchesOnlyIt)
{
    const qint64 old = rentRow("202601", {{"ZJ_JE", 300}});
    frm停车应收帐款调整& w = listed();
    const QString oldRow = everything().join('\n');
    clickLine(1);
    w.SSCommand3_Click();
    EXPECT_EQ(w.SSCommand3->text(), "取消");
    EXPECT_EQ(w.Text1[0]->text(), "");
    fillValid(w);
    // In add mode the typed number is ignored; the row gets its own ID in eight digits.
    w.Text1[1]->setText("typed");
    w.Text1[2]->setText("88.8");
    w.Text1[3]->setText("2026-03-10");
    w.Text1[9]->setText("2026-03-11");
    w.Text1[11]->setText("新备注");
    messages_.clear();
    w.SSCommand4_Click();
    ASSERT_EQ(messages_.texts(), QStringList({"新增成功，请核对新增的数据！"}));
    EXPECT_EQ(messages_.shown()[0].style, 64);
    // The highest ID is taken for the new row; the comparison with the old one makes sure that a
    // row was inserted at all.
    const qint64 added = db().scalar("SELECT MAX(ZJ_ID) FROM WYZJ").toLongLong();
    ASSERT_NE(added, old);
    const auto row = db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {added});
    EXPECT_EQ(row->toLongLong("ZH_ID"), wang);
    EXPECT_EQ(row->toLongLong("DJ_ID"), registration);
    EXPECT_TRUE(row->isNull("CW_ID"));
    EXPECT_EQ(row->text("ZJ_LX"), "P1");
    EXPECT_EQ(row->text("ZJ_HM"), eightDigits(added));
    EXPECT_EQ(row->text("ZJ_DX"), AmountInCapitalsOfRow(*Money::parse(u"88.8")));
    // The typed payment date makes this a paid row, so the cashier is named. No method was chosen,
    // and that is stored as NULL rather than as empty text.
    EXPECT_EQ(row->text("收款人"), "张敏");
    EXPECT_TRUE(row->isNull("收款方式"));
    EXPECT_EQ(row->text("FWXZ_DH"), "01");
    EXPECT_EQ(row->text("开票日期"), "2026-03-11");
    EXPECT_EQ(row->text("备注"), "新备注");
    EXPECT_EQ(row->text("Updatedate"), "2026-03-15");
    EXPECT_TRUE(row->isNull("CZY_ID"));
    EXPECT_EQ(w.Text1[1]->text(), eightDigits(added));
    EXPECT_EQ(w.Text1[4]->text(), AmountInCapitalsOfRow(*Money::parse(u"88.8")));
    ASSERT_EQ(lines(), 2);
    // The added line becomes current by itself, so the save below needs no click to find it.
    EXPECT_EQ(w.MSFlexGrid1->row(), 2);
    EXPECT_EQ(w.MSFlexGrid1->rowData(2), added);
    EXPECT_EQ(cell(2, 0), "2");
    EXPECT_EQ(cell(2, 3), eightDigits(added));
    EXPECT_EQ(cell(2, 4), "88.8");
    EXPECT_EQ(cell(2, 17), "新备注");
    EXPECT_EQ(w.SSCommand3->text(), "新增");

    // Edit mode: the current line is the added row; its number keeps what was typed.
    w.Text1[1]->setText("X9");
    w.Text1[2]->setText("99");
    messages_.clear();
    w.SSCommand4_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"修改成功，请核对修改的数据！"}));
    EXPECT_EQ(column(added, "ZJ_HM").toString(), "X9");
    EXPECT_EQ(Money::fromVariant(column(added, "ZJ_JE")), Money::fromInteger(99));
    // The box shows the number made from the ID again, while the column holds the typed X9.
    EXPECT_EQ(w.Text1[1]->text(), eightDigits(added));
    // The old row's text must still open the dump unchanged; whatever follows it belongs to the
    // added row.
    EXPECT_TRUE(everything().join('\n').startsWith(oldRow));
}

TEST_F(ParkingEditingTest, AnEditNamesTheCashierOnlyOfARowStoredUnpaid)
{
    // The stored values go in first, then typedPaidAt is entered and saved; payee, paidAt and
    // method are what the row must hold afterwards.
    struct Case {
        const char* what;
        QVariant storedPaidAt;
        QVariant storedPayee;
        QVariant storedMethod;
        QString typedPaidAt;
        QVariant payee;
        QVariant paidAt;
        QVariant method;
    } cases[] = {
        {"paid now", QVariant(), QVariant(), "支票", "2026-03-10", "张敏", "2026-03-10", QVariant()},
        {"paid before", "2026-02-01", "李", "现金", "2026-03-10", "李", "2026-03-10", "现金"},
        {"payment taken away", "2026-02-01", "李", "现金", "", "李", QVariant(), "现金"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        const qint64 id = rentRow("202601", {{"ZJ_JE", 10}, {"ZJ_SKRQ", c.storedPaidAt}, {"收款人", c.storedPayee},
                                             {"收款方式", c.storedMethod}, {"FWXZ_DH", "01"}});
        frm停车应收帐款调整& w = listed();
        clickLine(1);
        // A method not in the list leaves the box empty; one in it is chosen.
        EXPECT_EQ(w.Combo1->Text(), c.method.toString()) << c.what;
        EXPECT_EQ(w.Combo2->ListIndex(), 0) << c.what;
        w.Text1[3]->setText(c.typedPaidAt);
        messages_.clear();
        w.SSCommand4_Click();
        EXPECT_EQ(lastMessage(), "修改成功，请核对修改的数据！") << c.what;
        for (const auto& [name, expected] : {std::pair{"收款人", c.payee}, {"ZJ_SKRQ", c.paidAt}, {"收款方式", c.method}}) {
            const QVariant stored = column(id, name);
            // Nullness is compared separately, because NULL and an empty text give the same
            // string.
            EXPECT_EQ(stored.isNull(), expected.isNull()) << c.what << ' ' << name;
            EXPECT_EQ(stored.toString(), expected.toString()) << c.what << ' ' << name;
        }
    }
}

TEST_F(ParkingEditingTest, ThePanelKeepsTheStoredRemarkNotTheSpaceDescription)
{
    const qint64 deposit = rentRow("202601", {{"ZJ_JE", 500}, {"ZJ_BZ", "押金"}, {"备注", "押金，退租时退还"}, {"FWXZ_DH", "01"}});
    frm停车应收帐款调整& w = listed();
    // Once listed, column 17 shows the space, not the stored remark. A panel filled from this cell
    // would write the description over the remark at the next save.
    EXPECT_EQ(cell(1, 17), "车库:A 车位:001 车牌:沪A1");
    clickLine(1);
    EXPECT_EQ(w.Text1[11]->text(), "押金，退租时退还");
    EXPECT_EQ(w.Combo5->Text(), "押金");
    w.SSCommand4_Click();
    EXPECT_EQ(column(deposit, "备注").toString(), "押金，退租时退还");
    EXPECT_EQ(column(deposit, "ZJ_BZ").toString(), "押金");
    EXPECT_EQ(cell(1, 1), "");   // the saved line's mark goes
}

TEST_F(ParkingEditingTest, ASpaceOfNoHouseholdGetsRowsWithoutHouseholdOrNature)
{
    space("A", "006");
    // The empty first value leaves the registration without a household. The row added for it then
    // carries only DJ_ID, and the save asks for no house nature.
    const qint64 loose = rent("A", "006", {QVariant(), "赵"});
    frm停车应收帐款调整& w = open();
    chooseItem("P1");
    w.Option2->click();
    click(w.TreeView3, QString("D%1").arg(loose));
    w.SSCommand3_Click();
    w.Text1[0]->setText("202603");
    w.Text1[2]->setText("50");
    w.SSCommand4_Click();
    EXPECT_EQ(lastMessage(), "新增成功，请核对新增的数据！");
    const auto row = db().queryOne("SELECT ZH_ID, DJ_ID, CW_ID, FWXZ_DH, ZJ_LX FROM WYZJ");
    EXPECT_TRUE(row->isNull("ZH_ID"));
    EXPECT_EQ(row->toLongLong("DJ_ID"), loose);
    EXPECT_TRUE(row->isNull("CW_ID"));
    EXPECT_TRUE(row->isNull("FWXZ_DH"));
    EXPECT_EQ(row->text("ZJ_LX"), "P1");
}

TEST_F(ParkingEditingTest, CancelRefillsThePanelFromTheCurrentLine)
{
    rentRow("202601", {{"ZJ_JE", 10}});
    frm停车应收帐款调整& w = listed();
    clickLine(1);
    EXPECT_EQ(cell(1, 1), "√");
    EXPECT_EQ(w.MSFlexGrid1->cellBackColor(1, 5), vbRgb(255, 128, 128));
    w.SSCommand3_Click();
    EXPECT_EQ(w.Text1[0]->text(), "");
    w.SSCommand3_Click();
    EXPECT_EQ(w.SSCommand3->text(), "新增");
    EXPECT_EQ(w.Text1[0]->text(), "202601");
    EXPECT_EQ(cell(1, 1), "");
}

TEST_F(ParkingEditingTest, DeleteRefusesVoucherAndReceiptRowsAndRenumbers)
{
    const qint64 plain = rentRow("202601");
    const qint64 paid = rentRow("202602", {{"ZJ_SKRQ", "2026-02-05"}, {"收款人", "李"}});
    const qint64 voucher = rentRow("202603", {{"ZJ_SKRQ", "2026-03-05"}, {"凭证号码", "PZ1"}});
    const qint64 receipt = rentRow("202604", {{"ZJ_SKRQ", "2026-04-05"}, {"发票号码", "0001"}, {"票据入库单编号", "B1"}});
    frm停车应收帐款调整& w = listed();
    // setRow() makes the line current without marking it; the delete goes by the current line, not
    // by marks.
    w.MSFlexGrid1->setRow(2);
    // The answer is set before the click, since the handler asks its question while it runs.
    messages_.answer(vb::vbNo);
    w.SSCommand5_Click();
    EXPECT_EQ(messages_.shown().back().text, "确定要删除[2]单据");
    EXPECT_EQ(messages_.shown().back().style, vb::vbYesNo);
    EXPECT_EQ(lines(), 4);

    messages_.answer(vb::vbYes);
    w.SSCommand5_Click();
    // An invalid value means that the row no longer exists. A payment date and payee alone do not
    // prevent the delete; the rows refused below also carry a voucher or invoice number.
    EXPECT_FALSE(column(paid, "ZJ_ID").isValid());
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(cell(1, 0) + cell(2, 0) + cell(3, 0), "123");
    EXPECT_EQ(w.MSFlexGrid1->rowData(2), voucher);

    for (int line : {2, 3}) {
        messages_.clear();
        w.MSFlexGrid1->setRow(line);
        messages_.answer(vb::vbYes);
        w.SSCommand5_Click();
        // The question comes first and the refusal second, so the user has already said yes when
        // the row is found to be locked.
        ASSERT_EQ(messages_.shown().size(), 2u);
        EXPECT_EQ(messages_.shown()[1].text, "已经进行过收款处理，不能删除该条记录！");
        EXPECT_EQ(messages_.shown()[1].style, 80);
    }
    EXPECT_TRUE(column(voucher, "ZJ_ID").isValid());
    EXPECT_TRUE(column(receipt, "ZJ_ID").isValid());
    EXPECT_EQ(lines(), 3);

    exec("DELETE FROM WYZJ WHERE ZJ_ID <> ?", {plain});
    click(w.TreeView1, rentKey());
    w.MSFlexGrid1->setRow(1);
    messages_.answer(vb::vbYes);
    w.SSCommand5_Click();
    // The one row left is the grid's header, so deleting the last line must work too.
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ").toInt(), 0);
}

TEST_F(ParkingEditingTest, ARowPaidMeanwhileIsNamedAndListedAgain)
{
    enum Write { Save, Delete, Batch };
    for (const Write write : {Save, Delete, Batch}) {
        exec("DELETE FROM WYZJ");
        // Every round issues receipt 0009 of B1 again, so the receipt tables are emptied along
        // with the receivables.
        exec("DELETE FROM 票据开票数据");
        exec("DELETE FROM 票据");
        rentRow("202601", {{"ZJ_JE", 10}});
        const qint64 taken = rentRow("202602", {{"ZJ_JE", 20}, {"FWXZ_DH", "01"}});
        frm停车应收帐款调整& w = listed();
        clickLine(2);
        {
            // The second connection plays the other workstation. It pays the row after the screen
            // has listed it, so the screen still holds the unpaid state when it writes.
            auto other = secondConnection();
            data::receivables::ReceivablePayment pay;
            pay.id = taken;
            pay.amount = Money::fromInteger(20);
            pay.paidAt = QStringLiteral("2026-03-14 09:00:00");
            pay.paymentMethod = QStringLiteral("现金");
            pay.payee = QStringLiteral("李四");
            pay.invoiceNumber = QStringLiteral("0009");
            pay.receiptIntake = QStringLiteral("B1");
            Transaction t(*other);
            ASSERT_TRUE(data::receivables::PayReceivables(*other, {pay}).empty());
            IssueReceiptOfReceivables(*other, "B1", "0009");
            t.commit();
        }
        // Taken after the other side's commit, so the comparison proves that its payment survives.
        const QStringList before = everything();
        messages_.clear();
        if (write == Save) {
            w.Text1[2]->setText("1");
            w.SSCommand4_Click();
        } else if (write == Delete) {
            messages_.answer(vb::vbYes);
            w.SSCommand5_Click();
        } else {
            w.SSCommand7_Click();
            // With an empty date the batch would wipe the foreign payment if it did not notice the
            // change.
            w.Text3->clear();
            w.Command1_Click();
            // The panel closes here although nothing was written; after a database error it stays
            // open.
            EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
        }
        EXPECT_EQ(everything(), before) << write;
        EXPECT_TRUE(lastMessage().startsWith("下列应收款已被收取或已被修改") && lastMessage().contains("202602"))
            << write << lastMessage().toStdString();
        ASSERT_EQ(lines(), 2) << write;
        // The refusal lists the rows again: the line shows the other side's payment time and has
        // lost its mark.
        EXPECT_EQ(cell(2, 5), "2026-03-14 09:00:00") << write;
        EXPECT_EQ(cell(2, 1), "") << write;
    }
}

TEST_F(ParkingEditingTest, ANumberThatCannotBeStoredLeavesNoRow)
{
    rentRow("202601");
    frm停车应收帐款调整& w = listed();
    // The number is made from the row's ID, so it can only be stored once the row is inserted.
    // Failing that update tests that the insert is undone as well.
    failWyzjUpdates("NEW.ZJ_HM IS NOT NULL");
    const QStringList before = everything();
    w.SSCommand3_Click();
    fillValid(w);
    messages_.clear();
    w.SSCommand4_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith("SSCommand4_click")) << lastMessage().toStdString();
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(lines(), 1);
    // The button still offers to cancel: a failed save does not leave add mode.
    EXPECT_EQ(w.SSCommand3->text(), "取消");
}

} // namespace
