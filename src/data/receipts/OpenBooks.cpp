/*
 * Lists the receipt books a department may draw on and finds a receipt by number among them. One
 * query is run per department, first for the department itself and then for those that share with
 * it, so the order of the list carries meaning. The search takes such a list and uses its order as
 * the priority between books. Nothing here writes or locks, so a receipt found free must be tested
 * again by whoever takes it.
 */
#include "data/receipts/OpenBooks.h"

#include "platform/db/Db.h"

namespace data::receipts {

// A share runs one way: deptCode is looked up as the receiving side, and the departments it gives
// books to are not returned.
QStringList SharingDepartments(Db& db, const QString& deptCode)
{
    QStringList departments;
    for (const Row& row : db.query(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {deptCode}))
        departments << row.text(QStringLiteral("领用部门编号")).trimmed();
    return departments;
}

namespace {

// Books are sorted within each department, not over the whole list, and a book reached through two
// departments stays in twice.
QStringList openBooksOfDepartments(Db& db, const QStringList& departments, const QString& receiptTypeCode,
                                   bool typesWithoutFixedValue = false)
{
    // The optional inner join also drops books whose type code has no 票据类型 row.
    const QString sql = QStringLiteral(
        "SELECT 清单.入库单编号 AS 入库单编号 FROM 票据领用记录 记录"
        " JOIN 票据领用清单 清单 ON 记录.票据领用记录编号 = 清单.领用记录编号"
        " JOIN 票据入库单 入库单 ON 入库单.入库单编号 = 清单.入库单编号")
        + (typesWithoutFixedValue ? QStringLiteral(" JOIN 票据类型 类型 ON 类型.票据类型代号 = 入库单.票据类型编号 AND 类型.定额 = 0")
                                  : QString())
        + QStringLiteral(
        " WHERE COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = ''"
        " AND 记录.领用部门代号 = ? AND 入库单.票据类型编号 = ?"
        " ORDER BY 清单.入库单编号");
    QStringList books;
    for (const QString& dept : departments)
        for (const Row& row : db.query(sql, {dept, receiptTypeCode})) books << row.text(QStringLiteral("入库单编号"));
    return books;
}

} // namespace

QStringList OpenBooksOfType(Db& db, const QString& deptCode, const QString& receiptTypeCode, SharedBooks shared)
{
    if (shared == SharedBooks::AsOwn)
        return openBooksOfDepartments(db, QStringList{deptCode} + SharingDepartments(db, deptCode), receiptTypeCode);
    return openBooksOfDepartments(db, {deptCode}, receiptTypeCode) +
           openBooksOfDepartments(db, SharingDepartments(db, deptCode), receiptTypeCode, true);
}

QStringList OwnOpenBooksOfType(Db& db, const QString& deptCode, const QString& receiptTypeCode)
{
    return openBooksOfDepartments(db, {deptCode}, receiptTypeCode);
}

std::optional<LocatedReceipt> LocateReceiptInBooks(Db& db, const QString& number, const QStringList& bookNos)
{
    // Without a book the statement would end in an empty IN (), which is not valid SQL.
    if (bookNos.isEmpty()) return std::nullopt;
    QStringList marks;
    // The number comes first because its mark stands before those of the books.
    QVariantList params{number};
    for (const QString& book : bookNos) {
        marks << QStringLiteral("?");
        params << book;
    }
    std::vector<LocatedReceipt> found;
    for (const Row& row : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号,"
                                                  " CASE WHEN COALESCE(开票日期, '') = '' AND COALESCE(作废日期, '') = ''"
                                                  " THEN 1 ELSE 0 END AS 空白"
                                                  " FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (")
                                       + marks.join(u',') + QStringLiteral(") ORDER BY ID"),
                                   params))
        found.push_back({row.text(QStringLiteral("入库单编号")), row.text(QStringLiteral("票据编号")),
                         row.toLongLong(QStringLiteral("ID")), row.toInt(QStringLiteral("空白")) == 1});
    // The books' listed order decides between books, free receipts before used ones.
    const LocatedReceipt* best = nullptr;
    qsizetype bestRank = 0;
    for (const LocatedReceipt& r : found) {
        // With books A and B, free in A ranks 0, free in B 1, used in A 2 and used in B 3, so a
        // free receipt in B beats a used one in A.
        const qsizetype rank = bookNos.indexOf(r.bookNo) + (r.free ? 0 : bookNos.size());
        // Strictly less, so on equal rank the row with the lowest ID stays.
        if (!best || rank < bestRank) {
            best = &r;
            bestRank = rank;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

} // namespace data::receipts
