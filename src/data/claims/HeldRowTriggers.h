// The guard's triggers, made for each engine from GuardedTables() (HeldRowGuard.h). On SQLite they
// decide with plain SQL and raise a fixed text, so any tool writes the rows no act holds and is
// refused the held ones; inserts are refused a key a held row has, so no REPLACE deletes one, with
// one index probe a row written. On PostgreSQL the refusal names the row and its claim: an update
// naming a guarded column or key is checked once a statement, with one probe of the holds for all
// the rows it updated (a plpgsql call a row costs more than the row's own write), a row trigger
// takes the deletes, and a TRUNCATE of the table is refused while any of its rows is held. A pass
// lets through only the rows its claims hold.
#pragma once

class Db;

namespace data::claims {

// Makes what of the guard is missing or differs from what GuardedTables() makes, in its own
// transaction (a savepoint inside the caller's); when all is in place, one or two reads.
void MakeHeldRowTriggers(Db& db);

} // namespace data::claims
