// A scan payment's claim on the receivables it pays (扫码支付申请 and 扫码支付占用): taken and
// committed before the request leaves the desk, so no second request, desk or window asks the
// service to charge for the same rows, and settled by the service's answer. A claim whose answer
// never came (lost, or the program ended while waiting) keeps the rows until a cashier, having
// checked with the payer, releases it.
#pragma once
#include "data/receivables/ReceivablePayment.h"

#include <QHash>
#include <QString>
#include <variant>
#include <vector>

class Db;

namespace data::receivables {

// Who claimed a receivable, and whether the service's answer is still awaited.
struct ScanPayClaimHolder {
    qint64 claimId = 0;     // 申请ID
    QString workstation;    // 工作站
    QString cashier;        // 收款人
    QString at;             // 申请时间, "yyyy-MM-dd HH:mm:ss"
    bool answered = false;  // the service answered, but not whether it charged (状态 不明)
};

struct ScanPayClaimRequest {
    std::vector<HeldReceivable> held;   // the rows as selected, with no scan order
    QString workstation;
    QString cashier;
    QString at;                         // "yyyy-MM-dd HH:mm:ss"
    Money amount;                       // what the request asks for
    QString channel;                    // "微信" or "支付宝"
};

// Why the rows cannot be claimed, each row under one reason.
struct ScanPayClaimRefused {
    std::vector<qint64> taken;                  // gone, paid, changed or held by a debit order
    QHash<qint64, QString> scanOrders;          // paid by an open scan order: its number
    QHash<qint64, ScanPayClaimHolder> claimed;  // claimed by a request not settled
};

// In one committed transaction under the rows' lock: claims every row for a new request, or none.
// Returns the claim's id.
std::variant<qint64, ScanPayClaimRefused> ClaimForScanPayment(Db& db, const ScanPayClaimRequest& request);

// The service's answer did not say whether it charged: the claim stays.
void MarkScanPayClaimUnknown(Db& db, qint64 claimId);
// The request was not sent or the service refused it: the rows are free again.
void ReleaseFailedScanPayClaim(Db& db, qint64 claimId);
// A cashier who checked with the payer frees the rows of a claim whose answer never came; who and
// when stay on the request. False when the claim was settled meanwhile.
bool ReleaseScanPayClaim(Db& db, qint64 claimId, const QString& releasedBy, const QString& at);
// Inside the caller's transaction: the claim became the paid order; its rows are free for the
// order's number. False when the claim is no longer open (then nothing is written).
bool SettleScanPayClaim(Db& db, qint64 claimId, const QString& orderNo);

// The open claims on these receivables, by ZJ_ID.
QHash<qint64, ScanPayClaimHolder> ScanPayClaimsOf(Db& db, const std::vector<qint64>& ids);

// "扫码支付结果不明", the claim's workstation, cashier and time, and whether it still waits.
QString ScanPayClaimText(const ScanPayClaimHolder& holder);

} // namespace data::receivables
