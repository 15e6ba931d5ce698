// The household change history of the rooms (业主信息变更); the one writer of 业主信息变更. A
// rename and a new household are written together with their household row, in one transaction.
#pragma once
#include "data/register/HouseholdData.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Db;

// A change row's entry texts; empty texts are stored as NULL, others as given. Dates are
// "YYYY-MM-DD" (StoredDate).
struct HouseholdChangeRecord {
    QString documentNo;         // 签报文号
    QString changeDate;         // 变更日期
    QString kind;               // 说明
    QString name;               // 姓名
    QString purchaseDate;       // 购房日期
    QString moveInDate;         // 进户日期
    QString chargingStartDate;  // 开始收费日期
    QString contact;            // 联系方式
    QString employer;           // 工作单位
    QString idCard;             // 身份证
    QString remark;             // 备注
};

// A stored change row; NULL texts read as empty.
struct HouseholdChange {
    qint64 ID = 0;
    qint64 S_ID = 0;
    std::optional<qint64> ZH_ID;
    HouseholdChangeRecord record;
    QString plate;              // 车牌号
};

// A typed date as it is stored: "YYYY-MM-DD"; empty for an empty text or one that is no date.
QString StoredDate(const QString& typed);

// The room's rows by 变更日期 (then ID).
std::vector<HouseholdChange> ChangesOfRoom(Db& db, qint64 roomId);
// The household's rows by 变更日期 (then ID).
std::vector<HouseholdChange> ChangesOfHousehold(Db& db, qint64 householdId);
std::optional<HouseholdChange> ChangeById(Db& db, qint64 changeId);

// Inserts a row for the room (and household, when given); returns its ID.
qint64 AddChange(Db& db, qint64 roomId, std::optional<qint64> householdId, const HouseholdChangeRecord& record);
// Rewrites the eleven entry columns; the room and household stay. False when the row is gone.
bool CorrectChange(Db& db, qint64 changeId, const HouseholdChangeRecord& record);
void DeleteChange(Db& db, qint64 changeId);
// Every change row of the room.
void DeleteChangesOfRoom(Db& db, qint64 roomId);

// A rename: the household's update and its change row (with household and room), in one
// transaction. nullopt, and nothing stored, when the household no longer exists.
std::optional<qint64> RecordRename(Db& db, qint64 roomId, qint64 householdId, const HouseholdChangeRecord& record,
                                   const data::registry::HouseholdRename& rename);
// What the change dialog's rename writes on the household: the entry's name, contact, employer,
// purchase date and identity card, and the stamp in 备注.
data::registry::HouseholdRename RenameFromEntry(const HouseholdChangeRecord& record, const QString& operatorId,
                                                const QDateTime& at);
// A listed row saved again by the stand-alone rename screen: 变更日期, 姓名, 联系方式, 工作单位, 身份证,
// 备注 and the household; 说明 becomes "更名" except on a "新进户" or "迁出" row. False when gone.
bool RewriteRenameRow(Db& db, qint64 changeId, qint64 householdId, const HouseholdChangeRecord& record);

// A new household of a vacant room ("新进户" in 业主表 whatever the row's 说明) and its change row,
// in one transaction. nullopt, and nothing stored, when the room has a current household.
struct NewHousehold {
    qint64 ZH_ID = 0;
    qint64 changeId = 0;
};
std::optional<NewHousehold> RecordNewHousehold(Db& db, qint64 roomId, const HouseholdChangeRecord& record);
