// Numbered DDL scripts applied in order and recorded in schema_version, so an existing database
// upgrades in place. Scripts are portable SQL; the few differences go through tokens:
//   KEY_ID   an integer key the database assigns (becomes the engine's identity column)
//   BLOB     a large-object column
//   BYTES'hex'  a large-object value written in hexadecimal digits (demo pictures)
//   POSTGRESQL: at the start of a statement: run on PostgreSQL only (column widths SQLite never checks)
//   SQLITE:     at the start of a statement: run on SQLite only (functions or a trigger in its own syntax)
// A PostgreSQL function's body stands between $$ and $$, its semicolons its own.
#pragma once
#include "platform/db/DbEngine.h"
#include "platform/db/DbError.h"

#include <QString>
#include <vector>

class Db;

// A condition a script needs of the data already stored (no rows repeating what a new unique index
// covers). The query lists the rows that break it; any row refuses the script.
struct SchemaStepCheck {
    QString query;
    QString message;   // shown before the rows, one row a line, its values separated by blanks
};

// What the program makes in code from a script on (SchemaScript::keep).
using SchemaKeep = void (*)(Db& db);

struct SchemaScript {
    int version = 0;       // from the file name "0010_shell.sql"
    QString name;
    QString text;
    std::vector<SchemaStepCheck> checks;   // run in the script's transaction before its statements
    // What the program makes in code once the script is applied (triggers made from a list), kept in
    // place at every upgrade: in the last pending script's transaction, and at every opening after.
    // It makes only what is missing or differs, so an opening that finds all in place reads alone.
    SchemaKeep keep = nullptr;
};

// A script refused by one of its checks: its message with the offending rows. Neither that script
// nor any later one was applied.
class SchemaStepRefused : public DbError {
public:
    using DbError::DbError;
};

// Splits a script into statements at semicolons outside quotes and comments.
QStringList splitSqlStatements(const QString& script);
// Replaces the dialect tokens for the engine; empty for a statement the engine skips.
QString applyDialect(const QString& statement, DbEngine engine);
// Applies every script whose version is above the recorded one, each in its own transaction,
// keeps what the applied scripts' code keeps, then sees to the saved queries' reader role
// (ReaderRole.h). Returns the number of scripts applied.
// Throws SchemaStepRefused when a script's check finds rows; the scripts before it stay applied.
int upgradeSchema(Db& db, std::vector<SchemaScript> scripts);
// Inside the caller's transaction, until it ends: the lock a script's upgrade holds, for code that
// changes the schema outside a script (SchemaScript::keep), so two workstations opening at once
// make a change once. SQLite's write transaction already excludes every other writer.
void LockSchemaForChange(Db& db);
// Runs a script of statements in one transaction (demo data, test fixtures).
void runScript(Db& db, const QString& script);

// A text as an SQL string literal, its quotes doubled: for statements that take no parameters
// (a view's definition). Both engines read backslashes in it literally.
QString SqlTextLiteral(const QString& text);
