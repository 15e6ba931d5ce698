// The outside approval system that shares the request tables: tests decide steps and requests
// through it as that system would.
#pragma once
#include <QString>

class Db;

namespace approval_system {

// Records the decision of the request's step of that order: approver, date, opinion, agreement.
void DecideStep(Db& db, const QString& number, int order, const QString& approver, const QString& date,
                const QString& opinion, bool agreed);
// Records the request's decision: 审批日期 and 同意修改 (1 approves, anything else rejects).
void DecideRequest(Db& db, const QString& number, const QString& date, int agreed);
// A flow of the department category for standard-change requests with its steps (department,
// post, order), valid from `from` until `until` (empty: open).
void AddFlow(Db& db, const QString& flowCode, const QString& deptCategory, const QString& from, const QString& until,
             const std::vector<std::tuple<QString, QString, int>>& steps);

} // namespace approval_system
