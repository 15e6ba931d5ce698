// The rows of the room editor's standards frame as typed values. The grid is drawn from them, and
// the frame's saves and deletes take them, never the cells.
#pragma once
#include "data/reference/ChargeItems.h"
#include "platform/Money.h"
#include "register/RoomStandardsData.h"

#include <QString>
#include <array>
#include <optional>

// TZ_JE as this frame shows and takes it.
inline constexpr int kRoomStandardDecimals = 2;

struct RoomStandardDraft {
    std::optional<qint64> id;      // TZ_ID; none while the row is being added
    QString itemCode;              // TZ_LX; empty until an item is chosen
    QString itemEntry;             // the item as listed, "code name"
    QString accountName;
    QString accountCode;
    std::optional<Money> amount;   // TZ_JE; none while nothing is typed

    static RoomStandardDraft listed(const RoomStandardRow& stored);
    void chooseItem(const data::reference::ChargeItem& item);
    // The texts of the grid's columns, the first being the row's number.
    std::array<QString, 7> cells(int number) const;
};
