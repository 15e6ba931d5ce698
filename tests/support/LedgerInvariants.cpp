/*
 * Reads the books once, runs a series of checks and gathers what they find in one list of faults.
 * A fault carries its rule and the name of its row; the name builders here give the exact strings
 * that faults and waivers must share, so a change of wording affects both. The printed lines are
 * made from that same list.
 */
#include "LedgerInvariants.h"
#include "LedgerInvariantsBooks.h"

#include "platform/db/Db.h"

using namespace ledger;

QString LedgerRuleName(LedgerRule rule)
{
    switch (rule) {
    case LedgerRule::ReceiptHasAmount: return QStringLiteral("ReceiptHasAmount");
    case LedgerRule::ReceiptIsItsLines: return QStringLiteral("ReceiptIsItsLines");
    case LedgerRule::ReceiptTaxIsLines: return QStringLiteral("ReceiptTaxIsLines");
    case LedgerRule::LineIsQuantityTimesPrice: return QStringLiteral("LineIsQuantityTimesPrice");
    case LedgerRule::ReceiptLinesArePaid: return QStringLiteral("ReceiptLinesArePaid");
    case LedgerRule::ReceiptPaysSomething: return QStringLiteral("ReceiptPaysSomething");
    case LedgerRule::IncomeIsLineNet: return QStringLiteral("IncomeIsLineNet");
    case LedgerRule::PaidReceiptIsLive: return QStringLiteral("PaidReceiptIsLive");
    case LedgerRule::PaidReceiptNamed: return QStringLiteral("PaidReceiptNamed");
    case LedgerRule::PaidUnderReceiptMethod: return QStringLiteral("PaidUnderReceiptMethod");
    case LedgerRule::PaidOnReceiptDate: return QStringLiteral("PaidOnReceiptDate");
    case LedgerRule::PaidMethodAndPayee: return QStringLiteral("PaidMethodAndPayee");
    case LedgerRule::BookWithoutGaps: return QStringLiteral("BookWithoutGaps");
    case LedgerRule::ScanOrderRows: return QStringLiteral("ScanOrderRows");
    case LedgerRule::OnlineOrderRows: return QStringLiteral("OnlineOrderRows");
    case LedgerRule::InvoiceRequestStored: return QStringLiteral("InvoiceRequestStored");
    case LedgerRule::ScanClaimOpen: return QStringLiteral("ScanClaimOpen");
    case LedgerRule::ExportClaimOpen: return QStringLiteral("ExportClaimOpen");
    case LedgerRule::OutsideActAnswered: return QStringLiteral("OutsideActAnswered");
    case LedgerRule::OutsideClaimOpen: return QStringLiteral("OutsideClaimOpen");
    case LedgerRule::OutsideClaimHolds: return QStringLiteral("OutsideClaimHolds");
    case LedgerRule::OutsideInvoiceStored: return QStringLiteral("OutsideInvoiceStored");
    case LedgerRule::AppliedAnswerIsRows: return QStringLiteral("AppliedAnswerIsRows");
    case LedgerRule::OrderAppliedOnce: return QStringLiteral("OrderAppliedOnce");
    case LedgerRule::AnswerLeftInJournal: return QStringLiteral("AnswerLeftInJournal");
    case LedgerRule::AnswerIsItsRecord: return QStringLiteral("AnswerIsItsRecord");
    }
    // Reached only by a value without a case above, so a new rule needs its own case or its faults
    // print as [?].
    return QStringLiteral("?");
}

// Both parts go in through one arg call, so a marker inside a book's name stays as it is: book A%2
// with number 0001 gives 票据 A%2/0001, where two chained calls would give 票据 A0001/0001.
QString LedgerReceipt(const QString& book, const QString& number) { return QStringLiteral("票据 %1/%2").arg(book, number); }
QString LedgerReceivable(qint64 id) { return QStringLiteral("WYZJ %1").arg(id); }
QString LedgerBook(const QString& book) { return QStringLiteral("票据簿 ") + book; }
QString LedgerOrder(const QString& orderNo) { return QStringLiteral("订单 ") + orderNo; }
QString LedgerInvoiceRequest(const QString& serial) { return QStringLiteral("发票请求 ") + serial; }
QString LedgerScanClaim(qint64 claimId) { return QStringLiteral("扫码申请 %1").arg(claimId); }
QString LedgerExportClaim(qint64 claimId) { return QStringLiteral("导出认领 %1").arg(claimId); }
QString LedgerOutsideClaim(qint64 claimId) { return QStringLiteral("外部操作 %1").arg(claimId); }

QString LedgerFaultText(const LedgerFault& fault)
{
    return QStringLiteral("[%1] %2").arg(LedgerRuleName(fault.rule), fault.text);
}

std::vector<LedgerFault> LedgerFaults(Db& db)
{
    Faults faults;
    // Reading comes first because most checks work on its result; it takes the fault list too, so
    // it can report faults of its own.
    Books books = ReadBooks(db, faults);
    CheckReceipts(books, faults);
    CheckReceivables(books, faults);
    CheckBookNumbers(db, books, faults);
    CheckOrders(db, books, faults);
    CheckScanClaims(db, faults);
    CheckExportClaims(db, books, faults);
    CheckOutsideClaims(db, faults);
    CheckInvoiceRequests(db, books, faults);
    // The list is a member of a local, which a plain return would copy; the move hands it over.
    return std::move(faults.list);
}

QStringList LedgerViolations(Db& db)
{
    QStringList lines;
    // Runs the checks anew on each call, so the lines show the database as it stands now; without
    // faults the list is empty.
    for (const LedgerFault& f : LedgerFaults(db)) lines << LedgerFaultText(f);
    return lines;
}
