#include "data/vouchers/VoucherNumbers.h"

#include "platform/db/Locks.h"

#include <stdexcept>

namespace data::vouchers {

AddedVoucher ClaimVoucherNumber(Db& db, const QString& table, const QString& numberColumn,
                                const std::function<QString(qint64 serial)>& numberOf)
{
    if (!Db::isSafeTableName(table)) throw std::invalid_argument("unsafe voucher table");
    locks::LockNamed(db, table);
    return NextVoucherNumber(db, table, numberColumn, QStringLiteral("流水号"), numberOf);
}

AddedVoucher NextVoucherNumber(Db& db, const QString& table, const QString& numberColumn, const QString& serialColumn,
                               const std::function<QString(qint64 serial)>& numberOf)
{
    if (!Db::isSafeTableName(table) || !Db::isSafeTableName(numberColumn) || !Db::isSafeTableName(serialColumn))
        throw std::invalid_argument("unsafe voucher table");
    AddedVoucher added;
    added.serial = db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(serialColumn, table)).toLongLong() + 1;
    added.number = numberOf(added.serial);
    const QString taken = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, numberColumn);
    while (db.queryOne(taken, {added.number})) added.number = numberOf(++added.serial);
    return added;
}

} // namespace data::vouchers
