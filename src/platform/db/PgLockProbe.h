// Whether a statement under way on a PostgreSQL connection waits for a lock another connection
// holds, as the server tells of the connection's server process (pg_stat_activity). The
// statement's own connection is busy with it, so the question goes on a second connection to the
// same database as the same user: one for each such target, opened at its first question and
// closed once every connection that asked on it is forgotten.
#pragma once
#include <optional>

struct pg_conn;

// Empty when the server could not be asked just now (no second connection to be had: a failed
// one is tried again only after a while).
std::optional<bool> PgWaitsForLock(pg_conn* connection);
// The connection is closed or lost: the second connection it shared closes with the last of them.
void ForgetPgLockProbe(pg_conn* connection);
