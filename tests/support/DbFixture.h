// A fresh database for each test, copied from a template that holds the program's schema: a
// SQLite file in a temporary folder, or, when TESMARO_TEST_PG holds an ADO-style connection
// string to a PostgreSQL server, a new database on that server. The template is built once per
// test program, engine and schema (the first test to need it builds it, the others wait) through
// the schema upgrade the program runs at start-up, which then finds each copy up to date.
#pragma once
#include "LedgerInvariants.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QProcess;

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the shared connection (rows for the test).
    int exec(const QString& sql, const QVariantList& params = {}) { return db().exec(sql, params); }
    bool onPostgres() const { return !pgDatabase_.isEmpty(); }
    // A trigger failing every insert into `table` of a row meeting `condition` (on NEW) with
    // "refused", on either engine: a write that breaks off part-way.
    void refuseInserts(const QString& table, const QString& condition) { refuseWrites("INSERT", table, condition); }
    // The same for updates (trigger refuse_update), until stopRefusingUpdates.
    void refuseUpdates(const QString& table, const QString& condition) { refuseWrites("UPDATE", table, condition); }
    void stopRefusingUpdates(const QString& table)
    {
        exec(onPostgres() ? "DROP TRIGGER refuse_update ON " + table : QStringLiteral("DROP TRIGGER refuse_update"));
    }
    void refuseWrites(const QString& event, const QString& table, const QString& condition)
    {
        const QString name = "refuse_" + event.toLower();
        if (onPostgres()) {
            exec("CREATE FUNCTION " + name + "() RETURNS trigger AS $$ BEGIN IF " + condition
                 + " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " + name + "()");
        } else {
            exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " WHEN " + condition
                 + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
    }
    // A connection string to the test database (for code that opens its own connection).
    QString connectionString() const { return connectionString_; }
    QString tempPath(const QString& name) const { return temp_.filePath(name); }
    // A copy of this test program (TestCopies.h) running `workerTest` on this test's database and
    // folders, as a second run of the program on the same workstation.
    std::unique_ptr<QProcess> startCopyOnThisTest(const QString& workerTest) const;
    // The copy's SetUp in place of SetUp: the shared connection, settings and program folders are
    // its parent test's; it checks no books and drops nothing. False when this run is no such copy.
    bool attachToParentTest();
    // A connection string to a second, empty database on the same engine, without any schema
    // (an older installation to upgrade); dropped with the test.
    QString emptyDatabase(const QString& name);
    // A copy of the test's database as it stands, made as an administrator makes one (the file and
    // its log copied; on PostgreSQL CREATE DATABASE … TEMPLATE, for which the shared connection is
    // closed and then opened again, replaying the journal as an opening does); dropped with the
    // test. Returns its connection string.
    QString copyOfDatabase(const QString& name);
    // A role of the cluster made by this test: dropped after the test's database, which holds its
    // grants, in the reverse order of these calls.
    void dropRoleAfterTest(const QString& role) { pgRoles_ << role; }
    // For a test that plants a state the books do not allow (a hostile row, a receipt changed by
    // hand): the checker excuses `rule` for these rows alone (named as LedgerInvariants.h names
    // them) and runs every other rule on every row. A waiver that excuses nothing fails the test.
    void waiveLedgerRule(LedgerRule rule, const QStringList& rows, const char* why);
    // The WYZJ rows meeting `condition` (the test's own SQL) now, named as waivers name them.
    QStringList receivableRows(const QString& condition);
    // Another workstation's receipt, issued as it would leave it: other items of 10.00 in one line,
    // paid in cash on `date` (yyyy-MM-dd); the row is added when the book has none of the number.
    static void PlantIssuedReceipt(Db& db, const QString& book, const QString& number, const QString& date);

    QTemporaryDir temp_;
    MessageScript messages_;
    std::unique_ptr<Session> session_;

private:
    void useFolder(const QString& folder);

    QString connectionString_;
    QString pgDatabase_;
    Db* pgServer_ = nullptr;   // on the server's own database, for creating and dropping (kept by the program)
    QStringList extraPgDatabases_;
    QStringList pgRoles_;
    struct LedgerWaiver {
        LedgerRule rule;
        QStringList rows;
        const char* why;
        QSet<QString> used;
    };
    std::vector<LedgerWaiver> ledgerWaivers_;
    void checkLedger();
};
