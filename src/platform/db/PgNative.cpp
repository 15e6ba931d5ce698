#include "platform/db/PgNative.h"

#include "platform/db/DbError.h"
#include "platform/db/DbWait.h"
#include "platform/db/HeldRowRefused.h"
#include "platform/db/PgLockProbe.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QTime>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <exception>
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
    if (auto held = HeldRowRefusalIn(text)) throw *held;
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
PGresult* awaitPg(PGconn* connection, int sent, bool singleRow);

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
        // Preparing takes the tables' locks: another workstation's lock keeps it waiting, shown.
        const PgResult prepared(awaitPg(connection, PQsendPrepare(connection, name.c_str(), text.c_str(), values, nullptr), false));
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

namespace {

std::atomic<qint64> gRowsHeld{0};

// The open stream of each connection.
QMutex gStreamsMutex;
std::unordered_map<PGconn*, PgStream*> gOpenStreams;

// A stream's failure that failed its transaction while its reader was not there to be told (it
// had gone, or not yet come to it): each statement sent in that transaction after it throws it
// as its own, in place of the server's word that the transaction has failed.
std::unordered_map<PGconn*, std::exception_ptr> gUntoldFailures;

PgStream* takeOpenStream(PGconn* connection)
{
    QMutexLocker lock(&gStreamsMutex);
    const auto it = gOpenStreams.find(connection);
    if (it == gOpenStreams.end()) return nullptr;
    PgStream* open = it->second;
    gOpenStreams.erase(it);
    return open;
}

} // namespace

namespace {
void forgetStatements(PGconn* connection)
{
    QMutexLocker lock(&gCachesMutex);
    gCaches.erase(connection);
}
} // namespace

void ForgetPgConnection(PGconn* connection)
{
    forgetStatements(connection);
    ForgetPgLockProbe(connection);
    {
        QMutexLocker lock(&gStreamsMutex);
        gUntoldFailures.erase(connection);
    }
    if (PgStream* open = takeOpenStream(connection)) {
        // Its rest is gone with the connection: a reader must not take what it had as the whole.
        open->connection_ = nullptr;
        if (!open->failure_) open->failure_ = DbError(DbError::kUnspecifiedFailure, QStringLiteral("数据库连接未打开"));
    }
}

qint64 PgRowsHeld() { return gRowsHeld.load(); }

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

// How often a statement showing its wait asks whether it waits for a lock.
constexpr auto kLockAskedEvery = std::chrono::milliseconds(250);

// One statement's wait: since when, and whether it waited for a lock when last asked.
struct PgStatementWait {
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point nextAsk{};
    bool forLock = false;
};

// Waits a moment for the server's next bytes, showing a long wait (DbWait.h); false when the
// connection has failed (PQgetResult then says how).
bool awaitInput(PGconn* connection, PgStatementWait& wait)
{
    pollfd socket{PQsocket(connection), POLLIN, 0};
    const int ready = ::poll(&socket, 1, 20);
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && !PQconsumeInput(connection)) return false;
    if (ready == 0 && DbWaitShowsNow(wait.since)) {
        // A statement busy with its own work (a long report) shows only the hourglass. Unanswered,
        // the wait is told as the lock wait it most often is.
        if (const auto now = std::chrono::steady_clock::now(); now >= wait.nextAsk) {
            wait.forLock = PgWaitsForLock(connection).value_or(true);
            wait.nextAsk = now + kLockAskedEvery;
        }
        DbStillWaiting(wait.since, wait.forLock);
    }
    return true;
}

// The statement's next result, null after its last; while the server keeps it waiting (another
// workstation's lock) the wait is shown.
PGresult* nextResult(PGconn* connection)
{
    PgStatementWait wait;
    while (PQisBusy(connection) && awaitInput(connection, wait)) {}
    return PQgetResult(connection);
}

void dropResults(PGconn* connection)
{
    while (PGresult* r = nextResult(connection)) PQclear(r);
}

bool failed(const PGresult* result)
{
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE;
}

// A statement sent with `sent` (PQsend…'s result): its last result, as PQexec would give it, or
// in single-row mode its first, the connection left free when that is a failure.
PGresult* awaitPg(PGconn* connection, int sent, bool singleRow)
{
    if (!sent) return nullptr;
    if (singleRow) {
        PQsetSingleRowMode(connection);
        PGresult* first = nextResult(connection);
        if (failed(first)) dropResults(connection);
        return first;
    }
    PGresult* last = nullptr;
    while (PGresult* r = nextResult(connection)) {
        PQclear(last);
        last = r;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH
            || PQstatus(connection) == CONNECTION_BAD)
            break;
    }
    return last;
}

bool rollsBack(const QString& sql)
{
    static const QRegularExpression rollback(QStringLiteral("^\\s*(ROLLBACK|ABORT)\\b"), QRegularExpression::CaseInsensitiveOption);
    return rollback.match(sql).hasMatch();
}

// Sends the statement: its last result, or with singleRow its first.
PGresult* runPg(PGconn* connection, const QString& sql, const QVariantList& params, bool singleRow)
{
    FreePgConnection(connection, rollsBack(sql));
    PGresult* result = nullptr;
    if (params.isEmpty()) {
        if (PgPreparedCount(connection) > 0 && changesSchema(sql)) {
            // A failed transaction refuses it (and the DDL after it): the statements stay known.
            const PgResult dropped(PQexec(connection, "DEALLOCATE ALL"));
            if (PQresultStatus(dropped.handle()) == PGRES_COMMAND_OK) forgetStatements(connection);
        }
        return awaitPg(connection, PQsendQuery(connection, sql.toUtf8().constData()), singleRow);
    }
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
    const auto unnamed = [&] {
        return awaitPg(connection, PQsendQueryParams(connection, text.constData(), int(values.size()), nullptr,
                                                     pointers.data(), lengths.data(), formats.data(), 0),
                       singleRow);
    };
    const auto cache = cacheOf(connection);
    const std::string textKey = text.toStdString();
    const std::string name = cache->nameFor(connection, textKey, int(values.size()));
    if (name.empty()) return unnamed();
    result = awaitPg(connection, PQsendQueryPrepared(connection, name.c_str(), int(values.size()), pointers.data(),
                                                     lengths.data(), formats.data(), 0),
                     singleRow);
    // "cached plan must not change result type": another connection altered a table. Outside
    // a transaction the statement runs again unnamed; inside, the transaction has failed.
    if (result && PQresultStatus(result) == PGRES_FATAL_ERROR) {
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (state && qstrcmp(state, "0A000") == 0) {
            cache->retire(connection, textKey);
            if (PQtransactionStatus(connection) == PQTRANS_IDLE) {
                PQclear(result);
                result = unnamed();
            }
        }
    }
    return result;
}

} // namespace

std::unique_ptr<PgResult> ExecPg(PGconn* connection, const QString& sql, const QVariantList& params)
{
    auto owned = std::make_unique<PgResult>(runPg(connection, sql, params, false));
    if (failed(owned->handle())) failPg(connection, owned->handle());
    return owned;
}

PgStream::PgStream(PGconn* connection, QStringList columns) : connection_(connection), columns_(std::move(columns)) {}

namespace {

const char* const kStreamSavepoint = "SAVEPOINT tesmaro_stream";

// A query that only reads: cancelled and rolled back to its savepoint it leaves nothing undone.
// Rows it locks (FOR UPDATE, FOR SHARE) or writes stay the transaction's, so such a statement
// is read to its end instead.
bool onlyReads(const QString& sql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression locking(QStringLiteral("\\bFOR\\s+(NO\\s+KEY\\s+UPDATE|UPDATE|KEY\\s+SHARE|SHARE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch() && !locking.match(sql).hasMatch();
}

void cancelStatement(PGconn* connection)
{
    PGcancel* request = PQgetCancel(connection);
    if (!request) return;
    char error[256];
    PQcancel(request, error, sizeof error);
    PQfreeCancel(request);
}

} // namespace

std::shared_ptr<PgStream> StreamPg(PGconn* connection, const QString& sql, const QVariantList& params)
{
    FreePgConnection(connection);
    const bool cancellable = onlyReads(sql);
    const bool savepoint = cancellable && PQtransactionStatus(connection) == PQTRANS_INTRANS;
    if (savepoint) ExecPg(connection, QString::fromLatin1(kStreamSavepoint), {});
    auto first = std::make_unique<PgResult>(runPg(connection, sql, params, true));
    // Failed here, the statement fails its transaction as any other would.
    if (failed(first->handle())) failPg(connection, first->handle());
    std::shared_ptr<PgStream> stream(new PgStream(connection, first->columnNames()));
    stream->savepoint_ = savepoint;
    stream->cancellable_ = cancellable;
    if (PQresultStatus(first->handle()) == PGRES_SINGLE_TUPLE) stream->rows_ = std::move(first);
    QMutexLocker lock(&gStreamsMutex);
    gOpenStreams[connection] = stream.get();
    return stream;
}

void FreePgConnection(PGconn* connection, bool rollingBack)
{
    if (PgStream* open = takeOpenStream(connection)) open->keepRest();
    std::exception_ptr untold;
    {
        QMutexLocker lock(&gStreamsMutex);
        const auto it = gUntoldFailures.find(connection);
        if (it == gUntoldFailures.end()) return;
        // Rolled back since (or being rolled back to where it had not happened): told by none.
        if (PQtransactionStatus(connection) != PQTRANS_INERROR) {
            gUntoldFailures.erase(it);
            return;
        }
        if (rollingBack) return;
        untold = it->second;
    }
    std::rethrow_exception(untold);
}

PGresult* NextPgResult(PGconn* connection) { return nextResult(connection); }

PgStream::~PgStream()
{
    if (!connection_) return;
    PGconn* connection = connection_;
    givenUp_ = true;
    // Still the open stream while it ends: a statement sent from a wait's event processing
    // takes the rest as for any reader, and the savepoint is rolled back to all the same.
    if (!readArrived()) {
        if (cancellable_) cancelStatement(connection);
        while (fetch()) {}
    }
    if (PQstatus(connection) != CONNECTION_OK) ForgetPgConnection(connection);
}

// Takes what the server has sent already, without waiting: true when the statement's end is in it.
bool PgStream::readArrived()
{
    if (!PQconsumeInput(connection_)) return false;
    while (connection_ && !PQisBusy(connection_)) fetch();
    return !connection_;
}

// Once the statement has ended: its savepoint released, or rolled back to when the statement was
// given up (its cancel failed the transaction). Nothing is thrown for a stream given up.
void PgStream::endSavepoint(PGconn* connection)
{
    if (!savepoint_) return;
    savepoint_ = false;
    try {
        if (givenUp_) {
            if (PQstatus(connection) == CONNECTION_OK)
                ExecPg(connection, QStringLiteral("ROLLBACK TO SAVEPOINT tesmaro_stream; RELEASE SAVEPOINT tesmaro_stream"), {});
        } else if (PQtransactionStatus(connection) == PQTRANS_INTRANS) {
            ExecPg(connection, QStringLiteral("RELEASE SAVEPOINT tesmaro_stream"), {});
        }
    } catch (const DbError&) {
        if (!givenUp_) throw;
    }
}

PGresult* PgStream::pull()
{
    PgStatementWait wait;
    while (connection_ && PQisBusy(connection_) && awaitInput(connection_, wait)) {}
    return connection_ ? PQgetResult(connection_) : nullptr;
}

void PgStream::release()
{
    if (!connection_) return;
    {
        QMutexLocker lock(&gStreamsMutex);
        const auto it = gOpenStreams.find(connection_);
        if (it != gOpenStreams.end() && it->second == this) gOpenStreams.erase(it);
    }
    connection_ = nullptr;
}

// Takes the next row off the connection into rows_; false at the statement's end or failure
// (failure_ then says which), the connection left free either way.
bool PgStream::fetch()
{
    while (PGresult* r = pull()) {
        switch (PQresultStatus(r)) {
        case PGRES_SINGLE_TUPLE:
            rows_ = std::make_unique<PgResult>(r);
            return true;
        case PGRES_TUPLES_OK:
        case PGRES_COMMAND_OK:
            PQclear(r);   // one statement of the text has ended
            break;
        default: {
            const PgResult failure(r);
            PGconn* connection = connection_;
            release();
            dropResults(connection);
            // Its savepoint undoes a given-up read's failure (its cancel's) and all it did.
            if (givenUp_ && savepoint_) {
                endSavepoint(connection);
                return false;
            }
            std::exception_ptr thrown;
            try {
                failPg(connection, failure.handle());
            } catch (const DbError& e) {
                if (!givenUp_) failure_ = e;
                thrown = std::current_exception();
            }
            if ((givenUp_ || keeping_) && PQtransactionStatus(connection) == PQTRANS_INERROR) {
                QMutexLocker lock(&gStreamsMutex);
                gUntoldFailures[connection] = thrown;
            }
            return false;
        }
        }
    }
    PGconn* connection = connection_;
    release();
    if (connection) endSavepoint(connection);
    return false;
}

void PgStream::keepRest()
{
    std::unique_ptr<PgResult> current = std::move(rows_);
    keeping_ = true;
    while (fetch()) {
        if (!kept_) kept_ = std::make_unique<PgResult>(PQcopyResult(rows_->handle(), PG_COPYRES_ATTRS));
        kept_->appendRow(*rows_, 0);
    }
    keeping_ = false;
    rows_ = std::move(current);
}

bool PgStream::next()
{
    if (rows_ && ++at_ < rows_->rows()) return true;
    rows_.reset();
    for (;;) {
        at_ = 0;
        if (kept_) {
            rows_ = std::move(kept_);
            if (rows_->rows() > 0) return true;
            rows_.reset();
        }
        if (failure_) {
            const DbError failure = *failure_;
            failure_.reset();
            throw failure;
        }
        if (!connection_) return false;
        if (fetch()) return true;
    }
}

void PgStream::finish()
{
    while (next()) {}
}

PgResult::PgResult(PGresult* result) : result_(result)
{
    if (result_) gRowsHeld += PQntuples(result_);
}

PgResult::~PgResult()
{
    if (result_) gRowsHeld -= PQntuples(result_);
    PQclear(result_);
}

void PgResult::appendRow(const PgResult& from, int row)
{
    const int at = PQntuples(result_);
    for (int c = 0; c < PQnfields(from.result_); ++c) {
        const bool null = PQgetisnull(from.result_, row, c);
        if (!PQsetvalue(result_, at, c, null ? nullptr : PQgetvalue(from.result_, row, c),
                        null ? -1 : PQgetlength(from.result_, row, c)))
            throw std::bad_alloc();
    }
    gRowsHeld += PQntuples(result_) - at;
}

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
