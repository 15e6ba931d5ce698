#include "data/claims/AnswerAgreement.h"

#include "platform/MoneyJson.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QJsonArray>
#include <QStringList>
#include <set>

namespace data::claims {

namespace {

using Ids = std::set<qint64>;

QString receivableIdsText(const Ids& ids)
{
    QStringList texts;
    for (const qint64 id : ids) texts << QString::number(id);
    return texts.isEmpty() ? QStringLiteral("无") : texts.join(QStringLiteral("、"));
}

// The receivables a scan payment's entry says it pays; nullopt when they cannot be read.
std::optional<Ids> paidReceivables(const QJsonObject& payload)
{
    const QJsonValue rows = payload.value(QStringLiteral("receivables"));
    if (!rows.isArray()) return std::nullopt;
    Ids ids;
    for (const QJsonValue& row : rows.toArray()) {
        bool ok = false;
        const qint64 id = row.toObject().value(QStringLiteral("id")).toString().toLongLong(&ok);
        if (!ok || id <= 0) return std::nullopt;
        ids.insert(id);
    }
    return ids;
}

Ids claimedReceivables(const ActClaim& claim)
{
    Ids ids;
    for (const ActObject& o : claim.objects)
        if (o.kind == ObjectKind::Receivable) ids.insert(o.id);
    return ids;
}

// Whole cents as cents; an amount with fractions of a cent with them, so two amounts that differ never read alike.
QString agreementAmountText(Money m) { return m.format(m.raw() % 100 == 0 ? 2 : 4); }

QString deviceSerial(const JournalEntry& e) { return e.payload.value(QStringLiteral("serial")).toString(); }

QString objectsDisagree(Db& db, const ActClaim& claim, const JournalEntry& e)
{
    switch (e.kind) {
    case ActKind::ScanPay: {
        const std::optional<Ids> paid = paidReceivables(e.payload);
        const Ids claimed = claimedReceivables(claim);
        if (paid == claimed) return {};
        return QStringLiteral("应答记录所付的应收款（%1）不是认领%2的应收款（%3）")
            .arg(paid ? receivableIdsText(*paid) : QStringLiteral("无法识别"))
            .arg(claim.id)
            .arg(receivableIdsText(claimed));
    }
    case ActKind::TaxDevice:
        if (db.queryOne(QStringLiteral("SELECT 1 FROM 发票请求流水号 WHERE 发票请求流水号 = ? AND 认领ID = ?"), {deviceSerial(e), claim.id}))
            return {};
        return QStringLiteral("应答记录的发票请求流水号【%1】不是认领%2的请求").arg(deviceSerial(e)).arg(claim.id);
    case ActKind::TaxExport:
    case ActKind::EInvoice: return {};   // their answers name no object of their own
    }
    return {};
}

// The amount the entry carries: a scan's payment, a device's invoice with its tax, an e-invoice's
// total. Nullopt when it carries none that can be read.
std::optional<Money> answeredAmount(const JournalEntry& e)
{
    const QJsonObject& p = e.payload;
    switch (e.kind) {
    case ActKind::ScanPay: {
        bool ok = false;
        const qint64 raw = p.value(QStringLiteral("received")).toString().toLongLong(&ok);
        return ok ? std::optional<Money>(Money::fromRaw(raw)) : std::nullopt;
    }
    case ActKind::TaxDevice: {
        const std::optional<Money> amount = MoneyOfContent(p.value(QStringLiteral("totalAmount")));
        const std::optional<Money> tax = MoneyOfContent(p.value(QStringLiteral("totalTax")));
        return amount && tax ? std::optional<Money>(*amount + *tax) : std::nullopt;
    }
    case ActKind::TaxExport:
    case ActKind::EInvoice: return Money::parse(p.value(QStringLiteral("amount")).toString());
    }
    return std::nullopt;
}

// The amount the claim asked for, where it keeps one: a device request's total and tax, as the
// screen sent them. The other kinds' claims keep no amount of their own.
std::optional<Money> askedAmount(Db& db, const ActClaim& claim, const JournalEntry& e)
{
    switch (e.kind) {
    case ActKind::TaxDevice: {
        const std::optional<Row> r = db.queryOne(
            QStringLiteral("SELECT 合计金额, 合计税额 FROM 发票请求流水号 WHERE 发票请求流水号 = ? AND 认领ID = ?"), {deviceSerial(e), claim.id});
        if (!r) return std::nullopt;
        const std::optional<Money> amount = OptionalAmount(*r, QStringLiteral("发票请求流水号"), QStringLiteral("合计金额"));
        const std::optional<Money> tax = OptionalAmount(*r, QStringLiteral("发票请求流水号"), QStringLiteral("合计税额"));
        return amount && tax ? std::optional<Money>(*amount + *tax) : std::nullopt;   // freed: no amount asked now
    }
    case ActKind::ScanPay:
    case ActKind::TaxExport:
    case ActKind::EInvoice: return std::nullopt;
    }
    return std::nullopt;
}

// A scan's entry names the amount the desk sent; its claim keeps the same (entries of before
// either kept it are judged without).
QString sentDisagrees(const ActClaim& claim, const JournalEntry& e)
{
    bool ok = false;
    const qint64 raw = e.payload.value(QStringLiteral("sent")).toString().toLongLong(&ok);
    if (e.kind != ActKind::ScanPay || !ok || !claim.amountSent || Money::fromRaw(raw) == *claim.amountSent) return {};
    return QStringLiteral("应答记录的发送金额（%1）与认领%2的发送金额（%3）不符")
        .arg(agreementAmountText(Money::fromRaw(raw)))
        .arg(claim.id)
        .arg(agreementAmountText(*claim.amountSent));
}

} // namespace

QString DisagreementWithClaim(Db& db, const ActClaim& claim, const JournalEntry& entry)
{
    if (claim.kind != entry.kind)
        return QStringLiteral("认领%1是%2认领，应答记录是%3应答").arg(claim.id).arg(ActKindText(claim.kind), ActKindText(entry.kind));
    if (const QString why = objectsDisagree(db, claim, entry); !why.isEmpty()) return why;
    if (const QString why = sentDisagrees(claim, entry); !why.isEmpty()) return why;
    const std::optional<Money> asked = askedAmount(db, claim, entry);
    const std::optional<Money> answered = answeredAmount(entry);
    if (asked && answered != asked)
        return QStringLiteral("应答记录的金额（%1）与认领%2所请求的金额（%3）不符")
            .arg(answered ? agreementAmountText(*answered) : QStringLiteral("无法识别"))
            .arg(claim.id)
            .arg(agreementAmountText(*asked));
    return {};
}

} // namespace data::claims
