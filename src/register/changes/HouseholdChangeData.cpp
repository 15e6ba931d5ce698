/*
 * Reads and writes the change rows in 业主信息变更 and couples two kinds of them with the household they
 * concern. The reads share one column list and one row mapper; inserting and correcting share one
 * list of entry columns and one list of values, which must agree in order because the binding is
 * positional. RecordRename and RecordNewHousehold hold a transaction over both writes and commit
 * only when the household's part has succeeded.
 */
#include "register/changes/HouseholdChangeData.h"

#include "data/register/HouseholdData.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace {

// householdChangeFromRow reads these by name, so a column used there has to be listed here.
const QString kChangeColumns = QStringLiteral(
    "ID, S_ID, ZH_ID, 签报文号, 变更日期, 说明, 姓名, 购房日期, 进户日期, 开始收费日期, 联系方式, 工作单位, 身份证, "
    "备注, 车牌号");

HouseholdChange householdChangeFromRow(const Row& r)
{
    HouseholdChange c;
    c.ID = r.toLongLong("ID");
    c.S_ID = r.toLongLong("S_ID");
    // NULL stays nullopt, which keeps a change without a household apart from one with an id.
    if (!r.isNull("ZH_ID")) c.ZH_ID = r.toLongLong("ZH_ID");
    // Filled by position, in the member order of HouseholdChangeRecord. As the members are all
    // QString, a swapped pair would compile and put texts in the wrong fields.
    c.record = {r.text("签报文号"), r.text("变更日期"), r.text("说明"), r.text("姓名"), r.text("购房日期"),
                r.text("进户日期"), r.text("开始收费日期"), r.text("联系方式"), r.text("工作单位"), r.text("身份证"),
                r.text("备注")};
    c.plate = r.text("车牌号");
    return c;
}

std::vector<HouseholdChange> householdChangesWhere(Db& db, const QString& column, qint64 key)
{
    std::vector<HouseholdChange> out;
    // The column name is spliced into the SQL, so it must be a fixed name from this code; the key
    // is bound. ID settles the order of changes on the same day.
    for (const Row& r : db.query("SELECT " + kChangeColumns + " FROM 业主信息变更 WHERE " + column
                                     + " = ? ORDER BY 变更日期, ID",
                                 {key}))
        out.push_back(householdChangeFromRow(r));
    return out;
}

// The eleven entry columns in the order of kChangeEntryColumns.
QVariantList changeEntryValues(const HouseholdChangeRecord& e)
{
    return {textOrNull(e.documentNo), textOrNull(e.changeDate), textOrNull(e.kind), textOrNull(e.name),
            textOrNull(e.purchaseDate), textOrNull(e.moveInDate), textOrNull(e.chargingStartDate),
            textOrNull(e.contact), textOrNull(e.employer), textOrNull(e.idCard), textOrNull(e.remark)};
}
// The separator must stay exactly a comma and one blank, since CorrectChange builds its SET list
// by replacing it.
const QString kChangeEntryColumns = QStringLiteral(
    "签报文号, 变更日期, 说明, 姓名, 购房日期, 进户日期, 开始收费日期, 联系方式, 工作单位, 身份证, 备注");

} // namespace

QString StoredDate(const QString& typed)
{
    // Any time of day is dropped: "2024-3-5" becomes "2024-03-05".
    const auto date = parseVbDate(typed);
    return date ? date->date().toString("yyyy-MM-dd") : QString();
}

std::vector<HouseholdChange> ChangesOfRoom(Db& db, qint64 roomId) { return householdChangesWhere(db, "S_ID", roomId); }

std::vector<HouseholdChange> ChangesOfHousehold(Db& db, qint64 householdId)
{
    return householdChangesWhere(db, "ZH_ID", householdId);
}

std::optional<HouseholdChange> ChangeById(Db& db, qint64 changeId)
{
    const auto row = db.queryOne("SELECT " + kChangeColumns + " FROM 业主信息变更 WHERE ID = ?", {changeId});
    if (!row) return std::nullopt;
    return householdChangeFromRow(*row);
}

qint64 AddChange(Db& db, qint64 roomId, std::optional<qint64> householdId, const HouseholdChangeRecord& record)
{
    QVariantList values = changeEntryValues(record);
    // Room and household follow the eleven entry values, matching the thirteen placeholders; no
    // household is bound as NULL.
    values << roomId << (householdId ? QVariant(*householdId) : QVariant());
    return db.insert("INSERT INTO 业主信息变更 (" + kChangeEntryColumns + ", S_ID, ZH_ID) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     values, "ID");
}

bool CorrectChange(Db& db, qint64 changeId, const HouseholdChangeRecord& record)
{
    QString sets = kChangeEntryColumns;
    // Turns "签报文号, 变更日期, …, 备注" into "签报文号 = ?, 变更日期 = ?, …, 备注"; the last column gets its " = ?"
    // in the statement below, and the row's ID is bound twelfth.
    sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
    return db.exec("UPDATE 业主信息变更 SET " + sets + " = ? WHERE ID = ?", changeEntryValues(record) << changeId) > 0;
}

void DeleteChange(Db& db, qint64 changeId) { db.exec("DELETE FROM 业主信息变更 WHERE ID = ?", {changeId}); }

void DeleteChangesOfRoom(Db& db, qint64 roomId) { db.exec("DELETE FROM 业主信息变更 WHERE S_ID = ?", {roomId}); }

std::optional<qint64> RecordRename(Db& db, qint64 roomId, qint64 householdId, const HouseholdChangeRecord& record,
                                   const data::registry::HouseholdRename& rename)
{
    Transaction batch(db);
    const qint64 id = AddChange(db, roomId, householdId, record);
    // Returning before commit also undoes the change row inserted just above, so no rename is
    // listed for a household that is gone.
    if (!data::registry::RenameHousehold(db, householdId, rename)) return std::nullopt;
    batch.commit();
    return id;
}

data::registry::HouseholdRename RenameFromEntry(const HouseholdChangeRecord& record, const QString& operatorId,
                                                const QDateTime& at)
{
    // The last member, where the stand-alone screen passes its typed remark, stays unset: the
    // entry's remark goes to the change row alone.
    return {record.name, record.contact, record.employer, record.purchaseDate, record.idCard, operatorId, at,
            std::nullopt};
}

bool RewriteRenameRow(Db& db, qint64 changeId, qint64 householdId, const HouseholdChangeRecord& r)
{
    // A NULL 说明 matches neither kept value and becomes "更名" as well. The values are bound in
    // placeholder order: six texts, the household, the two kept kinds, the replacement, the row's
    // ID.
    return db.exec("UPDATE 业主信息变更 SET 变更日期 = ?, 姓名 = ?, 联系方式 = ?, 工作单位 = ?, 身份证 = ?, 备注 = ?, ZH_ID = ?, "
                   "说明 = CASE WHEN 说明 IN (?, ?) THEN 说明 ELSE ? END WHERE ID = ?",
                   {textOrNull(r.changeDate), textOrNull(r.name), textOrNull(r.contact), textOrNull(r.employer),
                    textOrNull(r.idCard), textOrNull(r.remark), householdId, QStringLiteral("新进户"),
                    QStringLiteral("迁出"), QStringLiteral("更名"), changeId})
           > 0;
}

std::optional<NewHousehold> RecordNewHousehold(Db& db, qint64 roomId, const HouseholdChangeRecord& record)
{
    Transaction batch(db);
    // Document number, change date and contact travel in the separate argument of MoveInHousehold;
    // the charging start date is stored in the change row alone.
    data::registry::HouseholdRecord household;
    household.name = record.name;
    household.purchaseDate = record.purchaseDate;
    household.moveInDate = record.moveInDate;
    household.employer = record.employer;
    household.idCard = record.idCard;
    household.remark = record.remark;
    const auto zh = data::registry::MoveInHousehold(db, roomId, household,
                                                    {record.documentNo, record.changeDate, record.contact});
    if (!zh) return std::nullopt;
    // Must come after the move-in, whose new household id the change row carries.
    const qint64 changeId = AddChange(db, roomId, *zh, record);
    batch.commit();
    return NewHousehold{*zh, changeId};
}

