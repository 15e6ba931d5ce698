/*
 * Gives the hook its one definition, empty until assigned.
 */
#include "shell/ReceivableSplitHandOff.h"

std::function<void(const ReceivableSplitRequest&)> ShowReceivableSplit;
