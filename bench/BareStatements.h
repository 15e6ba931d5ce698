// Statements sent straight through the engine's own client library under a Db connection (the
// sqlite3 C API or libpq), each prepared once and run per row with its values bound: the
// baselines the benches hold the program to. Statements are written with '?' marks; on
// PostgreSQL they become $1, $2, ….
#pragma once
#include "DbDriver.h"
#include "platform/Money.h"
#include "platform/db/Db.h"
#include "platform/db/NativeHandle.h"

#include <QByteArray>
#include <QVariant>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

// One result row of a bare statement, its columns as the engine's text.
class BareRow {
public:
    explicit BareRow(sqlite3_stmt* statement) : lite_(statement) {}
    BareRow(PGresult* result, int row) : pg_(result), row_(row) {}

    bool isNull(int column) const
    {
        return lite_ ? sqlite3_column_type(lite_, column) == SQLITE_NULL : PQgetisnull(pg_, row_, column) == 1;
    }
    const char* text(int column) const
    {
        if (lite_) {
            const unsigned char* t = sqlite3_column_text(lite_, column);
            return t ? reinterpret_cast<const char*>(t) : "";
        }
        return PQgetvalue(pg_, row_, column);
    }
    QString string(int column) const { return QString::fromUtf8(text(column)); }
    qint64 integer(int column) const
    {
        return lite_ ? sqlite3_column_int64(lite_, column) : std::strtoll(text(column), nullptr, 10);
    }
    double real(int column) const
    {
        return lite_ ? sqlite3_column_double(lite_, column) : std::strtod(text(column), nullptr);
    }
    // An amount in ten-thousandths, as Money holds it; Null reads as 0.
    qint64 units(int column) const { return isNull(column) ? 0 : std::llround(real(column) * Money::Scale); }
    Money money(int column) const { return Money::fromRaw(units(column)); }

private:
    sqlite3_stmt* lite_ = nullptr;
    PGresult* pg_ = nullptr;
    int row_ = 0;
};

class BareStatements {
public:
    // The engine's handle under `db`, which must outlive this.
    explicit BareStatements(Db& db)
        : lite_(NativeHandle<sqlite3>(DbDriver::handle(db), {"sqlite3*"})), pg_(NativeHandle<PGconn>(DbDriver::handle(db), {"PGconn*", "pg_conn*"}))
    {
        if (!lite_ && !pg_) throw std::runtime_error("no engine handle under the connection");
    }
    ~BareStatements()
    {
        for (auto& [name, statement] : liteStatements_) sqlite3_finalize(statement);
        if (pg_)
            for (auto& [name, count] : pgParams_) PQclear(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
    }
    BareStatements(const BareStatements&) = delete;
    BareStatements& operator=(const BareStatements&) = delete;

    bool postgres() const { return pg_ != nullptr; }

    // Prepares `sql` under `name` once.
    void prepare(const std::string& name, const QString& sql)
    {
        if (lite_) {
            sqlite3_stmt* statement = nullptr;
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v3(lite_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
                != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(lite_));
            liteStatements_[name] = statement;
            return;
        }
        QString numbered;
        int marks = 0;
        for (const QChar c : sql) {
            if (c == u'?') numbered += QStringLiteral("$%1").arg(++marks);
            else numbered += c;
        }
        pgCheck(PQprepare(pg_, name.c_str(), numbered.toUtf8().constData(), marks, nullptr), PGRES_COMMAND_OK);
        pgParams_[name] = marks;
    }

    // Runs the prepared statement with its values; `each` sees every result row.
    void run(const std::string& name, const QVariantList& values, const std::function<void(const BareRow&)>& each = {})
    {
        if (lite_) {
            sqlite3_stmt* statement = liteStatements_.at(name);
            for (int i = 0; i < int(values.size()); ++i) bindLite(statement, i + 1, values[i]);
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
                if (each) each(BareRow(statement));
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(lite_));
            return;
        }
        const PgValues bound(values);
        PGresult* result = PQexecPrepared(pg_, name.c_str(), int(bound.pointers.size()), bound.pointers.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) pgCheck(result, PGRES_COMMAND_OK);
        if (each)
            for (int r = 0; r < PQntuples(result); ++r) each(BareRow(result, r));
        PQclear(result);
    }

    // Runs the prepared statement as run does, PostgreSQL's rows taken one at a time as they come
    // (libpq's single-row mode), so that a large result is never held whole.
    void stream(const std::string& name, const QVariantList& values, const std::function<void(const BareRow&)>& each)
    {
        if (lite_) return run(name, values, each);
        const PgValues bound(values);
        if (!PQsendQueryPrepared(pg_, name.c_str(), int(bound.pointers.size()), bound.pointers.data(), nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(pg_))
            throw std::runtime_error(PQerrorMessage(pg_));
        std::string failure;
        while (PGresult* result = PQgetResult(pg_)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_SINGLE_TUPLE) each(BareRow(result, 0));
            else if (status != PGRES_TUPLES_OK) failure = PQresultErrorMessage(result);
            PQclear(result);
        }
        if (!failure.empty()) throw std::runtime_error(failure);
    }

    // Runs the prepared statement and returns the first column of its first row (an id RETURNING gives).
    qint64 runReturning(const std::string& name, const QVariantList& values)
    {
        qint64 id = 0;
        run(name, values, [&](const BareRow& row) { id = row.integer(0); });
        return id;
    }

    // Prepares `sql`, runs it once with its values and drops it: for a statement a round sends once.
    void query(const QString& sql, const QVariantList& values = {}, const std::function<void(const BareRow&)>& each = {})
    {
        static const std::string once = "bare_once";
        prepare(once, sql);
        struct Drop {
            BareStatements* self;
            ~Drop() { self->drop(once); }
        } drop{this};
        run(once, values, each);
    }

    // A statement without values, unprepared: BEGIN, COMMIT.
    void exec(const char* sql)
    {
        if (lite_) {
            if (sqlite3_exec(lite_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(lite_));
            return;
        }
        pgCheck(PQexec(pg_, sql), PGRES_COMMAND_OK);
    }

    // BEGIN as the program begins a write on the engine.
    void begin() { exec(lite_ ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void commit() { exec("COMMIT"); }
    void rollback() { exec("ROLLBACK"); }

private:
    // Values as the text libpq sends, Null as no text.
    struct PgValues {
        explicit PgValues(const QVariantList& values) : texts(size_t(values.size())), pointers(size_t(values.size()), nullptr)
        {
            for (size_t i = 0; i < texts.size(); ++i) {
                const QVariant& v = values[qsizetype(i)];
                if (v.isNull()) continue;
                texts[i] = v.toString().toUtf8();
                pointers[i] = texts[i].constData();
            }
        }
        std::vector<QByteArray> texts;
        std::vector<const char*> pointers;
    };

    void drop(const std::string& name)
    {
        if (lite_) {
            sqlite3_finalize(liteStatements_.at(name));
            liteStatements_.erase(name);
            return;
        }
        PQclear(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
        pgParams_.erase(name);
    }

    void bindLite(sqlite3_stmt* statement, int at, const QVariant& v)
    {
        int rc;
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(statement, at); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt: rc = sqlite3_bind_int64(statement, at, v.toLongLong()); break;
        case QMetaType::Double: rc = sqlite3_bind_double(statement, at, v.toDouble()); break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(lite_));
    }

    void pgCheck(PGresult* result, ExecStatusType expected)
    {
        const bool ok = PQresultStatus(result) == expected;
        PQclear(result);
        if (!ok) throw std::runtime_error(PQerrorMessage(pg_));
    }

    sqlite3* lite_ = nullptr;
    PGconn* pg_ = nullptr;
    std::map<std::string, sqlite3_stmt*> liteStatements_;
    std::map<std::string, int> pgParams_;
};
