/*
 * Guards receivables against changes while an outside act claims them, either by throwing for
 * given ids or by supplying an SQL condition that marks claimed rows in a list.
 */
#include "data/receivables/ClaimedReceivables.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <stdexcept>

namespace data::receivables {

void RefuseClaimedReceivables(Db& db, const std::vector<qint64>& ids)
{
    data::claims::RefuseIfClaimed(db, data::claims::ObjectKind::Receivable, ids);
}

std::vector<qint64> LockReceivablesRefusingClaimed(Db& db, const QString& condition, const QVariantList& params)
{
    std::vector<qint64> ids;
    for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), QStringLiteral("ZJ_ID"),
                                             condition, params))
        ids.push_back(r.toLongLong(QStringLiteral("ZJ_ID")));
    // Claims are checked only once the rows are locked. If this throws, the locks remain the
    // business of the caller's transaction.
    RefuseClaimedReceivables(db, ids);
    return ids;
}

QString ClaimedReceivableCondition(const QString& alias)
{
    // The alias becomes part of the SQL text, where a bound value cannot stand, so a name that
    // fails the test is rejected with an exception.
    if (!Db::isSafeTableName(alias)) throw std::invalid_argument("table alias");
    return QStringLiteral("EXISTS (SELECT 1 FROM 外部操作占用 claimed WHERE claimed.对象类别 = '%1' AND claimed.对象ID = %2.ZJ_ID)")
        .arg(data::claims::ObjectKindText(data::claims::ObjectKind::Receivable), alias);
}

} // namespace data::receivables
