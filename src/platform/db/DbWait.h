// What the user sees while a statement keeps the program waiting on the database: after a moment
// the hourglass, and while the statement waits for a lock another workstation holds (for up to
// LockWaitSeconds) a status text saying so over the active window (its object name
// "DbWaitNotice"); the windows are repainted while it lasts. Both go once the program is back in
// an event loop with no statement waiting. User input is not taken meanwhile.
#pragma once
#include <QString>
#include <chrono>

// The status text shown meanwhile.
QString DbWaitText();

// Whether a statement under way since `since` shows its wait now: on the program's own thread
// once it has taken a moment. An engine that must ask whether it waits for a lock asks only then.
bool DbWaitShowsNow(std::chrono::steady_clock::time_point since);

// Called by an engine's wait loop again and again while one statement is under way, with the
// moment it began and whether it waits for another connection's lock now. On any other thread
// than the program's own it does nothing.
void DbStillWaiting(std::chrono::steady_clock::time_point since, bool forLock);
