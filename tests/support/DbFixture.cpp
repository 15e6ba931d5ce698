#include "DbFixture.h"

#include "DbDriver.h"
#include "LedgerInvariants.h"
#include "TestCopies.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/NativeHandle.h"

#include "platform/db/Schema.h"
#include "shell/SchemaScripts.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <libpq-fe.h>

namespace {
QAtomicInt gDatabaseCounter;


// Names the schema the program would build: a changed script makes a new template.
QString schemaKey()
{
    static const QString key = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const SchemaScript& script : shellSchemaScripts()) {
            hash.addData(QString::number(script.version).toUtf8());
            hash.addData(script.name.toUtf8());
            hash.addData(script.text.toUtf8());
        }
        return QString::fromLatin1(hash.result().toHex().left(12));
    }();
    return key;
}

void buildSchema(const QString& connectionString, bool createMissing)
{
    auto db = Db::open(connectionString, 30, createMissing);
    upgradeSchema(*db, shellSchemaScripts());
    if (db->engine() == Db::Engine::SQLite) db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The template file beside the test program (the build folder is its user's own), built under a
// lock file by the first test that needs it.
QString sqliteTemplate()
{
    const QDir dir(QCoreApplication::applicationDirPath() + "/db-templates");
    if (!dir.exists() && !QDir().mkpath(dir.path())) throw DbError(DbError::kUnspecifiedFailure, "no template folder");
    const QString path = dir.filePath(QCoreApplication::applicationName() + "-" + schemaKey() + ".db");
    if (QFile::exists(path)) return path;
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(0);   // a lock left by a dead program is still taken over
    if (!lock.lock()) throw DbError(DbError::kUnspecifiedFailure, "template lock: " + path);
    if (QFile::exists(path)) return path;
    // Only a complete template takes the final name.
    const QString building = path + ".building";
    QFile::remove(building);
    buildSchema("Provider=SQLite;Data Source=" + building, true);
    QFile::remove(building + "-wal");
    QFile::remove(building + "-shm");
    if (!QFile::rename(building, path)) throw DbError(DbError::kUnspecifiedFailure, "template rename: " + path);
    return path;
}

// The template database on the server, one for every test program, built under a server-wide lock.
QString postgresTemplate(Db& server, const QString& admin)
{
    const QString name = "tesmaro_tpl_" + schemaKey();
    static bool known = false;   // once there, a template stays for the run
    auto exists = [&] { return server.scalar("SELECT count(*) FROM pg_database WHERE datname = ?", {name}).toInt() > 0; };
    if (known || exists()) {
        known = true;
        return name;
    }
    server.exec("SELECT pg_advisory_lock(7310377)");
    try {
        if (!exists()) {
            const QString building = QStringLiteral("%1_b%2").arg(name).arg(QCoreApplication::applicationPid());
            server.exec("DROP DATABASE IF EXISTS " + building);
            server.exec("CREATE DATABASE " + building + " ENCODING 'UTF8' TEMPLATE template0");
            ConnectionString cs = ConnectionString::parse(admin);
            cs.set("Initial Catalog", building);
            buildSchema(cs.toString(), false);
            server.exec("ALTER DATABASE " + building + " RENAME TO " + name);
        }
    } catch (...) {
        server.exec("SELECT pg_advisory_unlock(7310377)");
        throw;
    }
    server.exec("SELECT pg_advisory_unlock(7310377)");
    known = true;
    return name;
}
// The server connections of a test program, on the server's own database, kept from test to test
// so that a test opens none of its own to create and drop its database. A test's drop is sent
// without waiting for the answer: the drop waits for the test's own server processes to exit (the
// server polls them every 100 ms), and the next test need not wait for that. It takes the other
// connection meanwhile; the answer is read before this one is taken again.
class ServerConnections {
public:
    // A connection that answers, with no statement in flight.
    Db& take(const QString& admin)
    {
        current_ = &kept_[next_];
        next_ = 1 - next_;
        if (current_->answerDue) {
            while (PGresult* result = PQgetResult(pgHandle(*current_->db))) PQclear(result);
            current_->answerDue = false;
        }
        return answering(admin);
    }
    // The connection taken last, opened again when a test ended the server's connections.
    Db& answering(const QString& admin)
    {
        if (!current_->db || !answers(*current_->db)) current_->db = Db::open(admin, 10);
        return *current_->db;
    }
    // Sends DROP DATABASE … WITH (FORCE) on the connection taken last, without reading the answer.
    void dropWithoutWaiting(const QString& database)
    {
        PGconn* pg = pgHandle(*current_->db);
        const QByteArray sql = ("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)").toUtf8();
        if (!pg || PQstatus(pg) != CONNECTION_OK || PQsendQuery(pg, sql.constData()) != 1) {
            const QString error = pg ? QString::fromUtf8(PQerrorMessage(pg)) : QStringLiteral("no PostgreSQL connection");
            current_->db.reset();
            throw DbError(DbError::kUnspecifiedFailure, "drop of " + database + ": " + error);
        }
        current_->answerDue = true;
    }

private:
    struct Kept {
        std::unique_ptr<Db> db;
        bool answerDue = false;
    };
    static PGconn* pgHandle(Db& db) { return NativeHandle<PGconn>(DbDriver::handle(db), {"PGconn*", "pg_conn*"}); }
    static bool answers(Db& db)
    {
        try {
            return db.scalar("SELECT 1").toInt() == 1;
        } catch (const DbError&) {
            return false;
        }
    }

    Kept kept_[2];
    int next_ = 0;
    Kept* current_ = &kept_[0];
};

ServerConnections& serverConnections()
{
    static ServerConnections connections;
    return connections;
}
} // namespace

void DbFixture::SetUp()
{
    ASSERT_TRUE(temp_.isValid());
    session_ = std::make_unique<Session>();
    useFolder(temp_.path());

    const QString admin = qEnvironmentVariable("TESMARO_TEST_PG");
    if (admin.isEmpty()) {
        const QString file = temp_.filePath("test.db");
        ASSERT_TRUE(QFile::copy(sqliteTemplate(), file));
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", file);
        connectionString_ = cs.toString();
    } else {
        pgDatabase_ = QStringLiteral("tesmaro_t%1_%2").arg(QCoreApplication::applicationPid()).arg(gDatabaseCounter.fetchAndAddRelaxed(1));
        pgServer_ = &serverConnections().take(admin);
        Db* server = pgServer_;
        const QString tpl = postgresTemplate(*server, admin);
        server->exec("DROP DATABASE IF EXISTS " + pgDatabase_);
        // Copying the template's files spares the server writing each of its pages to the log (its
        // default from version 15) and leaves no pages in its buffers for the drop to clear.
        static const bool logsCopies = server->scalar("SELECT current_setting('server_version_num')::int >= 150000").toBool();
        const QString strategy = logsCopies ? " STRATEGY FILE_COPY" : "";
        server->exec("CREATE DATABASE " + pgDatabase_ + " TEMPLATE " + tpl + strategy);
        ConnectionString cs = ConnectionString::parse(admin);
        cs.set("Initial Catalog", pgDatabase_);
        connectionString_ = cs.toString();
    }
    // The login reads its connection from the per-user settings on every attempt.
    const ConnectionString cs = ConnectionString::parse(connectionString_);
    SaveSetting("DBConfig", "Provider", cs.value("Provider"));
    SaveSetting("DBConfig", "Svr", cs.value("Data Source"));
    SaveSetting("DBConfig", "UID", cs.value("User ID"));
    SaveSetting("DBConfig", "DBname", cs.value("Initial Catalog"));
    gConnectionString = connectionString_;
    ASSERT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    messages_.clear();
}

void DbFixture::useFolder(const QString& folder)
{
    setUserSettingsFile(QDir(folder).filePath("user.ini"));
    setInstallationSettingsFile(QDir(folder).filePath("installation.ini"));
    setProgramFolders(folder, folder);
    setEndProgramHandler([](int) {});
    setOpenWithDesktopHandler([](const QString&) { return true; });
}

namespace {
constexpr const char* kParentTestDatabase = "TESMARO_PARENT_TEST_DB";
constexpr const char* kParentTestFolder = "TESMARO_PARENT_TEST_FOLDER";
} // namespace

std::unique_ptr<QProcess> DbFixture::startCopyOnThisTest(const QString& workerTest) const
{
    return StartTestCopy(workerTest, {{kParentTestDatabase, connectionString_}, {kParentTestFolder, temp_.path()}});
}

bool DbFixture::attachToParentTest()
{
    const QString connection = qEnvironmentVariable(kParentTestDatabase);
    if (connection.isEmpty()) return false;
    session_ = std::make_unique<Session>();
    useFolder(qEnvironmentVariable(kParentTestFolder));
    gConnectionString = connection;
    EXPECT_TRUE(OpenConnection()) << messages_.texts().join("\n").toStdString();
    messages_.clear();
    return true;
}

QString DbFixture::emptyDatabase(const QString& name)
{
    if (!onPostgres()) {
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", temp_.filePath(name + ".db"));
        Db::open(cs.toString(), 30, true);
        return cs.toString();
    }
    const QString database = pgDatabase_ + "_" + name;
    Db* server = pgServer_;
    server->exec("DROP DATABASE IF EXISTS " + database);
    server->exec("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0");
    extraPgDatabases_ << database;
    ConnectionString cs = ConnectionString::parse(qEnvironmentVariable("TESMARO_TEST_PG"));
    cs.set("Initial Catalog", database);
    return cs.toString();
}

QString DbFixture::copyOfDatabase(const QString& name)
{
    if (!onPostgres()) {
        const QString file = ConnectionString::parse(connectionString_).value("Data Source");
        const QString copy = temp_.filePath(name + ".db");
        if (!QFile::copy(file, copy)) throw DbError(DbError::kUnspecifiedFailure, "copy of " + file);
        if (QFile::exists(file + "-wal") && !QFile::copy(file + "-wal", copy + "-wal"))
            throw DbError(DbError::kUnspecifiedFailure, "copy of " + file + "-wal");
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", copy);
        return cs.toString();
    }
    const QString database = pgDatabase_ + "_" + name;
    // A template may have no other session.
    CloseConnection();
    pgServer_->exec("DROP DATABASE IF EXISTS " + database);
    pgServer_->exec("CREATE DATABASE " + database + " TEMPLATE " + pgDatabase_);
    extraPgDatabases_ << database;
    if (!OpenConnection()) throw DbError(DbError::kUnspecifiedFailure, messages_.texts().join("\n"));
    messages_.clear();
    ConnectionString cs = ConnectionString::parse(connectionString_);
    cs.set("Initial Catalog", database);
    return cs.toString();
}

void DbFixture::waiveLedgerRule(LedgerRule rule, const QStringList& rows, const char* why)
{
    ledgerWaivers_.push_back({rule, rows, why, {}});
}

QStringList DbFixture::receivableRows(const QString& condition)
{
    QStringList rows;
    for (const Row& r : db().query("SELECT ZJ_ID FROM WYZJ WHERE " + condition + " ORDER BY ZJ_ID")) rows << LedgerReceivable(r.toLongLong("ZJ_ID"));
    return rows;
}

void DbFixture::PlantIssuedReceipt(Db& db, const QString& book, const QString& number, const QString& date)
{
    if (!db.queryOne("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?", {book, number}))
        db.exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {book, number});
    db.exec("UPDATE 票据 SET 开票日期 = ?, 收款日期 = ?, 预开 = 0, 金额 = 10, 税额 = 0, 收款方式 = '现金' WHERE 入库单编号 = ? AND 票据编号 = ?",
            {date, date, book, number});
    db.exec("INSERT INTO 票据开票数据 (票据编号, 入库单编号, 票据ID, 项目, 金额, 税率, 税额, 不含税金额, 非日常)"
            " SELECT 票据编号, 入库单编号, ID, '其他', 10, 0, 0, 10, 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?",
            {book, number});
}

// The books must hold after every test, whatever it asserted itself, and beside a fatal failure
// too: what the program left is often why it stopped.
void DbFixture::checkLedger()
{
    std::vector<LedgerFault> faults;
    try {
        auto db = Db::open(connectionString_, 10);
        faults = LedgerFaults(*db);
    } catch (const DbError& e) {
        ADD_FAILURE() << "The books could not be read: " << e.what();
        return;
    }
    QStringList open;
    for (const LedgerFault& f : faults) {
        bool waived = false;
        for (LedgerWaiver& w : ledgerWaivers_)
            if (w.rule == f.rule && w.rows.contains(f.row)) {
                w.used.insert(f.row);
                waived = true;
            }
        if (!waived) open << LedgerFaultText(f);
    }
    if (!open.isEmpty()) ADD_FAILURE() << "The books' invariants do not hold:\n" << open.join('\n').toStdString();
    if (HasFatalFailure()) return;   // stopped before it planted all it meant to
    for (const LedgerWaiver& w : ledgerWaivers_)
        for (const QString& row : w.rows)
            if (!w.used.contains(row))
                ADD_FAILURE() << "The waiver of " << LedgerRuleName(w.rule).toStdString() << " for " << row.toStdString() << " ("
                              << w.why << ") excused nothing";
}

void DbFixture::TearDown()
{
    session_.reset();
    if (!connectionString_.isEmpty()) checkLedger();
    if (!pgDatabase_.isEmpty()) {
        // A test that ended the server's connections, or a set-up that failed, leaves none.
        ServerConnections& connections = serverConnections();
        Db& server = connections.answering(qEnvironmentVariable("TESMARO_TEST_PG"));
        pgServer_ = nullptr;
        if (extraPgDatabases_.isEmpty() && pgRoles_.isEmpty()) {
            connections.dropWithoutWaiting(pgDatabase_);
        } else {
            const QStringList databases = extraPgDatabases_ + QStringList{pgDatabase_};
            for (const QString& database : databases) server.exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
            for (auto role = pgRoles_.crbegin(); role != pgRoles_.crend(); ++role) server.exec("DROP ROLE IF EXISTS " + *role);
        }
    }
    setEndProgramHandler(nullptr);
    setOpenWithDesktopHandler(nullptr);
}
