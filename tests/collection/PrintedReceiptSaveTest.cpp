// The posting of the selected receivables and the save of a printed receipt at the front desk:
// the payments built from the selection and the receipt lines, the receipt row's columns from
// the panel, and what the cashier sees when a posting is refused or fails.
#include "PostingFixture.h"

#include "platform/db/Db.h"


namespace {

using data::receivables::ReceivablePayment;

// Dereferences the parse result unchecked, so pass only literals that are valid amounts.
Money amountOf(const QString& text) { return *Money::parse(text); }

// Each test opens the desk with deskWith, drafts receipt lines, names the printed receipt with
// issued and then posts. The checks read the database, the window's grids and the messages shown.
// GoogleTest builds a new fixture object for each test, so the ids below start again from SetUp.
class PrintedReceiptSaveTest : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        item("01", "物业费");
        item("02", "水费");
        // Building, room and household form a chain: each call needs the id returned by the one
        // before it.
        b = building("甲路1");
        r = room(b, "101");
        h = household(r, "王一");
        // A receipt type, so the panel is not on "不记录票据信息" (which ticks 无需打印票据).
        exec("INSERT INTO 票据类型 (票据类型代号, 票据类型) VALUES ('01', '收款收据')");
    }
    // The window on the household, its receivables listed, the rows given selected.
    std::unique_ptr<frm前台收款处理> deskWith(const std::vector<int>& rows)
    {
        // Rows count from 1, because row 0 of the list is its header. An empty list opens the
        // household with nothing selected.
        auto w = openOnHousehold(b, r, h, rows);
        // The two dates differ on purpose: DTPicker1 feeds the payment date (2024-05-06) and
        // DTPicker2 the receipt's 开票日期 (2024-05-07). With equal dates a mix-up of the two would
        // pass unnoticed.
        w->DTPicker1->setDate(QDate(2024, 5, 6));
        w->DTPicker2->setDate(QDate(2024, 5, 7));
        // Each test lays out the receipt lines it needs.
        w->ClearReceiptLines();
        // Drops whatever was shown while the window opened, so a test's message checks see only
        // what its own steps cause.
        messages_.clear();
        return w;
    }
    // A receipt line; cells by column (0 item, 4 unit price, 15 amount excluding tax, …).
    void addLine(frm前台收款处理& w, const std::map<int, QString>& cells, qint64 rowData) { draftLine(w, cells, rowData == 1); }
    // Drafts a line made of receivables. Only item, price, amount and net amount vary, the net
    // amount being what is later shared out as income. The quantity is amount divided by price,
    // rounded to a whole number: 100.00 / 33.3333 is slightly over 3 and gives 3. The price must
    // therefore not be zero.
    void dailyLine(frm前台收款处理& w, const QString& item, const QString& price, const QString& amount, const QString& net)
    {
        // As many receivables as the amount holds of the price.
        const QString quantity = Money::parse(amount)->dividedBy(*Decimal::parse(price), 0, Rounding::HalfAwayFromZero).format(0);
        // Columns 6, 7 and 14 are fixed text and agree only with a line of 100.00 (94.34 + 5.66).
        // Tests with other amounts should not draw conclusions from them.
        addLine(w, {{0, item}, {1, "2024.01-2024.03"}, {2, "月"}, {3, quantity}, {4, price}, {5, amount}, {6, "0.06"}, {7, "5.66"},
                    {9, "5101"}, {10, "01"}, {11, "2221"}, {14, "31.446541"}, {15, net}},
                1);
    }
    // Inserts a receipt that has only its book and number. Its 开票日期 stays NULL, which the tests
    // read as "not used yet". Returns the new row's ID.
    qint64 blank(const QString& book, const QString& number)
    {
        return db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number});
    }
    static void issued(ReceiptPosting& p, const QString& book, const QString& number)
    {
        // Takes the place of a finished print. The ID 424242 belongs to no row the tests insert,
        // so a save that used it instead of looking the receipt up by book and number would show
        // in the stored lines.
        p.mIssuedReceipt = PrintedReceipt{book, number, 424242, "打印成功"};
    }
    // Joins the asked columns of one receipt with '|'. NULL is written out as a word so that it
    // differs from an empty text, a difference the cashier column depends on. The row must exist,
    // as the query result is dereferenced unchecked.
    QString receiptColumns(qint64 id, const QStringList& columns)
    {
        const Row row = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {id});
        QStringList texts;
        for (const QString& c : columns) texts << (row.isNull(c) ? QStringLiteral("NULL") : row.text(c));
        return texts.join('|');
    }
    // A payment without income reads as a zero amount here, so this helper cannot tell the two
    // apart. Where that matters, compare the optional itself.
    static QStringList incomes(const std::vector<ReceivablePayment>& payments)
    {
        QStringList texts;
        for (const auto& p : payments) texts << p.income.value_or(Money()).toString();
        return texts;
    }
    qint64 b = 0, r = 0, h = 0;
};

TEST(ShareAmountTest, SharesAddUpAndTheLastTakesTheRest)
{
    // 100 over 3 gives 33.33 twice, and the last share is 100 - 66.66 = 33.34. For 0.02 the shares
    // round to nearest, 0.01 and 0.01, leaving 0.00; cutting off the digits would have given 0.00,
    // 0.00 and 0.02. The negative amount mirrors the positive one, and a single share is the
    // amount itself.
    const std::vector<std::tuple<const char*, int, QStringList>> cases = {
        {"100", 3, {"33.33", "33.33", "33.34"}},
        {"0.02", 3, {"0.01", "0.01", "0.00"}},
        {"-100", 3, {"-33.33", "-33.33", "-33.34"}},
        {"31.44", 1, {"31.44"}},
    };
    for (const auto& [amount, count, expected] : cases) {
        QStringList shares;
        for (Money m : ShareAmount(amountOf(amount), count)) shares << m.toString();
        EXPECT_EQ(shares, expected) << amount;
    }
}

TEST_F(PrintedReceiptSaveTest, PaymentsShareEachLineOverItsReceivablesAndPointToTheReceipt)
{
    std::vector<qint64> ids;
    // Three receivables of 33.3333 make 99.9999, which the line of 100.00 below still has to
    // cover.
    for (const char* month : {"202401", "202402", "202403"}) ids.push_back(receivable(h, "01", month, "33.3333"));
    const qint64 water = receivable(h, "02", "202401", "12");
    auto w = deskWith({1, 2, 3, 4});
    // The water line is drafted before the property fee line, so the order of the payments can be
    // checked against the order of the lines.
    dailyLine(*w, "水费  ", "12", "12.00", "11.32");
    dailyLine(*w, "物业费  ", "33.3333", "100.00", "94.34");
    addLine(*w, {{0, "押金"}, {4, "12"}, {15, "12"}}, 0);   // not made of receivables: posts nothing
    issued(*receipt, "B1", "0001");

    auto payments = receipt->处理WYZJ数据();
    ASSERT_EQ(payments.size(), 4u);
    // Water takes its whole line, 11.32. The 94.34 of the second line over three receivables is
    // 31.4467 each, rounded to 31.45 twice, and the last takes 94.34 - 62.90 = 31.44.
    EXPECT_EQ(incomes(payments), QStringList({"11.32", "31.45", "31.45", "31.44"}));
    EXPECT_EQ(payments[0].id, water);
    EXPECT_EQ(payments[3].id, ids[2]);
    // The amount is the receivable's own, with all four decimals; only the income is a share of
    // the line.
    EXPECT_EQ(payments[3].amount, amountOf("33.3333"));
    // The water receivable lists first.
    EXPECT_EQ(w->mSession.draft().lines[1].receivableIds, std::vector<qint64>({ids[0], ids[1], ids[2]}));
    const ReceivablePayment& p = payments[1];
    EXPECT_EQ(*p.paidAt, "2024-05-06 00:00:00");
    EXPECT_EQ(*p.paymentMethod, "现金");
    EXPECT_EQ(*p.payee, "张敏");
    // One comparison covers both fields: the receipt number 0001 followed by the book B1.
    EXPECT_EQ(*p.invoiceNumber + *p.receiptIntake, "0001B1");

    // Pre-issued: the payment columns stay, the method is Null.
    // No print (Check6) with a book chosen: the book and number of the lists.
    w->Check2->setChecked(true);
    w->Check6->setChecked(true);
    // The free number has to be in the database before the book is chosen, since choosing it fills
    // the list of numbers.
    blank("B9", "0007");
    w->Combo5->AddItem("B9 普通收据");
    w->Combo5->setListIndex(0);   // lists the book's free numbers, the first chosen
    payments = receipt->处理WYZJ数据();
    ASSERT_EQ(payments.size(), 4u);
    // An unset optional stands for a column the posting leaves alone. The method on the next line
    // is different: it is set, but to a null text, and an unset optional would not compare equal
    // to it.
    EXPECT_FALSE(payments[0].paidAt || payments[0].payee);
    EXPECT_EQ(payments[0].paymentMethod, QString());
    EXPECT_EQ(*payments[0].invoiceNumber + *payments[0].receiptIntake, "0007B9");
    // No print without a book: no receipt columns.
    w->Combo5->setListIndex(-1);
    // Building the payments stores nothing, so the same draft can be evaluated again after each
    // change of the panel.
    payments = receipt->处理WYZJ数据();
    EXPECT_FALSE(payments[0].invoiceNumber || payments[0].receiptIntake);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(PrintedReceiptSaveTest, RefusedSharingStoresNothingAndSaysSo)
{
    receivable(h, "01", "202401", "50");
    receivable(h, "01", "202402", "50");
    // One way of drafting lines that do not fit the selection, with the messages expected in the
    // order shown.
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> lines;
        QStringList messages;
    };
    const QString failed = "税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理";
    // The selection is two receivables of 50. A price of 40 matches neither. Two equal lines of 2
    // x 50 would each cover the whole selection, so together they claim it twice. The last line
    // has the right item and price but is not marked as made of receivables, and only the general
    // message appears.
    const std::vector<Case> cases = {
        {"no covering line", [this](frm前台收款处理& w) { dailyLine(w, "物业费  ", "40", "80", "75.47"); },
         {"票据记录与所选择收费项目不符，请核对", failed}},
        {"two lines of one item and price",
         [this](frm前台收款处理& w) {
             dailyLine(w, "物业费  ", "50", "100", "94.34");
             dailyLine(w, "物业费  ", "50", "100", "94.34");
         },
         {"您没有选择任何应收，不需要做收费！", failed}},
        {"no line made of receivables", [this](frm前台收款处理& w) { addLine(w, {{0, "物业费  "}, {4, "50"}, {15, "94.34"}}, 0); },
         {failed}},
    };
    // All cases share this receipt, so a case that used it up would also disturb the ones after
    // it.
    const qint64 id = blank("B1", "0001");
    for (const Case& c : cases) {
        auto w = deskWith({1, 2});
        c.lines(*w);
        issued(*receipt, "B1", "0001");
        EXPECT_FALSE(receipt->SavePrintedReceipt()) << c.name;
        EXPECT_EQ(messages_.texts(), c.messages) << c.name;
        EXPECT_EQ(receiptColumns(id, {"开票日期"}), "NULL") << c.name;
        // The selection survives the refusal, so the cashier can correct the lines without
        // choosing the rows again.
        EXPECT_EQ(w->SelectedReceivables().size(), 2u) << c.name;
        messages_.clear();
    }
    // Checked once after the loop: a payment date left by any of the cases would be counted.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), 0);
}

TEST_F(PrintedReceiptSaveTest, WithoutReceiptRecordEveryRowIsPaidWithoutIncome)
{
    const qint64 a = receivable(h, "01", "202401", "50");
    auto w = deskWith({});
    // With nothing selected the payments come back empty and the cashier is told; the query below
    // answers false for the same state.
    EXPECT_TRUE(receipt->不记录票据信息Sql().empty());
    EXPECT_EQ(messages_.texts(), QStringList{"您没有选择任何收费记录"});
    EXPECT_FALSE(receipt->不记录应收查询());
    // A row is selected as the cashier does it: the current cell is set first, because the click
    // handler takes no arguments.
    w->MSFlexGrid1->setRow(1);
    w->MSFlexGrid1->setCol(3);
    w->MSFlexGrid1_Click();
    w->Check2->setChecked(true);
    EXPECT_TRUE(receipt->不记录应收查询());
    const auto payments = receipt->不记录票据信息Sql();
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0].id, a);
    EXPECT_EQ(*payments[0].paidAt, "2024-05-06 00:00:00");   // pre-issued too
    // Pre-issue still empties the method here, although date and payee are filled, unlike the
    // payments of a receipt, where those two stay unset.
    EXPECT_EQ(*payments[0].paymentMethod, QString());
    EXPECT_EQ(*payments[0].payee, "张敏");
    EXPECT_FALSE(payments[0].invoiceNumber || payments[0].receiptIntake);
    // The income is set to zero, not left unset: an empty optional would not equal Money().
    EXPECT_EQ(payments[0].income, Money());
}

// The receipt row as the panel gives it, for each way the panel can stand.
TEST_F(PrintedReceiptSaveTest, ReceiptColumnsFollowThePanel)
{
    // The panel step changes a freshly opened window just before the save; the expected text
    // follows the column order given beside it.
    struct Case {
        const char* name;
        std::function<void(frm前台收款处理&)> panel;
        QString expected;   // 管理处|ZH_ID|DJ_ID|CW_ID|预开|收款方式|收款日期|收款人
    };
    const QString household = QString::number(h);
    const std::vector<Case> cases = {
        {"household", [](frm前台收款处理&) {}, "01|" + household + "|NULL|NULL|0|现金|2024-05-06|李收"},
        // The department chosen in the session, without the list's click reloading the payer.
        {"office entry 0", [](frm前台收款处理& w) { ChooseNoOffice(w); },
         "NULL|" + household + "|NULL|NULL|0|现金|2024-05-06|李收"},
        {"Check4 clear", [](frm前台收款处理& w) { w.Check4->setChecked(false); }, "01|NULL|NULL|NULL|0|现金|2024-05-06|李收"},
        {"rented space",
         [](frm前台收款处理& w) {
             // Two things decide the payer column: the kind of payer recorded and the payer chosen
             // for that kind. A rented space fills DJ_ID, an owned one CW_ID, and ZH_ID stays NULL
             // in both although the window is open on a household.
             w.mSession.recordPayerAs(DeskRecordedPayer::Parking);
             ChoosePayer(w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::DJ_ID, 15}; });
         },
         "01|NULL|15|NULL|0|现金|2024-05-06|李收"},
        {"owned space",
         [](frm前台收款处理& w) {
             w.mSession.recordPayerAs(DeskRecordedPayer::Parking);
             ChoosePayer(w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::CW_ID, 7}; });
         },
         "01|NULL|NULL|7|0|现金|2024-05-06|李收"},
        {"no parking payer chosen",
         [](frm前台收款处理& w) {
             w.mSession.recordPayerAs(DeskRecordedPayer::Parking);
             // Parking is still the recorded kind, but without a chosen payer all three id columns
             // are NULL; the save does not fall back to the household.
             ChoosePayer(w, [](DeskChosenPayer& c) { c.parking.reset(); });
         },
         "01|NULL|NULL|NULL|0|现金|2024-05-06|李收"},
        {"pre-issued", [](frm前台收款处理& w) { w.Check2->setChecked(true); }, "01|" + household + "|NULL|NULL|1|NULL|NULL|NULL"},
        // No cashier chosen: the empty text, not the issuer.
        {"no cashier", [](frm前台收款处理& w) { w.Combo7->setListIndex(-1); }, "01|" + household + "|NULL|NULL|0|现金|2024-05-06|"},
    };
    // Gives every case its own receipt number, since a successful save uses the receipt up.
    int n = 0;
    for (const Case& c : cases) {
        auto w = deskWith({});
        w->mSession.makeOtherItemsReceipt(true);   // a receipt for other items: no receivables
        CashierTypes(w->Text5[0], "王一");
        CashierTypes(w->Text5[2], "甲路1号101");
        // Runs after payer and address are typed, so the second column check can expect the same
        // values in every case, whichever payer id is recorded.
        c.panel(*w);
        const QString number = QString::number(++n);
        const qint64 id = blank("B1", number);
        issued(*receipt, "B1", number);
        addLine(*w, {{0, "其他"}, {5, "106"}, {7, "6.00"}}, 0);
        ASSERT_TRUE(receipt->SavePrintedReceipt()) << c.name << messages_.texts().join('\n').toStdString();
        EXPECT_EQ(receiptColumns(id, {"管理处", "ZH_ID", "DJ_ID", "CW_ID", "预开", "收款方式", "收款日期", "收款人"}), c.expected)
            << c.name;
        // Panel fields left empty are stored as NULL here, whereas a missing cashier in the check
        // above is stored as empty text.
        EXPECT_EQ(receiptColumns(id, {"开票部门编号", "开票日期", "付款人", "税号", "地址", "账号", "备注", "开票人"}),
                  "D1|2024-05-07|王一|NULL|甲路1号101|NULL|NULL|张敏")
            << c.name;
        // Receipt totals come from the drafted line, 106 with 6.00 tax. They are compared as Money
        // so that the number format of the stored value does not matter.
        EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 金额 FROM 票据 WHERE ID = ?", {id})), amountOf("106"));
        EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 税额 FROM 票据 WHERE ID = ?", {id})), amountOf("6"));
    }
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(PrintedReceiptSaveTest, SavedReceiptStoresItsLinesPaysTheRowsAndClearsThePanel)
{
    const qint64 a = receivable(h, "01", "202401", "50");
    const qint64 c = receivable(h, "01", "202402", "50");
    // Not selected below: it shows that the posting touches the chosen rows alone.
    const qint64 left = receivable(h, "01", "202403", "50");
    const qint64 id = blank("B1", "0001");
    auto w = deskWith({1, 2});
    dailyLine(*w, "物业费  ", "50", "100.00", "94.34");
    addLine(*w, {{0, "押金"}, {5, "20"}}, 0);                        // empty cells
    // Ticked only so that the reset of the panel after the save can be seen.
    w->Check1->setChecked(true);
    issued(*receipt, "B1", "0001");
    ASSERT_TRUE(receipt->SavePrintedReceipt()) << messages_.texts().join('\n').toStdString();

    const Rows lines = db().query("SELECT * FROM 票据开票数据 ORDER BY ID");
    ASSERT_EQ(lines.size(), 2u);
    // Only these columns are normalised as decimals, so 100.00 and 100 read alike. Codes such as
    // 01 must stay text, or their leading zero would be lost.
    const QStringList figures = {"数量", "单价", "金额", "税率", "税额", "不含税单价", "不含税金额"};
    QStringList texts;
    for (const Row& l : lines) {
        QStringList cells;
        for (const char* col : {"票据ID", "入库单编号", "票据编号", "项目", "摘要", "单位", "数量", "单价", "金额", "税率", "税额", "不含税单价",
                                "不含税金额", "科目代号", "收费项目代号", "应税科目", "非日常"}) {
            const QVariant v = l.value(col);
            if (v.isNull()) cells << "NULL";
            else if (const auto d = Decimal::fromVariant(v); d && figures.contains(col)) cells << d->toPlainString();
            else cells << v.toString();
        }
        texts << cells.join('|');
    }
    // The claimed row's ID, not the print screen's.
    const QString rid = QString::number(id);
    // The second line had only an item and an amount. Its empty texts, quantity and unit price are
    // stored as NULL, while tax rate, tax and the two net figures become 0. 非日常 is 1 for a line
    // not made of receivables.
    EXPECT_EQ(texts, QStringList({rid + "|B1|0001|物业费  |2024.01-2024.03|月|2|50|100|0.06|5.66|31.446541|94.34|5101|01|2221|0",
                                  rid + "|B1|0001|押金|NULL|NULL|NULL|NULL|20|0|0|0|0|NULL|NULL|NULL|1"}));
    // Number, book and income are matched in one query, so both rows must carry all three. The
    // income is 94.34 / 2 = 47.17.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND 发票号码 = '0001' AND 票据入库单编号 = 'B1' AND 收入 = 47.17",
                          {a, c})
                  .toInt(),
              2);
    EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {left}).has_value());
    // The paid rows leave the list, the rest are numbered again; the panel is empty.
    EXPECT_EQ(column(*w->MSFlexGrid1, 0), QStringList{"1"});
    EXPECT_EQ(column(*w->MSFlexGrid1, 3), QStringList{"202403"});
    // One row means that just the header is left.
    EXPECT_EQ(w->MSFlexGrid2->rows(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Text1[i]->text(), "0") << i;
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->mSession.collectionStarted());
    EXPECT_TRUE(w->SelectedReceivables().empty());
}

TEST_F(PrintedReceiptSaveTest, TheOnlyRowPaidCutsTheListToItsHeader)
{
    receivable(h, "01", "202401", "50");
    // The template screen stored the receipt and its line.
    const qint64 stored = db().insert("INSERT INTO 票据 (入库单编号, 票据编号, 开票日期, 金额, 收款方式) VALUES"
                                      " ('ZD01', '00000001', '2024-05-07', 50, '现金')",
                                      {});
    exec("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 非日常) VALUES (?, 'ZD01', '00000001', '物业费', 50, 0)",
         {stored});
    auto w = deskWith({1});
    dailyLine(*w, "物业费  ", "50", "50.00", "47.17");
    issued(*receipt, "ZD01", "00000001");
    // Only the receivables are posted and the panel stays.
    ASSERT_TRUE(receipt->自定义票据最终处理());
    // The paid row was the only one below the header, the edge case of taking rows out of the
    // list.
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    // Header and drafted line are both still there, whereas SavePrintedReceipt empties this grid
    // after success.
    EXPECT_EQ(w->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '00000001' AND 票据入库单编号 = 'ZD01'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 1);   // the template screen's line alone
}

TEST_F(PrintedReceiptSaveTest, RefusedOrFailedPostingKeepsPanelLinesAndMarks)
{
    const qint64 a = receivable(h, "01", "202401", "50");
    const qint64 c = receivable(h, "01", "202402", "50");
    const qint64 id = blank("B1", "0001");
    // The state every failed save has to leave: the drafted line below its header, both rows
    // selected, the receipt unused and no receipt line stored.
    const auto keepsEverything = [&](frm前台收款处理& w, const char* name) {
        EXPECT_EQ(w.MSFlexGrid2->rows(), 2) << name;
        EXPECT_EQ(w.SelectedReceivables().size(), 2u) << name;
        EXPECT_EQ(receiptColumns(id, {"开票日期"}), "NULL") << name;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0) << name;
    };
    {   // A failure of the last statement: rolled back, the error shown as the cashier knows it.
        auto w = deskWith({1, 2});
        dailyLine(*w, "物业费  ", "50", "100.00", "94.34");
        issued(*receipt, "B1", "0001");
        // The hook gets the posting's database and runs a statement on a table that does not
        // exist, so the error comes after the real statements and the rollback has something to
        // undo.
        SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
        EXPECT_FALSE(receipt->SavePrintedReceipt());
        // The hook is set by a free function, not on the window, so it has to be removed right
        // after the call or the later postings would fail as well.
        SetPostingCommitHook({});
        ASSERT_EQ(messages_.shown().size(), 1u);
        // Only the fixed start with the error code is compared; the description that follows is
        // left open.
        EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误代码：" + QString::number(DbError::kStatementFailure) + " 错误描述："))
            << messages_.shown()[0].text.toStdString();
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        keepsEverything(*w, "failure");
        messages_.clear();
        // The same in the custom-template road.
        SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
        // Runs on the same window, lines and issued receipt, which works only because the first
        // failure left them as they were.
        EXPECT_FALSE(receipt->自定义票据最终处理());
        SetPostingCommitHook({});
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误代码："));
        keepsEverything(*w, "custom failure");
        messages_.clear();
    }
    {   // The receipt used meanwhile.
        auto w = deskWith({1, 2});
        dailyLine(*w, "物业费  ", "50", "100.00", "94.34");
        // Voided directly in the database after the desk was opened, so the window cannot know of
        // it and the posting itself has to notice.
        exec("UPDATE 票据 SET 作废日期 = '2024-05-01' WHERE ID = ?", {id});
        issued(*receipt, "B1", "0001");
        EXPECT_FALSE(receipt->SavePrintedReceipt());
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, "票据【B1 0001】已被使用，收费处理失败，请核对！");
        EXPECT_EQ(messages_.shown()[0].title, "系统提示");
        EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
        // Makes the receipt free again; otherwise the next block would be refused for the receipt
        // and not for the paid receivable.
        exec("UPDATE 票据 SET 作废日期 = NULL WHERE ID = ?", {id});
        EXPECT_EQ(w->SelectedReceivables().size(), 2u);
        messages_.clear();
    }
    {   // A receivable paid meanwhile: named, the payer reloaded, nothing lands.
        auto w = deskWith({1, 2});
        dailyLine(*w, "物业费  ", "50", "100.00", "94.34");
        // Pays the second selected row behind the open window, whose selection still contains it.
        exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-01 08:00:00' WHERE ZJ_ID = ?", {c});
        issued(*receipt, "B1", "0001");
        EXPECT_FALSE(receipt->SavePrintedReceipt());
        ASSERT_EQ(messages_.shown().size(), 1u);
        // The message names the lost receivable by item, month and amount; the one still unpaid is
        // not mentioned.
        EXPECT_EQ(messages_.shown()[0].text, "下列应收款已被收取或已被修改，请重新选择：\n物业费 202402 50");
        EXPECT_EQ(column(*w->MSFlexGrid1, 3), QStringList{"202401"});
        EXPECT_EQ(receiptColumns(id, {"开票日期"}), "NULL");
        // The first receivable could have been paid by itself, but the posting is all or nothing.
        EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {a}).has_value());
    }
}

TEST_F(PrintedReceiptSaveTest, NothingIssuedStoresNothing)
{
    receivable(h, "01", "202401", "50");
    auto w = deskWith({1});
    dailyLine(*w, "物业费  ", "50", "50.00", "47.17");
    // A default PrintedReceipt means that no receipt was issued. Both roads then return false
    // without a message and keep the selection.
    receipt->mIssuedReceipt = PrintedReceipt{};
    EXPECT_FALSE(receipt->SavePrintedReceipt());
    EXPECT_FALSE(receipt->自定义票据最终处理());
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(w->SelectedReceivables().size(), 1u);
}


TEST_F(PrintedReceiptSaveTest, CellsAlteredBehindTheListChangeNothingPosted)
{
    item("03", "维修费", "6001");
    const qint64 a = receivable(h, "01", "202401", "50");
    const qint64 c = receivable(h, "01", "202402", "50");
    const qint64 other = receivable(h, "03", "202403", "80");
    const qint64 id = blank("B1", "0001");
    // Opened directly, not through deskWith, which would clear the receipt lines. Here the lines
    // have to come from the clicks below.
    auto w = openOnHousehold(b, r, h, {});
    w->DTPicker1->setDate(QDate(2024, 5, 6));
    w->DTPicker2->setDate(QDate(2024, 5, 7));
    // Item, month, amount, account, item code and ZJ_ID cells of the two chosen rows now name
    // the third receivable.
    for (int row : {1, 2})
        for (auto [col, text] : {std::pair{2, QStringLiteral("维修费  ")}, {3, QStringLiteral("202403")}, {4, QStringLiteral("80")},
                                 {5, QStringLiteral("6001")}, {8, QStringLiteral("03")}, {9, QString::number(other)}})
            w->MSFlexGrid1->setTextMatrix(row, col, text);
    // The clicks come after the cells were changed, so anything read back from the grid's text
    // would lead to the third receivable.
    for (int row : {1, 2}) {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(3);
        w->MSFlexGrid1_Click();
    }
    const auto selected = w->SelectedReceivables();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].ZJ_ID, a);
    EXPECT_EQ(selected[1].itemCode, "01");
    // The total is 50 + 50 = 100.00; read from the altered cells it would be 160.00.
    EXPECT_EQ(w->Text1[0]->text(), "100.00");
    messages_.clear();
    issued(*receipt, "B1", "0001");
    ASSERT_TRUE(receipt->SavePrintedReceipt()) << messages_.texts().join('\n').toStdString();

    QStringList lines;
    for (const Row& l : db().query("SELECT * FROM 票据开票数据 ORDER BY ID"))
        lines << QStringList{l.text("票据ID"), l.text("项目"), l.text("摘要"), l.text("科目代号"), l.text("收费项目代号")}.join('|');
    // Both months fall into one line with the range 202401-202402, carrying the item, account and
    // code of the real receivables and not those written into the cells.
    EXPECT_EQ(lines, QStringList{QString::number(id) + "|物业费  |202401-202402|5101|01"});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND 发票号码 = '0001'", {a, c}).toInt(), 2);
    // The receivable named by the altered cells is neither paid nor given a receipt number.
    EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL", {other}).has_value());
    // The unpaid row stays listed as it was filled.
    EXPECT_EQ(column(*w->MSFlexGrid1, 9), QStringList{QString::number(other)});
}

} // namespace
