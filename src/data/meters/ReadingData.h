// The unit meter readings 单元抄表信息. A reading billed into a receivable keeps its id in 单据ID
// and 单据生成 set; the one writer of those marks.
#pragma once
#include "platform/db/Db.h"

#include <vector>

namespace data::meters {

// Makes the readings billed into these receivables (WYZJ.ZJ_ID) billable again, as when the
// receivables are deleted. Returns the number of readings changed.
int MakeReadingsBillableAgain(Db& db, const std::vector<qint64>& receivableIds);

// Undoes the link of the readings billed into these receivables, as when the receivables are
// deleted: not billed, and no receivable named. Returns the number of readings changed.
int UnlinkReadingsFromReceivables(Db& db, const std::vector<qint64>& receivableIds);

} // namespace data::meters
