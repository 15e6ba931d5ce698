// A collection posted in one transaction: the receivables re-read under the write lock, the
// receipt claimed while blank or numbered under a custom prefix, and nothing landing when any
// part is refused or fails.
#include "FrontDeskFixture.h"

#include "collection/posting/PostCollection.h"
#include "data/receipts/ReceiptClaims.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "receivables/ReceivableSplit.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

using data::receivables::ReceivablePayment;

// The parse result is dereferenced unchecked, so the text must be a valid amount.
Money money(const QString& text) { return *Money::parse(text); }

// Groundwork for the posting tests: SetUp leaves one fee item and one household, blank() plants
// receipts, paid() and bookPosting() build a request whose totals agree with its payments, and
// paidColumns() and expectNothingLanded() read the tables back. Requests are plain values, so a
// test can build a valid one and then bend a single field before posting it.
class CollectionPostingTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        item("01", "物业费");
        house = household(room(building("甲路1"), "101"), "王一");
    }
    // Sets only book and number, which leaves the receipt without an issue date. The extra text is
    // spliced into the UPDATE as SQL, so it must be a complete assignment such as 作废日期 =
    // '2024-05-01'; only the id is bound.
    qint64 blank(const QString& book, const QString& number, const QString& extra = QString())
    {
        const qint64 id = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number});
        if (!extra.isEmpty()) exec("UPDATE 票据 SET " + extra + " WHERE ID = ?", {id});
        return id;
    }
    // The amount is what the caller believes the receivable stands at; a posting whose amount
    // differs from the stored one is refused. The updated time lies one second after the paid
    // time, so that swapping the two columns would show in paidColumns().
    static ReceivablePayment paid(qint64 id, const QString& amount, const QString& income)
    {
        ReceivablePayment p;
        p.id = id;
        p.amount = money(amount);
        p.paidAt = "2024-05-06 09:10:11";
        p.paymentMethod = "现金";
        p.payee = "张敏";
        p.updated = "2024-05-06 09:10:12";
        p.income = money(income);
        return p;
    }
    static data::receipts::ReceiptLine line(Money amount, Money net)
    {
        data::receipts::ReceiptLine l;
        l.项目 = "物业费";
        l.金额 = amount;
        l.不含税金额 = net;
        l.非日常 = 0;
        return l;
    }
    // Builds a posting for an existing receipt. Tests for custom numbers start from it too and
    // then switch the receipt kind.
    CollectionPosting bookPosting(const QString& book, const QString& number, std::vector<ReceivablePayment> payments)
    {
        CollectionPosting p;
        p.receipt = CollectionPosting::Receipt::Book;
        p.bookNo = book;
        p.number = number;
        p.fill.deptCode = "D1";
        p.fill.issueDate = "2024-05-06";
        p.fill.payDate = "2024-05-06";
        p.fill.payMethod = "现金";
        p.fill.issuer = "张敏";
        p.fill.payer = "王一";
        // The receipt comes to what its receivables come to, on one line whose net they share.
        Money total, net;
        for (const ReceivablePayment& pay : payments) {
            // A split receivable counts with its new amount. With amounts 11 to 22 and the 14 cut
            // to 7.5, the receipt comes to 191.5 instead of 198.
            total += pay.newAmount.value_or(pay.amount);
            if (pay.income) net += *pay.income;
        }
        p.fill.amount = total;
        p.fill.lines = {line(total, net)};
        // Moved only after the loop has read the payments for the totals.
        p.payments = std::move(payments);
        return p;
    }
    // The texts come in a fixed order that the expectations rely on: paid time, method, payee,
    // receipt number, book, updated, income. Null columns read as empty text. The row must exist,
    // since the query result is dereferenced unchecked.
    QStringList paidColumns(qint64 id)
    {
        const Row r = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {id});
        QStringList texts;
        for (const char* c : {"ZJ_SKRQ", "收款方式", "收款人", "发票号码", "票据入库单编号", "Updatedate"}) texts << r.text(c);
        // A missing income turns into raw -1, so it can't be mistaken for an income of zero.
        texts << Money::fromVariant(r.value("收入")).value_or(Money::fromRaw(-1)).toString();
        return texts;
    }
    // What a refused or failed posting must leave: the receipt blank without lines, the
    // receivables open.
    void expectNothingLanded(qint64 receiptId, const std::vector<qint64>& receivables)
    {
        EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE ID = ? AND 开票日期 IS NULL", {receiptId}).has_value());
        // Counts the lines of the whole table, so this check fits only tests in which no other
        // receipt has been issued.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
        // Pass only receivables that were open before the posting; one planted as paid or invoiced
        // would fail here although nothing landed.
        for (qint64 id : receivables)
            EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL", {id}))
                << id;
    }
    qint64 house = 0;
};

TEST_F(CollectionPostingTest, BookReceiptLinesAndReceivablesLandTogether)
{
    const qint64 a = receivable(house, "01", "202401", "50");
    const qint64 b = receivable(house, "01", "202402", "50");
    const qint64 receipt = blank("B1", "0001");
    // Two payments of 50 with a net of 47.17 make one receipt line of 100 with a net of 94.34.
    auto posting = bookPosting("B1", "0001", {paid(a, "50", "47.17"), paid(b, "50", "47.17")});
    // An empty optional keeps the column out of the update, while a present but null string, as
    // for the payment method below, overwrites it.
    posting.payments[1].paidAt.reset();   // left alone
    posting.payments[1].payee.reset();
    posting.payments[1].paymentMethod = QString();   // written as Null
    const auto outcome = PostCollection(db(), posting);
    ASSERT_TRUE(std::holds_alternative<Posted>(outcome));
    EXPECT_EQ(std::get<Posted>(outcome).id, receipt);
    EXPECT_EQ(paidColumns(a), QStringList({"2024-05-06 09:10:11", "现金", "张敏", "0001", "B1", "2024-05-06 09:10:12", "47.17"}));
    EXPECT_EQ(paidColumns(b), QStringList({"", "", "", "0001", "B1", "2024-05-06 09:10:12", "47.17"}));
    EXPECT_EQ(db().scalar("SELECT 开票日期 FROM 票据 WHERE ID = ?", {receipt}).toString(), "2024-05-06");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 入库单编号 = 'B1' AND 票据编号 = '0001'", {receipt}).toInt(), 1);
}

// Receivables of one posting are written together; each still gets its own net income, a split
// its own new amount, and a payer column that differs keeps to its own receivables.
TEST_F(CollectionPostingTest, EachReceivableKeepsItsOwnColumnsWhenWrittenTogether)
{
    std::vector<qint64> ids;
    std::vector<ReceivablePayment> payments;
    for (int m = 1; m <= 12; ++m) {
        const QString amount = QString::number(10 + m);
        ids.push_back(receivable(house, "01", QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), amount));
        // Amount and income differ for every month, for example 13 and 3.03 for the third, 22 and
        // 12.12 for the twelfth, so a value written to the wrong row is noticed.
        payments.push_back(paid(ids.back(), amount, QStringLiteral("%1.%2").arg(m).arg(m, 2, 10, QLatin1Char('0'))));
    }
    // Index 3 is month 202404: its amount drops from 14 to 7.5 while its income stays 4.04.
    payments[3].newAmount = money("7.5");
    payments[5].payee = "李强";
    blank("B1", "0001");
    ASSERT_TRUE(std::holds_alternative<Posted>(PostCollection(db(), bookPosting("B1", "0001", payments))));
    for (size_t i = 0; i < ids.size(); ++i) {
        const Row r = *db().queryOne("SELECT ZJ_JE, ZJ_DX, 收入, 收款人 FROM WYZJ WHERE ZJ_ID = ?", {ids[i]});
        EXPECT_EQ(Money::fromVariant(r.value("收入")), payments[i].income) << i;
        EXPECT_EQ(Money::fromVariant(r.value("ZJ_JE")), i == 3 ? money("7.5") : payments[i].amount) << i;
        EXPECT_EQ(r.text("收款人"), i == 5 ? "李强" : "张敏") << i;
        if (i == 3) { EXPECT_FALSE(r.text("ZJ_DX").isEmpty()); }
    }
}

// Each way a receivable stops being collectable; the whole posting is refused and names them.
TEST_F(CollectionPostingTest, ReceivablesTakenMeanwhileAreNamedAndNothingLands)
{
    const qint64 open = receivable(house, "01", "202401", "50");
    const qint64 paidOne = receivable(house, "01", "202402", "50", "ZJ_SKRQ = '2024-05-01'");
    const qint64 invoiced = receivable(house, "01", "202403", "50", "发票号码 = '9'");
    const qint64 settled = receivable(house, "01", "202404", "50", "ZJ_JZRQ = '2024-05-01'");
    // Stored at 40 but posted as 50 below, so the amount no longer matches.
    const qint64 changed = receivable(house, "01", "202405", "40");
    const qint64 gone = 999999;
    const qint64 receipt = blank("B1", "0001");
    const auto outcome = PostCollection(db(), bookPosting("B1", "0001", {paid(changed, "50", "1"), paid(open, "50", "1"),
                                                                         paid(paidOne, "50", "1"), paid(invoiced, "50", "1"),
                                                                         paid(settled, "50", "1"), paid(gone, "50", "1")}));
    ASSERT_TRUE(std::holds_alternative<ReceivablesTaken>(outcome));
    // The ids come back in the order of the payments, not by id: changed was created after settled
    // but is posted first. The open receivable is not named, though it stays unpaid with the rest.
    EXPECT_EQ(std::get<ReceivablesTaken>(outcome).ids, std::vector<qint64>({changed, paidOne, invoiced, settled, gone}));
    expectNothingLanded(receipt, {open, changed});
}

TEST_F(CollectionPostingTest, ReceivablePaidOrSplitByAnotherConnectionMeanwhileRefusesThePosting)
{
    // Each change runs on a second connection and is finished before the posting starts. The
    // ASSERT macros need a lambda that returns void, and a failing one leaves only the lambda, not
    // the test.
    const std::vector<std::pair<const char*, std::function<void(Db&, qint64)>>> meanwhile = {
        {"paid", [](Db& other, qint64 id) {
             Transaction t(other);
             // A posting without a receipt record.
             data::receivables::ReceivablePayment p = paid(id, "50", "50");
             ASSERT_TRUE(data::receivables::PayReceivables(other, {p}).empty());
             // Without the commit the payment would be rolled back at the end of the scope and the
             // posting would find the receivable open.
             t.commit();
         }},
        {"split", [](Db& other, qint64 id) {
             // Leaves 30 of the 50 on the receivable and puts 20 on a new one, so the posting's
             // expected 50 no longer matches.
             ReceivableSplit split{id, money("50"), money("30"), "", {{"01", "202402", money("20"), ""}},
                                   "1001", QDateTime::currentDateTime()};
             ASSERT_EQ(SaveReceivableSplit(other, split), SplitOutcome::Saved);
         }},
    };
    for (const auto& [name, change] : meanwhile) {
        const qint64 a = receivable(house, "01", "202401", "50");
        const qint64 b = receivable(house, "01", "202402", "50");
        // The receivable's id serves as receipt number, which keeps the second round from
        // colliding with the first round's blank in the same book.
        const QString number = QString::number(a);
        const qint64 receipt = blank("B1", number);
        auto other = Db::open(connectionString());
        change(*other, b);
        const auto outcome = PostCollection(db(), bookPosting("B1", number, {paid(a, "50", "1"), paid(b, "50", "1")}));
        ASSERT_TRUE(std::holds_alternative<ReceivablesTaken>(outcome)) << name;
        EXPECT_EQ(std::get<ReceivablesTaken>(outcome).ids, std::vector<qint64>{b}) << name;
        EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE ID = ? AND 开票日期 IS NULL", {receipt}).has_value()) << name;
        EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {a}).has_value()) << name;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 0);
}

TEST_F(CollectionPostingTest, ReceiptUsedOrVoidedMeanwhileIsTakenAndNothingLands)
{
    const qint64 a = receivable(house, "01", "202401", "50");
    blank("B1", "0001");
    blank("B1", "0002", "作废日期 = '2024-05-01'");
    {
        auto other = Db::open(connectionString());
        PlantIssuedReceipt(*other, "B1", "0001", "2024-05-05");
    }
    // Three ways to be unavailable: issued by the other connection, voided, and never created. The
    // same receivable serves all three because a refused posting leaves it open.
    for (const char* number : {"0001", "0002", "0003"})
        EXPECT_TRUE(std::holds_alternative<ReceiptTaken>(PostCollection(db(), bookPosting("B1", number, {paid(a, "50", "1")}))))
            << number;
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据").toInt(), 1);   // the other workstation's
    EXPECT_TRUE(db().queryOne("SELECT ZJ_ID FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {a}).has_value());
}

TEST_F(CollectionPostingTest, FailureOfTheLastStatementLeavesNothing)
{
    const qint64 a = receivable(house, "01", "202401", "50");
    const qint64 receipt = blank("B1", "0001");
    // The hook runs inside the posting's transaction, before its commit, so its error must undo
    // the receipt and the payments already written.
    SetPostingCommitHook([](Db& db) { db.exec("UPDATE no_such_table SET x = 1"); });
    EXPECT_THROW(PostCollection(db(), bookPosting("B1", "0001", {paid(a, "50", "1")})), DbError);
    // The hook outlives the posting and would act on later ones if it were not cleared.
    SetPostingCommitHook({});
    // The rollback must also close the transaction, or the connection would carry it into the next
    // work.
    EXPECT_EQ(db().transactionDepth(), 0);
    expectNothingLanded(receipt, {a});
}

// A second row with the claimed book and number (another workstation's insert) breaks the unique
// index: the receipt counts as taken.
TEST_F(CollectionPostingTest, UniqueIndexViolationCountsAsReceiptTaken)
{
    const qint64 a = receivable(house, "01", "202401", "50");
    const qint64 receipt = blank("B1", "0001");
    // The insert goes through the posting's own connection to provoke the violation. Unlike the
    // failure in the test above, this one comes back as an outcome and not as a DbError.
    SetPostingCommitHook([](Db& db) { db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')"); });
    const auto outcome = PostCollection(db(), bookPosting("B1", "0001", {paid(a, "50", "1")}));
    SetPostingCommitHook({});
    EXPECT_TRUE(std::holds_alternative<ReceiptTaken>(outcome));
    expectNothingLanded(receipt, {a});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据").toInt(), 1);
}

TEST_F(CollectionPostingTest, CustomNumbersFollowTheGreatestSerialAndTheFirstGap)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int>> rows;   // number, 流水号 (0: none)
        QString expected;
    };
    // With serials present, the search starts after the greatest: 41 is followed by rows 42 and
    // 43, so 44 is next. Without serials it starts at 1 and takes the first gap: 1, 2 and 4 give
    // 3. A text with a letter or only seven digits does not occupy a number. Eight digits is the
    // least width, not a limit.
    const std::vector<Case> cases = {
        {"none yet", {}, "00000001"},
        {"serials to 41, 42 and 43 made here", {{"00000040", 40}, {"00000041", 41}, {"00000042", 0}, {"00000043", 0}}, "00000044"},
        {"only made here: the first gap", {{"00000001", 0}, {"00000002", 0}, {"00000004", 0}}, "00000003"},
        {"texts that are no number are passed", {{"0000000A", 0}, {"00000001", 0}, {"0000001", 0}}, "00000002"},
        {"beyond eight digits", {{"99999999", 99999999}}, "100000000"},
        {"beyond eight digits, taken", {{"99999998", 99999998}, {"99999999", 0}, {"100000000", 0}}, "100000001"},
    };
    for (const Case& c : cases) {
        // The next number depends on the rows present, so each case starts from an empty table.
        exec("DELETE FROM 票据");
        for (const auto& [number, serial] : c.rows)
            blank("ZD01", number, serial ? QStringLiteral("流水号 = %1").arg(serial) : QString());
        Transaction t(db());
        const auto made = data::receipts::AddCustomNumberedReceipt(db(), "ZD01", "D1");
        t.commit();
        EXPECT_EQ(made.number, c.expected) << c.name;
        const Row row = *db().queryOne("SELECT * FROM 票据 WHERE ID = ?", {made.id});
        // The expected text ends in a blank with nothing after it: a row made here has neither a
        // serial nor an issue date yet.
        EXPECT_EQ(row.text("入库单编号") + ' ' + row.text("票据编号") + ' ' + row.text("开票部门编号") + ' ' + row.text("流水号")
                      + row.text("开票日期"),
                  "ZD01 " + c.expected + " D1 ")
            << c.name;
    }
}

TEST_F(CollectionPostingTest, CustomNumbersSeeRollbacksOtherConnectionsAndDeletedTops)
{
    const auto add = [](Db& on) { return data::receipts::AddCustomNumberedReceipt(on, "ZD01", "D1").number; };
    const auto next = [&](Db& on) {
        Transaction t(on);
        const QString number = add(on);
        t.commit();
        return number;
    };
    EXPECT_EQ(next(db()), "00000001");
    EXPECT_EQ(next(db()), "00000002");
    {
        // Never committed, so 00000003 and 00000004 are both free again afterwards and the next
        // call returns 00000003.
        Transaction undone(db());
        EXPECT_EQ(add(db()), "00000003");
        {
            // A nested transaction is a savepoint; leaving it uncommitted gives back only 00000004
            // and keeps the outer 00000003.
            Transaction savepoint(db());
            EXPECT_EQ(add(db()), "00000004");
        }
        EXPECT_EQ(add(db()), "00000004");
    }
    EXPECT_EQ(next(db()), "00000003");
    auto other = Db::open(connectionString());
    EXPECT_EQ(next(*other), "00000004");
    EXPECT_EQ(next(db()), "00000005");
    // Removing the highest number frees it, so it is handed out again.
    exec("DELETE FROM 票据 WHERE 票据编号 = '00000005'");
    EXPECT_EQ(next(db()), "00000005");
    // A serial of 10 moves the start of the search to 11, although 6 to 9 are unused. The two
    // connections then continue in turn with 12 and 13.
    exec("UPDATE 票据 SET 流水号 = 10 WHERE 票据编号 = '00000001'");
    EXPECT_EQ(next(db()), "00000011");
    EXPECT_EQ(next(*other), "00000012");
    EXPECT_EQ(next(db()), "00000013");
}

TEST_F(CollectionPostingTest, CustomNumberedPostingLeavesNoRowWhenRefused)
{
    const qint64 a = receivable(house, "01", "202401", "50", "ZJ_SKRQ = '2024-05-01'");
    // The number stays empty because the posting assigns it.
    auto posting = bookPosting("ZD01", "", {paid(a, "50", "1")});
    posting.receipt = CollectionPosting::Receipt::Custom;
    posting.deptCode = "D1";
    EXPECT_TRUE(std::holds_alternative<ReceivablesTaken>(PostCollection(db(), posting)));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据").toInt(), 0);

    // Reopens the receivable so that the same posting can go through. It then gets 00000001, which
    // shows that the refused attempt used up no number.
    exec("UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?", {a});
    const auto outcome = PostCollection(db(), posting);
    ASSERT_TRUE(std::holds_alternative<Posted>(outcome));
    EXPECT_EQ(std::get<Posted>(outcome).number, "00000001");
    EXPECT_EQ(paidColumns(a)[3] + paidColumns(a)[4], "00000001ZD01");
    EXPECT_EQ(db().scalar("SELECT 开票部门编号 || 开票日期 FROM 票据").toString(), "D12024-05-06");
}

TEST_F(CollectionPostingTest, LockWaitEndsAfterTheInstallationLimit)
{
    QFile ini(tempPath("installation.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Limits]\nLockWaitSeconds=1\n");
    ini.close();
    // Connects again after the file is written, so that the new connection works with the
    // one-second limit.
    ASSERT_TRUE(OpenConnection());
    const qint64 a = receivable(house, "01", "202401", "50");
    const qint64 receipt = blank("B1", "0001");
    auto other = Db::open(connectionString());
    // Held to the end of the test, so the posting can't get the row however long it waits. Being
    // declared after the connection, it is rolled back before that closes.
    Transaction holding(*other);
    locks::LockRowsForWrite(*other, "WYZJ", "ZJ_ID", {a});
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(PostCollection(db(), bookPosting("B1", "0001", {paid(a, "50", "1")})), DbError);
    // A generous bound: it shows that the wait ends, not that it takes exactly one second.
    EXPECT_LT(waited.elapsed(), 20000);
    expectNothingLanded(receipt, {a});
}

} // namespace
