// What the list of unsettled outside acts shows: every answer recorded and not used (money taken,
// an invoice issued), then every answer whose record failed, kept whole on its claim, then every
// claim still open without an answer, oldest first in each.
#pragma once
#include "data/claims/OutsideActs.h"

#include <QStringList>
#include <vector>

class Db;

namespace outside_acts {

// The unapplied answers, the answers kept unrecorded, then the open claims of every kind.
std::vector<data::claims::ActClaim> UnsettledActs(Db& db);

// The grid's cells of one act, after the row number: 类别, 状态, 金额, 单号, 时间, 工作站, 经办人,
// 对象, 说明, and the answer's own fields, whole.
QStringList ActCells(const data::claims::ActClaim& act);

// "应收款 211、217；订单 HA1"
QString ObjectsText(const std::vector<data::claims::ActObject>& objects);

} // namespace outside_acts
