// The tax program's result line for an export's claim, concluded as any outside act's reply
// (data::claims::ConcludeAct): not issued fails the claim; issued with a number is answered
// (noted in the answer journal first) and its holder's heartbeat goes on while the screen locates
// and stores the invoice; unreadable, issued without a number or with one no receipt can have,
// leaves its fate open (不明) for the user to locate the invoice by hand. The result file is left
// as it is.
#pragma once
#include "data/claims/ActDriver.h"
#include "receipts/vat_files/ImportFile.h"

class Db;

namespace vat_files {

struct ExportResultConcluded {
    InvoiceResult result;
    data::claims::ActOutcome outcome;   // of no claim (0): nothing
};
ExportResultConcluded ConcludeExportResult(Db& db, qint64 claimId, const QString& line);

} // namespace vat_files
