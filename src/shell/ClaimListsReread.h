// The screens that list outside acts' claims, or the rows they hold, read their lists again on the
// replay tick and soon after this program changed a claim's standing, so that no claim stays
// 进行中 after it became 不明 and no row another desk posted stays greyed. A re-read waits while a
// window is modal, the shared connection is busy (a posting's statement or transaction) or an
// outside act is being driven; it is tried again shortly after.
#pragma once
#include <functional>

class QWidget;

// The screen's re-read, run on the user-interface thread while the screen lives.
void ReadListsOfClaimsAgainWith(QWidget* screen, std::function<void()> reread);

// A claim changed: the lists are read again once the program is idle (from any thread).
void ListsOfClaimsChanged();

// Runs every screen's re-read now unless one of the waits above holds; false when they wait.
bool ReadListsOfClaimsAgain();
