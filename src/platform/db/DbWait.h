// What the user sees while a statement waits on the database, as a write waits for another
// workstation's lock for up to LockWaitSeconds: after a moment the hourglass and a status text
// saying it waits, over the active window (its object name "DbWaitNotice"), and the windows repainted while it lasts;
// both go once the program is back in an event loop with no statement waiting. User input is not
// taken meanwhile.
#pragma once
#include <QString>
#include <chrono>

// The status text shown meanwhile.
QString DbWaitText();

// Called by an engine's wait loop again and again while one statement waits, with the moment
// the wait began. On any other thread than the program's own it does nothing.
void DbStillWaiting(std::chrono::steady_clock::time_point since);
