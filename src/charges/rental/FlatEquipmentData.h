// The equipment and furniture inside a tenant's flat (业主套内设备清单): the one writer of the
// table. Every write takes the household's lock (its 业主表 row), so saves, returns, exchanges and
// bulk applications of one household never interleave.
#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace rental {

inline const QString kStandardForm = QStringLiteral("标配");
inline const QString kRentalForm = QStringLiteral("租赁");

// One row of the list. Texts empty for NULL; the quantity and repair count as plain decimal text.
struct FlatEquipmentItem {
    qint64 id = 0;            // ID; 0 for a row not stored yet
    qint64 householdId = 0;   // ZH_ID
    QString category;         // 类别
    QString number;           // 编号
    QString name;             // 名称
    QString model;            // 规格型号
    QString unit;             // 单位
    QString quantity;         // 数量
    QString form;             // 形式: "标配" or "租赁"
    QString startDate;        // 开始日期
    QString endDate;          // 终止日期; empty while the item is in the flat
    QString inspector;        // 验收人
    QString user;             // 使用人
    QString owner;            // 产权人
    QString maintainer;       // 维修单位
    QString repairs;          // 维修次数
    QString remark;           // 备注
};

// The household's rows, ended ones included, by 形式, 类别, 名称, 开始日期, then ID.
std::vector<FlatEquipmentItem> FlatEquipmentOf(Db& db, qint64 householdId);
// The household's items still in the flat (终止日期 NULL), in the same order.
std::vector<FlatEquipmentItem> CurrentEquipmentOf(Db& db, qint64 householdId);

// A stored row whose 数量, 备注 and 编号 were edited.
struct EditedEquipment {
    qint64 id = 0;
    QString quantity;
    QString remark;
    QString number;
};
struct EquipmentSave {
    qint64 householdId = 0;
    std::vector<FlatEquipmentItem> newRows;   // inserted with 开始日期 `today`
    std::vector<EditedEquipment> edited;
    std::vector<qint64> removedStandardIds;   // stored "标配" rows a repeated standard configuration replaced
    QDate today;
};
struct SavedEquipment {
    std::vector<qint64> newIds;   // in the order of newRows
    QString startDate;            // the 开始日期 the new rows got
};
// One transaction under the household's lock: the new rows, the edits and the deletions all land
// or none does (the failure is thrown).
SavedEquipment SaveFlatEquipment(Db& db, const EquipmentSave& save);

// Deletes one row of the household unless it is "标配"; false (nothing deleted) for a standard row.
// A row already gone counts as deleted.
bool DeleteFlatEquipment(Db& db, qint64 householdId, qint64 itemId);

// Ends a current item: 终止日期 and 备注. False, with nothing written, when the item has been
// ended meanwhile (or is gone).
bool ReturnFlatEquipment(Db& db, qint64 householdId, qint64 itemId, const QString& date, const QString& remark);
// Ends a current item with the remark and inserts its replacement (the same item with the new
// number, 开始日期 `today`, no remark) in one transaction; returns the replacement's ID, or
// nullopt with nothing written when the item has been ended meanwhile (or is gone).
std::optional<qint64> ExchangeFlatEquipment(Db& db, qint64 householdId, qint64 itemId, const QString& date,
                                            const QString& remark, const QString& newNumber, const QDate& today);

// A ticked room of the bulk application and the current household its node shows (0: vacant).
struct ShownRoom {
    qint64 roomId = 0;
    qint64 householdId = 0;
};
// Gives every shown household the configuration's items as its standard rows, in one transaction:
// the households are locked in ascending ZH_ID, each room's current household is read again, and
// when every room still has the household its node shows, each household's current standard rows
// (形式 "标配", 终止日期 NULL) are replaced by the items as "标配" rows with 开始日期 `today`; rented and ended rows
// stay. A vacant room gets nothing. Returns the rooms whose current household has changed, in the
// given order; nothing is written then. A failure is thrown and writes nothing.
std::vector<qint64> ApplyConfiguration(Db& db, const std::vector<FlatEquipmentItem>& items,
                                       const std::vector<ShownRoom>& rooms, const QDate& today);

} // namespace rental
