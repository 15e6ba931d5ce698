#include "data/receivables/ScanPayClaims.h"

#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"

namespace data::receivables {

namespace {

// A claim is open while its request waits for the answer or the answer left its fate unknown.
const char* const kWaiting = "等待";
const char* const kUnknown = "不明";
const QString kOpen = QStringLiteral("状态 IN ('等待', '不明')");

// Closes an open claim as `state` and frees its rows. False when it was not open.
bool closeClaim(Db& db, qint64 claimId, const QString& state, const QVariant& orderNo, const QString& by,
                const QString& at)
{
    const int closed = db.exec(QStringLiteral("UPDATE 扫码支付申请 SET 状态 = ?, 交易单号 = ?, 处理人 = ?, 处理时间 = ? "
                                              "WHERE 申请ID = ? AND %1")
                                   .arg(kOpen),
                               {state, orderNo, by.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(by),
                                at.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(at), claimId});
    if (closed != 1) return false;
    db.exec(QStringLiteral("DELETE FROM 扫码支付占用 WHERE 申请ID = ?"), {claimId});
    return true;
}

} // namespace

std::variant<qint64, ScanPayClaimRefused> ClaimForScanPayment(Db& db, const ScanPayClaimRequest& request)
{
    Transaction transaction(db);
    // Rows claimed, paid by a scan or taken otherwise all come back here, read after their lock.
    if (const std::vector<qint64> taken = LockOpenReceivables(db, request.held); !taken.empty()) {
        ScanPayClaimRefused refused;
        refused.claimed = ScanPayClaimsOf(db, taken);
        refused.scanOrders = OpenScanOrdersOf(db, taken);
        for (const qint64 id : taken)
            if (!refused.claimed.contains(id) && !refused.scanOrders.contains(id)) refused.taken.push_back(id);
        return refused;
    }
    const qint64 claimId =
        db.insert(QStringLiteral("INSERT INTO 扫码支付申请 (工作站, 收款人, 申请时间, 金额, 渠道, 状态) VALUES (?, ?, ?, ?, ?, ?)"),
                  {request.workstation, request.cashier, request.at, request.amount.toVariant(), request.channel,
                   QString::fromUtf8(kWaiting)},
                  QStringLiteral("申请ID"));
    std::vector<QVariantList> rows;
    rows.reserve(request.held.size());
    for (const HeldReceivable& h : request.held) rows.push_back({h.id, claimId});
    if (!rows.empty()) db.insertRows(QStringLiteral("扫码支付占用"), {QStringLiteral("ZJ_ID"), QStringLiteral("申请ID")}, rows);
    transaction.commit();
    return claimId;
}

void MarkScanPayClaimUnknown(Db& db, qint64 claimId)
{
    db.exec(QStringLiteral("UPDATE 扫码支付申请 SET 状态 = ? WHERE 申请ID = ? AND 状态 = ?"),
            {QString::fromUtf8(kUnknown), claimId, QString::fromUtf8(kWaiting)});
}

void ReleaseFailedScanPayClaim(Db& db, qint64 claimId)
{
    Transaction transaction(db);
    closeClaim(db, claimId, QStringLiteral("失败"), QVariant(QMetaType(QMetaType::QString)), {}, {});
    transaction.commit();
}

bool ReleaseScanPayClaim(Db& db, qint64 claimId, const QString& releasedBy, const QString& at)
{
    Transaction transaction(db);
    if (!closeClaim(db, claimId, QStringLiteral("已释放"), QVariant(QMetaType(QMetaType::QString)), releasedBy, at))
        return false;
    transaction.commit();
    return true;
}

bool SettleScanPayClaim(Db& db, qint64 claimId, const QString& orderNo)
{
    return closeClaim(db, claimId, QStringLiteral("已支付"), orderNo, {}, {});
}

QHash<qint64, ScanPayClaimHolder> ScanPayClaimsOf(Db& db, const std::vector<qint64>& ids)
{
    QHash<qint64, ScanPayClaimHolder> claims;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT c.ZJ_ID, a.申请ID, a.工作站, a.收款人, a.申请时间, a.状态 "
                                                    "FROM 扫码支付占用 c INNER JOIN 扫码支付申请 a ON a.申请ID = c.申请ID "
                                                    "WHERE c.ZJ_ID IN (%1)")
                                         .arg(idList),
                                     bound))
            claims.insert(r.toLongLong("ZJ_ID"), {r.toLongLong("申请ID"), r.text("工作站"), r.text("收款人"),
                                                  r.text("申请时间"), r.text("状态") == QString::fromUtf8(kUnknown)});
    });
    return claims;
}

QString ScanPayClaimText(const ScanPayClaimHolder& holder)
{
    return QStringLiteral("扫码支付结果不明（工作站：%1，收款人：%2，时间：%3%4）")
        .arg(holder.workstation, holder.cashier, holder.at,
             holder.answered ? QString() : QStringLiteral("，尚未收到支付结果"));
}

} // namespace data::receivables
