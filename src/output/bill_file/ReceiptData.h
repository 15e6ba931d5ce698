// The receipts this screen reads and writes: the cashier's usable books, their free receipts, the
// actual number of a confirmed receipt and voiding. A receipt is free while neither 开票日期 nor
// 作废日期 is set; every write re-checks that, since another workstation may use it meanwhile.
#pragma once
#include "output/bill_file/BillInvoice.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace bill_file {

struct ReceiptBook {
    QString bookNo;     // 入库单编号
    int freeCount = 0;
};

struct FreeReceipt {
    QString number;     // 票据编号
    qint64 id = 0;
};

// Books of the receipt type issued to the department or to a department that shares its books
// with it, neither written off nor returned, with a free receipt; the own department's first,
// each book once.
std::vector<ReceiptBook> LoadReceiptBooks(const QString& deptCode, const QString& receiptTypeCode);
// The free receipts of a book in 票据编号 order.
std::vector<FreeReceipt> LoadFreeReceipts(const QString& bookNo);

// Stores the actual number (NULL when empty) on a receipt that is still free and returns its
// number; nullopt when it was used or voided meanwhile, and then nothing is written.
std::optional<QString> ConfirmReceipt(qint64 receiptId, const QString& actualNumber);
// Marks a free receipt void ("打印错误", the user, the time); false when it is no longer free.
bool VoidReceipt(qint64 receiptId, const QString& userId, const QDateTime& at);
// Stores every invoice's actual number in one transaction. Returns 0, or the 1-based number of
// the first invoice whose receipt is no longer free, and then nothing is written.
int ConfirmBatchReceipts(const BatchInvoices& invoices);

// A receipt that is blank: neither issued, voided nor written off.
struct BlankReceipt {
    QString bookNo;
    QString number;
    qint64 id = 0;
};
// The first blank receipt of that number in any book, by 入库单编号 and ID.
std::optional<BlankReceipt> FirstBlankReceipt(const QString& number);
// Marks the receipt of that book and number void while it is blank; false when it is not.
bool VoidBlankReceipt(const QString& bookNo, const QString& number, const QString& who, const QString& reason,
                      const QDateTime& at);
// The blank receipts with this number in the books, by book.
std::vector<BlankReceipt> LocateBlankReceipts(const QString& number, const QStringList& bookNos);
// Voids free receipts in one transaction; false, with nothing written, when one is no longer free.
bool VoidReceipts(const std::vector<qint64>& receiptIds, const QString& userId, const QDateTime& at);
// Stamps the issue date on a receipt that is still blank; false when it is not.
bool StampReceiptIssued(qint64 receiptId, const QDate& issued);
// Receipt numbers order by length, then by value.
bool ReceiptNumberLess(const QString& a, const QString& b);

} // namespace bill_file
