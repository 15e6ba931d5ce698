// Several workstations at once: copies of this test program, each with its own connection, held
// until all are ready and then let go together.
#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// The copy's side: says "ready" and waits for the parent's "go"; false when none came.
bool ReadyAndWaitForGo();
// The parent's side: starts `copies` copies running `workerTest` with `env` added, lets them go
// once all are ready and returns every line they said after, in copy order. A copy that never
// got ready fails the calling test and leaves the list empty.
QStringList RaceTestCopies(const QString& workerTest, int copies,
                           std::initializer_list<std::pair<QString, QString>> env);
