// Move-in charge lists (进户收费清单) and their items (进户收费清单明细): the one writer of both
// tables. An item belongs to the list whose code it carries; deleting a list leaves its items.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace movein {

struct MoveInList {
    qint64 id = 0;            // ID
    QString officeCode;       // 管理处
    QString code;             // 代号, as typed
    QString name;             // 名称, as typed

    // The "代号 名称" text of list choices.
    QString entry() const { return code + u' ' + name; }
};

struct MoveInListItem {
    qint64 id = 0;                          // ID
    QString listCode;                       // 代号 of its list
    QString itemCode;                       // 项目编号
    QString itemName;                       // 项目名称
    QString accountName;                    // 对应科目
    QString accountCode;                    // 对应科目编号
    std::optional<Money> amount;            // 金额: the fixed amount or the unit price; none when Null
    bool byArea = false;                    // 按面积
    bool byQuantity = false;                // 按数量
    std::optional<Decimal> defaultQuantity; // 默认数量; none when Null
    QString receiptKind;                    // 票据类型

    // The "项目编号 项目名称" text of item choices.
    QString entry() const { return itemCode + u' ' + itemName; }
};

// The office's lists, by code.
std::vector<MoveInList> MoveInListsOf(Db& db, const QString& officeCode);
// Whether a list of any office has this code.
bool MoveInListCodeTaken(Db& db, const QString& code);
// The new list's ID, or none when the code is taken by a list of any office (also when another
// workstation took it between the check and the insert).
std::optional<qint64> AddMoveInList(Db& db, const MoveInList& list);
// Deletes the list row only: its items stay under the code.
void DeleteMoveInList(Db& db, qint64 id);

// The items filed under the list code, in the order they were added.
std::vector<MoveInListItem> MoveInListItems(Db& db, const QString& listCode);
// The new item's ID.
qint64 AddMoveInListItem(Db& db, const MoveInListItem& item);
// Rewrites the item of item.id (its list code stays); false when it is gone.
bool SaveMoveInListItem(Db& db, const MoveInListItem& item);
void DeleteMoveInListItem(Db& db, qint64 id);

} // namespace movein
