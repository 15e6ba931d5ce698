// What the renovation registration hands to the violations screen. The violations screen installs
// the function when it is built; while it is empty the registration's "违章处理" stays disabled.
#pragma once
#include <QtGlobal>
#include <functional>

struct ViolationsRequest {
    qint64 registrationId = 0;   // 0: the household has no registration
    qint64 householdId = 0;
};

// Shows the violations screen modally.
extern std::function<void(const ViolationsRequest&)> ShowViolations;
