// What a saved query can do against the rest of the system: switch to a role its reader is a
// member of, hold up writers with locks it can name, build huge values or results, call functions
// that leak or reach files, read the passwords of outside systems.
#include "DbFixture.h"

#include "data/receivables/ReceivableData.h"
#include "platform/Settings.h"
#include "platform/db/ReadOnlyQuery.h"
#include "platform/db/ReaderRole.h"
#include "platform/db/Schema.h"
#include "shell/MDIForm1.h"
#include "shell/SchemaScripts.h"
#include "shell/frmLogin.h"
#include "shell/frm查询.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Counts on across all tests of the process. With the process id it keeps role names apart, such
// as tesmaro_g4711_0_reader and then tesmaro_g4711_1_super.
QAtomicInt gRoleCounter;

// Sets one key of the installation's settings file, or removes it when the value is an invalid
// QVariant. The local QSettings writes its change out when it is destroyed at the return, so call
// this before the code that is to read the key.
void setLimit(const QString& key, const QVariant& value)
{
    QSettings s(installationSettingsFile(), QSettings::IniFormat);
    if (value.isValid()) s.setValue(key, value);
    else s.remove(key);
}

// The text a saved query's failure gives, or "" when it ran.
QString failureOf(Db& db, const QString& statement)
{
    try {
        RunReadOnlyQuery(db, statement);
        return {};
    } catch (const DbError& e) {
        // An error without text still gives a non-empty string, because callers take an empty one
        // to mean that the statement ran.
        return e.description().isEmpty() ? QStringLiteral("failed") : e.description();
    }
}

} // namespace

class SavedQueryGuardsTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since useNewReader needs its database. On SQLite no role is made
        // and reader_ stays empty.
        DbFixture::SetUp();
        if (onPostgres()) useNewReader();
    }
    void TearDown() override
    {
        // The main window is a single instance that would outlive the test, so it goes while the
        // fixture's database still stands.
        MDIForm1::destroyInstance();
        DbFixture::TearDown();
    }
    // A role name of this test alone: roles are shared by every test database of the cluster.
    QString newRoleName(const QString& kind)
    {
        const QString name = QStringLiteral("tesmaro_g%1_%2_%3")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(gRoleCounter.fetchAndAddRelaxed(1))
                                 .arg(kind);
        // Registered before the caller creates the role, so a test that stops halfway has already
        // handed the name over.
        dropRoleAfterTest(name);
        return name;
    }
    // A fresh reader login, created and granted by the program itself.
    QString useNewReader()
    {
        reader_ = newRoleName("reader");
        // EnsureReaderRole is given no role name, so the setting has to name the new login before
        // that call.
        setLimit("SavedQuery/ReaderUser", reader_);
        EnsureReaderRole(db(), true);
        return reader_;
    }
    // Puts the current reader's name wherever the capitals READER stand: "ALTER ROLE READER
    // SUPERUSER" becomes "ALTER ROLE tesmaro_g4711_2_reader SUPERUSER". The match is
    // case-sensitive, so the lower-case "reader" in generated names is left alone.
    void addRule(const QString& statement) { exec(QString(statement).replace("READER", reader_)); }

    // The login made by the latest useNewReader call; addRule grants to this one.
    QString reader_;
};

// Gives a new reader one extra power per case and expects even "SELECT 1" to be refused, which
// shows that the login is judged and not the statement.
TEST_F(SavedQueryGuardsTest, OnPostgreSqlAReaderThatCanDoMoreThanReadRunsNothing)
{
    if (!onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    // The role the fixture's own connection runs as. Several cases name it as the one to switch
    // to.
    const QString program = db().scalar("SELECT current_user").toString();
    // Each case gives the reader a power and returns the role a statement would switch to.
    struct Case {
        const char* what;
        // Runs inside the loop after useNewReader, so that addRule changes the reader of this pass
        // and not the one before.
        std::function<QString()> grant;
    };
    const Case cases[] = {
        {"superuser", [&] { addRule("ALTER ROLE READER SUPERUSER"); return program; }},
        {"createrole", [&] { addRule("ALTER ROLE READER CREATEROLE"); return program; }},
        {"bypassrls", [&] { addRule("ALTER ROLE READER BYPASSRLS"); return program; }},
        {"replication", [&] { addRule("ALTER ROLE READER REPLICATION"); return program; }},
        {"member of a superuser role, through another role",
         [&] {
             // The reader gets no attribute of its own here. The power lies two memberships away
             // (reader, between, super), so looking at direct memberships alone would miss it.
             const QString super = newRoleName("super");
             const QString between = newRoleName("between");
             exec("CREATE ROLE " + super + " SUPERUSER NOLOGIN");
             exec("CREATE ROLE " + between + " NOLOGIN");
             exec("GRANT " + super + " TO " + between);
             addRule("GRANT " + between + " TO READER");
             return super;
         }},
        {"member of the program's login", [&] { addRule("GRANT " + program + " TO READER"); return program; }},
        {"member of a role reading server files",
         [&] {
             // No superuser is involved: this role may read server files through a predefined role
             // and is granted the function that does so.
             const QString files = newRoleName("files");
             exec("CREATE ROLE " + files + " NOLOGIN");
             exec("GRANT pg_read_server_files TO " + files);
             exec("GRANT EXECUTE ON FUNCTION pg_read_file(text) TO " + files);
             addRule("GRANT " + files + " TO READER");
             return files;
         }},
        {"member of a role of no rights",
         [&] {
             // Membership alone has to be enough for a refusal, even where the other role can do
             // nothing.
             const QString none = newRoleName("none");
             exec("CREATE ROLE " + none + " NOLOGIN");
             addRule("GRANT " + none + " TO READER");
             return none;
         }},
    };
    // One SELECT that changes the session's role and then reads a server file. The inner query is
    // a string that query_to_xml runs, so the file function is not called by the outer statement
    // itself. The false given to set_config makes the change last beyond the transaction.
    const auto switchTo = [](const QString& role) {
        return "SELECT set_config('role', '" + role + "', false), "
               "(SELECT query_to_xml('select pg_read_file(''/etc/passwd'') AS f', false, false, ''))::text";
    };

    // A plain reader reads, and cannot switch.
    EXPECT_EQ(RunReadOnlyQuery(db(), "SELECT 1").rows.size(), 1u);
    // Together with the line above this is the baseline: a reader without extra grants works, so
    // the refusals in the loop come from the grants.
    EXPECT_FALSE(failureOf(db(), switchTo(program)).isEmpty());

    for (const Case& k : cases) {
        // A new role for each case keeps the powers from adding up, so each refusal is due to its
        // own grant.
        useNewReader();
        const QString target = k.grant();
        for (const QString& statement : {QStringLiteral("SELECT 1"), switchTo(target)}) {
            try {
                RunReadOnlyQuery(db(), statement);
                ADD_FAILURE() << k.what << " ran: " << statement.toStdString();
            } catch (const ReadOnlyQueryStopped& e) {
                // Only this reason passes. An ordinary database error, even one denying the
                // switch, fails the test below, because the statement must not get as far as the
                // server.
                EXPECT_EQ(e.reason(), ReadOnlyQueryStopped::Reason::UnsafeReaderLogin) << k.what;
                EXPECT_EQ(e.description(), "只读查询账户的权限超出了只读，查询不能执行。请联系系统管理员。");
            } catch (const DbError& e) {
                ADD_FAILURE() << k.what << " reached the database: " << e.description().toStdString();
            }
        }
    }
}

// Runs a saved query on a second thread that holds all the locks it can name, then adds
// receivables on the fixture's connection. The adding has to finish while the query is still
// running.
TEST_F(SavedQueryGuardsTest, LocksASavedQueryCanNameHoldUpNoGeneration)
{
    // The first of the three months asked for below exists already, so only two are missing.
    exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY) VALUES (3, '001', '202601')");
    if (onPostgres()) {
        // The locks that only a writer may take are refused.
        const QString refused[] = {
            "LOCK TABLE WYZJ IN ACCESS EXCLUSIVE MODE",
            "SELECT ZJ_ID FROM WYZJ FOR UPDATE",
            "SELECT ZJ_ID FROM WYZJ FOR KEY SHARE",
            "SELECT name FROM named_counter FOR SHARE",
        };
        for (const QString& statement : refused)
            EXPECT_FALSE(failureOf(db(), statement).isEmpty()) << statement.toStdString();
    }
    // What it may take, held until cancelled: advisory locks by number (the receivables' old one
    // among them) and the reading locks of the tables the generation writes.
    const QString holder = onPostgres()
        ? "SELECT pg_advisory_lock(1465473610), pg_advisory_lock(hashtext('WYZJ')), "
          "(SELECT count(pg_advisory_lock(n)) FROM generate_series(0, 500) n), "
          "(SELECT count(pg_advisory_lock(n, n)) FROM generate_series(0, 100) n), "
          "(SELECT count(*) FROM WYZJ), (SELECT count(*) FROM named_counter), pg_sleep(60)"
        : "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
          "SELECT 0, count(*) FROM r, WYZJ, named_counter";
    // Taken on this thread, so that the query thread works from the target and never touches db();
    // a Qt database connection may be used only in the thread that created it.
    const ReadOnlyTarget target = ReadOnlyTarget::of(db());
    QueryCancel cancel;
    // Atomic because both threads use it while the query runs. The optional below needs no such
    // care, as it is read only after join().
    std::atomic<bool> done{false};
    std::optional<ReadOnlyQueryStopped::Reason> ended;
    std::thread query([&] {
        try {
            RunReadOnlyQuery(target, holder, ReadOnlyLimits{}, &cancel);
        } catch (const ReadOnlyQueryStopped& e) {
            ended = e.reason();
        } catch (const DbError&) {
        }
        // Set after the handlers, so it turns true whether the query returned or threw. A plain
        // DbError leaves "ended" empty, and the check for Cancelled then fails.
        done = true;
    });
    if (onPostgres()) {
        // Waits until the query holds its locks.
        for (int i = 0; i < 200 && !done; ++i) {
            // The number fits in 32 bits, so pg_locks shows it whole in objid. With 50 ms between
            // looks the wait ends after about 10 seconds at most, or sooner if the query has
            // ended.
            if (db().scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 1465473610").toInt())
                break;
            QThread::msleep(50);
        }
        // Without the lock in place the generation would meet no obstacle and the test would prove
        // nothing.
        ASSERT_EQ(db().scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 1465473610").toInt(), 1);
    } else {
        // There is no lock table to poll here, so the endless recursion is simply given time to
        // start reading.
        QThread::msleep(300);
    }

    namespace rcv = data::receivables;
    rcv::MonthlyCharge charge;
    charge.householdId = 3;
    charge.item = "001";
    charge.amount = Money::fromInteger(20);
    charge.firstMonth = "202601";
    rcv::ReceivableWriteBatch batch(db());
    // Returns the number of rows added: 202602 and 202603, as 202601 was stored at the start.
    EXPECT_EQ(rcv::AddMissingMonthlyReceivables(db(), {charge}, {"202601", "202602", "202603"},
                                           {"1001", QDateTime(QDate(2026, 3, 15), QTime(8, 0))}),
              2);
    batch.commit();
    // The generation is through while the query still holds everything it took.
    EXPECT_FALSE(done);
    cancel.cancel();
    query.join();
    EXPECT_EQ(ended, ReadOnlyQueryStopped::Reason::Cancelled);
    // One row stored at the start and two added by the generation.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ").toInt(), 3);
}

TEST_F(SavedQueryGuardsTest, OnSqliteAFunctionCannotBuildAValuePastTheLimit)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite only";
    ReadOnlyLimits limits;
    // Short, so that a value built in full shows up as a stop by the clock, which the loop counts
    // as a failure. The refusal wanted is SQLite's own "too big" error.
    limits.seconds = 1;
    // Each would run for seconds inside one call, out of the progress handler's reach.
    const QString statements[] = {
        "SELECT 0, printf('%.*c', 2e9, 'x')",
        "SELECT 0, length(printf('%.*c', 900000000, 'x'))",
        "SELECT 0, length(randomblob(900000000))",
        "SELECT 0, length(zeroblob(900000000))",
    };
    for (const QString& statement : statements) {
        try {
            RunReadOnlyQuery(ReadOnlyTarget::of(db()), statement, limits);
            ADD_FAILURE() << "ran: " << statement.toStdString();
        } catch (const ReadOnlyQueryStopped& e) {
            ADD_FAILURE() << "stopped only by the clock: " << statement.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("too big")) << e.description().toStdString();
        }
    }
    // Values within it are no trouble, and printf formats as ever.
    const QSqlRecord formatted = RunReadOnlyQuery(db(), "SELECT length(printf('%.*c', 1000000, 'x')), "
        "printf('%.2f|%5s|%-3d|%%|%,d|%.*c|%n%q', 1234.5, 'ab', 7, 1234567, 3, 'xyz', 'it''s'), "
        "format('%s-%d', 'a', '3'), printf(NULL), printf('%d')").rows.at(0);
    EXPECT_EQ(formatted.value(0).toInt(), 1000000);
    // Piece by piece: 1234.5 to two decimals, ab padded to five, 7 left-aligned in three, a
    // literal percent sign, grouped thousands, the first character of xyz three times, nothing for
    // %n, which takes no argument, and the quote doubled by %q.
    EXPECT_EQ(formatted.value(1).toString(), "1234.50|   ab|7  |%|1,234,567|xxx|it''s");
    EXPECT_EQ(formatted.value(2).toString(), "a-3");
    EXPECT_TRUE(formatted.value(3).isNull());
    // A missing argument counts as 0 for %d, while the NULL format above gives NULL.
    EXPECT_EQ(formatted.value(4).toString(), "0");
}

TEST_F(SavedQueryGuardsTest, AResultPastQueryMbIsCutWithAMessage)
{
    // Rows of 100,000 characters, without end: five fit in 1 MB.
    const QString endless = onPostgres()
        ? "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, repeat('x', 100000) FROM r"
        : "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, hex(zeroblob(50000)) FROM r";
    setLimit("Limits/QueryMB", 1);
    // The recursion never ends by itself, so returning at all shows that reading stops at the
    // limit.
    const ReadOnlyResult result = RunReadOnlyQuery(db(), endless);
    EXPECT_TRUE(result.cut);
    // Five rows and not ten fits a count of two bytes a character, as QString holds text: 5 ×
    // 200,000 is 1,000,000, and a sixth row would make 1,200,000.
    EXPECT_EQ(result.rows.size(), 5u);
    EXPECT_EQ(result.cutMessage, "结果超过 1 MB，只显示了前 5 行。");

    frm查询 f;
    f.Text1->setPlainText(endless);
    f.cmdExecuteSQL_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"结果超过 1 MB，只显示了前 5 行。", "执行完成"}));
    // The heading row and the five rows kept.
    EXPECT_EQ(f.Grid1->rows(), 6);

    // The row cap keeps its own message.
    setLimit("Limits/QueryRows", 3);
    // The 1 MB limit still holds, but three rows stay below it, so the row cap is met first.
    const ReadOnlyResult rows = RunReadOnlyQuery(db(), endless);
    EXPECT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.cutMessage, ReadOnlyCutMessage(3));
}

TEST_F(SavedQueryGuardsTest, OnSqliteOnlyReadsAndReportFunctionsPass)
{
    if (onPostgres()) GTEST_SKIP() << "SQLite only";
    exec("INSERT INTO WYYH (L_ID, YH_zfrq, YH_je, YH_CLBZ) VALUES (7, '2024-01-15', 1234.5, 0)");
    const struct { const char* statement; bool runs; } cases[] = {
        {"SELECT fts3_tokenizer('simple')", false},   // a memory address
        {"SELECT load_extension('/tmp/x.so')", false},
        {"SELECT rtreenode(2, x'00')", false},
        {"SELECT * FROM dbstat", false},
        {"SELECT * FROM pragma_database_list", false},
        {"SELECT sqlite_offset(YH_ID) FROM WYYH", false},
        {"SELECT 0, upper('a'), lower('A'), length('ab'), substr('abc', 2), replace('a', 'a', 'b'), trim(' a '), "
         "instr('ab', 'b'), printf('%d', 3), coalesce(NULL, 1), ifnull(NULL, 2), iif(1, 2, 3), abs(-1), "
         "round(1.5), 'a' LIKE 'A', 'a' GLOB 'a', typeof(1), date('2024-01-01', '+1 month'), "
         "strftime('%Y', 'now'), julianday('2024-01-01'), CURRENT_DATE, hex('a'), cast('1' AS INTEGER)", true},
        {"SELECT count(*), sum(YH_je), total(YH_je), avg(YH_je), min(YH_ID), max(YH_ID), group_concat(L_ID) "
         "FROM WYYH", true},
        {"SELECT YH_ID, row_number() OVER (ORDER BY YH_ID), lag(YH_je) OVER (ORDER BY YH_ID) FROM WYYH", true},
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 3) "
         "SELECT n FROM r WHERE n IN (SELECT L_ID FROM WYYH) OR EXISTS (SELECT 1 FROM WYYH)", true},
        {"SELECT name FROM sqlite_master WHERE type = 'table'", true},
    };
    // Compares both ways: a forbidden statement that runs fails the test, and so does a report
    // statement that is refused.
    for (const auto& k : cases)
        EXPECT_EQ(failureOf(db(), QString::fromUtf8(k.statement)).isEmpty(), k.runs) << k.statement;
}

TEST_F(SavedQueryGuardsTest, PasswordsOfOutsideSystemsAreHiddenFromSavedQueriesAndTheLoginStillReadsThem)
{
    runScript(db(), demoDataScript());
    // With no password stored, the NULLs expected below would prove nothing.
    ASSERT_GT(db().scalar("SELECT count(*) FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙密码 IS NOT NULL").toInt(), 0);

    // The other columns read as ever.
    ReadOnlyResult staff = RunReadOnlyQuery(db(), "SELECT 工号, 姓名 FROM 员工档案 WHERE 工号 = '1001'");
    ASSERT_EQ(staff.rows.size(), 1u);
    EXPECT_EQ(staff.rows[0].value(1).toString(), "张敏");
    EXPECT_FALSE(RunReadOnlyQuery(db(), "SELECT 税控钥匙标识 FROM 开票部门对应税控钥匙设置").rows.empty());

    // Each statement with the column where the secret would show; -1: it may only filter on it.
    const struct { const char* statement; int secret; } naming[] = {
        {"SELECT 工号, 帐号密码 FROM 员工档案", 1},
        {"SELECT * FROM 员工档案", 2},
        {"SELECT e.工号, (SELECT max(帐号密码) FROM 员工档案) FROM 员工档案 e", 1},
        {"SELECT 工号 FROM 员工档案 WHERE 帐号密码 = '1234'", -1},
        {"SELECT 部门代号, 税控钥匙密码 FROM 开票部门对应税控钥匙设置", 1},
        {"SELECT * FROM 开票部门对应税控钥匙设置", 6},
    };
    for (const auto& k : naming) {
        const QString statement = QString::fromUtf8(k.statement);
        if (onPostgres()) {
            // PostgreSQL refuses any statement that names the column, even in a filter or a
            // subquery.
            EXPECT_TRUE(failureOf(db(), statement).contains("permission denied")) << k.statement;
            continue;
        }
        const ReadOnlyResult result = RunReadOnlyQuery(db(), statement);
        // SQLite runs the statement but the column reads as NULL. A filter on it therefore matches
        // no row (secret is -1), while the other statements still return their rows.
        EXPECT_EQ(result.rows.empty(), k.secret < 0) << k.statement;
        for (const QSqlRecord& row : result.rows) EXPECT_TRUE(row.value(k.secret).isNull()) << k.statement;
    }
    if (onPostgres()) {
        // A reader granted every table before is brought back to the columns it may read.
        addRule("GRANT SELECT ON ALL TABLES IN SCHEMA public TO READER");
        // The wide grant has to work first; otherwise the refusal after EnsureReaderRole could not
        // be put down to that call.
        ASSERT_TRUE(failureOf(db(), QString::fromUtf8(naming[0].statement)).isEmpty());
        EnsureReaderRole(db(), false);
        EXPECT_TRUE(failureOf(db(), QString::fromUtf8(naming[0].statement)).contains("permission denied"));
        EXPECT_TRUE(failureOf(db(), "SELECT 姓名 FROM 员工档案").isEmpty());
    }

    // The login compares the same password column that the saved queries could not see, so hiding
    // it must not reach the program's own reading.
    frmLogin cashier;
    cashier.TxtUser->setText("1001");
    cashier.txtPassword->setText("1234");
    cashier.cmdOK_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    EXPECT_EQ(currentUser().gUserId, "1001");
}
