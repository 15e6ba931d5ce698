#include "data/payments/ScanPayments.h"

#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Db.h"

namespace data::payments {

std::optional<ScanPaymentRefused> RecordScanPayment(Db& db, const ScanPaymentRecord& r)
{
    Transaction transaction(db);
    if (auto taken = data::receivables::SetScanOrderNumber(db, r.receivables, r.orderNo); !taken.empty())
        return ScanPaymentRefused{std::move(taken)};
    db.exec(QStringLiteral("INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.orderNo, r.office, r.receivable.toVariant(), r.received.toVariant(), r.account, r.kind, r.time,
             r.payerId ? QVariant(*r.payerId) : QVariant(QMetaType(QMetaType::LongLong)), r.merchantOrderNo});
    transaction.commit();
    return std::nullopt;
}

} // namespace data::payments
