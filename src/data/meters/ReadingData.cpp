/*
 * Loads the reading grids, saves their rows, keeps the billing marks and computes the charge of a
 * reading. A grid row joins the meter's or link's settings with this month's record and the latest
 * earlier one, and its accessors choose which of these supplies a value. Numbers pass through
 * helpers that read a stored zero as none and write most zeros as Null, so both directions must
 * change together. A record with a 设置ID belongs to a household link; one without belongs to the
 * meter itself, found by office, kind and number. The save finds existing records by that identity
 * inside one locked transaction.
 */
#include "data/meters/ReadingData.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/meters/MeterLinkData.h"
#include "data/register/BuildingData.h"
#include "platform/VbConvert.h"
#include "platform/db/Amounts.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <algorithm>

namespace data::meters {

namespace {

// Also passed to OptionalAmount as the table an amount belongs to.
const QString kReadings = QStringLiteral("单元抄表信息");

// A stored number; zero reads as none, as the save stores it.
std::optional<Decimal> rdNumber(const QVariant& v, const QString& column)
{
    // Blank text is treated like Null; other text that is no number raises an error below instead
    // of passing as zero.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return std::nullopt;
    const auto d = Decimal::fromVariant(v);
    if (!d) throw DbError(DbError::kStatementFailure, column + " 不是数字: " + v.toString());
    if (d->isZero()) return std::nullopt;
    return d;
}
std::optional<Decimal> rdNumber(const Row& r, const QString& column) { return rdNumber(r.value(column), column); }
Decimal rdNumberOrZero(const Row& r, const QString& column) { return rdNumber(r, column).value_or(Decimal()); }
// Source is a whole Row when a grid is loaded and a single QVariant when ReadReadings reads by
// position. Zero becomes none, as with the plain numbers.
template <class Source>
std::optional<Money> rdAmount(const Source& r, const QString& table, const QString& column)
{
    auto m = OptionalAmount(r, table, column);
    if (m && m->isZero()) return std::nullopt;
    return m;
}
// Unlike the numbers, a flag keeps 0 apart from Null.
std::optional<int> rdFlag(const Row& r, const QString& column)
{
    return r.isNull(column) ? std::nullopt : std::optional<int>(r.toInt(column));
}

// The writing side of rdNumber: none and zero are both bound as Null, so a value reads back the
// same after a save.
QVariant rdBind(const std::optional<Decimal>& d)
{
    return d && !d->isZero() ? QVariant(d->toString()) : QVariant();
}
QVariant rdBind(const std::optional<Money>& m) { return m && !m->isZero() ? m->toVariant() : QVariant(); }

// The columns of a record as SELECTed under the alias `a`, each named `prefix` + column.
const QStringList kRecordColumns = {
    "ID", "ZH_ID", "设置ID", "表具编号", "上月抄见数", "本月抄见数", "上月谷时抄见数", "本月谷时抄见数", "抄表日期",
    "耗量", "谷时耗量", "倍率", "单价", "谷时单价", "固定补贴金额", "应收", "附加费率", "附加金额", "收费项目",
    "附加收费项目", "抄表人", "单据生成", "单据ID", "分摊"};
// With alias s and prefix s_ this gives "s.ID AS s_ID, s.ZH_ID AS s_ZH_ID, ...". The prefix keeps
// the record's columns apart from those of the same name in joined tables, and rdRecord must be
// given the same one.
QString rdRecordSelect(const QString& alias, const QString& prefix)
{
    QStringList out;
    for (const QString& c : kRecordColumns) out << alias + '.' + c + " AS " + prefix + c;
    return out.join(", ");
}
// Each column read here has to be in kRecordColumns. Multiplier and prices come back as plain
// numbers, with zero standing for Null; the grid's accessors take that zero as not set.
ReadingRecord rdRecord(const Row& r, const QString& prefix)
{
    ReadingRecord rec;
    rec.id = r.toLongLong(prefix + "ID");
    if (!r.isNull(prefix + "ZH_ID")) rec.household = r.toLongLong(prefix + "ZH_ID");
    if (!r.isNull(prefix + "设置ID")) rec.link = r.toLongLong(prefix + "设置ID");
    rec.meter = r.text(prefix + "表具编号");
    rec.lastReading = rdNumber(r, prefix + "上月抄见数");
    rec.reading = rdNumber(r, prefix + "本月抄见数");
    rec.lastOffPeak = rdNumber(r, prefix + "上月谷时抄见数");
    rec.offPeak = rdNumber(r, prefix + "本月谷时抄见数");
    // Ten characters keep the date and drop a time part: "2024-05-07 00:00:00" becomes
    // "2024-05-07".
    rec.readOn = r.text(prefix + "抄表日期").left(10);
    rec.consumption = rdNumber(r, prefix + "耗量");
    rec.offPeakConsumption = rdNumber(r, prefix + "谷时耗量");
    rec.multiplier = rdNumberOrZero(r, prefix + "倍率");
    rec.price = rdNumberOrZero(r, prefix + "单价");
    rec.offPeakPrice = rdNumberOrZero(r, prefix + "谷时单价");
    rec.subsidy = rdAmount(r, kReadings, prefix + "固定补贴金额");
    rec.amount = rdAmount(r, kReadings, prefix + "应收");
    rec.surchargeRate = rdNumber(r, prefix + "附加费率");
    rec.surcharge = rdAmount(r, kReadings, prefix + "附加金额");
    rec.item = r.text(prefix + "收费项目");
    rec.surchargeItem = r.text(prefix + "附加收费项目");
    rec.reader = r.text(prefix + "抄表人");
    rec.billed = rdFlag(r, prefix + "单据生成");
    if (!r.isNull(prefix + "单据ID")) rec.receivable = r.toLongLong(prefix + "单据ID");
    rec.allocated = rdFlag(r, prefix + "分摊");
    return rec;
}

// Rows whose record exists under the alias prefix.
std::optional<ReadingRecord> rdSaved(const Row& r, const QString& prefix)
{
    // The record comes from a LEFT JOIN, so a Null ID means that no record matched, not that a
    // record is blank.
    if (r.isNull(prefix + "ID")) return std::nullopt;
    return rdRecord(r, prefix);
}

} // namespace

// ---- The household grid

std::optional<Decimal> HouseholdMeterRow::previousReading() const
{
    // A saved record decides alone: if its last reading is none, none is shown and the earlier
    // month is not consulted. Without a record, the latest earlier month's reading is carried
    // over, and failing that the link's starting reading.
    std::optional<Decimal> v = saved ? saved->lastReading : std::nullopt;
    if (!saved) v = earlierReading ? earlierReading : initial;
    if (v && v->isZero()) return std::nullopt;
    return v;
}

// Same order of sources as previousReading, with the off-peak values.
std::optional<Decimal> HouseholdMeterRow::previousOffPeak() const
{
    std::optional<Decimal> v = saved ? saved->lastOffPeak : std::nullopt;
    if (!saved) v = earlierOffPeak ? earlierOffPeak : offPeakInitial;
    if (v && v->isZero()) return std::nullopt;
    return v;
}

// A price stored with the record wins, so later changes to the link or bill do not alter a saved
// row. Otherwise methods 1 and 2 take the 测算单价 of the master meter's bill for the month, which may
// be none, and other methods take the link's fixed price.
std::optional<Decimal> HouseholdMeterRow::unitPrice() const
{
    if (saved && !saved->price.isZero()) return saved->price;
    if (method == 1 || method == 2) return billPrice;
    return fixedPrice;
}

// A zero in the record means not set and gives way to the link's multiplier; the result can still
// be none.
std::optional<Decimal> HouseholdMeterRow::multiplier() const
{
    if (saved && !saved->multiplier.isZero()) return saved->multiplier;
    return linkMultiplier;
}

// A stored zero subsidy reads as none, so it too falls back to the link's subsidy.
std::optional<Money> HouseholdMeterRow::subsidy() const
{
    if (saved && saved->subsidy) return saved->subsidy;
    return linkSubsidy;
}

// One query serves the whole grid. The inner joins drop a link whose charge item, attribute or
// meter row is missing, or whose attribute is not 业户表 = 1; the bill, both records and the
// surcharge item are outer joined and may be absent. The earlier record is the link's latest
// before the month: with records for 202401 and 202403, month 202405 takes 202403.
std::vector<HouseholdMeterRow> HouseholdMeterRows(Db& db, const ReadingScope& scope)
{
    // The bill's, the record's and the earlier record's month, the kind, then the in-force test.
    QVariantList params{scope.month, scope.month, scope.month, scope.kind, scope.month, scope.month};
    QString sql =
        "SELECT l.设置ID AS l_设置ID, l.ZH_ID AS l_ZH_ID, l.表具编号 AS l_表具编号, l.项目ID, li.XM AS 项目名称, l.处理流程, "
        "l.固定单价, l.固定补贴金额 AS l_固定补贴金额, l.收附加费, l.附加费费率, l.附加费项目ID, ls.XM AS 附加费项目名称, "
        "l.倍率 AS l_倍率, l.起始抄见数, l.谷时起始抄见数, l.终止日期, a.属性 AS 属性名称, m.器具名称, "
        "b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, r.室, r.字, h.姓名, h.说明, "
        "t.测算单价, p.本月抄见数 AS p_本月抄见数, p.本月谷时抄见数 AS p_本月谷时抄见数, "
        "si.XM AS s_项目名称, ss.XM AS s_附加费项目名称, "
        + rdRecordSelect("s", "s_")
        + " FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID JOIN 业主表 h ON h.S_ID = r.S_ID "
          "JOIN 单元表具设置 l ON l.ZH_ID = h.ZH_ID "
          "JOIN SETUPSFXM li ON li.DH = l.项目ID "
          "JOIN 表具属性设置 a ON a.编号 = l.表具属性编号 AND a.业户表 = 1 "
          "LEFT JOIN SETUPSFXM ls ON ls.DH = l.附加费项目ID "
          "JOIN 电表设置 m ON m.电表编号 = l.表具编号 "
          "LEFT JOIN 分时电表信息 t ON t.总表编号 = m.对应总表 AND t.年月 = ? "
          "LEFT JOIN 单元抄表信息 s ON s.设置ID = l.设置ID AND s.年月 = ? "
          "LEFT JOIN SETUPSFXM si ON si.DH = s.收费项目 "
          "LEFT JOIN SETUPSFXM ss ON ss.DH = s.附加收费项目 "
          "LEFT JOIN 单元抄表信息 p ON p.设置ID = l.设置ID AND p.年月 = "
          "(SELECT MAX(q.年月) FROM 单元抄表信息 q WHERE q.设置ID = l.设置ID AND q.年月 < ?) "
          "WHERE l.表具种类 = ? AND "
        + LinkInForceCondition("l");
    // Building 0 means the whole office. Either condition adds one marker at the end of the SQL,
    // so its parameter must be appended last.
    if (scope.building != 0) {
        sql += " AND r.L_ID = ?";
        params << scope.building;
    } else {
        sql += " AND b.管理处 = ?";
        params << scope.office;
    }
    // Length before text puts numbers held as text in numeric order: room 901 comes before 1001,
    // which plain text order would reverse. The closing ids make the order definite for equal
    // addresses.
    sql += " ORDER BY m.属性, length(COALESCE(b.地址1, '')), b.地址1, length(COALESCE(b.地址2, '')), b.地址2, "
           "length(COALESCE(b.地址3, '')), b.地址3, length(COALESCE(b.地址4, '')), b.地址4, "
           "length(COALESCE(r.室, '')), r.室, h.ZH_ID, l.设置ID";
    const QString links = QStringLiteral("单元表具设置");
    std::vector<HouseholdMeterRow> out;
    for (const Row& r : db.query(sql, params)) {
        HouseholdMeterRow row;
        row.link = r.toLongLong("l_设置ID");
        row.household = r.toLongLong("l_ZH_ID");
        row.meter = r.text("l_表具编号");
        row.meterName = r.text("器具名称");
        row.attributeName = r.text("属性名称");
        // Takes the address parts from the row itself, which is why the SELECT lists 地址1 to 字4.
        row.buildingAddress = data::registry::HouseNumberName(r);
        row.room = r.text("室") + r.text("字");
        row.name = r.text("姓名");
        // A Null 说明 and the text 新进户 both leave the row not stopped.
        row.stopped = !r.isNull("说明") && r.text("说明") != QStringLiteral("新进户");
        row.linkEndDate = r.text("终止日期");
        row.item = r.text("项目ID");
        row.itemName = r.text("项目名称");
        // -1 stands for no method, so unitPrice falls to the fixed price.
        row.method = r.isNull("处理流程") ? -1 : r.toInt("处理流程");
        row.fixedPrice = rdNumber(r, "固定单价");
        row.linkSubsidy = rdAmount(r, links, "l_固定补贴金额");
        row.chargesSurcharge = r.toBool("收附加费");
        row.linkSurchargeRate = rdNumber(r, "附加费费率");
        row.linkSurchargeItem = r.text("附加费项目ID");
        row.linkSurchargeItemName = r.text("附加费项目名称");
        row.linkMultiplier = rdNumber(r, "l_倍率");
        row.initial = rdNumber(r, "起始抄见数");
        row.offPeakInitial = rdNumber(r, "谷时起始抄见数");
        row.billPrice = rdNumber(r, "测算单价");
        row.saved = rdSaved(r, "s_");
        row.savedItemName = r.text("s_项目名称");
        row.savedSurchargeItemName = r.text("s_附加费项目名称");
        row.earlierReading = rdNumber(r, "p_本月抄见数");
        row.earlierOffPeak = rdNumber(r, "p_本月谷时抄见数");
        out.push_back(std::move(row));
    }
    return out;
}

// ---- The non-household list

Decimal NonHouseholdMeterRow::previousReading() const
{
    // Unlike the household grid this yields a number in each case. A record without a last reading
    // falls back to the meter's 初始数, not to the earlier month, and 0 is the last resort.
    if (saved) return saved->lastReading.value_or(initial.value_or(Decimal()));
    return earlierReading.value_or(initial.value_or(Decimal()));
}

Decimal NonHouseholdMeterRow::previousOffPeak() const
{
    if (saved) return saved->lastOffPeak.value_or(offPeakInitial.value_or(Decimal()));
    return earlierOffPeak.value_or(offPeakInitial.value_or(Decimal()));
}

// A meter without a multiplier counts once; zero was already read as none.
Decimal NonHouseholdMeterRow::multiplier() const { return meterMultiplier.value_or(Decimal(1)); }

// Such meters have no link, so both joins match on office, kind and number and demand a Null 设置ID,
// which keeps household records of the same meter out. A meter is listed from its installation
// month on: 2024-05-17 is cut to 202405 and compared as text with the month, while a missing date
// lists it in any month.
std::vector<NonHouseholdMeterRow> NonHouseholdMeterRows(Db& db, const ReadingScope& scope)
{
    const QString sql =
        "SELECT m.电表编号, m.器具名称, m.初始数, m.谷时初始数, m.倍率 AS m_倍率, a.属性 AS 属性名称, "
        "p.本月抄见数 AS p_本月抄见数, p.本月谷时抄见数 AS p_本月谷时抄见数, "
        + rdRecordSelect("s", "s_")
        + " FROM 电表设置 m JOIN 表具属性设置 a ON a.编号 = m.属性 "
          "LEFT JOIN 单元抄表信息 s ON s.管理处 = m.管理处 AND s.表具种类 = m.种类 AND s.表具编号 = m.电表编号 "
          "AND s.年月 = ? AND s.设置ID IS NULL "
          "LEFT JOIN 单元抄表信息 p ON p.管理处 = m.管理处 AND p.表具种类 = m.种类 AND p.表具编号 = m.电表编号 "
          "AND p.设置ID IS NULL AND p.年月 = (SELECT MAX(q.年月) FROM 单元抄表信息 q WHERE q.管理处 = m.管理处 "
          "AND q.表具种类 = m.种类 AND q.表具编号 = m.电表编号 AND q.设置ID IS NULL AND q.年月 < ?) "
          "WHERE m.种类 = ? AND m.管理处 = ? AND a.业户表 = 0 AND (m.安装日期 IS NULL OR m.安装日期 = '' "
          "OR replace(substr(m.安装日期, 1, 7), '-', '') <= ?) ORDER BY m.电表编号";
    std::vector<NonHouseholdMeterRow> out;
    for (const Row& r : db.query(sql, {scope.month, scope.month, scope.kind, scope.office, scope.month})) {
        NonHouseholdMeterRow row;
        row.meter = r.text("电表编号");
        row.meterName = r.text("器具名称");
        row.attributeName = r.text("属性名称");
        row.initial = rdNumber(r, "初始数");
        row.offPeakInitial = rdNumber(r, "谷时初始数");
        row.meterMultiplier = rdNumber(r, "m_倍率");
        row.saved = rdSaved(r, "s_");
        row.earlierReading = rdNumber(r, "p_本月抄见数");
        row.earlierOffPeak = rdNumber(r, "p_本月谷时抄见数");
        out.push_back(std::move(row));
    }
    return out;
}

// ---- Saving

bool HouseholdRowToSave(const ReadingRecord& row)
{
    const auto nonZero = [](const auto& v) { return v && !v->isZero(); };
    return row.id != 0 || nonZero(row.consumption) || nonZero(row.offPeakConsumption) || nonZero(row.subsidy)
           || nonZero(row.amount);
}

QString ReadingDate(const QString& typed)
{
    const auto date = parseVbDate(typed);
    // Text that is no date gives an empty string, not an error.
    if (!date) return {};
    // A date already stored so (the grid shows them so) is kept as it is.
    const bool stored = typed.size() == 10 && std::all_of(typed.begin(), typed.end(), [i = 0](QChar c) mutable {
                            const int at = i++;
                            return at == 4 || at == 7 ? c == u'-' : c >= u'0' && c <= u'9';
                        });
    return stored ? typed : date->date().toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// Columns every save writes, and those only a household save writes.
const QStringList kReadingValues = {"上月抄见数", "本月抄见数", "上月谷时抄见数", "本月谷时抄见数",
                                    "抄表日期",   "耗量",       "谷时耗量",       "倍率",
                                    "抄表人"};
// Left out of a non-household save, so whatever such a record holds in these columns stays.
const QStringList kHouseholdValues = {"单价", "谷时单价", "固定补贴金额", "应收", "附加费率", "附加金额", "收费项目",
                                      "附加收费项目"};
// Says whose record it is and for which month; written on insert and not among the columns a
// rewrite sets.
const QStringList kIdentity = {"ZH_ID", "设置ID", "管理处", "年月", "表具种类", "表具编号"};

// The values must follow the order of kReadingValues and then kHouseholdValues, since they are
// bound by position. Multiplier and prices are written even when zero; the other numbers become
// Null.
QVariantList rdValues(const ReadingRecord& r, const QString& reader, bool household)
{
    QVariantList v{rdBind(r.lastReading),        rdBind(r.reading), rdBind(r.lastOffPeak), rdBind(r.offPeak),
                   textOrNull(ReadingDate(r.readOn)), rdBind(r.consumption), rdBind(r.offPeakConsumption),
                   r.multiplier.toString(),      textOrNull(reader)};
    if (household)
        v << r.price.toString() << r.offPeakPrice.toString() << rdBind(r.subsidy) << rdBind(r.amount)
          << rdBind(r.surchargeRate) << rdBind(r.surcharge) << textOrNull(r.item) << textOrNull(r.surchargeItem);
    return v;
}

// Same order as kIdentity. A missing household or link is bound as Null, which is what marks a
// non-household record for the later lookups.
QVariantList rdIdentity(const ReadingScope& scope, const ReadingRecord& r)
{
    const auto id = [](const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); };
    return {id(r.household), id(r.link), scope.office, scope.month, scope.kind, r.meter};
}

// Rewrites the found records by key, a slice of rows a statement; a record deleted meanwhile is
// stored again under its key.
void rdRewrite(Db& db, const QStringList& values, const std::vector<QVariantList>& rows)
{
    // Bounds the markers in a statement: a household row binds 24 values (ID, 6 identity, 17
    // others), so 100 rows make 2400.
    constexpr size_t kRowsPerStatement = 100;
    const QStringList columns = QStringList{"ID"} + kIdentity + values;
    QString sets;
    // Identity columns are not set on conflict, and 单据生成, 单据ID and 分摊 are not in the statement at
    // all, so rewriting an existing record keeps its billing state.
    for (const QString& c : values) sets += (sets.isEmpty() ? "" : ", ") + c + " = excluded." + c;
    const QString oneRow = '(' + QString("?, ").repeated(int(columns.size()) - 1) + "?)";
    for (size_t from = 0; from < rows.size(); from += kRowsPerStatement) {
        const size_t to = std::min(rows.size(), from + kRowsPerStatement);
        QStringList marks;
        QVariantList params;
        for (size_t i = from; i < to; ++i) {
            marks << oneRow;
            params += rows[i];
        }
        db.exec("INSERT INTO 单元抄表信息 (" + columns.join(", ") + ") VALUES " + marks.join(", ")
                    + " ON CONFLICT (ID) DO UPDATE SET " + sets,
                params);
    }
}

} // namespace

// The result runs parallel to rows: each position gets the id of the record rewritten or added for
// it. Existing records are found by link or meter and month, not by the id the row carries, so a
// row loaded before someone else stored its record rewrites that record instead of adding a
// second.
std::vector<qint64> SaveReadings(Db& db, const ReadingScope& scope, const std::vector<ReadingRecord>& rows,
                                 const QString& reader)
{
    std::vector<qint64> ids(rows.size(), 0);
    if (rows.empty()) return ids;
    Transaction batch(db);
    // Every save of the office, kind and month takes the same name: the identity tests below see
    // the records the others stored.
    locks::LockNamed(db, "单元抄表信息 " + scope.office + ' ' + scope.kind + ' ' + scope.month);

    QHash<qint64, qint64> byLink;
    QHash<QString, qint64> byMeter;
    std::vector<qint64> links;
    bool anyMeter = false;
    for (const ReadingRecord& r : rows) {
        if (r.link) links.push_back(*r.link);
        else anyMeter = true;
    }
    // The month is bound before the slice's ids because its marker comes first in the SQL.
    ForEachIdSlice(db, links, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query("SELECT ID, 设置ID FROM 单元抄表信息 WHERE 年月 = ? AND 设置ID IN (" + idList + ")",
                                     QVariantList{scope.month} + bound))
            byLink.insert(r.toLongLong("设置ID"), r.toLongLong("ID"));
    });
    if (anyMeter)
        for (const Row& r : db.query("SELECT ID, 表具编号 FROM 单元抄表信息 WHERE 管理处 = ? AND 表具种类 = ? AND 年月 = ? "
                                     "AND 设置ID IS NULL",
                                     {scope.office, scope.kind, scope.month}))
            byMeter.insert(r.text("表具编号"), r.toLongLong("ID"));
    // Billing locks the records it claims in ascending id; taking the records found here the same
    // way before rewriting them in grid order keeps a save and a billing run from deadlocking.
    std::vector<qint64> found(byLink.begin(), byLink.end());
    found.insert(found.end(), byMeter.begin(), byMeter.end());
    locks::LockRowsForWrite(db, kReadings, QStringLiteral("ID"), found);

    // Two groups by the columns they write; within each, records found and records to add.
    for (const bool household : {true, false}) {
        // A rewrite uses one column list for all its rows, so household and other rows cannot
        // share a statement.
        const QStringList values = household ? kReadingValues + kHouseholdValues : kReadingValues;
        std::vector<QVariantList> rewritten, added;
        std::vector<size_t> addedRows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ReadingRecord& r = rows[i];
            if (bool(r.link) != household) continue;
            // 0 is the hash's default for a missing key and here means that there is no record
            // yet.
            const qint64 found = household ? byLink.value(*r.link) : byMeter.value(r.meter);
            if (found != 0) {
                ids[i] = found;
                rewritten.push_back(QVariantList{found} + rdIdentity(scope, r) + rdValues(r, reader, household));
            } else {
                addedRows.push_back(i);
                added.push_back(rdIdentity(scope, r) + rdValues(r, reader, household));
            }
        }
        rdRewrite(db, values, rewritten);
        if (added.empty()) continue;
        // The keys are taken to come back in the order of the added rows; addedRows leads from
        // there to the caller's positions.
        const std::vector<qint64> keys = db.insertRowsReturning(kReadings, kIdentity + values, added, "ID");
        for (size_t k = 0; k < keys.size(); ++k) ids[addedRows[k]] = keys[k];
    }
    batch.commit();
    return ids;
}

std::vector<ReadingRecord> ReadReadings(Db& db, const std::vector<qint64>& ids)
{
    // By position: billing re-reads every record of a grid, twice.
    const QStringList numbers = {"上月抄见数", "本月抄见数", "上月谷时抄见数", "本月谷时抄见数", "耗量", "谷时耗量"};
    std::vector<ReadingRecord> out;
    // The result can be shorter than ids, and its order is by ID within a slice, so callers match
    // by id. Just the columns selected below are filled; date, prices, rate, items and the rest
    // keep their defaults.
    out.reserve(ids.size());
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        ResultReader r = db.read("SELECT ID, ZH_ID, 设置ID, 应收, 附加金额, 单据生成, 单据ID, " + numbers.join(", ")
                                     + " FROM 单元抄表信息 WHERE ID IN (" + idList + ") ORDER BY ID",
                                 bound);
        while (r.next()) {
            ReadingRecord rec;
            rec.id = r.value(0).toLongLong();
            if (!r.value(1).isNull()) rec.household = r.value(1).toLongLong();
            if (!r.value(2).isNull()) rec.link = r.value(2).toLongLong();
            rec.amount = rdAmount(r.value(3), kReadings, "应收");
            rec.surcharge = rdAmount(r.value(4), kReadings, "附加金额");
            if (!r.value(5).isNull()) rec.billed = r.value(5).toInt();
            if (!r.value(6).isNull()) rec.receivable = r.value(6).toLongLong();
            // Must follow the order of numbers, whose columns start at position 7 after the seven
            // named first in the SELECT.
            std::optional<Decimal>* fields[] = {&rec.lastReading, &rec.reading,     &rec.lastOffPeak,
                                                &rec.offPeak,     &rec.consumption, &rec.offPeakConsumption};
            for (int i = 0; i < numbers.size(); ++i) *fields[i] = rdNumber(r.value(7 + i), numbers[i]);
            out.push_back(std::move(rec));
        }
    });
    return out;
}

// ---- The billing mark

bool DeleteUnbilledReading(Db& db, qint64 id)
{
    if (db.exec("DELETE FROM 单元抄表信息 WHERE ID = ? AND (单据生成 IS NULL OR 单据生成 = 0)", {id}) == 1) return true;
    // Nothing deleted can mean billed or already absent, and this count tells the two apart.
    return db.scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE ID = ?", {id}).toInt() == 0;
}

// Test and mark are one statement, so a record already marked is skipped and missing from the
// count. BillReadings compares that count with the number it asked for.
int ClaimReadingsForBilling(Db& db, const std::vector<qint64>& ids)
{
    return ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 1 WHERE (单据生成 IS NULL OR 单据生成 = 0) AND ID IN (%1)",
                       ids);
}

// Each pair is the reading's id, then the receivable's; they arrive in the SQL as columns a and b.
// 单据生成 is not touched, as the claim has set it before.
void SetReadingReceivables(Db& db, const std::vector<std::pair<qint64, qint64>>& readingReceivables)
{
    ForEachIdPairSlice(db, readingReceivables, [&](const QString& pairRows, const QVariantList& bound) {
        db.exec("UPDATE 单元抄表信息 SET 单据ID = p.b FROM (" + pairRows + ") AS p WHERE 单元抄表信息.ID = p.a", bound);
    });
}

void SetReadingAllocated(Db& db, qint64 id, bool allocated)
{
    db.exec("UPDATE 单元抄表信息 SET 分摊 = ? WHERE ID = ?", {allocated ? 1 : 0, id});
}

// The old 单据ID stays on the record until a new billing overwrites it, so the reading can still be
// found by that receivable.
int MakeReadingsBillableAgain(Db& db, const std::vector<qint64>& receivableIds)
{
    return ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE 单据ID IN (%1)", receivableIds);
}

// Clears the reference as well, so these receivable ids no longer lead to the reading.
int UnlinkReadingsFromReceivables(Db& db, const std::vector<qint64>& receivableIds)
{
    return ExecOverIds(db, "UPDATE 单元抄表信息 SET 单据生成 = 0, 单据ID = NULL WHERE 单据ID IN (%1)", receivableIds);
}

// ---- The charge rule

ReadingChargeResult ReadingCharge(const ReadingChargeCells& c, int decimals)
{
    // The scales of both factors added hold the exact product, so rounding sets in only when
    // MaxScale cuts it short.
    const auto product = [](const Decimal& a, const Decimal& b) {
        return a.times(b, std::min(Decimal::MaxScale, a.scale() + b.scale()), Rounding::HalfAwayFromZero);
    };
    ReadingChargeResult out;
    out.totalConsumption = c.consumption.plus(c.offPeakConsumption);
    const Decimal energy = product(c.consumption, c.price).plus(product(c.offPeakConsumption, c.offPeakPrice));
    out.amount = Money::fromDecimal(product(c.multiplier, energy).plus(Decimal(c.subsidy)), decimals,
                                    Rounding::HalfAwayFromZero);
    // Tests the sum, so consumptions of 10 and -10 bring no surcharge either.
    if (!out.totalConsumption.isZero()) {
        // The rate is rounded to two decimals before use: 0.125 becomes 0.13, and a total of 150
        // gives 19.50 instead of 18.75. The multiplier does not enter the surcharge.
        const Decimal rate = c.surchargeRate.rescaled(2, Rounding::HalfAwayFromZero);
        out.surcharge = Money::fromDecimal(product(rate, out.totalConsumption), decimals, Rounding::HalfAwayFromZero);
    }
    return out;
}

} // namespace data::meters
