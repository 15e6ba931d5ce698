// The books' invariants: what every test that writes must leave true, whatever it did. Each fault
// names its rule and the row it is about, so that a test planting a state excuses that rule for
// those rows alone (DbFixture::waiveLedgerRule).
//
// No rule says that a book's number is held once: the schema makes (入库单编号, 票据编号) unique and
// both NOT NULL, so no state the database accepts could break it.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Db;

enum class LedgerRule {
    ReceiptHasAmount,        // an issued, live receipt has a 金额, and not 0.00
    ReceiptIsItsLines,       // its 金额 is the sum of its lines' 金额 (a line without one included)
    ReceiptTaxIsLines,       // its 税额 is the sum of its lines' 税额
    LineIsQuantityTimesPrice,// a line storing 数量 and 单价 has 金额 = 数量 × 单价 to the cent
    ReceiptLinesArePaid,     // its lines made from receivables come to the receivables it pays
    ReceiptPaysSomething,    // a live receipt pays a receivable, unless it is one that stands alone
    IncomeIsLineNet,         // the 收入 of an item's receivables on a receipt is that item's net
    PaidReceiptIsLive,       // a receivable paid on a receipt finds it issued and not void
    PaidReceiptNamed,        // a receivable naming a book names a number too
    PaidUnderReceiptMethod,  // ... under the receipt's method
    PaidOnReceiptDate,       // ... on the receipt's payment date
    PaidMethodAndPayee,      // a paid receivable says how and to whom it was paid
    BookWithoutGaps,         // a book that numbers itself has no hole below its greatest number
    ScanOrderRows,           // a scan order pays its rows together, under its channel: its receipt's total (the rows' to the cent without one)
    OnlineOrderRows,         // an online order's rows are all paid, under one method
    InvoiceRequestStored,    // a tax device's issued invoice is on its receipt
    ScanClaimOpen,           // a scan request's claim is open on unpaid rows or gone
    ExportClaimOpen,         // a file-interface invoice's claim is open only while it is unstored
    OutsideActAnswered,      // an outside act's answer is applied, listed unapplied or settled; without one, it is open or ended by whom and when
    OutsideClaimOpen,        // an open outside act's receivables are unpaid, uninvoiced and there; its receipts there, live, not reversed or exchanged
    OutsideClaimHolds,       // holds are of open claims, each of one of its objects, and an open claim holds all of them
    OutsideInvoiceStored,    // a tax program's or device's claim is done once its invoice is stored
    AppliedAnswerIsRows,     // a scan payment applied took the amount sent, for receivables of the amounts claimed
    OrderAppliedOnce,        // no scan order number is applied on two claims
    AnswerLeftInJournal,     // after a replay no answer is left in the journal but another database's, one in flight and one listed unreadable; no claim ended with its answer in a journal
    AnswerIsItsRecord,       // the answer on a claim is its kind's own record (the scan's 微信交易记录, the device's request row)
};

// The rule's name as faults and waivers print it.
QString LedgerRuleName(LedgerRule rule);

// How faults name their rows; waivers name them the same way.
QString LedgerReceipt(const QString& book, const QString& number);   // "票据 B1/0001"
QString LedgerReceivable(qint64 id);                                  // "WYZJ 12"
QString LedgerBook(const QString& book);                              // "票据簿 B1"
QString LedgerOrder(const QString& orderNo);                          // "订单 X"
QString LedgerInvoiceRequest(const QString& serial);                  // "发票请求 S"
QString LedgerScanClaim(qint64 claimId);                              // "扫码申请 3"
QString LedgerExportClaim(qint64 claimId);                            // "导出认领 3"
QString LedgerOutsideClaim(qint64 claimId);                           // "外部操作 3"

struct LedgerFault {
    LedgerRule rule;
    QString row;    // as named above
    QString text;   // what is wrong, starting with the row
};

// What is wrong with the books; empty when they hold.
std::vector<LedgerFault> LedgerFaults(Db& db);

// The same, one line a fault: "[rule] text".
QStringList LedgerViolations(Db& db);
QString LedgerFaultText(const LedgerFault& fault);
