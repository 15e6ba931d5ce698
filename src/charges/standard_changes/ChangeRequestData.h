// Standard-change requests: the request rows (签报情况表) of the type "收费标准调整", their detail
// lines (日常收费标准调整签报明细) and the first approval step (签报流转情况表). The one writer of the
// three tables. Every write runs in one transaction and re-reads the request there: it answers
// whether it was done, or the state it found instead. Dates are text "YYYY-MM-DD".
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

inline const QString kStandardChangeType = QStringLiteral("收费标准调整");

struct ChangeRequestRecord {
    qint64 id = 0;              // ID
    QString number;             // 文号字
    QString title;              // 签报标题
    QString department;         // 部门编号 (the drafter's department category)
    QString office;             // 管理处
    QString reason;             // 签报事由
    QString drafter;            // 拟稿人
    QString draftDate;          // 拟稿日期
    QString submitDate;         // 提交日期
    QString voidDate;           // 作废日期
    QString processDate;        // 数据修改日期
    QString approvalDate;       // 审批日期
    bool approved = false;      // 同意修改 = 1
    QString effectiveDate;      // 调整日期
    QString calculation;        // 计算方式
    QString itemCode;           // 收费项目
    QString itemName;           // SETUPSFXM.XM
    QString precision;          // 精度
    QString processor;          // 处理人
};

enum class RequestState { Voided, Unsubmitted, InApproval, Approved, Processed, Rejected };
// The state from the row's columns, the first that holds: voided, unsubmitted, in approval,
// approved and unprocessed, approved and processed, rejected. An empty text counts as not set.
RequestState DeriveState(const ChangeRequestRecord& request);
// "已作废", "未提交", "审批中", "审批通过，未处理", "审批通过，已处理", "审批未通过".
QString StateText(RequestState state);

enum class RequestFilter { Default, Unsubmitted, InApproval, Unprocessed, DateRange };
// The office's standard-change requests whose item is in the catalogue, by ID. `today` decides the
// current month of the default filter; `from` and `to` bound the drafting day of the date range.
std::vector<ChangeRequestRecord> RequestsOfOffice(Db& db, const QString& officeCode, RequestFilter filter,
                                                  const QDate& today, const QDate& from = {}, const QDate& to = {});
std::optional<ChangeRequestRecord> RequestById(Db& db, qint64 id);

// A detail line as the household list shows it.
struct ChangeRequestLine {
    qint64 id = 0;                       // ID
    qint64 roomId = 0;                   // S_ID
    QString gradeCode;                   // 分等标准
    std::optional<Decimal> unitPrice;    // 单价
    Money oldAmount;                     // 原金额
    Money newAmount;                     // 新金额
    Money difference;                    // 差额
    QString address;                     // the building's address, 室 and 字
    std::optional<qint64> householdId;   // the room's current household (新进户, lowest ZH_ID)
    QString householdName;               // its 姓名
};
// The request's lines with their rooms and current households, in address order, then by ID: one
// statement.
std::vector<ChangeRequestLine> LinesOfRequest(Db& db, const QString& number);

// A ticked room as the household list takes it: one per household record of the room (former
// ones too) and per current room standard of the item.
struct RoomToList {
    qint64 roomId = 0;
    QString address;                       // the building's address, 室 and 字
    std::optional<QString> householdName;  // 姓名; none when Null or the room has no household
    std::optional<Decimal> area;           // 建筑面积
    std::optional<Money> currentAmount;    // TZ_JE of the room's current standard of the item
};
// The rooms in address order, read in one statement per 500 ids.
std::vector<RoomToList> RoomsToList(Db& db, const std::vector<qint64>& roomIds, const QString& itemCode);

// What a write found when it did nothing: the request as read in its transaction (none when the
// row is gone).
struct RequestAnswer {
    bool done = false;
    std::optional<ChangeRequestRecord> request;
    std::optional<RequestState> state() const
    {
        return request ? std::optional<RequestState>(DeriveState(*request)) : std::nullopt;
    }
};

// A line of the household list as the screen holds it. Amounts go to columns of two decimals.
struct LineToSave {
    std::optional<qint64> id;   // saved line; none for a new one
    qint64 roomId = 0;
    QString gradeCode;
    std::optional<Decimal> unitPrice;   // kept at six decimals
    Money oldAmount;
    std::optional<Money> newAmount;     // none: no new amount, and the save fails naming the line
    Money difference;
};

struct RequestToSave {
    std::optional<qint64> id;        // an existing request; none for a new one
    QString office, itemCode;        // a new request's
    QString title, reason, precision;
    std::optional<QString> calculation;   // none leaves it unchanged (Null on a new row)
    QDate effectiveDate;
    std::vector<LineToSave> lines;
    // The drafter of a new request.
    QString userName, deptCode, deptCategory;
    QDate today;
};

struct SaveAnswer : RequestAnswer {
    std::vector<qint64> lineIds;   // the key of each line, in the order given
};
// Saves in one transaction: a new request is numbered under the counter lock "签报文号" and
// inserted; an existing one is rewritten only while unsubmitted and not voided. The lines are then
// updated by ID and number (one deleted meanwhile is inserted again) or inserted. Throws
// std::invalid_argument naming the line when a cell is not an amount (nothing written).
SaveAnswer SaveRequest(Db& db, const RequestToSave& request);
// The number of a new request: year, department code and at least six digits of the first free
// running number from the highest 流水号 + 1.
QString NextRequestNumber(Db& db, int year, const QString& deptCode);

// Deletes detail lines of the request while it is unsubmitted and not voided.
RequestAnswer DeleteLines(Db& db, qint64 requestId, const std::vector<qint64>& lineIds);

struct SubmitAnswer : RequestAnswer {
    bool approvedAtOnce = false;
};
// Submits an unsubmitted request: the first step of the department category's flow in force today
// (lowest 顺序) is written with 顺序 1 and the request gets 提交日期; without a flow the request is
// approved at once. A request submitted or voided meanwhile gets nothing.
SubmitAnswer SubmitRequest(Db& db, qint64 requestId, const QString& deptCategory, const QDate& today);

struct ApprovalStep {
    int order = 0;               // 顺序
    QString departmentName;      // 职能部门名称
    QString postName;            // 岗位名称
    QString approver;            // 审批人
    QString holderName;          // the post holder's 姓名
    QString date;                // 日期; empty while open
    QString opinion;             // 意见
    bool agreed = false;         // 同意
    // The "审批人" column: department, post and the approver or post holder in brackets.
    QString approverText() const;
};
// The request's steps whose post and department exist, by 顺序.
std::vector<ApprovalStep> ApprovalTrail(Db& db, const QString& number);

// Applies an approved, unprocessed request in one transaction: claims it (数据修改日期, 处理人), locks
// its lines' rooms and supersedes and rewrites each room's and its current household's standards
// of the item from the saved lines, in the list's order.
RequestAnswer ProcessRequest(Db& db, qint64 requestId, const QString& userName, const QDate& today);
// Voids a request that is not voided, not processed, and unsubmitted or approved.
RequestAnswer VoidRequest(Db& db, qint64 requestId, const QString& userName, const QDate& today);
