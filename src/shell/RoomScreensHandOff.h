// What the estate dashboard hands to the renovation and lease screens. The area that builds them
// installs the functions that show them; while a function is empty the dashboard leaves its
// button disabled. Afterwards the dashboard reads the household's state again from 业主表.
#pragma once
#include <QString>
#include <functional>

struct RenovationRequest {
    QString roomTitle;        // the house number's display address followed by the room text
    qint64 roomId = 0;
    qint64 householdId = 0;   // 0: the room has no current household
};

struct LeaseRequest {
    QString roomTitle;        // the house number's display address followed by the room text
    qint64 householdId = 0;
};

// Each shows its screen modally, prepared with the request, and returns when it closes.
extern std::function<void(const RenovationRequest&)> ShowRenovation;
extern std::function<void(const LeaseRequest&)> ShowLease;
