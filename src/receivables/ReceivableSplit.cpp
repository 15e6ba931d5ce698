#include "receivables/ReceivableSplit.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Locks.h"

SplitOutcome SaveReceivableSplit(Db& db, const ReceivableSplit& split)
{
    namespace recv = data::receivables;
    Transaction transaction(db);
    // A posting or another split at a second workstation waits for this one or is seen by it.
    if (locks::LockRowsForWrite(db, "WYZJ", "ZJ_ID", {split.ZJ_ID}).empty()) return SplitOutcome::Missing;
    const auto stored = recv::ReadReceivable(db, split.ZJ_ID);
    if (!stored) return SplitOutcome::Missing;
    const Money storedAmount = stored->amount.value_or(Money());
    // A row a scan order paid is posted with that order's rows, which must add up to its payment.
    if (!recv::IsOpenReceivable(*stored, recv::OpenReceivable::Open) || storedAmount != split.amountBefore
        || !stored->orderNumber.isEmpty())
        return SplitOutcome::Changed;
    Money total = split.firstAmount;
    for (const NewReceivablePart& part : split.newParts) total += part.amount;
    if (total != storedAmount) return SplitOutcome::Unbalanced;

    recv::KeepFirstSplitPart(db, split.ZJ_ID, split.firstAmount, split.firstRemark);
    // The payer keys are copied as they are; 0 counts as none.
    const auto keyOrNone = [](const std::optional<qint64>& key) { return key == 0 ? std::nullopt : key; };
    std::vector<recv::Receivable> parts;
    for (const NewReceivablePart& part : split.newParts) {
        recv::Receivable r;
        r.item = part.itemCode;
        r.month = part.month;
        r.householdId = keyOrNone(stored->householdId);
        r.leaseId = keyOrNone(stored->leaseId);
        r.registrationId = keyOrNone(stored->registrationId);
        r.ownedSpaceId = keyOrNone(stored->ownedSpaceId);
        r.amount = part.amount;
        r.amountInCapitals = recv::AmountInCapitalsOfRow(part.amount);
        r.operatorId = split.operatorId;
        r.mark = QStringLiteral("拆分");
        // A part belongs to the same estate lists as the receivable it came from.
        r.nature = stored->nature;
        r.estate = stored->estate;
        r.remark = part.remark.trimmed();
        r.updated = split.at.toString("yyyy-MM-dd HH:mm");
        parts.push_back(std::move(r));
    }
    recv::InsertReceivables(db, parts, recv::ExistingRows::Ignore);
    transaction.commit();
    return SplitOutcome::Saved;
}
