// An upgrade whose step needs something of the stored rows: receipts repeating a book and number
// refuse the step that makes the pair unique, the connecting box lists them, and the database
// stays as it was until they are resolved.
#include "DbFixture.h"

#include "platform/db/Schema.h"
#include "SchemaScriptsBefore.h"
#include "shell/SchemaScripts.h"

namespace {

constexpr int kUniqueReceiptStep = 180;

} // namespace

class SchemaStepCheckTest : public DbFixture {};

TEST_F(SchemaStepCheckTest, RepeatedReceiptPairsRefuseTheUpgradeUntilResolved)
{
    const QString older = emptyDatabase("older");
    {
        auto conn = Db::open(older);
        upgradeSchema(*conn, scriptsBefore(kUniqueReceiptStep));
        // RK1 0001 twice and 0002 three times; 0003 and RK2 0001 once each.
        conn->exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '0002'), ('RK1', '0001'), ('RK1', '0002'),"
                   " ('RK1', '0003'), ('RK2', '0001'), ('RK1', '0001'), ('RK1', '0002')");
    }

    gConnectionString = older;
    EXPECT_FALSE(OpenConnection());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "错误信息：票据中下列票据簿和票据编号重复，数据库未升级：\nRK1 0001 2\nRK1 0002 3");
    {
        auto conn = Db::open(older);
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM schema_version WHERE version >= ?", {kUniqueReceiptStep}).toInt(), 0);
        EXPECT_FALSE(conn->columnNames("SELECT * FROM 票据 WHERE 1 = 0").contains("管理处"));
        EXPECT_FALSE(conn->columnNames("SELECT * FROM 票据类型 WHERE 1 = 0").contains("行数"));
        EXPECT_EQ(conn->scalar("SELECT count(*) FROM 票据").toInt(), 7);
        // The administrator keeps the first row of each pair.
        conn->exec("DELETE FROM 票据 WHERE ID NOT IN (SELECT MIN(ID) FROM 票据 GROUP BY 入库单编号, 票据编号)");
    }

    messages_.clear();
    ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version WHERE version = ?", {kUniqueReceiptStep}).toInt(), 1);
    EXPECT_TRUE(db().columnNames("SELECT * FROM 票据 WHERE 1 = 0").contains("管理处"));
    EXPECT_EQ(upgradeSchema(db(), shellSchemaScripts()), 0);
    try {
        db().exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', '0003')");
        ADD_FAILURE() << "a second receipt of RK1 0003 was stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.uniqueViolation()) << e.what();
    }
}

TEST_F(SchemaStepCheckTest, ACheckListsTwentyPairsAtMost)
{
    const QString older = emptyDatabase("older");
    auto conn = Db::open(older);
    upgradeSchema(*conn, scriptsBefore(kUniqueReceiptStep));
    for (int i = 0; i < 25; ++i)
        conn->exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('RK1', ?), ('RK1', ?)",
                   {QString::number(i), QString::number(i)});
    try {
        upgradeSchema(*conn, shellSchemaScripts());
        ADD_FAILURE() << "the upgrade went through";
    } catch (const SchemaStepRefused& e) {
        EXPECT_EQ(e.description().split('\n').size(), 1 + 20);
    }
}
