// The one error path: each box style, and the re-opening of a lost shared connection.
#include "DbFixture.h"

#include "platform/HandlerErrors.h"
#include "platform/NumberedError.h"
#include "platform/db/DbError.h"

// A plain numbered box shows number and description, and an exception without a number of its own
// gets 5. The procedure box shows the procedure's name in place of the description, and the
// connecting box puts its prefix before the description and leaves the number out.
TEST(HandlerErrors, EachBoxShowsItsTextStyleAndTitle)
{
    MessageScript script;
    const NumberedError numbered(13, "类型不匹配");
    // An empty title in expected stands for the application's title, which the comparison below
    // fills in.
    struct Case { const char* name; ErrorBox box; std::function<void()> body; ShownMessage expected; };
    const Case cases[] = {
        {"numbered", ErrorBox::numbered(), [&] { throw numbered; }, {"13 类型不匹配", vb::vbInformation, AppExeName()}},
        {"numbered with a title", ErrorBox::numbered("Tesmaro"), [] { throw std::runtime_error("磁盘已满"); },
         {"5 磁盘已满", vb::vbInformation, "Tesmaro"}},
        {"procedure", ErrorBox::procedure("Form_Load"), [&] { throw numbered; }, {"13 Form_Load", vb::vbOKOnly, ""}},
        {"while connecting", ErrorBox::whileConnecting("错误信息：", vb::vbInformation, "信息文本"),
         [&] { throw numbered; }, {"错误信息：类型不匹配", vb::vbInformation, "信息文本"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so exactly one box must come from this call.
        script.clear();
        EXPECT_FALSE(RunHandler(c.body, c.box));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, c.expected.text);
        EXPECT_EQ(script.shown()[0].style, c.expected.style);
        EXPECT_EQ(script.shown()[0].title, c.expected.title.isEmpty() ? AppTitle() : c.expected.title);
    }
    script.clear();
    // A body that does not throw makes RunHandler() return true and shows no box.
    EXPECT_TRUE(RunHandler([] {}));
    EXPECT_TRUE(script.shown().empty());
}

class LostConnectionTest : public DbFixture {
protected:
    // Which server process serves the shared connection (PostgreSQL), or the connection's own
    // name (SQLite): a re-opened connection changes it.
    QString connectionIdentity()
    {
        // The server process number changes with each new session, so a different number proves
        // that the connection was made again.
        if (onPostgres()) return db().scalar("SELECT pg_backend_pid()").toString();
        return db().connectionName();
    }
};

TEST_F(LostConnectionTest, TheNextHandlerReopensTheSharedConnection)
{
    exec("CREATE TABLE 记录 (ID INTEGER)");
    struct Case { const char* name; bool postgresOnly; std::function<void()> lose; };
    const Case cases[] = {
        // Another session ends this one's server process, as an administrator or a restart does.
        {"server process ended", true, [this] {
             // Read while the connection still works, since asking for it needs the shared
             // connection itself.
             const QString pid = connectionIdentity();
             // A second session ends the process, so the one running the statement survives to
             // return its result. A failed ASSERT in here leaves just this lambda, not the test.
             auto admin = Db::open(connectionString(), 10);
             ASSERT_TRUE(admin->scalar("SELECT pg_terminate_backend(?)", {pid.toInt()}).toBool());
         }},
        {"closed before a long batch", false, [] { CloseConnection(); }},
    };
    // Static because a Qt message handler is a plain function pointer: the lambda may not capture,
    // but it can use a static.
    static QStringList logged;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        logged << text;
    });
    for (const Case& c : cases) {
        if (c.postgresOnly && !onPostgres()) continue;   // SQLite has no server process to end
        SCOPED_TRACE(c.name);
        messages_.clear();
        logged.clear();
        // Hides the outer before, which holds the previous message handler, until the end of the
        // loop body.
        const QString before = connectionIdentity();
        c.lose();
        // The handler that meets the loss still fails: the connection is made again, but its work
        // is not repeated.
        EXPECT_FALSE(RunHandler([] { db().query("SELECT count(*) FROM 记录"); }));
        ASSERT_EQ(messages_.shown().size(), 1u) << messages_.texts().join("|").toStdString();
        EXPECT_TRUE(messages_.shown()[0].text.startsWith(QString::number(DbError::kUnspecifiedFailure) + " "));
        // The server's ending is told in the user's words once the connection is back; its own
        // text goes to the log.
        if (c.postgresOnly) {
            EXPECT_EQ(messages_.shown()[0].text, QString::number(DbError::kUnspecifiedFailure)
                                                     + " 与数据库服务器的连接已断开，已重新连接。本次操作没有完成，请重新操作。");
            // The log must name the loss once, so a second report of the same loss would fail
            // here.
            EXPECT_EQ(logged.filter("database connection lost:").size(), 1) << logged.join('\n').toStdString();
        }
        // The next handler works on a new connection.
        EXPECT_TRUE(RunHandler([] { db().exec("INSERT INTO 记录 (ID) VALUES (1)"); }));
        // An equal identity would mean that the old connection was still in use.
        EXPECT_NE(connectionIdentity(), before);
        // Still the one box from the failed handler; the successful one added none.
        EXPECT_EQ(messages_.shown().size(), 1u);
    }
    qInstallMessageHandler(before);
}

TEST_F(LostConnectionTest, AServerThatStaysAwaySaysTheConnectionWasNotMadeAgain)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite has no server process to end";
    auto admin = Db::open(connectionString(), 10);
    ASSERT_TRUE(admin->scalar("SELECT pg_terminate_backend(?)", {connectionIdentity().toInt()}).toBool());
    // Kept because the next line points the shared connection string at a database file that does
    // not exist, which makes the re-opening fail.
    const QString reachable = gConnectionString;
    gConnectionString = "Provider=SQLite;Data Source=" + tempPath("gone/none.db");
    EXPECT_FALSE(RunHandler([] { db().query("SELECT 1"); }));
    gConnectionString = reachable;
    // Two boxes in this order: the failed re-opening gives its own reason, then the handler tells
    // that the connection was lost and not made again.
    ASSERT_EQ(messages_.shown().size(), 2u) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("数据库文件不存在"));
    EXPECT_EQ(messages_.shown()[1].text, QString::number(DbError::kUnspecifiedFailure)
                                             + " 与数据库服务器的连接已断开，未能重新连接。本次操作没有完成。");
    // The reachable string is back in place by now, so this leaves the shared connection open
    // again.
    ReopenConnection();
}

TEST(HandlerErrors, AReportInWordsOfItsOwnSaysReconnectedOnlyWhenItWas)
{
    MessageScript script;
    const DbError lost = DbError::serverConnectionLost("terminating connection");
    const std::runtime_error other("票据已被使用");
    // The error is held by reference, which keeps its real type: copying it into a std::exception
    // would lose what marks it as a lost connection.
    struct Case { const char* name; const std::exception& error; bool reopens; QString description; int reopenings; };
    const Case cases[] = {
        {"lost, made again", lost, true, "与数据库服务器的连接已断开，已重新连接。本次操作没有完成，请重新操作。", 1},
        {"lost, not made again", lost, false, "与数据库服务器的连接已断开，未能重新连接。本次操作没有完成。", 1},
        {"another failure", other, true, "票据已被使用", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int reopenings = 0;
        // The lambda refers to variables of this loop pass, so it must be replaced before it could
        // be called later; the next pass or the nullptr below does that. Its result says whether
        // the re-opening worked, and that picks the sentence.
        setLostConnectionHandler([&] { ++reopenings; return c.reopens; });
        EXPECT_EQ(DescriptionAfterReopening(c.error), c.description);
        EXPECT_EQ(reopenings, c.reopenings);
    }
    setLostConnectionHandler(nullptr);
    // Without a handler a lost connection is reported as not made again, and nothing is called.
    EXPECT_EQ(DescriptionAfterReopening(lost), "与数据库服务器的连接已断开，未能重新连接。本次操作没有完成。")
        << "no way to re-open";
}

// A statement that fails on a working connection is no loss: the box carries the statement failure
// number and the connection stays the same one.
TEST_F(LostConnectionTest, OtherErrorsKeepTheConnection)
{
    const QString before = connectionIdentity();
    EXPECT_FALSE(RunHandler([] { db().query("SELECT * FROM 没有这张表"); }));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith(QString::number(DbError::kStatementFailure) + " "));
    EXPECT_EQ(connectionIdentity(), before);
}

TEST_F(LostConnectionTest, ReopeningThatFailsSaysWhyOnce)
{
    // Here the connection is closed by the program itself, and the string then leads to a missing
    // file, so the attempt to open it again fails too.
    CloseConnection();
    gConnectionString = "Provider=SQLite;Data Source=" + tempPath("gone/none.db");
    EXPECT_FALSE(RunHandler([] { db().query("SELECT 1"); }));
    // The re-opening is tried before the handler's own box.
    ASSERT_EQ(messages_.shown().size(), 2u) << messages_.texts().join("|").toStdString();
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("数据库文件不存在"));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    // After the failed attempt there is still no connection, and db() reports that by throwing
    // instead of returning one.
    EXPECT_THROW(db(), DbError);
}

TEST(SharedConnection, DbWithoutAnOpenConnectionRaisesADbError)
{
    {
        // A session exists here, but no connection has been opened in it.
        Session session;
        EXPECT_THROW(db(), DbError);
    }
    // Caught by hand because the exception itself is examined: having no session at all also
    // counts as a lost connection.
    try {
        db();
        FAIL() << "no session, yet a connection";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
    }
}
