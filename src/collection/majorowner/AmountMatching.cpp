/*
 * Spreads a receipt amount over listed receivables and divides each resulting row into tax and
 * income. MatchReceipt is the entry: it works on the ticked rows, or in automatic mode groups the
 * whole list by month and uses up the earliest months first. The chosen mode settles each row's
 * amount and difference, and only then is the tax computed, because it depends on both. A refused
 * match comes back with its reason and without rows.
 */
#include "collection/majorowner/AmountMatching.h"

#include "collection/posting/LineFigures.h"

#include <QHash>

namespace amount_matching {

namespace {

Money toCent(Money m) { return m.round(2, Rounding::HalfAwayFromZero); }

// The row that takes a rest: the last index ÷ 3, the fraction dropped.
size_t restRow(const std::vector<CorrectionRow>& rows) { return (rows.size() - 1) / 3; }

// The numeric value of a month for finding the earliest one; a text that is no number sorts last.
qint64 monthValue(const QString& month)
{
    bool ok = false;
    const qint64 v = month.toLongLong(&ok);
    return ok ? v : std::numeric_limits<qint64>::max();
}

} // namespace

// The amount starts equal to the listed one; only a split lowers it later. The parking key's
// prefix decides which space id is filled: "DJ15" gives rentedSpaceId "15", "CW15" gives
// ownedSpaceId "15", and another key leaves both unset.
CorrectionRow CorrectionOf(const ListedRow& row)
{
    CorrectionRow c;
    c.receivableId = row.receivableId;
    c.month = row.month;
    c.listed = row.amount;
    c.amount = row.amount;
    c.householdId = row.householdId;
    c.itemCode = row.itemCode;
    c.houseNature = row.houseNature;
    if (row.parkingKey.startsWith(QStringLiteral("DJ"))) c.rentedSpaceId = row.parkingKey.mid(2);
    else if (row.parkingKey.startsWith(QStringLiteral("CW"))) c.ownedSpaceId = row.parkingKey.mid(2);
    return c;
}

std::vector<CorrectionRow> SelectedCorrections(const std::vector<ListedRow>& rows)
{
    std::vector<CorrectionRow> out;
    for (const ListedRow& r : rows)
        if (r.selected) out.push_back(CorrectionOf(r));
    return out;
}

// A month not found appends a group, which can invalidate references into the vector. 自动匹配 asks
// only for months taken from the groups themselves, so there nothing is appended.
int 查找分组月份(std::vector<MonthGroup>& groups, const QString& month)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].month == month) return int(i);
    groups.push_back(MonthGroup{});
    return int(groups.size() - 1);
}

// Gives the next month strictly after the given one, or an empty text when there is none. Months
// compare as text, which matches their numeric order only while they have the same number of
// digits.
QString 查找最小月份(const std::vector<MonthGroup>& groups, const QString& month)
{
    QString best;
    for (const MonthGroup& g : groups)
        if (g.month > month && (best.isEmpty() || g.month < best)) best = g.month;
    return best;
}

// An amount not found gets a new group carrying it, so the next lookup of an equal amount finds
// that group.
int 查找分组金额(std::vector<AmountGroup>& groups, Money amount)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].amount == amount) return int(i);
    groups.push_back(AmountGroup{amount, 0, QString()});
    return int(groups.size() - 1);
}

// Groups stand in order of first appearance, not by month, and take in unticked rows too. Each
// rowList holds indexes into rows, so the groups are valid only with that same, unchanged list.
std::vector<MonthGroup> GroupByMonth(const std::vector<ListedRow>& rows)
{
    std::vector<MonthGroup> groups;
    QHash<QString, int> index;   // a long list over many months stays linear
    for (size_t i = 0; i < rows.size(); ++i) {
        auto it = index.constFind(rows[i].month);
        if (it == index.constEnd()) {
            groups.push_back(MonthGroup{rows[i].month, Money(), 0, {}});
            it = index.insert(rows[i].month, int(groups.size() - 1));
        }
        MonthGroup& g = groups[size_t(*it)];
        g.monthTotal += rows[i].amount;
        ++g.rowCount;
        g.rowList.push_back(int(i));
    }
    return groups;
}

MatchRefusal 平均修正(std::vector<CorrectionRow>& rows, Money receipt)
{
    if (rows.empty()) return MatchRefusal::NothingCollected;
    Money total;
    for (const CorrectionRow& r : rows) total += r.amount;
    // A zero total would be the divisor of the ratio below.
    if (total.isZero()) return MatchRefusal::ZeroSelectedTotal;
    const Decimal ratio = Decimal(receipt).dividedBy(Decimal(total), 12, Rounding::HalfAwayFromZero);
    Money sum;
    for (CorrectionRow& r : rows) {
        // Three rows of 100 and a receipt of 200 give each a difference of -33.33, which corrects
        // them to 200.01 in all; the rest of -0.01 then goes to the first row. The amount itself
        // stays as listed.
        r.difference = toCent(r.amount.times(ratio, Money::Decimals, Rounding::HalfAwayFromZero) - r.amount);
        sum += r.amount + r.difference;
    }
    // The exact rest, so the corrected amounts add up to the receipt to the last place.
    rows[restRow(rows)].difference += receipt - sum;
    return MatchRefusal::None;
}

MatchRefusal 局部调整(std::vector<CorrectionRow>& rows, Money receipt)
{
    // Also guards restRow, whose size minus one would wrap around on an empty list.
    if (rows.empty()) return MatchRefusal::NothingCollected;
    Money sum;
    for (CorrectionRow& r : rows) {
        r.difference = Money();
        sum += r.amount;
    }
    // One row carries the whole gap: with five rows totalling 500 and a receipt of 480, the second
    // row gets -20.
    rows[restRow(rows)].difference = receipt - sum;
    return MatchRefusal::None;
}

MatchRefusal 自动匹配(const std::vector<ListedRow>& listed, std::vector<MonthGroup>& groups, Money receipt,
                     std::vector<CorrectionRow>& rows)
{
    rows.clear();
    Money listTotal;
    QString first;
    for (const MonthGroup& g : groups) {
        listTotal += g.monthTotal;
        if (first.isNull() || monthValue(g.month) < monthValue(first)) first = g.month;
    }
    // Tested before the empty check, so an empty list with a positive receipt is reported as below
    // the receipt.
    if (listTotal < receipt) return MatchRefusal::ListBelowReceipt;
    if (groups.empty()) return MatchRefusal::NothingCollected;

    // The cut month: the first whose total brings the running sum to the receipt amount.
    Money running;
    QString current = first;
    QString cut;
    for (size_t step = 0; step <= groups.size() && !current.isEmpty(); ++step) {
        const MonthGroup& g = groups[size_t(查找分组月份(groups, current))];
        // With months of 100 each and a receipt of 150, the first leaves the running sum at 100
        // and the second reaches 200, so the second is the cut month.
        if (running + g.monthTotal >= receipt) {
            cut = current;
            break;
        }
        running += g.monthTotal;
        current = 查找最小月份(groups, current);
    }
    if (cut.isEmpty()) return MatchRefusal::NothingCollected;

    // Months before the cut are taken whole; only rows of the cut month can be split.
    for (const MonthGroup& g : groups)
        if (g.month < cut)
            for (int i : g.rowList) rows.push_back(CorrectionOf(listed[size_t(i)]));
    Money sum;
    for (const CorrectionRow& r : rows) sum += r.amount;
    for (int i : groups[size_t(查找分组月份(groups, cut))].rowList) {
        CorrectionRow c = CorrectionOf(listed[size_t(i)]);
        sum += c.amount;
        if (sum > receipt) {
            // If 100 is already covered, a row of 60 against a receipt of 150 keeps 50 and has a
            // difference of 10; the rows after it are left out. Here the difference is the
            // positive part not collected, whereas the other modes store a signed correction to be
            // added.
            c.split = true;
            c.difference = sum - receipt;
            c.amount = c.listed - c.difference;
            rows.push_back(std::move(c));
            break;
        }
        rows.push_back(std::move(c));
    }
    return rows.empty() ? MatchRefusal::NothingCollected : MatchRefusal::None;
}

void 税额处理(std::vector<CorrectionRow>& rows, Money receiptTax, const Decimal& rate)
{
    if (rows.empty()) return;
    Money taxSum;
    for (CorrectionRow& r : rows) {
        // A split row's amount is already reduced, so adding its difference would tax the
        // uncollected part as well.
        const Money base = r.split ? r.amount : r.amount + r.difference;
        r.tax = receipt_lines::VatContained(base, rate);
        // Exact, so the incomes posted add up to the amounts less the receipt's tax.
        r.income = r.amount - r.tax;
        taxSum += r.tax;
    }
    // Rounding row by row can miss the receipt's tax. With 5.67 summed against 5.66, one middle
    // row's income rises by 0.01; the rows' tax values stay as computed.
    if (taxSum != receiptTax) {
        const size_t last = rows.size() - 1;
        size_t m = last / 2;
        // With four rows the middle 1.5 becomes 2; with six rows 2.5 stays at 2.
        if (last % 2 == 1 && m % 2 == 1) ++m;   // halves go to the even row
        rows[m].income += taxSum - receiptTax;
    }
}

MatchResult MatchReceipt(const std::vector<ListedRow>& listed, MatchMode mode, Money receipt, Money receiptTax,
                         const Decimal& rate)
{
    MatchResult result;
    switch (mode) {
    case MatchMode::None:
        result.refusal = MatchRefusal::NothingCollected;
        return result;
    // The ticked rows are taken as listed, without comparing their total to the receipt.
    case MatchMode::FollowList:
        result.rows = SelectedCorrections(listed);
        break;
    case MatchMode::Proportional:
        result.rows = SelectedCorrections(listed);
        result.refusal = 平均修正(result.rows, receipt);
        break;
    case MatchMode::Local:
        result.rows = SelectedCorrections(listed);
        result.refusal = 局部调整(result.rows, receipt);
        break;
    // Ticks are ignored here: the whole list is open to matching.
    case MatchMode::Automatic: {
        std::vector<MonthGroup> groups = GroupByMonth(listed);
        result.refusal = 自动匹配(listed, groups, receipt, result.rows);
        break;
    }
    }
    // Following the list sets no refusal of its own, so an empty selection is caught here.
    if (result.ok() && result.rows.empty()) result.refusal = MatchRefusal::NothingCollected;
    if (!result.ok()) {
        // Corrections made before a refusal are dropped, so the caller gets no partly matched
        // rows.
        result.rows.clear();
        return result;
    }
    税额处理(result.rows, receiptTax, rate);
    return result;
}

QString RefusalMessage(MatchRefusal refusal)
{
    switch (refusal) {
    case MatchRefusal::None:
        return QString();
    case MatchRefusal::ZeroSelectedTotal:
        return QStringLiteral("勾选应收合计为0，不能按比例修正");
    case MatchRefusal::ListBelowReceipt:
        return QStringLiteral("应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n您还没有生成应收账。\n暂时无法继续处理");
    case MatchRefusal::NothingCollected:
        return QStringLiteral("没有可收款的应收款");
    }
    return QString();
}

} // namespace amount_matching
