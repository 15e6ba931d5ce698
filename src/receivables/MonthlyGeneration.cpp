#include "receivables/MonthlyGeneration.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/ReceivableData.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/Clock.h"
#include "platform/db/Amounts.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kGenRowsPerBatch = 4000;

QString genPlaceholders(qsizetype count)
{
    QString s;
    for (qsizetype i = 0; i < count; ++i) s += i ? ",?" : "?";
    return s;
}

bool genIsMonth(const QString& text)
{
    if (text.size() != 6) return false;
    for (const QChar c : text)
        if (c < '0' || c > '9') return false;
    return QDate(text.left(4).toInt(), text.mid(4).toInt(), 1).isValid();
}

// The month of a charging start "YYYY-MM-DD"; an empty or unreadable date sets no start.
QString genStartMonth(const QString& date)
{
    const QDate d = QDate::fromString(date.left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("yyyyMM") : QString();
}

struct GenStandard {
    size_t debtorIndex = 0;
    qint64 standardId = 0;
    QDate start;
    data::receivables::MonthlyCharge charge;
};

// Columns of the standards read, by position.
enum GenColumn { kGenDebtor, kGenHousehold, kGenId, kGenStart, kGenItem, kGenAmount, kGenNature, kGenEstate, kGenCharging };

// The current standards of one slice of debtors, with their rooms' natures, estates and the
// households' charging starts. Many rows share a start date or charging start: each distinct
// text is parsed once.
void genStandardsOf(Db& db, const GenerationSelection& sel, const QString& debtorList, const QVariantList& debtorsBound,
                    const QHash<qint64, size_t>& position, QHash<QString, QDate>& starts,
                    QHash<QString, QString>& firstMonths, std::vector<GenStandard>& out)
{
    const QString debtor = sel.lessees ? "租赁户表.租赁ID" : "业主表.ZH_ID";
    QString sql = "SELECT " + debtor + ", 业主表.ZH_ID, WYDJ.ID, WYDJ.StDate, WYDJ.DH, WYDJ.JE, 室表.房屋性质, "
                  "楼表.管理处, 业主表.开始收费日期 FROM 楼表 "
                  "INNER JOIN 室表 ON 楼表.L_ID = 室表.L_ID "
                  "INNER JOIN 业主表 ON 室表.S_ID = 业主表.S_ID "
                  "INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID ";
    if (sel.lessees) sql += "INNER JOIN 租赁户表 ON 业主表.ZH_ID = 租赁户表.ZH_ID ";
    QVariantList params = debtorsBound;
    sql += "WHERE " + debtor + " IN (" + debtorList + ")";
    sql += " AND (WYDJ.Histroy = 0 OR WYDJ.Histroy IS NULL) AND 业主表.说明 = ? AND WYDJ.JE <> 0";
    params << QStringLiteral("新进户");
    sql += sel.lessees ? " AND 租赁户表.退租日期 IS NULL AND WYDJ.ZL_ID = 租赁户表.租赁ID" : " AND WYDJ.ZL_ID IS NULL";
    sql += " AND 室表.房屋性质 IN (" + genPlaceholders(sel.natures.size()) + ")";
    for (const QString& n : sel.natures) params << n;
    sql += " AND WYDJ.DH IN (" + genPlaceholders(sel.items.size()) + ")";
    for (const QString& i : sel.items) params << i;

    const QString& firstOfRun = sel.months.front();
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        GenStandard s;
        const qint64 debtorId = r.value(kGenDebtor).toLongLong();
        s.debtorIndex = position.value(debtorId);
        s.standardId = r.value(kGenId).toLongLong();
        const QString start = r.text(kGenStart);
        auto knownStart = starts.constFind(start);
        if (knownStart == starts.constEnd()) knownStart = starts.insert(start, data::charges::StandardStartOfText(start));
        s.start = *knownStart;
        s.charge.householdId = r.value(kGenHousehold).toLongLong();
        if (sel.lessees) s.charge.leaseId = debtorId;
        s.charge.item = r.text(kGenItem);
        s.charge.amount = AmountOrZero(r.value(kGenAmount), QStringLiteral("WYDJ"), QStringLiteral("JE"));
        s.charge.nature = r.text(kGenNature);
        s.charge.estate = r.text(kGenEstate);
        const QString charging = r.text(kGenCharging);
        auto knownFirst = firstMonths.constFind(charging);
        if (knownFirst == firstMonths.constEnd())
            knownFirst = firstMonths.insert(charging, std::max(firstOfRun, genStartMonth(charging)));
        s.charge.firstMonth = *knownFirst;
        out.push_back(std::move(s));
    }
}

// Every charge to bill, in the order a row-by-row run would reach them: debtors in list order,
// each debtor's standards by id. Of a debtor's current rows of one item, the one that holds over
// the others bills; a household and item billed already for an earlier debtor of the run (another
// lease of the same household) add nothing further.
std::vector<data::receivables::MonthlyCharge> genCharges(Db& db, const GenerationSelection& sel)
{
    QHash<qint64, size_t> position;
    for (size_t i = 0; i < sel.debtors.size(); ++i)
        if (!position.contains(sel.debtors[i])) position.insert(sel.debtors[i], i);

    std::vector<GenStandard> standards;
    standards.reserve(sel.debtors.size() * 4);
    QHash<QString, QDate> starts;
    QHash<QString, QString> firstMonths;
    ForEachIdSlice(db, sel.debtors, [&](const QString& debtorList, const QVariantList& bound) {
        genStandardsOf(db, sel, debtorList, bound, position, starts, firstMonths, standards);
    });
    // Sorting positions, not the standards themselves, keeps the big rows where they are.
    std::vector<uint32_t> order(standards.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(i);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const GenStandard& x = standards[a];
        const GenStandard& y = standards[b];
        return x.debtorIndex != y.debtorIndex ? x.debtorIndex < y.debtorIndex : x.standardId < y.standardId;
    });

    QSet<QPair<qint64, QString>> billed;
    QHash<qint64, QString> capitals;   // one conversion per distinct amount
    std::vector<data::receivables::MonthlyCharge> charges;
    charges.reserve(standards.size());
    std::vector<uint32_t> holding;     // of the debtor's rows, the one that holds per household and item
    for (size_t first = 0; first < order.size();) {
        size_t end = first + 1;
        while (end < order.size() && standards[order[end]].debtorIndex == standards[order[first]].debtorIndex) ++end;
        // A debtor has a handful of rows: a scan finds the holding row of each household and item.
        holding.clear();
        for (size_t k = first; k < end; ++k) {
            const GenStandard& s = standards[order[k]];
            const auto same = std::find_if(holding.begin(), holding.end(), [&](uint32_t h) {
                return standards[h].charge.householdId == s.charge.householdId && standards[h].charge.item == s.charge.item;
            });
            if (same == holding.end())
                holding.push_back(order[k]);
            else if (data::charges::HoldsOver(s.start, s.standardId, standards[*same].start, standards[*same].standardId))
                *same = order[k];
        }
        for (size_t k = first; k < end; ++k) {
            if (std::find(holding.begin(), holding.end(), order[k]) == holding.end()) continue;
            GenStandard& s = standards[order[k]];
            if (s.charge.firstMonth > sel.months.back()) continue;
            const QPair<qint64, QString> key{s.charge.householdId, s.charge.item};
            if (billed.contains(key)) continue;
            billed.insert(key);
            auto found = capitals.find(s.charge.amount.raw());
            if (found == capitals.end())
                found = capitals.insert(s.charge.amount.raw(), data::receivables::AmountInCapitalsOfRow(s.charge.amount));
            s.charge.amountInCapitals = *found;
            charges.push_back(std::move(s.charge));
        }
        first = end;
    }
    return charges;
}

} // namespace

bool IsMonthText(const QString& text) { return genIsMonth(text); }

std::optional<QStringList> MonthRange(const QString& first, const QString& last)
{
    if (!genIsMonth(first) || !genIsMonth(last) || first > last) return std::nullopt;
    QStringList months;
    for (int m = first.toInt(); m <= last.toInt(); ++m) {
        if (m % 100 == 13) m += 88;
        months << QString::number(m);
    }
    return months;
}

bool IsEstateClosedFrom(Db& db, const QString& estate, const QString& month)
{
    return data::reference::OfficeClosedFromMonth(db, estate, month);
}

int GenerateMonthlyReceivables(Db& db, const GenerationSelection& selection, const QString& userId,
                               const std::function<void(int added)>& afterBatch)
{
    if (selection.months.isEmpty() || selection.items.isEmpty() || selection.natures.isEmpty()) return 0;
    namespace recv = data::receivables;
    std::vector<recv::MonthlyCharge> charges = genCharges(db, selection);
    const size_t perBatch = size_t(std::max<qsizetype>(1, kGenRowsPerBatch / selection.months.size()));
    int added = 0;
    for (size_t from = 0; from < charges.size(); from += perBatch) {
        const std::vector<recv::MonthlyCharge> part(
            std::make_move_iterator(charges.begin() + qsizetype(from)),
            std::make_move_iterator(charges.begin() + qsizetype(std::min(charges.size(), from + perBatch))));
        recv::ReceivableWriteBatch batch(db);
        added += recv::AddMissingMonthlyReceivables(db, part, selection.months, {userId, Now()});
        batch.commit();
        if (afterBatch) afterBatch(added);
    }
    return added;
}
