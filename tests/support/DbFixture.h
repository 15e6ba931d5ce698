// A fresh database for each test, copied from a template that holds the program's schema: a
// SQLite file in a temporary folder, or, when TESMARO_TEST_PG holds an ADO-style connection
// string to a PostgreSQL server, a new database on that server. The template is built once per
// test program, engine and schema (the first test to need it builds it, the others wait) through
// the schema upgrade the program runs at start-up, which then finds each copy up to date.
#pragma once
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "shell/Globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the shared connection (rows for the test).
    int exec(const QString& sql, const QVariantList& params = {}) { return db().exec(sql, params); }
    bool onPostgres() const { return !pgDatabase_.isEmpty(); }
    // A trigger failing every insert into `table` of a row meeting `condition` (on NEW) with
    // "refused", on either engine: a write that breaks off part-way.
    void refuseInserts(const QString& table, const QString& condition)
    {
        if (onPostgres()) {
            exec("CREATE FUNCTION refuse_insert() RETURNS trigger AS $$ BEGIN IF " + condition
                 + " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
            exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse_insert()");
        } else {
            exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON " + table + " WHEN " + condition
                 + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
    }
    // A connection string to the test database (for code that opens its own connection).
    QString connectionString() const { return connectionString_; }
    QString tempPath(const QString& name) const { return temp_.filePath(name); }
    // A connection string to a second, empty database on the same engine, without any schema
    // (an older installation to upgrade); dropped with the test.
    QString emptyDatabase(const QString& name);
    // For a test that leaves the books inconsistent on purpose (a hostile row, a write refused
    // part-way): the checker of the books' invariants does not run after it.
    void waiveLedgerCheck(const char* why) { ledgerCheckWaived_ = why; }

    QTemporaryDir temp_;
    MessageScript messages_;
    std::unique_ptr<Session> session_;

private:
    QString connectionString_;
    QString pgDatabase_;
    QStringList extraPgDatabases_;
    const char* ledgerCheckWaived_ = nullptr;
};
