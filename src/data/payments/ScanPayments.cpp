#include "data/payments/ScanPayments.h"

#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

#include <QJsonArray>
#include <QSet>
#include <stdexcept>

namespace data::payments {

namespace claims = data::claims;

namespace {

struct Recorded {
    qint64 recordId = 0;
    bool claimWasOpen = false;   // the claim still held the rows when the answer was recorded
};

// In its own committed transaction, under the claim's lock: the transaction row and the answer on
// the claim (unapplied until used). A claim that holds an answer already writes nothing. `applying`:
// this desk uses it next, and its heartbeat keeps any other desk from applying it meanwhile.
Recorded recordAnswer(Db& db, const ScanPaymentRecord& r, const QString& why, bool applying = false)
{
    Transaction transaction(db);
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {r.claimId});
    const std::optional<claims::ActClaim> claim = claims::ClaimById(db, r.claimId);
    if (!claim || claim->kind != claims::ActKind::ScanPay)
        throw std::runtime_error(QStringLiteral("扫码支付认领 %1 不存在").arg(r.claimId).toStdString());
    if (!claim->answerAt.isEmpty()) return {claim->answerRecordId.value_or(0), false};
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号)"
                                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                {r.orderNo, r.office, r.receivable.toVariant(), r.received.toVariant(), r.account, r.kind, r.time,
                                 r.payerId ? QVariant(*r.payerId) : QVariant(QMetaType(QMetaType::LongLong)), r.merchantOrderNo},
                                QStringLiteral("ID"));
    // The answer's own time, also when it is recorded after a reconnect.
    claims::RecordAnswer(db, r.claimId, {r.orderNo, r.received, r.time, id}, false, why);
    if (applying && claims::HoldsObjects(claim->state)) claims::HeartbeatUnapplied(db, r.claimId);
    transaction.commit();
    return {id, claims::HoldsObjects(claim->state)};
}

QJsonObject payloadOf(const ScanPaymentRecord& r, const QString& why)
{
    QJsonArray rows;
    for (const auto& h : r.receivables) rows.append(QJsonObject{{"id", QString::number(h.id)}, {"amount", QString::number(h.amount.raw())}});
    // Amounts as ten-thousandths, read back exactly; "amount" is for the journal's own recorder.
    return {{"amount", r.received.format(4)},
            {"received", QString::number(r.received.raw())},
            {"office", r.office},
            {"receivable", QString::number(r.receivable.raw())},
            {"account", r.account},
            {"kind", r.kind},
            {"time", r.time},
            {"payer", r.payerId ? QString::number(*r.payerId) : QString()},
            {"merchantOrder", r.merchantOrderNo},
            {"by", r.by},
            {"why", why},
            {"receivables", rows}};
}

// Whether the payment can pay its rows at all, and if not, why (kept on the claim).
struct Fit {
    ScanPaymentUse use = ScanPaymentUse::Applied;
    QString why;
};
Fit fitOf(const ScanPaymentRecord& r)
{
    Money total;
    for (const auto& h : r.receivables) total += h.amount;
    if (r.orderNo.isEmpty()) return {ScanPaymentUse::NoOrderNumber, QStringLiteral("支付成功但未返回交易单号")};
    if (r.received != total)
        return {ScanPaymentUse::OtherAmount, QStringLiteral("实收金额 %1 与应收款合计 %2 不符").arg(r.received.toString(), total.toString())};
    return {};
}

} // namespace

QString JournalScanPayment(const ScanPaymentRecord& r)
{
    try {
        return claims::WriteAnswerJournal(r.claimId, claims::ActKind::ScanPay, r.orderNo, payloadOf(r, fitOf(r).why));
    } catch (const std::exception&) {
        return QString();
    }
}

ScanPaymentRecorded RecordScanPayment(Db& db, const ScanPaymentRecord& r, const QString& journal)
{
    const Fit fit = fitOf(r);
    const Recorded recorded = recordAnswer(db, r, fit.why, fit.use == ScanPaymentUse::Applied);
    claims::DropAnswerJournal(journal);
    ScanPaymentRecorded out{recorded.recordId, fit.use, {}};
    if (fit.use != ScanPaymentUse::Applied) return out;
    if (!recorded.claimWasOpen) {
        out.use = ScanPaymentUse::Released;
        return out;
    }
    try {
        out.taken = ApplyScanPayment(db, r.claimId, r.orderNo, r.receivables, r.by);
    } catch (const std::exception&) {
        out.use = ScanPaymentUse::ApplyFailed;
    }
    if (out.use == ScanPaymentUse::Applied && out.taken.empty()) return out;
    if (!out.taken.empty()) out.use = ScanPaymentUse::Taken;
    // Not used here: listed for any desk to apply or refund.
    try {
        claims::StopHeartbeat(db, r.claimId);
    } catch (const std::exception&) {
    }
    return out;
}

std::vector<qint64> ApplyScanPayment(Db& db, qint64 claimId, const QString& orderNo,
                                     const std::vector<data::receivables::HeldReceivable>& receivables, const QString& by)
{
    Transaction transaction(db);
    if (auto taken = data::receivables::SetScanOrderNumber(db, receivables, orderNo); !taken.empty()) return taken;
    if (!claims::MarkApplied(db, claimId, by)) {
        std::vector<qint64> all;
        for (const auto& h : receivables) all.push_back(h.id);
        return all;
    }
    transaction.commit();
    return {};
}

void RecordScanAnswerFromJournal(Db& db, const claims::JournalEntry& e)
{
    const QJsonObject& p = e.payload;
    const auto money = [&](const char* key) { return Money::fromRaw(p.value(QString::fromUtf8(key)).toString().toLongLong()); };
    ScanPaymentRecord r;
    r.claimId = e.claimId;
    r.orderNo = e.number;
    r.office = p.value("office").toString();
    r.receivable = money("receivable");
    r.received = money("received");
    r.account = p.value("account").toString();
    r.kind = p.value("kind").toString();
    r.time = p.value("time").toString();
    if (const QString payer = p.value("payer").toString(); !payer.isEmpty()) r.payerId = payer.toLongLong();
    r.merchantOrderNo = p.value("merchantOrder").toString();
    const QString why = p.value("why").toString();
    recordAnswer(db, r, QStringLiteral("应答于重新连接后补记") + (why.isEmpty() ? QString() : QStringLiteral("；") + why));
}

std::optional<ScanPaymentOnRecord> ScanPaymentOnRecordOf(Db& db, const QString& orderNo)
{
    const auto r = db.queryOne(QStringLiteral("SELECT 实收金额, 类型 FROM 微信交易记录 WHERE 交易单号 = ? ORDER BY ID"), {orderNo});
    if (!r) return std::nullopt;
    return ScanPaymentOnRecord{orderNo, AmountOrZero(*r, QStringLiteral("微信交易记录"), QStringLiteral("实收金额")), r->text("类型")};
}

std::vector<UnappliedScanPayment> UnappliedScanPaymentsOf(Db& db, const QString& payerColumn, const std::vector<qint64>& payerIds)
{
    if (!QStringList{QStringLiteral("ZH_ID"), QStringLiteral("DJ_ID"), QStringLiteral("CW_ID")}.contains(payerColumn))
        throw std::invalid_argument("payer column");
    if (payerIds.empty()) return {};
    // Unapplied answers are few: each waits for a user's decision.
    const std::vector<claims::ActClaim> unapplied = claims::ClaimsOfKind(db, claims::ActKind::ScanPay, {claims::ActState::Unapplied});
    std::vector<qint64> receivables;
    for (const claims::ActClaim& c : unapplied)
        for (const claims::ActObject& o : c.objects)
            if (o.kind == claims::ObjectKind::Receivable) receivables.push_back(o.id);
    const QSet<qint64> payers(payerIds.begin(), payerIds.end());
    QSet<qint64> ofPayers;
    ForEachIdSlice(db, receivables, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, %1 AS 付款人 FROM WYZJ WHERE ZJ_ID IN (%2)").arg(payerColumn, idList), bound))
            if (!r.isNull("付款人") && payers.contains(r.toLongLong("付款人"))) ofPayers.insert(r.toLongLong("ZJ_ID"));
    });
    std::vector<UnappliedScanPayment> out;
    for (const claims::ActClaim& c : unapplied) {
        const bool ofPayer = std::any_of(c.objects.begin(), c.objects.end(), [&](const claims::ActObject& o) {
            return o.kind == claims::ObjectKind::Receivable && ofPayers.contains(o.id);
        });
        if (!ofPayer) continue;
        UnappliedScanPayment u{c.id, {c.answerNumber, c.answerAmount.value_or(Money()), QString()}, c.answerAt, c.holder.workstation, c.holder.by};
        if (c.answerRecordId)
            if (const auto r = db.queryOne(QStringLiteral("SELECT 类型 FROM 微信交易记录 WHERE ID = ?"), {*c.answerRecordId}))
                u.payment.kind = r->text("类型");
        out.push_back(std::move(u));
    }
    return out;
}

} // namespace data::payments
