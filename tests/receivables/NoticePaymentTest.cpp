/*
 * Checks the dialog that records payment of the rows on one notice. A test prepares and loads the
 * dialog, types dates into the grid through the editor Text1, posts them with Command1_Click and
 * compares the stored rows, the posted total and the messages. The grid only displays: what is
 * posted comes from the loaded rows and the dates typed through the editor, and a row paid
 * elsewhere since loading is left as it is. SetUp provides one unpaid row, one already paid and
 * one whose item has no name.
 */
#include "NoticeFixture.h"

#include "receivables/frmhebin查询.h"

namespace {

class NoticePaymentTest : public NoticeFixture {
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('转账')");
        household = addHousehold("101", "王明");
        first = addRow(household, "001", "202601", "100");
        paid = addRow(household, "002", "202601", "20", QVariant(), "2026-01-05");
        // Item 009 has no name on record, so the grid must show 项目不明 for it instead of dropping
        // the row.
        unknown = addRow(household, "009", "202601", "7.50");
        // Stored directly, without the code that makes notices; the amount is the sum of the rows,
        // 100 + 20 + 7.50 = 127.50.
        notice = db().insert("INSERT INTO HBDD (ZH_ID, ZJ_CNY, JinE, LXTJ) VALUES (?, '202601', 127.5, '001,002,009')",
                             {household}, "HB_ID");
        // Without a WHERE clause this puts all three rows on the notice, the paid one included.
        exec("UPDATE WYZJ SET HBDJHM = ?", {notice});
        exec("UPDATE WYZJ SET ZJ_HM = '00000123' WHERE ZJ_ID = ?", {first});
    }

    std::unique_ptr<frmhebin查询> dialogOnNotice()
    {
        auto dialog = std::make_unique<frmhebin查询>();
        // The notice, month and household have to be set before loading, as they decide which rows
        // are listed.
        dialog->prepare(QString::number(notice), "202601", household);
        dialog->loadRows();
        return dialog;
    }

    static void click(frmhebin查询& d, int row, int col)
    {
        // The handler takes no arguments and works on the grid's current cell, so row and column
        // are set first.
        d.Grid4->setRow(row);
        d.Grid4->setCol(col);
        d.Grid4_Click();
    }
    static void enter(frmhebin查询& d, const QString& text)
    {
        d.Text1->setText(text);
        int key = 13;
        d.Text1_KeyPress(key);
    }
    // Types a payment date into a row through the editor.
    static void typeDate(frmhebin查询& d, int row, const QString& text)
    {
        click(d, row, 5);
        enter(d, text);
    }

    qint64 household = 0, first = 0, paid = 0, unknown = 0, notice = 0;
};

TEST_F(NoticePaymentTest, RowsShowPaidDatesAndOnlyUnpaidRowsOpenTheEditor)
{
    auto d = dialogOnNotice();
    ASSERT_EQ(d->Grid4->rows(), 4);
    EXPECT_EQ(d->Combo1->Text(), "现金");
    // Column 5 is the date that can be edited and column 6 the hidden paid date; a paid row shows
    // its date in both, an unpaid one in neither.
    const QStringList expected[3] = {{"1", "00000123", "202601", "物业管理费", "100.00", "", ""},
                                     {"2", "", "202601", "停车费", "20.00", "2026-01-05", "2026-01-05"},
                                     {"3", "", "202601", "项目不明", "7.50", "", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(d->Grid4->textMatrix(r + 1, c), expected[r][c]) << r << ' ' << c;

    click(*d, 2, 5);
    // The dialog is never shown in this test, so isVisible() would be false throughout; isHidden()
    // reports the state of the editor itself.
    EXPECT_TRUE(d->Text1->isHidden());
    // The row is unpaid, but column 4 is the amount; the editor opens only on the date column.
    click(*d, 1, 4);
    EXPECT_TRUE(d->Text1->isHidden());
    click(*d, 1, 5);
    EXPECT_FALSE(d->Text1->isHidden());
    // Until a date has been typed the editor offers this day; afterwards it offers the last text
    // typed.
    EXPECT_EQ(d->Text1->text(), "2026-03-15");

    // The typed date is offered on the next unpaid row, skipping the paid one; Enter on the last
    // row closes the editor.
    enter(*d, "2026-3-1");
    // The cell keeps the text as typed; zeros are filled in only when it is stored.
    EXPECT_EQ(d->Grid4->textMatrix(1, 5), "2026-3-1");
    EXPECT_EQ(d->Grid4->row(), 3);
    EXPECT_EQ(d->Text1->text(), "2026-3-1");
    enter(*d, "bad");
    EXPECT_EQ(messages_.texts(), QStringList{"收费日期非法"});
    // A bad date keeps the editor open on the same row, so it can be corrected at once.
    EXPECT_FALSE(d->Text1->isHidden());
    enter(*d, "");
    EXPECT_TRUE(d->Text1->isHidden());
    EXPECT_EQ(d->Grid4->textMatrix(3, 5), "");
    // An emptied date is what the next empty row is offered, not the date typed before it.
    click(*d, 3, 5);
    EXPECT_EQ(d->Text1->text(), "");
}

TEST_F(NoticePaymentTest, PostingWritesTheFourColumnsAndReturnsTheTotal)
{
    auto d = dialogOnNotice();
    d->Text2->setText("V-9");
    d->Combo1->setListIndex(1);
    typeDate(*d, 1, "2026-3-1");
    typeDate(*d, 3, "2026-3-2");
    d->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"收款确定"});
    // 100.00 + 7.50; the 20.00 of the row paid earlier is not counted.
    EXPECT_EQ(d->postedTotal().toString(), "107.50");
    const auto row = db().queryOne("SELECT ZJ_SKRQ, 收款方式ID, 收款人ID, 凭证号码, 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {first});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("ZJ_SKRQ"), "2026-03-01");
    EXPECT_EQ(row->text("收款方式ID"), db().scalar("SELECT ID FROM 收款方式列表 WHERE 收款方式 = '转账'").toString());
    EXPECT_EQ(row->text("收款人ID"), "1001");
    EXPECT_EQ(row->text("凭证号码"), "V-9");
    // The payment method is stored by its ID; the text column of the same name stays empty.
    EXPECT_TRUE(row->isNull("收款方式"));

    // A second posting takes only rows dated since.
    messages_.clear();
    d->Command1_Click();
    // No row was dated since, so the total is neither doubled nor set back to zero.
    EXPECT_EQ(d->postedTotal().toString(), "107.50");
}

TEST_F(NoticePaymentTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    auto d = dialogOnNotice();
    typeDate(*d, 1, "2026-3-1");
    for (int r = 1; r < d->Grid4->rows(); ++r) {
        d->Grid4->setTextMatrix(r, 4, "999.00");                     // 金额
        d->Grid4->setTextMatrix(r, 5, "2026-4-1");                   // 收款日期
        // Emptying this makes the paid row look unpaid; its stored date must survive all the same.
        d->Grid4->setTextMatrix(r, 6, "");                           // the hidden paid date
        d->Grid4->setTextMatrix(r, 7, QString::number(unknown));    // the hidden key
    }
    d->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"收款确定"});
    // Only the date typed through the editor counts: row 1 is posted under its own key, with its
    // loaded amount of 100.00 and not 999.00.
    EXPECT_EQ(d->postedTotal().toString(), "100.00");
    EXPECT_EQ(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {first}).toString().left(10), "2026-03-01");
    EXPECT_TRUE(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {unknown}).isNull());
    EXPECT_EQ(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {paid}).toString().left(10), "2026-01-05");
}

TEST_F(NoticePaymentTest, ARowPaidMeanwhileIsNotOverwrittenAndIsNamed)
{
    auto d = dialogOnNotice();
    typeDate(*d, 1, "2026-3-1");
    typeDate(*d, 3, "2026-3-1");
    auto other = Db::open(connectionString());
    // The payment lands after the dialog has loaded its rows, so the dialog still takes this row
    // for unpaid. Only a test made at the update itself can notice it.
    other->exec("UPDATE WYZJ SET ZJ_SKRQ = '2026-02-01 08:00:00', 凭证号码 = 'X' WHERE ZJ_ID = ?", {unknown});
    other.reset();
    d->Command1_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    // The confirmation still appears, because the other row was posted; the skipped one is named
    // by month, item and amount.
    EXPECT_EQ(messages_.texts()[0], "收款确定\n以下应收账已在别处收款，未再收款：\n202601 项目不明 7.50");
    EXPECT_EQ(d->postedTotal().toString(), "100.00");
    EXPECT_EQ(db().scalar("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?", {unknown}).toString(), "X");
}

// A refused update ends the posting with its error box and no "收款确定"; the rows before it stay
// posted and count in the total, the refused row stays unpaid.
TEST_F(NoticePaymentTest, ARefusedUpdateEndsThePostingWithoutTheConfirmation)
{
    // The key is written into the trigger text because a trigger definition cannot hold bound
    // parameters. Only the update of this row fails, so the row before it can show that its
    // payment stays.
    const QString refused = QString::number(unknown);
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_payment() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_payment BEFORE UPDATE ON WYZJ FOR EACH ROW WHEN (NEW.ZJ_ID = " + refused
             + ") EXECUTE FUNCTION refuse_payment()");
    } else {
        exec("CREATE TRIGGER refuse_payment BEFORE UPDATE ON WYZJ WHEN NEW.ZJ_ID = " + refused
             + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    auto d = dialogOnNotice();
    typeDate(*d, 1, "2026-3-1");
    typeDate(*d, 3, "2026-3-1");
    d->Command1_Click();
    const QStringList shown = messages_.texts();
    EXPECT_FALSE(shown.join('\n').contains("收款确定")) << shown.join('\n').toStdString();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("refused")) << shown[0].toStdString();
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(d->postedTotal().toString(), "100.00");
    EXPECT_EQ(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {first}).toString().left(10), "2026-03-01");
    EXPECT_TRUE(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {unknown}).isNull());
    // The screen must not mark the row as paid either.
    EXPECT_EQ(d->Grid4->textMatrix(3, 6), "");
}

TEST_F(NoticePaymentTest, ShowingAgainKeepsTheTypedDates)
{
    auto d = std::make_unique<frmhebin查询>();
    d->prepare(QString::number(notice), "202601", household);
    // Showing the dialog loads the rows by itself, so loadRows is not called. A reload on the
    // second show would wipe the typed date.
    d->show();
    ASSERT_EQ(d->Grid4->rows(), 4);
    typeDate(*d, 1, "2026-3-1");
    d->hide();
    d->show();
    EXPECT_EQ(d->Grid4->textMatrix(1, 5), "2026-3-1");
}

TEST_F(NoticePaymentTest, RefusalsAndTheMonthWithoutANotice)
{
    auto d = dialogOnNotice();
    typeDate(*d, 1, "2026-13-1");
    EXPECT_EQ(messages_.texts(), QStringList{"收费日期非法"});
    messages_.clear();
    d->Command1_Click();
    // The refused date never reached the row, so there was nothing to post.
    EXPECT_TRUE(db().scalar("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {first}).isNull());

    exec("DELETE FROM 收款方式列表");
    // A new dialog is needed so that its list of payment methods is filled from the emptied table.
    auto none = dialogOnNotice();
    messages_.clear();
    none->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"请确定收款方式"});
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbExclamation);

    const qint64 loose = addRow(household, "001", "202602", "30");
    addRow(household, "001", "202603", "40");
    auto month = std::make_unique<frmhebin查询>();
    // With no notice number the dialog lists the household's rows of the given month: the heading
    // and the February row make 2, and the March row stays out.
    month->prepare("", "202602", household);
    month->loadRows();
    ASSERT_EQ(month->Grid4->rows(), 2);
    EXPECT_EQ(month->Grid4->textMatrix(1, 7), QString::number(loose));
}

} // namespace
