#include "reports/comprehensive/ComprehensiveRows.h"

#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/OpeningBalances.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportRun.h"
#include "reports/frame/ReportSql.h"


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
    for (const SumColumn& s : v.shortfalls) row.rated[size_t(s.column)] = signedSum(row, s).toString();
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

void ComprehensiveRows::add(int row, int column, Money amount)
{
    ComprehensiveRow& r = rows_[size_t(row)];
    auto& c = r.cells[size_t(column)];
    c = (c ? *c : Money()) + amount;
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
    const auto& all = Classifiers();
    for (size_t k = 0; k < all.size(); ++k) {
        const Feed& f = v_->feeds[k];
        if (f.column >= 0) add(i, f.column, Classify(all[k], line, m, f.amount));
    }
    setSums(rows_[size_t(i)]);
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
    for (int c : v_->totals) {
        Money sum;
        for (const ComprehensiveRow& r : rows_) sum += cellValue(r, c);
        t.cells[size_t(c)] = sum;
    }
    t.touched = true;
    RateColumns(t, *v_);
    return t;
}

void FillComprehensiveGrid(FlexGrid& grid, const ComprehensiveRows& rows, const TextMeasure& measure, int margin)
{
    const ComprehensiveRow total = rows.total();
    FillReportGrid(
        grid, rows.count() + 1,
        [&](int i) {
            if (i < rows.count()) return rows.texts(i);
            QStringList out;
            for (int c = 1; c < rows.variant().columns; ++c) out << ComprehensiveRows::text(total, rows.variant(), c);
            return out;
        },
        measure, margin);
}

void ReadListedRows(Db& db, const ReportQuery& rowQuery, ComprehensiveRows& rows)
{
    ResultReader r = db.read(rowQuery.sql, rowQuery.params);
    while (r.next()) rows.addListedRow(r.text(0), r.text(1));
}

namespace {

// The line columns both grouped reads start from: key, label, id, charge month text, the five date
// months as numbers, the amounts as ten-thousandths, and the data query's order as O0, O1, ….
QStringList profileLineColumns(const ReportQuery& query)
{
    QStringList columns{query.key + " AS BZ", query.label + " AS DZ", "WYZJ.ZJ_ID AS ZJ_ID", "WYZJ.ZJ_CNY AS C",
                        monthNumber("WYZJ.ZJ_BDRQ") + " AS BD", monthNumber("WYZJ.ZJ_JZRQ") + " AS JZ",
                        monthNumber("WYZJ.ZJ_TZRQ") + " AS TZ", monthNumber("WYZJ.ZJ_SKRQ") + " AS SK",
                        monthNumber("WYZJ.ZJ_TKRQ") + " AS TK", MoneyRawSql("WYZJ.ZJ_JE") + " AS JE",
                        MoneyRawSql("COALESCE(WYZJ.收入, 0)") + " AS SR"};
    for (int i = 0; i < query.order.size(); ++i) columns << query.order[i] + QString(" AS O%1").arg(i);
    return columns;
}

ComprehensiveDataError malformedChargeMonth(const QString& id, const QString& month)
{
    return ComprehensiveDataError(QString("应收记录 %1 的应收年月“%2”不是六位数字").arg(id, month).toStdString());
}

// Reads the groups of a grouped statement whose columns are BZ, DZ, C (charge month text), BD, JZ,
// TZ, SK, TK, JE, ZJ_ID, SR.
void readProfileGroups(Db& db, const QString& sql, const QVariantList& params,
                       const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel,
                       NullChargeMonth nullChargeMonth)
{
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        if (cancel.cancelled()) throw ReportRunCancelled{};
        LineProfile p;
        p.key = r.text(0);
        p.label = r.text(1);
        const QString charged = r.text(2);
        bool digits = charged.size() == 6;
        for (QChar ch : charged) digits = digits && ch.isDigit() && ch.unicode() < 128;
        if (!digits && !(nullChargeMonth == NullChargeMonth::Pass && r.value(2).isNull()))
            throw malformedChargeMonth(r.text(9), charged);
        p.chargeMonth = charged.toInt();
        p.backDated = r.value(3).toInt();
        p.settled = r.value(4).toInt();
        p.adjusted = r.value(5).toInt();
        p.paid = r.value(6).toInt();
        p.refunded = r.value(7).toInt();
        p.amount = MoneyFromSum(r.value(8));
        p.net = MoneyFromSum(r.value(10));
        sink(p);
    }
    if (cancel.cancelled()) throw ReportRunCancelled{};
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

} // namespace

void ReadLineProfiles(Db& db, const ReportQuery& query, const std::function<void(const LineProfile&)>& sink,
                      const QueryCancel& cancel, NullChargeMonth nullChargeMonth)
{
    QStringList order;
    for (int i = 0; i < query.order.size(); ++i) order << QString("MIN(q.O%1) NULLS FIRST").arg(i);
    order << "q.BZ" << "q.C" << "MIN(q.ZJ_ID)";
    // A row's label follows from its key, so it is carried along rather than sorted on.
    const QString groups = "q.BZ, q.C, q.BD, q.JZ, q.TZ, q.SK, q.TK";
    const QString sql = "SELECT q.BZ, MIN(q.DZ) AS DZ, q.C, q.BD, q.JZ, q.TZ, q.SK, q.TK, SUM(q.JE) AS JE, "
                        "MIN(q.ZJ_ID) AS ZJ_ID, SUM(q.SR) AS SR FROM (SELECT " +
                        profileLineColumns(query).join(", ") + " " + query.body + ") q GROUP BY " + groups +
                        " ORDER BY " + order.join(", ");
    readProfileGroups(db, sql, query.params, sink, cancel, nullChargeMonth);
}

void ReadClassifierProfiles(Db& db, const ReportQuery& query, const ClassifierGrouping& grouping,
                            const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel)
{
    const StatsMonth& m = grouping.month;
    // KC: the charge month's band (or the month itself), -1 when it is not six digits; such lines
    // keep their text apart (CB) so that the reader names one of them.
    const QString sixDigits = db.engine() == Db::Engine::SQLite
                                  ? QStringLiteral("l.C GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'")
                                  : QStringLiteral("l.C ~ '^[0-9]{6}$'");
    QVariantList params;
    QStringList classes{"l.*", "CASE WHEN " + sixDigits + " THEN NULL ELSE COALESCE(l.C, '') END AS CB"};
    QString charge = "CASE WHEN NOT (" + sixDigits + ") OR l.C IS NULL THEN -1";
    if (grouping.exactChargeMonth) {
        charge += " ELSE CAST(l.C AS INTEGER) END";
    } else {
        charge += " WHEN l.C < ? THEN 0 WHEN l.C < ? THEN 1 WHEN l.C < ? THEN 2 WHEN l.C < ? THEN 3 WHEN l.C = ? THEN 4 "
                  "ELSE 5 END";
        for (Month bound : {m.P2, m.P1, m.Y01, m.M, m.M}) params << QString::number(bound);
    }
    classes << charge + " AS KC";
    for (const char* date : {"BD", "TZ", "SK", "TK"})
        classes << classifierDateClass(QString("l.") + date, m, params) + " AS K" + date;
    // The settlement month counts only against the charge month of its own line.
    classes << "CASE WHEN l.JZ IS NULL OR l.JZ = 0 OR NOT (" + sixDigits +
                   ") THEN 0 WHEN l.JZ <= CAST(l.C AS INTEGER) THEN 1 ELSE 2 END AS KJZ";
    params += query.params;

    // Groups come in the data query's order of their first lines (its terms depend on the key),
    // sorted only once grouped.
    QStringList groups, order;
    for (int i = 0; i < query.order.size(); ++i) order << QString("MIN(q.O%1) NULLS FIRST").arg(i);
    for (const char* g : {"q.BZ", "q.KC", "q.CB", "q.KBD", "q.KJZ", "q.KTZ", "q.KSK", "q.KTK"}) {
        groups << g;
        order << g;
    }
    const QString sql = "SELECT q.BZ, MIN(q.DZ), q.KC, q.CB, q.KBD, q.KJZ, q.KTZ, q.KSK, q.KTK, SUM(q.JE), "
                        "MIN(q.ZJ_ID), SUM(q.SR) FROM (SELECT " +
                        classes.join(", ") + " FROM (SELECT " + profileLineColumns(query).join(", ") + " " +
                        query.body + ") l) q GROUP BY " + groups.join(", ") + " ORDER BY " + order.join(", ");
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        if (cancel.cancelled()) throw ReportRunCancelled{};
        const int charge = r.value(2).toInt();
        if (charge == -1) throw malformedChargeMonth(r.text(10), r.text(3));
        // Each month stands for its class: the classifiers compare it as every line of the group.
        LineProfile p;
        p.key = r.text(0);
        p.label = r.text(1);
        p.chargeMonth = grouping.exactChargeMonth ? charge : classifierChargeMonth(charge, m);
        p.backDated = classifierDateMonth(r.value(4).toInt(), m);
        const int settled = r.value(5).toInt();
        p.settled = settled == 0 ? 0 : settled == 1 ? p.chargeMonth : nextMonth(p.chargeMonth);
        p.adjusted = classifierDateMonth(r.value(6).toInt(), m);
        p.paid = classifierDateMonth(r.value(7).toInt(), m);
        p.refunded = classifierDateMonth(r.value(8).toInt(), m);
        p.amount = MoneyFromSum(r.value(9));
        p.net = MoneyFromSum(r.value(11));
        sink(p);
    }
    if (cancel.cancelled()) throw ReportRunCancelled{};
}

void AccumulateLines(Db& db, const ReportQuery& query, const StatsMonth& m, ComprehensiveRows& rows,
                     const QueryCancel& cancel)
{
    ReadClassifierProfiles(db, query, {m}, [&](const LineProfile& p) { rows.addLine(p, m); }, cancel);
    rows.rateTouched();
}

ComprehensiveReport RunComprehensiveReport(Db& db, const ComprehensiveSelection& s, const ReportVariant& v,
                                           ReportProgress* progress, const QueryCancel& cancel)
{
    const auto step = [&](const char* text) {
        if (progress) progress->step(QString::fromUtf8(text));
    };
    ComprehensiveReport report{s, ComprehensiveRows(v), 0, {}};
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
