// The daily collection report's rows: for an office and a range of collection days, every receipt
// line collected or issued in the range and every collection recorded without a receipt, in one
// statement of six row sets.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

struct DailyReportSelection {
    enum class Scope { Whole = 0, DepartmentWithoutOffice = 1, Office = 2 };   // the scope list's entries
    QString officeCode;
    QString officeDeptCode;   // the chosen office's department, as the screen keeps it
    Scope scope = Scope::Whole;
    QDate from, to;
    QStringList itemCodes;
    QStringList methods;
    QString collector;        // empty: everybody
};

// One result row, by the result's named columns; a Null reads as empty text or no amount.
struct DailyCollectionRow {
    QString 入库单编号, 票据编号, 付款人, 地址, 项目, 摘要;
    std::optional<Money> 金额;
    QString 开票日期, 开票人, 收款日期, 收款人;
    std::optional<Money> 税额;
    QString 收款方式, 备注;
};

inline const QString kNoReceiptNumber = QStringLiteral("不记录票据信息");

// Ordered by book, shown number and payer, Nulls first. Every value is bound.
std::vector<DailyCollectionRow> DailyCollectionRows(Db& db, const DailyReportSelection& selection);

} // namespace reports
