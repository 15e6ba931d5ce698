/*
 * Adds up and compares the lines and entries of the new receipts held in memory. The comparison
 * groups old and new amounts by item name with one shared helper, so several lines of an item,
 * even spread over several receipts, count as one sum.
 */
#include "receipts/exchange/NewReceiptStore.h"

#include <algorithm>

namespace receipt_exchange {

ReceiptTotals LinesTotals(const std::vector<InvoiceLine>& lines)
{
    ReceiptTotals t;
    for (const InvoiceLine& line : lines) {
        t.total += line.金额.value_or(Money());
        t.tax += line.税额;
    }
    return t;
}

ReceiptTotals StoreTotals(const std::vector<NewReceiptEntry>& store)
{
    ReceiptTotals t;
    for (const NewReceiptEntry& e : store) {
        t.total += e.amount;
        t.tax += e.tax;
    }
    return t;
}

int RowWithNumber(const std::vector<NewReceiptEntry>& store, const QString& number, int except)
{
    // Rows are 1-based while the vector is 0-based; the default except of 0 matches no row, so the
    // whole store is searched.
    for (size_t i = 0; i < store.size(); ++i)
        if (int(i) + 1 != except && store[i].number == number) return int(i) + 1;
    return 0;
}

namespace {

// Amounts by item name, in the order the names first come; unnamed lines are left out.
using ItemAmounts = std::vector<std::pair<QString, Money>>;
void nrsAdd(ItemAmounts& totals, const QString& item, Money lineAmount)
{
    if (item.isEmpty()) return;
    for (auto& [name, amount] : totals)
        if (name == item) {
            amount += lineAmount;
            return;
        }
    totals.push_back({item, lineAmount});
}

} // namespace

AmountMismatch CompareItemAmounts(const std::vector<OldReceiptLine>& oldLines, const std::vector<NewReceiptEntry>& store)
{
    ItemAmounts before;
    ItemAmounts after;
    for (const OldReceiptLine& line : oldLines) nrsAdd(before, line.项目, OldLineAmountShown(line.金额));
    for (const NewReceiptEntry& e : store)
        for (const InvoiceLine& line : e.lines) nrsAdd(after, line.项目, line.金额.value_or(Money()));
    // Only names from the old lines are checked: 60.00 and 40.00 of one item match 100.00 in the
    // new receipts, while an item found just in the new ones gives no mismatch.
    for (const auto& [name, amount] : before) {
        const auto found = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.first == name; });
        if (found == after.end()) return {AmountMismatch::Missing, name};
        if (found->second != amount) return {AmountMismatch::Differs, name};
    }
    return {};
}

} // namespace receipt_exchange
