// What the older room entry hands to the house-nature, household and ownership-change screens:
// the area that builds them installs the function that opens one of them on a room. While it is
// empty the jumps open nothing.
#pragma once
#include <QString>
#include <functional>

enum class RoomJumpTarget { HouseNature, Households, OwnershipChanges };

struct RoomJumpRequest {
    RoomJumpTarget screen = RoomJumpTarget::HouseNature;
    QString officeCode;   // the target's office list chooses the office by this code
    qint64 L_ID = 0;
    qint64 S_ID = 0;
};

// Opens (or brings forward) the target screen and shows the room; false when the office, the
// building or the room is not in the target's lists.
extern std::function<bool(const RoomJumpRequest&)> ShowRoomJump;
