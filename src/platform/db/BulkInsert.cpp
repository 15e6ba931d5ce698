// Db::insertRows: many rows of one shape at about the engine's own speed. Qt's drivers bind by
// asking each parameter's name, which costs about the square of a statement's parameters, so the
// rows go through the engines' own client libraries instead.
#include "platform/db/BulkInsert.h"
#include "platform/db/Db.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/PgNative.h"
#include "platform/db/SqliteNative.h"

#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The fallback's multi-row statements stay small: binding through Qt costs more per value the
// more values a statement has.
constexpr int kBulkMaxParameters = 500;
// COPY data goes to the server in pieces of about this size: small enough that the server
// writes the first rows while the client still formats the rest.
constexpr qsizetype kBulkCopyChunk = 64 << 10;

[[noreturn]] void bulkFail(const QString& text, bool connectionLost = false)
{
    if (connectionLost) throw DbError::serverConnectionLost(text.trimmed());
    throw DbError(DbError::kStatementFailure, text.trimmed());
}

// Whether the key column is the table's INTEGER PRIMARY KEY, that is its rowid.
bool sqliteRowidKey(sqlite3* handle, const QString& table, const QString& keyColumn)
{
    const char* type = nullptr;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(handle, nullptr, table.toUtf8().constData(), keyColumn.toUtf8().constData(), &type,
                                      nullptr, nullptr, &primaryKey, nullptr)
        != SQLITE_OK)
        return false;
    return primaryKey && type && QByteArray(type).compare("INTEGER", Qt::CaseInsensitive) == 0;
}

// `returning`: the keys come back by RETURNING (about five times slower per row); otherwise, when
// keys are wanted, the key is the rowid of each row inserted.
void insertSqlite(sqlite3* handle, const QString& sql, const std::vector<QVariantList>& rows,
                  std::vector<qint64>* keys, bool returning)
{
    const auto s = PrepareSqlite(handle, sql);
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) BindSqlite(handle, s->statement, int(i + 1), row[i]);
        int rc = sqlite3_step(s->statement);
        if (keys && returning && rc == SQLITE_ROW) {
            keys->push_back(sqlite3_column_int64(s->statement, 0));
            rc = sqlite3_step(s->statement);
        }
        if (rc != SQLITE_DONE) FailSqlite(handle);
        // A row skipped on a conflict inserts nothing and has no key.
        if (keys && !returning && sqlite3_changes(handle) > 0) keys->push_back(sqlite3_last_insert_rowid(handle));
        sqlite3_reset(s->statement);
    }
}

// Text in COPY's text format: backslash, tab and line breaks escaped.
void appendCopyText(QByteArray& out, const QByteArray& text)
{
    // Most values need no escape and go in whole.
    if (std::none_of(text.cbegin(), text.cend(), [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; })) {
        out += text;
        return;
    }
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

// A value in COPY's text format: \N for Null; backslash, tab and line breaks escaped.
void appendCopyValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    QByteArray text;
    switch (v.typeId()) {
    case QMetaType::Bool:
        out += v.toBool() ? 't' : 'f';
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += QByteArray::number(v.toDouble(), 'g', 17);
        return;
    case QMetaType::QByteArray:
        // bytea's hex form; its backslash is itself escaped for COPY.
        out += "\\\\x";
        out += static_cast<const QByteArray*>(v.constData())->toHex();
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::QString:
        text = static_cast<const QString*>(v.constData())->toUtf8();
        break;
    default:
        text = v.toString().toUtf8();
    }
    appendCopyText(out, text);
}

QString pgMessage(PGconn* pg, const PGresult* result = nullptr)
{
    const char* text = result ? PQresultErrorMessage(result) : nullptr;
    return QString::fromUtf8(text && *text ? text : PQerrorMessage(pg));
}

// Ends the COPY and takes every result, so the connection is free for the driver again.
void finishCopy(PGconn* pg, const char* abortMessage)
{
    QString error;
    if (PQputCopyEnd(pg, abortMessage) != 1) error = pgMessage(pg);
    while (PGresult* r = NextPgResult(pg)) {
        if (PQresultStatus(r) != PGRES_COMMAND_OK && error.isEmpty()) error = pgMessage(pg, r);
        PQclear(r);
    }
    if (!error.isEmpty()) bulkFail(error, PQstatus(pg) != CONNECTION_OK);
}

// COPYs the rows `nextRow` appends to the data, one a call, until it returns false.
template <typename NextRow>
void copyPostgres(PGconn* pg, const QString& table, const QStringList& columns, const NextRow& nextRow)
{
    // A reader still open keeps the rest of its rows.
    FreePgConnection(pg);
    const QByteArray sql = ("COPY " + table + " (" + columns.join(", ") + ") FROM STDIN").toUtf8();
    // The table's lock may keep it waiting: the wait is shown as for any statement.
    PGresult* started = PQsendQuery(pg, sql.constData()) ? NextPgResult(pg) : nullptr;
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    const QString refused = copying ? QString() : pgMessage(pg, started);
    PQclear(started);
    if (!copying) {
        if (started)
            while (PGresult* r = NextPgResult(pg)) PQclear(r);
        bulkFail(refused, PQstatus(pg) != CONNECTION_OK);
    }

    QByteArray data;
    data.reserve(kBulkCopyChunk + 4096);
    const auto send = [&] {
        if (PQputCopyData(pg, data.constData(), int(data.size())) != 1) {
            const QString text = pgMessage(pg);
            finishCopy(pg, "send failed");
            bulkFail(text, PQstatus(pg) != CONNECTION_OK);
        }
        data.clear();
    };
    try {
        while (nextRow(data))
            if (data.size() >= kBulkCopyChunk) send();
    } catch (const DbError&) {
        throw;
    } catch (...) {
        try {
            finishCopy(pg, "rows not written");
        } catch (const DbError&) {
            // The server's word on the abort adds nothing to the first failure.
        }
        throw;
    }
    if (!data.isEmpty()) send();
    finishCopy(pg, nullptr);
}

} // namespace

void CopyRow::next()
{
    if (values_++) out_ += '\t';
}

CopyRow& CopyRow::null()
{
    next();
    out_ += "\\N";
    return *this;
}

CopyRow& CopyRow::number(qint64 value)
{
    next();
    out_ += QByteArray::number(value);
    return *this;
}

CopyRow& CopyRow::text(const QString& value) { return utf8(value.toUtf8()); }

CopyRow& CopyRow::utf8(const QByteArray& value)
{
    next();
    appendCopyText(out_, value);
    return *this;
}

qint64 Db::copyRows(const QString& table, const QStringList& columns, const std::function<bool(CopyRow&)>& nextRow)
{
    if (name_.isEmpty()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    if (engine_ != Engine::PostgreSQL) throw std::logic_error("copyRows is PostgreSQL's");
    if (!isSafeTableName(table) || columns.isEmpty()) throw std::invalid_argument("bulk insert table");
    for (const QString& c : columns)
        if (!isSafeTableName(c)) throw std::invalid_argument("bulk insert column");
    PGconn* native = pgHandle();
    countStatement();
    const auto running = running_;
    qint64 rows = 0;
    copyPostgres(native, table, columns, [&](QByteArray& data) {
        const qsizetype start = data.size();
        CopyRow row(data);
        if (!nextRow(row)) {
            data.truncate(start);
            return false;
        }
        if (row.values() != columns.size()) throw std::invalid_argument("bulk insert row shape");
        data += '\n';
        ++rows;
        return true;
    });
    return rows;
}

int BoundRow::next()
{
    // A value past the row's would land in the next row's first column.
    if (values_ == columns_) throw std::invalid_argument("bulk insert row shape");
    return first_ + values_++;
}

BoundRow& BoundRow::null()
{
    if (sqlite3_bind_null(statement_, next()) != SQLITE_OK) FailSqlite(handle_);
    return *this;
}

BoundRow& BoundRow::number(qint64 value)
{
    if (sqlite3_bind_int64(statement_, next(), value) != SQLITE_OK) FailSqlite(handle_);
    return *this;
}

BoundRow& BoundRow::utf8(const QByteArray& value)
{
    // Held by reference until the statement has run; a moved QByteArray keeps its bytes in place.
    held_.push_back(value);
    if (sqlite3_bind_text(statement_, next(), value.constData(), int(value.size()), SQLITE_STATIC) != SQLITE_OK)
        FailSqlite(handle_);
    return *this;
}

qint64 Db::bindRows(const QString& table, const QStringList& columns, size_t rows, size_t rowsPerStatement,
                    const std::function<void(BoundRow&)>& writeRow)
{
    if (name_.isEmpty()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    if (engine_ != Engine::SQLite || !sqliteStatements_) throw std::logic_error("bindRows is SQLite's");
    if (!isSafeTableName(table) || columns.isEmpty()) throw std::invalid_argument("bulk insert table");
    for (const QString& c : columns)
        if (!isSafeTableName(c)) throw std::invalid_argument("bulk insert column");
    sqlite3* native = sqliteStatements_->handle();
    // No more values a statement than the library takes.
    const size_t most = size_t(sqlite3_limit(native, SQLITE_LIMIT_VARIABLE_NUMBER, -1)) / size_t(columns.size());
    rowsPerStatement = std::clamp<size_t>(rowsPerStatement, 1, std::max<size_t>(1, most));
    const QString head = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES ";
    const QString rowMarks = "(" + QString("?,").repeated(columns.size() - 1) + "?)";
    const auto statementOf = [&](size_t count) { return head + QStringList(qsizetype(count), rowMarks).join(u','); };
    // Every full statement is the same text, which the connection keeps prepared.
    const QString full = rows >= rowsPerStatement ? statementOf(rowsPerStatement) : QString();
    std::vector<QByteArray> held;
    const auto running = running_;
    for (size_t from = 0; from < rows; from += rowsPerStatement) {
        const size_t count = std::min(rows - from, rowsPerStatement);
        countStatement();
        {
            // Handed back to the cache, its bindings cleared, before the texts it points at go; a
            // shorter last statement, whose length varies from call to call, is not kept.
            const auto statement = count == rowsPerStatement ? sqliteStatements_->take(full) : PrepareSqlite(native, statementOf(count));
            for (size_t i = 0; i < count; ++i) {
                BoundRow row(native, statement->statement, int(i) * int(columns.size()) + 1, int(columns.size()), held);
                writeRow(row);
                if (row.values() != columns.size()) throw std::invalid_argument("bulk insert row shape");
            }
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW) rc = sqlite3_step(statement->statement);
            if (rc != SQLITE_DONE) FailSqlite(native);
        }
        held.clear();
    }
    return qint64(rows);
}

void Db::insertRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows,
                    OnConflict conflict)
{
    writeRows(table, columns, rows, conflict, QString(), nullptr);
}

std::vector<qint64> Db::insertRowsReturning(const QString& table, const QStringList& columns,
                                            const std::vector<QVariantList>& rows, const QString& keyColumn,
                                            OnConflict conflict)
{
    if (!isSafeTableName(keyColumn)) throw std::invalid_argument("bulk insert key column");
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    writeRows(table, columns, rows, conflict, keyColumn, &keys);
    return keys;
}

void Db::writeRows(const QString& table, const QStringList& columns, const std::vector<QVariantList>& rows,
                   OnConflict conflict, const QString& keyColumn, std::vector<qint64>* keys)
{
    if (name_.isEmpty()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    if (!isSafeTableName(table) || columns.isEmpty()) throw std::invalid_argument("bulk insert table");
    for (const QString& c : columns)
        if (!isSafeTableName(c)) throw std::invalid_argument("bulk insert column");
    for (const QVariantList& row : rows)
        if (row.size() != columns.size()) throw std::invalid_argument("bulk insert row shape");
    if (rows.empty()) return;

    const QString head = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES ";
    const QString rowMarks = "(" + QString("?,").repeated(columns.size() - 1) + "?)";
    const QString conflictTail = conflict == OnConflict::Skip ? QStringLiteral(" ON CONFLICT DO NOTHING") : QString();
    const QString tail = keys ? conflictTail + " RETURNING " + keyColumn : conflictTail;

    Transaction call(*this);
    const auto running = running_;
    const QSqlDatabase connection = handle();
    if (engine_ == Engine::SQLite) {
        sqlite3* native = NativeHandle<sqlite3>(connection, {"sqlite3*"});
        if (!native) throw DbError(DbError::kUnspecifiedFailure, "数据库驱动没有提供 SQLite 句柄");
        countStatement();
        const bool returning = keys && !sqliteRowidKey(native, table, keyColumn);
        insertSqlite(native, head + rowMarks + (returning ? tail : conflictTail), rows, keys, returning);
    } else if (conflict == OnConflict::Fail && !keys) {
        PGconn* native = NativeHandle<PGconn>(connection, {"PGconn*", "pg_conn*"});
        if (!native) throw DbError(DbError::kUnspecifiedFailure, "数据库驱动没有提供 PostgreSQL 句柄");
        countStatement();
        auto row = rows.begin();
        copyPostgres(native, table, columns, [&](QByteArray& data) {
            if (row == rows.end()) return false;
            for (qsizetype i = 0; i < row->size(); ++i) {
                if (i) data += '\t';
                appendCopyValue(data, (*row)[i]);
            }
            data += '\n';
            ++row;
            return true;
        });
    } else {
        // COPY has no conflict clause and returns no keys.
        const size_t perStatement = size_t(std::max<qsizetype>(1, kBulkMaxParameters / columns.size()));
        for (size_t from = 0; from < rows.size(); from += perStatement) {
            const size_t to = std::min(rows.size(), from + perStatement);
            QString values;
            QVariantList params;
            for (size_t i = from; i < to; ++i) {
                values += i == from ? rowMarks : "," + rowMarks;
                params += rows[i];
            }
            if (!keys) {
                exec(head + values + tail, params);
                continue;
            }
            for (const Row& r : query(head + values + tail, params)) keys->push_back(r.value(0).toLongLong());
        }
    }
    call.commit();
}
