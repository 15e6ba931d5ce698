#include "receipts/exchange/NewReceiptStore.h"

#include "platform/VbConvert.h"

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

} // namespace receipt_exchange
