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

// A database of a program that had no guards.
void dropAmountGuards(Db& db)
{
    for (const Row& r : db.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'amount_guard_%'"))
        db.exec("DROP TRIGGER \"" + r.text(0) + "\"");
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
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version = ?", {kGuardStep}).toInt(), 0);
        conn->exec("UPDATE 票据 SET 金额 = 12.5 WHERE ID = 1");
        conn->exec("UPDATE 装修收款 SET 退款金额 = NULL WHERE ID = 1");
    }

    messages_.clear();
    ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version WHERE version = ?", {kGuardStep}).toInt(), 1);
    EXPECT_THROW(exec("UPDATE 票据 SET 税额 = 'x' WHERE ID = 2"), DbError);
}

TEST_F(StoredAmountGuardsTest, ALaterColumnIsGuardedAndItsRowsChecked)
{
    if (onPostgres()) GTEST_SKIP() << "a NUMERIC column of PostgreSQL holds numbers only";
    exec("ALTER TABLE 装修收款 ADD COLUMN 折扣 NUMERIC(18,4)");
    exec("INSERT INTO 装修收款 (装修ID, 折扣) VALUES (1, 'abc')");
    std::vector<SchemaScript> later{{9999, "9999_later.sql", "SELECT 1", {}}};
    try {
        upgradeSchema(db(), later);
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        EXPECT_TRUE(e.description().endsWith("装修收款.折扣 的值“abc”不是金额（ID 1）")) << e.what();
    }
    exec("DELETE FROM 装修收款");
    EXPECT_EQ(upgradeSchema(db(), later), 1);
    EXPECT_THROW(exec("INSERT INTO 装修收款 (装修ID, 折扣) VALUES (1, 'abc')"), DbError);
}
