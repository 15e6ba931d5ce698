// What households and estates still owed at a cut-off day, per charge item and year bucket: the
// household list (one row per household and item, with its current standard) and the estate
// summary (households and area per estate and item). One statement each; every value is bound.
#pragma once
#include "platform/Money.h"
#include "reports/arrears/ArrearsCutoff.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Db;
namespace reports {
class KeyTable;
}

namespace reports::arrears {

struct ArrearsSelection {
    QDate cutoff;
    QStringList officeCodes;   // 楼表.管理处
    QStringList itemCodes;     // WYZJ.ZJ_LX
};

using Buckets = std::array<Money, 4>;
Money BucketsTotal(const Buckets& buckets);

// One household and item's bucket sums, as the arrears and the prepayment statistics list them.
struct HouseholdBucketRow {
    QString office, item;
    qint64 householdId = 0;
    QString name, address;
    std::optional<Money> standard;   // JE of the household's current row in force; none without one
    QString chargingStart;           // 业主表.开始收费日期 as stored
    Buckets buckets;
};

// One estate and item's bucket sums with its households and their rooms' area.
struct EstateBucketRow {
    QString office, item;
    int households = 0;
    Decimal area;                    // the households' rooms, each once per household
    Buckets buckets;
};
using HouseholdArrearsRow = HouseholdBucketRow;
using EstateArrearsRow = EstateBucketRow;

// Which receivables a bucket statistic sums and how: the condition on WYZJ w alone (it binds the
// items too), the four bucket sums aliased JinE1 to JinE4 and the chosen offices' households
// (HouseholdOfOffices on w.ZH_ID), which alone restrict the offices.
struct BucketQuery {
    SqlCondition where;
    SqlCondition buckets;
    SqlCondition households;
};
// The chosen offices' households as BucketQuery takes them.
SqlCondition BucketHouseholds(const KeyTable& offices);
// Per household and item, rows whose buckets are not all zero, in the household order below.
std::vector<HouseholdBucketRow> HouseholdBucketRows(Db& db, const BucketQuery& q);
// Per estate and item, the inner sums per household and item grouped again; with skipZeroTotal
// the rows whose four buckets add up to zero are left out.
std::vector<EstateBucketRow> EstateBucketRows(Db& db, const BucketQuery& q, bool skipZeroTotal);

// Rows with a non-zero bucket (buckets that cancel still list), by office (length, code), building
// address parts and room (length, value), household and item.
std::vector<HouseholdArrearsRow> HouseholdArrears(Db& db, const ArrearsSelection& s);
// Rows whose four buckets do not add up to zero, by office (length, code) and item code.
std::vector<EstateArrearsRow> EstateArrears(Db& db, const ArrearsSelection& s);

} // namespace reports::arrears
