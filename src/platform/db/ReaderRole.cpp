/*
 * Sets up the PostgreSQL login under which stored queries run: creates the role when missing and
 * possible, and grants it SELECT on the current schema except for the listed secret columns.
 * EnsureReaderRole looks at what the role can do now and grants again when something is missing,
 * too wide or the schema has changed. Names and passwords are quoted by the server's format(), as
 * role and grant statements take no bound values. Database errors are swallowed, so a missing role
 * or grant does not stop the program.
 */
#include "platform/db/ReaderRole.h"

#include "platform/Settings.h"
#include "platform/db/Db.h"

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
    // An empty password goes as null, which %L writes as NULL, so the role is created without a
    // password rather than with an empty one.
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

// Whether the role may read a secret column that exists in the current schema.
bool readsASecret(Db& db, const QString& role)
{
    for (const SecretColumn& secret : SecretColumns()) {
        // to_regclass gives null for a table that does not exist, so the query has no row and that
        // secret is passed over. Both table-wide and column grants count in has_column_privilege.
        const auto row = db.queryOne("SELECT has_column_privilege(CAST(? AS TEXT), a.attrelid, a.attnum, 'SELECT') "
                                     "FROM pg_attribute a WHERE a.attrelid = to_regclass(format('%I.%I', current_schema(), CAST(? AS TEXT))) "
                                     "AND a.attname = ? AND NOT a.attisdropped",
                                     {role, secret.table, secret.column});
        if (row && row->value(0).toBool()) return true;
    }
    return false;
}

// A table with secret columns is granted column by column, all but those.
void grantAllButSecrets(Db& db, const QString& role, const QString& table)
{
    QStringList secrets;
    for (const SecretColumn& secret : SecretColumns())
        if (secret.table == table) secrets << secret.column;
    // The order must follow the placeholders: the table first, then the columns. Two secrets make
    // marks "?,?". The caller passes tables that have at least one secret, so NOT IN does not get
    // an empty list.
    QVariantList params = {table};
    QString marks;
    for (const QString& column : secrets) {
        marks += marks.isEmpty() ? "?" : ",?";
        params << column;
    }
    const QString columns
        = db.scalar("SELECT string_agg(quote_ident(column_name), ', ' ORDER BY ordinal_position) "
                    "FROM information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
                    "AND column_name NOT IN (" + marks + ")",
                    params)
              .toString();
    if (columns.isEmpty()) return;   // no such table here
    // Revoking the table's SELECT takes every column's with it.
    db.exec(formatted(db, "'REVOKE SELECT ON %I.%I FROM %I', current_schema(), CAST(? AS TEXT), CAST(? AS TEXT)",
                      {table, role}));
    // %s puts the column list in as it stands, which works because quote_ident has already quoted
    // each name. Columns added later are not covered until the grants are made again.
    db.exec(formatted(db, "'GRANT SELECT (%s) ON %I.%I TO %I', CAST(? AS TEXT), current_schema(), CAST(? AS TEXT), "
                          "CAST(? AS TEXT)",
                      {columns, table, role}));
}

void grantSelect(Db& db, const QString& role)
{
    // The grant on all tables takes in the secret columns too, until the loop below narrows it.
    // One transaction keeps that state from other sessions, and a failure partway leaves the old
    // grants.
    Transaction t(db);
    const QVariantList names = {role};
    db.exec(formatted(db, "'GRANT CONNECT ON DATABASE %I TO %I', current_database(), CAST(? AS TEXT)", names));
    db.exec(formatted(db, "'GRANT USAGE ON SCHEMA %I TO %I', current_schema(), CAST(? AS TEXT)", names));
    db.exec(formatted(db, "'GRANT SELECT ON ALL TABLES IN SCHEMA %I TO %I', current_schema(), CAST(? AS TEXT)", names));
    // Covers tables that the current login creates later in this schema. One of them holding
    // secrets would be readable in full until this function runs again.
    db.exec(formatted(db, "'ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO %I', current_schema(), "
                          "CAST(? AS TEXT)", names));
    QStringList tables;
    // A table with several secret columns is listed once, since grantAllButSecrets leaves out all
    // of them in one pass.
    for (const SecretColumn& secret : SecretColumns())
        if (!tables.contains(secret.table)) tables << secret.table;
    for (const QString& table : tables) grantAllButSecrets(db, role, table);
    t.commit();
}

} // namespace

// Both the check and the grants read this list. An entry added here makes readsASecret true for a
// role that can read that column, so the next EnsureReaderRole narrows its grants.
const std::vector<SecretColumn>& SecretColumns()
{
    static const std::vector<SecretColumn> secrets = {
        {QStringLiteral("员工档案"), QStringLiteral("帐号密码")},
        {QStringLiteral("开票部门对应税控钥匙设置"), QStringLiteral("税控钥匙密码")},
    };
    return secrets;
}

ReaderLogin ConfiguredReaderLogin()
{
    // Blanks around the user name are dropped, so a name of blanks counts as not configured; the
    // password is kept exactly as set.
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
            // Asks the server again because createRole hides its errors: the role may exist by
            // another workstation's hand, or not at all.
            if (!roleExists(db, login.user)) return;
        }
        // One table stands for the whole set, as grantSelect commits its grants together. The two
        // other conditions below catch what this probe cannot see: new tables, and secrets still
        // readable.
        const bool granted
            = db.scalar("SELECT has_table_privilege(CAST(? AS TEXT), 'schema_version', 'SELECT')", {login.user}).toBool();
        if (schemaChanged || !granted || readsASecret(db, login.user)) grantSelect(db, login.user);
    } catch (const DbError&) {
        // A role that may not grant leaves it to the administrator; the program itself carries on.
    }
}
