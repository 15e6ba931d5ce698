// PostgreSQL's own client library under a Qt connection. Qt's driver sends every statement with
// bound values as PREPARE, EXECUTE and DEALLOCATE: three server statements and round trips where
// libpq's extended protocol needs one. Values and results keep the forms Qt's driver gives.
#pragma once
#include "platform/db/DbError.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

// A result as libpq holds it: a command's whole result, one row of a stream, or the rows a
// stream kept for its reader.
class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rows() const;
    int columns() const;
    QStringList columnNames() const;
    // A value as Qt's driver gives it: bool, int (int2, int4, oid), qlonglong (int8), double
    // (float4, float8), numeric as its exact text, date and time types as QDate, QTime and
    // QDateTime, bytea as QByteArray, anything else as QString; Null as a null value of that type.
    QVariant value(int row, int column) const;
    // The text of a value; Null reads as empty text.
    QString text(int row, int column) const;
    // The text form libpq holds, uncopied; empty for Null.
    QByteArrayView utf8(int row, int column) const;
    bool isNull(int row, int column) const;
    // Rows a command changed (0 for a query).
    int rowsChanged() const;
    pg_result* handle() const { return result_; }
    // Copies row `row` of `from`, a result of the same columns, after the last row.
    void appendRow(const PgResult& from, int row);

private:
    pg_result* result_;
};

// Runs one statement: `?` placeholders outside quotes and comments become $1, $2, … and the
// values go beside the text, never into it. A statement without values goes as a simple query,
// as Qt's driver sends it. Throws DbError as Db does (unique violation, lost connection).
// A text run a second time on the connection is prepared there and from then on only executed,
// so the server parses and plans it once.
std::unique_ptr<PgResult> ExecPg(pg_conn* connection, const QString& sql, const QVariantList& params);

// One statement's rows as the server sends them, one result a row (libpq's single-row mode), so a
// read holds a row at a time in the client however large its result. A connection carries one
// open stream at a time: any other statement sent on it first takes the rest of that stream's
// rows into memory for its reader, so readers that overlap each still read all of their own rows.
// A stream of a query that only reads, given up before its end, has its statement cancelled and
// what is in flight dropped, leaving the connection free. A cancelled statement fails its
// transaction: inside one such a stream runs under a savepoint, rolled back to once the cancel
// has ended it, so the transaction goes on. Any other stream given up (one that locks rows, or
// writes) is read to its end and its rest dropped, so that all it did stays done; a failure on
// the way that fails its transaction is thrown by the next statement sent in it (its commit
// too), until it is rolled back. So is such a failure met while the rest is kept for a reader.
class PgStream {
public:
    ~PgStream();
    PgStream(const PgStream&) = delete;
    PgStream& operator=(const PgStream&) = delete;

    const QStringList& columnNames() const { return columns_; }
    // Moves to the next row; false after the last. Throws DbError when the statement fails on the
    // way, as ExecPg would have thrown it.
    bool next();
    // The result holding the current row, row() of it; null before the first row and after the last.
    const PgResult* current() const { return rows_ && at_ >= 0 && at_ < rows_->rows() ? rows_.get() : nullptr; }
    int row() const { return at_; }
    // Reads the rest without keeping it: a failure past the rows wanted is still thrown.
    void finish();

private:
    friend std::shared_ptr<PgStream> StreamPg(pg_conn*, const QString&, const QVariantList&);
    friend void FreePgConnection(pg_conn*, bool);
    friend void ForgetPgConnection(pg_conn*);
    PgStream(pg_conn* connection, QStringList columns);

    pg_result* pull();
    bool fetch();
    void keepRest();
    void release();
    bool readArrived();
    void endSavepoint(pg_conn* connection);


    pg_conn* connection_;   // while the statement has results left to give on it
    QStringList columns_;
    std::unique_ptr<PgResult> rows_;   // being read: one row off the connection, or those kept
    int at_ = -1;
    std::unique_ptr<PgResult> kept_;   // taken off the connection before the reader came to them
    std::optional<DbError> failure_;   // how the statement ended after the rows kept
    bool savepoint_ = false;   // the statement runs under a savepoint of its transaction
    bool cancellable_ = false;   // a query that only reads
    bool givenUp_ = false;     // its reader has gone: its rest is nobody's
    bool keeping_ = false;     // its rest being kept for its reader, before another statement
};

// Sends a statement as ExecPg does and streams its rows. Its failures before the first row are
// thrown here.
std::shared_ptr<PgStream> StreamPg(pg_conn* connection, const QString& sql, const QVariantList& params);
// Makes the connection free for another statement: the open stream, if any, keeps the rest of
// its rows for its reader. Every statement sent on the connection goes after this; while a
// stream's failure that no reader was told has failed the transaction (see PgStream), it throws
// that failure instead, unless the statement is `rollingBack`.
void FreePgConnection(pg_conn* connection, bool rollingBack = false);
// The next result of a statement sent on the connection (PQsend… or PQputCopyEnd), null after
// its last; while the server keeps it waiting (another workstation's lock) the wait is shown.
pg_result* NextPgResult(pg_conn* connection);
// Rows of PostgreSQL results this process holds now, on all connections: what a streamed read
// keeps in memory shows here.
qint64 PgRowsHeld();

// The statements prepared on each connection, by their text; at most kPgPreparedPerConnection
// a connection, the least recently run given up first. A connection's are forgotten when it is
// lost, when its server process changes, and when it runs DDL (a changed table may change a
// prepared query's result columns). One given up inside a failed transaction counts until the
// server has deallocated it.
constexpr int kPgPreparedPerConnection = 200;
// Statements the server holds for the connection now, as this side knows them.
int PgPreparedCount(pg_conn* connection);
// Forgets the connection's statements before it is closed; its open stream, if any, fails from
// then on when its reader asks for another row.
void ForgetPgConnection(pg_conn* connection);

// The text with each `?` placeholder numbered ($1, $2, …); quoted text, quoted names and comments
// are left alone.
QString NumberPgPlaceholders(const QString& sql);
