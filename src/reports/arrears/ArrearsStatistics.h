// What households and estates still owed at a cut-off day, per charge item and year bucket: the
// household list (one row per household and item, with its current standard) and the estate
// summary (households and area per estate and item). One statement each; every value is bound.
#pragma once
#include "platform/Money.h"
#include "platform/db/Db.h"
#include "reports/arrears/ArrearsCutoff.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace reports::arrears {

struct ArrearsSelection {
    QDate cutoff;
    QStringList officeCodes;   // 楼表.管理处
    QStringList itemCodes;     // WYZJ.ZJ_LX
};

using Buckets = std::array<Money, 4>;
Money BucketsTotal(const Buckets& buckets);

struct HouseholdArrearsRow {
    QString office, item;
    qint64 householdId = 0;
    QString name, address;
    std::optional<Money> standard;   // JE of the household's current row in force; none without one
    QString chargingStart;           // 业主表.开始收费日期 as stored
    Buckets buckets;
};

struct EstateArrearsRow {
    QString office, item;
    int households = 0;
    Decimal area;                    // the owing households' rooms, each once per household
    Buckets buckets;
};

// Rows with a non-zero bucket (buckets that cancel still list), by office (length, code), building
// address parts and room (length, value), household and item.
std::vector<HouseholdArrearsRow> HouseholdArrears(Db& db, const ArrearsSelection& s);
// Rows whose four buckets do not add up to zero, by office (length, code) and item code.
std::vector<EstateArrearsRow> EstateArrears(Db& db, const ArrearsSelection& s);

} // namespace reports::arrears
