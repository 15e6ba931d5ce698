// Households (业主表) as the household screens keep them; the one writer of 业主表.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class Db;

namespace data::registry {

// The particulars and bank account of a household, as typed on the household panel. Texts are
// kept as typed; an empty text stands for NULL.
struct HouseholdRecord {
    QString name;               // 姓名
    QString fixedPhone;         // 固定电话
    QString mobilePhone;        // 移动电话
    QString idCard;             // 身份证
    QString purchaseDate;       // 购房日期
    QString handoverDate;       // 交房日期
    QString moveInDate;         // 进户日期
    QString chargingStartDate;  // 开始收费日期
    QString employer;           // 工作单位
    QString residence;          // 户籍所在地
    QString remark;             // 备注
    QString bank;               // 银行
    QString account;            // 账号
    QString accountName;        // 账户名
    QString province;           // 所在省
    QString city;               // 所在市
    bool smsAllowed = false;    // 短信
    QString contact;            // 联系方式: read here; written by a move-in's document and a rename
};

// A room's current household (说明 "新进户") as the household screen shows it.
struct CurrentHousehold {
    qint64 ZH_ID = 0;
    HouseholdRecord record;
    bool movedIn = false;       // 进户日期 is set
    bool hasStandards = false;  // the household has current charge standards (WYDJ, Histroy 0)
};

// The room's current household; the one with the smallest ZH_ID when a room has several.
std::optional<CurrentHousehold> CurrentHouseholdOfRoom(Db& db, qint64 roomId);

// Moves a household into a vacant room (说明 "新进户") and returns its ZH_ID. The room is read
// again in the same batch: nothing is stored, and nullopt returned, when it has meanwhile got a
// current household. The name is stored as typed.
std::optional<qint64> MoveInHousehold(Db& db, qint64 roomId, const HouseholdRecord& household);
// What a move-in recorded as a change also stores on the household; empty texts are NULL.
struct MoveInDocument {
    QString documentNo;   // 签报文号
    QString changeDate;   // 变更日期
    QString contact;      // 联系方式
};
// The same move-in with its document, inside the caller's transaction when there is one.
std::optional<qint64> MoveInHousehold(Db& db, qint64 roomId, const HouseholdRecord& household,
                                      const MoveInDocument& document);

// What a rename writes on the household; empty texts are NULL, the name is stored as typed.
struct HouseholdRename {
    QString name;          // 姓名
    QString contact;       // 联系方式
    QString employer;      // 工作单位
    std::optional<QString> purchaseDate;   // 购房日期; none leaves it
    QString idCard;        // 身份证
    QString operatorId;    // CZY_ID
    QDateTime at;          // UpdateDate, and the time of the stamp
    std::optional<QString> remark;   // 备注; none writes the stamp CR LF "更名处理 " and the time
};
// Renames a household: the columns above, UpdateDate and CZY_ID. Its room, state and move-in and
// charging dates stay. False when the household no longer exists.
bool RenameHousehold(Db& db, qint64 householdId, const HouseholdRename& rename);
// The let flag: 出租 1 with the date, or 0 with 出租日期 NULL. False when the household is gone.
bool SetLetting(Db& db, qint64 householdId, bool letting, const QString& date);
// 姓名, 出租 and 出租日期 of a household; nullopt when it no longer exists.
struct HouseholdLetting {
    QString name;
    bool letting = false;
    QString date;   // 出租日期; empty when NULL
};
std::optional<HouseholdLetting> LettingOfHousehold(Db& db, qint64 householdId);
// What a correction writes besides the particulars and 短信; the room and state always stay.
struct HouseholdCorrection {
    bool name = false;        // 姓名: the household screen leaves renaming to the change processing
    bool bankAccount = true;  // 银行, 账号, 账户名, 所在省, 所在市
};
// Corrects a household. False when the household no longer exists.
bool CorrectHousehold(Db& db, qint64 householdId, const HouseholdRecord& household, HouseholdCorrection columns = {});
// A placeholder household of a new room: only 姓名 (as given, an empty text stays empty) and S_ID;
// its state and dates stay as the table leaves them. Returns its ZH_ID.
qint64 AddPlaceholderHousehold(Db& db, qint64 roomId, const QString& name);

// Any household, current or moved out; nullopt when it no longer exists.
std::optional<HouseholdRecord> HouseholdById(Db& db, qint64 householdId);

// 结账 of a household: nullopt when the household or its 结账 is not there.
std::optional<int> HouseholdSettlement(Db& db, qint64 householdId);
// Marks the household settled (结账 1), so that it may move out.
void MarkHouseholdSettled(Db& db, qint64 householdId);
// What a move-out wrote. A move-out on an earlier day than the household's 进户日期 (read under
// the row's lock) writes nothing: BeforeMoveIn, with that 进户日期 as "yyyy-MM-dd".
struct MoveOutResult {
    enum Kind { Done, NotCurrent, BeforeMoveIn } kind = Done;
    QString moveInDate{};   // BeforeMoveIn only
};
// Turns the household into history: 说明 "迁出", the move-out date ("yyyy-MM-dd"), the reason as
// 备注 (NULL when empty) and today as the day of recording. Done or BeforeMoveIn.
MoveOutResult MoveOutHousehold(Db& db, qint64 householdId, const QString& moveOutDate, const QString& reason);

// A current household found by the household search.
struct HouseholdHit {
    qint64 S_ID = 0;
    qint64 L_ID = 0;
    QString address;   // the house number's name, 室 and "室"
    QString name, contact, employer, purchaseDate, idCard, moveInDate, chargingStartDate, plate, remark;
};
// The office's current households whose name, fixed phone, mobile phone or identity card holds
// the given text (an empty text takes no part; the texts are LIKE patterns within %…%), by
// house number and room. Empty when no text is given.
std::vector<HouseholdHit> SearchHouseholds(Db& db, const QString& officeCode, const QString& name,
                                           const QString& fixedPhone, const QString& mobilePhone, const QString& idCard);

// One household a room has had, current or moved out.
struct HouseholdHistoryEntry {
    QString recordedOut;   // 迁出注记日期; empty while current
    bool current = false;  // 迁出注记日期 is Null
    QString name, residence, mobilePhone, fixedPhone, employer, purchaseDate, moveInDate, chargingStartDate,
        moveOutDate, remark;
};
// Every household of the room, those without 进户日期 first, then by 进户日期.
std::vector<HouseholdHistoryEntry> HouseholdsOfRoom(Db& db, qint64 roomId);

} // namespace data::registry

namespace data::registry {

// The collection date of a household's older move-in fee (zh_skrq) as a listing read it and as the
// clerk set it.
struct MoveInFeeDate {
    qint64 householdId = 0;             // ZH_ID
    std::optional<QDate> readPaidOn;    // zh_skrq as listed; none when it was Null
    std::optional<QDate> paidOn;        // the new zh_skrq; none writes Null
};
// One transaction: each household whose zh_skrq is still the one read gets the new date, the
// operator (CZY_ID), interacted 0 and Updatedate today. Returns the households left because their
// date was changed meanwhile (or they are gone), in the rows' order.
std::vector<qint64> SetMoveInFeeDates(Db& db, const std::vector<MoveInFeeDate>& rows, const QString& operatorId,
                                      const QDate& today);

// A renovation registered on `date`: 装修日期 = date, 装修结束日期 Null (the room shows as under
// renovation). Part of the caller's transaction.
void MarkRenovationStarted(Db& db, qint64 householdId, const QString& date);
// The household's renovation finished on `date` (装修结束日期).
void MarkRenovationFinished(Db& db, qint64 householdId, const QString& date);

} // namespace data::registry

namespace data::registry {

// A public-rental tenant's card: the household columns the tenant screen writes. Texts as typed,
// an empty text written as NULL; dates "YYYY-MM-DD"; readings plain decimal text.
struct TenantCard {
    QString name;               // 姓名, stored as typed
    QString fixedPhone;         // 固定电话
    QString mobilePhone;        // 移动电话
    QString idCard;             // 身份证
    QString applicationDate;    // 购房日期: the rental application
    QString approvalDate;       // 交房日期: its approval
    QString moveInDate;         // 进户日期
    QString chargingStartDate;  // 开始收费日期
    QString employer;           // 工作单位
    QString residence;          // 户籍所在地
    QString findings;           // 入住验收情况
    QString inspectionDate;     // 入住验收日期
    QString inspector;          // 入住验收人
    QString flatReading;        // 入住平段
    QString offPeakReading;     // 入住谷段
    QString waterReading;       // 入住水表
    QString gasReading;         // 入住燃气表
    QString formNumber;         // 入住验收单编号
    bool tenantSigned = false;  // 入住承租人签字
    bool smsAllowed = false;    // 短信
};

// The move-out of a tenant with its inspection.
struct TenantMoveOut {
    QString moveOutDate;        // 退户日期
    QString inspectionDate;     // 退租验收日期
    QString flatReading;        // 退租平段 … plain decimal text
    QString offPeakReading;     // 退租谷段
    QString waterReading;       // 退租水表
    QString gasReading;         // 退租燃气表
    QString findings;           // 退租验收情况: an empty text stays empty, not NULL
    QString formNumber;         // 退租验收单编号
    QString inspector;          // 退租验收人
    QString remark;             // 备注: NULL when empty
    bool tenantSigned = false;  // 退租承租人签字
};

struct Tenant {
    qint64 ZH_ID = 0;
    qint64 S_ID = 0;
    bool current = false;       // 说明 "新进户"
    bool movedOut = false;      // 退户日期 is set
    TenantCard card;
    TenantMoveOut moveOut;
};
// Any household as a tenant; nullopt when it no longer exists.
std::optional<Tenant> TenantOf(Db& db, qint64 householdId);

// Registers a tenant as the room's new current household (说明 "新进户") and returns its ZH_ID.
// The room's row is locked and the room read again in the same transaction: nullopt, with nothing
// stored, when it has a current household by then.
std::optional<qint64> RegisterTenant(Db& db, qint64 roomId, const TenantCard& card, const QString& operatorId,
                                     const QDateTime& at);
// Writes the card into the household's row; 说明 and S_ID stay. False when it no longer exists.
bool SaveTenantCard(Db& db, qint64 householdId, const TenantCard& card, const QString& operatorId,
                    const QDateTime& at);
// Records the move-out (说明 "迁出", 迁出注记日期 the day of `at`) while the household is still
// current; NotCurrent, with nothing written, when it has moved out already or is gone.
MoveOutResult MoveOutTenant(Db& db, qint64 householdId, const TenantMoveOut& moveOut, const QString& operatorId,
                            const QDateTime& at);

// One household a room has had, as the tenant screen lists it.
struct RoomTenant {
    qint64 ZH_ID = 0;
    QString state;              // 说明
    QString name;               // 姓名
    QString moveInDate;         // 进户日期
    QString moveOutDate;        // 退户日期
};
// Every household of the room, by ZH_ID.
std::vector<RoomTenant> TenantsOfRoom(Db& db, qint64 roomId);

// The house nature (室表.房屋性质) and office (楼表.管理处) of each household's room, as the
// receivables made for it carry them; a household without a room or building is left out.
struct HouseholdPlace {
    QString nature;
    QString office;
};
QHash<qint64, HouseholdPlace> PlacesOfHouseholds(Db& db, const std::vector<qint64>& householdIds);

} // namespace data::registry
