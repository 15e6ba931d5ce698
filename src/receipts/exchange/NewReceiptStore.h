// The new receipts of one receipt exchange, as the screen stores them page by page before the
// exchange is confirmed: typed entries, each with its lines as rows of 16 cell texts.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <QString>
#include <array>
#include <vector>

class Money;

namespace receipt_exchange {

// A line of a new receipt: the 16 cells of MSFlexGrid2 (item, summary, unit, quantity, price,
// amount, rate, tax, an empty column, account, taxable account, item code, device code and name,
// net price, net amount).
using NewReceiptLine = std::array<QString, 16>;

struct NewReceiptEntry {
    QString type;         // the Combo4 entry's text
    QString book;         // "<自动生成>" for a custom format; empty when none was chosen
    QString number;       // "<自动生成>" when numbered at issue
    QString payer;
    QString issuer;
    QString payMethod;    // the old receipt's
    QString issueDate;    // the exchange date
    QString payDate;      // the exchange date again
    Money amount;         // the lines' column 5
    Money tax;            // the lines' column 7
    QString address;
    QString account;
    QString taxNumber;
    QString remark;
    qint64 receiptId = 0; // 票据.ID of the chosen number, 0 when none was chosen
    std::vector<NewReceiptLine> lines;
    // Printed: book, number and receiptId are the print screen's; its lines no longer change.
    bool issued = false;
    bool stored = false;  // recorded in 票据 and 票据开票数据
};

struct ReceiptTotals {
    Money total;
    Money tax;
    Money income() const { return total - tax; }
};
// The lines' amounts (column 5) and taxes (column 7), each cell by its leading number.
ReceiptTotals LinesTotals(const std::vector<NewReceiptLine>& lines);
// The stored receipts' amounts and taxes.
ReceiptTotals StoreTotals(const std::vector<NewReceiptEntry>& store);
// The 1-based row of another stored receipt (not row `except`) with the number; 0 when none.
int RowWithNumber(const std::vector<NewReceiptEntry>& store, const QString& number, int except = 0);

// A line's cells as 票据开票数据 keeps them; empty quantity, price and amount are Null.
data::receipts::ReceiptLine ReceiptLineOfCells(const NewReceiptLine& cells);

// The first item of the old lines (by name, in line order, unnamed lines skipped) whose summed
// amount (column 5) the stored receipts' lines of that name do not carry exactly.
struct AmountMismatch {
    enum Kind { None, Missing, Differs } kind = None;
    QString item;
};
AmountMismatch CompareItemAmounts(const std::vector<NewReceiptLine>& oldLines, const std::vector<NewReceiptEntry>& store);

} // namespace receipt_exchange
