/*
 * Drives the split dialog frm应收金额调整 the way a clerk would and checks what reaches the WYZJ table.
 * Most tests plant one receivable, open the dialog with openSplit, type amounts with typeParts and
 * press Command3, then compare the message texts, the dialog's visibility and the rows read back
 * by stored(). Answers to the dialog's question must be queued in messages_ before Command3_Click,
 * because the question is asked inside that call. Two tests leave this path: one calls
 * SaveReceivableSplit directly, the other reaches the dialog through a grid cell of the front
 * desk.
 */
#include "FrontDeskFixture.h"
#include "PlantedClaims.h"

#include "collection/CollectionScreens.h"
#include "collection/split/frm应收金额调整.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "receivables/ReceivableSplit.h"
#include "shell/ReceivableSplitHandOff.h"

#include <QCoreApplication>
#include <QKeyEvent>

// Every test starts with three fee items and one household, and adds its own receivable. Tests
// that loop over cases empty WYZJ at the start of each pass, so a case sees just its own rows.
class ReceivableSplitTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        // Item 02 goes in before 01 on purpose: ItemListChangesOnlyANewPartsItem expects the list
        // ordered by code, which insertion order alone would not give. Item 09 carries a date and
        // is the one that must not be offered.
        item("02", "电费", "5102");
        item("01", "物业费", "5101");
        item("09", "停用费", "5109", "2023-01-01");
        h = household(room(building("甲路1"), "101"), "王一");
    }
    void TearDown() override
    {
        // This pointer is global and outlives the fixture object, so it is cleared to keep a
        // dialog hooked up by one test from reaching the next.
        ShowReceivableSplit = nullptr;
        FrontDeskFixture::TearDown();
    }

    // The dialog as the front desk opens it on the receivable, shown so that closing can be seen.
    std::unique_ptr<frm应收金额调整> openSplit(qint64 id)
    {
        const auto r = db().queryOne("SELECT w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, x.XM, x.对应科目 FROM WYZJ w "
                                     "INNER JOIN SETUPSFXM x ON x.DH = w.ZJ_LX WHERE w.ZJ_ID = ?",
                                     {id});
        EXPECT_TRUE(r.has_value());
        ReceivableSplitRequest request;
        // The two trailing blanks stay in the grid until an item is picked from the list, so tests
        // can tell an untouched cell ("停用费  ") from a chosen one ("物业费").
        request.itemText = r->text("XM") + "  ";
        request.month = r->text("ZJ_CNY");
        request.amount = Money::fromVariant(r->value("ZJ_JE")).value_or(Money());
        // Two spellings of one amount are handed over: the plain one is what the grid cell shows
        // ("300"), while amountBefore is the formatted one.
        request.amountText = Decimal(request.amount).toPlainString();
        request.account = r->text("对应科目");
        request.itemCode = r->text("ZJ_LX");
        request.ZJ_ID = id;
        request.amountBefore = request.amount.toString();
        auto d = std::make_unique<frm应收金额调整>();
        d->prepareSplit(request);
        d->show();
        return d;
    }
    static QStringList partColumn(const frm应收金额调整& d, int col)
    {
        // Row 0 is the grid's heading, so the parts begin at row 1 and rows() is one more than
        // their number.
        QStringList texts;
        for (int r = 1; r < d.MSFlexGrid1->rows(); ++r) texts << d.MSFlexGrid1->textMatrix(r, col);
        return texts;
    }
    static void clickCell(frm应收金额调整& d, int row, int col)
    {
        // The click handler takes no arguments and reads the grid's current cell, so row and
        // column must be set first. The handler may move the column itself: a click on column 2
        // ends on column 3.
        d.MSFlexGrid1->setRow(row);
        d.MSFlexGrid1->setCol(col);
        d.MSFlexGrid1_Click();
    }
    // Row 1 takes the first amount; each further amount goes into a new part.
    static void typeParts(frm应收金额调整& d, const QStringList& amounts)
    {
        clickCell(d, 1, 1);
        // No Enter is needed: each change of Text2 goes straight into the amount of the current
        // row.
        d.Text2->setText(amounts.value(0));
        for (qsizetype i = 1; i < amounts.size(); ++i) {
            // Command1 makes the added row current with its amount editor open, so the next text
            // lands there. Afterwards the last part is the current row, which callers pressing
            // Command5 rely on.
            d.Command1_Click();
            d.Text2->setText(amounts[i]);
        }
    }
    // Every WYZJ row as "item|month|amount|ZJ_BZ|备注", by id.
    QStringList stored()
    {
        // Ordering by ZJ_ID puts the original receivable first and the added parts after it in the
        // order they were inserted. Amounts get four decimals so that a stored fraction such as
        // 33.3333 would show, and a Null remark is kept apart from an empty one.
        QStringList rows;
        for (const Row& r : db().query("SELECT ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ, 备注 FROM WYZJ ORDER BY ZJ_ID"))
            rows << QStringList{r.text("ZJ_LX"), r.text("ZJ_CNY"),
                                Money::fromVariant(r.value("ZJ_JE")).value_or(Money()).format(4), r.text("ZJ_BZ"),
                                r.isNull("备注") ? "<null>" : r.text("备注")}
                        .join('|');
        return rows;
    }

    qint64 h = 0;
    // The seconds are not zero so that the stamp check means something: 09:05:30 must be stored as
    // "2024-06-15 09:05".
    FixedClock clock_{QDateTime(QDate(2024, 6, 15), QTime(9, 5, 30))};
};

// The sum and the format of the parts are separate conditions. 100 + 199.99 gives 299.99 and fails
// on the sum, whereas 200.123 + 242.377 is exactly 442.5 and 11.1111 three times is exactly
// 33.3333, yet both are refused for having too many decimals.
TEST_F(ReceivableSplitTest, SavesOnlyPartsThatAddUpExactly)
{
    // The remark is typed on row 1 in every case, so a saved case shows 补记 on its first row and
    // "<null>" on the added ones, and a case that saves nothing still shows 原备注.
    struct Case {
        const char* what;
        const char* before;
        QStringList amounts;
        bool confirm;
        QStringList messages;
        QStringList rows;
    } cases[] = {
        {"unchanged, the remark only", "300", {"300"}, true, {"确认要保存修改数据？"}, {"01|202403|300.0000|拆分|补记"}},
        {"two parts", "300", {"100", "200.00"}, true, {"确认要保存修改数据？"},
         {"01|202403|100.0000|拆分|补记", "01|202403|200.0000|拆分|<null>"}},
        {"short by a cent", "300", {"100", "199.99"}, true, {"拆分后金额合计为：299.99 与被拆分金额不符，请核对！"},
         {"01|202403|300.0000||原备注"}},
        // A part that is not an amount of two decimals is refused, never read as 0 or rounded.
        {"letters", "300", {"300", "abc"}, true, {"拆分金额“abc”不是金额，请重新输入！"}, {"01|202403|300.0000||原备注"}},
        {"a number with letters after it", "300", {"100元", " 2e2"}, true, {"拆分金额“100元”不是金额，请重新输入！"},
         {"01|202403|300.0000||原备注"}},
        {"a part left empty counts 0", "300", {"300", ""}, true, {"确认要保存修改数据？"},
         {"01|202403|300.0000|拆分|补记", "01|202403|0.0000|拆分|<null>"}},
        {"a zero and a negative part", "300", {"350", "-50", "0"}, true, {"确认要保存修改数据？"},
         {"01|202403|350.0000|拆分|补记", "01|202403|-50.0000|拆分|<null>", "01|202403|0.0000|拆分|<null>"}},
        {"parts below the cent", "442.5", {"200.123", "242.377"}, true, {"拆分金额“200.123”最多只能有2位小数！"},
         {"01|202403|442.5000||原备注"}},
        {"thirds of a stored fraction", "33.3333", {"11.1111", "11.1111", "11.1111"}, true,
         {"拆分金额“11.1111”最多只能有2位小数！"}, {"01|202403|33.3333||原备注"}},
        {"declined at the question", "300", {"100", "200"}, false, {"确认要保存修改数据？"},
         {"01|202403|300.0000||原备注"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM WYZJ");
        messages_.clear();
        const qint64 id = receivable(h, "01", "202403", c.before, "备注 = '原备注'");
        auto d = openSplit(id);
        typeParts(*d, c.amounts);
        // Column 5 opens the remark editor on row 1. The blanks around the text must be trimmed,
        // as the expected rows hold plain 补记.
        clickCell(*d, 1, 5);
        d->Text5->setText("  补记 ");
        messages_.answer(c.confirm ? vb::vbYes : vb::vbNo);
        d->Command3_Click();
        EXPECT_EQ(messages_.texts(), c.messages);
        EXPECT_EQ(stored(), c.rows);
        // Whether a case saves is read from its expected rows: a saved first row carries the mark
        // 拆分. The dialog must close after a save and stay open after a refusal or a "no", so the
        // clerk can go on editing.
        const bool saved = c.rows.value(0).contains("拆分");
        EXPECT_EQ(d->isVisible(), !saved);
        // The first message is one of three kinds, told apart by its opening words: a refused
        // amount, a sum that does not match, or the question. The opening quotation mark in the
        // first prefix belongs to the match.
        if (c.messages.value(0).startsWith("拆分金额“")) {
            EXPECT_EQ(messages_.shown()[0].style, vb::vbInformation);
        } else if (c.messages.value(0).startsWith("拆分后")) {
            EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
            EXPECT_EQ(messages_.shown()[0].title, "提醒！");
        } else {
            EXPECT_EQ(messages_.shown()[0].style, vb::vbYesNo | vb::vbExclamation);
        }
    }
}

TEST_F(ReceivableSplitTest, NewPartsCarryTheReceivablesPayerAndTheirOwnStamps)
{
    // In expectedKeys, H stands for the household's id, which is known only at run time and is
    // filled in before the comparison. An empty place means the column must be Null.
    struct Case {
        const char* what;
        const char* keys;          // the receivable's own columns
        const char* expectedKeys;  // ZH_ID|ZL_ID|DJ_ID|CW_ID|FWXZ_DH of the new part
    } cases[] = {
        {"household with a house nature", "ZL_ID = NULL, FWXZ_DH = '01'", "H||||01"},
        {"billed to a lease", "ZL_ID = 7, FWXZ_DH = '01'", "H|7|||01"},
        {"rented space", "ZH_ID = NULL, DJ_ID = 12, FWXZ_DH = NULL", "||12||"},
        {"owned space, zero keys as none", "ZH_ID = 0, ZL_ID = 0, CW_ID = 5, FWXZ_DH = ''", "|||5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM WYZJ");
        // The case's keys are appended as further column assignments, so "ZH_ID = NULL" takes away
        // the household that the receivable was planted with.
        const qint64 id =
            receivable(h, "01", "202403", "300", QStringLiteral("ZJ_DX = '叁佰圆整', GYD = 'A01', 备注 = '原备注', ") + c.keys);
        auto d = openSplit(id);
        typeParts(*d, {"100", "200"});
        d->Text5->setText("x");   // no remark editor is open: nothing changes
        clickCell(*d, 2, 5);
        d->Text5->setText(" 分期 ");
        messages_.answer(vb::vbYes);
        d->Command3_Click();

        const auto parent = db().queryOne("SELECT ZJ_JE, ZJ_DX, 备注, CZY_ID, Updatedate FROM WYZJ WHERE ZJ_ID = ?", {id});
        EXPECT_EQ(Money::fromVariant(parent->value("ZJ_JE"))->toString(), "100.00");
        EXPECT_EQ(parent->text("ZJ_DX"), "壹佰圆整");
        EXPECT_TRUE(parent->isNull("备注"));              // replaced by the part's empty remark
        // The operator and time stamps belong to the added part alone; the reduced receivable must
        // not gain them.
        EXPECT_TRUE(parent->isNull("CZY_ID"));
        EXPECT_TRUE(parent->isNull("Updatedate"));

        // The table was emptied for this case and two amounts were typed, so the one row with
        // another id is the new part.
        const auto part = db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID <> ?", {id});
        ASSERT_TRUE(part.has_value());
        QString keys = QStringList{part->text("ZH_ID"), part->text("ZL_ID"), part->text("DJ_ID"),
                                   part->text("CW_ID"), part->text("FWXZ_DH")}
                           .join('|');
        EXPECT_EQ(keys, QString(c.expectedKeys).replace("H", QString::number(h)));
        // text() gives an empty string for Null and for '' alike, so Null is checked separately.
        // The last case needs this: its keys of 0 and its empty FWXZ_DH must not be copied as they
        // stand.
        for (const char* column : {"ZH_ID", "ZL_ID", "DJ_ID", "CW_ID", "FWXZ_DH"})
            if (part->text(column).isEmpty()) { EXPECT_TRUE(part->isNull(column)) << column; }
        EXPECT_EQ(part->text("ZJ_LX"), "01");
        EXPECT_EQ(part->text("ZJ_CNY"), "202403");
        EXPECT_EQ(part->text("ZJ_BZ"), "拆分");
        EXPECT_EQ(part->text("备注"), "分期");
        EXPECT_EQ(part->text("CZY_ID"), "1001");
        EXPECT_EQ(part->text("Updatedate"), "2024-06-15 09:05");
        EXPECT_EQ(part->text("ZJ_DX"), "贰佰圆整");
        EXPECT_EQ(part->text("GYD"), "A01");
        EXPECT_TRUE(part->isNull("ZJ_SKRQ"));
    }
}

// A notice prints ZJ_DX and an estate's lists select by GYD: every row of a split must carry both
// as a generated row of its amount would.
TEST_F(ReceivableSplitTest, EveryPartStoresItsOwnCapitalsAndTheEstate)
{
    // The parts of each case add up to 110.60, so the sum never decides: 60.004 + 50.596 is
    // refused for its decimals alone. A zero part stores Null capitals, and -10 is written as
    // 壹拾圆整, without a sign.
    struct Case {
        const char* what;
        const char* estate;        // GYD of the receivable, "" for Null
        QStringList amounts;
        QStringList capitals;      // ZJ_DX of each row by id, "<null>" for Null
    } cases[] = {
        {"reduced row and a part", "A01", {"60", "50.60"}, {"陆拾圆整", "伍拾圆陆角"}},
        // Parts below the cent are refused: the row keeps its amount and capitals.
        {"fraction of a cent", "A01", {"60.004", "50.596"}, {"壹佰壹拾圆陆角"}},
        {"zero and negative parts", "", {"120.6", "0", "-10"}, {"壹佰贰拾圆陆角", "<null>", "壹拾圆整"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM WYZJ");
        // An estate of "A01" becomes GYD = 'A01', quoted, while "" becomes GYD = NULL, unquoted.
        const qint64 id = receivable(h, "01", "202403", "110.60",
                                     QStringLiteral("ZJ_DX = '壹佰壹拾圆陆角', GYD = %1")
                                         .arg(*c.estate ? QStringLiteral("'%1'").arg(c.estate) : "NULL"));
        auto d = openSplit(id);
        typeParts(*d, c.amounts);
        messages_.answer(vb::vbYes);
        d->Command3_Click();

        QStringList capitals;
        for (const Row& r : db().query("SELECT ZJ_DX, GYD FROM WYZJ ORDER BY ZJ_ID")) {
            capitals << (r.isNull("ZJ_DX") ? "<null>" : r.text("ZJ_DX"));
            if (*c.estate) EXPECT_EQ(r.text("GYD"), c.estate);
            else EXPECT_TRUE(r.isNull("GYD"));
        }
        EXPECT_EQ(capitals, c.capitals);
    }
}

// Row 1 is the stored receivable and must keep its item. The test changes row 2 through the list,
// then row 1 by a detour, and shows by the saved rows that only row 2's change counts.
TEST_F(ReceivableSplitTest, ItemListChangesOnlyANewPartsItem)
{
    const qint64 id = receivable(h, "01", "202403", "300");
    auto d = openSplit(id);
    // Current items by code; the retired one is not offered.
    ASSERT_EQ(d->List1->ListCount(), 2);
    EXPECT_EQ(d->List1->List(0), "物业费");
    EXPECT_EQ(d->List1->List(1), "电费");

    // Row 1 keeps its item: the button does nothing there.
    clickCell(*d, 1, 1);
    d->Text2->setText("100");
    d->Command5_Click();
    EXPECT_TRUE(d->List1->isHidden());

    d->Command1_Click();
    d->Text2->setText("200");
    d->Command5_Click();
    ASSERT_FALSE(d->List1->isHidden());
    EXPECT_EQ(d->List1->ListIndex(), 0);   // the row's own item, chosen again
    // Opening the list rewrites the cell with the list's own text, so the trailing blanks given by
    // openSplit are gone.
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 1), "物业费");
    // One choice fills three cells, name, account and code, and leaves the month alone.
    d->List1->setListIndex(1);
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 1), "电费");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 4), "5102");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 6), "02");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 2), "202403");

    // While the list is open, a choice on row 1 shows there but is never saved.
    d->MSFlexGrid1->setRow(1);
    // The list still stands on index 1 from the choice for row 2, so the step to 0 makes the next
    // line a real change of index.
    d->List1->setListIndex(0);
    d->List1->setListIndex(1);
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(1, 1), "电费");

    // A typed key closes the list and opens the amount editor on the current row.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // sendEvent delivers the key before it returns, so the effects can be checked at once without
    // an event loop.
    QCoreApplication::sendEvent(d->List1, &key);
    EXPECT_TRUE(d->List1->isHidden());
    EXPECT_FALSE(d->Text2->isHidden());
    EXPECT_EQ(d->MSFlexGrid1->col(), 3);
    EXPECT_EQ(d->Text2->text(), "100");

    messages_.answer(vb::vbYes);
    d->Command3_Click();
    // Row 1 is saved under 01 although its cell shows 电费, while row 2 takes 02.
    EXPECT_EQ(stored(), QStringList({"01|202403|100.0000|拆分|<null>", "02|202403|200.0000|拆分|<null>"}));
}

TEST_F(ReceivableSplitTest, KeyInTheListWithNothingHighlightedKeepsTheItem)
{
    // The receivable's item is retired, so the list holds no entry of that name.
    const qint64 id = receivable(h, "09", "202403", "300");
    auto d = openSplit(id);
    typeParts(*d, {"100", "200"});
    d->Command5_Click();
    ASSERT_FALSE(d->List1->isHidden());
    // With no matching entry nothing is highlighted, and closing the list from this state must
    // leave both the name and the code of the row untouched.
    EXPECT_EQ(d->List1->ListIndex(), -1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(d->List1, &enter);
    EXPECT_TRUE(d->List1->isHidden());
    EXPECT_FALSE(d->Text2->isHidden());
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 1), "停用费  ");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 6), "09");
    EXPECT_TRUE(d->isVisible());   // the key went to the list, not to the dialog
}

TEST_F(ReceivableSplitTest, EditorsSumsAndDeletion)
{
    const qint64 id = receivable(h, "01", "202403", "300");
    auto d = openSplit(id);
    // It opens with the parts' sum and the balance worked out, and the parts numbered.
    EXPECT_EQ(d->Text1->text(), "300.00");
    // Text3 is the sum of the parts and Text4 the original amount less that sum, so a single part
    // of 300 leaves 0.00.
    EXPECT_EQ(d->Text3->text(), "300.00");
    EXPECT_EQ(d->Text4->text(), "0.00");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(1, 3), "300");
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(1, 0), "1");
    EXPECT_TRUE(d->Text2->isHidden());

    // A click on the month opens the amount editor over the amount cell.
    clickCell(*d, 1, 2);
    EXPECT_EQ(d->MSFlexGrid1->col(), 3);
    ASSERT_FALSE(d->Text2->isHidden());
    // The grid reports its cell in twips and the widget is placed in pixels, hence the conversion
    // of all four values.
    EXPECT_EQ(d->Text2->geometry(),
              QRect(twipsToPixels(d->MSFlexGrid1->cellLeft()), twipsToPixels(d->MSFlexGrid1->cellTop()),
                    twipsToPixels(d->MSFlexGrid1->cellWidth()), twipsToPixels(d->MSFlexGrid1->cellHeight())));
    EXPECT_EQ(d->Text2->text(), "300");
    EXPECT_EQ(d->Text3->text(), "300.00");
    d->Text2->setText("100");
    EXPECT_EQ(d->Text3->text(), "100.00");
    EXPECT_EQ(d->Text4->text(), "200.00");

    d->Command1_Click();   // the new part's amount is typed at once
    EXPECT_EQ(d->MSFlexGrid1->row(), 2);
    // Column 7 holds the ZJ_ID of the stored receivable; an added part has none yet.
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 7), "");
    d->Text2->setText("150");
    d->Command1_Click();
    d->Text2->setText("50");
    EXPECT_EQ(d->Text3->text(), "300.00");
    EXPECT_EQ(d->Text4->text(), "0.00");
    EXPECT_EQ(partColumn(*d, 0), QStringList({"1", "2", "3"}));

    // The remark editor opens beside the amount editor; Enter puts the text in and hides it.
    clickCell(*d, 2, 5);
    EXPECT_FALSE(d->Text2->isHidden());
    ASSERT_FALSE(d->Text5->isHidden());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    d->Text5->setText("第二期");
    QCoreApplication::sendEvent(d->Text5, &enter);
    EXPECT_TRUE(d->Text5->isHidden());
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 5), "第二期");

    // Deleting a new part lowers the sum; the balance waits for the next amount edit.
    d->MSFlexGrid1->setRow(3);
    d->Command2_Click();
    EXPECT_EQ(d->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(partColumn(*d, 0), QStringList({"1", "2"}));
    EXPECT_EQ(d->Text3->text(), "250.00");
    EXPECT_EQ(d->Text4->text(), "0.00");
    EXPECT_TRUE(d->Text2->isHidden());
    // The stored receivable cannot be removed: the grid stays at three rows, the heading and two
    // parts.
    d->MSFlexGrid1->setRow(1);
    d->Command2_Click();
    EXPECT_EQ(d->MSFlexGrid1->rows(), 3);
    // Opening the amount editor is enough to work the balance out again: 300 - 250 gives 50.00.
    clickCell(*d, 2, 3);
    EXPECT_EQ(d->Text4->text(), "50.00");
    EXPECT_TRUE(messages_.texts().isEmpty());

    // Enter on what is not an amount of two decimals: the message, and the editor stays to retype.
    QKeyEvent amountEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // One text is no number at all and the other has three decimals; either must bring exactly one
    // message.
    for (const QString& typed : {QStringLiteral("1o0"), QStringLiteral("150.005")}) {
        messages_.clear();
        d->Text2->setText(typed);
        QCoreApplication::sendEvent(d->Text2, &amountEnter);
        EXPECT_EQ(messages_.texts().size(), 1) << typed.toStdString();
        EXPECT_FALSE(d->Text2->isHidden());
    }
    EXPECT_EQ(d->Text3->text(), "100.00");   // the refused part counts nothing
    // A valid retype restores the count: 100 + 200 matches the 300, and Enter now closes the
    // editor.
    d->Text2->setText("200");
    QCoreApplication::sendEvent(d->Text2, &amountEnter);
    EXPECT_TRUE(d->Text2->isHidden());
    EXPECT_EQ(d->MSFlexGrid1->textMatrix(2, 3), "200");
    EXPECT_EQ(d->Text4->text(), "0.00");
}

TEST_F(ReceivableSplitTest, ExitAndTheCloseBoxWriteNothing)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "退出");
        exec("DELETE FROM WYZJ");
        const qint64 id = receivable(h, "01", "202403", "300");
        auto d = openSplit(id);
        // The typed parts live in the grid until Command3 is pressed, so leaving by either way
        // drops them, and without a question.
        typeParts(*d, {"100", "200"});
        if (closeBox) d->close();
        else d->Command4_Click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(stored(), QStringList({"01|202403|300.0000||<null>"}));
        EXPECT_TRUE(messages_.texts().isEmpty());
    }
}

// Another workstation collects, invoices, settles, splits or deletes the receivable while the
// dialog is open: the save writes nothing and says so, or closes silently when the row is gone.
TEST_F(ReceivableSplitTest, ChangesFromAnotherWorkstationWhileOpenStopTheSave)
{
    // Each statement has one placeholder, which takes the receivable's id. In "split there" the
    // two rows still total 300 (120 + 180), so the save has to look at the receivable itself and
    // not at a total.
    struct Case {
        const char* what;
        QStringList statements;
        bool message;
    } cases[] = {
        {"paid", {"UPDATE WYZJ SET ZJ_SKRQ = '2024-06-15' WHERE ZJ_ID = ?"}, true},
        {"on a receipt", {"UPDATE WYZJ SET 发票号码 = 'A01' WHERE ZJ_ID = ?"}, true},
        {"settled", {"UPDATE WYZJ SET ZJ_JZRQ = '2024-06-15' WHERE ZJ_ID = ?"}, true},
        {"split there", {"UPDATE WYZJ SET ZJ_JE = 120, ZJ_BZ = '拆分' WHERE ZJ_ID = ?",
                         "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_BZ) SELECT ZH_ID, '01', '202403', 180, '拆分' "
                         "FROM WYZJ WHERE ZJ_ID = ?"}, true},
        {"paid by a scan order", {"UPDATE WYZJ SET 交易订单号 = 'HA1457380008' WHERE ZJ_ID = ?"}, true},
        {"deleted", {"DELETE FROM WYZJ WHERE ZJ_ID = ?"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM WYZJ");
        messages_.clear();
        const qint64 id = receivable(h, "01", "202403", "300");
        auto d = openSplit(id);
        typeParts(*d, {"100", "200"});
        QStringList before;
        {
            // A second connection plays the other workstation. The rows are read after its
            // changes, so the later comparison proves that the save added nothing to them.
            auto other = Db::open(connectionString());
            for (const QString& sql : c.statements) other->exec(sql, {id});
            before = stored();
        }
        messages_.answer(vb::vbYes);
        d->Command3_Click();
        // The question comes first even when the receivable has changed, because the stored row is
        // checked only after the clerk agrees.
        QStringList expected{"确认要保存修改数据？"};
        if (c.message) expected << "该应收款已被收取或已被修改，不能拆分！";
        EXPECT_EQ(messages_.texts(), expected);
        if (c.message) {
            EXPECT_EQ(messages_.shown()[1].icon(), vb::vbInformation);
            EXPECT_EQ(messages_.shown()[1].title, "提醒！");
        }
        // The dialog closes in every case, unlike after a failed insert: the parts were typed
        // against a receivable that no longer stands as it did.
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(ReceivableSplitTest, FailedInsertLeavesNothingAndKeepsThePartsAsTyped)
{
    // Only the third part gets this remark, so the failure strikes at the end of the save and the
    // earlier steps have to be undone with it.
    refuseInserts("WYZJ", "NEW.备注 = '坏'");
    const qint64 id = receivable(h, "01", "202403", "300");
    auto d = openSplit(id);
    typeParts(*d, {"100", "150", "50"});
    clickCell(*d, 3, 5);
    d->Text5->setText("坏");
    messages_.answer(vb::vbYes);
    d->Command3_Click();
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_TRUE(messages_.texts()[1].contains("refused"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(stored(), QStringList({"01|202403|300.0000||<null>"}));
    EXPECT_EQ(column(*d->MSFlexGrid1, 3), QStringList({"100", "150", "50"}));
    // A transaction left open here would swallow the second attempt, so the depth must be back to
    // 0.
    EXPECT_EQ(db().transactionDepth(), 0);

    // Put right, the same parts save.
    d->Text5->setText("好");
    messages_.answer(vb::vbYes);
    d->Command3_Click();
    EXPECT_EQ(stored(), QStringList({"01|202403|100.0000|拆分|<null>", "01|202403|150.0000|拆分|<null>",
                                     "01|202403|50.0000|拆分|好"}));
}

// SaveReceivableSplit is called without the dialog, to show that it does not rely on the dialog's
// checks.
TEST_F(ReceivableSplitTest, TheSaveChecksTheStoredAmountItself)
{
    const qint64 id = receivable(h, "01", "202403", "300");
    ReceivableSplit split;
    split.ZJ_ID = id;
    split.amountBefore = Money::fromInteger(300);
    split.firstAmount = Money::fromInteger(100);
    // 100 + 100 makes 200 against a stated 300, so the parts do not balance.
    split.newParts.push_back({"01", "202403", Money::fromInteger(100), QString()});
    EXPECT_EQ(SaveReceivableSplit(db(), split), SplitOutcome::Unbalanced);
    // The parts now balance with the stated 200, but the stored receivable is 300, so the result
    // is Changed and not a save.
    split.amountBefore = Money::fromInteger(200);
    EXPECT_EQ(SaveReceivableSplit(db(), split), SplitOutcome::Changed);
    EXPECT_EQ(stored(), QStringList({"01|202403|300.0000||<null>"}));
}

TEST_F(ReceivableSplitTest, FrontDeskSplitCellOpensTheDialogAndListsThePartsAfterwards)
{
    RegisterCollectionScreens();
    const qint64 b = db().scalar("SELECT L_ID FROM 室表 WHERE S_ID = (SELECT S_ID FROM 业主表 WHERE ZH_ID = ?)", {h}).toLongLong();
    const qint64 r = db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {h}).toLongLong();
    const qint64 id = receivable(h, "01", "202403", "300");
    auto w = open();
    choose(*w, "01 一号管理处");
    // The node keys are built from ids: "$" with L_ID for the first, then "@" with S_ID, a blank
    // and ZH_ID.
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b)));
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(r).arg(h)));
    ASSERT_EQ(w->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(1, 6), "…");

    // The script must exist before the cell is clicked, because the dialog is worked and closed
    // inside that click. Its count afterwards proves that one dialog was opened.
    ModalScript modal([&](QWidget& window) {
        auto* d = dynamic_cast<frm应收金额调整*>(&window);
        EXPECT_NE(d, nullptr);
        if (!d) return 0;
        EXPECT_EQ(d->parentWidget(), w.get());
        EXPECT_EQ(column(*d->MSFlexGrid1, 1), QStringList({"物业费  "}));
        EXPECT_EQ(d->MSFlexGrid1->textMatrix(1, 7), QString::number(id));
        EXPECT_EQ(d->Text1->text(), "300.00");
        typeParts(*d, {"120", "180"});
        messages_.answer(vb::vbYes);
        d->Command3_Click();
        return d->result();
    });
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(6);
    w->MSFlexGrid1_Click();
    EXPECT_EQ(modal.count(), 1);
    QStringList amounts = column(*w->MSFlexGrid1, 4);
    // Sorted so that the check does not depend on the order in which the front desk lists the two
    // parts.
    amounts.sort();
    EXPECT_EQ(amounts, QStringList({"120", "180"}));
}

TEST_F(ReceivableSplitTest, AClaimMadeWhileOpenStopsTheSaveAndIsNamed)
{
    namespace claims = data::claims;
    const qint64 id = receivable(h, "01", "202403", "300");
    auto d = openSplit(id);
    typeParts(*d, {"100", "200"});
    // The claim comes through a separate connection after the parts were typed, so the dialog
    // learns of it only when saving.
    PlantClaim(*Db::open(connectionString()), claims::ActObject::receivable(id), claims::ActKind::ScanPay);
    const QStringList before = stored();
    messages_.answer(vb::vbYes);
    d->Command3_Click();
    ASSERT_EQ(messages_.texts().size(), 2);
    // The message must name the kind of action, the workstation and the clerk holding the claim,
    // so that the user knows whom to ask.
    EXPECT_TRUE(messages_.texts()[1].startsWith("该应收款正由扫码支付（工作站：ws2，经办人：李强"));
    EXPECT_TRUE(messages_.texts()[1].contains("不能拆分"));
    EXPECT_EQ(messages_.shown()[1].title, "提醒！");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(stored(), before);
}
