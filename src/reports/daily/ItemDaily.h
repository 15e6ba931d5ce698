// The daily report by charge item: each household's collections in a range of one calendar year,
// spread over columns by the month each receivable was for, with a column per chosen item and a
// total row. Each receivable is added to its cells in the order room, household, receipt number,
// name, every cell rounded to cents as written; 合计 and the total row add the shown cells.
#pragma once
#include "platform/GridHelpers.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Money;
class Db;
class FlexGrid;

namespace reports {

inline const QString kItemDailyBaseHeader = QStringLiteral(
    "序|<楼室号|<业主名|<发票号码|>收历年|>1月|>2月|>3月|>4月|>5月|>6月|>7月|>8月|>9月|>10月|>11月|>12月|"
    ">次年1月|>次年2月|>次年3月|>次年4月|>次年5月|>次年6月|>次年7月|>次年8月|>次年9月|>次年10月|>次年11月|"
    ">次年12月|>收次年后|>合计");
inline constexpr int kFirstMonthColumn = 4;
inline constexpr int kTotalColumn = 30;
inline constexpr int kFirstItemColumn = 31;
inline constexpr VbColor kItemDailyTotalColor = vbRgb(128, 204, 0);

struct ItemDailySelection {
    std::vector<qint64> roomIds;
    QDate from, to;              // within one year
    QString method;              // empty: every method
    QString collector;           // empty: everybody; otherwise compared as typed
    QStringList itemCodes;
    QStringList natureCodes;     // empty: every house nature
};

struct ItemDailyRow {
    qint64 roomId = 0;
    qint64 householdId = 0;
    QString name;                                // 业主表.姓名
    QString lastReceipt;                         // 发票号码 of the household's last receivable
    std::vector<std::optional<Money>> months;    // columns 4 to 29
    std::vector<std::optional<Money>> items;     // one per selected item, in its order
};

// The grid column of a receivable month "yyyymm" in report year `year`: 4 before the year, 4 +
// month within it, 16 + month in the next year, 29 after it; -1 for a text that is no month.
int MonthColumn(const QString& yyyymm, int year);

// Households in the order room, household, read as a stream.
std::vector<ItemDailyRow> ItemDailyRows(Db& db, const ItemDailySelection& selection);

// Writes the households below the heading (the grid's heading already holds the base header and
// the item columns), the total row "总计：", widths growing to the texts plus 90 twips, and three
// fixed columns. `address` gives a room's display text.
void FillItemDailyGrid(FlexGrid& grid, const std::vector<ItemDailyRow>& rows,
                       const std::function<QString(qint64 roomId)>& address, const TextMeasure& measure);

} // namespace reports
