// The driver's own handle under a Db, which only the database layer, tests and benchmarks may
// take: tests compare with the driver, trace statements or drop the connection behind its back.
#pragma once
#include "platform/db/Db.h"
#include "platform/db/DriverKey.h"

#include <QSqlDatabase>

struct DbDriver {
    static QSqlDatabase handle(const Db& db) { return db.handle(DriverKey()); }
};
