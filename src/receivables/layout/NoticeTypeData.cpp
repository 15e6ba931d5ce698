#include "receivables/layout/NoticeTypeData.h"

#include "platform/db/Db.h"

namespace notice_layout {

QStringList NoticeTypeNames(Db& db)
{
    QStringList names;
    for (const Row& row : db.query("SELECT 类型名称 FROM 通知单类型 ORDER BY ID")) names << row.text(0);
    return names;
}

void RegisterNoticeType(Db& db, const QString& name)
{
    db.exec("INSERT INTO 通知单类型 (类型名称) VALUES (?) ON CONFLICT (类型名称) DO NOTHING", {name});
}

} // namespace notice_layout
