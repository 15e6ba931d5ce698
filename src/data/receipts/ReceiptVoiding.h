// Voiding and reopening an issued receipt from the register. Each is one transaction that locks
// the receipt's row and goes on only while the row still shows what the register listed, so a
// receipt changed at another workstation meanwhile is left alone and its receivables are freed
// once.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Db;

namespace data::receipts {

// What the register showed of a receipt when it listed it.
struct ShownReceipt {
    QString state;                  // the state word (ReceiptStateText)
    QString issueDate;              // 开票日期 as stored
    QString payer;                  // 付款人
    std::optional<Money> amount;    // 金额

    friend bool operator==(const ShownReceipt&, const ShownReceipt&) = default;
};
// The 票据 columns ShownReceiptOf reads, for a select list.
QString ShownReceiptSelectList();
ShownReceipt ShownReceiptOf(const Row& row);

enum class ReceiptChange {
    Done,                // voided, or reopened
    Missing,             // void of a receipt whose row is gone: its receivables and collections were released
    Changed,             // the row no longer shows what was listed (or is gone, for a reopen); nothing written
    IssueDateClosed,     // 开票日期 is not after the closing date; nothing written
    PaymentDateClosed,   // 收款日期 is not after the closing date; nothing written
    WrittenOff,          // reopen of a written-off receipt; nothing written
    NotReopenable,       // reopen of a blank, void, vouchered or exchanged receipt; nothing written
};

struct ReceiptChangeResult {
    ReceiptChange outcome = ReceiptChange::Changed;
    int receivablesFreed = 0;
};

// The shell's closing-date test: true when the date may still be changed.
using ClosingDateTest = std::function<bool(const QDate&)>;

struct ReceiptVoidRequest {
    QString bookNo;      // 入库单编号
    QString number;      // 票据编号
    ShownReceipt shown;
    QDate voidDate;      // 作废日期
    QString reason;      // 作废原因; empty stores Null
    QString who;         // 作废人
};

// Sets the void columns, frees the receivables that point to the receipt (keeping their payment
// method and cashier) and deletes its 实际收款表 rows, all in one transaction. Lines and issue
// data stay.
ReceiptChangeResult VoidIssuedReceipt(Db& db, const ReceiptVoidRequest& request, const ClosingDateTest& isAfterClosing);

// Deletes the receipt's lines, frees its receivables with their payment method and cashier and
// clears its issue and payment columns (预开 0), in one transaction. Only an issued receipt that
// is paid ("已使用", not exchanged) or pre-issued ("预开") is reopened.
ReceiptChangeResult ReopenReceipt(Db& db, qint64 receiptId, const ShownReceipt& shown,
                                  const ClosingDateTest& isAfterClosing);

} // namespace data::receipts
