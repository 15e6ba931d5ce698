/*
 * Ties meters to households through link rows and tells which links count. Two tests are in use: a
 * link is current while it has no end date, and in force in a month when its start and end months
 * enclose that month. Saving, ending and deleting find a link by household and meter, while the
 * floor area and subsidy functions work on link ids, so the ids read by one can be handed to the
 * other. The listing queries may yield several rows per meter or room and rely on their sort order
 * to keep the first.
 */
#include "data/meters/MeterLinkData.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/register/BuildingData.h"
#include "platform/db/Amounts.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

#include <map>

namespace data::meters {

namespace {
// A link with an end date, even one in the future, is not current. LinkInForce differs: it
// compares the end with a month.
const QString kCurrentLink = QStringLiteral("(终止日期 IS NULL OR 终止日期 = '')");

Money linkMoney(const Row& r, const QString& column) { return AmountOrZero(r, "单元表具设置", column); }
} // namespace

// Building "3幢", room "201", name "A" and remark "迁出" give "3幢201室A(迁出)". Without a room, both the
// number and 室 are left out; a room that is present but empty still adds 室.
QString LinkedHouseholdLabel(const QString& building, const std::optional<QString>& room, const QString& name,
                             const QString& remark)
{
    QString label = building;
    if (room) label += *room + "室";
    label += name;
    if (remark == "迁出") label += "(迁出)";
    return label;
}

std::vector<LinkedMeterRow> LinkedMetersOfOfficeKind(Db& db, const QString& officeCode, const QString& kind)
{
    // Streamed and read by position: an office's meters fill both trees at once.
    ResultReader r = db.read(
        "SELECT m.电表编号, m.器具名称, m.类型, m.对应总表, m.状态, cur.ZH_ID, cur.室, cur.姓名, cur.说明, "
        "cur.地址1, cur.字1, cur.地址2, cur.字2, cur.地址3, cur.字3, cur.地址4, cur.字4 "
        "FROM 电表设置 m LEFT JOIN ("
        "  SELECT l.设置ID, l.表具编号, l.ZH_ID, r.室, h.姓名, h.说明, "
        "         b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4 "
        "  FROM 单元表具设置 l JOIN 业主表 h ON h.ZH_ID = l.ZH_ID JOIN 室表 r ON r.S_ID = h.S_ID "
        "  JOIN 楼表 b ON b.L_ID = r.L_ID "
        "  WHERE (l.终止日期 IS NULL OR l.终止日期 = '') AND b.管理处 = ?) cur ON cur.表具编号 = m.电表编号 "
        "WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.类型, m.电表编号, cur.设置ID",
        {officeCode, officeCode, kind});
    // The positions follow the select list. Building is where the eight address columns begin, and
    // HouseNumberName is given that position, so those columns must stay together at the end.
    enum Column { Number, Name, Level, Parent, State, Household, Room, Person, Remark, Building };
    std::vector<LinkedMeterRow> out;
    while (r.next()) {
        const QString number = r.text(Number);
        // A meter with several current links comes as adjacent rows sorted by link id, so the link
        // with the lowest id is the one shown.
        if (!out.empty() && out.back().number == number) continue;
        LinkedMeterRow m{number, r.text(Name), r.value(Level).toInt(), r.text(Parent), r.value(State).toInt() != 0, 0, {}};
        // The office's building filter sits inside the joined subquery, so a meter without a
        // matching link still appears, with household 0 and no text. The same happens when its
        // household lives in a building of another office.
        if (!r.isNull(Household)) {
            m.household = r.value(Household).toLongLong();
            m.linkText = LinkedHouseholdLabel(data::registry::HouseNumberName(r, Building),
                                              r.isNull(Room) ? std::nullopt : std::optional<QString>(r.text(Room)), r.text(Person),
                                              r.text(Remark));
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<RoomHouseholdRow> RoomsWithCurrentHouseholds(Db& db, const QString& officeCode)
{
    // Sorting by length before text puts room "99" ahead of "101", which plain text order would
    // reverse. Only households marked 新进户 are joined, and a room without one is still listed.
    ResultReader r = db.read(
        "SELECT r.S_ID, r.L_ID, r.室, r.字, h.ZH_ID, h.姓名 FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID "
        "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID AND h.说明 = '新进户' WHERE b.管理处 = ? "
        "ORDER BY r.L_ID, length(COALESCE(r.室, '')), COALESCE(r.室, ''), r.S_ID, h.ZH_ID",
        {officeCode});
    enum Column { RoomId, BuildingId, Room, Word, Household, Person };
    std::vector<RoomHouseholdRow> out;
    while (r.next()) {
        const qint64 room = r.value(RoomId).toLongLong();
        // A room with several such households keeps the one with the lowest ZH_ID, as its rows are
        // adjacent.
        if (!out.empty() && out.back().S_ID == room) continue;
        // Household 0 stands for a room without a current household.
        out.push_back({room, r.value(BuildingId).toLongLong(), r.text(Room) + r.text(Word) + r.text(Person),
                       r.isNull(Household) ? 0 : r.value(Household).toLongLong()});
    }
    return out;
}

std::optional<ShownLink> LoadLink(Db& db, qint64 household, const QString& kind, const QString& meter)
{
    // Ended links are found as well, since the end date is not tested. The inner join means that a
    // link whose attribute number has no row in 表具属性设置 is not found.
    const auto r = db.queryOne("SELECT l.*, a.属性 AS 属性名称, a.业户表 FROM 单元表具设置 l "
                               "JOIN 表具属性设置 a ON a.编号 = l.表具属性编号 "
                               "WHERE l.ZH_ID = ? AND l.表具种类 = ? AND l.表具编号 = ? ORDER BY l.设置ID",
                               {household, kind, meter});
    if (!r) return std::nullopt;
    ShownLink shown;
    MeterLinkRecord& l = shown.link;
    l.household = household;
    l.meter = meter;
    l.kind = kind;
    l.attributeNumber = r->text("表具属性编号");
    l.item = r->text("项目ID");
    // -1 marks a Null here, so that it stays distinct from a stored 0.
    l.method = r->isNull("处理流程") ? -1 : r->toInt("处理流程");
    l.price = linkMoney(*r, "固定单价");
    l.subsidyByConsumption = r->toInt("固定补贴") != 0;
    l.subsidy = linkMoney(*r, "固定补贴金额");
    l.surcharge = r->toInt("收附加费") != 0;
    l.surchargeRate = linkMoney(*r, "附加费费率");
    l.surchargeItem = r->text("附加费项目ID");
    l.multiplier = linkMoney(*r, "倍率");
    l.startMonth = r->text("起始年月");
    l.initial = linkMoney(*r, "起始抄见数");
    l.offPeakInitial = linkMoney(*r, "谷时起始抄见数");
    l.endDate = r->text("终止日期").left(10);
    l.remark = r->text("备注");
    shown.attributeName = r->text("属性名称");
    shown.household = r->toBool("业户表");
    // The amounts above are read through AmountOrZero, so these flags are what tells a Null column
    // from a stored zero.
    shown.priceNull = r->isNull("固定单价");
    shown.subsidyNull = r->isNull("固定补贴金额");
    shown.rateNull = r->isNull("附加费费率");
    shown.multiplierNull = r->isNull("倍率");
    return shown;
}

std::optional<LinkableMeter> LoadLinkableMeter(Db& db, const QString& kind, const QString& meter)
{
    // A stopped meter gives no result. The attribute is joined loosely, so a meter whose attribute
    // has no row is still returned, with its household flag left at the default.
    const auto r = db.queryOne("SELECT a.编号, a.属性 AS 属性名称, a.业户表, m.初始数, m.谷时初始数 FROM 电表设置 m "
                               "LEFT JOIN 表具属性设置 a ON a.编号 = m.属性 "
                               "WHERE m.种类 = ? AND m.电表编号 = ? AND (m.停用日期 IS NULL OR m.停用日期 = '')",
                               {kind, meter});
    if (!r) return std::nullopt;
    LinkableMeter m;
    m.attributeNumber = r->text("编号");
    m.attributeName = r->text("属性名称");
    if (!r->isNull("业户表")) m.household = r->toBool("业户表");
    m.initial = PlainNumber(r->value("初始数"));
    m.offPeakInitial = PlainNumber(r->value("谷时初始数"));
    return m;
}

LinkSaved SaveMeterLink(Db& db, const MeterLinkRecord& link)
{
    Transaction batch(db);
    // Only another household's current link bars the save; links that were ended do not. The test
    // shares the transaction with the write that depends on it.
    if (db.scalar("SELECT COUNT(*) FROM 单元表具设置 WHERE 表具编号 = ? AND ZH_ID <> ? AND " + kCurrentLink,
                  {link.meter, link.household})
            .toInt()
        != 0)
        return LinkSaved::MeterHeldByAnother;
    // An ended link of the same household and meter is found too, so saving again rewrites that
    // row, and with an empty end date reopens it, instead of adding a second one. MIN over no rows
    // gives Null, which means insert.
    const QVariant id = db.scalar("SELECT MIN(设置ID) FROM 单元表具设置 WHERE 表具编号 = ? AND ZH_ID = ?",
                                  {link.meter, link.household});
    const bool inserting = id.isNull() || !id.isValid();
    // These 16 values pair by position with the column list below. The subsidy amount is kept only
    // while its flag is set; otherwise zero is written over whatever was stored.
    const QVariantList values = {link.item,
                                 link.kind,
                                 link.meter,
                                 link.startMonth,
                                 link.initial.toVariant(),
                                 link.offPeakInitial.toVariant(),
                                 link.surcharge ? 1 : 0,
                                 link.surchargeRate.toVariant(),
                                 textOrNull(link.surchargeItem),
                                 link.subsidyByConsumption ? 1 : 0,
                                 link.subsidyByConsumption ? link.subsidy.toVariant() : Money().toVariant(),
                                 textOrNull(link.endDate),
                                 link.price.toVariant(),
                                 textOrNull(link.remark),
                                 link.multiplier.toVariant(),
                                 link.method};
    const QString columns = "项目ID, 表具种类, 表具编号, 起始年月, 起始抄见数, 谷时起始抄见数, 收附加费, 附加费费率, "
                            "附加费项目ID, 固定补贴, 固定补贴金额, 终止日期, 固定单价, 备注, 倍率, 处理流程";
    if (inserting) {
        // Household and attribute number come first, then the 16 shared values: 18 placeholders in
        // total.
        db.exec("INSERT INTO 单元表具设置 (ZH_ID, 表具属性编号, " + columns + ") VALUES (?, ?, "
                      + QString("?, ").repeated(15) + "?)",
                QVariantList{link.household, link.attributeNumber} + values);
    } else {
        QString sets;
        for (const QString& column : columns.split(", ")) sets += (sets.isEmpty() ? "" : ", ") + column + " = ?";
        // The household and the attribute number are not in the list, so an update leaves them as
        // first inserted.
        db.exec("UPDATE 单元表具设置 SET " + sets + " WHERE 设置ID = ?", values + QVariantList{id});
    }
    batch.commit();
    return inserting ? LinkSaved::Inserted : LinkSaved::Updated;
}

void EndMeterLink(Db& db, qint64 household, const QString& meter, const QString& endDate)
{
    // The present end date is not part of the condition, so a link of this pair that had already
    // ended takes the new date too.
    db.exec("UPDATE 单元表具设置 SET 终止日期 = ? WHERE ZH_ID = ? AND 表具编号 = ?", {endDate, household, meter});
}

LinkDeleted DeleteMeterLink(Db& db, qint64 household, const QString& meter)
{
    Transaction batch(db);
    // Readings point at a link by its id. The subquery picks the same links as the DELETE below,
    // so a single reading on one of them keeps the whole set.
    if (db.scalar("SELECT COUNT(*) FROM 单元抄表信息 WHERE 设置ID IN "
                  "(SELECT 设置ID FROM 单元表具设置 WHERE ZH_ID = ? AND 表具编号 = ?)",
                  {household, meter})
            .toInt()
        != 0)
        return LinkDeleted::HasReadings;
    db.exec("DELETE FROM 单元表具设置 WHERE ZH_ID = ? AND 表具编号 = ?", {household, meter});
    batch.commit();
    return LinkDeleted::Deleted;
}

// Months are compared as "YYYYMM" text, which sorts like the dates themselves. The start month
// counts and the end month does not: a link from "202401" to "2024-03-15" has the end "202403", so
// it is in force in "202402" but no longer in "202403".
bool LinkInForce(const QString& startMonth, const QString& endDate, const QString& month)
{
    if (startMonth > month) return false;
    if (endDate.isEmpty()) return true;
    return QString(endDate.left(7)).remove('-') > month;
}

// The rule of LinkInForce as SQL; the two must change together. The text holds two placeholders,
// both for the month, so callers bind it twice in a row.
QString LinkInForceCondition(const QString& alias)
{
    // The alias becomes part of the SQL text and cannot be bound, hence the check before it is
    // used.
    if (!Db::isSafeTableName(alias)) throw std::invalid_argument("table alias");
    const QString a = alias + '.';
    return a + "起始年月 <= ? AND (" + a + "终止日期 IS NULL OR " + a + "终止日期 = '' OR replace(substr(" + a
           + "终止日期, 1, 7), '-', '') > ?)";
}

std::vector<qint64> LinksInForce(Db& db, const QString& kind, const QString& month)
{
    const Rows rows = db.query("SELECT l.设置ID FROM 单元表具设置 l WHERE l.表具种类 = ? AND " + LinkInForceCondition("l")
                                   + " ORDER BY l.设置ID",
                               {kind, month, month});
    std::vector<qint64> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(r.value(0).toLongLong());
    return out;
}

MasterFloorArea MasterLinkedFloorArea(Db& db, const QString& master, const QString& month)
{
    // Only meters directly under the master count, not those further down the tree. Placeholders
    // are filled in text order: the master, then the month twice.
    const Rows rows = db.query("SELECT l.设置ID, r.建筑面积 FROM 单元表具设置 l "
                               "JOIN 业主表 h ON h.ZH_ID = l.ZH_ID JOIN 室表 r ON r.S_ID = h.S_ID "
                               "JOIN 电表设置 m ON m.电表编号 = l.表具编号 "
                               "WHERE m.对应总表 = ? AND " + LinkInForceCondition("l") + " ORDER BY l.设置ID",
                               {master, month, month});
    MasterFloorArea out;
    out.links.reserve(rows.size());
    for (const Row& r : rows) {
        LinkFloorArea link{r.toLongLong("设置ID"), std::nullopt};
        if (!r.isNull("建筑面积")) {
            const auto area = Decimal::fromVariant(r.value("建筑面积"));
            // An area that is not a number stops the whole calculation, because leaving it out
            // would give a total that is silently too small.
            if (!area) throw DbError(DbError::kStatementFailure, "建筑面积 不是数字: " + r.text("建筑面积"));
            // A stored area has four decimals; SQLite hands back its nearest double.
            link.area = area->scale() > 4 ? area->rescaled(4, Rounding::HalfAwayFromZero) : *area;
            // The total stays empty until a first area is found, so "no area known" differs from
            // zero. Areas of 80.5, Null and 60 give three links and a total of 140.5.
            out.total = out.total ? out.total->plus(*link.area) : *link.area;
        }
        out.links.push_back(link);
    }
    return out;
}

void SetAreaSubsidies(Db& db, const std::vector<std::pair<qint64, std::optional<Money>>>& subsidies)
{
    // One statement per distinct subsidy: rooms of one size share theirs.
    std::map<std::optional<qint64>, std::vector<qint64>> linksBySubsidy;
    // Grouping goes by the raw amount, with an empty key for links whose subsidy is to be cleared.
    // Links 1 and 2 at the same amount and link 3 without one make two groups.
    for (const auto& [link, subsidy] : subsidies)
        linksBySubsidy[subsidy ? std::optional<qint64>(subsidy->raw()) : std::nullopt].push_back(link);
    // No transaction is opened here, so a caller that needs the groups to succeed or fail together
    // must hold one.
    for (const auto& [raw, links] : linksBySubsidy)
        ExecOverIds(db, "UPDATE 单元表具设置 SET 固定补贴金额 = ? WHERE 设置ID IN (%1)", links,
                    {raw ? Money::fromRaw(*raw).toVariant() : QVariant()});
}

QHash<qint64, QVariant> LinkRemarks(Db& db, const std::vector<qint64>& links)
{
    QHash<qint64, QVariant> out;
    ForEachIdSlice(db, links, [&](const QString& idList, const QVariantList& bound) {
        // A Null remark is stored as an invalid QVariant, distinct from an empty text. An id
        // without a row gets no entry at all.
        for (const Row& r : db.query("SELECT 设置ID, 备注 FROM 单元表具设置 WHERE 设置ID IN (" + idList + ")", bound))
            out.insert(r.toLongLong("设置ID"), r.isNull("备注") ? QVariant() : QVariant(r.text("备注")));
    });
    return out;
}

} // namespace data::meters
