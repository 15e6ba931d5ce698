/*
 * Writes approval outcomes and flows straight into the tables with plain SQL on the caller's
 * connection, opening no transaction of its own.
 */
#include "ApprovalSystem.h"

#include "platform/db/Db.h"

namespace approval_system {

void DecideStep(Db& db, const QString& number, int order, const QString& approver, const QString& date,
                const QString& opinion, bool agreed)
{
    // An empty approver is stored as NULL. A number and order that match no step update no row,
    // which SQL does not treat as an error.
    db.exec("UPDATE 签报流转情况表 SET 审批人 = ?, 日期 = ?, 意见 = ?, 同意 = ? WHERE 签报文号 = ? AND 顺序 = ?",
            {approver.isEmpty() ? QVariant() : QVariant(approver), date, opinion, agreed ? 1 : 0, number, order});
}

void DecideRequest(Db& db, const QString& number, const QString& date, int agreed)
{
    // Leaves the request's steps as they are.
    db.exec("UPDATE 签报情况表 SET 审批日期 = ?, 同意修改 = ? WHERE 文号字 = ?", {date, agreed, number});
}

void AddFlow(Db& db, const QString& flowCode, const QString& deptCategory, const QString& from, const QString& until,
             const std::vector<std::tuple<QString, QString, int>>& steps)
{
    db.exec("INSERT INTO 签报流程 (流程代号, 流程名称, 签报类别, 部门类别, 设置日期, 终止日期) VALUES (?, ?, ?, ?, ?, ?)",
            {flowCode, flowCode, QStringLiteral("收费标准调整签报"), deptCategory, from,
             until.isEmpty() ? QVariant() : QVariant(until)});
    // The order comes from the tuple, not its position: {"D1", "P1", 2} listed first is still
    // stored with 顺序 2.
    for (const auto& [department, post, order] : steps)
        db.exec("INSERT INTO 签报流程设置 (流程代号, 部门编号, 岗位编号, 顺序) VALUES (?, ?, ?, ?)",
                {flowCode, department, post, order});
}

} // namespace approval_system
