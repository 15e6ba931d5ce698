#include "data/claims/HeldRowGuard.h"

#include "platform/db/Db.h"
#include "platform/db/HeldRowRefused.h"

#include <stdexcept>

namespace data::claims {

ClaimedObjectsRefused RefusalOfHeldRow(Db& db, const HeldRowRefused& refused)
{
    const ObjectKind kind = refused.objectKind() == ObjectKindText(ObjectKind::Receipt) ? ObjectKind::Receipt : ObjectKind::Receivable;
    std::vector<ActClaim> claims = OpenClaimsOn(db, {ActObject{kind, refused.objectId(), QString()}});
    if (claims.empty())
        if (std::optional<ActClaim> named = ClaimById(db, refused.claimId())) claims.push_back(std::move(*named));
    return ClaimedObjectsRefused(std::move(claims), {refused.objectId()});
}

void WriteWhatWasDoneOutside(Db& db, const QString& what, const std::function<void()>& write)
{
    if (db.transactionDepth() == 0) throw std::logic_error("a pass for held rows outside a transaction");
    // Uncommitted, the row is seen by this transaction alone; it is gone again before the commit.
    const qint64 pass = db.insert(QStringLiteral("INSERT INTO 外部操作放行 (说明) VALUES (?)"), {what.left(100)}, QStringLiteral("放行ID"));
    const auto endPass = [&] { db.exec(QStringLiteral("DELETE FROM 外部操作放行 WHERE 放行ID = ?"), {pass}); };
    try {
        write();
    } catch (...) {
        // SQLite keeps the transaction after a failed statement: a caller going on must not commit
        // the pass. On PostgreSQL the transaction is aborted and commits nothing anyway.
        try {
            endPass();
        } catch (const DbError&) {
        }
        throw;
    }
    endPass();
}

} // namespace data::claims
