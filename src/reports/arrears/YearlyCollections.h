// Collections over a range of collection days, split by the year of the charge month they paid:
// per estate (one column per year from the first to the last year found), and the per-room lines
// behind one estate and year.
#pragma once
#include "platform/Money.h"
#include "reports/frame/ReportSql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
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

// The rows summed per estate and charge year (the first four characters of w.ZJ_CNY): the estate's
// code column, the sum in whole ten-thousandths and the count of the rows summed, over the joins
// and conditions " FROM … WHERE …".
struct YearlySumsQuery {
    QString estate, sum, counted;
    SqlCondition fromWhere;
};

// One read of those sums, each estate named by its office of 设置管理处 (none for an estate it
// does not name), in the offices' order. Every year widens the columns; an office gets a row from
// its years with rows summed. Nothing found: no years, no rows.
YearlySums PivotYearlySums(Db& db, const YearlySumsQuery& q);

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
// The same, each line handed to `take` as it is read (which may move its texts out), none kept.
void YearlyCollectionDetail(Db& db, const CollectionSelection& s, const QString& office, std::optional<int> year,
                            const std::function<void(CollectionDetailLine&)>& take);

} // namespace reports::arrears
