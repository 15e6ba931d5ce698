// Matching one receipt amount to a major owner's listed receivables: which rows the receipt pays,
// the corrections or the split that make the rows add up to it, and the shares of its tax. Plain
// rows in, plain rows out; nothing here touches the database or the screen.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace amount_matching {

// One row of the receivable list as matching reads it.
struct ListedRow {
    bool selected = false;
    QString month;          // ZJ_CNY
    Money amount;           // 应收金额 as listed (Null read as 0)
    QString parkingKey;     // "DJ…", "CW…" or empty
    qint64 householdId = 0; // ZH_ID
    QString houseNature;    // FWXZ_DH, "" when none
    QString itemCode;       // ZJ_LX
    qint64 receivableId = 0;// ZJ_ID
};

// One receivable the receipt pays.
struct CorrectionRow {
    qint64 receivableId = 0;
    QString month;
    Money listed;           // the amount as listed: the row must still hold it when posted
    Money amount;           // what stays on the row (for a split row the part paid now)
    Money tax;              // its share of the receipt's tax
    Money income;           // 收入 of the row
    Money difference;       // a new row beside it: a correction, or a split row's open remainder; 0 none
    qint64 householdId = 0;
    QString itemCode;
    QString houseNature;
    bool split = false;
    QString rentedSpaceId;  // DJ_ID, "" when none
    QString ownedSpaceId;   // CW_ID, "" when none
};

// The list's rows of one month, in the order the month first occurs.
struct MonthGroup {
    QString month;
    Money monthTotal;
    int rowCount = 0;
    std::vector<int> rowList;   // indices into the listed rows, in list order
};

// An entry searched by amount.
struct AmountGroup {
    Money amount;
    int count = 0;
    QString text;
};

enum class MatchMode {
    None = 0,
    FollowList = 1,       // the receipt follows the list
    Proportional = 20,    // the selected rows corrected to the receipt, spread over them
    Local = 21,           // the same, put on one row
    Automatic = 3,        // the whole list paid month by month
};

// The correction row of a listed row, its parking key read into the space ids.
CorrectionRow CorrectionOf(const ListedRow& row);
// The selected rows as correction rows, in list order.
std::vector<CorrectionRow> SelectedCorrections(const std::vector<ListedRow>& rows);
// The whole list grouped by month.
std::vector<MonthGroup> GroupByMonth(const std::vector<ListedRow>& rows);

// The index of the group of `month`; a month without one appends a blank group.
int 查找分组月份(std::vector<MonthGroup>& groups, const QString& month);
// The smallest group month sorting after `month` as text; "" when none does.
QString 查找最小月份(const std::vector<MonthGroup>& groups, const QString& month);
// The index of the entry of `amount`; an amount without one appends a blank entry holding it.
int 查找分组金额(std::vector<AmountGroup>& groups, Money amount);

// Why a correction is refused.
enum class MatchRefusal {
    None,
    ZeroSelectedTotal,    // a proportional correction of a total of 0
    ListBelowReceipt,     // automatic matching: the whole list is below the receipt amount
    NothingCollected,     // no receivable to collect
};

// Proportional correction to the receipt amount: each row's difference to the cent, row
// (last index ÷ 3) the exact rest, so the corrected amounts add up to `receipt` exactly. The
// total is the exact sum of the rows. Refused for a total of 0.
MatchRefusal 平均修正(std::vector<CorrectionRow>& rows, Money receipt);
// Local correction: the whole difference, exactly, on row (last index ÷ 3).
MatchRefusal 局部调整(std::vector<CorrectionRow>& rows, Money receipt);
// Automatic matching: the rows of the months from the earliest on until the receipt amount is
// used up, the row that crosses it split into its paid part and an open remainder; `rows` is
// replaced by the rows collected.
MatchRefusal 自动匹配(const std::vector<ListedRow>& listed, std::vector<MonthGroup>& groups, Money receipt,
                     std::vector<CorrectionRow>& rows);
// Tax shares at `rate` (a fraction) and incomes; the rounding residue against the receipt's tax
// goes to the income of row (last index ÷ 2, halves to even), so the incomes add up to the
// amounts posted less `receiptTax`.
void 税额处理(std::vector<CorrectionRow>& rows, Money receiptTax, const Decimal& rate);

// The whole matching for a mode: the rows it pays, corrected and with their tax shares.
struct MatchResult {
    MatchRefusal refusal = MatchRefusal::None;
    std::vector<CorrectionRow> rows;
    bool ok() const { return refusal == MatchRefusal::None; }
};
MatchResult MatchReceipt(const std::vector<ListedRow>& listed, MatchMode mode, Money receipt, Money receiptTax,
                         const Decimal& rate);

// The message of a refusal (empty for None).
QString RefusalMessage(MatchRefusal refusal);

} // namespace amount_matching
