// Db::insertRows on both engines: values come back as written (COPY's escapes and SQLite's
// binding alike), row counts from none to many, and a failure leaves nothing of the call.
#include "DbFixture.h"
#include "platform/Money.h"
#include "platform/db/BulkInsert.h"

namespace {

// Each row below lists its values in this order; the tests supply the ids themselves.
const QStringList kProbeColumns{"id", "t", "n", "m"};

class BulkInsertTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The failure cases rely on id being unique and n refusing null, while t and m accept
        // null.
        exec("CREATE TABLE bulk_probe (id INTEGER NOT NULL PRIMARY KEY, t VARCHAR(200), n INTEGER NOT NULL, "
             "m NUMERIC(18,4))");
    }
    int probeRows() { return db().scalar("SELECT count(*) FROM bulk_probe").toInt(); }
};

TEST_F(BulkInsertTest, ValuesComeBackAsWritten)
{
    struct Case {
        const char* what;
        QVariant text;
        std::optional<Money> amount;
    };
    // Money's raw unit is a ten-thousandth, so 123456789 stands for 12345.6789 and -1 for -0.0001.
    // Null and empty text are separate cases because a COPY text row has to tell them apart, and a
    // literal \N must not turn into null.
    const std::vector<Case> cases{
        {"null", QVariant(), std::nullopt},
        {"empty text", QString(""), Money::fromRaw(0)},
        {"four places", QString("a"), Money::fromRaw(123456789)},
        {"negative", QString("b"), Money::fromRaw(-1)},
        {"chinese", QString("物业管理费（住宅）"), Money::fromRaw(9876543210000)},
        {"escapes", QString("it's \"q\" C:\\dir\\N\ttab\nline\r\nend\\"), std::nullopt},
        {"copy null marker as text", QString("\\N"), std::nullopt},
    };
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < cases.size(); ++i)
        rows.push_back({qint64(i + 1), cases[i].text, int(i) * 10,
                        cases[i].amount ? cases[i].amount->toVariant() : QVariant()});
    Transaction t(db());
    db().insertRows("bulk_probe", kProbeColumns, rows);
    t.commit();

    const Rows read = db().query("SELECT id, t, n, m FROM bulk_probe ORDER BY id");
    ASSERT_EQ(read.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(read[i].value("t").isNull(), cases[i].text.isNull());
        EXPECT_EQ(read[i].text("t"), cases[i].text.toString());
        EXPECT_EQ(read[i].toInt("n"), int(i) * 10);
        EXPECT_EQ(Money::fromVariant(read[i].value("m")), cases[i].amount);
    }
}

TEST_F(BulkInsertTest, NoneOneAndManyRowsAsOneStatement)
{
    for (const int count : {0, 1, 100000}) {
        SCOPED_TRACE(count);
        exec("DELETE FROM bulk_probe");
        std::vector<QVariantList> rows;
        rows.reserve(size_t(count));
        for (int i = 1; i <= count; ++i) rows.push_back({i, QStringLiteral("行%1").arg(i), i % 7, QVariant()});
        // Read before the transaction opens, so that its statements count towards the limit of
        // six. Sending 100000 rows one by one would go far beyond it.
        const qint64 before = db().statementsSent();
        Transaction t(db());
        db().insertRows("bulk_probe", kProbeColumns, rows);
        t.commit();
        EXPECT_LE(db().statementsSent() - before, 6);   // the batch, the call's savepoint, the write
        EXPECT_EQ(probeRows(), count);
        // count(m) passes over nulls, so 0 means that no m arrived as anything else.
        EXPECT_EQ(db().scalar("SELECT count(m) FROM bulk_probe").toInt(), 0);
        if (count) {
            EXPECT_EQ(db().scalar("SELECT t FROM bulk_probe WHERE id = ?", {count}).toString(), QStringLiteral("行%1").arg(count));
        }
    }
}

TEST_F(BulkInsertTest, AFailureInTheMiddleLeavesNothingOfTheCall)
{
    struct Case {
        const char* what;
        QVariantList bad;
    };
    // Row 1 is there before the call.
    for (const Case& c : {Case{"duplicate key", {1, "dup", 0, QVariant()}},
                          Case{"null where none may be", {50001, "null", QVariant(), QVariant()}}}) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM bulk_probe");
        std::vector<QVariantList> rows;
        for (int i = 2; i <= 100000; ++i) rows.push_back({i, "r", i, "1.5"});
        // Index 49999 of the 99999 rows held id 50001, so the second bad row keeps a unique key
        // and fails by its null n alone. The first collides with row 1, inserted below in the same
        // transaction.
        rows[rows.size() / 2] = c.bad;
        {
            // Nothing commits this transaction, so leaving the block rolls it back. The count
            // inside the block matters on PostgreSQL, where a failed statement blocks the whole
            // transaction until it is rolled back to a savepoint.
            Transaction t(db());
            exec("INSERT INTO bulk_probe (id, t, n) VALUES (1, 'kept until the rollback', 0)");
            EXPECT_THROW(db().insertRows("bulk_probe", kProbeColumns, rows), DbError);
            // The caller's transaction is still usable and holds only its own row.
            EXPECT_EQ(probeRows(), 1);
        }
        EXPECT_EQ(probeRows(), 0);
    }
}

TEST_F(BulkInsertTest, ConflictingRowsAreSkippedWhenAsked)
{
    exec("INSERT INTO bulk_probe (id, t, n) VALUES (2, 'old', 0)");
    Transaction t(db());
    // Only id 2 conflicts: its old text stays and both neighbours are written. Row 3 ends in a
    // backslash and a tab, so escaping is covered when conflicts are skipped as well.
    db().insertRows("bulk_probe", kProbeColumns, {{1, "a", 1, "0.1"}, {2, "b", 2, "0.2"}, {3, "c\\\t", 3, "0.3"}},
                    Db::OnConflict::Skip);
    t.commit();
    const Rows read = db().query("SELECT t FROM bulk_probe ORDER BY id");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].text("t"), "old");
    EXPECT_EQ(read[2].text("t"), "c\\\t");
}

TEST_F(BulkInsertTest, KeysComeBackInOrderAndNoneForASkippedRow)
{
    // The table's own integer key, and another column standing as the key.
    for (const QString key : {"id", "n"}) {
        SCOPED_TRACE(key.toStdString());
        exec("DELETE FROM bulk_probe");
        exec("INSERT INTO bulk_probe (id, t, n) VALUES (5, 'old', 50)");
        std::vector<QVariantList> rows;
        // Ids run from 8 to 15003 in steps of five and so miss both 5 and 2. The later row with id
        // 5 is skipped and adds no key, hence 3001 keys for 3002 rows.
        for (int i = 1; i <= 3000; ++i) rows.push_back({i * 5 + 3, "r", i * 10, QVariant()});
        rows.push_back({5, "conflict", 99, QVariant()});
        rows.push_back({2, "last", 20, QVariant()});
        Transaction t(db());
        const std::vector<qint64> keys = db().insertRowsReturning("bulk_probe", kProbeColumns, rows, key, Db::OnConflict::Skip);
        t.commit();
        ASSERT_EQ(keys.size(), 3001u);
        EXPECT_EQ(keys.front(), key == "id" ? 8 : 10);
        EXPECT_EQ(keys[2999], key == "id" ? 15003 : 30000);
        // The last row has a low key on purpose: keys sorted by value instead of by input order
        // would fail here.
        EXPECT_EQ(keys.back(), key == "id" ? 2 : 20);
        EXPECT_EQ(db().scalar("SELECT t FROM bulk_probe WHERE id = 5").toString(), "old");
    }
}

// Rows a bulk write of bulk_probe refuses: of the wrong shape (refused before it is sent) or by the table.
template <typename Row>
struct BadRow {
    const char* what;
    // Fills the whole row by itself. Id 90000 lies beyond those of the good rows, while 1 repeats
    // the first of them.
    std::function<void(Row&)> bad;
    // True expects std::invalid_argument, false a DbError.
    bool shape;
};
template <typename Row>
std::vector<BadRow<Row>> badRows()
{
    // The lambdas use only calls that CopyRow and BoundRow both offer, so one list serves both
    // writers.
    return {
        {"short row", [](Row& row) { row.number(90000).text("short"); }, true},
        {"long row", [](Row& row) { row.number(90000).text("long").number(1).null().null(); }, true},
        {"duplicate key", [](Row& row) { row.number(1).text("dup").number(0).null(); }, false},
        {"null where none may be", [](Row& row) { row.number(90000).text("null").null().null(); }, false},
    };
}

// copyRows, PostgreSQL's typed COPY: each kind of value comes back as written, and a row of the
// wrong shape or a refused one leaves nothing of the call.
TEST_F(BulkInsertTest, TypedCopyRowsComeBackAsWrittenAndAWrongRowLeavesNothing)
{
    if (!onPostgres()) {
        EXPECT_THROW(db().copyRows("bulk_probe", kProbeColumns, [](CopyRow&) { return false; }), std::logic_error);
        return;
    }
    const QStringList texts{"", "物业管理费（住宅）", "C:\\dir\\N\ttab\nline\r\nend\\", "\\N"};
    int at = 0;
    // The callback fills one row per call and ends the stream by returning false with the row
    // untouched. The result is the number of rows written, here 4.
    EXPECT_EQ(db().copyRows("bulk_probe", kProbeColumns, [&](CopyRow& row) {
        if (at == texts.size()) return false;
        // textOrNull stores empty text as null, which the isEmpty() comparison below expects;
        // insertRows keeps the two apart.
        row.number(at + 1).textOrNull(texts[at]).number(-at);
        if (at % 2) row.utf8("1.2500");
        else row.null();
        ++at;
        return true;
    }), texts.size());
    const Rows read = db().query("SELECT t, n, m FROM bulk_probe ORDER BY id");
    ASSERT_EQ(read.size(), size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[size_t(i)].value("t").isNull(), texts[i].isEmpty());
        EXPECT_EQ(read[size_t(i)].text("t"), texts[i]);
        EXPECT_EQ(read[size_t(i)].toInt("n"), -int(i));
        EXPECT_EQ(Money::fromVariant(read[size_t(i)].value("m")), i % 2 ? std::optional(Money::fromRaw(12500)) : std::nullopt);
    }

    exec("DELETE FROM bulk_probe");
    for (const auto& c : badRows<CopyRow>()) {
        SCOPED_TRACE(c.what);
        int n = 0;
        const auto rows = [&](CopyRow& row) {
            if (++n > 20000) return false;
            // Row 10000 of 20000 is the bad one, so good rows have gone before it. The test opens
            // no transaction here: copyRows itself must leave the table empty.
            if (n == 10000) c.bad(row);
            else row.number(n).text("r").number(n).utf8("1.5");
            return true;
        };
        if (c.shape) EXPECT_THROW(db().copyRows("bulk_probe", kProbeColumns, rows), std::invalid_argument);
        else EXPECT_THROW(db().copyRows("bulk_probe", kProbeColumns, rows), DbError);
        EXPECT_EQ(probeRows(), 0);
    }
}

// bindRows, SQLite's counterpart: the same values come back as written, from full statements and a
// shorter last one; a row of the wrong shape or a refused one fails the call, and the caller's
// transaction keeps nothing of it.
TEST_F(BulkInsertTest, BoundRowsComeBackAsWrittenAndAWrongRowFailsTheCall)
{
    if (onPostgres()) {
        EXPECT_THROW(db().bindRows("bulk_probe", kProbeColumns, 0, 10, [](BoundRow&) {}), std::logic_error);
        return;
    }
    const QStringList texts{"", "物业管理费（住宅）", "C:\\dir\\N\ttab\nline\r\nend\\", "it's"};
    const qint64 before = db().statementsSent();
    int at = 0;
    // Ten rows at four per statement go out as 4 + 4 + 2, hence three statements. The callback
    // returns nothing, since the row count is given in advance.
    EXPECT_EQ(db().bindRows("bulk_probe", kProbeColumns, 10, 4, [&](BoundRow& row) {
        row.number(at + 1).textOrNull(texts[at % texts.size()]).number(-at);
        if (at % 2) row.utf8("1.2500");
        else row.null();
        ++at;
    }), 10);
    EXPECT_EQ(db().statementsSent() - before, 3);
    const Rows read = db().query("SELECT t, n, m, typeof(m) AS kind FROM bulk_probe ORDER BY id");
    ASSERT_EQ(read.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const QString& text = texts[i % texts.size()];
        EXPECT_EQ(read[size_t(i)].value("t").isNull(), text.isEmpty());
        EXPECT_EQ(read[size_t(i)].text("t"), text);
        EXPECT_EQ(read[size_t(i)].toInt("n"), -i);
        // Text bound to a money column is kept as the number it reads as.
        EXPECT_EQ(read[size_t(i)].text("kind"), i % 2 ? "real" : "null");
        EXPECT_EQ(Money::fromVariant(read[size_t(i)].value("m")), i % 2 ? std::optional(Money::fromRaw(12500)) : std::nullopt);
    }

    exec("DELETE FROM bulk_probe");
    for (const auto& c : badRows<BoundRow>()) {
        SCOPED_TRACE(c.what);
        int n = 0;
        const auto rows = [&](BoundRow& row) {
            // Row 1000 belongs to the fourth statement of 300 rows, 901 to 1200, so three full
            // ones precede it. The transaction around the call ends without a commit, and the
            // table is counted only after that.
            if (++n == 1000) c.bad(row);
            else row.number(n).text("r").number(n).utf8("1.5");
        };
        {
            Transaction t(db());
            if (c.shape) EXPECT_THROW(db().bindRows("bulk_probe", kProbeColumns, 2000, 300, rows), std::invalid_argument);
            else EXPECT_THROW(db().bindRows("bulk_probe", kProbeColumns, 2000, 300, rows), DbError);
        }
        EXPECT_EQ(probeRows(), 0);
    }
}

TEST_F(BulkInsertTest, NamesAndShapesAreCheckedBeforeAnythingIsWritten)
{
    // A column name cannot be bound like a value and has to stand in the SQL text, so anything but
    // a plain name is refused.
    EXPECT_THROW(db().insertRows("bulk_probe", {"id", "t; DROP TABLE bulk_probe"}, {{1, "x"}}), std::invalid_argument);
    EXPECT_THROW(db().insertRows("bulk_probe", kProbeColumns, {{1, "x", 1, QVariant()}, {2, "short"}}),
                 std::invalid_argument);
    // The first row of the second call was well formed. With no transaction around the calls, a
    // count of 0 shows that it was not written before its short neighbour was noticed.
    EXPECT_EQ(probeRows(), 0);
}

} // namespace
