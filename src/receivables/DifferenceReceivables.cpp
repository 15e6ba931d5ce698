/*
 * Lists billed months whose sum differs from the household's standard in force, and supplies the
 * households to choose from. The search gathers standards and billed sums for all chosen ids,
 * compares them month by month in memory through BillableAmountInForce, and then reads room and
 * address details for the households that have a difference. Ids go to the database in slices,
 * with duplicates removed first.
 */
#include "receivables/DifferenceReceivables.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/charges/HouseholdStandardData.h"
#include "platform/db/Amounts.h"
#include "receivables/CompletenessData.h"
#include "receivables/MonthlyGeneration.h"

#include <QHash>
#include <algorithm>

namespace {

const QString kDifferenceAddressColumns = QStringLiteral("b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4");

// Returns eight parts in fixed order, each 地址 followed by its 字. Blank ones keep their place, so a
// part can be found by position.
QStringList differenceAddressParts(const Row& r)
{
    QStringList parts;
    for (int k = 1; k <= 4; ++k)
        parts << r.text(QStringLiteral("地址%1").arg(k)) << r.text(QStringLiteral("字%1").arg(k));
    return parts;
}

std::vector<qint64> differenceDistinct(std::vector<qint64> ids)
{
    // unique() drops just neighbouring repeats, so the sort has to come first. A repeated id
    // falling into two slices would otherwise load its rows twice.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

std::vector<DifferenceHousehold> DifferenceHouseholdsOfOffice(Db& db, const QString& officeCode)
{
    // Nulls sort as empty text on both engines; L_ID and S_ID keep one building's and one room's
    // rows together when their texts repeat.
    QString order;
    // Sorting by length before text puts numbers in natural order: "2" comes before "10", which
    // plain text order would reverse.
    for (int k = 1; k <= 4; ++k)
        order += QStringLiteral("length(COALESCE(b.地址%1, '')), COALESCE(b.地址%1, ''), ").arg(k);
    ResultReader r = db.read("SELECT b.L_ID, " + kDifferenceAddressColumns + ", s.室, s.字, h.ZH_ID, h.姓名 "
                             "FROM 室表 s INNER JOIN 业主表 h ON s.S_ID = h.S_ID INNER JOIN 楼表 b ON s.L_ID = b.L_ID "
                             "WHERE h.说明 = ? AND b.管理处 = ? ORDER BY " + order
                                 + "b.L_ID, length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, h.ZH_ID",
                             {QStringLiteral("新进户"), officeCode});
    std::vector<DifferenceHousehold> out;
    while (r.next()) {
        const Row row = r.row();
        out.push_back({row.toLongLong("L_ID"), differenceAddressParts(row), row.text("室"), row.text("字"),
                       row.toLongLong("ZH_ID"), row.text("姓名")});
    }
    return out;
}

std::vector<DifferenceRow> SearchDifferences(Db& db, const DifferenceSearch& search)
{
    // A month range that MonthRange cannot give becomes an empty list, and the search then returns
    // nothing without a query.
    const QStringList months = MonthRange(search.firstMonth, search.lastMonth).value_or(QStringList());
    if (months.isEmpty() || search.households.empty()) return {};
    const std::vector<qint64> ids = differenceDistinct(search.households);

    // Every row of the item counts, superseded or not: the in-force rule picks among them.
    QHash<qint64, std::vector<StandardStart>> standards;
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        // The flag is passed as true for each row, so BZ plays no part here and a zero amount can
        // be the one in force. With 100 from January and 0 from June, June's standard is zero, and
        // the comparison below skips it.
        for (const Row& r : db.query("SELECT ID, ZH_ID, StDate, JE FROM WYDJ WHERE DH = ? AND ZH_ID IN (" + idList + ")",
                                     QVariantList{search.item} + bound))
            standards[r.toLongLong("ZH_ID")].push_back({r.toLongLong("ID"), data::charges::StandardStartOf(r),
                                                        AmountOrZero(r, "WYDJ", "JE"), true});
    });
    const data::receivables::BilledSums billed =
        data::receivables::ReadBilledSums(db, search.item, ids, months.first(), months.last());

    // The months to list, then the room and building of only the households that have one.
    std::vector<DifferenceRow> out;
    // Walks the caller's own list rather than the sorted ids, so the result keeps the caller's
    // order.
    for (const qint64 id : search.households) {
        const std::vector<StandardStart>& rows = standards[id];
        for (const QString& month : months) {
            const auto sum = billed.find({id, month});
            // A month without a billed sum is not a difference and is left out.
            if (sum == billed.end()) continue;
            const Money standard = BillableAmountInForce(rows, month).value_or(Money());
            // With a standard of 120, a billed 100 or 150 is listed and a billed 120 is not. A
            // household with no standard started yet counts as zero and is skipped.
            if (standard.isZero() || standard == sum->second) continue;
            DifferenceRow row;
            row.householdId = id;
            row.month = month;
            row.standard = standard;
            row.billed = sum->second;
            out.push_back(std::move(row));
        }
    }
    std::vector<qint64> listed;
    for (const DifferenceRow& row : out) listed.push_back(row.householdId);
    QHash<qint64, Row> details;
    ForEachIdSlice(db, differenceDistinct(std::move(listed)), [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query("SELECT h.ZH_ID, h.姓名, s.室, s.字, s.房屋性质, " + kDifferenceAddressColumns
                                         + " FROM 业主表 h INNER JOIN 室表 s ON h.S_ID = s.S_ID "
                                           "INNER JOIN 楼表 b ON s.L_ID = b.L_ID WHERE h.ZH_ID IN (" + idList + ")",
                                     bound))
            details.insert(r.toLongLong("ZH_ID"), r);
    });
    // A household without a room or building is not listed.
    std::erase_if(out, [&](const DifferenceRow& row) { return !details.contains(row.householdId); });
    for (DifferenceRow& row : out) {
        // The lookup finds an entry each time, since rows without details were erased just before.
        const Row& detail = details[row.householdId];
        row.nature = detail.text("房屋性质");
        row.addressParts = differenceAddressParts(detail);
        row.room = detail.text("室");
        row.roomWord = detail.text("字");
        row.name = detail.text("姓名");
    }
    return out;
}
