// The new receipts of one receipt exchange, as the screen stores them page by page before the
// exchange is confirmed: typed entries with typed lines, which the grids only show.
#pragma once
#include <memory>
#include "data/receipts/ReceiptData.h"
#include "platform/Money.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QString>
#include <optional>
#include <vector>

namespace receipt_exchange {

// One line of a receipt being issued, new or negative.
struct InvoiceLine {
    QString 项目;
    QString 摘要;
    QString 单位;
    std::optional<Decimal> 数量;   // Null when none was typed
    std::optional<Money> 单价;     // including tax
    std::optional<Money> 金额;     // including tax
    QString 科目代号;
    QString 收费项目代号;
    Decimal 税率;                  // a fraction, exact
    Money 税额;
    QString 应税科目;
    QString SKDH;                  // the device's item code and name at the office
    QString SKXM;
    Decimal 不含税单价;
    Money 不含税金额;
    QString OldSKDH;               // negative lines: the device code of the line reversed
};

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
    qint64 exportClaimId = 0;   // the file screen's claim of the printed receipt, closed by its store
    qint64 deviceClaimId = 0;   // the device's claim of the printed receipt, applied by its store
    std::shared_ptr<const void> deviceHeld;   // keeps recovery elsewhere off it until then
    std::vector<InvoiceLine> lines;
    // Printed: book, number and receiptId are the print screen's; its lines no longer change.
    bool issued = false;
    bool stored = false;  // recorded in 票据 and 票据开票数据
};

struct ReceiptTotals {
    Money total;
    Money tax;
    Money income() const { return total - tax; }
};
// The lines' amounts and taxes.
ReceiptTotals LinesTotals(const std::vector<InvoiceLine>& lines);
// The stored receipts' amounts and taxes.
ReceiptTotals StoreTotals(const std::vector<NewReceiptEntry>& store);
// The 1-based row of another stored receipt (not row `except`) with the number; 0 when none.
int RowWithNumber(const std::vector<NewReceiptEntry>& store, const QString& number, int except = 0);

// The first item of the old lines (by name, in line order, unnamed lines skipped) whose summed
// amount, to the cent as shown, the stored receipts' lines of that name do not carry exactly.
struct AmountMismatch {
    enum Kind { None, Missing, Differs } kind = None;
    QString item;
};
AmountMismatch CompareItemAmounts(const std::vector<OldReceiptLine>& oldLines, const std::vector<NewReceiptEntry>& store);

} // namespace receipt_exchange
