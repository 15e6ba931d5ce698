/*
 * Checks that CorrectAmounts rewrites open receivables only, and that ReadReceivablesOfItem lists
 * one item's rows by month. SetUp gives one household five rows at 100, and the tests address them
 * through the keys kept as members. Two tests disturb the data first, one by a payment on a second
 * connection and one by a unique index, to see which rows are still written.
 */
#include "ReceivablesFixture.h"

#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"

using namespace data::receivables;

class ReceivableCorrectionTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        household = addHousehold("601", "王五");
        // Open, paid, invoiced and settled rows of one item.
        open = add("202401", {});
        paid = add("202402", "ZJ_SKRQ");
        invoiced = add("202403", "发票号码");
        settled = add("202404", "ZJ_JZRQ");
        open2 = add("202405", {});
    }
    // The column name is joined into the SQL because a name cannot be bound as a parameter. The
    // date serves as a plain non-null value, for the invoice number too.
    qint64 add(const QString& month, const QString& takenColumn)
    {
        const qint64 id = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_DX) VALUES (?, '001', ?, 100, '壹佰元整')",
                                      {household, month}, "ZJ_ID");
        if (!takenColumn.isEmpty())
            exec("UPDATE WYZJ SET " + takenColumn + " = '2024-06-01' WHERE ZJ_ID = ?", {id});
        return id;
    }
    Money amountOf(qint64 id) { return *Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})); }

    qint64 household = 0, open = 0, paid = 0, invoiced = 0, settled = 0, open2 = 0;
};

TEST_F(ReceivableCorrectionTest, OnlyOpenRowsTakeTheAmountAndItsCapitals)
{
    // The open rows are passed last and first, yet come back as open, open2: the result does not
    // follow the order of the request.
    const auto written = CorrectAmounts(db(), {open2, paid, invoiced, settled, open}, *Money::parse(u"12.5"));
    EXPECT_EQ(written, (std::vector<qint64>{open, open2}));
    for (qint64 id : {open, open2}) {
        EXPECT_EQ(amountOf(id), *Money::parse(u"12.5"));
        EXPECT_EQ(db().scalar("SELECT ZJ_DX FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), AmountInCapitalsOfRow(*Money::parse(u"12.5")));
    }
    for (qint64 id : {paid, invoiced, settled}) {
        EXPECT_EQ(amountOf(id), Money::fromInteger(100));
        EXPECT_EQ(db().scalar("SELECT ZJ_DX FROM WYZJ WHERE ZJ_ID = ?", {id}).toString(), "壹佰元整");
    }
}

TEST_F(ReceivableCorrectionTest, ARowPaidElsewhereAfterListingKeepsItsAmount)
{
    auto other = Db::open(connectionString());
    {
        Transaction t(*other);
        ReceivablePayment p;
        p.id = open;
        p.amount = Money::fromInteger(100);
        p.paidAt = QStringLiteral("2024-06-02 10:00:00");
        ASSERT_TRUE(PayReceivables(*other, {p}).empty());
        t.commit();
    }
    // The key of the paid row is still passed, so the decision has to rest on the row as stored at
    // the time of writing.
    EXPECT_EQ(CorrectAmounts(db(), {open, open2}, Money::fromInteger(80)), std::vector<qint64>{open2});
    EXPECT_EQ(amountOf(open), Money::fromInteger(100));
}

TEST_F(ReceivableCorrectionTest, AFailureOnTheLastRowWritesNothing)
{
    // The second open row cannot take the same amount as the first: the update fails there.
    exec("UPDATE WYZJ SET ZJ_JE = ZJ_ID");
    // The index can be built only because each row now holds its own key as amount; five rows of
    // 100 for one household would violate it.
    exec("CREATE UNIQUE INDEX test_refuse_equal_amounts ON WYZJ (ZH_ID, ZJ_JE)");
    EXPECT_ANY_THROW(CorrectAmounts(db(), {open, open2}, Money::fromInteger(7)));
    // The first row could take 7, so finding its key here again proves that its update was undone.
    EXPECT_EQ(amountOf(open), Money::fromInteger(open));
}

TEST_F(ReceivableCorrectionTest, ListsTheItemsRowsByMonthWithinTheRange)
{
    db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '002', '202402', 5, '01')", {household},
                "ZJ_ID");
    const auto months = [&](const QString& from, const QString& to) {
        QStringList out;
        ReadReceivablesOfItem(db(), household, "001", from, to,
                              [&](const ResultReader& r) { out << r.text(IrMonth); });
        return out;
    };
    EXPECT_EQ(months("", ""), QStringList({"202401", "202402", "202403", "202404", "202405"}));
    // A first month without a last one does not narrow the list: 202401 is still in it.
    EXPECT_EQ(months("202402", ""), months("", ""));
    EXPECT_EQ(months("202402", "202403"), QStringList({"202402", "202403"}));
    EXPECT_EQ(months("202405", "202401"), QStringList());
}
