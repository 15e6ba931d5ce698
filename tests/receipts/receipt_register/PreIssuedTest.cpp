// Pre-issued receipts: which receipts the panel lists and how, what it hands to the export, and the
// payment confirmation: its refusals in order, the closed period, the receipt's own receivables
// only, a receipt that is no longer pre-issued changing nothing, and one an outside act holds
// marked and refused.
#include "PlantedClaims.h"
#include "platform/FlexGrid.h"
#include "receipts/receipt_register/PreIssuedPanel.h"

#include "platform/Clock.h"
#include "shell/ExcelExportHandOff.h"
#include "support/DbFixture.h"

#include <QWidget>

namespace {

// Each test gets DbFixture's database and a new panel laid on a bare widget in place of the
// register screen. The panel reaches outward only through the host's callbacks, which the fixture
// turns into the records located and relisted, so a test can tell whether the panel asked for a
// receipt to be located or for the list to be rebuilt. The panel is not deleted here; it is built
// with screen as its parent.
class PreIssuedTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        screen = std::make_unique<QWidget>();
        screen->resize(900, 500);
        // Department 0101 decides which receipts are listed and whose closing dates count, and its
        // name ends up in the export's second title. The 20 is the status bar height that the
        // geometry check subtracts again. The callbacks capture this, so the panel must not
        // outlive the fixture.
        RegisterPanelHost host{"0101", "物业一部", "1001", [] { return 20; },
                               [this](const QString& number) { located << number; }, [this] { ++relisted; }};
        panel = new PreIssuedPanel(screen.get(), host);
    }

    // A receipt with its columns, and a line of its amount not from receivables; empty texts are Null.
    void receipt(const QString& book, const QString& number, const QString& dept, const QString& issued,
                 const QString& paid = {}, const QString& voided = {}, const QString& refunded = {},
                 const QVariant& payer = QString("王一"), const QVariant& amount = "120.5", const QVariant& tax = "0")
    {
        // 预开 is fixed at 1, so every receipt made here is pre-issued and only the department and
        // the three dates decide whether it is listed. Empty texts go in as Null because an
        // unpaid, unvoided receipt is one whose dates are Null.
        const qint64 id = db().insert(
            "INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 作废日期, 退票日期, 付款人, 金额, 税额, 预开)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
            {book, number, orNull(dept), orNull(issued), orNull(paid), orNull(voided), orNull(refunded), payer, amount, tax}, "ID");
        // The line repeats the receipt's amount so that the total equals its lines: 120.5 gives
        // one line of 120.5. A Null amount gets no line.
        if (!amount.isNull()) line(id, book, number, amount, 1);
    }
    // A receivable of 60 on the receipt, which gets a line for it.
    qint64 receivable(const QString& book, const QString& number, const QString& paid = {})
    {
        // The receipt must already exist. Book and number are both needed, since tests use the
        // same number in two books.
        const qint64 receipt = db().scalar("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}).toLongLong();
        // The new line and the raised amount go together, keeping the receipt equal to its lines:
        // 120.5 becomes 180.5 after one receivable and 240.5 after two.
        line(receipt, book, number, 60, 0);
        exec("UPDATE 票据 SET 金额 = 金额 + 60 WHERE ID = ?", {receipt});
        // Date, method and cashier are either all set or all Null. A paid receivable carries 现金
        // and 李四, which differ from the defaults of choice(), so an overwrite by the panel would
        // show.
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 发票号码, 票据入库单编号, ZJ_SKRQ, 收款方式, 收款人)"
                           " VALUES (1, '01', '202403', 60, ?, ?, ?, ?, ?)",
                           {number, book, orNull(paid), paid.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : "现金",
                            paid.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : "李四"},
                           "ZJ_ID");
    }
    // nonRoutine is 0 for a line that a WYZJ row stands behind and 1 for any other amount.
    void line(qint64 receipt, const QString& book, const QString& number, const QVariant& amount, int nonRoutine)
    {
        exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, ?, ?, '物业费', ?, ?)",
             {receipt, book, number, amount, nonRoutine});
    }
    // The Null still carries the string type, unlike a default-built QVariant.
    static QVariant orNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

    QStringList gridRow(int r) const
    {
        QStringList cells;
        for (int c = 0; c < panel->MSFlexGrid2->cols(); ++c) cells << panel->MSFlexGrid2->textMatrix(r, c);
        return cells;
    }
    // Returns date, cashier, method, with Null read as an empty text. The receipt must exist, as
    // the result is dereferenced unchecked.
    QStringList receiptPayment(const QString& book, const QString& number)
    {
        const Row r = *db().queryOne("SELECT 收款日期, 收款人, 收款方式 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number});
        return {r.text(0), r.text(1), r.text(2)};
    }
    // The order here is date, method, cashier, so the last two are swapped compared with
    // receiptPayment and the expected lists cannot be shared.
    QStringList receivablePayment(qint64 id)
    {
        const Row r = *db().queryOne("SELECT ZJ_SKRQ, 收款方式, 收款人 FROM WYZJ WHERE ZJ_ID = ?", {id});
        return {r.text(0), r.text(1), r.text(2)};
    }
    // Book B1 and 2024-03-15 are fixed; a test that needs another day builds the struct itself.
    // Passing nullopt stands for a method or cashier not chosen.
    static PreIssuedChoice choice(const QString& number, std::optional<QString> method = QString("转账"),
                                  std::optional<QString> cashier = QString("张敏"))
    {
        return {"B1", number, QDate(2024, 3, 15), method, cashier};
    }

    std::unique_ptr<QWidget> screen;
    PreIssuedPanel* panel = nullptr;
    // Numbers the panel asked the host to locate, in order; relisted below counts its requests to
    // rebuild the list.
    QStringList located;
    int relisted = 0;
};

TEST_F(PreIssuedTest, ListsTheDepartmentsUnpaidReceiptsAsPlainTexts)
{
    // Planted first but expected on row 2, so the listing does not simply follow the order of
    // insertion.
    receipt("B2", "0007", "0101", "2024-03-02 10:00:00", {}, {}, {}, QVariant(QMetaType(QMetaType::QString)),
            QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)));
    waiveLedgerRule(LedgerRule::ReceiptHasAmount, {LedgerReceipt("B2", "0007")}, "a damaged receipt issued without an amount, listed as blanks");
    receipt("B1", "0002", "0101", "2024-03-01 09:30:00", {}, {}, {}, "王一", "120.5", "6.82");
    receipt("B1", "0003", "0101", "2024-03-01", "2024-03-05");          // paid
    receipt("B1", "0004", "0101", "2024-03-01", {}, "2024-03-04");      // void
    receipt("B1", "0005", "0101", "2024-03-01", {}, {}, "2024-03-06");  // refunded
    receipt("B1", "0006", "0102", "2024-03-01");                        // another department's
    // Sharing lets 0101 use books issued to 0102, yet receipt 0006 must stay out: the panel goes
    // by the issuing department alone.
    exec("INSERT INTO 票据共用设置 (共用部门编号, 领用部门编号) VALUES ('0101', '0102')");

    panel->Command9_Click();
    // The header and two receipts; the paid, void, refunded and foreign ones are left out.
    ASSERT_EQ(panel->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(gridRow(1), QStringList({"1", "B1", "0002", "王一", "", "", "", "", "120.5", "", "6.82", "2024-03-01 09:30:00"}));
    EXPECT_EQ(gridRow(2), QStringList({"2", "B2", "0007", "", "", "", "", "", "", "", "", "2024-03-02 10:00:00"}));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(panel->Command6->isEnabled());
    // Laid over the screen, above its status bar.
    EXPECT_EQ(panel->geometry().bottom() + 1, screen->height() - 20);

    // Setting the row alone is not the user's choice; the click handler enables Command6 and
    // extends the selection to the last column, 11.
    panel->MSFlexGrid2->setRow(2);
    panel->MSFlexGrid2_Click();
    EXPECT_TRUE(panel->Command6->isEnabled());
    EXPECT_EQ(panel->MSFlexGrid2->colSel(), 11);
    panel->Command6_Click();
    EXPECT_EQ(located, QStringList({"0007"}));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->MSFlexGrid2->rows(), 3);   // going to collect keeps the rows

    // A new listing disables Command6 again; closing empties the grid.
    panel->Command9_Click();
    EXPECT_FALSE(panel->Command6->isEnabled());
    panel->Command10_Click();
    EXPECT_EQ(panel->MSFlexGrid2->rows(), 1);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(PreIssuedTest, AnEmptyListLeavesGoingToCollectOff)
{
    receipt("B1", "0002", "0102", "2024-03-01");
    panel->Command9_Click();
    EXPECT_EQ(panel->MSFlexGrid2->rows(), 1);
    // With only the header there is no receipt to choose, so a click must not enable Command6.
    panel->MSFlexGrid2_Click();
    EXPECT_FALSE(panel->Command6->isEnabled());
}

TEST_F(PreIssuedTest, HandsTheGridToTheExportModally)
{
    std::optional<ExcelExportRequest> asked;
    // ShowExcelExport is a global hook. It is put back before the first ASSERT, because a failing
    // ASSERT leaves the test at once and would keep a lambda that refers to the dead local asked.
    const auto keep = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { asked = r; };
    panel->Command11_Click();
    ShowExcelExport = keep;
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->screen, ExcelExportRequest::Screen::ColumnChooser);
    EXPECT_TRUE(asked->modal);
    EXPECT_EQ(asked->sourceGrid, panel->MSFlexGrid2);
    EXPECT_EQ(asked->sheetName, "预开票据清单");
    EXPECT_EQ(asked->mainTitle, " 预开票据清单");
    EXPECT_EQ(asked->secondTitle, "开票部门：物业一部");
}

TEST_F(PreIssuedTest, RefusalsComeInTheirOrderAndChangeNothing)
{
    receipt("B1", "0002", "0101", "2024-03-01");
    struct Case {
        const char* name;
        int answer;
        std::optional<QString> method, cashier;
        QStringList shown;
    };
    const QString question = "确认预开票据收款？\r\n收款日期为：2024-03-15";
    // Each case gets one step further than the one before. With neither method nor cashier chosen
    // only the method is asked for, which proves that it is checked first.
    const Case cases[] = {
        {"no", vb::vbNo, std::nullopt, std::nullopt, {question}},
        {"neither chosen", vb::vbYes, std::nullopt, std::nullopt, {question, "请确定收款方式"}},
        {"no cashier", vb::vbYes, QString("转账"), std::nullopt, {question, "请确定收款人"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        messages_.answer(c.answer);
        panel->Command2_Click(choice("0002", c.method, c.cashier));
        EXPECT_EQ(messages_.texts(), c.shown);
        EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbInformation);
    }
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"", "", ""}));
    EXPECT_EQ(relisted, 0);
}

TEST_F(PreIssuedTest, AClosingDateOfTheDepartmentOnThePaymentDayRefuses)
{
    receipt("B1", "0002", "0101", "2024-03-01");
    const qint64 due = receivable("B1", "0002");
    // A much later closing date in another department: if departments were mixed up, the payment
    // on the 16th below would be refused too.
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('0102', '2024-12-31')");
    // Closing on the payment day itself tests the boundary: the 15th is still closed, the 16th is
    // open.
    exec("INSERT INTO 封帐 (职能部门代号, 封帐日期) VALUES ('0101', '2024-03-15')");
    // The closed-period notice is also shown in the yes/no style, so it uses up a second answer
    // after the confirmation.
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    panel->Command2_Click(choice("0002"));
    EXPECT_EQ(messages_.texts().last(), "该月已封帐,不能收款!");
    EXPECT_EQ(messages_.shown().back().style, vb::vbYesNo | vb::vbInformation);
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"", "", ""}));
    EXPECT_EQ(receivablePayment(due), QStringList({"", "", ""}));
    EXPECT_EQ(relisted, 0);

    // A day later the department is open again; another department's closing does not count.
    messages_.clear();
    messages_.answer(vb::vbYes);
    panel->Command2_Click({"B1", "0002", QDate(2024, 3, 16), QString("转账"), QString("张敏")});
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"2024-03-16", "张敏", "转账"}));
}

TEST_F(PreIssuedTest, PaysTheReceiptAndOnlyItsUnpaidReceivablesOnce)
{
    receipt("B1", "0002", "0101", "2024-03-01");
    // The same number in another book; a payment matched by number alone would reach it and its
    // receivable.
    receipt("B9", "0002", "0101", "2024-03-01");
    const qint64 open1 = receivable("B1", "0002");
    const qint64 open2 = receivable("B1", "0002");
    const qint64 paidBefore = receivable("B1", "0002", "2024-03-02");
    // After the payment the receipt says 转账 on 2024-03-15 while this receivable keeps 现金 on
    // 2024-03-02, which breaks both rules on purpose.
    for (LedgerRule rule : {LedgerRule::PaidUnderReceiptMethod, LedgerRule::PaidOnReceiptDate})
        waiveLedgerRule(rule, {LedgerReceivable(paidBefore)}, "a receivable paid in cash before its pre-issued receipt, which the payment must leave");
    const qint64 otherBook = receivable("B9", "0002");

    messages_.answer(vb::vbYes);
    panel->Command2_Click(choice("0002"));
    EXPECT_EQ(messages_.texts(), QStringList({"确认预开票据收款？\r\n收款日期为：2024-03-15"}));
    EXPECT_EQ(relisted, 1);
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"2024-03-15", "张敏", "转账"}));
    for (qint64 id : {open1, open2}) EXPECT_EQ(receivablePayment(id), QStringList({"2024-03-15", "转账", "张敏"}));
    EXPECT_EQ(receivablePayment(paidBefore), QStringList({"2024-03-02", "现金", "李四"}));
    EXPECT_EQ(receivablePayment(otherBook), QStringList({"", "", ""}));
    EXPECT_EQ(receiptPayment("B9", "0002"), QStringList({"", "", ""}));
    // Payment leaves the 预开 flag at 1; it is the payment date that takes a receipt off the list.
    EXPECT_EQ(db().scalar("SELECT 预开 FROM 票据 WHERE 入库单编号 = 'B1'").toInt(), 1);

    // A second confirmation (another workstation's list, or this one's stale entry) is refused:
    // the first one's date and cashier stay.
    messages_.clear();
    messages_.answer(vb::vbYes);
    panel->Command2_Click({"B1", "0002", QDate(2024, 3, 20), QString("现金"), QString("李四")});
    EXPECT_EQ(messages_.texts().last(), "票据已被修改，请重新选择！");
    // Unlike the earlier refusals, a stale receipt also triggers a rebuild, so the count goes from
    // 1 to 2 although nothing was written.
    EXPECT_EQ(relisted, 2);
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"2024-03-15", "张敏", "转账"}));
    EXPECT_EQ(receivablePayment(open1), QStringList({"2024-03-15", "转账", "张敏"}));
}

TEST_F(PreIssuedTest, AReceiptVoidedAtAnotherWorkstationIsNotPaid)
{
    receipt("B1", "0002", "0101", "2024-03-01");
    const qint64 due = receivable("B1", "0002");
    // A second connection plays the other workstation. The choice passed below still describes the
    // receipt as unpaid and valid, so the payment has to look at the row again.
    Db::open(connectionString())->exec("UPDATE 票据 SET 作废日期 = '2024-03-10' WHERE 票据编号 = '0002'");
    messages_.answer(vb::vbYes);
    panel->Command2_Click(choice("0002"));
    EXPECT_EQ(messages_.texts().last(), "票据已被修改，请重新选择！");
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"", "", ""}));
    EXPECT_EQ(receivablePayment(due), QStringList({"", "", ""}));
}

// A receipt an outside act holds (an invoice issued against it) is listed greyed with the act
// named; its payment is refused with the act named and writes nothing until the act ends. Going to
// collect locates the listed receipt, whatever its cell says.
TEST_F(PreIssuedTest, AReceiptAnOutsideActHoldsIsMarkedAndItsPaymentRefused)
{
    receipt("B1", "0002", "0101", "2024-03-01");
    receipt("B1", "0003", "0101", "2024-03-01");
    const qint64 due = receivable("B1", "0002");
    const qint64 held = db().scalar("SELECT ID FROM 票据 WHERE 票据编号 = '0002'").toLongLong();
    const qint64 claim = PlantClaim(db(), data::claims::ActObject::receipt(held));
    ASSERT_GT(claim, 0);

    panel->Command9_Click();
    ASSERT_EQ(panel->MSFlexGrid2->rows(), 3);
    // The mark goes in front of the payer's name, which stays readable at the end of the cell; the
    // number column is left as it was.
    EXPECT_TRUE(gridRow(1)[3].startsWith("【税控导出（工作站：ws2，经办人：李强")) << gridRow(1)[3].toStdString();
    EXPECT_TRUE(gridRow(1)[3].endsWith("占用中】王一"));
    EXPECT_EQ(gridRow(1)[2], "0002");
    EXPECT_EQ(panel->MSFlexGrid2->cellForeColor(1, 2), vbRgb(128, 128, 128));
    EXPECT_EQ(gridRow(2)[3], "王一");
    EXPECT_NE(panel->MSFlexGrid2->cellForeColor(2, 2), vbRgb(128, 128, 128));

    // The cell now names another listed receipt. Locating 0002 regardless shows that the panel
    // keeps the identity of its rows apart from the grid's text.
    panel->MSFlexGrid2->setTextMatrix(1, 2, "0003");
    panel->MSFlexGrid2->setRow(1);
    panel->MSFlexGrid2_Click();
    panel->Command6_Click();
    EXPECT_EQ(located, QStringList({"0002"}));

    messages_.answer(vb::vbYes);
    panel->Command2_Click(choice("0002"));
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[1].startsWith("下列外部操作尚未了结")) << messages_.texts()[1].toStdString();
    EXPECT_TRUE(messages_.texts()[1].contains("税控导出（工作站：ws2，经办人：李强"));
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"", "", ""}));
    EXPECT_EQ(receivablePayment(due), QStringList({"", "", ""}));
    // A held receipt is not a stale one: the refusal asks for no rebuild.
    EXPECT_EQ(relisted, 0);

    // The panel is not listed again before this payment, so it is the claim's state at payment
    // time that decides, not the greyed row.
    EndPlantedClaim(db(), claim);
    messages_.clear();
    messages_.answer(vb::vbYes);
    panel->Command2_Click(choice("0002"));
    EXPECT_EQ(receiptPayment("B1", "0002"), QStringList({"2024-03-15", "张敏", "转账"}));
    EXPECT_EQ(receivablePayment(due), QStringList({"2024-03-15", "转账", "张敏"}));
}

} // namespace
