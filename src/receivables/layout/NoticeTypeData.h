// The notice types 通知单类型: the names whose layouts the designer edits and the notice printing
// reads.
#pragma once
#include <QString>
#include <QStringList>

class Db;

namespace notice_layout {

// Every type name, in key order.
QStringList NoticeTypeNames(Db& db);
// Registers the name unless a row holds it already (saved meanwhile at another workstation).
void RegisterNoticeType(Db& db, const QString& name);

} // namespace notice_layout
