// Statements that administrators store or type (saved queries) run as written, for the engine in
// use, but never with the power to change the database: exactly one query statement, on a
// separate connection to the same database that cannot write (SQLite opens the file read-only;
// PostgreSQL runs the statement inside a read-only transaction that is rolled back).
#pragma once
#include "platform/db/Db.h"

#include <QSqlRecord>
#include <QString>
#include <vector>

struct ReadOnlyResult {
    Db::Engine engine = Db::Engine::SQLite;
    QSqlRecord columns;              // the result's column names and types
    std::vector<QSqlRecord> rows;

    // Whether a value holds money: this program's money columns (NUMERIC(18,4)) and what is
    // computed from them with four decimals kept, and PostgreSQL's single-precision real.
    // SQLite keeps no declared scale in a result, so there every column of non-integer numbers
    // counts as money.
    bool isMoney(int row, int column) const;
};

// True when the text is one statement that reads: it begins with SELECT, WITH, VALUES or "(",
// and a semicolon may only end it. Quotes and comments are read as PostgreSQL reads them; texts
// that the engines might split differently (a backslash inside a quoted text, a "$" outside one)
// are refused rather than guessed at.
bool IsSingleQueryStatement(const QString& statement);

// Runs the statement read-only against the database `db` is connected to. Throws DbError with
// kStatementFailure when the text is not a single query statement or the database refuses it
// (a statement that would write among them).
ReadOnlyResult RunReadOnlyQuery(Db& db, const QString& statement, int connectTimeoutSeconds = 30);
