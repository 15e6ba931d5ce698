// Ending the program from inside a handler ("End"), and opening documents with the desktop's
// associated program; both can be switched off by tests.
#pragma once
#include <QString>
#include <functional>

// Ends the program: every event loop ends and main() returns. The caller returns right after;
// in tests the handler only records the call.
void EndProgram(int exitCode = 0);
void setEndProgramHandler(std::function<void(int)> handler);

// Opens a file or an http(s) address with the desktop's associated program.
bool OpenWithDesktop(const QString& fileOrUrl);
void setOpenWithDesktopHandler(std::function<bool(const QString&)> handler);
