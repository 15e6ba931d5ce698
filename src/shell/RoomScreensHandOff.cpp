/*
 * Defines two independent hooks; installing one leaves the other empty.
 */
#include "shell/RoomScreensHandOff.h"

std::function<void(const RenovationRequest&)> ShowRenovation;
std::function<void(const LeaseRequest&)> ShowLease;
