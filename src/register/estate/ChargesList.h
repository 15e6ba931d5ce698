// A household's receivables with the total of its arrears, as the room card's charges pane and
// the payment list window both show them.
#pragma once
#include "platform/GridHelpers.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Money;
class FlexGrid;

struct ChargeLine {
    QString item;        // XM
    QString month;       // ZJ_CNY
    QVariant amount;     // ZJ_JE as stored
    QString paidOn;      // ZJ_SKRQ; empty while unpaid
    QString parking;     // "车库 第编号(牌照)" for a parking receivable, else empty
};
// Every receivable of the household whose item is in SETUPSFXM, by item name and month.
std::vector<ChargeLine> HouseholdChargeLines(qint64 householdId);

struct ChargesListLook {
    QStringList headers;      // the six column headers
    bool tintItemGroups = false;
};
inline constexpr VbColor kChargesItemTint = vbRgb(200, 190, 250);

// Sets up the grid's six columns, one header row and the item column's merging.
void PrepareChargesGrid(FlexGrid& grid, const ChargesListLook& look);
// Lists the lines (the grid hidden while filled) and returns the arrears: unpaid amounts of
// months up to `month` ("yyyyMM"), summed exactly. Column widths only grow to their texts.
Money FillChargesList(FlexGrid& grid, const std::vector<ChargeLine>& lines, const ChargesListLook& look,
                      const QString& month, const TextMeasure& measure);
