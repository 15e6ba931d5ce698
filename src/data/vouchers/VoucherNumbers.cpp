/*
 * Turns the serial after a table's largest into a number no row holds yet; ClaimVoucherNumber
 * takes the lock and finds the start, and FirstFreeVoucherNumber does the search.
 */
#include "data/vouchers/VoucherNumbers.h"

#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <stdexcept>

namespace data::vouchers {

AddedVoucher ClaimVoucherNumber(Db& db, const QString& table, const QString& numberColumn,
                                const std::function<QString(qint64 serial)>& numberOf)
{
    if (!Db::isSafeTableName(table)) throw std::invalid_argument("unsafe voucher table");
    locks::LockNamed(db, table);
    const qint64 next = db.scalar(QStringLiteral("SELECT COALESCE(MAX(流水号), 0) FROM ") + table).toLongLong() + 1;
    return FirstFreeVoucherNumber(db, table, numberColumn, next, numberOf);
}

AddedVoucher FirstFreeVoucherNumber(Db& db, const QString& table, const QString& numberColumn, qint64 serial,
                                    const std::function<QString(qint64 serial)>& numberOf)
{
    // Table and column names cannot be bound as parameters and go into the SQL text, hence the
    // check first.
    if (!Db::isSafeTableName(table) || !Db::isSafeTableName(numberColumn)) throw std::invalid_argument("unsafe voucher table");
    AddedVoucher added;
    added.serial = serial;
    added.number = numberOf(added.serial);
    // If the number of serial 42 is taken, 43 is tried next; serial and number advance together,
    // so the pair returned matches.
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, numberColumn);
    while (db.queryOne(taken, {added.number})) added.number = numberOf(++added.serial);
    return added;
}

} // namespace data::vouchers
