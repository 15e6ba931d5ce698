// The PostgreSQL login that saved queries run under: it may only read this program's tables, so a
// query cannot reach the server's files, settings or other sessions. Its name and password come
// from the installation settings (section "SavedQuery", keys "ReaderUser" and "ReaderPassword").
#pragma once
#include <QString>
#include <vector>

class Db;

struct ReaderLogin {
    QString user;       // empty when none is configured
    QString password;
};

ReaderLogin ConfiguredReaderLogin();

// Passwords of outside systems, kept where those systems write them: a saved query never reads
// them. PostgreSQL grants the reader every other column of their tables; SQLite's read-only
// connection reads them as Null.
struct SecretColumn {
    QString table;
    QString column;
};
const std::vector<SecretColumn>& SecretColumns();

// On PostgreSQL, with a reader configured: creates the reader role when it is missing and the
// connected role may create roles, and grants it SELECT on the tables of the current schema
// (those made later by the connected role included) but not on the secret columns, when it lacks
// them, may read a secret column or the schema changed.
// Where the connected role may not, nothing happens: an administrator creates the role and grants.
void EnsureReaderRole(Db& db, bool schemaChanged);
