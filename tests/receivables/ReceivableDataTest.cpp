/*
 * Checks the reading and writing of WYZJ rows: key lookups, the tests for an open row, the monthly
 * run that adds missing rows, and bulk inserts of whole Receivable records. Most expected counts
 * are derived from rows stored beforehand, which a skipping write must leave alone. Calls that
 * skip stored rows run inside a ReceivableWriteBatch that is committed before the table is read
 * back. The record tests share one sample whose texts are their own column names, and they waive a
 * ledger rule at the end where such rows remain.
 */
#include "ReceivablesFixture.h"

#include "data/receivables/ReceivableData.h"
#include "shell/Globals.h"

#include <set>

namespace {

using namespace data::receivables;
using ReceivableDataTest = ReceivablesFixture;

TEST_F(ReceivableDataTest, AMonthWrittenAsAWholeNumberReadsBackAsSixDigitText)
{
    // The month is bound as an integer on purpose. The checks below need the column to give it
    // back as text, since lookups compare it with six-digit strings.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (5, '001', ?, 10)", {202603});
    EXPECT_EQ(db().scalar("SELECT ZJ_CNY FROM WYZJ").toString(), "202603");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_CNY = ?", {QString("202603")}).toInt(), 1);
    EXPECT_TRUE(ReceivableExists(db(), 5, "001", "202603"));
    // The same month under another item or another household does not count as existing;
    // household, item and month form the key together.
    EXPECT_FALSE(ReceivableExists(db(), 5, "002", "202603"));
    EXPECT_FALSE(ReceivableExists(db(), 6, "001", "202603"));
}

TEST_F(ReceivableDataTest, OpenTestsReadPaymentInvoiceAndSettlement)
{
    // The flags are the expected answers of the three tests. The invoiced row tells AtFrontDesk
    // apart, which refuses an invoice number even without a payment. The adjusted row tells
    // Unsettled apart, which refuses an adjustment date that the other two accept.
    struct Case {
        const char* state;
        QVariant paid, invoice, settled, adjusted;
        bool unpaid, atFrontDesk, unsettled;
    } cases[] = {
        {"open", {}, {}, {}, {}, true, true, true},
        {"paid", "2026-03-01 09:00:00", "0001", {}, {}, false, false, false},
        {"invoiced unpaid", {}, "0002", {}, {}, true, false, true},
        {"settled", {}, {}, "2026-03-01", "2026-03-01", true, true, false},
        {"adjusted", {}, {}, {}, "2026-03-01", true, true, false},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_SKRQ, 发票号码, ZJ_JZRQ, ZJ_TZRQ) VALUES (1, '001', '202603', ?, ?, ?, ?)",
             {c.paid, c.invoice, c.settled, c.adjusted});
        // The table holds exactly one row at this point, so a count of 1 means the condition
        // accepts it and 0 means it does not.
        auto open = [](OpenReceivable test) {
            return db().scalar("SELECT count(*) FROM WYZJ WHERE " + OpenReceivableCondition(test)).toInt() == 1;
        };
        EXPECT_EQ(open(OpenReceivable::Unpaid), c.unpaid) << c.state;
        EXPECT_EQ(open(OpenReceivable::AtFrontDesk), c.atFrontDesk) << c.state;
        EXPECT_EQ(open(OpenReceivable::Unsettled), c.unsettled) << c.state;
    }
}

TEST_F(ReceivableDataTest, MissingRowsAreAddedFromEachChargesFirstMonth)
{
    MonthlyCharge charge;
    charge.householdId = 3;
    charge.leaseId = 4;
    charge.item = "001";
    charge.amount = Money::fromInteger(20);
    charge.amountInCapitals = "贰拾圆整";
    charge.firstMonth = "202603";
    // This row has no amount, yet its key alone is enough to keep 202604 from being written again.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY) VALUES (3, '001', '202604')");

    ReceivableWriteBatch batch(db());
    // Of the four months, 202602 lies before the charge's first month and 202604 is stored, which
    // leaves 202603 and 202605: two rows.
    EXPECT_EQ(AddMissingMonthlyReceivables(db(), {charge}, {"202602", "202603", "202604", "202605"},
                                           {"1001", QDateTime(QDate(2026, 3, 15), QTime(8, 0))}),
              2);
    batch.commit();
    EXPECT_EQ(receivableKeys(), QStringList({"3 001 202603", "3 001 202604", "3 001 202605"}));
    const Row added = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_CNY = '202605'");
    EXPECT_EQ(added.toLongLong("ZL_ID"), 4);
    // The charge sets neither nature nor estate, and both must arrive as null.
    EXPECT_TRUE(added.isNull("FWXZ_DH"));
    EXPECT_TRUE(added.isNull("GYD"));
    EXPECT_EQ(added.text("ZJ_DX"), "贰拾圆整");
}

// Stored rows are found whichever way they are sought: by a scan of the months (nothing written
// before) or key by key (the run's earlier rows fill the months), whether the households share
// their items or not. A stored row of another household, or of an item or month a household is
// not charged, keeps no row from being written.
TEST_F(ReceivableDataTest, StoredRowsAreSkippedHoweverTheyAreSought)
{
    struct Case {
        const char* name;
        std::vector<std::pair<qint64, QString>> charges;   // household, item
        // Passed on as the last argument of the run; 0 and 1000 select the two ways of seeking,
        // and the expected rows are the same for both.
        qint64 writtenBefore;
        QStringList added;
    };
    const std::vector<std::pair<qint64, QString>> shared{{3, "001"}, {3, "002"}, {5, "001"}, {5, "002"}};
    const std::vector<std::pair<qint64, QString>> scattered{{3, "001"}, {5, "002"}, {9, "003"}};
    // Four charges over two months make eight keys. The stored 3 001 202604 and 5 002 202603 drop
    // out, so six remain.
    const QStringList sharedAdded{"3 001 202603", "3 002 202603", "3 002 202604", "5 001 202603", "5 001 202604",
                                  "5 002 202604"};
    // Three charges over two months make six keys, less the same two stored ones. Household 9
    // keeps both months of item 003 although household 5 has a stored row of that item.
    const QStringList scatteredAdded{"3 001 202603", "5 002 202604", "9 003 202603", "9 003 202604"};
    const Case cases[] = {
        {"shared, months scanned", shared, 0, sharedAdded},
        {"shared, key by key", shared, 1000, sharedAdded},
        {"scattered, months scanned", scattered, 0, scatteredAdded},
        {"scattered, key by key", scattered, 1000, scatteredAdded},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        // The first two rows match charged keys. The others differ in one part each: a household
        // not charged, a month outside the run, and an item its household is not charged.
        for (const char* stored : {"(3, '001', '202604')", "(5, '002', '202603')", "(7, '001', '202603')",
                                   "(3, '002', '202602')", "(5, '003', '202603')"})
            exec(QStringLiteral("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY) VALUES %1").arg(QString::fromUtf8(stored)));
        std::vector<MonthlyCharge> charges;
        for (const auto& [household, item] : c.charges) {
            MonthlyCharge& charge = charges.emplace_back();
            charge.householdId = household;
            charge.item = item;
            charge.amount = Money::fromInteger(20);
            charge.firstMonth = "202603";
        }
        ReceivableWriteBatch batch(db());
        EXPECT_EQ(AddMissingMonthlyReceivables(db(), charges, {"202603", "202604"},
                                               {"1001", QDateTime(QDate(2026, 3, 15), QTime(8, 0))}, c.writtenBefore),
                  c.added.size())
            << c.name;
        batch.commit();
        QStringList added;
        // Only rows of the run carry payee 1001; the stored ones were inserted without a payee, so
        // this filter separates the two.
        for (const Row& r : db().query("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE 收款人ID = '1001' "
                                       "ORDER BY ZH_ID, ZJ_LX, ZJ_CNY"))
            added << QStringLiteral("%1 %2 %3").arg(r.text("ZH_ID"), r.text("ZJ_LX"), r.text("ZJ_CNY"));
        EXPECT_EQ(added, c.added) << c.name;
    }
}

} // namespace

namespace {

using namespace data::receivables;
using ReceivableRecordTest = ReceivablesFixture;

// Every field set, each text to its own column's name, so a column mapped to the wrong field shows.
Receivable everyColumnSet()
{
    // The numbers all differ, and the amounts differ in their decimals too, so two swapped columns
    // or a lost decimal place cannot go unnoticed.
    Receivable r;
    r.householdId = 11;
    r.leaseId = 12;
    r.registrationId = 13;
    r.ownedSpaceId = 14;
    r.paymentMethodId = 15;
    r.debitListId = 16;
    r.noticeId = 17;
    r.interacted = 18;
    r.amount = Money::fromInteger(21);
    r.income = *Money::parse(u"22.5");
    r.lastReading = *Money::parse(u"23.25");
    r.reading = *Money::parse(u"24.125");
    r.consumption = *Money::parse(u"25.0001");
    r.unitPrice = *Money::parse(u"26.75");
    // Pairs each text field, as a pointer to member, with its column. A new text field needs an
    // entry here, or it stays empty in the sample and its mapping goes untested.
    const std::pair<QString Receivable::*, const char*> texts[] = {
        {&Receivable::item, "ZJ_LX"},          {&Receivable::month, "ZJ_CNY"},
        {&Receivable::amountInCapitals, "ZJ_DX"}, {&Receivable::nature, "FWXZ_DH"},
        {&Receivable::estate, "GYD"},          {&Receivable::number, "ZJ_HM"},
        {&Receivable::mark, "ZJ_BZ"},          {&Receivable::remark, "备注"},
        {&Receivable::chargeNote, "费用说明"}, {&Receivable::backDatedOn, "ZJ_BDRQ"},
        {&Receivable::paidAt, "ZJ_SKRQ"},      {&Receivable::payee, "收款人"},
        {&Receivable::payeeId, "收款人ID"},    {&Receivable::paymentMethod, "收款方式"},
        {&Receivable::invoiceNumber, "发票号码"}, {&Receivable::receiptIntake, "票据入库单编号"},
        {&Receivable::receiptKind, "票据类型"}, {&Receivable::orderNumber, "交易订单号"},
        {&Receivable::settledOn, "ZJ_JZRQ"},   {&Receivable::adjustedOn, "ZJ_TZRQ"},
        {&Receivable::refundedOn, "ZJ_TKRQ"},  {&Receivable::refundVoucher, "退款凭证编号"},
        {&Receivable::voucher, "凭证号码"},    {&Receivable::readOn, "抄表日期"},
        {&Receivable::meterKind, "表具种类"},  {&Receivable::updated, "Updatedate"},
        {&Receivable::operatorId, "CZY_ID"},   {&Receivable::operatorCode, "CzyDh"},
        {&Receivable::invoicedOn, "开票日期"},
    };
    for (const auto& [member, column] : texts) r.*member = QString::fromUtf8(column);
    return r;
}

TEST_F(ReceivableRecordTest, EveryColumnIsWrittenToItsOwnColumnAndReadBack)
{
    const Receivable written = everyColumnSet();
    const std::vector<qint64> ids = InsertReceivables(db(), {written}, ExistingRows::Ignore);
    ASSERT_EQ(ids.size(), 1u);

    const Row stored = *db().queryOne("SELECT * FROM WYZJ WHERE ZJ_ID = ?", {ids[0]});
    const std::pair<const char*, qint64> keys[] = {{"ZH_ID", 11}, {"ZL_ID", 12}, {"DJ_ID", 13}, {"CW_ID", 14},
                                                   {"收款方式ID", 15}, {"扣缴清单ID", 16}, {"HBDJHM", 17},
                                                   {"interacted", 18}};
    for (const auto& [column, value] : keys) EXPECT_EQ(stored.toLongLong(column), value) << column;
    const std::pair<const char*, const char*> amounts[] = {{"ZJ_JE", "21"}, {"收入", "22.5"}, {"上次抄见数", "23.25"},
                                                           {"本次抄见数", "24.125"}, {"实耗数", "25.0001"},
                                                           {"单价", "26.75"}};
    for (const auto& [column, value] : amounts)
        EXPECT_EQ(Money::fromVariant(stored.value(column)), Money::parse(QString::fromUtf8(value))) << column;
    // Walks the columns as the table returns them, not a list kept here. Texts that parse as an
    // amount are passed over, since they were compared above; any other text must equal its
    // column's name, ignoring case.
    for (int i = 0; i < stored.count(); ++i) {
        const QString column = stored.columnName(i);
        if (stored.value(i).typeId() == QMetaType::QString && !Money::fromVariant(stored.value(i))) {
            EXPECT_EQ(stored.text(i).toLower(), column.toLower());
        }
    }

    Receivable expected = written;
    // The sample was built without a key, so it takes the one the insert returned before the whole
    // records are compared.
    expected.id = ids[0];
    EXPECT_EQ(ReadReceivable(db(), ids[0]), expected);
    EXPECT_FALSE(ReadReceivable(db(), ids[0] + 1));
    // Each text column holds its own name, receipt and order included: no posting's rows.
    waiveLedgerRule(LedgerRule::PaidReceiptIsLive, receivableRows("发票号码 = '发票号码'"), "rows of every column set, no posting's");
}

TEST_F(ReceivableRecordTest, ManyRowsCrossStatementBoundariesAndStoredKeysAreSkipped)
{
    // Full rows fill a statement after fewer than a hundred rows; 250 take several.
    std::vector<Receivable> rows;
    for (int i = 1; i <= 250; ++i) {
        Receivable r = everyColumnSet();
        r.householdId = i;
        r.month = "202601";
        // The amount equals the household number, which lets a single SQL comparison further down
        // find rows whose values were mixed up.
        r.amount = Money::fromInteger(i);
        rows.push_back(r);
    }
    const std::vector<qint64> keys = InsertReceivables(db(), rows, ExistingRows::Ignore);
    ASSERT_EQ(keys.size(), 250u);
    // Each key is its own row's, across the statements.
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(db().scalar("SELECT ZH_ID FROM WYZJ WHERE ZJ_ID = ?", {keys[i]}).toLongLong(), *rows[i].householdId) << i;

    // The new month makes all 250 keys new again, apart from household 120, whose row is stored
    // next. That row's item is the text ZJ_LX because the sample uses column names as values.
    for (Receivable& r : rows) r.month = "202602";
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (120, 'ZJ_LX', '202602', 0)");
    ReceivableWriteBatch batch(db());
    const std::vector<qint64> ids = InsertReceivables(db(), rows, ExistingRows::Skip);
    batch.commit();
    // Of 250 rows one is skipped. Together with the 250 of the first call that makes the 499
    // counted below; the stored row has amount 0 and stays out of that count.
    EXPECT_EQ(ids.size(), 249u);
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.end()).size(), 249u);

    // Every row kept its own values across the boundaries.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_JE = ZH_ID AND 单价 = 26.75").toInt(), 499);
    // One row means that the stored one was not doubled by the insert.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZH_ID = 120 AND ZJ_CNY = '202602'").toInt(), 1);
    // Rows skipped by key only: a repeat writes nothing.
    ReceivableWriteBatch again(db());
    // All 250 keys exist by now, so no key comes back, and the batch is committed without new
    // rows.
    EXPECT_TRUE(InsertReceivables(db(), rows, ExistingRows::Skip).empty());
    again.commit();
    // Each text column holds its own name, receipt and order included: no posting's rows.
    waiveLedgerRule(LedgerRule::PaidReceiptIsLive, receivableRows("发票号码 = '发票号码'"), "rows of every column set, no posting's");
}

TEST_F(ReceivableRecordTest, ASpreadWritesEachRowFromItsOwnFirstMonthAcrossStatements)
{
    // Odd households start in January, even ones in March; 150 rows take two statements.
    std::vector<Receivable> rows;
    for (int i = 1; i <= 150; ++i) {
        Receivable r;
        r.householdId = i;
        r.item = "001";
        // With a MonthSpread the row's own month is its first month, and it is repeated for each
        // listed month from there on.
        r.month = i % 2 ? "202601" : "202603";
        r.amount = Money::fromInteger(i);
        r.nature = "01";
        r.estate = "01";
        r.amountInCapitals = "整";
        r.payeeId = "1001";
        r.updated = "2026-03-15 10:30:00";
        r.mark = "差额";
        rows.push_back(r);
    }
    // Household 149 is odd and would get 202602 from the spread; this row takes that one key away.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (149, '001', '202602', 0)");
    ReceivableWriteBatch batch(db());
    // The second and third values belong together: rows of months before 202603 get 2026-03-15 as
    // their back-dating date, later ones none.
    const auto ids = InsertReceivables(db(), rows, ExistingRows::Skip,
                                       MonthSpread{{"202601", "202602", "202603", "202604"}, "202603", "2026-03-15"});
    batch.commit();
    // 75 odd households get four months and 75 even ones two: 300 + 150, less the stored row, is
    // 449.
    EXPECT_EQ(ids.size(), 75u * 4 + 75u * 2 - 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_JE = ZH_ID AND ZJ_BZ = '差额'").toInt(), int(ids.size()));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZH_ID % 2 = 0 AND ZJ_CNY < '202603'").toInt(), 0);
    // Only odd households have months before 202603, two each, and the stored row of household 149
    // carries no such date: 149.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_BDRQ = '2026-03-15'").toInt(), 75 * 2 - 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_BDRQ IS NOT NULL AND ZJ_CNY >= '202603'").toInt(), 0);
}

TEST_F(ReceivableRecordTest, WrittenRowsLandInListOrderOrNoneOfThemDoes)
{
    // Full rows fill a statement after a few hundred rows; 500 take three, the row refused in the last.
    refuseInserts("WYZJ", "NEW.备注 = '坏'");
    std::vector<Receivable> rows;
    for (int i = 1; i <= 500; ++i) {
        Receivable r = everyColumnSet();
        r.householdId = i;
        r.amount = Money::fromInteger(i);
        r.amountInCapitals = AmountInCapitalsOfRow(Money::fromInteger(i));
        // Row 480 sits at index 479, which is why that element is repaired further down before the
        // second attempt.
        r.remark = i == 480 ? "坏" : "调整";
        rows.push_back(r);
    }
    {
        // The caller's own transaction is open around the failing write, with one row of its own
        // already in it.
        Transaction caller(db());
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY) VALUES (999, '001', '202602')");
        EXPECT_THROW(WriteReceivables(db(), rows, ExistingRows::Ignore), DbError);
        // Only the caller's row is left: the 479 good rows ahead of the refused one are gone,
        // while the caller's transaction survives and can still be committed.
        EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 1);
        caller.commit();
    }

    rows[479].remark = "调整";
    EXPECT_EQ(WriteReceivables(db(), rows, ExistingRows::Ignore), 500);
    QStringList stored, expected;
    // Sorting by key shows the order of insertion, which must be the order of the list. The
    // caller's row 999 is left out.
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_JE, ZJ_DX FROM WYZJ WHERE ZH_ID < 999 ORDER BY ZJ_ID"))
        stored << r.text("ZH_ID") + ' ' + Money::fromVariant(r.value("ZJ_JE"))->toString() + ' ' + r.text("ZJ_DX");
    for (const Receivable& r : rows)
        expected << QString::number(*r.householdId) + ' ' + r.amount->toString() + ' ' + r.amountInCapitals;
    EXPECT_EQ(stored, expected);
    // Each text column holds its own name, receipt and order included: no posting's rows.
    waiveLedgerRule(LedgerRule::PaidReceiptIsLive, receivableRows("发票号码 = '发票号码'"), "rows of every column set, no posting's");
}

TEST_F(ReceivableRecordTest, OpenPredicateAndConditionAgreeOnEveryTest)
{
    // The last flag is the answer expected from IsOpenReceivable when no test is named: payment,
    // invoice number and settlement each close a row, an adjustment date does not.
    struct Case {
        const char* state;
        QVariant paid, invoice, settled, adjusted;
        bool open;
    } cases[] = {
        {"open", {}, {}, {}, {}, true},
        {"paid", "2026-03-01 09:00:00", {}, {}, {}, false},
        {"paid and invoiced", "2026-03-01 09:00:00", "0001", {}, {}, false},
        {"invoiced unpaid", {}, "0002", {}, {}, false},
        {"settled", {}, {}, "2026-03-01", {}, false},
        {"adjusted", {}, {}, {}, "2026-03-01", true},
    };
    const OpenReceivable tests[] = {OpenReceivable::Unpaid, OpenReceivable::AtFrontDesk, OpenReceivable::Open,
                                    OpenReceivable::Unsettled};
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_SKRQ, 发票号码, ZJ_JZRQ, ZJ_TZRQ) VALUES (1, '001', '202603', ?, ?, ?, ?)",
             {c.paid, c.invoice, c.settled, c.adjusted});
        // The predicate works on the record read from the very row the SQL condition is applied
        // to, so a difference can only come from the two rules or the reading.
        const Receivable row = ReceivableFromRow(*db().queryOne("SELECT * FROM WYZJ"));
        EXPECT_EQ(IsOpenReceivable(row), c.open) << c.state;
        for (const OpenReceivable test : tests) {
            // The alias is handed over so that the condition also holds up in a query that names
            // its table w.
            const bool bySql = db().scalar("SELECT count(*) FROM WYZJ w WHERE " + OpenReceivableCondition(test, "w"))
                                   .toInt() == 1;
            EXPECT_EQ(IsOpenReceivable(row, test), bySql) << c.state << ' ' << int(test);
        }
    }
}

} // namespace
