// PostgreSQL's own client library under a Qt connection. Qt's driver sends every statement with
// bound values as PREPARE, EXECUTE and DEALLOCATE: three server statements and round trips where
// libpq's extended protocol needs one. Values and results keep the forms Qt's driver gives.
#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

// One statement's whole result, read from the server at once.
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

private:
    pg_result* result_;
};

// Runs one statement: `?` placeholders outside quotes and comments become $1, $2, … and the
// values go beside the text, never into it. A statement without values goes as a simple query,
// as Qt's driver sends it. Throws DbError as Db does (unique violation, lost connection).
// A text run a second time on the connection is prepared there and from then on only executed,
// so the server parses and plans it once.
std::unique_ptr<PgResult> ExecPg(pg_conn* connection, const QString& sql, const QVariantList& params);

// The statements prepared on each connection, by their text; at most kPgPreparedPerConnection
// a connection, the least recently run given up first. A connection's are forgotten when it is
// lost, when its server process changes, and when it runs DDL (a changed table may change a
// prepared query's result columns). One given up inside a failed transaction counts until the
// server has deallocated it.
constexpr int kPgPreparedPerConnection = 200;
// Statements the server holds for the connection now, as this side knows them.
int PgPreparedCount(pg_conn* connection);
// Forgets the connection's statements before it is closed.
void ForgetPgConnection(pg_conn* connection);

// The text with each `?` placeholder numbered ($1, $2, …); quoted text, quoted names and comments
// are left alone.
QString NumberPgPlaceholders(const QString& sql);
