// The one way vouchers of either table are numbered: inside the caller's transaction, under the
// table's named lock (every writer of the table takes it before it reads the largest serial), the
// largest 流水号 plus 1, moved on while the number it forms is already taken.
#pragma once
#include <QString>
#include <functional>

class Db;

namespace data::vouchers {

struct AddedVoucher {
    qint64 id = 0;       // the new row's key
    QString number;      // its number
    qint64 serial = 0;   // 流水号
};

// The serial and number for a new row of `table` (id left 0); `numberOf` forms a number from a
// serial. Table and column must be the program's own names.
AddedVoucher ClaimVoucherNumber(Db& db, const QString& table, const QString& numberColumn,
                                const std::function<QString(qint64 serial)>& numberOf);
// While the caller holds the table's lock: the number of `serial`, moved on while it is taken.
AddedVoucher FirstFreeVoucherNumber(Db& db, const QString& table, const QString& numberColumn, qint64 serial,
                                    const std::function<QString(qint64 serial)>& numberOf);

} // namespace data::vouchers
