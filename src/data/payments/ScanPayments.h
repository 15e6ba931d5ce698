// Scan payments taken at the front desk: the one writer of 微信交易记录.
#pragma once
#include "data/receivables/ReceivablePayment.h"

#include <QString>
#include <optional>
#include <vector>

class Money;
class Db;

namespace data::payments {

// One payment as the scan-to-pay service reported it, and the receivables it pays.
struct ScanPaymentRecord {
    QString orderNo;                 // 交易单号 (the service's transaction order number)
    QString office;                  // 管理处代号
    Money receivable;                // 应收金额
    Money received;                  // 实收金额
    QString account;                 // 微信号 (the payer's account at the channel)
    QString kind;                    // 类型, "微信扫码支付" or "支付宝扫码支付"
    QString time;                    // 日期, as the service gave it
    std::optional<qint64> payerId;   // ZH_ID: the household or the parking payer's id; Null when none
    QString merchantOrderNo;         // 商户订单号
    std::vector<data::receivables::HeldReceivable> receivables;   // get the order number
    std::optional<qint64> claimId;   // the claim the request was sent under (ScanPayClaims)
};

// Receivables gone, paid or changed since they were selected, in the record's order.
struct ScanPaymentRefused {
    std::vector<qint64> taken;
};

// In one transaction: settles the request's claim, re-checks every receivable as a posting does,
// sets the order number on them and adds the transaction row. Nothing is written when a receivable
// is taken (its ids come back) or a statement fails (it throws); the claim then stays.
std::optional<ScanPaymentRefused> RecordScanPayment(Db& db, const ScanPaymentRecord& record);

// A payment as 微信交易记录 holds it.
struct ScanPaymentOnRecord {
    QString orderNo;   // 交易单号
    Money received;    // 实收金额
    QString kind;      // 类型
};
// The recorded payment of an order number; nullopt when 微信交易记录 holds none.
std::optional<ScanPaymentOnRecord> ScanPaymentOnRecordOf(Db& db, const QString& orderNo);

} // namespace data::payments
