// A money column holds numbers only, on either engine: SQLite refuses text that is not a number as
// PostgreSQL does, so a report's SQL sum and a read row by row can never disagree about it. A
// database that already holds such text is not upgraded until it is corrected.
#include "DbFixture.h"
#include "platform/Money.h"

#include "platform/db/Amounts.h"
#include "platform/db/Schema.h"
#include "SchemaScriptsBefore.h"
#include "shell/SchemaScripts.h"

#include <functional>

namespace {

constexpr int kGuardStep = 537;

constexpr int kNaNGuardStep = 540;

constexpr int kFourDecimalBoundStep = 553;

constexpr int kRoundTripStep = 567;

// A database of a program that had no guards.
void dropAmountGuards(Db& db)
{
    if (db.engine() == Db::Engine::PostgreSQL) {
        for (const Row& r : db.query("SELECT conrelid::regclass::text, conname FROM pg_constraint"
                                     " WHERE conname IN ('amount_guard', 'amount_range', 'amount_bound')"))
            db.exec("ALTER TABLE " + r.text(0) + " DROP CONSTRAINT " + r.text(1));
        return;
    }
    for (const Row& r : db.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'amount_guard_%'"))
        db.exec("DROP TRIGGER \"" + r.text(0) + "\"");
}

struct MoneyColumn {
    QString table;
    QString column;
};

// Every money column of the schema, as the catalogue of each engine lists them.
std::vector<MoneyColumn> moneyColumns(Db& db)
{
    const QString sql = db.engine() == Db::Engine::PostgreSQL
        ? "SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
          " WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0"
          " AND NOT a.attisdropped AND format_type(a.atttypid, a.atttypmod) IN ('numeric(18,4)', 'numeric(18,2)')"
          " ORDER BY 1, 2"
        : "SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table'"
          " AND upper(replace(p.type, ' ', '')) IN ('NUMERIC(18,4)', 'NUMERIC(18,2)') ORDER BY 1, 2";
    std::vector<MoneyColumn> columns;
    for (const Row& r : db.query(sql)) columns.push_back({r.text(0), r.text(1)});
    return columns;
}

QString quoted(const QString& name) { return '"' + name + '"'; }

// The guards are brought up to date in the last script's transaction: a refusal leaves it pending.
int latestStep()
{
    int latest = 0;
    for (const SchemaScript& s : shellSchemaScripts()) latest = std::max(latest, s.version);
    return latest;
}

} // namespace

class StoredAmountGuardsTest : public DbFixture {
protected:
    // A database at the schema before `step`, its guards dropped and `plant` written into it: the
    // login refuses to upgrade it with `refusal`, leaving the last step pending, and upgrades it
    // once `correct` has put its values right.
    void refusedUntilCorrected(int step, const std::function<void(Db&)>& plant, const QString& refusal,
                               const std::function<void(Db&)>& correct)
    {
        const QString older = emptyDatabase("older");
        {
            auto conn = Db::open(older);
            upgradeSchema(*conn, scriptsBefore(step));
            dropAmountGuards(*conn);
            plant(*conn);
        }
        gConnectionString = older;
        EXPECT_FALSE(OpenConnection());
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, "错误信息：下列金额不是数字，数据库未升级：\n" + refusal);
        {
            auto conn = Db::open(older);
            EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 0);
            correct(*conn);
        }
        messages_.clear();
        ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
        EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 1);
    }
};

// Each money column takes what Amounts.h reads as the same amount and nothing else, on insert and
// on update. PostgreSQL brings more decimals to the column's scale as it stores them, so its rows
// and its sums still agree; SQLite would keep them, so it refuses them.
TEST_F(StoredAmountGuardsTest, MoneyColumnsRefuseWhatIsNoAmountOfTheirScale)
{
    const std::optional<Money> refused;
    const auto amount = [](const char16_t* text) { return Money::parse(text); };
    const struct {
        const char* column;   // 装修收款.退款金额 keeps four decimals, WYDJ.JE two
        QVariant stored;
        std::optional<Money> read, readOnPostgres;   // nullopt: refused
    } cases[] = {
        {"退款金额", "12,50", refused, refused},
        {"退款金额", "abc", refused, refused},
        {"退款金额", "1e", refused, refused},
        {"退款金额", "", refused, refused},
        {"退款金额", " \t", refused, refused},
        {"退款金额", QByteArray("abc"), refused, refused},
        {"退款金额", "1e400", refused, refused},    // an infinity on SQLite
        {"退款金额", "-1e400", refused, refused},
        {"退款金额", "1e300", refused, refused},
        {"退款金额", "99999999999999999999", refused, refused},
        // One bound on both engines, below which SQLite's double returns every amount exactly:
        // 12345678901234.5678 would read back there as 12345678901234.568.
        {"退款金额", "100000000000000", refused, refused},
        {"退款金额", "12345678901234.5678", refused, refused},
        {"退款金额", "99999999999999.9999", refused, refused},
        {"退款金额", "100000000000", refused, refused},
        {"退款金额", "-100000000000", refused, refused},
        {"退款金额", "99999999999.9999", amount(u"99999999999.9999"), amount(u"99999999999.9999")},
        {"退款金额", amount(u"-99999999999.9999")->toVariant(), amount(u"-99999999999.9999"), amount(u"-99999999999.9999")},
        {"退款金额", "12.34567", refused, amount(u"12.3457")},
        // Sixteen digits, which SQLite's fifteen-digit text of the double would round to four decimals.
        {"退款金额", "12345678901.23456", refused, amount(u"12345678901.2346")},
        {"退款金额", "-98765432109.87654", refused, amount(u"-98765432109.8765")},
        {"退款金额", "12345678901.2345", amount(u"12345678901.2345"), amount(u"12345678901.2345")},
        {"退款金额", "0.00001", refused, amount(u"0")},
        {"退款金额", "12.50", amount(u"12.5"), amount(u"12.5")},
        {"退款金额", " 7 ", amount(u"7"), amount(u"7")},
        {"退款金额", amount(u"-0.0001")->toVariant(), amount(u"-0.0001"), amount(u"-0.0001")},
        {"退款金额", amount(u"1234567.8901")->toVariant(), amount(u"1234567.8901"), amount(u"1234567.8901")},
        {"JE", "12.345", refused, amount(u"12.35")},
        {"JE", amount(u"-12.34")->toVariant(), amount(u"-12.34"), amount(u"-12.34")},
        {"JE", "922337203685477", amount(u"922337203685477"), amount(u"922337203685477")},
        {"JE", "922337203685478", refused, refused},   // beyond Money's range
    };
    const qint64 line = db().insert("INSERT INTO 装修收款 (装修ID, 金额) VALUES (1, 5)", {});
    const qint64 standard = db().insert("INSERT INTO WYDJ (ZH_ID, JE) VALUES (1, 5)", {});
    for (const auto& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        const QString table = column == "JE" ? "WYDJ" : "装修收款";
        const std::optional<Money> expected = onPostgres() ? c.readOnPostgres : c.read;
        SCOPED_TRACE((column + " " + c.stored.toString()).toStdString());
        for (const bool insert : {true, false}) {
            SCOPED_TRACE(insert ? "insert" : "update");
            const qint64 row = table == "WYDJ" ? standard : line;
            qint64 id = row;
            try {
                if (insert) id = db().insert("INSERT INTO " + table + " (" + column + ") VALUES (?)", {c.stored});
                else exec("UPDATE " + table + " SET " + column + " = ? WHERE ID = ?", {c.stored, row});
            } catch (const DbError& e) {
                EXPECT_FALSE(expected) << e.what();
                // PostgreSQL's own refusal names the type or the check; SQLite's names the column.
                if (!onPostgres()) { EXPECT_TRUE(e.description().contains(table + "." + column + " 的值不是金额")) << e.what(); }
                continue;
            }
            ASSERT_TRUE(expected) << "stored";
            EXPECT_EQ(OptionalAmount(db().scalar("SELECT " + column + " FROM " + table + " WHERE ID = ?", {id}), table, column), expected);
            // The engine's own sum reads the row as Amounts.h does.
            EXPECT_EQ(AmountOrZero(db().scalar("SELECT sum(" + column + ") FROM " + table + " WHERE ID = ?", {id}), table, column), *expected);
        }
    }
    // A change of another column passes.
    exec("UPDATE 装修收款 SET 备注 = 'x' WHERE ID = ?", {line});
}

TEST_F(StoredAmountGuardsTest, StoredValuesThatAreNoAmountRefuseTheUpgradeUntilCorrected)
{
    if (onPostgres()) GTEST_SKIP() << "a NUMERIC column of PostgreSQL holds numbers only";
    const QStringList stored = {"12,50", " ", "1e400", "1e300", "99999999999999999999", "12.34567"};
    const auto plant = [&](Db& conn) {
        for (const QString& value : stored)
            conn.exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', ?, ?, 1)", {value, value});
        conn.exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', 'blob', 3, X'616263')");
        conn.exec("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, 'abc')");
        conn.exec("INSERT INTO WYDJ (ZH_ID, JE) VALUES (1, 12.345)");
        conn.exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', 'fine', 12.3456, -0.5)");
    };
    // As SQLite keeps each: '1e400' as an infinity, the long number as a double, a blob as its bytes.
    refusedUntilCorrected(kGuardStep, plant,
                          "WYDJ.JE 的值“12.345”不是金额（ID 1）\n"
                          "票据.金额 的值“12,50”不是金额（ID 1）\n"
                          "票据.金额 的值“ ”不是金额（ID 2）\n"
                          "票据.金额 的值“inf”不是金额（ID 3）\n"
                          "票据.金额 的值“1e+300”不是金额（ID 4）\n"
                          "票据.金额 的值“1e+20”不是金额（ID 5）\n"
                          "票据.金额 的值“12.34567”不是金额（ID 6）\n"
                          "票据.税额 的值“X'616263'”不是金额（ID 7）\n"
                          "装修收款.退款金额 的值“abc”不是金额（ID 1）",
                          [](Db& conn) {
                              conn.exec("UPDATE 票据 SET 金额 = 12.5 WHERE ID <= 6");
                              conn.exec("UPDATE 票据 SET 税额 = NULL WHERE ID = 7");
                              conn.exec("UPDATE 装修收款 SET 退款金额 = NULL WHERE ID = 1");
                              conn.exec("UPDATE WYDJ SET JE = 12.35 WHERE ID = 1");
                          });
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = 'x' WHERE ID = 2"), DbError);
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = '1e400' WHERE ID = 2"), DbError);
}

TEST_F(StoredAmountGuardsTest, ALaterColumnIsGuardedAndItsRowsChecked)
{
    // What each engine's NUMERIC keeps that is no amount.
    const QString stored = onPostgres() ? "NaN" : "abc";
    exec("ALTER TABLE 装修收款 ADD COLUMN 折扣 NUMERIC(18,4)");
    exec("INSERT INTO 装修收款 (装修ID, 折扣) VALUES (1, ?)", {stored});
    std::vector<SchemaScript> later{{9999, "9999_later.sql", "SELECT 1", {}}};
    try {
        upgradeSchema(db(), later);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        // Named as each engine's catalogue names the key (PostgreSQL folds unquoted names).
        const QString key = onPostgres() ? "id" : "ID";
        EXPECT_TRUE(e.description().endsWith("装修收款.折扣 的值“" + stored + "”不是金额（" + key + " 1）")) << e.what();
    }
    exec("DELETE FROM 装修收款");
    EXPECT_EQ(upgradeSchema(db(), later), 1);
    EXPECT_THROW(exec("INSERT INTO 装修收款 (装修ID, 折扣) VALUES (1, ?)", {stored}), DbError);
    // The other money columns of the table keep their guard.
    EXPECT_THROW(exec("INSERT INTO 装修收款 (装修ID, 金额) VALUES (1, ?)", {stored}), DbError);
}

// 'NaN' is a value of PostgreSQL's NUMERIC, and every sum over it is NaN: no money column takes it,
// on either engine. PostgreSQL checks a row's NOT NULL columns before its checks, so there each
// column is tried on an empty copy of its table that keeps the checks and drops NOT NULL.
TEST_F(StoredAmountGuardsTest, NaNIsRefusedInEveryMoneyColumn)
{
    const std::vector<MoneyColumn> money = moneyColumns(db());
    ASSERT_GT(money.size(), 100u);
    for (const MoneyColumn& c : money) {
        SCOPED_TRACE((c.table + '.' + c.column).toStdString());
        const QString nan = "INSERT INTO %1 (" + quoted(c.column) + ") VALUES ('NaN')";
        if (!onPostgres()) {
            try {
                exec(nan.arg(quoted(c.table)));
                ADD_FAILURE() << "NaN was stored";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.description().contains(c.table + '.' + c.column + " 的值不是金额")) << e.what();
            }
            continue;
        }
        Transaction probe(db());
        exec("CREATE TEMP TABLE amount_probe (LIKE " + quoted(c.table) + " INCLUDING CONSTRAINTS) ON COMMIT DROP");
        for (const Row& r : db().query("SELECT attname FROM pg_attribute WHERE attrelid = 'amount_probe'::regclass"
                                       " AND attnum > 0 AND attnotnull"))
            exec("ALTER TABLE amount_probe ALTER COLUMN " + quoted(r.text(0)) + " DROP NOT NULL");
        exec("INSERT INTO amount_probe (" + quoted(c.column) + ") VALUES (12.5)");
        try {
            exec(nan.arg("amount_probe"));
            ADD_FAILURE() << "NaN was stored";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("amount_guard")) << e.what();
        }
    }
    // The stored forms themselves: a receipt written with NaN, a receivable changed to it.
    EXPECT_THROW(exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额) VALUES ('RK1', '0001', ?)", {"NaN"}), DbError);
    const qint64 line = db().insert("INSERT INTO 装修收款 (装修ID, 金额) VALUES (1, 5)", {});
    EXPECT_THROW(exec("UPDATE 装修收款 SET 金额 = 'NaN' WHERE ID = ?", {line}), DbError);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 票据 WHERE 金额 IS NOT NULL").toInt(), 0);
}

TEST_F(StoredAmountGuardsTest, StoredNaNOrAmountsBeyondRangeRefuseTheUpgradeUntilCorrected)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite's triggers refuse both: the test above";
    // The key as PostgreSQL's catalogue names it.
    refusedUntilCorrected(
        kNaNGuardStep,
        [](Db& conn) {
            conn.exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', '0001', 'NaN', 1), ('RK1', '0002', 3, 'NaN')");
            conn.exec("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, 'NaN')");
            conn.exec("INSERT INTO WYDJ (ZH_ID, JE) VALUES (1, 1000000000000000)");   // beyond Money's range
        },
        "wydj.je 的值“1000000000000000.00”不是金额（id 1）\n"
        "票据.金额 的值“NaN”不是金额（id 1）\n"
        "票据.税额 的值“NaN”不是金额（id 2）\n"
        "装修收款.退款金额 的值“NaN”不是金额（id 1）",
        [](Db& conn) {
            conn.exec("UPDATE 票据 SET 金额 = 12.5 WHERE ID = 1");
            conn.exec("UPDATE 票据 SET 税额 = 0 WHERE ID = 2");
            conn.exec("UPDATE 装修收款 SET 退款金额 = NULL WHERE ID = 1");
            conn.exec("UPDATE WYDJ SET JE = 922337203685477.58 WHERE ID = 1");
        });
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = 'NaN' WHERE ID = 2"), DbError);
    EXPECT_THROW(exec("UPDATE WYDJ SET JE = 922337203685477.59 WHERE ID = 1"), DbError);
}

// Four-decimal amounts at or beyond 10^11, which SQLite may not return exactly, were taken before
// the bound: such a database is not upgraded until they are corrected, on either engine.
TEST_F(StoredAmountGuardsTest, FourDecimalAmountsBeyondTheBoundRefuseTheUpgradeUntilCorrected)
{
    // As each engine keeps and names them.
    refusedUntilCorrected(
        kFourDecimalBoundStep,
        [](Db& conn) {
            for (const char* value : {"12345678901234", "-100000000000", "99999999999.9999"})
                conn.exec(QStringLiteral("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, %1)").arg(value));
        },
        onPostgres() ? "装修收款.退款金额 的值“12345678901234.0000”不是金额（id 1）\n"
                       "装修收款.退款金额 的值“-100000000000.0000”不是金额（id 2）"
                     : "装修收款.退款金额 的值“12345678901234”不是金额（ID 1）\n"
                       "装修收款.退款金额 的值“-100000000000”不是金额（ID 2）",
        [](Db& conn) {
            conn.exec("UPDATE 装修收款 SET 退款金额 = 1234567890.1234 WHERE ID = 1");
            conn.exec("UPDATE 装修收款 SET 退款金额 = -99999999999.9999 WHERE ID = 2");
        });
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 退款金额 FROM 装修收款 WHERE ID = 3")), Money::parse(u"99999999999.9999"));
    EXPECT_THROW(exec("UPDATE 装修收款 SET 退款金额 = 100000000000 WHERE ID = 3"), DbError);
}

// Five decimals between 10^10 and 10^11, which SQLite's fifteen-digit text hid, were taken before
// the round-trip check: such a database is not upgraded until they are corrected.
TEST_F(StoredAmountGuardsTest, FiveDecimalsHiddenByFifteenDigitsRefuseTheUpgradeUntilCorrected)
{
    if (onPostgres()) GTEST_SKIP() << "PostgreSQL's NUMERIC(18,4) rounds them as it stores them";
    refusedUntilCorrected(
        kRoundTripStep,
        [](Db& conn) {
            for (const char* value : {"12345678901.23456", "12345678901.2345"})
                conn.exec(QStringLiteral("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, %1)").arg(value));
        },
        "装修收款.退款金额 的值“12345678901.23456”不是金额（ID 1）",
        [](Db& conn) { conn.exec("UPDATE 装修收款 SET 退款金额 = 12345678901.2346 WHERE ID = 1"); });
    EXPECT_EQ(Money::fromVariant(db().scalar("SELECT 退款金额 FROM 装修收款 WHERE ID = 2")), Money::parse(u"12345678901.2345"));
}
