// The receipt lines a collection screen is about to issue, as typed values. The line grid only
// shows them; postings, prints and the VAT and custom-receipt hand-overs are built from them.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "platform/Money.h"
#include "receipts/einvoice/EInvoiceRequest.h"
#include "receipts/vat_files/VatFileInvoice.h"
#include "shell/CustomReceiptHandOff.h"

#include <QString>
#include <vector>

class FlexGrid;

namespace drafts {

struct DraftLine {
    QString item;
    QString summary;
    QString unit;
    Decimal quantity = Decimal(1);
    Money unitPrice;        // including tax
    Money amount;           // including tax
    Decimal rate;           // a fraction: 0.06 for 6 %
    Money tax;
    Decimal netUnitPrice;   // six places
    Money netAmount;
    QString account;        // 对应科目
    QString itemCode;       // DH
    QString taxAccount;     // 应税科目
    QString deviceCode;     // SKDH
    QString deviceName;     // SKXM
    bool fromReceivables = true;   // made from the selected receivables (非日常 0)
};

struct LineTotals {
    Money gross;
    Money tax;
    Money net() const { return gross - tax; }
};
LineTotals TotalsOf(const std::vector<DraftLine>& lines);

// A line at `rate` for one unit at `unitPrice`: the net unit price, the tax and the net amount.
DraftLine PricedLine(Money unitPrice, const Decimal& rate);

// The sixteen cells of the receipt-line grid as the line shows them.
QStringList CellsOf(const DraftLine& line);
// Fills the receipt-line grid (row 1 onwards) with the lines; nothing is read back from it.
void ShowLines(FlexGrid& grid, const std::vector<DraftLine>& lines);

// The lines as 票据开票数据 keeps them.
std::vector<data::receipts::ReceiptLine> ReceiptLinesOf(const std::vector<DraftLine>& lines);
// The lines for the import-file VAT screen, with its totals caption.
void AddVatFileLines(vat_files::VatFileInvoicePreparation& preparation, const std::vector<DraftLine>& lines);
// The lines of an electronic invoice with its totals.
void AddEInvoiceLines(einvoice::EInvoiceRequest& request, const std::vector<DraftLine>& lines);
// The lines as the custom receipt screen reads a line grid's rows.
std::vector<CustomReceiptGridRow> CustomReceiptRowsOf(const std::vector<DraftLine>& lines);

} // namespace drafts
