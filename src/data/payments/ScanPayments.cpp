#include "data/payments/ScanPayments.h"

#include "data/receivables/ScanOrderNumbers.h"
#include "data/receivables/ScanPayClaims.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace data::payments {

std::optional<ScanPaymentRefused> RecordScanPayment(Db& db, const ScanPaymentRecord& r)
{
    Transaction transaction(db);
    // A claim released meanwhile by a cashier still records what the service took.
    if (r.claimId) data::receivables::SettleScanPayClaim(db, *r.claimId, r.orderNo);
    if (auto taken = data::receivables::SetScanOrderNumber(db, r.receivables, r.orderNo); !taken.empty())
        return ScanPaymentRefused{std::move(taken)};
    db.exec(QStringLiteral("INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.orderNo, r.office, r.receivable.toVariant(), r.received.toVariant(), r.account, r.kind, r.time,
             r.payerId ? QVariant(*r.payerId) : QVariant(QMetaType(QMetaType::LongLong)), r.merchantOrderNo});
    transaction.commit();
    return std::nullopt;
}

std::optional<ScanPaymentOnRecord> ScanPaymentOnRecordOf(Db& db, const QString& orderNo)
{
    const auto r = db.queryOne(QStringLiteral("SELECT 实收金额, 类型 FROM 微信交易记录 WHERE 交易单号 = ? ORDER BY ID"), {orderNo});
    if (!r) return std::nullopt;
    return ScanPaymentOnRecord{orderNo, AmountOrZero(*r, QStringLiteral("微信交易记录"), QStringLiteral("实收金额")), r->text("类型")};
}

} // namespace data::payments
