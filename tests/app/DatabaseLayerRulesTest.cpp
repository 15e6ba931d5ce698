// Two rules of the database layer: SQL reaches the driver through Db alone, and locks are taken
// through platform/db/Locks.h alone (platform/db holds the engines' own forms).
// The compiler holds the first where it can: Db's driver handle asks for a DriverKey, a type
// complete only in platform/db/DriverKey.h (tests and benchmarks take it through
// tests/support/DbDriver.h). What it cannot hold is read here from the sources outside
// platform/db: Qt's SQL classes and headers, the engines' client libraries, the key and the
// DbDriver door, macros that paste names together or open private members; and every form
// of lock: row locks, advisory locks, BEGIN IMMEDIATE or EXCLUSIVE, LOCK statements with or
// without TABLE, lock modes, and SQLite's locking_mode.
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
// locks, SQLite's write-locking BEGIN and locking mode, LOCK statements (TABLE is optional) and
// their lock modes. Adjacent literals count as one.
std::vector<Finding> LockStatements(const QString& text)
{
    static const QRegularExpression lock(
        QStringLiteral(R"re(\bFOR(?:\s|"\s*")+(?:NO(?:\s|"\s*")+KEY(?:\s|"\s*")+)?UPDATE\b)re"
                       R"re(|\bFOR(?:\s|"\s*")+(?:KEY(?:\s|"\s*")+)?SHARE\b)re"
                       R"re(|\bpg_(?:try_)?advisory\w*)re"
                       R"re(|\bBEGIN(?:\s|"\s*")+(?:IMMEDIATE|EXCLUSIVE)\b)re"
                       R"re(|\bLOCK(?:\s|"\s*")+TABLE\b)re"
                       R"re(|(?<=")\s*LOCK\b(?=(?:\s|"\s*")+(?:ONLY\s+)?(?:"\s*\+|[^\s"]+\s*(?:"|\bIN\b|\bNOWAIT\b|,))))re"
                       R"re(|\bIN(?:\s|"\s*")+(?:(?:ACCESS|ROW|SHARE)(?:\s|"\s*")+)?(?:(?:ROW|UPDATE)(?:\s|"\s*")+)?)re"
                       R"re((?:SHARE|EXCLUSIVE)(?:\s|"\s*")+MODE\b)re"
                       R"re(|\bPRAGMA(?:\s|"\s*")+(?:\w+\.)?locking_mode\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    return Matches(lock, text);
}

// Ways to the driver around Db: Qt's SQL classes and headers, the engines' client libraries, the
// handle's key and the tests' door to it, and macros that build names the scan cannot read (token pasting,
// outside string literals) or open Db's private members.
std::vector<Finding> DriverQueries(const QString& text)
{
    static const QRegularExpression query(QStringLiteral(
        R"re(\bQSql\w*|\bQtSql\b|<sqlite3\.h>|<libpq-fe\.h>|\bsqlite3_\w+|\bPQ[a-z]\w*\s*\(|\bDbDriver\b|\bDriverKey\b)re"
        R"re(|^\s*#\s*define\b(?:[^"\n\\]|\\[\s\S]|"(?:[^"\\\n]|\\.)*")*?\K##)re"
        R"re(|^\s*#\s*define\s+(?:private|protected|class)\b)re"),
        QRegularExpression::MultilineOption);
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
         {"1: LOCK TABLE", "1: IN EXCLUSIVE MODE", "1: FOR SHARE"}, {}},
        {R"cc(db.exec("LOCK WYZJ"); db.exec("lock 票据 in share row exclusive mode");)cc",
         {"1: LOCK", "1: lock", "1: in share row exclusive mode"}, {}},
        {R"cc(db.exec("LOCK " + table + " IN ACCESS EXCLUSIVE MODE");)cc", {"1: LOCK", "1: IN ACCESS EXCLUSIVE MODE"}, {}},
        {R"cc(db.exec("PRAGMA locking_mode = EXCLUSIVE"); db.exec("pragma main.locking_mode=exclusive");)cc",
         {"1: PRAGMA locking_mode", "1: pragma main.locking_mode"}, {}},
        {"#include <QSqlQuery>\nQSqlQuery q(db.handle());", {}, {"1: QSqlQuery", "2: QSqlQuery"}},
        {R"cc(auto* model = new QSqlQueryModel; model->setQuery("SELECT * FROM WYZJ");)cc", {}, {"1: QSqlQueryModel"}},
        {"#include <QtSql>\nauto c = QSqlDatabase::database(db.connectionName());", {}, {"1: QtSql", "2: QSqlDatabase"}},
        {"#define DRIVER(k) Q##k\nDRIVER(SqlQuery) q(h);", {}, {"1: ##"}},
        {"#define PASTE(a, b) \\\n  a ## b", {}, {"2: ##"}},
        {"#define private public\n#include \"platform/db/Db.h\"", {}, {"1: #define private"}},
        {"QSqlDatabase h = DbDriver::handle(db);", {}, {"1: QSqlDatabase", "1: DbDriver"}},
        {"#include \"platform/db/DriverKey.h\"\nclass DriverKey {};\nauto h = db.handle(DriverKey());", {},
         {"1: DriverKey", "2: DriverKey", "3: DriverKey"}},
        {"#include <sqlite3.h>\nsqlite3_exec(h, sql, 0, 0, 0); PQexec(pg, sql);", {},
         {"1: <sqlite3.h>", "2: sqlite3_exec", "2: PQexec("}},
        {"// locks::LockRowsForWrite takes FOR UPDATE on PostgreSQL; no QSqlQuery here\n"
         "db.exec(\"UPDATE WYZJ SET X = 1\"); // not BEGIN IMMEDIATE",
         {}, {}},
        {R"cc(bool forUpdate = true; const QString f = "#,##0.00"; Lock(rows); // "LOCK"
qWarning() << "lock wait ended:" << text;
#define FORMAT "#,##0.00"
#pragma once)cc", {}, {}},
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

TEST(ArchitectureTest, OnlyTheDatabaseLayerReachesTheDriver)
{
    for (const QString& file : SourceFiles()) {
        if (file.startsWith(QStringLiteral("src/platform/db/")) || file == QStringLiteral("src/platform/Pch.h")) continue;
        for (const Finding& f : DriverQueries(ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << f.line << " reaches the driver with `" << f.text.toStdString()
                          << "`: run SQL through Db (platform/db/Db.h), with bound parameters";
    }
}
