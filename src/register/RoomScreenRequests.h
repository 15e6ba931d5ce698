// What the estate dashboard hands to the renovation and lease screens, which it opens by class
// name ("frm装修登记", "frm租赁信息") through the screen registry. Each screen implements its
// interface; afterwards the dashboard reads the household's state again from 业主表.
#pragma once
#include <QString>

struct RenovationRequest {
    QString roomTitle;        // the house number's display address followed by the room text
    qint64 roomId = 0;
    qint64 householdId = 0;   // 0: the room has no current household
};

class RenovationScreen {
public:
    virtual ~RenovationScreen() = default;
    virtual void prepareForDashboard(const RenovationRequest& request) = 0;
};

struct LeaseRequest {
    QString roomTitle;        // the house number's display address followed by the room text
    qint64 householdId = 0;
};

class LeaseScreen {
public:
    virtual ~LeaseScreen() = default;
    virtual void prepareForDashboard(const LeaseRequest& request) = 0;
};
