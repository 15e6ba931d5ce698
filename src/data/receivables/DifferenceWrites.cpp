/*
 * Adds up what households were billed for an item per month, and later writes one difference row
 * for each listed month. The sums ReadBilledSums hands out come back as
 * DifferenceReceivable::billed; GenerateDifferences adds the same rows up again, this time locked,
 * and writes only when each listed sum still agrees. Both passes skip Null amounts and key by
 * household and month, which is what makes the two sums comparable.
 */
#include "data/receivables/DifferenceWrites.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"

#include <algorithm>

namespace data::receivables {

// Months are compared as "yyyymm" text, where text order is time order ("202312" < "202401"). No
// households or a reversed range gives an empty map without a query.
BilledSums ReadBilledSums(Db& db, const QString& item, const std::vector<qint64>& householdIds,
                          const QString& firstMonth, const QString& lastMonth)
{
    BilledSums sums;
    if (householdIds.empty() || firstMonth > lastMonth) return sums;
    // Rounded to the column's four decimals: SQLite adds the amounts as doubles.
    ForEachIdSlice(db, householdIds, [&](const QString& idList, const QVariantList& bound) {
        // The slices cut the id list, so a household's group is whole within a slice and a plain
        // assignment is enough; a household listed twice just gets the same sum again.
        ResultReader r = db.read("SELECT ZH_ID, ZJ_CNY, ROUND(SUM(ZJ_JE), 4) FROM WYZJ WHERE ZJ_LX = ? "
                                 "AND ZJ_CNY BETWEEN ? AND ? AND ZH_ID IN (" + idList + ") GROUP BY ZH_ID, ZJ_CNY",
                                 QVariantList{item, firstMonth, lastMonth} + bound);
        while (r.next()) {
            // A month whose amounts are all Null has no sum.
            const auto sum = OptionalAmount(r.value(2), QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE"));
            if (sum) sums[{r.value(0).toLongLong(), r.text(1)}] = *sum;
        }
    });
    return sums;
}

DifferenceOutcome GenerateDifferences(Db& db, const QString& item, const std::vector<DifferenceReceivable>& rows,
                                      const QDate& today)
{
    DifferenceOutcome outcome;
    if (rows.empty()) return outcome;
    ReceivableWriteBatch batch(db);

    std::vector<qint64> households;
    // One range spans all listed months: 202403 and 202401 give 202401..202403. The unlisted
    // 202402 is locked and added up too, but not looked up below.
    QString first = rows.front().month, last = rows.front().month;
    for (const DifferenceReceivable& r : rows) {
        households.push_back(r.householdId);
        first = std::min(first, r.month);
        last = std::max(last, r.month);
    }
    // The sums below grow with +=, so a household that came up in two slices would count double;
    // unique ids rule that out.
    std::sort(households.begin(), households.end());
    households.erase(std::unique(households.begin(), households.end()), households.end());
    // The listed households' rows of the item and range, locked as they are read again: an amount
    // changed at another workstation lands either before this read or after this batch.
    BilledSums now;
    ForEachIdSlice(db, households, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : locks::LockRowsWhere(db, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"),
                                                 QStringLiteral("ZH_ID, ZJ_CNY, ZJ_JE"),
                                                 "ZJ_LX = ? AND ZJ_CNY BETWEEN ? AND ? AND ZH_ID IN (" + idList + ")",
                                                 QVariantList{item, first, last} + bound))
            // As SQL's SUM: a month whose amounts are all Null has no sum.
            if (const auto amount = OptionalAmount(r, QStringLiteral("WYZJ"), QStringLiteral("ZJ_JE")))
                now[{r.toLongLong("ZH_ID"), r.text("ZJ_CNY")}] += *amount;
    });
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto found = now.find({rows[i].householdId, rows[i].month});
        // A month without any amount left counts as changed, even when 0 was listed. With 100
        // listed and 20 added by an earlier press, the sum is now 120 and the row's index is
        // reported.
        if (found == now.end() || found->second != rows[i].billed) outcome.changed.push_back(int(i));
    }
    if (!outcome.changed.empty()) {
        outcome.kind = DifferenceOutcome::Changed;
        return outcome;
    }

    const QString currentMonth = today.toString("yyyyMM");
    const QString day = today.toString("yyyy-MM-dd");
    std::vector<Receivable> written;
    written.reserve(rows.size());
    for (const DifferenceReceivable& d : rows) {
        Receivable& r = written.emplace_back();
        r.householdId = d.householdId;
        r.item = item;
        r.month = d.month;
        // Signed: a standard of 120 against 100 billed gives 20, against 150 billed it gives -30.
        r.amount = d.difference();
        r.amountInCapitals = AmountInCapitalsOfRow(d.difference());
        r.mark = QStringLiteral("差额");
        r.nature = d.nature;
        // With today 2024-03-05, a row for 202402 is back-dated and one for 202403 is not.
        if (d.month < currentMonth) r.backDatedOn = day;
        r.interacted = 0;
        r.updated = day;
    }
    outcome.ids = InsertReceivables(db, written, ExistingRows::Ignore);
    // The number comes from the id, so it has to wait for the insert; both are committed together.
    NumberReceivables(db, outcome.ids);
    batch.commit();
    return outcome;
}

} // namespace data::receivables
