// Difference receivables: the month's billed sum of a household's rows of one item, and the rows
// "差额" that bring such a sum in line with the standard. The generation is one transaction that
// first reads the listed sums again, so a month another workstation (or an earlier press) has
// brought in line meanwhile is never written twice.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <map>
#include <utility>
#include <vector>

class Db;

namespace data::receivables {

// The billed sum of each household and month that has rows of the item with an amount, keyed by
// (ZH_ID, "yyyymm"); every row counts, paid or not, difference rows included. Exact on both
// engines. Months outside first..last are not read.
using BilledSums = std::map<std::pair<qint64, QString>, Money>;
BilledSums ReadBilledSums(Db& db, const QString& item, const std::vector<qint64>& householdIds,
                          const QString& firstMonth, const QString& lastMonth);

// One listed month to bring in line.
struct DifferenceReceivable {
    qint64 householdId = 0;
    QString month;                     // "yyyymm"
    Money standard;                    // the standard in force
    Money billed;                      // the billed sum the search read
    QString nature;                    // 室表.房屋性质; empty for none

    Money difference() const { return standard - billed; }
};

struct DifferenceOutcome {
    enum Kind {
        Done,
        Changed,   // a listed sum is no longer as read: nothing written
    };
    Kind kind = Done;
    std::vector<qint64> ids;           // Done: the new rows' ZJ_IDs, one per listed row, in order
    std::vector<int> changed;          // Changed: the indexes of the rows whose sum changed
};

// Writes one unpaid WYZJ row per listed month: the difference as computed, ZJ_DX from its "#0.00",
// ZJ_BZ "差额", ZJ_BDRQ `today` for a month before today's, Updatedate `today`, ZJ_HM its id in
// eight digits, CZY_ID Null. All rows or none, under ReceivableWriteBatch.
DifferenceOutcome GenerateDifferences(Db& db, const QString& item, const std::vector<DifferenceReceivable>& rows,
                                      const QDate& today);

} // namespace data::receivables
