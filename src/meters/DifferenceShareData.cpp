#include "meters/DifferenceShareData.h"

#include "data/meters/ReadingData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

#include <QHash>
#include <algorithm>

namespace {

const QString kShares = QStringLiteral("差额分摊");

// A stored number; Null and empty text read as none. Stored numbers have four decimals, and
// SQLite hands back their nearest double.
std::optional<Decimal> dsNumber(const Row& r, const QString& column)
{
    const QVariant v = r.value(column);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return std::nullopt;
    const auto d = Decimal::fromVariant(v);
    if (!d) throw DbError(DbError::kStatementFailure, column + " 不是数字: " + v.toString());
    return d->scale() > 4 ? d->rescaled(4, Rounding::HalfAwayFromZero) : *d;
}

// 本月抄见数 − 上月抄见数, exact, an empty reading as 0.
Decimal dsConsumption(const Row& r)
{
    return dsNumber(r, "本月抄见数").value_or(Decimal()).minus(dsNumber(r, "上月抄见数").value_or(Decimal()));
}

QVariant dsBind(const std::optional<Decimal>& d) { return d ? QVariant(d->toString()) : QVariant(); }

const QString kScopeCondition = QStringLiteral("管理处 = ? AND 年月 = ? AND 种类 = ? AND 总表编号 = ?");
QVariantList dsScopeParams(const DifferenceShareScope& s) { return {s.office, s.month, s.kind, s.master}; }

// The household's link of the kind and sub-meter whose item is in the catalogue (the first).
struct DsLink {
    QString item, itemName;
    bool surcharge = false;
    QString surchargeItem;
    std::optional<Decimal> rate;
};
std::optional<DsLink> dsLink(Db& db, const QString& kind, const QString& meter, qint64 household)
{
    const auto r = db.queryOne("SELECT l.项目ID, x.XM, l.收附加费, l.附加费项目ID, l.附加费费率 FROM 单元表具设置 l "
                               "JOIN SETUPSFXM x ON x.DH = l.项目ID "
                               "WHERE l.表具种类 = ? AND l.表具编号 = ? AND l.ZH_ID = ? ORDER BY l.设置ID LIMIT 1",
                               {kind, meter, household});
    if (!r) return std::nullopt;
    DsLink link{r->text("项目ID"), r->text("XM"), r->toBool("收附加费"), r->text("附加费项目ID").trimmed(),
                dsNumber(*r, "附加费费率")};
    if (link.surchargeItem.isEmpty()) link.surchargeItem = QStringLiteral("0");
    return link;
}

} // namespace

std::vector<MasterMeterReading> MasterMeterReadings(Db& db, const QString& office, const QString& kind,
                                                    const QString& month)
{
    const Rows rows = db.query("SELECT r.ID, r.表具编号, r.上月抄见数, r.本月抄见数, r.单据生成 FROM 单元抄表信息 r "
                               "JOIN 电表设置 m ON m.种类 = r.表具种类 AND m.电表编号 = r.表具编号 AND m.管理处 = r.管理处 "
                               "WHERE r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? "
                               "AND EXISTS (SELECT 1 FROM 电表设置 s WHERE s.对应总表 = m.电表编号) "
                               "ORDER BY r.表具编号, r.ID",
                               {office, month, kind});
    std::vector<MasterMeterReading> out;
    for (const Row& r : rows) {
        const Decimal consumption = dsConsumption(r);
        if (consumption.isZero()) continue;
        out.push_back({r.text("表具编号"), consumption, r.toLongLong("ID"), r.toBool("单据生成")});
    }
    return out;
}

std::vector<SubMeterReading> SubMeterReadings(Db& db, const DifferenceShareScope& scope)
{
    // A link ending in the month still counts.
    const Rows rows = db.query(
        "SELECT r.ID, r.表具编号, r.上月抄见数, r.本月抄见数, r.单价, r.ZH_ID FROM 单元抄表信息 r "
        "JOIN 单元表具设置 l ON l.设置ID = r.设置ID "
        "JOIN 电表设置 m ON m.电表编号 = l.表具编号 AND m.种类 = l.表具种类 "
        "WHERE r.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? AND m.对应总表 = ? AND l.起始年月 <= ? "
        "AND (l.终止日期 IS NULL OR l.终止日期 = '' OR replace(substr(l.终止日期, 1, 7), '-', '') >= ?) "
        "ORDER BY r.表具编号, r.ID",
        {scope.office, scope.month, scope.kind, scope.master, scope.month, scope.month});
    std::vector<SubMeterReading> out;
    for (const Row& r : rows) {
        const Decimal consumption = dsConsumption(r);
        if (consumption.isZero()) continue;
        out.push_back({r.text("表具编号"), consumption, dsNumber(r, "单价"), r.toLongLong("ZH_ID")});
    }
    return out;
}

std::vector<DifferenceShareRecord> ReadDifferenceShares(Db& db, const DifferenceShareScope& scope)
{
    std::vector<DifferenceShareRecord> out;
    for (const Row& r : db.query("SELECT ID, 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额, 单据生成 FROM 差额分摊 WHERE "
                                     + kScopeCondition + " ORDER BY 表具编号, ID",
                                 dsScopeParams(scope)))
        out.push_back({r.toLongLong("ID"), r.text("表具编号"), dsNumber(r, "耗量"), r.toLongLong("ZH_ID"),
                       dsNumber(r, "分摊数"), dsNumber(r, "单价"), OptionalAmount(r, kShares, "金额"),
                       r.toBool("单据生成")});
    return out;
}

std::optional<std::vector<qint64>> SaveDifferenceShares(Db& db, const DifferenceShareScope& scope,
                                                        qint64 masterReading,
                                                        const std::vector<DifferenceShareRecord>& rows)
{
    Transaction transaction(db);
    // The master's reading stands for its shares: two saves of one master wait for each other.
    locks::LockRowsForWrite(db, QStringLiteral("单元抄表信息"), QStringLiteral("ID"), {masterReading});
    if (db.scalar("SELECT COUNT(*) FROM 差额分摊 WHERE " + kScopeCondition, dsScopeParams(scope)).toInt() > 0)
        return std::nullopt;
    std::vector<qint64> ids;
    for (const DifferenceShareRecord& r : rows)
        ids.push_back(db.insert("INSERT INTO 差额分摊 (管理处, 年月, 种类, 总表编号, 表具编号, 耗量, ZH_ID, 分摊数, 单价, 金额, "
                                "单据生成) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                                dsScopeParams(scope)
                                    + QVariantList{r.meter, dsBind(r.consumption), r.household, dsBind(r.share),
                                                   dsBind(r.price), r.amount ? r.amount->toVariant() : QVariant()},
                                "ID"));
    data::meters::SetReadingAllocated(db, masterReading, true);
    transaction.commit();
    return ids;
}

bool RemoveDifferenceShares(Db& db, const DifferenceShareScope& scope, qint64 masterReading)
{
    Transaction transaction(db);
    // The shares first, then the reading: billing takes them in this order too.
    const Rows shares = locks::LockRowsWhere(db, kShares, QStringLiteral("ID"), QStringLiteral("ID, 单据生成"),
                                             kScopeCondition, dsScopeParams(scope));
    const Rows reading = locks::LockAndReadRows(db, QStringLiteral("单元抄表信息"), QStringLiteral("ID"), {masterReading},
                                                QStringLiteral("A.ID, A.单据生成"));
    const auto billed = [](const Row& r) { return r.toBool("单据生成"); };
    if (std::any_of(shares.begin(), shares.end(), billed) || std::any_of(reading.begin(), reading.end(), billed))
        return false;
    db.exec("DELETE FROM 差额分摊 WHERE " + kScopeCondition + " AND (单据生成 IS NULL OR 单据生成 = 0)",
            dsScopeParams(scope));
    data::meters::SetReadingAllocated(db, masterReading, false);
    transaction.commit();
    return true;
}

ShareBillingResult BillDifferenceShares(Db& db, const DifferenceShareScope& scope, qint64 masterReading,
                                        const std::vector<ShareBillingLine>& lines, int decimals)
{
    ShareBillingResult result;
    data::receivables::ReceivableWriteBatch batch(db);
    std::vector<qint64> ids;
    for (const ShareBillingLine& l : lines) ids.push_back(l.shareId);
    QHash<qint64, bool> stored;
    for (const Row& r : locks::LockAndReadRows(db, kShares, QStringLiteral("ID"), ids, QStringLiteral("A.ID, A.单据生成")))
        stored.insert(r.toLongLong("ID"), r.toBool("单据生成"));

    std::vector<data::receivables::ShareReceivable> receivables;
    std::vector<qint64> claimed;
    for (const ShareBillingLine& l : lines) {
        const auto found = stored.constFind(l.shareId);
        // Removed meanwhile: nothing of this master is billed.
        if (found == stored.constEnd()) {
            result.removedMeanwhile = true;
            return result;
        }
        if (*found) {
            result.billed.push_back(l.shareId);
            continue;
        }
        const std::optional<DsLink> link = dsLink(db, scope.kind, l.meter, l.household);
        if (!link) continue;
        // Under the row lock nobody else claims it; the condition keeps a share billed once.
        if (db.exec("UPDATE 差额分摊 SET 单据生成 = 1 WHERE ID = ? AND (单据生成 IS NULL OR 单据生成 = 0)", {l.shareId}) != 1) {
            result.billed.push_back(l.shareId);
            continue;
        }
        data::receivables::ShareReceivable s;
        s.householdId = l.household;
        s.month = scope.month;
        s.item = link->item;
        s.share = l.amount.value_or(Money());
        s.shareNote = " 应收加上差额分摊数" + l.amountShown();
        s.surcharge = link->surcharge;
        if (link->surcharge) {
            const Decimal rate = link->rate.value_or(Decimal());
            const Decimal product =
                Decimal(s.share).times(rate, std::min(Decimal::MaxScale, Money::Decimals + rate.scale()),
                                       Rounding::HalfAwayFromZero);
            s.surchargeItem = link->surchargeItem;
            s.surchargeAmount = Money::fromDecimal(product.dividedBy(Decimal(100), decimals, Rounding::HalfAwayFromZero),
                                                   decimals, Rounding::HalfAwayFromZero);
            s.surchargeNote = link->itemName + "差额分摊数" + l.amountShown() + "×"
                              + (link->rate ? link->rate->toPlainString() : QString()) + "%";
        }
        receivables.push_back(std::move(s));
        claimed.push_back(l.shareId);
    }
    if (data::receivables::AddShareReceivables(db, receivables)) {
        result.missingReceivable = true;
        result.billed.clear();
        return result;
    }
    data::meters::ClaimReadingsForBilling(db, {masterReading});
    batch.commit();
    result.billed.insert(result.billed.end(), claimed.begin(), claimed.end());
    return result;
}
