/*
 * Keeps the occupants of rooms as rows of 业主表, from move-in through corrections, renaming and
 * letting to move-out. A row whose 说明 is "新进户" is the room's current household; moving out changes
 * it to "迁出" and keeps the row as history. Both ways of moving in lock the room and check that it
 * is vacant, and both ways of moving out lock the household and check the date, each inside one
 * transaction with the write. Household and tenant functions work on the same rows but write
 * different sets of columns. The lookups return nothing when the row does not exist.
 */
#include "data/register/HouseholdData.h"

#include "data/register/BuildingData.h"
#include "platform/Clock.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

namespace {

// Looks columns up by name, so the row must come from a query that selects all of 业主表, as
// HouseholdById and CurrentHouseholdOfRoom do.
HouseholdRecord householdFromRow(const Row& r)
{
    HouseholdRecord h;
    h.name = r.text("姓名");
    h.fixedPhone = r.text("固定电话");
    h.mobilePhone = r.text("移动电话");
    h.idCard = r.text("身份证");
    h.purchaseDate = r.text("购房日期");
    h.handoverDate = r.text("交房日期");
    h.moveInDate = r.text("进户日期");
    h.chargingStartDate = r.text("开始收费日期");
    h.employer = r.text("工作单位");
    h.residence = r.text("户籍所在地");
    h.remark = r.text("备注");
    h.bank = r.text("银行");
    h.account = r.text("账号");
    h.accountName = r.text("账户名");
    h.province = r.text("所在省");
    h.city = r.text("所在市");
    h.smsAllowed = r.toBool("短信");
    h.contact = r.text("联系方式");
    return h;
}

// The columns a move-in and a correction both write, in the order of householdValues; the bank
// account comes last.
const QStringList kHouseholdWrittenColumns = {"固定电话", "移动电话", "身份证", "购房日期", "交房日期", "进户日期",
                                              "开始收费日期", "工作单位", "户籍所在地", "备注", "短信",
                                              "银行", "账号", "账户名", "所在省", "所在市"};
// CorrectHousehold cuts this many entries off the end of both the names and the values. 银行, 账号,
// 账户名, 所在省 and 所在市 must therefore stay last, and the number must follow if that group grows.
constexpr int kHouseholdBankColumns = 5;

// Gives 16 values, one for each of kHouseholdWrittenColumns. The name and the contact are left
// out: callers that write 姓名 add it themselves, and 联系方式 is not taken from the record.
QVariantList householdValues(const HouseholdRecord& h)
{
    return {textOrNull(h.fixedPhone), textOrNull(h.mobilePhone), textOrNull(h.idCard), textOrNull(h.purchaseDate),
            textOrNull(h.handoverDate), textOrNull(h.moveInDate), textOrNull(h.chargingStartDate),
            textOrNull(h.employer), textOrNull(h.residence), textOrNull(h.remark), h.smsAllowed ? 1 : 0,
            textOrNull(h.bank), textOrNull(h.account), textOrNull(h.accountName), textOrNull(h.province),
            textOrNull(h.city)};
}

// Locks the room's row, then reads whether it has a current household. Two transactions that only
// re-read could both see the room vacant on PostgreSQL; the lock makes the second wait and see the first's row.
bool roomHasCurrentHousehold(Db& db, qint64 roomId)
{
    // The caller must already have a transaction open and insert within it; otherwise the lock
    // would not last until the new row is written.
    locks::LockRowsForWrite(db, QStringLiteral("室表"), QStringLiteral("S_ID"), {roomId});
    // Only "新进户" counts, so earlier households marked "迁出" do not keep the room occupied.
    return db.scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = ?", {roomId, QStringLiteral("新进户")}).toInt() > 0;
}

// Locks the household's row and reads it for a move-out: NotCurrent when it is gone (or, with
// `mustBeCurrent`, no longer 说明 "新进户"), BeforeMoveIn when the move-out comes on an earlier day
// than its 进户日期.
MoveOutResult checkMoveOut(Db& db, qint64 householdId, const QString& moveOutDate, bool mustBeCurrent)
{
    // Reads the two columns under the lock, so the answer still holds when the caller's UPDATE
    // runs in the same transaction.
    const Rows locked = locks::LockAndReadRows(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"), {householdId},
                                               QStringLiteral("A.说明, A.进户日期"));
    if (locked.empty()) return {MoveOutResult::NotCurrent};
    if (mustBeCurrent && locked.front().text("说明") != QStringLiteral("新进户")) return {MoveOutResult::NotCurrent};
    const auto in = parseVbDate(locked.front().text("进户日期"));
    const auto out = parseVbDate(moveOutDate);
    // Compares whole days, and only when both dates can be read; a missing or unreadable date lets
    // the move-out pass. With 进户日期 2024-05-10, a move-out on 2024-05-09 is refused and returns
    // "2024-05-10" for the message, while one on 2024-05-10 is accepted.
    if (in && out && out->date() < in->date())
        return {MoveOutResult::BeforeMoveIn, in->date().toString(QStringLiteral("yyyy-MM-dd"))};
    return {};
}

} // namespace

// For a move-in without a document: the default one supplies 签报文号, 变更日期 and 联系方式.
std::optional<qint64> MoveInHousehold(Db& db, qint64 roomId, const HouseholdRecord& household)
{
    return MoveInHousehold(db, roomId, household, MoveInDocument{});
}

std::optional<qint64> MoveInHousehold(Db& db, qint64 roomId, const HouseholdRecord& household,
                                      const MoveInDocument& document)
{
    // Opened before the vacancy check, so that the room's lock is held until the new household is
    // committed.
    Transaction batch(db);
    if (roomHasCurrentHousehold(db, roomId)) return std::nullopt;
    // Six leading values match the six columns named in the INSERT, then come the 16 of
    // householdValues, 22 marks in all. 联系方式 is taken from the document, not from
    // household.contact.
    const QVariantList values = QVariantList{roomId, textOrNull(household.name), QStringLiteral("新进户"),
                                             textOrNull(document.documentNo), textOrNull(document.changeDate),
                                             textOrNull(document.contact)}
                                + householdValues(household);
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明, 签报文号, 变更日期, 联系方式, %1) VALUES (%2)")
                                      .arg(kHouseholdWrittenColumns.join(", "), marks),
                                values, "ZH_ID");
    batch.commit();
    return id;
}

// Changes the name on the existing row, so the household keeps its ZH_ID and whatever refers to
// it.
bool RenameHousehold(Db& db, qint64 householdId, const HouseholdRename& r)
{
    const QString at = r.at.toString("yyyy-MM-dd hh:mm:ss");
    QString sets = QStringLiteral("姓名 = ?, 联系方式 = ?, 工作单位 = ?, 身份证 = ?, UpdateDate = ?, CZY_ID = ?, 备注 = ?");
    // The remark replaces the stored 备注 and is not appended to it. A given but empty remark clears
    // the column; with no remark at all, a note with the time of the renaming is written.
    QVariantList values = {r.name, textOrNull(r.contact), textOrNull(r.employer), textOrNull(r.idCard), at,
                           textOrNull(r.operatorId),
                           r.remark ? textOrNull(*r.remark) : QVariant(QStringLiteral("\r\n更名处理 ") + at)};
    // An absent date leaves 购房日期 as it is, while a present but empty one clears it. Column and
    // value are added together to keep marks and values in step.
    if (r.purchaseDate) {
        sets += QStringLiteral(", 购房日期 = ?");
        values << textOrNull(*r.purchaseDate);
    }
    // The id is appended only now, after the optional date, because its mark is the last in the
    // statement.
    return db.exec("UPDATE 业主表 SET " + sets + " WHERE ZH_ID = ?", values << householdId) > 0;
}

// Ending a letting clears 出租日期 whatever date is passed in.
bool SetLetting(Db& db, qint64 householdId, bool letting, const QString& date)
{
    return db.exec("UPDATE 业主表 SET 出租 = ?, 出租日期 = ? WHERE ZH_ID = ?",
                   {letting ? 1 : 0, letting ? textOrNull(date) : QVariant(), householdId})
           > 0;
}

std::optional<HouseholdLetting> LettingOfHousehold(Db& db, qint64 householdId)
{
    const auto row = db.queryOne("SELECT 姓名, 出租, 出租日期 FROM 业主表 WHERE ZH_ID = ?", {householdId});
    if (!row) return std::nullopt;
    return HouseholdLetting{row->text("姓名"), row->toBool("出租"), row->text("出租日期")};
}

// Writes the shared columns, with the bank account and the name only on request. What is not
// requested is left out of the statement, so its stored value stays even if the record holds
// something else.
bool CorrectHousehold(Db& db, qint64 householdId, const HouseholdRecord& household, HouseholdCorrection columns)
{
    QStringList names = kHouseholdWrittenColumns;
    QVariantList values = householdValues(household);
    // Names and values are shortened by the same count, from 16 to 11, so each remaining mark
    // still meets its own value.
    if (!columns.bankAccount) {
        names.resize(names.size() - kHouseholdBankColumns);
        values.resize(values.size() - kHouseholdBankColumns);
    }
    if (columns.name) {
        names.prepend(QStringLiteral("姓名"));
        values.prepend(textOrNull(household.name));
    }
    // The join puts " = ?" after every name but the last, and the format text supplies that one:
    // 姓名 and 固定电话 become "姓名 = ?, 固定电话 = ?".
    return db.exec(QStringLiteral("UPDATE 业主表 SET %1 = ? WHERE ZH_ID = ?").arg(names.join(" = ?, ")),
                   values << householdId)
           > 0;
}

std::optional<HouseholdRecord> HouseholdById(Db& db, qint64 householdId)
{
    const auto row = db.queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {householdId});
    if (!row) return std::nullopt;
    return householdFromRow(*row);
}

std::optional<int> HouseholdSettlement(Db& db, qint64 householdId)
{
    // A household that does not exist and one whose 结账 is NULL give the same empty result; a
    // caller that must tell them apart needs another lookup.
    const QVariant settled = db.scalar("SELECT 结账 FROM 业主表 WHERE ZH_ID = ?", {householdId});
    if (!settled.isValid() || settled.isNull()) return std::nullopt;
    return settled.toInt();
}

void MarkHouseholdSettled(Db& db, qint64 householdId)
{
    db.exec("UPDATE 业主表 SET 结账 = 1 WHERE ZH_ID = ?", {householdId});
}

// Passes false for mustBeCurrent, so a household already moved out can be recorded again, its date
// and remark replaced. MoveOutTenant refuses that case.
MoveOutResult MoveOutHousehold(Db& db, qint64 householdId, const QString& moveOutDate, const QString& reason)
{
    Transaction batch(db);
    // A household gone meanwhile is written nothing, as before: the one refusal is the date.
    if (const MoveOutResult check = checkMoveOut(db, householdId, moveOutDate, false);
        check.kind == MoveOutResult::BeforeMoveIn)
        return check;
    // 退户日期 is the day the household left as entered, 迁出注记日期 the day it was recorded.
    // HouseholdsOfRoom relies on the second to tell past households from current ones. The reason
    // overwrites the earlier 备注.
    db.exec("UPDATE 业主表 SET 说明 = ?, 退户日期 = ?, 备注 = ?, 迁出注记日期 = ? WHERE ZH_ID = ?",
            {QStringLiteral("迁出"), moveOutDate, textOrNull(reason), Today().toString("yyyy-MM-dd"), householdId});
    batch.commit();
    return {};
}

// Finds current households of one office that match at least one of the filled-in criteria;
// filling in more of them widens the result.
std::vector<HouseholdHit> SearchHouseholds(Db& db, const QString& officeCode, const QString& name,
                                           const QString& fixedPhone, const QString& mobilePhone, const QString& idCard)
{
    QStringList conditions;
    // These two belong to the first marks of the WHERE; the search texts must follow in the order
    // of their conditions.
    QVariantList params{QStringLiteral("新进户"), officeCode};
    const std::pair<const char*, QString> criteria[] = {
        {"业主表.姓名", name}, {"业主表.固定电话", fixedPhone}, {"业主表.移动电话", mobilePhone}, {"业主表.身份证", idCard}};
    for (const auto& [column, text] : criteria) {
        if (text.isEmpty()) continue;
        conditions << QStringLiteral("%1 LIKE ?").arg(column);
        // Matches the text anywhere in the column: "138" is bound as "%138%". A % or _ typed by
        // the user keeps its wildcard meaning.
        params << '%' + text + '%';
    }
    // Without a criterion the statement would contain empty brackets and fail, so the answer is no
    // hits rather than the whole office.
    if (conditions.isEmpty()) return {};
    // The brackets around the OR conditions are essential: AND binds tighter, so without them 说明
    // and 管理处 would restrict only the first condition. Inner joins drop households whose room or
    // building is missing. The ordering follows kBuildingAddressOrder, then the room by length and
    // text.
    const Rows rows = db.query(
        QStringLiteral("SELECT 业主表.*, %1, 楼表.L_ID AS household_l_id, 室表.室 AS household_room FROM 业主表 "
                       "JOIN 室表 ON 室表.S_ID = 业主表.S_ID JOIN 楼表 ON 楼表.L_ID = 室表.L_ID "
                       "WHERE 业主表.说明 = ? AND 楼表.管理处 = ? AND (%2) "
                       "ORDER BY length(COALESCE(楼表.地址1, '')), COALESCE(楼表.地址1, ''), "
                       "length(COALESCE(楼表.地址2, '')), COALESCE(楼表.地址2, ''), "
                       "length(COALESCE(楼表.地址3, '')), COALESCE(楼表.地址3, ''), "
                       "length(COALESCE(楼表.地址4, '')), COALESCE(楼表.地址4, ''), "
                       "length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 业主表.ZH_ID")
            .arg(QStringLiteral("楼表.地址1, 楼表.字1, 楼表.地址2, 楼表.字2, 楼表.地址3, 楼表.字3, 楼表.地址4, 楼表.字4"),
                 conditions.join(" OR ")),
        params);
    std::vector<HouseholdHit> hits;
    hits.reserve(rows.size());
    for (const Row& r : rows) {
        HouseholdHit h;
        h.S_ID = r.toLongLong("S_ID");
        h.L_ID = r.toLongLong("household_l_id");
        // The eight address columns selected beside 业主表.* feed HouseNumberName by name. 地址1 "12",
        // 字1 "号" and room "301" give "12号301室".
        h.address = HouseNumberName(r) + r.text("household_room") + "室";
        h.name = r.text("姓名");
        h.contact = r.text("联系方式");
        h.employer = r.text("工作单位");
        h.purchaseDate = r.text("购房日期");
        h.idCard = r.text("身份证");
        h.moveInDate = r.text("进户日期");
        h.chargingStartDate = r.text("开始收费日期");
        h.plate = r.text("车牌号");
        h.remark = r.text("备注");
        hits.push_back(h);
    }
    return hits;
}

std::vector<HouseholdHistoryEntry> HouseholdsOfRoom(Db& db, qint64 roomId)
{
    // Households not yet moved in come first on both engines.
    const Rows rows = db.query("SELECT * FROM 业主表 WHERE S_ID = ? "
                               "ORDER BY CASE WHEN 进户日期 IS NULL THEN 0 ELSE 1 END, 进户日期, ZH_ID",
                               {roomId});
    std::vector<HouseholdHistoryEntry> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        HouseholdHistoryEntry e;
        // Here a household is current while no move-out has been noted, whatever 说明 says; the
        // other lookups go by "新进户".
        e.current = r.isNull("迁出注记日期");
        e.recordedOut = r.text("迁出注记日期");
        e.name = r.text("姓名");
        e.residence = r.text("户籍所在地");
        e.mobilePhone = r.text("移动电话");
        e.fixedPhone = r.text("固定电话");
        e.employer = r.text("工作单位");
        e.purchaseDate = r.text("购房日期");
        e.moveInDate = r.text("进户日期");
        e.chargingStartDate = r.text("开始收费日期");
        e.moveOutDate = r.text("退户日期");
        e.remark = r.text("备注");
        out.push_back(e);
    }
    return out;
}

// Returns the household marked "新进户" together with whether it has moved in and whether it has rows
// in WYDJ with Histroy = 0.
std::optional<CurrentHousehold> CurrentHouseholdOfRoom(Db& db, qint64 roomId)
{
    const auto row = db.queryOne(
        "SELECT 业主表.*, household_standards.M FROM 业主表 "
        "LEFT JOIN (SELECT ZH_ID, count(*) AS M FROM WYDJ WHERE Histroy = 0 GROUP BY ZH_ID) household_standards "
        "ON household_standards.ZH_ID = 业主表.ZH_ID "
        "WHERE 业主表.S_ID = ? AND 业主表.说明 = ? ORDER BY 业主表.ZH_ID",
        {roomId, QStringLiteral("新进户")});
    if (!row) return std::nullopt;
    CurrentHousehold out;
    out.ZH_ID = row->toLongLong("ZH_ID");
    out.record = householdFromRow(*row);
    out.movedIn = !row->isNull("进户日期");
    // The grouped subquery has no row for a household without matches, so the left join leaves M
    // NULL and never 0; testing for NULL is therefore enough.
    out.hasStandards = !row->isNull("M");
    return out;
}

} // namespace data::registry

namespace data::registry {

// Writes each date only if the stored one is still what the caller read, so an entry made
// meanwhile at another workstation is not overwritten. The ids that were not written are returned,
// and the others are committed regardless.
std::vector<qint64> SetMoveInFeeDates(Db& db, const std::vector<MoveInFeeDate>& rows, const QString& operatorId,
                                      const QDate& today)
{
    // No date becomes an empty text, which textOrNull turns into NULL, so an entry without paidOn
    // clears zh_skrq.
    const auto dateText = [](const std::optional<QDate>& d) { return d ? d->toString("yyyy-MM-dd") : QString(); };
    Transaction batch(db);
    std::vector<qint64> changed;
    for (const MoveInFeeDate& r : rows) {
        // The values follow the marks: three for SET, the id, and then the date read, if there was
        // one.
        QVariantList params{textOrNull(dateText(r.paidOn)), textOrNull(operatorId), today.toString("yyyy-MM-dd"),
                            r.householdId};
        // A date read with a time of day compares by its day.
        QString unchanged = QStringLiteral("(zh_skrq IS NULL OR zh_skrq = '')");
        if (r.readPaidOn) {
            // The first ten characters are the day: a stored "2024-03-05 00:00:00" still equals a
            // date read as 2024-03-05.
            unchanged = QStringLiteral("substr(zh_skrq, 1, 10) = ?");
            params << dateText(r.readPaidOn);
        }
        const int n = db.exec("UPDATE 业主表 SET zh_skrq = ?, CZY_ID = ?, interacted = 0, Updatedate = ? "
                              "WHERE ZH_ID = ? AND " + unchanged,
                              params);
        // No row updated means the date differs from the one read or the household is gone; the
        // two are not told apart. A household listed twice has its second entry compared with what
        // the first one wrote.
        if (n == 0) changed.push_back(r.householdId);
    }
    batch.commit();
    return changed;
}

// Clears the end date too, so that the end of an earlier renovation does not make the new one look
// finished.
void MarkRenovationStarted(Db& db, qint64 householdId, const QString& date)
{
    db.exec(QStringLiteral("UPDATE 业主表 SET 装修日期 = ?, 装修结束日期 = NULL WHERE ZH_ID = ?"), {date, householdId});
}

void MarkRenovationFinished(Db& db, qint64 householdId, const QString& date)
{
    db.exec(QStringLiteral("UPDATE 业主表 SET 装修结束日期 = ? WHERE ZH_ID = ?"), {date, householdId});
}

} // namespace data::registry

namespace data::registry {

namespace {

// Matched by position with the 22 values of tenantCardValues and used for both INSERT and UPDATE;
// change the two together.
const QStringList kTenantCardColumns = {"姓名", "固定电话", "移动电话", "身份证", "购房日期", "交房日期", "进户日期",
                                        "开始收费日期", "工作单位", "户籍所在地", "入住验收情况", "入住验收日期",
                                        "入住验收人", "入住平段", "入住谷段", "入住水表", "入住燃气表",
                                        "入住验收单编号", "入住承租人签字", "短信", "CZY_DH", "Updatedate"};

// The tenant card shares columns with the household record: the application date is stored in 购房日期
// and the approval date in 交房日期.
QVariantList tenantCardValues(const TenantCard& c, const QString& operatorId, const QDateTime& at)
{
    return {c.name, textOrNull(c.fixedPhone), textOrNull(c.mobilePhone), textOrNull(c.idCard),
            textOrNull(c.applicationDate), textOrNull(c.approvalDate), textOrNull(c.moveInDate),
            textOrNull(c.chargingStartDate), textOrNull(c.employer), textOrNull(c.residence), textOrNull(c.findings),
            textOrNull(c.inspectionDate), textOrNull(c.inspector), textOrNull(c.flatReading),
            textOrNull(c.offPeakReading), textOrNull(c.waterReading), textOrNull(c.gasReading),
            textOrNull(c.formNumber), c.tenantSigned ? 1 : 0, c.smsAllowed ? 1 : 0, textOrNull(operatorId),
            at.toString("yyyy-MM-dd HH:mm:ss")};
}

// The card's and the move-out form's columns, read by position: the card is opened often.
const QString kTenantColumns = QStringLiteral(
    "S_ID, 说明, 退户日期, 姓名, 固定电话, 移动电话, 身份证, 购房日期, 交房日期, 进户日期, 开始收费日期, 工作单位, "
    "户籍所在地, 入住验收情况, 入住验收日期, 入住验收人, 入住平段, 入住谷段, 入住水表, 入住燃气表, 入住验收单编号, "
    "入住承租人签字, 短信, 退租验收日期, 退租平段, 退租谷段, 退租水表, 退租燃气表, 退租验收情况, 退租验收单编号, "
    "退租验收人, 备注, 退租承租人签字");

} // namespace

// The indexes follow kTenantColumns, 0 to 32. A column inserted in the middle of that list shifts
// every later index here, so new ones are best added at the end.
std::optional<Tenant> TenantOf(Db& db, qint64 householdId)
{
    ResultReader r = db.read(QStringLiteral("SELECT %1 FROM 业主表 WHERE ZH_ID = ?").arg(kTenantColumns), {householdId});
    if (!r.next()) return std::nullopt;
    Tenant t;
    t.ZH_ID = householdId;
    t.S_ID = r.value(0).toLongLong();
    t.current = r.text(1) == QStringLiteral("新进户");
    // Independent of current: this one looks at 退户日期, the other at 说明. The same column 2 also
    // fills moveOutDate below.
    t.movedOut = !r.text(2).isEmpty();
    TenantCard& c = t.card;
    c.name = r.text(3);
    c.fixedPhone = r.text(4);
    c.mobilePhone = r.text(5);
    c.idCard = r.text(6);
    c.applicationDate = r.text(7);
    c.approvalDate = r.text(8);
    c.moveInDate = r.text(9);
    c.chargingStartDate = r.text(10);
    c.employer = r.text(11);
    c.residence = r.text(12);
    c.findings = r.text(13);
    c.inspectionDate = r.text(14);
    c.inspector = r.text(15);
    // Meter readings go through PlainNumber for plain decimal text, as the numbers of a building
    // do.
    c.flatReading = PlainNumber(r.value(16));
    c.offPeakReading = PlainNumber(r.value(17));
    c.waterReading = PlainNumber(r.value(18));
    c.gasReading = PlainNumber(r.value(19));
    c.formNumber = r.text(20);
    c.tenantSigned = VariantIsTrue(r.value(21));
    c.smsAllowed = VariantIsTrue(r.value(22));
    TenantMoveOut& m = t.moveOut;
    m.moveOutDate = r.text(2);
    m.inspectionDate = r.text(23);
    m.flatReading = PlainNumber(r.value(24));
    m.offPeakReading = PlainNumber(r.value(25));
    m.waterReading = PlainNumber(r.value(26));
    m.gasReading = PlainNumber(r.value(27));
    m.findings = r.text(28);
    m.formNumber = r.text(29);
    m.inspector = r.text(30);
    m.remark = r.text(31);
    m.tenantSigned = VariantIsTrue(r.value(32));
    return t;
}

// Takes the same lock and vacancy check as MoveInHousehold, so a tenant and a household cannot
// both become current in one room through these two.
std::optional<qint64> RegisterTenant(Db& db, qint64 roomId, const TenantCard& card, const QString& operatorId,
                                     const QDateTime& at)
{
    Transaction batch(db);
    if (roomHasCurrentHousehold(db, roomId)) return std::nullopt;
    // Two leading values for S_ID and 说明, then the card's 22, make 24 marks.
    const QVariantList values = QVariantList{roomId, QStringLiteral("新进户")} + tenantCardValues(card, operatorId, at);
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 说明, %1) VALUES (%2)")
                                    .arg(kTenantCardColumns.join(", "), QStringList(values.size(), "?").join(", ")),
                                values, "ZH_ID");
    batch.commit();
    return id;
}

// Writes the whole card, so a field left empty clears its column; callers should start from the
// card that TenantOf returned. 说明 and the move-out columns are not touched.
bool SaveTenantCard(Db& db, qint64 householdId, const TenantCard& card, const QString& operatorId, const QDateTime& at)
{
    return db.exec(QStringLiteral("UPDATE 业主表 SET %1 = ? WHERE ZH_ID = ?").arg(kTenantCardColumns.join(" = ?, ")),
                   tenantCardValues(card, operatorId, at) << householdId)
           > 0;
}

MoveOutResult MoveOutTenant(Db& db, qint64 householdId, const TenantMoveOut& m, const QString& operatorId,
                            const QDateTime& at)
{
    Transaction batch(db);
    // Only while current: a second workstation or a stale card never overwrites a recorded move-out.
    if (const MoveOutResult check = checkMoveOut(db, householdId, m.moveOutDate, true); check.kind != MoveOutResult::Done)
        return check;
    // Changing 说明 to "迁出" is what frees the room for the next RegisterTenant. It happens in the
    // same statement as the inspection results, so neither is stored without the other. 迁出注记日期
    // takes the day of at, not the move-out date.
    db.exec("UPDATE 业主表 SET 说明 = ?, 退户日期 = ?, 备注 = ?, 迁出注记日期 = ?, 退租验收日期 = ?, "
            "退租验收单编号 = ?, 退租验收人 = ?, 退租平段 = ?, 退租谷段 = ?, 退租水表 = ?, 退租燃气表 = ?, "
            "退租验收情况 = ?, 退租承租人签字 = ?, CZY_DH = ?, Updatedate = ? WHERE ZH_ID = ?",
            {QStringLiteral("迁出"), m.moveOutDate, textOrNull(m.remark), at.toString("yyyy-MM-dd"), m.inspectionDate,
             m.formNumber, m.inspector, m.flatReading, m.offPeakReading, m.waterReading, m.gasReading, m.findings,
             m.tenantSigned ? 1 : 0, textOrNull(operatorId), at.toString("yyyy-MM-dd HH:mm:ss"), householdId});
    batch.commit();
    return {};
}

// Lists past and current tenants alike, lowest ZH_ID first.
std::vector<RoomTenant> TenantsOfRoom(Db& db, qint64 roomId)
{
    const Rows rows = db.query("SELECT ZH_ID, 说明, 姓名, 进户日期, 退户日期 FROM 业主表 WHERE S_ID = ? ORDER BY ZH_ID",
                               {roomId});
    std::vector<RoomTenant> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("ZH_ID"), r.text("说明"), r.text("姓名"), r.text("进户日期"), r.text("退户日期")});
    return out;
}

} // namespace data::registry

namespace data::registry {

// Writes only the name and the room, leaving the other columns to the table's defaults. Unlike the
// move-ins it neither locks the room nor checks that it is vacant.
qint64 AddPlaceholderHousehold(Db& db, qint64 roomId, const QString& name)
{
    return db.insert("INSERT INTO 业主表 (姓名, S_ID) VALUES (?, ?)", {name, roomId}, "ZH_ID");
}

// Ids without a household, room or building are missing from the result because of the inner
// joins, so callers must allow for an absent key.
QHash<qint64, HouseholdPlace> PlacesOfHouseholds(Db& db, const std::vector<qint64>& householdIds)
{
    QHash<qint64, HouseholdPlace> places;
    // Runs once per slice of ids and adds to the same hash. An id that occurs twice simply lands
    // on the same key again.
    ForEachIdSlice(db, householdIds, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query("SELECT h.ZH_ID, s.房屋性质, b.管理处 FROM 业主表 h INNER JOIN 室表 s ON s.S_ID = h.S_ID "
                                     "INNER JOIN 楼表 b ON b.L_ID = s.L_ID WHERE h.ZH_ID IN (" + idList + ")",
                                     bound))
            places.insert(r.toLongLong("ZH_ID"), {r.text("房屋性质"), r.text("管理处")});
    });
    return places;
}

} // namespace data::registry
