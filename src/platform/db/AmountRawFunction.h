// amount_raw(value, what): an amount as whole ten-thousandths, rounded half away from zero as
// CAST(ROUND(value * 10000) AS BIGINT) rounds it (Null stays Null). What no amount is (text, a
// blob, an infinity or a value beyond Money's range on SQLite, NaN on PostgreSQL, whose NUMERIC
// holds nothing else) fails the statement with "<what> 的值“…”不是金额", as the readers of
// Amounts.h refuse it, where the engine's own arithmetic would read 'abc' as 0 or say "integer
// overflow". On SQLite it is this function of the connection; PostgreSQL has it from the schema.
#pragma once

struct sqlite3;

void InstallAmountRawFunction(sqlite3* connection);
