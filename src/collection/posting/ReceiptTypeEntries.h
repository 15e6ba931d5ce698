// The entries of the front desk's receipt-type list (Combo2): the receipt types, the custom
// formats and "不记录票据信息", each with its kind as item data and its line limit.
#pragma once
#include "collection/frontdesk/ReceiptTypeEntry.h"

#include <QString>
#include <optional>
#include <vector>

class Db;
class ComboBox;

// The entries in list order: the ordinary types by 票据类型代号 (fixed-value types are not
// offered; `opening`, the window's first fill, also leaves out those whose 定额 is empty), the
// custom formats managed by books, the department's own custom formats, "不记录票据信息".
std::vector<ReceiptTypeEntry> ReceiptTypeEntries(Db& db, const QString& deptCode, bool opening);

// The entry the list starts on: the first one, or, when the remembered VAT-invoice type was read
// (`remembered`, empty for an empty file), the first entry of exactly that text; nullopt when
// none has it.
std::optional<int> StartingReceiptType(const std::vector<ReceiptTypeEntry>& entries, const std::optional<QString>& remembered);

// The receipt lines a type allows: its line limit, or 200 without one.
int ReceiptLineLimitOf(int lineLimit);

// The code of the first receipt-type entry whose text holds "电子发票" (its text up to the first
// blank); empty when none does.
QString EInvoiceTypeCode(const ComboBox& types);
QString EInvoiceTypeCode(const std::vector<ReceiptTypeEntry>& entries);
