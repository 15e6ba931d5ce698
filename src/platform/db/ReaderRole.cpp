#include "platform/db/ReaderRole.h"

#include "platform/Settings.h"

namespace {

// Builds a statement with the server quoting the names and texts in it.
QString formatted(Db& db, const QString& pattern, const QVariantList& values)
{
    return db.scalar("SELECT format(" + pattern + ")", values).toString();
}

bool roleExists(Db& db, const QString& role)
{
    return db.scalar("SELECT count(*) FROM pg_roles WHERE rolname = ?", {role}).toInt() > 0;
}

void createRole(Db& db, const ReaderLogin& login)
{
    try {
        Transaction t(db);
        db.exec(formatted(db,
                          "'CREATE ROLE %I LOGIN PASSWORD %L NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                          "NOREPLICATION', CAST(? AS TEXT), CAST(? AS TEXT)",
                          {login.user, login.password.isEmpty() ? QVariant() : QVariant(login.password)}));
        t.commit();
    } catch (const DbError&) {
        // Another workstation may have created it at the same moment; checked below.
    }
}

void grantSelect(Db& db, const QString& role)
{
    Transaction t(db);
    const QVariantList names = {role};
    db.exec(formatted(db, "'GRANT CONNECT ON DATABASE %I TO %I', current_database(), CAST(? AS TEXT)", names));
    db.exec(formatted(db, "'GRANT USAGE ON SCHEMA %I TO %I', current_schema(), CAST(? AS TEXT)", names));
    db.exec(formatted(db, "'GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', current_schema(), CAST(? AS TEXT)", names));
    db.exec(formatted(db, "'ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO %I', current_schema(), "
                          "CAST(? AS TEXT)", names));
    t.commit();
}

} // namespace

ReaderLogin ConfiguredReaderLogin()
{
    return {GetInstallationSetting("SavedQuery", "ReaderUser").trimmed(),
            GetInstallationSetting("SavedQuery", "ReaderPassword")};
}

void EnsureReaderRole(Db& db, bool schemaChanged)
{
    if (db.engine() != Db::Engine::PostgreSQL) return;
    const ReaderLogin login = ConfiguredReaderLogin();
    if (login.user.isEmpty()) return;
    try {
        if (!roleExists(db, login.user)) {
            const bool mayCreate
                = db.scalar("SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = current_user").toBool();
            if (!mayCreate) return;
            createRole(db, login);
            if (!roleExists(db, login.user)) return;
        }
        const bool granted
            = db.scalar("SELECT has_table_privilege(CAST(? AS TEXT), 'schema_version', 'SELECT')", {login.user}).toBool();
        if (schemaChanged || !granted) grantSelect(db, login.user);
    } catch (const DbError&) {
        // A role that may not grant leaves it to the administrator; the program itself carries on.
    }
}
