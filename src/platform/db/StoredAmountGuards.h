// SQLite keeps text that is not a number as text in a NUMERIC column, where PostgreSQL refuses it,
// and its arithmetic then reads '12,50' as 12 and 'abc' as 0: a report's sum would differ from
// the same rows read one by one. The same holds for what SQLite turns into a number that no amount
// is ('1e400' into an infinity, '12.34567' into more decimals than the column keeps). So on SQLite
// every money column (NUMERIC(18,4), NUMERIC(18,2)) gets triggers refusing, on insert and update,
// whoever writes it, what Amounts.h would not read as the same amount: text (blank text too, as
// PostgreSQL refuses it), blobs, numbers beyond the column's range or with more decimals than it
// keeps. PostgreSQL's NUMERIC takes 'NaN', and every sum over it is NaN: there each table with
// money columns gets a check refusing it, one holding its two-decimal columns, whose type
// reaches past Money, to Money's range, and one holding its four-decimal columns to the bound
// below; PostgreSQL itself brings more decimals to the column's scale as it stores them. A
// database that already holds such values is not upgraded until it is corrected.
#pragma once
#include "platform/Money.h"

class Db;

// A four-decimal column holds amounts below 10^11 either way on both engines: SQLite keeps 15
// significant digits, so such an amount comes back exactly, and a larger one might not.
inline constexpr qint64 kStoredFourDecimalLimitRaw = 100'000'000'000LL * Money::Scale;

// Brings the guards up to date with the money columns, in the caller's transaction. Before a table
// gets new guards its rows are checked: SchemaStepRefused lists, twenty at most, each value that is
// not an amount with its table, column and key (ctid on PostgreSQL where a table has no one-column key).
void GuardStoredAmounts(Db& db);
