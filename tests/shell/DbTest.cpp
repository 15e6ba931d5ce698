#include "DbFixture.h"

#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

TEST(ConnectionString, FieldsSurviveQuotingRoundTrip)
{
    const QStringList values = {"plain", "pa;ss", "it's", "say \"hi\"", "both ' and \"", " padded ", ""};
    for (const QString& v : values) {
        ConnectionString cs;
        cs.set("Provider", "PostgreSQL");
        cs.set("Password", v);
        cs.set("User ID", "u");
        const ConnectionString back = ConnectionString::parse(cs.toString());
        EXPECT_EQ(back.value("password"), v) << cs.toString().toStdString();
        EXPECT_EQ(back.value("User ID"), "u");
    }
}

TEST(ConnectionString, ReadsTheOriginalForm)
{
    const auto cs = ConnectionString::parse(
        "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=False;User ID=sa;Initial Catalog='wy db';Data Source='srv,1433'");
    EXPECT_EQ(cs.value("Initial Catalog"), "wy db");
    EXPECT_EQ(cs.value("Data Source"), "srv,1433");
    EXPECT_EQ(cs.engine(), ConnectionString::Engine::Unknown);
    EXPECT_EQ(ConnectionString::parse("provider=sqlite;data source=x").engine(), ConnectionString::Engine::SQLite);
}

TEST(ConnectionString, ACommandLineWithoutPasswordTakesTheStoredOneForTheSameLoginOnly)
{
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("user.ini"));
    SaveSetting("DBConfig", "Provider", "PostgreSQL");
    SaveSetting("DBConfig", "Svr", "db.example,5432");
    SaveSetting("DBConfig", "UID", "wy");
    SaveSetting("DBConfig", "PWD", "stored;pw");
    const QString base = "Provider=PostgreSQL;Data Source=db.example,5432;Initial Catalog=wy;User ID=";
    const struct { QString given; QString password; } cases[] = {
        {base + "wy", "stored;pw"},
        {base + "wy;Password=", "stored;pw"},
        {base + "wy;Password=typed", "typed"},
        {base + "other", ""},   // libpq's password file answers for another login
        {"Provider=PostgreSQL;Data Source=elsewhere;User ID=wy", ""},
        {"Provider=SQLite;Data Source=db.example,5432;User ID=wy", ""},
    };
    for (const auto& k : cases) {
        const ConnectionString cs = ConnectionString::parse(WithStoredPassword(k.given));
        EXPECT_EQ(cs.value("Password"), k.password) << k.given.toStdString();
        EXPECT_EQ(cs.value("User ID"), ConnectionString::parse(k.given).value("User ID"));
    }
    setUserSettingsFile(QString());
}

TEST(SqlStatements, SplitOutsideQuotesAndComments)
{
    const QStringList s = splitSqlStatements("INSERT INTO t VALUES ('a;b'); -- note; here\nSELECT 1;\n\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "INSERT INTO t VALUES ('a;b')");
    EXPECT_EQ(s[1], "SELECT 1");
}

class DbTest : public DbFixture {};

TEST_F(DbTest, BoundParametersKeepTextAndNulls)
{
    runScript(db(), "CREATE TABLE 试验 (ID KEY_ID, 名称 VARCHAR(50), 金额 NUMERIC(18,4))");
    const qint64 first = db().insert("INSERT INTO 试验 (名称, 金额) VALUES (?, ?)", {"O'Brien; DROP TABLE 试验", "12.3400"});
    const qint64 second = db().insert("INSERT INTO 试验 (名称, 金额) VALUES (?, ?)", {QVariant(), "0.0001"});
    EXPECT_EQ(second, first + 1);
    const Rows rows = db().query("SELECT 名称, 金额 FROM 试验 ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("名称"), "O'Brien; DROP TABLE 试验");
    EXPECT_TRUE(rows[1].isNull("名称"));
    EXPECT_EQ(rows[1].text("名称"), "");
    // PostgreSQL hands decimals back as exact text; SQLite as its nearest double.
    if (onPostgres()) EXPECT_EQ(rows[0].text("金额"), "12.3400");
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNests)
{
    exec("CREATE TABLE t (v INTEGER)");
    {
        Transaction t(db());
        exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        Transaction outer(db());
        exec("INSERT INTO t VALUES (1)");
        {
            Transaction inner(db());
            exec("INSERT INTO t VALUES (2)");
        }
        {
            Transaction inner(db());
            exec("INSERT INTO t VALUES (3)");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(db().scalar("SELECT sum(v) FROM t").toInt(), 4);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(DbTest, WorkTablesExistAndDropByCheckedName)
{
    EXPECT_TRUE(db().tableExists("员工档案"));
    EXPECT_TRUE(db().tableExists("groupprivilege"));
    exec("CREATE TABLE tmp_统计_1001 AS SELECT 工号 FROM 员工档案");
    EXPECT_TRUE(db().tableExists("tmp_统计_1001"));
    db().dropTableIfExists("tmp_统计_1001");
    db().dropTableIfExists("tmp_统计_1001");
    EXPECT_FALSE(db().tableExists("tmp_统计_1001"));
    EXPECT_THROW(db().dropTableIfExists("x; DROP TABLE 员工档案"), std::invalid_argument);
    EXPECT_TRUE(db().tableExists("员工档案"));
}

TEST_F(DbTest, ErrorsCarryNumbersAndALostConnectionIsTheReopenNumber)
{
    try {
        db().query("SELECT nosuchcolumn FROM 员工档案");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), DbError::kStatementFailure);
        EXPECT_FALSE(e.connectionLost());
    }
    if (onPostgres()) {
        // The server ends this session, as after a network failure.
        try { db().exec("SELECT pg_terminate_backend(pg_backend_pid())"); } catch (const DbError&) {}
    } else {
        db().handle().close();
    }
    try {
        db().query("SELECT 1");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), DbError::kUnspecifiedFailure);
    }
    ReopenConnection();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 员工档案").toInt(), 0);
}

TEST_F(DbTest, SchemaUpgradeAppliesEachScriptOnce)
{
    const int before = db().scalar("SELECT count(*) FROM schema_version").toInt();
    EXPECT_GT(before, 0);
    std::vector<SchemaScript> scripts = {{9000, "9000_extra.sql", "CREATE TABLE 附加 (ID KEY_ID, 内容 BLOB);"}};
    EXPECT_EQ(upgradeSchema(db(), scripts), 1);
    EXPECT_EQ(upgradeSchema(db(), scripts), 0);
    EXPECT_TRUE(db().tableExists("附加"));
    // Opening again applies nothing new.
    ASSERT_TRUE(OpenConnection());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version").toInt(), before + 1);
}

TEST_F(DbTest, OpenConnectionReportsFailureWithoutThePassword)
{
    ConnectionString cs;
    cs.set("Provider", "PostgreSQL");
    cs.set("Data Source", "127.0.0.1,1");
    cs.set("User ID", "nobody");
    cs.set("Password", "geheim-123");
    gConnectionString = cs.toString();
    EXPECT_FALSE(OpenConnection());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误信息："));
    EXPECT_EQ(messages_.shown()[0].title, "信息文本");
    EXPECT_FALSE(messages_.shown()[0].text.contains("geheim"));
    EXPECT_THROW(db(), DbError);
}
