// The one way this program runs SQL: bound parameters only, rows read whole into plain values,
// errors raised as DbError. Every statement must run unchanged on SQLite and PostgreSQL.
#pragma once
#include "platform/db/DbError.h"
#include "platform/db/DbEngine.h"
#include "platform/db/Row.h"
#include "platform/db/Transaction.h"

#include <QSqlDatabase>
#include <QByteArrayView>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A result read forward once, one row at a time, keeping none: for code that copies rows
// straight into a view. Valid while its Db is open. Other statements may run on the Db while it
// is alive; on PostgreSQL the first of them takes the rest of its rows into memory.
struct SqliteRows;
class SqliteStatementCache;
class DriverKey;
struct pg_conn;
class PgStream;
class CopyRow;
class BoundRow;
class HeldRowRefused;
struct HeldRowGuardHooks;
struct sqlite3_stmt;
class ResultReader {
public:
    bool next();
    int count() const { return columns_->count(); }
    const ResultColumns& columns() const { return *columns_; }
    QVariant value(int index) const;
    // Text of a column; null reads as empty text.
    QString text(int index) const;
    // The column's text as the engine gives it, UTF-8 and uncopied, valid until the next row: for
    // readers of many rows that look at bytes. Null reads as empty; isNull tells them apart.
    QByteArrayView utf8(int index) const;
    bool isNull(int index) const;
    // The current row as a Row of its own.
    Row row() const;

private:
    friend class Db;
    explicit ResultReader(QSqlQuery query);
    explicit ResultReader(std::shared_ptr<SqliteRows> rows);
    explicit ResultReader(std::shared_ptr<PgStream> rows);
    // Reads the rest, so that a failure past the rows wanted is thrown (PostgreSQL sends them later).
    void finish();

    QSqlQuery query_;
    // On SQLite the statement is stepped directly: Qt's driver converts every value of a row
    // through UTF-16 into a cache before the caller reads one.
    std::shared_ptr<SqliteRows> sqlite_;
    // On PostgreSQL the rows come one at a time as the server sends them (see PgNative.h).
    std::shared_ptr<PgStream> pg_;
    std::shared_ptr<const ResultColumns> columns_;
    mutable QByteArray utf8_;   // Qt's driver holds no UTF-8: utf8() keeps its copy here
    std::shared_ptr<const char> running_;   // its Db's mark of a statement under way, until the last row
};

class Db {
public:
    using Engine = DbEngine;

    Db() = default;
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Opens a new connection from an ADO-style connection string ("Provider=SQLite;Data Source=…" or
    // "Provider=PostgreSQL;Data Source=host[,port];Initial Catalog=…;User ID=…;Password=…").
    // Throws DbError; the message never contains the password.
    // A SQLite file must exist unless createMissing is set (the demo and the tests create theirs).
    static std::unique_ptr<Db> open(const QString& connectionString, int connectTimeoutSeconds = 30,
                                    bool createMissing = false);

    bool isOpen() const;
    // How long a statement waits for a lock another connection holds before it fails (SQLite's
    // busy time-out, PostgreSQL's lock_timeout).
    void setLockWait(int seconds);
    Engine engine() const { return engine_; }
    void close();

    Rows query(const QString& sql, const QVariantList& params = {});
    // The same result read forward without keeping its rows.
    ResultReader read(const QString& sql, const QVariantList& params = {});
    // The names of the query's result columns, in order (it may return no rows).
    QStringList columnNames(const QString& sql, const QVariantList& params = {});
    // The first row, or an empty optional.
    std::optional<Row> queryOne(const QString& sql, const QVariantList& params = {});
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs an INSERT and returns the key the database gave the new row in column keyColumn.
    qint64 insert(const QString& sql, const QVariantList& params, const QString& keyColumn = "ID");

    // What insertRows does with a row that breaks a unique key or constraint.
    enum class OnConflict { Fail, Skip };
    // Inserts rows of one shape (each as many values as `columns`, bound in that order) as the
    // engine writes fastest: SQLite re-runs one prepared statement, PostgreSQL COPYs (multi-row
    // inserts when conflicting rows are skipped). Null stays Null; Money and Decimal go as their
    // toVariant() text. All rows land or none: inside the caller's transaction it is a savepoint
    // of it. Counts as one statement. Defined in BulkInsert.cpp.
    void insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows,
                    OnConflict conflict = OnConflict::Fail);
    // The same, returning the key the database gave each row written, in order (skipped rows have
    // none). PostgreSQL's COPY returns nothing, so there the rows go in multi-row inserts.
    std::vector<qint64> insertRowsReturning(const QString& table, const QStringList& columns,
                                            const std::vector<QVariantList>& rows, const QString& keyColumn,
                                            OnConflict conflict = OnConflict::Fail);
    // PostgreSQL only: COPYs into `columns` of `table` the rows nextRow writes, each with as many
    // values as columns (platform/db/BulkInsert.h), until it returns false. One statement and no
    // savepoint: inside the caller's transaction a failure fails that transaction. Returns the
    // number of rows written. Defined in BulkInsert.cpp.
    qint64 copyRows(const QString& table, const QStringList& columns, const std::function<bool(CopyRow&)>& nextRow);
    // SQLite only: `rows` rows, each bound by writeRow in turn, straight into multi-row inserts of
    // `rowsPerStatement` rows (fewer where the library takes fewer values a statement; the last
    // one shorter), each full statement prepared once a connection. No savepoint: inside the caller's transaction a failure leaves it to roll back.
    // Returns the number of rows written. Defined in BulkInsert.cpp.
    qint64 bindRows(const QString& table, const QStringList& columns, size_t rows, size_t rowsPerStatement,
                    const std::function<void(BoundRow&)>& writeRow);

    bool tableExists(const QString& table);
    // For work tables named from the program's own values: the name must match [A-Za-z0-9_\x{4e00}-\x{9fff}]+.
    void dropTableIfExists(const QString& table);
    static bool isSafeTableName(const QString& table);

    // Statements sent on this connection so far (benchmarks check that a screen's queries do not
    // grow with its rows).
    qint64 statementsSent() const { return statementsSent_; }
    // Tests only: runs as each further statement of this connection is about to be sent, until
    // cleared; a test fails a statement part-way through a run of reads by throwing from it.
    void setBeforeStatement(std::function<void()> hook) { beforeStatement_ = std::move(hook); }

    // Transaction primitives; use the Transaction class rather than these.
    void begin();
    void commit();
    void rollback();
    // A read-only snapshot for a report: every read sees the database as at its first statement
    // (PostgreSQL REPEATABLE READ; a deferred SQLite read transaction), and takes no write lock.
    // Only TEMP tables may be written inside it; end it with rollback().
    void beginSnapshot();
    int transactionDepth() const { return depth_; }
    // A statement runs or waits on this connection (a timer firing inside a lock wait's event
    // processing sees it), a result of it is still being read, or a transaction is open. A timer's
    // own write (a replay, a heartbeat) must not go on it then: it waits for its next tick.
    bool busy() const { return depth_ > 0 || running_.use_count() > 1; }
    // Transactions and savepoints rolled back on this connection so far: what was read inside one
    // may have been undone since when this has moved.
    qint64 rollbacks() const { return rollbacks_; }
    // Unique among the connections this process opened.
    const QString& connectionName() const { return name_; }
    // The guard of held rows on this connection, kept by the claims' owner once the schema holds it
    // (platform/db/HeldRowRefused.h): asked before each whole transaction commits and, on SQLite,
    // to name the row of a refusal.
    void keepHeldRowGuard(const HeldRowGuardHooks* hooks) { heldRowGuard_ = hooks; }

    // The driver's own handle, for the database layer's engine code and for the tests and
    // benchmarks (tests/support/DbDriver.h): SQL elsewhere goes through the calls above. The key
    // is a pass, not a friend's name, so no class defined elsewhere is let in; it is complete
    // only in platform/db/DriverKey.h. Defined in Db.cpp.
    QSqlDatabase handle(DriverKey key) const;

private:
    QSqlDatabase handle() const { return QSqlDatabase::database(name_, false); }

    QSqlQuery run(const QString& sql, const QVariantList& params);
    // The PostgreSQL connection's own handle, or null on SQLite.
    pg_conn* pgHandle() const;
    void writeRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows,
                   OnConflict conflict, const QString& keyColumn, std::vector<qint64>* keys);
    void countStatement()
    {
        ++statementsSent_;
        if (beforeStatement_) beforeStatement_();
    }
    [[noreturn]] void fail(const QSqlError& error) const;
    // SQLite's last error for `statement`, a refusal of a held row named where the guard can.
    [[noreturn]] void failSqlite(sqlite3_stmt* statement);
    void nameHeldRowRefusal(const HeldRowRefused& refused, sqlite3_stmt* statement);

    QString name_;
    Engine engine_ = Engine::SQLite;
    std::shared_ptr<SqliteStatementCache> sqliteStatements_;   // SQLite only
    int depth_ = 0;
    qint64 rollbacks_ = 0;
    qint64 statementsSent_ = 0;
    std::function<void()> beforeStatement_;
    // Copied for as long as a statement is under way (and by each ResultReader until its last row).
    std::shared_ptr<const char> running_ = std::make_shared<const char>('\0');
    const HeldRowGuardHooks* heldRowGuard_ = nullptr;
};
