// The standards summary: for every room of the chosen estates, its current household and the sum
// of that household's current standard amounts per chosen item. Item names never reach the SQL
// text: the item codes are bound and the columns carry the program's own aliases.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Money;
class Db;

struct SummaryItem {
    QString code;   // DH
    QString name;   // XM
};

struct SummaryCategory {
    QString name;                     // 收费类别
    std::vector<SummaryItem> items;   // by length of DH, then DH
};
// The categories of the items still in use, in ascending order, each with its items.
std::vector<SummaryCategory> SummaryItemTree(Db& db);

struct SummaryRow {
    QString officeCode;      // GYD_DH
    QString officeName;      // GYD_Name
    QString address;         // the building's address parts, then 室 and 字
    QString householdName;   // 姓名
    QString phone;           // 移动电话
    QString area;            // 建筑面积 as plain decimal text
    QString nature;          // FWXZ_XZ
    QString moveIn;          // 进户日期
    QString chargingStart;   // 开始收费日期
    std::vector<std::optional<Money>> amounts;   // per item, in the order asked; none without a row
};
// One row per room (rooms alike in every shown column share a row), by estate code, address and
// room; current rows only (Histroy 0).
std::vector<SummaryRow> StandardsSummary(Db& db, const QStringList& officeCodes, const std::vector<SummaryItem>& items);
