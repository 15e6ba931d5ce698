// What an invoice exported to the tax program's files is for (发票导出认领), recorded and committed
// before the import file is written, by document number and workstation. The program that issues
// it may end before the invoice is stored: the claim then tells the next opening of a screen what
// the invoice found in the result folder was for, and keeps the receipts it reverses or replaces,
// the receivables or the order it names from a second invoice until the invoice is stored or a user who checked releases
// it.
#pragma once
#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::receipts {

enum class ExportRoad {
    None,               // nothing claimed
    InternalNegative,   // the internal exchange's negative invoice for one receipt
    InternalNew,        // the internal exchange's new invoice for its listed receipts
    ExchangeNegative,   // the receipt exchange's negative invoice
    ExchangeNew,        // a new invoice of the receipt exchange
    FrontDesk,
    MajorOwner,
    Online,
};
// The text stored in 用途.
QString ExportRoadText(ExportRoad road);

struct ExportPurpose {
    ExportRoad road = ExportRoad::None;
    std::vector<qint64> receiptIds;      // 票据.ID of the receipts an exchange reverses or replaces
    std::vector<qint64> receivableIds;   // WYZJ.ZJ_ID of the receivables a collection pays
    QString orderNo;                     // the online order invoiced
    bool named() const { return road != ExportRoad::None; }
    // Whether both name one receipt, receivable or order.
    bool overlaps(const ExportPurpose& other) const;
};

struct ExportClaim {
    qint64 id = 0;
    QString documentNo;
    QString workstation;
    QString officeText;      // the estate entry the invoice was exported under
    ExportPurpose purpose;
    QString exportedBy;
    QString exportedAt;      // "yyyy-MM-dd HH:mm:ss"
    QString invoiceBook;     // found issued after a crash (or stored): the receipt it used
    QString invoiceNumber;
    bool foundIssued() const { return !invoiceNumber.isEmpty(); }
};

struct ExportClaimRequest {
    QString documentNo;
    QString workstation;
    QString officeText;
    ExportPurpose purpose;
    QString by;
    QString at;              // "yyyy-MM-dd HH:mm:ss"
};

// In one committed transaction under the claims' lock: the document number's claim on the
// workstation (a new one, or the same one again for a retry of the number), or the open claims
// of other numbers that name any of the same; then nothing is written. Returns the claim's id.
std::variant<qint64, std::vector<ExportClaim>> ClaimExport(Db& db, const ExportClaimRequest& request);

// The open claims of other document numbers that name any of the same; one statement.
std::vector<ExportClaim> OpenClaimsNaming(Db& db, const ExportPurpose& purpose, const QString& exceptDocumentNo = {});
// The document number's open claim on the workstation.
std::optional<ExportClaim> OpenExportClaim(Db& db, const QString& documentNo, const QString& workstation);

// The tax program answered that it issued nothing: the claim ends.
void ReleaseNotIssuedClaim(Db& db, qint64 claimId);
// Found issued and not stored for its purpose: the invoice is named and the claim stays open.
void NoteUnstoredInvoice(Db& db, qint64 claimId, const QString& book, const QString& number);
// A user who checked the invoice ends the claim; who and when stay. False when it was no longer open.
bool ReleaseExportClaim(Db& db, qint64 claimId, const QString& by, const QString& at);
// Inside the store's transaction: the invoice is stored for the claim's purpose. No claim (0) or
// one no longer open is left alone.
void CloseStoredExportClaim(Db& db, qint64 claimId, const QString& book, const QString& number);

} // namespace data::receipts
