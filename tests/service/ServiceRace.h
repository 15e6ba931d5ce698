// Several workstations at once: copies of this test program, each with its own connection, held
// until all are ready and then let go together.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

// The copy's side: its own connection to the database named in the variable `databaseVariable`,
// waiting as long as a workstation would for the others' locks.
std::unique_ptr<Db> OpenRaceConnection(const char* databaseVariable);
// Says "ready" and waits for the parent's "go"; false when none came.
bool ReadyAndWaitForGo();
// Stores `rounds` times, saying "stored " and each number returned; an error ends the rounds,
// said as "failed " and its text.
void StoreAndSay(int rounds, const std::function<QString()>& store);
// The parent's side: starts `copies` copies running `workerTest` with `env` added, lets them go
// once all are ready and returns every line they said after, in copy order. A copy that never
// got ready fails the calling test and leaves the list empty.
QStringList RaceTestCopies(const QString& workerTest, int copies,
                           std::initializer_list<std::pair<QString, QString>> env);
// The numbers in the copies' "stored" lines; any other line fails the calling test.
std::set<QString> StoredNumbers(const QStringList& lines);
