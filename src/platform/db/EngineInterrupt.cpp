/*
 * Gives a QueryCancel a callback that stops the running statement of one connection, using the
 * native handle beneath Qt's. The constructor throws when it can't get that handle or a cancel
 * request, leaving no callback installed. The cancel and the connection must outlive the object.
 */
#include "platform/db/EngineInterrupt.h"

#include "platform/db/Db.h"
#include "platform/db/DriverKey.h"
#include "platform/db/NativeHandle.h"

#include <libpq-fe.h>
#include <sqlite3.h>

EngineInterrupt::EngineInterrupt(Db& db, QueryCancel& cancel) : cancel_(cancel)
{
    const QSqlDatabase handle = db.handle(DriverKey());
    if (db.engine() == Db::Engine::SQLite) {
        sqlite3* h = NativeHandle<sqlite3>(handle, {"sqlite3*"});
        if (!h) throw DbError(DbError::kUnspecifiedFailure, QStringLiteral("无法中断查询"));
        cancel_.setInterrupt([h] { sqlite3_interrupt(h); });
        return;
    }
    PGconn* pg = NativeHandle<PGconn>(handle, {"PGconn*", "pg_conn*"});
    PGcancel* request = pg ? PQgetCancel(pg) : nullptr;
    if (!request) throw DbError(DbError::kUnspecifiedFailure, QStringLiteral("无法中断查询"));
    pgCancel_ = request;
    cancel_.setInterrupt([request] {
        char error[256];
        PQcancel(request, error, sizeof error);
    });
}

EngineInterrupt::~EngineInterrupt()
{
    // The callback is removed first because it holds the pointer freed next.
    cancel_.setInterrupt({});
    if (pgCancel_) PQfreeCancel(static_cast<PGcancel*>(pgCancel_));
}
