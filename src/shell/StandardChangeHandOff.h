// Opening the charge-standard change screen on a room's household. That screen lives in a higher
// area and installs the function that shows it.
#pragma once
#include <QtGlobal>
#include <functional>

struct StandardChangeRequest {
    qint64 S_ID = 0;    // the room
    qint64 ZH_ID = 0;   // its household whose standards change
};

// Shows the screen, modeless, prepared with the request; empty until that screen installs it, and
// a caller leaves the offer out while it is empty.
extern std::function<void(const StandardChangeRequest&)> ShowStandardChange;
