// The guard's triggers, made for each engine from GuardedTables() (HeldRowGuard.h). On SQLite they
// decide with plain SQL and raise a fixed text, so any tool writes the rows no act holds and is
// refused the held ones; inserts are refused a key a held row has, so no REPLACE deletes one. On
// PostgreSQL one function a table raises the refusal naming the row and its claim, and a TRUNCATE
// of the table is refused while any of its rows is held. A pass lets through only the rows its
// claims hold. One index probe a row written, no aggregate.
#pragma once

class Db;

namespace data::claims {

// Makes what of the guard is missing or differs from what GuardedTables() makes, in its own
// transaction (a savepoint inside the caller's); when all is in place, one or two reads.
void MakeHeldRowTriggers(Db& db);

} // namespace data::claims
