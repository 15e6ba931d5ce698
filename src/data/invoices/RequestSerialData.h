// Invoice issue requests (发票请求流水号): a serial per request that no other request has, its
// completion once the device issued the invoice, and its void together with the paper receipt.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receipts/RowsAsPosted.h"
#include "platform/Money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::invoices {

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

// An issue accepted by the device whose row could not be completed then: the retry completes it.
struct PendingRequest {
    QString serial;
    RequestCompletion completion;
};

// Claims the department's next serial: department code, year, running number in at least eight
// digits. The running number follows the department's highest over all years and types; a serial
// already stored (under any department) is skipped. The read, the check and the insert exclude
// every other claim of the department; the unique serial index refuses a concurrent claim of
// another department whose code and number spell the same text. Throws NumberedError (or
// DbError) when no serial can be stored.
// The row also records, before anything is sent, the invoice asked for (`intended`, its `at`
// unused: the accepted date stays empty) and the workstation asking, so that an issue whose
// answer was never recorded is found there after a crash.
QString ClaimRequestSerial(Db& db, const QString& deptCode, const QString& typeCode, int year,
                           const RequestCompletion& intended = {}, const QString& workstation = {});

// What a request to the device is for and who asks, claimed with its row.
struct DeviceRequestClaim {
    // What it is for, as the road's posting will find it: the receivables it pays, the receipts it
    // reverses or replaces.
    data::receipts::RowsAsPosted rows;
    data::claims::ActHolder holder;
    int requestSeconds = 60;   // the device's time-out
    QString road;              // 用途: the mode of the screen that asks
    QString content;           // 开票内容: what the road's store records, for a store after a crash
};
struct ClaimedRequest {
    QString serial;
    qint64 claimId = 0;
};
// In one committed transaction: the claim of a request to the device (data::receipts::
// ClaimRowsAsPosted, its rows locked and checked first) and its row (as ClaimRequestSerial makes
// it) naming the claim. When a claim bars any of the rows or a row was taken meanwhile, nothing is
// written and why comes back.
std::variant<ClaimedRequest, data::receipts::ClaimRefused> ClaimDeviceRequest(
    Db& db, const QString& deptCode, const QString& typeCode, int year, const RequestCompletion& intended,
    const QString& workstation, const DeviceRequestClaim& claim);

// The device's answer (the issued invoice) as the journal keeps it, and back.
QJsonObject DeviceAnswerPayload(const QString& serial, const RequestCompletion& completion);
std::optional<PendingRequest> DeviceAnswerOfPayload(const QJsonObject& payload);
// The entry of the device's answer, for data::claims::Answer.
data::claims::JournalEntry DeviceAnswerEntry(qint64 claimId, const QString& serial, const RequestCompletion& completion);
// The device kind's record of an answer (data::claims::Answer and the replay), in its own committed
// transaction: the request row that names the claim is completed and the answer recorded on the
// claim, listed unapplied until the invoice is stored. An answer that does not fit the row (an
// invoice number longer than it keeps) or whose row is gone is recorded on the claim alone, with
// what did not fit. Throws when the entry cannot be read.
data::claims::RecordedAnswer RecordDeviceAnswer(Db& db, const data::claims::JournalEntry& entry, const QString& note);
// Inside the void's transaction: the issued invoice was voided on the device.
void SettleVoidedDeviceAnswer(Db& db, qint64 claimId, const QString& invoiceNumber, const QString& by);
// Inside the claim's failure: the request of the claim no longer names the invoice asked for.
void ReleaseRequestOfClaim(Db& db, qint64 claimId);

// Records the issued invoice on its request row (of the claim, when one is given: serials repeat
// across databases, claims do not within one); false when the row is gone. Writing it again with
// the same completion changes nothing, so every retry of a store may make it.
bool CompleteRequest(Db& db, const QString& serial, const RequestCompletion& completion, qint64 claimId = 0);

// A request the device refused: the row stays (its serial is never used again) but no longer
// names the invoice asked for. Rows the device accepted are left alone.
void ReleaseRequest(Db& db, const QString& serial);


// Marks the request void and the paper receipt of the book and number void while it is blank,
// both in one transaction, with the reason "纸质发票打印作废". False (nothing written) when the
// request row is gone or the receipt is no longer blank.
bool VoidRequestAndReceipt(Db& db, const QString& serial, const QString& bookNo, const QString& invoiceNumber,
                           const QString& who, const QDateTime& at);

// The code the device issued the invoice of the book and number under: 发票代码 of its completed
// request not voided; nullopt when there is none. One statement.
std::optional<QString> IssuedInvoiceCode(Db& db, const QString& bookNo, const QString& invoiceNumber);
// The other way: the book of the invoice the device issued under the code and number.
std::optional<QString> IssuedInvoiceBook(Db& db, const QString& invoiceCode, const QString& invoiceNumber);

} // namespace data::invoices
