// Two rules of the database layer: SQL reaches the driver through platform's Db alone, and locks are
// taken through platform/db/Locks.h alone (the layer below it holds the engines' own forms).
#include "SourceTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Finding {
    int line = 0;
    QString text;
};

std::vector<Finding> Matches(const QRegularExpression& pattern, const QString& text)
{
    std::vector<Finding> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!InComment(text, m.capturedStart())) found.push_back({LineAt(text, m.capturedStart()), m.captured()});
    }
    return found;
}

// Locking SQL: row locks (FOR UPDATE, FOR SHARE and their weaker forms), PostgreSQL's advisory
// locks, SQLite's write-locking BEGIN and explicit table locks. Adjacent literals count as one.
std::vector<Finding> LockStatements(const QString& text)
{
    static const QRegularExpression lock(
        QStringLiteral(R"re(\bFOR(?:\s|"\s*")+(?:NO(?:\s|"\s*")+KEY(?:\s|"\s*")+)?UPDATE\b)re"
                       R"re(|\bFOR(?:\s|"\s*")+(?:KEY(?:\s|"\s*")+)?SHARE\b)re"
                       R"re(|\bpg_(?:try_)?advisory\w*)re"
                       R"re(|\bBEGIN(?:\s|"\s*")+(?:IMMEDIATE|EXCLUSIVE)\b)re"
                       R"re(|\bLOCK(?:\s|"\s*")+TABLE\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    return Matches(lock, text);
}

std::vector<Finding> DriverQueries(const QString& text)
{
    static const QRegularExpression query(QStringLiteral(R"re(\bQSqlQuery\b)re"));
    return Matches(query, text);
}

QStringList Lines(const std::vector<Finding>& found)
{
    QStringList out;
    for (const Finding& f : found) out << QString::number(f.line) + ": " + f.text;
    return out;
}

} // namespace

TEST(ArchitectureTest, FindsLockStatementsAndDriverQueries)
{
    const struct {
        const char* text;
        QStringList locks;
        QStringList queries;
    } cases[] = {
        {R"cc(db.query("SELECT ID FROM 票据 WHERE ID = ? FOR UPDATE", {id});)cc", {"1: FOR UPDATE"}, {}},
        {"db.query(\"SELECT 1 FROM WYZJ FOR \"\n  \"no key update\");", {"1: FOR \"\n  \"no key update"}, {}},
        {R"cc(db.exec("SELECT pg_advisory_xact_lock(?)", {k}); db.exec("BEGIN IMMEDIATE");)cc",
         {"1: pg_advisory_xact_lock", "1: BEGIN IMMEDIATE"}, {}},
        {R"cc(db.exec("LOCK TABLE WYZJ IN EXCLUSIVE MODE"); db.query("SELECT 1 FOR SHARE");)cc",
         {"1: LOCK TABLE", "1: FOR SHARE"}, {}},
        {"#include <QSqlQuery>\nQSqlQuery q(db.handle());", {}, {"1: QSqlQuery", "2: QSqlQuery"}},
        {"// locks::LockRowsForWrite takes FOR UPDATE on PostgreSQL; no QSqlQuery here\n"
         "db.exec(\"UPDATE WYZJ SET X = 1\"); // not BEGIN IMMEDIATE",
         {}, {}},
        {R"cc(bool forUpdate = true; QSqlQueryModel* model = nullptr;)cc", {}, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Lines(LockStatements(text)), c.locks) << c.text;
        EXPECT_EQ(Lines(DriverQueries(text)), c.queries) << c.text;
    }
}

TEST(ArchitectureTest, LocksAreTakenOnlyThroughTheLockHelper)
{
    for (const QString& file : SourceFiles()) {
        if (file.startsWith(QStringLiteral("src/platform/db/"))) continue;
        for (const Finding& f : LockStatements(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << f.line << " locks with `" << f.text.toStdString()
                          << "`: take the lock through platform/db/Locks.h";
    }
}

TEST(ArchitectureTest, OnlyPlatformRunsDriverQueries)
{
    for (const QString& file : SourceFiles()) {
        if (AreaOf(file) == QStringLiteral("platform")) continue;
        for (const Finding& f : DriverQueries(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << f.line
                          << " uses QSqlQuery: run SQL through Db (platform/db/Db.h), with bound parameters";
    }
}
