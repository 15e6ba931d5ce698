// What the energy chart screens read: an office's meter tree of one kind with the households
// linked to each meter, the consumption per attribute under chosen meters in a month range, and
// the monthly consumption per attribute of one meter level in one year (both month screens).
// Read-only; every value reaches the database bound. Consumption is a reading's 耗量 plus its 谷时耗量, a Null counting
// as 0; the multiplier is not applied.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Db;

namespace energy {

// One row of the tree query: a meter with one of its household links (or none).
struct MeterTreeRow {
    QString number;                  // 电表编号
    std::optional<QString> name;     // 器具名称; none for Null
    int level = 0;                   // 类型
    QString master;                  // 对应总表
    bool inUse = false;              // 状态 not 0
    QString attributeName;           // 表具属性设置.属性
    bool householdAttribute = false; // 业户表 true
    bool linked = false;             // the row carries a household link
    QString householdLabel;          // building, room "室", name, "(迁出)"; parts that are Null left out
};
// The office's meters of the kind that have an attribute row, each once per household link of
// the office's buildings (ended links and moved-out households too), by level, number and link.
std::vector<MeterTreeRow> EnergyMeterTree(Db& db, const QString& officeCode, const QString& kind);

// The meter levels (类型) of the office and kind, ascending.
std::vector<int> MeterLevelsOf(Db& db, const QString& officeCode, const QString& kind);

struct EnergyShareQuery {
    QString officeCode;
    QString kind;
    QString fromMonth;     // "yyyymm", both bounds included, compared as text
    QString toMonth;
    QStringList meters;    // the chosen meters' numbers
    bool withLoadLoss = false;
};
struct AttributeConsumption {
    QString code;                     // 编号
    QString name;                     // 属性; empty for Null
    std::optional<bool> household;    // 业户表; none for Null
    Decimal consumption;
};
struct EnergyShareResult {
    // The chosen meters' own consumption; asked for with the load loss only.
    std::optional<Decimal> masterTotal;
    // The kind's attributes that the chosen meters' direct sub-meters consumed on, by code.
    std::vector<AttributeConsumption> attributes;
};
EnergyShareResult EnergyShares(Db& db, const EnergyShareQuery& query);

struct YearOnYearQuery {
    QString officeCode;
    QString kind;
    int level = 1;
    QStringList attributes;   // the chosen attribute codes
    int monthFrom = 1;        // the month numbers of the columns; the bounds are their two-digit forms
    int monthTo = 12;
    QString year;             // four digits
};
struct YearOnYearAttribute {
    QString code;
    QString name;             // empty for Null
    bool household = false;   // 业户表 neither Null nor 0
    std::array<Decimal, 12> months{};   // months 1 to 12; 0 outside the range
};
struct YearOnYearYear {
    // The largest monthly sum of any attribute of the kind and level (0 when none).
    Decimal largest;
    // One row per chosen code of the kind, by code as the database orders text.
    std::vector<YearOnYearAttribute> rows;
};
// Two statements: the largest monthly sum, then the chosen attributes' months.
YearOnYearYear YearOnYear(Db& db, const YearOnYearQuery& query);

// The month-on-month analysis is one year of the year-on-year statements: the largest monthly
// sum of the level, then the chosen attributes' months (zeros without readings).
using MonthOnMonthQuery = YearOnYearQuery;
using MonthOnMonthResult = YearOnYearYear;
MonthOnMonthResult MonthOnMonth(Db& db, const MonthOnMonthQuery& query);

// "01" … "12" for 1 … 12; other numbers as two digits at least.
QString TwoDigitMonth(int month);

} // namespace energy
