// "生成应收帐" of the reading screen: the household grid's saved readings billed into receivables,
// each reading once and as saved.
#pragma once
#include "data/meters/ReadingData.h"

#include <functional>

namespace data::meters {

// One data row of the household grid as billing reads it: the row's cells as a record (id = the
// row's record, 0 for none; link, household, items, readings, consumptions, subsidy, amount, rate
// and surcharge as shown) and whether its "应收生成" shows "是".
struct ReadingBillRow {
    ReadingRecord cells;
    bool billed = false;
};

struct BillingResult {
    int billed = 0;                    // readings billed by this run
    // The run stopped at this row (an index into the rows): it has an amount and no record, or its
    // record differs from what it shows; the screen says "请先存盘后再生成应收帐!".
    std::optional<size_t> unsavedRow;
};

// Bills the rows with a link, not yet billed and a non-zero amount, under the scope's month and
// kind. Every record is re-read first, and nothing is written while one differs; then, batch by
// batch in a ReceivableWriteBatch, the batch's records are re-read and claimed (单据生成) and each
// gets its new receivable, its surcharge and its 单据ID together. A failure rolls back its batch
// only; rows billed by this run or meanwhile elsewhere get `billed` set. `progress` hears the
// index of each row passed (also those with no amount), inside its batch.
BillingResult BillReadings(Db& db, const ReadingScope& scope, std::vector<ReadingBillRow>& rows,
                           const std::function<void(size_t row)>& progress = {}, size_t batchSize = 1000);

} // namespace data::meters
