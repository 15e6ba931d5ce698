/*
 * Compares a household's stored receivables with the rows a screen listed, builds the stamps for
 * adjusted, refunded and deleted rows, and writes them. The recheck belongs before the writing in
 * the same transaction, because its locks keep the compared rows unchanged until then. A stamp's
 * filled columns become a SET clause with bound values, equal ones share an update, and deletions
 * run last.
 */
#include "data/receivables/SettledRows.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/meters/ReadingData.h"
#include "data/receivables/ClaimedReceivables.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace data::receivables {

HouseholdRecheck RecheckHouseholdRows(Db& db, const HouseholdRowScope& scope, const std::vector<ReceivableState>& listed)
{
    QString condition = QStringLiteral("ZH_ID = ?");
    QVariantList params{scope.householdId};
    // A condition with a placeholder must append its value to params in the same order; this one
    // has none.
    if (scope.ownChargesOnly)
        condition += QStringLiteral(" AND ZL_ID IS NULL AND ZJ_LX IN (SELECT DH FROM SETUPSFXM)");
    if (scope.item) {
        condition += QStringLiteral(" AND ZJ_LX = ?");
        params << *scope.item;
    }
    QHash<qint64, ReceivableState> stored;
    // The hash has no order of its own, so the ids are kept separately in the order read, which
    // the added rows then follow.
    std::vector<qint64> order;
    for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
                                             ReceivableStateColumns(QStringLiteral("WYZJ")), condition, params)) {
        ReceivableState s = ReceivableStateAt(r);
        order.push_back(s.id);
        stored.insert(s.id, std::move(s));
    }
    HouseholdRecheck out;
    QSet<qint64> seen;
    for (const ReceivableState& s : listed) {
        seen.insert(s.id);
        const auto it = stored.constFind(s.id);
        // A missing row and one that no longer compares equal are treated alike, and the listed
        // copy is returned because a missing row has no stored one. With 1 and 2 listed, 2 and 3
        // stored and 2 unchanged, changed holds 1 and added holds 3.
        if (it == stored.constEnd() || *it != s) out.changed.push_back(s);
    }
    for (qint64 id : order)
        if (!seen.contains(id)) out.added.push_back(stored.value(id));
    return out;
}

SettledRowStamp AdjustedRowStamp(qint64 id, const SettlementStampDates& d)
{
    SettledRowStamp s;
    s.id = id;
    s.settledOn = d.settledOn;
    s.adjustedOn = d.adjustedOn;
    s.updated = d.today;
    s.operatorCode = d.userId;
    return s;
}

SettledRowStamp RefundedRowStamp(qint64 id, const SettlementStampDates& d, const std::optional<QString>& voucher)
{
    SettledRowStamp s;
    s.id = id;
    s.settledOn = d.settledOn;
    s.adjustedOn = d.adjustedOn;
    s.refundedOn = d.today;
    s.updated = d.today;
    s.refundVoucher = voucher;
    return s;
}

SettledRowStamp DeletedRowStamp(qint64 id)
{
    SettledRowStamp s;
    s.id = id;
    s.remove = true;
    return s;
}

namespace {

// The SET clause and its values of a stamp; stamps with equal clauses and values share a statement.
struct StampValues {
    QString sets;
    QVariantList params;
};

// Columns are appended in one fixed order, so stamps that set the same columns to the same values
// give identical clauses and lists; the grouping in StampSettledRows relies on this.
StampValues valuesOf(const SettledRowStamp& s)
{
    StampValues v;
    QStringList sets;
    const auto text = [&](const char* column, const std::optional<QString>& value) {
        if (!value) return;
        sets << QString::fromUtf8(column) + QStringLiteral(" = ?");
        v.params << textOrNull(*value);
    };
    text("ZJ_SKRQ", s.paidAt);
    text("ZJ_JZRQ", s.settledOn);
    text("ZJ_TZRQ", s.adjustedOn);
    text("ZJ_TKRQ", s.refundedOn);
    text("退款凭证编号", s.refundVoucher);
    text("收款人ID", s.payeeId);
    text("CzyDh", s.operatorCode);
    text("CZY_ID", s.operatorId);
    if (s.interacted) {
        sets << QStringLiteral("interacted = ?");
        v.params << (*s.interacted ? 1 : 0);
    }
    text("updatedate", s.updated);
    v.sets = sets.join(QStringLiteral(", "));
    return v;
}

} // namespace

void StampSettledRows(Db& db, const std::vector<SettledRowStamp>& stamps)
{
    // The writes below take several statements, and without a transaction a failure midway would
    // leave some rows stamped and others not.
    if (db.transactionDepth() == 0) throw std::logic_error("settled rows are stamped inside a transaction");
    std::vector<qint64> stamped;
    for (const SettledRowStamp& s : stamps) stamped.push_back(s.id);
    // Gets the ids of all stamps, deletions included, before the first write.
    RefuseClaimedReceivables(db, stamped);
    std::vector<qint64> removed;
    // Groups of equal stamps in the order they first appear.
    std::vector<std::pair<StampValues, std::vector<qint64>>> groups;
    for (const SettledRowStamp& s : stamps) {
        if (s.remove) {
            removed.push_back(s.id);
            continue;
        }
        StampValues v = valuesOf(s);
        // A stamp that sets no column would give an UPDATE with an empty SET list, which is
        // invalid SQL.
        if (v.sets.isEmpty()) continue;
        // If rows 1 and 3 take equal values and row 2 others, the groups are 1, 3 and then 2.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
            return g.first.sets == v.sets && g.first.params == v.params;
        });
        if (it == groups.end()) groups.push_back({std::move(v), {s.id}});
        else it->second.push_back(s.id);
    }
    // The second argument puts a literal %1 back into the text, leaving a place for the id list of
    // each slice.
    for (const auto& [values, ids] : groups)
        ExecOverIds(db, QStringLiteral("UPDATE WYZJ SET %1 WHERE ZJ_ID IN (%2)").arg(values.sets, QStringLiteral("%1")), ids,
                    values.params);
    if (removed.empty()) return;
    // A reading billed into a deleted row is billable again.
    meters::UnlinkReadingsFromReceivables(db, removed);
    // Runs after the unlinking, so no reading refers to a row already gone.
    ExecOverIds(db, QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID IN (%1)"), removed);
}

} // namespace data::receivables
