#include "collection/outside_acts/OutsideActRows.h"

#include "platform/db/DbClock.h"

#include <algorithm>

using namespace data::claims;

namespace outside_acts {

namespace {

// An answer the books do not use yet: recorded and unapplied, or kept on its claim unrecorded.
bool answerNotUsed(const ActClaim& c) { return c.state == ActState::Unapplied || c.carriesAnswer(); }

} // namespace

std::vector<ActClaim> UnsettledActs(Db& db)
{
    std::vector<ActClaim> acts = UnappliedAnswers(db);
    // Kept unrecorded on a claim that ended before the answer came: open ones come below.
    for (ActClaim& c : UnrecordedAnswers(db))
        if (!HoldsObjects(c.state)) acts.push_back(std::move(c));
    for (const ActKind kind : {ActKind::ScanPay, ActKind::TaxExport, ActKind::TaxDevice, ActKind::EInvoice})
        for (ActClaim& c : ClaimsOfKind(db, kind, {ActState::InFlight, ActState::Unknown})) acts.push_back(std::move(c));
    // The answers first, those recorded before those kept unrecorded; then the open claims without
    // one; each in the order the claims were made, whatever their kind.
    const auto rank = [](const ActClaim& c) { return c.state == ActState::Unapplied ? 0 : answerNotUsed(c) ? 1 : 2; };
    std::stable_sort(acts.begin(), acts.end(), [&](const ActClaim& a, const ActClaim& b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return rank(a) > 0 && a.id < b.id;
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
    if (act.carriesAnswer()) state = QStringLiteral("应答未记录");
    else if (act.inFlight) state = QStringLiteral("进行中");
    return {ActKindText(act.kind),
            state,
            act.answerAmount ? act.answerAmount->format(2) : QString(),
            act.answerNumber,
            open ? LocalTimeOf(act.at) : act.answerServiceAt.isEmpty() ? LocalTimeOf(act.answerAt) : act.answerServiceAt,
            act.holder.workstation,
            act.holder.by,
            ObjectsText(act.objects),
            act.note,
            act.answerContent};
}

} // namespace outside_acts
