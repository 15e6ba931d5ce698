// The workers of the service desk's numbering races (started by RaceTestCopies): a connection of
// their own, the start together, each stored number said to the parent.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The copy's side: its own connection to the database named in the variable `databaseVariable`,
// waiting as long as a workstation would for the others' locks.
std::unique_ptr<Db> OpenRaceConnection(const char* databaseVariable);
// Says "ready" and waits for the parent's "go"; false when none came.
bool ReadyAndWaitForGo();
// Stores `rounds` times, saying "stored " and each number returned; an error ends the rounds,
// said as "failed " and its text.
void StoreAndSay(int rounds, const std::function<QString()>& store);
// Checks the copies' lines: each says "stored" and its own number, `expected` in all, numbered 1
// to `expected` with none left out; `table` holds as many rows with distinct `numberColumn`.
void ExpectDistinctNumbersStored(const std::vector<QString>& lines, Db& db, const QString& table,
                                 const QString& numberColumn, int expected);
