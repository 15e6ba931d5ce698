/*
 * Lists time-of-use master meters with their bill of a month, and loads and saves single bills.
 * Loading and saving share one column list, paired by position with the record's numbers from
 * touNumbers, and touScaleOf gives each column its decimals. SaveTouBill works in one transaction
 * under a lock per master meter: the coefficient and the links' subsidies come first, then the
 * bill row that stores the coefficient.
 */
#include "meters/TouBillData.h"

#include "data/meters/MeterLinkData.h"
#include "meters/TouEstimate.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

namespace tou {

namespace {

const QString kTouBills = QStringLiteral("分时电表信息");

// The stored columns in the record's order after 总表编号 and 年月.
const QStringList kTouBillColumns = {"基本电费千瓦时", "基本电费单价", "基本电费金额", "峰时电费千瓦时", "峰时电费单价",
                                     "峰时电费金额",   "平时电费千瓦时", "平时电费单价", "平时电费金额",   "谷时电费千瓦时",
                                     "谷时电费单价",   "谷时电费金额",   "力率调整金额", "测算单价",       "契约电费分摊系数"};

// Null and blank text give none, and text that is no number throws instead of counting as 0.
// Surplus decimals are rounded: 0.1234567 at scale 6 becomes 0.123457.
std::optional<Decimal> touStored(const Row& r, const QString& column, int scale)
{
    const QVariant v = r.value(column);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return std::nullopt;
    const auto d = Decimal::fromVariant(v);
    if (!d) throw DbError(DbError::kStatementFailure, kTouBills + '.' + column + " 不是数字: " + v.toString());
    // SQLite hands back the nearest double of what was stored with `scale` decimals.
    return d->scale() > scale ? d->rescaled(scale, Rounding::HalfAwayFromZero) : *d;
}

// The order must match kTouBillColumns entry by entry, or values land in the wrong column; a new
// column needs a place in both. The pointers lead into `b` and are valid only while it exists.
std::vector<Decimal*> touNumbers(TouBillRecord& b)
{
    return {&b.baseKw,     &b.basePrice,    &b.baseAmount,    &b.peakKwh,     &b.peakPrice,
            &b.peakAmount, &b.flatKwh,      &b.flatPrice,     &b.flatAmount,  &b.offPeakKwh,
            &b.offPeakPrice, &b.offPeakAmount, &b.powerFactor, &b.price,      &b.coefficient};
}
int touScaleOf(const QString& column) { return column == "测算单价" || column == "契约电费分摊系数" ? 6 : 4; }

} // namespace

std::vector<TouMeterRow> TouBillMeters(Db& db, const QString& office, const QString& month)
{
    // The month is tested in the join, not in WHERE, so meters without a bill stay in the list. An
    // installation date such as 2024-05-17 is cut to 202405 and compared as text. Ordering by
    // length first puts number 9 before 10.
    const Rows rows = db.query(
        "SELECT m.电表编号, m.状态, m.DB_ID, m.单价测算, b.ID AS 帐单ID, b.测算单价 FROM 电表设置 m "
        "LEFT JOIN 分时电表信息 b ON b.总表编号 = m.电表编号 AND b.年月 = ? "
        "WHERE m.管理处 = ? AND m.种类 = '电表' AND m.分时电表 = 1 AND m.单价测算 <> 0 "
        "AND (m.安装日期 IS NULL OR m.安装日期 = '' OR substr(replace(m.安装日期, '-', ''), 1, 6) <= ?) "
        "ORDER BY length(m.电表编号), m.电表编号",
        {month, office, month});
    std::vector<TouMeterRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        TouMeterRow m;
        m.meter = r.text("电表编号");
        m.inUse = r.toBool("状态");
        m.dbId = r.toLongLong("DB_ID");
        m.mode = r.toInt("单价测算");
        if (!r.isNull("帐单ID")) m.billId = r.toLongLong("帐单ID");
        m.billPrice = touStored(r, "测算单价", 6);
        out.push_back(m);
    }
    return out;
}

std::optional<TouBillRecord> LoadTouBill(Db& db, qint64 id)
{
    const auto r = db.queryOne("SELECT * FROM 分时电表信息 WHERE ID = ?", {id});
    if (!r) return std::nullopt;
    TouBillRecord b;
    b.id = id;
    b.master = r->text("总表编号");
    b.month = r->text("年月");
    b.operatorId = r->text("操作员");
    b.time = r->text("时间");
    // A Null becomes 0 here, so loading a bill and saving it again stores 0 in its place.
    const std::vector<Decimal*> numbers = touNumbers(b);
    for (qsizetype i = 0; i < kTouBillColumns.size(); ++i)
        *numbers[size_t(i)] = touStored(*r, kTouBillColumns[i], touScaleOf(kTouBillColumns[i])).value_or(Decimal());
    return b;
}

TouBillSaved SaveTouBill(Db& db, const TouBillRecord& bill, int mode, const std::optional<Decimal>& contractFee,
                         const QString& userId)
{
    // The commit comes last, so an exception on the way leaves neither subsidies nor bill
    // committed.
    Transaction batch(db);
    // Bills and subsidies of one master meter are written by one workstation at a time.
    locks::LockNamed(db, kTouBills + ':' + bill.master);

    TouBillSaved saved;
    if (mode == 1) {
        const data::meters::MasterFloorArea areas = data::meters::MasterLinkedFloorArea(db, bill.master, bill.month);
        // An empty contract fee gives the coefficient 0, and links with an area then get a subsidy
        // of 0, replacing what they had.
        saved.coefficient = contractFee ? ContractFeeCoefficient(*contractFee, areas.total) : Decimal();
        std::vector<std::pair<qint64, std::optional<Money>>> subsidies;
        subsidies.reserve(areas.links.size());
        // A link without an area is passed on with no amount instead of being left out.
        for (const data::meters::LinkFloorArea& l : areas.links)
            subsidies.emplace_back(l.link, l.area ? std::optional<Money>(AreaSubsidy(*l.area, saved.coefficient))
                                                  : std::nullopt);
        data::meters::SetAreaSubsidies(db, subsidies);
    }

    TouBillRecord stored = bill;
    // Replaces whatever coefficient the caller's bill carried. The subsidies above used it with up
    // to 15 significant digits; the row keeps six decimals.
    stored.coefficient = saved.coefficient;
    QVariantList values;
    const std::vector<Decimal*> numbers = touNumbers(stored);
    for (qsizetype i = 0; i < kTouBillColumns.size(); ++i)
        values << numbers[size_t(i)]->rescaled(touScaleOf(kTouBillColumns[i]), Rounding::HalfAwayFromZero).toString();

    // Searched under the lock, so a second save of the same master and month waits and then finds
    // this row instead of inserting another.
    const QVariant found =
        db.scalar("SELECT ID FROM 分时电表信息 WHERE 总表编号 = ? AND 年月 = ?", {bill.master, bill.month});
    if (found.isValid() && !found.isNull()) {
        QString sets;
        for (const QString& column : kTouBillColumns) sets += (sets.isEmpty() ? "" : ", ") + column + " = ?";
        // The values fill the SET list in column order, so the id has to come last.
        db.exec("UPDATE 分时电表信息 SET " + sets + " WHERE ID = ?", values + QVariantList{found});
        saved.id = found.toLongLong();
    } else {
        // Four fixed columns and the 15 of kTouBillColumns make 19 placeholders, in the order of
        // the bound values.
        saved.id = db.insert("INSERT INTO 分时电表信息 (总表编号, 年月, 操作员, 时间, " + kTouBillColumns.join(", ")
                                 + ") VALUES (?, ?, ?, ?" + QString(", ?").repeated(kTouBillColumns.size()) + ")",
                             QVariantList{bill.master, bill.month, userId, Now().toString("yyyy-MM-dd HH:mm:ss")}
                                 + values);
        saved.inserted = true;
    }
    batch.commit();
    return saved;
}

} // namespace tou
