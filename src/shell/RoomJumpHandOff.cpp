/*
 * Defines the shared hook, which holds no target at start.
 */
#include "shell/RoomJumpHandOff.h"

std::function<bool(const RoomJumpRequest&)> ShowRoomJump;
