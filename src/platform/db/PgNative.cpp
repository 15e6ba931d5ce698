#include "platform/db/PgNative.h"

#include "platform/db/DbError.h"
#include "platform/db/DbWait.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QTime>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <libpq-fe.h>
#include <list>
#include <poll.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The server's type oids whose values Qt's driver hands back as other than text.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kRegproc = 24, kOid = 26, kXid = 28, kCid = 29,
    kFloat4 = 700, kFloat8 = 701, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
    kTimeTz = 1266, kNumeric = 1700,
};

QMetaType typeOf(Oid oid)
{
    switch (oid) {
    case kBool: return QMetaType::fromType<bool>();
    case kInt8: return QMetaType::fromType<qlonglong>();
    case kInt2: case kInt4: case kOid: case kRegproc: case kXid: case kCid: return QMetaType::fromType<int>();
    case kFloat4: case kFloat8: return QMetaType::fromType<double>();
    case kDate: return QMetaType::fromType<QDate>();
    case kTime: case kTimeTz: return QMetaType::fromType<QTime>();
    case kTimestamp: case kTimestampTz: return QMetaType::fromType<QDateTime>();
    case kBytea: return QMetaType::fromType<QByteArray>();
    default: return QMetaType::fromType<QString>();   // numeric too: its exact text
    }
}

QDateTime timestampOf(QString text)
{
    // "+08" as the server writes a zone; Qt reads "+08:00".
    if (text.size() > 3 && (text[text.size() - 3] == u'+' || text[text.size() - 3] == u'-')) text += QStringLiteral(":00");
    const QDateTime t = QDateTime::fromString(text.replace(u' ', u'T'), Qt::ISODateWithMs);
    return t.timeSpec() == Qt::LocalTime ? t : t.toLocalTime();
}

[[noreturn]] void failPg(PGconn* connection, const PGresult* result)
{
    const char* stateText = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString state = QString::fromLatin1(stateText ? stateText : "");
    QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    if (text.isEmpty()) text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    if (!state.isEmpty()) text += QStringLiteral("(%1)").arg(state);
    // lock_not_available, which lock_timeout raises.
    if (state == QLatin1String("55P03")) throw DbError::lockWaitEnded(text);
    const bool lost = PQstatus(connection) != CONNECTION_OK || state.startsWith(QLatin1String("08"))
                      || state.startsWith(QLatin1String("57P"));
    if (lost) {
        ForgetPgConnection(connection);
        throw DbError::serverConnectionLost(text);
    }
    throw DbError(state == QLatin1String("23505") ? DbError::kUniqueViolation : DbError::kStatementFailure, text);
}

// A bound value as text for the server to read as the type the statement gives it; bytes go as
// they are, in binary.
struct BoundValue {
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};

BoundValue boundValue(const QVariant& v)
{
    if (v.isNull()) return {{}, true, false};
    switch (v.typeId()) {
    case QMetaType::Bool: return {v.toBool() ? "true" : "false"};
    case QMetaType::QByteArray: return {v.toByteArray(), false, true};
    case QMetaType::Double:
    case QMetaType::Float: return {QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)};
    case QMetaType::QDateTime: return {v.toDateTime().toString(Qt::ISODateWithMs).toUtf8()};
    case QMetaType::QDate: return {v.toDate().toString(Qt::ISODate).toUtf8()};
    case QMetaType::QTime: return {v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8()};
    default: return {v.toString().toUtf8()};
    }
}

bool deallocated(PGconn* connection, const std::string& name)
{
    const PgResult done(PQexec(connection, ("DEALLOCATE " + name).c_str()));
    return PQresultStatus(done.handle()) == PGRES_COMMAND_OK;
}

// The statements of one connection. A text is prepared on its second run, not its first: texts
// that carry a count of marks (id lists, rows of a multi-row insert) are often run once, and a
// prepare costs a round trip of its own. A statement given up while its transaction has failed
// stays on the server until the connection can take a DEALLOCATE again, and counts until then.
class PgStatementCache {
public:
    explicit PgStatementCache(int backend) : backend_(backend) {}
    int backend() const { return backend_; }
    int prepared() const { return int(byText_.size() + stale_.size()); }

    // The name `text` is prepared under, preparing it when this is its second run; empty when it
    // goes unnamed this time.
    std::string nameFor(PGconn* connection, const std::string& text, int values)
    {
        if (const auto it = byText_.find(text); it != byText_.end()) {
            order_.splice(order_.begin(), order_, it->second.place);
            return it->second.name;
        }
        if (seen_.size() >= size_t(2 * kPgPreparedPerConnection)) seen_.clear();
        if (seen_.emplace(text, 0).second) return {};
        // A failed transaction refuses DEALLOCATE and PREPARE alike.
        if (PQtransactionStatus(connection) == PQTRANS_INERROR) return {};
        seen_.erase(text);
        std::erase_if(stale_, [connection](const std::string& name) { return deallocated(connection, name); });
        while (prepared() >= kPgPreparedPerConnection && !order_.empty()) {
            const std::string oldest = order_.back();
            retire(connection, oldest);
        }
        if (prepared() >= kPgPreparedPerConnection) return {};
        // Numbered across all connections: a name a failed DEALLOCATE left on the server is never
        // given again.
        static std::atomic<qint64> named{0};
        const std::string name = "tesmaro_" + std::to_string(++named);
        const PgResult prepared(PQprepare(connection, name.c_str(), text.c_str(), values, nullptr));
        if (PQresultStatus(prepared.handle()) != PGRES_COMMAND_OK) failPg(connection, prepared.handle());
        order_.push_front(text);
        byText_.emplace(text, Entry{name, order_.begin()});
        return name;
    }

    // Gives up the statement of `text`: deallocated now when the connection takes it, else kept
    // as stale until it does.
    void retire(PGconn* connection, const std::string& text)
    {
        const auto it = byText_.find(text);
        if (it == byText_.end()) return;
        const std::string name = it->second.name;
        order_.erase(it->second.place);
        byText_.erase(it);
        if (PQtransactionStatus(connection) == PQTRANS_INERROR || !deallocated(connection, name)) stale_.push_back(name);
    }

private:
    struct Entry {
        std::string name;
        std::list<std::string>::iterator place;
    };
    int backend_;
    std::list<std::string> order_;   // most recently run first
    std::unordered_map<std::string, Entry> byText_;
    std::unordered_map<std::string, int> seen_;   // run once, unprepared
    std::vector<std::string> stale_;   // on the server, run by no text
};

// Each connection's cache. A connection is used by one thread at a time; the map is shared.
QMutex gCachesMutex;
std::unordered_map<PGconn*, std::shared_ptr<PgStatementCache>> gCaches;

std::shared_ptr<PgStatementCache> cacheOf(PGconn* connection)
{
    const int backend = PQbackendPID(connection);
    QMutexLocker lock(&gCachesMutex);
    auto& cache = gCaches[connection];
    // A connection opened again at the same address is another server process.
    if (!cache || cache->backend() != backend) cache = std::make_shared<PgStatementCache>(backend);
    return cache;
}

// DDL may change what a prepared query returns; the server then refuses to run it. Schema scripts
// go as one text, comments first.
bool changesSchema(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("\\b(ALTER|DROP|CREATE)\\b"), QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

} // namespace

int PgPreparedCount(PGconn* connection)
{
    QMutexLocker lock(&gCachesMutex);
    const auto it = gCaches.find(connection);
    return it == gCaches.end() || it->second->backend() != PQbackendPID(connection) ? 0 : it->second->prepared();
}

void ForgetPgConnection(PGconn* connection)
{
    QMutexLocker lock(&gCachesMutex);
    gCaches.erase(connection);
}

QString NumberPgPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int count = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Doubled quotes inside stay inside.
            qsizetype end = i + 1;
            while (end < n && !(sql[end] == c && (end + 1 >= n || sql[end + 1] != c))) end += sql[end] == c ? 2 : 1;
            out += QStringView(sql).mid(i, end - i + 1);
            i = end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            out += QStringView(sql).mid(i, end < 0 ? n - i : end - i);
            i = end < 0 ? n : end - 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            out += QStringView(sql).mid(i, end < 0 ? n - i : end + 2 - i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'?') {
            out += u'$' + QString::number(++count);
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// A statement sent with `sent` (PQsend…'s result) and its last result, as PQexec would give it;
// while the server keeps it waiting (another workstation's lock) the wait is shown (DbWait.h).
PGresult* awaitPg(PGconn* connection, int sent)
{
    if (!sent) return nullptr;
    const auto since = std::chrono::steady_clock::now();
    while (PQisBusy(connection)) {
        pollfd socket{PQsocket(connection), POLLIN, 0};
        const int ready = ::poll(&socket, 1, 20);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && !PQconsumeInput(connection)) break;
        if (ready == 0) DbStillWaiting(since);
    }
    PGresult* last = nullptr;
    while (PGresult* r = PQgetResult(connection)) {
        PQclear(last);
        last = r;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH
            || PQstatus(connection) == CONNECTION_BAD)
            break;
    }
    return last;
}

} // namespace

std::unique_ptr<PgResult> ExecPg(PGconn* connection, const QString& sql, const QVariantList& params)
{
    PGresult* result = nullptr;
    if (params.isEmpty()) {
        if (PgPreparedCount(connection) > 0 && changesSchema(sql)) {
            // A failed transaction refuses it (and the DDL after it): the statements stay known.
            const PgResult dropped(PQexec(connection, "DEALLOCATE ALL"));
            if (PQresultStatus(dropped.handle()) == PGRES_COMMAND_OK) ForgetPgConnection(connection);
        }
        result = awaitPg(connection, PQsendQuery(connection, sql.toUtf8().constData()));
    } else {
        const QByteArray text = NumberPgPlaceholders(sql).toUtf8();
        std::vector<BoundValue> values;
        values.reserve(size_t(params.size()));
        for (const QVariant& p : params) values.push_back(boundValue(p));
        std::vector<const char*> pointers;
        std::vector<int> lengths, formats;
        for (const BoundValue& v : values) {
            pointers.push_back(v.null ? nullptr : v.bytes.constData());
            lengths.push_back(int(v.bytes.size()));
            formats.push_back(v.binary ? 1 : 0);
        }
        const auto cache = cacheOf(connection);
        const std::string textKey = text.toStdString();
        const std::string name = cache->nameFor(connection, textKey, int(values.size()));
        if (name.empty())
            result = awaitPg(connection, PQsendQueryParams(connection, text.constData(), int(values.size()), nullptr,
                                                           pointers.data(), lengths.data(), formats.data(), 0));
        else
            result = awaitPg(connection, PQsendQueryPrepared(connection, name.c_str(), int(values.size()), pointers.data(),
                                                             lengths.data(), formats.data(), 0));
        // "cached plan must not change result type": another connection altered a table. Outside
        // a transaction the statement runs again unnamed; inside, the transaction has failed.
        if (!name.empty() && result && PQresultStatus(result) == PGRES_FATAL_ERROR) {
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            if (state && qstrcmp(state, "0A000") == 0) {
                cache->retire(connection, textKey);
                if (PQtransactionStatus(connection) == PQTRANS_IDLE) {
                    PQclear(result);
                    result = awaitPg(connection, PQsendQueryParams(connection, text.constData(), int(values.size()), nullptr,
                                                                   pointers.data(), lengths.data(), formats.data(), 0));
                }
            }
        }
    }
    auto owned = std::make_unique<PgResult>(result);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) failPg(connection, result);
    return owned;
}

PgResult::PgResult(PGresult* result) : result_(result) {}
PgResult::~PgResult() { PQclear(result_); }

int PgResult::rows() const { return PQntuples(result_); }
int PgResult::columns() const { return PQnfields(result_); }

QStringList PgResult::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columns(); ++i) names << QString::fromUtf8(PQfname(result_, i));
    return names;
}

int PgResult::rowsChanged() const
{
    const char* n = PQcmdTuples(result_);
    return n && *n ? QByteArray(n).toInt() : 0;
}

QString PgResult::text(int row, int column) const
{
    if (PQgetisnull(result_, row, column)) return QString();
    return QString::fromUtf8(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QByteArrayView PgResult::utf8(int row, int column) const
{
    return QByteArrayView(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

bool PgResult::isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

QVariant PgResult::value(int row, int column) const
{
    const Oid oid = PQftype(result_, column);
    if (PQgetisnull(result_, row, column)) return QVariant(typeOf(oid));
    const char* raw = PQgetvalue(result_, row, column);
    const QByteArray bytes = QByteArray::fromRawData(raw, PQgetlength(result_, row, column));
    switch (oid) {
    case kBool: return QVariant(raw[0] == 't');
    case kInt8: return QVariant(bytes.toLongLong());
    case kInt2: case kInt4: case kOid: case kRegproc: case kXid: case kCid: return QVariant(bytes.toInt());
    case kFloat4: case kFloat8: return QVariant(bytes.toDouble());
    case kDate: return QVariant(QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate));
    case kTime: case kTimeTz: return QVariant(QTime::fromString(QString::fromLatin1(bytes), Qt::ISODateWithMs));
    case kTimestamp: case kTimestampTz: return QVariant(timestampOf(QString::fromLatin1(bytes)));
    case kBytea: {
        size_t length = 0;
        unsigned char* unescaped = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &length);
        QByteArray out(reinterpret_cast<const char*>(unescaped), qsizetype(length));
        PQfreemem(unescaped);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(bytes));
    }
}
