/*
 * Stores complaints and reads them back as lists or singly. A new complaint gets its serial and
 * number inside one transaction under a named lock, so that two desks do not draw the same one.
 * Nothing is deleted here: voiding stamps 撤销时间, and the lists leave stamped rows out. The list and
 * the single lookup share one column list and one reader, which depend on the same positions.
 */
#include "service/complaints/ComplaintData.h"

#include "data/register/BuildingData.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "service/ServiceValues.h"
#include "service/repairs/RepairOrderData.h"

namespace service {
namespace {

// Fourteen columns in the order readComplaints takes them, by index 0 to 13; one moved here would
// land in another field.
const char* const kComplaintColumns = "ID, 投诉编号, 投诉类别, 投诉方式, 投诉时间, 投诉人, 地址, 联系电话, 投诉内容, 接待人, "
                                 "处理状态, 处理结果, 处理时间, 管理处代号";

std::vector<Complaint> readComplaints(Db& db, const QString& sql, const QVariantList& params)
{
    std::vector<Complaint> out;
    ResultReader r = db.read(sql, params);
    while (r.next())
        out.push_back({r.value(0).toLongLong(), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6),
                       r.text(7), r.text(8), r.text(9), r.text(10), r.text(11), r.text(12), r.text(13)});
    return out;
}

} // namespace

NewComplaint InsertComplaint(Db& db, const ComplaintRecord& r)
{
    Transaction t(db);
    // The lock comes before the read of the highest serial; taken later, two inserts could both
    // start from the same one.
    locks::LockNamed(db, QStringLiteral("投诉信息"));
    // 流水号 is kept as text: the largest by value is the longest, then the greatest.
    const QVariant highest = db.scalar(QStringLiteral("SELECT 流水号 FROM 投诉信息 WHERE 流水号 IS NOT NULL AND 流水号 <> '' "
                                                      "ORDER BY length(流水号) DESC, 流水号 DESC LIMIT 1"));
    NewComplaint c;
    // With 9 and 10 stored, the length puts 10 first and the next serial is 11, where plain text
    // order would pick 9. With no serial stored, counting starts at 1.
    c.serial = highest.isValid() ? highest.toString().trimmed().toLongLong() + 1 : 1;
    // A number may already be in use although its serial is above the highest, so the serial rises
    // until its number is free.
    while (db.queryOne(QStringLiteral("SELECT ID FROM 投诉信息 WHERE 投诉编号 = ?"), {RepairOrderNumber(c.serial)}))
        ++c.serial;
    c.number = RepairOrderNumber(c.serial);
    c.id = db.insert(QStringLiteral("INSERT INTO 投诉信息 (投诉编号, 流水号, 部门编号, 部门名称, 管理处代号, S_ID, 投诉人, 地址, "
                                    "联系电话, 投诉类别, 投诉方式, 投诉时间, 投诉内容, 接待人, 处理状态) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '尚未受理')"),
                     {c.number, QString::number(c.serial), r.deptCode, r.deptName, textOrNull(r.office),
                      KeyOrNull(r.roomId), r.complainant, textOrNull(r.address),
                      textOrNull(r.telephone), r.category, r.channel, TimeOrNull(r.time), textOrNull(r.content),
                      textOrEmpty(r.receiver)});
    t.commit();
    return c;
}

bool UpdateComplaint(Db& db, const QString& number, const ComplaintRecord& r)
{
    QString sql = QStringLiteral("UPDATE 投诉信息 SET 部门编号 = ?, 部门名称 = ?, 投诉人 = ?, 地址 = ?, 联系电话 = ?, 投诉类别 = ?, "
                                 "投诉方式 = ?, 投诉时间 = ?, 投诉内容 = ?, 接待人 = ?");
    QVariantList params{r.deptCode,           r.deptName, r.complainant,      textOrNull(r.address),
                        textOrNull(r.telephone), r.category, r.channel,       TimeOrNull(r.time),
                        textOrNull(r.content),   textOrEmpty(r.receiver)};
    // An empty office or a missing room keeps the stored value, unlike the fields above, which are
    // overwritten even when empty.
    if (!r.office.isEmpty()) {
        sql += QStringLiteral(", 管理处代号 = ?");
        params << r.office;
    }
    if (r.roomId) {
        sql += QStringLiteral(", S_ID = ?");
        params << *r.roomId;
    }
    sql += QStringLiteral(" WHERE 投诉编号 = ?");
    params << number;
    return db.exec(sql, params) > 0;
}

// The conditions sit in the statement itself, so a complaint handled or voided in the meantime is
// left alone and gives false.
bool VoidComplaint(Db& db, qint64 id, const QDateTime& at)
{
    return db.exec(QStringLiteral("UPDATE 投诉信息 SET 撤销时间 = ? WHERE ID = ? AND 撤销时间 IS NULL "
                                  "AND (处理时间 IS NULL OR 处理时间 = '')"),
                   {StoredTime(at), id})
        > 0;
}

std::vector<Complaint> Complaints(Db& db, const ComplaintQuery& q)
{
    QString sql = QStringLiteral("SELECT ") + kComplaintColumns
        + QStringLiteral(" FROM 投诉信息 WHERE 部门编号 = ? AND (撤销时间 IS NULL OR 撤销时间 = '')");
    QVariantList params{q.department};
    switch (q.mode) {
    case ComplaintQuery::Mode::CurrentMonth: {
        const QDate first(q.month.year(), q.month.month(), 1);
        // The outer parentheses keep the OR inside the department and void conditions; a complaint
        // not yet handled is listed whatever its month.
        sql += QStringLiteral(" AND ((投诉时间 >= ? AND 投诉时间 <= ?) OR 处理时间 IS NULL OR 处理时间 = '')");
        params << DayStart(first) << DayStart(first.addMonths(1));
        break;
    }
    case ComplaintQuery::Mode::DateRange:
        sql += QStringLiteral(" AND 投诉时间 >= ? AND 投诉时间 <= ?");
        // The upper bound is the midnight after the last day, so times during that day are
        // included: the 30th gives the 31st at 00:00:00.
        params << DayStart(q.from) << DayStart(q.to.addDays(1));
        break;
    case ComplaintQuery::Mode::Complainant:
        sql += QStringLiteral(" AND 投诉人 LIKE ?");
        params << QStringLiteral("%") + q.text + QStringLiteral("%");
        break;
    }
    sql += QStringLiteral(" ORDER BY 投诉编号");
    return readComplaints(db, sql, params);
}

// Unlike the list, this lookup also returns a voided complaint.
std::optional<Complaint> ComplaintById(Db& db, qint64 id)
{
    std::vector<Complaint> c =
        readComplaints(db, QStringLiteral("SELECT ") + kComplaintColumns + QStringLiteral(" FROM 投诉信息 WHERE ID = ?"), {id});
    if (c.empty()) return std::nullopt;
    return std::move(c.front());
}

std::optional<ComplaintHouseholdInfo> ComplaintHousehold(Db& db, qint64 householdId)
{
    // The joins are all inner, so a household whose room, building or FWXZK row is missing gives
    // nullopt.
    const std::optional<Row> r = db.queryOne(
        QStringLiteral("SELECT h.姓名, h.联系方式, s.S_ID, s.室, s.字, ") + data::registry::kHouseNumberNameColumns
            + QStringLiteral(" FROM 楼表 INNER JOIN 室表 s ON s.L_ID = 楼表.L_ID INNER JOIN 业主表 h ON h.S_ID = s.S_ID "
                             "INNER JOIN FWXZK f ON f.FWXZ_DH = s.房屋性质 WHERE h.ZH_ID = ?"),
        {householdId});
    if (!r) return std::nullopt;
    return ComplaintHouseholdInfo{r->text(QStringLiteral("姓名")),
                                  data::registry::HouseNumberName(*r) + r->text(QStringLiteral("室")) + r->text(QStringLiteral("字")),
                                  r->text(QStringLiteral("联系方式")), r->toLongLong(QStringLiteral("S_ID"))};
}

} // namespace service
