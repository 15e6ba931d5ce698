/*
 * Translates one result line into the reply that concludes an export claim. The line is parsed
 * first, the parsed kind and number pick the reply, and ConcludeAct settles the claim with it; the
 * caller gets both the parse and the outcome.
 */
#include "receipts/vat_files/ExportResult.h"

#include "data/receipts/InvoiceExportClaims.h"
#include "receipts/vat_files/UnstoredInvoices.h"

namespace vat_files {

ExportResultConcluded ConcludeExportResult(Db& db, qint64 claimId, const QString& line)
{
    ExportResultConcluded c{ParseResultLine(line), {}};
    // Without a claim the line is still parsed, but nothing is concluded and the outcome stays
    // default.
    if (claimId == 0) return c;
    data::claims::ActReply reply;
    if (c.result.kind == InvoiceResult::NotIssued) reply = data::claims::ActReply::notSent();
    else if (c.result.kind == InvoiceResult::Unreadable) reply = data::claims::ActReply::lost(QStringLiteral("开票结果无法识别"));
    else if (c.result.invoiceNumber.isEmpty()) reply = data::claims::ActReply::lost(QStringLiteral("开票结果中没有发票号码"));
    else reply = data::claims::ActReply::answered(data::receipts::ExportResultEntry(claimId, c.result.invoiceNumber, line));
    data::claims::ActRoad road;
    road.db = [&db]() -> Db& { return db; };
    // The reply is moved from here, so later code must look at the outcome, not at the reply.
    c.outcome = data::claims::ConcludeAct(road, claimId, std::move(reply));
    // Its screen waits to locate and store it.
    if (c.outcome.kind == data::claims::ActOutcome::Kind::Answered) {
        try {
            data::claims::Heartbeat(db, claimId);
        } catch (const std::exception&) {
            // The screen's own heartbeat tries again.
        }
    }
    return c;
}

} // namespace vat_files
