/*
 * Checks connection strings and SQL splitting on their own, then the database layer through the
 * connection the fixture gives, on SQLite or PostgreSQL as onPostgres() tells. Most of the reader
 * tests follow one path: db().read() sends a statement, next() steps its rows, and the test then
 * disturbs the connection by running other statements, ending the transaction, cancelling or
 * closing. The closing tests concern the program-wide connection, which is opened, closed and
 * re-opened through gConnectionString, with the fixture's messages_ keeping the boxes shown. Where
 * the engines differ, a test skips one of them or picks its SQL by engine.
 */
#include "DbFixture.h"
#include "DbDriver.h"

#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/EngineInterrupt.h"
#include "platform/db/PgNative.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

TEST(ConnectionString, FieldsSurviveQuotingRoundTrip)
{
    // Each value would break a plain join on semicolons and equals signs: a separator, either
    // quote, both quotes at once, outer blanks that a trimming parser would drop, and no text at
    // all.
    const QStringList values = {"plain", "pa;ss", "it's", "say \"hi\"", "both ' and \"", " padded ", ""};
    for (const QString& v : values) {
        ConnectionString cs;
        cs.set("Provider", "PostgreSQL");
        cs.set("Password", v);
        cs.set("User ID", "u");
        const ConnectionString back = ConnectionString::parse(cs.toString());
        // The key was set as "Password" and is asked for as "password", so this also holds key
        // lookup to ignoring case.
        EXPECT_EQ(back.value("password"), v) << cs.toString().toStdString();
        EXPECT_EQ(back.value("User ID"), "u");
    }
}

TEST(ConnectionString, ReadsTheOriginalForm)
{
    // Covers values with blanks left unquoted, and quoted ones whose blank or comma is part of the
    // value. A provider the program has no engine for parses all the same and gives
    // Engine::Unknown instead of an error.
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
    // Points the settings at a file of this test's own, so that SaveSetting below does not write
    // into the settings of whoever runs the tests.
    setUserSettingsFile(dir.filePath("user.ini"));
    SaveSetting("DBConfig", "Provider", "PostgreSQL");
    SaveSetting("DBConfig", "Svr", "db.example,5432");
    SaveSetting("DBConfig", "UID", "wy");
    // The semicolon makes the stored password need quoting when it is put into the connection
    // string; joined on as it is, it would be read back as "stored".
    SaveSetting("DBConfig", "PWD", "stored;pw");
    const QString base = "Provider=PostgreSQL;Data Source=db.example,5432;Initial Catalog=wy;User ID=";
    // The stored password is used only when provider, server and user all match what was saved. An
    // empty Password= counts as none given, and a typed one wins. The last three cases each change
    // one of the three, user, server, then provider, and get no password.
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
        // Filling in the password must leave the login name as it was given.
        EXPECT_EQ(cs.value("User ID"), ConnectionString::parse(k.given).value("User ID"));
    }
    // The temporary directory goes when the test ends, so the settings must not go on pointing
    // into it.
    setUserSettingsFile(QString());
}

TEST(SqlStatements, SplitOutsideQuotesAndComments)
{
    // Three semicolons here end no statement of their own: the one in the literal, the one in the
    // comment, and the last, after which only blank lines follow. The comment itself is dropped,
    // so the second statement is just SELECT 1.
    const QStringList s = splitSqlStatements("INSERT INTO t VALUES ('a;b'); -- note; here\nSELECT 1;\n\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "INSERT INTO t VALUES ('a;b')");
    EXPECT_EQ(s[1], "SELECT 1");
    // A PostgreSQL function's body and an SQLite trigger's keep their own semicolons.
    const QStringList bodies = splitSqlStatements(
        "POSTGRESQL: CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;\n"
        "SQLITE: CREATE TRIGGER t1 BEFORE DELETE ON t BEGIN SELECT 1; SELECT 'end;'; END;\n"
        "POSTGRESQL: CREATE TRIGGER t2 BEFORE DELETE ON t FOR EACH ROW EXECUTE FUNCTION f();\nSELECT 2");
    // The engine prefix stays on its statement for a later step to read. In the trigger, neither
    // the semicolon after SELECT 1 nor the 'end;' inside a literal closes the body; only the real
    // END does. The last statement has no semicolon and is still returned.
    ASSERT_EQ(bodies.size(), 4);
    EXPECT_EQ(bodies[0], "POSTGRESQL: CREATE FUNCTION f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$");
    EXPECT_EQ(bodies[1], "SQLITE: CREATE TRIGGER t1 BEFORE DELETE ON t BEGIN SELECT 1; SELECT 'end;'; END");
    EXPECT_EQ(bodies[2], "POSTGRESQL: CREATE TRIGGER t2 BEFORE DELETE ON t FOR EACH ROW EXECUTE FUNCTION f()");
    EXPECT_EQ(bodies[3], "SELECT 2");
}

class DbTest : public DbFixture {};

TEST_F(DbTest, BoundParametersKeepTextAndNulls)
{
    runScript(db(), "CREATE TABLE 试验 (ID KEY_ID, 名称 VARCHAR(50), 金额 NUMERIC(18,4))");
    const qint64 first = db().insert("INSERT INTO 试验 (名称, 金额) VALUES (?, ?)", {"O'Brien; DROP TABLE 试验", "12.3400"});
    const qint64 second = db().insert("INSERT INTO 试验 (名称, 金额) VALUES (?, ?)", {QVariant(), "0.0001"});
    // insert() returns the key the engine gave the new row, so two inserts in a row on a fresh
    // table differ by one.
    EXPECT_EQ(second, first + 1);
    const Rows rows = db().query("SELECT 名称, 金额 FROM 试验 ORDER BY ID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("名称"), "O'Brien; DROP TABLE 试验");
    // text() gives "" for Null, so a caller who must tell Null from empty text has to ask
    // isNull().
    EXPECT_TRUE(rows[1].isNull("名称"));
    EXPECT_EQ(rows[1].text("名称"), "");
    // PostgreSQL hands decimals back as exact text; SQLite as its nearest double.
    if (onPostgres()) { EXPECT_EQ(rows[0].text("金额"), "12.3400"); }
}

TEST_F(DbTest, RowsFindTheirColumnsByNameWithoutRegardToCaseFirstOfEqualNamesWinning)
{
    exec("CREATE TABLE 试验 (ZH_ID INTEGER, 名称 VARCHAR(50))");
    exec("INSERT INTO 试验 VALUES (7, '甲'), (8, NULL)");
    const QString sql = "SELECT t.ZH_ID, t.名称, 1 AS dup, 2 AS dup FROM 试验 t ORDER BY t.ZH_ID";
    const Rows rows = db().query(sql);
    ASSERT_EQ(rows.size(), 2u);
    // Two columns are both named dup, holding 1 and 2; asking for "DUP" must give 1 on both rows.
    // The lower and mixed case spellings of ZH_ID must all find the one column.
    const struct { QString column; QVariant first; QVariant second; } cases[] = {
        {"ZH_ID", 7, 8}, {"zh_id", 7, 8}, {"Zh_Id", 7, 8}, {"名称", "甲", QVariant()}, {"DUP", 1, 1},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(rows[0].value(k.column).toString(), k.first.toString()) << k.column.toStdString();
        EXPECT_EQ(rows[1].value(k.column).toString(), k.second.toString()) << k.column.toStdString();
        EXPECT_EQ(rows[1].isNull(k.column), k.second.isNull()) << k.column.toStdString();
    }
    EXPECT_EQ(rows[1].text("名称"), "");
    EXPECT_EQ(rows[0].toLongLong("zh_id"), 7);
    // The second dup cannot be reached by name but still counts as a column, and is read by its
    // index.
    EXPECT_EQ(rows[0].count(), 4);
    EXPECT_EQ(rows[0].columnName(1).toLower(), "名称");
    // An index past the end gives an invalid value, while an unknown name throws: a misspelt
    // column must not pass for a Null.
    EXPECT_FALSE(rows[0].value(4).isValid()) << "past the last column";
    EXPECT_THROW(rows[0].value("missing"), DbError);
    EXPECT_THROW(rows[0].text("missing"), DbError);

    // Read forward without keeping rows: the same values, a row taken out stands alone.
    ResultReader result = db().read(sql);
    ASSERT_EQ(result.count(), 4);
    ASSERT_TRUE(result.next());
    // row() is taken before the reader moves on. After two more next() calls it must still hold 7,
    // so it cannot be a view of the reader's current row.
    const Row first = result.row();
    EXPECT_EQ(result.text(1), "甲");
    ASSERT_TRUE(result.next());
    EXPECT_EQ(result.text(1), "");
    EXPECT_FALSE(result.next());
    EXPECT_EQ(first.toInt("ZH_ID"), 7);
    EXPECT_EQ(db().queryOne(sql)->text("名称"), "甲");
}

TEST_F(DbTest, AReadGivesWhatTheDriverGivesAndRunsItsStatementOnce)
{
    if (onPostgres()) GTEST_SKIP() << "PostgreSQL reads through the driver itself";
    exec("CREATE TABLE probe (id INTEGER PRIMARY KEY, n INTEGER, r REAL, d NUMERIC(18, 4), t TEXT, b BLOB, u TEXT UNIQUE)");
    // Row 1 has a value of each storage kind, with a blob that starts with a zero byte and so
    // would be cut short if taken for a C string. Row 2 is Null but for its keys, which makes the
    // computed column n + 1 Null as well.
    exec("INSERT INTO probe (id, n, r, d, t, b, u) VALUES (1, 42, 0.1, 85.5, '中文 \"引号\"', ?, 'a'), (2, NULL, NULL, NULL, NULL, NULL, 'b')",
         {QByteArray("\x00\x01", 2)});
    const QString sql = "SELECT id, n, r, d, t, b, u, n + 1 AS calc, '' AS blank FROM probe WHERE id >= ? ORDER BY id";
    // The same SQL runs through Qt's own driver on the same handle, and both are stepped side by
    // side, so the expected values come from the driver and are not written out here.
    QSqlQuery driver(DbDriver::handle(db()));
    driver.setForwardOnly(true);
    driver.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ASSERT_TRUE(driver.prepare(sql));
    driver.addBindValue(1);
    ASSERT_TRUE(driver.exec());
    ResultReader r = db().read(sql, {1});
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(driver.next());
        ASSERT_TRUE(r.next());
        for (int c = 0; c < r.count(); ++c) {
            const QVariant want = driver.value(c);
            const QVariant got = r.value(c);
            // The type is compared apart from the value because QVariant equality converts between
            // numeric types: an int 42 equals a 64-bit 42.
            EXPECT_EQ(got.typeId(), want.typeId()) << row << " " << r.columns().name(c).toStdString();
            EXPECT_EQ(got.isNull(), want.isNull()) << row << " " << r.columns().name(c).toStdString();
            EXPECT_EQ(got, want) << row << " " << r.columns().name(c).toStdString();
            EXPECT_EQ(r.text(c), want.isNull() ? QString() : want.toString()) << row << " " << c;
        }
        EXPECT_EQ(r.columns().name(7), "calc");
    }
    EXPECT_FALSE(r.next());
    // Asked twice on purpose. sqlite3_step on a finished statement starts it over, so the reader
    // has to remember that it reached the end and not step again.
    EXPECT_FALSE(r.next());

    // A statement that writes has written once it is sent, and reading past its end sends nothing again.
    const qint64 before = db().statementsSent();
    ResultReader removed = db().read("DELETE FROM probe WHERE id = 2 RETURNING id");
    // SQLite makes all the changes of a RETURNING statement before it hands out the first row, so
    // the row is gone although next() has not been called yet.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM probe").toInt(), 1);
    ASSERT_TRUE(removed.next());
    EXPECT_FALSE(removed.next());
    EXPECT_FALSE(removed.next());
    exec("INSERT INTO probe (id, u) VALUES (3, 'c')");
    ResultReader again = db().read("DELETE FROM probe WHERE id > 1 RETURNING id");
    // Row 2 is already deleted, so only row 3 matches: the three calls give true, false, false,
    // which add up to 1.
    EXPECT_EQ(again.next() + again.next() + again.next(), 1);
    // The four are the two deletes, the count and the insert. The seven next() calls add nothing;
    // a delete started over at its end would show here or in the rows.
    EXPECT_EQ(db().statementsSent() - before, 4);

    try {
        // The failure comes from read() itself, before any next(), so a caller that never looks at
        // the returned row still learns that its insert was refused.
        db().read("INSERT INTO probe (id, u) VALUES (4, 'a') RETURNING id");
        ADD_FAILURE() << "a duplicate was read back";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), DbError::kUniqueViolation);
    }
}

TEST_F(DbTest, ScalarsAndColumnNamesGiveWhatTheDriverGives)
{
    if (onPostgres()) GTEST_SKIP() << "PostgreSQL reads through the driver itself";
    exec("CREATE TABLE probe (n INTEGER, d NUMERIC(18, 4), t TEXT)");
    exec("INSERT INTO probe VALUES (1, 1.1, 'a'), (2, 2.2, NULL)");
    // The two middle queries look alike but differ: n = 2 finds a row whose value is Null, while n
    // = 9 finds no row, for which an invalid QVariant is expected. MAX(t) has to skip the Null.
    for (const QString& sql : {QStringLiteral("SELECT SUM(d) FROM probe"), QStringLiteral("SELECT COUNT(*) FROM probe"),
                               QStringLiteral("SELECT t FROM probe WHERE n = 2"), QStringLiteral("SELECT t FROM probe WHERE n = 9"),
                               QStringLiteral("SELECT MAX(t) FROM probe")}) {
        QSqlQuery driver(DbDriver::handle(db()));
        driver.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(driver.exec(sql));
        const QVariant want = driver.next() ? driver.value(0) : QVariant();
        const QVariant got = db().scalar(sql);
        EXPECT_EQ(got.typeId(), want.typeId()) << sql.toStdString();
        EXPECT_EQ(got.isNull(), want.isNull()) << sql.toStdString();
        EXPECT_EQ(got, want) << sql.toStdString();
    }
    // The condition is never true, so the names must come from the prepared statement and not from
    // a row. An expression without an alias is named by its own text.
    EXPECT_EQ(db().columnNames("SELECT p.n, p.t AS named, n + 1 FROM probe p WHERE 0 = 1"),
              QStringList({"n", "named", "n + 1"}));
    // An insert's key, and a refused insert writes nothing.
    exec("CREATE TABLE keyed (id INTEGER PRIMARY KEY, u TEXT UNIQUE)");
    // The third argument names the key column whose new value is returned.
    EXPECT_EQ(db().insert("INSERT INTO keyed (u) VALUES (?)", {"a"}, "id"), 1);
    EXPECT_THROW(db().insert("INSERT INTO keyed (u) VALUES (?)", {"a"}, "id"), DbError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM keyed").toInt(), 1);
}

TEST_F(DbTest, AStatementSentAgainRunsWhileItsTextIsStillBeingReadAndAfterItsTableChanges)
{
    exec("CREATE TABLE t (v INTEGER)");
    exec("INSERT INTO t VALUES (1), (2), (3)");
    const QString sql = "SELECT v FROM t WHERE v >= ? ORDER BY v";
    // The same text read inside its own read, each with its own values.
    ResultReader outer = db().read(sql, {2});
    ASSERT_TRUE(outer.next());
    QStringList inner;
    // The inner run has the same text as the open outer read but another bound value. If both
    // shared one statement, the inner run would rebind and rewind the outer one, which must go on
    // to 3 after its 2.
    for (const Row& r : db().query(sql, {1})) inner << r.text(0);
    EXPECT_EQ(inner, QStringList({"1", "2", "3"}));
    EXPECT_EQ(outer.text(0), "2");
    ASSERT_TRUE(outer.next());
    EXPECT_EQ(outer.text(0), "3");
    EXPECT_FALSE(outer.next());
    // Bound values of one run never reach the next.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM t WHERE v = ?", {QVariant(QMetaType(QMetaType::Int))}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM t WHERE v = ?", {3}).toInt(), 1);
    // The table made anew with other columns: the same text reads the new table.
    exec("DROP TABLE t");
    exec("CREATE TABLE t (w TEXT, v INTEGER)");
    exec("INSERT INTO t VALUES ('x', 5)");
    // v is now the second column, and a statement kept from before the drop was prepared against
    // the old table. It must be prepared anew to find the one row, 5.
    EXPECT_EQ(db().query(sql, {0}).size(), 1u);
    exec("DROP TABLE t");
    EXPECT_THROW(db().query(sql, {0}), DbError);
    // A write transaction still ends when the statements it sent are kept.
    exec("CREATE TABLE t (v INTEGER)");
    {
        // On SQLite a statement left unfinished can keep its lock after the commit. The second
        // connection's insert below would then fail as busy, and the sum would not reach 7 + 8 =
        // 15.
        Transaction write(db());
        exec("INSERT INTO t VALUES (?)", {7});
        write.commit();
    }
    auto other = Db::open(connectionString());
    other->exec("INSERT INTO t VALUES (8)");
    EXPECT_EQ(db().scalar("SELECT SUM(v) FROM t").toInt(), 15);
}

namespace {
// Gives the first column of the rows still to come; the row the reader stands on is not among
// them.
QStringList restOf(ResultReader& reader)
{
    QStringList rows;
    while (reader.next()) rows << reader.text(0);
    return rows;
}

// How a read ended: the rows it gave, and its failure if it failed.
struct ReadEnd {
    int rows = 0;
    std::optional<DbError> failure;
};

// Counts only the rows from the next one on, so a caller that has already taken one expects one
// fewer. The failure is caught here and kept beside the count, since a throw would lose how many
// rows came before it.
ReadEnd readToEnd(ResultReader& reader)
{
    ReadEnd end;
    try {
        while (reader.next()) ++end.rows;
    } catch (const DbError& e) {
        end.failure = e;
    }
    return end;
}
} // namespace

// Code all over the program runs statements on the connection while a reader of it is open:
// each reader still reads all of its own rows, in order, and each statement counts once.
TEST_F(DbTest, ReadersOpenWhileOtherStatementsRunEachReadAllTheirRows)
{
    exec("CREATE TABLE t (v INTEGER)");
    exec("CREATE TABLE seen (v INTEGER)");
    exec("INSERT INTO t VALUES (1), (2), (3), (4), (5)");
    const QString all = "SELECT v FROM t ORDER BY v";
    const qint64 before = db().statementsSent();
    {
        ResultReader outer = db().read(all);
        QStringList read;
        while (outer.next()) {
            read << outer.text(0);
            // The value is taken from the outer reader's current row while a new statement is
            // being sent, so that row must stay readable until the insert has it.
            exec("INSERT INTO seen VALUES (?)", {outer.value(0)});
            EXPECT_EQ(db().query(all).size(), 5u);
            EXPECT_EQ(outer.text(0), read.back()) << "the current row stays while others run";
        }
        EXPECT_EQ(read.join(','), "1,2,3,4,5");
    }
    // One statement for the outer read and two in each of its five rounds, 11 in all. Whatever the
    // layer does to keep the outer reader going must not be counted as a statement.
    EXPECT_EQ(db().statementsSent() - before, 1 + 5 * 2);
    EXPECT_EQ(db().scalar("SELECT SUM(v) FROM seen").toInt(), 15);
    {
        // Readers taken in turns, one given up part-way, one never read.
        ResultReader first = db().read(all);
        ASSERT_TRUE(first.next());
        ResultReader second = db().read("SELECT v FROM t WHERE v > ? ORDER BY v", {3});
        ResultReader unread = db().read(all);
        ASSERT_TRUE(second.next());
        ASSERT_TRUE(first.next());
        // The readers are taken in turns: first stands on 2 and second, which began above 3, on 4.
        // The texts are joined, not added.
        EXPECT_EQ(first.text(0) + second.text(0), "24");
        EXPECT_EQ(restOf(second), QStringList({"5"}));
        EXPECT_EQ(restOf(first), QStringList({"3", "4", "5"}));
        ResultReader givenUp = db().read(all);
        // At the end of this block givenUp is dropped after one row and unread before its first;
        // the count that follows shows the connection still works.
        ASSERT_TRUE(givenUp.next());
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM t").toInt(), 5);

    // A transaction or a report's snapshot ending while a reader of it is open: the reader reads
    // what its statement saw.
    const struct { bool snapshot; bool commit; int count; } endings[] = {{false, true, 6}, {false, false, 5}, {true, false, 5}};
    for (const auto& k : endings) {
        // Declared outside the transaction's block so that the reader outlives it.
        std::optional<ResultReader> inside;
        if (k.snapshot) {
            db().beginSnapshot();
            inside.emplace(db().read(all));
            ASSERT_TRUE(inside->next());
            db().rollback();
        } else {
            Transaction write(db());
            exec("INSERT INTO t VALUES (6)");
            inside.emplace(db().read(all));
            ASSERT_TRUE(inside->next());
            if (k.commit) write.commit();
        }
        // Row 1 was read inside, so four rows are left for the snapshot, 2 to 5, and five for the
        // transactions, which also saw 6.
        EXPECT_EQ(restOf(*inside), QStringList({"2", "3", "4", "5", "6"}).mid(0, k.snapshot ? 4 : 5))
            << k.snapshot << k.commit;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM t").toInt(), k.count);
        // Brings the table back to five rows after the committed case, so that the next case
        // starts from the same state.
        exec("DELETE FROM t WHERE v = 6");
    }
}

// A statement failing on its third row: its rows before, then the failure as the statement's own
// (not a lost connection), and the connection goes on.
TEST_F(DbTest, AReadFailingPartWayGivesItsRowsThenItsFailure)
{
    exec("CREATE TABLE t (v INTEGER)");
    exec("INSERT INTO t VALUES (1), (2), (3), (4)");
    // On PostgreSQL the rows give 12 / -2 and 12 / -1, then a division by zero at v = 3. On SQLite
    // json() takes the numbers 1 and 2 but refuses the bare x as malformed.
    const QString sql = onPostgres() ? "SELECT 12 / (v - 3) FROM t"
                                     : "SELECT json(CASE WHEN v = 3 THEN 'x' ELSE v END) FROM t";   // in the order written: a sort would compute them all first
    for (const bool inTransaction : {false, true}) {
        std::optional<Transaction> write;
        if (inTransaction) write.emplace(db());
        ResultReader r = db().read(sql);
        const ReadEnd end = readToEnd(r);
        EXPECT_EQ(end.rows, 2);
        ASSERT_TRUE(end.failure) << "the failure was lost";
        EXPECT_EQ(end.failure->number(), DbError::kStatementFailure) << end.failure->description().toStdString();
        // The failure is thrown once; after it the reader is simply at its end.
        EXPECT_FALSE(r.next());
        // Ends the transaction before the next query. PostgreSQL refuses further statements in a
        // transaction where one has failed, until it is rolled back.
        write.reset();
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM t").toInt(), 4);
    }
}

// A cancelled run stops its read part-way with a failure, and the connection goes on.
TEST_F(DbTest, ACancelStopsAReadPartWay)
{
    constexpr int kRows = 2000000;
    const QString sql = onPostgres() ? "SELECT i FROM generate_series(1, ?) i"
                                     : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n";
    QueryCancel cancel;
    {
        // Ties the cancel to this connection for the length of the block, so that the SELECT 1
        // after it runs with no interrupt in place.
        EngineInterrupt interrupt(db(), cancel);
        ResultReader r = db().read(sql, {kRows});
        ASSERT_TRUE(r.next());
        cancel.cancel();
        const ReadEnd end = readToEnd(r);
        // One row was taken before the cancel, so a read that went on to its end would count kRows
        // - 1 here.
        EXPECT_LT(end.rows, kRows - 1);
        ASSERT_TRUE(end.failure) << "read to the end";
        EXPECT_FALSE(end.failure->connectionLost()) << end.failure->description().toStdString();
    }
    EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
}

// On PostgreSQL a reader given up part-way costs no more than the rows already on their way: its
// statement is cancelled, and a transaction it ran in goes on with what it held. A read that locks
// its rows is read to its end all the same.
TEST_F(DbTest, OnPostgresAReadGivenUpIsCancelledAndItsTransactionGoesOn)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite makes no row it is not asked for";
    constexpr int kRows = 2000000;
    // The server counts the rows it makes for the reader.
    exec("CREATE SEQUENCE made");
    // nextval stands in the select list and so runs once for each row the server makes. Together
    // with last_value, which does not advance the sequence, this shows how far the server got.
    const QString sql = "SELECT nextval('made'), i FROM generate_series(1, ?) i";
    const auto made = [&] { return db().scalar("SELECT last_value FROM made").toLongLong(); };
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside one");
        exec("SELECT setval('made', 1)");
        if (inTransaction) {
            db().beginSnapshot();
            exec("CREATE TEMP TABLE kept (v INTEGER)");
            exec("INSERT INTO kept VALUES (7)");
        }
        {
            ResultReader r = db().read(sql, {kRows});
            ASSERT_TRUE(r.next());
        }
        // Some rows are made and on their way before the cancel arrives, so the limit is loose; it
        // is still far below the 2000000 of a statement run to its end.
        EXPECT_LT(made(), 100000);
        if (inTransaction) {
            // A cancelled statement normally leaves a PostgreSQL transaction failed. The temporary
            // table was made and filled inside this one, so finding 7 shows that the transaction
            // survived and lost none of its work.
            EXPECT_EQ(db().scalar("SELECT v FROM kept").toInt(), 7);
            ResultReader r = db().read(sql, {1000});
            EXPECT_EQ(readToEnd(r).rows, 1000);
            db().rollback();
        }
        EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
    }
    // Rows a read locks stay locked however soon it is given up.
    exec("CREATE TABLE locked (i INTEGER PRIMARY KEY)");
    exec("INSERT INTO locked SELECT i FROM generate_series(1, ?) i", {kRows / 10});
    db().begin();
    {
        // With FOR UPDATE, rows are locked as they are handed out. Cancelling after the first row
        // would leave the later ones unlocked, though the caller asked for all of them.
        ResultReader r = db().read("SELECT i FROM locked ORDER BY i FOR UPDATE");
        ASSERT_TRUE(r.next());
    }
    auto other = Db::open(connectionString());
    // Asks for the last row, 200000, which the reader never got to. NOWAIT turns the wait for a
    // held lock into an error at once, so the test does not hang.
    EXPECT_THROW(other->query("SELECT i FROM locked WHERE i = ? FOR UPDATE NOWAIT", {kRows / 10}), DbError);
    db().rollback();

    // A read given up after its last row has come needs no cancel, and one read whole keeps its
    // failure for its reader.
    db().beginSnapshot();
    {
        ResultReader r = db().read("SELECT i FROM generate_series(1, 3) i");
        ASSERT_TRUE(r.next());
    }
    {
        ResultReader r = db().read("SELECT 1 / (i - 3) FROM generate_series(1, 3) i");
        // The rows give 1 / -2 and 1 / -1, then a division by zero at i = 3: two rows and a
        // failure, which must not be swallowed as part of giving up a read.
        const ReadEnd end = readToEnd(r);
        EXPECT_EQ(end.rows, 2);
        EXPECT_TRUE(end.failure);
    }
    db().rollback();
    EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
}

// On PostgreSQL a read holds one row at a time in the client however large its result; a
// statement sent part-way takes the rest into memory for it, and a connection lost or closed
// part-way fails the reader rather than end it as if complete.
TEST_F(DbTest, OnPostgresAReadHoldsOneRowAndFailsWhenItsConnectionGoes)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite steps its statement";
    constexpr int kRows = 50000;
    const QString big = "SELECT i, repeat('x', 100) FROM generate_series(1, ?) i";
    // Rows held are compared with this starting count, so rows held elsewhere at the start do not
    // matter.
    const qint64 before = PgRowsHeld();
    {
        ResultReader r = db().read(big, {kRows});
        qint64 most = 0;
        int rows = 0;
        while (r.next()) {
            ++rows;
            most = std::max(most, PgRowsHeld() - before);
        }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(most, 1);
    }
    {
        ResultReader r = db().read(big, {kRows});
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(r.next());
        // The reader is on row 10 when another statement needs the connection. The 49990 rows
        // still to come are taken into memory, which with the current row makes 49991, or kRows -
        // 9.
        EXPECT_EQ(db().scalar("SELECT 1").toInt(), 1);
        EXPECT_EQ(PgRowsHeld() - before, kRows - 9) << "the current row and the rest";
        EXPECT_EQ(restOf(r).size(), kRows - 10);
    }
    EXPECT_EQ(PgRowsHeld(), before);

    auto other = Db::open(connectionString());
    for (const bool close : {true, false}) {
        // The session's number is asked for before the reader opens. Asked for afterwards on this
        // connection, it would pull the remaining rows into memory, and the reader could then
        // finish without noticing the loss. For the same reason the other connection ends the
        // session.
        const QVariant session = db().scalar("SELECT pg_backend_pid()");
        ResultReader r = db().read(big, {kRows * 4});
        ASSERT_TRUE(r.next());
        if (close) db().close();
        else other->exec("SELECT pg_terminate_backend(?)", {session});
        const ReadEnd end = readToEnd(r);
        EXPECT_LT(end.rows, kRows * 4 - 1);
        ASSERT_TRUE(end.failure) << "read to the end";
        EXPECT_TRUE(end.failure->connectionLost()) << end.failure->description().toStdString();
        // Both endings leave the connection unusable, so the next round and the rest of the test
        // need a new one.
        ReopenConnection();
    }
}

TEST_F(DbTest, AClosedConnectionLeavesNoStatementHoldingItsFile)
{
    if (onPostgres()) GTEST_SKIP() << "a SQLite file";
    const QString file = tempPath("closing.db");
    {
        auto db = Db::open("Provider=SQLite;Data Source=" + file, 30, true);
        db->exec("CREATE TABLE t (v INTEGER)");
        for (int i = 0; i < 3; ++i) db->exec("INSERT INTO t VALUES (?)", {i});
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t").toInt(), 3);
        // The reader is still part-way when the block ends. Locals go in reverse order, so it is
        // dropped before the connection, which must then let go of the statements it sent, or
        // SQLite could not finish closing the file.
        ResultReader open = db->read("SELECT v FROM t");
        ASSERT_TRUE(open.next());
        // Shows that the log is there while the connection is open; without this, its absence
        // afterwards would prove nothing.
        EXPECT_TRUE(QFileInfo::exists(file + "-wal"));
    }
    // The last connection to close cleanly removes the write-ahead log.
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
}

TEST_F(DbTest, ClosingGathersThePlannersStatisticsOfTablesItSearched)
{
    if (onPostgres()) GTEST_SKIP() << "the server gathers its own";
    const QString file = tempPath("statistics.db");
    {
        auto db = Db::open("Provider=SQLite;Data Source=" + file, 30, true);
        db->exec("CREATE TABLE t (household INTEGER, month TEXT)");
        db->exec("CREATE INDEX t_household ON t (household)");
        db->exec("CREATE INDEX t_month ON t (month)");
        // The 2000 rows give 500 households of four rows each, and three months of about 667 rows
        // each.
        db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO t SELECT i % 500, '2000' || (i % 3) FROM n");
        // Household 7 has i = 7, 507, 1007 and 1507, whose remainders by 3 are 1, 0, 2 and 1, so
        // two rows fall in month 20001. This search also makes the table one that closing gathers
        // statistics for.
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t WHERE household = ? AND month = ?", {7, "20001"}).toInt(), 2);
    }
    // The statistics are read through a new connection, so they must have been written to the file
    // at closing. A stat of "2000 4" gives the index's rows first and then the rows to expect per
    // key; section 1 is the 4.
    auto db = Db::open("Provider=SQLite;Data Source=" + file, 30, true);
    // Four rows a household against hundreds a month: the household's index is the one to take.
    EXPECT_EQ(db->scalar("SELECT stat FROM sqlite_stat1 WHERE idx = 't_household'").toString().section(' ', 1, 1), "4");
    QStringList plan;
    for (const Row& r : db->query("EXPLAIN QUERY PLAN SELECT * FROM t WHERE household = 7 AND month = '20001'"))
        plan << r.text("detail");
    EXPECT_TRUE(plan.join(' ').contains("t_household")) << plan.join(' ').toStdString();
}

TEST_F(DbTest, EachTestGetsItsOwnCopyOfTheSchema)
{
    // Every script applied, as the start-up upgrade leaves a new database.
    EXPECT_GT(db().scalar("SELECT count(*) FROM schema_version").toInt(), 10);
    exec("INSERT INTO schema_version (version, name, applied) VALUES (999999, 'this test only', '2026-01-01')");
    exec("CREATE TABLE this_test_only (v INTEGER)");
    if (onPostgres()) {
        // PostgreSQL has no template files to look at, so the test ends once it has seen that it
        // is not working in the server's default database.
        EXPECT_NE(db().scalar("SELECT current_database()").toString(), "postgres");
        return;
    }
    // The copy came from a template beside the program, which the test's writes leave alone.
    const QStringList templates = QDir(QCoreApplication::applicationDirPath() + "/db-templates").entryList({"*.db"});
    // With no template found, the loop below would check nothing and still pass.
    ASSERT_FALSE(templates.isEmpty());
    for (const QString& name : templates) {
        auto copy = Db::open("Provider=SQLite;Data Source=" + QCoreApplication::applicationDirPath() + "/db-templates/" + name);
        EXPECT_EQ(copy->scalar("SELECT count(*) FROM schema_version WHERE version = 999999").toInt(), 0);
        EXPECT_FALSE(copy->tableExists("this_test_only"));
    }
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNests)
{
    exec("CREATE TABLE t (v INTEGER)");
    {
        // Leaving the block without commit() rolls back, so the 1 must be gone.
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
            // The inner transaction before this one took back only its own 2. This one's 3 and the
            // outer 1 are kept by the outer commit, giving 1 + 3 = 4.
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
    // Dropping a table that is already gone is no error.
    db().dropTableIfExists("tmp_统计_1001");
    EXPECT_FALSE(db().tableExists("tmp_统计_1001"));
    // A table name cannot be a bound parameter and has to go into the SQL as text, so it is
    // checked first. The exception is invalid_argument and not DbError: the name was refused
    // before the engine saw it.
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
    // Both branches take the session away beneath the Db object, without telling it, so the next
    // query has to discover the loss itself. On PostgreSQL the statement that ends its own session
    // may fail too, and that error is ignored.
    if (onPostgres()) {
        // The server ends this session, as after a network failure.
        try { db().exec("SELECT pg_terminate_backend(pg_backend_pid())"); } catch (const DbError&) {}
    } else {
        DbDriver::handle(db()).close();
    }
    try {
        db().query("SELECT 1");
        FAIL();
    } catch (const DbError& e) {
        // The number differs from that of a failing statement, so a handler can tell a connection
        // to re-open from an error in the SQL.
        EXPECT_EQ(e.number(), DbError::kUnspecifiedFailure);
    }
    ReopenConnection();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 员工档案").toInt(), 0);
}

// The connection lost while the server was away: while it stays away a click says why the
// connection cannot be opened; once it is back, the next click works, with no box saying the
// connection is not open.
TEST_F(DbTest, TheFirstClickAfterTheServerIsBackFindsItsConnection)
{
    const QString reachable = gConnectionString;
    // SQLite can create a missing file but not its missing directories, so this path cannot be
    // opened on either engine's run.
    gConnectionString = "Provider=SQLite;Data Source=" + tempPath("away/none/x.db");
    CloseConnection();
    messages_.clear();
    int ran = 0;
    EXPECT_FALSE(RunHandler([] { db().scalar("SELECT 1"); }));
    ASSERT_EQ(messages_.shown().size(), 2u) << "the re-opening's box, then the handler's";
    // Still away: the re-opening says why; a click that needs no database works.
    messages_.clear();
    // Re-opening fails again and shows its box, but the handler still runs and counts as a success
    // because it never asks for the database.
    EXPECT_TRUE(RunHandler([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_FALSE(messages_.texts()[0].contains("数据库连接未打开")) << messages_.texts()[0].toStdString();
    gConnectionString = reachable;
    messages_.clear();
    EXPECT_TRUE(RunHandler([&] {
        ++ran;
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 员工档案").toInt(), 0);
    }));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
}

TEST_F(DbTest, SchemaUpgradeAppliesEachScriptOnce)
{
    const int before = db().scalar("SELECT count(*) FROM schema_version").toInt();
    EXPECT_GT(before, 0);
    // The script is given straight to upgradeSchema, which returns how many scripts it applied: 1
    // the first time, 0 once the version is recorded.
    std::vector<SchemaScript> scripts = {{9000, "9000_extra.sql", "CREATE TABLE 附加 (ID KEY_ID, 内容 BLOB);", {}}};
    EXPECT_EQ(upgradeSchema(db(), scripts), 1);
    EXPECT_EQ(upgradeSchema(db(), scripts), 0);
    EXPECT_TRUE(db().tableExists("附加"));
    // Opening again applies nothing new.
    ASSERT_TRUE(OpenConnection());
    // The one row more is the script applied above; re-opening must neither repeat it nor trip
    // over a version its own scripts do not have.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM schema_version").toInt(), before + 1);
}

TEST_F(DbTest, OpenConnectionReportsFailureWithoutThePassword)
{
    ConnectionString cs;
    cs.set("Provider", "PostgreSQL");
    // The host and port are joined by a comma. Nothing is expected to listen on port 1 of this
    // machine, so the attempt is refused without needing a network.
    cs.set("Data Source", "127.0.0.1,1");
    cs.set("User ID", "nobody");
    cs.set("Password", "geheim-123");
    gConnectionString = cs.toString();
    EXPECT_FALSE(OpenConnection());
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误信息："));
    EXPECT_EQ(messages_.shown()[0].title, "信息文本");
    EXPECT_FALSE(messages_.shown()[0].text.contains("geheim"));
    // After a failed opening there is no connection to hand out, and db() throws instead of
    // returning one that cannot work.
    EXPECT_THROW(db(), DbError);
}
