// The receipt lines of an online order: one line per charge item and monthly amount, built from
// the order's receivables, with the tax figures of the posting core's line
// functions and the months covered as the summary.
#pragma once
#include "collection/drafts/DraftLines.h"
#include "collection/online/OnlineOrderData.h"
#include "data/reference/ChargeItemSettings.h"

#include <QString>
#include <vector>

class Decimal;

namespace online {

// The order in hand as typed values: its receivables and the receipt lines made of them. The work
// grid and the line grid only show it.
struct OrderDraft {
    QString orderNumber;                        // 交易订单号
    qint64 householdId = 0;
    std::vector<OrderReceivable> receivables;   // as read, in order
    std::vector<drafts::DraftLine> lines;
    std::vector<std::vector<size_t>> members;   // per line, the positions of its receivables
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

// Puts receivable `index` of the draft on a line at `rate` with the lookup's current tax-device
// values: onto the first line of the same item name and amount, else a new line. Returns the
// line's position.
size_t AddReceiptLine(OrderDraft& draft, size_t index, const Decimal& rate, const ItemTaxLookup& current);
// The line's summary: the months of its receivables, runs of consecutive months shortened.
void SummariseLine(OrderDraft& draft, size_t line);

} // namespace online
