// What a receipt-type entry of the front desk makes of a collection; the session keeps the chosen
// entry's kind, the posting half acts on it.
#pragma once

enum class ReceiptKind {
    NoRecord = 0,           // "不记录票据信息", always the last entry
    Numbered = 1,           // a receipt type whose receipts come from its books
    CustomOwnNumbers = 2,   // a custom format of the department, numbered by the system
    CustomFromBooks = 3,    // a custom format of any department printed on the books of its 编号字
    PrintFile = 4,          // a receipt type without numbers, printed through the print file
};
