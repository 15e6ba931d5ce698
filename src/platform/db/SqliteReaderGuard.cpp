#include "platform/db/SqliteReaderGuard.h"

#include "platform/db/AmountRawFunction.h"
#include "platform/db/ReaderRole.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace {

// The largest text or blob one SQLite value may grow to: a function that would build a larger
// one fails at once, where the progress handler could not stop it until it returned.
constexpr int kSqliteMaxValueBytes = 10 * 1024 * 1024;

// What a report may call on SQLite: its built-in functions, without those that reach files or
// extensions or give away memory addresses (load_extension, fts3_tokenizer, the R-tree
// inspectors, …), which an unknown name is as well.
bool isReportFunction(const char* name)
{
    static const QSet<QByteArray> allowed = {
        // core
        "abs", "changes", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "if", "ifnull",
        "iif", "instr", "last_insert_rowid", "length", "like", "likelihood", "likely", "lower", "ltrim", "max",
        "min", "nullif", "octet_length", "printf", "quote", "random", "randomblob", "replace", "round", "rtrim",
        "sign", "soundex", "sqlite_version", "substr", "substring", "total_changes", "trim", "typeof", "unhex",
        "unicode", "unistr", "unlikely", "upper", "zeroblob",
        // the reports' exact amounts (AmountRawFunction.h)
        "amount_raw",
        // dates
        "date", "time", "datetime", "julianday", "unixepoch", "strftime", "timediff", "current_date",
        "current_time", "current_timestamp",
        // aggregates and windows
        "avg", "count", "group_concat", "string_agg", "sum", "total", "median", "percentile", "percentile_cont",
        "percentile_disc", "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag",
        "lead", "first_value", "last_value", "nth_value",
        // mathematics
        "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh", "degrees",
        "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians", "sin", "sinh",
        "sqrt", "tan", "tanh", "trunc",
        // JSON
        "->", "->>", "json", "jsonb", "json_array", "jsonb_array", "json_array_length", "json_error_position",
        "json_extract", "jsonb_extract", "json_insert", "jsonb_insert", "json_object", "jsonb_object",
        "json_patch", "jsonb_patch", "json_pretty", "json_quote", "json_remove", "jsonb_remove", "json_replace",
        "jsonb_replace", "json_set", "jsonb_set", "json_type", "json_valid", "json_group_array",
        "jsonb_group_array", "json_group_object", "jsonb_group_object",
    };
    return name && allowed.contains(QByteArray(name).toLower());
}

// Built-in tables that read the file's pages or the connection's state around the column checks.
bool isEngineTable(const QString& table)
{
    static const QStringList tables = {"dbstat", "sqlite_dbpage", "sqlite_dbdata", "sqlite_dbptr", "sqlite_stmt"};
    return table.startsWith("pragma_", Qt::CaseInsensitive) || tables.contains(table, Qt::CaseInsensitive);
}

bool isSecretColumn(const QString& table, const QString& column)
{
    return std::any_of(SecretColumns().begin(), SecretColumns().end(), [&](const SecretColumn& secret) {
        return secret.table.compare(table, Qt::CaseInsensitive) == 0
            && secret.column.compare(column, Qt::CaseInsensitive) == 0;
    });
}

// The read-only connection's authorizer: reads and the report functions, nothing else; a secret
// column reads as Null.
int authorizeReport(void*, int action, const char* first, const char* second, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return isReportFunction(second) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ: {
        const QString table = QString::fromUtf8(first);
        if (isEngineTable(table)) return SQLITE_DENY;
        return isSecretColumn(table, QString::fromUtf8(second)) ? SQLITE_IGNORE : SQLITE_OK;
    }
    default:
        return SQLITE_DENY;
    }
}

// SQLite's printf spends a step on each character of a precision before it notices the length
// limit, beyond the progress handler's reach: printf('%.*c', 2e9, 'x') runs for many seconds. This
// printf refuses a width or precision past the limit first, then formats with the engine's own on
// a private in-memory connection, so the texts stay exactly the engine's.
class GuardedPrintf {
public:
    explicit GuardedPrintf(const char* name) : name_(name) {}
    ~GuardedPrintf()
    {
        for (const auto& [count, statement] : statements_) sqlite3_finalize(statement);
        if (memory_) sqlite3_close(memory_);
    }
    GuardedPrintf(const GuardedPrintf&) = delete;
    GuardedPrintf& operator=(const GuardedPrintf&) = delete;

    static void install(sqlite3* db, const char* name)
    {
        sqlite3_create_function_v2(db, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, new GuardedPrintf(name), call,
                                   nullptr, nullptr, [](void* self) { delete static_cast<GuardedPrintf*>(self); });
    }

private:
    static void call(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        static_cast<GuardedPrintf*>(sqlite3_user_data(context))->format(context, argc, argv);
    }

    // Whether every width and precision of the format stays within the value limit; "*" takes
    // the next argument as SQLite's printf does.
    static bool withinLimit(int argc, sqlite3_value** argv)
    {
        if (argc < 1) return true;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        if (!text) return true;
        const std::string_view f(text);
        int next = 1;
        const auto fits = [&](size_t& i) {
            if (i < f.size() && f[i] == '*') {
                ++i;
                const sqlite3_int64 n = next < argc ? sqlite3_value_int64(argv[next]) : 0;
                ++next;
                return n >= -kSqliteMaxValueBytes && n <= kSqliteMaxValueBytes;
            }
            sqlite3_int64 n = 0;
            for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) n = std::min<sqlite3_int64>(n * 10 + (f[i] - '0'), kSqliteMaxValueBytes + 1);
            return n <= kSqliteMaxValueBytes;
        };
        for (size_t i = 0; i < f.size(); ++i) {
            if (f[i] != '%') continue;
            if (++i < f.size() && f[i] == '%') continue;
            while (i < f.size() && std::string_view("-+ #0!,").find(f[i]) != std::string_view::npos) ++i;
            if (!fits(i)) return false;
            if (i < f.size() && f[i] == '.' && !fits(++i)) return false;
            while (i < f.size() && f[i] == 'l') ++i;
            if (i < f.size() && f[i] != 'n') ++next;   // %n takes no argument
        }
        return true;
    }

    void format(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        if (!withinLimit(argc, argv)) return sqlite3_result_error_toobig(context);
        sqlite3_stmt* statement = prepared(argc);
        if (!statement) return sqlite3_result_error(context, sqlite3_errmsg(memory_), -1);
        for (int i = 0; i < argc; ++i) sqlite3_bind_value(statement, i + 1, argv[i]);
        if (sqlite3_step(statement) == SQLITE_ROW) sqlite3_result_value(context, sqlite3_column_value(statement, 0));
        else sqlite3_result_error(context, sqlite3_errmsg(memory_), -1);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    sqlite3_stmt* prepared(int argc)
    {
        if (const auto found = statements_.find(argc); found != statements_.end()) return found->second;
        if (!memory_) {
            if (sqlite3_open_v2(":memory:", &memory_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return nullptr;
            sqlite3_limit(memory_, SQLITE_LIMIT_LENGTH, kSqliteMaxValueBytes);
        }
        std::string sql = "SELECT " + name_ + "(";
        for (int i = 0; i < argc; ++i) sql += i ? ",?" : "?";
        sql += ")";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(memory_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
        statements_[argc] = statement;
        return statement;
    }

    std::string name_;
    sqlite3* memory_ = nullptr;
    std::map<int, sqlite3_stmt*> statements_;
};

} // namespace

void GuardSqliteReader(sqlite3* connection)
{
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, kSqliteMaxValueBytes);
    GuardedPrintf::install(connection, "printf");
    GuardedPrintf::install(connection, "format");
    InstallAmountRawFunction(connection);
    sqlite3_set_authorizer(connection, authorizeReport, nullptr);
}
