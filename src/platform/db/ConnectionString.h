// ADO-style connection strings ("Provider=…;User ID=…;Data Source='…'"), built field by field and
// parsed with the quoting rules of that format, so a value holding ";" or quotes stays one value.
#pragma once
#include <QString>
#include <vector>
#include <utility>

class ConnectionString {
public:
    ConnectionString() = default;
    static ConnectionString parse(const QString& text);

    // Keys compare without regard to case; a later key replaces an earlier one.
    QString value(const QString& key) const;
    bool has(const QString& key) const;
    void set(const QString& key, const QString& value);

    // Builds the text; values that need it are quoted, so parse(toString()) gives the fields back.
    QString toString() const;

    // Provider names this program connects to.
    enum class Engine { SQLite, PostgreSQL, Unknown };
    Engine engine() const;

private:
    std::vector<std::pair<QString, QString>> fields_;
};

// A connection string from the command line, which every local user can read, best carries no
// password. When it carries none and names the server and user of the per-user settings, the
// password stored there is used; otherwise it stays empty, and the PostgreSQL client library then
// reads the user's password file (~/.pgpass).
QString WithStoredPassword(const QString& connectionString);
