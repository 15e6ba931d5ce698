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

void ReadLineProfiles(Db& db, const ReportQuery& query, const std::function<void(const LineProfile&)>& sink,
                      const QueryCancel& cancel, NullChargeMonth nullChargeMonth)
{
    QStringList inner{query.key + " AS BZ", query.label + " AS DZ", "WYZJ.ZJ_ID AS ZJ_ID", "WYZJ.ZJ_CNY AS C",
                      monthNumber("WYZJ.ZJ_BDRQ") + " AS BD", monthNumber("WYZJ.ZJ_JZRQ") + " AS JZ",
                      monthNumber("WYZJ.ZJ_TZRQ") + " AS TZ", monthNumber("WYZJ.ZJ_SKRQ") + " AS SK",
                      monthNumber("WYZJ.ZJ_TKRQ") + " AS TK", MoneyRawSql("WYZJ.ZJ_JE") + " AS JE",
                      MoneyRawSql("COALESCE(WYZJ.收入, 0)") + " AS SR"};
    QStringList order;
    for (int i = 0; i < query.order.size(); ++i) {
        inner << query.order[i] + QString(" AS O%1").arg(i);
        order << QString("MIN(q.O%1) NULLS FIRST").arg(i);
    }
    order << "q.BZ" << "q.C" << "MIN(q.ZJ_ID)";
    // A row's label follows from its key, so it is carried along rather than sorted on.
    const QString groups = "q.BZ, q.C, q.BD, q.JZ, q.TZ, q.SK, q.TK";
    const QString sql = "SELECT q.BZ, MIN(q.DZ) AS DZ, q.C, q.BD, q.JZ, q.TZ, q.SK, q.TK, SUM(q.JE) AS JE, "
                        "MIN(q.ZJ_ID) AS ZJ_ID, SUM(q.SR) AS SR FROM (SELECT " +
                        inner.join(", ") + " " + query.body + ") q GROUP BY " + groups + " ORDER BY " +
                        order.join(", ");
    ResultReader r = db.read(sql, query.params);
    while (r.next()) {
        if (cancel.cancelled()) throw ReportRunCancelled{};
        LineProfile p;
        p.key = r.text(0);
        p.label = r.text(1);
        const QString charged = r.text(2);
        bool digits = charged.size() == 6;
        for (QChar ch : charged) digits = digits && ch.isDigit() && ch.unicode() < 128;
        if (!digits && !(nullChargeMonth == NullChargeMonth::Pass && r.value(2).isNull()))
            throw ComprehensiveDataError(
                QString("应收记录 %1 的应收年月“%2”不是六位数字").arg(r.text(9), charged).toStdString());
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

void AccumulateLines(Db& db, const ReportQuery& query, const StatsMonth& m, ComprehensiveRows& rows,
                     const QueryCancel& cancel)
{
    ReadLineProfiles(db, query, [&](const LineProfile& p) { rows.addLine(p, m); }, cancel);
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
