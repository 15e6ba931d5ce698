// The receipt-issue statistics: the receipt lines an office's department issued in a range of
// issue days, for ticked items and receipt kinds, from receipt books, custom formats and internal
// exchanges in turn; the detail grid with its totals row and the payer filter.
#pragma once
#include "platform/GridHelpers.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;
class FlexGrid;

namespace reports {

struct IssueSelection {
    QString officeCode;
    QDate from, to;
    QStringList itemCodes;
    QStringList kindCodes;     // receipt-type codes and custom-format numbering words alike
    QStringList methods;       // payment methods of the exchange rows; empty lists none
    bool unpaidOnly = false;   // only receipts without 收款日期
};

struct IssueDetailRow {
    QString book;                  // 入库单编号
    QString number;                // 票据编号, "(换票)" after it on exchange rows
    QString payer;                 // 付款人
    QString item;                  // 项目
    QString summary;               // "[" 摘要 "]", empty when Null
    std::optional<Money> amount;   // 金额 to cents; none when Null
    QString issueDate;             // 开票日期 "yyyy-MM-dd"
    QString paymentDate;           // 收款日期 "yyyy-MM-dd"
    QString issuer;                // 开票人
    QString method;                // 收款方式
    QString tax;                   // 税额 "#0.00", empty when Null
};

// The rows of the receipt books, then of the custom formats, then of the internal exchanges, each
// by book, number and payer.
std::vector<IssueDetailRow> IssueDetailRows(Db& db, const IssueSelection& selection);

inline const QString kIssueDetailFormat = QStringLiteral(
    "^序  |<票据簿编号|<票据号码  |<付款人                    |<收费项目          |<摘    要                    "
    "|>金额         |>税额       |<开票日期     |<开票人 |<收款日期     |<收款方式|");
inline const QString kPayerGridFormat = QStringLiteral(
    "^序   |<票据簿编号 |<票据号码  |<付款人                    |<收费项目          |<摘    要                    "
    "|>金额       |>税额   |<开票日期   |<开票人  |<收款日期    |收款方式|");

// Writes the rows and the "合计：" row (shaded, bold) into the detail grid; with no row the grid
// is cut to its heading. Merging in columns 0 to 2 either way. With a measure, columns widen to
// their texts plus 90 twips.
void FillIssueDetailGrid(FlexGrid& grid, const std::vector<IssueDetailRow>& rows, const TextMeasure& measure = {});
// Copies the rows of `detail` (1 to Rows - 2) whose payer contains `payer` (same case) into
// `payers`, closed by "合计" with the amount total; false when none matched (payers then holds its
// heading only).
bool FilterByPayer(const FlexGrid& detail, FlexGrid& payers, const QString& payer);

} // namespace reports
