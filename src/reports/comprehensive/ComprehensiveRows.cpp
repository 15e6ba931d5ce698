#include "reports/comprehensive/ComprehensiveRows.h"

#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/LineNet.h"
#include "reports/comprehensive/OpeningBalances.h"
#include "reports/comprehensive/StoredMonths.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ReportRun.h"
#include "reports/frame/ReportSql.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace reports::comprehensive {

namespace {

Money cellValue(const ComprehensiveRow& r, int column)
{
    const auto& c = r.cells[size_t(column)];
    return c ? *c : Money();
}

Money signedSum(const ComprehensiveRow& r, const SumColumn& s)
{
    Money out;
    for (int c : s.plus) out += cellValue(r, c);
    for (int c : s.minus) out -= cellValue(r, c);
    return out;
}

// Added to whole cents, an amount of exactly half a cent rounds by the sign of the sum.
bool halfCent(qint64 raw) { return raw % 100 == 50 || raw % 100 == -50; }

// What a cell has taken since its rows were watched (ComprehensiveRow::added).
enum : quint8 { kAddedPositive = 1, kAddedNegative = 2, kAddedHalfCent = 4 };

// A date's month as a number (Null for an empty date), so that groups come back as integers.
QString monthNumber(const QString& column) { return "CAST(" + SqlMonthOf(column) + " AS INTEGER)"; }

QString rateText(Money numerator, Money base)
{
    if (base.isZero()) return QStringLiteral("—");
    const Decimal hundredfold = Decimal(numerator).times(100, Money::Decimals, Rounding::HalfAwayFromZero);
    return hundredfold.dividedBy(Decimal(base), 2, Rounding::HalfAwayFromZero).toString() + "%";
}

} // namespace

void RateColumns(ComprehensiveRow& row, const ReportVariant& v)
{
    row.rated.assign(size_t(v.columns), QString());
    for (const RateColumn& rc : v.rates) {
        Money num;
        for (int c : rc.numerator) num += cellValue(row, c);
        row.rated[size_t(rc.column)] = rateText(num, cellValue(row, rc.base));
    }
    // A shortfall over earlier shortfalls adds them as they were written, in cents.
    std::vector<std::optional<Money>> written(size_t(v.columns));
    const auto operand = [&](int c) { return written[size_t(c)] ? *written[size_t(c)] : cellValue(row, c); };
    for (const SumColumn& s : v.shortfalls) {
        Money sum;
        for (int c : s.plus) sum += operand(c);
        for (int c : s.minus) sum -= operand(c);
        written[size_t(s.column)] = ShownCents(sum);
        row.rated[size_t(s.column)] = written[size_t(s.column)]->toString();
    }
}

void ComprehensiveRows::addListedRow(const QString& key, const QString& label)
{
    if (index_.contains(key)) return;
    rowFor(key, label);
}

int ComprehensiveRows::rowFor(const QString& key, const QString& label)
{
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) return *it;
    ComprehensiveRow r;
    r.key = key;
    r.label = label;
    r.cells.assign(size_t(v_->columns), std::nullopt);
    rows_.push_back(std::move(r));
    index_.insert(key, count() - 1);
    return count() - 1;
}

void ComprehensiveRows::orderRowsFrom(int first, const std::vector<QString>& keys)
{
    QHash<QString, int> place;
    for (int i = 0; i < int(keys.size()); ++i) place.insert(keys[size_t(i)], i);
    const auto rank = [&](const ComprehensiveRow& r) { return place.value(r.key, int(keys.size())); };
    std::stable_sort(rows_.begin() + first, rows_.end(),
                     [&](const ComprehensiveRow& a, const ComprehensiveRow& b) { return rank(a) < rank(b); });
    for (int i = first; i < count(); ++i) index_.insert(rows_[size_t(i)].key, i);
}

void ComprehensiveRows::add(int row, int column, Money amount)
{
    ComprehensiveRow& r = rows_[size_t(row)];
    auto& c = r.cells[size_t(column)];
    c = (c ? *c : Money()) + amount;
    if (writes_ == CellWrites::ShownCents) c = c->round(2, Rounding::HalfAwayFromZero);
    r.touched = true;
}

void SetSumColumns(ComprehensiveRow& row, const ReportVariant& v)
{
    for (const SumColumn& s : v.sums) row.cells[size_t(s.column)] = signedSum(row, s);
}

void ComprehensiveRows::setSums(ComprehensiveRow& r) { SetSumColumns(r, *v_); }

void ComprehensiveRows::addLine(const LineProfile& line, const StatsMonth& m)
{
    const int i = rowFor(line.key, line.label);
    ComprehensiveRow& r = rows_[size_t(i)];
    const bool watched = writes_ == CellWrites::ShownCents;
    if (watched) r.added.resize(size_t(v_->columns), 0);
    // A classifier takes A, -A or nothing of every line a profile sums: its sign, from a unit amount.
    LineProfile unit = line;
    unit.amount = Money::fromRaw(1);
    const auto& all = Classifiers();
    for (size_t k = 0; k < all.size(); ++k) {
        const Feed& f = v_->feeds[k];
        if (f.column < 0) continue;
        const Money amount = Classify(all[k], line, m, f.amount);
        add(i, f.column, amount);
        if (!watched) continue;
        const qint64 sign = Classify(all[k], unit, m).raw();
        const int shift = 2 * int(f.amount);
        quint8 signs = quint8(line.signs >> shift & 3);
        if (sign < 0) signs = quint8((signs & 1) << 1 | signs >> 1);
        quint8& added = r.added[size_t(f.column)];
        if (sign != 0) added |= signs;   // kAddedPositive, kAddedNegative
        if (halfCent(amount.raw())) added |= kAddedHalfCent;
    }
    setSums(r);
}

void ComprehensiveRows::watchAdditionOrder()
{
    for (ComprehensiveRow& r : rows_) {
        r.added.assign(size_t(v_->columns), 0);
        for (size_t c = 0; c < r.cells.size(); ++c)
            if (r.cells[c] && !r.cells[c]->isZero()) r.added[c] = r.cells[c]->raw() > 0 ? kAddedPositive : kAddedNegative;
    }
}

std::vector<QString> ComprehensiveRows::orderDependentKeys() const
{
    constexpr quint8 all = kAddedPositive | kAddedNegative | kAddedHalfCent;
    std::vector<QString> keys;
    for (const ComprehensiveRow& r : rows_)
        if (std::any_of(r.added.begin(), r.added.end(), [](quint8 a) { return a == all; })) keys.push_back(r.key);
    return keys;
}

void ComprehensiveRows::restoreRows(const std::vector<QString>& keys, const ComprehensiveRows& before)
{
    // A row the lines appended goes, to come again with its first line's label.
    std::vector<bool> gone(rows_.size(), false);
    bool removed = false;
    for (const QString& key : keys) {
        const int at = find(key);
        if (at < 0) continue;
        if (const int was = before.find(key); was >= 0) {
            rows_[size_t(at)] = before.row(was);
        } else {
            gone[size_t(at)] = true;
            removed = true;
        }
    }
    if (!removed) return;
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!gone[i] && kept++ != i) rows_[kept - 1] = std::move(rows_[i]);
    rows_.resize(kept);
    index_.clear();
    for (int i = 0; i < count(); ++i) index_.insert(rows_[size_t(i)].key, i);
}

bool ComprehensiveRows::addSpan(const QString& key, const QString& label, const KeptSpan& span, const StatsMonth& m)
{
    // By column: what the span adds in any order, the least and most a part of it adds before any
    // one of its lines, and its half cents by ZJ_ID and classifier.
    struct ColumnSpan {
        bool fed = false;
        qint64 exact = 0, negative = 0, positive = 0;
        std::vector<std::tuple<qint64, size_t, qint64>> halves;
    };
    std::vector<ColumnSpan> columns(size_t(v_->columns));
    const auto& all = Classifiers();
    for (const KeptGroup& g : span.groups) {
        LineProfile unit = g.profile;
        unit.amount = Money::fromRaw(1);
        for (size_t k = 0; k < all.size(); ++k) {
            const Feed& f = v_->feeds[k];
            if (f.column < 0) continue;
            ColumnSpan& c = columns[size_t(f.column)];
            c.fed = true;
            const qint64 sign = Classify(all[k], unit, m).raw();
            const qint64 positive = g.positive[size_t(f.amount)], negative = g.negative[size_t(f.amount)];
            c.exact += sign * (positive + negative);
            if (sign > 0) {
                c.positive += positive;
                c.negative += negative;
            } else if (sign < 0) {
                c.positive -= negative;
                c.negative -= positive;
            }
        }
    }
    for (const auto& [id, line] : span.lines)
        for (size_t k = 0; k < all.size(); ++k) {
            const Feed& f = v_->feeds[k];
            if (f.column < 0) continue;
            ColumnSpan& c = columns[size_t(f.column)];
            c.fed = true;
            const qint64 amount = Classify(all[k], line, m, f.amount).raw();
            if (halfCent(amount)) {
                c.halves.emplace_back(id, k, amount);
                continue;
            }
            // Added to whole cents, any other amount rounds alone.
            const qint64 rounded = Money::fromRaw(amount).round(2, Rounding::HalfAwayFromZero).raw();
            c.exact += rounded;
            (rounded < 0 ? c.negative : c.positive) += rounded;
        }
    const int at = find(key);
    std::vector<qint64> ends(columns.size(), 0);
    for (size_t col = 0; col < columns.size(); ++col) {
        ColumnSpan& c = columns[col];
        if (!c.fed) continue;
        const qint64 before = at < 0 ? 0 : cellValue(rows_[size_t(at)], int(col)).raw();
        std::sort(c.halves.begin(), c.halves.end());
        qint64 halves = 0;   // the half cents so far, as they rounded
        for (const auto& [id, k, half] : c.halves) {
            const qint64 least = before + c.negative + halves + half, most = before + c.positive + halves + half;
            if (least > 0) halves += half + 50;
            else if (most < 0) halves += half - 50;
            else return false;
        }
        ends[col] = before + c.exact + halves;
    }
    ComprehensiveRow& r = rows_[size_t(rowFor(key, label))];
    for (size_t col = 0; col < columns.size(); ++col)
        if (columns[col].fed) r.cells[col] = Money::fromRaw(ends[col]);
    r.touched = true;
    setSums(r);
    return true;
}

void ComprehensiveRows::rateTouched()
{
    for (ComprehensiveRow& r : rows_)
        if (r.touched) RateColumns(r, *v_);
}

void ComprehensiveRows::rateAll()
{
    for (ComprehensiveRow& r : rows_) RateColumns(r, *v_);
}

QString ComprehensiveRows::text(const ComprehensiveRow& r, const ReportVariant& v, int column)
{
    if (column == 1) return r.label;
    if (column == v.keyColumn()) return r.key;
    if (column < 2 || column >= v.keyColumn()) return {};
    if (v.isRate(column) || v.isShortfall(column))
        return size_t(column) < r.rated.size() ? r.rated[size_t(column)] : QString();
    const auto& c = r.cells[size_t(column)];
    return c ? c->toString() : QString();
}

QString ComprehensiveRows::text(int row, int column) const { return text(rows_[size_t(row)], *v_, column); }

QStringList ComprehensiveRows::texts(int row) const
{
    QStringList out;
    for (int c = 1; c < v_->columns; ++c) out << text(row, c);
    return out;
}

ComprehensiveRow ComprehensiveRows::total() const
{
    ComprehensiveRow t;
    t.label = QStringLiteral("合计");
    t.cells.assign(size_t(v_->columns), std::nullopt);
    // The report rows' cells as shown: the totals row adds what the rows read.
    for (int c : v_->totals) {
        Money sum;
        for (const ComprehensiveRow& r : rows_) sum += ShownCents(cellValue(r, c));
        t.cells[size_t(c)] = sum;
    }
    t.touched = true;
    RateColumns(t, *v_);
    return t;
}

void FillComprehensiveGrid(FlexGrid& grid, const ComprehensiveRows& rows, const TextMeasure& measure, int margin)
{
    const ComprehensiveRow total = rows.total();
    const int first = grid.fixedRows();
    FillReportGrid(
        grid, rows.count() + 1,
        [&](int i) {
            if (i < rows.count()) return rows.texts(i);
            QStringList out;
            for (int c = 1; c < rows.variant().columns; ++c) out << ComprehensiveRows::text(total, rows.variant(), c);
            return out;
        },
        TextMeasure{}, margin);
    if (measure) GrowEqualFigureColumns(grid, measure, margin, kFirstFigureColumn, first, grid.rows() - 1);
}

void ReadListedRows(Db& db, const ReportQuery& rowQuery, ComprehensiveRows& rows)
{
    ResultReader r = db.read(rowQuery.sql, rowQuery.params);
    while (r.next()) rows.addListedRow(r.text(0), r.text(1));
}

namespace {

// How the line columns give the five dates: as month numbers, or as stored, for StoredMonths.
enum class LineDates { Months, Stored };

// The line columns the grouped reads start from: key, label, id, charge month text, the five dates
// (BD, JZ, TZ, SK, TK), the amounts as ten-thousandths (JE, SR), the rate RT of a line whose net
// comes from it (LineRateSql), and the data query's order as O0, O1, ….
QStringList profileLineColumns(const ReportQuery& query, LineDates dates = LineDates::Months)
{
    const auto date = [&](const char* column, const char* name) {
        const QString stored = QString("WYZJ.") + column;
        return (dates == LineDates::Months ? monthNumber(stored) : stored) + " AS " + name;
    };
    QStringList columns{query.key + " AS BZ", query.label + " AS DZ", "WYZJ.ZJ_ID AS ZJ_ID", "WYZJ.ZJ_CNY AS C",
                        date("ZJ_BDRQ", "BD"), date("ZJ_JZRQ", "JZ"), date("ZJ_TZRQ", "TZ"), date("ZJ_SKRQ", "SK"),
                        date("ZJ_TKRQ", "TK"), MoneyRawSql("WYZJ.ZJ_JE") + " AS JE",
                        MoneyRawSql("COALESCE(WYZJ.收入, 0)") + " AS SR", LineRateSql(query.office) + " AS RT"};
    for (int i = 0; i < query.order.size(); ++i) columns << query.order[i] + QString(" AS O%1").arg(i);
    return columns;
}

ComprehensiveDataError malformedChargeMonth(const QString& id, const QString& month)
{
    return ComprehensiveDataError(QString("应收记录 %1 的应收年月“%2”不是六位数字").arg(id, month).toStdString());
}

// The net of a line of profileLineColumns' statement, as ten-thousandths.
qint64 profileLineNet(const ResultReader& r)
{
    if (r.isNull(11)) return r.value(10).toLongLong();
    return NetAtRate(Money::fromRaw(r.value(9).toLongLong()), Money::fromRaw(r.value(11).toLongLong())).raw();
}

// A date month's place as the classifiers see it: 0 empty, 1 before Y×100 (the year test divides
// by 100), 2 from Y×100 before Y01, 3 from Y01 before M, 4 M, 5 after M.
QString classifierDateClass(const QString& month, const StatsMonth& m, QVariantList& params)
{
    params << m.Y * 100 << m.Y01 << m.M << m.M;
    return "CASE WHEN " + month + " IS NULL OR " + month + " = 0 THEN 0 WHEN " + month + " < ? THEN 1 WHEN " + month +
           " < ? THEN 2 WHEN " + month + " < ? THEN 3 WHEN " + month + " = ? THEN 4 ELSE 5 END";
}

Month nextMonth(Month month) { return month % 100 >= 12 ? (month / 100 + 1) * 100 + 1 : month + 1; }

// A month of the date class above: every classifier compares it as it compares the class's months.
Month classifierDateMonth(int dateClass, const StatsMonth& m)
{
    switch (dateClass) {
    case 1: return m.P1;
    case 2: return m.Y * 100;
    case 3: return m.Y01;
    case 4: return m.M;
    case 5: return nextMonth(m.M);
    default: return 0;
    }
}

// A charge month of the band: 0 before P2, 1 from P2, 2 from P1, 3 from Y01 before M, 4 M, 5 after.
Month classifierChargeMonth(int band, const StatsMonth& m)
{
    switch (band) {
    case 0: return m.P2 - 100;
    case 1: return m.P2;
    case 2: return m.P1;
    case 3: return m.Y01;
    case 4: return m.M;
    default: return nextMonth(m.M);
    }
}

// The profile of an exact charge group from its classes: each month stands for its class, which
// the classifiers compare as every line of the group.
LineProfile exactChargeProfile(Month charge, int backDated, int settled, int adjusted, int paid, int refunded,
                               const StatsMonth& m)
{
    LineProfile p;
    p.chargeMonth = charge;
    p.backDated = classifierDateMonth(backDated, m);
    p.settled = settled == 0 ? 0 : settled == 1 ? charge : nextMonth(charge);
    p.adjusted = classifierDateMonth(adjusted, m);
    p.paid = classifierDateMonth(paid, m);
    p.refunded = classifierDateMonth(refunded, m);
    return p;
}

// Grouped in SQL: the group count follows the charge months, so the engine's sorter (which
// spills to disk) holds them, not this process.
void readExactChargeGroups(Db& db, const ReportQuery& query, const StatsMonth& m,
                           const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel)
{
    // KC: the charge month, -1 when it is not six digits; such lines keep their text apart (CB)
    // so that the reader names one of them.
    const QString sixDigits = db.engine() == Db::Engine::SQLite
                                  ? QStringLiteral("l.C GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'")
                                  : QStringLiteral("l.C ~ '^[0-9]{6}$'");
    QVariantList params;
    QStringList classes{"l.*", "CASE WHEN " + sixDigits + " THEN NULL ELSE COALESCE(l.C, '') END AS CB"};
    classes << "CASE WHEN NOT (" + sixDigits + ") OR l.C IS NULL THEN -1 ELSE CAST(l.C AS INTEGER) END AS KC";
    for (const char* date : {"BD", "TZ", "SK", "TK"})
        classes << classifierDateClass(QString("l.") + date, m, params) + " AS K" + date;
    // The settlement month counts only against the charge month of its own line.
    classes << "CASE WHEN l.JZ IS NULL OR l.JZ = 0 OR NOT (" + sixDigits +
                   ") THEN 0 WHEN l.JZ <= CAST(l.C AS INTEGER) THEN 1 ELSE 2 END AS KJZ";
    // Lines whose net comes from their rate are grouped further by rate and amount, so that each
    // line's net is the one its amount gives; such groups of one class are joined again below.
    const QString rated = "NOT (" + sixDigits + ") OR l.C IS NULL OR l.RT IS NULL";
    classes << "CASE WHEN " + rated + " THEN NULL ELSE l.RT END AS KRT"
            << "CASE WHEN " + rated + " THEN NULL ELSE l.JE END AS KJR";
    params += query.params;

    // Groups come in the data query's order of their first lines (its terms depend on the key),
    // sorted only once grouped.
    QStringList groups, order;
    for (int i = 0; i < query.order.size(); ++i) order << QString("MIN(q.O%1) NULLS FIRST").arg(i);
    for (const char* g : {"q.BZ", "q.KC", "q.CB", "q.KBD", "q.KJZ", "q.KTZ", "q.KSK", "q.KTK", "q.KRT", "q.KJR"}) {
        groups << g;
        order << g;
    }
    const QString sql = "SELECT q.BZ, MIN(q.DZ), q.KC, q.CB, q.KBD, q.KJZ, q.KTZ, q.KSK, q.KTK, SUM(q.JE), "
                        "MIN(q.ZJ_ID), SUM(q.SR), q.KRT, q.KJR, COUNT(*) FROM (SELECT " +
                        classes.join(", ") + " FROM (SELECT " + profileLineColumns(query).join(", ") + " " +
                        query.body + ") l) q GROUP BY " + groups.join(", ") + " ORDER BY " + order.join(", ");
    ResultReader r = db.read(sql, params);
    std::optional<LineProfile> pending;
    QVariantList pendingClasses;
    const auto flush = [&] {
        if (pending) sink(*pending);
        pending.reset();
    };
    while (r.next()) {
        if (cancel.cancelled()) throw ReportRunCancelled{};
        const int charge = r.value(2).toInt();
        if (charge == -1) {
            flush();
            throw malformedChargeMonth(r.text(10), r.text(3));
        }
        Money net = MoneyFromSum(r.value(11));
        if (!r.isNull(12))
            net += NetAtRate(Money::fromRaw(r.value(13).toLongLong()), Money::fromRaw(r.value(12).toLongLong())) *
                   r.value(14).toLongLong();
        QVariantList classes;
        for (int c : {0, 2, 3, 4, 5, 6, 7, 8}) classes << r.value(c);
        if (pending && classes == pendingClasses) {
            pending->amount += MoneyFromSum(r.value(9));
            pending->net += net;
            if (pending->label.isEmpty()) pending->label = r.text(1);
            continue;
        }
        flush();
        LineProfile p = exactChargeProfile(charge, r.value(4).toInt(), r.value(5).toInt(), r.value(6).toInt(),
                                           r.value(7).toInt(), r.value(8).toInt(), m);
        p.key = r.text(0);
        p.label = r.text(1);
        p.amount = MoneyFromSum(r.value(9));
        p.net = net;
        pending = std::move(p);
        pendingClasses = std::move(classes);
    }
    flush();
    if (cancel.cancelled()) throw ReportRunCancelled{};
}

// A charge month's band as classifierChargeMonth takes it.
int classifierChargeBand(Month c, const StatsMonth& m)
{
    if (c < m.P2) return 0;
    if (c < m.P1) return 1;
    if (c < m.Y01) return 2;
    if (c < m.M) return 3;
    return c == m.M ? 4 : 5;
}

// classifierDateClass's class of a month read as a number (a Null one reads 0).
int classifierDateClassOf(Month month, const StatsMonth& m)
{
    if (month == 0) return 0;
    if (month < m.Y * 100) return 1;
    if (month < m.Y01) return 2;
    if (month < m.M) return 3;
    return month == m.M ? 4 : 5;
}

// Six ASCII digits: in UTF-8 any other character takes more than one byte.
bool isSixDigits(QByteArrayView text)
{
    if (text.size() != 6) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

int sixDigitsValue(QByteArrayView digits)
{
    int value = 0;
    for (char ch : digits) value = value * 10 + (ch - '0');
    return value;
}

// The order of the data query's terms, NULLS FIRST, numbers by value, texts by code point.
int compareOrderValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    const auto numeric = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong ||
               t == QMetaType::Double;
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (numeric(a) != numeric(b)) return numeric(a) ? -1 : 1;   // numbers sort before texts
    return a.toString().compare(b.toString());
}

struct GroupSums {
    qint64 amount = 0, net = 0;
    AmountSigns signs = 0;
    // Kept lines: the positive and negative parts of the gross, net and tax.
    std::array<qint64, 3> positive{}, negative{};
    void add(const GroupSums& o)
    {
        amount += o.amount;
        net += o.net;
        signs |= o.signs;
        for (size_t i = 0; i < 3; ++i) {
            positive[i] += o.positive[i];
            negative[i] += o.negative[i];
        }
    }
};

// Two words holding what a group's lines agree on: classes, or whole months of 20 bits each.
using GroupCode = std::pair<quint64, quint64>;
struct GroupCodeHash {
    size_t operator()(const GroupCode& c) const noexcept { return std::hash<quint64>()(c.first * 1000003u ^ c.second); }
};

struct LineMonths {
    Month charge, backDated, settled, adjusted, paid, refunded;
};

// The date months of a line of profileLineColumns' statement of stored dates, with the charge
// month given.
LineMonths lineMonths(const ResultReader& r, Month charge, StoredMonths& stored)
{
    return {charge, stored.of(r, 4), stored.of(r, 5), stored.of(r, 6), stored.of(r, 7), stored.of(r, 8)};
}

// The settlement month's class: 0 none, 1 not after the line's charge month, 2 after it.
int settledClass(const LineMonths& l) { return l.settled == 0 ? 0 : l.settled <= l.charge ? 1 : 2; }

// The charge month of a line of profileLineColumns' statement; 0 for a Null one let through.
Month lineChargeMonth(const ResultReader& r, NullChargeMonth nullChargeMonth)
{
    const QByteArrayView charged = r.utf8(3);
    if (isSixDigits(charged)) return sixDigitsValue(charged);
    if (charged.isEmpty() && nullChargeMonth == NullChargeMonth::Pass && r.isNull(3)) return 0;
    throw malformedChargeMonth(r.text(2), r.text(3));
}

struct StreamedKey {
    QString key, label;
    QVariantList order{};   // the data query's order terms, which depend on the key alone
    QVariant keyValue;
    // Summed exactly; with lines in order, those since the key's last line of a fraction of a cent.
    std::unordered_map<GroupCode, GroupSums, GroupCodeHash> groups{};
    // Every value of the key read as its text, and each one's bytes (Null apart).
    QVariantList values{};
    std::vector<std::pair<bool, QByteArray>> forms{};
    // Kept: the lines of a fraction of a cent, by ZJ_ID.
    std::vector<std::pair<qint64, LineProfile>> lines{};
};

// Kept lines are grouped by span of ZJ_ID as well, spans as narrow as the groups' count allows:
// a half cent whose sign the rest of its span leaves open has that span's lines read again.
constexpr int kFirstSpanBits = 12;
// Spans wider than every id, one to a key: nothing is kept, such keys' lines are read again whole.
constexpr int kWholeSpanBits = 62;

// The lines of `keys` alone: their values bound after the query's own.
QString onlyKeysCondition(const ReportQuery& query, const std::vector<ReadKey>& keys, QVariantList& params)
{
    QStringList marks;
    bool null = false;
    for (const ReadKey& k : keys)
        for (const QVariant& value : k.values) {
            if (value.isNull()) {
                null = true;
                continue;
            }
            marks << QStringLiteral("?");
            params << value;
        }
    QStringList terms;
    if (!marks.isEmpty()) terms << query.key + " IN (" + marks.join(", ") + ")";
    if (null) terms << query.key + " IS NULL";
    return " AND (" + terms.join(" OR ") + ")";
}

bool wholeCents(qint64 raw) { return raw % 100 == 0; }

// Groups the data query's lines by key and by what codeOf says they agree on, in one pass: the
// engine only reads and joins, as a bare GROUP BY of the key does. Each key's groups go to `sink`
// (their months set by monthsOf) in the data query's order of the key's lines.
// With `rounded`, a line of a fraction of a cent goes to `sink` by itself as it comes (see
// RoundedLines): in order, after the groups its key gathered before it, since whole-cent lines
// between two others add exactly in any order. Such keys' sends come as their lines do, keys
// interleaved; `keysInOrder` is then told every key in the data query's order. With `onlyKeys`
// and `ids` only their lines are read. With `kept` (in any order), the keys' groups and lines of
// a fraction of a cent are also kept by span of ZJ_ID.
void streamLineGroups(Db& db, const ReportQuery& query, NullChargeMonth nullChargeMonth,
                      const std::function<GroupCode(const LineMonths&)>& codeOf,
                      const std::function<void(const GroupCode&, LineProfile&)>& monthsOf,
                      const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel,
                      RoundedLines rounded = RoundedLines::None,
                      const std::function<void(const std::vector<ReadKey>&)>& keysInOrder = {},
                      const std::vector<ReadKey>& onlyKeys = {},
                      const std::optional<std::pair<qint64, qint64>>& ids = {}, KeptLines* kept = nullptr)
{
    const bool inOrder = rounded == RoundedLines::InOrder;
    if (kept && rounded != RoundedLines::AnyOrder) throw std::logic_error("lines are kept from a read in any order");
    QVariantList params = query.params;
    // The dates come as stored and their months are read here: cheaper than the engine's per line.
    QString sql = "SELECT " + profileLineColumns(query, LineDates::Stored).join(", ") + " " + query.body;
    if (!onlyKeys.empty()) sql += onlyKeysCondition(query, onlyKeys, params);
    if (ids) {
        sql += " AND WYZJ.ZJ_ID >= ? AND WYZJ.ZJ_ID <= ?";
        params << ids->first << ids->second;
    }
    if (inOrder) sql += " ORDER BY WYZJ.ZJ_ID";
    if (kept) *kept = KeptLines{kept->limits};
    int spanBits = kFirstSpanBits;
    size_t keptGroups = 0, keptLines = 0;
    std::vector<StreamedKey> keys;
    // Wider spans: their groups merge.
    const auto mergeSpans = [&](int shift) {
        spanBits += shift;
        keptGroups = 0;
        for (StreamedKey& k : keys) {
            decltype(k.groups) wider;
            for (const auto& [code, sums] : k.groups) wider[{code.first, code.second >> shift}].add(sums);
            k.groups = std::move(wider);
            keptGroups += k.groups.size();
        }
    };
    const auto stopKeeping = [&] {
        kept->whole = false;
        for (StreamedKey& k : keys) decltype(k.lines)().swap(k.lines);
        if (spanBits < kWholeSpanBits) mergeSpans(kWholeSpanBits - spanBits);
    };
    // Spans twice as wide; with keys too many for spans to help, nothing kept.
    const auto widenSpans = [&] {
        if (spanBits < 32) mergeSpans(1);
        else stopKeeping();
    };
    StoredMonths stored(db);
    const int orderTerms = int(query.order.size());
    QHash<QString, size_t> keyIndex;
    const auto profileOf = [&](const StreamedKey& k, const GroupCode& code, const GroupSums& sums) {
        LineProfile p;
        p.key = k.key;
        p.label = k.label;
        monthsOf(code, p);
        p.amount = Money::fromRaw(qint64(sums.amount));
        p.net = Money::fromRaw(qint64(sums.net));
        if (rounded != RoundedLines::None) p.signs = sums.signs;
        return p;
    };
    // A key's groups in the order of their codes, which is their order in the grouped reads; kept
    // groups of one code in several spans go as one.
    const auto sendGroups = [&](StreamedKey& k) {
        std::vector<std::pair<GroupCode, GroupSums>> groups(k.groups.begin(), k.groups.end());
        std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < groups.size();) {
            GroupSums sums = groups[i].second;
            size_t j = i + 1;
            for (; kept && j < groups.size() && groups[j].first.first == groups[i].first.first; ++j) sums.add(groups[j].second);
            sink(profileOf(k, {groups[i].first.first, kept ? 0 : groups[i].first.second}, sums));
            i = j;
        }
        k.groups.clear();
    };
    // The key's groups and lines by span, as KeptKey holds them.
    const auto keepKey = [&](StreamedKey& k, const ReadKey& key) {
        std::map<qint64, KeptSpan> spans;
        const auto spanOf = [&](qint64 span) -> KeptSpan& {
            KeptSpan& s = spans[span];
            s.first = span << spanBits;
            s.last = ((span + 1) << spanBits) - 1;
            return s;
        };
        for (const auto& [code, sums] : k.groups)
            spanOf(qint64(code.second)).groups.push_back({profileOf(k, {code.first, 0}, sums), sums.positive, sums.negative});
        for (auto& line : k.lines) spanOf(line.first >> spanBits).lines.push_back(std::move(line));
        KeptKey out{key, k.label, {}};
        for (auto& [span, lines] : spans) out.spans.push_back(std::move(lines));
        return out;
    };
    ResultReader r = db.read(sql, params);
    size_t at = 0;
    QByteArray keyBytes;   // the last key as the engine's bytes
    bool keyNull = false;
    for (qint64 line = 0; r.next(); ++line) {
        if ((line & 1023) == 0 && cancel.cancelled()) throw ReportRunCancelled{};
        const LineMonths months = lineMonths(r, lineChargeMonth(r, nullChargeMonth), stored);
        // A key's lines mostly come one after another: the last key is looked up only when its
        // bytes change, and its text made only then (other bytes may still read as the same text).
        const QByteArrayView keyView = r.utf8(0);
        if (keys.empty() || keyView != keyBytes || r.isNull(0) != keyNull) {
            keyBytes = keyView.toByteArray();
            keyNull = r.isNull(0);
            const std::pair<bool, QByteArray> form{keyNull, keyBytes};
            const QString key = r.text(0);
            if (const auto found = keyIndex.constFind(key); found != keyIndex.cend()) {
                at = *found;
                StreamedKey& k = keys[at];
                if (std::find(k.forms.begin(), k.forms.end(), form) == k.forms.end()) {
                    k.forms.push_back(form);
                    k.values << r.value(0);
                }
            } else {
                at = keys.size();
                keyIndex.insert(key, at);
                StreamedKey k{.key = key, .label = r.text(1), .keyValue = r.value(0)};
                for (int i = 0; i < orderTerms; ++i) k.order << r.value(12 + i);
                k.values << k.keyValue;
                k.forms.push_back(form);
                keys.push_back(std::move(k));
            }
        }
        StreamedKey& k = keys[at];
        const qint64 amount = r.value(9).toLongLong(), net = profileLineNet(r);
        if (rounded != RoundedLines::None && !(wholeCents(amount) && wholeCents(net))) {
            if (inOrder) sendGroups(k);
            LineProfile p;
            p.key = k.key;
            p.label = k.label;
            p.chargeMonth = months.charge;
            p.backDated = months.backDated;
            p.settled = months.settled;
            p.adjusted = months.adjusted;
            p.paid = months.paid;
            p.refunded = months.refunded;
            p.amount = Money::fromRaw(amount);
            p.net = Money::fromRaw(net);
            p.signs = SignsOf(amount, net);
            if (kept && kept->whole) {
                if (++keptLines > kept->limits.lines) stopKeeping();
                else k.lines.emplace_back(r.value(2).toLongLong(), p);
            }
            sink(p);
            continue;
        }
        GroupCode code = codeOf(months);
        if (kept && kept->whole) code.second = quint64(r.value(2).toLongLong() >> spanBits);
        const auto [found, made] = k.groups.try_emplace(code);
        GroupSums& sums = found->second;
        sums.amount += amount;
        sums.net += net;
        if (rounded != RoundedLines::None) sums.signs |= SignsOf(amount, net);
        if (!kept || !kept->whole) continue;
        for (const auto& [kind, value] : {std::pair{0, amount}, {1, net}, {2, amount - net}})
            (value < 0 ? sums.negative : sums.positive)[size_t(kind)] += value;
        if (made && ++keptGroups > kept->limits.groups)
            while (keptGroups > kept->limits.groups / 2 && kept->whole) widenSpans();
    }
    if (cancel.cancelled()) throw ReportRunCancelled{};

    std::vector<size_t> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        for (int i = 0; i < orderTerms; ++i)
            if (const int c = compareOrderValue(keys[a].order[i], keys[b].order[i])) return c < 0;
        return compareOrderValue(keys[a].keyValue, keys[b].keyValue) < 0;
    });
    if (kept && kept->whole) {
        for (size_t at : sorted) {
            ReadKey key{keys[at].key, keys[at].values};
            kept->keys.push_back(keepKey(keys[at], key));
        }
    }
    for (size_t at : sorted) sendGroups(keys[at]);
    if (keysInOrder) {
        std::vector<ReadKey> inOrder;
        inOrder.reserve(sorted.size());
        for (size_t at : sorted) inOrder.push_back({keys[at].key, keys[at].values});
        keysInOrder(inOrder);
    }
}

// A line's group in readExactChargeGroups' grouping as one number: the charge month, then the
// classes in the order that grouping sorts a key's groups by, so that codes sort as its groups.
quint64 exactChargeCode(const LineMonths& l, const StatsMonth& m)
{
    quint64 code = quint64(l.charge) * 8 + quint64(classifierDateClassOf(l.backDated, m));
    code = code * 4 + quint64(settledClass(l));
    for (Month date : {l.adjusted, l.paid, l.refunded}) code = code * 8 + quint64(classifierDateClassOf(date, m));
    return code;
}

LineProfile exactChargeProfile(quint64 code, const StatsMonth& m)
{
    return exactChargeProfile(Month(code / 16384), int(code / 2048 % 8), int(code / 512 % 4), int(code / 64 % 8),
                              int(code / 8 % 8), int(code % 8), m);
}

// SQL's MIN of texts on SQLite: UTF-8 bytes compared.
bool textBefore(const QString& a, const QString& b) { return a != b && a.toUtf8() < b.toUtf8(); }

struct ExactGroup {
    qint64 amount = 0, net = 0;
    std::optional<QString> label;   // the least of the lines' labels that are not Null
    QByteArray labelBytes;          // its bytes as read
};

// A line whose charge month is not six digits, as readExactChargeGroups names the first of them
// in a key: least text, then least classes, then least id.
struct MalformedLine {
    QByteArray month;
    quint64 classes;
    qint64 id;
    QString idText;
    auto key() const { return std::tie(month, classes, id); }
};

// readExactChargeGroups' groups, in its order, for a data query ordered by its key alone: the lines
// come sorted by key and a key's groups are sent once the key changes, so that memory holds one
// key's groups and the engine only reads, joins and sorts the lines.
void streamExactChargeGroups(Db& db, const ReportQuery& query, const StatsMonth& m,
                             const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel)
{
    // The dates come as stored and their months are read here: cheaper than the engine's per line.
    const QString sql = "SELECT " + profileLineColumns(query, LineDates::Stored).join(", ") + " " + query.body +
                        " ORDER BY " + query.key + " NULLS FIRST";
    StoredMonths stored(db);
    std::map<quint64, ExactGroup> groups;
    std::optional<MalformedLine> malformed;
    QString key;
    QByteArray keyBytes;
    bool keyNull = false;
    const auto finishKey = [&] {
        if (cancel.cancelled()) throw ReportRunCancelled{};
        if (malformed) throw malformedChargeMonth(malformed->idText, QString::fromUtf8(malformed->month));
        for (const auto& [code, group] : groups) {
            LineProfile p = exactChargeProfile(code, m);
            p.key = key;
            p.label = group.label.value_or(QString());
            p.amount = Money::fromRaw(group.amount);
            p.net = Money::fromRaw(group.net);
            sink(p);
        }
        groups.clear();
    };
    ResultReader r = db.read(sql, query.params);
    qint64 line = 0;
    for (; r.next(); ++line) {
        if ((line & 1023) == 0 && cancel.cancelled()) throw ReportRunCancelled{};
        // Keys and labels are compared as the engine's bytes; texts are made only as they change.
        const QByteArrayView lineKey = r.utf8(0);
        const bool lineKeyNull = r.isNull(0);
        if (line == 0 || lineKey != keyBytes || lineKeyNull != keyNull) {
            // Other bytes may still read as the same text (invalid UTF-8 does): the text decides.
            QString lineKeyText = QString::fromUtf8(lineKey);
            if (line == 0 || lineKeyText != key || lineKeyNull != keyNull) {
                if (line > 0) finishKey();
                key = std::move(lineKeyText);
                keyNull = lineKeyNull;
            }
            keyBytes = lineKey.toByteArray();
        }
        const QByteArrayView charged = r.utf8(3);
        if (!isSixDigits(charged)) {
            // Such a line's settlement month takes no class.
            LineMonths months = lineMonths(r, 0, stored);
            months.settled = 0;
            MalformedLine bad{r.text(3).toUtf8(), exactChargeCode(months, m), r.value(2).toLongLong(), r.text(2)};
            if (!malformed || bad.key() < malformed->key()) malformed = std::move(bad);
            continue;
        }
        ExactGroup& group = groups[exactChargeCode(lineMonths(r, sixDigitsValue(charged), stored), m)];
        group.amount += r.value(9).toLongLong();
        group.net += profileLineNet(r);
        if (!r.isNull(1)) {
            const QByteArrayView label = r.utf8(1);
            if (!group.label || label != group.labelBytes) {
                const QString text = QString::fromUtf8(label);
                if (!group.label || textBefore(text, *group.label)) {
                    group.label = text;
                    group.labelBytes = label.toByteArray();
                }
            }
        }
    }
    if (line > 0) finishKey();
    if (cancel.cancelled()) throw ReportRunCancelled{};
}

} // namespace

void ReadLineProfiles(Db& db, const ReportQuery& query, const std::function<void(const LineProfile&)>& sink,
                      const QueryCancel& cancel, NullChargeMonth nullChargeMonth)
{
    // Months of six digits fit 20 bits: three to a word.
    constexpr quint64 mask = (1u << 20) - 1;
    const auto bits = [](Month month) {
        if (month < 0 || quint64(month) > mask)
            throw ComprehensiveDataError(QString("日期年月“%1”超出范围").arg(month).toStdString());
        return quint64(month);
    };
    const auto codeOf = [&](const LineMonths& l) {
        return GroupCode{bits(l.charge) << 40 | bits(l.backDated) << 20 | bits(l.settled),
                         bits(l.adjusted) << 40 | bits(l.paid) << 20 | bits(l.refunded)};
    };
    const auto monthsOf = [](const GroupCode& c, LineProfile& p) {
        p.chargeMonth = Month(c.first >> 40);
        p.backDated = Month(c.first >> 20 & mask);
        p.settled = Month(c.first & mask);
        p.adjusted = Month(c.second >> 40);
        p.paid = Month(c.second >> 20 & mask);
        p.refunded = Month(c.second & mask);
    };
    streamLineGroups(db, query, nullChargeMonth, codeOf, monthsOf, sink, cancel);
}

void ReadClassifierProfiles(Db& db, const ReportQuery& query, const ClassifierGrouping& grouping,
                            const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel)
{
    if (grouping.exactChargeMonth) {
        if (grouping.rounded != RoundedLines::None) throw std::logic_error("rounded lines are read by charge band only");
        // Ordered by the key alone, the grouping's keys come in the lines' order.
        if (query.order == QStringList{query.key}) return streamExactChargeGroups(db, query, grouping.month, sink, cancel);
        return readExactChargeGroups(db, query, grouping.month, sink, cancel);
    }
    const StatsMonth& m = grouping.month;
    const auto codeOf = [&](const LineMonths& l) {
        quint64 code = quint64(classifierChargeBand(l.charge, m));
        for (Month date : {l.backDated, l.adjusted, l.paid, l.refunded}) code = code * 8 + quint64(classifierDateClassOf(date, m));
        return GroupCode{code * 4 + quint64(settledClass(l)), 0};
    };
    // Each month stands for its class: the classifiers compare it as every line of the group.
    const auto monthsOf = [&](const GroupCode& c, LineProfile& p) {
        const quint64 code = c.first;
        p.chargeMonth = classifierChargeMonth(int(code / (8 * 8 * 8 * 8 * 4)), m);
        p.backDated = classifierDateMonth(int(code / (8 * 8 * 8 * 4) % 8), m);
        p.adjusted = classifierDateMonth(int(code / (8 * 8 * 4) % 8), m);
        p.paid = classifierDateMonth(int(code / (8 * 4) % 8), m);
        p.refunded = classifierDateMonth(int(code / 4 % 8), m);
        const int settled = int(code % 4);
        p.settled = settled == 0 ? 0 : settled == 1 ? p.chargeMonth : nextMonth(p.chargeMonth);
    };
    streamLineGroups(db, query, NullChargeMonth::Refuse, codeOf, monthsOf, sink, cancel, grouping.rounded,
                     grouping.keysInOrder, grouping.onlyKeys, grouping.ids, grouping.kept);
}

namespace {

std::vector<QString> textsOf(const std::vector<ReadKey>& keys)
{
    std::vector<QString> texts;
    texts.reserve(keys.size());
    for (const ReadKey& k : keys) texts.push_back(k.text);
    return texts;
}

// Keys' values bound to one statement of a read again, well inside both engines' limits.
constexpr qsizetype kKeyValuesPerRead = 5000;

} // namespace

void AccumulateLines(Db& db, const ReportQuery& query, const StatsMonth& m, ComprehensiveRows& rows,
                     const QueryCancel& cancel, const KeptLimits& limits)
{
    // Rounding each addition, a line of a fraction of a cent counts where it comes; the rows such
    // lines append as they come take the data query's order of their keys afterwards.
    const int first = rows.count();
    const bool rounding = rows.writes() == CellWrites::ShownCents;
    std::vector<ReadKey> keys;
    KeptLines kept{limits};
    ClassifierGrouping grouping{m, false, rounding ? RoundedLines::AnyOrder : RoundedLines::None,
                                [&](const std::vector<ReadKey>& inOrder) {
                                    keys = inOrder;
                                    rows.orderRowsFrom(first, textsOf(keys));
                                }};
    const auto sink = [&](const LineProfile& p) { rows.addLine(p, m); };
    if (!rounding) {
        ReadClassifierProfiles(db, query, grouping, sink, cancel);
        rows.rateTouched();
        return;
    }
    // Read as the engine reads fastest; only where a half cent met amounts of both signs in a cell
    // does the order of the lines tell. There the key's row is made again from what the read kept,
    // span by span of ZJ_ID, and only a span whose half cent's sign its own other lines leave open
    // is read again in order, onto the row as the spans before left it.
    const ComprehensiveRows before = rows;
    rows.watchAdditionOrder();
    grouping.kept = &kept;
    ReadClassifierProfiles(db, query, grouping, sink, cancel);
    grouping.kept = nullptr;
    const std::vector<QString> dependent = rows.orderDependentKeys();
    if (!dependent.empty()) {
        const QSet<QString> again(dependent.begin(), dependent.end());
        rows.restoreRows(dependent, before);
        grouping.rounded = RoundedLines::InOrder;
        grouping.keysInOrder = {};
        const auto readAgain = [&](const std::vector<ReadKey>& keysRead) {
            qsizetype values = 0;
            grouping.onlyKeys.clear();
            for (const ReadKey& k : keysRead) {
                grouping.onlyKeys.push_back(k);
                values += k.values.size();
                if (values < kKeyValuesPerRead) continue;
                ReadClassifierProfiles(db, query, grouping, sink, cancel);
                grouping.onlyKeys.clear();
                values = 0;
            }
            if (!grouping.onlyKeys.empty()) ReadClassifierProfiles(db, query, grouping, sink, cancel);
        };
        if (kept.whole) {
            // Each key goes span by span; the spans left open are read again together, one read a span.
            std::vector<std::pair<const KeptKey*, size_t>> open;
            for (const KeptKey& k : kept.keys)
                if (again.contains(k.key.text)) {
                    rows.rowFor(k.key.text, k.label);
                    open.emplace_back(&k, 0);
                }
            while (!open.empty()) {
                if (cancel.cancelled()) throw ReportRunCancelled{};
                std::map<std::pair<qint64, qint64>, std::vector<ReadKey>> reads;
                for (auto& [k, next] : open) {
                    while (next < k->spans.size() && rows.addSpan(k->key.text, k->label, k->spans[next], m)) ++next;
                    if (next < k->spans.size()) reads[{k->spans[next].first, k->spans[next].last}].push_back(k->key);
                }
                for (const auto& [ids, keysRead] : reads) {
                    grouping.ids = ids;
                    readAgain(keysRead);
                }
                // A span read again is done; a key with none left is.
                for (auto& [k, next] : open)
                    if (next < k->spans.size()) ++next;
                std::erase_if(open, [](const auto& o) { return o.second >= o.first->spans.size(); });
            }
        } else {
            // Too many lines of a fraction of a cent to keep: such keys' lines are read again whole.
            std::vector<ReadKey> keysRead;
            for (const ReadKey& k : keys)
                if (again.contains(k.text)) keysRead.push_back(k);
            readAgain(keysRead);
        }
        rows.orderRowsFrom(first, textsOf(keys));
    }
    rows.rateTouched();
}

ComprehensiveReport RunComprehensiveReport(Db& db, const ComprehensiveSelection& s, const ReportVariant& v,
                                           ReportProgress* progress, const QueryCancel& cancel)
{
    const auto step = [&](const char* text) {
        if (progress) progress->step(QString::fromUtf8(text));
    };
    ComprehensiveReport report{s, ComprehensiveRows(v, v.accumulation), 0, {}};
    ComprehensiveRows& rows = report.rows;
    const auto rowQuery = ComprehensiveRowQuery(s);
    if (!rowQuery) return report;
    step("正在从数据库获得数据,稍等...");
    ReadListedRows(db, *rowQuery, rows);
    report.listed = rows.count();
    const StatsMonth m(s.month);
    for (const ReportQuery& q : ComprehensiveDataQueries(s).accumulated(s)) {
        step("正在统计,稍等...");
        AccumulateLines(db, q, m, rows, cancel);
    }
    if (s.kind == ChargeKind::Daily) {
        step("正在从数据库获得数据,稍等...");
        AddOpeningBalances(db, s, rows);
    }
    if (cancel.cancelled()) throw ReportRunCancelled{};
    rows.rateTouched();
    report.total = rows.total();
    return report;
}

} // namespace reports::comprehensive
