// SQLite's own client library under a Qt connection: statements, binding and errors, for the
// paths where Qt's driver costs more than the work itself (bulk writes, forward reads).
#pragma once
#include <QVariant>
#include <memory>
#include <sqlite3.h>

struct SqliteStatement {
    sqlite3_stmt* statement = nullptr;
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(statement); }
};

// Prepares `sql` on the handle; throws DbError as a failed statement does.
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
