// The meters (电表设置) of every office: per office and kind a tree of master meters and
// sub-meters (对应总表 the parent, 类型 the level). The one writer of the table.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace data::meters {

// One meter as the trees show it.
struct MeterNodeRow {
    QString number;      // 电表编号
    QString name;        // 器具名称
    int level = 0;       // 类型
    QString parent;      // 对应总表
    QString attribute;   // 属性
    bool inUse = false;  // 状态 not 0
};
// The meters of an office and kind, parents before their sub-meters (by level, then number).
std::vector<MeterNodeRow> MetersOfOfficeKind(Db& db, const QString& officeCode, const QString& kind);

struct MeterRecord {
    QString number;               // 电表编号, without trailing blanks
    QString officeCode;           // 管理处, written on insert only
    QString kind;                 // 种类, written on insert only
    int level = 1;                // 类型
    QString parent;               // 对应总表; empty for none
    QString name;                 // 器具名称; empty for Null
    QString model;                // 规格
    QString attribute;            // 属性, the attribute's 编号
    QString installed;            // 安装日期 "YYYY-MM-DD"; empty for Null
    QString started;              // 启用日期
    QString stopped;              // 停用日期
    QString stopReason;           // 停用原因
    bool inUse = true;            // 状态 1 / 0
    std::optional<Money> initial;         // 初始数
    std::optional<Money> offPeakInitial;  // 谷时初始数
    std::optional<Money> subsidy;         // 固定补贴数
    std::optional<Money> multiplier;      // 倍率
    bool timeOfUse = false;       // 分时电表
    int estimate = -1;            // 单价测算: 0, 1, 2, or -1 for none
    bool byConsumption = false;   // 按耗量
};
// The meter with that number, in any office and kind.
std::optional<MeterRecord> LoadMeter(Db& db, const QString& number);
bool MeterNumberExists(Db& db, const QString& number);

enum class MeterSaved {
    Saved,
    NumberTaken,    // an insert whose number another meter has
    ParentInOwnSubtree,   // re-parenting under the meter itself or one of its sub-meters
};
MeterSaved InsertMeter(Db& db, const MeterRecord& meter);
// Rewrites the meter's row. While re-parenting, its sub-meters at any depth shift by the change
// of its level, in the same transaction, read from the table at the time of the write.
MeterSaved UpdateMeter(Db& db, const MeterRecord& meter, bool reparenting);
// Gives the meter a new level and every meter below it, at any depth, the same change, so each
// stays one level below its parent; one transaction, reading the levels it changes.
void MoveMeterLevel(Db& db, const QString& number, int newLevel);
// The meters below the given one at any depth (a cycle in stored data ends the search).
QStringList SubMetersOf(Db& db, const QString& number);

enum class MeterDeleted { Deleted, HasSubMeters, InUse };
// Refused while sub-meters, links or readings name the meter.
MeterDeleted DeleteMeter(Db& db, const QString& number);

} // namespace data::meters
