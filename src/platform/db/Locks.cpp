#include "platform/db/Locks.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"

#include <algorithm>
#include <stdexcept>

namespace locks {

namespace {

void requireTransaction(const Db& db)
{
    if (db.transactionDepth() == 0) throw std::logic_error("a lock is taken inside a transaction");
}

// The counter's row exists from the first claim on; creating it commits with the caller.
void ensureCounter(Db& db, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO named_counter (name, value) VALUES (?, 0) ON CONFLICT DO NOTHING"), {name});
}

} // namespace

void LockAndReadRows(Db& db, const QString& table, const QString& idColumn, std::vector<qint64> ids,
                     const QString& columns, const std::function<void(const ResultReader& row)>& onRow)
{
    requireTransaction(db);
    if (!Db::isSafeTableName(table) || !Db::isSafeTableName(idColumn))
        throw std::invalid_argument("unsafe table or column name");
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // SQLite's write transaction already holds the database; PostgreSQL locks the rows in the
    // order the sort returns them.
    const QString lock = db.engine() == Db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        ResultReader slice = db.read(QStringLiteral("SELECT %1 FROM %2 A WHERE A.%3 IN (%4) ORDER BY A.%3%5")
                                         .arg(columns, table, idColumn, idList, lock),
                                     bound);
        while (slice.next()) onRow(slice);
    });
}

Rows LockAndReadRows(Db& db, const QString& table, const QString& idColumn, std::vector<qint64> ids,
                     const QString& columns)
{
    Rows rows;
    LockAndReadRows(db, table, idColumn, std::move(ids), columns, [&](const ResultReader& r) { rows.push_back(r.row()); });
    return rows;
}

std::vector<qint64> LockRowsForWrite(Db& db, const QString& table, const QString& idColumn, std::vector<qint64> ids)
{
    std::vector<qint64> found;
    for (const Row& row : LockAndReadRows(db, table, idColumn, std::move(ids), QStringLiteral("A.") + idColumn))
        found.push_back(row.toLongLong(idColumn));
    return found;
}

Rows LockRowsWhere(Db& db, const QString& table, const QString& idColumn, const QString& columns,
                   const QString& condition, const QVariantList& params)
{
    requireTransaction(db);
    if (!Db::isSafeTableName(table) || !Db::isSafeTableName(idColumn))
        throw std::invalid_argument("unsafe table or column name");
    const QString lock = db.engine() == Db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    return db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4%5").arg(columns, table, condition, idColumn, lock),
                    params);
}

qint64 ClaimCounter(Db& db, const QString& name)
{
    requireTransaction(db);
    ensureCounter(db, name);
    // The update takes the row's write lock on PostgreSQL; a second claimer waits for this
    // transaction and then reads the value it committed.
    return db.scalar(QStringLiteral("UPDATE named_counter SET value = value + 1 WHERE name = ? RETURNING value"), {name})
        .toLongLong();
}

void LockNamed(Db& db, const QString& name)
{
    requireTransaction(db);
    // SQLite's write transaction already excludes every other writer.
    if (db.engine() != Db::Engine::PostgreSQL) return;
    const QString lock = QStringLiteral("SELECT name FROM named_counter WHERE name = ? FOR UPDATE");
    if (db.queryOne(lock, {name})) return;
    // Only the first lock of a name finds no row: a second one creating it waits for the first to
    // commit, and then locks the row it committed.
    ensureCounter(db, name);
    db.query(lock, {name});
}

} // namespace locks
