#include "data/meters/ReadingData.h"

#include "data/IdSlices.h"

namespace data::meters {

int MakeReadingsBillableAgain(Db& db, const std::vector<qint64>& receivableIds)
{
    return ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE 单据ID IN (%1)", receivableIds);
}

int UnlinkReadingsFromReceivables(Db& db, const std::vector<qint64>& receivableIds)
{
    return ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", receivableIds);
}

} // namespace data::meters
