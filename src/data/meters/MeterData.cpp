/*
 * Stores meters as rows and keeps the tree they form, where each row names its parent and its
 * level. Insert and update share one column list and one value list, which pair up by position. A
 * change of parent runs in a fixed order inside one transaction: the subtree is searched for the
 * new parent, the levels below are shifted, then the row is rewritten. A delete first looks for
 * sub-meters, links and readings.
 */
#include "data/meters/MeterData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace data::meters {

namespace {
// The one placeholder is the starting meter, which is not itself part of the seed. UNION rather
// than UNION ALL drops numbers already found, which is what ends the recursion when parents form a
// cycle; in that case the starting meter does turn up in sub.
const QString kSubtreeQuery = QStringLiteral(
    "WITH RECURSIVE sub(n) AS (SELECT 电表编号 FROM 电表设置 WHERE 对应总表 = ? "
    "UNION SELECT m.电表编号 FROM 电表设置 m JOIN sub ON m.对应总表 = sub.n) ");

QVariant meterMoney(const std::optional<Money>& value) { return value ? value->toVariant() : QVariant(); }

// The 18 values stand in the order of kMeterColumns, so a column added or moved there must change
// here too. Callers append their further values at the end.
QVariantList meterValues(const MeterRecord& m)
{
    return {m.timeOfUse ? 1 : 0,     m.estimate,           m.number,
            textOrNull(m.name),      textOrNull(m.model),   m.attribute,
            textOrNull(m.installed), meterMoney(m.initial), meterMoney(m.subsidy),
            meterMoney(m.offPeakInitial), textOrNull(m.started), m.inUse ? 1 : 0,
            m.byConsumption ? 1 : 0, m.level,              textOrNull(m.parent),
            textOrNull(m.stopped),   textOrNull(m.stopReason), meterMoney(m.multiplier)};
}
// UpdateMeter splits this list at comma plus blank, so that separator must stay exact, also where
// the literal is broken.
const QString kMeterColumns = QStringLiteral(
    "分时电表, 单价测算, 电表编号, 器具名称, 规格, 属性, 安装日期, 初始数, 固定补贴数, 谷时初始数, 启用日期, "
    "状态, 按耗量, 类型, 对应总表, 停用日期, 停用原因, 倍率");
} // namespace

std::vector<MeterNodeRow> MetersOfOfficeKind(Db& db, const QString& officeCode, const QString& kind)
{
    const Rows rows = db.query("SELECT 电表编号, 器具名称, 类型, 对应总表, 属性, 状态 FROM 电表设置 "
                               "WHERE 管理处 = ? AND 种类 = ? ORDER BY 类型, 电表编号",
                               {officeCode, kind});
    std::vector<MeterNodeRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.text(0), r.text(1), r.value(2).toInt(), r.text(3), r.text(4), r.value(5).toInt() != 0});
    return out;
}

std::optional<MeterRecord> LoadMeter(Db& db, const QString& number)
{
    const auto r = db.queryOne("SELECT * FROM 电表设置 WHERE 电表编号 = ?", {number});
    if (!r) return std::nullopt;
    MeterRecord m;
    m.number = r->text("电表编号");
    m.officeCode = r->text("管理处");
    m.kind = r->text("种类");
    m.level = r->toInt("类型");
    m.parent = r->text("对应总表");
    m.name = r->text("器具名称");
    m.model = r->text("规格");
    m.attribute = r->text("属性");
    // Ten characters keep "YYYY-MM-DD" and drop a time of day stored behind it.
    m.installed = r->text("安装日期").left(10);
    m.started = r->text("启用日期").left(10);
    m.stopped = r->text("停用日期").left(10);
    m.stopReason = r->text("停用原因");
    m.inUse = r->toInt("状态") != 0;
    m.initial = OptionalAmount(*r, "电表设置", "初始数");
    m.offPeakInitial = OptionalAmount(*r, "电表设置", "谷时初始数");
    m.subsidy = OptionalAmount(*r, "电表设置", "固定补贴数");
    m.multiplier = OptionalAmount(*r, "电表设置", "倍率");
    m.timeOfUse = r->toInt("分时电表") != 0;
    // An estimate of none is written as -1, so a Null and a stored -1 both read back as none.
    m.estimate = r->isNull("单价测算") ? -1 : r->toInt("单价测算");
    m.byConsumption = r->toInt("按耗量") != 0;
    return m;
}

bool MeterNumberExists(Db& db, const QString& number)
{
    return db.queryOne("SELECT 电表编号 FROM 电表设置 WHERE 电表编号 = ?", {number}).has_value();
}

MeterSaved InsertMeter(Db& db, const MeterRecord& meter)
{
    QVariantList values = meterValues(meter);
    values << meter.officeCode << meter.kind;
    try {
        // 18 shared columns plus office and kind make 20 placeholders: 19 repeated and the last
        // one.
        db.exec("INSERT INTO 电表设置 (" + kMeterColumns + ", 管理处, 种类) VALUES (" + QString("?, ").repeated(19) + "?)",
                values);
    } catch (const DbError&) {
        // Another workstation added the number since it was checked.
        if (MeterNumberExists(db, meter.number)) return MeterSaved::NumberTaken;
        // The number is still free, so the insert failed for another reason, which the caller gets
        // to see.
        throw;
    }
    return MeterSaved::Saved;
}

// Parent and level are written even when reparenting is false, but then without the subtree check
// and the shift below, so the caller must pass them as stored.
MeterSaved UpdateMeter(Db& db, const MeterRecord& meter, bool reparenting)
{
    Transaction batch(db);
    // The meter itself is compared separately because SubMetersOf leaves it out. Nothing has been
    // written yet when this returns.
    if (reparenting && !meter.parent.isEmpty()
        && (meter.parent == meter.number || SubMetersOf(db, meter.number).contains(meter.parent)))
        return MeterSaved::ParentInOwnSubtree;
    QString sets;
    for (const QString& column : kMeterColumns.split(", ")) sets += (sets.isEmpty() ? "" : ", ") + column + " = ?";
    QVariantList values = meterValues(meter);
    values << meter.number;
    // Must come before the rewrite: the shift is the new level minus the stored one. After the
    // UPDATE below the two would be equal, and the sub-meters would keep their old levels.
    if (reparenting) MoveMeterLevel(db, meter.number, meter.level);
    db.exec("UPDATE 电表设置 SET " + sets + " WHERE 电表编号 = ?", values);
    batch.commit();
    return MeterSaved::Saved;
}

QStringList SubMetersOf(Db& db, const QString& number)
{
    QStringList out;
    // The meter comes back among its own descendants only when the stored parents form a cycle.
    for (const Row& r : db.query(kSubtreeQuery + "SELECT n FROM sub", {number}))
        if (r.text(0) != number) out << r.text(0);
    return out;
}

void MoveMeterLevel(Db& db, const QString& number, int newLevel)
{
    Transaction batch(db);
    const auto stored = db.queryOne("SELECT 类型 FROM 电表设置 WHERE 电表编号 = ?", {number});
    if (!stored) return;
    // For example, a meter going from level 2 to 3 gives 1, so sub-meters at levels 3 and 4 move
    // to 4 and 5.
    const int difference = newLevel - stored->toInt("类型");
    db.exec("UPDATE 电表设置 SET 类型 = ? WHERE 电表编号 = ?", {newLevel, number});
    // The meter already has its new level, so it is excluded here; in a cycle it would otherwise
    // be shifted a second time. The number is bound twice, for the exclusion and for the start of
    // the subtree.
    if (difference != 0)
        db.exec("UPDATE 电表设置 SET 类型 = 类型 + ? WHERE 电表编号 <> ? AND 电表编号 IN (" + kSubtreeQuery
                      + "SELECT n FROM sub)",
                {difference, number, number});
    batch.commit();
}

MeterDeleted DeleteMeter(Db& db, const QString& number)
{
    Transaction batch(db);
    // Direct children are enough to look for, since a deeper meter hangs from one of them. Checks
    // and delete share the transaction.
    if (db.scalar("SELECT COUNT(*) FROM 电表设置 WHERE 对应总表 = ?", {number}).toInt() != 0)
        return MeterDeleted::HasSubMeters;
    if (db.scalar("SELECT CASE WHEN EXISTS (SELECT 1 FROM 单元表具设置 WHERE 表具编号 = ?) "
                  "OR EXISTS (SELECT 1 FROM 单元抄表信息 WHERE 表具编号 = ?) THEN 1 ELSE 0 END",
                  {number, number})
            .toInt()
        != 0)
        return MeterDeleted::InUse;
    db.exec("DELETE FROM 电表设置 WHERE 电表编号 = ?", {number});
    batch.commit();
    return MeterDeleted::Deleted;
}

} // namespace data::meters
