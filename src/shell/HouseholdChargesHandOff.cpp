/*
 * Defines both household hooks, empty at start; test before calling.
 */
#include "shell/HouseholdChargesHandOff.h"

std::function<void(const HouseholdStandardsRequest&)> ShowHouseholdStandards;
std::function<void(const MoveInChargesRequest&)> ShowMoveInCharges;
