// The open receipt books the front desk's receipt panel offers, and the receipt a typed number
// finds among them.
#pragma once
#include <QStringList>
#include <optional>

class Db;

namespace data::receipts {

// The departments that share their books with this one (领用部门编号 of its 票据共用设置 rows,
// trimmed), in the order the shares were entered.
QStringList SharingDepartments(Db& db, const QString& deptCode);

// The books of a receipt type issued to the department and neither written off nor returned, in
// 入库单编号 order; then, for each department that shares its books with it (its 票据共用设置
// rows in the order entered), that department's books the same way. A book the department reaches
// both directly and through a share is listed twice, as the panel shows it.
// How the sharing departments' books are chosen: as the department's own, or only books of a
// 票据类型 row without fixed value (定额 = 0), so a custom format's books are never shared.
enum class SharedBooks { AsOwn, TypesWithoutFixedValue };
QStringList OpenBooksOfType(Db& db, const QString& deptCode, const QString& receiptTypeCode,
                            SharedBooks shared = SharedBooks::AsOwn);
// The same books issued to the department itself only.
QStringList OwnOpenBooksOfType(Db& db, const QString& deptCode, const QString& receiptTypeCode);

// A receipt found by its number.
struct LocatedReceipt {
    QString bookNo;   // 入库单编号
    QString number;   // 票据编号
    qint64 id = 0;
    bool free = false;   // neither issued nor voided
};
// The receipt of that number in the books: a free one in the first book listed that holds one,
// else a used one in the first book listed that holds one; nullopt when no listed book holds it.
std::optional<LocatedReceipt> LocateReceiptInBooks(Db& db, const QString& number, const QStringList& bookNos);

} // namespace data::receipts
