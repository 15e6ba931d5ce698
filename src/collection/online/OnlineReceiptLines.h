// The receipt lines of an online order: one line per charge item and monthly amount, built from
// the order's receivables in the work grid, with the tax figures of the posting core's line
// functions and the months covered as the summary.
#pragma once
#include "collection/posting/ChargeItemSetting.h"

#include <QString>
#include <vector>

class Money;
class Decimal;
class FlexGrid;

namespace online {

// The columns of the work grid (the order's receivables) the lines read.
enum WorkColumn : int {
    WorkItemName = 4,
    WorkMonth = 5,
    WorkAmount = 6,
    WorkAccount = 8,
    WorkMethod = 9,
    WorkItemCode = 10,
    WorkKey = 13,
};

// The estate's invoicing items and the values of the last item found.
class ItemTaxLookup {
public:
    // One empty entry, as before any estate is chosen.
    ItemTaxLookup();
    // Replaces the entries; an empty list leaves the one empty entry.
    void reset(std::vector<ChargeItemSetting> items);
    const std::vector<ChargeItemSetting>& items() const { return items_; }
    // The rate (percent / 100, exactly) of the first entry whose code is exactly the given one;
    // a hit sets the current values, a miss gives 0 and leaves them.
    Decimal find(const QString& itemCode);

    QString taxableAccount;   // 应税科目
    QString taxItemCode;      // SKDH
    QString taxItemName;      // SKXM
    QString itemAccount;      // 对应科目

private:
    std::vector<ChargeItemSetting> items_;
};

// Puts receivable `row` of the work grid on a line of `lines` at `rate` with the lookup's current
// tax-device values: onto the first line of the same item name and amount text, else a new line
// (row data 1, column 8 red). Returns the line's row.
int AddReceiptLine(FlexGrid& lines, const FlexGrid& work, int row, const Decimal& rate, const ItemTaxLookup& current);
// Column 1 of the line: the months of the work rows of its item name and amount text, runs of
// consecutive months shortened.
void SummariseLine(FlexGrid& lines, const FlexGrid& work, int line);

struct LineTotals {
    Money gross;   // sum of column 5
    Money tax;     // sum of column 7
    Money net() const { return gross - tax; }
};
LineTotals TotalsOfLines(const FlexGrid& lines);

} // namespace online
