/*
 * Writes the messages to 发送短信表 inside one transaction; an empty list returns before one is opened.
 */
#include "service/sms/SmsQueueData.h"

#include "platform/db/Db.h"

namespace service {

void QueueMessages(Db& db, const std::vector<QueuedMessage>& messages)
{
    if (messages.empty()) return;
    std::vector<QVariantList> rows;
    rows.reserve(messages.size());
    // The values must keep the order of the column names passed to insertRows.
    for (const QueuedMessage& m : messages) rows.push_back({m.deptCode, m.phone, m.text, m.time});
    Transaction t(db);
    db.insertRows(QStringLiteral("发送短信表"),
                  {QStringLiteral("部门代号"), QStringLiteral("电话号码"), QStringLiteral("发送内容"), QStringLiteral("发送时间")}, rows);
    t.commit();
}

} // namespace service
