/*
 * Splits a connection string into ordered key and value pairs and joins them again. parse stores
 * each field through set, so a repeated key keeps its first position and takes its last value.
 * WithStoredPassword uses both directions to add a saved password.
 */
#include "platform/db/ConnectionString.h"

#include "platform/Settings.h"

namespace {
QString quoted(const QString& v)
{
    // Unquoted, parse would end the value at ';', strip its outer blanks or take a leading quote
    // as a delimiter.
    const bool needs = v.contains(';') || v.contains('\'') || v.contains('"') || v != v.trimmed();
    if (!needs) return v;
    if (!v.contains('"')) return '"' + v + '"';
    if (!v.contains('\'')) return '\'' + v + '\'';
    QString doubled = v;
    // With both kinds of quote inside, a"b'c is written as "a""b'c", and parse reads the doubled
    // quote back as one.
    doubled.replace("\"", "\"\"");
    return '"' + doubled + '"';
}
} // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace())) ++i;
        if (i >= n) break;
        const int eq = text.indexOf('=', i);
        // A tail without '=' ends the parse; the fields read so far stand.
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == ' ') ++i;
        QString value;
        if (i < n && (text[i] == '\'' || text[i] == '"')) {
            const QChar q = text[i++];
            while (i < n) {
                if (text[i] == q) {
                    // A doubled delimiter is one literal character; a single one closes the value.
                    if (i + 1 < n && text[i + 1] == q) { value += q; i += 2; continue; }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != ';') ++i;
        } else {
            const int semi = text.indexOf(';', i);
            const int end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        // A field with an empty key, such as "=x", is dropped with its value.
        if (!key.isEmpty()) cs.set(key, value);
    }
    return cs;
}

QString ConnectionString::value(const QString& key) const
{
    for (const auto& [k, v] : fields_)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
    return {};
}

bool ConnectionString::has(const QString& key) const
{
    // Tells an absent key from one stored with an empty value; value() gives an empty string for
    // both.
    for (const auto& f : fields_)
        if (f.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ConnectionString::set(const QString& key, const QString& value)
{
    for (auto& f : fields_)
        if (f.first.compare(key, Qt::CaseInsensitive) == 0) { f.second = value; return; }
    fields_.emplace_back(key, value);
}

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto& [k, v] : fields_) parts << k + '=' + quoted(v);
    return parts.join(';');
}

ConnectionString::Engine ConnectionString::engine() const
{
    const QString p = value("Provider").trimmed();
    if (p.compare("SQLite", Qt::CaseInsensitive) == 0) return Engine::SQLite;
    if (p.compare("PostgreSQL", Qt::CaseInsensitive) == 0 || p.compare("PgSQL", Qt::CaseInsensitive) == 0)
        return Engine::PostgreSQL;
    // A missing Provider ends here too, and Db::open refuses it with a DbError.
    return Engine::Unknown;
}

QString WithStoredPassword(const QString& connectionString)
{
    ConnectionString cs = ConnectionString::parse(connectionString);
    if (!cs.value("Password").isEmpty()) return connectionString;
    // The stored password goes only to the server and user it was stored for.
    const bool sameLogin = cs.value("Provider").compare(GetSetting("DBConfig", "Provider", "SQLite"), Qt::CaseInsensitive) == 0
                           && cs.value("Data Source") == GetSetting("DBConfig", "Svr")
                           && cs.value("User ID") == GetSetting("DBConfig", "UID");
    const QString stored = sameLogin ? GetSetting("DBConfig", "PWD") : QString();
    // Nothing stored, or another login: the caller's text goes back as it came, not rebuilt by
    // toString.
    if (stored.isEmpty()) return connectionString;
    cs.set("Password", stored);
    return cs.toString();
}
