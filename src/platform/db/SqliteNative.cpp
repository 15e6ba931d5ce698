/*
 * Works on SQLite's C interface directly: SQL text becomes a prepared statement, Qt values are
 * bound to it, and the columns of its current row come back as Qt values. A statement taken from
 * the cache leaves it entirely and returns when it is dropped, through its destructor. Failures in
 * preparing and binding end in one function, which reads the handle's last error and throws.
 */
#include "platform/db/SqliteNative.h"

#include "platform/db/DbError.h"
#include "platform/db/HeldRowRefused.h"

#include <QDateTime>
#include <mutex>

void ConfigureSqliteLibrary()
{
    static std::once_flag once;
    // The 30 pages make 122880 bytes, just under the 131072 of 128 KiB.
    std::call_once(once, [] {
        // A savepoint's journal goes to a temporary file past 64 KiB and stays one until the
        // transaction ends, so a batch of nested transactions (a room copy with each room's
        // defaults) wrote every page it touched to disk again. Held in memory up to 30 pages; not
        // more, since the journal moves to its file in pieces of this size and the unix layer
        // writes at most 128 KiB at a time (a larger piece fails as a full disk).
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 30 * 4096);
    });
}

std::unique_ptr<SqliteStatement> PrepareSqlite(sqlite3* handle, const QString& sql)
{
    auto s = std::make_unique<SqliteStatement>();
    const QByteArray text = sql.toUtf8();
    // The length is counted in UTF-8 bytes, not characters. With no tail pointer asked for, only
    // the first statement of the text is compiled. On failure the statement stays null, so
    // dropping `s` finalizes nothing.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &s->statement, nullptr) != SQLITE_OK) FailSqlite(handle);
    return s;
}

SqliteStatement::~SqliteStatement()
{
    if (!statement) return;
    // The lock keeps the cache alive during the call. A statement prepared without a cache, or
    // outliving its cache, is finalized here instead.
    if (const auto cache = cache_.lock()) cache->keep(*this);
    else sqlite3_finalize(statement);
}

SqliteStatementCache::~SqliteStatementCache() { clear(); }

std::unique_ptr<SqliteStatement> SqliteStatementCache::take(const QString& sql)
{
    if (const auto found = byText_.find(sql); found != byText_.end()) {
        const auto it = *found;
        byText_.erase(found);
        auto s = std::make_unique<SqliteStatement>();
        s->statement = it->statement;
        s->columns = std::move(it->columns);
        s->sql_ = std::move(it->sql);
        s->cache_ = weak_from_this();
        // Erases the entry without finalizing: the prepared statement now belongs to `s`.
        kept_.erase(it);
        return s;
    }
    auto s = PrepareSqlite(handle_, sql);
    s->sql_ = sql;
    s->cache_ = weak_from_this();
    return s;
}

void SqliteStatementCache::keep(SqliteStatement& s)
{
    // Reset, it holds no read of the database; its bindings, no pointer into values gone.
    sqlite3_reset(s.statement);
    sqlite3_clear_bindings(s.statement);
    // With the same text taken twice at once, the first one dropped is kept and the second ends
    // here, so each text has one entry.
    if (byText_.contains(s.sql_)) {
        sqlite3_finalize(s.statement);
        return;
    }
    kept_.push_front({std::move(s.sql_), s.statement, std::move(s.columns)});
    // The key is read from the list because `s.sql_` has just been moved away. List iterators stay
    // valid while other entries come and go, so the hash may hold them.
    byText_.insert(kept_.front().sql, kept_.begin());
    if (kept_.size() > kKept) {
        // The 65th statement pushes out the one unused longest; its hash entry goes first, while
        // the node still holds the key.
        byText_.remove(kept_.back().sql);
        sqlite3_finalize(kept_.back().statement);
        kept_.pop_back();
    }
}

void SqliteStatementCache::clear()
{
    // Reaches only statements at rest. One still in use comes back to the list when dropped, if
    // the cache still lives.
    for (const Kept& kept : kept_) sqlite3_finalize(kept.statement);
    kept_.clear();
    byText_.clear();
}

void BindSqlite(sqlite3* handle, sqlite3_stmt* statement, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::QString: {
            const QString& s = *static_cast<const QString*>(v.constData());
            // The length is in bytes: three UTF-16 units give 6.
            rc = sqlite3_bind_text16(statement, index, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_STATIC);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(statement, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
            rc = sqlite3_bind_blob(statement, index, b.constData(), int(b.size()), SQLITE_STATIC);
            break;
        }
        default: {
            // Times as Qt's driver writes them, to the millisecond.
            const QString s = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                              : v.typeId() == QMetaType::QTime   ? v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                                                                 : v.toString();
            // `s` dies with this block, so SQLite must take its own copy, unlike the static
            // bindings above.
            rc = sqlite3_bind_text16(statement, index, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) FailSqlite(handle);
}

void FailSqlite(sqlite3* handle)
{
    const int code = sqlite3_extended_errcode(handle);
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle)).trimmed();
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY.
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) throw DbError::lockWaitEnded(text);
    const bool unique = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                        || (code == SQLITE_CONSTRAINT && text.contains(QLatin1String("UNIQUE constraint failed")));
    // Comes before the general error, so a refusal recognised in the message wins even over a
    // unique violation.
    if (auto held = HeldRowRefusalIn(text)) throw *held;
    throw DbError(unique ? DbError::kUniqueViolation : DbError::kStatementFailure, text);
}

QVariant SqliteColumnValue(sqlite3_stmt* statement, int column)
{
    // The type is that of this row's value, not the column's declaration, so one column may yield
    // different types from row to row.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        // Made from the type alone, the variant is null yet still reports QString as its type.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant(SqliteColumnText(statement, column));
    }
}

QString SqliteColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return QString();
    // The byte count is asked after the text, since fetching the text may convert the value and
    // change its length.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}
