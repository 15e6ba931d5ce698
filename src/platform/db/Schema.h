// Numbered DDL scripts applied in order and recorded in schema_version, so an existing database
// upgrades in place. Scripts are portable SQL; the few differences go through tokens:
//   KEY_ID   an integer key the database assigns (becomes the engine's identity column)
//   BLOB     a large-object column
//   BYTES'hex'  a large-object value written in hexadecimal digits (demo pictures)
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <vector>

struct SchemaScript {
    int version = 0;       // from the file name "0010_shell.sql"
    QString name;
    QString text;
};

// Splits a script into statements at semicolons outside quotes and comments.
QStringList splitSqlStatements(const QString& script);
// Replaces the dialect tokens for the engine.
QString applyDialect(const QString& statement, Db::Engine engine);
// Applies every script whose version is above the recorded one, each in its own transaction,
// then sees to the saved queries' reader role (ReaderRole.h). Returns the number of scripts applied.
int upgradeSchema(Db& db, std::vector<SchemaScript> scripts);
// Runs a script of statements in one transaction (demo data, test fixtures).
void runScript(Db& db, const QString& script);
