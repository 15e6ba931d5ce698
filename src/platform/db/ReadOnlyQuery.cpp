/*
 * Runs one query text on a connection opened for that run alone, with bounds on time, rows and
 * bytes. The text is scanned first, then the connection opens and is restricted (reader role check
 * and read-only transaction on PostgreSQL, guard on SQLite), then the means of stopping are armed,
 * and after that the statement executes. Rows are copied into the result until the end or a limit.
 * A cancel from another thread reaches the engine through the shared cancel object, whose mutex
 * keeps the interrupt from outliving the handle it uses. Failures leave as exceptions, and scope
 * exit closes the connection.
 */
#include "platform/db/ReadOnlyQuery.h"

#include "platform/Settings.h"
#include "platform/db/Db.h"
#include "platform/db/DriverKey.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/ReaderRole.h"
#include "platform/db/SqliteReaderGuard.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// Qt keeps connections by name for the whole process, and adding a name twice replaces the first.
// The counter gives runs that overlap in different threads different names; uniqueness is all that
// is needed, so relaxed order will do.
QAtomicInt gReadOnlyCounter;

// PostgreSQL's type numbers of the result columns that matter here.
constexpr int kPgFloat4 = 700;
constexpr int kPgNumeric = 1700;

[[noreturn]] void refuse(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw DbError(DbError::kStatementFailure, text.trimmed());
}

bool isLineEnd(QChar c) { return c == '\n' || c == '\r'; }

// Skips blanks and comments from i; false when a block comment is never closed.
bool skipBlank(const QString& s, qsizetype& i)
{
    const qsizetype n = s.size();
    while (i < n) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s[i] == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && !isLineEnd(s[i])) ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            // Block comments nest, as PostgreSQL reads them.
            int depth = 0;
            do {
                if (i + 1 < n && s[i] == '/' && s[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (i + 1 < n && s[i] == '*' && s[i + 1] == '/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < n);
            if (depth > 0) return false;
        } else {
            return true;
        }
    }
    // The end of the text counts as success with i == n, which is how the caller tells that
    // nothing follows a semicolon.
    return true;
}

// Skips a quoted text that starts at i (its quotes doubled inside); false when it never ends or
// holds a backslash, which the engines read differently.
bool skipQuoted(const QString& s, qsizetype& i)
{
    const QChar quote = s[i];
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        if (s[i] == '\\') return false;
        if (s[i] == quote) {
            if (i + 1 < n && s[i + 1] == quote) {
                // This step and the loop's own pass both characters of a doubled quote: in 'it''s'
                // the scan goes on at the s and ends after the last quote.
                ++i;
                continue;
            }
            ++i;
            return true;
        }
    }
    return false;
}

// The word must end where its ASCII letters end: "select*" passes, while "SELECTED", "SELECT1" and
// "select_x" do not. An opening parenthesis is accepted without looking at what it holds.
bool startsWithQueryWord(const QString& s, qsizetype i)
{
    if (i < s.size() && s[i] == '(') return true;
    qsizetype end = i;
    while (end < s.size() && s[end].isLetter() && s[end].unicode() < 0x80) ++end;
    const QString word = s.mid(i, end - i).toUpper();
    const bool wordEnds = end >= s.size() || !(s[end].isLetterOrNumber() || s[end] == '_' || s[end] == '$');
    return wordEnds && (word == "SELECT" || word == "WITH" || word == "VALUES");
}

// A connection of its own that goes with its scope, in the thread that makes it.
class ScopedConnection {
public:
    explicit ScopedConnection(const ReadOnlyTarget& target)
        : name_(QStringLiteral("tesmaro-readonly-%1").arg(gReadOnlyCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase h = QSqlDatabase::addDatabase(target.driver, name_);
        h.setDatabaseName(target.database);
        if (target.engine == Db::Engine::SQLite) {
            // Qt takes the busy timeout in milliseconds, so 30 seconds becomes 30000. Here the
            // connect timeout is how long a locked file is waited for.
            h.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                                    .arg(target.connectTimeoutSeconds * 1000));
        } else {
            h.setHostName(target.host);
            if (target.port > 0) h.setPort(target.port);
            h.setUserName(target.user);
            h.setPassword(target.password);
            h.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(target.connectTimeoutSeconds));
        }
        if (!h.open()) {
            const QString text = h.lastError().text();
            throw DbError(DbError::kUnspecifiedFailure, text);
        }
    }
    ~ScopedConnection()
    {
        {
            // The handle lives in an inner block because removeDatabase expects no QSqlDatabase
            // copy of the connection to be left. The false argument keeps the lookup from opening
            // a closed connection.
            QSqlDatabase h = QSqlDatabase::database(name_, false);
            if (h.isOpen()) h.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    QSqlDatabase handle() const { return QSqlDatabase::database(name_, false); }

    template <typename T>
    T* native(std::initializer_list<const char*> typeNames) const
    {
        return NativeHandle<T>(handle(), typeNames);
    }

private:
    QString name_;
};

// For the run's own setup and closing statements. Their errors go out as plain statement failures,
// without the check for a cancel or time limit that the user's statement gets.
void execOrThrow(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql)) refuse(q.lastError());
}

[[noreturn]] void stopped(ReadOnlyQueryStopped::Reason reason, const QString& message)
{
    throw ReadOnlyQueryStopped(reason, message);
}

QString timeLimitMessage(int seconds) { return QStringLiteral("查询超过 %1 秒，已停止。").arg(seconds); }

// SQLite's progress handler: ends the statement at the deadline or on a cancel.
struct SqliteWatch {
    // A steady clock, so setting the system time during a run neither shortens nor extends the
    // limit.
    std::chrono::steady_clock::time_point deadline;
    const QueryCancel* cancel = nullptr;
    bool timedOut = false;
};

// A nonzero return makes SQLite interrupt the statement. The cancel is looked at before the
// deadline, so a run that was cancelled late does not also count as timed out.
int onSqliteProgress(void* context)
{
    auto* watch = static_cast<SqliteWatch*>(context);
    if (watch->cancel->cancelled()) return 1;
    if (std::chrono::steady_clock::now() < watch->deadline) return 0;
    watch->timedOut = true;
    return 1;
}

// Lets the engine be stopped while it lives: SQLite through the progress handler, PostgreSQL
// through a cancel request, which the server takes while the statement runs.
class EngineStop {
public:
    // On SQLite the time limit starts here, so this is built just before the statement runs. On
    // PostgreSQL the seconds are not used: the server keeps the time through statement_timeout.
    // Without a native handle the run is refused, as it could not be stopped.
    EngineStop(const ScopedConnection& connection, Db::Engine engine, QueryCancel& cancel, int seconds)
        : cancel_(cancel)
    {
        if (engine == Db::Engine::SQLite) {
            sqlite_ = connection.native<sqlite3>({"sqlite3*"});
            if (!sqlite_) throw DbError(DbError::kUnspecifiedFailure, QStringLiteral("无法限制查询时间"));
            watch_.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            watch_.cancel = &cancel;
            // SQLite calls the handler about every 1000 virtual machine steps and keeps the
            // pointer to watch_. That is why this object cannot be copied and why the destructor
            // takes the handler off again.
            sqlite3_progress_handler(sqlite_, 1000, onSqliteProgress, &watch_);
        } else {
            PGconn* pg = connection.native<PGconn>({"PGconn*", "pg_conn*"});
            pgCancel_ = pg ? PQgetCancel(pg) : nullptr;
            if (!pgCancel_) throw DbError(DbError::kUnspecifiedFailure, QStringLiteral("无法限制查询时间"));
            PGcancel* request = pgCancel_;
            // The lambda holds the PGcancel pointer by value and runs in the thread that cancels.
            // libpq allows PQcancel there while the connection is busy in the run's thread.
            cancel_.setInterrupt([request] {
                char error[256];
                PQcancel(request, error, sizeof error);
            });
        }
    }
    ~EngineStop()
    {
        if (sqlite_) sqlite3_progress_handler(sqlite_, 0, nullptr, nullptr);
        if (pgCancel_) {
            // The interrupt is cleared before the request is freed. setInterrupt waits for the
            // mutex, so a cancel under way finishes its PQcancel first and a later one finds
            // nothing to call; in the other order it could use freed memory.
            cancel_.setInterrupt({});
            PQfreeCancel(pgCancel_);
        }
    }
    EngineStop(const EngineStop&) = delete;
    EngineStop& operator=(const EngineStop&) = delete;

    bool timedOut() const { return watch_.timedOut; }
    // Ends what the server still sends of a statement whose rows are no longer wanted.
    void abandon()
    {
        // SQLite has no server still sending: its rows are computed as they are asked for, so
        // leaving the loop is enough.
        if (!pgCancel_) return;
        char error[256];
        PQcancel(pgCancel_, error, sizeof error);
    }

private:
    QueryCancel& cancel_;
    sqlite3* sqlite_ = nullptr;
    SqliteWatch watch_;
    PGcancel* pgCancel_ = nullptr;
};

void guardSqliteReader(const ScopedConnection& connection)
{
    sqlite3* h = connection.native<sqlite3>({"sqlite3*"});
    if (!h) throw DbError(DbError::kUnspecifiedFailure, QStringLiteral("无法限制查询"));
    GuardSqliteReader(h);
}

// What a row's values hold, texts and blobs counted by their size, other values as 8 bytes.
qint64 heldBytes(const QSqlRecord& row)
{
    // A text of 10 characters counts 20 bytes, as QString holds UTF-16, and an integer beside it
    // 8, so that row counts 28. The overhead of QVariant and QSqlRecord is left out.
    qint64 bytes = 0;
    for (int i = 0; i < row.count(); ++i) {
        const QVariant value = row.value(i);
        switch (value.typeId()) {
        case QMetaType::QString: bytes += value.toString().size() * qint64(sizeof(QChar)); break;
        case QMetaType::QByteArray: bytes += value.toByteArray().size(); break;
        default: bytes += 8;
        }
    }
    return bytes;
}

// PostgreSQL tells a statement ended by statement_timeout or a cancel request with this state.
constexpr auto kPgQueryCanceled = "57014";

} // namespace

bool ReadOnlyResult::isMoney(int row, int column) const
{
    const QVariant value = rows.at(size_t(row)).value(column);
    if (value.isNull()) return false;
    const QSqlField field = columns.field(column);
    if (engine == Db::Engine::SQLite) return field.metaType().id() == QMetaType::Double;
    // The type number is that of the result column. Double precision (float8) falls to the default
    // and is not counted as money.
    switch (field.typeID()) {
    case kPgFloat4: return true;
    case kPgNumeric: {
        const QString text = value.toString();
        // Exactly four digits must follow the point: "12.5000" has 7 characters with the point at
        // 2, and 7 - 2 - 1 = 4. "12.50" gives 2 and is not money. This relies on the run asking
        // for numerics as text, since a double would lose the trailing zeros.
        const qsizetype point = text.indexOf('.');
        return point >= 0 && text.size() - point - 1 == 4;
    }
    default: return false;
    }
}

// Checks the shape of the text, not its effect: a WITH that leads to a data change passes here and
// is left to the read-only connection to refuse. An empty text or one of comments alone fails, as
// no query word is found.
bool IsSingleQueryStatement(const QString& statement)
{
    const QString& s = statement;
    qsizetype i = 0;
    if (!skipBlank(s, i) || !startsWithQueryWord(s, i)) return false;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == '\'' || c == '"') {
            if (!skipQuoted(s, i)) return false;
        } else if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            if (!skipBlank(s, i)) return false;
        } else if (c == '$') {
            return false;   // dollar quotes and parameters
        } else if (c == ';') {
            ++i;
            // Blanks and comments may follow the semicolon: "SELECT 1; -- done" reaches the end
            // and passes, "SELECT 1; SELECT 2" stops at the second S and fails. A second semicolon
            // fails too.
            return skipBlank(s, i) && i == s.size();
        } else {
            ++i;
        }
    }
    return true;
}

ReadOnlyLimits ReadOnlyLimits::fromSettings()
{
    // The fresh object supplies the defaults. Each cap is applied in 64 bits before narrowing to
    // int, and keeps later products in range: 86400 seconds are 86,400,000 ms, which still fits
    // PostgreSQL's integer timeout.
    ReadOnlyLimits limits;
    limits.seconds = int(std::min<qint64>(InstallationLimit("QuerySeconds", limits.seconds), 24 * 3600));
    limits.maxRows = int(std::min<qint64>(InstallationLimit("QueryRows", limits.maxRows), 100'000'000));
    limits.maxMB = int(std::min<qint64>(InstallationLimit("QueryMB", limits.maxMB), 1024 * 1024));
    return limits;
}

QString ReadOnlyCutMessage(int maxRows)
{
    return QStringLiteral("结果超过 %1 行，只显示了前 %1 行。").arg(maxRows);
}

QString ReadOnlySizeCutMessage(int maxMB, int rows)
{
    return QStringLiteral("结果超过 %1 MB，只显示了前 %2 行。").arg(maxMB).arg(rows);
}

void QueryCancel::cancel()
{
    // The interrupt runs with the mutex held, so it cannot be replaced or its request freed
    // meanwhile. The flag is not reset anywhere in the class, so a cancelled object stops every
    // later run it is given to.
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (interrupt_) interrupt_();
}

void QueryCancel::setInterrupt(std::function<void()> interrupt)
{
    std::lock_guard lock(mutex_);
    interrupt_ = std::move(interrupt);
    // A cancel that came before the run had an interrupt to offer is passed on now. Clearing with
    // an empty function skips the call.
    if (cancelled_ && interrupt_) interrupt_();
}

ReadOnlyTarget ReadOnlyTarget::of(Db& db, int connectTimeoutSeconds)
{
    // Qt ties a connection to its thread, so its settings are copied out here as plain values that
    // another thread can use.
    const QSqlDatabase h = db.handle(DriverKey());
    ReadOnlyTarget target;
    target.engine = db.engine();
    target.driver = h.driverName();
    target.database = h.databaseName();
    target.connectTimeoutSeconds = connectTimeoutSeconds;
    // A SQLite file has no logins, so the reader settings are neither read nor required.
    if (target.engine == Db::Engine::SQLite) return target;

    const ReaderLogin reader = ConfiguredReaderLogin();
    if (reader.user.isEmpty())
        stopped(ReadOnlyQueryStopped::Reason::NoReaderLogin,
                QStringLiteral("没有配置只读查询账户，查询不能执行。请联系系统管理员。"));
    // The program's own login could end its other sessions or reach what it may change.
    if (reader.user == h.userName())
        stopped(ReadOnlyQueryStopped::Reason::UnsafeReaderLogin,
                QStringLiteral("只读查询账户不能是程序自己的登录账户，查询不能执行。请联系系统管理员。"));
    target.host = h.hostName();
    target.port = h.port();
    target.user = reader.user;
    target.password = reader.password;
    return target;
}

ReadOnlyResult RunReadOnlyQuery(const ReadOnlyTarget& target, const QString& statement,
                                const ReadOnlyLimits& limits, QueryCancel* cancel)
{
    if (!IsSingleQueryStatement(statement))
        throw DbError(DbError::kStatementFailure, QStringLiteral("只能执行一条查询语句"));

    QueryCancel own;
    QueryCancel& stop = cancel ? *cancel : own;
    ReadOnlyResult result;
    result.engine = target.engine;
    const bool postgres = target.engine == Db::Engine::PostgreSQL;
    ScopedConnection connection(target);
    // Declared after the connection and thus destroyed before it, as a query must not outlive its
    // connection. EngineStop below likewise lets go of the native handle while it is still open.
    QSqlQuery q(connection.handle());
    // Must be set before the statement runs. It lets the driver hand over rows without keeping
    // those already read, so the limits below can act before the whole result is in memory.
    q.setForwardOnly(true);
    // Decimal columns come back as text, so money is never read through a binary float.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (postgres) {
        // A reader that can do more than read is a setup mistake; it never runs a saved query. A
        // member of any other role could switch to it inside the statement.
        execOrThrow(q, QStringLiteral(
            "SELECT bool_or(r.rolsuper OR r.rolcreaterole OR r.rolbypassrls OR r.rolreplication "
            "OR EXISTS (SELECT 1 FROM pg_roles o WHERE o.oid <> r.oid AND pg_has_role(r.oid, o.oid, 'MEMBER'))) "
            "FROM pg_roles r WHERE r.rolname IN (session_user, current_user)"));
        // No row or a null answer is refused like a yes: the query goes on when the server plainly
        // says that neither the session's nor the current role has extra powers.
        if (!q.next() || q.value(0).isNull() || q.value(0).toBool())
            stopped(ReadOnlyQueryStopped::Reason::UnsafeReaderLogin,
                    QStringLiteral("只读查询账户的权限超出了只读，查询不能执行。请联系系统管理员。"));
        q.finish();
        // The transaction must be open first, because SET LOCAL lasts just until its end. A limit
        // of 60 seconds is sent as 60000 ms.
        execOrThrow(q, QStringLiteral("START TRANSACTION READ ONLY"));
        execOrThrow(q, QStringLiteral("SET LOCAL statement_timeout = %1").arg(qint64(limits.seconds) * 1000));
    } else {
        guardSqliteReader(connection);
    }

    EngineStop engine(connection, target.engine, stop, limits.seconds);
    const auto failed = [&](const QSqlError& error) {
        // The cancel is tested first because the server reports a cancel request and its own
        // timeout with the same state, 57014; the flag tells them apart.
        if (stop.cancelled()) stopped(ReadOnlyQueryStopped::Reason::Cancelled, QStringLiteral("查询已取消。"));
        if (engine.timedOut() || (postgres && error.nativeErrorCode() == QLatin1String(kPgQueryCanceled)))
            stopped(ReadOnlyQueryStopped::Reason::TimeLimit, timeLimitMessage(limits.seconds));
        refuse(error);
    };
    // Catches a cancel made while the connection was being opened and checked. An interrupt sent
    // then would find no statement to end.
    if (stop.cancelled()) stopped(ReadOnlyQueryStopped::Reason::Cancelled, QStringLiteral("查询已取消。"));
    if (!q.exec(statement)) failed(q.lastError());
    result.columns = q.record();
    const qint64 maxBytes = qint64(limits.maxMB) << 20;
    qint64 held = 0;
    while (q.next()) {
        // Tested after next() has delivered another row, so a result of exactly maxRows rows is
        // not marked as cut; the row after it is what sets the mark.
        if (result.rows.size() >= size_t(limits.maxRows)) {
            result.cut = true;
            result.cutMessage = ReadOnlyCutMessage(limits.maxRows);
            break;
        }
        QSqlRecord row = q.record();
        held += heldBytes(row);
        // The row that passes the limit is dropped and the message counts those before it. With
        // 256 MB the limit is 268,435,456 bytes, and a first row larger than that leaves an empty,
        // cut result.
        if (held > maxBytes) {
            result.cut = true;
            result.cutMessage = ReadOnlySizeCutMessage(limits.maxMB, int(result.rows.size()));
            break;
        }
        result.rows.push_back(std::move(row));
    }
    // Returns before the error checks: the rows kept are a valid answer, and the cancellation
    // asked for here must not be reported as a failure.
    if (result.cut) {
        engine.abandon();
        return result;   // the connection goes, and the read-only transaction with it
    }
    // next() gives false on an error as well as after the last row, so a statement that failed
    // midway would otherwise pass for a complete result.
    if (q.lastError().isValid()) failed(q.lastError());
    if (stop.cancelled()) stopped(ReadOnlyQueryStopped::Reason::Cancelled, QStringLiteral("查询已取消。"));
    q.finish();
    if (postgres) execOrThrow(q, QStringLiteral("ROLLBACK"));
    return result;
}

// Runs in the calling thread and blocks it. With no cancel object passed, the limits or an error
// are what can end it early.
ReadOnlyResult RunReadOnlyQuery(Db& db, const QString& statement, int connectTimeoutSeconds)
{
    return RunReadOnlyQuery(ReadOnlyTarget::of(db, connectTimeoutSeconds), statement, ReadOnlyLimits::fromSettings());
}
