#include "data/register/HouseholdData.h"

#include "data/register/BuildingData.h"
#include "platform/Clock.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

namespace {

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
    return h;
}

// The columns a move-in and a correction both write, in the order of householdValues; the bank
// account comes last.
const QStringList kHouseholdWrittenColumns = {"固定电话", "移动电话", "身份证", "购房日期", "交房日期", "进户日期",
                                              "开始收费日期", "工作单位", "户籍所在地", "备注", "短信",
                                              "银行", "账号", "账户名", "所在省", "所在市"};
constexpr int kHouseholdBankColumns = 5;

QVariantList householdValues(const HouseholdRecord& h)
{
    return {textOrNull(h.fixedPhone), textOrNull(h.mobilePhone), textOrNull(h.idCard), textOrNull(h.purchaseDate),
            textOrNull(h.handoverDate), textOrNull(h.moveInDate), textOrNull(h.chargingStartDate),
            textOrNull(h.employer), textOrNull(h.residence), textOrNull(h.remark), h.smsAllowed ? 1 : 0,
            textOrNull(h.bank), textOrNull(h.account), textOrNull(h.accountName), textOrNull(h.province),
            textOrNull(h.city)};
}

} // namespace

std::optional<qint64> MoveInHousehold(Db& db, qint64 roomId, const HouseholdRecord& household)
{
    Transaction batch(db);
    if (db.scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = ?", {roomId, QStringLiteral("新进户")}).toInt() > 0)
        return std::nullopt;
    const QVariantList values = QVariantList{roomId, textOrNull(household.name), QStringLiteral("新进户")}
                                + householdValues(household);
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明, %1) VALUES (%2)")
                                      .arg(kHouseholdWrittenColumns.join(", "), marks),
                                values, "ZH_ID");
    batch.commit();
    return id;
}

bool CorrectHousehold(Db& db, qint64 householdId, const HouseholdRecord& household, HouseholdCorrection columns)
{
    QStringList names = kHouseholdWrittenColumns;
    QVariantList values = householdValues(household);
    if (!columns.bankAccount) {
        names.resize(names.size() - kHouseholdBankColumns);
        values.resize(values.size() - kHouseholdBankColumns);
    }
    if (columns.name) {
        names.prepend(QStringLiteral("姓名"));
        values.prepend(textOrNull(household.name));
    }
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
    const QVariant settled = db.scalar("SELECT 结账 FROM 业主表 WHERE ZH_ID = ?", {householdId});
    if (!settled.isValid() || settled.isNull()) return std::nullopt;
    return settled.toInt();
}

void MarkHouseholdSettled(Db& db, qint64 householdId)
{
    db.exec("UPDATE 业主表 SET 结账 = 1 WHERE ZH_ID = ?", {householdId});
}

void MoveOutHousehold(Db& db, qint64 householdId, const QString& moveOutDate, const QString& reason)
{
    db.exec("UPDATE 业主表 SET 说明 = ?, 退户日期 = ?, 备注 = ?, 迁出注记日期 = ? WHERE ZH_ID = ?",
            {QStringLiteral("迁出"), moveOutDate, textOrNull(reason), Today().toString("yyyy-MM-dd"), householdId});
}

std::vector<HouseholdHit> SearchHouseholds(Db& db, const QString& officeCode, const QString& name,
                                           const QString& fixedPhone, const QString& mobilePhone, const QString& idCard)
{
    QStringList conditions;
    QVariantList params{QStringLiteral("新进户"), officeCode};
    const std::pair<const char*, QString> criteria[] = {
        {"业主表.姓名", name}, {"业主表.固定电话", fixedPhone}, {"业主表.移动电话", mobilePhone}, {"业主表.身份证", idCard}};
    for (const auto& [column, text] : criteria) {
        if (text.isEmpty()) continue;
        conditions << QStringLiteral("%1 LIKE ?").arg(column);
        params << '%' + text + '%';
    }
    if (conditions.isEmpty()) return {};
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
    out.hasStandards = !row->isNull("M");
    return out;
}

} // namespace data::registry

namespace data::registry {

std::vector<qint64> SetMoveInFeeDates(Db& db, const std::vector<MoveInFeeDate>& rows, const QString& operatorId,
                                      const QDate& today)
{
    const auto dateText = [](const std::optional<QDate>& d) { return d ? d->toString("yyyy-MM-dd") : QString(); };
    Transaction batch(db);
    std::vector<qint64> changed;
    for (const MoveInFeeDate& r : rows) {
        QVariantList params{textOrNull(dateText(r.paidOn)), textOrNull(operatorId), today.toString("yyyy-MM-dd"),
                            r.householdId};
        // A date read with a time of day compares by its day.
        QString unchanged = QStringLiteral("(zh_skrq IS NULL OR zh_skrq = '')");
        if (r.readPaidOn) {
            unchanged = QStringLiteral("substr(zh_skrq, 1, 10) = ?");
            params << dateText(r.readPaidOn);
        }
        const int n = db.exec("UPDATE 业主表 SET zh_skrq = ?, CZY_ID = ?, interacted = 0, Updatedate = ? "
                              "WHERE ZH_ID = ? AND " + unchanged,
                              params);
        if (n == 0) changed.push_back(r.householdId);
    }
    batch.commit();
    return changed;
}

void MarkRenovationStarted(Db& db, qint64 householdId, const QString& date)
{
    db.exec(QStringLiteral("UPDATE 业主表 SET 装修日期 = ?, 装修结束日期 = NULL WHERE ZH_ID = ?"), {date, householdId});
}

void MarkRenovationFinished(Db& db, qint64 householdId, const QString& date)
{
    db.exec(QStringLiteral("UPDATE 业主表 SET 装修结束日期 = ? WHERE ZH_ID = ?"), {date, householdId});
}

} // namespace data::registry
