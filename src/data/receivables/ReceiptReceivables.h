// The receivables a receipt paid or was issued for, freed when the receipt is voided or reopened.
#pragma once
#include <QString>

class Db;

namespace data::receivables {

enum class ReceiptRelease {
    Void,     // the receipt number, its book and the payment date are emptied
    Reopen,   // the same, and the payment method and cashier as well
};

// Inside the caller's transaction: frees every WYZJ row whose 发票号码 and 票据入库单编号 are the
// receipt's number and book. Returns how many rows it freed.
int ReleaseReceiptReceivables(Db& db, const QString& bookNo, const QString& number, ReceiptRelease form);

} // namespace data::receivables
