// Two workstations at once: each runs the work on a connection of its own, in its own thread.
#pragma once
#include <QString>
#include <array>
#include <functional>
#include <string>

class Db;

// Runs work(connection, 0) and work(connection, 1) at the same time; returns what each threw,
// empty when it finished.
std::array<std::string, 2> RunOnTwoWorkstations(const QString& connectionString,
                                                const std::function<void(Db&, int)>& work);
