/*
 * Holds one charge standard of a room while it is edited: filled from a stored row, changed by
 * choosing an item, and shown as seven grid texts.
 */
#include "register/RoomStandardRows.h"

RoomStandardDraft RoomStandardDraft::listed(const RoomStandardRow& stored)
{
    return {stored.TZ_ID, stored.itemCode, stored.itemCode + u' ' + stored.itemName, stored.accountName,
            stored.accountCode, stored.amount};
}

void RoomStandardDraft::chooseItem(const data::reference::ChargeItem& item)
{
    // The four item fields change together; the amount and the id are kept.
    itemCode = item.code;
    itemEntry = item.entry();
    accountName = item.accountName.value_or(QString());
    accountCode = item.account;
}

std::array<QString, 7> RoomStandardDraft::cells(int number) const
{
    // The order is that of the grid's columns. A missing amount or id gives an empty cell, not a
    // zero.
    return {QString::number(number),
            itemEntry,
            amount ? amount->format(kRoomStandardDecimals) : QString(),
            accountName,
            accountCode,
            itemCode,
            id ? QString::number(*id) : QString()};
}
