#include "platform/db/ReadOnlyQuery.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {

QAtomicInt gReadOnlyCounter;

// PostgreSQL's type numbers of the result columns that matter here.
constexpr int kPgFloat4 = 700;
constexpr int kPgNumeric = 1700;

[[noreturn]] void refuse(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw DbError(DbError::kStatementFailure, text.trimmed());
}

bool isLineEnd(QChar c) { return c == '\n' || c == '\r'; }

// Skips blanks and comments from i; false when a block comment is never closed.
bool skipBlank(const QString& s, qsizetype& i)
{
    const qsizetype n = s.size();
    while (i < n) {
        if (s[i].isSpace()) {
            ++i;
        } else if (s[i] == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && !isLineEnd(s[i])) ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            // Block comments nest, as PostgreSQL reads them.
            int depth = 0;
            do {
                if (i + 1 < n && s[i] == '/' && s[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (i + 1 < n && s[i] == '*' && s[i + 1] == '/') {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (depth > 0 && i < n);
            if (depth > 0) return false;
        } else {
            return true;
        }
    }
    return true;
}

// Skips a quoted text that starts at i (its quotes doubled inside); false when it never ends or
// holds a backslash, which the engines read differently.
bool skipQuoted(const QString& s, qsizetype& i)
{
    const QChar quote = s[i];
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        if (s[i] == '\\') return false;
        if (s[i] == quote) {
            if (i + 1 < n && s[i + 1] == quote) {
                ++i;
                continue;
            }
            ++i;
            return true;
        }
    }
    return false;
}

bool startsWithQueryWord(const QString& s, qsizetype i)
{
    if (i < s.size() && s[i] == '(') return true;
    qsizetype end = i;
    while (end < s.size() && s[end].isLetter() && s[end].unicode() < 0x80) ++end;
    const QString word = s.mid(i, end - i).toUpper();
    const bool wordEnds = end >= s.size() || !(s[end].isLetterOrNumber() || s[end] == '_' || s[end] == '$');
    return wordEnds && (word == "SELECT" || word == "WITH" || word == "VALUES");
}

// A connection of its own that goes with its scope.
class ScopedConnection {
public:
    ScopedConnection(Db& db, int connectTimeoutSeconds)
        : name_(QStringLiteral("tesmaro-readonly-%1").arg(gReadOnlyCounter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase h = QSqlDatabase::cloneDatabase(db.handle(), name_);
        if (db.engine() == Db::Engine::SQLite)
            h.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(connectTimeoutSeconds * 1000));
        if (!h.open()) {
            const QString text = h.lastError().text();
            throw DbError(DbError::kUnspecifiedFailure, text);
        }
    }
    ~ScopedConnection()
    {
        {
            QSqlDatabase h = QSqlDatabase::database(name_, false);
            if (h.isOpen()) h.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    QSqlDatabase handle() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

void execOrThrow(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql)) refuse(q.lastError());
}

} // namespace

bool ReadOnlyResult::isMoney(int row, int column) const
{
    const QVariant value = rows.at(size_t(row)).value(column);
    if (value.isNull()) return false;
    const QSqlField field = columns.field(column);
    if (engine == Db::Engine::SQLite) return field.metaType().id() == QMetaType::Double;
    switch (field.typeID()) {
    case kPgFloat4: return true;
    case kPgNumeric: {
        const QString text = value.toString();
        const qsizetype point = text.indexOf('.');
        return point >= 0 && text.size() - point - 1 == 4;
    }
    default: return false;
    }
}

bool IsSingleQueryStatement(const QString& statement)
{
    const QString& s = statement;
    qsizetype i = 0;
    if (!skipBlank(s, i) || !startsWithQueryWord(s, i)) return false;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == '\'' || c == '"') {
            if (!skipQuoted(s, i)) return false;
        } else if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            if (!skipBlank(s, i)) return false;
        } else if (c == '$') {
            return false;   // dollar quotes and parameters
        } else if (c == ';') {
            ++i;
            return skipBlank(s, i) && i == s.size();
        } else {
            ++i;
        }
    }
    return true;
}

ReadOnlyResult RunReadOnlyQuery(Db& db, const QString& statement, int connectTimeoutSeconds)
{
    if (!IsSingleQueryStatement(statement))
        throw DbError(DbError::kStatementFailure, QStringLiteral("只能执行一条查询语句"));

    ReadOnlyResult result;
    result.engine = db.engine();
    ScopedConnection connection(db, connectTimeoutSeconds);
    QSqlQuery q(connection.handle());
    q.setForwardOnly(true);
    // Decimal columns come back as text, so money is never read through a binary float.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    const bool postgres = db.engine() == Db::Engine::PostgreSQL;
    if (postgres) execOrThrow(q, QStringLiteral("START TRANSACTION READ ONLY"));
    execOrThrow(q, statement);
    result.columns = q.record();
    while (q.next()) result.rows.push_back(q.record());
    if (q.lastError().isValid()) refuse(q.lastError());
    q.finish();
    if (postgres) execOrThrow(q, QStringLiteral("ROLLBACK"));
    return result;
}
