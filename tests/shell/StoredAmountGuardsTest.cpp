// A money column holds numbers only, on either engine: SQLite refuses text that is not a number as
// PostgreSQL does, so a report's SQL sum and a read row by row can never disagree about it. A
// database that already holds such text is not upgraded until it is corrected.
#include "DbFixture.h"
#include "platform/Money.h"

#include "platform/db/Amounts.h"
#include "platform/db/Schema.h"
#include "SchemaScriptsBefore.h"
#include "shell/SchemaScripts.h"

namespace {

constexpr int kGuardStep = 537;

constexpr int kNaNGuardStep = 540;

// A database of a program that had no guards.
void dropAmountGuards(Db& db)
{
    if (db.engine() == Db::Engine::PostgreSQL) {
        for (const Row& r : db.query("SELECT conrelid::regclass::text FROM pg_constraint WHERE conname = 'amount_guard'"))
            db.exec("ALTER TABLE " + r.text(0) + " DROP CONSTRAINT amount_guard");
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

class StoredAmountGuardsTest : public DbFixture {};

TEST_F(StoredAmountGuardsTest, MoneyColumnsRefuseTextThatIsNoNumber)
{
    const qint64 line = db().insert("INSERT INTO 装修收款 (装修ID, 金额) VALUES (1, 5)", {});
    const struct {
        QVariant stored;
        std::optional<Money> read;   // nullopt: refused
    } cases[] = {
        {"12,50", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"12.50", Money::parse(u"12.5")},
        {" 7 ", Money::parse(u"7")},
        {Money::parse(u"-0.0001")->toVariant(), Money::parse(u"-0.0001")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        for (const bool insert : {true, false}) {
            try {
                const qint64 id = insert ? db().insert("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (2, ?)", {c.stored})
                                         : (exec("UPDATE 装修收款 SET 退款金额 = ? WHERE ID = ?", {c.stored, line}), line);
                const auto stored = db().scalar("SELECT 退款金额 FROM 装修收款 WHERE ID = ?", {id});
                EXPECT_EQ(OptionalAmount(stored, "装修收款", "退款金额"), c.read);
            } catch (const DbError& e) {
                EXPECT_FALSE(c.read) << e.what();
                // PostgreSQL's own refusal names the type; SQLite's names the column.
                if (!onPostgres()) EXPECT_TRUE(e.description().contains("装修收款.退款金额 的值不是金额")) << e.what();
            }
        }
    }
    // Blank text is no amount on SQLite, as Amounts.h reads it; a change of another column passes.
    if (!onPostgres()) exec("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (3, '')");
    exec("UPDATE 装修收款 SET 备注 = 'x' WHERE ID = ?", {line});
}

TEST_F(StoredAmountGuardsTest, StoredTextThatIsNoNumberRefusesTheUpgradeUntilCorrected)
{
    if (onPostgres()) GTEST_SKIP() << "a NUMERIC column of PostgreSQL holds numbers only";
    const QString older = emptyDatabase("older");
    {
        auto conn = Db::open(older);
        upgradeSchema(*conn, scriptsBefore(kGuardStep));
        dropAmountGuards(*conn);
        conn->exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', '0001', '12,50', 1), ('RK1', '0002', 3, ' ')");
        conn->exec("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, 'abc')");
    }

    gConnectionString = older;
    EXPECT_FALSE(OpenConnection());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "错误信息：下列金额不是数字，数据库未升级：\n"
                                         "票据.金额 的值“12,50”不是金额（ID 1）\n"
                                         "装修收款.退款金额 的值“abc”不是金额（ID 1）");
    {
        auto conn = Db::open(older);
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 0);
        conn->exec("UPDATE 票据 SET 金额 = 12.5 WHERE ID = 1");
        conn->exec("UPDATE 装修收款 SET 退款金额 = NULL WHERE ID = 1");
    }

    messages_.clear();
    ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 1);
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = 'x' WHERE ID = 2"), DbError);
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

TEST_F(StoredAmountGuardsTest, StoredNaNRefusesTheUpgradeUntilCorrected)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite stores 'NaN' as text, which the text guards refuse";
    const QString older = emptyDatabase("older");
    {
        auto conn = Db::open(older);
        upgradeSchema(*conn, scriptsBefore(kNaNGuardStep));
        dropAmountGuards(*conn);
        conn->exec("INSERT INTO 票据 (入库单编号, 票据编号, 金额, 税额) VALUES ('RK1', '0001', 'NaN', 1), ('RK1', '0002', 3, 'NaN')");
        conn->exec("INSERT INTO 装修收款 (装修ID, 退款金额) VALUES (1, 'NaN')");
    }

    gConnectionString = older;
    EXPECT_FALSE(OpenConnection());
    ASSERT_EQ(messages_.shown().size(), 1u);
    // The key as PostgreSQL's catalogue names it.
    EXPECT_EQ(messages_.shown()[0].text, "错误信息：下列金额不是数字，数据库未升级：\n"
                                         "票据.金额 的值“NaN”不是金额（id 1）\n"
                                         "票据.税额 的值“NaN”不是金额（id 2）\n"
                                         "装修收款.退款金额 的值“NaN”不是金额（id 1）");
    {
        auto conn = Db::open(older);
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 0);
        conn->exec("UPDATE 票据 SET 金额 = 12.5 WHERE ID = 1");
        conn->exec("UPDATE 票据 SET 税额 = 0 WHERE ID = 2");
        conn->exec("UPDATE 装修收款 SET 退款金额 = NULL WHERE ID = 1");
    }

    messages_.clear();
    ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version WHERE version = ?", {latestStep()}).toInt(), 1);
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = 'NaN' WHERE ID = 2"), DbError);
}
