#include "reports/arrears/YearlyCollections.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

#include <algorithm>
#include <array>

namespace reports::arrears {

namespace {

const QString kCollectionJoins = " FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 业主表 o ON o.S_ID = s.S_ID "
                                 "JOIN WYZJ w ON w.ZH_ID = o.ZH_ID";

// The chosen items and natures, and the collection days.
struct CollectionFilter {
    CollectionFilter(Db& db, const CollectionSelection& s)
        : items(db, "collection_items", s.itemCodes), natures(db, "collection_natures", s.natureCodes), sel(s)
    {
    }
    // The conditions, after `join` (" AND " or " WHERE "), the items tested on `item`.
    void addTo(ReportStatement& q, const QString& join = " AND ", const QString& item = "w.ZJ_LX") const
    {
        q.add(join + items.in(item), items.params());
        if (!sel.natureCodes.isEmpty()) q.add(" AND " + natures.in("w.FWXZ_DH"), natures.params());
        q.add(" AND ");
        q.add(DayInRange("w.ZJ_SKRQ", sel.from, sel.to));
    }
    KeyTable items, natures;
    const CollectionSelection& sel;
};

// Reads inside the caller's snapshot, or in one of its own.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Db& db) : db_(db), own_(db.transactionDepth() == 0)
    {
        if (own_) db_.beginSnapshot();
    }
    ~ReadSnapshot()
    {
        if (own_) db_.rollback();
    }

private:
    Db& db_;
    bool own_;
};

QString yearText(int year) { return QString("%1").arg(year, 4, 10, QChar('0')); }

// A text column whose few values recur down the lines: the address, name and book over a room's
// lines, the months and collection days from one room to the next. A value is made only when its
// stored bytes are none of the last few seen, so the lines share one copy of each, and `shown`
// (when given) runs once per value made.
class RecurringText {
public:
    explicit RecurringText(int column, QString (*shown)(const QString&) = nullptr) : column_(column), shown_(shown) {}
    const QString& read(const ResultReader& r)
    {
        // Null reads as empty, so only an empty value asks which it is.
        const QByteArrayView bytes = r.utf8(column_);
        const bool null = bytes.isEmpty() && r.isNull(column_);
        for (size_t i = 0; i < kept_; ++i) {
            Seen& s = seen_[(newest_ + kSeen - i) % kSeen];
            if (s.null == null && bytes == QByteArrayView(s.bytes)) return s.text;
        }
        newest_ = (newest_ + 1) % kSeen;
        kept_ = std::min(kept_ + 1, kSeen);
        Seen& s = seen_[newest_];
        s.null = null;
        s.bytes = bytes.toByteArray();
        s.text = null ? QString() : r.text(column_);
        if (shown_) s.text = shown_(s.text);
        return s.text;
    }

private:
    // A year's months and collection days fit, and a look through them costs less than a copy.
    static constexpr size_t kSeen = 16;
    struct Seen {
        bool null = false;
        QByteArray bytes;
        QString text;
    };
    int column_;
    QString (*shown_)(const QString&);
    std::array<Seen, kSeen> seen_;
    size_t newest_ = 0, kept_ = 0;
};

} // namespace

YearlySums PivotYearlySums(Db& db, const YearlySumsQuery& q)
{
    struct Cell {
        qsizetype row;
        QString year;
        Money sum;
    };
    YearlySums result;
    std::vector<Cell> cells;
    QString first, last;
    // Grouped by the estate's code before 设置管理处 is joined: joined first, every row summed looked
    // its office up and was grouped on the office's texts, a fifth to a quarter slower.
    ReportStatement s;
    s.add("SELECT g.GYD_DH, g.GYD_NAME, t.charge_year, t.total, t.counted FROM (SELECT " + q.estate +
          " AS estate, substr(w.ZJ_CNY,1,4) AS charge_year, " + q.sum + " AS total, " + q.counted + " AS counted");
    s.add(q.fromWhere);
    s.add(" GROUP BY " + q.estate + ", substr(w.ZJ_CNY,1,4)) t LEFT JOIN 设置管理处 g ON g.GYD_DH = t.estate ORDER BY " +
          CodeOrderSql("g.GYD_DH") + ", g.GYD_NAME");
    ReadSnapshot snapshot(db);
    ResultReader r = db.read(s.sql, s.params);
    while (r.next()) {
        const QString year = r.text(2);
        if (!r.isNull(2)) {
            if (first.isNull() || year < first) first = year;
            if (last.isNull() || year > last) last = year;
        }
        if (r.isNull(0) || r.value(4).toLongLong() == 0) continue;
        const QString office = r.text(0), name = r.text(1);
        if (result.rows.empty() || result.rows.back().office != office || result.rows.back().name != name)
            result.rows.push_back({office, name, {}});
        cells.push_back({qsizetype(result.rows.size()) - 1, year, MoneyFromSum(r.value(3))});
    }
    if (first.isNull()) return {};
    bool firstOk = false, lastOk = false;
    const int from = first.toInt(&firstOk), to = last.toInt(&lastOk);
    if (!firstOk || !lastOk || to < from) throw std::runtime_error("应收年月不是年月：" + (firstOk ? last : first).toStdString());
    for (YearlySumRow& row : result.rows) row.years.assign(size_t(to - from + 1), Money());
    for (const Cell& c : cells) {
        bool ok = false;
        const int y = c.year.toInt(&ok);
        // A month whose first four characters only read as a year, such as "+201", is in no column.
        if (ok && y >= from && y <= to && yearText(y) == c.year) result.rows[size_t(c.row)].years[size_t(y - from)] += c.sum;
    }
    result.firstYear = from;
    result.lastYear = to;
    return result;
}

YearlyCollectionsResult YearlyCollections(Db& db, const CollectionSelection& s)
{
    ReadSnapshot snapshot(db);
    const KeyTable offices(db, "collection_offices", s.officeCodes);
    const CollectionFilter filter(db, s);
    // One pass: a sum per office and charge year. Collections of an estate that 设置管理处 does not
    // name get no line but still widen the years.
    ReportStatement q;
    q.add(kCollectionJoins + " WHERE ");
    q.add(offices.in("b.管理处"), offices.params());
    // The days' index reads the rows; walked through the item's index instead, SQLite read the
    // table item by item, a quarter slower over a year of days.
    filter.addTo(q, " AND ", FilterOnlySql(db, "w.ZJ_LX"));
    return PivotYearlySums(db, {"b.管理处", MoneySumSql("w.ZJ_JE"), "COUNT(*)", {q.sql, q.params}});
}

std::vector<CollectionDetailLine> YearlyCollectionDetail(Db& db, const CollectionSelection& s, const QString& office,
                                                         std::optional<int> year)
{
    std::vector<CollectionDetailLine> lines;
    YearlyCollectionDetail(db, s, office, year, [&](CollectionDetailLine& line) { lines.push_back(std::move(line)); });
    return lines;
}

void YearlyCollectionDetail(Db& db, const CollectionSelection& s, const QString& office, std::optional<int> year,
                            const std::function<void(CollectionDetailLine&)>& take)
{
    const CollectionFilter filter(db, s);
    ReportStatement q;
    // The office's rooms, each ranked once in the building and room order (place) and by its 字
    // and area (tie), which the order takes only after the receipt: the lines then sort on two
    // integers rather than on fifteen texts and lengths. Equal terms share a rank, so the groups
    // stay those of the terms themselves. A room without 室 has no address, as the room card's
    // concatenation gives none.
    q.add("WITH rk AS (SELECT s.S_ID AS S_ID, CASE WHEN s.室 IS NULL THEN NULL ELSE " + BuildingAddressSql("b") +
              "||s.室||'室' END AS address, s.建筑面积 AS area, DENSE_RANK() OVER (ORDER BY " +
              NullsFirst(BuildingOrderTerms("b") + RoomOrderTerms("s")) + ") AS place, DENSE_RANK() OVER (ORDER BY " +
              NullsFirst({"b.字1", "b.字2", "b.字3", "b.字4", "s.建筑面积"}) +
              ") AS tie FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 设置管理处 g ON g.GYD_DH = b.管理处 WHERE b.管理处 = ?) ",
          {office});
    // The office's rooms lead, so SQLite reads their households' receivables by household.
    q.add("SELECT MIN(rk.address), o.姓名, MIN(rk.area), " + MoneySumSql("w.ZJ_JE") +
          ", w.ZJ_CNY, w.ZJ_SKRQ, w.票据入库单编号, w.发票号码 FROM rk JOIN 业主表 o ON o.S_ID = rk.S_ID JOIN WYZJ w ON w.ZH_ID = o.ZH_ID");
    filter.addTo(q, " WHERE ");
    if (year) {
        q.add(" AND substr(w.ZJ_CNY,1,4) = ?", {yearText(*year)});
        // The same months as a text range, which the household's month index serves.
        if (*year >= 0 && *year < 9999) q.add(" AND w.ZJ_CNY >= ? AND w.ZJ_CNY < ?", {yearText(*year), yearText(*year + 1)});
    }
    // Grouped in the order shown, so SQLite sorts once.
    const QStringList order{"rk.place", "o.姓名", "w.ZJ_CNY", "w.ZJ_SKRQ", "w.票据入库单编号", "w.发票号码", "rk.tie"};
    q.add(" GROUP BY " + order.join(", "));
    q.add(" ORDER BY " + NullsFirst(order));
    ResultReader r = db.read(q.sql, q.params);
    RecurringText address(0), name(1), month(4), stamp(5, DayText), book(6);
    QVariant areaValue;
    QString area;
    bool first = true;
    while (r.next()) {
        CollectionDetailLine line;
        line.address = address.read(r);
        line.name = name.read(r);
        // The area repeats over a room's lines too.
        if (const QVariant v = r.value(2); first || v != areaValue) {
            areaValue = v;
            const auto d = Decimal::fromVariant(v);
            area = d && !v.isNull() ? d->toPlainString() : QString();
            first = false;
        }
        line.area = area;
        line.amount = MoneyFromSum(r.value(3));
        line.month = month.read(r);
        line.stamp = stamp.read(r);
        line.book = book.read(r);
        line.number = r.text(7);
        take(line);
    }
}

} // namespace reports::arrears
