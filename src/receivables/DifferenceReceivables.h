// The months whose billed receivables of one item differ from the household's standard in force,
// for chosen households and a month range, and the office's households to choose them from. The
// search runs as sets: the households' standards in one query, their billed sums in another.
#pragma once
#include "data/receivables/DifferenceWrites.h"

#include <QString>
#include <QStringList>
#include <vector>

class Db;

// A current household ("新进户") of the office with its room and building.
struct DifferenceHousehold {
    qint64 buildingId = 0;             // 楼表.L_ID
    QStringList addressParts;          // 地址1, 字1 … 地址4, 字4, Null read as empty
    QString room;                      // 室表.室
    QString roomWord;                  // 室表.字
    qint64 householdId = 0;            // 业主表.ZH_ID
    QString name;                      // 业主表.姓名
};
// By the building's address parts (each by length, then text), L_ID, then 室 by length and text, S_ID.
std::vector<DifferenceHousehold> DifferenceHouseholdsOfOffice(Db& db, const QString& officeCode);

struct DifferenceSearch {
    QString office;                    // GYD_DH
    std::vector<qint64> households;    // ZH_IDs, in the order to list them
    QString item;                      // the item code
    QString firstMonth;                // "yyyymm"
    QString lastMonth;                 // "yyyymm"; before firstMonth walks no month
};

// A listed month: the standard in force is not 0 and differs from the billed sum.
struct DifferenceRow : data::receivables::DifferenceReceivable {
    QStringList addressParts;          // of the household's building
    QString room;                      // 室
    QString roomWord;                  // 字 of the room
    QString name;                      // 姓名
};

// The households in the order given, each with its months ascending. A month without any row
// of the item with an amount is not listed; the standard in force is the household's WYDJ row of
// the item (superseded ones count) with the latest start not after the month, of equal starts
// the higher ID, 0 when none.
std::vector<DifferenceRow> SearchDifferences(Db& db, const DifferenceSearch& search);
