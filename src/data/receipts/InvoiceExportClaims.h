// What an invoice exported to the tax program's files is for: an outside act of the one owner
// (data::claims, 税控导出), committed before the import file is written, naming the receivables,
// the receipts it reverses or replaces and the order as objects it holds, and who exports it (the
// workstation and this run). Its own detail (发票导出认领, one row per claim) keeps the document
// number, estate, road, receipt type and the invoice found issued. The program that issues may end
// before the invoice is stored: the claim then tells the next opening of a screen what the invoice
// found in the result folder was for, and keeps what it names from every other write until the
// invoice is stored or a user who checked releases it.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receipts/RowsAsPosted.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::receipts {

enum class ExportRoad {
    None,               // nothing named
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
    // As the road's posting will find them: the receivables a collection pays (on the online road,
    // paid before), the receipts an exchange reverses or replaces. Read back from a claim: what it
    // names alone, without the amounts it was claimed with.
    RowsAsPosted rows;
    QString orderNo;                     // the online order invoiced
    bool named() const { return road != ExportRoad::None; }
    std::vector<qint64> receivableIds() const { return rows.receivableIds(); }   // WYZJ.ZJ_ID
    const std::vector<qint64>& receiptIds() const { return rows.receipts; }      // 票据.ID
    std::vector<data::claims::ActObject> objects() const;
};

struct ExportClaim {
    qint64 id = 0;
    QString documentNo;      // empty: another kind of act holds what was asked for
    QString officeText;      // the estate entry the invoice was exported under
    QString receiptType;     // 票据类型编号 the screen locates the invoice in
    ExportPurpose purpose;
    QString invoiceBook;     // found issued after a crash (or stored): the receipt it used
    QString invoiceNumber;
    data::claims::ActClaim act;   // holder, times, state, in flight
    bool foundIssued() const { return !invoiceNumber.isEmpty(); }
    // It still holds what it names: no answer yet, or its invoice issued and not stored.
    bool open() const { return data::claims::NotEnded(act.state); }
};

struct ExportClaimRequest {
    QString documentNo;
    QString officeText;
    QString receiptType;
    ExportPurpose purpose;
    data::claims::ActHolder holder;
    int requestSeconds = 90;   // how long the screen waits for the result file
};

// Why an export was not claimed: the open claims of any kind that hold any of the same, or the
// rows taken otherwise meanwhile.
struct ExportClaimRefused {
    std::vector<ExportClaim> claims;
    RowsTaken taken;
};
// In one committed transaction: the document number's claim for this holder (a new one, its rows
// locked and checked as the road's posting will find them, or its own open one again for a retry
// of the number), or why not; then nothing is written. Returns the claim's id.
std::variant<qint64, ExportClaimRefused> ClaimExport(Db& db, const ExportClaimRequest& request);

// The open claims of any kind that hold what the purpose names, except the document number's own.
std::vector<ExportClaim> OpenClaimsNaming(Db& db, const ExportPurpose& purpose, const QString& exceptDocumentNo = {});
// The document number's latest claim, open or not.
std::optional<ExportClaim> LatestExportClaim(Db& db, const QString& documentNo);

// The document numbers of the open export claims (an invoice issued and not stored included).
QSet<QString> OpenExportDocuments(Db& db);

// The tax program's result line (`line`, whole) as the answer journal keeps it: the issued number,
// to be recorded on the claim (data::claims::Answer) as its answer, unapplied and still holding
// what it names.
claims::JournalEntry ExportResultEntry(qint64 claimId, const QString& number, const QString& line);
// The export kind's record of an answer (Answer and the replay), in its own committed
// transaction under the results' and the claim's locks: the number on the claim and its detail.
claims::RecordedAnswer RecordExportAnswer(Db& db, const claims::JournalEntry& entry, const QString& note);

// An invoice number an open export claim names: issued (or found issued) and not stored yet.
struct NamedInvoice {
    QString book;     // empty: not located in a book yet
    QString number;
    ExportClaim claim;
};
// The numbers named by open export claims other than `exceptClaimId`.
std::vector<NamedInvoice> InvoicesNamedByOtherClaims(Db& db, qint64 exceptClaimId);
// Whether a receipt of that book and number is one of them.
const NamedInvoice* NamedAmong(const std::vector<NamedInvoice>& named, const QString& book, const QString& number);

// In one transaction, against the result's record (RecordExportResult): voids the blank receipts
// unless an open claim other than `exceptClaimId` holds or names any of them. Returns those claims
// (then nothing is written), or whether every receipt was still blank and is void now.
std::variant<bool, std::vector<ExportClaim>> VoidUnclaimedReceipts(Db& db, const std::vector<qint64>& receiptIds, qint64 exceptClaimId,
                                                                    const QString& userId, const QDateTime& at);
// Found issued and not stored for its purpose: the invoice is named and the claim stays open,
// holding what it names. Its own committed write.
void NoteUnstoredInvoice(Db& db, qint64 claimId, const QString& book, const QString& number);
// A user who checked the invoice ends the claim; who and when stay. Refused while it may be in flight.
data::claims::ReleaseOutcome ReleaseExportClaim(Db& db, qint64 claimId, const QString& by);
// Inside the store's transaction, before the store writes what the claim holds: the invoice is
// stored for the claim's purpose, its holds freed. No claim (0) is left alone; one released
// meanwhile records the invoice all the same. False (nothing written) when its answer is applied
// or settled already: the invoice is not stored for it.
[[nodiscard]] bool CloseStoredExportClaim(Db& db, qint64 claimId, const QString& book, const QString& number);

} // namespace data::receipts
