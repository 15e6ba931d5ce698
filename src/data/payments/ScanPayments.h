// Scan payments taken at the front desk: the one writer of 微信交易记录. A paid answer is noted in
// the answer journal first, then recorded (its 微信交易记录 row, and the answer on its claim) in
// its own committed transaction whatever became of the rows, and only then used (the desk drives
// this through data::claims::DriveAct): when it took the amount sent (the receipt's total, other
// items and rounding included), written on the receivables it paid when they are still open,
// still held by its claim and of their amounts.
// Otherwise it stays listed as unapplied, until a user applies it or records its refund.
#pragma once
#include "data/claims/ActDriver.h"
#include "data/claims/Lifecycle.h"
#include "data/receipts/ReceiptDraft.h"
#include "data/receivables/ReceivablePayment.h"

#include <QString>
#include <optional>
#include <vector>

class Money;
class Db;

namespace data::payments {

// One payment as the scan-to-pay service reported it, and the receivables it pays.
struct ScanPaymentRecord {
    QString orderNo;                 // 交易单号 (the service's transaction order number); may be empty
    QString office;                  // 管理处代号
    Money receivable;                // 应收金额
    Money received;                  // 实收金额
    QString account;                 // 微信号 (the payer's account at the channel)
    QString kind;                    // 类型, "微信扫码支付" or "支付宝扫码支付"
    QString time;                    // 日期, as the service gave it
    std::optional<qint64> payerId;   // ZH_ID: the household or the parking payer's id; Null when none
    QString merchantOrderNo;         // 商户订单号
    std::vector<data::receivables::HeldReceivable> receivables;   // get the order number
    Money sent;                      // the amount the request asked for, as its claim keeps it
    qint64 claimId = 0;              // the claim the request was sent under (ScanPayClaims)
    QString by;                      // the cashier
};

// What became of a recorded payment.
enum class ScanPaymentUse {
    Applied,         // its receivables carry its order number: post them under it
    Released,        // its claim had ended (released by a cashier, or failed) before it was recorded
    Taken,           // its receivables were paid, changed or held otherwise meanwhile
    OtherAmount,     // it is not the amount sent: to be refunded at the service
    NoOrderNumber,   // the service named no order: written on no receivable
    ApplyFailed,     // recorded, but writing it on the receivables failed (the database went away)
};

// Whether a payment can pay its rows at all: an order number, and exactly the amount sent (the
// receipt's total, other items and rounding included). Otherwise why, in the words its claim keeps.
struct ScanPaymentFit {
    ScanPaymentUse use = ScanPaymentUse::Applied;   // Applied, OtherAmount or NoOrderNumber
    QString why;
};
ScanPaymentFit ScanPaymentFitOf(const QString& orderNo, Money received, Money sent, Money receivables);
ScanPaymentFit ScanPaymentFitOf(const ScanPaymentRecord& record);

// The payment as the answer journal keeps it, for data::claims::Answer.
data::claims::JournalEntry ScanPaymentEntry(const ScanPaymentRecord& record);
// The use of a recorded payment (data::claims::ActRoad::use), inside Apply's transaction: when it
// fits, its order number written on its receivables when each is still open, held by its claim and
// of its amount. Refused with the rows that are not; refused with none when it does not fit.
data::claims::ActUse UseScanPayment(Db& db, const ScanPaymentRecord& record);

// The scan kind's record of an answer (data::claims::Answer and the replay), in its own committed
// transaction under the claim's lock: its 微信交易记录 row and the answer on the claim, unapplied
// until used, once per claim. An order number already recorded on another claim gets no second
// row: this claim names the first, and is never applied while the other is.
data::claims::RecordedAnswer RecordScanAnswer(Db& db, const data::claims::JournalEntry& entry, const QString& note);

// A payment as 微信交易记录 holds it.
struct ScanPaymentOnRecord {
    QString orderNo;   // 交易单号
    Money received;    // 实收金额
    QString kind;      // 类型
    // The receipt's lines beside the receivables' that the claim it was applied on paid.
    std::vector<data::receipts::DraftLine> otherLines{};
};
// The recorded payment of an order number; nullopt when 微信交易记录 holds none.
std::optional<ScanPaymentOnRecord> ScanPaymentOnRecordOf(Db& db, const QString& orderNo);

// A scan payment recorded and not used, with the receivables its request was for.
struct UnappliedScanPayment {
    qint64 claimId = 0;
    ScanPaymentOnRecord payment;
    QString at;            // when the answer was recorded
    QString workstation;   // who asked
    QString cashier;
};
// The unapplied scan payments whose request was for a receivable of these payers: `payerColumn` is
// WYZJ's ZH_ID, DJ_ID or CW_ID.
std::vector<UnappliedScanPayment> UnappliedScanPaymentsOf(Db& db, const QString& payerColumn, const std::vector<qint64>& payerIds);

} // namespace data::payments
