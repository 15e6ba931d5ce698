// SQLite's own client library under a Qt connection: statements, binding and errors, for the
// paths where Qt's driver costs more than the work itself (bulk writes, forward reads).
#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <list>
#include <memory>
#include <sqlite3.h>

class ResultColumns;
class SqliteStatementCache;

// A prepared statement, finalized when dropped, or handed back to the cache it came from.
struct SqliteStatement {
    sqlite3_stmt* statement = nullptr;
    // Its result's columns as a reader last found them: kept with the statement, not made anew
    // for every run of it.
    std::shared_ptr<const ResultColumns> columns;
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

private:
    friend class SqliteStatementCache;
    std::weak_ptr<SqliteStatementCache> cache_;
    QString sql_;
};

// The statements one connection sent last, kept prepared: a statement sent again (a row's insert
// in a loop, a posting's update) is bound and run without being compiled again. A statement in
// use is out of the cache, so the same text may be running twice at once.
class SqliteStatementCache : public std::enable_shared_from_this<SqliteStatementCache> {
public:
    explicit SqliteStatementCache(sqlite3* handle) : handle_(handle) {}
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    sqlite3* handle() const { return handle_; }
    // `sql` ready to bind: kept, or prepared now; throws DbError as a failed statement does.
    std::unique_ptr<SqliteStatement> take(const QString& sql);
    // Finalizes what is kept (before the connection closes).
    void clear();

private:
    friend struct SqliteStatement;
    void keep(SqliteStatement& statement);

    struct Kept {
        QString sql;
        sqlite3_stmt* statement;
        std::shared_ptr<const ResultColumns> columns;
    };
    static constexpr size_t kKept = 64;
    sqlite3* handle_;
    std::list<Kept> kept_;   // the last used first
    QHash<QString, std::list<Kept>::iterator> byText_;
};

// Prepares `sql` on the handle; throws DbError as a failed statement does.
// The library's process-wide settings; once, before its first use (a later call changes nothing).
void ConfigureSqliteLibrary();

std::unique_ptr<SqliteStatement> PrepareSqlite(sqlite3* handle, const QString& sql);
// Binds a value as Qt's driver would. Text and bytes are bound where they lie: the value must
// outlive the statement's steps.
void BindSqlite(sqlite3* handle, sqlite3_stmt* statement, int index, const QVariant& v);
// Throws the handle's last error as DbError, a unique violation as such.
[[noreturn]] void FailSqlite(sqlite3* handle);
// The value of a column of the current row as Qt's driver gives it: whole numbers as qlonglong,
// reals as double, text as QString, bytes as QByteArray, Null as a null QString.
QVariant SqliteColumnValue(sqlite3_stmt* statement, int column);
// The text of a column of the current row; Null reads as empty text.
QString SqliteColumnText(sqlite3_stmt* statement, int column);
