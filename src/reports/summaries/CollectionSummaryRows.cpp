/*
 * Reads one office's collected money with grouped SQL statements and sums the rows into an item by
 * nature matrix. CollectionSummaryRows runs the statements and tags each row with a SummarySource;
 * CollectionSummaryMatrix::add picks the column and sign from that tag, and cell reads the sums
 * back per combination. In the accumulator, column 0 holds document counts, column 1 old amounts
 * and column 2 new amounts. Parameters are positional, so a statement must add its values in the
 * order of their question marks.
 */
#include "reports/summaries/CollectionSummaryRows.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"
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

// Callers keep empty lists out: CollectionSummaryRows returns early without natures or items and
// skips the receivable statements without methods.
ReportStatement summaryInList(const QString& column, const QStringList& values)
{
    return ReportStatement().add(" AND " + column + " IN (" + Placeholders(values.size()) + ")", summaryValuesOf(values));
}

// An office's households lead, their receivables read through the household's index: SQLite keeps
// CROSS JOINs in their order, so the work follows the office's own receivables instead of a year
// of every office's payments.
const QString kSummaryHouseholds = QStringLiteral("FROM 楼表 b CROSS JOIN 室表 r CROSS JOIN 业主表 o");
const QString kSummaryHouseholdLinks = QStringLiteral("b.管理处 = ? AND r.L_ID = b.L_ID AND o.S_ID = r.S_ID");

// Paid or refunded receivables of the range, grouped by item, nature and year class (1: a
// receivable of a year before the start year).
ReportStatement summaryReceivableStatement(const QString& officeCode, const CollectionSummarySelection& s, bool refunds)
{
    const QString dayColumn = refunds ? "w.ZJ_TKRQ" : "w.ZJ_SKRQ";
    ReportStatement q;
    // The year class compares text: with start year 2024, a value beginning with 2023 gives 1 and
    // one beginning with 2024 gives 0. A null year would fall into the ELSE branch and count as 0,
    // hence the IS NOT NULL condition below.
    q.add("SELECT " + MoneySumSql("w.ZJ_JE") + " AS JE, w.ZJ_LX AS LX, COUNT(w.ZJ_ID) AS ZS, w.FWXZ_DH AS XZ,"
          " CASE WHEN substr(w.ZJ_CNY, 1, 4) < ? THEN 1 ELSE 0 END AS EARLIER ",
          {s.startYear});
    q.add(kSummaryHouseholds + " CROSS JOIN WYZJ w WHERE " + kSummaryHouseholdLinks + " AND w.ZH_ID = o.ZH_ID AND ", {officeCode});
    q.add(DayInRange(dayColumn, s.from, s.to));
    q.add(" AND w.ZJ_CNY IS NOT NULL");   // no year: neither before nor from the start year
    q.add(summaryInList("w.FWXZ_DH", s.natureCodes)).add(summaryInList("w.ZJ_LX", s.itemCodes)).add(summaryInList("w.收款方式", s.methods));
    if (!s.collector.isEmpty()) q.add(" AND w.收款人 = ?", {s.collector});
    // The numbers are positions in the select list: LX, XZ and EARLIER. Reordering that list
    // changes the grouping.
    return q.add(" GROUP BY 2, 4, 5");
}

// Payment method and collector do not filter these receipts. EARLIER is a constant 0, so the rows
// have the same columns as the receivable statements and one reader serves both.
ReportStatement summaryOpeningStatement(const QString& officeCode, const CollectionSummarySelection& s)
{
    ReportStatement q;
    q.add("SELECT " + MoneySumSql("z.SZ_je") + " AS JE, q.QC_LX AS LX, COUNT(z.QC_ID) AS ZS, q.FWXZ_DH AS XZ, 0 AS EARLIER " +
              kSummaryHouseholds + " CROSS JOIN WYZQ q CROSS JOIN WYSZ z WHERE " + kSummaryHouseholdLinks +
              " AND q.ZH_ID = o.ZH_ID AND z.QC_ID = q.QC_ID AND ",
          {officeCode});
    q.add(DayInRange("z.SZ_szrq", s.from, s.to));
    q.add(summaryInList("q.FWXZ_DH", s.natureCodes)).add(summaryInList("q.QC_LX", s.itemCodes));
    return q.add(" GROUP BY q.QC_LX, q.FWXZ_DH");
}

} // namespace

std::vector<CollectionSummaryRow> CollectionSummaryRows(Db& db, const QString& officeCode,
                                                        const CollectionSummarySelection& s)
{
    std::vector<CollectionSummaryRow> rows;
    if (s.natureCodes.isEmpty() || s.itemCodes.isEmpty()) return rows;
    // Sources by the year class: from the start year on, before it.
    auto read = [&](const ReportStatement& q, SummarySource later, SummarySource earlier) {
        for (const Row& r : db.query(q.sql, q.params))
            rows.push_back({r.toLongLong("EARLIER") ? earlier : later, r.text("LX"), r.text("XZ"), r.toLongLong("ZS"),
                            MoneyFromSum(r.value("JE"))});
    };
    // Only the receivable statements filter by method, so the opening receipts are still read when
    // no method is ticked.
    if (!s.methods.isEmpty()) {
        read(summaryReceivableStatement(officeCode, s, false), SummarySource::NewPaid, SummarySource::OldPaid);
        read(summaryReceivableStatement(officeCode, s, true), SummarySource::NewRefunded, SummarySource::OldRefunded);
    }
    read(summaryOpeningStatement(officeCode, s), SummarySource::OpeningReceipt, SummarySource::OpeningReceipt);
    return rows;
}

// Items form the outer loop: with 4 natures, item 2 and nature 1, both counted from 0, land at k =
// 9. The nature code is the text before the first blank, or the whole entry if it has none.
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

// The separator keeps different pairs apart: without it, item 1 with nature 23 and item 12 with
// nature 3 would both give 123.
QString CollectionSummaryMatrix::keyOf(const QString& itemCode, const QString& natureCode)
{
    return itemCode.trimmed() + QChar(0x1f) + natureCode;
}

// The new accumulator starts without a row order, so the order is set again; the combinations
// themselves stay.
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
    // Counts are kept in the accumulator as Money, so dividing the raw value by the scale gives
    // the whole number back.
    c.documents = sums_.cell(key, 0).value_or(Money()).raw() / Money::Scale;
    c.oldAmount = sums_.cell(key, 1).value_or(Money());
    c.newAmount = sums_.cell(key, 2).value_or(Money());
    return c;
}

// Refunds lower the amount but still add to the document count: 3 new payments totalling 300 and 1
// refund of 100 leave 4 documents and a new amount of 200. Opening receipts count as old money.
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
