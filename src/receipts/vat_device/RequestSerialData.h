// Invoice issue requests (发票请求流水号): a serial per request that no other request has, its
// completion once the device issued the invoice, and its void together with the paper receipt.
#pragma once
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Db;

namespace vat_device {

// Claims the department's next serial: department code, year, running number in at least eight
// digits. The running number follows the department's highest over all years and types; a serial
// already stored (under any department) is skipped. The read, the check and the insert exclude
// every other claim of the department; the unique serial index refuses a concurrent claim of
// another department whose code and number spell the same text. Throws NumberedError (or
// DbError) when no serial can be stored.
QString ClaimRequestSerial(Db& db, const QString& deptCode, const QString& typeCode, int year);

struct RequestCompletion {
    QDateTime at;
    QString bookNo;           // 入库单编号
    QString invoiceCode;      // 发票代码
    QString invoiceNumber;    // 发票号码
    QString issueKind;        // 开票类型
    bool negative = false;
    QString reversedCode;     // 原发票代码, negative invoices only
    QString reversedNumber;   // 原发票号码
    Money totalAmount;        // 合计金额
    Money totalTax;           // 合计税额
};

// Records the issued invoice on its request row; false when the row is gone.
bool CompleteRequest(Db& db, const QString& serial, const RequestCompletion& completion);

// Marks the request void and the paper receipt of the book and number void while it is blank,
// both in one transaction, with the reason "纸质发票打印作废". False (nothing written) when the
// request row is gone or the receipt is no longer blank.
bool VoidRequestAndReceipt(Db& db, const QString& serial, const QString& bookNo, const QString& invoiceNumber,
                           const QString& who, const QDateTime& at);

// The code the device issued the invoice of the book and number under: 发票代码 of its completed
// request not voided; nullopt when there is none. One statement.
std::optional<QString> IssuedInvoiceCode(Db& db, const QString& bookNo, const QString& invoiceNumber);

} // namespace vat_device
