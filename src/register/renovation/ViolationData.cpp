/*
 * Reads and writes violations and their attachments through SQL with bound values. Reads share one
 * column list and one row mapping, and both the insert and the full save take their values from
 * eightValues. Save and finish put the open test in the UPDATE's WHERE clause. Attachment changes
 * touch another table, so they open a transaction and lock the violation first.
 */
#include "register/renovation/ViolationData.h"

#include "platform/db/Blob.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

namespace violations {

namespace {

const QString kColumns = QStringLiteral(
    "ID, 登记ID, ZH_ID, 发现日期, 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人, 处理情况, 处理结束日期, 提交日期");
const QString kFinishedState = QStringLiteral("处理结束");

// Reads by column name, so a query that feeds it has to select kColumns. A column added here must
// be added there too.
Violation violationOf(const Row& r)
{
    Violation v;
    v.id = r.toLongLong("ID");
    v.registrationId = r.toLongLong("登记ID");
    v.householdId = r.toLongLong("ZH_ID");
    v.fields.foundOn = r.text("发现日期");
    v.fields.reporter = r.text("报告人");
    v.fields.nature = r.text("违章性质");
    v.fields.details = r.text("违章情况");
    v.fields.rules = r.text("法规依据");
    v.fields.onSite = r.text("现场处置");
    v.fields.opinion = r.text("处理意见");
    v.fields.handler = r.text("处理人");
    v.state = r.text("处理情况");
    v.finishedOn = r.text("处理结束日期");
    v.passedOn = r.text("提交日期");
    return v;
}

// The column name is put into the SQL text because a placeholder can stand only for a value.
// Callers pass fixed names; the key itself is bound.
std::vector<Violation> violationsWhere(Db& db, const QString& column, qint64 key)
{
    std::vector<Violation> list;
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM 装修违章记录 WHERE %2 = ? ORDER BY 发现日期 DESC, ID").arg(kColumns, column), {key}))
        list.push_back(violationOf(r));
    return list;
}

// The order must match the column lists of both AddViolation and SaveViolation, since values are
// bound by position. A field moved here alone would land in the wrong column.
QVariantList eightValues(const ViolationRecord& x)
{
    return {x.foundOn, x.reporter, x.nature, x.details, textOrNull(x.rules), x.onSite, textOrNull(x.opinion), textOrNull(x.handler)};
}

// Locks the violation for write and tells whether it is there and open.
bool lockOpenViolation(Db& db, qint64 violationId)
{
    // Callers open a Transaction before this, so that the lock and the write that follows belong
    // together. A missing row and a finished one both give false.
    const Rows rows = locks::LockAndReadRows(db, QStringLiteral("装修违章记录"), QStringLiteral("ID"), {violationId},
                                             QStringLiteral("A.处理结束日期"));
    return !rows.empty() && rows.front().isNull("处理结束日期");
}

} // namespace

std::vector<Violation> ViolationsOf(Db& db, qint64 registrationId) { return violationsWhere(db, QStringLiteral("登记ID"), registrationId); }

std::vector<Violation> ViolationsOfHousehold(Db& db, qint64 householdId) { return violationsWhere(db, QStringLiteral("ZH_ID"), householdId); }

std::optional<Violation> ViolationById(Db& db, qint64 id)
{
    const std::optional<Row> row = db.queryOne(QStringLiteral("SELECT %1 FROM 装修违章记录 WHERE ID = ?").arg(kColumns), {id});
    if (!row) return std::nullopt;
    return violationOf(*row);
}

qint64 AddViolation(Db& db, qint64 registrationId, qint64 householdId, const ViolationRecord& record)
{
    // The two keys come first and the eight values after them, filling the ten placeholders in
    // column order.
    QVariantList params{registrationId, householdId};
    params << eightValues(record);
    return db.insert(QStringLiteral("INSERT INTO 装修违章记录 (登记ID, ZH_ID, 发现日期, 报告人, 违章性质, 违章情况, 法规依据, 现场处置, 处理意见, 处理人)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     params);
}

bool SaveViolation(Db& db, qint64 id, const ViolationRecord& record)
{
    QVariantList params = eightValues(record);
    // The ID goes last because its placeholder stands in the WHERE clause, after the eight SET
    // values.
    params << id;
    // Testing and writing in one statement leaves no gap in which another user could finish the
    // violation. Zero changed rows means finished or gone, and the result is false.
    return db.exec(QStringLiteral("UPDATE 装修违章记录 SET 发现日期 = ?, 报告人 = ?, 违章性质 = ?, 违章情况 = ?, 法规依据 = ?, 现场处置 = ?,"
                                  " 处理意见 = ?, 处理人 = ? WHERE ID = ? AND 处理结束日期 IS NULL"),
                   params)
        > 0;
}

bool FinishViolation(Db& db, qint64 id, const QString& finishedOn, const QString& opinion, const QString& handler)
{
    // A second call matches no row, so the first finishing date, opinion and handler stay.
    return db.exec(QStringLiteral("UPDATE 装修违章记录 SET 处理结束日期 = ?, 处理意见 = ?, 处理人 = ?, 处理情况 = ? WHERE ID = ? AND 处理结束日期 IS NULL"),
                   {finishedOn, opinion, handler, kFinishedState, id})
        > 0;
}

void SetViolationPassedOn(Db& db, qint64 id, const QString& passedOn)
{
    db.exec(QStringLiteral("UPDATE 装修违章记录 SET 提交日期 = ? WHERE ID = ?"), {passedOn, id});
}

std::vector<ViolationAttachment> AttachmentsOf(Db& db, qint64 violationId)
{
    std::vector<ViolationAttachment> list;
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 违章ID, 名称, 附件, 类别 FROM 装修违章记录附件 WHERE 违章ID = ? ORDER BY ID"), {violationId})) {
        ViolationAttachment a;
        a.id = r.toLongLong("ID");
        a.violationId = r.toLongLong("违章ID");
        a.name = r.text("名称");
        ReadBlob(r.value("附件"), a.bytes);
        a.kind = r.text("类别");
        list.push_back(std::move(a));
    }
    return list;
}

std::optional<qint64> AddViolationAttachment(Db& db, qint64 violationId, const QString& name, const QVariant& content, const QString& kind)
{
    Transaction transaction(db);
    // Leaves without commit, before anything is inserted.
    if (!lockOpenViolation(db, violationId)) return std::nullopt;
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 装修违章记录附件 (违章ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)"),
                                {violationId, name, content, kind});
    transaction.commit();
    return id;
}

bool DeleteViolationAttachment(Db& db, qint64 attachmentId)
{
    Transaction transaction(db);
    // The lock works on the violation's ID, so the owner is looked up first. An attachment that no
    // longer exists counts as deleted and gives true.
    const std::optional<Row> owner = db.queryOne(QStringLiteral("SELECT 违章ID FROM 装修违章记录附件 WHERE ID = ?"), {attachmentId});
    if (!owner) return true;
    if (!lockOpenViolation(db, owner->toLongLong("违章ID"))) return false;
    db.exec(QStringLiteral("DELETE FROM 装修违章记录附件 WHERE ID = ?"), {attachmentId});
    transaction.commit();
    return true;
}

} // namespace violations
