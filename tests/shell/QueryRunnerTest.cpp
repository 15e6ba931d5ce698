/*
 * Tests the screen that runs saved queries, from choosing and filling in a query to the grid and
 * the Excel hand-over, and the read-only layer below it. The window tests put a statement in the
 * text box, call the button's handler and compare the grid and the messages. Statements pass a
 * text check first and then run on a read-only connection; on PostgreSQL that connection uses a
 * separate reader login. Time limit, row cap and reader login come from the installation settings
 * file, which the tests rewrite between runs.
 */
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "platform/Settings.h"
#include "platform/db/ReadOnlyQuery.h"
#include "platform/db/ReaderRole.h"
#include "shell/frm查询.h"

#include <QSettings>
#include <QTimer>

namespace {
// Saved queries on PostgreSQL run under a reader login of their own; the cluster's is shared by
// every test database, and each database grants it its tables.
const QString kReader = "tesmaro_test_reader";

// An invalid QVariant removes the key, which puts the program back to having no such setting. The
// QSettings object writes its changes out when it goes out of scope, so the next reader of the
// file sees them.
void setInstallationSetting(const QString& key, const QVariant& value)
{
    QSettings s(installationSettingsFile(), QSettings::IniFormat);
    if (value.isValid()) s.setValue(key, value);
    else s.remove(key);
}
} // namespace

class QueryRunnerTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The condition turns '2024-01-15' into '2024-01' and then '202401', the form in which the
        // month is filled in between the braces.
        exec("INSERT INTO 自定义查询 (查询名称, 查询字符串) VALUES ('月度金额', ?)",
             {"SELECT YH_ID, L_ID, YH_je, YH_zfrq FROM WYYH WHERE replace(substr(YH_zfrq, 1, 7), '-', '') = '{月份}' "
              "ORDER BY YH_ID"});
        exec("INSERT INTO 自定义查询 (查询名称, 查询字符串) VALUES ('B名单', NULL)");
        exec("INSERT INTO 自定义查询 (查询名称, 查询字符串) VALUES (NULL, 'SELECT 1')");
        // Two payments in January, one of them without an amount, and one in February; the row
        // counts in the tests rest on these three.
        exec("INSERT INTO WYYH (L_ID, YH_zfrq, YH_je, YH_CLBZ) VALUES (7, '2024-01-15', 1234.5, 0)");
        exec("INSERT INTO WYYH (L_ID, YH_zfrq, YH_je, YH_CLBZ) VALUES (8, '2024-01-20', NULL, 0)");
        exec("INSERT INTO WYYH (L_ID, YH_zfrq, YH_je, YH_CLBZ) VALUES (9, '2024-02-01', 5, 0)");
        if (onPostgres()) {
            setInstallationSetting("SavedQuery/ReaderUser", kReader);
            EnsureReaderRole(db(), true);
        }
    }
    void TearDown() override
    {
        // The hook is global, and a test sets it to a lambda that refers to a local variable, so
        // it must not stay set after the test.
        ShowExcelExport = nullptr;
        DbFixture::TearDown();
    }
    QStringList row(const frm查询& f, int r)
    {
        QStringList cells;
        for (int c = 0; c < f.Grid1->cols(); ++c) cells << f.Grid1->textMatrix(r, c);
        return cells;
    }
    // Finds an entry by its text, as the place of the null name depends on the database; -1 when
    // there is none.
    static int entry(const frm查询& f, const QString& name)
    {
        for (int i = 0; i < f.List1->ListCount(); ++i)
            if (f.List1->List(i) == name) return i;
        return -1;
    }
    // Clears old messages first, so that a check sees those of this run only. The result counts
    // the heading row: two records give 3.
    int run(frm查询& f, const QString& statement)
    {
        messages_.clear();
        f.Text1->setPlainText(statement);
        f.cmdExecuteSQL_Click();
        return f.Grid1->rows();
    }
};

TEST_F(QueryRunnerTest, LoadsTheStoredQueriesAndAChosenOneReplacesTheBox)
{
    frm查询 f;
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_EQ(f.List1->ListCount(), 3);
    // Ordered by name; a null name is an empty entry (it sorts first on SQLite, last on PostgreSQL).
    ASSERT_GE(entry(f, ""), 0);
    EXPECT_LT(entry(f, "B名单"), entry(f, "月度金额"));
    // Before the first run the grid holds just its heading row.
    EXPECT_EQ(f.Grid1->rows(), 1);
    EXPECT_TRUE(f.Text1->toPlainText().isEmpty());

    f.Text1->setPlainText("edited");
    // Choosing an entry overwrites edited text without asking; a stored null query gives an empty
    // box.
    f.List1->setListIndex(entry(f, "B名单"));
    EXPECT_EQ(f.Text1->toPlainText(), "");
    f.List1->setListIndex(entry(f, ""));
    EXPECT_EQ(f.Text1->toPlainText(), "SELECT 1");
}

TEST_F(QueryRunnerTest, FilledPlaceholdersRunWithoutBracesAndMoneyShowsTwoDecimals)
{
    frm查询 f;
    // The user replaces the name inside the braces and leaves the braces; they are taken out
    // before the run, so '{202401}' is compared as '202401'.
    const QString stored = "SELECT YH_ID, L_ID, YH_je, YH_zfrq FROM WYYH "
                           "WHERE replace(substr(YH_zfrq, 1, 7), '-', '') = '{202401}' ORDER BY YH_ID";
    ASSERT_EQ(run(f, stored), 3);
    EXPECT_EQ(messages_.texts(), QStringList({"执行完成"}));
    EXPECT_EQ(messages_.shown()[0].title, "警告");
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    ASSERT_EQ(f.Grid1->cols(), 4);   // the first field is not shown
    EXPECT_EQ(row(f, 0)[0], "序");
    // Upper-cased because PostgreSQL folds unquoted names to lower case and SQLite does not.
    EXPECT_EQ(row(f, 0).mid(1).join(',').toUpper(), "L_ID,YH_JE,YH_ZFRQ");
    // The leading 1 is the running number, not a field. 1234.5 shows as 1234.50, while the null
    // amount in the next row stays blank instead of becoming 0.00.
    EXPECT_EQ(row(f, 1), QStringList({"1", "7", "1234.50", "2024-01-15"}));
    EXPECT_EQ(row(f, 2), QStringList({"2", "8", "", "2024-01-20"}));

    // One field: only the numbers; no records: only the headings, still "执行完成".
    ASSERT_EQ(run(f, "SELECT YH_ID FROM WYYH ORDER BY YH_ID"), 4);
    EXPECT_EQ(f.Grid1->cols(), 1);
    EXPECT_EQ(row(f, 3), QStringList({"3"}));
    ASSERT_EQ(run(f, "SELECT YH_ID, L_ID FROM WYYH WHERE L_ID = 0"), 1);
    EXPECT_EQ(messages_.texts(), QStringList({"执行完成"}));

    // Money is the fixed-point type, a sum of it included; PostgreSQL tells a double apart.
    run(f, "SELECT 0, SUM(YH_je), COUNT(*) FROM WYYH");
    // 1234.5 + 5 = 1239.50: SUM skips the null amount, but COUNT(*) counts its row. The 0 in front
    // only fills the first field, which is not shown.
    EXPECT_EQ(row(f, 1).mid(1), QStringList({"1239.50", "3"}));
    if (onPostgres()) {
        run(f, "SELECT 0, CAST(1234.5 AS DOUBLE PRECISION), CAST(1234.5 AS REAL)");
        EXPECT_EQ(row(f, 1).mid(1), QStringList({"1234.5", "1234.50"}));
    }
}

TEST_F(QueryRunnerTest, RefusalsAndFailuresLeaveTheDatabaseAndTheGridAlone)
{
    frm查询 f;
    // Three records and the heading give 4 rows, the state that each refusal below must leave in
    // place.
    ASSERT_EQ(run(f, "SELECT YH_ID, L_ID FROM WYYH"), 4);
    // The words are looked for anywhere in the text, in either case, so the column names isdeleted
    // and LastUpdated are refused too. DELETE is tested before UPDATE: the third statement holds
    // both and reports DELETE. The empty statement and those that fail further on share one
    // general message.
    const struct { const char* statement; const char* message; } cases[] = {
        {"select * from wyyh where isdeleted = 0", "不能使用DELETE!"},
        {"SELECT LastUpdated FROM t", "不能使用UPDATE!"},
        {"update t set a = 1; delete from t", "不能使用DELETE!"},
        {"SELECT * FROM WYYH WHERE YH_zfrq = '{}'", "必须用统计条件替换花括号中的内容"},
        {"", "替换内容错误！或联系软件商。"},
        {"SELECT nosuchcolumn FROM WYYH", "替换内容错误！或联系软件商。"},
        {"SELECT 1, 2; DROP TABLE 自定义查询", "替换内容错误！或联系软件商。"},
        {"INSERT INTO 自定义查询 (查询名称) VALUES ('x')", "替换内容错误！或联系软件商。"},
        {"DROP TABLE 自定义查询", "替换内容错误！或联系软件商。"},
        // A single query that writes gets past the text check; the read-only connection stops it.
        {"WITH n AS (SELECT 'x' AS a) INSERT INTO 自定义查询 (查询名称) SELECT a FROM n", "替换内容错误！或联系软件商。"},
    };
    for (const auto& k : cases) {
        run(f, QString::fromUtf8(k.statement));
        ASSERT_EQ(messages_.shown().size(), 1u) << k.statement;
        EXPECT_EQ(messages_.shown()[0].text, QString::fromUtf8(k.message)) << k.statement;
        EXPECT_EQ(messages_.shown()[0].title, "警告");
        EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
        EXPECT_EQ(f.Grid1->rows(), 4) << k.statement;
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 自定义查询").toInt(), 3);

    // The writing query is sound SQL: only the read-only connection stopped it (on SQLite its
    // authorizer, which allows reads alone, before the read-only file would).
    const QString writer = "WITH n AS (SELECT 'x' AS a) INSERT INTO 自定义查询 (查询名称) SELECT a FROM n";
    try {
        RunReadOnlyQuery(db(), writer);
        // Reached only if the statement did not throw, which would mean the write went through.
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(onPostgres() ? "read" : "not authorized", Qt::CaseInsensitive))
            << e.description().toStdString();
    }
    // The same text on the ordinary connection inserts one row, so the refusal above was not a
    // syntax error.
    EXPECT_EQ(db().exec(writer), 1);
}

TEST(ReadOnlyStatement, OneQueryStatementOnly)
{
    // Semicolons inside quotes or comments do not count, and one at the end is allowed, but a
    // second makes another statement. The first keyword must match whole, so SELECTED fails.
    // Unclosed quotes and comments are refused, as are forms that databases may read differently:
    // dollar quotes, a backslash before a quote, nested comments, and a carriage return in a line
    // comment.
    const struct { const char* text; bool single; } cases[] = {
        {"SELECT 1", true},
        {"  -- note\nselect ';' AS a /* ; */ ;  -- end", true},
        {"WITH a AS (SELECT 1) SELECT * FROM a;\n", true},
        {"(SELECT 1) UNION (SELECT 2)", true},
        {"VALUES (1)", true},
        {"SELECT 'it''s', \"a;b\" FROM t", true},
        {"", false},
        {"SELECT 1; SELECT 2", false},
        {"SELECT 1;;", false},
        {"INSERT INTO t VALUES (1)", false},
        {"EXPLAIN SELECT 1", false},
        {"SELECTED", false},
        {"SELECT $$;$$", false},
        {"SELECT 'a\\'; DROP TABLE t; --'", false},
        {"SELECT 1 /* /* */ ' */ ; DROP TABLE t; --'", false},
        {"SELECT 1 -- x\r; DROP TABLE t", false},
        {"SELECT 'open", false},
        {"SELECT 1 /* open", false},
    };
    for (const auto& k : cases) EXPECT_EQ(IsSingleQueryStatement(QString::fromUtf8(k.text)), k.single) << k.text;
}

TEST_F(QueryRunnerTest, HandsTheGridToTheExcelExport)
{
    frm查询 f;
    f.List1->setListIndex(entry(f, "月度金额"));
    ASSERT_TRUE(f.Text1->toPlainText().contains("{月份}"));
    // Only the month is filled in; the braces stay, as they would after a user's edit.
    run(f, f.Text1->toPlainText().replace("{月份}", "{202401}"));
    f.Grid1->setColWidth(1, 1234);
    f.Grid1->setFixedAlignment(2, flex::AlignRightCenter);

    messages_.clear();
    // With the hook empty the button answers with an information box under the program's name, not
    // under 警告.
    f.Command1_Click();   // no export screen in this build
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());

    std::optional<ExcelExportRequest> handed;
    ShowExcelExport = [&](const ExcelExportRequest& r) { handed = r; };
    f.Command1_Click();
    ASSERT_TRUE(handed);
    // The request points at the live grid, and its columns carry the width and alignment set
    // above.
    EXPECT_EQ(handed->sourceGrid, f.Grid1);
    EXPECT_EQ(handed->mainTitle, "月度金额");
    EXPECT_EQ(handed->sheetName, "月度金额");
    EXPECT_EQ(handed->secondTitle, "");
    ASSERT_EQ(handed->columns.size(), 4u);
    EXPECT_EQ(handed->columns[0].heading, "序");
    EXPECT_TRUE(handed->columns[3].chosen);
    EXPECT_EQ(handed->columns[1].width, 1234);
    EXPECT_EQ(handed->columns[2].fixedAlignment, int(flex::AlignRightCenter));

    // With no entry selected there is no query name to use as a title, though the grid still holds
    // the result.
    f.List1->setCurrentRow(-1);
    f.Command1_Click();
    EXPECT_EQ(handed->mainTitle, "");
    EXPECT_EQ(handed->sheetName, "");
}

TEST_F(QueryRunnerTest, OnPostgreSqlASavedQueryReadsTablesAndNothingOfTheServer)
{
    if (!onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    // The program's own login must be a superuser here, or the calls below would fail for lack of
    // rights whichever login ran them.
    ASSERT_TRUE(db().scalar("SELECT rolsuper FROM pg_roles WHERE rolname = current_user").toBool());
    // Another session of the program's own role, which a saved query must not be able to end.
    auto other = Db::open(connectionString(), 10);
    const QString otherPid = other->scalar("SELECT pg_backend_pid()").toString();

    // Shows that the reader login works at all, so the errors that follow come from the statements
    // themselves.
    EXPECT_EQ(RunReadOnlyQuery(db(), "SELECT COUNT(*) FROM 自定义查询").rows.at(0).value(0).toInt(), 3);
    // The last two also try to change role inside the query, before the file is read.
    const QString reaching[] = {
        "SELECT pg_read_file('/etc/passwd')",
        "SELECT * FROM pg_ls_dir('/')",
        "SELECT lo_import('/etc/passwd')",
        "SELECT pg_reload_conf()",
        "SELECT pg_terminate_backend(" + otherPid + ")",
        "SELECT set_config('role', 'postgres', false), pg_read_file('/etc/passwd')",
        "SELECT pg_read_file('/etc/passwd') FROM (SELECT set_config('role', 'postgres', false)) AS s",
    };
    for (const QString& statement : reaching)
        EXPECT_THROW(RunReadOnlyQuery(db(), statement), DbError) << statement.toStdString();
    EXPECT_EQ(other->scalar("SELECT 1").toInt(), 1);   // the other session lives on

    // Without a reader login, or with the program's own login as the reader, nothing runs.
    const struct { QVariant reader; ReadOnlyQueryStopped::Reason reason; } refusals[] = {
        {QVariant(), ReadOnlyQueryStopped::Reason::NoReaderLogin},
        {"postgres", ReadOnlyQueryStopped::Reason::UnsafeReaderLogin},
    };
    // Removing the setting gives NoReaderLogin; naming the program's own login gives
    // UnsafeReaderLogin. Even SELECT 1 is not run in either case.
    for (const auto& k : refusals) {
        setInstallationSetting("SavedQuery/ReaderUser", k.reader);
        try {
            RunReadOnlyQuery(db(), "SELECT 1");
            ADD_FAILURE() << "ran";
        } catch (const ReadOnlyQueryStopped& e) {
            EXPECT_EQ(e.reason(), k.reason);
        }
    }
    // The loop left "postgres" in the file. The screen has a message of its own for the missing
    // login, apart from the general one for failed statements.
    setInstallationSetting("SavedQuery/ReaderUser", QVariant());
    frm查询 f;
    run(f, "SELECT 1, 2");
    EXPECT_EQ(messages_.texts(), QStringList({"没有配置只读查询账户，查询不能执行。请联系系统管理员。"}));
}

TEST_F(QueryRunnerTest, LongQueriesEndAtTheTimeLimitOrOnCancelAndRowsPastTheCapAreCut)
{
    // Neither recursion has an end condition. This one hands out rows without stop, which suits
    // the row cap; the counting one below would need them all before its first row, so only the
    // time limit or a cancel can end it.
    const QString endless = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n, n FROM r";
    const QString endlessCount = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT 0, COUNT(*) FROM r";
    frm查询 f;
    ASSERT_EQ(run(f, "SELECT YH_ID, L_ID FROM WYYH"), 4);

    setInstallationSetting("Limits/QuerySeconds", 1);
    QStringList slow = {endlessCount};
    // A statement that waits in the server rather than computing must be stopped as well.
    if (onPostgres()) slow << "SELECT 0, pg_sleep(30)";
    for (const QString& statement : slow) {
        run(f, statement);
        EXPECT_EQ(messages_.texts(), QStringList({"查询超过 1 秒，已停止。"})) << statement.toStdString();
        EXPECT_EQ(f.Grid1->rows(), 4);
    }

    // The window answers while the statement runs: its run button has become the cancel.
    setInstallationSetting("Limits/QuerySeconds", QVariant());
    QString captionWhileRunning;
    // Fires while run() is still inside the handler, so it works only if the screen keeps
    // processing events during the query. The 1 second limit was lifted first, so that the cancel
    // is what ends the run.
    QTimer::singleShot(300, f.cmdExecuteSQL, [&f, &captionWhileRunning] {
        captionWhileRunning = f.cmdExecuteSQL->text();
        f.cmdExecuteSQL->click();
    });
    run(f, endlessCount);
    EXPECT_EQ(messages_.texts(), QStringList({"查询已取消。"}));
    EXPECT_EQ(captionWhileRunning, "取消(&C)");
    // The caption must return, or the next press would still read as a cancel.
    EXPECT_EQ(f.cmdExecuteSQL->text(), "执行(&E)");

    // Rows past the cap are left out, even of a statement that would never end.
    setInstallationSetting("Limits/QueryRows", 2);
    // Three records match and two are kept, so the grid has 3 rows with its heading. The note
    // about the cut comes before the completion message.
    ASSERT_EQ(run(f, "SELECT YH_ID, L_ID FROM WYYH ORDER BY YH_ID"), 3);
    EXPECT_EQ(messages_.texts(), QStringList({"结果超过 2 行，只显示了前 2 行。", "执行完成"}));
    ASSERT_EQ(run(f, endless), 3);
    // The running number is 2 and so is n; the first n is the hidden field.
    EXPECT_EQ(row(f, 2), QStringList({"2", "2"}));
    EXPECT_EQ(messages_.texts(), QStringList({"结果超过 2 行，只显示了前 2 行。", "执行完成"}));
    // Payments 7 and 8 match, exactly as many as the cap, and that is not reported as a cut.
    ASSERT_EQ(run(f, "SELECT YH_ID, L_ID FROM WYYH WHERE L_ID < 9"), 3);
    EXPECT_EQ(messages_.texts(), QStringList({"执行完成"}));
}
