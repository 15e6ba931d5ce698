#include "receipts/exchange/NewReceiptStore.h"

#include "platform/VbConvert.h"

#include <algorithm>

namespace receipt_exchange {

ReceiptTotals LinesTotals(const std::vector<NewReceiptLine>& lines)
{
    ReceiptTotals t;
    for (const NewReceiptLine& line : lines) {
        t.total += vbValMoney(line[5]);
        t.tax += vbValMoney(line[7]);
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
    for (size_t i = 0; i < store.size(); ++i)
        if (int(i) + 1 != except && store[i].number == number) return int(i) + 1;
    return 0;
}

namespace {

// Amounts by item name, in the order the names first come; unnamed lines are left out.
using ItemAmounts = std::vector<std::pair<QString, Money>>;
void nrsAdd(ItemAmounts& totals, const NewReceiptLine& line)
{
    if (line[0].isEmpty()) return;
    for (auto& [name, amount] : totals)
        if (name == line[0]) {
            amount += vbValMoney(line[5]);
            return;
        }
    totals.push_back({line[0], vbValMoney(line[5])});
}

} // namespace

AmountMismatch CompareItemAmounts(const std::vector<NewReceiptLine>& oldLines, const std::vector<NewReceiptEntry>& store)
{
    ItemAmounts before;
    ItemAmounts after;
    for (const NewReceiptLine& line : oldLines) nrsAdd(before, line);
    for (const NewReceiptEntry& e : store)
        for (const NewReceiptLine& line : e.lines) nrsAdd(after, line);
    for (const auto& [name, amount] : before) {
        const auto found = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.first == name; });
        if (found == after.end()) return {AmountMismatch::Missing, name};
        if (found->second != amount) return {AmountMismatch::Differs, name};
    }
    return {};
}

} // namespace receipt_exchange
