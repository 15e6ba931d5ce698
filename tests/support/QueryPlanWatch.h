// Every statement a piece of work sends, explained by SQLite as it starts: a read of 票据,
// 票据开票数据 or WYZJ row by row is noted, since those tables hold millions of rows. The
// statements are caught through SQLite's own trace on one connection, with their placeholders
// unbound (the plan does not depend on the values).
#pragma once
#include "DbDriver.h"
#include "platform/db/Db.h"
#include "platform/db/NativeHandle.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

inline const QSet<QString> kWatchedTables{QStringLiteral("票据"), QStringLiteral("票据开票数据"), QStringLiteral("WYZJ")};

// The names a statement gives the watched tables: their own and their aliases.
inline QSet<QString> watchedNames(const QString& sql)
{
    static const QRegularExpression source(QStringLiteral(R"(\b(?:FROM|JOIN|UPDATE|INTO)\s+([^\s,()]+)(?:\s+(?:AS\s+)?([^\s,()]+))?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QSet<QString> notAlias{"WHERE", "INNER", "LEFT", "JOIN", "ON", "SET", "ORDER", "GROUP", "VALUES", "USING", "LIMIT", "UNION"};
    QSet<QString> names;
    for (auto m = source.globalMatch(sql); m.hasNext();) {
        const auto match = m.next();
        if (!kWatchedTables.contains(match.captured(1))) continue;
        names << match.captured(1);
        if (!match.captured(2).isEmpty() && !notAlias.contains(match.captured(2).toUpper())) names << match.captured(2);
    }
    return names;
}

// Catches the statements of one connection while alive and explains each as it starts.
class PlanWatch {
public:
    explicit PlanWatch(Db& db) : handle_(NativeHandle<sqlite3>(DbDriver::handle(db), {"sqlite3*"}))
    {
        if (handle_) sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &PlanWatch::traced, this);
    }
    ~PlanWatch()
    {
        if (handle_) sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    }
    PlanWatch(const PlanWatch&) = delete;
    PlanWatch& operator=(const PlanWatch&) = delete;

    bool attached() const { return handle_ != nullptr; }
    // "plan line ← statement" for each scan of a watched table that no index serves.
    const QStringList& unindexedScans() const { return scans_; }
    // Statements seen that name a watched table.
    const QSet<QString>& watchedTablesSeen() const { return seen_; }

private:
    static int traced(unsigned type, void* self, void* statement, void*)
    {
        if (type == SQLITE_TRACE_STMT) static_cast<PlanWatch*>(self)->explain(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }

    void explain(const QString& sql)
    {
        const QSet<QString> names = watchedNames(sql);
        if (explaining_ || names.isEmpty()) return;
        for (const QString& name : names)
            if (kWatchedTables.contains(name)) seen_ << name;
        explaining_ = true;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        sqlite3_stmt* plan = nullptr;
        if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &plan, nullptr) != SQLITE_OK) {
            scans_ << "cannot explain (" + QString::fromUtf8(sqlite3_errmsg(handle_)) + ") ← " + sql;
        } else {
            while (sqlite3_step(plan) == SQLITE_ROW) {
                const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
                const QStringList words = detail.split(' ', Qt::SkipEmptyParts);
                if (words.size() >= 2 && words[0] == "SCAN" && names.contains(words[1]) && !detail.contains("USING INDEX")
                    && !detail.contains("USING COVERING INDEX"))
                    scans_ << detail + " ← " + sql;
            }
        }
        sqlite3_finalize(plan);
        explaining_ = false;
    }

    sqlite3* handle_;
    bool explaining_ = false;
    QStringList scans_;
    QSet<QString> seen_;
};
