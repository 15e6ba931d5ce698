/*
 * Defines the hook, which starts out empty until something is assigned.
 */
#include "shell/StandardChangeHandOff.h"

std::function<void(const StandardChangeRequest&)> ShowStandardChange;
