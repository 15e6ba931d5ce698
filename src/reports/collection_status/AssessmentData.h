// The yearly collection assessment of one department: actual collections per charge item split by
// receivable period, and advance collections per payment month and later receivable month.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace reports {

struct AssessmentQuery {
    QString department;      // 设置管理处.对应部门代号
    QStringList items;       // SETUPSFXM.DH
    QStringList methods;     // 收款方式; empty: every method, rows without one included
    QString year;            // four digits; anything else lists nothing
    int month = 1;           // the statistic month, 1 to 12
};

// Receivable periods of the actual collections, by their grid column.
enum class ReceivableBand { EarlierYears = 2, YearToMonth = 3, RestOfYear = 4, LaterYears = 5 };
struct ActualCollection {
    QString item;            // DH
    ReceivableBand band;
    Money amount;
};
// Collected from the year's first day to the end of the statistic month; one grouped statement.
std::vector<ActualCollection> ReadActualCollections(Db& db, const AssessmentQuery& query);

// Payment month 0 stands for every payment before the year; receivableMonth is "yyyymm" or
// "以后年度" (any month after the year).
struct AdvanceCollection {
    int paymentMonth = 0;
    QString receivableMonth;
    Money amount;
};
// Payments before the year for the year's months and later years, and payments of the months up
// to the statistic month for later months; two statements.
std::vector<AdvanceCollection> ReadAdvanceCollections(Db& db, const AssessmentQuery& query);

// The actual-collection grid below its header: a row per ticked item (code, shown text), then
// "合计"; 6 columns. Cells without a collection stay empty; the totals row adds the shown amounts.
struct AssessmentItem {
    QString code, text;
};
std::vector<QStringList> ActualCollections(const std::vector<ActualCollection>& data, const std::vector<AssessmentItem>& items);

// The advance grid's data cells: rows 2 to 15, columns 1 to 14 (index [row - 2][column - 1]).
// Rows of payment months after the statistic month stay empty; row 2's total adds the months up
// to openingMonth (the month the screen opened in) and later years.
std::vector<QStringList> AdvanceCollections(const std::vector<AdvanceCollection>& data, const QString& year, int month,
                                            int openingMonth);

} // namespace reports
