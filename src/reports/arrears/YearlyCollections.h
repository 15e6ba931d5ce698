// Collections over a range of collection days, split by the year of the charge month they paid:
// per estate (one column per year from the first to the last year found), and the per-room lines
// behind one estate and year.
#pragma once
#include "platform/Money.h"
#include "reports/frame/ReportSql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports::arrears {

struct CollectionSelection {
    QStringList officeCodes;   // 楼表.管理处
    QStringList itemCodes;     // WYZJ.ZJ_LX
    QStringList natureCodes;   // WYZJ.FWXZ_DH; empty: every nature
    QDate from, to;            // collection days, both whole
};

// An office's sums per charge year, as the yearly collections and the yearly arrears give them.
struct YearlySumRow {
    QString office, name;
    std::vector<Money> years;   // firstYear to lastYear
};

struct YearlySums {
    int firstYear = 0, lastYear = 0;   // both 0 when nothing was found
    std::vector<YearlySumRow> rows;
    bool empty() const { return rows.empty(); }
    bool foundYears() const { return firstYear != 0 || lastYear != 0; }
};
using YearlyCollectionRow = YearlySumRow;
using YearlyCollectionsResult = YearlySums;

// In one read snapshot: the first and last charge year from `bounds` (MIN and MAX of a ZJ_CNY),
// then ZJ_JE of WYZJ w summed per office of 设置管理处 g and year (columns c0 … cN, the years
// bound) over `from` (the joins) and `where` (without "WHERE"); offices by code length, then code.
// Nothing found: no years, no rows.
YearlySums ReadYearlySums(Db& db, const SqlCondition& bounds, const QString& from, const SqlCondition& where);

// The years and the summary in one read; estates by code length, then code.
YearlyCollectionsResult YearlyCollections(Db& db, const CollectionSelection& s);

struct CollectionDetailLine {
    QString address, name, area, month, stamp, book, number;
    Money amount;
};

// The estate's collections of the charge year (every year when none): one line per room,
// household name, charge month, payment stamp and receipt, in the building and room order.
std::vector<CollectionDetailLine> YearlyCollectionDetail(Db& db, const CollectionSelection& s, const QString& office,
                                                         std::optional<int> year);

} // namespace reports::arrears
