// Apartment allocation records: per kind a header table of numbered records and a detail table
// of their lines, whose one writer this is. A kind descriptor names the tables and columns, so the
// records of every allocation kind go through the same functions.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace allocation {

struct AllocationKind {
    QString headerTable;
    QString detailTable;
    QString prefix;            // of 编号: "DT", "SB", "ZM"
    QString basisColumn;       // 分摊面积 or 分摊户数
    bool basisIsCount = false; // 分摊户数 holds a whole number
    bool segments = false;     // the detail table has 段号 and 分摊系数
    QString noteWord;          // of the receivables' remark: "[<word>分摊：金额12.35]"
    // Where the estate kind's columns differ from the others'.
    QString quantityColumn = QStringLiteral("总电量");
    QString priceColumn = QStringLiteral("电价");
    QString lineQuantityColumn = QStringLiteral("分摊电量");
    bool buildings = true;     // the header has 地址 and L_ID
    // The header's 类别 is the remark's word and each line's 性质 the nature of its new receivable.
    bool categoryAndNature = false;
};
const AllocationKind& ElevatorAllocation();
const AllocationKind& PumpAllocation();
const AllocationKind& LightingAllocation();
// The shop kinds: elevator, public water (kept in the electricity columns) and public lighting.
const AllocationKind& ShopElevatorAllocation();
const AllocationKind& ShopWaterAllocation();
const AllocationKind& ShopLightingAllocation();
// The estate public energy kind.
const AllocationKind& EstateAllocation();

struct AllocationHeader {
    QString number;            // 编号; set by SaveAllocation
    QString office;            // 管理处
    qint64 serial = 0;         // 流水号; set by SaveAllocation
    QString buildings;         // 地址: the buildings' names joined by ","
    QString buildingIds;       // L_ID: their ids joined by ","
    QString month;             // 年月 "yyyymm"
    QString category;          // 类别 (estate)
    Money total;               // 总金额
    Decimal consumption;       // 总电量
    Money price;               // 电价
    QString date;              // 分摊日期 "yyyy-MM-dd"
    QString author;            // 分摊人
    QString precision;         // 精度 "元", "角", "分"
    Decimal basis;             // 分摊面积 or 分摊户数
    bool billed = false;       // 应收生成
};

struct AllocationLine {
    qint64 id = 0;                          // ID; set when read back
    QString room;                           // 室
    QString householdName;                  // 住户姓名
    QString nature;                         // 性质 (estate)
    QString natureName;                     // its FWXZK.FWXZ_XZ, read; empty when the code left FWXZK
    std::optional<Decimal> area;            // 面积
    QString segment;                        // 段号 (segment kinds)
    std::optional<Decimal> coefficient;     // 分摊系数 (segment kinds)
    Decimal consumption;                    // 分摊电量
    Money price;                            // 电价
    Money amount;                           // 分摊金额
    QString item;                           // 项目: "code name"
    QString account;                        // 科目
    qint64 roomId = 0;                      // S_ID
    std::optional<qint64> householdId;      // ZH_ID
    std::optional<qint64> receivableId;     // ZJ_ID
};

struct AllocationEntry {
    QString number;
    QString office;
    QString buildings;
    QString month;
};
// The office's records whose month begins with `year`, in the order the database returns them.
std::vector<AllocationEntry> AllocationsOfYear(Db& db, const AllocationKind& kind, const QString& office,
                                               const QString& year);
std::optional<AllocationHeader> ReadAllocation(Db& db, const AllocationKind& kind, const QString& number);
// The record's lines by the length of 室, then 室 (estate: each with its nature's name).
std::vector<AllocationLine> AllocationLines(Db& db, const AllocationKind& kind, const QString& number);

// The record number of a serial: prefix, office, "-", month, "-", the serial in at least eight digits.
QString AllocationNumber(const AllocationKind& kind, const QString& office, const QString& month, qint64 serial);
// Stores the header and its lines in one transaction and returns the number: the serial is one above
// the largest of the office and kind, stepping on past numbers taken (by any office), read and
// stored under the kind's named lock. Nothing is stored on a failure.
QString SaveAllocation(Db& db, const AllocationKind& kind, AllocationHeader header,
                       const std::vector<AllocationLine>& lines);

enum class AllocationDeleted { Deleted, Billed, Missing };
// Removes the record's lines and header in one transaction, only while it is not billed.
AllocationDeleted DeleteAllocation(Db& db, const AllocationKind& kind, const QString& number);

struct AllocationBilling {
    enum Kind {
        Done,
        BilledOrMissing,   // billed meanwhile, or deleted: nothing written
        NoItem,            // a line without charge item: nothing written
    };
    Kind kind = Done;
    QStringList withoutHousehold;   // 室 of the lines left unlinked, in line order
    std::vector<std::pair<qint64, qint64>> links;   // each linked line's ID and its ZJ_ID
};
// Bills the record in one transaction: claims it (应收生成 from unset to 1), reads its month and
// lines, adds each line with a household to its receivable (AddAllocatedShares) and links it.
// `nature` is the FWXZ_DH of new receivable rows (the estate kind: each line's own 性质).
AllocationBilling BillAllocation(Db& db, const AllocationKind& kind, const QString& number, const QString& nature);

} // namespace allocation
