/*
 * Turns a scan payment into a journal entry, records that entry on its claim, and writes the order
 * number on the receivables it paid. The entry carries the payment's figures as text, so
 * RecordScanAnswer rebuilds them without a ScanPaymentRecord. Recording commits its own
 * transaction and does not ask whether the payment fits; UseScanPayment does ask, and opens no
 * transaction, so its writes stand or fall with its caller's. The last two functions read payments
 * back, one by order number and one by payer for those still unapplied.
 */
#include "data/payments/ScanPayments.h"

#include "data/receipts/ClaimOtherLines.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <stdexcept>

namespace data::payments {

namespace claims = data::claims;

namespace {

// Sums the receivables alone, without the receipt's other lines, so it may differ from the amount
// sent. It only supplies the figure quoted in the refusal text.
Money scanRowsTotal(const ScanPaymentRecord& r)
{
    Money total;
    for (const auto& h : r.receivables) total += h.amount;
    return total;
}

// The answer's own fields, as the service gave them, and what the recorder needs besides.
QJsonObject payloadOf(const ScanPaymentRecord& r, const QString& why)
{
    // Ids and raw amounts go in as strings because a JSON number read as a double is exact only up
    // to 2^53. An amount of 12.34 is kept as "123400".
    QJsonArray rows;
    for (const auto& h : r.receivables) rows.append(QJsonObject{{"id", QString::number(h.id)}, {"amount", QString::number(h.amount.raw())}});
    // Amounts as ten-thousandths, read back exactly; "amount" is for the journal's own recorder.
    return {{"amount", r.received.format(4)},
            {"received", QString::number(r.received.raw())},
            {"sent", QString::number(r.sent.raw())},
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

} // namespace

// The missing order number is tested first, so a payment with both defects is reported as
// NoOrderNumber. `receivables` takes no part in the decision and only appears in the text.
ScanPaymentFit ScanPaymentFitOf(const QString& orderNo, Money received, Money sent, Money receivables)
{
    if (orderNo.isEmpty()) return {ScanPaymentUse::NoOrderNumber, QStringLiteral("支付成功但未返回交易单号")};
    // With receivables of 100.00 and another line of 5.00, 105.00 is sent: 105.00 received fits
    // although the rows total 100.00, while 104.00 received is OtherAmount.
    if (received != sent)
        return {ScanPaymentUse::OtherAmount, QStringLiteral("实收金额 %1 与发送金额 %2 不符（应收款合计 %3）")
                                                 .arg(received.toString(), sent.toString(), receivables.toString())};
    return {};
}

ScanPaymentFit ScanPaymentFitOf(const ScanPaymentRecord& r) { return ScanPaymentFitOf(r.orderNo, r.received, r.sent, scanRowsTotal(r)); }

claims::JournalEntry ScanPaymentEntry(const ScanPaymentRecord& r)
{
    claims::JournalEntry e;
    e.claimId = r.claimId;
    e.kind = claims::ActKind::ScanPay;
    e.number = r.orderNo;
    // The reason is worked out here, while the record is at hand, and travels in the payload; it
    // is empty for a payment that fits.
    e.payload = payloadOf(r, ScanPaymentFitOf(r).why);
    return e;
}

claims::ActUse UseScanPayment(Db& db, const ScanPaymentRecord& r)
{
    // Refusing with an empty list tells the caller that the payment itself does not fit, as
    // opposed to rows that could not take the number.
    if (ScanPaymentFitOf(r).use != ScanPaymentUse::Applied) return {false, {}};
    std::vector<qint64> taken = data::receivables::SetScanOrderNumber(db, r.receivables, r.orderNo);
    return {taken.empty(), std::move(taken)};
}

claims::RecordedAnswer RecordScanAnswer(Db& db, const claims::JournalEntry& e, const QString& note)
{
    const QJsonObject& p = e.payload;
    // Reverses the raw() strings of payloadOf. A key that is absent or not a number reads as zero,
    // since toLongLong then gives 0.
    const auto money = [&](const char* key) { return Money::fromRaw(p.value(QString::fromUtf8(key)).toString().toLongLong()); };
    Transaction transaction(db);
    // The claim is read only after its row is locked, so two recorders of the same claim run one
    // after the other and the second finds the first one's answer.
    locks::LockRowsForWrite(db, QStringLiteral("外部操作认领"), QStringLiteral("认领ID"), {e.claimId});
    const std::optional<claims::ActClaim> claim = claims::ClaimById(db, e.claimId);
    if (!claim || claim->kind != claims::ActKind::ScanPay)
        throw std::runtime_error(QStringLiteral("扫码支付认领 %1 不存在").arg(e.claimId).toStdString());
    // A replayed entry ends here with the record id already on the claim. Nothing has been written
    // yet, so leaving without a commit loses nothing.
    if (!claim->answerAt.isEmpty()) return {false, false, claim->answerRecordId};
    const Money received = money("received");
    QString why = note;
    std::optional<qint64> id;
    // One order, one payment: an order recorded on another claim already is not recorded twice.
    if (!e.number.isEmpty())
        if (const auto other = db.queryOne(QStringLiteral("SELECT 认领ID, 应答记录ID FROM 外部操作认领 WHERE 类别 = ? AND 应答单号 = ? "
                                                          "AND 认领ID <> ? ORDER BY 认领ID"),
                                           {claims::ActKindText(claims::ActKind::ScanPay), e.number, e.claimId})) {
            // The other claim may hold the order number without a record id; `id` then stays empty
            // and a row is inserted below.
            if (!other->isNull("应答记录ID")) id = other->toLongLong("应答记录ID");
            const QString twice = QStringLiteral("交易单号%1已记录于认领%2").arg(e.number, other->text("认领ID"));
            // The duplicate is added after the caller's note instead of replacing it, so the claim
            // keeps both reasons.
            why = why.isEmpty() ? twice : why + QStringLiteral("；") + twice;
        }
    if (!id) {
        // payloadOf writes an absent payer as an empty string, which becomes a typed Null here and
        // not household 0.
        const QString payer = p.value("payer").toString();
        id = db.insert(QStringLiteral("INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {e.number, p.value("office").toString(), money("receivable").toVariant(), received.toVariant(),
                        p.value("account").toString(), p.value("kind").toString(), p.value("time").toString(),
                        payer.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(payer.toLongLong()),
                        p.value("merchantOrder").toString()},
                       QStringLiteral("ID"));
    }
    const bool recorded = claims::RecordAnswer(
        db, e.claimId,
        {e.number, received, p.value("time").toString(), id, QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact))}, false,
        why);
    transaction.commit();
    // `claim` was read before the answer was written, so this tells whether the claim still held
    // its receivables when the answer arrived.
    return {recorded, claims::HoldsObjects(claim->state), id};
}

std::optional<ScanPaymentOnRecord> ScanPaymentOnRecordOf(Db& db, const QString& orderNo)
{
    // The kind and amount come from the payment's own row; the other lines are looked up through a
    // claim in state Done, and stay empty while the order is not applied.
    const auto r = db.queryOne(QStringLiteral("SELECT 实收金额, 类型 FROM 微信交易记录 WHERE 交易单号 = ? ORDER BY ID"), {orderNo});
    if (!r) return std::nullopt;
    ScanPaymentOnRecord out{orderNo, AmountOrZero(*r, QStringLiteral("微信交易记录"), QStringLiteral("实收金额")), r->text("类型")};
    // An order is applied on one claim at most.
    if (const auto applied = db.queryOne(QStringLiteral("SELECT 认领ID FROM 外部操作认领 WHERE 类别 = ? AND 应答单号 = ? AND 状态 = ?"),
                                         {claims::ActKindText(claims::ActKind::ScanPay), orderNo, claims::ActStateText(claims::ActState::Done)}))
        out.otherLines = receipts::OtherLinesOf(db, applied->toLongLong("认领ID"));
    return out;
}

std::vector<UnappliedScanPayment> UnappliedScanPaymentsOf(Db& db, const QString& payerColumn, const std::vector<qint64>& payerIds)
{
    // A column name cannot be bound as a parameter and is put into the SQL text below, so only
    // these three names pass. The check precedes the empty-list return, so a wrong column throws
    // even without payers.
    if (!QStringList{QStringLiteral("ZH_ID"), QStringLiteral("DJ_ID"), QStringLiteral("CW_ID")}.contains(payerColumn))
        throw std::invalid_argument("payer column");
    if (payerIds.empty()) return {};
    // Unapplied answers are few: each waits for a user's decision.
    const std::vector<claims::ActClaim> unapplied = claims::ClaimsOfKind(db, claims::ActKind::ScanPay, {claims::ActState::Unapplied});
    // Gathers the receivables of the unapplied claims first, so their payers are read in slices of
    // ids and not claim by claim.
    std::vector<qint64> receivables;
    for (const claims::ActClaim& c : unapplied)
        for (const claims::ActObject& o : c.objects)
            if (o.kind == claims::ObjectKind::Receivable) receivables.push_back(o.id);
    // The payers are matched in memory, which leaves the id slice as the statement's only list. A
    // receivable whose payer column is Null matches nobody.
    const QSet<qint64> payers(payerIds.begin(), payerIds.end());
    QSet<qint64> ofPayers;
    ForEachIdSlice(db, receivables, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, %1 AS 付款人 FROM WYZJ WHERE ZJ_ID IN (%2)").arg(payerColumn, idList), bound))
            if (!r.isNull("付款人") && payers.contains(r.toLongLong("付款人"))) ofPayers.insert(r.toLongLong("ZJ_ID"));
    });
    std::vector<UnappliedScanPayment> out;
    for (const claims::ActClaim& c : unapplied) {
        // One matching receivable is enough, and a claim with several is still listed once.
        const bool ofPayer = std::any_of(c.objects.begin(), c.objects.end(), [&](const claims::ActObject& o) {
            return o.kind == claims::ObjectKind::Receivable && ofPayers.contains(o.id);
        });
        if (!ofPayer) continue;
        // The kind is left empty here because the claim does not supply it; it is filled from the
        // payment's record when the claim names one. An absent answer amount shows as zero.
        UnappliedScanPayment u{c.id, {c.answerNumber, c.answerAmount.value_or(Money()), QString()}, c.answerAt, c.holder.workstation, c.holder.by};
        if (c.answerRecordId)
            if (const auto r = db.queryOne(QStringLiteral("SELECT 类型 FROM 微信交易记录 WHERE ID = ?"), {*c.answerRecordId}))
                u.payment.kind = r->text("类型");
        out.push_back(std::move(u));
    }
    return out;
}

} // namespace data::payments
