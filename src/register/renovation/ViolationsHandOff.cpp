/*
 * Defines the shared ShowViolations function, which starts out empty.
 */
#include "register/renovation/ViolationsHandOff.h"

std::function<void(const ViolationsRequest&)> ShowViolations;
