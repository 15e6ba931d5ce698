// The arrears reminders' list: per household and charge item (by display name) of one office, the
// unpaid receivables up to a month, and the item tree of the current items' display names.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace service {

// One group of unpaid receivables; null texts read as empty.
struct ArrearsRow {
    QString address;                // building address text, 室 and "室"
    QString name;                   // 业主表.姓名
    QString firstMonth;             // earliest ZJ_CNY
    QString lastMonth;              // latest ZJ_CNY
    QString item;                   // SETUPSFXM.显示名称
    std::optional<Money> amount;    // sum of ZJ_JE; none when every amount is Null
    QString mobile;                 // 业主表.移动电话
};

// The unpaid, unsettled receivables of the items named (ended items too) of months up to `month`
// (yyyymm) in the office's buildings, households of every state, one row per address, room, name,
// floor area, item and mobile number, ordered by address, room, name, area, item and mobile. One
// statement; every value bound.
std::vector<ArrearsRow> ArrearsRows(Db& db, const QString& officeCode, const QString& month, const QStringList& itemNames);

// The list's eight columns for row `number`: number, the empty tick cell, address, name, item,
// "first-last" (empty without a month), amount as "#0.00" (empty when none), mobile number.
QStringList ArrearsCells(const ArrearsRow& row, int number);

// The categories of the current items in order, each with its items' display names in order; an
// item without a display name is left out.
struct ArrearsItemCategory {
    QString category;
    QStringList names;
};
std::vector<ArrearsItemCategory> ArrearsItemCategories(Db& db);

} // namespace service
