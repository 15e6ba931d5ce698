// The columns of the front desk's receipt-line grid: the drafts fill them, the panel's editor opens them.
#pragma once

namespace receipt_lines {

// The columns of the receipt-line grid MSFlexGrid2; columns 10 to 15 are hidden.
enum Column : int {
    ItemCol = 0,           // the receivables' item text as listed
    SummaryCol = 1,        // the months covered
    UnitCol = 2,           // "月", or "无" for fixed-value receipts
    QuantityCol = 3,
    UnitPriceCol = 4,      // including tax, as listed
    AmountCol = 5,         // including tax
    RateCol = 6,           // FormatTaxRate
    TaxCol = 7,
    MarkerCol = 8,         // red, no text
    AccountCol = 9,        // 对应科目
    ItemCodeCol = 10,      // DH
    TaxAccountCol = 11,    // 应税科目
    DeviceCodeCol = 12,    // SKDH
    DeviceNameCol = 13,    // SKXM
    NetUnitPriceCol = 14,  // FormatNetUnitPrice
    NetAmountCol = 15,
};

} // namespace receipt_lines
