#include "data/receivables/ClaimedReceivables.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Locks.h"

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
    RefuseClaimedReceivables(db, ids);
    return ids;
}

} // namespace data::receivables
