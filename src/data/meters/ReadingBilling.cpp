/*
 * Turns meter readings into receivables in two passes: the whole grid is first compared with the
 * stored records, then batch after batch is locked, compared again, claimed, billed and committed.
 * The comparison takes none and zero as equal, because the record reader returns a stored zero as
 * none. Lists of row positions run through both passes, so a stop can name the offending row and a
 * committed batch can mark its own. A stop in a later batch leaves the earlier batches committed
 * and counted.
 */
#include "data/meters/ReadingBilling.h"

#include "data/meters/MeterLinkData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Locks.h"

#include <QHash>

namespace data::meters {

namespace {

// None and zero are equal here and the scale does not matter: 12.5 against 12.50 is compared at
// scale 2, as 1250 against 1250. Going to the larger scale only appends digits, so the exact
// rescale has nothing to round.
bool rbSame(const std::optional<Decimal>& a, const std::optional<Decimal>& b)
{
    const Decimal x = a.value_or(Decimal()), y = b.value_or(Decimal());
    const int scale = std::max(x.scale(), y.scale());
    return x.rescaled(scale, Rounding::Exact).mantissa() == y.rescaled(scale, Rounding::Exact).mantissa();
}
bool rbSame(const std::optional<Money>& a, const std::optional<Money>& b)
{
    return a.value_or(Money()) == b.value_or(Money());
}

// The row shows what its record holds: readings, consumptions, amount and surcharge.
bool rbAsSaved(const ReadingRecord& shown, const ReadingRecord& saved)
{
    return rbSame(shown.lastReading, saved.lastReading) && rbSame(shown.reading, saved.reading)
           && rbSame(shown.lastOffPeak, saved.lastOffPeak) && rbSame(shown.offPeak, saved.offPeak)
           && rbSame(shown.consumption, saved.consumption)
           && rbSame(shown.offPeakConsumption, saved.offPeakConsumption) && rbSame(shown.amount, saved.amount)
           && rbSame(shown.surcharge, saved.surcharge);
}

// Null and 0 both mean not billed, the same test that ClaimReadingsForBilling puts in its WHERE.
bool rbBilled(const ReadingRecord& saved) { return saved.billed.value_or(0) != 0; }

// None stays none instead of becoming 0, so a missing reading is still missing on the receivable.
std::optional<Money> rbMoney(const std::optional<Decimal>& d)
{
    if (!d) return std::nullopt;
    return Money::fromDecimal(*d, Money::Decimals, Rounding::HalfAwayFromZero);
}

// The receivable of a row, its remarks from the link's 备注 when the link exists.
receivables::MeteredReceivable rbReceivable(const ReadingScope& scope, const ReadingRecord& c,
                                            const QHash<qint64, QVariant>& linkRemarks)
{
    receivables::MeteredReceivable m;
    m.householdId = c.household.value_or(0);
    m.item = c.item;
    m.month = scope.month;
    m.meterKind = scope.kind;
    m.lastReading = rbMoney(c.lastReading);
    m.reading = rbMoney(c.reading);
    m.readOn = c.readOn;
    // The two consumptions are summed first and rounded once; rounding each could move the total.
    const Decimal total = c.consumption.value_or(Decimal()).plus(c.offPeakConsumption.value_or(Decimal()));
    m.consumption = Money::fromDecimal(total, Money::Decimals, Rounding::HalfAwayFromZero);
    m.amount = c.amount.value_or(Money());
    m.surchargeItem = c.surchargeItem;
    m.surcharge = c.surcharge.value_or(Money());
    const qint64 link = c.link.value_or(0);
    // When the link is gone the receivable is still made, with its remark and surcharge texts left
    // as they were constructed.
    if (!linkRemarks.contains(link)) return m;
    const QVariant remark = linkRemarks.value(link);
    // An existing link with a Null 备注 is in the hash with an invalid QVariant, so being found does
    // not yet mean having a remark.
    const bool hasRemark = remark.isValid() && !remark.isNull();
    m.remark = "固定补贴金额：" + (c.subsidy ? c.subsidy->format(2) : QStringLiteral("0"))
               + (hasRemark ? ",备注：" + remark.toString() : QString());
    // The rate decides the wording, not the amount: a rate of 0.05 with a surcharge of 0 still
    // gets the text with an amount.
    if (c.surchargeRate && !c.surchargeRate->isZero()) {
        m.surchargeMark = "附加费金额：" + m.surcharge.format(2) + (hasRemark ? ",备注:" + remark.toString() : QString());
        m.surchargeRemark = m.surchargeMark;
    } else {
        m.surchargeMark = "无附加费金额" + (hasRemark ? ",备注:" + remark.toString() : QString());
        m.surchargeRemark = "无附加费金额" + (hasRemark ? "," + remark.toString() : QString());
    }
    return m;
}

} // namespace

BillingResult BillReadings(Db& db, const ReadingScope& scope, std::vector<ReadingBillRow>& rows,
                           const std::function<void(size_t row)>& progress, size_t batchSize)
{
    BillingResult result;
    // The rows the run passes, and among them those it bills.
    std::vector<size_t> passed;
    // Ids of the records to compare; shorter than passed when rows without an amount are among
    // them, so the two do not run in parallel.
    std::vector<qint64> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReadingBillRow& r = rows[i];
        if (r.cells.link.value_or(0) == 0 || r.billed) continue;
        passed.push_back(i);
        // A row without an amount stays in passed for the progress callback but needs no record
        // and gets no receivable.
        if (!r.cells.amount || r.cells.amount->isZero()) continue;
        if (r.cells.id == 0) {
            result.unsavedRow = i;
            return result;
        }
        ids.push_back(r.cells.id);
    }

    // Checks a stretch of rows against their records; false at the first row not as saved.
    const auto asSaved = [&](size_t from, size_t to, const std::vector<ReadingRecord>& records) {
        // Looked up by id because ReadReadings returns records in its own order and leaves out
        // those that no longer exist.
        QHash<qint64, const ReadingRecord*> byId;
        for (const ReadingRecord& r : records) byId.insert(r.id, &r);
        for (size_t k = from; k < to; ++k) {
            const ReadingRecord& c = rows[passed[k]].cells;
            if (!c.amount || c.amount->isZero()) continue;
            const ReadingRecord* saved = byId.value(c.id);
            // A deleted record counts as not saved. One already billed is not compared, since the
            // batch leaves it out anyway and its row only gets marked.
            if (!saved || (!rbBilled(*saved) && !rbAsSaved(c, *saved))) {
                result.unsavedRow = passed[k];
                return false;
            }
        }
        return true;
    };
    // The whole grid is checked before the first write: with batches of 1000, a difference at
    // passed row 1500 stops the run here instead of after 1000 rows have been billed.
    if (!asSaved(0, passed.size(), ReadReadings(db, ids))) return result;

    // The bounds are positions in passed, not in rows: 2500 passed rows with a batch size of 1000
    // give 0-999, 1000-1999 and 2000-2499. The size is the loop's step and so must be above zero.
    for (size_t from = 0; from < passed.size(); from += batchSize) {
        const size_t to = std::min(passed.size(), from + batchSize);
        std::vector<qint64> batchIds;
        for (size_t k = from; k < to; ++k)
            if (rows[passed[k]].cells.amount && !rows[passed[k]].cells.amount->isZero())
                batchIds.push_back(rows[passed[k]].cells.id);

        receivables::ReceivableWriteBatch batch(db);
        // The lock comes before the second read, so that what is compared is still what is stored
        // when the claim and the receivables follow.
        locks::LockRowsForWrite(db, QStringLiteral("单元抄表信息"), QStringLiteral("ID"), batchIds);
        const std::vector<ReadingRecord> records = ReadReadings(db, batchIds);
        if (!asSaved(from, to, records)) return result;
        QSet<qint64> billedElsewhere;
        for (const ReadingRecord& r : records)
            if (rbBilled(r)) billedElsewhere.insert(r.id);

        // claimed, links and billedRows are filled together and keep one order; the receivables
        // are built in that order too, which lets the marks below pair by index.
        std::vector<qint64> claimed;
        std::vector<qint64> links;
        std::vector<size_t> billedRows;
        for (size_t k = from; k < to; ++k) {
            const ReadingRecord& c = rows[passed[k]].cells;
            if (!c.amount || c.amount->isZero() || billedElsewhere.contains(c.id)) continue;
            claimed.push_back(c.id);
            links.push_back(c.link.value_or(0));
            billedRows.push_back(passed[k]);
        }
        // Under the lock nothing else claims them; a count short means a record changed after all.
        if (ClaimReadingsForBilling(db, claimed) != int(claimed.size())) {
            result.unsavedRow = billedRows.front();
            return result;
        }
        const QHash<qint64, QVariant> remarks = LinkRemarks(db, links);
        std::vector<receivables::MeteredReceivable> receivables;
        receivables.reserve(billedRows.size());
        for (size_t i : billedRows) receivables.push_back(rbReceivable(scope, rows[i].cells, remarks));
        const std::vector<qint64> receivableIds = receivables::AddMeteredReceivables(db, receivables);
        std::vector<std::pair<qint64, qint64>> marks;
        // Relies on one receivable id for each receivable passed in, in the same order.
        for (size_t j = 0; j < claimed.size(); ++j) marks.emplace_back(claimed[j], receivableIds[j]);
        SetReadingReceivables(db, marks);
        if (progress)
            for (size_t k = from; k < to; ++k) progress(passed[k]);
        batch.commit();

        // The rows are marked after the commit, so a batch that fails leaves their flags
        // unchanged. Rows billed elsewhere are marked too but not added to the count.
        for (size_t k = from; k < to; ++k)
            if (billedElsewhere.contains(rows[passed[k]].cells.id)) rows[passed[k]].billed = true;
        for (size_t i : billedRows) rows[i].billed = true;
        result.billed += int(billedRows.size());
    }
    return result;
}

} // namespace data::meters
