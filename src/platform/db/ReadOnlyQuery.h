// Statements that administrators store or type (saved queries) run as written, for the engine in
// use, but never with the power to change the database or reach beyond it: exactly one query
// statement, on a connection of its own that cannot write (SQLite opens the file read-only;
// PostgreSQL logs in as the reader role of ReaderRole.h and runs the statement inside a read-only
// transaction that is rolled back), within a time limit, with a way to stop it from another
// thread, and with the rows and the size of the result kept capped. On SQLite the connection
// also bounds each value's size and reads only tables, views and the functions of its list.
#pragma once
#include "platform/db/DbEngine.h"
#include "platform/db/DbError.h"

#include <QSqlRecord>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class Db;

struct ReadOnlyResult {
    DbEngine engine = DbEngine::SQLite;
    QSqlRecord columns;              // the result's column names and types
    std::vector<QSqlRecord> rows;
    bool cut = false;                // more came than the limits keep
    QString cutMessage;              // what the user is told of the cut

    // Whether a value holds money: this program's money columns (NUMERIC(18,4)) and what is
    // computed from them with four decimals kept, and PostgreSQL's single-precision real.
    // SQLite keeps no declared scale in a result, so there every column of non-integer numbers
    // counts as money.
    bool isMoney(int row, int column) const;
};

// Limits of one run, from the installation settings' "Limits" section ("QuerySeconds",
// "QueryRows", "QueryMB") with these defaults. A result's size is what its texts and blobs hold.
struct ReadOnlyLimits {
    int seconds = 60;
    int maxRows = 100000;
    int maxMB = 256;
    static ReadOnlyLimits fromSettings();
};

// A run that did not end with rows, for a reason the user is told as such (the description).
class ReadOnlyQueryStopped : public DbError {
public:
    enum class Reason { NoReaderLogin, UnsafeReaderLogin, TimeLimit, Cancelled };
    ReadOnlyQueryStopped(Reason reason, const QString& message)
        : DbError(kStatementFailure, message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// The message for a result cut at maxRows rows.
QString ReadOnlyCutMessage(int maxRows);
// The message for a result cut after `rows` rows, the next one passing maxMB.
QString ReadOnlySizeCutMessage(int maxMB, int rows);

// Stops a run from any thread: the engine is told at once, and the run throws Cancelled.
class QueryCancel {
public:
    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // For the run: how to interrupt its engine while a statement is under way; empty when none is.
    void setInterrupt(std::function<void()> interrupt);

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::function<void()> interrupt_;
};

// Where a run connects, taken from the program's connection in its own thread so that the run
// may go on in another. On PostgreSQL it names the reader login; without one configured, or with
// the program's own login as the reader, of() throws ReadOnlyQueryStopped.
struct ReadOnlyTarget {
    DbEngine engine = DbEngine::SQLite;
    QString driver;
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 30;
    static ReadOnlyTarget of(Db& db, int connectTimeoutSeconds = 30);
};

// True when the text is one statement that reads: it begins with SELECT, WITH, VALUES or "(",
// and a semicolon may only end it. Quotes and comments are read as PostgreSQL reads them; texts
// that the engines might split differently (a backslash inside a quoted text, a "$" outside one)
// are refused rather than guessed at.
bool IsSingleQueryStatement(const QString& statement);

// Runs the statement read-only against the target, in the calling thread. Throws
// ReadOnlyQueryStopped at the time limit, on a cancel or for an unsafe reader login, and DbError
// with kStatementFailure when the text is not a single query statement or the database refuses
// it (a statement that would write among them).
ReadOnlyResult RunReadOnlyQuery(const ReadOnlyTarget& target, const QString& statement,
                                const ReadOnlyLimits& limits, QueryCancel* cancel = nullptr);
// The same against the database `db` is connected to, with the installation's limits.
ReadOnlyResult RunReadOnlyQuery(Db& db, const QString& statement, int connectTimeoutSeconds = 30);
