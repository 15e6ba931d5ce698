// The outgoing SMS queue (发送短信表); the one writer of the table. The installation's SMS gateway
// reads the rows and sends them: this program never reads them back.
#pragma once
#include <QString>
#include <vector>

class Db;

namespace service {

struct QueuedMessage {
    QString deptCode;   // 部门代号
    QString phone;      // 电话号码
    QString text;       // 发送内容
    QString time;       // 发送时间, "YYYY-MM-DD HH:MM:SS"
};

// Adds the messages in order, all or none.
void QueueMessages(Db& db, const std::vector<QueuedMessage>& messages);

} // namespace service
