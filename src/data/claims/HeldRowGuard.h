// The database's own guard of the rows open outside acts hold (schema/0580_held_row_guards.sql):
// what it refused, named as the owners' writers name it, and the one write it lets pass.
#pragma once
#include "data/claims/OutsideActs.h"

#include <functional>

class HeldRowRefused;

namespace data::claims {

// After the refused write's transaction ended: the refusal the owners' writers throw for the row,
// naming the claims that hold it now (the one the database named, when it has ended since).
ClaimedObjectsRefused RefusalOfHeldRow(Db& db, const HeldRowRefused& refused);

// Inside the caller's transaction: `write` records what an outside party already did to rows
// open claims may hold (the online platform took the money), which no claim can refuse. The
// database lets this transaction alone through, for `write` only; `what` says why.
void WriteWhatWasDoneOutside(Db& db, const QString& what, const std::function<void()>& write);

} // namespace data::claims
