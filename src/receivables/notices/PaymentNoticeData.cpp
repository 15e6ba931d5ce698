#include "receivables/notices/PaymentNoticeData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

#include <QStringBuilder>

namespace payment_notice {

namespace {

// The building's address parts joined, a Null part as empty text.
const QString kNoticeAddress = QStringLiteral(
    "COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || COALESCE(l.字2, '') || "
    "COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || COALESCE(l.字4, '')");
const QString kNoticeAddressParts = QStringLiteral("l.地址1, l.字1, l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4");
const QString kNoticeHouseholdOrder = QStringLiteral(
    "length(l.地址1), l.地址1, length(l.地址2), l.地址2, length(l.地址3), l.地址3, length(l.地址4), l.地址4, "
    "length(s.室), s.室");

// Where the amounts come from, as a wrong value names it.
const QString kReceivables = QStringLiteral("WYZJ");
const QString kAmount = QStringLiteral("ZJ_JE");

// "column IN (the ids)" with the whole list bound as one value.
QString idsCondition(Db& db, const QString& column, const std::vector<qint64>& ids, QVariantList& params)
{
    QStringList texts;
    texts.reserve(qsizetype(ids.size()));
    for (qint64 id : ids) texts << QString::number(id);
    if (db.engine() == Db::Engine::SQLite) {
        params << u'[' + texts.join(u',') + u']';
        return column + QStringLiteral(" IN (SELECT value FROM json_each(?))");
    }
    params << texts.join(u',');
    return column + QStringLiteral(" = ANY (CAST(string_to_array(CAST(? AS TEXT), ',') AS BIGINT[]))");
}

QString itemsCondition(const QStringList& codes, QVariantList& params)
{
    if (codes.isEmpty()) return QString();
    for (const QString& code : codes) params << code;
    return QStringLiteral(" AND w.ZJ_LX IN (%1)").arg(data::reference::Placeholders(codes.size()));
}

// The listing's month or months.
QString monthsCondition(const NoticeListing& listing, QVariantList& params)
{
    if (listing.merged) {
        params << listing.firstMonth << listing.lastMonth;
        return QStringLiteral(" AND w.ZJ_CNY BETWEEN ? AND ?");
    }
    params << listing.firstMonth;
    return QStringLiteral(" AND w.ZJ_CNY = ?");
}

Decimal noticeDecimal(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromVariant(v).value_or(Decimal()); }

} // namespace

std::vector<QVariantMap> ListNotices(Db& db, const NoticeListing& listing)
{
    QVariantList params;
    const QString households = idsCondition(db, QStringLiteral("y.ZH_ID"), listing.households, params);
    const QString months = monthsCondition(listing, params);
    const QString items = itemsCondition(listing.itemCodes, params);
    params << listing.officeCode;
    // Meter settings only filter, so each open receivable is summed once.
    const QString meters = listing.merged
        ? QStringLiteral(" AND (NOT EXISTS (SELECT 1 FROM 单元表具设置 m WHERE m.ZH_ID = y.ZH_ID)"
                         " OR EXISTS (SELECT 1 FROM 单元表具设置 m WHERE m.ZH_ID = y.ZH_ID AND m.终止日期 IS NULL))")
        : QString();
    const QString sql =
        QStringLiteral("SELECT %1 || s.室 || '室' AS 地址, w.ZH_ID, s.建筑面积, y.姓名 AS 客户名称, %2 "
                       "FROM 楼表 l JOIN 室表 s ON s.L_ID = l.L_ID JOIN 业主表 y ON y.S_ID = s.S_ID "
                       "JOIN WYZJ w ON w.ZH_ID = y.ZH_ID "
                       "WHERE %3%4%5 AND l.管理处 = ? AND w.ZJ_SKRQ IS NULL%6 "
                       "GROUP BY w.ZH_ID, %7, s.室, y.姓名, s.建筑面积%8 %9 ORDER BY %10")
            .arg(kNoticeAddress,
                 listing.merged ? QStringLiteral("SUM(w.ZJ_JE) AS 本月应收") : QStringLiteral("w.ZJ_CNY AS 抄表年月, y.车牌号"),
                 households, months, items, meters, kNoticeAddressParts,
                 listing.merged ? QString() : QStringLiteral(", w.ZJ_CNY, y.车牌号"),
                 listing.merged ? QStringLiteral("HAVING COALESCE(SUM(w.ZJ_JE), 0) <> 0") : QString(),
                 kNoticeHouseholdOrder);
    const QString empty;
    std::vector<QVariantMap> notices;
    for (const Row& r : db.query(sql, params)) {
        QVariantMap n;
        n["地址"] = r.value("地址");
        n["ZH_ID"] = r.value("ZH_ID");
        n["建筑面积"] = r.value("建筑面积");
        n["客户名称"] = r.value("客户名称");
        for (const char* column : {"本月抄见数", "大写", "备注", "上月抄见数", "倍率"}) n[column] = empty;
        if (listing.merged) {
            n["抄表年月"] = empty;
            n["单价"] = empty;
            n["实耗数"] = empty;
            n["本月应收"] = AmountOrZero(r.value("本月应收"), kReceivables, kAmount).toVariant();
            n["车牌号"] = empty;
            n["单据年月"] = listing.firstMonth + QStringLiteral(" 至 ") + listing.lastMonth;
        } else {
            n["抄表年月"] = r.value("抄表年月");
            n["单价"] = 0;
            n["实耗数"] = 0;
            n["本月应收"] = 0;
            n["车牌号"] = r.value("车牌号");
            n["单据年月"] = listing.firstMonth;
        }
        n["操作员"] = listing.userName;
        // The only number a payment request has.
        n["通知单号码"] = r.value("ZH_ID");
        notices.push_back(std::move(n));
    }
    return notices;
}

NoticeLines LoadItemLines(Db& db, const NoticeListing& listing, qint64 householdId)
{
    QVariantList params{householdId};
    const QString months = monthsCondition(listing, params);
    const QString items = itemsCondition(listing.itemCodes, params);
    enum class Form { Merged, Energy, PerReceivable };
    const Form form = listing.merged ? Form::Merged : listing.energyMerge ? Form::Energy : Form::PerReceivable;
    // Each statement is made in one piece around the listing's conditions: a run of notices reads
    // the lines of every one.
    static const QString from = QStringLiteral(
        "FROM WYZJ w JOIN SETUPSFXM x ON w.ZJ_LX = x.DH JOIN 业主表 y ON y.ZH_ID = w.ZH_ID "
        "LEFT JOIN 单元抄表信息 r ON r.单据ID = w.ZJ_ID WHERE w.ZH_ID = ? AND w.ZJ_SKRQ IS NULL");
    QString sql;
    switch (form) {
    case Form::Merged:
        sql = QStringLiteral("SELECT COUNT(w.ZJ_JE) AS shu, SUM(w.ZJ_JE) AS 本月应收, x.ID, w.ZJ_BZ AS 备注, y.车牌号, r.表具编号 AS 表号 ") %
              from % months % items %
              QStringLiteral(" GROUP BY w.ZH_ID, w.ZJ_BZ, x.ID, w.ZJ_LX, y.车牌号, r.表具编号 ORDER BY w.ZJ_LX, x.ID, COALESCE(w.ZJ_BZ, ''), COALESCE(r.表具编号, '')");
        break;
    case Form::Energy:
        // One line per reading date; its quantity counts that date's rows (the averages stay within a line).
        sql = QStringLiteral("SELECT x.ID, w.ZJ_CNY, w.抄表日期, COUNT(*) AS 数量, SUM(w.ZJ_JE) AS 本月应收, SUM(w.上次抄见数) AS 上次抄见数, "
                             "SUM(w.本次抄见数) AS 本次抄见数, SUM(w.单价) AS 单价, SUM(w.实耗数) AS 实耗数, SUM(r.倍率) AS 倍率 ") %
              from % months % items %
              QStringLiteral(" GROUP BY x.ID, w.ZJ_LX, w.ZH_ID, w.ZJ_CNY, w.抄表日期 ORDER BY w.ZJ_LX, COALESCE(w.抄表日期, '')");
        break;
    case Form::PerReceivable:
        sql = QStringLiteral("SELECT x.ID, w.ZJ_ID, w.ZJ_CNY, w.ZJ_JE AS 本月应收, w.备注, w.上次抄见数, w.本次抄见数, w.抄表日期, w.单价, "
                             "w.实耗数, y.车牌号, r.表具编号 AS 表号, r.倍率 ") %
              from % months % items % QStringLiteral(" ORDER BY w.ZJ_LX, w.ZJ_ID");
        break;
    }
    NoticeLines result;
    ResultReader r = db.read(sql, params);
    const ResultColumns& columns = r.columns();
    const auto column = [&](const QString& name) { return columns.indexOf(name); };
    const int id = column(QStringLiteral("ID")), amountAt = column(QStringLiteral("本月应收")),
              remarks = column(QStringLiteral("备注")), plate = column(QStringLiteral("车牌号")),
              meter = column(QStringLiteral("表号")), count = column(QStringLiteral("shu")),
              quantityAt = column(QStringLiteral("数量")), last = column(QStringLiteral("上次抄见数")),
              current = column(QStringLiteral("本次抄见数")), consumption = column(QStringLiteral("实耗数")),
              price = column(QStringLiteral("单价")), multiplierAt = column(QStringLiteral("倍率")),
              month = column(QStringLiteral("ZJ_CNY")), readingDate = column(QStringLiteral("抄表日期"));
    const auto text = [&](int at) { return at < 0 ? QString() : r.text(at); };
    const auto isNull = [&](int at) { return at < 0 || r.value(at).isNull(); };
    while (r.next()) {
        ItemLine line;
        line.itemId = isNull(id) ? QStringLiteral("0") : r.text(id);
        line.amount = AmountOrZero(r.value(amountAt), kReceivables, kAmount);
        if (form == Form::Merged) {
            const qint64 shu = r.value(count).toLongLong();
            line.unitPrice = shu == 0 ? Decimal() : Decimal(line.amount).dividedBy(shu, 4, Rounding::HalfAwayFromZero);
            line.month = QString();
            line.remarks = text(remarks);
            line.plateNo = text(plate);
            line.meterNo = text(meter);
        } else {
            const qint64 quantity = form == Form::Energy ? std::max<qint64>(1, r.value(quantityAt).toLongLong()) : 1;
            line.lastReading = noticeDecimal(r.value(last));
            line.thisReading = noticeDecimal(r.value(current));
            line.consumption = noticeDecimal(r.value(consumption));
            const Decimal unit = isNull(price) ? (isNull(amountAt) ? Decimal() : Decimal(line.amount)) : noticeDecimal(r.value(price));
            line.unitPrice = unit.rescaled(4, Rounding::HalfAwayFromZero).dividedBy(quantity, 4, Rounding::HalfAwayFromZero);
            const Decimal multiplier = isNull(multiplierAt) ? Decimal(1) : noticeDecimal(r.value(multiplierAt));
            line.multiplier = multiplier.dividedBy(quantity, 6, Rounding::HalfAwayFromZero);
            line.month = isNull(month) ? QStringLiteral("0") : r.text(month);
            if (form == Form::PerReceivable) {
                line.remarks = text(remarks);
                line.plateNo = text(plate);
                line.meterNo = text(meter);
            }
            line.readingDate = text(readingDate);
        }
        result.total += line.amount;
        result.lines.push_back(std::move(line));
    }
    return result;
}

std::optional<QVariantMap> ReadNoticeOffice(Db& db, const QString& officeCode)
{
    const auto row = db.queryOne(
        QStringLiteral("SELECT g.*, g.GYD_Name AS 名称, g.GYD_DZ AS 地址 FROM 设置管理处 g WHERE g.GYD_DH = ?"), {officeCode});
    if (!row) return std::nullopt;
    QVariantMap office;
    for (int i = 0; i < row->count(); ++i) office[row->columnName(i)] = row->value(i);
    return office;
}

std::vector<NoticeHousehold> ListNoticeHouseholds(Db& db, const QString& officeCode)
{
    std::vector<NoticeHousehold> households;
    const QString sql = QStringLiteral("SELECT y.ZH_ID, y.姓名, %1 AS DZ, s.室 FROM 室表 s JOIN 楼表 l ON l.L_ID = s.L_ID "
                                       "JOIN 业主表 y ON y.S_ID = s.S_ID WHERE y.说明 = '新进户' AND l.管理处 = ? ORDER BY %2")
                            .arg(kNoticeAddress, kNoticeHouseholdOrder);
    for (const Row& r : db.query(sql, {officeCode})) {
        const QString room = r.isNull("室") ? QString() : r.text("室") + QStringLiteral("室");
        households.push_back({r.toLongLong("ZH_ID"), "  [" + r.text("DZ") + room + "]  " + r.text("姓名")});
    }
    return households;
}

QString StepMonth(const QString& month, int step)
{
    const int year = month.left(4).toInt();
    const int m = month.right(2).toInt();
    if (step < 0) {
        if (month.endsWith(QStringLiteral("01"))) return QStringLiteral("%1").arg(year - 1, 4, 10, QChar('0')) + "12";
        return month.left(4) + QStringLiteral("%1").arg(m - 1, 2, 10, QChar('0'));
    }
    if (month.endsWith(QStringLiteral("12"))) return QStringLiteral("%1").arg(year + 1, 4, 10, QChar('0')) + "01";
    return month.left(4) + QStringLiteral("%1").arg(m + 1, 2, 10, QChar('0'));
}

} // namespace payment_notice
