/*
 * Drives the move-in charges screen by calling its event handlers directly and checks the grid,
 * the total, the message boxes and the WYZJ rows behind it. SetUp stores one price list for a
 * household; tests open the screen for that household, fill the grid from the list, from stored
 * rows or by typing, then store or delete. The screen keeps its own lines, and the grid merely
 * shows them: storing and totalling work from the lines. Answers to message boxes are queued
 * before the handler that asks.
 */
#include "ReceivablesFixture.h"

#include "charges/movein_charges/MoveInListData.h"
#include "data/receivables/ReceivablePayment.h"
#include "platform/FlexGrid.h"
#include "receivables/movein_receipts/Frm进户收费.h"

using namespace movein;

class MoveInChargesScreenTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below need its database.
        ReceivablesFixture::SetUp();
        exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5201', '进户收费收入')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('401', '装修管理费', '进户收费', '5201')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('402', '门禁卡费', '进户收费', '5201')");
        household = addHousehold("101", "王五");
        AddMoveInList(db(), {0, "01", "A1", "住宅"});
        // The list has one item of each kind: a price times the room's area, a price times a
        // default quantity of 2, and a fixed amount. Code 401 appears twice on purpose, as a list
        // may repeat an item.
        addItem("A1", "401", "12.5", true, false, {});
        addItem("A1", "402", "20", false, true, "2");
        addItem("A1", "401", "300", false, false, {});
    }
    void addItem(const QString& list, const QString& code, const QString& amount, bool byArea, bool byQuantity,
                 const QVariant& quantity)
    {
        MoveInListItem i;
        i.listCode = list;
        i.itemCode = code;
        i.itemName = code == "401" ? "装修管理费" : "门禁卡费";
        i.accountName = "进户收费收入";
        i.accountCode = "5201";
        i.amount = Money::parse(amount);
        i.byArea = byArea;
        i.byQuantity = byQuantity;
        // An invalid QVariant leaves the default quantity unset, which is not the same as zero.
        if (quantity.isValid()) i.defaultQuantity = Decimal::parse(quantity.toString());
        i.receiptKind = "收据";
        AddMoveInListItem(db(), i);
    }
    qint64 addStored(const QString& item, const QString& amount, const QString& paidAt = {})
    {
        // An empty paidAt is stored as Null, which leaves the row unpaid and open to editing.
        return db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE, ZJ_SKRQ, 票据类型) VALUES (?, '202601', ?, ?, ?, '收据')",
                           {household, item, amount, paidAt.isEmpty() ? QVariant() : QVariant(paidAt)}, "ZJ_ID");
    }
    std::unique_ptr<Frm进户收费> open()
    {
        auto s = std::make_unique<Frm进户收费>();
        // The household, its nature and its area as text must be given before the screen is shown;
        // prepare also loads the stored rows.
        s->prepare({household, "01", "85.5"});
        s->show();
        return s;
    }
    static QStringList row(const Frm进户收费& s, int r, int lastCol = Frm进户收费::ColReceipt)
    {
        QStringList out;
        for (int c = 0; c <= lastCol; ++c) out << s.Grid3->textMatrix(r, c);
        return out;
    }
    // Types into the editor and presses Enter.
    static void type(Frm进户收费& s, const QString& text)
    {
        s.Text2->setText(text);
        // The handler takes the key code by reference and may change it, so it needs a variable
        // and not a literal.
        int enter = 13;
        s.Text2_KeyPress(enter);
    }
    void click(Frm进户收费& s, int r, int c)
    {
        // The handler works on the grid's current cell, so row and column are set before it is
        // called.
        s.Grid3->setRow(r);
        s.Grid3->setCol(c);
        s.Grid3_Click();
    }
    // Picks entry `index` of the item list in the editor of column 1 and presses Enter.
    static void pickItem(Frm进户收费& s, int index)
    {
        s.Command7_Click();
        s.List1->setListIndex(index);
        s.List1_Click();
        // Clicking the list puts the entry into the editor; the Enter sent here, with the text
        // unchanged, is what accepts it.
        type(s, s.Text2->text());
    }
    void editAmount(Frm进户收费& s, int r, const QString& text)
    {
        click(s, r, Frm进户收费::ColAmount);
        type(s, text);
    }
    // The id must belong to a row with an amount, as the result is dereferenced unchecked.
    Money storedAmount(qint64 id) { return *Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})); }
    int count(const QString& table) { return db().scalar("SELECT count(*) FROM " + table).toInt(); }

    qint64 household = 0;
};

TEST_F(MoveInChargesScreenTest, AListIsPricedForTheRoomAndTotalled)
{
    auto s = open();
    EXPECT_EQ(s->Grid3->rows(), 1) << "no stored rows: the header alone";
    EXPECT_FALSE(s->Command2->isEnabled());
    ASSERT_EQ(s->Combo1->ListCount(), 1);
    // Setting the index is enough to price the list. Calling the click handler again further down
    // appends it a second time.
    s->Combo1->setListIndex(0);
    // 85.5 of area at 12.50 is 1068.75; with 2 * 20.00 = 40.00 and the fixed 300.00 the total is
    // 1408.75.
    EXPECT_EQ(row(*s, 1), QStringList({"1", "401 装修管理费", "85.5", "12.50", "1068.75", "进户收费收入", "5201", "收据"}));
    EXPECT_EQ(row(*s, 2), QStringList({"2", "402 门禁卡费", "2", "20.00", "40.00", "进户收费收入", "5201", "收据"}));
    EXPECT_EQ(row(*s, 3), QStringList({"3", "401 装修管理费", "", "", "300.00", "进户收费收入", "5201", "收据"}));
    EXPECT_EQ(s->Text1->text(), "1408.75");
    s->Combo1_Click();
    EXPECT_EQ(s->Grid3->rows(), 7) << "a list chosen twice is appended twice";
    EXPECT_EQ(s->Text1->text(), "2817.50");
}

TEST_F(MoveInChargesScreenTest, AnItemWithoutAmountStopsTheListWithTheErrorBox)
{
    // Without a default quantity the second item cannot be priced, and the third is never reached.
    exec("UPDATE 进户收费清单明细 SET 默认数量 = NULL WHERE 项目编号 = '402'");
    auto s = open();
    s->Combo1->setListIndex(0);
    EXPECT_EQ(s->Grid3->rows(), 3) << "the first item stays, the second stopped the list";
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("94 ")) << messages_.texts()[0].toStdString();
}

TEST_F(MoveInChargesScreenTest, StoredRowsLoadWithPaidOnesClosed)
{
    addStored("402", "40", "2026-01-10");
    const qint64 open1 = addStored("401", "100");
    auto s = open();
    ASSERT_EQ(s->Grid3->rows(), 3);
    // The paid row was inserted first but is listed after the open one.
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm进户收费::ColId), QString::number(open1));
    EXPECT_TRUE(s->isPaidRow(2));
    EXPECT_TRUE(s->Command9->isEnabled());
    click(*s, 2, Frm进户收费::ColQuantity);
    EXPECT_TRUE(s->Text2->isHidden()) << "no editor on a paid row";
    EXPECT_FALSE(s->Command3->isEnabled());
    // Account and receipt-number cells open the amount.
    for (int col : {Frm进户收费::ColAccount, Frm进户收费::ColAccountCode, Frm进户收费::ColReceiptNumber}) {
        click(*s, 1, col);
        EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColAmount) << col;
        EXPECT_FALSE(s->Text2->isHidden());
        EXPECT_TRUE(s->Command3->isEnabled());
    }
}

TEST_F(MoveInChargesScreenTest, TheEditorMovesAcrossARowAndAddsRowsInAddMode)
{
    auto s = open();
    s->Command1_Click();
    EXPECT_EQ(s->Command1->text(), "取消新增");
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColItem);
    EXPECT_FALSE(s->Command7->isHidden());
    EXPECT_TRUE(s->Text2->isReadOnly());
    s->Command7_Click();
    s->List1->setListIndex(1);
    s->List1_Click();
    // The account columns are filled as soon as the entry is clicked, before Enter moves on.
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm进户收费::ColAccountCode), "5201");
    type(*s, s->Text2->text());
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColQuantity);
    type(*s, "3");
    type(*s, "2.5");
    // 3 * 2.5 is worked out when the price is entered, and the editor moves to the amount so that
    // it can be overtyped.
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm进户收费::ColAmount), "7.50");
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColAmount);
    type(*s, "8");   // a typed amount stays
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColReceipt);
    s->Command8_Click();
    s->List2->setListIndex(0);
    s->List2_Click();
    // Accepting the receipt type completes the row, and in add mode that opens the next one.
    type(*s, s->Text2->text());
    EXPECT_EQ(row(*s, 1), QStringList({"1", "402 门禁卡费", "3", "2.5", "8", "进户收费收入", "5201", "发票"}));
    EXPECT_EQ(s->Grid3->rows(), 3) << "add mode goes on with a new row";
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColItem);

    // The quantity column takes only numbers.
    click(*s, 1, Frm进户收费::ColQuantity);
    EXPECT_EQ(s->Grid3->rows(), 2) << "a click above the new row removes it and leaves add mode";
    EXPECT_EQ(s->Command1->text(), "新增");
    int key = 'x';
    s->Text2_KeyPress(key);
    // Setting the key code to zero drops the character, so the x never reaches the editor.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(messages_.texts(), QStringList({"只能输入数字和小数点"}));
}

TEST_F(MoveInChargesScreenTest, StoringTwiceStoresOnceAndTypedRowsSurviveAMessage)
{
    auto s = open();
    s->Combo1->setListIndex(0);
    messages_.answer(vb::vbOK);
    MsgBox("别的提示");
    EXPECT_EQ(s->Grid3->rows(), 4) << "a message box does not reload the grid";
    s->Command2_Click();
    EXPECT_EQ(count("WYZJ"), 3);
    // The first store writes the new ids back into the lines; that is how the second store updates
    // the three rows and does not insert them again.
    EXPECT_FALSE(s->Grid3->textMatrix(1, Frm进户收费::ColId).isEmpty());
    EXPECT_TRUE(s->Command4->isEnabled());
    EXPECT_FALSE(s->Command3->isEnabled());
    editAmount(*s, 3, "350");
    s->Command2_Click();
    EXPECT_EQ(count("WYZJ"), 3);
    const qint64 third = s->lines()[2].storedId;
    const auto stored = db().queryOne("SELECT ZJ_JE, ZJ_DX, ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?", {third});
    EXPECT_EQ(Money::fromVariant(stored->value("ZJ_JE"))->toString(), "350.00");
    EXPECT_EQ(stored->text("ZJ_DX"), "叁佰伍拾圆整");
    // New rows are stored under the fixture's current month.
    EXPECT_EQ(stored->text("ZJ_CNY"), "202603");
}

TEST_F(MoveInChargesScreenTest, JunkTypedIsRefusedAndCellsAreNeverWhatIsStored)
{
    auto s = open();
    s->Combo1->setListIndex(0);
    s->Command2_Click();
    const qint64 first = s->lines()[0].storedId, third = s->lines()[2].storedId;

    // Typed junk is refused at Enter: the line keeps its figure and the editor stays on the cell.
    const struct {
        int col;
        const char* typed;
        const char* message;
    } refused[] = {{Frm进户收费::ColAmount, "36O", "金额“36O”不是金额，请重新输入！"},
                   {Frm进户收费::ColAmount, "360.005", "金额“360.005”最多只能有2位小数！"},
                   {Frm进户收费::ColPrice, "1,5", "单价“1,5”不是金额，请重新输入！"},
                   {Frm进户收费::ColQuantity, ".", "数量“.”不是金额，请重新输入！"}};
    for (const auto& c : refused) {
        click(*s, 1, c.col);
        messages_.clear();
        type(*s, c.typed);
        EXPECT_EQ(messages_.texts(), QStringList({c.message}));
        EXPECT_EQ(s->Grid3->col(), c.col) << c.typed;
        EXPECT_FALSE(s->Text2->isHidden()) << c.typed;
    }
    EXPECT_EQ(row(*s, 1), QStringList({"1", "401 装修管理费", "85.5", "12.50", "1068.75", "进户收费收入", "5201", "收据"}));

    // Cells changed behind the lines' back change neither what is stored nor the total.
    s->Grid3->setTextMatrix(1, Frm进户收费::ColQuantity, "12a");
    s->Grid3->setTextMatrix(1, Frm进户收费::ColAmount, "999");
    s->Grid3->setTextMatrix(3, Frm进户收费::ColAmount, "360");
    s->Grid3->setTextMatrix(3, Frm进户收费::ColId, QString::number(first));
    messages_.clear();
    s->Command2_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(count("WYZJ"), 3);
    EXPECT_EQ(storedAmount(first).toString(), "1068.75");
    EXPECT_EQ(storedAmount(third).toString(), "300.00");
    EXPECT_EQ(db().scalar("SELECT 实耗数 FROM WYZJ WHERE ZJ_ID = ?", {first}).toString().toDouble(), 85.5);
    s->Combo1_Click();
    // Two lists at 1408.75 each; the 999 and 360 written into the cells do not enter the sum.
    EXPECT_EQ(s->Text1->text(), "2817.50");
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm进户收费::ColAmount), "1068.75") << "the grid shows the lines again";
}

TEST_F(MoveInChargesScreenTest, ARowPaidMeanwhileIsNeitherChangedNorDeleted)
{
    const qint64 id = addStored("401", "100");
    addStored("402", "40");
    auto s = open();
    auto second = Db::open(connectionString());
    {
        Transaction t(*second);
        data::receivables::ReceivablePayment pay;
        pay.id = id;
        pay.amount = Money::fromInteger(100);
        pay.paidAt = QString("2026-03-15 11:00:00");
        // The payment is committed through a second connection after the screen has loaded the
        // row, so the screen still believes it is open.
        data::receivables::PayReceivables(*second, {pay});
        t.commit();
    }
    editAmount(*s, 1, "120");
    s->Command2_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("下列应收款已被收取或已被修改"));
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id}))->toString(), "100.00");
    EXPECT_TRUE(s->isPaidRow(1)) << "the grid was read again";

    // Paid after loading, then deleted: refused the same way.
    exec("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {id});
    s->prepare({household, "01", "85.5"});
    // Setting the invoice number alone, with no payment date, is enough to have the deletion
    // refused.
    exec("UPDATE WYZJ SET 发票号码 = '0009' WHERE ZJ_ID = ?", {id});
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Grid3->setRow(1);
    s->Command3_Click();
    EXPECT_EQ(count("WYZJ"), 2);
    // The question whether to delete, then the refusal.
    EXPECT_EQ(messages_.texts().size(), 2);
}

TEST_F(MoveInChargesScreenTest, DeletingTheOnlyRowLeavesAnEmptyRowInAddMode)
{
    addStored("401", "100");
    auto s = open();
    s->Grid3->setRow(1);
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要删除401 装修管理费?"}));
    EXPECT_EQ(count("WYZJ"), 0);
    // The header and one empty row, ready for typing.
    EXPECT_EQ(s->Grid3->rows(), 2);
    EXPECT_EQ(s->Command1->text(), "取消新增");
    EXPECT_FALSE(s->Command3->isEnabled());
    EXPECT_EQ(s->Text1->text(), "0.00");
}

TEST_F(MoveInChargesScreenTest, ASecondRequestLoadsTheOtherHousehold)
{
    addStored("401", "100");
    auto s = open();
    ASSERT_EQ(s->Grid3->rows(), 2);
    const qint64 other = addHousehold("102", "赵六");
    // The same screen object is used again: the first household's rows must go, and the list is
    // then priced with the new area, 60.
    s->prepare({other, "01", "60"});
    EXPECT_EQ(s->Grid3->rows(), 1);
    s->Combo1->setListIndex(0);
    EXPECT_EQ(s->Grid3->textMatrix(1, Frm进户收费::ColQuantity), "60");
}

TEST_F(MoveInChargesScreenTest, DeletingRenumbersAnUnfinishedRowWhichTheNextStoreKeeps)
{
    addStored("401", "100");
    addStored("402", "40");
    auto s = open();
    s->Command1_Click();
    pickItem(*s, 1);
    s->Command1_Click();
    EXPECT_EQ(s->Grid3->rows(), 3) << "取消新增 removes the unfinished row";
    s->Command1_Click();
    pickItem(*s, 1);
    // Quantity and price may be left empty; the amount typed last then stands by itself.
    type(*s, "");
    type(*s, "");
    type(*s, "15");
    EXPECT_EQ(s->Grid3->col(), Frm进户收费::ColReceipt);
    EXPECT_TRUE(s->Grid3->textMatrix(3, Frm进户收费::ColNumber).isEmpty()) << "not finished before its receipt type";
    s->Grid3->setRow(1);
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    EXPECT_EQ(s->Grid3->rows(), 3);
    // Deleting renumbers the rows that remain, and the number gained this way makes the unfinished
    // row one that the next store writes.
    EXPECT_EQ(s->Grid3->textMatrix(2, Frm进户收费::ColNumber), "2") << "the unfinished row is numbered now";
    s->Command2_Click();
    EXPECT_EQ(count("WYZJ"), 2) << "one deleted, the renumbered row stored";
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_JE = 15").toInt(), 1);
}
