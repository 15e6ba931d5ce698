#include "platform/db/Db.h"

#include "platform/db/AmountRawFunction.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbWait.h"
#include "platform/db/DriverKey.h"
#include "platform/db/HeldRowRefused.h"
#include "platform/db/NativeHandle.h"
#include "platform/db/PgNative.h"
#include "platform/db/SqliteFileLocks.h"
#include "platform/db/SqliteNative.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <libpq-fe.h>
#include <unistd.h>

namespace {
QAtomicInt gConnectionCounter;

// A new database file holds staff passwords: it is made readable by its owner only before SQLite
// writes anything into it (its journal files take the same mode).
void createPrivateFile(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST) throw DbError(DbError::kUnspecifiedFailure, "无法创建数据库文件: " + file);
}

bool isConnectionFailure(const QSqlError& e, const QSqlDatabase& db)
{
    if (e.type() == QSqlError::ConnectionError) return true;
    const QString state = e.nativeErrorCode();
    if (state.startsWith("08") || state.startsWith("57P")) return true;
    const QString text = e.text();
    if (text.contains("server closed the connection") || text.contains("no connection to the server")
        || text.contains("terminating connection"))
        return true;
    return !db.isOpen();
}

// SQLite's busy and locked codes (their extended forms too); PostgreSQL's lock_not_available,
// which its lock_timeout raises.
bool isLockWait(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("55P03")) return true;
    bool number = false;
    const int primary = code.toInt(&number) & 0xff;
    return number && (primary == 5 || primary == 6);
}

// PostgreSQL's unique_violation state; SQLite's extended codes for a unique index and a primary
// key, or its plain constraint code with the unique wording when extended codes are off.
bool isUniqueViolation(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("23505") || code == QLatin1String("2067") || code == QLatin1String("1555")) return true;
    return code == QLatin1String("19") && e.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
}
} // namespace

ResultColumns::ResultColumns(const QSqlRecord& record) : record_(record)
{
    const int n = record.count();
    names_.reserve(n);
    exact_.reserve(n);
    for (int i = 0; i < n; ++i) names_ << record.fieldName(i);
    // Last to first, so that the first of equal names stays.
    for (int i = n - 1; i >= 0; --i) exact_.insert(names_[i], i);
}

int ResultColumns::indexOf(const QString& column) const
{
    const auto exact = exact_.constFind(column);
    if (exact != exact_.constEnd()) return *exact;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return column.contains('.') ? record_.indexOf(column) : -1;
}

namespace {
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

std::shared_ptr<const ResultColumns> columnsOf(const QSqlRecord& record)
{
    return std::make_shared<const ResultColumns>(record);
}
} // namespace

Row::Row(const QSqlRecord& record) : columns_(columnsOf(record))
{
    values_.reserve(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i) values_.push_back(record.value(i));
}

int Row::indexOf(const QString& column) const
{
    const int i = columns_ ? columns_->indexOf(column) : -1;
    if (i < 0) throw DbError(DbError::kStatementFailure, QStringLiteral("项目没有找到: ") + column);
    return i;
}

QVariant Row::value(const QString& column) const { return values_[size_t(indexOf(column))]; }

QString Row::text(int index) const { return textOf(value(index)); }

// A SQLite statement read forward. Its first step runs when it is sent, as with Qt's driver, so a
// statement that writes (RETURNING) has written before anything is read.
struct SqliteRows {
    sqlite3* handle = nullptr;
    std::unique_ptr<SqliteStatement> statement;
    QVariantList params;   // what the bound text points into
    bool firstPending = true;
    bool firstIsRow = false;
    bool done = false;   // stepping a finished statement would run it again

    bool step()
    {
        if (done) return false;
        const int rc = sqlite3_step(statement->statement);
        if (rc == SQLITE_ROW) return true;
        done = true;
        if (rc == SQLITE_DONE) return false;
        FailSqlite(handle);
    }
};

ResultReader::ResultReader(QSqlQuery query) : query_(std::move(query)), columns_(columnsOf(query_.record())) {}

namespace {
bool namesColumns(const ResultColumns& columns, sqlite3_stmt* s)
{
    if (columns.count() != sqlite3_column_count(s)) return false;
    for (int i = 0; i < columns.count(); ++i)
        if (!QAnyStringView::equal(columns.name(i), QUtf8StringView(sqlite3_column_name(s, i)))) return false;
    return true;
}
} // namespace

ResultReader::ResultReader(std::shared_ptr<SqliteRows> rows) : sqlite_(std::move(rows))
{
    SqliteStatement& statement = *sqlite_->statement;
    sqlite3_stmt* s = statement.statement;
    // A changed schema may have given the statement other columns since it was kept.
    if (!statement.columns || !namesColumns(*statement.columns, s)) {
        QSqlRecord record;
        for (int i = 0; i < sqlite3_column_count(s); ++i) record.append(QSqlField(QString::fromUtf8(sqlite3_column_name(s, i))));
        statement.columns = columnsOf(record);
    }
    columns_ = statement.columns;
}

ResultReader::ResultReader(std::shared_ptr<PgStream> rows) : pg_(std::move(rows))
{
    QSqlRecord record;
    for (const QString& name : pg_->columnNames()) record.append(QSqlField(name));
    columns_ = columnsOf(record);
}

bool ResultReader::next()
{
    const bool row = [this] {
        if (pg_) return pg_->next();
        if (!sqlite_) return query_.next();
        if (sqlite_->firstPending) {
            sqlite_->firstPending = false;
            return sqlite_->firstIsRow;
        }
        return sqlite_->step();
    }();
    if (!row) running_.reset();
    return row;
}

void ResultReader::finish()
{
    if (pg_) pg_->finish();
}

QVariant ResultReader::value(int index) const
{
    if (pg_) {
        const PgResult* rows = pg_->current();
        return rows && index >= 0 && index < count() ? rows->value(pg_->row(), index) : QVariant();
    }
    if (!sqlite_) return query_.value(index);
    if (index < 0 || index >= count()) return QVariant();
    return SqliteColumnValue(sqlite_->statement->statement, index);
}

QString ResultReader::text(int index) const
{
    if (pg_) {
        const PgResult* rows = pg_->current();
        return rows && index >= 0 && index < count() ? rows->text(pg_->row(), index) : QString();
    }
    if (!sqlite_) return textOf(query_.value(index));
    if (index < 0 || index >= count()) return QString();
    return SqliteColumnText(sqlite_->statement->statement, index);
}

QByteArrayView ResultReader::utf8(int index) const
{
    if (index < 0 || index >= count()) return {};
    if (pg_) {
        const PgResult* rows = pg_->current();
        return rows ? rows->utf8(pg_->row(), index) : QByteArrayView();
    }
    if (!sqlite_) {
        utf8_ = text(index).toUtf8();
        return utf8_;
    }
    sqlite3_stmt* s = sqlite_->statement->statement;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    return text ? QByteArrayView(text, sqlite3_column_bytes(s, index)) : QByteArrayView();
}

bool ResultReader::isNull(int index) const
{
    if (index < 0 || index >= count()) return true;
    if (pg_) {
        const PgResult* rows = pg_->current();
        return !rows || rows->isNull(pg_->row(), index);
    }
    if (!sqlite_) return query_.isNull(index);
    return sqlite3_column_type(sqlite_->statement->statement, index) == SQLITE_NULL;
}

Row ResultReader::row() const
{
    std::vector<QVariant> values;
    values.reserve(size_t(count()));
    for (int i = 0; i < count(); ++i) values.push_back(value(i));
    return Row(columns_, std::move(values));
}

bool Row::toBool(const QString& column) const { return VariantIsTrue(value(column)); }

bool VariantIsTrue(const QVariant& v)
{
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    // Numbers as they come from the engines, without going through their text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double: {
        const double d = v.toDouble();
        return !std::isnan(d) && d != 0;
    }
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0 || t == "t") return true;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d != 0;
}

std::unique_ptr<Db> Db::open(const QString& connectionString, int connectTimeoutSeconds, bool createMissing)
{
    const ConnectionString cs = ConnectionString::parse(connectionString);
    auto db = std::make_unique<Db>();
    db->name_ = QStringLiteral("tesmaro-%1").arg(gConnectionCounter.fetchAndAddRelaxed(1));

    QSqlDatabase handle;
    switch (cs.engine()) {
    case ConnectionString::Engine::SQLite: {
        const QString file = cs.value("Data Source");
        if (file.isEmpty()) throw DbError(DbError::kUnspecifiedFailure, "未指定数据库文件");
        if (!createMissing && !QFileInfo::exists(file))
            throw DbError(DbError::kUnspecifiedFailure, "数据库文件不存在: " + file);
        if (createMissing) createPrivateFile(file);
        ConfigureSqliteLibrary();
        InstallSqliteFileLocks();
        db->engine_ = Engine::SQLite;
        handle = QSqlDatabase::addDatabase("QSQLITE", db->name_);
        handle.setDatabaseName(file);
        handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(connectTimeoutSeconds * 1000));
        break;
    }
    case ConnectionString::Engine::PostgreSQL: {
        db->engine_ = Engine::PostgreSQL;
        handle = QSqlDatabase::addDatabase("QPSQL", db->name_);
        const QString source = cs.value("Data Source");
        const int comma = source.lastIndexOf(',');
        if (comma >= 0) {
            handle.setHostName(source.left(comma).trimmed());
            handle.setPort(source.mid(comma + 1).trimmed().toInt());
        } else {
            handle.setHostName(source.trimmed());
        }
        handle.setDatabaseName(cs.value("Initial Catalog"));
        handle.setUserName(cs.value("User ID"));
        handle.setPassword(cs.value("Password"));
        handle.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(connectTimeoutSeconds));
        break;
    }
    case ConnectionString::Engine::Unknown:
        throw DbError(DbError::kUnspecifiedFailure, "不支持的数据库提供者: " + cs.value("Provider"));
    }

    if (!handle.open()) {
        const QString text = handle.lastError().text();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(db->name_);
        db->name_.clear();
        throw DbError(DbError::kUnspecifiedFailure, text);
    }
    if (db->engine_ == Engine::SQLite) {
        sqlite3* native = NativeHandle<sqlite3>(handle, {"sqlite3*"});
        if (!native) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
        db->sqliteStatements_ = std::make_shared<SqliteStatementCache>(native);
        InstallAmountRawFunction(native);
        InstallOlderHeldRowFunction(native);
        db->exec("PRAGMA journal_mode=WAL");
        // A row a REPLACE deletes for a conflict meets the delete triggers too (the held rows' guard).
        db->exec("PRAGMA recursive_triggers = ON");
        db->exec("PRAGMA synchronous=FULL");
        // Reports read the same pages several times and fill work tables of a month's rows: SQLite's
        // default 2 MiB cache would read them again from the file and spill the work tables to disk.
        // The main cache also bounds what each sort holds in memory before it spills, so it stays
        // at 16 MiB: at 64 a large report's peak memory grew with the estate.
        db->exec("PRAGMA cache_size = -16384");
        db->exec("PRAGMA temp.cache_size = -65536");
    } else {
        db->exec("SET client_min_messages TO warning");
        // Statements kept prepared would take a generic plan after their fifth run, which for a
        // report's month ranges reads far more than a plan made with the values bound.
        if (PQserverVersion(db->pgHandle()) >= 120000) db->exec("SET plan_cache_mode TO force_custom_plan");
    }
    return db;
}

Db::~Db() { close(); }

namespace {

// SQLite's busy time-out, with the wait shown (DbWait.h): the handler's argument is the time-out
// in milliseconds itself, so nothing outlives the connection. Another connection's wait can only
// begin inside this one's event processing, so the waits of a thread nest: each level keeps when
// its wait began.
int sqliteBusyWait(void* timeoutMs, int count)
{
    using Clock = std::chrono::steady_clock;
    thread_local std::vector<Clock::time_point> began;
    thread_local size_t level = 0;
    const Clock::time_point now = Clock::now();
    if (began.size() <= level) began.resize(level + 1);
    if (count == 0) began[level] = now;
    const Clock::time_point since = began[level];
    const auto left = std::chrono::milliseconds(reinterpret_cast<intptr_t>(timeoutMs)) - (now - since);
    if (left <= Clock::duration::zero()) return 0;
    sqlite3_sleep(int(std::min<qint64>(20, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1)));
    ++level;
    // Only another connection's lock keeps SQLite's busy handler waiting.
    DbStillWaiting(since, true);
    --level;
    return 1;
}

} // namespace

void Db::setLockWait(int seconds)
{
    const qint64 ms = qint64(std::max(seconds, 1)) * 1000;
    if (engine_ == Engine::SQLite)
        sqlite3_busy_handler(sqliteStatements_->handle(), sqliteBusyWait, reinterpret_cast<void*>(intptr_t(ms)));
    else exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
}

namespace {

// Without statistics SQLite picks indexes by rule of thumb: on a big estate it then reads a whole
// month's receivables where one household's were wanted. SQLite's own advice is a bounded refresh
// on close; it only analyses tables this connection searched that have none or have grown. It
// never waits for another writer, and a failure leaves the old statistics.
void refreshPlannerStatistics(const QSqlDatabase& h)
{
    QSqlQuery q(h);
    for (const char* pragma : {"PRAGMA busy_timeout = 0", "PRAGMA analysis_limit = 400", "PRAGMA optimize"})
        if (!q.exec(QString::fromLatin1(pragma))) return;
}

} // namespace

void Db::close()
{
    if (name_.isEmpty()) return;
    // Kept statements would keep SQLite from closing the file.
    sqliteStatements_.reset();
    if (engine_ == Engine::PostgreSQL)
        if (PGconn* pg = NativeHandle<PGconn>(handle(), {"PGconn*", "pg_conn*"})) ForgetPgConnection(pg);
    {
        QSqlDatabase h = QSqlDatabase::database(name_, false);
        if (h.isOpen() && engine_ == Engine::SQLite && depth_ == 0) refreshPlannerStatistics(h);
        if (h.isOpen()) h.close();
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
    depth_ = 0;
}

bool Db::isOpen() const { return !name_.isEmpty() && handle().isOpen(); }

QSqlDatabase Db::handle(DriverKey) const { return handle(); }

void Db::fail(const QSqlError& error) const
{
    const QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // Lock waits and unique violations first: the SQLite driver reports a failed step, a busy
    // database or a constraint among them, as a connection error.
    if (isLockWait(error)) throw DbError::lockWaitEnded(text);
    if (isUniqueViolation(error)) throw DbError(DbError::kUniqueViolation, text);
    if (auto held = HeldRowRefusalIn(text)) throw *held;
    if (isConnectionFailure(error, handle())) throw DbError::serverConnectionLost(text);
    throw DbError(DbError::kStatementFailure, text);
}

void Db::failSqlite(sqlite3_stmt* statement)
{
    try {
        FailSqlite(sqliteStatements_->handle());
    } catch (const HeldRowRefused& refused) {
        nameHeldRowRefusal(refused, statement);
        throw;
    }
}

void Db::nameHeldRowRefusal(const HeldRowRefused& refused, sqlite3_stmt* statement)
{
    if (refused.named() || !heldRowGuard_ || !heldRowGuard_->name) return;
    sqlite3* handle = sqliteStatements_->handle();
    std::optional<HeldRowRefused> named;
    try {
        // Its values stay bound; SQLite prepares it again where the schema changed since.
        named = heldRowGuard_->name(*this, refused.objectKind(), [&] {
            sqlite3_reset(statement);
            int rc = SQLITE_ROW;
            while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
            if (rc != SQLITE_DONE) FailSqlite(handle);
        });
    } catch (const DbError&) {
        // The row not found: the fixed text still says what was refused.
    }
    sqlite3_reset(statement);
    if (named) throw *named;
}

namespace {
// The connection's statement with its values bound.
std::unique_ptr<SqliteStatement> boundSqlite(SqliteStatementCache& statements, const QString& sql, const QVariantList& params)
{
    auto statement = statements.take(sql);
    for (qsizetype i = 0; i < params.size(); ++i) BindSqlite(statements.handle(), statement->statement, int(i + 1), params[i]);
    return statement;
}
} // namespace

QSqlQuery Db::run(const QString& sql, const QVariantList& params)
{
    if (name_.isEmpty()) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    countStatement();
    const auto running = running_;
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    // Decimal columns come back as text, so money is never read through a binary float.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (params.isEmpty()) {
        if (!q.exec(sql)) fail(q.lastError());
        return q;
    }
    if (!q.prepare(sql)) fail(q.lastError());
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) fail(q.lastError());
    return q;
}

PGconn* Db::pgHandle() const
{
    if (engine_ != Engine::PostgreSQL || name_.isEmpty()) return nullptr;
    PGconn* pg = NativeHandle<PGconn>(handle(), {"PGconn*", "pg_conn*"});
    if (!pg) throw DbError(DbError::kUnspecifiedFailure, "数据库连接未打开");
    return pg;
}

ResultReader Db::read(const QString& sql, const QVariantList& params)
{
    const auto running = running_;
    ResultReader reader = [&] {
        if (PGconn* pg = pgHandle()) {
            countStatement();
            return ResultReader(StreamPg(pg, sql, params));
        }
        if (!sqliteStatements_ || name_.isEmpty()) return ResultReader(run(sql, params));
        countStatement();
        auto rows = std::make_shared<SqliteRows>();
        rows->handle = sqliteStatements_->handle();
        rows->params = params;
        rows->statement = boundSqlite(*sqliteStatements_, sql, rows->params);
        // A statement that writes does all its writing in its first step.
        try {
            rows->firstIsRow = rows->step();
        } catch (const HeldRowRefused& refused) {
            nameHeldRowRefusal(refused, rows->statement->statement);
            throw;
        }
        return ResultReader(std::move(rows));
    }();
    reader.running_ = running;
    return reader;
}

Rows Db::query(const QString& sql, const QVariantList& params)
{
    ResultReader result = read(sql, params);
    Rows rows;
    while (result.next()) rows.push_back(result.row());
    return rows;
}

QStringList Db::columnNames(const QString& sql, const QVariantList& params)
{
    const auto running = running_;
    if (PGconn* pg = pgHandle()) {
        countStatement();
        return ExecPg(pg, sql, params)->columnNames();
    }
    if (sqliteStatements_ && !name_.isEmpty()) {
        // Prepared, not run: the names are known before the first step. As Qt's driver names
        // them, without a table before a dot.
        countStatement();
        const auto statement = boundSqlite(*sqliteStatements_, sql, params);
        QStringList names;
        for (int i = 0; i < sqlite3_column_count(statement->statement); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(statement->statement, i));
            names << name.mid(name.lastIndexOf(u'.') + 1);
        }
        return names;
    }
    QSqlQuery q = run(sql, params);
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    q.finish();
    return names;
}

std::optional<Row> Db::queryOne(const QString& sql, const QVariantList& params)
{
    ResultReader result = read(sql, params);
    std::optional<Row> row;
    if (result.next()) row = result.row();
    result.finish();
    return row;
}

QVariant Db::scalar(const QString& sql, const QVariantList& params)
{
    const auto running = running_;
    if (engine_ == Engine::PostgreSQL) {
        ResultReader result = read(sql, params);
        const QVariant value = result.next() ? result.value(0) : QVariant();
        result.finish();
        return value;
    }
    if (sqliteStatements_ && !name_.isEmpty()) {
        // One step, as Qt's driver takes it: a write with RETURNING has written by then.
        countStatement();
        const auto statement = boundSqlite(*sqliteStatements_, sql, params);
        const int rc = sqlite3_step(statement->statement);
        if (rc == SQLITE_ROW) return SqliteColumnValue(statement->statement, 0);
        if (rc != SQLITE_DONE) failSqlite(statement->statement);
        return QVariant();
    }
    QSqlQuery q = run(sql, params);
    QVariant v;
    if (q.next()) v = q.value(0);
    q.finish();
    return v;
}

int Db::exec(const QString& sql, const QVariantList& params)
{
    // SQLite through its own library, as read() does: Qt's driver looks up every parameter by
    // name, which costs about the square of a statement's parameters.
    const auto running = running_;
    if (sqliteStatements_ && !name_.isEmpty()) {
        countStatement();
        const auto statement = boundSqlite(*sqliteStatements_, sql, params);
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement->statement);
        if (rc != SQLITE_DONE) failSqlite(statement->statement);
        return sqlite3_changes(sqliteStatements_->handle());
    }
    if (PGconn* pg = pgHandle()) {
        countStatement();
        return ExecPg(pg, sql, params)->rowsChanged();
    }
    QSqlQuery q = run(sql, params);
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

qint64 Db::insert(const QString& sql, const QVariantList& params, const QString& keyColumn)
{
    // Key columns may carry Chinese names (设置ID), as the tables do.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_\\x{4e00}-\\x{9fff}][A-Za-z0-9_\\x{4e00}-\\x{9fff}]*$"));
    if (!column.match(keyColumn).hasMatch()) throw std::invalid_argument("key column");
    const QVariant key = scalar(sql + " RETURNING " + keyColumn, params);
    if (!key.isValid()) throw DbError(DbError::kStatementFailure, "新记录没有返回主键");
    return key.toLongLong();
}

bool Db::isSafeTableName(const QString& table)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_\\x{4e00}-\\x{9fff}]{1,100}$"));
    return pattern.match(table).hasMatch();
}

bool Db::tableExists(const QString& table)
{
    if (engine_ == Engine::SQLite)
        return scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)",
                      {table}).toInt() > 0;
    return scalar("SELECT count(*) FROM information_schema.tables "
                  "WHERE table_schema = current_schema() AND table_name = lower(?)",
                  {table}).toInt() > 0;
}

void Db::dropTableIfExists(const QString& table)
{
    if (!isSafeTableName(table)) throw std::invalid_argument("unsafe work-table name");
    exec("DROP TABLE IF EXISTS " + table);
}

void Db::begin()
{
    if (depth_ > 0) {
        exec(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    } else if (engine_ == Engine::SQLite) {
        // A deferred transaction would fail at its first write under a concurrent writer.
        exec("BEGIN IMMEDIATE");
    } else {
        exec("BEGIN");
    }
    ++depth_;
}

void Db::beginSnapshot()
{
    if (depth_ > 0) throw std::logic_error("a snapshot must begin outside any transaction");
    exec(engine_ == Engine::SQLite ? QStringLiteral("BEGIN DEFERRED")
                                   : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    ++depth_;
}

void Db::commit()
{
    if (depth_ <= 0) throw std::logic_error("commit without a transaction");
    if (depth_ > 1) {
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(depth_ - 1));
    } else {
        if (heldRowGuard_ && heldRowGuard_->beforeCommit) heldRowGuard_->beforeCommit(*this);
        exec("COMMIT");
    }
    --depth_;
}

void Db::rollback()
{
    if (depth_ <= 0) return;
    --depth_;
    ++rollbacks_;
    try {
        if (depth_ > 0) exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(depth_));
        else exec("ROLLBACK");
    } catch (const DbError&) {
        // The connection is gone; the server has dropped the transaction with it.
    }
}

Transaction::Transaction(Db& db) : db_(db) { db_.begin(); }

Transaction::~Transaction()
{
    if (!done_) db_.rollback();
}

ReadSavepoint::ReadSavepoint(Db& db) : db_(db)
{
    if (db_.transactionDepth() == 0) return;
    db_.begin();
    open_ = true;
}

ReadSavepoint::~ReadSavepoint()
{
    if (open_) db_.rollback();
}

void Transaction::commit()
{
    db_.commit();
    done_ = true;
}
