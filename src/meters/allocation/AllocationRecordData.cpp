/*
 * Saves, reads, deletes and bills allocation records, each a header row with its detail lines,
 * through SQL shared by all the kinds. A kind supplies the table names, the differing column names
 * and the flags; these names pass checkedKind before entering statement text, while values are
 * bound. Saving takes a lock, numbers and inserts the header, then adds the lines under that
 * number. Billing marks the header first, then creates receivables and links them to the lines.
 * Each change is committed as a whole at the end, and early returns rely on an uncommitted
 * transaction leaving nothing behind.
 */
#include "meters/allocation/AllocationRecordData.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

namespace allocation {

const AllocationKind& ElevatorAllocation()
{
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the reference.
    static const AllocationKind kind{"公寓电梯电费分摊记录", "公寓电梯电费分摊记录明细", "DT", "分摊面积", false, true,
                                     "电梯电费"};
    return kind;
}

const AllocationKind& PumpAllocation()
{
    // The basis is a number of households, so it is marked as a count and SaveAllocation stores it
    // as a whole number.
    static const AllocationKind kind{"公寓水泵电费分摊记录", "公寓水泵电费分摊记录明细", "SB", "分摊户数", true, false,
                                     "水泵电费"};
    return kind;
}

const AllocationKind& LightingAllocation()
{
    static const AllocationKind kind{"公寓照明电费分摊记录", "公寓照明电费分摊记录明细", "ZM", "分摊面积", false, false,
                                     "楼内照明电费"};
    return kind;
}

const AllocationKind& ShopElevatorAllocation()
{
    // The prefix DT is also that of the apartment elevator records. The tables differ, so a record
    // number identifies a record only together with its kind.
    static const AllocationKind kind{"商铺电梯电费分摊记录", "商铺电梯电费分摊记录明细", "DT", "分摊面积", false, false,
                                     "电梯电费"};
    return kind;
}

const AllocationKind& ShopWaterAllocation()
{
    static const AllocationKind kind{"商铺水费分摊记录", "商铺水费分摊记录明细", "SF", "分摊面积", false, false, "水费"};
    return kind;
}

const AllocationKind& ShopLightingAllocation()
{
    static const AllocationKind kind{"商铺照明电费分摊记录", "商铺照明电费分摊记录明细", "ZM", "分摊面积", false, false,
                                     "照明电费"};
    return kind;
}

const AllocationKind& EstateAllocation()
{
    // The note word stays empty because BillAllocation takes the word from the record's own
    // category for this kind.
    static const AllocationKind kind = [] {
        AllocationKind k{"小区能耗分摊记录", "小区能耗分摊记录明细", "XQFT", "分摊面积", false, false, QString()};
        k.quantityColumn = QStringLiteral("总耗量");
        k.priceColumn = QStringLiteral("单价");
        k.lineQuantityColumn = QStringLiteral("分摊量");
        k.buildings = false;
        k.categoryAndNature = true;
        return k;
    }();
    return kind;
}

namespace {

// Table names come from the kinds alone; checked all the same before they reach SQL text.
const AllocationKind& checkedKind(const AllocationKind& kind)
{
    // Identifiers cannot be bound as parameters, so the names that become SQL text are tested
    // here. The prefix and note word are left out because they travel only inside values.
    if (!Db::isSafeTableName(kind.headerTable) || !Db::isSafeTableName(kind.detailTable)
        || !Db::isSafeTableName(kind.basisColumn) || !Db::isSafeTableName(kind.quantityColumn)
        || !Db::isSafeTableName(kind.priceColumn) || !Db::isSafeTableName(kind.lineQuantityColumn))
        throw std::invalid_argument("allocation kind");
    return kind;
}

// An absent value becomes NULL rather than 0, and a Decimal travels as text so that no double can
// round it.
QVariant allocDecimal(const std::optional<Decimal>& d) { return d ? QVariant(d->toString()) : QVariant(); }
QVariant allocId(const std::optional<qint64>& id) { return id ? QVariant(*id) : QVariant(); }
std::optional<qint64> allocOptionalId(const QVariant& v)
{
    // Tested for NULL first, because toLongLong alone would turn a missing id into 0.
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

} // namespace

std::vector<AllocationEntry> AllocationsOfYear(Db& db, const AllocationKind& kind, const QString& office,
                                               const QString& year)
{
    // Either source column is aliased to 地址, so one loop serves both sorts of kind. The year is
    // the first four characters of the month, "2024" for "202403". The statement sets no order, so
    // callers must not count on one.
    std::vector<AllocationEntry> out;
    // The estate records show their category where the others show their buildings.
    for (const Row& r : db.query(QStringLiteral("SELECT 编号, 管理处, %1 AS 地址, 年月 FROM %2 WHERE 管理处 = ? AND substr(年月, 1, 4) = ?")
                                     .arg(checkedKind(kind).buildings ? QStringLiteral("地址") : QStringLiteral("类别"),
                                          kind.headerTable),
                                 {office, year}))
        out.push_back({r.text("编号"), r.text("管理处"), r.text("地址"), r.text("年月")});
    return out;
}

std::optional<AllocationHeader> ReadAllocation(Db& db, const AllocationKind& kind, const QString& number)
{
    // This choice of columns must match the branch that fills the header below. The quantity,
    // price and basis columns get fixed aliases instead, so their reads are the same for each
    // kind.
    const QString own = checkedKind(kind).buildings ? QStringLiteral("地址, L_ID") : QStringLiteral("类别");
    const auto r = db.queryOne(QStringLiteral("SELECT 编号, 管理处, 流水号, %1, 年月, 总金额, %2 AS 总量, %3 AS 价格, 分摊日期, "
                                              "分摊人, 精度, %4 AS 基数, 应收生成 FROM %5 WHERE 编号 = ?")
                                   .arg(own, kind.quantityColumn, kind.priceColumn, kind.basisColumn, kind.headerTable),
                               {number});
    if (!r) return std::nullopt;
    AllocationHeader h;
    h.number = r->text("编号");
    h.office = r->text("管理处");
    h.serial = r->toLongLong("流水号");
    if (kind.buildings) {
        h.buildings = r->text("地址");
        h.buildingIds = r->text("L_ID");
    } else {
        h.category = r->text("类别");
    }
    h.month = r->text("年月");
    h.total = AmountOrZero(*r, kind.headerTable, "总金额");
    // A quantity that yields no Decimal counts as 0, and so does the basis below.
    h.consumption = Decimal::fromVariant(r->value("总量")).value_or(Decimal());
    h.price = AmountOrZero(r->value("价格"), kind.headerTable, kind.priceColumn);
    h.date = r->text("分摊日期");
    h.author = r->text("分摊人");
    h.precision = r->text("精度");
    h.basis = Decimal::fromVariant(r->value("基数")).value_or(Decimal());
    h.billed = r->toBool("应收生成");
    return h;
}

std::vector<AllocationLine> AllocationLines(Db& db, const AllocationKind& kind, const QString& number)
{
    // Each piece ends with a comma so that it fits directly before the quantity column; an empty
    // string leaves the select list valid.
    QString extra = checkedKind(kind).segments ? QStringLiteral("段号, 分摊系数, ") : QString();
    // A nature that left FWXZK still lists its line, without a name.
    if (kind.categoryAndNature) extra += QStringLiteral("性质, (SELECT FWXZ_XZ FROM FWXZK WHERE FWXZ_DH = 性质) AS 性质名称, ");
    std::vector<AllocationLine> out;
    // Sorting by length before text puts room 302 ahead of 1201, which plain text order would
    // reverse. ID settles equal rooms, so the order is repeatable.
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 室, 住户姓名, 面积, %1%2 AS 分摊, %3 AS 价格, 分摊金额, 项目, 科目, "
                                                "S_ID, ZH_ID, ZJ_ID FROM %4 WHERE 记录编号 = ? ORDER BY length(室), 室, ID")
                                     .arg(extra, kind.lineQuantityColumn, kind.priceColumn, kind.detailTable),
                                 {number})) {
        AllocationLine l;
        l.id = r.toLongLong("ID");
        l.room = r.text("室");
        l.householdName = r.text("住户姓名");
        // Area and coefficient stay optional, keeping a missing value apart from a real 0; the
        // line's quantity falls back to 0 instead.
        l.area = Decimal::fromVariant(r.value("面积"));
        if (kind.segments) {
            l.segment = r.text("段号");
            l.coefficient = Decimal::fromVariant(r.value("分摊系数"));
        }
        if (kind.categoryAndNature) {
            l.nature = r.text("性质");
            l.natureName = r.text("性质名称");
        }
        l.consumption = Decimal::fromVariant(r.value("分摊")).value_or(Decimal());
        l.price = AmountOrZero(r.value("价格"), kind.detailTable, kind.priceColumn);
        l.amount = AmountOrZero(r, kind.detailTable, "分摊金额");
        l.item = r.text("项目");
        l.account = r.text("科目");
        l.roomId = r.toLongLong("S_ID");
        l.householdId = allocOptionalId(r.value("ZH_ID"));
        l.receivableId = allocOptionalId(r.value("ZJ_ID"));
        out.push_back(std::move(l));
    }
    return out;
}

// Prefix DT, office A, month 202403 and serial 12 give "DTA-202403-00000012". Eight digits is a
// minimum width, so a longer serial is written in full.
QString AllocationNumber(const AllocationKind& kind, const QString& office, const QString& month, qint64 serial)
{
    return kind.prefix + office + u'-' + month + u'-' + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

// The header is taken by value because its serial and number are overwritten here, whatever the
// caller put in them. The caller learns the result from the returned number alone.
QString SaveAllocation(Db& db, const AllocationKind& kind, AllocationHeader header,
                       const std::vector<AllocationLine>& lines)
{
    checkedKind(kind);
    Transaction t(db);
    // Every saver of the kind takes the lock before reading the largest serial.
    locks::LockNamed(db, kind.headerTable);
    // MAX over an office without records is NULL, which reads as 0, so its first serial is 1. The
    // count runs per office across months: after serial 12 in March, April begins at 13.
    qint64 serial = db.scalar(QStringLiteral("SELECT MAX(流水号) FROM %1 WHERE 管理处 = ?").arg(kind.headerTable),
                              {header.office})
                        .toLongLong()
                    + 1;
    // Rescaled to no decimals, the mantissa is the whole number itself, so a count of 36.0 is
    // bound as the integer 36.
    const QVariant basis = kind.basisIsCount ? QVariant(header.basis.rescaled(0, Rounding::HalfAwayFromZero).mantissa())
                                             : QVariant(header.basis.toString());
    for (;;) {
        header.serial = serial;
        header.number = AllocationNumber(kind, header.office, header.month, serial);
        // A number stored without the lock (another office's, a serial lowered by hand) is stepped over.
        if (db.queryOne(QStringLiteral("SELECT ID FROM %1 WHERE 编号 = ?").arg(kind.headerTable), {header.number})) {
            ++serial;
            continue;
        }
        try {
            // The inner transaction confines a refused INSERT to this attempt, so the outer one
            // can carry on with the next serial.
            Transaction attempt(db);
            QStringList columns{"编号", "管理处", "流水号"};
            QVariantList values{header.number, header.office, header.serial};
            if (kind.buildings) {
                columns << "地址" << "L_ID";
                values << header.buildings << header.buildingIds;
            } else {
                columns << "类别";
                values << header.category;
            }
            // Columns and values are matched by position, so both lists must grow in step. 应收生成 is
            // not written here, which is why deleting and billing accept NULL as well as 0 for an
            // unbilled record.
            columns << "年月" << "总金额" << kind.quantityColumn << kind.priceColumn << "分摊日期" << "分摊人" << "精度"
                    << kind.basisColumn;
            values << header.month << header.total.toVariant() << header.consumption.toString() << header.price.toVariant()
                   << header.date << header.author << header.precision << basis;
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(kind.headerTable, columns.join(", "),
                             QStringList(columns.size(), QStringLiteral("?")).join(", ")),
                    values);
            attempt.commit();
            break;
        } catch (const DbError& e) {
            // A uniqueness clash can be cured by the next serial; another error would not be, so
            // it is passed on and nothing is committed.
            if (!e.uniqueViolation()) throw;
            ++serial;
        }
    }
    // The flags must be tested in the same order here and in the row loop, or values would land in
    // the wrong columns. ZJ_ID is left out because no receivable exists until BillAllocation sets
    // it.
    QStringList columns{"记录编号", "室", "住户姓名", "面积"};
    if (kind.segments) columns << "段号" << "分摊系数";
    if (kind.categoryAndNature) columns << "性质";
    columns << kind.lineQuantityColumn << kind.priceColumn << "分摊金额" << "项目" << "科目" << "S_ID" << "ZH_ID";
    std::vector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const AllocationLine& l : lines) {
        QVariantList v{header.number, l.room, l.householdName, allocDecimal(l.area)};
        if (kind.segments) v << l.segment << allocDecimal(l.coefficient);
        // Only the nature's code is stored; AllocationLines looks its name up when reading.
        if (kind.categoryAndNature) v << l.nature;
        v << l.consumption.toString() << l.price.toVariant() << l.amount.toVariant() << l.item << l.account << l.roomId
          << allocId(l.householdId);
        rows.push_back(std::move(v));
    }
    db.insertRows(kind.detailTable, columns, rows);
    // Header and lines become permanent together, so a failure while adding lines leaves no header
    // without them.
    t.commit();
    return header.number;
}

AllocationDeleted DeleteAllocation(Db& db, const AllocationKind& kind, const QString& number)
{
    checkedKind(kind);
    Transaction t(db);
    // The unbilled test is part of the DELETE itself, leaving no gap between checking and
    // deleting. The header goes first, so a billed record also keeps its lines.
    if (db.exec(QStringLiteral("DELETE FROM %1 WHERE 编号 = ? AND (应收生成 IS NULL OR 应收生成 = 0)").arg(kind.headerTable),
                {number})
        == 0) {
        // No deleted row can mean a billed record or an absent one; looking for the number tells
        // which.
        const bool billed = db.queryOne(QStringLiteral("SELECT ID FROM %1 WHERE 编号 = ?").arg(kind.headerTable), {number})
                                .has_value();
        return billed ? AllocationDeleted::Billed : AllocationDeleted::Missing;
    }
    db.exec(QStringLiteral("DELETE FROM %1 WHERE 记录编号 = ?").arg(kind.detailTable), {number});
    t.commit();
    return AllocationDeleted::Deleted;
}

AllocationBilling BillAllocation(Db& db, const AllocationKind& kind, const QString& number, const QString& nature)
{
    checkedKind(kind);
    AllocationBilling result;
    data::receivables::ReceivableWriteBatch batch(db);
    // Marking the record before creating anything claims it: a further call for the same number
    // matches no row and gets BilledOrMissing instead of charging twice.
    if (db.exec(QStringLiteral("UPDATE %1 SET 应收生成 = 1 WHERE 编号 = ? AND (应收生成 IS NULL OR 应收生成 = 0)")
                    .arg(kind.headerTable),
                {number})
        != 1) {
        result.kind = AllocationBilling::BilledOrMissing;
        return result;
    }
    // The UPDATE has just matched this number in the same transaction, so the row exists and the
    // result is dereferenced directly. Kinds without a category select an empty text under the
    // same alias.
    const Row header = *db.queryOne(QStringLiteral("SELECT 年月, %1 AS 类别 FROM %2 WHERE 编号 = ?")
                                        .arg(kind.categoryAndNature ? QStringLiteral("类别") : QStringLiteral("''"),
                                             kind.headerTable),
                                    {number});
    const QString month = header.text("年月");
    const QString word = kind.categoryAndNature ? header.text("类别") : kind.noteWord;
    // Only what billing needs of the lines, in the lines' order.
    std::vector<data::receivables::AllocatedShare> shares;
    // The loop reads these columns by position, 0 for ID up to 5 for 性质, so changing the select
    // list means changing the indexes.
    ResultReader r = db.read(QStringLiteral("SELECT ID, 室, 项目, ZH_ID, 分摊金额, %1 AS 性质 FROM %2 WHERE 记录编号 = ? "
                                            "ORDER BY length(室), 室, ID")
                                 .arg(kind.categoryAndNature ? QStringLiteral("性质") : QStringLiteral("''"), kind.detailTable),
                             {number});
    while (r.next()) {
        // Only the text before the first space is used, so "A1 xyz" gives "A1". A blank item, or
        // one starting with a space, gives an empty text and refuses the whole record.
        const QString item = r.text(2).section(u' ', 0, 0);
        if (item.isEmpty()) {
            // Clearing the result drops rooms already noted as without a household. Returning
            // before the commit also gives up the billed mark set above.
            result = {};
            result.kind = AllocationBilling::NoItem;
            return result;
        }
        if (r.value(3).isNull()) {
            // A line without a household gets no receivable, but its room is reported and the
            // record still becomes billed.
            result.withoutHousehold << r.text(1);
            continue;
        }
        const Money amount = AmountOrZero(r.value(4), kind.detailTable, "分摊金额");
        // An estate line brings its own nature; for the other kinds each share takes the nature
        // passed by the caller.
        shares.push_back({r.value(0).toLongLong(), r.value(3).toLongLong(), item, month, amount,
                          kind.categoryAndNature ? r.text(5) : nature,
                          u'[' + word + QStringLiteral("分摊：金额") + amount.toString() + u']'});
    }
    const std::vector<qint64> ids = data::receivables::AddAllocatedShares(db, shares);
    std::vector<std::pair<qint64, qint64>>& links = result.links;
    links.reserve(shares.size());
    // Line and receivable are paired by index, so this relies on the ids coming back in the order
    // of the shares.
    for (size_t i = 0; i < shares.size(); ++i) links.emplace_back(shares[i].lineId, ids[i]);
    ForEachIdPairSlice(db, links, [&](const QString& pairRows, const QVariantList& bound) {
        // In each slice of pairs, p.a is the detail line's id and p.b the new receivable's, so one
        // statement links many lines.
        db.exec(QStringLiteral("UPDATE %1 SET ZJ_ID = p.b FROM (%2) AS p WHERE %1.ID = p.a").arg(kind.detailTable, pairRows),
                bound);
    });
    // The billed mark, the receivables and the links take effect together; a failure before this
    // point leaves the record open to billing again.
    batch.commit();
    return result;
}

} // namespace allocation
