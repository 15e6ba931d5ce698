/*
 * Words the claims on listed receivables for the collection lists, leaving both lookup and claim
 * wording to data::claims.
 */
#include "receivables/ClaimedRowText.h"

QHash<qint64, data::claims::ActClaim> ClaimsOnListedReceivables(Db& db, const std::vector<qint64>& ids)
{
    return data::claims::ClaimsOnListed(db, data::claims::ObjectKind::Receivable, ids);
}

QString TakenAmountText(const QString& amountText, const QHash<qint64, data::claims::ActClaim>& claims, qint64 id)
{
    const auto it = claims.constFind(id);
    // An id absent from the hash is unclaimed, so its amount text comes back unchanged.
    return it == claims.cend() ? amountText : amountText + u' ' + data::claims::ClaimedMark(*it);
}

QString ClaimedRefusal(const data::claims::ActClaim& claim, const QString& action)
{
    return QStringLiteral("该应收款正由%1占用，不能%2！\n请待该操作了结（或核实后解除占用）再试。")
        .arg(data::claims::ClaimText(claim), action);
}
