// What the collection history reads besides the receivables: the lines of the payer's collected
// receipts for other charge items.
#pragma once
#include "receivables/ReceivableHistory.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

struct OtherReceiptLine {
    QString mark;           // "已收" for a collected receipt
    QString item, summary;  // 项目, 摘要
    QString unitPrice;      // 单价 "#0.00"
    QString quantity;       // 数量 in plain form
    QString amount;         // 金额 "#0.00"
    QString paidDate, method, collector, number, book;
    QString exchangeNote;   // "换票日期：yyyy/mm/dd 发票号码：…" when both values are set
};

// Lines marked 非日常 of the payer's receipts that were collected and neither refunded nor voided,
// by collection date (byMonth) or by item code; one statement.
std::vector<OtherReceiptLine> OtherReceiptLinesOf(Db& db, const HistoryPayer& payer, bool byMonth);
