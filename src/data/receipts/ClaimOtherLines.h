// The receipt's lines an act pays beside its objects: a scan charge for a receipt that carries
// other items than the ticked receivables (a deposit, a fee typed in). Kept with the claim, in the
// claim's transaction, one row each (外部操作项目), and read back whole, so that a payment applied
// later gives back the receipt it paid.
#pragma once
#include "data/receipts/ReceiptDraft.h"

#include <vector>

class Db;

namespace data::receipts {

// Inside the claim's transaction: the lines, in their order, each as the receipt had it.
void KeepOtherLines(Db& db, qint64 claimId, const std::vector<DraftLine>& lines);
// The lines kept with the claim, in their order; none when it paid receivables only.
std::vector<DraftLine> OtherLinesOf(Db& db, qint64 claimId);

} // namespace data::receipts
