// Copies of the running test program that act as other workstations: each runs one worker test
// with the environment it is given and tells the parent what it did in lines of its own.
#pragma once
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Starts a copy running only `workerTest` ("Suite.Name"), with `env` added to this environment.
std::unique_ptr<QProcess> StartTestCopy(const QString& workerTest,
                                        std::initializer_list<std::pair<QString, QString>> env);
// The copy's next line of its own, skipping the test framework's; empty at its end or the deadline.
QString NextCopyLine(QProcess& copy, const QDeadlineTimer& deadline);
// What a copy wrote that is not its own lines (the framework's, a failure's message), with its
// error output: for the message of a test that finds the copy failed.
std::string CopyOutput(QProcess& copy);
// Kills the copies still running and waits for them (a test's way out when it stops early).
void KillTestCopies(std::vector<std::unique_ptr<QProcess>>& copies);
// Starts one copy of `workerTest` per mode, with `env` and the mode under `modeVariable`; waits
// until each says "ready", tells them all "go" at once, and returns every line they say after it,
// copy by copy. A copy that fails to get ready fails the calling test and ends the run.
std::vector<QString> RaceTestCopies(const QString& workerTest, std::initializer_list<std::pair<QString, QString>> env,
                                    const QString& modeVariable, const std::vector<QString>& modes);
// A worker's line to its parent.
void SayToParent(const QString& line);
// A worker stopped at the moment its parent kills it: says `line` and waits for the kill.
[[noreturn]] void SayToParentAndAwaitKill(const QString& line);
// Waits up to two minutes for the copy's line `line`, then kills it (SIGKILL) and waits for its end;
// a failure with the copy's output when it said something else, ended or outlived the kill.
::testing::AssertionResult KillCopyWhenItSays(QProcess& copy, const QString& line);

// One copy of `workerTest` per mode, `modeVariable` holding its mode and `dbVariable` the
// connection string: each must say "ready", then all are let go at once with a line "go". Returns
// their lines; a copy that fails or is still running at the deadline fails the calling test.
std::vector<QString> RaceTestCopies(const QString& workerTest, const QString& dbVariable, const QString& connection,
                                    const QString& modeVariable, const QStringList& modes, int seconds = 240);
