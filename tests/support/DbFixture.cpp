#include "DbFixture.h"

#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"

#include <QCoreApplication>
#include <QAtomicInt>

namespace {
QAtomicInt gDatabaseCounter;

std::unique_ptr<Db> adminConnection(const QString& adminString)
{
    return Db::open(adminString, 10);
}
} // namespace

void DbFixture::SetUp()
{
    ASSERT_TRUE(temp_.isValid());
    session_ = std::make_unique<Session>();
    setUserSettingsFile(temp_.filePath("user.ini"));
    setInstallationSettingsFile(temp_.filePath("installation.ini"));
    setProgramFolders(temp_.path(), temp_.path());
    setEndProgramHandler([](int) {});
    setOpenWithDesktopHandler([](const QString&) { return true; });

    const QString admin = qEnvironmentVariable("TESMARO_TEST_PG");
    if (admin.isEmpty()) {
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", temp_.filePath("test.db"));
        connectionString_ = cs.toString();
        Db::open(connectionString_, 30, true);   // creates the empty file
    } else {
        pgDatabase_ = QStringLiteral("tesmaro_t%1_%2").arg(QCoreApplication::applicationPid()).arg(gDatabaseCounter.fetchAndAddRelaxed(1));
        auto server = adminConnection(admin);
        server->exec("DROP DATABASE IF EXISTS " + pgDatabase_);
        server->exec("CREATE DATABASE " + pgDatabase_ + " ENCODING 'UTF8' TEMPLATE template0");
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
    auto server = adminConnection(qEnvironmentVariable("TESMARO_TEST_PG"));
    server->exec("DROP DATABASE IF EXISTS " + database);
    server->exec("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0");
    extraPgDatabases_ << database;
    ConnectionString cs = ConnectionString::parse(qEnvironmentVariable("TESMARO_TEST_PG"));
    cs.set("Initial Catalog", database);
    return cs.toString();
}

void DbFixture::TearDown()
{
    session_.reset();
    if (!pgDatabase_.isEmpty()) {
        auto server = adminConnection(qEnvironmentVariable("TESMARO_TEST_PG"));
        const QStringList databases = extraPgDatabases_ + QStringList{pgDatabase_};
        for (const QString& database : databases) server->exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    }
    setEndProgramHandler(nullptr);
    setOpenWithDesktopHandler(nullptr);
}
