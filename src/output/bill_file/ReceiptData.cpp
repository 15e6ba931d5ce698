/*
 * Reads and updates the table 票据 for choosing, confirming, stamping and voiding receipts. The
 * queries list candidates without reserving them, so each UPDATE repeats the free or blank
 * condition in its WHERE clause and the number of changed rows tells whether the receipt was still
 * available. Where several receipts must succeed together, a Transaction spans them, and returning
 * before commit() undoes the earlier ones.
 */
#include "output/bill_file/ReceiptData.h"

#include "shell/Globals.h"

#include <QSet>

namespace bill_file {

namespace {

// COALESCE lets NULL and the empty text both count as "not set".
const QString kBillFileReceiptIsFree = QStringLiteral("COALESCE(开票日期, '') = '' AND COALESCE(作废日期, '') = ''");
// Built from the constant above, which must stay defined first: constants of one source file are
// initialised in the order they are written.
const QString kBillFileReceiptIsBlank = kBillFileReceiptIsFree + QStringLiteral(" AND COALESCE(核销日期, '') = ''");

QVariant billFileTextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

std::vector<ReceiptBook> LoadReceiptBooks(const QString& deptCode, const QString& receiptTypeCode)
{
    // The joined sub-query counts the free receipts of each book. Being an inner join, it also
    // drops books that have none left. The two parameters are the department and the receipt type,
    // in that order.
    const QString sql = QStringLiteral(
        "SELECT 清单.入库单编号 AS 入库单编号, 余量.SL AS SL"
        " FROM 票据领用记录 记录"
        " JOIN 票据领用清单 清单 ON 记录.票据领用记录编号 = 清单.领用记录编号"
        " JOIN 票据入库单 入库单 ON 入库单.入库单编号 = 清单.入库单编号"
        " JOIN (SELECT 入库单编号, COUNT(*) AS SL FROM 票据 WHERE ") + kBillFileReceiptIsFree + QStringLiteral(
        " GROUP BY 入库单编号) 余量 ON 余量.入库单编号 = 清单.入库单编号"
        " WHERE COALESCE(清单.核销日期, '') = '' AND COALESCE(清单.归还日期, '') = ''"
        " AND 记录.领用部门代号 = ? AND 入库单.票据类型编号 = ?"
        " ORDER BY 清单.入库单编号");
    // The own department stands first, which puts its books at the head of the result.
    QStringList departments{deptCode};
    for (const Row& row : db().query(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?"), {deptCode}))
        departments << row.text(QStringLiteral("领用部门编号")).trimmed();

    std::vector<ReceiptBook> books;
    QSet<QString> listed;
    for (const QString& dept : departments)
        for (const Row& row : db().query(sql, {dept, receiptTypeCode})) {
            const QString bookNo = row.text(QStringLiteral("入库单编号"));
            // A book can turn up under several departments; the first one found keeps its place.
            if (listed.contains(bookNo)) continue;
            listed.insert(bookNo);
            books.push_back({bookNo, row.toInt(QStringLiteral("SL"))});
        }
    return books;
}

std::vector<FreeReceipt> LoadFreeReceipts(const QString& bookNo)
{
    std::vector<FreeReceipt> receipts;
    for (const Row& row : db().query(QStringLiteral("SELECT 票据编号, ID FROM 票据 WHERE ") + kBillFileReceiptIsFree
                                         + QStringLiteral(" AND 入库单编号 = ? ORDER BY 票据编号"),
                                     {bookNo}))
        receipts.push_back({row.text(QStringLiteral("票据编号")), row.toLongLong(QStringLiteral("ID"))});
    return receipts;
}

std::optional<QString> ConfirmReceipt(qint64 receiptId, const QString& actualNumber)
{
    Transaction t(db());
    // Only 实际票据编号 changes, so the receipt still meets the free condition afterwards.
    const int changed = db().exec(QStringLiteral("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND ") + kBillFileReceiptIsFree,
                                  {billFileTextOrNull(actualNumber), receiptId});
    if (changed != 1) return std::nullopt;
    const QString number = db().scalar(QStringLiteral("SELECT 票据编号 FROM 票据 WHERE ID = ?"), {receiptId}).toString();
    t.commit();
    return number;
}

bool VoidReceipt(qint64 receiptId, const QString& userId, const QDateTime& at)
{
    // A single statement needs no transaction of its own; inside VoidReceipts it belongs to the
    // one opened there.
    return db().exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ID = ? AND ") + kBillFileReceiptIsFree,
                     {at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("打印错误"), userId, receiptId})
        == 1;
}

std::optional<BlankReceipt> FirstBlankReceipt(const QString& number)
{
    const std::optional<Row> row = db().queryOne(
        QStringLiteral("SELECT ID, 入库单编号 FROM 票据 WHERE 票据编号 = ? AND ") + kBillFileReceiptIsBlank +
            QStringLiteral(" ORDER BY 入库单编号, ID LIMIT 1"),
        {number});
    if (!row) return std::nullopt;
    return BlankReceipt{row->text(QStringLiteral("入库单编号")), number, row->toLongLong(QStringLiteral("ID"))};
}

bool VoidBlankReceipt(const QString& bookNo, const QString& number, const QString& who, const QString& reason,
                      const QDateTime& at)
{
    // Book and number select the receipt here, not its ID, so more than one row may match and any
    // change counts as success.
    return db().exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废人 = ?, 作废原因 = ? WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                         kBillFileReceiptIsBlank,
                     {at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), who, reason, bookNo, number})
        > 0;
}

int ConfirmBatchReceipts(const BatchInvoices& invoices)
{
    Transaction t(db());
    for (size_t i = 0; i < invoices.size(); ++i) {
        const int changed = db().exec(QStringLiteral("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND ") + kBillFileReceiptIsFree,
                                      {billFileTextOrNull(invoices[i].ActualReceiptNo), invoices[i].ReceiptId.toLongLong()});
        // The index is raised by one so that 0 can stand for success; an empty batch returns 0 as
        // well.
        if (changed != 1) return int(i) + 1;   // the transaction rolls back
    }
    t.commit();
    return 0;
}

std::vector<BlankReceipt> LocateBlankReceipts(const QString& number, const QStringList& bookNos)
{
    std::vector<BlankReceipt> found;
    // Without books the list would become "IN ()", which many databases reject.
    if (bookNos.isEmpty()) return found;
    QStringList marks;
    // The number comes first because its placeholder precedes the list. Two books give "IN (?,?)"
    // with the parameters number, book 1, book 2.
    QVariantList params{number};
    for (const QString& book : bookNos) {
        marks << QStringLiteral("?");
        params << book;
    }
    for (const Row& row : db().query(QStringLiteral("SELECT ID, 入库单编号, 票据编号 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (")
                                         + marks.join(u',') + QStringLiteral(") AND ") + kBillFileReceiptIsBlank
                                         + QStringLiteral(" ORDER BY 入库单编号"),
                                     params))
        found.push_back({row.text(QStringLiteral("入库单编号")), row.text(QStringLiteral("票据编号")), row.toLongLong(QStringLiteral("ID"))});
    return found;
}

bool VoidReceipts(const std::vector<qint64>& receiptIds, const QString& userId, const QDateTime& at)
{
    Transaction t(db());
    // An ID listed twice makes the whole call fail, as the first pass has already set 作废日期. An
    // empty list succeeds.
    for (qint64 id : receiptIds)
        if (!VoidReceipt(id, userId, at)) return false;   // the transaction rolls back
    t.commit();
    return true;
}

bool StampReceiptIssued(qint64 receiptId, const QDate& issued)
{
    Transaction t(db());
    // Once stamped, a receipt is no longer blank, so a second call for it returns false and keeps
    // the first date.
    if (db().exec(QStringLiteral("UPDATE 票据 SET 开票日期 = ? WHERE ID = ? AND ") + kBillFileReceiptIsBlank,
                  {issued.toString(QStringLiteral("yyyy-MM-dd")), receiptId})
        != 1)
        return false;
    t.commit();
    return true;
}

bool ReceiptNumberLess(const QString& a, const QString& b)
{
    // "99" comes before "100" because it is shorter; a plain text comparison would put "100"
    // first.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace bill_file
