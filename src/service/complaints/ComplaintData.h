// Complaints (投诉信息) as the service desk's complaint page takes, lists and voids them; the one
// writer of the table. Handling and follow-up are written by a system outside this program.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace service {

// The columns the entry sets; an empty text is stored as Null, the receiver as typed.
struct ComplaintRecord {
    QString deptCode;                // 部门编号
    QString deptName;                // 部门名称
    QString office;                  // 管理处代号; empty: left as it is (Null on a new complaint)
    std::optional<qint64> roomId;    // S_ID; unset: left as it is
    QString complainant;             // 投诉人
    QString address;                 // 地址
    QString telephone;               // 联系电话
    QString category;                // 投诉类别 (the name)
    QString channel;                 // 投诉方式 (the name)
    std::optional<QDateTime> time;   // 投诉时间
    QString content;                 // 投诉内容
    QString receiver;                // 接待人
};

// A complaint as the list shows it; date-times as stored, Null as empty.
struct Complaint {
    qint64 id = 0;
    QString number;       // 投诉编号
    QString category;     // 投诉类别
    QString channel;      // 投诉方式
    QString time;         // 投诉时间
    QString complainant;  // 投诉人
    QString address;      // 地址
    QString telephone;    // 联系电话
    QString content;      // 投诉内容
    QString receiver;     // 接待人
    QString state;        // 处理状态
    QString result;       // 处理结果
    QString handledAt;    // 处理时间
    QString office;       // 管理处代号
};

struct NewComplaint {
    qint64 id = 0;
    qint64 serial = 0;   // 流水号
    QString number;      // 投诉编号
};
// Numbers and stores a new complaint ("尚未受理") in one write transaction under the named lock
// "投诉信息": the largest 流水号 by value + 1, skipping numbers already stored.
NewComplaint InsertComplaint(Db& db, const ComplaintRecord& record);
// Rewrites the entry columns of the complaint with that number; false when there is none.
bool UpdateComplaint(Db& db, const QString& number, const ComplaintRecord& record);
// Voids the complaint only while it is neither handled nor voided; false otherwise.
bool VoidComplaint(Db& db, qint64 id, const QDateTime& at);

// A department's complaints not voided, by number.
struct ComplaintQuery {
    enum class Mode { CurrentMonth, DateRange, Complainant };
    QString department;
    Mode mode = Mode::CurrentMonth;
    QDate month;       // CurrentMonth: any day of it; unhandled complaints of any date come too
    QDate from, to;    // DateRange: whole days, both included
    QString text;      // Complainant: held anywhere in 投诉人 ("%" in it matches any run)
};
std::vector<Complaint> Complaints(Db& db, const ComplaintQuery& query);
std::optional<Complaint> ComplaintById(Db& db, qint64 id);

// A household as the complaint takes it, through its room's house nature (FWXZK).
struct ComplaintHouseholdInfo {
    QString name;        // 业主表.姓名
    QString address;     // the building's address, 室 and 字
    QString telephone;   // 业主表.联系方式
    qint64 roomId = 0;   // S_ID
};
// Nothing when the household is missing or its room's house nature has no FWXZK row.
std::optional<ComplaintHouseholdInfo> ComplaintHousehold(Db& db, qint64 householdId);

} // namespace service
