#include "collection/outside_acts/OutsideActRows.h"

#include "platform/db/DbClock.h"

#include <algorithm>

using namespace data::claims;

namespace outside_acts {

std::vector<ActClaim> UnsettledActs(Db& db)
{
    std::vector<ActClaim> acts = UnappliedAnswers(db);
    for (const ActKind kind : {ActKind::ScanPay, ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice})
        for (ActClaim& c : ClaimsOfKind(db, kind, {ActState::InFlight, ActState::Unknown})) acts.push_back(std::move(c));
    // The open claims in the order they were made, whatever their kind.
    std::stable_sort(acts.begin(), acts.end(), [](const ActClaim& a, const ActClaim& b) {
        const bool aOpen = HoldsObjects(a.state), bOpen = HoldsObjects(b.state);
        if (aOpen != bOpen) return bOpen;
        return aOpen && a.id < b.id;
    });
    return acts;
}

QString ObjectsText(const std::vector<ActObject>& objects)
{
    QStringList parts;
    for (const ObjectKind kind : {ObjectKind::Receivable, ObjectKind::Receipt, ObjectKind::Order}) {
        QStringList of;
        for (const ActObject& o : objects)
            if (o.kind == kind) of << (kind == ObjectKind::Order ? o.key : QString::number(o.id));
        if (!of.isEmpty()) parts << ObjectKindText(kind) + u' ' + of.join(QStringLiteral("、"));
    }
    return parts.join(QStringLiteral("；"));
}

QStringList ActCells(const ActClaim& act)
{
    const bool open = HoldsObjects(act.state);
    QString state = ActStateText(act.state);
    if (act.inFlight) state = QStringLiteral("进行中");
    return {ActKindText(act.kind),
            state,
            act.answerAmount ? act.answerAmount->format(2) : QString(),
            act.answerNumber,
            open ? LocalTimeOf(act.at) : act.answerServiceAt.isEmpty() ? LocalTimeOf(act.answerAt) : act.answerServiceAt,
            act.holder.workstation,
            act.holder.by,
            ObjectsText(act.objects),
            act.note};
}

} // namespace outside_acts
