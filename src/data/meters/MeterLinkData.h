// The household meter links (单元表具设置): which meter bills which household, from which month
// and readings, for which charge item, by which method and with which terms. A link is current
// while its 终止日期 is empty. The one writer of the table.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::meters {

// One meter of the link screen's tree, with its current link when the household lives in one of
// the office's buildings.
struct LinkedMeterRow {
    QString number;
    QString name;
    int level = 0;
    QString parent;
    bool inUse = false;
    qint64 household = 0;   // ZH_ID of the current link; 0 for none
    QString linkText;       // building address, room "室", name, "(迁出)" for a moved-out household
};
// A linked household as the meter trees show it: building address, room with "室", name, and
// "(迁出)" for a moved-out household; a Null room adds nothing. From its parts read by the caller:
// the building's name (see HouseNumberName), 室 (none for Null), 姓名 and 说明.
QString LinkedHouseholdLabel(const QString& building, const std::optional<QString>& room, const QString& name,
                             const QString& remark);

// One query: the meters of an office and kind by level and number; a meter with two current
// links appears once, with the link of the lowest 设置ID.
std::vector<LinkedMeterRow> LinkedMetersOfOfficeKind(Db& db, const QString& officeCode, const QString& kind);

struct RoomHouseholdRow {
    qint64 S_ID = 0;
    qint64 L_ID = 0;
    QString text;           // 室, 字 and the current household's name
    qint64 household = 0;   // 0 when the room has no current household
};
// One query: every room of the office's buildings by building, then by the length of 室 and 室,
// each once, with its current household (the lowest ZH_ID when a room has two).
std::vector<RoomHouseholdRow> RoomsWithCurrentHouseholds(Db& db, const QString& officeCode);

struct MeterLinkRecord {
    qint64 household = 0;           // ZH_ID, written on insert only
    QString meter;                  // 表具编号
    QString kind;                   // 表具种类
    QString attributeNumber;        // 表具属性编号, written on insert only
    QString item;                   // 项目ID
    int method = -1;                // 处理流程
    Money price;                    // 固定单价
    bool subsidyByConsumption = false;   // 固定补贴
    Money subsidy;                  // 固定补贴金额
    bool surcharge = false;         // 收附加费
    Money surchargeRate;            // 附加费费率
    QString surchargeItem;          // 附加费项目ID; empty for Null
    Money multiplier;               // 倍率
    QString startMonth;             // 起始年月, as typed
    Money initial;                  // 起始抄见数
    Money offPeakInitial;           // 谷时起始抄见数
    QString endDate;                // 终止日期 "YYYY-MM-DD"; empty while current
    QString remark;                 // 备注
};

// A stored link with its attribute (a link whose attribute number names no attribute is none).
struct ShownLink {
    MeterLinkRecord link;
    QString attributeName;
    bool household = false;
    bool priceNull = true, subsidyNull = true, rateNull = true, multiplierNull = true;
};
std::optional<ShownLink> LoadLink(Db& db, qint64 household, const QString& kind, const QString& meter);

// A meter in use (no 停用日期) of the kind, with its attribute.
struct LinkableMeter {
    QString attributeNumber;   // empty when the meter has no attribute row
    QString attributeName;
    std::optional<bool> household;   // 业户表; empty when the attribute is missing or Null
    QString initial, offPeakInitial; // plain numbers
};
std::optional<LinkableMeter> LoadLinkableMeter(Db& db, const QString& kind, const QString& meter);

enum class LinkSaved { Inserted, Updated, MeterHeldByAnother };
// One transaction: the pair's row is rewritten, or added when there is none. Refused while
// another household holds a current link to the meter.
LinkSaved SaveMeterLink(Db& db, const MeterLinkRecord& link);
void EndMeterLink(Db& db, qint64 household, const QString& meter, const QString& endDate);
enum class LinkDeleted { Deleted, HasReadings };
// Every row of the pair, ended ones too; refused while a reading carries one of their 设置ID.
LinkDeleted DeleteMeterLink(Db& db, qint64 household, const QString& meter);

// A link is in force in month M ("yyyymm") when it started no later than M and has no end date
// or ends in a month after M.
bool LinkInForce(const QString& startMonth, const QString& endDate, const QString& month);
// LinkInForce as a condition on 单元表具设置 under `alias`, binding the month twice.
QString LinkInForceCondition(const QString& alias);
// The 设置ID of the links of a kind in force in a month.
std::vector<qint64> LinksInForce(Db& db, const QString& kind, const QString& month);

// ---- A master meter's contract fee spread over its households by floor area

struct LinkFloorArea {
    qint64 link = 0;                 // 设置ID
    std::optional<Decimal> area;     // 建筑面积 of the household's room; none for Null
};
struct MasterFloorArea {
    std::vector<LinkFloorArea> links;
    std::optional<Decimal> total;    // the areas summed; none when no link has one
};
// One statement: the links in force in the month whose meter is a direct sub-meter of `master`
// (its 对应总表), of households of any state that have a room; a room counts once per link.
MasterFloorArea MasterLinkedFloorArea(Db& db, const QString& master, const QString& month);
// Sets 固定补贴金额 of each link (Null for none), in the caller's transaction.
void SetAreaSubsidies(Db& db, const std::vector<std::pair<qint64, std::optional<Money>>>& subsidies);

// The 备注 of each of these links that exists; a Null remark is an invalid QVariant.
QHash<qint64, QVariant> LinkRemarks(Db& db, const std::vector<qint64>& links);

} // namespace data::meters
