// The books as the checker reads them: receipts with what their lines add up to, and the
// receivables that point to receipts or orders. The rules are in LedgerInvariantsReceipts.cpp
// (receipts, receivables, numbering), LedgerInvariantsOrders.cpp (what outside parties did) and
// LedgerInvariantsClaims.cpp (the claims on outside acts).
#pragma once
#include "LedgerInvariants.h"

#include "platform/Money.h"

#include <QHash>
#include <QStringList>
#include <QSet>
#include <map>
#include <optional>
#include <vector>

class Db;
class Row;

namespace ledger {

struct Faults {
    std::vector<LedgerFault> list;
    void add(LedgerRule rule, const QString& row, const QString& text) { list.push_back({rule, row, row + QStringLiteral(": ") + text}); }
};

// An amount column read as an amount: nullopt for Null; an unreadable value is a fault of `rule`.
std::optional<Money> ReadAmount(const Row& r, const QString& column, Faults& faults, LedgerRule rule, const QString& row);

struct Receipt {
    qint64 id = 0;
    QString book, number;
    bool issued = false, voided = false;
    bool counted = false;   // what the daily report counts: not returned, not exchanged internally
    bool preIssued = false, unpaid = false, noPaymentData = false;
    bool fixedValue = false;   // a book of a fixed-value receipt type
    bool renovation = false;   // named by a renovation collection
    bool batchVoided = false;  // voided by the fixed-value batch void
    std::optional<Money> amount, tax;
    QString method, paidOn;

    // The lines.
    int lineCount = 0, linesWithoutAmount = 0, linesWithoutTax = 0;
    Money lines, lineTax;
    // The lines' amounts added in their order, each sum to the cent, as the desk totals a receipt:
    // a receivable's fraction of a cent stays on its line.
    Money linesToTheCent;
    int receivableLineCount = 0, otherLineCount = 0, unmarkedLineCount = 0;
    Money receivableLines, unmarkedLines, unmarkedLinesNet;
    int unmarkedLinesWithoutNet = 0;
    // What a shared line's amount (quantity × unit price, to the cent) rounded away from the
    // receivables' sum, over the receivable lines.
    Money receivableLinesRounding;
    QStringList lineProducts;             // lines whose 金额 is not 数量 × 单价
    QHash<QString, Money> netByItem;      // receivable lines' 不含税金额 by 收费项目代号
    QHash<QString, Money> grossByItem;    // and their 金额
    Money receivableLinesNet;
    int linesWithoutNet = 0;

    // The receivables pointing to it.
    int receivableCount = 0, receivablesWithoutAmount = 0;
    Money receivablesPaid;                  // but deposits
    QHash<QString, Money> depositsByItem;   // a deposit's ZJ_JE is its line's amount without tax
    Money income;
    int receivablesWithoutIncome = 0;

    QString name() const { return LedgerReceipt(book, number); }
};

struct Receivable {
    qint64 id = 0;
    std::optional<Money> amount, income;
    bool paid = false;
    QString paidOn, method, payee, number, book, order, item;
    bool deposit = false;
    bool settled = false;   // of a household a final settlement closed
    QString name() const { return LedgerReceivable(id); }
};

struct Books {
    std::map<qint64, Receipt> receipts;
    QHash<QString, qint64> byNumber;   // book \x1f number → ID
    std::vector<Receivable> receivables;
    QSet<QString> scanOrders;          // 微信交易记录.交易单号
    Receipt* receiptOf(const QString& book, const QString& number);
    const Receipt* receiptOf(const QString& book, const QString& number) const;
};

bool HasTable(Db& db, const QString& table);
Books ReadBooks(Db& db, Faults& faults);

void CheckReceipts(Books& books, Faults& faults);
void CheckReceivables(Books& books, Faults& faults);
void CheckBookNumbers(Db& db, const Books& books, Faults& faults);
void CheckOrders(Db& db, const Books& books, Faults& faults);
void CheckScanClaims(Db& db, Faults& faults);
void CheckExportClaims(Db& db, Books& books, Faults& faults);
// The outside acts' claims (LedgerInvariantsClaims.cpp).
void CheckOutsideClaims(Db& db, Faults& faults);
void CheckInvoiceRequests(Db& db, Books& books, Faults& faults);

} // namespace ledger
