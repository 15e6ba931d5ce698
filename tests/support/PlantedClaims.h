// An open claim of an outside act that another workstation's run holds (or `holder`), committed:
// what the writers and the lists must honour.
#pragma once
#include "data/claims/OutsideActs.h"
#include "platform/db/Transaction.h"

#include <variant>

inline qint64 PlantClaim(Db& db, const data::claims::ActObject& object,
                         data::claims::ActKind kind = data::claims::ActKind::TaxExport,
                         const data::claims::ActHolder& holder = {"ws2", "run-b", "李强"})
{
    Transaction t(db);
    const auto claimed = data::claims::ClaimObjects(db, {kind, {object}, holder, 30});
    t.commit();
    return std::holds_alternative<qint64>(claimed) ? std::get<qint64>(claimed) : 0;
}

inline void EndPlantedClaim(Db& db, qint64 claimId)
{
    Transaction t(db);
    data::claims::CloseAsFailed(db, claimId);
    t.commit();
}
