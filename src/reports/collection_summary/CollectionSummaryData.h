// The reads behind the collection summary table: what was collected in a date range per office
// and charge item, from receipt lines and from receivables paid without a receipt (households,
// parking registrations, parking spaces), and the receipts and payments behind one summary row.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

// Which receipts belong to an office.
enum class SummaryMode {
    All = 0,           // "不分部门统计": every receipt of the office's department
    Department = 1,    // "按部门统计": the department's receipts that name no office, under each of its offices
    Office = 2,        // "按管理项目统计": the department's receipts that name the office
};

struct CollectionQuery {
    QDate start, end;       // collection dates, both days included
    QStringList items;      // charge item codes (SETUPSFXM.DH)
    QStringList methods;    // payment methods (收款方式)
    SummaryMode mode = SummaryMode::All;
};

// One group of the summary: office, category and item, amount with tax and income (Null when no
// value entered the group).
struct SummaryRow {
    QString officeCode, officeName, category, itemCode, itemName;
    std::optional<Money> amount;   // JE
    std::optional<Money> income;   // SR
};
// A statement with its bound values, as the reads below send it (benchmarks send it bare).
struct Statement {
    QString sql;
    QVariantList params;
};
Statement SummaryStatement(const QString& office, const QString& department, const CollectionQuery& query);
Statement DetailStatement(const QString& office, const QString& item, const CollectionQuery& query);

// The groups of one office, identical groups of different sources once, by category and item
// code; one statement. Empty when no item or no method is given.
std::vector<SummaryRow> SummaryRows(Db& db, const QString& office, const QString& department, const CollectionQuery& query);

// One receipt line, or one group of receivables paid together without a receipt.
struct DetailRow {
    QString book, number, payer, item, summary;
    std::optional<Money> amount;   // 金额
    std::optional<Money> income;   // SR
    QString collected;             // 收款日期 as stored
    QString cashier, issuer, issued;
};
// Everything behind one summary row: the office's department's receipt lines of the item, and the
// office's receipt-less payments of the item; identical rows once, by book, number and payer,
// Nulls first; one statement. The mode is not read. Its receipt rules are its own, not the
// summary's: an internal receipt once exchanged never counts, and a number the department issued
// in an exchange this calendar year is left out in every book.
std::vector<DetailRow> DetailRows(Db& db, const QString& office, const QString& item, const CollectionQuery& query);

// A receipt line's summary with its runs of consecutive months ("202301,202302,202303") written
// as ranges ("202301-202303"); a text without a comma comes back unchanged.
QString CompactSummaryMonths(const QString& text);

// The lines of the summary grid from one office's groups, and the sums it adds. The amount is
// shown "#0.00" (empty when Null); the income likewise, or the shown amount when Null; the tax is
// the shown amount less the shown income. Amount sums add the amounts unrounded, tax and income
// sums the two-decimal values shown.
struct SummaryLine {
    QString amount, tax, income;
};
struct SummarySums {
    Money amount, tax, income;
    void add(const SummarySums& other);
};
SummaryLine SummaryLineOf(const std::optional<Money>& amount, const std::optional<Money>& income, SummarySums& sums);
// The same for a detail row: the income is empty when Null (the tax is then the whole amount),
// and adds 0.
SummaryLine DetailLineOf(const std::optional<Money>& amount, const std::optional<Money>& income, SummarySums& sums);

} // namespace reports
