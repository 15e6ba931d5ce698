#include "reports/summaries/CollectionSummaryRows.h"

#include "data/reference/ListSql.h"
#include "reports/frame/ReportSql.h"

#include <QHash>

namespace reports {

namespace {

using data::reference::Placeholders;

QVariantList summaryValuesOf(const QStringList& texts)
{
    QVariantList values;
    for (const QString& t : texts) values << t;
    return values;
}

ReportStatement summaryInList(const QString& column, const QStringList& values)
{
    return ReportStatement().add(" AND " + column + " IN (" + Placeholders(values.size()) + ")", summaryValuesOf(values));
}

ReportStatement summaryReceivableStatement(const QString& officeCode, const CollectionSummarySelection& s, bool refunds,
                                    bool earlier)
{
    const QString dayColumn = refunds ? "w.ZJ_TKRQ" : "w.ZJ_SKRQ";
    ReportStatement q;
    q.add("SELECT " + MoneySumSql("w.ZJ_JE") + " AS JE, w.ZJ_LX AS LX, COUNT(w.ZJ_ID) AS ZS, w.FWXZ_DH AS XZ"
          " FROM 楼表 b JOIN 室表 r ON b.L_ID = r.L_ID JOIN 业主表 o ON r.S_ID = o.S_ID"
          " JOIN WYZJ w ON o.ZH_ID = w.ZH_ID WHERE ");
    q.add(DayInRange(dayColumn, s.from, s.to));
    q.add(QString(" AND substr(w.ZJ_CNY, 1, 4) ") + (earlier ? "<" : ">=") + " ?", {s.startYear});
    q.add(" AND b.管理处 = ?", {officeCode});
    q.add(summaryInList("w.FWXZ_DH", s.natureCodes)).add(summaryInList("w.ZJ_LX", s.itemCodes)).add(summaryInList("w.收款方式", s.methods));
    if (!s.collector.isEmpty()) q.add(" AND w.收款人 = ?", {s.collector});
    return q.add(" GROUP BY w.ZJ_LX, w.FWXZ_DH");
}

ReportStatement summaryOpeningStatement(const QString& officeCode, const CollectionSummarySelection& s)
{
    ReportStatement q;
    q.add("SELECT " + MoneySumSql("z.SZ_je") + " AS JE, q.QC_LX AS LX, COUNT(z.QC_ID) AS ZS, q.FWXZ_DH AS XZ"
          " FROM WYZQ q JOIN WYSZ z ON q.QC_ID = z.QC_ID JOIN 业主表 o ON q.ZH_ID = o.ZH_ID"
          " JOIN 室表 r ON o.S_ID = r.S_ID JOIN 楼表 b ON r.L_ID = b.L_ID WHERE ");
    q.add(DayInRange("z.SZ_szrq", s.from, s.to));
    q.add(" AND b.管理处 = ?", {officeCode});
    q.add(summaryInList("q.FWXZ_DH", s.natureCodes)).add(summaryInList("q.QC_LX", s.itemCodes));
    return q.add(" GROUP BY q.QC_LX, q.FWXZ_DH");
}

} // namespace

std::vector<CollectionSummaryRow> CollectionSummaryRows(Db& db, const QString& officeCode,
                                                        const CollectionSummarySelection& s)
{
    std::vector<CollectionSummaryRow> rows;
    if (s.natureCodes.isEmpty() || s.itemCodes.isEmpty()) return rows;
    auto read = [&](const ReportStatement& q, SummarySource source) {
        for (const Row& r : db.query(q.sql, q.params))
            rows.push_back({source, r.text("LX"), r.text("XZ"), r.toLongLong("ZS"), MoneyFromSum(r.value("JE"))});
    };
    if (!s.methods.isEmpty()) {
        read(summaryReceivableStatement(officeCode, s, false, false), SummarySource::NewPaid);
        read(summaryReceivableStatement(officeCode, s, false, true), SummarySource::OldPaid);
        read(summaryReceivableStatement(officeCode, s, true, false), SummarySource::NewRefunded);
        read(summaryReceivableStatement(officeCode, s, true, true), SummarySource::OldRefunded);
    }
    read(summaryOpeningStatement(officeCode, s), SummarySource::OpeningReceipt);
    return rows;
}

CollectionSummaryMatrix::CollectionSummaryMatrix(const std::vector<std::pair<QString, QString>>& items,
                                                 const QStringList& natureEntries)
{
    for (const auto& [code, name] : items)
        for (const QString& entry : natureEntries) {
            const qsizetype blank = entry.indexOf(u' ');
            const QString natureCode = blank < 0 ? entry : entry.left(blank);
            combos_.push_back({name, code, natureCode, entry});
            keys_ << keyOf(code, natureCode);
            if (!first_.contains(keys_.back())) first_.insert(keys_.back(), int(keys_.size()) - 1);
        }
    clear();
}

QString CollectionSummaryMatrix::keyOf(const QString& itemCode, const QString& natureCode)
{
    return itemCode.trimmed() + QChar(0x1f) + natureCode;
}

void CollectionSummaryMatrix::clear()
{
    sums_ = ReportAccumulator(3);
    sums_.setRowOrder(keys_);
}

CollectionSummaryMatrix::Cell CollectionSummaryMatrix::cell(int k) const
{
    const QString& key = keys_[k];
    // A later combination with the same codes never receives anything.
    if (first_.value(key) != k) return {};
    Cell c;
    c.documents = sums_.cell(key, 0).value_or(Money()).raw() / Money::Scale;
    c.oldAmount = sums_.cell(key, 1).value_or(Money());
    c.newAmount = sums_.cell(key, 2).value_or(Money());
    return c;
}

bool CollectionSummaryMatrix::add(const CollectionSummaryRow& row)
{
    const QString key = keyOf(row.itemCode, row.natureCode);
    if (!first_.contains(key)) return false;
    sums_.add(key, 0, Money::fromInteger(row.documents));
    switch (row.source) {
    case SummarySource::NewPaid: sums_.add(key, 2, row.amount); break;
    case SummarySource::OldPaid:
    case SummarySource::OpeningReceipt: sums_.add(key, 1, row.amount); break;
    case SummarySource::NewRefunded: sums_.add(key, 2, -row.amount); break;
    case SummarySource::OldRefunded: sums_.add(key, 1, -row.amount); break;
    }
    return true;
}

} // namespace reports
